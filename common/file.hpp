#pragma once
// Version blocks and paths of the program's files.

#include "platform/sys/module.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace file {

class version {
public:
    struct translation_t {
        std::uint16_t language = 0x0000;
        std::uint16_t code_page = 0x04E3;
    };

    // The running executable's block.
    version();
    explicit version(platform::sys::module_handle module);
    explicit version(const std::filesystem::path& file);

    // A file without a block leaves the block empty.
    void read(const std::filesystem::path& file);
    void read(platform::sys::module_handle module);

    const translation_t& translation() const { return translation_; }
    const std::vector<unsigned char>& block() const { return block_; }

    // A string value of the block; empty when missing.
    std::wstring operator[](const std::wstring& key) const;
    std::wstring comments() const { return (*this)[L"Comments"]; }
    std::wstring company_name() const { return (*this)[L"CompanyName"]; }
    std::wstring file_description() const { return (*this)[L"FileDescription"]; }
    std::wstring internal_name() const { return (*this)[L"InternalName"]; }
    std::wstring legal_copyright() const { return (*this)[L"LegalCopyright"]; }
    std::wstring legal_trademarks() const { return (*this)[L"LegalTrademarks"]; }
    std::wstring original_filename() const { return (*this)[L"OriginalFilename"]; }
    std::wstring product_name() const { return (*this)[L"ProductName"]; }
    std::wstring private_build() const { return (*this)[L"PrivateBuild"]; }
    std::wstring special_build() const { return (*this)[L"SpecialBuild"]; }

    // "a.b.c.d"; "0.0.0.0" without a block.
    std::wstring file_version() const;
    std::wstring product_version() const;

private:
    void take(const std::filesystem::path* file, platform::sys::module_handle module);

    translation_t translation_;
    std::vector<unsigned char> block_;
    std::vector<std::pair<std::wstring, std::wstring>> strings_;
    std::uint16_t file_version_[4] = {};
    std::uint16_t product_version_[4] = {};
};

// Full path of a module's file (null: the executable).
std::filesystem::path modname(platform::sys::module_handle module);

// The size of a file as "1.50 KB"; empty when it cannot be read.
std::wstring size_str(const std::filesystem::path& file);

} // namespace file
