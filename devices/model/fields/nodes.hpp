#pragma once
// The entries of a list besides plain members: child nodes, member structures, arrays, units that
// keep themselves, hand-written steps and entries of one kind of item.

#include "model/field_views.hpp"
#include "model/fields/list.hpp"
#include "model/storage.hpp"
#include "common/s11n/storage.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit::fields {

// Entries of the same unit kept under a child node; a required child missing is an error
// (s11n::storage::no_child), an optional one leaves the entries as they are.
template <class... F>
struct child_node {
    wchar_t const* key;
    bool required;
    list<F...> entries;

    template <class U>
    void save(U const& u, s11n::storage& node) const
    {
        entries.save(u, node.put_child(key));
    }
    template <class U>
    void load(U& u, s11n::storage const& node) const
    {
        s11n::storage::const_iterator it;
        if (node.find(key, required, it))
            entries.load(u, *it);
    }
    template <class U, class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return entries.equal(a, b, ctx);
    }
    template <class U>
    void pack(U const& u, byte_t* r) const
    {
        entries.pack(u, r);
    }
    template <class U>
    void unpack(U& u, byte_t const* r) const
    {
        entries.unpack(u, r);
    }
};

template <class... F>
child_node<F...> child(wchar_t const* key, bool required, F... f)
{
    return {key, required, {{f...}}};
}

// A member structure described by entries of its own: kept under an optional child node and
// packed from `base` of the unit's record.
template <class U, class S, class Gate, class... F>
struct part_node {
    wchar_t const* key;
    S U::*ptr;
    unsigned base;
    Gate gate;
    list<F...> entries;

    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    part_node<U, S, G, F...> when(G g) const
    {
        return {key, ptr, base, g, entries};
    }

    void save(U const& u, s11n::storage& node) const { entries.save(u.*ptr, node.put_child(key)); }
    void load(U& u, s11n::storage const& node) const
    {
        auto it = node.find(key);
        if (it != node.end())
            entries.load(u.*ptr, *it);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return !counts(gate, a, ctx) || entries.equal(a.*ptr, b.*ptr, ctx);
    }
    void pack(U const& u, byte_t* r) const { entries.pack(u.*ptr, r + base); }
    void unpack(U& u, byte_t const* r) const { entries.unpack(u.*ptr, r + base); }
};

template <class U, class S, class... F>
part_node<U, S, always, F...> part(wchar_t const* key, S U::*ptr, unsigned base, F... f)
{
    return {key, ptr, base, {}, {{f...}}};
}

// The name a list of a unit's own is told by at opening: the unit's name and the list's.
template <class U>
std::wstring listed_name(U const& u, wchar_t const* what)
{
    if constexpr (std::derived_from<U, unit>)
        return u.name() + L", " + what;
    else
        return what;
}

// An array of structures, each under a child named `tag` (the first children of that name load
// the first elements) and packed from base + i * stride. With listed(), a file holding another
// number of elements is told at opening.
template <class U, class A, class... F>
struct items_node {
    wchar_t const* tag;
    A U::*ptr;
    unsigned base;
    unsigned stride;
    list<F...> entries;
    wchar_t const* list_name = nullptr;

    // The list's name in what the opening tells, after its unit's.
    items_node listed(wchar_t const* name) const
    {
        items_node r = *this;
        r.list_name = name;
        return r;
    }

    void save(U const& u, s11n::storage& node) const
    {
        for (auto const& e : u.*ptr)
            entries.save(e, node.put_child(tag));
    }
    void load(U& u, s11n::storage const& node) const
    {
        auto& arr = u.*ptr;
        std::size_t n = 0;
        std::wstring_view const name = tag;
        for (auto it = node.begin(); it != node.end() && n < std::size(arr); ++it)
            if (it->name() == name)
                entries.load(arr[n++], *it);
        if (list_name)
            note_list_count(node, tag, unsigned(std::size(arr)), [&] { return listed_name(u, list_name); });
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        for (std::size_t i = 0; i < std::size(a.*ptr); ++i)
            if (!entries.equal((a.*ptr)[i], (b.*ptr)[i], ctx))
                return false;
        return true;
    }
    void pack(U const& u, byte_t* r) const
    {
        for (std::size_t i = 0; i < std::size(u.*ptr); ++i)
            entries.pack((u.*ptr)[i], r + base + i * stride);
    }
    void unpack(U& u, byte_t const* r) const
    {
        for (std::size_t i = 0; i < std::size(u.*ptr); ++i)
            entries.unpack((u.*ptr)[i], r + base + i * stride);
    }
};

template <class U, class A, class... F>
items_node<U, A, F...> items(wchar_t const* tag, A U::*ptr, unsigned base, unsigned stride, F... f)
{
    return {tag, ptr, base, stride, {{f...}}};
}

// An array of numbers or texts (empty ones too), each a child named `tag`; the first children of that name load the first
// elements. With `count`, only the first count() elements are kept in documents; the rest keep their values. Not placed
// in the record; at() declares the place each element is packed into by hand.
template <class U, class A>
struct repeated_node {
    wchar_t const* tag;
    A U::*ptr;
    unsigned (*count)() = nullptr;
    // The place each element is packed into by hand, where the unit declares one.
    std::optional<hand> place{};
    fields::caption cap{};
    // Texts packed by hand into fields of this many bytes compare as those fields keep them; 0: exactly.
    unsigned text_width = 0;
    // Numbers a byte each from this byte on (see bytes()).
    std::optional<unsigned> byte_at{};
    unsigned byte_most = 0xFF;
    wchar_t const* list_name = nullptr;

    // The list's name in what the opening tells of a file holding another number of elements than
    // a document keeps.
    repeated_node listed(wchar_t const* name) const
    {
        repeated_node r = *this;
        r.list_name = name;
        return r;
    }

    // Each element in a byte of its own from `at` on; a byte past `most` reads as 0.
    repeated_node bytes(unsigned at, unsigned most = 0xFF) const
    {
        repeated_node r = *this;
        r.byte_at = at;
        r.byte_most = most;
        return r;
    }

    // Each element packed by hand into a place that keeps h.low..h.high.
    repeated_node at(hand h) const
    {
        repeated_node r = *this;
        r.place = h;
        return r;
    }
    // The caption of the record of an element its place cannot hold; each element leads to its own
    // field, cause + its index.
    repeated_node named(wchar_t const* label, int cause = -1) const
    {
        repeated_node r = *this;
        r.cap = {label, cause, true};
        return r;
    }

    // Each text packed by hand into a field of `width` bytes: a text of a document that the field cuts,
    // ends with blanks or holds in other letters compares as the field gives it back.
    repeated_node texts(unsigned width) const
    {
        repeated_node r = *this;
        r.text_width = width;
        return r;
    }

    std::size_t kept(A const& arr) const
    {
        return count ? std::min<std::size_t>(count(), std::size(arr)) : std::size(arr);
    }
    void save(U const& u, s11n::storage& node) const
    {
        auto const& arr = u.*ptr;
        for (std::size_t i = 0; i < kept(arr); ++i)
            if constexpr (std::is_same_v<std::decay_t<decltype(arr[i])>, std::wstring>)
                node.put(tag, arr[i], true);
            else
                node.put(tag, arr[i]);
    }
    void load(U& u, s11n::storage const& node) const
    {
        auto& arr = u.*ptr;
        std::size_t n = 0;
        std::size_t const most = kept(arr);
        std::wstring_view const name = tag;
        for (auto it = node.begin(); it != node.end() && n < most; ++it)
            if (it->name() == name)
                s11n::storage::get(it, arr[n++]);
        if (list_name)
            note_list_count(node, tag, unsigned(most), [&] { return listed_name(u, list_name); });
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const&) const
    {
        // Element by element: a plain array's == would compare addresses.
        if constexpr (std::is_same_v<std::decay_t<decltype((a.*ptr)[0])>, std::wstring>)
            if (text_width)
                return std::ranges::equal(a.*ptr, b.*ptr, text_eq(text_width));
        return std::ranges::equal(a.*ptr, b.*ptr);
    }
    void pack(U const& u, byte_t* r) const
    {
        if constexpr (std::is_integral_v<std::decay_t<decltype((u.*ptr)[0])>>)
            if (byte_at)
                for (std::size_t i = 0; i < std::size(u.*ptr); ++i)
                    r[*byte_at + i] = byte_t((u.*ptr)[i]);
    }
    void unpack(U& u, byte_t const* r) const
    {
        if constexpr (std::is_integral_v<std::decay_t<decltype((u.*ptr)[0])>>)
            if (byte_at)
                for (std::size_t i = 0; i < std::size(u.*ptr); ++i) {
                    unsigned const b = r[*byte_at + i];
                    (u.*ptr)[i] = b > byte_most ? 0 : b;
                }
    }
};

template <class U, class A>
repeated_node<U, A> repeated(wchar_t const* tag, A U::*ptr)
{
    return {tag, ptr};
}

// The first count() elements only.
template <class U, class A>
repeated_node<U, A> repeated(wchar_t const* tag, A U::*ptr, unsigned (*count)())
{
    return {tag, ptr, count};
}

// A member that saves and loads itself (a unit or a parameter set) under the child `key`, or in
// the unit's own node when `key` is null; compared with ==.
template <class U, class M, class Gate = always>
struct object_node {
    wchar_t const* key;
    M U::*ptr;
    bool required = false;
    bool compared = true;
    Gate gate{};
    // Where checked_reals() checks the member's reals: the cause of their records, and the unit's use.
    std::optional<int> real_cause{};
    bool (*reals_in_use)(U const&) = nullptr;

    object_node uncompared() const
    {
        object_node o = *this;
        o.compared = false;
        return o;
    }
    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    object_node<U, M, G> when(G g) const
    {
        return {key, ptr, required, compared, g, real_cause, reals_in_use};
    }
    // The member's reals, named by its own entries, are numbers wherever the record keeps them,
    // whatever the gate; their records lead to `cause` (-1: the unit's) where an entry names none.
    // Where in_use(unit) fails, a NaN a record never written holds is written back as it is.
    object_node checked_reals(int cause, bool (*in_use)(U const&) = nullptr) const requires
        requires(M const& m, real_fn const& f)
    {
        m.each_real(f);
    }
    {
        object_node o = *this;
        o.real_cause = cause;
        o.reals_in_use = in_use;
        return o;
    }

    void save(U const& u, s11n::storage& node) const { (u.*ptr).save(key ? node.put_child(key) : node); }
    void load(U& u, s11n::storage const& node) const
    {
        if (!key) {
            (u.*ptr).load(node);
            return;
        }
        s11n::storage::const_iterator it;
        if (node.find(key, required, it))
            (u.*ptr).load(*it);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return !compared || !counts(gate, a, ctx) || a.*ptr == b.*ptr;
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
};

template <class U, class M>
object_node<U, M> object(wchar_t const* key, M U::*ptr, bool required = false)
{
    return {key, ptr, required};
}

// An element's entry named with the element's own title («Уставка» and «LL» give «Уставка LL»).
inline std::wstring element_caption(std::wstring_view caption, std::wstring_view title)
{
    std::wstring c(caption);
    c += L' ';
    c += title;
    return c;
}

// An array indexed by an enumeration X (set points by kind, say), kept under the child `key` with
// a child per tag; each element saves and loads itself and compares with ==.
template <class X, class U, class A, class Gate = always>
struct by_tag_node {
    wchar_t const* key;
    A U::*ptr;
    bool required;
    bool compared = true;
    Gate gate{};
    // Where checked_reals() checks the elements' reals: the cause of their records (plus the
    // element's index, where `real_each`), and the unit's use.
    std::optional<int> real_cause{};
    bool real_each = false;
    bool (*reals_in_use)(U const&) = nullptr;

    by_tag_node uncompared() const
    {
        by_tag_node b = *this;
        b.compared = false;
        return b;
    }
    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    by_tag_node<X, U, A, G> when(G g) const
    {
        return {key, ptr, required, compared, g, real_cause, real_each, reals_in_use};
    }
    // Each element's reals, named by the element's entry and its title («Уставка LL»), are numbers
    // wherever the record keeps them, whatever the gate; their records lead to `cause`, or to the
    // cause plus the element's index where `each`. Where in_use(unit) fails, a NaN a record never
    // written holds is written back as it is.
    by_tag_node checked_reals(int cause, bool (*in_use)(U const&) = nullptr, bool each = false) const requires
        requires(A const& a, real_fn const& f)
    {
        a[0].each_real(f);
    }
    {
        by_tag_node b = *this;
        b.real_cause = cause;
        b.real_each = each;
        b.reals_in_use = in_use;
        return b;
    }

    void save(U const& u, s11n::storage& node) const
    {
        s11n::storage& c = node.put_child(key);
        auto const rows = tagged_enum<X>::table();
        for (auto p = rows.first; p != rows.second; ++p)
            (u.*ptr)[p->value].save(c.put_child(p->record.tag));
    }
    void load(U& u, s11n::storage const& node) const
    {
        s11n::storage::const_iterator c;
        if (!node.find(key, required, c))
            return;
        auto const rows = tagged_enum<X>::table();
        for (auto p = rows.first; p != rows.second; ++p) {
            auto it = c->find(p->record.tag);
            if (it != c->end())
                (u.*ptr)[p->value].load(*it);
        }
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        if (!compared || !counts(gate, a, ctx))
            return true;
        for (std::size_t i = 0; i < std::size(a.*ptr); ++i)
            if (!((a.*ptr)[i] == (b.*ptr)[i]))
                return false;
        return true;
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
};

template <class X, class U, class A>
by_tag_node<X, U, A> by_tag(wchar_t const* key, A U::*ptr, bool required)
{
    return {key, ptr, required};
}

// Elements of a counted array (see counted()): a value in its child's own text, saved by
// save(node, tag, value) and read as a float where it is no number or text of its own.
template <class Save, class Eq>
struct value_element : save_form<Save> {
    Eq eq;

    template <class E>
    void load(s11n::storage::const_iterator it, E& v) const
    {
        if constexpr (std::is_arithmetic_v<E> || std::is_same_v<E, std::wstring>) {
            s11n::storage::get(it, v);
        } else {
            float f = 0;
            s11n::storage::get(it, f);
            v = f;
        }
    }
    template <class E, class Ctx>
    bool equal(E const& a, E const& b, Ctx const&) const
    {
        return eq(a, b);
    }
};

// A structure under its child, described by entries of its own.
template <class... F>
struct struct_element {
    list<F...> entries;

    template <class E>
    void save(s11n::storage& node, wchar_t const* tag, E const& v) const
    {
        entries.save(v, node.put_child(tag));
    }
    template <class E>
    void load(s11n::storage::const_iterator it, E& v) const
    {
        entries.load(v, *it);
    }
    template <class E, class Ctx>
    bool equal(E const& a, E const& b, Ctx const& ctx) const
    {
        return entries.equal(a, b, ctx);
    }
};

// A structure that saves and loads itself under its child and compares with ==.
struct unit_element {
    template <class E>
    void save(s11n::storage& node, wchar_t const* tag, E const& v) const
    {
        v.save(node.put_child(tag));
    }
    template <class E>
    void load(s11n::storage::const_iterator it, E& v) const
    {
        v.load(*it);
    }
    template <class E, class Ctx>
    bool equal(E const& a, E const& b, Ctx const&) const
    {
        return a == b;
    }
};

// A real in its rounded "%g" form.
struct real_text {
    template <class M>
    void operator()(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        put_real(node, key, float(v));
    }
};

// The first `count` elements of an array (points of a table, say), each a child named `tag`; the
// children of that name a document holds are the elements, and their number the count (at most
// the array's size). Compared: the count and the elements it keeps. The page sets the count within
// [low, high]. Not placed in the record, unless placed_at() places structures whose entries have
// places of their own.
template <class U, class A, class N, class Elem, class Gate = always>
struct counted_node {
    wchar_t const* tag;
    A U::*ptr;
    N U::*count;
    unsigned low;
    unsigned high;
    Elem elem;
    Gate gate{};
    // Element i is packed from base + i * stride, where placed.
    std::optional<unsigned> base{};
    unsigned stride = 0;
    // The caption of each element's real, where checked_reals() checks them.
    fields::caption real_cap{};

    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    counted_node<U, A, N, Elem, G> when(G g) const
    {
        return {tag, ptr, count, low, high, elem, g, base, stride, real_cap};
    }
    // Value elements compared by eq(a, b) instead of ==.
    template <class E>
    auto eq(E e) const
    {
        using V = decltype(elem.save_fn);
        return counted_node<U, A, N, value_element<V, E>, Gate>{tag,  ptr,  count,  low,     high, {{elem.save_fn}, e},
                                                                gate, base, stride, real_cap};
    }
    // Value elements saved by save(node, tag, value).
    template <class S>
    auto saved_by(S s) const
    {
        using E = decltype(elem.eq);
        return counted_node<U, A, N, value_element<S, E>, Gate>{tag,  ptr,  count,  low,     high, {{s}, elem.eq},
                                                                gate, base, stride, real_cap};
    }
    // Every element of the array packed by its entries from `at` + i * `step` of the record, and
    // read from there; an element past the count is written empty (zeros), as a document saved
    // and reopened writes it.
    counted_node placed_at(unsigned at, unsigned step) const
    {
        counted_node c = *this;
        c.base = at;
        c.stride = step;
        return c;
    }

    // The real of each element in use (a value element, or a structure's real entry) is a number
    // wherever the record keeps it, whatever the gate; its record names it `label` and leads to
    // `cause` (-1: the unit's).
    counted_node checked_reals(wchar_t const* label, int cause = -1) const
    {
        counted_node c = *this;
        c.real_cap = {label, cause};
        return c;
    }
    // As checked_reals(), each element's record named `label` with the element's number (from 1)
    // for its "%d", and led to the cause plus that number.
    counted_node numbered_reals(wchar_t const* label, int cause = -1) const
    {
        counted_node c = *this;
        c.real_cap = {label, cause, true};
        return c;
    }

    std::size_t kept(U const& u) const { return std::min<std::size_t>(std::size_t(u.*count), std::size(u.*ptr)); }

    void save(U const& u, s11n::storage& node) const
    {
        for (std::size_t i = 0; i < kept(u); ++i)
            elem.save(node, tag, (u.*ptr)[i]);
    }
    void load(U& u, s11n::storage const& node) const
    {
        auto& arr = u.*ptr;
        std::size_t n = 0;
        std::wstring_view const name = tag;
        for (auto it = node.begin(); it != node.end() && n < std::size(arr); ++it)
            if (it->name() == name)
                elem.load(it, arr[n++]);
        u.*count = N(n);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        if (!counts(gate, a, ctx))
            return true;
        if (a.*count != b.*count)
            return false;
        for (std::size_t i = 0; i < kept(a); ++i)
            if (!elem.equal((a.*ptr)[i], (b.*ptr)[i], ctx))
                return false;
        return true;
    }
    void pack(U const& u, byte_t* r) const
    {
        if constexpr (requires { elem.entries; })
            if (base)
                for (std::size_t i = 0; i < std::size(u.*ptr); ++i) {
                    byte_t* const e = r + *base + i * stride;
                    if (i < kept(u))
                        elem.entries.pack((u.*ptr)[i], e);
                    else
                        std::fill(e, e + stride, byte_t(0));
                }
    }
    void unpack(U& u, byte_t const* r) const
    {
        if constexpr (requires { elem.entries; })
            if (base)
                for (std::size_t i = 0; i < std::size(u.*ptr); ++i)
                    elem.entries.unpack((u.*ptr)[i], r + *base + i * stride);
    }
};

// An array of reals kept as rounded "%g" texts, compared with ==.
template <class U, class A, class N>
counted_node<U, A, N, value_element<real_text, same>> counted(wchar_t const* tag, A U::*ptr, N U::*count, unsigned low,
                                                              unsigned high)
{
    return {tag, ptr, count, low, high, {}};
}

// An array of structures that save, load and compare themselves; they are seen through their own
// field_views() where they have them.
template <class U, class A, class N>
counted_node<U, A, N, unit_element> counted_units(wchar_t const* tag, A U::*ptr, N U::*count, unsigned low,
                                                  unsigned high)
{
    return {tag, ptr, count, low, high, {}};
}

// An array of structures whose entries are f.
template <class U, class A, class N, class... F>
counted_node<U, A, N, struct_element<F...>> counted_of(wchar_t const* tag, A U::*ptr, N U::*count, unsigned low,
                                                       unsigned high, F... f)
{
    return {tag, ptr, count, low, high, {{{f...}}}};
}

// Hand-written steps at their place in the list: save(unit, node) and load(unit, node).
template <class Save, class Load>
struct by_hand_node {
    Save save_fn;
    Load load_fn;

    template <class U>
    void save(U const& u, s11n::storage& node) const
    {
        save_fn(u, node);
    }
    template <class U>
    void load(U& u, s11n::storage const& node) const
    {
        load_fn(u, node);
    }
    template <class U, class Ctx>
    bool equal(U const&, U const&, Ctx const&) const
    {
        return true;
    }
    template <class U>
    void pack(U const&, byte_t*) const
    {}
    template <class U>
    void unpack(U&, byte_t const*) const
    {}
};

template <class Save, class Load>
by_hand_node<Save, Load> by_hand(Save s, Load l)
{
    return {s, l};
}

// A place the unit's present mode leaves empty: where(unit) gives its codec, or none where the mode
// keeps something there or nothing at all. A write gives it zeros; a read that finds other bits
// there names them by `label`. No part of documents or of equality.
template <class Where>
struct blank_node {
    wchar_t const* label;
    Where where;

    template <class U>
    void save(U const&, s11n::storage&) const
    {}
    template <class U>
    void load(U&, s11n::storage const&) const
    {}
    template <class U, class Ctx>
    bool equal(U const&, U const&, Ctx const&) const
    {
        return true;
    }
    template <class U>
    void pack(U const& u, byte_t* r) const
    {
        if (auto const c = where(u)) {
            if constexpr (requires { c->pack(u, r, 0u); })
                c->pack(u, r, 0u);
            else
                c->pack(r, 0u);
        }
    }
    template <class U>
    void unpack(U&, byte_t const*) const
    {}
};

template <class Where>
blank_node<Where> blank(wchar_t const* label, Where w)
{
    return {label, w};
}

// Entries kept only on units where where(unit) holds (one kind of item, say): saved, loaded,
// compared and packed there only, and seen under `name`. With .when(gate) they count in equality
// only where the gate holds too.
template <class Where, class Gate, class... F>
struct only_node {
    wchar_t const* name;
    Where where;
    Gate gate;
    list<F...> entries;

    template <class G>
    only_node<Where, G, F...> when(G g) const
    {
        return {name, where, g, entries};
    }

    template <class U>
    void save(U const& u, s11n::storage& node) const
    {
        if (where(u))
            entries.save(u, node);
    }
    template <class U>
    void load(U& u, s11n::storage const& node) const
    {
        if (where(u))
            entries.load(u, node);
    }
    template <class U, class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return !where(a) || !counts(gate, a, ctx) || entries.equal(a, b, ctx);
    }
    template <class U>
    void pack(U const& u, byte_t* r) const
    {
        if (where(u))
            entries.pack(u, r);
    }
    template <class U>
    void unpack(U& u, byte_t const* r) const
    {
        if (where(u))
            entries.unpack(u, r);
    }
};

template <class Where, class... F>
only_node<Where, always, F...> only(wchar_t const* name, Where w, F... f)
{
    return {name, w, {}, {{f...}}};
}

} // namespace kit::fields
