/*
 * Extends the list control with a caption child that shows the current option and a popup child
 * that opens and closes on a press. Choosing an option goes through select(), which refreshes the
 * caption. With the "editable" attribute the caption also takes typed text, and then no option is
 * current, so the caption itself becomes the value. Key presses and characters arrive as separate
 * events, and whole_selected_ carries a Ctrl+A from one to the next.
 */
#pragma once

#include "platform/dom/controls/select.hpp"

#include <utility>

namespace htmlayout::builtin {

// A dropdown: caption shows the chosen option; the options live in a popup child.
class dropdown_control : public select_control {
public:
    dropdown_control() : select_control(false) {}

protected:
    unsigned do_type() const override { return CTL_DD_SELECT; }

    static node* child_tag(node& n, const char* tag)
    {
        for (auto& c : n.children)
            if (c->is_element() && c->tag == tag)
                return c.get();
        return nullptr;
    }

    // The base class goes first, because show_caption() asks for the current option. A missing
    // caption is inserted at index 0, ahead of the other children.
    void do_attached(view& v, node& n) override
    {
        select_control::do_attached(v, n);
        if (!child_tag(n, "caption"))
            el(n).insert(element::create("caption"), 0);
        show_caption(n);
    }

    void show_caption(node& n)
    {
        node* cap = child_tag(n, "caption");
        if (!cap)
            return;
        node* c = current(n);
        std::wstring t = c ? element(c).text() : el(n).get_attribute("novalue");
        // With no current option an editable dropdown keeps its caption, since that may be text
        // the user typed; others show "novalue".
        if (!el(n).has_attribute("editable") || c)
            element(cap).set_text(t);
    }

    void select(view& v, node& n, node* o) override
    {
        select_control::select(v, n, o);
        show_caption(n);
    }

    value do_get_value(view& v, node& n) override
    {
        value val = select_control::do_get_value(v, n);
        // Typed text is returned only when the list itself has no value, so a chosen option takes
        // precedence over its caption.
        if (val.is_undefined() && el(n).has_attribute("editable"))
            if (node* cap = child_tag(n, "caption"))
                return value(element(cap).text());
        return val;
    }

    void do_set_value(view& v, node& n, const value& val) override
    {
        select_control::do_set_value(v, n, val);
        // A value that leaves no option current is still shown in an editable dropdown, as if it
        // had been typed.
        if (!current(n) && el(n).has_attribute("editable"))
            if (node* cap = child_tag(n, "caption"))
                element(cap).set_text(val.get(L""));
    }

    // An editable dropdown takes typed text into its caption, within its maxlength; Ctrl+A
    // selects the whole text, which the next letter, Backspace or Delete replaces.
    bool do_key(view& v, node& n, key_params& p) override
    {
        const unsigned cmd = p.cmd & ~SINKING;
        if (el(n).has_attribute("editable") && cmd == KEY_DOWN && !is_disabled(&n)) {
            // The flag is dropped first and put back only for keys that keep the selection, so an
            // unexpected shortcut ends it.
            const bool all = whole_selected_;
            whole_selected_ = false;
            if (ctrl(p.alt_state) && p.key_code == 'A') {
                whole_selected_ = true;
                return true;
            }
            if (p.key_code == VK_DELETE && all) {
                edit_caption(v, n, std::wstring());
                return true;
            }
            // Backspace keeps the selection for its character that follows.
            if (p.key_code == VK_BACK)
                whole_selected_ = all;
            else if (!ctrl(p.alt_state))
                whole_selected_ = all && p.key_code != VK_LEFT && p.key_code != VK_RIGHT && p.key_code != VK_HOME
                                  && p.key_code != VK_END && p.key_code != VK_UP && p.key_code != VK_DOWN;
        }
        if (!el(n).has_attribute("editable") || cmd != KEY_CHAR || is_disabled(&n))
            return select_control::do_key(v, n, p);
        node* cap = child_tag(n, "caption");
        if (!cap)
            return false;
        const wchar_t c = static_cast<wchar_t>(p.key_code);
        // The character of Ctrl+A itself, or of another shortcut, leaves the text as it is.
        if (c != 8 && (c < 32 || ctrl(p.alt_state)))
            return false;
        // This comes after the test for control characters, because the character of Ctrl+A would
        // otherwise clear the flag its own key press has just set.
        const bool all = std::exchange(whole_selected_, false);
        std::wstring t = all ? std::wstring() : element(cap).text();
        if (c == 8) {
            if (!t.empty() && !all)
                t.pop_back();
        } else if (c >= 32 && !ctrl(p.alt_state)) {
            auto limit = number_of(el(n).get_attribute("maxlength"));
            // At the limit the character is swallowed: with maxlength 5 and five characters in the
            // caption, a sixth changes nothing. After Ctrl+A the count starts from 0, so the
            // letter fits.
            if (limit && static_cast<double>(t.size()) >= *limit)
                return true;
            t += c;
        } else {
            return false;
        }
        edit_caption(v, n, t);
        return true;
    }

    void edit_caption(view& v, node& n, const std::wstring& t)
    {
        node* cap = child_tag(n, "caption");
        if (!cap)
            return;
        // The option is dropped before the text is written, so do_get_value() no longer finds an
        // old choice. The qualified call skips this class's select() and its caption update.
        select_control::select(v, n, nullptr);
        element(cap).set_text(t);
        v.send_event(el(n), EDIT_VALUE_CHANGED, el(n));
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        whole_selected_ = false;
        unsigned cmd = p.cmd & ~SINKING;
        if (!(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n))
            return false;
        node* popup = child_tag(n, "popup");
        node* o = option_of(p.target.get_node(), &n);
        if (cmd == MOUSE_UP && o) {
            // A release on a disabled option is consumed, so the popup stays open and the choice
            // does not change.
            if (is_disabled(o))
                return true;
            if (popup)
                v.hide_popup(element(popup));
            choose(v, n, o, false);
            return true;
        }
        if (cmd == MOUSE_DOWN && !o) {
            if (popup) {
                if (popup->state & STATE_POPUP)
                    v.hide_popup(element(popup));
                else
                    el(*popup).show_popup(el(n));
            }
            return true;
        }
        // A press on an option is consumed without choosing; the choice is made on release.
        return cmd == MOUSE_DOWN;
    }

private:
    bool whole_selected_ = false;
};

} // namespace htmlayout::builtin
