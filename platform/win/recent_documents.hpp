#pragma once
// The recent-document list: the last opened paths, newest first, as commands 57616.. of a popup
// menu, kept under a registry key in the subkey "Recent Document List" ("DocumentCount": the
// list's size; "Document1".. the paths).

#include "platform/dom/element.hpp"
#include "platform/sys/registry.hpp"

#include <string>
#include <vector>

namespace platform::win {

class recent_document_list {
public:
    static constexpr unsigned first_id = 57616;
    static constexpr unsigned last_id = 57631;
    static constexpr unsigned max_size = 16;
    static constexpr std::size_t max_text = 260;

    unsigned size_limit() const { return limit_; }
    // Sizes of 1 or less become 2, above 16 become 16; extra entries go.
    void set_size_limit(unsigned n);
    const std::vector<std::wstring>& entries() const { return entries_; }

    // Puts the path first (moved when present); a path longer than the menu text limit is refused.
    bool add(const std::wstring& path);
    // The path of a command id; empty when there is none.
    std::wstring path(unsigned id) const;
    bool remove(unsigned id);
    void move_to_top(unsigned id);

    void read(const platform::sys::reg_key& key);
    void write(const platform::sys::reg_key& key) const;

    // Fills the popup with one item per entry; when empty, one disabled item with the placeholder
    // text the popup had for the first id ("пусто" when it had none). Items are greyed when
    // enabled is false.
    void update_menu(htmlayout::element popup, bool enabled);

private:
    unsigned limit_ = 4;
    std::vector<std::wstring> entries_;
    std::wstring placeholder_;
};

} // namespace platform::win
