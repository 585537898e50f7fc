#pragma once
// Accelerator tables: keys that send commands. A table resource (type ACCEL) holds one
// "<key><TAB><command id>" a line, keys written as "Ctrl+N", "F2", "Shift+Del", "Alt+Back".

#include "platform/sys/module.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

class accel_table {
public:
    struct entry {
        unsigned vk;
        unsigned modifiers; // htmlayout keyboard_states: CONTROL_KEY_PRESSED, SHIFT_KEY_PRESSED, ALT_KEY_PRESSED
        unsigned command;
    };

    // Lines that do not parse are skipped; false when the resource is missing.
    bool load(platform::sys::module_handle module, std::string_view name);
    void parse(std::string_view text);
    void add(unsigned vk, unsigned modifiers, unsigned command) { entries_.push_back({vk, modifiers, command}); }
    std::optional<unsigned> find(unsigned vk, unsigned modifiers) const;
    const std::vector<entry>& entries() const { return entries_; }

    // "Ctrl+Shift+F6" -> virtual key and modifiers; nullopt when not a key.
    static std::optional<std::pair<unsigned, unsigned>> parse_key(std::string_view text);

private:
    std::vector<entry> entries_;
};

} // namespace platform::win
