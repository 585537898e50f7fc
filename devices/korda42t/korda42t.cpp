#include "korda42t.hpp"

#include "model/metro.hpp"

#include <string_view>

namespace korda42t {

std::wstring korda42t::metro_text() const
{
    return ::kit::metro_text(KORDA42T_METRO_CRC);
}

wchar_t korda42t::default_pass_char(unsigned level) const
{
    static constexpr std::wstring_view chars = KORDA42T_PASS_CHARS;
    return level < chars.size() ? chars[level] : chars.back();
}

} // namespace korda42t
