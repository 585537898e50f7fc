#pragma once
// A list page over one of the lists a signalling controller's pages edit: its items in the list,
// bold while enabled, and the list's report when read-only.

#include "editors/item_list_editor.hpp"
#include "editors/page_fields.hpp"
#include "family77/pages/signal_pages.hpp"
#include "widgets/number_field.hpp"

#include <string_view>

class device;

namespace kit::family77 {

// A check box, or a choice valued "true"/"false" or by a number.
inline bool is_set(const hl::element& e)
{
    const hl::value v = control_value(e);
    if (v.is_bool())
        return v.get(false);
    if (v.is_string())
        return v.to_string() == L"true";
    return v.get(0) != 0;
}

// The same over the device as Host, the page's side of it, presents its lists.
template <class Host, class Item, class List, List& (Host::*Of)()>
class editable_list_page : public item_list_editor<Item> {
protected:
    editable_list_page(::device& dev, const hl::element& root, bool paste_applies = true,
                       std::string_view list_selector = ".nav")
        : item_list_editor<Item>(root, ".expl", paste_applies, list_selector), dev_(dev), host_(host_of<Host>(dev))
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
    Host& host_;
};

} // namespace kit::family77
