#pragma once
// The calculated-channel language of the КОРДА-42 family: formula texts compile to reverse Polish
// texts (each token followed by one blank, numbers in the controller's five significant digits),
// and reverse Polish texts read back from a controller turn into formula texts again.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit::family42 {

// A channel letter of the language and the highest number it takes.
struct channel_letter {
    wchar_t letter;
    std::uint32_t high;
};

// The family's letters: inputs i1-i24, outputs w1-w18, calculated channels p1-p6, regulators
// k1-k4 and z1-z4.
inline constexpr channel_letter family_letters[] = {{L'i', 24}, {L'w', 18}, {L'p', 6}, {L'k', 4}, {L'z', 4}};

class calc_formula_grammar {
public:
    // Nesting of parentheses and calls a text may have; deeper texts are no formulas.
    static constexpr int MAX_DEPTH = 100;

    // The reverse Polish text of a formula, or an empty text when `text` is blank or no complete
    // formula; channels are those of `letters` (lower case).
    static std::wstring parse(std::wstring const& text, std::span<channel_letter const> letters = family_letters);
};

class rpn_formula_grammar {
public:
    // The formula text of a reverse Polish text (numbers with a decimal point), or an empty text
    // when `text` is blank or holds a token that is none of the language's.
    static std::wstring parse(std::wstring const& text, std::span<channel_letter const> letters = family_letters);
};

// A number text cut to what the controller keeps: five digits, or six characters with the point;
// a larger whole part gives "99999".
std::wstring shorten_number(std::wstring const& text);
// `text` with each of its numeric constants shortened.
std::wstring shorten_numbers(std::wstring const& text);
// A number text without the zeros that end its fraction, and without the point they leave.
std::wstring trim_zeros(std::wstring const& text);
// The numeric constants of a formula text in order: the runs of digits and points once the
// channel references are gone.
std::vector<std::wstring> formula_numbers(std::wstring const& text);
// `text` without its channel references (the letters W, I, P, K, B and Z with their numbers).
std::wstring strip_formula_refs(std::wstring text);

} // namespace kit::family42
