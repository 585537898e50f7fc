#pragma once
// A calculated-channel formula of a КОРДА-46 module's language: it stops inside the text or
// reports a syntax error, and one judged correct fits the controller and is one the wider
// language accepts too.
#include <cstdlib>
#include <string>

#include "model/calc_formula.hpp"
#include "model/calc_formula_syntax.hpp"

inline void check_calc_text(const std::wstring& text, const kit::calc_formula_syntax& own,
                            const kit::calc_language& own_language, const kit::calc_formula_syntax& wider,
                            const kit::calc_language& wider_language)
{
    using namespace kit;
    auto position = text.cbegin();
    try {
        if (!own.check(position, text.cend()) && position != text.cbegin())
            std::abort();
    } catch (const calc_formula::syntax_error& e) {
        if (e.message().rfind(L" : ", 0) != 0)
            std::abort();
    }
    std::wstring message;
    const formula_status status = check_formula_text(text, 0, message, own, own_language);
    if (status.value() == formula_status_definition::invalid && message.empty())
        std::abort();
    if (status.value() == formula_status_definition::ok) {
        if (pack_formula(text, own_language).size() > calc_formula::MAX_SYMBOLS_COUNT)
            std::abort();
        std::wstring other;
        if (check_formula_text(text, 0, other, wider, wider_language).value() != formula_status_definition::ok)
            std::abort();
    }
}
