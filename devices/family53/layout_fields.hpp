#pragma once
// Record fields that only some layouts of the family have: on a layout without the feature they
// take no record bits, no document key and no part in equality.

#include "family53/profile.hpp"
#include "model/fields.hpp"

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
};

// The document key of a field on layouts with the feature.
inline auto stored_where(layout_feature f)
{
    auto save = [f](s11n::storage& node, wchar_t const* key, auto const& v) {
        if (has(f))
            fields::plain{}.save(node, key, v);
    };
    auto load = [f](s11n::storage const& node, wchar_t const* key, auto& v) {
        if (has(f))
            fields::plain{}.load(node, key, v, false);
    };
    return std::pair{save, load};
}

} // namespace kit::family53
