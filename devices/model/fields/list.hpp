#pragma once
// One member of a unit described by its key, record codec, document form and equality, and the
// list of entries that saves, loads, compares, packs and unpacks the unit.

#include "model/fields/codecs.hpp"
#include "model/fields/forms.hpp"
#include "common/s11n/storage.hpp"

#include <string>
#include <tuple>
#include <utility>

namespace kit::fields {

// How the record of a value its place cannot hold, or of a real that is no number, reads: the
// field's caption and the cause that leads its page to the field (-1: the unit's cause). An element of a repeated array leads to its own
// field, the cause plus its index, where `each`. A field `apart` is checked by the unit itself, more
// narrowly than its place, wherever the unit is in use.
struct caption {
    wchar_t const* label = nullptr;
    int cause = -1;
    bool each = false;
    bool apart = false;
    // Checked whatever the entry's gate: the unit refuses it wherever it compares it or not.
    bool everywhere = false;
    // The number (from 1) of the element of a counted array a real check names: added to the cause.
    unsigned number = 0;
};

// Runs load(); a text that does not convert is told with the field as its page names it first,
// the storage's own words after it.
template <class Load>
void load_named(wchar_t const* label, Load&& load)
{
    try {
        load();
    } catch (s11n::storage::cast_error const& e) {
        throw s11n::storage::cast_error(L"Поле \"" + std::wstring(label) + L"\": ", e);
    }
}

// One member ---------------------------------------------------------------------------------------

template <class U, class M, class Rec = none, class Form = plain, class Eq = same, class Gate = always>
struct member {
    wchar_t const* key; // null: not kept in documents
    M U::*ptr;
    Rec rec; // as the gate below: a codec may hold a capturing lambda
    Form store{};
    Eq eq_;    // as the gate below: a capturing lambda has no default constructor
    Gate gate; // no default member initializer: a capturing lambda has no default constructor
    bool compared = true;
    bool needed = false;
    fields::caption cap{};

    // Its place in the record.
    template <class R>
    member<U, M, R, Form, Eq, Gate> at(R r) const
    {
        return {key, ptr, r, store, eq_, gate, compared, needed, cap};
    }
    // Kept in documents as a rounded real.
    member<U, M, Rec, as_real, Eq, Gate> real() const { return {key, ptr, rec, {}, eq_, gate, compared, needed, cap}; }
    // Kept in documents by save(node, key, value) and load(node, key, value).
    template <class S, class L>
    member<U, M, Rec, form<S, L>, Eq, Gate> stored(S s, L l) const
    {
        return {key, ptr, rec, {{s}, l}, eq_, gate, compared, needed, cap};
    }
    // Kept in documents only where keep() holds.
    template <class K>
    member<U, M, Rec, kept_form<Form, K>, Eq, Gate> kept_if(K k) const
    {
        return {key, ptr, rec, {store, k}, eq_, gate, compared, needed, cap};
    }
    // Compared by eq(a, b) instead of ==.
    template <class E>
    member<U, M, Rec, Form, E, Gate> eq(E e) const
    {
        return {key, ptr, rec, store, e, gate, compared, needed, cap};
    }
    // Compared only where gate(unit) or gate(unit, context) holds for the left unit.
    template <class G>
    member<U, M, Rec, Form, Eq, G> when(G g) const
    {
        return {key, ptr, rec, store, eq_, g, compared, needed, cap};
    }
    // Not compared: the unit compares it by hand, or it is no part of the configuration.
    member uncompared() const
    {
        member m = *this;
        m.compared = false;
        return m;
    }
    // A document without the key is an error (s11n::storage::no_child).
    member required() const
    {
        member m = *this;
        m.needed = true;
        return m;
    }
    // The caption and cause of the record of a value its place cannot hold or of a real that is no
    // number.
    member named(wchar_t const* label, int cause = -1) const
    {
        member m = *this;
        m.cap.label = label;
        m.cap.cause = cause;
        return m;
    }
    // The unit checks the value itself, more narrowly than its place, wherever the unit is in use.
    member apart() const
    {
        member m = *this;
        m.cap.apart = true;
        return m;
    }
    // Checked against its place, or for a number, where the gate leaves it out of equality too.
    member held_everywhere() const
    {
        member m = *this;
        m.cap.everywhere = true;
        return m;
    }

    void save(U const& u, s11n::storage& node) const
    {
        if (key)
            store.save(node, key, u.*ptr);
    }
    void load(U& u, s11n::storage const& node) const
    {
        if (!key)
            return;
        if (!cap.label)
            store.load(node, key, u.*ptr, needed);
        else
            load_named(cap.label, [&] { store.load(node, key, u.*ptr, needed); });
        // A text its place shows in other letters is taken in those letters, unless the entry
        // compares the two alike.
        if constexpr (requires { rec.taken(u.*ptr); })
            if (auto t = rec.taken(u.*ptr); !eq_(u.*ptr, t))
                u.*ptr = std::move(t);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return !compared || !counts(gate, a, ctx) || eq_(a.*ptr, b.*ptr);
    }
    // A place that moves with the unit's mode is chosen from the unit; for the unpack, from the
    // entries unpacked before this one.
    void pack(U const& u, byte_t* r) const
    {
        if constexpr (requires { rec.pack(u, r, u.*ptr); })
            rec.pack(u, r, u.*ptr);
        else if constexpr (Rec::placed)
            rec.pack(r, u.*ptr);
        if constexpr (is_tagged<M>::value)
            if (code_watch* const w = code_watcher())
                tell_codes<M>(*w, rec, u, r, key, cap.label);
    }
    void unpack(U& u, byte_t const* r) const
    {
        if constexpr (requires { rec.unpack(u, r, u.*ptr); })
            rec.unpack(u, r, u.*ptr);
        else if constexpr (Rec::placed)
            rec.unpack(r, u.*ptr);
    }
};

template <class U, class M>
member<U, M> field(wchar_t const* key, M U::*ptr)
{
    return {key, ptr, {}, {}, {}, {}};
}

// Groups -------------------------------------------------------------------------------------------

// Calls fn on each entry in order.
template <class Tuple, class Fn>
void for_each(Tuple const& items, Fn&& fn)
{
    std::apply([&](auto const&... f) { (fn(f), ...); }, items);
}

template <class Tuple, class Fn>
bool all_of(Tuple const& items, Fn&& fn)
{
    return std::apply([&](auto const&... f) { return (fn(f) && ...); }, items);
}

// The list ------------------------------------------------------------------------------------------

template <class... F>
struct list {
    std::tuple<F...> items;

    // Children in the order of the entries.
    template <class U>
    void save(U const& u, s11n::storage& node) const
    {
        // Mostly a child per entry: one block for them all.
        node.reserve_children(sizeof...(F));
        for_each(items, [&](auto const& f) { f.save(u, node); });
    }
    // Each entry from its child; a missing child leaves the member, a text that does not convert
    // throws (s11n::storage::cast_error, std::out_of_range for an unknown tag).
    template <class U>
    void load(U& u, s11n::storage const& node) const
    {
        for_each(items, [&](auto const& f) { f.load(u, node); });
    }
    template <class U, class Ctx = no_context>
    bool equal(U const& a, U const& b, Ctx const& ctx = {}) const
    {
        return all_of(items, [&](auto const& f) { return f.equal(a, b, ctx); });
    }
    // The placed entries into the record; the other bytes stay.
    template <class U>
    void pack(U const& u, byte_t* r) const
    {
        for_each(items, [&](auto const& f) { f.pack(u, r); });
    }
    template <class U>
    void unpack(U& u, byte_t const* r) const
    {
        for_each(items, [&](auto const& f) { f.unpack(u, r); });
    }
};

// An entry stands for itself; a tuple of entries (several places one helper lays out) for each of
// them in turn.
template <class F>
std::tuple<F> entries_of(F f)
{
    return std::tuple<F>{f};
}
template <class... F>
std::tuple<F...> entries_of(std::tuple<F...> t)
{
    return t;
}

template <class... F>
auto make(F... f)
{
    return std::apply([](auto... e) { return list<decltype(e)...>{{e...}}; }, std::tuple_cat(entries_of(f)...));
}

} // namespace kit::fields
