#pragma once
// The words and operands of the output algorithm and output on/off formula languages, kept as
// data so that a module with other words, ranges or codes describes its own language.

#include <cstdint>
#include <string>
#include <vector>

#include "formula/parser_kit.hpp"

namespace kit {

// What may follow an operand's number.
enum class out_limits {
    none,
    list,          // "[" any number of limit words "]", optional
    optional_word, // one limit word, optional
    required_word, // one limit word
    words,         // any number of limit words
};

// An operand: a head word; at most one of the optional tails, tried in order; a kind letter when
// the operand has letters; a number within the letter's (or the operand's) range, or the
// result word; for a dotted operand a "." and a second number within its own range; then set
// points. Every word may be preceded by white space.
struct out_operand {
    struct letter {
        wchar_t letter; // lower case
        unsigned kind;
        std::uint32_t low, high;
    };

    std::wstring head;
    std::vector<std::wstring> tails;
    std::vector<letter> letters;
    std::uint32_t low = 0, high = UINT32_MAX;
    out_limits limits = out_limits::none;
    std::wstring result_word;
    bool dotted = false;
    std::uint32_t low2 = 0, high2 = 0;

    // A dotted operand whose first number picks a group: the group's kind and the range of the
    // second number, which is the number read. A first number of no group does not match.
    struct group {
        std::uint32_t first;
        unsigned kind;
        std::uint32_t low, high;
    };
    std::vector<group> groups{};
    // A dotted operand numbered through its first number: (first − low)·stride + second.
    std::uint32_t stride = 0;
    // The kind of an operand without letters or groups.
    unsigned kind = 0;
    // Forms tried in turn when this one does not match; the first that matches is read.
    std::vector<out_operand> or_else{};
};

// What an operand read: the kind of its letter, its number (or the result word), its set points
// as bits (list) or one set point (word; -1 for none).
struct out_reference {
    unsigned kind = 0;
    std::uint32_t number = 0;
    std::uint32_t number2 = 0; // of a dotted operand
    bool result = false;
    std::uint8_t limit_bits = 0;
    int limit = -1;
};

struct algo_language {
    word_table limit_words;
    word_table type_words; // block types
    out_operand input, calc, extern_chan, output, network, block;
    std::vector<unsigned> input_codes; // code of input n of kind k: n + input_codes[k]
    unsigned calc_code, extern_code, output_code, network_code, block_code;
    unsigned net_count;
    unsigned max_blocks;
};

struct formula_language {
    word_table limit_words;
    out_operand input, calc, output, extern_chan, network;
    std::vector<int> input_channels; // channel of input n of kind k: n − 1 + input_channels[k]
    int calc_channel, extern_channel, output_channel, network_channel;
};

// The words of the algorithm block kinds: the titles "или", "и", "искл. или", "триггер" and the
// short words "л", "к", "т".
word_table algo_type_symbols();

// The languages of the full controller: 8 inputs, 2 buttons, 8 discrete inputs and one input of
// the expansion bus; 16 calculated and 8 external channels, 64 outputs.
const algo_language& full_algo_language();
const formula_language& full_formula_language();
// The same with `bus_inputs` inputs on the expansion bus.
algo_language algo_language_with_bus(std::uint32_t bus_inputs);
formula_language formula_language_with_bus(std::uint32_t bus_inputs);
// The smaller controllers': no expansion bus, 4 calculated and external channels, 8 outputs and
// their channel numbers.
const algo_language& small_algo_language();
const formula_language& small_formula_language();

// An operand of the output languages; its attribute is what it read.
struct out_operand_parser : qi::primitive_parser<out_operand_parser> {
    out_operand_parser(const out_operand& operand, const word_table& limit_words)
        : operand(&operand), limit_words(&limit_words)
    {}

    template <class Context, class Iterator>
    struct attribute {
        using type = out_reference;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper&, Attribute& attr) const
    {
        out_reference r;
        text_iterator it = first;
        if (!read(it, last, r))
            return false;
        first = it;
        spirit::traits::assign_to(r, attr);
        return true;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        return spirit::info("operand");
    }

    bool read(text_iterator& first, text_iterator last, out_reference& r) const;
    static bool read_form(const out_operand& op, const word_table& limit_words, text_iterator& first,
                          text_iterator last, out_reference& r);

    const out_operand* operand;
    const word_table* limit_words;
};

} // namespace kit
