#pragma once
// String tables and raw resources of the program's modules.

#include "platform/sys/module.hpp"

#include <cstddef>
#include <string>

struct res_buffer {
    const void* data = nullptr;
    std::size_t size = 0;
};

// String id of a module's string table (null: the executable); empty when the id is not set
// but others of its block of 16 are; win32_exception when the whole block is missing.
std::wstring res_string(unsigned id, platform::sys::module_handle module = nullptr);

// A raw resource of a module; {null, 0} when missing or empty. The bytes live as long as the module.
res_buffer res_data(const wchar_t* name, const wchar_t* type, platform::sys::module_handle module = nullptr);
