#include "platform/sys/version.hpp"
#include "platform/sys/utf8.hpp"

#include <elf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::sys {

namespace {

constexpr std::string_view section_name = ".ordik_version";
constexpr std::string_view magic = "ordik-version\n";

template <typename T>
bool read_at(std::ifstream& in, std::uint64_t offset, T* out, std::size_t count = 1)
{
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(sizeof(T) * count));
    return static_cast<std::size_t>(in.gcount()) == sizeof(T) * count;
}

std::optional<std::string> read_section(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    Elf64_Ehdr eh{};
    if (!read_at(in, 0, &eh) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shnum > 4096 || eh.e_shstrndx >= eh.e_shnum)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    if (!read_at(in, eh.e_shoff, sections.data(), sections.size()))
        return std::nullopt;
    const Elf64_Shdr& names = sections[eh.e_shstrndx];
    if (names.sh_size > (1u << 24))
        return std::nullopt;
    std::string strtab(names.sh_size, '\0');
    if (!read_at(in, names.sh_offset, strtab.data(), strtab.size()))
        return std::nullopt;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= strtab.size() || s.sh_type == SHT_NOBITS)
            continue;
        if (std::string_view(strtab.c_str() + s.sh_name) != section_name || s.sh_size > (1u << 20))
            continue;
        std::string data(s.sh_size, '\0');
        if (!read_at(in, s.sh_offset, data.data(), data.size()))
            return std::nullopt;
        return data;
    }
    return std::nullopt;
}

std::array<std::uint16_t, 4> parse_numbers(std::string_view text)
{
    std::array<std::uint16_t, 4> v{};
    std::size_t k = 0;
    unsigned current = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            current = current * 10 + static_cast<unsigned>(c - '0');
        } else if (c == '.' && k < 3) {
            v[k++] = static_cast<std::uint16_t>(current);
            current = 0;
        }
    }
    v[k] = static_cast<std::uint16_t>(current);
    return v;
}

} // namespace

std::optional<version_block> parse_version_block(std::string_view text)
{
    // The section may hold several blocks when objects were merged; the first counts.
    if (text.substr(0, magic.size()) != magic)
        return std::nullopt;
    version_block block;
    block.raw = std::string(text);
    text.remove_prefix(magic.size());
    while (!text.empty() && text.front() != '\0') {
        auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, eq);
        std::string_view value = line.substr(eq + 1);
        if (key == "Translation") {
            unsigned lang = 0, cp = 0;
            if (std::sscanf(std::string(value).c_str(), "%x %x", &lang, &cp) == 2) {
                block.language = static_cast<std::uint16_t>(lang);
                block.code_page = static_cast<std::uint16_t>(cp);
            }
        } else if (key == "FileVersionNumbers") {
            block.file_version = parse_numbers(value);
        } else if (key == "ProductVersionNumbers") {
            block.product_version = parse_numbers(value);
        } else {
            block.strings[utf8_to_wide(key)] = utf8_to_wide(value);
        }
    }
    return block;
}

std::optional<version_block> read_version_block(const std::filesystem::path& file)
{
    auto section = read_section(file);
    if (!section)
        return std::nullopt;
    return parse_version_block(*section);
}

std::optional<version_block> read_version_block(module_handle module)
{
    return read_version_block(module_path(module));
}

} // namespace platform::sys
