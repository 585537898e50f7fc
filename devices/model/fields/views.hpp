#pragma once
// A unit's field entries seen from outside the unit, for tools that walk its fields one at a time:
// included only where a unit defines its field_views(), and by the walks themselves.

#include "model/fields.hpp"
#include "model/real.hpp"
#include "common/mac_address.hpp"
#include "common/timestamp.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit::fields {

// What a view's member is: a flag, an enumeration, a whole number, a real, a text, or something
// else (times, day sets, arrays, units of their own kept by hand).
enum class entry_kind { flag, choice, whole, real, text, other };

// One entry seen from outside the unit, for tools that walk a unit's fields: its key (a child's or an
// array's key before a slash), its kind, whether and where it counts in equality and documents, what
// its member and record place can hold, and access by number (an enumeration by its row) or text.
template <class U>
struct entry_view {
    std::wstring key;
    entry_kind kind = entry_kind::other;
    bool compared = true;
    // Where the entry counts in equality; empty: everywhere, or only the unit's context knows.
    std::function<bool(U const&)> counts;
    // Whether documents keep it; empty: always.
    std::function<bool()> kept;
    // Enumerations: the rows of the table.
    std::vector<std::wstring> rows;
    // Whole numbers: what both the member and its record place hold.
    double low = 0;
    double high = 0;
    // Whether the record holds the entry where the list says.
    bool placed = false;
    std::function<double(U const&)> number;
    std::function<void(U&, double)> set_number;
    std::function<std::wstring(U const&)> words;
    std::function<void(U&, std::wstring const&)> set_words;
    // Texts that must read (a formula): the other texts the page can give the entry; empty: any.
    std::function<std::vector<std::wstring>(U const&)>
        texts; // An entry that names its own member (a field, its parts, an array of numbers or texts): the
    // caption a message about its value names it by, empty where the entry has none.
    bool own_member = false;
    std::wstring caption;
};

// Values made of a few numbers, which tools walk one number at a time: a time of day, a day set,
// an IPv4 or MAC address. `get`/`set` take the number's place.
template <class M>
struct parts_of;

template <>
struct parts_of<timestamp::time> {
    static constexpr unsigned count = 3;
    static constexpr entry_kind kind = entry_kind::whole;
    static std::wstring name(unsigned i) { return i == 0 ? L"hour" : i == 1 ? L"minute" : L"second"; }
    static double high(unsigned i) { return i == 0 ? 23 : 59; }
    static double get(timestamp::time const& t, unsigned i)
    {
        return double(i == 0 ? t.hour : i == 1 ? t.minute : t.second);
    }
    static void set(timestamp::time& t, unsigned i, double v)
    {
        (i == 0 ? t.hour : i == 1 ? t.minute : t.second) = long(v);
    }
};

template <std::size_t N>
struct parts_of<std::bitset<N>> {
    static constexpr unsigned count = N;
    static constexpr entry_kind kind = entry_kind::flag;
    static std::wstring name(unsigned i) { return std::to_wstring(i + 1); }
    static double high(unsigned) { return 1; }
    static double get(std::bitset<N> const& b, unsigned i) { return b.test(i) ? 1 : 0; }
    static void set(std::bitset<N>& b, unsigned i, double v) { b.set(i, v != 0); }
};

template <>
struct parts_of<boost::asio::ip::address_v4> {
    static constexpr unsigned count = 4;
    static constexpr entry_kind kind = entry_kind::whole;
    static std::wstring name(unsigned i) { return std::to_wstring(i + 1); }
    static double high(unsigned) { return 255; }
    static double get(boost::asio::ip::address_v4 const& a, unsigned i) { return a.to_bytes()[i]; }
    static void set(boost::asio::ip::address_v4& a, unsigned i, double v)
    {
        auto b = a.to_bytes();
        b[i] = (unsigned char)(v);
        a = boost::asio::ip::address_v4(b);
    }
};

template <>
struct parts_of<s_mac_address> {
    static constexpr unsigned count = s_mac_address::BYTE_CNT;
    static constexpr entry_kind kind = entry_kind::whole;
    static std::wstring name(unsigned i) { return std::to_wstring(i + 1); }
    static double high(unsigned) { return 255; }
    static double get(s_mac_address const& m, unsigned i) { return m.to_bytes()[i]; }
    static void set(s_mac_address& m, unsigned i, double v)
    {
        auto b = m.to_bytes();
        b[i] = (unsigned char)(v);
        m = s_mac_address(b);
    }
};

// The views of a value of a few numbers, `key/<number's name>` each, reached by get(u) and
// set(u, value).
template <class M, class U, class Get, class Set>
std::vector<entry_view<U>> part_views(std::wstring const& key, Get get, Set set)
{
    using P = parts_of<M>;
    std::vector<entry_view<U>> out;
    for (unsigned i = 0; i < P::count; ++i) {
        entry_view<U> v;
        v.key = key + L"/" + P::name(i);
        v.kind = P::kind;
        v.high = P::high(i);
        v.number = [get, i](U const& u) { return P::get(get(u), i); };
        v.set_number = [get, set, i](U& u, double x) {
            M m = get(u);
            P::set(m, i, x);
            set(u, m);
        };
        out.push_back(std::move(v));
    }
    return out;
}

namespace view_detail {

template <class T>
struct is_basic_real : std::false_type {};
template <class T, int D>
struct is_basic_real<basic_real<T, D>> : std::true_type {};

template <class M>
constexpr entry_kind kind_of()
{
    if constexpr (std::is_same_v<M, bool>)
        return entry_kind::flag;
    else if constexpr (is_tagged<M>::value)
        return entry_kind::choice;
    else if constexpr (std::is_integral_v<M>)
        return entry_kind::whole;
    else if constexpr (std::is_floating_point_v<M> || is_basic_real<M>::value)
        return entry_kind::real;
    else if constexpr (std::is_same_v<M, std::wstring>)
        return entry_kind::text;
    else
        return entry_kind::other;
}

// The widest number a record place keeps, if it says.
template <class Rec>
double record_high(Rec const& r, double high)
{
    if constexpr (std::is_same_v<Rec, u8>)
        return std::min(high, 255.0);
    else if constexpr (std::is_same_v<Rec, u16>)
        return std::min(high, 65535.0);
    else if constexpr (std::is_same_v<Rec, bits>)
        return std::min(high, double((1u << r.width) - 1));
    else if constexpr (std::is_same_v<Rec, chan8>)
        return std::min(high, double(r.base + 255));
    else if constexpr (std::is_same_v<Rec, biased8>)
        return std::min(high, double(r.bias + 255));
    else if constexpr (requires { r.where; })
        return r.high < r.low ? high : std::min(high, double(r.high));
    else
        return high;
}

template <class Rec>
double record_low(Rec const& r, double low)
{
    if constexpr (std::is_same_v<Rec, biased8>)
        return std::max(low, double(r.bias));
    else if constexpr (requires { r.where; })
        return r.high < r.low ? low : std::max(low, double(r.low));
    else
        return low;
}

template <class Form>
std::function<bool()> kept_of(Form const&)
{
    return {};
}
template <class Form, class Keep>
std::function<bool()> kept_of(kept_form<Form, Keep> const& f)
{
    return f.keep;
}
// A form of its own that says whether the module keeps the key.
template <class Save, class Load>
std::function<bool()> kept_of(form<Save, Load> const& f)
{
    if constexpr (requires { f.save_fn.kept(); })
        return [s = f.save_fn] { return s.kept(); };
    else
        return {};
}

// A gate as equality with `ctx` evaluates it.
template <class Gate, class U, class Ctx>
std::function<bool(U const&)> counts_of(Gate const& g, Ctx const& ctx)
{
    if constexpr (std::is_same_v<Gate, always>)
        return {};
    else if constexpr (std::is_invocable_v<Gate const&, U const&, Ctx const&>)
        return [g, ctx](U const& u) { return bool(g(u, ctx)); };
    else if constexpr (std::is_invocable_v<Gate const&, U const&>)
        return [g](U const& u) { return bool(g(u)); };
    else
        return {};
}

// A view's access by number (an enumeration by its row) or by text to a value of type M that
// get(unit) gives and set(unit, value) stores; whole numbers get the range of M.
template <class M, class U, class Get, class Set>
void value_access(entry_view<U>& v, Get get, Set set)
{
    if constexpr (is_tagged<M>::value) {
        auto const t = M::table();
        for (auto p = t.first; p != t.second; ++p)
            v.rows.push_back(p->record.tag);
        v.number = [get](U const& u) {
            auto const t = M::table();
            double i = 0;
            for (auto p = t.first; p != t.second; ++p, ++i)
                if (p->value == M(get(u)).value())
                    return i;
            return -1.0;
        };
        v.set_number = [set](U& u, double i) { set(u, M((M::table().first + std::ptrdiff_t(i))->value)); };
    } else if constexpr (std::is_same_v<M, bool> || std::is_integral_v<M>) {
        v.low = double(std::numeric_limits<M>::min());
        v.high = double(std::numeric_limits<M>::max());
        v.number = [get](U const& u) { return double(get(u)); };
        v.set_number = [set](U& u, double x) { set(u, M(x)); };
    } else if constexpr (kind_of<M>() == entry_kind::real) {
        v.number = [get](U const& u) { return double(float(get(u))); };
        v.set_number = [set](U& u, double x) { set(u, M(float(x))); };
    } else if constexpr (std::is_same_v<M, std::wstring>) {
        v.words = [get](U const& u) { return std::wstring(get(u)); };
        v.set_words = [set](U& u, std::wstring const& x) { set(u, x); };
    }
}

// The view of an entry of S, seen from U through get.
template <class U, class S, class Get>
entry_view<U> lift(entry_view<S> const& in, Get get, std::wstring const& prefix, std::function<bool(U const&)> gate)
{
    entry_view<U> out;
    out.key = prefix.empty() ? in.key : prefix + L"/" + in.key;
    out.kind = in.kind;
    out.compared = in.compared;
    out.kept = in.kept;
    out.rows = in.rows;
    out.low = in.low;
    out.high = in.high;
    out.placed = in.placed;
    out.own_member = in.own_member;
    out.caption = in.caption;
    auto const inner = in.counts;
    if (inner || gate)
        out.counts = [=](U const& u) { return (!gate || gate(u)) && (!inner || inner(get(const_cast<U&>(u)))); };
    if (in.number) {
        out.number = [=, f = in.number](U const& u) { return f(get(const_cast<U&>(u))); };
        out.set_number = [=, f = in.set_number](U& u, double v) { f(get(u), v); };
    }
    if (in.words) {
        out.words = [=, f = in.words](U const& u) { return f(get(const_cast<U&>(u))); };
        out.set_words = [=, f = in.set_words](U& u, std::wstring const& v) { f(get(u), v); };
    }
    if (in.texts)
        out.texts = [=, f = in.texts](U const& u) { return f(get(const_cast<U&>(u))); };
    return out;
}

// The view of each entry, in the order list.hpp and nodes.hpp describe them. Nodes that hold
// nodes see each other whatever their order below.
template <class U, class Ctx, class E>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, E const& e);
template <class U, class Ctx, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, child_node<F...> const& c);
template <class U, class Ctx, class S, class Gate, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, part_node<U, S, Gate, F...> const& p);
template <class U, class Ctx, class A, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, items_node<U, A, F...> const& p);
template <class U, class Ctx, class Where, class Gate, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, only_node<Where, Gate, F...> const& o);
template <class U, class Ctx, class X, class A, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, by_tag_node<X, U, A, Gate> const& b);
template <class U, class Ctx, class A>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, repeated_node<U, A> const& r);
template <class U, class Ctx, class B, class A>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx, repeated_node<B, A> const& r);
template <class U, class Ctx, class A, class N, class Elem, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, counted_node<U, A, N, Elem, Gate> const& c);
template <class U, class Ctx, class M, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, object_node<U, M, Gate> const& o);
template <class U, class Ctx, class B, class M, class Gate>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx,
                                                                          object_node<B, M, Gate> const& o);

// An array an entry only places (the kinds of an output's conditions, say) is seen through its
// elements' own entries.
template <class U, class Ctx, class M, class Rec, class Form, class Eq, class Gate>
requires std::is_array_v<M>
void add_views(std::vector<entry_view<U>>&, Ctx const&, member<U, M, Rec, Form, Eq, Gate> const&)
{}

template <class U, class Ctx, class M, class Rec, class Form, class Eq, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, member<U, M, Rec, Form, Eq, Gate> const& f)
{
    if (!f.key)
        return;
    // A structure with views of its own is seen through them.
    if constexpr (kind_of<M>() == entry_kind::other && requires { M::field_views(); }) {
        if (f.compared) {
            auto const ptr = f.ptr;
            auto const gate = counts_of<Gate, U>(f.gate, ctx);
            for (auto const& e : M::field_views()) {
                auto v = lift<U, M>(
                    e, [ptr](U& u) -> M& { return u.*ptr; }, f.key, gate);
                if (!v.kept)
                    v.kept = kept_of(f.store);
                out.push_back(std::move(v));
            }
            return;
        }
    }
    // A value of a few numbers is seen number by number.
    if constexpr (requires { parts_of<M>::count; }) {
        auto const ptr = f.ptr;
        for (auto& v : part_views<M, U>(
                 f.key, [ptr](U const&u) -> M const& { return u.*ptr; }, [ptr](U&u, M const&m) { u.*ptr = m; })) {
            v.compared = f.compared;
            v.counts = counts_of<Gate, U>(f.gate, ctx);
            v.kept = kept_of(f.store);
            v.own_member = true;
            v.caption = f.cap.label ? f.cap.label : L"";
            out.push_back(std::move(v));
        }
        return;
    }
    entry_view<U> v;
    v.key = f.key;
    v.kind = kind_of<M>();
    v.own_member = true;
    v.caption = f.cap.label ? f.cap.label : L"";
    v.compared = f.compared;
    v.counts = counts_of<Gate, U>(f.gate, ctx);
    v.kept = kept_of(f.store);
    v.placed = Rec::placed && !requires
    {
        Rec::indirect;
    };
    auto const ptr = f.ptr;
    value_access<M>(
        v, [ptr](U const& u) -> M const& { return u.*ptr; }, [ptr](U& u, M const& m) { u.*ptr = m; });
    if constexpr (!is_tagged<M>::value && (std::is_same_v<M, bool> || std::is_integral_v<M>)) {
        v.low = record_low(f.rec, v.low);
        v.high = record_high(f.rec, v.high);
    }
    out.push_back(std::move(v));
}

// A member of a base of U, seen from U.
template <class U, class Ctx, class B, class M, class Rec, class Form, class Eq, class Gate>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx,
                                                                          member<B, M, Rec, Form, Eq, Gate> const& f)
{
    std::vector<entry_view<B>> inner;
    add_views(inner, ctx, f);
    // A gate written over U is evaluated on U.
    auto const gate = counts_of<Gate, U>(f.gate, ctx);
    for (auto const& e : inner)
        out.push_back(lift<U, B>(
            e, [](U& u) -> B& { return u; }, L"", gate));
}

template <class U, class Ctx, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, child_node<F...> const& c)
{
    std::vector<entry_view<U>> inner;
    for_each(c.entries.items, [&](auto const& f) { add_views(inner, ctx, f); });
    for (auto& e : inner) {
        e.key = std::wstring(c.key) + L"/" + e.key;
        out.push_back(std::move(e));
    }
}

template <class U, class Ctx, class S, class Gate, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, part_node<U, S, Gate, F...> const& p)
{
    std::vector<entry_view<S>> inner;
    for_each(p.entries.items, [&](auto const& f) { add_views(inner, ctx, f); });
    auto const ptr = p.ptr;
    for (auto const& e : inner)
        out.push_back(lift<U, S>(
            e, [ptr](U& u) -> S& { return u.*ptr; }, p.key, counts_of<Gate, U>(p.gate, ctx)));
}

// An array is seen through its first element.
template <class U, class Ctx, class A, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, items_node<U, A, F...> const& p)
{
    using S = std::remove_reference_t<decltype((std::declval<A&>())[0])>;
    std::vector<entry_view<S>> inner;
    for_each(p.entries.items, [&](auto const& f) { add_views(inner, ctx, f); });
    auto const ptr = p.ptr;
    for (auto const& e : inner)
        out.push_back(lift<U, S>(e, [ptr](U& u) -> S& { return (u.*ptr)[0]; }, p.tag, {}));
}

// An array of numbers or texts is seen through its first element.
template <class U, class Ctx, class A>
void add_views(std::vector<entry_view<U>>& out, Ctx const&, repeated_node<U, A> const& r)
{
    using M = std::remove_cvref_t<decltype((std::declval<A&>())[0])>;
    entry_view<U> v;
    v.key = r.tag;
    v.kind = kind_of<M>();
    v.own_member = true;
    v.caption = r.cap.label ? r.cap.label : L"";
    auto const ptr = r.ptr;
    auto const count = r.count;
    if (count)
        v.counts = [count](U const&) { return count() > 0; };
    value_access<M>(
        v, [ptr](U const& u) -> M const& { return (u.*ptr)[0]; }, [ptr](U& u, M const& m) { (u.*ptr)[0] = m; });
    out.push_back(std::move(v));
}

// An array of a base of U, seen from U.
template <class U, class Ctx, class B, class A>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx, repeated_node<B, A> const& r)
{
    std::vector<entry_view<B>> inner;
    add_views(inner, ctx, r);
    for (auto const& e : inner)
        out.push_back(lift<U, B>(e, [](U& u) -> B& { return u; }, L"", {}));
}

// A member unit with views of its own is seen through them (not compared where the unit compares
// it by hand); any other entry as it is named.
template <class U, class Ctx, class M, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, object_node<U, M, Gate> const& o)
{
    if constexpr (requires { M::field_views(); }) {
        auto const ptr = o.ptr;
        for (auto const& e : M::field_views()) {
            auto v = lift<U, M>(
                e, [ptr](U& u) -> M& { return u.*ptr; }, o.key ? o.key : L"", counts_of<Gate, U>(o.gate, ctx));
            v.compared = v.compared && o.compared;
            out.push_back(std::move(v));
        }
    } else if constexpr (requires(M & m, std::wstring const& t) {
                             m.text();
                             m.set_text(t);
                         }) {
        // A member kept as one text (a formula) is seen as that text.
        if (o.key) {
            auto const ptr = o.ptr;
            entry_view<U> v;
            v.key = o.key;
            v.kind = entry_kind::text;
            v.compared = o.compared;
            v.counts = counts_of<Gate, U>(o.gate, ctx);
            v.words = [ptr](U const& u) { return std::wstring((u.*ptr).text()); };
            v.set_words = [ptr](U& u, std::wstring const& t) { (u.*ptr).set_text(t); };
            out.push_back(std::move(v));
        }
    } else if (o.key) {
        entry_view<U> v;
        v.key = o.key;
        v.compared = o.compared;
        out.push_back(std::move(v));
    }
}

// A member unit of a base of U, seen from U.
template <class U, class Ctx, class B, class M, class Gate>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx,
                                                                          object_node<B, M, Gate> const& o)
{
    std::vector<entry_view<B>> inner;
    add_views(inner, ctx, o);
    // A gate written over U is evaluated on U.
    auto const gate = counts_of<Gate, U>(o.gate, ctx);
    for (auto const& e : inner)
        out.push_back(lift<U, B>(
            e, [](U& u) -> B& { return u; }, L"", gate));
}

// An array by tag is seen through each element's views, under "key/tag".
template <class U, class Ctx, class X, class A, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, by_tag_node<X, U, A, Gate> const& b)
{
    using M = std::remove_cvref_t<decltype((std::declval<A&>())[0])>;
    if constexpr (requires { M::field_views(); }) {
        if (b.compared) {
            auto const ptr = b.ptr;
            auto const gate = counts_of<Gate, U>(b.gate, ctx);
            auto const rows = tagged_enum<X>::table();
            for (auto p = rows.first; p != rows.second; ++p) {
                auto const at = std::size_t(p->value);
                for (auto const& e : M::field_views()) {
                    auto v = lift<U, M>(
                        e, [ptr, at](U& u) -> M& { return (u.*ptr)[at]; }, std::wstring(b.key) + L"/" + p->record.tag,
                        gate);
                    // An element's entry is named with the element's own name (a set point's, say).
                    if (!v.caption.empty())
                        v.caption = element_caption(v.caption, p->record.title);
                    out.push_back(std::move(v));
                }
            }
            return;
        }
    }
    entry_view<U> v;
    v.key = b.key;
    v.compared = b.compared;
    out.push_back(std::move(v));
}

// A counted array is seen through its count and its first and last elements in use.
template <class U, class Ctx, class A, class N, class Elem, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, counted_node<U, A, N, Elem, Gate> const& c)
{
    using E = std::remove_cvref_t<decltype((std::declval<A&>())[0])>;
    auto const gate = counts_of<Gate, U>(c.gate, ctx);
    auto const ptr = c.ptr;
    auto const count = c.count;
    std::wstring const tag = c.tag;

    entry_view<U> n;
    n.key = tag + L" count";
    n.kind = entry_kind::whole;
    n.counts = gate;
    n.low = c.low;
    n.high = c.high;
    n.number = [count](U const& u) { return double(u.*count); };
    // The page's count field keeps the count within its range.
    n.set_number = [count, low = double(c.low), high = double(c.high)](U& u, double x) {
        u.*count = N(std::clamp(x, low, high));
    };
    out.push_back(std::move(n));

    for (bool const last : {false, true}) {
        auto const get = [ptr, count, last](U& u) -> E& {
            std::size_t const k = std::min<std::size_t>(std::size_t(u.*count), std::size(u.*ptr));
            return (u.*ptr)[last && k > 0 ? k - 1 : 0];
        };
        std::wstring const key = last ? L"last " + tag : tag;
        if constexpr (requires { c.elem.entries; }) {
            std::vector<entry_view<E>> inner;
            for_each(c.elem.entries.items, [&](auto const& f) { add_views(inner, ctx, f); });
            for (auto const& e : inner)
                out.push_back(lift<U, E>(e, get, key, gate));
        } else if constexpr (std::is_same_v<Elem, unit_element>) {
            if constexpr (requires { E::field_views(); }) {
                for (auto const& e : E::field_views())
                    out.push_back(lift<U, E>(e, get, key, gate));
            } else {
                entry_view<U> v;
                v.key = key;
                v.counts = gate;
                out.push_back(std::move(v));
            }
        } else {
            entry_view<U> v;
            v.key = key;
            v.kind = kind_of<E>();
            v.counts = gate;
            if constexpr (kind_of<E>() == entry_kind::real) {
                v.number = [get](U const& u) { return double(float(get(const_cast<U&>(u)))); };
                v.set_number = [get](U& u, double x) { get(u) = E(float(x)); };
            }
            out.push_back(std::move(v));
        }
    }
}

// Entries of one kind of unit, seen under the kind's name where it holds.
template <class U, class Ctx, class Where, class Gate, class... F>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, only_node<Where, Gate, F...> const& o)
{
    std::vector<entry_view<U>> inner;
    for_each(o.entries.items, [&](auto const& f) { add_views(inner, ctx, f); });
    auto const where = o.where;
    auto const gate = counts_of<Gate, U>(o.gate, ctx);
    for (auto& e : inner) {
        if (o.name)
            e.key = std::wstring(o.name) + L"/" + e.key;
        auto const own = e.counts;
        e.counts = [=](U const& u) { return bool(where(u)) && (!gate || gate(u)) && (!own || own(u)); };
        out.push_back(std::move(e));
    }
}

// Any other entry, hand-written steps among them: seen by its key or tag, where it has one.
template <class U, class Ctx, class E>
void add_views(std::vector<entry_view<U>>& out, Ctx const&, E const& e)
{
    if constexpr (requires { e.key; }) {
        if constexpr (std::is_convertible_v<decltype(e.key), wchar_t const*>) {
            if (e.key) {
                entry_view<U> v;
                v.key = e.key;
                out.push_back(std::move(v));
            }
        }
    } else if constexpr (requires { e.tag; }) {
        entry_view<U> v;
        v.key = e.tag;
        out.push_back(std::move(v));
    }
}

} // namespace view_detail

// The views of a list's entries over U, in the list's order; gates that take a context see `ctx`,
// the one the unit's equality gives.
template <class U, class Ctx = no_context, class... F>
std::vector<entry_view<U>> views(list<F...> const& l, Ctx const& ctx = {})
{
    std::vector<entry_view<U>> out;
    for_each(l.items, [&](auto const& f) { view_detail::add_views(out, ctx, f); });
    return out;
}

// The views of a base's entries, seen from a unit derived from it.
template <class U, class B>
std::vector<entry_view<U>> views_as(std::vector<entry_view<B>> const& in)
{
    std::vector<entry_view<U>> out;
    for (auto const& e : in)
        out.push_back(view_detail::lift<U, B>(e, [](U& u) -> B& { return u; }, L"", {}));
    return out;
}

// The conditions of a unit (an output's on and off), each a formula or an algorithm that a document
// keeps by its text under "formula1", "formula2": whether it is an algorithm, the formula's kind and
// text, the algorithm's text. algo(u, i), fml(u, i) and alg(u, i) give condition i's parts;
// used(u, i) says where it counts. A text is changed to the empty one or to another condition's,
// where it reads as this one.
template <class U, class Algo, class Fml, class Alg, class Used>
void add_condition_views(std::vector<entry_view<U>>& out, unsigned count, Algo algo, Fml fml, Alg alg, Used used)
{
    for (unsigned i = 0; i < count; ++i) {
        std::wstring const at = L"formula" + std::to_wstring(i + 1) + L"/";
        auto const is_algo = [algo, i](U const& u) { return bool(algo(const_cast<U&>(u), i)); };
        entry_view<U> a;
        a.key = at + L"is_algo";
        a.kind = entry_kind::flag;
        a.high = 1;
        a.counts = [used, i](U const& u) { return bool(used(u, i)); };
        a.number = [is_algo](U const& u) { return is_algo(u) ? 1.0 : 0.0; };
        a.set_number = [algo, i](U& u, double v) { algo(u, i) = v != 0; };
        out.push_back(std::move(a));

        using F = std::remove_cvref_t<decltype(fml(std::declval<U&>(), 0u))>;
        using K = std::remove_cvref_t<decltype(std::declval<F const&>().type())>;
        entry_view<U> k;
        k.key = at + L"type";
        k.kind = entry_kind::choice;
        k.counts = [used, i, is_algo](U const& u) { return used(u, i) && !is_algo(u); };
        view_detail::value_access<K>(
            k, [fml, i](U const& u) { return fml(const_cast<U&>(u), i).type(); },
            [fml, i](U& u, K const& t) { fml(u, i).set_type(t); });
        out.push_back(std::move(k));

        // The texts another condition or none gives, where they read as this condition's part.
        auto const others = [count, i](auto part) {
            return [count, i, part](U const& u) {
                auto const& mine = part(const_cast<U&>(u), i);
                std::vector<std::wstring> texts;
                for (unsigned j = 0; j <= count; ++j) {
                    std::wstring const t = j == count ? std::wstring() : part(const_cast<U&>(u), j).str();
                    if (t == mine.str() || std::find(texts.begin(), texts.end(), t) != texts.end())
                        continue;
                    auto x = mine;
                    try {
                        x.set_str(t);
                    } catch (std::exception const&) {
                        continue;
                    }
                    texts.push_back(t);
                }
                return texts;
            };
        };
        auto text_of = [&out, &at, used, i, others](wchar_t const* key, auto part, bool algo_part, auto is_algo) {
            entry_view<U> t;
            t.key = at + key;
            t.kind = entry_kind::text;
            t.counts = [used, i, is_algo, algo_part](U const& u) { return used(u, i) && is_algo(u) == algo_part; };
            t.words = [part, i](U const& u) { return part(const_cast<U&>(u), i).str(); };
            t.set_words = [part, i](U& u, std::wstring const& w) { part(u, i).set_str(w); };
            t.texts = others(part);
            out.push_back(std::move(t));
        };
        text_of(L"fml", fml, false, is_algo);
        text_of(L"alg", alg, true, is_algo);
    }
}

// The views of a unit that joins its base's entries: the base's first, then those of its own list.
template <class U, class B, class Ctx = no_context, class... F>
std::vector<entry_view<U>> views_after(std::vector<entry_view<B>> const& base, list<F...> const& l, Ctx const& ctx = {})
{
    auto out = views_as<U>(base);
    auto own = views<U>(l, ctx);
    out.insert(out.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return out;
}

} // namespace kit::fields
