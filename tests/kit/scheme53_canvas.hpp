#pragma once
// What the КОРДА-53 scheme canvas tests share: a host that records what the canvas tells it, an
// element drawn red on blue, and the colours its pixels are checked for.

#include "family53/pages/msch_canvas.hpp"
#include "platform/dom/graphics.hpp"

#include <string>
#include <vector>

namespace scheme53_canvas {

namespace hl = ::htmlayout;
using ::kit::family53::msch;

struct recording_host : ::kit::family53::canvas_host {
    std::vector<std::wstring> notes;
    int lists = 0;
    msch::element const* props = nullptr;

protected:
    void do_notify(std::wstring const& t) override { notes.push_back(t); }
    void do_show_props(msch::element const* e) override { props = e; }
    void do_list_elements(msch const&) override { ++lists; }
};

// An element of a kind on a channel, at (left, top) of a size.
inline msch::element scheme_element(::kit::family53::msch_element_definition::value_type kind, unsigned chan, int left,
                                    int top, unsigned w = 30, unsigned h = 20)
{
    msch::element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// Red on blue, not transparent.
inline msch::element opaque(msch::element e)
{
    e.set_color(0x0000FF);
    e.set_back(0xFF0000);
    e.set_transparent(false);
    return e;
}

inline hl::color const none = hl::rgbt(0, 0, 0, 255);
inline hl::color const red = hl::rgbt(255, 0, 0);
inline hl::color const blue = hl::rgbt(0, 0, 255);

} // namespace scheme53_canvas
