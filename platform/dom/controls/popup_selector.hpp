/*
 * A press opens the menu found through the cell's "menu" attribute, with the cell as its owner.
 * When an item is clicked, the event comes back with that owner as source, and the cell copies the
 * item's value and caption, then reports the change. Setting the value from code updates the same
 * attribute and caption but sends no event.
 */
#pragma once

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

// A cell that opens a shared menu and keeps the chosen item's value and caption.
class popup_selector_control : public control {
protected:
    unsigned do_type() const override { return CTL_MENUBUTTON; }

    // The attribute holds a selector searched from the document root; without it the result is an
    // empty element.
    element menu_of(view& v, node& n)
    {
        std::wstring sel = el(n).get_attribute("menu");
        return sel.empty() ? element() : v.root().find_first(sel);
    }

    static void show(node& n, node* item)
    {
        element e(&n);
        element target = e.find_first("caption");
        if (!target)
            target = e;
        // The added spaces make this a whole-word test, so a class such as "mycolors" does not
        // match. With the class, the item's markup is copied rather than its plain text.
        bool colors = (L" " + e.get_attribute("class") + L" ").find(L" colors ") != std::wstring::npos;
        if (colors)
            target.set_html(element(item).get_html(false));
        else
            target.set_text(element(item).text());
    }

    value do_get_value(view&, node& n) override { return el(n).get_attribute_value("value"); }

    void do_set_value(view& v, node& n, const value& val) override
    {
        std::wstring s = val.to_string();
        el(n).set_attribute("value", s);
        element menu = menu_of(v, n);
        element item = menu.find_first("[value='" + wide_to_utf8(s) + "']");
        // Without a matching item the value is still stored and the old caption stays.
        if (item)
            show(n, item.get_node());
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n))
            return false;
        element menu = menu_of(v, n);
        if (!menu)
            return false;
        if (menu.get_state(STATE_POPUP))
            v.hide_popup(menu);
        menu.show_popup(el(n));
        return true;
    }

    bool do_event(view& v, node& n, behavior_event_params& p) override
    {
        // Several cells can share one menu, so only the cell that it was opened for may react.
        if ((p.cmd & ~SINKING) != MENU_ITEM_CLICK || p.source.get_node() != &n)
            return false;
        node* item = p.target.get_node();
        if (!item)
            return false;
        node_ref keep(&n);
        el(n).set_attribute("value", element(item).get_attribute("value"));
        show(n, item);
        v.journal(change_kind::value, &n);
        element menu = menu_of(v, n);
        if (menu.get_state(STATE_POPUP))
            v.hide_popup(menu);
        // Sent last, so a handler already sees the new value and caption.
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        return true;
    }
};

} // namespace htmlayout::builtin
