#pragma once
// What an exception a page's or a behaviour's handler throws comes to.

#include <exception>
#include <functional>

namespace htmlayout {

class view;

// The reporter tells the user of a handler's exception in the view where it happened, and the
// event counts as handled. Without one (null) the exception goes on to whoever gave the input.
using failure_reporter = std::function<void(view&, const std::exception&)>;
void set_failure_reporter(failure_reporter r);

// Hands a handler's exception to the reporter; false when there is none.
bool report_handler_failure(view& v, const std::exception& e);

} // namespace htmlayout
