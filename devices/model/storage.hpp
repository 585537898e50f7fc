#pragma once
// Model values in storage trees: reals in their rounded six-digit form.

#include "model/real.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kit {

// Appends a child holding the real rounded to the model's step, printed as "%g" (longer when
// "%g" would lose a step); a NaN as the storage writes it, which reads back as the same bits.
inline void put_real(s11n::storage& node, std::wstring_view key, float v)
{
    if (std::isnan(v))
        return node.put(key, v);
    char buf[40];
    int const n = saved_real_chars(v, buf);
    wchar_t text[40];
    std::copy(buf, buf + n, text);
    node.put(key, std::wstring_view(text, std::size_t(n)), true);
}

// Loads the unit from the child `key`; a missing child leaves it as it is.
inline void load_child(s11n::storage const& node, wchar_t const* key, unit& u)
{
    auto it = node.find(key);
    if (it != node.end())
        u.load(*it);
}

// Loads the children named tag into items[0], items[1] ..., at most max of them; returns how many.
template <class Items>
unsigned load_children(s11n::storage const& node, wchar_t const* tag, Items& items, unsigned max)
{
    unsigned n = 0;
    std::wstring_view const name = tag;
    for (auto it = node.begin(); it != node.end() && n < max; ++it)
        if (it->name_view() == name)
            items[n++].load(*it);
    return n;
}

} // namespace kit
