/*
 * Keeps the choice in the state bits of the options themselves, so there is no separate list to
 * hold in step. A single list uses STATE_CURRENT as its value. A check list uses STATE_CHECKED for
 * its value and STATE_CURRENT just for the option the keys act on. Mouse and keys go through
 * choose or toggle_check, which send events; setting the value from code goes around them and
 * sends none. Options may nest, and a collapsed one hides those below it from the keys.
 */
#pragma once
// A list of options, single or multiple choice.

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

class select_control : public control {
public:
    explicit select_control(bool checks) : checks_(checks) {}

protected:
    unsigned do_type() const override { return checks_ ? CTL_SELECT_MULTIPLE : CTL_SELECT_SINGLE; }

    // Takes the starting choice from the markup, writing the bits directly, so no change is
    // reported.
    void do_attached(view&, node& n) override
    {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* o : opts) {
            if (o->find_attribute("selected"))
                o->state |= checks_ ? STATE_CHECKED : STATE_CURRENT;
            bool has_kids =
                std::any_of(o->children.begin(), o->children.end(), [](auto& c) { return is_option(c.get()); });
            // An option with nested options starts collapsed unless it has the expanded attribute;
            // a state it already has is kept.
            if (has_kids && !(o->state & (STATE_EXPANDED | STATE_COLLAPSED)))
                o->state |= o->find_attribute("expanded") ? STATE_EXPANDED : STATE_COLLAPSED;
        }
    }

    // Returns the first option marked current, or null if there is none.
    node* current(node& n)
    {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* o : opts)
            if (o->state & STATE_CURRENT)
                return o;
        return nullptr;
    }

    // A check list gives an array, empty when nothing is checked. A single list gives one value,
    // or undefined without a current option.
    value do_get_value(view&, node& n) override
    {
        if (checks_) {
            value out{value::array{}};
            std::vector<node*> opts;
            all_options(&n, opts);
            for (node* o : opts)
                if (o->state & STATE_CHECKED)
                    out.append(option_value(o));
            return out;
        }
        node* c = current(n);
        return c ? option_value(c) : value();
    }

    void do_set_value(view& v, node& n, const value& val) override
    {
        std::vector<node*> opts;
        all_options(&n, opts);
        if (checks_) {
            // The array is the complete new set: options whose value is not in it are unchecked.
            for (node* o : opts) {
                bool on = false;
                for (int i = 0; i < val.length(); ++i)
                    if (same_value(option_value(o), val.get_item(i)))
                        on = true;
                if (on)
                    v.set_state(o, STATE_CHECKED, 0);
                else
                    v.set_state(o, 0, STATE_CHECKED);
            }
            return;
        }
        node* found = nullptr;
        // Undefined clears the choice. So does -1, unless an option really has the value -1, in
        // which case that option is chosen.
        if (!val.is_undefined() && !(val.is_int() && val.get(0) == -1 && !has_value(opts, val)))
            for (node* o : opts)
                if (same_value(option_value(o), val)) {
                    found = o;
                    break;
                }
        select(v, n, found);
    }

    static bool has_value(const std::vector<node*>& opts, const value& val)
    {
        return std::any_of(opts.begin(), opts.end(), [&](node* o) { return same_value(option_value(o), val); });
    }

    // Moves the current mark to o, or removes it when o is null. It sends no event, so callers
    // that act for the user must do so afterwards.
    virtual void select(view& v, node& n, node* o)
    {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* x : opts)
            if (x != o && (x->state & STATE_CURRENT))
                v.set_state(x, 0, STATE_CURRENT);
        if (o)
            v.set_state(o, STATE_CURRENT, 0);
        v.journal(change_kind::value, &n);
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n))
            return false;
        node* o = option_of(p.target.get_node(), &n);
        if (!o || is_disabled(o))
            return false;
        choose(v, n, o, true);
        return true;
    }

    // Shared by mouse and keys. toggle_tree is true for a press, which also opens or closes a
    // nested option, and false for keys, so that moving through the list leaves the branches as
    // they are.
    void choose(view& v, node& n, node* o, bool toggle_tree)
    {
        node_ref keep(o);
        bool has_kids = std::any_of(o->children.begin(), o->children.end(), [](auto& c) { return is_option(c.get()); });
        if (checks_) {
            // A click on an option of a check list turns its mark and makes it the current one.
            toggle_check(v, n, o);
            return;
        }
        if (has_kids && toggle_tree) {
            bool expanded = o->state & STATE_EXPANDED;
            v.set_state(o, expanded ? STATE_COLLAPSED : STATE_EXPANDED, expanded ? STATE_EXPANDED : STATE_COLLAPSED);
            v.post_event(element(o), expanded ? ELEMENT_COLLAPSED : ELEMENT_EXPANDED, el(n));
        }
        // Pressing the current option again may fold it but does not report a new selection.
        if (current(n) == o)
            return;
        select(v, n, o);
        v.send_event(el(n), SELECT_SELECTION_CHANGED, element(o));
    }

    void toggle_check(view& v, node& n, node* o)
    {
        if (o->state & STATE_CHECKED)
            v.set_state(o, 0, STATE_CHECKED);
        else
            v.set_state(o, STATE_CHECKED, 0);
        // The current mark moves before the events go out, so handlers see the final state.
        if (current(n) != o)
            select(v, n, o);
        v.journal(change_kind::value, &n);
        v.send_event(el(n), SELECT_STATE_CHANGED, element(o));
        v.send_event(el(n), SELECT_SELECTION_CHANGED, element(o));
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        if ((p.cmd & ~SINKING) != KEY_DOWN)
            return false;
        // Without a current option the space key is not consumed.
        if (checks_ && p.key_code == VK_SPACE) {
            node* c = current(n);
            if (c && !is_disabled(c))
                toggle_check(v, n, c);
            return c != nullptr;
        }
        if (p.key_code != VK_UP && p.key_code != VK_DOWN && p.key_code != VK_HOME && p.key_code != VK_END)
            return false;
        std::vector<node*> opts, shown;
        all_options(&n, opts);
        for (node* o : opts) {
            bool hidden = is_disabled(o);
            // One collapsed option anywhere above is enough to hide an option. If A is collapsed
            // over B and C follows, Down goes from A to C.
            for (node* a = o->parent; a && a != &n; a = a->parent)
                if (is_option(a) && !(a->state & STATE_EXPANDED))
                    hidden = true;
            if (!hidden)
                shown.push_back(o);
        }
        if (shown.empty())
            return true;
        // With no current option, or one that is hidden or disabled, Up and Down start at the
        // first shown option.
        auto it = std::find(shown.begin(), shown.end(), current(n));
        node* next;
        if (p.key_code == VK_HOME)
            next = shown.front();
        else if (p.key_code == VK_END)
            next = shown.back();
        else if (it == shown.end())
            next = shown.front();
        else if (p.key_code == VK_UP)
            next = it == shown.begin() ? *it : *(it - 1);
        else
            next = it + 1 == shown.end() ? *it : *(it + 1);
        if (checks_) {
            // Arrows move the current option of a check list without turning marks.
            if (next != current(n)) {
                select(v, n, next);
                v.send_event(el(n), SELECT_SELECTION_CHANGED, element(next));
            }
            return true;
        }
        // Reaching the end again chooses the same option, which choose ignores.
        choose(v, n, next, false);
        return true;
    }

    bool checks_;
};

} // namespace htmlayout::builtin
