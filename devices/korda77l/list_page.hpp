#pragma once
// A list page over one of the lists the КОРДА-77.М pages edit.

#include "family77/pages/signal_list_page.hpp"
#include "korda77l/pages.hpp"

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

// A pasted item is shown and goes into the list when the page is applied.
template <class Item, class List, List& (signal_editable::*Of)()>
class signal_list_page : public editable_list_page<signal_editable, Item, List, Of> {
protected:
    signal_list_page(::device& dev, const hl::element& root)
        : editable_list_page<signal_editable, Item, List, Of>(dev, root, false)
    {}
};

} // namespace korda77l
