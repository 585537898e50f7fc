/*
 * Converts output algorithms and formulas between their objects, their texts and their packed
 * bytes. Texts are read through out_grammars.hpp, and its logic_text_error is rethrown as the
 * error type of the class concerned. In packed form an algorithm argument is a one-byte code and a
 * formula term is a single bit. Where a bus input lies in either depends on the boards the device
 * has, so packing and unpacking have to see the same board configuration.
 */
#include "out_logic.hpp"

#include "channel.hpp"
#include "family42/analog_input.hpp"
#include "model/limits42.hpp"
#include "korda77.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "outputs.hpp"
#include "model/names.hpp"
#include "out_grammars.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77 {

using family42::analog_input;
using family42::input;
using family42::limit_definition;

namespace {

// A place is a bit position in a packed group, whereas a slot is an index into the bytes of an
// unpacked one. The two numberings differ and are joined only in formula_places.
constexpr unsigned FIRST_OUTPUT_PLACE = map.formula.output_place, FIRST_TIMER_PLACE = map.formula.timer_place,
                   FIRST_NET_PLACE = map.formula.net_place;
constexpr unsigned FIRST_TIMER_SLOT = map.formula.timer_slot, FIRST_NET_SLOT = map.formula.net_slot;

bool contact_board(korda77 const& dev, unsigned m)
{
    return dev.inps()[m].is_dsc();
}

// The first place of an expansion board m (4-6): two per input.
unsigned bus_start(korda77 const& dev, unsigned m)
{
    // A contact board at index 6 starts at a place of its own; otherwise boards follow each other
    // at two places per input. The subtraction is unsigned, so m must not be below own_boards, and
    // callers sort out the own boards first.
    return m == 6 && contact_board(dev, 6)
               ? map.formula.wide_place
               : map.formula.bus_place + 2 * map.counts.bus_board_inputs * (m - map.counts.own_boards);
}

// An input whose set point H has a place of its own: an analog input that measures.
bool measuring(input const& in)
{
    // The cast gives null for an input that is not analog, which then counts as not measuring.
    auto const* a = dynamic_cast<analog_input const*>(&in);
    return a && !a->is_out_channel();
}

} // namespace

// Algorithms -----------------------------------------------------------------------------------

std::wstring out_algo_block::argument::str(unsigned count) const
{
    if (channel == 0)
        return L"0";
    std::wstring const prefix = invert ? L"не " : L"";
    // The member named channel hides the class of that name here, so the word class is needed to
    // reach the type. The subtraction relies on the zero test above.
    class channel const ch(int(channel - 1));
    if (ch.is_alg())
        return prefix + algo_block_name(unsigned(ch.number() - channel::ALGS), count);
    if (ch.is_net())
        return prefix + channel::net_name(ch.number() - channel::NETS);
    std::wstring const name = ch.global_name();
    // Returns before the prefix is used, so a nameless channel leaves no lone "не" in the text.
    if (name.empty())
        return {};
    // L is tested first, so an argument with both bits set reads as L.
    if (limits & 1)
        return prefix + name + limit_definition::str(limit_definition::L);
    if (limits & 2)
        return prefix + name + limit_definition::str(limit_definition::H);
    return prefix + name;
}

std::wstring out_algo_block::str(unsigned k, unsigned count) const
{
    if (!in_use())
        return {};
    return (boost::wformat(L"%s(%s %s %s); ") % algo_block_name(k, count) % args[0].str(count) % type.tag()
            % args[1].str(count))
        .str();
}

// The text is parsed into a separate algorithm of the same size and assigned only afterwards, so a
// text that throws leaves this one as it was.
void out_algo::set_str(std::wstring const& text)
{
    if (text.empty())
        clear();
    else
        *this = ::korda77::parse_out_algo(text, count_);
}

// Blocks that the text does not mention keep their defaults, since the result starts empty and is
// filled by block index.
out_algo parse_out_algo(std::wstring const& text, unsigned count)
{
    out_algo a;
    a.resize(count);
    try {
        for (auto const& b : parse_algo_text(text, a.size())) {
            out_algo::block& to = a[b.index];
            to.type = tagged_enum<algo_type_definition>(b.type);
            for (unsigned k = 0; k < 2; ++k)
                to.args[k] = {b.args[k].value, b.args[k].limits, b.args[k].inverted};
        }
    } catch (logic_text_error const& e) {
        throw out_algo::error(e.message());
    }
    return a;
}

// The inverse of algo_argument. Code 0 means no channel, and is also the answer for an input or
// output the device does not have.
unsigned algo_code(out_algo::block::argument const& a, korda77 const& dev)
{
    if (a.channel == 0)
        return 0;
    channel const ch(int(a.channel - 1));
    if (ch.is_inp()) {
        auto const pos = ch.input_position(dev);
        input const* in = ch.inp(dev);
        if (!pos || !in)
            return 0;
        auto const [m, i] = *pos;
        // Inputs of the own boards have one code each, the place counted across the boards plus 1.
        if (m < modif::INT_INP_MODULE_CNT)
            return 1 + map.counts.board_inputs * m + i;
        // A bus input owns two codes, and only set point H of a measuring input takes the second.
        // Input 3 of a board gets start + 7 normally and start + 8 for H.
        bool const high = (a.limits & 2) && measuring(*in);
        return 1 + bus_start(dev, m) + 2 * i + (high ? 1 : 0);
    }
    if (ch.is_out()) {
        // Only outputs from pure_outs_start on have a code. They are renumbered from there, so the
        // first of them always gets first_module_output.
        output const* o = ch.out(dev);
        unsigned const first = dev.outs().pure_outs_start();
        return o && o->num() >= first ? unsigned(map.ids.first_module_output) + o->num() - first : 0;
    }
    // These codes are the channel id itself, without the 1 that is added to input places.
    if (ch.is_tmr() || ch.is_net() || ch.is_alg())
        return unsigned(ch.number());
    return 0;
}

out_algo::block::argument algo_argument(unsigned code, korda77 const& dev)
{
    out_algo::block::argument a;
    if (code == 0 || code >= unsigned(channel::END))
        return a;
    unsigned const bus = map.formula.bus_place, wide = map.formula.wide_place;
    unsigned const per_board = 2 * map.counts.bus_board_inputs;
    // On the own boards place and id coincide, and code and argument both add 1, so the code is
    // taken over unchanged.
    if (code <= bus) {
        a.channel = code;
        return a;
    }
    if (code <= map.formula.output_place) {
        unsigned const p = code - 1;
        // Finds the board that owns the place. A contact board at index 4 claims everything below
        // the wide start and one at index 6 everything from it on, because each of them reaches
        // into the places of the middle board; otherwise plain division decides.
        unsigned const m = p < wide && contact_board(dev, 4)    ? 4
                           : p >= wide && contact_board(dev, 6) ? 6
                                                                : (p - bus) / per_board + map.counts.own_boards;
        // Two places share one input, so p = bus + 7 belongs to bus input 3. The parity of p later
        // picks L or H, which needs bus_place to be even.
        int const id = int(map.counts.own_inputs) + int(p - bus) / 2;
        a.channel = std::uint32_t(id + 1);
        // Only a measuring input has set points; a contact input takes the first of its places.
        input const* in = channel(id).inp(dev);
        if (!contact_board(dev, m) && in && measuring(*in))
            a.limits = std::uint8_t(1u << (p % 2));
        return a;
    }
    // Past the input places the code is an id, so adding 1 gives the argument form.
    a.channel = code + 1;
    return a;
}

void out_algo::pack(std::uint8_t* buf, std::size_t length, korda77 const& dev) const
{
    // A block takes its kind and both negations from the first byte and its two argument codes
    // from the next two. A block that does not fit whole into length is not written.
    for (unsigned k = 0; k < count_ && BLOCK_SIZE * (k + 1) <= length; ++k) {
        block const& b = blocks_[k];
        std::uint8_t* r = buf + BLOCK_SIZE * k;
        put_bits(r[0], 0, 3, checked(b.type));
        put_bit(r[0], 6, b.args[0].invert);
        put_bit(r[0], 7, b.args[1].invert);
        r[1] = std::uint8_t(algo_code(b.args[0], dev));
        r[2] = std::uint8_t(algo_code(b.args[1], dev));
    }
}

void out_algo::unpack(std::uint8_t const* buf, std::size_t length, korda77 const& dev)
{
    // Every block is reset, even those past count_, so a short buffer leaves empty blocks and no
    // old ones.
    for (auto& b : blocks_)
        b = block();
    for (unsigned k = 0; k < count_ && BLOCK_SIZE * (k + 1) <= length; ++k) {
        std::uint8_t const* r = buf + BLOCK_SIZE * k;
        block& b = blocks_[k];
        b.type = tagged_enum<algo_type_definition>(get_bits(r[0], 0, 3));
        for (unsigned j = 0; j < 2; ++j) {
            b.args[j] = algo_argument(r[1 + j], dev);
            // An argument of no channel is "0" in the text, whatever its negation.
            b.args[j].invert = b.args[j].channel != 0 && get_bit(r[0], 6 + int(j));
        }
        // A block of two "0" is none, whatever its kind, as its text shows.
        if (!b.in_use())
            b = block();
    }
}

// Formulas -------------------------------------------------------------------------------------

void out_formula::clear()
{
    // Also restores the full length BR_LEN of each group, which unpack needs for its indexing. The
    // formula type is not touched.
    for (auto& g : groups_)
        g.assign(BR_LEN, 0);
}

bool out_formula::empty() const
{
    return std::all_of(std::begin(groups_), std::end(groups_), [](auto const& g) {
        return std::all_of(g.begin(), g.end(), [](std::uint8_t b) { return !b; });
    });
}

std::wstring out_formula::str() const
{
    family42::formula_operators const words(type_.value());
    std::wstring texts[BR_COUNT];
    for (unsigned g = 0; g < BR_COUNT; ++g) {
        std::wstring const& word = g == 0 ? words.group1 : words.group2;
        std::wstring terms;
        auto add = [&](std::wstring const& t) { terms += (terms.empty() ? L"" : L" " + word + L" ") + t; };
        // The second bound is needed because a group can be replaced from outside by a vector of
        // another length.
        for (unsigned s = 0; s < groups_[g].size() && s < BR_LEN; ++s) {
            std::uint8_t const b = groups_[g][s];
            if (!b)
                continue;
            std::wstring const name = channel(channel::number(int(s))).global_name();
            // SELF hides the set points of the same slot. Without it, a slot with both LOW and
            // HIGH gives two terms joined by the group's word.
            if (b & SELF) {
                add(name);
                continue;
            }
            if (b & LOW)
                add(name + limit_definition::str(limit_definition::L));
            if (b & HIGH)
                add(name + limit_definition::str(limit_definition::H));
        }
        // An empty group is written as (0), so even an empty formula yields a text with both
        // brackets.
        texts[g] = L"(" + (terms.empty() ? std::wstring(L"0") : terms) + L")";
    }
    return texts[0] + L" " + words.join + L" " + texts[1];
}

// The current type goes to the parser because the joining words depend on it. An empty text clears
// the groups and keeps the type, and a failed parse changes nothing.
void out_formula::set_str(std::wstring const& text)
{
    if (text.empty())
        clear();
    else
        *this = ::korda77::parse_out_formula(text, type_);
}

out_formula parse_out_formula(std::wstring const& text, formula_type type)
{
    out_formula f;
    f.set_type(type);
    try {
        formula_groups groups = parse_formula_text(text, type.value());
        for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
            f[g] = std::move(groups[g]);
    } catch (logic_text_error const& e) {
        throw out_formula::error(e.message());
    }
    return f;
}

namespace {

// Where the bits of a group's slots lie in its 216 places, on the device's present boards.
struct formula_place {
    unsigned slot;
    // One bit of the slot byte. A measuring bus input has two entries with the same slot, one for
    // LOW and one for HIGH.
    std::uint8_t flag;
    unsigned place;
};

std::vector<formula_place> formula_places(korda77 const& dev)
{
    std::vector<formula_place> out;
    auto const& inps = dev.inps();
    // A board of twelve contact inputs in the first or third bus position takes the second one's
    // places.
    bool const wide = contact_board(dev, 4) || contact_board(dev, 6);
    // The middle bus board is skipped when a neighbour covers its places; otherwise two inputs
    // would share the same bits.
    for (unsigned m = 0; m < modif::INP_MODULE_CNT; ++m) {
        auto const& board = inps[m];
        if (m == 5 && wide)
            continue;
        for (unsigned i = 0; i < board.size(); ++i) {
            input const* in = board.at(i);
            if (!in)
                continue;
            unsigned const slot = unsigned(channel(*in).number());
            if (m < modif::INT_INP_MODULE_CNT) {
                out.push_back({slot, out_formula::SELF, map.counts.board_inputs * m + i});
                continue;
            }
            unsigned const first = bus_start(dev, m) + 2 * i;
            // A contact input uses only the first of its two places, and the second gets no entry.
            // A measuring input 3 has LOW at start + 6 and HIGH at start + 7.
            if (board.is_dsc() || in->is_dsc(false)) {
                out.push_back({slot, out_formula::SELF, first});
            } else {
                out.push_back({slot, out_formula::LOW, first});
                out.push_back({slot, out_formula::HIGH, first + 1});
            }
        }
    }
    // Outputs, timers and network channels are listed in full whatever the device has fitted, as
    // their places do not depend on the boards.
    for (unsigned k = 0; k < outputs::MAX_OUTPUTS; ++k)
        out.push_back({unsigned(channel::OUTPUTS) + k, out_formula::SELF, FIRST_OUTPUT_PLACE + k});
    for (unsigned n = 0; n < family77::timer_list::MAX_TIMERS; ++n)
        out.push_back({FIRST_TIMER_SLOT + n, out_formula::SELF, FIRST_TIMER_PLACE + n});
    for (unsigned j = 0; j < korda77::NET_COUNT; ++j)
        out.push_back({FIRST_NET_SLOT + j, out_formula::SELF, FIRST_NET_PLACE + j});
    return out;
}

// The 216 places of a group fill 27 bytes, and every place in the list has to stay below that
// limit.
constexpr unsigned GROUP_BYTES = out_formula::PACKED_SIZE / out_formula::BR_COUNT;

} // namespace

// Bits are only set here and never cleared, so the buffer has to arrive zeroed. Place 77 goes to
// byte 9, bit 5. Terms on a slot without a place on the present boards are left out.
void out_formula::pack(std::uint8_t* buf, std::size_t length, korda77 const& dev) const
{
    auto const places = formula_places(dev);
    for (unsigned g = 0; g < BR_COUNT && GROUP_BYTES * (g + 1) <= length; ++g) {
        std::uint8_t* r = buf + GROUP_BYTES * g;
        for (auto const& p : places)
            if (p.slot < groups_[g].size() && (groups_[g][p.slot] & p.flag))
                put_bit(r[p.place / 8], int(p.place % 8), true);
    }
}

// Clearing first gives both groups their full length, so the slots can be indexed directly. Bits
// at places that the present boards do not use are ignored, and a group that does not fit whole
// into length stays empty.
void out_formula::unpack(std::uint8_t const* buf, std::size_t length, korda77 const& dev)
{
    clear();
    auto const places = formula_places(dev);
    for (unsigned g = 0; g < BR_COUNT && GROUP_BYTES * (g + 1) <= length; ++g) {
        std::uint8_t const* r = buf + GROUP_BYTES * g;
        for (auto const& p : places)
            if (get_bit(r[p.place / 8], int(p.place % 8)))
                groups_[g][p.slot] |= p.flag;
    }
}

} // namespace korda77
