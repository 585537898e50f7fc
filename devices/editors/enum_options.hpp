#pragma once
// Choice lists filled from enumeration entries under keys of their own: one option per entry,
// its text the entry's title and its value what key gives for it.

#include "editors/page_fields.hpp"

#include <string>

namespace kit {

namespace hl = ::htmlayout;

// Where a choice list keeps its options: a dropdown's popup, or the list itself.
hl::element options_of(const hl::element& list);

// Replaces the options with those of the entries.
template <class Entries, class Key>
void set_keyed_options(const hl::element& list, const Entries& entries, Key key)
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

} // namespace kit
