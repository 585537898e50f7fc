#include "family77/signal_triggers.hpp"

#include "family77/comm_settings.hpp"
#include "family77/ext_channels.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_host.hpp"
#include "family77/signal_inputs.hpp"
#include "formula/logic_text.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

#include <stdexcept>

namespace kit::family77 {

namespace {

constexpr std::uint8_t DSC = limit_definition::dsc;
// The set points of a formula group's four bits.
constexpr std::uint8_t group_limits[] = {limit_definition::l, limit_definition::h, limit_definition::ll,
                                         limit_definition::hh};
// The discrete mark among the limit words' bits.
constexpr unsigned DSC_BIT = 4;

word_table limit_words(bool with_dsc)
{
    word_table t{{L"ll", 0}, {L"на", 0}, {L"l", 1}, {L"нп", 1}, {L"h", 2}, {L"вп", 2}, {L"hh", 3}, {L"ва", 3}};
    if (with_dsc)
        t.add(L"dsc", DSC_BIT);
    return t;
}

using value_fn = std::function<std::optional<std::uint32_t>(out_reference const&)>;

value_fn shifted(std::uint32_t offset)
{
    return [offset](out_reference const& r) -> std::optional<std::uint32_t> { return r.number + offset; };
}

// Input, network and external operands; their numbers start at 1.
std::vector<logic_operand> operands(trigger_geometry const& g, out_limits limits, std::uint32_t first)
{
    return {
        {{L"в", {L"ход"}, {}, 1, g.inputs, out_limits::none, L""}, shifted(first - 1)},
        {{L"с", {L"еть"}, {}, 1, g.nets, limits, L""}, shifted(first - 1 + g.inputs)},
        {{L"вн", {L"еш"}, {}, 1, g.exts, limits, L""}, shifted(first - 1 + g.inputs + g.nets)},
    };
}

// Arguments hold their controller codes: inputs from 1, then network, external channels, blocks.
algo_text_language make_algo_language(trigger_geometry const& g)
{
    algo_text_language l{limit_words(true),
                         algo_type_symbols(),
                         operands(g, out_limits::words, 1),
                         {L"а", {L"лг"}, {}, 1, g.blocks - 1, out_limits::none, L"рез"},
                         std::uint32_t(1 + g.bracket_len()),
                         g.blocks};
    return l;
}

// Terms give their bracket position.
formula_text_language make_formula_language(trigger_geometry const& g)
{
    formula_text_language l{limit_words(false), operands(g, out_limits::optional_word, 0), true};
    l.negation = true;
    l.stop_after_term = true;
    return l;
}

algo_text_language const& algo_language(trigger_geometry const& g)
{
    static algo_text_language const l = make_algo_language(g);
    return l;
}

formula_text_language const& formula_language(trigger_geometry const& g)
{
    static formula_text_language const l = make_formula_language(g);
    return l;
}

void set_bit(std::vector<std::uint8_t>& image, unsigned k, bool on)
{
    if (on)
        image[k / 8] = std::uint8_t(image[k / 8] | 1u << (k % 8));
}

bool bit(std::uint8_t const* image, unsigned k)
{
    return (image[k / 8] >> (k % 8)) & 1u;
}

// Packs a group of four bits from the entry's two bytes.
void pack_group(std::vector<std::uint8_t>& image, unsigned at, unsigned half, signal_formula::chan c)
{
    if (c.first == DSC) {
        set_bit(image, at, true);
        set_bit(image, at + half, c.second != 0);
        return;
    }
    for (unsigned j = 0; j < 4; ++j) {
        set_bit(image, at + j, c.first & group_limits[j]);
        set_bit(image, at + half + j, c.second & group_limits[j]);
    }
}

signal_formula::chan unpack_group(std::uint8_t const* image, unsigned at, unsigned half, bool discrete)
{
    signal_formula::chan c;
    if (discrete) {
        if (bit(image, at)) {
            c.first = DSC;
            c.second = bit(image, at + half) ? DSC : 0;
        }
        return c;
    }
    for (unsigned j = 0; j < 4; ++j) {
        if (bit(image, at + j))
            c.first |= group_limits[j];
        if (bit(image, at + half + j))
            c.second |= group_limits[j];
    }
    return c;
}

bool discrete_type(chan_type t)
{
    return t.value() == extern_chan_type_definition::discrete || t.value() == extern_chan_type_definition::output;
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
        if (channels)
            b.args[0] = b.args[1] = argument{};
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
    signal_algo next(*g_);
    next.master_ = master_;
    std::vector<algo_text_block> blocks;
    try {
        blocks = parse_algo_text(text, g_->blocks, algo_language(*g_));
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

unsigned signal_algo::code(argument const& a) const
{
    unsigned const in = g_->inputs, nets = g_->nets, exts = g_->exts;
    switch (a.kind.value()) {
    case algo_arg_definition::input: return a.number + 1;
    case algo_arg_definition::net: return a.number + 1 + in;
    case algo_arg_definition::ext: return a.number + 1 + in + nets;
    case algo_arg_definition::block: return a.number + 1 + in + nets + exts;
    default: return 0;
    }
}

signal_algo::argument signal_algo::argument_of(unsigned c) const
{
    unsigned const in = g_->inputs, nets = g_->nets, exts = g_->exts;
    argument a;
    if (c >= 1 && c <= in)
        a = {algo_arg_definition::input, c - 1};
    else if (c > in && c <= in + nets)
        a = {algo_arg_definition::net, c - 1 - in};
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
        r[0] = std::uint8_t((checked(b.type) & 3u) | ((left >> 8) & 1u) << 2 | ((right >> 8) & 1u) << 3
                            | unsigned(b.args[0].inverted) << 6 | unsigned(b.args[1].inverted) << 7);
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
        unsigned const codes[2] = {r[2] | ((r[0] >> 2) & 1u) << 8, r[3] | ((r[0] >> 3) & 1u) << 8};
        for (unsigned k = 0; k < 2; ++k) {
            b.args[k] = argument_of(codes[k]);
            b.args[k].limits = std::uint8_t((r[1] >> (4 * k)) & 0x0Fu);
            b.args[k].inverted = (r[0] >> (6 + k)) & 1u;
        }
    }
}

// Formulas ----------------------------------------------------------------------------------------

signal_formula::signal_formula(trigger_geometry const& g) : g_(&g), entries_(g.brackets * g.bracket_len())
{}

signal_formula::chan& signal_formula::at(unsigned bracket, unsigned position)
{
    if (bracket >= g_->brackets)
        throw std::invalid_argument("out_formula::bracket");
    return entries_[bracket * g_->bracket_len() + position];
}

signal_formula::chan const& signal_formula::at(unsigned bracket, unsigned position) const
{
    return const_cast<signal_formula*>(this)->at(bracket, position);
}

namespace {

unsigned checked_number(unsigned n, unsigned count, char const* what)
{
    if (n >= count)
        throw std::invalid_argument(what);
    return n;
}

} // namespace

signal_formula::chan signal_formula::inp(unsigned b, unsigned n) const
{
    return at(b, checked_number(n, g_->inputs, "out_formula::inpnum"));
}

signal_formula::chan signal_formula::net(unsigned b, unsigned n) const
{
    return at(b, g_->inputs + checked_number(n, g_->nets, "out_formula::netnum"));
}

signal_formula::chan signal_formula::ext(unsigned b, unsigned n) const
{
    return at(b, g_->inputs + g_->nets + checked_number(n, g_->exts, "out_formula::netnum"));
}

void signal_formula::set_inp(unsigned b, unsigned n, bool on, std::uint8_t negated)
{
    at(b, checked_number(n, g_->inputs, "out_formula::inpnum")) = {std::uint8_t(on ? 1 : 0), negated};
}

void signal_formula::set_net(unsigned b, unsigned n, std::uint8_t bits, std::uint8_t negated)
{
    at(b, g_->inputs + checked_number(n, g_->nets, "out_formula::netnum")) = {bits, negated};
}

void signal_formula::set_ext(unsigned b, unsigned n, std::uint8_t bits, std::uint8_t negated)
{
    at(b, g_->inputs + g_->nets + checked_number(n, g_->exts, "out_formula::netnum")) = {bits, negated};
}

void signal_formula::set_master_mode(bool on)
{
    if (on == master_)
        return;
    master_ = on;
    for (unsigned b = 0; b < g_->brackets; ++b)
        for (unsigned n = 0; n < g_->nets; ++n)
            at(b, g_->inputs + n) = {};
}

void signal_formula::clear()
{
    entries_.assign(entries_.size(), chan{});
}

bool signal_formula::empty() const
{
    for (chan const& c : entries_)
        if (c.first)
            return false;
    return true;
}

std::wstring signal_formula::str() const
{
    std::wstring const word = operator_word(unsigned(type_.value()));
    std::wstring items;
    auto const add = [&](bool negated, std::wstring const& term) {
        items += (negated ? L"не " : L"") + term + L" " + word + L" ";
    };
    for (unsigned n = 0; n < g_->inputs; ++n)
        if (chan const c = at(0, n); c.first)
            add(c.second != 0, L"Вход " + std::to_wstring(n + 1));
    auto const channels = [&](unsigned first, unsigned count, wchar_t const* head) {
        for (unsigned n = 0; n < count; ++n) {
            chan const c = at(0, first + n);
            std::wstring const name = std::wstring(head) + L" " + std::to_wstring(n + 1);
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
    channels(g_->inputs, g_->nets, L"Сеть");
    channels(g_->inputs + g_->nets, g_->exts, L"Внеш");
    if (items.empty())
        return {};
    items.resize(items.size() - (word.size() + 2));
    return L"(" + items + L")";
}

void signal_formula::set_str(std::wstring const& text)
{
    signal_formula next(*g_);
    next.type_ = type_;
    next.master_ = master_;
    formula_text_brackets terms;
    try {
        terms = parse_formula_text(text, {operator_word(unsigned(type_.value())), L"", L""}, DSC_BIT,
                                   formula_language(*g_));
    } catch (logic_text_error const& e) {
        throw error(e.message());
    }
    for (auto const& t : terms[0]) {
        chan& c = next.entries_[t.channel];
        if (t.channel < g_->inputs) {
            c = {1, std::uint8_t(t.inverted ? 1 : 0)};
            continue;
        }
        // A negated term negates its own set point only, so that a printed text reads back the same.
        std::uint8_t const bits = t.bit == DSC_BIT ? DSC : std::uint8_t(1u << t.bit);
        c.first = t.bit == DSC_BIT ? DSC : std::uint8_t(c.first | bits);
        if (t.inverted)
            c.second = std::uint8_t(c.second | bits);
    }
    *this = next;
}

std::vector<std::uint8_t> signal_formula::pack() const
{
    std::vector<std::uint8_t> image(g_->image_size, 0);
    unsigned const half = g_->half_bits();
    for (unsigned n = 0; n < g_->inputs; ++n) {
        chan const c = at(0, n);
        set_bit(image, n, c.first != 0);
        set_bit(image, n + half, c.second != 0);
    }
    for (unsigned n = 0; n < g_->nets + g_->exts; ++n)
        pack_group(image, g_->inputs + 4 * n, half, at(0, g_->inputs + n));
    return image;
}

void signal_formula::unpack(std::uint8_t const* image, signal_host const& host)
{
    clear();
    unsigned const half = g_->half_bits();
    for (unsigned n = 0; n < g_->inputs; ++n)
        at(0, n) = {std::uint8_t(bit(image, n)), std::uint8_t(bit(image, n + half))};
    for (unsigned n = 0; n < g_->nets; ++n) {
        bool const discrete =
            n < host.nets().size() && discrete_type(host.nets()[n].type()) && bit(image, g_->inputs + 4 * n);
        at(0, g_->inputs + n) = unpack_group(image, g_->inputs + 4 * n, half, discrete);
    }
    protocol_type_definition::value_type const bus = host.comm().bus().type().value();
    for (unsigned n = 0; n < g_->exts; ++n) {
        unsigned const group = g_->inputs + 4 * (g_->nets + n);
        chan c;
        if (bus == protocol_type_definition::modbus)
            c = unpack_group(image, group, half, true);
        else if (bus == protocol_type_definition::korbus)
            c = unpack_group(image, group, half, n < host.exts().size() && discrete_type(host.exts()[n].kor().type()));
        at(0, g_->inputs + g_->nets + n) = c;
    }
}

} // namespace kit::family77
