#pragma once
// What the scheme canvas and scheme page tests share: an element of a kind on a channel in a box.

#include "family53/msch_list.hpp"
#include "helpers.hpp"

namespace k53_test {

inline msch::element scheme_element(msch_element_definition::value_type kind, unsigned chan, int left, int top,
                                    unsigned width, unsigned height)
{
    msch::element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(width);
    e.set_height(height);
    return e;
}

} // namespace k53_test
