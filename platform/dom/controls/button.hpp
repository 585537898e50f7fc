/*
 * Turns a release of the main mouse button, or Space or Enter going down, into one call of the
 * virtual activate(), which a derived control overrides to change what a click does.
 */
#pragma once
// A push button.

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

class button_control : public control {
public:
    explicit button_control(bool focusable = true) : focusable_(focusable) {}

protected:
    unsigned do_type() const override { return CTL_BUTTON; }
    bool do_focusable() const override { return focusable_; }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        // The button mask is tested for the release as well as the press, so a release must still
        // carry the main button.
        if (!(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n))
            return false;
        if (cmd == MOUSE_DOWN) {
            v.set_state(&n, STATE_PRESSED, 0);
            return true;
        }
        if (cmd == MOUSE_UP) {
            // The pressed state is cleared before activate(), so click handlers already find the
            // button released.
            v.set_state(&n, 0, STATE_PRESSED);
            activate(v, n);
            return true;
        }
        return false;
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        if ((p.cmd & ~SINKING) == KEY_DOWN && (p.key_code == VK_SPACE || p.key_code == VK_RETURN) && !is_disabled(&n)) {
            activate(v, n);
            return true;
        }
        return false;
    }

    virtual void activate(view& v, node& n) { v.send_event(el(n), BUTTON_CLICK, el(n)); }

    bool focusable_;
};

} // namespace htmlayout::builtin
