#pragma once
// A КОРДА-42 trend list read from a controller, with what only the configuration holds taken from
// the document: whether the display limits are written, and the limits when they are not.

#include "family42/trends.hpp"

namespace test_doubles {

inline kit::family42::trend_list as_held(kit::family42::trend_list read, kit::family42::trend_list const& doc)
{
    for (unsigned i = 0; i < read.size() && i < doc.size(); ++i) {
        read[i].set_use_on_write(doc[i].use_on_write());
        if (!doc[i].use_on_write())
            read[i].set_disp_sc(doc[i].disp_sc());
    }
    return read;
}

} // namespace test_doubles
