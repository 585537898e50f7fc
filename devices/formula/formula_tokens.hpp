#pragma once
// The controller form of calculated-channel formulas: one byte per token, a token's byte being
// its index in the token table of the controller's firmware.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

using token_table = std::vector<std::wstring>;

// ',' → '.', ';' → ',', everything else in upper case.
std::wstring normalize_formula_text(const std::wstring& text);

// A formula's text as its codes would hold it, save what lies outside their table: normalized,
// blanks gone.
std::wstring plain_formula_text(const std::wstring& text);

// Whether formulas a and b (texts ta and tb) are one: the same text; else, where both read
// (`reads`), the same codes (`codes`); where one does not, the same plain text, as the codes
// would drop what lies outside their table.
template <class Formula, class Reads, class Codes>
bool same_formula(const Formula& a, const std::wstring& ta, const Formula& b, const std::wstring& tb, Reads reads,
                  Codes codes)
{
    if (ta == tb)
        return true;
    if (!reads(a) || !reads(b))
        return plain_formula_text(ta) == plain_formula_text(tb);
    return codes(a) == codes(b);
}

// The index of a token in the table, or -1.
int token_index(const std::wstring& token, const token_table& tokens);

// Byte codes of a text: normalized, then walked taking the longest token (3, 2, 1 characters)
// at each position; characters that begin no token are skipped.
std::vector<std::uint8_t> pack_tokens(const std::wstring& text, const token_table& tokens);

// The text of byte codes: bytes outside the table vanish, ',' → ';' and '.' → ','. After one of
// `dotted` (upper-case reference letters) the digits and the first '.' after them stay, so that
// "I3.5" keeps its point. Tokens that would read as others when run together (LT and EQ as LTE)
// are kept apart by a blank: the text packs to the codes again.
std::wstring unpack_tokens(const std::uint8_t* data, std::size_t size, const token_table& tokens,
                           std::wstring_view dotted = {});

// The size of the formula's program as the reverse Polish compiler counts it (pack_rpn_formula,
// channels as full references); 0 for a text nested deeper than `max_depth`, which the
// compiler's recursion is not given.
unsigned formula_memory(const std::wstring& text, int max_depth);

// Whether the text holds one of the words (upper case) as a plain substring, letters compared
// without regard to case.
bool contains_any(const std::wstring& text, const std::vector<std::wstring>& words);

} // namespace kit
