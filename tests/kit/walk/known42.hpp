#pragma once
// The findings the walk of what a controller holds knows of on the КОРДА-42 family's modules,
// and the reasons they stay.
#include "kit/walk/hold_walk.hpp"

#include <vector>

namespace hold_walk {

namespace why42 {
inline constexpr const char* page_step = "shown at the page's step";
inline constexpr const char* board_kind =
    "an input of a board of one kind takes its board's kind: a record naming another kind (only from another "
    "tool) is read as the board's, and the read names each such input";
} // namespace why42

// On the controller of every record's values: reals a page rounds to the step it shows, and
// inputs whose record names a kind their board does not measure.
inline std::vector<known> rows42()
{
    constexpr const char* held = "of every record's values";
    return {
        {"the page holds an edit, closing asks", why42::page_step, held},
        {"the document changed", why42::page_step, held},
        {"after looking, the document saves another text", why42::page_step, held},
        {"written after looking, the document gives the controller other bytes", why42::page_step, held},
        {"written as read, the document gives the controller other bytes", why42::board_kind, held},
    };
}

} // namespace hold_walk
