#pragma once
// The registry: keys, subkeys and typed values in one XML file per user.
//
// HKEY_CURRENT_USER (and the little-used HKEY_CLASSES_ROOT and HKEY_USERS) live in
// "<config dir>/registry.xml", rewritten atomically on every change. HKEY_LOCAL_MACHINE is read
// only: its key "HARDWARE\DEVICEMAP\SERIALCOMM" lists the serial ports present.
// Key and value names are compared without regard to case; keys and values enumerate in the
// order they were created.

#include "platform/sys/error_text.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::sys {

enum class reg_root { classes_root, current_user, local_machine, users };

enum class reg_type { sz, dword, qword, binary };

// Data of a value: REG_SZ, REG_DWORD, REG_QWORD or REG_BINARY.
using reg_data = std::variant<std::wstring, std::uint32_t, std::uint64_t, std::vector<std::uint8_t>>;

reg_type type_of(const reg_data& data);

struct reg_value {
    std::wstring name; // empty: the key's default value
    reg_data data;
    bool operator==(const reg_value&) const = default;
};

// A key that is missing, a read-only root, a bad name, or a store that cannot be read or written.
// A damaged or foreign store file is renamed aside (its new name is in the text) and reported once,
// by the operation that found it; the next one starts from an empty store.
class registry_error : public sys_error {
public:
    using sys_error::sys_error;
};

// Folder of the user's settings: $ORDIK_CONFIG_DIR, else $XDG_CONFIG_HOME/ordik, else ~/.config/ordik.
std::filesystem::path config_dir();
// The store file in that folder.
std::filesystem::path registry_file();

// Texts of the problems with the store file found since the last call, for the user: a damaged
// file set aside, a file that cannot be read, a file or folder that cannot be written. Each kind
// is given once in a run, however many operations meet it.
std::vector<std::wstring> take_settings_problems();

// A handle to a key: its root and path. It stays valid when the key is deleted; operations on it
// then fail with a "not found" registry_error (code ENOENT), as on a deleted Win32 key.
class reg_key {
public:
    // The root key itself.
    explicit reg_key(reg_root root) : root_(root) {}

    // Opens an existing key ("Software\\Miralen\\ordik"); nullopt when it does not exist.
    static std::optional<reg_key> open(reg_root root, std::wstring_view path);
    // Opens a key, creating it and every missing key above it.
    static reg_key create(reg_root root, std::wstring_view path);
    static bool exists(reg_root root, std::wstring_view path);
    // Deletes the key with all its subkeys and values; false when it does not exist.
    static bool remove(reg_root root, std::wstring_view path);

    reg_root root() const { return root_; }
    // The path under the root, components joined by backslashes, as they were given.
    std::wstring path() const;

    std::optional<reg_key> open_subkey(std::wstring_view path) const;
    reg_key create_subkey(std::wstring_view path) const;
    bool remove_subkey(std::wstring_view path) const;

    // Values and names of the direct subkeys, in creation order.
    std::vector<reg_value> values() const;
    std::vector<std::wstring> subkey_names() const;

    // A value's data; nullopt when there is no such value.
    std::optional<reg_data> value(std::wstring_view name) const;
    // Typed reads: nullopt when the value is absent or of another type.
    std::optional<std::uint32_t> get_dword(std::wstring_view name) const;
    std::optional<std::uint64_t> get_qword(std::wstring_view name) const;
    std::optional<std::wstring> get_string(std::wstring_view name) const;
    std::optional<std::vector<std::uint8_t>> get_binary(std::wstring_view name) const;

    // Sets a value, replacing one of that name in its place or appending a new one.
    void set_value(std::wstring_view name, reg_data data) const;
    // Sets several values in one write of the store.
    void set_values(std::span<const reg_value> values) const;
    void set_dword(std::wstring_view name, std::uint32_t data) const { set_value(name, data); }
    void set_qword(std::wstring_view name, std::uint64_t data) const { set_value(name, data); }
    void set_string(std::wstring_view name, std::wstring data) const { set_value(name, std::move(data)); }
    void set_binary(std::wstring_view name, std::vector<std::uint8_t> data) const { set_value(name, std::move(data)); }
    // Deletes a value; false when there was none.
    bool remove_value(std::wstring_view name) const;

private:
    reg_key(reg_root root, std::vector<std::wstring> path) : root_(root), path_(std::move(path)) {}

    reg_root root_;
    std::vector<std::wstring> path_;
};

} // namespace platform::sys
