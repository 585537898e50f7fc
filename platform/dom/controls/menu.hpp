/*
 * Turns a main button release into MENU_ITEM_CLICK for the nearest item at or above the target.
 * The event names the popup's owner as its source, or the menu itself if it has none, and a popup
 * menu is hidden afterwards.
 */
#pragma once
// A menu.

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

class menu_control : public control {
protected:
    unsigned do_type() const override { return CTL_MENU; }
    bool do_focusable() const override { return false; }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_UP || !(p.button_state & MAIN_MOUSE_BUTTON))
            return false;
        node* item = nullptr;
        for (node* q = p.target.get_node(); q && q != &n; q = q->parent)
            if (is_menu_item(v, q)) {
                item = q;
                break;
            }
        // A release between items or on a disabled one is consumed, and the menu stays open.
        if (!item || is_disabled(item) || item->find_attribute("disabled"))
            return true;
        node_ref keep(item);
        element owner = v.popup_owner(el(n));
        v.send_event(element(item), MENU_ITEM_CLICK, owner ? owner : el(n));
        if (n.state & STATE_POPUP)
            v.hide_popup(el(n));
        return true;
    }
};

} // namespace htmlayout::builtin
