/*
 * Picks the first direct child of type "popup", falling back to the list itself.
 */
#include "editors/enum_options.hpp"

namespace kit {

hl::element options_of(const hl::element& list)
{
    for (unsigned i = 0, n = list.children_count(); i < n; ++i)
        if (hl::element c = list.child(i); c.get_element_type() == "popup")
            return c;
    return list;
}

} // namespace kit
