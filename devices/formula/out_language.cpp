/*
 * Builds the word, range and code tables of the two output languages and reads single operands of
 * them from lower-case text. The small controllers' tables are made by narrowing the full ones and
 * then renumbering them. read tries an operand's main form and then its alternatives through
 * read_form, which takes head, tail, letter, number and set points in that order. Positions are
 * advanced on a copy and handed back on success, so a failed form leaves the caller's position
 * where it was.
 */
#include "formula/out_language.hpp"

#include <algorithm>

namespace kit {

namespace {

// White space is skipped before the word but compared exactly inside it, so a tail that ends in a
// space needs that space in the text. An empty word matches anywhere, so optional words must be
// tested for emptiness first.
bool read_word(text_iterator& it, text_iterator last, const std::wstring& word)
{
    text_iterator p = skip_space(it, last);
    if (static_cast<std::size_t>(last - p) < word.size() || word.compare(0, word.size(), p, word.size()) != 0)
        return false;
    it = p + word.size();
    return true;
}

word_table limit_word_table()
{
    // Spellings of one set point share a value. The value is also its bit number in the 8-bit
    // limit_bits, so it must stay within 0 to 7. The longest word wins, so "ll" gives 0 and is not
    // read as "l" twice.
    return word_table({{L"ll", 0},
                       {L"на", 0},
                       {L"l", 1},
                       {L"нп", 1},
                       {L"lt", 2},
                       {L"ht", 3},
                       {L"h", 4},
                       {L"вп", 4},
                       {L"hh", 5},
                       {L"ва", 5},
                       {L"v-", 6},
                       {L"v+", 7}});
}

// Inputs of the expansion bus from 1 to `bus`: a bus of one input leaves its other channel numbers
// without a name that reads back.
std::vector<out_operand::letter> input_letters(std::uint32_t bus)
{
    return {{L'i', 0, 1, 8}, {L'ф', 1, 1, 2}, {L'д', 2, 1, 8}, {L'ш', 3, 1, bus}};
}

algo_language make_algo_language(std::uint32_t bus)
{
    algo_language l;
    l.limit_words = limit_word_table();
    l.type_words = algo_type_symbols();
    // The range 0, 0 has no effect here: an operand with letters takes its range from the letter
    // found.
    l.input = {L"в", {L"ход "}, input_letters(bus), 0, 0, out_limits::list, L""};
    l.calc = {L"р", {L"асчетный канал р"}, {}, 1, 16, out_limits::list, L""};
    l.extern_chan = {L"вн", {L"ешний канал в"}, {}, 1, 8, out_limits::list, L""};
    l.output = {L"вы", {L"ход w"}, {}, 1, 64, out_limits::none, L""};
    l.network = {L"сет", {L"евой"}, {}, 0, UINT32_MAX, out_limits::none, L""};
    l.block = {L"а", {L"лг"}, {}, 0, UINT32_MAX, out_limits::none, L"рез"};
    // Indexed by the letter's kind, so the order must follow input_letters. Input 2 of kind 1 has
    // code 2 + 8 = 10, and kind 2 goes on from 11. Kind 3 starts at 19, which leaves 12 codes up
    // to calc_code.
    l.input_codes = {0, 8, 10, 18};
    l.calc_code = 30;
    // Each base is the one before plus the size of its range: 30 + 16 = 46, 46 + 8 = 54, 54 + 64 =
    // 118, and 118 + 128 (net_count) = 246. Widening a range means moving the bases after it.
    l.extern_code = 46;
    l.output_code = 54;
    l.network_code = 118;
    l.block_code = 246;
    l.net_count = 128;
    l.max_blocks = 40;
    return l;
}

formula_language make_formula_language(std::uint32_t bus)
{
    formula_language l;
    l.limit_words = limit_word_table();
    l.input = {L"в", {L"ход "}, input_letters(bus), 0, 0, out_limits::optional_word, L""};
    // Unlike in the algorithm language, a limit word must follow: "р3" alone is no match, "р3 h"
    // is.
    l.calc = {L"р", {L"асчетный канал р", L"асчет р"}, {}, 1, 16, out_limits::required_word, L""};
    l.output = {L"вы", {L"ход w"}, {}, 1, 64, out_limits::none, L""};
    l.extern_chan = {L"вн", {L"ешний канал в", L"еш в"}, {}, 1, 8, out_limits::optional_word, L""};
    l.network = {L"с", {L"етевой", L"еть"}, {}, 1, 128, out_limits::none, L""};
    // The same bases as the algorithm codes, but channels count from zero: input 1 of kind 0 is
    // channel 1 - 1 + 0 = 0.
    l.input_channels = {0, 8, 10, 18};
    l.calc_channel = 30;
    l.extern_channel = 46;
    l.output_channel = 54;
    l.network_channel = 118;
    return l;
}

// No expansion bus; 4 calculated and external channels, 8 outputs, numbered as the smaller
// controllers number them.
template <class L>
L on_small_channels(L l)
{
    // Serves both language structs because they name these operands alike. Kind 3 disappears and
    // ranges shrink, so the caller must replace the per-kind offsets and the later bases as well.
    l.input.letters = {{L'i', 0, 1, 8}, {L'ф', 1, 1, 2}, {L'д', 2, 1, 8}};
    l.calc.high = 4;
    l.extern_chan.high = 4;
    l.output.high = 8;
    return l;
}

algo_language make_small_algo_language()
{
    algo_language l = on_small_channels(make_algo_language(1));
    l.input_codes = {0, 8, 10};
    // The calculated channels stay at 30 and the rest closes up: 30 + 4 = 34, 34 + 4 = 38, 38 + 8
    // = 46, 46 + 128 = 174.
    l.extern_code = 34;
    l.output_code = 38;
    l.network_code = 46;
    l.block_code = 174;
    return l;
}

formula_language make_small_formula_language()
{
    formula_language l = on_small_channels(make_formula_language(1));
    l.input_channels = {0, 8, 10};
    l.extern_channel = 34;
    l.output_channel = 38;
    l.network_channel = 46;
    return l;
}

} // namespace

word_table algo_type_symbols()
{
    // Relies on the longest match: "и" also begins "или" and "искл. или", and would hide the
    // latter in a table read in row order.
    return word_table({{L"или", 0}, {L"л", 0}, {L"и", 1}, {L"искл. или", 2}, {L"к", 2}, {L"триггер", 3}, {L"т", 3}});
}

algo_language algo_language_with_bus(std::uint32_t bus_inputs)
{
    // Returned by value. An out_operand_parser keeps pointers to its operand and words, so the
    // caller must keep the language alive as long as the parsers made from it.
    return make_algo_language(bus_inputs);
}

formula_language formula_language_with_bus(std::uint32_t bus_inputs)
{
    return make_formula_language(bus_inputs);
}

const algo_language& full_algo_language()
{
    // Built on the first call and kept until the program ends, so parsers may point into it.
    static const algo_language l = make_algo_language(1);
    return l;
}

const formula_language& full_formula_language()
{
    static const formula_language l = make_formula_language(1);
    return l;
}

const algo_language& small_algo_language()
{
    static const algo_language l = make_small_algo_language();
    return l;
}

const formula_language& small_formula_language()
{
    static const formula_language l = make_small_formula_language();
    return l;
}

bool out_operand_parser::read(text_iterator& first, text_iterator last, out_reference& r) const
{
    if (read_form(*operand, *limit_words, first, last, r))
        return true;
    for (const auto& form : operand->or_else) {
        // A failed form may already have set the kind or number, so each alternative starts from a
        // cleared result. The first form relies on the caller for that. Alternatives of an
        // alternative are not followed.
        r = {};
        if (read_form(form, *limit_words, first, last, r))
            return true;
    }
    return false;
}

bool out_operand_parser::read_form(const out_operand& op, const word_table& limit_words, text_iterator& first,
                                   text_iterator last, out_reference& r)
{
    text_iterator it = first;
    if (!read_word(it, last, op.head))
        return false;
    // At most one tail is taken, and none is also fine: "вход i1" and "в i1" read alike.
    for (const auto& tail : op.tails)
        if (read_word(it, last, tail))
            break;

    std::uint32_t low = op.low, high = op.high;
    r.kind = op.kind;
    if (!op.letters.empty()) {
        it = skip_space(it, last);
        const out_operand::letter* found = nullptr;
        for (const auto& l : op.letters)
            if (it != last && *it == l.letter)
                found = &l;
        if (!found)
            return false;
        ++it;
        r.kind = found->kind;
        low = found->low;
        high = found->high;
    }

    // The emptiness test matters: read_word accepts an empty word, which would turn every operand
    // without a result word into a result. With the word present, number stays 0.
    if (!op.result_word.empty() && read_word(it, last, op.result_word)) {
        r.result = true;
    } else if (!op.groups.empty()) {
        it = skip_space(it, last);
        auto n = read_uint(it, last);
        if (!n)
            return false;
        const auto g = std::find_if(op.groups.begin(), op.groups.end(),
                                    [&](const out_operand::group& x) { return x.first == *n; });
        if (g == op.groups.end() || !read_word(it, last, L"."))
            return false;
        it = skip_space(it, last);
        auto n2 = read_uint(it, last);
        if (!n2 || *n2 < g->low || *n2 > g->high)
            return false;
        r.kind = g->kind;
        r.number = *n2;
    } else {
        it = skip_space(it, last);
        auto n = read_uint(it, last);
        if (!n || *n < low || *n > high)
            return false;
        r.number = *n;
        if (op.dotted) {
            if (!read_word(it, last, L"."))
                return false;
            it = skip_space(it, last);
            auto n2 = read_uint(it, last);
            if (!n2 || *n2 < op.low2 || *n2 > op.high2)
                return false;
            r.number2 = *n2;
            // With low 1 and stride 8, "2.3" gives (2 - 1) * 8 + 3 = 11, while number2 keeps the
            // 3.
            if (op.stride)
                r.number = (*n - low) * op.stride + *n2;
        }
    }

    switch (op.limits) {
    case out_limits::none: break;
    case out_limits::list: {
        // Bits are gathered aside and stored once "]" is found. Without it the operand still
        // matches and ends before the "[". For "[l h]" the bits are 2 | 16 = 18; a repeated word
        // changes nothing.
        text_iterator p = it;
        if (!read_word(p, last, L"["))
            break;
        std::uint8_t bits = 0;
        for (;;) {
            p = skip_space(p, last);
            auto v = limit_words.read(p, last);
            if (!v)
                break;
            bits |= static_cast<std::uint8_t>(1u << *v);
        }
        if (read_word(p, last, L"]")) {
            r.limit_bits = bits;
            it = p;
        }
        break;
    }
    case out_limits::words:
        for (;;) {
            text_iterator p = skip_space(it, last);
            auto v = limit_words.read(p, last);
            if (!v)
                break;
            r.limit_bits |= static_cast<std::uint8_t>(1u << *v);
            // Advancing after a word, not after the white space, leaves trailing space unread.
            it = p;
        }
        break;
    case out_limits::optional_word:
    case out_limits::required_word: {
        text_iterator p = skip_space(it, last);
        auto v = limit_words.read(p, last);
        if (v) {
            r.limit = static_cast<int>(*v);
            it = p;
        } else if (op.limits == out_limits::required_word) {
            return false;
        }
        break;
    }
    }
    first = it;
    return true;
}

} // namespace kit
