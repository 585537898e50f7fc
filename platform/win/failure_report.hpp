#pragma once
// How an exception that a window's message or a page's handler throws reaches the user.

#include "platform/win/window.hpp"

#include <exception>
#include <functional>

namespace platform::win {

// The report names the window where the exception happened, and the loop goes on with every
// window. Without one (null) the exception leaves the loop.
using failure_report = std::function<void(HWND, const std::exception&)>;
void set_failure_report(failure_report r);

} // namespace platform::win
