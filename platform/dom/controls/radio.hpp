/*
 * Checking a button first clears the checked ones of the same name within its scope, then marks
 * this one and sends the state change before the click. Without a name no other button is touched.
 */
#pragma once
// A radio button.

#include "platform/dom/controls/check.hpp"

namespace htmlayout::builtin {

class radio_control : public check_control {
protected:
    unsigned do_type() const override { return CTL_RADIO; }

    // The nearest table row or form bounds the group, or else the top of the tree. Equal names in
    // two rows are thus separate groups.
    static node* scope(node& n)
    {
        for (node* p = n.parent; p; p = p->parent)
            if (p->tag == "tr" || p->tag == "form" || !p->parent)
                return p;
        return n.root();
    }

    void activate(view& v, node& n) override
    {
        // A checked button cannot be turned off by activating it; it only reports the click.
        if (n.state & STATE_CHECKED) {
            v.send_event(el(n), BUTTON_CLICK, el(n));
            return;
        }
        node_ref keep(&n);
        const std::wstring* name = n.find_attribute("name");
        if (name) {
            // Matches are gathered before states change, so the walk is finished by then.
            std::vector<node*> others;
            std::function<void(node*)> walk = [&](node* p) {
                for (auto& c : p->children) {
                    node* k = c.get();
                    if (k != &n && k->ctl && k->ctl->type() == CTL_RADIO) {
                        const std::wstring* kn = k->find_attribute("name");
                        if (kn && *kn == *name)
                            others.push_back(k);
                    }
                    walk(k);
                }
            };
            walk(scope(n));
            for (node* o : others)
                if (o->state & STATE_CHECKED) {
                    v.set_state(o, 0, STATE_CHECKED);
                    v.journal(change_kind::value, o);
                }
        }
        v.set_state(&n, STATE_CHECKED, 0);
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        v.send_event(el(n), BUTTON_CLICK, el(n));
    }
};

} // namespace htmlayout::builtin
