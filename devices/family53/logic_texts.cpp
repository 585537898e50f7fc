// The text forms of output formulas and algorithms: what the output page and the documents show
// and store, and the languages that read them back.
#include <boost/format.hpp>

#include "family53/channel.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/profile_cache.hpp"
#include "formula/logic_text.hpp"
#include "model/names.hpp"

namespace kit::family53 {

namespace {

constexpr const wchar_t* LIMIT_TAGS[] = {L"LL", L"L", L"H", L"HH"};

word_table formula_limit_symbols()
{
    return word_table({{L"ll", 0}, {L"на", 0}, {L"l", 1}, {L"нп", 1}, {L"h", 2}, {L"вп", 2}, {L"hh", 3}, {L"ва", 3}});
}

// An input m.n by the controller's display numbering, when its module has an input n there.
std::optional<std::uint32_t> input_channel(const out_reference& r)
{
    const channel c = channel::as_disp_inp(r.number - 1, r.number2 - 1);
    const channel first = channel::as_disp_inp(r.number - 1, 0);
    const auto& codes = channel::codes();
    if (!codes.inputs.has(c.number()))
        return std::nullopt;
    const unsigned width = static_cast<unsigned>(first.number()) < codes.wide_input_modules * codes.wide_module_inputs
                               ? codes.wide_module_inputs
                               : codes.narrow_module_inputs;
    if (r.number2 > width)
        return std::nullopt;
    return static_cast<std::uint32_t>(c.number());
}

// An output m.n when module m holds an output n.
std::optional<std::uint32_t> output_channel(const out_reference& r)
{
    const auto& codes = channel::codes();
    const unsigned m = r.number - 1;
    const unsigned width = m == 0                      ? codes.first_module_outputs
                           : m <= codes.middle_modules ? codes.middle_module_outputs
                                                       : codes.last_module_outputs;
    if (r.number2 > width)
        return std::nullopt;
    return static_cast<std::uint32_t>(channel::as_out(m, r.number2 - 1).number());
}

// The operands of both languages, giving channel numbers: inputs, calculated channels, outputs,
// external channels, timers.
std::vector<logic_operand> channel_operands(out_limits limits)
{
    auto numbered = [](channel (*as)(unsigned)) {
        return [as](const out_reference& r) -> std::optional<std::uint32_t> {
            return static_cast<std::uint32_t>(as(r.number - 1).number());
        };
    };
    const family_profile& prof = module_profile();
    const code_map& codes = prof.codes;
    std::vector<logic_operand> ops = {
        {{L"в", {L"ход"}, {}, 1, prof.disp_input_modules, limits, L"", true, 1, codes.wide_module_inputs},
         input_channel},
        {{L"р", {L"асчетный канал р"}, {}, 1, prof.calcs, limits, L""}, numbered(channel::as_calc)},
        {{L"вы",
          {L"ход w"},
          {},
          1,
          prof.output_modules,
          out_limits::none,
          L"",
          true,
          1,
          codes.max_module_outputs(prof.output_modules)},
         output_channel},
    };
    // External channels and timers where the layout has them.
    if (prof.ext_chans)
        ops.push_back({{L"вн", {L"ешний канал в"}, {}, 1, prof.ext_chans, limits, L""}, numbered(channel::as_extrn)});
    if (prof.timers)
        ops.push_back({{L"т", {L"аймер"}, {}, 1, prof.timers, limits, L""}, numbered(channel::as_tmr)});
    return ops;
}

// "сетевой n": network parameter n − 1, without set points.
out_operand net_operand()
{
    return {L"сет", {L"евой"}, {}, 0, UINT32_MAX, out_limits::none, L""};
}

const formula_text_language& formula_language()
{
    static per_profile<formula_text_language> made;
    return made.get(module_profile(), [] {
        formula_text_language f{formula_limit_symbols(), channel_operands(out_limits::optional_word)};
        // A number beyond the parameters marks no channel.
        if (module_profile().net_operands)
            f.operands.push_back({net_operand(), [](const out_reference& r) -> std::optional<std::uint32_t> {
                                      const code_range& nets = channel::codes().nets;
                                      if (r.number < 1 || r.number > nets.count)
                                          return out_formula::BR_LEN;
                                      return static_cast<std::uint32_t>(channel::as_net(r.number - 1).number());
                                  }});
        return f;
    });
}

algo_text_language make_algo_language()
{
    algo_text_language l{formula_limit_symbols(),
                         algo_type_symbols(),
                         channel_operands(out_limits::list),
                         {L"а", {L"лг"}, {}, 0, UINT32_MAX, out_limits::none, L"рез"},
                         out_algo::first_block(),
                         out_algo::blocks()};
    // Arguments hold the channel number plus one.
    for (auto& op : l.operands)
        op.value = [f = op.value](const out_reference& r) -> std::optional<std::uint32_t> {
            auto c = f(r);
            return c ? std::optional<std::uint32_t>(*c + 1) : std::nullopt;
        };
    // Network parameters as operands of their own or in the external channels' place.
    if (module_profile().net_operands || channel::codes().nets.count != 0)
        l.operands.push_back({net_operand(), [](const out_reference& r) -> std::optional<std::uint32_t> {
                                  if (r.number < 1 || r.number > channel::codes().nets.count)
                                      throw logic_text_error(boost::wformat(L"Недопустимый сетевой параметр %d")
                                                             % r.number);
                                  return static_cast<std::uint32_t>(channel::as_net(r.number - 1).number() + 1);
                              }});
    return l;
}

const algo_text_language& algo_language()
{
    static per_profile<algo_text_language> made;
    return made.get(module_profile(), make_algo_language);
}

} // namespace

std::wstring out_formula::str() const
{
    const formula_words words = formula_operators(type_.value());
    std::wstring brackets[BR_COUNT];
    for (unsigned b = 0; b < BR_COUNT; ++b) {
        const std::wstring joint = L" " + (b == 0 ? words.first : words.second) + L" ";
        std::wstring text;
        for (unsigned c = 0; c < BR_LEN; ++c) {
            const std::uint8_t cond = brackets_[b][c];
            if (!cond)
                continue;
            const std::wstring name = channel(static_cast<int>(c)).global_name();
            if (cond & PLAIN_BIT) {
                text += name + joint;
                continue;
            }
            for (unsigned j = 0; j < 4; ++j)
                if (cond & (1u << j))
                    text += name + LIMIT_TAGS[j] + joint;
        }
        if (text.empty())
            text = L"0";
        else
            text.resize(text.size() - joint.size());
        brackets[b] = L"(" + text + L")";
    }
    return brackets[0] + L" " + words.between + L" " + brackets[1];
}

void out_formula::set_str(const std::wstring& text)
{
    if (text.empty()) {
        clear();
        return;
    }
    formula_text_brackets terms;
    try {
        terms = parse_formula_text(text, formula_operators(type_.value()), 4, formula_language());
    } catch (const logic_text_error& e) {
        throw error(e.message());
    }
    out_formula result;
    result.set_type(type_);
    for (unsigned b = 0; b < BR_COUNT; ++b) {
        for (const auto& t : terms[b])
            if (t.channel < BR_LEN)
                result.brackets_[b][t.channel] |= static_cast<std::uint8_t>(1u << t.bit);
        // The channel's own state hides its set points, as the text shows it.
        for (std::uint8_t& cond : result.brackets_[b])
            if (cond & PLAIN_BIT)
                cond = PLAIN_BIT;
    }
    *this = std::move(result);
}

namespace {

// An argument whose code names no channel of the layout (as a controller's or an older file's
// record may hold) has no text: it is written as none, so that the text reads back.
bool names_nothing(const out_algo_block::argument& a)
{
    const channel c(static_cast<int>(a.value - 1));
    return a.value == 0 || (!c.is_alg() && !c.is_net() && c.global_name().empty());
}

} // namespace

std::wstring out_algo_block::argument::str(unsigned capacity) const
{
    if (names_nothing(*this))
        return L"0";
    const std::wstring no = negated ? L"не " : L"";
    const channel c(static_cast<int>(value - 1));
    if (c.is_alg())
        return no + kit::algo_block_name(value - out_algo::first_block(), capacity);
    const std::wstring name = c.global_name();
    if (c.is_net())
        return no + name;
    std::wstring text = no + name + L" ";
    if (c.is_out())
        return text;
    std::wstring tags;
    for (unsigned j = 0; j < 4; ++j)
        if (limits & (1u << j))
            tags += (tags.empty() ? L"" : L" ") + std::wstring(LIMIT_TAGS[j]);
    return tags.empty() ? text : text + L"[" + tags + L"]";
}

std::wstring out_algo_block::str(unsigned k, unsigned capacity) const
{
    if (names_nothing(args[0]) && names_nothing(args[1]))
        return {};
    return (boost::wformat(L"%s(%s %s %s); ") % kit::algo_block_name(k, capacity) % args[0].str(capacity) % type.title()
            % args[1].str(capacity))
        .str();
}

void out_algo::set_str(const std::wstring& text)
{
    if (text.empty()) {
        clear();
        return;
    }
    std::vector<algo_text_block> blocks;
    try {
        blocks = parse_algo_text(text, count_, algo_language());
    } catch (const logic_text_error& e) {
        throw error(e.message());
    }
    out_algo result;
    result.resize(count_);
    for (const auto& b : blocks) {
        block& target = result.blocks_[b.index];
        target.type = tagged_enum<algo_type_definition>(b.type);
        for (unsigned j = 0; j < 2; ++j)
            target.args[j] = {b.args[j].value, b.args[j].limits, b.args[j].inverted};
    }
    *this = result;
}

} // namespace kit::family53
