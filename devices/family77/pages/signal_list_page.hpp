#pragma once
// A list page over one of the lists a signalling controller's pages edit: its items in the list,
// bold while enabled, and the list's report when read-only.

#include "editors/item_list_editor.hpp"
#include "editors/page_fields.hpp"
#include "family77/pages/signal_pages.hpp"

class device;

namespace kit::family77 {

template <class Item, class List, List& (signal_editable::*Of)()>
class signal_list_page : public item_list_editor<Item> {
protected:
    signal_list_page(::device& dev, const hl::element& root)
        : item_list_editor<Item>(root), dev_(dev), host_(editable_of(dev))
    {}

    List& list() const { return (host_.*Of)(); }
    unsigned item_count() const override { return list().size(); }
    Item& item(unsigned i) const override { return list()[i]; }
    void show_report() override { show_unit_report(this->view_, dev_, list()); }
    void fill_list() override
    {
        hl::element(this->nav_).clear();
        for (unsigned i = 0; i < item_count(); ++i)
            append_option(this->nav_, item(i).name(), int(i), item(i).is_enabled(), false);
    }

    ::device& dev_;
    signal_editable& host_;
};

} // namespace kit::family77
