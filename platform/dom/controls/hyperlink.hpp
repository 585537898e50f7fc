/*
 * Reuses the button base and changes what activation sends: HYPERLINK_CLICK, with the element as
 * both target and source.
 */
#pragma once
// A hyperlink.

#include "platform/dom/controls/button.hpp"

namespace htmlayout::builtin {

class hyperlink_control : public button_control {
protected:
    unsigned do_type() const override { return CTL_HYPERLINK; }
    void activate(view& v, node& n) override { v.send_event(el(n), HYPERLINK_CLICK, el(n)); }
};

} // namespace htmlayout::builtin
