/*
 * Reads strings and raw data from a module's resources, telling a string that is merely unset from
 * one whose whole block is absent.
 */
#include "common/resource.hpp"

#include "common/exception.hpp"

#include "platform/sys/resources.hpp"
#include "platform/sys/utf8.hpp"

#include <cerrno>

std::wstring res_string(unsigned id, platform::sys::module_handle module)
{
    if (auto text = platform::sys::find_string(module, id))
        return *text;
    // Strings come in blocks of 16: a neighbour present means this one is merely empty.
    const unsigned first = id / 16 * 16;
    // Id 37 belongs to the block 32 to 47, so any of these being present gives an empty string.
    for (unsigned other = first; other < first + 16; ++other)
        if (platform::sys::find_string(module, other))
            return {};
    throw win32_exception(ENOENT);
}

res_buffer res_data(const wchar_t* name, const wchar_t* type, platform::sys::module_handle module)
{
    // A null name or type is looked up as empty text.
    const auto bytes = platform::sys::find_resource(module, platform::sys::wide_to_utf8(type ? type : L""),
                                                    platform::sys::wide_to_utf8(name ? name : L""));
    if (bytes.empty())
        return {};
    return {bytes.data(), bytes.size()};
}
