#pragma once
// What the link shows in a window: the page engine's document for that window.

#include "platform/web/input.hpp"

#include <string>

namespace platform::web {

// A window's content as the page sees it. The document HTML carries the current values and
// states, every element with its node id in the data-node attribute, and no script.
class view_source {
public:
    virtual ~view_source() = default;

    // The whole document as it is now.
    std::string html() const { return do_html(); }
    // User input addressed to this window; changes it makes go to the link as they happen.
    void input(const input_event& event) { do_input(event); }

protected:
    virtual std::string do_html() const = 0;
    virtual void do_input(const input_event& event) = 0;
};

} // namespace platform::web
