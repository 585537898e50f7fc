#include "formula/text_fold.hpp"

namespace kit {

namespace {

// Ѐ (U+0400) and Ѝ (U+040D) have no place in Windows-1251.
bool is_1251_capital_extra(wchar_t c)
{
    return c >= 0x0401 && c <= 0x040F && c != 0x040D;
}

} // namespace

wchar_t fold_lower(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (is_1251_capital_extra(c))
        return c + 0x50;
    if (c == 0x0490)
        return 0x0491;
    return c;
}

wchar_t fold_upper(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return c - 0x20;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && is_1251_capital_extra(static_cast<wchar_t>(c - 0x50)))
        return c - 0x50;
    if (c == 0x0491)
        return 0x0490;
    return c;
}

std::wstring fold_lower(std::wstring_view text)
{
    std::wstring out(text);
    for (auto& c : out)
        c = fold_lower(c);
    return out;
}

std::wstring fold_upper(std::wstring_view text)
{
    std::wstring out(text);
    for (auto& c : out)
        c = fold_upper(c);
    return out;
}

bool is_space(wchar_t c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

} // namespace kit
