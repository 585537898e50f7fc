#pragma once
// What every set of signal outputs of the КОРДА-77 group does alike: set[i] is lamp i below
// set.size() − 1 and the sound output last; each kind brings its own records.

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "model/storage.hpp"

namespace kit::family77 {

// The first output of `doc` that differs from the one read from the controller fails.
template <class Set>
void verify_lamp_set(unit const& owner, Set const& doc, Set const& ctrl)
{
    for (unsigned i = 0; i < doc.size(); ++i)
        if (!(ctrl[i] == doc[i]))
            throw unit::verify_error(owner, doc[i].name() + L" не совпадает");
}

// A child "lamp" for each lamp in use, then "sound".
template <class Set>
void save_lamp_set(Set const& set, s11n::storage& node)
{
    for (unsigned i = 0; i + 1 < set.size(); ++i)
        set[i].save(node.put_child(L"lamp"));
    set[set.size() - 1].save(node.put_child(L"sound"));
}

// The "lamp" children in order into the lamps in use; "sound" when there is one.
template <class Lamps, class Sound>
void load_lamp_set(s11n::storage const& node, Lamps& lamps, unsigned count, Sound& sound)
{
    load_children(node, L"lamp", lamps, count);
    load_child(node, L"sound", sound);
}

template <class Set>
void validate_lamp_set(Set const& set, unit::validator& v)
{
    for (unsigned i = 0; i < set.size(); ++i)
        set[i].validate(v);
}

} // namespace kit::family77
