#pragma once
// Printing through the browser's print view: the screen shows the document (HTML, UTF-8) in its
// print view and the browser's own print dialog chooses the printer, pages and copies.

#include "platform/win/window.hpp"

#include <string>

namespace platform::win {

// False when no screen shows the program, so nothing can be printed.
bool print_document(HWND owner, const std::string& html);

} // namespace platform::win
