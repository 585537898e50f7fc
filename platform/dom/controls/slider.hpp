/*
 * Keeps an integer in the element's "value" attribute and limits it on each write. Keys, wheel and
 * pointer work out a target and pass it to move, which writes it and reports a real change.
 * Setting the value from code takes the same write path without an event. The buddy element, if
 * named, is given the new number as text after each write.
 */
#pragma once
// A slider.

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

class slider_control : public control {
protected:
    unsigned do_type() const override { return CTL_SLIDER; }

    void do_attached(view& v, node& n) override { show_buddy(v, n); }

    // Without a readable value the slider stands at its min, or at 0 if that is missing too.
    int get(node& n)
    {
        auto x = number_of(el(n).get_attribute("value"));
        return x ? static_cast<int>(*x) : limit(n, "min", 0);
    }
    int limit(node& n, const char* name, int def)
    {
        auto x = number_of(el(n).get_attribute(name));
        return x ? static_cast<int>(*x) : def;
    }

    void show_buddy(view& v, node& n)
    {
        std::wstring buddy = el(n).get_attribute("buddy");
        if (buddy.empty())
            return;
        // The buddy attribute is an id without the "#".
        element b = v.root().find_first(L"#" + buddy);
        if (b)
            b.set_text(std::to_wstring(get(n)));
    }

    value do_get_value(view&, node& n) override { return value(get(n)); }

    void do_set_value(view& v, node& n, const value& val) override
    {
        // The upper bound is raised to min when max is lower, because clamp needs ordered bounds:
        // min 10 and max 5 give 10.
        int x = std::clamp(val.get(0), limit(n, "min", 0), std::max(limit(n, "min", 0), limit(n, "max", 100)));
        el(n).set_attribute("value", std::to_wstring(x));
        show_buddy(v, n);
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        if ((p.cmd & ~SINKING) != KEY_DOWN)
            return false;
        // A step of 0, or a fraction cut to 0, becomes 1.
        int step = std::max(1, limit(n, "step", 1));
        int d = p.key_code == VK_RIGHT || p.key_code == VK_UP    ? step
                : p.key_code == VK_LEFT || p.key_code == VK_DOWN ? -step
                                                                 : 0;
        if (!d)
            return false;
        move(v, n, get(n) + d);
        return true;
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd == MOUSE_WHEEL) {
            move(v, n, get(n) + (p.button_state == WHEEL_BACK ? -1 : 1) * std::max(1, limit(n, "step", 1)));
            return true;
        }
        if ((cmd == MOUSE_DOWN || cmd == MOUSE_MOVE) && (p.button_state & MAIN_MOUSE_BUTTON)) {
            rect r = v.location(&n, ROOT_RELATIVE | BORDER_BOX);
            // Guards the division below.
            if (r.width() <= 0)
                return false;
            int lo = limit(n, "min", 0), hi = limit(n, "max", 100);
            // Multiplies before dividing to keep the fraction: for 0 to 100 on a width of 200, x =
            // 50 gives 5000 / 200 = 25. Positions past the ends count as the ends.
            move(v, n, lo + (hi - lo) * std::clamp(p.pos.x, 0, r.width()) / r.width());
            return true;
        }
        return false;
    }

    void move(view& v, node& n, int x)
    {
        int before = get(n);
        do_set_value(v, n, value(x));
        // Compared after limiting, so pushing on at an end sends nothing.
        if (get(n) == before)
            return;
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
    }
};

} // namespace htmlayout::builtin
