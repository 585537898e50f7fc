#pragma once
// Help for the user: a help file and a topic in it, shown by whatever the program installs
// (the browser screen offers the file).

#include <filesystem>
#include <functional>
#include <string>

namespace platform::win {

using help_handler = std::function<bool(const std::filesystem::path& file, const std::wstring& topic)>;

// The program's way of showing help; none makes show_help answer false.
void set_help_handler(help_handler h);

// False when the file is not there or nothing shows it.
bool show_help(const std::filesystem::path& file, const std::wstring& topic);

} // namespace platform::win
