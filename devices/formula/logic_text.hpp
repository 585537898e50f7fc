#pragma once
// Reading the texts of output logic back: algorithms of numbered two-argument blocks and
// formulas of two brackets of channel terms. The operands, their words and the values they
// give are data of the module's language; the shape of the texts is shared.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/exception.hpp"
#include "formula/out_language.hpp"

namespace kit {

// A text that does not read; the message is the one shown to the user.
class logic_text_error : public exception {
public:
    using exception::exception;
};

// An operand of a language and what it gives: an argument value (algorithms) or a channel
// (formulas); no value when the reference names nothing, and the operand does not match.
struct logic_operand {
    out_operand operand;
    std::function<std::optional<std::uint32_t>(const out_reference&)> value;
};

struct algo_text_language {
    word_table limit_words;
    word_table type_words;
    std::vector<logic_operand> operands; // tried in order after "0" and before a block
    out_operand block;                   // the block head, also a block argument
    std::uint32_t block_value;           // argument value of block 1
    unsigned max_blocks;                 // block numbers 1 … max_blocks
    bool heads_beyond_capacity = false;  // a block head may name any block, not only counted ones
    bool double_end_mark = true;         // the text may end with ";" twice
};

struct algo_text_block {
    struct argument {
        std::uint32_t value = 0;
        std::uint8_t limits = 0;
        bool inverted = false;
    };
    unsigned index = 0;
    unsigned type = 0;
    argument args[2];
};

// The blocks of an algorithm text in text order; the result word names block `capacity`.
// Throws logic_text_error with "Синтаксическая ошибка в алгоритме: " and the unread rest (at most
// 100 characters) in double quotes, or "Недопустимый номер алгоритма %d" for a block beyond
// `capacity` (beyond the language's blocks when heads go beyond the capacity) or an argument
// beyond the language's blocks.
std::vector<algo_text_block> parse_algo_text(const std::wstring& text, unsigned capacity,
                                             const algo_text_language& language);

struct formula_text_language {
    word_table limit_words;
    std::vector<logic_operand> operands; // value: the channel of the term
    bool empty_brackets = false;         // "()" stands for a bracket without terms
    bool negation = false;               // a term may be preceded by "не"
    // A bracket that does not close before more text leaves the position after its last term, so
    // that an error quotes the text from there.
    bool stop_after_term = false;
    bool zero_term = true; // "0" stands for no term
};

// The words of a formula kind: inside bracket 1, inside bracket 2, between the brackets.
struct formula_words {
    std::wstring first, second, between;
};

// A term of a bracket: the channel and the condition bit it sets (its set point, or `plain_bit`).
struct formula_text_term {
    std::uint32_t channel;
    unsigned bit;
    bool inverted = false;
};

using formula_text_brackets = std::array<std::vector<formula_text_term>, 2>;

// The terms of the two brackets of a formula text "(...) word (...)"; "0" stands for no term.
// Throws logic_text_error with "Синтаксическая ошибка в формуле: " and the unread rest.
formula_text_brackets parse_formula_text(const std::wstring& text, const formula_words& words, unsigned plain_bit,
                                         const formula_text_language& language);

} // namespace kit
