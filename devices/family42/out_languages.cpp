// The languages of output algorithms and on/off formulas: what the output texts read back into.
// Channel numbers outside the controller's ranges are no operands, so they never stand for
// another channel.
#include "family42/channel.hpp"
#include "family42/out_logic.hpp"
#include "family42/profile.hpp"
#include "formula/logic_text.hpp"
#include "formula/out_language.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace kit::family42 {

word_table limit_symbols()
{
    // 0 is the low limit and 1 the high one. Single and double letters share a value, so "l" and
    // "ll" read the same and the difference is not kept.
    return word_table({{L"l", 0},
                       {L"ll", 0},
                       {L"нп", 0},
                       {L"на", 0},
                       {L"v", 0},
                       {L"↓", 0},
                       {L"h", 1},
                       {L"hh", 1},
                       {L"вп", 1},
                       {L"ва", 1},
                       {L"^", 1},
                       {L"↑", 1}});
}

namespace {
using value_fn = std::function<std::optional<std::uint32_t>(out_reference const&)>;

// Turns a number counted from 1 into a channel number. It checks no range itself and relies on the
// bounds given with the operand. The offset may be negative: input 1 with offset -1 is channel 0.
value_fn shifted(int offset)
{
    return [offset](out_reference const& r) -> std::optional<std::uint32_t> { return r.number + offset; };
}

// Channels of the operands both languages share: inputs, calculated inputs, outputs, the lamps
// of a layout that has them and its timers.
std::vector<logic_operand> channel_operands(out_limits calc_limits, std::vector<std::wstring> calc_tails,
                                            std::wstring const& calc_head, output_layout const& l)
{
    numbering const& nb = l.channels;
    // Holds a reference to the layout's numbering, not a copy, so the layout must outlive the
    // language built from it.
    auto output_of = [&nb, own = l.own_numbered](out_reference const& r) -> std::optional<std::uint32_t> {
        // The sound output is written as a word without a number and is index 8 of module 0.
        if (r.result)
            return channel::as_out(0, 8, nb).number();
        // Numbers run on from module 0 into module 1. With 8 outputs of its own, output 8 is index
        // 7 of module 0 and output 9 is index 0 of module 1.
        return r.number <= own ? channel::as_out(0, r.number - 1, nb).number()
                               : channel::as_out(1, r.number - own - 1, nb).number();
    };
    // Calculated channels start right after the inputs, so their start is also the highest input
    // number. With calcs at 24, input 24 is channel 23 and calculated channel 1 is channel 24.
    std::vector<logic_operand> ops{
        {{L"в", {L"ход"}, {}, 1, std::uint32_t(nb.calcs), out_limits::optional_word, L""}, shifted(-1)},
        {{calc_head, calc_tails, {}, 1, l.calcs, calc_limits, L""}, shifted(nb.calcs - 1)},
    };
    if (l.w_required) {
        // "выход w5" or "выw5"; the sound output "выход зв" or "вызв".
        ops.push_back({{L"выход w", {}, {}, 1, l.numbered, out_limits::none, L""}, output_of});
        ops.push_back({{L"выw", {}, {}, 1, l.numbered, out_limits::none, L""}, output_of});
        // The range from 1 to 0 holds no number, which leaves only the sound output for this
        // spelling.
        ops.push_back({{L"вы", {L"ход "}, {}, 1, 0, out_limits::none, L"зв"}, output_of});
    } else {
        // Here the w may be left out: "выход w5", "выход 5" and "выw5" name the same output.
        ops.push_back({{L"вы", {L"ход w", L"ход ", L"w"}, {}, 1, l.numbered, out_limits::none, L"зв"}, output_of});
    }
    // Lamps begin at index 2 of output module 1: with outputs1 at 39, lamp 1 is channel 41.
    if (l.lamps)
        ops.push_back({{L"лампа", {}, {}, 1, l.lamps, out_limits::none, L""}, shifted(nb.outputs1 + 1)});
    // With the cyclogram at 53 and two timers, timer 1 is channel 51 and timer 2 is 52.
    if (nb.timer_count)
        ops.push_back({{L"т", {L"аймер"}, {}, 1, std::uint32_t(nb.timer_count), out_limits::none, L""},
                       shifted(nb.timers() - 1)});
    return ops;
}

algo_text_language make_algo_language(output_layout const& l)
{
    std::vector<logic_operand> ops = channel_operands(out_limits::required_word, {}, L"расчетный канал р", l);
    // The operand takes any number so that one outside 1 to 64 reaches the check below and gets a
    // message of its own. With nets at 54, parameter 1 is channel 54 and 64 is channel 117.
    ops.push_back({{L"сет", {L"евой"}, {}, 0, UINT32_MAX, out_limits::none, L""},
                   [nets = l.channels.nets](out_reference const& r) -> std::optional<std::uint32_t> {
                       if (r.number == 0 || r.number > 64)
                           throw logic_text_error(boost::wformat(L"Недопустимый сетевой параметр %d") % r.number);
                       return r.number - 1 + std::uint32_t(nets);
                   }});
    // Arguments hold the channel number plus one.
    for (auto& op : ops)
        op.value = [f = op.value](out_reference const& r) -> std::optional<std::uint32_t> {
            // The old function was copied into f before being replaced, so this doesn't call
            // itself. Input 1 gives channel 0 and is stored as 1. An operand added to the list
            // after this loop would miss the increment.
            auto c = f(r);
            return c ? std::optional<std::uint32_t>(*c + 1) : std::nullopt;
        };
    // References to other blocks are not in the operand list, so their base gets the same plus one
    // by hand.
    return {limit_symbols(),
            algo_type_symbols(),
            std::move(ops),
            {L"а", {L"лг"}, {}, 0, UINT32_MAX, out_limits::none, L"рез"},
            std::uint32_t(l.channels.algs + 1),
            l.blocks};
}

// A document's algorithm keeps the blocks a change of the output's kind left past the count.
algo_text_language make_kept_algo_language(output_layout const& l)
{
    algo_text_language language = make_algo_language(l);
    language.heads_beyond_capacity = true;
    return language;
}

formula_text_language make_formula_language(output_layout const& l)
{
    // Unlike in algorithms, channels stay as they are, without the plus one, and a calculated
    // channel may be written with the bare "р".
    std::vector<logic_operand> ops = channel_operands(out_limits::required_word, {L"асчетный канал р"}, L"р", l);
    ops.push_back({{L"сет", {L"евой"}, {}, 1, 64, out_limits::none, L""}, shifted(l.channels.nets - 1)});
    return {limit_symbols(), std::move(ops), true};
}

// The language `make` gives a layout, made once for each.
template <class Language>
Language const& language_of(output_layout const& l, Language (*make)(output_layout const&))
{
    // The key is the maker and the layout's address, not its contents. A layout passed here must
    // therefore stay alive and unchanged; another one at the same address would get the old
    // language.
    static std::mutex guard;
    static std::map<std::pair<Language (*)(output_layout const&), output_layout const*>,
                    std::unique_ptr<Language const>>
        made;
    std::lock_guard const lock(guard);
    auto& slot = made[{make, &l}];
    // Built under the lock, so a maker must not call back into this function for the same language
    // type. If it throws, the slot stays empty and the next call tries again.
    if (!slot)
        slot = std::make_unique<Language const>(make(l));
    // Usable after the lock is released, since entries are never removed or replaced.
    return *slot;
}

out_algo parse_in(algo_text_language const& language, std::wstring const& text, unsigned size,
                  output_layout const& words)
{
    out_algo a;
    a.set_words(&words);
    // The layout's block count caps the requested size, and the parser is given the capped one.
    a.resize(std::min(size, words.blocks));
    std::vector<algo_text_block> blocks;
    try {
        blocks = parse_algo_text(text, a.size(), language);
    } catch (logic_text_error const& e) {
        // Callers see one error type, also for the network parameter check made while parsing.
        throw out_algo::error(e.message());
    }
    // Only blocks the text names are written; the others stay as the resize left them.
    for (auto const& b : blocks) {
        out_algo::block& to = a[b.index];
        to = out_algo::block();
        to.type = tagged_enum<algo_type_definition>(b.type);
        for (unsigned k = 0; k < 2; ++k)
            to.ops[k] = {int(b.args[k].value), b.args[k].limits, b.args[k].inverted};
    }
    return a;
}

} // namespace

out_algo parse_out_algo(std::wstring const& text, unsigned size, output_layout const& words)
{
    return parse_in(language_of(words, make_algo_language), text, size, words);
}

out_algo parse_kept_out_algo(std::wstring const& text, unsigned size, output_layout const& words)
{
    return parse_in(language_of(words, make_kept_algo_language), text, size, words);
}

out_formula parse_out_formula(std::wstring const& text, formula_type type, output_layout const& layout)
{
    formula_text_language const& language = language_of(layout, make_formula_language);
    // The joining words depend on the formula type, so the same text can be valid for one type and
    // an error for another.
    formula_operators const words(type.value());
    out_formula f;
    f.set_words(&layout);
    f.set_type(type);
    formula_text_brackets terms;
    try {
        terms = parse_formula_text(text, {words.group1, words.group2, words.join}, 4, language);
    } catch (logic_text_error const& e) {
        throw out_formula::error(e.message());
    }
    // Each byte belongs to a channel and each bit to one condition on it. Terms are OR-ed in, so
    // bits 0 and 1 of one channel give 3 and a repeated term changes nothing. The size check keeps
    // the write within the group.
    for (unsigned g = 0; g < out_formula::BR_COUNT; ++g)
        for (auto const& t : terms[g])
            if (t.channel < f[g].size())
                f[g][t.channel] |= std::uint8_t(1u << t.bit);
    return f;
}

void out_algo::set_str(std::wstring const& text)
{
    // Empty text resets the blocks but keeps their count. Other text is parsed in full before the
    // assignment, so an error leaves the algorithm as it was.
    if (text.empty()) {
        for (unsigned j = 0; j < size_; ++j)
            blocks_[j] = block();
        return;
    }
    *this = parse_out_algo(text, size_, words_of(words_));
}

void out_formula::set_str(std::wstring const& text)
{
    if (text.empty()) {
        clear();
        return;
    }
    // Parsed into a separate formula first, so a bad text changes nothing; then only the two
    // groups are taken over, and the type and layout stay.
    out_formula f = parse_out_formula(text, type_, words_of(words_));
    groups_[0] = std::move(f.groups_[0]);
    groups_[1] = std::move(f.groups_[1]);
}

} // namespace kit::family42
