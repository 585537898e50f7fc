#pragma once
// The per-run secret that admits the page.

#include <string>
#include <string_view>

namespace platform::web {

// 256 random bits from the kernel as 64 lower-case hex digits. Throws std::system_error
// when the kernel gives none.
std::string make_token();

// Whether two texts are equal, in a time that depends only on the length of EXPECTED.
bool same_token(std::string_view given, std::string_view expected) noexcept;

} // namespace platform::web
