#pragma once
// The reals of a unit's field list that must be numbers: each real entry with a caption, where it
// is in use (its gate, and those of the part or kind around it, hold) or checked whatever its gate
// (held_everywhere), gets the record "Значение поля \"%s\" не является числом" under its caption
// when it holds no number.

#include "model/checks.hpp"
#include "model/fields/held.hpp"
#include "model/fields/list.hpp"
#include "model/fields/nodes.hpp"
#include "common/unit.hpp"

#include <cmath>
#include <string>
#include <type_traits>

namespace kit::fields {

namespace real_detail {

template <class M>
concept real_member = std::is_floating_point_v<M> || requires(M const& m)
{
    {
        m.rounded()
        } -> std::convertible_to<float>;
};

template <class U, class Fn, class Ctx, class... F>
void walk_all(list<F...> const& l, U const& u, bool gated_out, Fn& fn, Ctx const& ctx);

// Entries that keep no real of their own.
template <class E, class U, class Fn, class Ctx>
void walk(E const&, U const&, bool, Fn&, Ctx const&)
{}

template <class B, class M, class Rec, class Form, class Eq, class Gate, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(member<B, M, Rec, Form, Eq, Gate> const& f, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    if constexpr (real_member<M>) {
        if (!f.cap.label)
            return;
        if (!f.cap.everywhere && (gated_out || !held_detail::counts_here(f.gate, u, ctx)))
            return;
        // A place that keeps a NaN on a unit out of use says so.
        if constexpr (requires { f.rec.in_use(u); })
            fn(float(u.*f.ptr), f.cap, bool(f.rec.in_use(u)));
        else
            fn(float(u.*f.ptr), f.cap, true);
    }
}

template <class U, class Fn, class Ctx, class... F>
void walk(child_node<F...> const& c, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    walk_all(c.entries, u, gated_out, fn, ctx);
}

template <class B, class S, class Gate, class U, class Fn, class Ctx, class... F>
requires std::is_base_of_v<B, U>
void walk(part_node<B, S, Gate, F...> const& p, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    walk_all(p.entries, u.*p.ptr, gated_out || !held_detail::counts_here(p.gate, u, ctx), fn, ctx);
}

template <class B, class A, class U, class Fn, class Ctx, class... F>
requires std::is_base_of_v<B, U>
void walk(items_node<B, A, F...> const& p, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    for (auto const& e : u.*p.ptr)
        walk_all(p.entries, e, gated_out, fn, ctx);
}

template <class Where, class Gate, class U, class Fn, class Ctx, class... F>
void walk(only_node<Where, Gate, F...> const& o, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    // Another kind's entries are none of this unit's.
    if (o.where(u))
        walk_all(o.entries, u, gated_out || !held_detail::counts_here(o.gate, u, ctx), fn, ctx);
}

// A member with reals of its own (a scale), where its node checks them.
template <class B, class M, class Gate, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(object_node<B, M, Gate> const& o, U const& u, bool, Fn& fn, Ctx const&)
{
    if constexpr (requires(M const& m, real_fn const& f) { m.each_real(f); }) {
        if (!o.real_cause)
            return;
        bool const in_use = !o.reals_in_use || o.reals_in_use(u);
        (u.*o.ptr).each_real([&](float value, caption const& cap) {
            caption c = cap;
            if (c.cause < 0)
                c.cause = *o.real_cause;
            fn(value, c, in_use);
        });
    }
}

// Elements by tag with reals of their own (set points), where their node checks them: each named
// with its element's title.
template <class X, class B, class A, class Gate, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(by_tag_node<X, B, A, Gate> const& b, U const& u, bool, Fn& fn, Ctx const&)
{
    using M = std::remove_cvref_t<decltype((std::declval<A&>())[0])>;
    if constexpr (requires(M const& m, real_fn const& f) { m.each_real(f); }) {
        if (!b.real_cause)
            return;
        bool const in_use = !b.reals_in_use || b.reals_in_use(u);
        auto const rows = tagged_enum<X>::table();
        for (auto p = rows.first; p != rows.second; ++p)
            (u.*b.ptr)[p->value].each_real([&](float value, caption const& cap) {
                // Only a value that is no number is named.
                if (std::isfinite(value))
                    return;
                std::wstring const label = element_caption(cap.label, p->record.title);
                caption c = cap;
                c.label = label.c_str();
                c.cause = b.real_each ? *b.real_cause + int(p->value) : cap.cause >= 0 ? cap.cause : *b.real_cause;
                fn(value, c, in_use);
            });
    }
}

// `label` with `number` for its first "%d".
inline std::wstring numbered_label(wchar_t const* label, unsigned number)
{
    std::wstring text = label;
    if (auto const at = text.find(L"%d"); at != std::wstring::npos)
        text.replace(at, 2, std::to_wstring(number));
    return text;
}

// The elements in use of a counted array, where its node checks their reals: each under the
// node's caption, or under its own number where the node numbers them.
template <class B, class A, class N, class Elem, class Gate, class U, class Fn, class Ctx>
requires std::is_base_of_v<B, U>
void walk(counted_node<B, A, N, Elem, Gate> const& c, U const& u, bool, Fn& fn, Ctx const& ctx)
{
    if (!c.real_cap.label)
        return;
    auto const& arr = u.*c.ptr;
    for (std::size_t i = 0; i < c.kept(u); ++i) {
        caption cap = c.real_cap;
        std::wstring label;
        if (cap.each) {
            cap.number = unsigned(i + 1);
            label = numbered_label(cap.label, cap.number);
            cap.label = label.c_str();
        }
        using E = std::remove_cvref_t<decltype(arr[i])>;
        if constexpr (real_member<E>) {
            fn(float(arr[i]), cap, true);
        } else if constexpr (requires { c.elem.entries; }) {
            auto named = [&](float value, caption const&, bool) { fn(value, cap, true); };
            walk_all(c.elem.entries, arr[i], false, named, ctx);
        } else if constexpr (requires(E const& e, real_fn const& f) { e.each_real(f); }) {
            arr[i].each_real([&](float value, caption const&) { fn(value, cap, true); });
        }
    }
}

template <class U, class Fn, class Ctx, class... F>
void walk_all(list<F...> const& l, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    for_each(l.items, [&](auto const& f) { walk(f, u, gated_out, fn, ctx); });
}

} // namespace real_detail

// Each real of `item` the list names and counts (or checks whatever its gate), with its caption:
// what a member keeping reals of its own (each_real) shows the unit that checks them.
template <class U, class... F>
void each_real(list<F...> const& l, U const& item, real_fn const& fn)
{
    auto each = [&](float value, caption const& cap, bool) { fn(value, cap); };
    real_detail::walk_all(l, item, false, each, no_context{});
}

// The check of the reals of `item` (owner itself or a part of it), in the list's order, with the
// entry's cause or `cause` where it names none, plus a numbered element's number. Out of use
// (`in_use` false, or a held_real place whose unit is out of use), a NaN is what a record never
// written holds: a warning, and it passes (see check_finite). True when every real is a number.
// The message is made only for a value that is none.
template <class U, class Ctx, class... F>
bool check_reals_in(list<F...> const& l, U const& item, Ctx const& ctx, unit const& owner, unit::validator& v,
                    int cause, bool in_use = true)
{
    bool ok = true;
    auto fn = [&](float value, caption const& cap, bool place_in_use) {
        if (!std::isfinite(value))
            ok = check_finite({{value, cap.label}}, owner, v, (cap.cause >= 0 ? cap.cause : cause) + int(cap.number),
                              in_use && place_in_use)
                 && ok;
    };
    real_detail::walk_all(l, item, false, fn, ctx);
    return ok;
}

template <class U, class... F>
bool check_reals(list<F...> const& l, U const& item, unit const& owner, unit::validator& v, int cause,
                 bool in_use = true)
{
    return check_reals_in(l, item, no_context{}, owner, v, cause, in_use);
}

} // namespace kit::fields
