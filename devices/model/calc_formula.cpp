/*
 * Judges the text of a calculated channel's formula, turns it into byte codes and back, and
 * extracts the constants and channel references that validation looks at. The members fetch the
 * module's language and hand over to free functions that take the language as a parameter. A
 * judgement runs the syntax check first and compares sizes afterwards, so a text that does not
 * read is never reported as too long. The reference scans work on a copy of the text rather than
 * on a parse: they find the last match, note it, erase it and search again until nothing is found.
 */
#include "model/calc_formula.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "model/calc_formula_syntax.hpp"
#include "formula/formula_refs.hpp"
#include "formula/text_fold.hpp"
#include "common/unit.hpp"
#include "model/module_profile.hpp"

namespace kit {

calc_formula::calc_formula(const std::wstring& text)
{
    set_text(text);
}

namespace {

// Only a syntax failure gives false: an empty or overlong text still counts as one that reads. The
// message is dropped.
bool reads(const std::wstring& text, const calc_language& language)
{
    std::wstring message;
    return check_formula_text(text, formula_memory(text, calc_formula_syntax::MAX_DEPTH), message, language)
           != formula_status_definition::invalid;
}

} // namespace

bool operator==(const calc_formula& a, const calc_formula& b)
{
    // Fetched once, so that both texts are read and packed with the same tokens.
    const calc_language& language = module_calc_language();
    return same_formula(
        a.text_, a.text_, b.text_, b.text_, [&](const std::wstring& t) { return reads(t, language); },
        [&](const std::wstring& t) { return pack_formula(t, language); });
}

const calc_language& module_calc_language()
{
    const auto lang = module_profile().calc_lang;
    // A profile that supplies no language function gets the full language.
    return lang ? lang() : full_calc_language();
}

formula_status calc_formula::status(const modif::version&, unsigned& memory, std::wstring& message) const
{
    // Computed before the judgement, so the caller has the figure even when the text turns out
    // invalid.
    memory = formula_memory(text_, calc_formula_syntax::MAX_DEPTH);
    return check_formula_text(text_, memory, message, module_calc_language());
}

std::vector<std::uint8_t> calc_formula::pack(const modif::version&) const
{
    return pack_formula(text_, module_calc_language());
}

void calc_formula::unpack(const std::uint8_t* data, std::size_t size, const modif::version&)
{
    text_ = unpack_formula(data, size, module_calc_language());
}

std::map<std::wstring, std::pair<std::wstring, unsigned>> calc_formula::formulas_info(const modif::version&)
{
    std::map<std::wstring, std::pair<std::wstring, unsigned>> table;
    // If a keyword occurs twice among the functions, emplace keeps the first entry.
    for (const auto& f : module_calc_language().functions)
        table.emplace(f.keyword, std::make_pair(std::wstring(f.description), f.args));
    return table;
}

std::wstring calc_formula::p_rx()
{
    // The greedy prefix pushes the match to the last reference: in "P1+P23" group 3 is "23".
    return L".*((P|p)\\s*([0-9]+)).*";
}

int formula_token_index(const std::wstring& token, const calc_language& language)
{
    return token_index(token, language.tokens);
}

std::vector<std::uint8_t> pack_formula(const std::wstring& text, const calc_language& language)
{
    return pack_tokens(text, language.tokens);
}

std::wstring unpack_formula(const std::uint8_t* data, std::size_t size, const calc_language& language)
{
    return unpack_tokens(data, size, language.tokens);
}

formula_status check_formula_text(const std::wstring& text, unsigned memory, std::wstring& message,
                                  const calc_language& language)
{
    return check_formula_text(text, memory, message, calc_formula_syntax(language), language);
}

formula_status check_formula_text(const std::wstring& text, unsigned memory, std::wstring& message,
                                  const calc_formula_syntax& syntax, const calc_language& language)
{
    auto position = text.cbegin();
    try {
        // The result can be ignored: when nothing is recognised position stays at the start, so a
        // non-empty text fails the comparison below, while an empty one passes it and ends as
        // "empty".
        syntax.check(position, text.cend());
    } catch (const exception& e) {
        message = e.message();
        return formula_status_definition::invalid;
    }
    // Text left after a complete expression is refused: "2 3" reads as far as "3", and the message
    // quotes that rest.
    if (position != text.cend()) {
        message = L" : неизвестный параметр \"" + std::wstring(position, text.cend()) + L"\"";
        return formula_status_definition::invalid;
    }
    const auto codes = pack_formula(text, language);
    if (codes.empty())
        return formula_status_definition::empty;
    // Both measures must fit: the codes of the text itself and the reverse Polish figure handed in
    // by the caller. Exactly max_symbols still passes.
    if (codes.size() > language.max_symbols || memory > language.max_symbols)
        return formula_status_definition::toolong;
    return formula_status_definition::ok;
}

bool find_last_reference(const std::wstring& text, wchar_t upper, wchar_t lower, formula_reference& found)
{
    for (std::size_t p = text.size(); p-- > 0;) {
        if (text[p] != upper && text[p] != lower)
            continue;
        std::size_t q = p + 1;
        while (q < text.size() && is_space(text[q]))
            ++q;
        const std::size_t digits = q;
        std::uint64_t n = 0;
        while (q < text.size() && text[q] >= L'0' && text[q] <= L'9') {
            // Clamping at each digit keeps n within 32 bits, so the next n * 10 + 9 fits in 64 and
            // a number of any length ends saturated instead of wrapping.
            n = std::min<std::uint64_t>(n * 10 + (text[q] - L'0'), UINT32_MAX);
            ++q;
        }
        // A letter without digits is no reference; the search goes on to its left.
        if (q == digits)
            continue;
        // The end is one past the last digit: "I1+I 12" gives begin 3, end 7 and number 12, and
        // callers erase exactly that span.
        found = {p, q, static_cast<std::uint32_t>(n)};
        return true;
    }
    return false;
}

std::vector<std::wstring> formula_numbers(const std::wstring& text, const calc_language& language)
{
    std::wstring t = normalize_formula_text(text);
    for (const auto& letter : language.constant_refs) {
        formula_reference r;
        while (find_last_reference(t, letter.upper, letter.lower, r))
            t.erase(r.begin, r.end - r.begin);
    }
    return number_runs(t);
}

namespace {

// The formula text with every "sw" pair erased.
std::wstring without_sw(std::wstring text)
{
    for (std::size_t p = text.size(); p-- > 1;)
        if ((text[p] == L'W' || text[p] == L'w') && (text[p - 1] == L'S' || text[p - 1] == L's')) {
            text.erase(p - 1, 2);
            // Going on from the join catches a pair formed by the erasure: "ssww" becomes "sw" and
            // then nothing. The clamp keeps p within the shortened text.
            p = std::min(p, text.size());
        }
    return text;
}

int channel_of(std::uint32_t number, int first_channel)
{
    // Numbers count from 1: number 3 with first_channel 8 gives 10, and number 0 gives
    // first_channel - 1. The sum is taken in 64 bits so that a saturated number is clamped and
    // does not overflow int.
    const long long c = static_cast<long long>(number) - 1 + first_channel;
    return c > INT32_MAX ? INT32_MAX : static_cast<int>(c);
}

bool is_digit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The last "tbl ( p n ;" of the text, letters in either case, blanks between the parts.
bool find_last_table_head(const std::wstring& t, std::size_t& begin, std::size_t& end, std::uint32_t& number)
{
    for (std::size_t p = t.size(); p-- > 0;) {
        if (t.size() - p < 3 || fold_lower(std::wstring_view(t).substr(p, 3)) != L"tbl")
            continue;
        std::size_t q = p + 3;
        auto blanks = [&] {
            while (q < t.size() && is_space(t[q]))
                ++q;
        };
        blanks();
        if (q >= t.size() || t[q] != L'(')
            continue;
        ++q;
        blanks();
        if (q >= t.size() || (t[q] != L'P' && t[q] != L'p'))
            continue;
        ++q;
        blanks();
        const std::size_t digits = q;
        std::uint64_t n = 0;
        while (q < t.size() && is_digit(t[q]))
            n = std::min<std::uint64_t>(n * 10 + (t[q++] - L'0'), UINT32_MAX);
        if (q == digits)
            continue;
        blanks();
        if (q >= t.size() || t[q] != L';')
            continue;
        // The span covers everything from "tbl" through the ';', so erasing it also removes the P
        // reference inside, and the second scan of formula_table_refs does not meet it again.
        begin = p;
        end = q + 1;
        number = static_cast<std::uint32_t>(n);
        return true;
    }
    return false;
}

} // namespace

std::vector<formula_channel_ref> formula_channel_refs(const std::wstring& text, const calc_language& language)
{
    const std::wstring work = without_sw(text);
    std::vector<formula_channel_ref> refs;
    for (const auto& letter : language.checked_refs) {
        // Each letter starts from a fresh copy, so characters brought together by erasing one
        // letter's references cannot form a reference of the next.
        std::wstring t = work;
        formula_reference r;
        while (find_last_reference(t, letter.upper, letter.lower, r)) {
            refs.push_back({letter.upper, r.number, channel_of(r.number, letter.first_channel)});
            t.erase(r.begin, r.end - r.begin);
        }
    }
    return refs;
}

std::vector<formula_table_ref> formula_table_refs(const std::wstring& text)
{
    std::wstring t = without_sw(text);
    std::vector<formula_table_ref> refs;
    std::size_t begin = 0, end = 0;
    std::uint32_t number = 0;
    // Table heads go before plain references: "tbl(P2; P3)+P1" yields 2 as a table, then 1 and 3
    // as channels that must not be tables.
    while (find_last_table_head(t, begin, end, number)) {
        refs.push_back({number, true});
        t.erase(begin, end - begin);
    }
    formula_reference r;
    while (find_last_reference(t, L'P', L'p', r)) {
        refs.push_back({r.number, false});
        t.erase(r.begin, r.end - r.begin);
    }
    return refs;
}

} // namespace kit
