/*
 * Builds the calculated-channel language of the pneumatic board by cutting the discrete references
 * out of a copy of the smaller controllers' language.
 */
#include "languages.hpp"
#include "korda_mt_lt/kit_names.hpp"

#include <string>
#include <vector>

namespace korda_mt_lt {

namespace {

// No "д" references and no "Д" token, so that the codes after it move down.
calc_language make_calc_language()
{
    using k = calc_ref_kind;
    calc_language l = small_calc_language();
    auto discrete = [](k kind) { return kind == k::discrete; };
    std::erase_if(l.operands, [&](calc_operand const& op) { return discrete(op.kind); });
    std::erase_if(l.lim_refs, discrete);
    std::erase_if(l.ovr_refs, discrete);
    std::erase_if(l.rpl_refs, discrete);
    // The operand and reference lists go by kind, the tokens by their text.
    std::erase_if(l.tokens, [](std::wstring const& t) { return t == L"Д"; });
    auto discrete_letter = [](calc_ref_letter const& r) { return r.lower == L'д'; };
    std::erase_if(l.constant_refs, discrete_letter);
    std::erase_if(l.checked_refs, discrete_letter);
    return l;
}

} // namespace

calc_language const& pneumatic_calc_language()
{
    // Built on the first call and kept, since callers get a reference to it.
    static calc_language const l = make_calc_language();
    return l;
}

} // namespace korda_mt_lt
