#include "tagged_enum.hpp"

namespace {

wchar_t ascii_lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + 0x20 : c;
}

}  // namespace

bool tag_equal(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == 0 || ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return b[i] == 0;
}
