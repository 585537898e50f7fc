#pragma once
// Model values in storage trees: reals in their rounded six-digit form.

#include "model/real.hpp"
#include "common/load_notes.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <string>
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

// Loads the children named tag into items[0], items[1] ... (units or pointers to them), at most max
// of them; returns how many.
template <class Items>
unsigned load_children(s11n::storage const& node, wchar_t const* tag, Items& items, unsigned max)
{
    unsigned n = 0;
    std::wstring_view const name = tag;
    for (auto it = node.begin(); it != node.end() && n < max; ++it)
        if (it->name_view() == name) {
            auto& item = items[n++];
            if constexpr (requires { item->load(*it); })
                item->load(*it);
            else
                item.load(*it);
        }
    return n;
}

namespace load_detail {

// "1 элемент", "3 элемента", "15 элементов".
inline std::wstring items_text(unsigned n)
{
    unsigned const tens = n % 100, ones = n % 10;
    wchar_t const* word = L"элементов";
    if (ones == 1 && tens != 11)
        word = L"элемент";
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        word = L"элемента";
    return std::to_wstring(n) + L" " + word;
}

// A list's name: a unit's own, what a callable gives, or a text.
template <class Name>
std::wstring name_of(Name const& list)
{
    if constexpr (std::derived_from<Name, unit>)
        return list.name();
    else if constexpr (std::invocable<Name const&>)
        return list();
    else
        return std::wstring(list);
}

inline unsigned count_children(s11n::storage const& node, wchar_t const* tag)
{
    std::wstring_view const name = tag;
    return unsigned(std::count_if(node.begin(), node.end(), [&](auto const& c) { return c.name_view() == name; }));
}

// Tells the load's gathering that the file holds `in_file` items of a list that holds `held`
// (at most `held` where `up_to`).
inline void note_count(std::wstring const& list, unsigned in_file, unsigned held, bool up_to)
{
    std::wstring text = list + L": в файле " + items_text(in_file) + L", в контроллере " + (up_to ? L"не более " : L"")
                        + std::to_wstring(held);
    text += in_file < held ? L"; недостающие взяты по умолчанию" : L"; лишние пропущены";
    load_notes::add(std::move(text));
}

} // namespace load_detail

// Tells the load's gathering when the node holds another number of children `tag` than `count`,
// the items of a list that a loader of its own has placed in order.
template <class Name>
void note_list_count(s11n::storage const& node, wchar_t const* tag, unsigned count, Name const& list)
{
    if (load_notes::gathering())
        if (unsigned const in_file = load_detail::count_children(node, tag); in_file != count)
            load_detail::note_count(load_detail::name_of(list), in_file, count, false);
}

// A list of exactly `count` items: the children `tag`, in order, into items[0] ... items[count - 1].
// The items carry no number in the file, so a file with fewer or more children than `count` is
// told at opening, naming the list (a unit, a callable giving its name, or the name) and both
// counts: an item without a child keeps its value, children past `count` are dropped. Returns how
// many were loaded.
template <class Items, class Name>
unsigned load_list(s11n::storage const& node, wchar_t const* tag, Items& items, unsigned count, Name const& list)
{
    unsigned const n = load_children(node, tag, items, count);
    note_list_count(node, tag, count, list);
    return n;
}

// A list of as many items as the file holds, at most `max`: children past `max` are dropped and told.
template <class Items, class Name>
unsigned load_children(s11n::storage const& node, wchar_t const* tag, Items& items, unsigned max, Name const& list)
{
    unsigned const n = load_children(node, tag, items, max);
    if (n == max && load_notes::gathering())
        if (unsigned const in_file = load_detail::count_children(node, tag); in_file > max)
            load_detail::note_count(load_detail::name_of(list), in_file, max, true);
    return n;
}

} // namespace kit
