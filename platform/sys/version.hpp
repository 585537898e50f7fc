#pragma once
// Version blocks: the section ".ordik_version" that the build writes into every deliverable.

#include "platform/sys/module.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform::sys {

struct version_block {
    std::uint16_t language = 0x0000;
    std::uint16_t code_page = 0x04E3;
    std::array<std::uint16_t, 4> file_version{}; // a.b.c.d
    std::array<std::uint16_t, 4> product_version{};
    std::map<std::wstring, std::wstring> strings; // CompanyName, FileVersion, ...
    std::string raw;                              // the section's bytes
};

// The version block of an ELF file; nullopt when the file has none or cannot be read.
std::optional<version_block> read_version_block(const std::filesystem::path& file);
// The version block of a loaded module (null: the executable).
std::optional<version_block> read_version_block(module_handle module);
// Parses the text of a block: "ordik-version" then "Key=Value" lines.
std::optional<version_block> parse_version_block(std::string_view text);

} // namespace platform::sys
