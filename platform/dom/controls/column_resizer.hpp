#pragma once

#include "platform/dom/controls/border_drag.hpp"

namespace htmlayout::builtin {

// A press near the right edge of a cell of a table's first row widens or narrows that column.
class column_resizer_control : public border_drag {
protected:
    unsigned do_type() const override { return CTL_UNKNOWN; }

    bool grab(view& v, node& n, mouse_params& p) override
    {
        node* cell = p.target.get_node();
        while (cell && cell != &n && cell->tag != "td" && cell->tag != "th")
            cell = cell->parent;
        if (!cell || cell == &n || !cell->parent)
            return false;
        // Only the first row of the table holds the column widths.
        node* row = cell->parent;
        node* first_row = nullptr;
        for_each_row(&n, first_row);
        if (row != first_row)
            return false;
        int width = size_of(v, cell, false);
        if (p.target.get_node() != cell || p.pos.x < width - 4 || p.pos.x > width)
            return false;
        vertical_ = false;
        first_ = node_ref(cell);
        second_ = {};
        size_a_ = width;
        return true;
    }

    static void for_each_row(node* n, node*& first)
    {
        for (auto& c : n->children) {
            if (first)
                return;
            if (!c->is_element())
                continue;
            if (c->tag == "tr")
                first = c.get();
            else if (c->tag == "thead" || c->tag == "tbody")
                for_each_row(c.get(), first);
        }
    }
};

} // namespace htmlayout::builtin
