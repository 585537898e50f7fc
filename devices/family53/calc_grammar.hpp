#pragma once
// The language of calculated-channel formulas of the КОРДА-53 controllers: the recognizer, the
// token tables of the firmware generations and the functions a generation lacks.

#include <string>

#include "formula/formula_tokens.hpp"
#include "formula/plain_grammar.hpp"

namespace kit::family53 {

// The token tables by firmware: a from 1.11, b from 1.06, c from 1.05, d from 1.01, e before.
enum class calc_generation { a, b, c, d, e };

class calc_formula_grammar {
public:
    // True when the whole text, but for white space around it, is one expression; also for an
    // empty or blank text.
    static bool parse(const std::wstring& text);

    static const plain_language& language();
};

struct family_profile;

// The language of the older controllers: references to inputs, outputs, calculated and external
// channels, LIM and TBL, and the functions INT, TRC, ABS, EXP, SQR, LN, COS, SIN, FRN, PWR, MAX
// and MIN only; the profile gives the ranges of the references.
plain_language reduced_calc_language(const family_profile& profile);

const token_table& calc_tokens(calc_generation generation);

// Whether the text names a function (or the Z operand) that the generation lacks: searched as
// plain substrings without regard to case.
bool unsupported_in_generation(const std::wstring& text, calc_generation generation);

} // namespace kit::family53
