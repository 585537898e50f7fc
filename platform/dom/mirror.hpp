#pragma once
// What a listener (the browser link) receives to keep a copy of a view's document.
//
// Every element of a view carries a stable node id (element::node_id, the attribute
// data-node="<id>" in mirror markup). While events are handled the view journals what
// changes; view::flush_changes hands the journal to the listener as one batch, in the order
// the changes first happened, each entry carrying the state at flush time. Entries about
// nodes that left the document are dropped, and so are entries below an element whose
// children were replaced in the same batch (its markup already holds them).

#include "platform/dom/geometry.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace htmlayout {

class view;

enum class change_kind {
    document,  // data: the whole document's markup with node ids (after a load)
    attribute, // node, name; data: the new value (UTF-8); removed when the attribute is gone
    text,      // node; data: the element's new text (UTF-8), its children replaced by it
    children,  // node; data: the element's new inner markup with node ids
    state,     // node; state: the new state bits (element_state)
    value,     // node; data: the control's value as JSON; text: what the field shows
    focus,     // node: the focused element, 0 for none
    popup,     // node: the popup element; anchor, pos: where; removed when hidden
    canvas,    // node: its drawn picture changed (view::surface_of)
    scroll,    // node: to be scrolled into view; state: 1 to the top of its container
};

struct change {
    change_kind kind = change_kind::document;
    std::uint64_t node = 0;
    std::string name;
    std::string data;
    std::string text;
    unsigned state = 0;
    bool removed = false;
    std::uint64_t anchor = 0;
    point pos;
};

class mirror {
public:
    virtual ~mirror() = default;
    void take(view& v, const std::vector<change>& batch) { do_take(v, batch); }

protected:
    virtual void do_take(view& v, const std::vector<change>& batch) = 0;
};

} // namespace htmlayout
