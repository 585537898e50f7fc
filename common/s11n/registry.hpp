#pragma once
// Storage trees as registry keys: a node with children is a key, a childless node a value.

#include "common/exception.hpp"
#include "common/s11n/storage.hpp"

#include <string>

namespace s11n::registry {

class read_error : public exception {
public:
    explicit read_error(const std::wstring& text);
};

class write_error : public exception {
public:
    explicit write_error(const std::wstring& text);
};

// The program's own key, under HKEY_CURRENT_USER.
std::wstring app_reg_key();

// Paths: "HKCR\...", "HKCU\...", "HKU\...", "HKLM\..." select the root (exact case);
// anything else lies under HKEY_CURRENT_USER.

// Creates or opens the key and writes the tree into it: integers as DWORD or QWORD values,
// binary nodes as binary values, other texts as strings. Values and keys not named stay.
void write(const std::wstring& path, const s11n::storage& root);
// Replaces the children of root with the key's values, then its subkeys.
void read(const std::wstring& path, s11n::storage& root);
bool exists(const std::wstring& path);
// Deletes the key with everything below it; false when that fails.
bool remove(const std::wstring& path);

} // namespace s11n::registry
