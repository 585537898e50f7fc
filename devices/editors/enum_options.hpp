#pragma once
// Choice lists filled from enumeration tables: one option per entry, its value the entry's
// number and its text the entry's title.

#include "editors/page_fields.hpp"

#include <string>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

// Where a choice list keeps its options: a dropdown's popup, or the list itself.
hl::element options_of(const hl::element& list);

// Replaces the options with those of the entries; key gives an entry's option value (by
// default the entry's own number).
template <class Entries>
void set_enum_options(const hl::element& list, const Entries& entries)
{
    hl::element options = options_of(list);
    options.clear();
    for (const auto& e : entries)
        append_option(options, e.record.title, int(e.value), false, false);
}

template <class Entries, class Key>
void set_enum_options(const hl::element& list, const Entries& entries, Key key)
{
    hl::element options = options_of(list);
    options.clear();
    for (const auto& e : entries)
        append_option(options, e.record.title, int(key(e)), false, false);
}

// A table's pair of bounds as a range.
template <class Entry>
struct entry_range {
    const Entry* first;
    const Entry* last;
    const Entry* begin() const { return first; }
    const Entry* end() const { return last; }
};
template <class Entry>
entry_range<Entry> entries(std::pair<const Entry*, const Entry*> r)
{
    return {r.first, r.second};
}

} // namespace ORDIK_MODULE_NS
