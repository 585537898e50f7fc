#include "family53/out_formula.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/output_modules.hpp"
#include "family53/profile.hpp"

namespace kit::family53 {

std::pair<const formula_type_definition::entry*, const formula_type_definition::entry*> formula_type_definition::all()
{
    static const entry rows[] = {
        {a, {L"a", L"а - (или) и (или)"}}, {b, {L"b", L"б - (и) или (и)"}},   {c, {L"c", L"в - (или) и (и)"}},
        {d, {L"d", L"к - (к) или (к)"}},   {e, {L"e", L"г - (или) или (и)"}},
    };
    return {std::begin(rows),
            std::begin(rows) + std::min<std::size_t>(module_profile().formula_types, std::size(rows))};
}

formula_words formula_operators(unsigned type)
{
    if (type >= module_profile().formula_types)
        throw std::invalid_argument("formula_operators type");
    switch (type) {
    case 0: return {L"или", L"или", L"и"};
    case 1: return {L"и", L"и", L"или"};
    case 2: return {L"л", L"и", L"и"};
    case 3: return {L"к", L"к", L"л"};
    case 4: return {L"или", L"и", L"или"};
    }
    throw std::invalid_argument("formula_operators type");
}

void out_formula::clear()
{
    for (auto& b : brackets_)
        b.assign(BR_LEN, 0);
}

bool out_formula::empty() const
{
    return std::all_of(brackets_.begin(), brackets_.end(),
                       [](const auto& b) { return std::all_of(b.begin(), b.end(), [](auto c) { return c == 0; }); });
}

namespace {

// The bits a position reserves: 32 for the boards of eight nibbles, 8 for the base board's
// contacts, 12 for the modules of one bit per input.
unsigned module_bits(unsigned position)
{
    return position == 3 ? 8 : position < 9 ? 32 : 12;
}

unsigned module_start(unsigned position)
{
    unsigned start = 0;
    for (unsigned p = 0; p < position; ++p)
        start += module_bits(p);
    return start;
}

// A section of a bracket: its first bit, its first channel and how many channels it holds. The
// input modules come first, then the layout's calculated channels (4 bits each), external channels
// (4 bits each), outputs and timers (a bit each).
struct section {
    unsigned bit;
    int first;
    unsigned count;
};
struct sections {
    section calcs, externs, outputs, timers;
};

sections sections_of(family_profile const& prof)
{
    code_map const& c = prof.codes;
    sections s{};
    s.calcs = {module_start(prof.input_modules), c.calcs.first, c.calcs.count};
    s.externs = {s.calcs.bit + 4 * c.calcs.count, c.ext_chans.first, c.ext_chans.count};
    s.outputs = {s.externs.bit + 4 * c.ext_chans.count, c.outputs.first, c.outputs.count};
    s.timers = {s.outputs.bit + c.outputs.count, c.timers.first, c.timers.count};
    return s;
}

// One bracket of the image as a bit string over a byte buffer; bits beyond it are neither
// written nor read.
template <class Byte>
class bit_string {
public:
    bit_string(Byte* data, std::size_t size, unsigned first) : data_(data), size_(size), first_(first) {}

    bool get(unsigned bit) const
    {
        const std::size_t b = first_ + bit;
        return b / 8 < size_ && (data_[b / 8] >> (b % 8)) & 1;
    }
    void set(unsigned bit) const
    {
        const std::size_t b = first_ + bit;
        if (b / 8 < size_)
            data_[b / 8] |= static_cast<std::uint8_t>(1u << (b % 8));
    }

private:
    Byte* data_;
    std::size_t size_;
    unsigned first_;
};

// Where the condition of input i of a module lies: for a 16-contact board (kind 1) inputs 8-15 share the nibbles of inputs 0-7 in bit 1; the boards of nibbles give
// each input a nibble; the others one bit per input. False when the module has no room for it.
struct input_place {
    unsigned bit;
    bool nibble; // four set-point bits from `bit`, else one plain bit
};

bool place_of(unsigned position, unsigned kind, unsigned i, bool plain, input_place& at)
{
    const unsigned start = module_start(position);
    if (position == 3 || position >= 9) {
        if (i >= module_bits(position))
            return false;
        at = {start + i, false};
        return true;
    }
    if (kind == 1) {
        if (i >= 16)
            return false;
        at = {start + 4 * (i % 8) + i / 8, false};
        return true;
    }
    if (i >= 8)
        return false;
    at = {start + 4 * i, !plain};
    return true;
}

template <class Visit>
void walk(const formula_layout& layout, Visit&& visit)
{
    const family_profile& prof = module_profile();
    const sections s = sections_of(prof);
    for (unsigned p = 0; p < layout.modules.size() && p < prof.input_modules; ++p) {
        const auto& m = layout.modules[p];
        for (unsigned i = 0; i < m.inputs.size(); ++i) {
            input_place at;
            if (place_of(p, m.kind, i, m.inputs[i].plain, at))
                visit(m.inputs[i].channel, at.bit, at.nibble, false);
        }
    }
    for (unsigned k = 0; k < s.calcs.count; ++k)
        visit(s.calcs.first + static_cast<int>(k), s.calcs.bit + 4 * k, true, false);
    if (layout.nets) {
        for (unsigned k = 0; k < prof.codes.nets.count; ++k)
            visit(prof.codes.nets.first + static_cast<int>(k), s.externs.bit + 4 * k, false, false);
    } else {
        for (unsigned k = 0; k < s.externs.count && k < layout.extern_kinds.size(); ++k) {
            const bool analog = layout.extern_kinds[k] == 0;
            visit(s.externs.first + static_cast<int>(k), s.externs.bit + 4 * k, true, !analog);
        }
    }
    if (layout.outputs.empty())
        for (unsigned k = 0; k < s.outputs.count; ++k)
            visit(s.outputs.first + static_cast<int>(k), s.outputs.bit + k, false, false);
    for (unsigned k = 0; k < layout.outputs.size(); ++k)
        visit(layout.outputs[k], s.outputs.bit + k, false, false);
    for (unsigned k = 0; k < s.timers.count; ++k)
        visit(s.timers.first + static_cast<int>(k), s.timers.bit + k, false, false);
}

unsigned bracket_start(unsigned b, std::size_t size)
{
    return b == 0 ? 0 : static_cast<unsigned>(size / 2 * 8);
}

} // namespace

void out_formula::pack(std::uint8_t* buffer, std::size_t size, const formula_layout& layout) const
{
    for (unsigned b = 0; b < BR_COUNT; ++b) {
        const bit_string<std::uint8_t> bits(buffer, size, bracket_start(b, size));
        const auto& br = brackets_[b];
        walk(layout, [&](int channel, unsigned bit, bool nibble, bool plain_nibble) {
            if (channel < 0 || channel >= static_cast<int>(BR_LEN))
                return;
            const std::uint8_t c = br[static_cast<unsigned>(channel)];
            if (plain_nibble) {
                if (c & PLAIN_BIT)
                    for (unsigned j = 0; j < 4; ++j)
                        bits.set(bit + j);
            } else if (nibble) {
                for (unsigned j = 0; j < 4; ++j)
                    if (c & (1u << j))
                        bits.set(bit + j);
            } else if (c & PLAIN_BIT) {
                bits.set(bit);
            }
        });
    }
}

void out_formula::unpack(const std::uint8_t* buffer, std::size_t size, const formula_layout& layout)
{
    clear();
    for (unsigned b = 0; b < BR_COUNT; ++b) {
        const bit_string<const std::uint8_t> bits(buffer, size, bracket_start(b, size));
        auto& br = brackets_[b];
        walk(layout, [&](int channel, unsigned bit, bool nibble, bool plain_nibble) {
            if (channel < 0 || channel >= static_cast<int>(BR_LEN))
                return;
            std::uint8_t c = 0;
            if (nibble) {
                for (unsigned j = 0; j < 4; ++j)
                    if (bits.get(bit + j))
                        c |= static_cast<std::uint8_t>(1u << j);
                if (plain_nibble && c == 0x0F)
                    c = PLAIN_BIT;
            } else if (bits.get(bit)) {
                c = PLAIN_BIT;
            }
            br[static_cast<unsigned>(channel)] = c;
        });
    }
    // The document keeps a formula as its text: a condition read that the text does not give back
    // is cleared at once, so that a save between changes nothing the write gives.
    for (unsigned b = 0; b < BR_COUNT; ++b)
        for (unsigned c = 0; c < BR_LEN; ++c)
            if (brackets_[b][c] && !reads_back(b, c))
                brackets_[b][c] = 0;
}

bool out_formula::reads_back(unsigned b, unsigned c) const
{
    out_formula one, back;
    one.set_type(type_);
    back.set_type(type_);
    one.brackets_[b][c] = brackets_[b][c];
    try {
        back.set_str(one.str());
    } catch (const error&) {
        return false;
    }
    return back.brackets_[b][c] == brackets_[b][c];
}

void out_formula::pack(std::uint8_t* buffer, std::size_t size, const family_device& dev) const
{
    pack(buffer, size, layout_of(dev));
}

std::vector<out_formula::lost_condition> out_formula::lost(unsigned b, const formula_layout& layout) const
{
    std::vector<lost_condition> found;
    const auto& br = brackets_.at(b);
    walk(layout, [&](int channel, unsigned, bool nibble, bool plain_nibble) {
        if (channel < 0 || channel >= static_cast<int>(BR_LEN))
            return;
        const std::uint8_t held = nibble && !plain_nibble ? 0x0F : PLAIN_BIT;
        if (br[static_cast<unsigned>(channel)] & ~held)
            found.push_back({channel, held});
    });
    return found;
}

void out_formula::unpack(const std::uint8_t* buffer, std::size_t size, const family_device& dev)
{
    unpack(buffer, size, layout_of(dev));
}

formula_layout layout_of(const family_device& dev)
{
    formula_layout l;
    const input_modules& inps = dev.inps();
    for (unsigned p = 0; p < inps.size() && p < l.modules.size(); ++p) {
        const input_module& m = inps[p];
        auto& target = l.modules[p];
        target.kind = m.is_int() ? unsigned(m.int_type().value()) : m.is_ext() ? unsigned(m.ext_type().value()) : 0;
        for (unsigned i = 0; i < m.size(); ++i) {
            const channel c = channel::as_inp(p, i);
            target.inputs.push_back({c.number(), c.is_dsc(dev)});
        }
    }
    l.nets = dev.profile().net_operands && dev.can_nets();
    if (dev.profile().old_output_modules != 0)
        for (unsigned m = 0; m < dev.outs().size(); ++m)
            for (unsigned k = 0; k < dev.outs()[m].size(); ++k)
                l.outputs.push_back(channel::as_out(m, k).number());
    const extern_chans& exts = dev.exts();
    for (unsigned k = 0; k < exts.size() && k < l.extern_kinds.size(); ++k)
        l.extern_kinds[k] = static_cast<std::uint8_t>(exts[k].type().value());
    return l;
}

} // namespace kit::family53
