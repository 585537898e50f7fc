#pragma once
// What a unit's record can hold, from its field list: each whole number or enumeration whose entry
// has a place in the record (or declares the place it is packed into by hand) is checked against
// what that place keeps, so a value from a document, a paste or a read of another tool that the
// record would cut is refused before it is written.

#include "model/checks.hpp"
#include "model/fields/list.hpp"
#include "model/fields/nodes.hpp"
#include "common/unit.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace kit::fields {

// The numbers a record place keeps.
struct held_range {
    long long low;
    long long high;
    // A channel place keeps 0 as well as low..high.
    bool zero = false;

    bool holds(long long v) const { return (zero && v == 0) || (v >= low && v <= high); }
};

// A codec of a module's own says what its place keeps by held(), or by held(context) where the
// place depends on the device.
template <class Rec, class Ctx>
std::optional<held_range> range_of(Rec const& r, Ctx const& ctx);

template <class Rec>
std::optional<held_range> range_of(Rec const& r)
{
    if constexpr (requires { r.held(); })
        return r.held();
    else if constexpr (std::is_same_v<Rec, u8>)
        return held_range{0, 0xFF};
    else if constexpr (std::is_same_v<Rec, u16>)
        return held_range{0, 0xFFFF};
    else if constexpr (std::is_same_v<Rec, bits>)
        return held_range{0, (1ll << r.width) - 1};
    else if constexpr (std::is_same_v<Rec, biased8>)
        return held_range{r.bias, r.bias + 0xFFll};
    else if constexpr (std::is_same_v<Rec, chan8>)
        return held_range{r.base + 1ll, r.base + 0xFFll, true};
    else if constexpr (std::is_same_v<Rec, hand>)
        return held_range{r.low, r.high};
    else if constexpr (requires { r.where; })
        return r.high < r.low ? std::nullopt : std::optional<held_range>(held_range{r.low, r.high});
    else if constexpr (requires { r.inner.where; })
        return range_of(r.inner);
    else if constexpr (requires { Rec::tells_taken; })
        return range_of(r.inner);
    else if constexpr (requires { typename Rec::context; })
        return r.high < r.low ? std::nullopt : std::optional<held_range>(held_range{r.low, r.high});
    else
        return std::nullopt;
}

template <class Rec, class Ctx>
std::optional<held_range> range_of(Rec const& r, Ctx const& ctx)
{
    if constexpr (requires { r.held(ctx); })
        return r.held(ctx);
    else
        return range_of(r);
}

// A value the record does not hold: the entry's key ("trend/period" below a part or a child,
// "items/lims" in an array, "bar/width" among one kind's entries), the value as the record would
// take it, the place's range, and for an element of a repeated array its index.
struct held_fault {
    std::wstring key;
    long long value;
    held_range range;
    int index = -1;
    // The entry's caption and cause, where it names them.
    caption cap{};
};

namespace held_detail {

template <class Gate, class U, class Ctx>
bool counts_here(Gate const& g, U const& u, Ctx const& ctx)
{
    // A gate that needs a context other than the one given cannot be asked here: the entry counts.
    if constexpr (std::is_invocable_v<Gate const&, U const&>)
        return bool(g(u));
    else if constexpr (std::is_invocable_v<Gate const&, U const&, Ctx const&>)
        return bool(g(u, ctx));
    else
        return true;
}

inline std::wstring joined(std::wstring const& prefix, wchar_t const* key)
{
    return prefix.empty() ? std::wstring(key) : prefix + L"/" + key;
}

template <class U, class Fn, class Ctx, class... F>
void walk_all(list<F...> const& l, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx);

// Entries that keep no number of their own in the record.
template <class E, class U, class Fn, class Ctx>
void walk(E const&, U const&, std::wstring const&, Fn&, Ctx const&)
{}

template <class B, class M, class Rec, class Form, class Eq, class Gate, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(member<B, M, Rec, Form, Eq, Gate> const& f, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    if constexpr (is_tagged<M>::value || (std::is_integral_v<M> && !std::is_same_v<M, bool>)) {
        if (!f.cap.everywhere && !counts_here(f.gate, u, ctx))
            return;
        auto const range = range_of(f.rec, ctx);
        if (!range)
            return;
        M const& m = u.*f.ptr;
        long long value = 0;
        if constexpr (is_tagged<M>::value)
            value = (long long)(m.value());
        else
            value = (long long)(m);
        if (!range->holds(value))
            fn(held_fault{joined(prefix, f.key ? f.key : L""), value, *range, -1, f.cap});
    }
}

template <class B, class A, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(repeated_node<B, A> const& r, U const& u, std::wstring const& prefix, Fn& fn, Ctx const&)
{
    auto const& arr = u.*r.ptr;
    if constexpr (std::is_integral_v<std::decay_t<decltype(arr[0])>>) {
        if (!r.place)
            return;
        held_range const range{r.place->low, r.place->high};
        for (std::size_t i = 0; i < r.kept(arr); ++i)
            if (!range.holds((long long)(arr[i])))
                fn(held_fault{joined(prefix, r.tag), (long long)(arr[i]), range, int(i), r.cap});
    }
}

template <class U, class Fn, class Ctx, class... F>
void walk(child_node<F...> const& c, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    walk_all(c.entries, u, joined(prefix, c.key), fn, ctx);
}

template <class B, class S, class Gate, class U, class Fn, class Ctx, class... F>
requires std::is_base_of_v<B, U>
void walk(part_node<B, S, Gate, F...> const& p, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    if (counts_here(p.gate, u, ctx))
        walk_all(p.entries, u.*p.ptr, joined(prefix, p.key), fn, ctx);
}

template <class B, class A, class U, class Fn, class Ctx, class... F>
requires std::is_base_of_v<B, U>
void walk(items_node<B, A, F...> const& p, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    for (auto const& e : u.*p.ptr)
        walk_all(p.entries, e, joined(prefix, p.tag), fn, ctx);
}

template <class Where, class Gate, class U, class Fn, class Ctx, class... F>
void walk(only_node<Where, Gate, F...> const& o, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    if (o.where(u) && counts_here(o.gate, u, ctx))
        walk_all(o.entries, u, o.name ? joined(prefix, o.name) : prefix, fn, ctx);
}

template <class U, class Fn, class Ctx, class... F>
void walk_all(list<F...> const& l, U const& u, std::wstring const& prefix, Fn& fn, Ctx const& ctx)
{
    for_each(l.items, [&](auto const& f) { walk(f, u, prefix, fn, ctx); });
}

} // namespace held_detail

// fn(held_fault) for each value of u that its place in the record does not hold, in the list's
// order. Entries that do not count in u's equality are passed over.
template <class U, class Fn, class... F>
void each_unheld(list<F...> const& l, U const& u, Fn fn)
{
    held_detail::walk_all(l, u, std::wstring(), fn, no_context{});
}

// The same where places or gates depend on a context, such as the device: a codec's held(ctx) and
// a gate's gate(unit, ctx) are asked with it.
template <class U, class Ctx, class Fn, class... F>
void each_unheld_in(list<F...> const& l, U const& u, Ctx const& ctx, Fn fn)
{
    held_detail::walk_all(l, u, std::wstring(), fn, ctx);
}

// Which entries a unit's check takes: those the unit does not check itself where it is in use, or,
// for a unit out of use (disabled, switched off), whose own checks do not run, every entry.
enum class held_scope { in_use, out_of_use };

// The records of the values of `item` (owner itself or a part of it) that the record cannot hold,
// in a context as each_unheld_in:
// "Значение поля \"%s\" (%d) должно быть в диапазоне [%d .. %d]" with the entry's caption and cause,
// or `cause` where the entry names none (an element of a named array: cause plus its index). An
// item of a list whose fields each lead to the item's own (a stage's point) gives `shift`, which
// the entries' causes are moved by. True when every value is held.
template <class U, class Ctx, class... F>
bool check_held_in(list<F...> const& l, U const& item, Ctx const& ctx, unit const& owner, unit::validator& v, int cause,
                   held_scope scope = held_scope::in_use, int shift = 0)
{
    bool ok = true;
    each_unheld_in(l, item, ctx, [&](held_fault const& f) {
        if (f.cap.apart && scope == held_scope::in_use)
            return;
        int const at = (f.cap.cause >= 0 ? f.cap.cause + shift : cause) + (f.cap.each && f.index >= 0 ? f.index : 0);
        check_range(f.value, f.range.low, f.range.high, owner, v, f.cap.label ? f.cap.label : f.key.c_str(), at);
        ok = false;
    });
    return ok;
}

template <class U, class... F>
bool check_held(list<F...> const& l, U const& item, unit const& owner, unit::validator& v, int cause,
                held_scope scope = held_scope::in_use, int shift = 0)
{
    return check_held_in(l, item, no_context{}, owner, v, cause, scope, shift);
}

} // namespace kit::fields
