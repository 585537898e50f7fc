/*
 * Chooses the two panes whose shared border a press should move and hands them to the base class
 * through inherited fields. A press on a splitter looks outward to the nearest pane on each side.
 * A press on the set's own surface looks for a border close to the pointer instead. A press that
 * yields no pair is refused.
 */
#pragma once

#include "platform/dom/controls/border_drag.hpp"

namespace htmlayout::builtin {

// Panes side by side; a splitter between two of them, or the gap where they meet, moves their border.
class frame_set_control : public border_drag {
protected:
    unsigned do_type() const override { return CTL_FRAMESET; }

    static bool is_splitter(const node* c) { return c->tag == "splitter"; }

    bool grab(view& v, node& n, mouse_params& p) override
    {
        // Direction must be known first, because both the pointer position and the pane sizes
        // below are taken along it.
        vertical_ = n.find_attribute("rows") || element(&n).get_style_attribute("flow") == L"vertical";
        std::vector<node*> kids;
        for (auto& c : n.children)
            if (c->is_element())
                kids.push_back(c.get());
        node* hit = child_of(n, p.target.get_node());
        node* before = nullptr;
        node* after = nullptr;
        if (hit && is_splitter(hit)) {
            auto it = std::find(kids.begin(), kids.end(), hit);
            for (auto b = it; b != kids.begin();)
                if (!is_splitter(*--b)) {
                    before = *b;
                    break;
                }
            for (auto a = it + 1; a < kids.end(); ++a)
                if (!is_splitter(*a)) {
                    after = *a;
                    break;
                }
        } else if (p.target.get_node() == &n) {
            // A press on the frame-set itself: the border nearest to it, within a few pixels.
            int at = vertical_ ? p.pos.y : p.pos.x, edge = 0;
            // With panes 100 and 200 wide, edge is 100 after the first, so a press from 97 to 103
            // takes that border.
            for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
                edge += size_of(v, kids[i], vertical_);
                if (std::abs(at - edge) <= 3 && !is_splitter(kids[i]) && !is_splitter(kids[i + 1])) {
                    before = kids[i];
                    after = kids[i + 1];
                    break;
                }
            }
        }
        // A splitter at either end of the set has a pane on one side only, so it cannot be
        // dragged.
        if (!before || !after)
            return false;
        first_ = node_ref(before);
        second_ = node_ref(after);
        size_a_ = size_of(v, before, vertical_);
        size_b_ = size_of(v, after, vertical_);
        return true;
    }
};

} // namespace htmlayout::builtin
