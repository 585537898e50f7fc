#pragma once
// The program's texts in UTF-8, as the tests' walks write them into their findings.

#include "platform/sys/utf8.hpp"

#include <string>
#include <string_view>

namespace test_text {

inline std::string narrow(std::wstring_view w)
{
    return platform::sys::wide_to_utf8(w);
}

} // namespace test_text
