#pragma once
// Record fields that only some layouts of the family have: on a layout without the feature they
// take no record bits, no document key and no part in equality.

#include "family53/profile.hpp"
#include "model/fields.hpp"

#include <iterator>
#include <string_view>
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
};

// The document key of a field on layouts with the feature (default-constructible, as record field
// forms must be).
struct save_where {
    layout_feature feature = nullptr;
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

inline std::pair<save_where, load_where> stored_where(layout_feature f)
{
    return {save_where{f}, load_where{f}};
}

// The first `count()` numbers of an array, each a child named `tag` (the layout keeps no more);
// the first children of that name load them, the rest keep their values. Compared whole.
template <class U, class A>
struct first_repeated_node {
    wchar_t const* tag;
    A U::*ptr;
    unsigned (*count)();

    void save(U const& u, s11n::storage& node) const
    {
        auto const& arr = u.*ptr;
        for (std::size_t i = 0; i < std::size(arr) && i < count(); ++i)
            node.put(tag, arr[i]);
    }
    void load(U& u, s11n::storage const& node) const
    {
        auto& arr = u.*ptr;
        std::size_t n = 0;
        std::wstring_view const name = tag;
        for (auto it = node.begin(); it != node.end() && n < std::size(arr) && n < count(); ++it)
            if (it->name() == name)
                s11n::storage::get(it, arr[n++]);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const&) const
    {
        return a.*ptr == b.*ptr;
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
};

template <class U, class A>
first_repeated_node<U, A> first_repeated(wchar_t const* tag, A U::*ptr, unsigned (*count)())
{
    return {tag, ptr, count};
}

} // namespace kit::family53
