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

template <class U, class Fn, class Ctx, class... F>
void walk_all(list<F...> const& l, U const& u, bool gated_out, Fn& fn, Ctx const& ctx)
{
    for_each(l.items, [&](auto const& f) { walk(f, u, gated_out, fn, ctx); });
}

} // namespace real_detail

// The check of the reals of `item` (owner itself or a part of it), in the list's order, with the
// entry's cause or `cause` where it names none. Out of use (`in_use` false, or a held_real place
// whose unit is out of use), a NaN is what a record never written holds: a warning, and it passes
// (see check_finite). True when every real is a number. The message is made only for a value that
// is none.
template <class U, class Ctx, class... F>
bool check_reals_in(list<F...> const& l, U const& item, Ctx const& ctx, unit const& owner, unit::validator& v,
                    int cause, bool in_use = true)
{
    bool ok = true;
    auto fn = [&](float value, caption const& cap, bool place_in_use) {
        if (!std::isfinite(value))
            ok =
                check_finite({{value, cap.label}}, owner, v, cap.cause >= 0 ? cap.cause : cause, in_use && place_in_use)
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
