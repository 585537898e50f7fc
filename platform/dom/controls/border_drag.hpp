#pragma once

#include "platform/dom/controls/support.hpp"

namespace htmlayout::builtin {

// A drag that moves one border: the sizes of the two sides at the press and where the press was.
class border_drag : public control {
protected:
    bool do_focusable() const override { return false; }

    static int size_of(view& v, node* n, bool vertical)
    {
        rect r = v.location(n, SELF_RELATIVE | BORDER_BOX);
        return vertical ? r.height() : r.width();
    }

    // What the element's box holds beyond its width or height in pixels (padding and borders),
    // 0 when its size is not given in pixels.
    static int box_extra(view& v, node* n, bool vertical)
    {
        std::wstring given = element(n).get_style_attribute(vertical ? "height" : "width");
        if (given.size() < 3 || given.substr(given.size() - 2) != L"px")
            return 0;
        int px = 0;
        try {
            px = std::stoi(given);
        } catch (...) {
            return 0;
        }
        return std::max(0, size_of(v, n, vertical) - px);
    }

    static void set_size(node* n, bool vertical, int px)
    {
        std::wstring t = std::to_wstring(px) + L"px";
        element(n).set_style_attribute(vertical ? "height" : "width", t.c_str());
    }

    // The element (or its ancestor) that is a child of the control's element.
    static node* child_of(node& owner, node* t)
    {
        for (; t && t->parent; t = t->parent)
            if (t->parent == &owner)
                return t;
        return nullptr;
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        int at = vertical_ ? p.pos_document.y : p.pos_document.x;
        if (cmd == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
            if (!grab(v, n, p))
                return false;
            start_ = at;
            extra_a_ = box_extra(v, first_.get(), vertical_);
            extra_b_ = second_ ? box_extra(v, second_.get(), vertical_) : 0;
            v.set_capture(p.target);
            return true;
        }
        if (!first_)
            return false;
        if (cmd == MOUSE_MOVE && (p.button_state & MAIN_MOUSE_BUTTON)) {
            drag(at - start_);
            return true;
        }
        if (cmd == MOUSE_UP) {
            drag(at - start_);
            v.release_capture();
            first_ = second_ = {};
            return true;
        }
        return false;
    }

    void drag(int delta)
    {
        node* a = first_.get();
        if (!a)
            return;
        node* b = second_.get();
        delta = std::max(delta, -size_a_);
        if (b)
            delta = std::min(delta, size_b_);
        set_size(a, vertical_, std::max(0, size_a_ + delta - extra_a_));
        if (b)
            set_size(b, vertical_, std::max(0, size_b_ - delta - extra_b_));
    }

    // Picks the sides of the border under the press; false when the press is on no border.
    virtual bool grab(view& v, node& n, mouse_params& p) = 0;

    node_ref first_, second_;
    int size_a_ = 0, size_b_ = 0, start_ = 0, extra_a_ = 0, extra_b_ = 0;
    bool vertical_ = false;
};

} // namespace htmlayout::builtin
