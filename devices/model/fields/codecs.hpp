#pragma once
// Record codecs of a unit's field entries: where in the controller record a member lies and in
// what form, and the raw numbers it is written and read as.

#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/real.hpp"
#include "model/text.hpp"
#include "common/timestamp.hpp"
#include "common/unit.hpp"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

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
    else if constexpr (requires { v.to_ulong(); })
        return unsigned(v.to_ulong());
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

// Bits first..first+width-1 from byte `at` of a record (a width past 8 runs on into the next bytes,
// lowest byte first).
struct read_place {
    unsigned at;
    int first = 0;
    int width = 8;
};

// No place in the record: packed by hand or not at all.
struct none {
    static constexpr bool placed = false;
};

// Packed by hand into a place that keeps low..high.
struct hand {
    static constexpr bool placed = false;
    long long low;
    long long high;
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

// An IEEE single rounded to the model's step, of a unit that may be out of use (in_use(unit)
// false): there a NaN, what a record never written holds, is read and written back bit for bit.
template <class InUse>
struct held_real32 {
    static constexpr bool placed = true;
    unsigned at;
    InUse in_use;
    template <class U, class M>
    void pack(U const& u, byte_t* r, M const& v) const
    {
        pack_held_real(r + at, float(v), in_use(u));
    }
    template <class U, class M>
    void unpack(U const& u, byte_t const* r, M& v) const
    {
        v = unpack_held_float(r + at, in_use(u));
    }
};

template <class InUse>
held_real32<InUse> held_real(unsigned at, InUse in_use)
{
    return {at, in_use};
}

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
    // The text a document gives as the field takes it: with `kor` in the letters the controller
    // shows, as the text typed on a page; the part past the width stays for the unit to cut.
    std::wstring taken(std::wstring const& v) const { return kor ? unit::korstr(v) : v; }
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

// A time of day in three bytes from `at`: hours, minutes, seconds. A part read otherwise is named
// by the entry's caption and the part's unit.
struct clock {
    static constexpr bool placed = true;
    unsigned at;
    void pack(byte_t* r, timestamp::time const& t) const
    {
        r[at] = byte_t(t.hour);
        r[at + 1] = byte_t(t.minute);
        r[at + 2] = byte_t(t.second);
    }
    void unpack(byte_t const* r, timestamp::time& t) const { t = {r[at], r[at + 1], r[at + 2]}; }
    // fn(place, the part's unit) for each part.
    template <class Fn>
    void each_part(Fn&& fn) const
    {
        fn(read_place{at}, L", ч");
        fn(read_place{at + 1}, L", мин");
        fn(read_place{at + 2}, L", с");
    }
};

// A value kept in the record as another number: to(value) is packed by `inner`, and from(number)
// is what the number reads as (an enumeration by its module's code, seconds in tenths).
template <class Inner, class To, class From>
struct mapped {
    static constexpr bool placed = true;
    // Tools that set a number at its place see it as packed by hand.
    static constexpr bool indirect = true;
    Inner inner;
    To to;
    From from;
    template <class U, class M>
    void pack(U const& u, byte_t* r, M const& v) const
    {
        if constexpr (requires { inner.pack(u, r, to(v)); })
            inner.pack(u, r, to(v));
        else
            inner.pack(r, to(v));
    }
    template <class U, class M>
    void unpack(U const& u, byte_t const* r, M& v) const
    {
        unsigned raw = 0;
        if constexpr (requires { inner.unpack(u, r, raw); }) {
            if (!inner.has_place(u))
                return;
            inner.unpack(u, r, raw);
        } else {
            inner.unpack(r, raw);
        }
        v = from(raw);
    }
};

template <class Inner, class To, class From>
mapped<Inner, To, From> as(Inner inner, To to, From from)
{
    return {inner, to, from};
}

// The pack and unpack of a place that only adds to its inner codec what the read tells.
template <class Inner>
struct wrapped {
    static constexpr bool placed = true;
    static constexpr bool indirect = true;
    Inner inner;
    template <class U, class M>
    void pack(U const& u, byte_t* r, M const& v) const
    {
        if constexpr (requires { inner.pack(u, r, v); })
            inner.pack(u, r, v);
        else
            inner.pack(r, v);
    }
    template <class U, class M>
    void unpack(U& u, byte_t const* r, M& v) const
    {
        if constexpr (requires { inner.unpack(u, r, v); })
            inner.unpack(u, r, v);
        else
            inner.unpack(r, v);
    }
};

// A place whose read note the entry words itself: note(unit, held, written) is the note of a read
// that finds `held` there where a write gives `written` (a code its table lacks, say).
template <class Inner, class Note>
struct noted : wrapped<Inner> {
    Note note;
};

template <class Inner, class Note>
noted<Inner, Note> worded(Inner inner, Note note)
{
    return {{inner}, note};
}

// A place whose read note tells the numbers held and written only, not the value the document took
// (a code past its table, say, which the document takes as another).
template <class Inner>
struct bare : wrapped<Inner> {
    static constexpr bool tells_taken = false;
    template <class U>
    bool has_place(U const& u) const
    {
        if constexpr (requires { this->inner.has_place(u); })
            return this->inner.has_place(u);
        else
            return true;
    }
};

template <class Inner>
bare<Inner> untaken(Inner inner)
{
    return {{inner}};
}

// A place that moves with the unit's mode: where(unit) gives the codec of the place the unit's
// present mode keeps the value in, or none where that mode keeps it nowhere (the value is then
// neither packed nor read). A whole number keeps low..high wherever it is placed.
template <class Where>
struct moving {
    static constexpr bool placed = true;
    // Placed on some units only: tools that set a number at its place see it as packed by hand.
    static constexpr bool indirect = true;
    Where where;
    long long low = 0;
    long long high = -1;

    template <class U>
    bool has_place(U const& u) const
    {
        return bool(where(u));
    }
    template <class U, class M>
    void pack(U const& u, byte_t* r, M const& v) const
    {
        if (auto const c = where(u)) {
            if constexpr (requires { c->pack(u, r, v); })
                c->pack(u, r, v);
            else
                c->pack(r, v);
        }
    }
    template <class U, class M>
    void unpack(U const& u, byte_t const* r, M& v) const
    {
        if (auto const c = where(u)) {
            if constexpr (requires { c->unpack(u, r, v); })
                c->unpack(u, r, v);
            else
                c->unpack(r, v);
        }
    }
};

// What a record is packed and read under that the unit does not keep (the firmware, say): set by a
// packing_scope around the pack or unpack of the unit's record, and read there by the places it
// decides (none where no scope is open).
template <class Ctx>
Ctx const*& packing_context()
{
    thread_local Ctx const* on = nullptr;
    return on;
}

template <class Ctx>
class packing_scope {
public:
    explicit packing_scope(Ctx const& c) : outer_(packing_context<Ctx>()) { packing_context<Ctx>() = &c; }
    // The context must outlive the scope.
    explicit packing_scope(Ctx const&&) = delete;
    ~packing_scope() { packing_context<Ctx>() = outer_; }
    packing_scope(packing_scope const&) = delete;
    packing_scope& operator=(packing_scope const&) = delete;

private:
    Ctx const* outer_;
};

// A place the unit packs and reads by hand, its number worked out from more than the member (a
// kind's code from the kind and the mode, say): declared for the read, which compares it there.
// where(unit) gives its codec, or none where the unit's present mode keeps nothing of the member
// there; pack and unpack leave it to the unit.
template <class Where>
struct unit_packed {
    static constexpr bool placed = true;
    static constexpr bool indirect = true;
    Where where;
    long long low = 0;
    long long high = -1;

    template <class U>
    bool has_place(U const& u) const
    {
        return bool(where(u));
    }
    template <class U, class M>
    void pack(U const&, byte_t*, M const&) const
    {}
    template <class U, class M>
    void unpack(U const&, byte_t const*, M&) const
    {}
};

// A whole number kept in low..high there.
template <class Where>
unit_packed<Where> packed_by_unit(Where where, long long low = 0, long long high = -1)
{
    return {where, low, high};
}

// A place the unit packs and reads by hand where a context the unit does not keep (the settings of
// another unit, the firmware) decides it: where(unit, context) gives its codec, or none where that
// context keeps nothing of the member there. The read compares it where it is given the context.
template <class Ctx, class Where>
struct context_packed {
    static constexpr bool placed = true;
    static constexpr bool indirect = true;
    using context = Ctx;
    Where where_in;
    long long low = 0;
    long long high = -1;

    template <class U, class M>
    void pack(U const&, byte_t*, M const&) const
    {}
    template <class U, class M>
    void unpack(U const&, byte_t const*, M&) const
    {}
};

template <class Ctx, class Where>
context_packed<Ctx, Where> packed_in(Where where, long long low = 0, long long high = -1)
{
    return {where, low, high};
}

// A number placed by where(unit) that keeps low..high.
template <class Where>
moving<Where> moves(Where where, long long low = 0, long long high = -1)
{
    return {where, low, high};
}

// The place of a record codec, where it has one that keeps a number.
template <class Rec>
std::optional<read_place> place_of(Rec const& r)
{
    if constexpr (requires { r.place(); })
        return r.place();
    else if constexpr (
        std::is_same_v<
            Rec, u8> || std::is_same_v<Rec, chan8> || std::is_same_v<Rec, biased8> || std::is_same_v<Rec, tenths8>)
        return read_place{r.at, 0, 8};
    else if constexpr (std::is_same_v<Rec, u16>)
        return read_place{r.at, 0, 16};
    else if constexpr (std::is_same_v<Rec, bits>)
        return read_place{r.at, r.first, r.width};
    else
        return std::nullopt;
}

// The place of a codec on `u`: one that moves with the unit's mode where the mode keeps it.
template <class Rec, class U>
std::optional<read_place> place_of(Rec const& r, U const& u)
{
    if constexpr (requires { r.where(u); }) {
        auto const c = r.where(u);
        return c ? place_of(*c, u) : std::nullopt;
    } else if constexpr (requires { r.inner; }) {
        return place_of(r.inner, u);
    } else {
        return place_of(r);
    }
}

// A code of a table at its place in a record being packed: the codes of every row of the table
// there, in the table's order. Told, while a watch is set on the thread, by each entry whose value
// is a table's row (a kind, a type, a scale), so that a tool can find the codes of an image.
struct code_place {
    byte_t const* record;
    read_place place;
    std::vector<unsigned> codes;
    wchar_t const* key = nullptr;
    wchar_t const* caption = nullptr;
};

class code_watch {
public:
    virtual void code(code_place const& c) = 0;

protected:
    ~code_watch() = default;
};

// The watch set on this thread, if one is.
code_watch*& code_watcher();

// The number a row `m` is packed as at `rec` on `u`: by the codec's own mapping where it has one.
template <class Rec, class U, class M>
unsigned code_in(Rec const& rec, U const& u, M const& m)
{
    if constexpr (requires { rec.where(u); }) {
        auto const c = rec.where(u);
        return c ? code_in(*c, u, m) : raw_of(m);
    } else if constexpr (requires { rec.to(m); }) {
        return raw_of(rec.to(m));
    } else if constexpr (requires { rec.inner; }) {
        return code_in(rec.inner, u, m);
    } else {
        return raw_of(m);
    }
}

// Tells the watch the codes of the table of `M` at `rec`'s place on `u`, in the record `r`.
template <class M, class Rec, class U>
void tell_codes(code_watch& w, Rec const& rec, U const& u, byte_t const* r, wchar_t const* key, wchar_t const* caption)
{
    auto const p = place_of(rec, u);
    if (!p)
        return;
    std::vector<unsigned> codes;
    for (auto e = M::table().first; e != M::table().second; ++e) {
        try {
            codes.push_back(code_in(rec, u, M(e->value)));
        } catch (std::exception const&) {
            // A row this codec cannot write has no code here.
        }
    }
    w.code({r, *p, std::move(codes), key, caption});
}

} // namespace kit::fields
