/*
 * Reuses the mouse and key handling of button_control and overrides activate(), so a click flips
 * STATE_CHECKED, which is the control's value.
 */
#pragma once
// A check box.

#include "platform/dom/controls/button.hpp"

namespace htmlayout::builtin {

class check_control : public button_control {
protected:
    unsigned do_type() const override { return CTL_CHECKBOX; }
    void do_attached(view&, node& n) override
    {
        if (n.find_attribute("checked"))
            n.state |= STATE_CHECKED;
    }
    value do_get_value(view&, node& n) override { return value((n.state & STATE_CHECKED) != 0); }
    void do_set_value(view& v, node& n, const value& val) override
    {
        // As strings, "", "0" and "false" mean off and other text means on, so "FALSE" checks the
        // box. No event is sent from here.
        bool on = val.is_string() ? !val.get(L"").empty() && val.get(L"") != L"0" && val.get(L"") != L"false"
                                  : val.get(false);
        if (on)
            v.set_state(&n, STATE_CHECKED, 0);
        else
            v.set_state(&n, 0, STATE_CHECKED);
    }
    void activate(view& v, node& n) override
    {
        // The event handlers may remove the element, so this reference keeps the node alive until
        // both events are sent.
        node_ref keep(&n);
        if (n.state & STATE_CHECKED)
            v.set_state(&n, 0, STATE_CHECKED);
        else
            v.set_state(&n, STATE_CHECKED, 0);
        // The state is flipped before this point, so handlers of both events read the new value.
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        v.send_event(el(n), BUTTON_CLICK, el(n));
    }
};

} // namespace htmlayout::builtin
