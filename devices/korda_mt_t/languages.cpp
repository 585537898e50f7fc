/*
 * Derives three languages for the pneumatic board from the full controller's. Each is a copy with
 * the references the board lacks erased, built on the first call and returned by reference from
 * then on.
 */
#include "languages.hpp"
#include "korda_mt_t/kit_names.hpp"

#include <string>
#include <vector>

namespace korda_mt_t {

namespace {

// No "Д" and "Ш" references or tokens, and inputs from 2.
calc_language make_calc_language()
{
    using k = calc_ref_kind;
    calc_language l = full_calc_language();
    auto absent = [](k kind) { return kind == k::discrete || kind == k::bus; };
    std::erase_if(l.operands, [&](calc_operand const& op) { return absent(op.kind); });
    // Input 1 is the analog output here, so a formula may name inputs from 2 up.
    for (auto& op : l.operands)
        if (op.kind == k::input)
            op.low = 2;
    std::erase_if(l.lim_refs, absent);
    std::erase_if(l.ovr_refs, absent);
    std::erase_if(l.rpl_refs, absent);
    std::erase_if(l.tokens, [](std::wstring const& t) { return t == L"Д" || t == L"Ш"; });
    auto absent_letter = [](calc_ref_letter const& r) { return r.lower == L'д' || r.lower == L'ш'; };
    std::erase_if(l.constant_refs, absent_letter);
    std::erase_if(l.checked_refs, absent_letter);
    return l;
}

// Only the inputs of the internal board and the buttons.
template <class L>
L without_discrete_inputs(L l)
{
    // Letters of kind 0 and 1 stay, those from 2 up go. The same cut serves both output languages,
    // as each has its letters in the same member.
    std::erase_if(l.input.letters, [](out_operand::letter const& x) { return x.kind > 1; });
    return l;
}

} // namespace

calc_language const& pneumatic_calc_language()
{
    static calc_language const l = make_calc_language();
    return l;
}

algo_language const& pneumatic_algo_language()
{
    static algo_language const l = without_discrete_inputs(full_algo_language());
    return l;
}

formula_language const& pneumatic_formula_language()
{
    static formula_language const l = without_discrete_inputs(full_formula_language());
    return l;
}

} // namespace korda_mt_t
