#pragma once
// What a read takes otherwise than the controller holds it. Once a unit is read from its record,
// the unit is packed again over a copy of that record, and every place its field list declares
// (and every place it packs by hand and declares beside the list) is compared with the record
// that came. A place that differs is named in the read's notes by its field and item: what the
// controller held, what the document took, and what a write will give. Bytes no place declares
// are not compared.

#include "model/fields/list.hpp"
#include "model/fields/nodes.hpp"
#include "common/protocol.hpp"
#include "common/unit.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kit::fields {

// A place a unit packs by hand, under the key its field list gives the member: the note takes the
// caption that entry is named by. A place no entry of the list describes names its own caption.
struct hand_place {
    wchar_t const* key;
    read_place place;
    // An element of a repeated array: its index.
    int index = -1;
    wchar_t const* caption = nullptr;
};

// The protocol of the read running on this thread, if one does: a unit taken from its record says
// there what the read could not keep. A list's read sets it while it takes its items.
protocol* reading();

class read_scope {
public:
    explicit read_scope(protocol& p);
    ~read_scope();
    read_scope(read_scope const&) = delete;
    read_scope& operator=(read_scope const&) = delete;

private:
    protocol* outer_;
};

// The number a place holds in a record.
unsigned long read_bits(byte_t const* r, unsigned len, read_place const& p);

// One place that differs.
struct read_difference {
    std::wstring key;
    // The caption of the entry (or hand place); empty where it names none.
    std::wstring caption;
    int index = -1;
    unsigned long held = 0;
    unsigned long written = 0;
    // The value the document took, as its page shows it; empty where the place is packed by hand.
    std::wstring taken;
    // A text or a real: what the place held and what a write gives, as shown (the numbers above are
    // then not used).
    std::wstring held_shown, written_shown;
    bool is_text = false;
    // The unit took what it cannot write back at all: no place is compared.
    bool unwritable = false;
    // The note as the entry words it; empty: the common wording.
    std::wstring note;
    // The entry's note gives neither number: the comparison of the whole read tells the bytes.
    bool bytes_left = false;
    // The record read and the place in it: the bytes a note of this difference names.
    byte_t const* record = nullptr;
    read_place place{0, 0, 0};
};

// A note an entry words itself, where it gives neither the number held nor the one written (a
// codec's note may give a plain text instead, which names both).
struct read_wording {
    std::wstring text;
    bool gives_numbers = true;
};

// A real as a page shows it ("0,5").
std::wstring number_text(double v);

// The note of one difference on `item`: "<item>: в контроллере поле «<caption>» задано числом
// <held>, считано как <taken>; при записи будет <written>". Where a read runs, the bytes of the
// place are then named: the comparison of the whole read does not tell them again.
std::wstring read_note(unit const& item, read_difference const& d);
// Marks the bytes of the difference's place as named by a note of the read, for a note worded
// otherwise than read_note's.
void name_read_bytes(read_difference const& d);

// Adds the notes to the protocol the read runs on, if a read runs (reading()), each once.
void add_read_notes(unit const& item, std::vector<read_difference> const& found);
void add_read_notes(std::vector<std::wstring> notes);

namespace read_detail {

struct walk_state {
    byte_t const* came;
    byte_t const* again;
    unsigned len;
    std::vector<read_difference>* found;
    // The context the read runs in, for places it decides (see context_packed).
    void const* ctx = nullptr;
    std::type_info const* ctx_type = nullptr;
};

template <class Ctx>
Ctx const* context_of(walk_state const& s)
{
    return s.ctx_type && *s.ctx_type == typeid(Ctx) ? static_cast<Ctx const*>(s.ctx) : nullptr;
}

inline std::wstring joined(std::wstring const& prefix, wchar_t const* key)
{
    return prefix.empty() ? std::wstring(key ? key : L"") : prefix + L"/" + (key ? key : L"");
}

template <class M>
std::wstring taken_text(M const& m)
{
    if constexpr (is_tagged<M>::value)
        return L"«" + m.title() + L"»";
    else if constexpr (std::is_integral_v<M>)
        return std::to_wstring(m);
    else if constexpr (std::is_floating_point_v<M>)
        return number_text(double(m));
    else
        return {};
}

inline std::wstring caption_text(wchar_t const* c)
{
    return c ? c : L"";
}
inline std::wstring caption_text(std::wstring c)
{
    return c;
}

// The entry's own note on the difference last found.
inline void take_note(read_difference& d, std::wstring note)
{
    d.note = std::move(note);
}
inline void take_note(read_difference& d, read_wording w)
{
    d.note = std::move(w.text);
    d.bytes_left = !w.gives_numbers;
}

// Whether the place differs; records the difference. The key and the value taken are made only
// then: key(), caption() and taken().
template <class Key, class Caption, class Taken>
bool differs(walk_state& s, read_place const& p, unsigned base, Key&& key, Caption&& caption, int index, Taken&& taken)
{
    read_place const at{p.at + base, p.first, p.width};
    unsigned long const held = read_bits(s.came, s.len, at), written = read_bits(s.again, s.len, at);
    if (held == written)
        return false;
    read_difference d;
    d.key = key();
    d.caption = caption_text(caption());
    d.index = index;
    d.held = held;
    d.written = written;
    d.taken = taken();
    d.record = s.came;
    d.place = at;
    s.found->push_back(std::move(d));
    return true;
}

template <class U, class... F>
void walk_all(list<F...> const& l, U const& u, unsigned base, std::wstring const& prefix, int index, walk_state& s);

template <class E, class U>
void walk(E const&, U const&, unsigned, std::wstring const&, int, walk_state&)
{}

// A text compares by what its field gives back when read, in the characters the controller shows: a
// blank and the end of the text, or a letter and its twin, are alike.
template <class Codec>
bool text_differs(walk_state& s, Codec const& t, unsigned base, std::wstring key, wchar_t const* caption, int index)
{
    if (base + t.at + t.width > s.len)
        return false;
    std::wstring held, written;
    t.unpack(s.came + base, held);
    t.unpack(s.again + base, written);
    if (same_text(held, written, t.width))
        return false;
    read_difference d;
    d.key = std::move(key);
    if (caption)
        d.caption = caption;
    d.index = index;
    d.held_shown = held;
    d.written_shown = written;
    d.is_text = true;
    d.record = s.came;
    d.place = {base + t.at, 0, int(8 * t.width)};
    s.found->push_back(std::move(d));
    return true;
}

// A real compares at the model's step, as the document keeps it.
inline bool real_differs(walk_state& s, unsigned at, std::wstring key, wchar_t const* caption, int index,
                         std::wstring taken)
{
    if (at + 4 > s.len)
        return false;
    // The same bits are no difference: a NaN a unit out of use keeps among them.
    if (std::equal(s.came + at, s.came + at + 4, s.again + at))
        return false;
    float const held = unpack_float(s.came + at), written = unpack_float(s.again + at);
    if (real_eq(held, written))
        return false;
    read_difference d;
    d.key = std::move(key);
    if (caption)
        d.caption = caption;
    d.index = index;
    d.taken = std::move(taken);
    d.held_shown = number_text(double(held));
    d.written_shown = number_text(double(written));
    d.record = s.came;
    d.place = {at, 0, 32};
    s.found->push_back(std::move(d));
    return true;
}

// A member at the place `rec` gives it on `u`.
template <class B, class M, class Rec, class Form, class Eq, class Gate, class Codec, class U>
void walk_at(member<B, M, Rec, Form, Eq, Gate> const& f, Codec const& rec, U const& u, unsigned base,
             std::wstring const& prefix, int index, walk_state& s)
{
    if constexpr (requires { typename Codec::context; }) {
        if (auto const* ctx = context_of<typename Codec::context>(s))
            if (auto const c = rec.where_in(u, *ctx))
                walk_at(f, *c, u, base, prefix, index, s);
    } else if constexpr (requires { rec.where(u); }) {
        if (auto const c = rec.where(u))
            walk_at(f, *c, u, base, prefix, index, s);
    } else if constexpr (std::is_same_v<M, std::wstring> && requires { rec.width; }) {
        text_differs(s, rec, base, joined(prefix, f.key), f.cap.label, index);
    } else if constexpr (std::is_same_v<Codec, f32> || std::is_same_v<Codec, real32> || requires { rec.in_use(u); }) {
        real_differs(s, base + rec.at, joined(prefix, f.key), f.cap.label, index, taken_text(u.*f.ptr));
    } else if constexpr (requires { rec.each_place(u, s.came, [](read_place, wchar_t const*, int) {}); }) {
        // Each place the record holds by the caption and index the codec gives it.
        rec.each_place(u, s.came + base, [&](read_place const& p, wchar_t const* label, int at) {
            differs(
                s, p, base, [&] { return joined(prefix, f.key); }, [&] { return label; }, at < 0 ? index : at,
                [] { return std::wstring(); });
        });
    } else if constexpr (requires { rec.each_part([](read_place, wchar_t const*) {}); }) {
        // Each part by the entry's caption (or the one the codec gives its parts) and the part's
        // unit.
        wchar_t const* label = f.cap.label;
        if constexpr (requires { rec.parts_label; })
            label = rec.parts_label;
        rec.each_part([&](read_place const& p, wchar_t const* unit) {
            differs(
                s, p, base, [&] { return joined(prefix, f.key); },
                [&] { return label ? std::wstring(label) + unit : std::wstring(); }, index,
                [] { return std::wstring(); });
        });
    } else if constexpr (requires { Codec::tells_taken; }) {
        std::size_t const before = s.found->size();
        walk_at(f, rec.inner, u, base, prefix, index, s);
        for (auto i = before; i < s.found->size(); ++i)
            (*s.found)[i].taken.clear();
    } else if constexpr (requires { rec.note; }) {
        std::size_t const before = s.found->size();
        walk_at(f, rec.inner, u, base, prefix, index, s);
        if (s.found->size() > before) {
            auto& d = s.found->back();
            take_note(d, rec.note(u, d.held, d.written));
        }
    } else if constexpr (Codec::placed && !std::is_same_v<M, bool>) {
        if (auto const p = place_of(rec, u))
            differs(
                s, *p, base, [&] { return joined(prefix, f.key); }, [&] { return f.cap.label; }, index,
                [&] { return taken_text(u.*f.ptr); });
    }
}

template <class B, class M, class Rec, class Form, class Eq, class Gate, class U>
requires std::is_base_of_v<B, U>
void walk(member<B, M, Rec, Form, Eq, Gate> const& f, U const& u, unsigned base, std::wstring const& prefix, int index,
          walk_state& s)
{
    walk_at(f, f.rec, u, base, prefix, index, s);
}

// Numbers a byte each, by the array's caption and the element's index.
template <class B, class A, class U>
requires std::is_base_of_v<B, U>
void walk(repeated_node<B, A> const& r, U const& u, unsigned base, std::wstring const& prefix, int, walk_state& s)
{
    if (!r.byte_at)
        return;
    for (unsigned i = 0; i < unsigned(std::size(u.*r.ptr)); ++i)
        differs(
            s, read_place{*r.byte_at + i}, base, [&] { return joined(prefix, r.tag); }, [&] { return r.cap.label; },
            int(i), [] { return std::wstring(); });
}

// A place the unit's mode leaves empty, by its caption.
template <class Where, class U>
void walk(blank_node<Where> const& b, U const& u, unsigned base, std::wstring const& prefix, int index, walk_state& s)
{
    if (auto const c = b.where(u))
        if (auto const p = place_of(*c, u))
            if (differs(
                    s, *p, base, [&] { return prefix; }, [&] { return b.label; }, index,
                    [] { return std::wstring(); })) {
                if constexpr (requires { c->note; }) {
                    auto& d = s.found->back();
                    take_note(d, c->note(u, d.held, d.written));
                }
            }
}

template <class U, class... F>
void walk(child_node<F...> const& c, U const& u, unsigned base, std::wstring const& prefix, int index, walk_state& s)
{
    walk_all(c.entries, u, base, joined(prefix, c.key), index, s);
}

template <class B, class S, class Gate, class U, class... F>
requires std::is_base_of_v<B, U>
void walk(part_node<B, S, Gate, F...> const& p, U const& u, unsigned base, std::wstring const& prefix, int index,
          walk_state& s)
{
    walk_all(p.entries, u.*p.ptr, base + p.base, joined(prefix, p.key), index, s);
}

template <class B, class A, class U, class... F>
requires std::is_base_of_v<B, U>
void walk(items_node<B, A, F...> const& p, U const& u, unsigned base, std::wstring const& prefix, int, walk_state& s)
{
    auto const& arr = u.*p.ptr;
    for (std::size_t i = 0; i < std::size(arr); ++i)
        walk_all(p.entries, arr[i], unsigned(base + p.base + i * p.stride), joined(prefix, p.tag), int(i), s);
}

// A placed counted array: every element at its place, by its index.
template <class B, class A, class N, class Gate, class U, class... F>
requires std::is_base_of_v<B, U>
void walk(counted_node<B, A, N, struct_element<F...>, Gate> const& c, U const& u, unsigned base,
          std::wstring const& prefix, int, walk_state& s)
{
    if (!c.base)
        return;
    auto const& arr = u.*c.ptr;
    for (std::size_t i = 0; i < std::size(arr); ++i)
        walk_all(c.elem.entries, arr[i], unsigned(base + *c.base + i * c.stride), joined(prefix, c.tag), int(i), s);
}

template <class Where, class Gate, class U, class... F>
void walk(only_node<Where, Gate, F...> const& o, U const& u, unsigned base, std::wstring const& prefix, int index,
          walk_state& s)
{
    // The entries of another kind of item are not packed on this one.
    if (o.where(u))
        walk_all(o.entries, u, base, o.name ? joined(prefix, o.name) : prefix, index, s);
}

template <class U, class... F>
void walk_all(list<F...> const& l, U const& u, unsigned base, std::wstring const& prefix, int index, walk_state& s)
{
    for_each(l.items, [&](auto const& f) { walk(f, u, base, prefix, index, s); });
}

// The caption of the entry under `key` ("trend/period" below a part or a child), where one names it.
template <class... F>
wchar_t const* caption_in(list<F...> const& l, std::wstring const& prefix, std::wstring const& key);

template <class E>
wchar_t const* caption_of(E const&, std::wstring const&, std::wstring const&)
{
    return nullptr;
}

template <class B, class M, class Rec, class Form, class Eq, class Gate>
wchar_t const* caption_of(member<B, M, Rec, Form, Eq, Gate> const& f, std::wstring const& prefix,
                          std::wstring const& key)
{
    return f.key && joined(prefix, f.key) == key ? f.cap.label : nullptr;
}

template <class B, class A>
wchar_t const* caption_of(repeated_node<B, A> const& r, std::wstring const& prefix, std::wstring const& key)
{
    return joined(prefix, r.tag) == key ? r.cap.label : nullptr;
}

template <class... F>
wchar_t const* caption_of(child_node<F...> const& c, std::wstring const& prefix, std::wstring const& key)
{
    return caption_in(c.entries, joined(prefix, c.key), key);
}

template <class B, class S, class Gate, class... F>
wchar_t const* caption_of(part_node<B, S, Gate, F...> const& p, std::wstring const& prefix, std::wstring const& key)
{
    return caption_in(p.entries, joined(prefix, p.key), key);
}

template <class B, class A, class... F>
wchar_t const* caption_of(items_node<B, A, F...> const& p, std::wstring const& prefix, std::wstring const& key)
{
    return caption_in(p.entries, joined(prefix, p.tag), key);
}

template <class Where, class Gate, class... F>
wchar_t const* caption_of(only_node<Where, Gate, F...> const& o, std::wstring const& prefix, std::wstring const& key)
{
    return caption_in(o.entries, o.name ? joined(prefix, o.name) : prefix, key);
}

template <class B, class A, class N, class Gate, class... F>
wchar_t const* caption_of(counted_node<B, A, N, struct_element<F...>, Gate> const& c, std::wstring const& prefix,
                          std::wstring const& key)
{
    return caption_in(c.elem.entries, joined(prefix, c.tag), key);
}

template <class... F>
wchar_t const* caption_in(list<F...> const& l, std::wstring const& prefix, std::wstring const& key)
{
    wchar_t const* found = nullptr;
    for_each(l.items, [&](auto const& f) {
        if (!found)
            found = caption_of(f, prefix, key);
    });
    return found;
}

} // namespace read_detail

// The places of `l` (from `base` of the record) and the hand places where `again`, the unit packed
// again over a copy of `came`, differs from `came`; the places a context decides, where `ctx` is
// given that context.
template <class U, class... F>
std::vector<read_difference> read_differences(list<F...> const& l, U const& u, byte_t const* came, byte_t const* again,
                                              unsigned len, unsigned base = 0, std::span<hand_place const> by_hand = {},
                                              void const* ctx = nullptr, std::type_info const* ctx_type = nullptr)
{
    std::vector<read_difference> found;
    read_detail::walk_state s{came, again, len, &found, ctx, ctx_type};
    read_detail::walk_all(l, u, base, std::wstring(), -1, s);
    for (auto const& h : by_hand)
        read_detail::differs(
            s, h.place, base, [&] { return std::wstring(h.key); },
            [&] { return h.caption ? h.caption : read_detail::caption_in(l, std::wstring(), h.key); }, h.index,
            [] { return std::wstring(); });
    return found;
}

// What `u`, read from `came` (`len` bytes), does not give back: the unit is packed again by
// pack(copy_of_came) and the places are compared. A unit that cannot pack what it took gives one
// difference, `unwritable`.
template <class U, class Pack, class... F>
std::vector<read_difference> unkept(list<F...> const& l, U const& u, void const* came, unsigned len, Pack&& pack,
                                    std::span<hand_place const> by_hand = {}, unsigned base = 0,
                                    void const* ctx = nullptr, std::type_info const* ctx_type = nullptr)
{
    if (!came || len == 0)
        return {};
    byte_t const* const from = static_cast<byte_t const*>(came);
    // Room past the record for a unit that packs a longer record than the read takes; only the
    // record's own bytes are compared.
    std::vector<byte_t> again(len + 1024);
    std::copy(from, from + len, again.begin());
    try {
        pack(again.data());
    } catch (std::exception const&) {
        read_difference d;
        d.unwritable = true;
        return {d};
    }
    return read_differences(l, u, from, again.data(), len, base, by_hand, ctx, ctx_type);
}

// The rule, where a read runs: what `u` does not give back of `came` is noted by its field and item.
template <class U, class Pack, class... F>
void name_unkept(unit const& item, list<F...> const& l, U const& u, void const* came, unsigned len, Pack&& pack,
                 std::span<hand_place const> by_hand = {}, unsigned base = 0)
{
    if (!reading())
        return;
    auto const found = unkept(l, u, came, len, pack, by_hand, base);
    if (!found.empty())
        add_read_notes(item, found);
}

// The same where `ctx` decides some places (see context_packed).
template <class U, class Ctx, class Pack, class... F>
void name_unkept_in(unit const& item, list<F...> const& l, U const& u, Ctx const& ctx, void const* came, unsigned len,
                    Pack&& pack)
{
    if (!reading())
        return;
    auto const found = unkept(l, u, came, len, pack, {}, 0, &ctx, &typeid(Ctx));
    if (!found.empty())
        add_read_notes(item, found);
}

} // namespace kit::fields
