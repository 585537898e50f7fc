#pragma once
// The text of a delay in the lists of a signalling controller's pages.

#include <string>

namespace kit::family77 {

// "0,3": seconds to one decimal, a comma before it.
std::wstring format_delay(float seconds);

} // namespace kit::family77
