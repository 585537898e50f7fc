#pragma once
// Places of records that the plain codecs do not cover: bits of a 16-bit word that cross its bytes,
// the kind of a formula, and entries that only place a member kept elsewhere.

#include "model/bytes.hpp"
#include "model/fields/codecs.hpp"
#include "model/fields/list.hpp"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace kit::fields {

// Bits first..first+width-1 of the 16-bit word at `at`, lowest byte first.
struct word_bits {
    static constexpr bool placed = true;
    unsigned at;
    int first;
    int width = 1;

    read_place place() const { return {at, first, width}; }
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        unsigned const mask = ((1u << width) - 1) << first;
        unsigned const w = (unpack_u16(r + at) & ~mask) | ((raw_of(v) << first) & mask);
        pack_u16(r + at, w);
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        assign_raw(v, (unpack_u16(r + at) >> first) & ((1u << width) - 1));
    }
};

// The kind of a formula (its type()) in the bits `at` gives; the rest of the formula is packed by
// hand.
template <class Bits = bits>
struct formula_kind {
    static constexpr bool placed = true;
    static constexpr bool converted = true;
    Bits at;

    read_place place() const { return {at.at, at.first, at.width}; }
    template <class F>
    void pack(byte_t* r, F const& f) const
    {
        at.pack(r, f.type());
    }
    template <class F>
    void unpack(byte_t const* r, F& f) const
    {
        std::decay_t<decltype(f.type())> t;
        at.unpack(r, t);
        f.set_type(t);
    }
};

template <class Bits>
formula_kind<Bits> kind_at(Bits b)
{
    return {b};
}

// A number of a member that keeps itself (a table's count of points, say): get(member) is packed
// into bits first..first+width-1 of the bytes from `at` (lowest byte first), the other bits staying,
// and set(member, number) takes it back.
template <class Get, class Set>
struct member_part {
    static constexpr bool placed = true;
    read_place at;
    Get get;
    Set set;

    read_place place() const { return at; }
    template <class M>
    void pack(byte_t* r, M const& m) const
    {
        unsigned long const mask = ((1ul << at.width) - 1) << at.first;
        unsigned long const w = (whole(r) & ~mask) | ((static_cast<unsigned long>(get(m)) << at.first) & mask);
        for (unsigned k = 0; k < bytes(); ++k)
            r[at.at + k] = byte_t(w >> (8 * k));
    }
    template <class M>
    void unpack(byte_t const* r, M& m) const
    {
        set(m, unsigned((whole(r) >> at.first) & ((1ul << at.width) - 1)));
    }

private:
    unsigned bytes() const { return unsigned(at.first + at.width + 7) / 8; }
    unsigned long whole(byte_t const* r) const
    {
        unsigned long w = 0;
        for (unsigned k = 0; k < bytes(); ++k)
            w |= static_cast<unsigned long>(r[at.at + k]) << (8 * k);
        return w;
    }
};

template <class Get, class Set>
member_part<Get, Set> part_at(read_place at, Get get, Set set)
{
    return {at, get, set};
}

// A formula's byte codes behind their count: the count in the bits of `count`, the codes from byte
// `codes_at` on, as the formula packs them for the firmware the record is packed under
// (packing_context<Version>). check(unit, codes) refuses a formula the record has no room for; a
// read takes as many codes as the count gives, up to room(). The read names the count by
// `count_caption`, and each code the record holds by `code_caption` and its index.
template <class Version, class Room, class Check>
struct formula_codes {
    static constexpr bool placed = true;
    // Tools that set a number at its place see it as packed by hand.
    static constexpr bool indirect = true;
    read_place count;
    unsigned codes_at;
    Room room;
    Check check;
    wchar_t const* count_caption;
    wchar_t const* code_caption;

    template <class U, class F>
    void pack(U const& u, byte_t* r, F const& f) const
    {
        auto const codes = f.pack(version());
        check(u, unsigned(codes.size()));
        number().pack(r, unsigned(codes.size()));
        std::copy(codes.begin(), codes.end(), r + codes_at);
    }
    template <class U, class F>
    void unpack(U const&, byte_t const* r, F& f) const
    {
        f.unpack(r + codes_at, held(r), version());
    }
    // fn(place, caption, index): the count, then each code the record `r` holds.
    template <class U, class Fn>
    void each_place(U const&, byte_t const* r, Fn&& fn) const
    {
        fn(count, count_caption, -1);
        for (unsigned i = 0, n = held(r); i < n; ++i)
            fn(read_place{codes_at + i}, code_caption, int(i));
    }

private:
    unsigned held(byte_t const* r) const
    {
        unsigned n = 0;
        number().unpack(r, n);
        return std::min(n, unsigned(room()));
    }
    auto number() const
    {
        return part_at(
            count, [](unsigned n) { return n; }, [](unsigned& m, unsigned n) { m = n; });
    }
    static Version const& version()
    {
        Version const* v = packing_context<Version>();
        if (!v)
            throw std::logic_error("a formula packed outside the pack of its record");
        return *v;
    }
};

template <class Version, class Room, class Check>
formula_codes<Version, Room, Check> formula_at(read_place count, unsigned codes_at, Room room, Check check,
                                               wchar_t const* count_caption, wchar_t const* code_caption)
{
    return {count, codes_at, room, check, count_caption, code_caption};
}

// An entry that only places a member that documents keep under another entry (a formula under its
// trigger, a port under its own node): packed, read and named by `caption`, neither kept nor
// compared here.
template <class U, class M, class Rec>
auto placed_only(M U::*ptr, Rec rec, wchar_t const* caption = nullptr)
{
    auto const no_save = [](s11n::storage&, wchar_t const*, M const&) {};
    auto const no_load = [](s11n::storage const&, wchar_t const*, M&) {};
    auto const no_eq = [](M const&, M const&) { return true; };
    return field(nullptr, ptr).at(rec).stored(no_save, no_load).eq(no_eq).uncompared().named(caption);
}

} // namespace kit::fields
