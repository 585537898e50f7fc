/*
 * Converts trigger algorithms and output formulas between three forms: entries in memory, the text
 * a user edits and the controller image. signal_algo keeps blocks of two arguments, formula_core a
 * flat table of entries per bracket; in both, set_str parses with a language built from the
 * geometry, str prints, and pack and unpack move bits. The geometry gives the counts and bit
 * places the forms share. The master mode decides whether shared entries are called network or
 * external, so it is set before parsing or unpacking.
 */
#include "family77/signal_triggers.hpp"

#include "family77/signal_enums.hpp"
#include "formula/logic_text.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

#include <map>
#include <mutex>
#include <stdexcept>

namespace kit::family77 {

namespace {

constexpr std::uint8_t DSC = limit_definition::dsc;
// The discrete mark among the limit words' bits.
constexpr unsigned DSC_BIT = 4;

// Maps a set-point word to its bit number, so 1 << number is the limit_definition mask: "h" gives
// 2, and 1 << 2 is 4. The Russian words are added beside the Latin ones, not in their place.
word_table limit_words(trigger_geometry const& g, bool with_dsc)
{
    word_table t{{L"ll", 0}, {L"l", 1}, {L"h", 2}, {L"hh", 3}};
    if (g.russian_limits)
        for (auto const& [w, v] : {std::pair{L"на", 0u}, {L"нп", 1u}, {L"вп", 2u}, {L"ва", 3u}})
            t.add(w, v);
    if (with_dsc)
        t.add(L"dsc", DSC_BIT);
    return t;
}

using value_fn = std::function<std::optional<std::uint32_t>(out_reference const&)>;

// Adds modulo 2^32, so an offset of first - 1 with first 0 works as minus one: number 1 becomes 0.
value_fn shifted(std::uint32_t offset)
{
    return [offset](out_reference const& r) -> std::optional<std::uint32_t> { return r.number + offset; };
}

// Input, network and external operands; their numbers start at 1. Where the network entries are
// the external channels of a master, the mode's word alone names them.
std::vector<logic_operand> operands(trigger_geometry const& g, out_limits limits, std::uint32_t first, bool master)
{
    // The offsets lay the operands end to end. With 24 inputs, network operand 1 becomes 1 + 0 +
    // 24 = 25 as an algorithm code (first is 1) and 24 as a formula position (first is 0).
    // signal_algo::code and formula_core::at rely on the same layout.
    logic_operand const input{{L"в", {L"ход"}, {}, 1, g.inputs, out_limits::none, L""}, shifted(first - 1)};
    logic_operand const net{{L"с", {L"еть"}, {}, 1, g.nets, limits, L""}, shifted(first - 1 + g.inputs)};
    // Shared entries have one range of numbers, so both names would give the same value; one of
    // them is offered, by mode.
    if (g.shared_ext) {
        logic_operand const ext{{L"вн", {L"еш"}, {}, 1, g.nets, limits, L""}, shifted(first - 1 + g.inputs)};
        return {input, master ? ext : net};
    }
    return {input, net, {{L"вн", {L"еш"}, {}, 1, g.exts, limits, L""}, shifted(first - 1 + g.inputs + g.nets)}};
}

// Arguments hold their controller codes: inputs from 1, then network, external channels, blocks.
algo_text_language make_algo_language(trigger_geometry const& g, bool master)
{
    // The last block is named by its word instead of a number, so numbers stop at blocks - 1.
    // Block codes begin after the channels and must agree with signal_algo::code.
    algo_text_language l{limit_words(g, true),
                         algo_type_symbols(),
                         operands(g, out_limits::words, 1, master),
                         {L"а", {L"лг"}, {}, 1, g.blocks - 1, out_limits::none, L"рез"},
                         std::uint32_t(1 + g.bracket_len()),
                         g.blocks};
    l.double_end_mark = false;
    return l;
}

// Terms give their bracket position.
formula_text_language make_formula_language(trigger_geometry const& g, bool master)
{
    // No discrete word is offered here: a channel term without a set point stands for the discrete
    // state, which set_str recognises by DSC_BIT.
    formula_text_language l{limit_words(g, false), operands(g, out_limits::optional_word, 0, master), true};
    l.negation = g.negation;
    l.stop_after_term = true;
    l.zero_term = false;
    return l;
}

// The languages of each geometry and connection mode, made on first use.
template <class Language, Language (*make)(trigger_geometry const&, bool)>
Language const& language_of(trigger_geometry const& g, bool master)
{
    // The key holds the geometry's address, so a geometry must stay alive and keep its values: the
    // language made from it is not rebuilt. The reference returned stays valid after the lock is
    // released, because a std::map does not move its nodes and nothing is erased.
    static std::mutex m;
    static std::map<std::pair<trigger_geometry const*, bool>, Language> made;
    std::lock_guard const lock(m);
    // Without shared entries the mode does not change the language, so both modes use one.
    auto const key = std::pair{&g, g.shared_ext && master};
    auto it = made.find(key);
    if (it == made.end())
        it = made.emplace(key, make(g, key.second)).first;
    return it->second;
}

algo_text_language const& algo_language(trigger_geometry const& g, bool master)
{
    return language_of<algo_text_language, make_algo_language>(g, master);
}

formula_text_language const& formula_language(trigger_geometry const& g, bool master)
{
    return language_of<formula_text_language, make_formula_language>(g, master);
}

// Bit k counts from the lowest bit of byte 0, so 10 is bit 2 of byte 1. With on false the bit is
// left as it is, not cleared: the image has to start as zeros.
void set_bit(std::vector<std::uint8_t>& image, unsigned k, bool on)
{
    if (on)
        image[k / 8] = std::uint8_t(image[k / 8] | 1u << (k % 8));
}

bool bit(std::uint8_t const* image, unsigned k)
{
    return (image[k / 8] >> (k % 8)) & 1u;
}

// Packs a group of four bits from the entry's two bytes; the negations lie `neg` bits further on,
// when the geometry has them.
void pack_group(std::vector<std::uint8_t>& image, trigger_geometry const& g, unsigned at, unsigned neg,
                formula_core::chan c)
{
    // The discrete mark takes the first bit of the group, the same bit as the first set point. The
    // image alone cannot tell them apart, so unpack_group is told which one it reads.
    if (c.first == DSC) {
        set_bit(image, at, true);
        if (g.negation)
            set_bit(image, at + neg, c.second != 0);
        return;
    }
    // group_limits[j] is the mask kept in bit j. In the order L, H, LL, HH, the mask 5 (LL and H)
    // sets bits 1 and 2 of the group.
    for (unsigned j = 0; j < 4; ++j) {
        set_bit(image, at + j, c.first & g.group_limits[j]);
        if (g.negation)
            set_bit(image, at + neg + j, c.second & g.group_limits[j]);
    }
}

formula_core::chan unpack_group(std::uint8_t const* image, trigger_geometry const& g, unsigned at, unsigned neg,
                                bool discrete)
{
    formula_core::chan c;
    if (discrete) {
        if (bit(image, at)) {
            c.first = DSC;
            c.second = g.negation && bit(image, at + neg) ? DSC : 0;
        }
        return c;
    }
    for (unsigned j = 0; j < 4; ++j) {
        if (bit(image, at + j))
            c.first |= g.group_limits[j];
        if (g.negation && bit(image, at + neg + j))
            c.second |= g.group_limits[j];
    }
    // A negation of no term is none: the text has no term to hold it.
    c.second &= c.first;
    return c;
}

} // namespace

std::pair<formula_type_definition::entry const*, formula_type_definition::entry const*> formula_type_definition::all()
{
    static entry const rows[] = {{a, {L"а", L"или"}}, {b, {L"б", L"и"}}, {c, {L"к", L"к"}}};
    return table_range(rows);
}

std::wstring operator_word(unsigned type)
{
    switch (type) {
    case 0: return L"л";
    case 1: return L"и";
    case 2: return L"к";
    }
    throw std::invalid_argument("formula_operators type");
}

std::pair<algo_arg_definition::entry const*, algo_arg_definition::entry const*> algo_arg_definition::all()
{
    static entry const rows[] = {
        {none, {L"", L"нет аргумента"}},       {input, {L"Вход", L"Вход"}},    {net, {L"Сеть", L"Сетевой параметр"}},
        {ext, {L"Внеш", L"Внешний параметр"}}, {block, {L"Алг", L"Алгоблок"}},
    };
    return table_range(rows);
}

// Algorithms --------------------------------------------------------------------------------------

signal_algo::signal_algo(trigger_geometry const& g) : g_(&g), blocks_(g.blocks)
{}

void signal_algo::clear()
{
    blocks_.assign(g_->blocks, block{});
}

// Call it before set_str or unpack: both read shared channels by the current mode, and a later
// change erases the blocks with a network or external argument. Setting the mode it already has
// changes nothing.
void signal_algo::set_master_mode(bool on)
{
    if (on == master_)
        return;
    master_ = on;
    for (block& b : blocks_) {
        auto const kind = [](argument const& a) { return a.kind.value(); };
        bool const channels = kind(b.args[0]) == algo_arg_definition::net || kind(b.args[0]) == algo_arg_definition::ext
                              || kind(b.args[1]) == algo_arg_definition::net
                              || kind(b.args[1]) == algo_arg_definition::ext;
        // The block goes whole, as a text without it reads.
        if (channels)
            b = block{};
    }
}

std::wstring signal_algo::block_name(unsigned i) const
{
    return i + 1 == g_->blocks ? std::wstring(L"Алг РЕЗ") : L"Алг " + std::to_wstring(i + 1);
}

std::wstring signal_algo::argument::str(unsigned blocks) const
{
    if (kind.value() == algo_arg_definition::none)
        return L"0";
    std::wstring s = inverted ? L"не " : L"";
    switch (kind.value()) {
    case algo_arg_definition::input: return s + L"Вход " + std::to_wstring(number + 1);
    // The set points follow the number without a blank: number 2 with limits 5 prints as "Сеть 3LL
    // H".
    case algo_arg_definition::net: return s + L"Сеть " + std::to_wstring(number + 1) + limit_definition::str(limits);
    case algo_arg_definition::ext: return s + L"Внеш " + std::to_wstring(number + 1) + limit_definition::str(limits);
    default: return s + (number + 1 == blocks ? std::wstring(L"Алг РЕЗ") : L"Алг " + std::to_wstring(number + 1));
    }
}

std::wstring signal_algo::str() const
{
    std::wstring out;
    for (unsigned i = 0; i < blocks_.size(); ++i) {
        block const& b = blocks_[i];
        // set_str starts from empty blocks, so leaving an empty one out of the text loses nothing.
        if (b.empty())
            continue;
        out += (boost::wformat(L"%s(%s %s %s); ") % block_name(i) % b.args[0].str(g_->blocks) % b.type.title()
                % b.args[1].str(g_->blocks))
                   .str();
    }
    if (!out.empty())
        out.resize(out.size() - 2);
    return out;
}

void signal_algo::set_str(std::wstring const& text)
{
    // The result is built in next and assigned at the end, so a text that does not parse leaves
    // the algorithm unchanged. next takes the mode first because argument_of needs it to name
    // shared codes.
    signal_algo next(*g_);
    next.master_ = master_;
    std::vector<algo_text_block> blocks;
    try {
        blocks = parse_algo_text(text, g_->blocks, algo_language(*g_, master_));
    } catch (logic_text_error const& e) {
        throw error(e.message());
    }
    for (auto const& b : blocks) {
        block& to = next.blocks_[b.index];
        to.type = enum_of<algo_type_definition>(b.type);
        for (unsigned k = 0; k < 2; ++k) {
            to.args[k] = next.argument_of(b.args[k].value);
            if (to.args[k].kind.value() != algo_arg_definition::none) {
                to.args[k].limits = b.args[k].limits;
                to.args[k].inverted = b.args[k].inverted;
            }
        }
    }
    *this = next;
}

// The inverse of argument_of, with 0 for no argument. With 24 inputs, network number 2 gives 2 + 1
// + 24 = 27. Shared external channels use the network range, so nets is not added for them.
unsigned signal_algo::code(argument const& a) const
{
    unsigned const in = g_->inputs, nets = g_->nets, exts = g_->exts;
    switch (a.kind.value()) {
    case algo_arg_definition::input: return a.number + 1;
    case algo_arg_definition::net: return a.number + 1 + in;
    case algo_arg_definition::ext: return a.number + 1 + in + (g_->shared_ext ? 0 : nets);
    case algo_arg_definition::block: return a.number + 1 + in + nets + exts;
    default: return 0;
    }
}

// Tests the ranges in code order; 0 and a code past the last block give the default argument. In a
// shared geometry the code is the same for both kinds, so the mode chooses between ext and net.
signal_algo::argument signal_algo::argument_of(unsigned c) const
{
    unsigned const in = g_->inputs, nets = g_->nets, exts = g_->exts;
    argument a;
    if (c >= 1 && c <= in)
        a = {algo_arg_definition::input, c - 1};
    else if (c > in && c <= in + nets)
        a = {g_->shared_ext && master_ ? algo_arg_definition::ext : algo_arg_definition::net, c - 1 - in};
    else if (c > in + nets && c <= in + nets + exts)
        a = {algo_arg_definition::ext, c - 1 - in - nets};
    else if (c > in + nets + exts && c <= in + nets + exts + g_->blocks)
        a = {algo_arg_definition::block, c - 1 - in - nets - exts};
    return a;
}

// Byte 0: the type, bit 8 of each code, each negation; byte 1 the set points of both arguments,
// four bits each; bytes 2-3 the low bits of the codes.
void signal_algo::pack(std::uint8_t* image) const
{
    for (unsigned i = 0; i < blocks_.size(); ++i) {
        block const& b = blocks_[i];
        std::uint8_t* r = image + g_->block_bytes * i;
        unsigned const left = code(b.args[0]), right = code(b.args[1]);
        // With codes wider than 8 bits, code 300 (0x12C) leaves 0x2C in the low byte and puts its
        // bit 8 in bit 2 of byte 0 for the left argument, in bit 3 for the right. Otherwise these
        // two bits stay 0 and a code must fit in one byte.
        unsigned const high = g_->code_bits > 8 ? ((left >> 8) & 1u) << 2 | ((right >> 8) & 1u) << 3 : 0u;
        r[0] = std::uint8_t((checked(b.type) & 3u) | high | unsigned(b.args[0].inverted) << 6
                            | unsigned(b.args[1].inverted) << 7);
        // Four bits per argument hold LL to HH; the discrete mark 16 falls outside the mask and is
        // not stored.
        r[1] = std::uint8_t((b.args[0].limits & 0x0Fu) | (b.args[1].limits & 0x0Fu) << 4);
        r[2] = std::uint8_t(left);
        r[3] = std::uint8_t(right);
    }
}

void signal_algo::unpack(std::uint8_t const* image)
{
    for (unsigned i = 0; i < blocks_.size(); ++i) {
        std::uint8_t const* r = image + g_->block_bytes * i;
        block& b = blocks_[i];
        b.type = enum_of<algo_type_definition>(r[0] & 3u);
        unsigned const wide = g_->code_bits > 8 ? 1u : 0u;
        // Undoes pack: with wide codes, 0x44 in byte 0 means type 0, bit 8 set in the left code
        // and the left argument negated.
        unsigned const codes[2] = {r[2] | ((r[0] >> 2) & wide) << 8, r[3] | ((r[0] >> 3) & wide) << 8};
        for (unsigned k = 0; k < 2; ++k) {
            b.args[k] = argument_of(codes[k]);
            b.args[k].limits = std::uint8_t((r[1] >> (4 * k)) & 0x0Fu);
            b.args[k].inverted = (r[0] >> (6 + k)) & 1u;
        }
        // What the block's text cannot hold reads as the text gives it back: set points of an
        // argument that is no channel, the negation of no argument, the type of a block without
        // arguments.
        for (argument& a : b.args) {
            auto const kind = a.kind.value();
            if (kind != algo_arg_definition::net && kind != algo_arg_definition::ext)
                a.limits = 0;
            if (kind == algo_arg_definition::none)
                a.inverted = false;
        }
        if (b.empty())
            b = block{};
    }
}

// Formulas ----------------------------------------------------------------------------------------

formula_core::formula_core(trigger_geometry const& g, trigger_words (*words)(unsigned))
    : g_(&g), words_(words), entries_(g.brackets * g.bracket_len())
{}

// The entry lies at bracket * bracket_len() + position: inputs first, then network, then external
// channels. The bracket alone is checked here; callers bound the position through checked_number
// or a loop.
formula_core::chan& formula_core::at(unsigned bracket, unsigned position)
{
    if (bracket >= g_->brackets)
        throw std::invalid_argument("out_formula::bracket");
    return entries_[bracket * g_->bracket_len() + position];
}

formula_core::chan const& formula_core::at(unsigned bracket, unsigned position) const
{
    return const_cast<formula_core*>(this)->at(bracket, position);
}

namespace {

// Returns n so that it can stand inside an index. Without this check, a too large input number
// would reach the entry of a network channel.
unsigned checked_number(unsigned n, unsigned count, char const* what)
{
    if (n >= count)
        throw std::invalid_argument(what);
    return n;
}

} // namespace

formula_core::chan formula_core::inp(unsigned b, unsigned n) const
{
    return at(b, checked_number(n, g_->inputs, "out_formula::inpnum"));
}

formula_core::chan formula_core::net(unsigned b, unsigned n) const
{
    return at(b, g_->inputs + checked_number(n, g_->nets, "out_formula::netnum"));
}

formula_core::chan formula_core::ext(unsigned b, unsigned n) const
{
    // In a shared geometry the external channels are the network entries under another name.
    if (g_->shared_ext)
        return net(b, n);
    return at(b, g_->inputs + g_->nets + checked_number(n, g_->exts, "out_formula::netnum"));
}

void formula_core::set_inp(unsigned b, unsigned n, bool on, std::uint8_t negated)
{
    at(b, checked_number(n, g_->inputs, "out_formula::inpnum")) = {std::uint8_t(on ? 1 : 0), negated};
}

void formula_core::set_net(unsigned b, unsigned n, std::uint8_t bits, std::uint8_t negated)
{
    at(b, g_->inputs + checked_number(n, g_->nets, "out_formula::netnum")) = {bits, negated};
}

void formula_core::set_ext(unsigned b, unsigned n, std::uint8_t bits, std::uint8_t negated)
{
    if (g_->shared_ext)
        return set_net(b, n, bits, negated);
    at(b, g_->inputs + g_->nets + checked_number(n, g_->exts, "out_formula::netnum")) = {bits, negated};
}

void formula_core::set_master_mode(bool on)
{
    if (on == master_)
        return;
    master_ = on;
    // A network entry may mean another kind of channel in the other mode, so these are emptied in
    // every bracket; inputs and the entries after the network range stay.
    for (unsigned b = 0; b < g_->brackets; ++b)
        for (unsigned n = 0; n < g_->nets; ++n)
            at(b, g_->inputs + n) = {};
}

void formula_core::clear()
{
    entries_.assign(entries_.size(), chan{});
}

bool formula_core::empty() const
{
    for (chan const& c : entries_)
        if (c.first)
            return false;
    return true;
}

// Joins the terms of a bracket with that bracket's word, and the brackets with words.between. The
// words come from the type, so after set_type the same entries print with other words.
std::wstring formula_core::str() const
{
    trigger_words const words = words_(unsigned(type_));
    std::wstring out;
    for (unsigned br = 0; br < g_->brackets; ++br) {
        std::wstring const& word = br == 0 ? words.first : words.second;
        std::wstring items;
        auto const add = [&](bool negated, std::wstring const& term) {
            items += (negated ? L"не " : L"") + term + L" " + word + L" ";
        };
        for (unsigned n = 0; n < g_->inputs; ++n)
            if (chan const c = at(br, n); c.first)
                add(c.second != 0, L"Вход " + std::to_wstring(n + 1));
        auto const channels = [&](unsigned first, unsigned count, wchar_t const* head) {
            for (unsigned n = 0; n < count; ++n) {
                chan const c = at(br, first + n);
                std::wstring const name = std::wstring(head) + L" " + std::to_wstring(n + 1);
                // A discrete channel is one term with its bare name. Otherwise each set point
                // makes a term of its own, so limits 5 on network channel 3 give "Сеть 3LL" and
                // "Сеть 3H".
                if (c.first == DSC) {
                    add(c.second != 0, name);
                    continue;
                }
                auto const [b, e] = limit_definition::analog();
                for (auto p = b; p != e; ++p)
                    if (c.first & unsigned(p->value))
                        add(c.second & unsigned(p->value), name + p->record.tag);
            }
        };
        channels(g_->inputs, g_->nets, g_->shared_ext && master_ ? L"Внеш" : L"Сеть");
        channels(g_->inputs + g_->nets, g_->exts, L"Внеш");
        // An empty first bracket before terms of the second stays "()", so that they read back
        // into their own bracket.
        if (items.empty()) {
            if (br == 0 && g_->brackets > 1)
                out = L"() " + words.between + L" ";
            continue;
        }
        items.resize(items.size() - (word.size() + 2));
        out += L"(" + items + L") " + words.between + L" ";
    }
    // The placeholder alone means that no bracket had a term, so the formula prints as an empty
    // text.
    if (out == L"() " + words.between + L" ")
        return {};
    if (!out.empty())
        out.resize(out.size() - (words.between.size() + 2));
    return out;
}

void formula_core::set_str(std::wstring const& text)
{
    trigger_words const words = words_(unsigned(type_));
    formula_text_brackets terms;
    try {
        terms = parse_formula_text(text, {words.first, words.second, words.between}, DSC_BIT,
                                   formula_language(*g_, master_));
    } catch (logic_text_error const& e) {
        throw error(e.message());
    }
    // Filled apart from entries_ and moved in at the end, so a parse error above leaves the
    // formula as it was. Brackets beyond the geometry's are ignored.
    std::vector<chan> next(entries_.size());
    for (unsigned br = 0; br < g_->brackets && br < terms.size(); ++br)
        for (auto const& t : terms[br]) {
            // t.channel is already the position in the bracket, since the formula language counts
            // from 0.
            chan& c = next[br * g_->bracket_len() + t.channel];
            if (t.channel < g_->inputs) {
                c = {1, std::uint8_t(t.inverted ? 1 : 0)};
                continue;
            }
            // A negated term negates its own set point only, so that a printed text reads back the same.
            std::uint8_t const bits = t.bit == DSC_BIT ? DSC : std::uint8_t(1u << t.bit);
            // Set points of one channel add up over its terms: LL and then H give 1 | 4 = 5. A
            // discrete term replaces what was collected.
            c.first = t.bit == DSC_BIT ? DSC : std::uint8_t(c.first | bits);
            if (t.inverted)
                c.second = std::uint8_t(c.second | bits);
        }
    entries_ = std::move(next);
}

// Bracket b from bit b × half; one bit per input, then a group of four per channel. Negations, where
// the geometry has them, lie one half further on.
std::vector<std::uint8_t> formula_core::pack() const
{
    std::vector<std::uint8_t> image(g_->image_size, 0);
    unsigned const half = g_->half_bits();
    for (unsigned br = 0; br < g_->brackets; ++br) {
        unsigned const base = br * half;
        for (unsigned n = 0; n < g_->inputs; ++n) {
            chan const c = at(br, n);
            set_bit(image, base + n, c.first != 0);
            if (g_->negation)
                set_bit(image, base + n + half, c.second != 0);
        }
        // With 24 inputs, the third channel (n = 2) of the first bracket has its group at bits
        // 32-35, as 24 + 4 * 2 = 32.
        for (unsigned n = 0; n < g_->nets + g_->exts; ++n)
            pack_group(image, *g_, base + g_->inputs + 4 * n, half, at(br, g_->inputs + n));
    }
    return image;
}

// Replaces the entries. image must hold the bytes the geometry describes, as no length is passed.
// kind decides how a group is read, since the bits alone do not say whether a channel is discrete.
// dropped may be null; it turns true when a discrete group has further bits that its entry cannot
// hold, and it is not reset here, so the caller sets it to false first.
void formula_core::unpack(std::uint8_t const* image, kind_fn const& kind, bool* dropped)
{
    clear();
    unsigned const half = g_->half_bits();
    for (unsigned br = 0; br < g_->brackets; ++br) {
        unsigned const base = br * half;
        for (unsigned n = 0; n < g_->inputs; ++n)
            at(br, n) = {std::uint8_t(bit(image, base + n)),
                         std::uint8_t(g_->negation && bit(image, base + n) && bit(image, base + n + half))};
        for (unsigned n = 0; n < g_->nets + g_->exts; ++n) {
            unsigned const group = base + g_->inputs + 4 * n;
            bool const ext = n >= g_->nets;
            entry_kind const k = kind(ext ? n - g_->nets : n, ext, bit(image, group));
            // A skipped group stays empty, as clear() left it.
            if (k != entry_kind::skip)
                at(br, g_->inputs + n) = unpack_group(image, *g_, group, half, k == entry_kind::discrete);
            if (dropped && k == entry_kind::discrete)
                for (unsigned j = 1; j < 4; ++j)
                    *dropped = *dropped || bit(image, group + j) || (g_->negation && bit(image, group + half + j));
        }
    }
}

} // namespace kit::family77
