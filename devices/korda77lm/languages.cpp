#include "languages.hpp"
#include "korda77lm/kit_names.hpp"

#include <vector>

namespace korda77lm {

namespace {

// Inputs: by slot kind a = 1..8 ("в", "вход д"), the buttons ("вход ф"), the expansion bus
// ("вход ш", module 0 being the buttons); every number within its module. Each form takes the set
// points the bus inputs take, so that every input's text reads back.
out_operand inputs(out_limits limits)
{
    out_operand by_kind{L"в", {L"ход д"}, {}, 0, 0, limits, L"", true};
    for (unsigned a = 1; a <= 8; ++a)
        by_kind.groups.push_back({a, a - 1, 1, a <= 4 ? 12u : a == 5 ? 2u : 16u});
    out_operand buttons{L"в", {L"ход ф"}, {}, 1, 2, limits, L""};
    buttons.kind = 4;
    out_operand bus{L"в", {L"ход ш"}, {}, 0, 0, limits, L"", true};
    bus.groups = {{0, 4, 1, 2}, {1, 5, 1, 16}, {2, 6, 1, 16}, {3, 7, 1, 16}};
    by_kind.or_else = {buttons, bus};
    return by_kind;
}

// Output o of module m is the number 8·(m − 1) + o.
out_operand outputs()
{
    out_operand o{L"вы", {L"ход w"}, {}, 1, 6, out_limits::none, L"", true, 1, 8};
    o.stride = 8;
    return o;
}

// No number reads as a calculated channel: the controller has none.
out_operand const no_calc{L"р", {}, {}, 1, 0, out_limits::none, L""};

std::vector<unsigned> const input_bases = {0, 12, 24, 36, 48, 50, 66, 82};

// The controller's channels in either language.
template <class L>
L on_own_channels(L l, out_limits bus_limits)
{
    l.input = inputs(bus_limits);
    l.calc = no_calc;
    l.extern_chan.high = 24;
    l.output = outputs();
    return l;
}

algo_language make_algo_language()
{
    algo_language l = on_own_channels(full_algo_language(), out_limits::list);
    l.input_codes = input_bases;
    l.calc_code = 0;
    l.extern_code = 98;
    l.output_code = 122;
    l.network_code = 170;
    l.block_code = 298;
    return l;
}

formula_language make_formula_language()
{
    formula_language l = on_own_channels(full_formula_language(), out_limits::optional_word);
    l.input_channels.assign(input_bases.begin(), input_bases.end());
    l.calc_channel = 0;
    l.extern_channel = 98;
    l.output_channel = 122;
    l.network_channel = 170;
    return l;
}

} // namespace

algo_language const& output_algo_language()
{
    static algo_language const l = make_algo_language();
    return l;
}

formula_language const& output_formula_language()
{
    static formula_language const l = make_formula_language();
    return l;
}

} // namespace korda77lm
