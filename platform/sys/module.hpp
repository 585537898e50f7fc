#pragma once
// Loaded modules: the program and the shared objects beside it.

#include <filesystem>
#include <string>

namespace platform::sys {

// The base address of a loaded object, as HINSTANCE was; null stands for the executable.
using module_handle = const void*;

// Loads a shared object privately (RTLD_NOW | RTLD_LOCAL). Null on failure; see last_module_error.
module_handle load_module(const std::filesystem::path& file);
// Address of an exported symbol of a module loaded by load_module (null module: the executable).
void* module_symbol(module_handle module, const char* name);
// Frees a module loaded by load_module; false when the handle is unknown or dlclose fails.
bool free_module(module_handle module);
// Text of the last load_module or module_symbol failure.
std::string last_module_error();

// Handle of the object that holds an address (code or data).
module_handle module_of(const void* address);
// Handle of the executable.
module_handle executable_module();
// Full path of a module's file (null: the executable).
std::filesystem::path module_path(module_handle module);
// Full path of the executable.
std::filesystem::path executable_path();
// Full path of the file of a library the process has loaded, by the name it was loaded by
// ("libfreeimage.so.3"); empty when it is not loaded.
std::filesystem::path loaded_library_path(const std::string& name);

} // namespace platform::sys
