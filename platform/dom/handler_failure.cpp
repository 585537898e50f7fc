#include "platform/dom/handler_failure.hpp"

#include <utility>

namespace htmlayout {

namespace {

failure_reporter& reporter()
{
    static failure_reporter r;
    return r;
}

} // namespace

void set_failure_reporter(failure_reporter r)
{
    reporter() = std::move(r);
}

bool report_handler_failure(view& v, const std::exception& e)
{
    if (!reporter())
        return false;
    // A copy: the reporter may be replaced while it reports.
    const failure_reporter r = reporter();
    r(v, e);
    return true;
}

} // namespace htmlayout
