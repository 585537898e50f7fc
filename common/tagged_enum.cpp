#include "common/tagged_enum.hpp"

#include "platform/sys/text.hpp"

using platform::sys::ascii_lower;

bool tag_equal(std::wstring_view a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == 0 || (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])))
            return false;
    return b[i] == 0;
}
