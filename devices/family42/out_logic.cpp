/*
 * Turns the two kinds of switching condition, logic-block algorithms and two-group channel
 * formulas, into texts and controller bytes and reads the bytes back. An operand travels as
 * channel number plus one with a set point mask; algo_code() and algo_operand() translate it by
 * the sections of the profile's layout and the boards fitted. A formula keeps flags per channel,
 * and formula_layout() maps them to record bits for packing, unpacking and unheld() alike. The
 * device's boards have to be current before packing or unpacking, because one code or bit means
 * different inputs on different boards. Texts with channels need set_words() first.
 */
#include "family42/out_logic.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "model/limits42.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/profile.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

#include <stdexcept>

namespace kit::family42 {

namespace {

// Offset within a pair of codes: 1 for the high set point, 0 for the low one and also for no set
// point, so the last two share a code.
unsigned high_bit(std::uint8_t mask)
{
    return (mask & out_formula::HIGH) ? 1 : 0;
}

// An input that the algorithm codes give two codes: an analog input that measures.
bool two_codes(input const& in)
{
    auto const* a = dynamic_cast<analog_input const*>(&in);
    return a && !a->is_out_channel();
}

// The codes of module g read as one per input when the module holds the board of twelve contact
// inputs (for module 1 also when that board comes from the expansion bus).
bool contact_board(device_model const& dev, unsigned g)
{
    return g < dev.inps().size() && dev.inps()[g].is_dsc();
}

} // namespace

// Algorithms -----------------------------------------------------------------------------------

unsigned algo_code(out_algo::operand const& op, device_model const& dev)
{
    if (op.code <= 0)
        return 0;
    output_layout const& l = dev.profile().outputs_layout;
    output_layout::sections const& c = l.codes;
    numbering const& nb = dev.profile().channels;
    channel const ch(op.code - 1, nb);
    int const n = ch.number();
    if (ch.is_inp()) {
        input const* in = ch.inp(dev);
        if (!in)
            return 0;
        unsigned const m = unsigned(n / nb.board_inputs), i = unsigned(n % nb.board_inputs);
        // With a tail section, inputs of the second board from index 8 on have codes apart from
        // the board's own: index 10 gives inputs_tail + 2. This has to come before the general
        // rule, which would place them among the 16 codes of a board.
        if (c.inputs_tail && m == 1 && i >= 8)
            return c.inputs_tail + (i - 8);
        // A board owns 16 codes. One code per input gives 16 * m + i, two per input give 16 * m +
        // 2 * i plus the high bit. Board 1, input 3, high set point: 19, then 19 + 3 + 1 = 23,
        // returned as 24, since code 0 is kept for no operand.
        unsigned base = 16 * m + i;
        if (two_codes(*in) || (l.two_code_dsc && !contact_board(dev, m)))
            base += i + high_bit(op.mask);
        return base + 1;
    }
    if (ch.is_calc())
        return c.calcs + 2 * ch.index() + high_bit(op.mask);
    if (ch.is_out())
        return ch.out(dev) ? c.outputs[ch.out_module()] + ch.out_index() : 0;
    if (ch.is_tmr())
        return c.timers ? c.timers + ch.index() : 0;
    if (ch.is_net())
        return c.nets + ch.index();
    if (ch.is_alg())
        return c.algs + ch.index();
    return 0;
}

// Walks the sections in ascending order, taking the start of the next one as the end of each, so
// the profile's section starts have to ascend. The tail is tested first because its codes stand
// for board inputs wherever they lie.
out_algo::operand algo_operand(unsigned v, device_model const& dev)
{
    output_layout::sections const& c = dev.profile().outputs_layout.codes;
    numbering const& nb = dev.profile().channels;
    // Timers sit between the outputs and the nets. Without them the outputs run up to the nets,
    // and the timer branch below cannot be reached.
    unsigned const algs_end = c.algs + nb.alg_count(), outputs_end = c.timers ? c.timers : c.nets;
    out_algo::operand op;
    if (v == 0)
        return op;
    if (c.inputs_tail && v >= c.inputs_tail && v < c.inputs_tail + 4) {
        op.code = int(v - c.inputs_tail) + channel::as_inp(1, 8, nb).number() + 1;
    } else if (v < c.calcs) {
        unsigned const b = v - 1, g = b / 16, r = b % 16;
        if (contact_board(dev, g)) {
            // Remainders 12 to 15 have no input of their own on a contact board and fold onto its
            // first four: v = 30 gives g = 1, r = 13 and operand code 12 - 12 + 13 + 1 = 14, the
            // board's second input.
            op.code = int(12 * g) - int(12 * (r / 12)) + int(r) + 1;
        } else {
            // Two codes per input, low before high: v = 24 gives b = 23, g = 1, r = 7, hence
            // operand code 12 + 3 + 1 = 16 with mask 2, the high set point of input 3.
            op.code = int(12 * g + r / 2 + 1);
            op.mask = std::uint8_t(1u << (b % 2));
            // A contact input takes the first of its two codes and no set point.
            input const* in = channel(op.code - 1, nb).inp(dev);
            if (dev.profile().outputs_layout.two_code_dsc && in && !two_codes(*in))
                op.mask = 0;
        }
    } else if (v < c.outputs[0]) {
        op.code = channel::as_calc((v - c.calcs) / 2, nb).number() + 1;
        op.mask = std::uint8_t(1u << ((v - c.calcs) % 2));
    } else if (v < c.outputs[1]) {
        op.code = channel::as_out(0, v - c.outputs[0], nb).number() + 1;
    } else if (v < outputs_end) {
        op.code = channel::as_out(1, v - c.outputs[1], nb).number() + 1;
    } else if (v < c.nets) {
        op.code = channel::as_tmr(v - c.timers, nb).number() + 1;
    } else if (v < algs_end) {
        // One offset serves nets and algorithm blocks together, which holds while both sections
        // follow one another in the codes as they do in the channel numbers.
        op.code = int(v - c.nets) + nb.nets + 1;
    } else if (c.timers) {
        // Past the blocks: no operand.
    } else {
        op.code = int(v - c.algs) + 1;
    }
    return op;
}

// The last block in use is the result. Other blocks may be filled and the algorithm still counts
// as empty, which output::is_enabled() relies on.
bool out_algo::empty() const
{
    if (size_ == 0)
        return true;
    block const& r = blocks_[size_ - 1];
    return r.ops[0].code == 0 && r.ops[1].code == 0;
}

output_layout const& words_of(output_layout const* words)
{
    if (!words)
        throw std::logic_error("a condition of no output has no words");
    return *words;
}

std::wstring text_name(int ch, output_layout const& l)
{
    channel const c(ch, l.channels);
    if (!c.is_out() || c.out_module() == 0)
        return c.global_name();
    unsigned const i = c.out_index();
    if (i >= output::LAMP_START && i < output::LAMP_START + l.lamps)
        return (boost::wformat(L"Лампа %02d") % (i - output::LAMP_START + 1)).str();
    return (boost::wformat(L"Выход W%02d") % (i + 9)).str();
}

std::wstring out_algo::str(operand const& op) const
{
    // Answered before words_of(), so that an empty operand has a text even without a layout.
    if (op.code == 0)
        return L"0";
    output_layout const& l = words_of(words_);
    channel const ch(op.code - 1, l.channels);
    std::wstring const prefix = op.negated ? L"не " : L"";
    if (ch.is_alg())
        return prefix + channel::block_name(ch.index(), size_);
    if (ch.is_net())
        return prefix + channel::net_name(ch.index());
    std::wstring const name = text_name(ch.number(), l);
    if (name.empty())
        return {};
    if (ch.is_out())
        return prefix + name;
    // The low set point wins if both bits are set.
    unsigned const kind = (op.mask & out_formula::LOW)    ? limit_definition::L
                          : (op.mask & out_formula::HIGH) ? limit_definition::H
                                                          : 4;
    return prefix + name + limit_definition::str(kind);
}

std::wstring out_algo::str() const
{
    std::wstring out;
    // Goes past size_ up to CAPACITY, so that blocks left over from a change of kind stay in the
    // text, from which parse_kept_out_algo() can restore them. Block names still depend on size_.
    for (unsigned j = 0; j < CAPACITY; ++j) {
        block const& b = blocks_[j];
        if (b.ops[0].code == 0 && b.ops[1].code == 0)
            continue;
        out += (boost::wformat(L"%s(%s %s %s); ") % channel::block_name(j, size_) % str(b.ops[0]) % b.type.title()
                % str(b.ops[1]))
                   .str();
    }
    if (!out.empty())
        out.resize(out.size() - 2);
    return out;
}

// Byte 0 of a block holds the kind in bits 0-2, zeros in bits 3-5 and the negations of the two
// operands in bits 6 and 7; bytes 1 and 2 hold the operand codes. Packing stops at the first block
// that `length` cannot hold whole.
void out_algo::pack(std::uint8_t* buf, std::size_t length, device_model const& dev) const
{
    for (unsigned j = 0; j < size_ && BLOCK_SIZE * (j + 1) <= length; ++j) {
        block const& b = blocks_[j];
        std::uint8_t* r = buf + BLOCK_SIZE * j;
        put_bits(r[0], 0, 3, checked(b.type));
        put_bits(r[0], 3, 3, 0);
        put_bit(r[0], 6, b.ops[0].negated);
        put_bit(r[0], 7, b.ops[1].negated);
        r[1] = std::uint8_t(algo_code(b.ops[0], dev));
        r[2] = std::uint8_t(algo_code(b.ops[1], dev));
    }
}

void out_algo::unpack(std::uint8_t const* buf, std::size_t length, device_model const& dev)
{
    // All blocks are reset, also those past size_, so nothing of the former algorithm survives a
    // read.
    for (auto& b : blocks_)
        b = block();
    for (unsigned j = 0; j < size_ && BLOCK_SIZE * (j + 1) <= length; ++j) {
        std::uint8_t const* r = buf + BLOCK_SIZE * j;
        block& b = blocks_[j];
        b.type = tagged_enum<algo_type_definition>(get_bits(r[0], 0, 3));
        for (unsigned k = 0; k < 2; ++k) {
            b.ops[k] = algo_operand(r[1 + k], dev);
            b.ops[k].negated = get_bit(r[0], 6 + int(k));
        }
    }
    // The document keeps an algorithm as its text: what the text cannot hold is cleared at once,
    // so that a save between changes nothing the write gives. An operand whose name the text does
    // not read back is none, an operand of none is not negated, and a block of no operands has
    // no kind.
    for (unsigned j = 0; j < size_ && BLOCK_SIZE * (j + 1) <= length; ++j) {
        block& b = blocks_[j];
        for (operand& op : b.ops) {
            if (op.code != 0 && !reads_back(j, op))
                op = operand();
            if (op.code == 0)
                op.negated = false;
        }
        if (b.ops[0].code == 0 && b.ops[1].code == 0)
            b = block();
    }
}

bool out_algo::reads_back(unsigned j, operand const& op) const
{
    if (!words_)
        return true;
    // The operand is tried alone in an otherwise empty algorithm, so other blocks cannot make the
    // parse fail. The size is copied because block names depend on it, and block j is used because
    // that is where the operand belongs.
    out_algo one;
    one.set_words(words_);
    one.resize(size_);
    one.blocks_[j].ops[0] = op;
    try {
        return parse_kept_out_algo(one.str(), size_, *words_)[j].ops[0] == op;
    } catch (error const&) {
        return false;
    }
}

bool operator==(out_algo const& a, out_algo const& b)
{
    return a.size_ == b.size_ && std::equal(a.blocks_, a.blocks_ + a.size_, b.blocks_);
}

// Formulas -------------------------------------------------------------------------------------

auto formula_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {
        {a, {L"a", L"а - (и) или (и)"}}, {b, {L"b", L"б - (или) и (или)"}}, {c, {L"c", L"в - (или) и (и)"}},
        {d, {L"d", L"к - (к) или (к)"}}, {e, {L"e", L"г - (или) или (и)"}},
    };
    return table_range(rows);
}

formula_operators::formula_operators(unsigned type)
{
    // Indexed by the value of the type, so rows keep the order of the enum. Each row is the word
    // between the groups, then those inside group 1 and group 2: row 1 gives (x или y) и (z или
    // w).
    static wchar_t const* const words[][3] = {
        {L"или", L"и", L"и"}, {L"и", L"или", L"или"}, {L"и", L"л", L"и"}, {L"л", L"к", L"к"}, {L"или", L"или", L"и"},
    };
    if (type >= std::size(words))
        throw std::invalid_argument("formula_operators type");
    join = words[type][0];
    group1 = words[type][1];
    group2 = words[type][2];
}

namespace {

// Channels of a group: those of the layout below its algorithm blocks; the family's without one.
unsigned group_channels(output_layout const* words)
{
    return words ? unsigned(words->channels.algs) : out_formula::CHANNELS;
}

} // namespace

void out_formula::set_words(output_layout const* l)
{
    words_ = l;
    // Growing adds channels with no flags; shrinking drops the flags of channels the new layout
    // lacks.
    for (auto& g : groups_)
        g.resize(group_channels(l), 0);
}

void out_formula::clear()
{
    for (auto& g : groups_)
        g.assign(group_channels(words_), 0);
}

bool out_formula::empty() const
{
    for (auto const& g : groups_)
        for (auto b : g)
            if (b)
                return false;
    return true;
}

// Each set point is a term of its own, so a channel with both flags appears twice; SELF gives the
// bare name and hides set point flags beside it. A group without channels prints as 0, and an
// empty formula of type "a" as "(0) или (0)". Words are asked for only once a channel is found.
std::wstring out_formula::str() const
{
    formula_operators const words(type_.value());
    std::wstring texts[BR_COUNT];
    for (unsigned g = 0; g < BR_COUNT; ++g) {
        std::wstring const& word = g == 0 ? words.group1 : words.group2;
        std::wstring terms;
        for (unsigned ch = 0; ch < groups_[g].size(); ++ch) {
            std::uint8_t const b = groups_[g][ch];
            if (!b)
                continue;
            output_layout const& l = words_of(words_);
            channel const c(int(ch), l.channels);
            std::wstring const name = c.is_net() ? channel::net_name(c.index()) : text_name(int(ch), l);
            if (b & SELF) {
                terms += name + L" " + word + L" ";
                continue;
            }
            for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
                if (p->value == limit_definition::L || p->value == limit_definition::H)
                    if (b & (1u << p->value))
                        terms += name + limit_definition::str(p->value) + L" " + word + L" ";
        }
        if (terms.empty())
            terms = L"0";
        else
            terms.resize(terms.size() - word.size() - 2);
        texts[g] = L"(" + terms + L")";
    }
    return texts[0] + L" " + words.join + L" " + texts[1];
}

namespace {

// The places of a formula group's bits, channel by channel, on the device's current boards.
struct formula_bit {
    unsigned channel;
    std::uint8_t flag;
    unsigned bit;
};

// Lists places instead of computing them per channel, so one walk serves both directions. Analog
// input 3 of board 1 gets bits 16 + 6 = 22 and 23, in byte 2. Algorithm blocks get no place,
// matching groups that end below them.
std::vector<formula_bit> formula_layout(device_model const& dev)
{
    output_layout::sections const& at = dev.profile().outputs_layout.bits;
    numbering const& nb = dev.profile().channels;
    unsigned const per_board = unsigned(nb.board_inputs);
    std::vector<formula_bit> out;
    input_modules const& inps = dev.inps();
    for (unsigned m = 0; m < inps.size() && per_board * m < unsigned(nb.calcs); ++m) {
        input_module const& board = inps[m];
        unsigned const own = m == 1 && at.inputs_tail ? input_module::MAX_AINPUTS : per_board;
        for (unsigned i = 0; i < board.size() && i < own; ++i) {
            input const& in = board[i];
            if (in.is_fake())
                continue;
            unsigned const ch = per_board * m + i, base = 16 * m;
            if (board.is_dsc()) {
                out.push_back({ch, out_formula::SELF, base + i});
            } else if (in.is_dsc(false)) {
                // A contact input on a mixed board uses the first bit of its pair; the second is
                // left out of the map.
                out.push_back({ch, out_formula::SELF, base + 2 * i});
            } else {
                out.push_back({ch, out_formula::LOW, base + 2 * i});
                out.push_back({ch, out_formula::HIGH, base + 2 * i + 1});
            }
        }
    }
    if (at.inputs_tail)
        for (unsigned i = 8; i < 12; ++i)
            out.push_back({per_board + i, out_formula::SELF, at.inputs_tail + (i - 8)});
    for (unsigned p = 0; p < dev.calcs().size(); ++p) {
        unsigned const ch = unsigned(channel::as_calc(p, nb).number());
        out.push_back({ch, out_formula::LOW, at.calcs + 2 * p});
        out.push_back({ch, out_formula::HIGH, at.calcs + 2 * p + 1});
    }
    for (unsigned m = 0; m < 2; ++m)
        for (unsigned i = 0; i < dev.outs()[m].size() && i < (m == 0 ? 9u : 10u); ++i)
            out.push_back({unsigned(channel::as_out(m, i, nb).number()), out_formula::SELF, at.outputs[m] + i});
    if (at.timers)
        for (unsigned t = 0; t < dev.timer_count(); ++t)
            out.push_back({unsigned(channel::as_tmr(t, nb).number()), out_formula::SELF, at.timers + t});
    for (unsigned n = 0; n < 64; ++n)
        out.push_back({unsigned(channel::as_net(n, nb).number()), out_formula::SELF, at.nets + n});
    return out;
}

} // namespace

// Only sets bits and does not clear any, so the caller has to pass a zeroed buffer. Flags without
// a place are dropped silently here; unheld() is what reports them.
void out_formula::pack(std::uint8_t* buf, std::size_t length, device_model const& dev) const
{
    auto const layout = formula_layout(dev);
    unsigned const group = dev.profile().outputs_layout.group;
    for (unsigned g = 0; g < BR_COUNT && group * (g + 1) <= length; ++g) {
        std::uint8_t* r = buf + group * g;
        for (auto const& place : layout)
            if (place.channel < groups_[g].size() && (groups_[g][place.channel] & place.flag))
                put_bit(r[place.bit / 8], int(place.bit % 8), true);
    }
}

std::vector<std::pair<unsigned, std::uint8_t>> out_formula::unheld(unsigned g, device_model const& dev) const
{
    std::vector<std::uint8_t> held(groups_[g].size(), 0);
    for (auto const& place : formula_layout(dev))
        if (place.channel < held.size())
            held[place.channel] |= place.flag;
    std::vector<std::pair<unsigned, std::uint8_t>> out;
    // An analog input holds 0x03, so SELF (0x10) on it is reported as lost. A channel with no
    // place at all is passed over by the held[ch] test.
    for (unsigned ch = 0; ch < held.size(); ++ch)
        if (std::uint8_t const lost = groups_[g][ch] & ~held[ch]; lost && held[ch])
            out.emplace_back(ch, lost);
    return out;
}

// Replaces both groups but leaves the type alone: the type comes from byte 9 of the output's
// record and is set before this runs.
void out_formula::unpack(std::uint8_t const* buf, std::size_t length, device_model const& dev)
{
    clear();
    auto const layout = formula_layout(dev);
    unsigned const group = dev.profile().outputs_layout.group;
    for (unsigned g = 0; g < BR_COUNT && group * (g + 1) <= length; ++g) {
        std::uint8_t const* r = buf + group * g;
        for (auto const& place : layout)
            if (place.channel < groups_[g].size() && get_bit(r[place.bit / 8], int(place.bit % 8)))
                groups_[g][place.channel] |= place.flag;
    }
}

} // namespace kit::family42
