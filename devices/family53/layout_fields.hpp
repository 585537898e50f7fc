#pragma once
// Record fields that only some layouts of the family have: on a layout without the feature they
// take no record bits, no document key and no part in equality.

#include "family53/profile.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"

#include <optional>
#include <utility>

namespace kit::family53 {

using layout_feature = bool family_profile::*;

inline bool has(layout_feature f)
{
    return module_profile().*f;
}

// The record place `rec` on layouts with the feature.
template <class R>
struct where {
    static constexpr bool placed = true;
    R rec;
    layout_feature feature;

    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        if (has(feature))
            rec.pack(r, v);
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        if (has(feature))
            rec.unpack(r, v);
    }
    // What the place keeps, on layouts that have it.
    std::optional<fields::held_range> held() const { return has(feature) ? fields::range_of(rec) : std::nullopt; }
    // Where it lies, on layouts that have it.
    std::optional<fields::read_place> place() const { return has(feature) ? fields::place_of(rec) : std::nullopt; }
};

// The document key of a field on layouts with the feature (default-constructible, as record field
// forms must be).
struct save_where {
    layout_feature feature = nullptr;
    bool kept() const { return has(feature); }
    template <class M>
    void operator()(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        if (has(feature))
            fields::plain{}.save(node, key, v);
    }
};
struct load_where {
    layout_feature feature = nullptr;
    template <class M>
    void operator()(s11n::storage const& node, wchar_t const* key, M& v) const
    {
        if (has(feature))
            fields::plain{}.load(node, key, v, false);
    }
};

// Whether the layout has the feature, as a field's keep() and as its gate in equality: a field of
// a layout without it is no edit of that module.
struct on_layout {
    layout_feature feature = nullptr;
    bool operator()() const { return has(feature); }
    template <class U>
    bool operator()(U const&) const
    {
        return has(feature);
    }
};

inline std::pair<save_where, load_where> stored_where(layout_feature f)
{
    return {save_where{f}, load_where{f}};
}

} // namespace kit::family53
