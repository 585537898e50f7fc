#pragma once
// The syntax check of calculated-channel formulas: one arithmetic expression over numbers,
// channel references and function calls. It tells how far the text was recognised and throws
// calc_formula::syntax_error as soon as an element that must follow is missing.

#include <memory>
#include <string>

#include "formula/calc_language.hpp"

namespace kit {

class calc_formula_syntax {
public:
    // Deeper nesting of parentheses is refused (a formula of at most 159 codes nests at most 79).
    static constexpr int MAX_DEPTH = 100;

    explicit calc_formula_syntax(const calc_language& language = full_calc_language());
    ~calc_formula_syntax();
    calc_formula_syntax(const calc_formula_syntax&) = delete;
    calc_formula_syntax& operator=(const calc_formula_syntax&) = delete;

    // Reads one expression at `position`. True: `position` moves past it and the white space
    // after it. False: nothing begins an expression there and `position` stays.
    bool check(std::wstring::const_iterator& position, std::wstring::const_iterator end) const;

private:
    struct rules;
    std::unique_ptr<rules> rules_;
};

} // namespace kit
