#include "common/file.hpp"

#include "platform/sys/version.hpp"

#include <charconv>
#include <optional>
#include <system_error>

namespace file {

namespace {

std::wstring dotted(const std::uint16_t (&v)[4])
{
    return std::to_wstring(v[0]) + L'.' + std::to_wstring(v[1]) + L'.' + std::to_wstring(v[2]) + L'.'
           + std::to_wstring(v[3]);
}

} // namespace

version::version()
{
    read(platform::sys::module_handle(nullptr));
}

version::version(platform::sys::module_handle module)
{
    read(module);
}

version::version(const std::filesystem::path& file)
{
    read(file);
}

void version::read(const std::filesystem::path& file)
{
    take(&file, nullptr);
}

void version::read(platform::sys::module_handle module)
{
    take(nullptr, module);
}

void version::take(const std::filesystem::path* file, platform::sys::module_handle module)
{
    translation_ = {};
    block_.clear();
    strings_.clear();
    std::fill(std::begin(file_version_), std::end(file_version_), 0);
    std::fill(std::begin(product_version_), std::end(product_version_), 0);
    const auto found = file ? platform::sys::read_version_block(*file) : platform::sys::read_version_block(module);
    if (!found)
        return;
    block_.assign(found->raw.begin(), found->raw.end());
    translation_.language = found->language;
    translation_.code_page = found->code_page;
    strings_.assign(found->strings.begin(), found->strings.end());
    for (int i = 0; i < 4; ++i) {
        file_version_[i] = found->file_version[i];
        product_version_[i] = found->product_version[i];
    }
}

std::wstring version::operator[](const std::wstring& key) const
{
    for (const auto& [name, value] : strings_)
        if (name == key)
            return value;
    return {};
}

std::wstring version::file_version() const
{
    return dotted(file_version_);
}

std::wstring version::product_version() const
{
    return dotted(product_version_);
}

std::filesystem::path modname(platform::sys::module_handle module)
{
    return platform::sys::module_path(module);
}

std::wstring size_str(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec)
        return {};
    static const wchar_t* const units[] = {L"B", L"KB", L"MB", L"GB", L"TB"};
    double size = static_cast<double>(bytes);
    int unit = 0;
    while (size > 1024 && unit < 4) {
        size /= 1024;
        ++unit;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::fixed, 2);
    return std::wstring(buf, r.ptr) + L' ' + units[unit];
}

} // namespace file
