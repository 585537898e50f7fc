#pragma once
// Small field operations the channel panels share: checked boxes, integer values, shown and
// enabled blocks, and choice lists filled from enumeration tables.

#include "model/control_enums.hpp"
#include "platform/dom/element.hpp"

#include <initializer_list>
#include <string>
#include <utility>

namespace kit {

namespace hl = ::htmlayout;

// Tooltips: the "title" of each element.
void set_titles(std::initializer_list<std::pair<hl::element, const wchar_t*>> titles);

// A box whose value reads as a non-zero integer; anything else is unchecked.
bool is_checked(const hl::element& e);
void set_checked(const hl::element& e, bool on);
// The flag of a select whose options are "false" and "true".
bool flag_of(const hl::element& select);
// The field's value as an integer; def when it is not one.
int int_value(const hl::element& e, int def);
// Style "display" block or none.
void show_block(const hl::element& e, bool shown);
// State bits set or cleared, the view updated.
void set_element_state(const hl::element& e, unsigned bits, bool on);
void enable(const hl::element& e, bool on);
// The field's text; empty for a null element.
std::wstring field_text(const hl::element& e);

// The entry a select holds; none or a value outside the table reads as the table's first entry.
template <class X>
tagged_enum<X> read_enum(const hl::element& e)
{
    return enum_of<X>(unsigned(int_value(e, -1)));
}

void append_enum_option(const hl::element& target, int value, const wchar_t* caption);
// The list (its popup when it has one) becomes one option per entry; disabled below two.
void finish_enum_options(const hl::element& select, unsigned count);

// Fills a select from an enumeration table's entries (the pair its `all` gives): an option per
// entry with the caption as text and the value in "value".
template <class Range>
void set_enum_options(const Range& table, const hl::element& select)
{
    if (!select)
        return;
    hl::element target = select;
    for (unsigned i = 0, n = select.children_count(); i < n; ++i)
        if (hl::element c = select.child(i); c.get_element_type() == "popup")
            target = c;
    target.clear();
    unsigned count = 0;
    for (auto p = table.first; p != table.second; ++p, ++count)
        append_enum_option(target, int(p->value), p->record.title);
    finish_enum_options(select, count);
}

} // namespace kit
