#pragma once
// A unit's fields described once. Each entry names a member, the key it has in a document and,
// where the controller record holds it regularly, its place and codec there; one list then saves,
// loads, compares, packs and unpacks the unit. What a record holds irregularly (words that depend
// on other fields, bits shared with other units, converted values) stays hand-written beside it.
//
// Offsets are plain numbers in the entries, so a module whose records lie elsewhere builds the
// same list from its own profile.

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/real.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "common/mac_address.hpp"
#include "common/timestamp.hpp"
#include "common/unit.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <functional>
#include <limits>
#include <vector>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit::fields {

// Raw numbers of a record -------------------------------------------------------------------------

template <class T>
struct is_tagged : std::false_type {};
template <class X, class Traits>
struct is_tagged<tagged_enum<X, Traits>> : std::true_type {};

// The number a value is written as: an enumeration's (checked against its table), or the value.
template <class M>
unsigned raw_of(M const& v)
{
    if constexpr (is_tagged<M>::value)
        return checked(v);
    else
        return unsigned(v);
}

// A number read from a record: an enumeration gets its first entry for an unknown number.
template <class X, class Traits>
void assign_raw(tagged_enum<X, Traits>& v, unsigned raw)
{
    v = enum_of<X>(raw);
}
template <class M>
void assign_raw(M& v, unsigned raw)
{
    v = M(raw);
}

// Record codecs: where in the record and in what form ----------------------------------------------

// No place in the record: packed by hand or not at all.
struct none {
    static constexpr bool placed = false;
};

struct u8 {
    static constexpr bool placed = true;
    unsigned at;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        r[at] = byte_t(raw_of(v));
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        assign_raw(v, r[at]);
    }
};

struct u16 {
    static constexpr bool placed = true;
    unsigned at;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        pack_u16(r + at, raw_of(v));
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        assign_raw(v, unpack_u16(r + at));
    }
};

// Bits first..first+width-1 of one byte; the other bits stay.
struct bits {
    static constexpr bool placed = true;
    unsigned at;
    int first;
    int width = 1;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        put_bits(r[at], first, width, raw_of(v));
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        assign_raw(v, get_bits(r[at], first, width));
    }
};

// An IEEE single as it is.
struct f32 {
    static constexpr bool placed = true;
    unsigned at;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        pack_float(r + at, float(v));
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        v = unpack_float(r + at);
    }
};

// An IEEE single rounded to the model's step.
struct real32 {
    static constexpr bool placed = true;
    unsigned at;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        pack_real(r + at, float(v));
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        v = unpack_float(r + at);
    }
};

// A controller text of `width` bytes, trimmed when read; `kor` keeps only what the controller shows.
struct text {
    static constexpr bool placed = true;
    unsigned at;
    unsigned width;
    bool kor = false;
    void pack(byte_t* r, std::wstring const& v) const { pack_text(r + at, width, v); }
    void unpack(byte_t const* r, std::wstring& v) const
    {
        v = unpack_text(r + at, width, true);
        if (kor)
            v = unit::korstr(v);
    }
};

// A channel number plus one (0 for none) kept in one byte relative to `base`.
struct chan8 {
    static constexpr bool placed = true;
    unsigned at;
    unsigned base;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        r[at] = byte_t(v ? v - base : 0);
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        v = M(r[at] ? r[at] + base : 0);
    }
};

// A number kept in one byte less `bias`.
struct biased8 {
    static constexpr bool placed = true;
    unsigned at;
    unsigned bias;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        r[at] = byte_t(v - bias);
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        v = M(r[at] + bias);
    }
};

// Seconds kept in one byte of tenths (see tenths()).
struct tenths8 {
    static constexpr bool placed = true;
    unsigned at;
    unsigned max = 255;
    void pack(byte_t* r, float v) const { r[at] = byte_t(tenths(v, max)); }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        v = float(r[at] / 10.0);
    }
};

// Document forms: how a member appears as a child of its unit's node ----------------------------------

// Numbers, flags and enumeration tags as the storage writes them; texts always, even empty.
struct plain {
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        if constexpr (std::is_same_v<M, std::wstring>)
            node.put(key, v, true);
        else
            node.put(key, v);
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        node.get(key, v, required);
    }
};

// A real in its rounded "%g" form; read back as a float.
struct as_real {
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        put_real(node, key, float(v));
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        float f = v;
        if (node.get(key, f, required))
            v = f;
    }
};

// Another form, used only where the module's keep() holds: otherwise the key is neither written
// nor read.
template <class Form, class Keep>
struct kept_form {
    Form inner;
    Keep keep;
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        if (keep())
            inner.save(node, key, v);
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        if (keep())
            inner.load(node, key, v, required);
    }
};

// A form of its own: save(node, key, value) and load(node, key, value); a required key is its own
// affair.
template <class Save, class Load>
struct form {
    Save save_fn;
    Load load_fn;
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        save_fn(node, key, v);
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool) const
    {
        load_fn(node, key, v);
    }
};

// Equality ----------------------------------------------------------------------------------------------

// What equality is given besides the two units, for instance the device a record is verified on.
struct no_context {};

struct same {
    template <class M>
    bool operator()(M const& a, M const& b) const
    {
        return a == b;
    }
};

struct always {
    template <class U>
    bool operator()(U const&) const
    {
        return true;
    }
};

// Texts equal as a record field of `width` bytes keeps them.
inline auto text_eq(unsigned width)
{
    return [width](std::wstring const& a, std::wstring const& b) { return same_text(a, b, width); };
}

// Seconds equal as the record keeps them, in tenths up to `max`.
inline auto tenths_eq(unsigned max)
{
    return [max](float a, float b) { return tenths(a, max) == tenths(b, max); };
}

// Whether a field counts in the equality of `a`: gates take the unit and, where they need it, the context.
template <class Gate, class U, class Ctx>
bool counts(Gate const& g, U const& a, Ctx const& ctx)
{
    if constexpr (std::is_invocable_v<Gate const&, U const&, Ctx const&>)
        return g(a, ctx);
    else
        return g(a);
}

// One member ---------------------------------------------------------------------------------------

template <class U, class M, class Rec = none, class Form = plain, class Eq = same, class Gate = always>
struct member {
    wchar_t const* key; // null: not kept in documents
    M U::*ptr;
    Rec rec{};
    Form store{};
    Eq eq_;    // as the gate below: a capturing lambda has no default constructor
    Gate gate; // no default member initializer: a capturing lambda has no default constructor
    bool compared = true;
    bool needed = false;

    // Its place in the record.
    template <class R>
    member<U, M, R, Form, Eq, Gate> at(R r) const
    {
        return {key, ptr, r, store, eq_, gate, compared, needed};
    }
    // Kept in documents as a rounded real.
    member<U, M, Rec, as_real, Eq, Gate> real() const { return {key, ptr, rec, {}, eq_, gate, compared, needed}; }
    // Kept in documents by save(node, key, value) and load(node, key, value).
    template <class S, class L>
    member<U, M, Rec, form<S, L>, Eq, Gate> stored(S s, L l) const
    {
        return {key, ptr, rec, {s, l}, eq_, gate, compared, needed};
    }
    // Kept in documents only where keep() holds.
    template <class K>
    member<U, M, Rec, kept_form<Form, K>, Eq, Gate> kept_if(K k) const
    {
        return {key, ptr, rec, {store, k}, eq_, gate, compared, needed};
    }
    // Compared by eq(a, b) instead of ==.
    template <class E>
    member<U, M, Rec, Form, E, Gate> eq(E e) const
    {
        return {key, ptr, rec, store, e, gate, compared, needed};
    }
    // Compared only where gate(unit) or gate(unit, context) holds for the left unit.
    template <class G>
    member<U, M, Rec, Form, Eq, G> when(G g) const
    {
        return {key, ptr, rec, store, eq_, g, compared, needed};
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

    void save(U const& u, s11n::storage& node) const
    {
        if (key)
            store.save(node, key, u.*ptr);
    }
    void load(U& u, s11n::storage const& node) const
    {
        if (key)
            store.load(node, key, u.*ptr, needed);
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const& ctx) const
    {
        return !compared || !counts(gate, a, ctx) || eq_(a.*ptr, b.*ptr);
    }
    void pack(U const& u, byte_t* r) const
    {
        if constexpr (Rec::placed)
            rec.pack(r, u.*ptr);
    }
    void unpack(U& u, byte_t const* r) const
    {
        if constexpr (Rec::placed)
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

template <class... F>
list<F...> make(F... f)
{
    return {{f...}};
}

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

// An array of structures, each under a child named `tag` (the first children of that name load
// the first elements) and packed from base + i * stride.
template <class U, class A, class... F>
struct items_node {
    wchar_t const* tag;
    A U::*ptr;
    unsigned base;
    unsigned stride;
    list<F...> entries;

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
// in the record.
template <class U, class A>
struct repeated_node {
    wchar_t const* tag;
    A U::*ptr;
    unsigned (*count)() = nullptr;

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
    }
    template <class Ctx>
    bool equal(U const& a, U const& b, Ctx const&) const
    {
        // Element by element: a plain array's == would compare addresses.
        return std::ranges::equal(a.*ptr, b.*ptr);
    }
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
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

    object_node uncompared() const { return {key, ptr, required, false, gate}; }
    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    object_node<U, M, G> when(G g) const
    {
        return {key, ptr, required, compared, g};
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

// An array indexed by an enumeration X (set points by kind, say), kept under the child `key` with
// a child per tag; each element saves and loads itself and compares with ==.
template <class X, class U, class A, class Gate = always>
struct by_tag_node {
    wchar_t const* key;
    A U::*ptr;
    bool required;
    bool compared = true;
    Gate gate{};

    by_tag_node uncompared() const { return {key, ptr, required, false, gate}; }
    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    by_tag_node<X, U, A, G> when(G g) const
    {
        return {key, ptr, required, compared, g};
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
struct value_element {
    Save save_fn;
    Eq eq;

    template <class E>
    void save(s11n::storage& node, wchar_t const* tag, E const& v) const
    {
        save_fn(node, tag, v);
    }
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
// [low, high]. Not placed in the record.
template <class U, class A, class N, class Elem, class Gate = always>
struct counted_node {
    wchar_t const* tag;
    A U::*ptr;
    N U::*count;
    unsigned low;
    unsigned high;
    Elem elem;
    Gate gate{};

    // Compared only where gate(unit) or gate(unit, context) holds.
    template <class G>
    counted_node<U, A, N, Elem, G> when(G g) const
    {
        return {tag, ptr, count, low, high, elem, g};
    }
    // Value elements compared by eq(a, b) instead of ==.
    template <class E>
    auto eq(E e) const
    {
        using V = decltype(elem.save_fn);
        return counted_node<U, A, N, value_element<V, E>, Gate>{tag, ptr, count, low, high, {elem.save_fn, e}, gate};
    }
    // Value elements saved by save(node, tag, value).
    template <class S>
    auto saved_by(S s) const
    {
        using E = decltype(elem.eq);
        return counted_node<U, A, N, value_element<S, E>, Gate>{tag, ptr, count, low, high, {s, elem.eq}, gate};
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
    void pack(U const&, byte_t*) const {}
    void unpack(U&, byte_t const*) const {}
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

// Entries as views ----------------------------------------------------------------------------------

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
};

// Values made of a few numbers, which tools walk one number at a time: a time of day, a day set,
// an IPv4 or MAC address. `get`/`set` take the number's place.
template <class M>
struct parts_of;

template <>
struct parts_of<timestamp::time> {
    static constexpr unsigned count = 3;
    static constexpr entry_kind kind = entry_kind::whole;
    static constexpr wchar_t const* names[count] = {L"hour", L"minute", L"second"};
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
    else
        return high;
}

template <class Rec>
double record_low(Rec const& r, double low)
{
    if constexpr (std::is_same_v<Rec, biased8>)
        return std::max(low, double(r.bias));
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
    return out;
}

template <class U, class Ctx, class E>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, E const& e);
// Nodes that hold nodes: each sees the others whatever their order below.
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
template <class U, class Ctx, class A, class N, class Elem, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, counted_node<U, A, N, Elem, Gate> const& c);
template <class U, class Ctx, class M, class Gate>
void add_views(std::vector<entry_view<U>>& out, Ctx const& ctx, object_node<U, M, Gate> const& o);
template <class U, class Ctx, class B, class M, class Gate>
requires(!std::is_same_v<U, B> && std::is_base_of_v<B, U>) void add_views(std::vector<entry_view<U>>& out,
                                                                          Ctx const& ctx,
                                                                          object_node<B, M, Gate> const& o);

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
        using P = parts_of<M>;
        auto const ptr = f.ptr;
        for (unsigned i = 0; i < P::count; ++i) {
            entry_view<U> v;
            if constexpr (requires { P::names; })
                v.key = std::wstring(f.key) + L"/" + P::names[i];
            else
                v.key = std::wstring(f.key) + L"/" + P::name(i);
            v.kind = P::kind;
            v.compared = f.compared;
            v.counts = counts_of<Gate, U>(f.gate, ctx);
            v.kept = kept_of(f.store);
            v.high = P::high(i);
            v.number = [ptr, i](U const& u) { return P::get(u.*ptr, i); };
            v.set_number = [ptr, i](U& u, double x) { P::set(u.*ptr, i, x); };
            out.push_back(std::move(v));
        }
        return;
    }
    entry_view<U> v;
    v.key = f.key;
    v.kind = kind_of<M>();
    v.compared = f.compared;
    v.counts = counts_of<Gate, U>(f.gate, ctx);
    v.kept = kept_of(f.store);
    v.placed = Rec::placed;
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
                for (auto const& e : M::field_views())
                    out.push_back(lift<U, M>(
                        e, [ptr, at](U& u) -> M& { return (u.*ptr)[at]; }, std::wstring(b.key) + L"/" + p->record.tag,
                        gate));
            }
            return;
        }
    }
    entry_view<U> v;
    v.key = b.key;
    v.compared = b.compared;
    out.push_back(std::move(v));
}

// An array of numbers or texts is seen through its first element.
template <class U, class Ctx, class A>
void add_views(std::vector<entry_view<U>>& out, Ctx const&, repeated_node<U, A> const& r)
{
    using M = std::remove_cvref_t<decltype((std::declval<A&>())[0])>;
    entry_view<U> v;
    v.key = r.tag;
    v.kind = kind_of<M>();
    auto const ptr = r.ptr;
    auto const count = r.count;
    if (count)
        v.counts = [count](U const&) { return count() > 0; };
    value_access<M>(
        v, [ptr](U const& u) -> M const& { return (u.*ptr)[0]; }, [ptr](U& u, M const& m) { (u.*ptr)[0] = m; });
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

} // namespace kit::fields
