/*
 * Defines how typed algorithm and formula texts are read: each operand pairs its spelling with a
 * function that turns the written number into a stored value. For algorithms that value is the
 * channel id + 1, for formulas it is a slot. Both language tables are built on the first request
 * and then shared. The two parse functions run the common parser with them and bring its result
 * into the form that out_logic.cpp stores.
 */
#include "out_grammars.hpp"

#include "channel.hpp"
#include "family42/out_logic.hpp"
#include "family77/timers.hpp"
#include "korda77.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77 {

namespace {

// Input ids start at 0 and end just before the first output id, so that id is also the highest
// input number a text may use.
constexpr std::uint32_t INPUTS = channel::OUTPUTS;
// A formula term that takes no slot ("Вход 0", "Сетевой 0").
constexpr std::uint32_t NO_SLOT = FORMULA_SLOTS;

using value_fn = std::function<std::optional<std::uint32_t>(out_reference const&)>;

// Written numbers start at 1, so adding the first id of a kind gives id + 1 directly: timer 3
// becomes TIMERS + 3, which stands for id TIMERS + 2.
value_fn shifted(std::uint32_t offset)
{
    return [offset](out_reference const& r) -> std::optional<std::uint32_t> { return r.number + offset; };
}

out_operand input_operand()
{
    return {L"в", {L"ход"}, {}, 0, INPUTS, out_limits::optional_word, L""};
}

out_operand output_operand()
{
    return {L"вы", {L"ход "}, {{L'w', 0, 1, outputs::MAX_OUTPUTS}}, 0, 0, out_limits::none, L""};
}

out_operand timer_operand()
{
    return {L"т", {L"аймер"}, {}, 1, family77::timer_list::MAX_TIMERS, out_limits::none, L""};
}

// Arguments hold the channel id + 1; "Вход 0" names no channel.
algo_text_language make_algo_language()
{
    std::vector<logic_operand> ops{
        {input_operand(), shifted(0)},
        {output_operand(), shifted(channel::FIRST_MODULE_OUTPUT)},
        {timer_operand(), shifted(channel::TIMERS)},
        {{L"сет", {L"евой"}, {}, 0, UINT32_MAX, out_limits::none, L""},
         [](out_reference const& r) -> std::optional<std::uint32_t> {
             // The operand's range is left open up to UINT32_MAX, so 0 and numbers above NET_COUNT
             // get as far as this check and are reported with this message.
             if (r.number == 0 || r.number > korda77::NET_COUNT)
                 throw logic_text_error(boost::wformat(L"Недопустимый сетевой параметр %d") % r.number);
             return r.number + channel::NETS;
         }},
    };
    algo_text_language l{family42::limit_symbols(),
                         algo_type_symbols(),
                         std::move(ops),
                         {L"а", {L"лг"}, {}, 0, UINT32_MAX, out_limits::none, L"рез"},
                         std::uint32_t(channel::ALGS + 1),
                         ALGO_BLOCKS};
    l.heads_beyond_capacity = true;
    return l;
}

// Terms give their slot; "Вход 0" and "Сетевой 0" take none.
formula_text_language make_formula_language()
{
    // Goes from the written number to the id and then to the slot, so number 1 gives the slot of
    // first_id. Number 0 would fall on the id before the kind, which is why the network operand
    // catches it first.
    auto filtered = [](int first_id) {
        return [first_id](out_reference const& r) -> std::optional<std::uint32_t> {
            return std::uint32_t(channel::number_filtered(first_id + int(r.number) - 1));
        };
    };
    std::vector<logic_operand> ops{
        {input_operand(),
         [](out_reference const& r) -> std::optional<std::uint32_t> { return r.number ? r.number - 1 : NO_SLOT; }},
        {output_operand(), filtered(channel::FIRST_MODULE_OUTPUT)},
        {{L"сет", {L"евой"}, {}, 0, korda77::NET_COUNT, out_limits::none, L""},
         [f = filtered(channel::NETS)](out_reference const& r) -> std::optional<std::uint32_t> {
             return r.number ? f(r) : NO_SLOT;
         }},
        {timer_operand(), filtered(channel::TIMERS)},
    };
    return {family42::limit_symbols(), std::move(ops), true};
}

} // namespace

algo_text_language const& algo_language()
{
    static algo_text_language const l = make_algo_language();
    return l;
}

formula_text_language const& formula_language()
{
    static formula_text_language const l = make_formula_language();
    return l;
}

std::vector<algo_text_block> parse_algo_text(std::wstring const& text, unsigned count)
{
    auto blocks = kit::parse_algo_text(text, std::min(count, ALGO_BLOCKS), algo_language());
    // "Вход 0" names no channel: a set point or "не" written with it has nothing to hold, as "не 0"
    // reads.
    for (auto& b : blocks)
        for (auto& a : b.args)
            if (a.value == 0)
                a = {};
    return blocks;
}

formula_groups parse_formula_text(std::wstring const& text, unsigned type)
{
    family42::formula_operators const words(type);
    formula_text_brackets const terms =
        kit::parse_formula_text(text, {words.group1, words.group2, words.join}, 4, formula_language());
    // Both groups start at full length with all bits clear. "Вход 0" arrives as NO_SLOT, which
    // equals FORMULA_SLOTS, so the bound below drops it and a group with nothing else stays empty.
    // Terms on one slot are merged, so writing a term twice has no further effect.
    formula_groups groups{std::vector<std::uint8_t>(FORMULA_SLOTS, 0), std::vector<std::uint8_t>(FORMULA_SLOTS, 0)};
    for (unsigned g = 0; g < groups.size(); ++g)
        for (auto const& t : terms[g])
            if (t.channel < FORMULA_SLOTS)
                groups[g][t.channel] |= std::uint8_t(1u << t.bit);
    return groups;
}

} // namespace korda77
