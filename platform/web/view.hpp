#pragma once
// What the link shows in a window: the page engine's document for that window.

#include "platform/web/input.hpp"

#include <optional>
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
    // The bytes of the document's resource "res:NAME"; nullopt when it has none.
    std::optional<std::string> resource(const std::string& name) const { return do_resource(name); }
    // Whether the view answers the page's input itself, with client_link::acknowledge once it
    // has handled it (input it handles later, in order with other work).
    bool acknowledges() const { return do_acknowledges(); }

protected:
    virtual std::string do_html() const = 0;
    virtual void do_input(const input_event& event) = 0;
    virtual std::optional<std::string> do_resource(const std::string&) const { return std::nullopt; }
    virtual bool do_acknowledges() const { return false; }
};

} // namespace platform::web
