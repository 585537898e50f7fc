/*
 * Turns an infix formula into reverse Polish text and adds up the size of its packed form. The
 * text is lower-cased, then a Spirit Classic grammar matches it, and actions emit each token as
 * soon as its rule matches, which puts operands before their operator. The actions share one
 * context, reached through the grammar's state(), with the caller's outputs and the last letter,
 * indexes and limit. What has been emitted is not taken back when a later part fails to match.
 */
#include "common/rpn/formula_grammar.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include <boost/spirit/include/classic_chset.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_functor_parser.hpp>

namespace sp = boost::spirit::classic;

namespace {

// Unicode White_Space: the same set on every machine, whatever the locale.
bool is_blank(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Lower case of Latin, Latin-1 and Cyrillic letters; nothing else changes.
wchar_t fold(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // This row lies 0x50 below its small letters, unlike the main alphabet below: U+0401 becomes
    // U+0451, but U+0410 becomes U+0430.
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    return c;
}

struct blank_parser : sp::char_parser<blank_parser> {
    template <class C>
    bool test(C c) const
    {
        return is_blank(static_cast<wchar_t>(c));
    }
};

// The characters that may not follow a '+' or '-' operator.
const sp::chset<wchar_t>& sign_chars()
{
    static const sp::chset<wchar_t> set = sp::chset<wchar_t>(L'+') | sp::chset<wchar_t>(L'-');
    return set;
}

std::wstring widen_chars(std::string_view s)
{
    // Widens char by char, which is right only for ASCII, such as std::to_chars writes.
    return std::wstring(s.begin(), s.end());
}

// printf "%f" of a float, without the locale.
std::wstring fixed6(float v)
{
    // The largest float has 39 digits before the point; with sign, point and six decimals that
    // makes 47 characters, so the conversion cannot run out of room.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed, 6);
    return widen_chars(std::string_view(buf, r.ptr - buf));
}

std::wstring integer(float v)
{
    // Indexes are whole numbers held in a float; going through an integer prints them without a
    // decimal part.
    return std::to_wstring(static_cast<long long>(v));
}

// Value of a number as matched: optional sign, digits, optional comma and digits.
float number_value(const wchar_t* first, const wchar_t* last)
{
    bool negative = false;
    // std::from_chars accepts no '+', so the sign is taken off here and applied at the end.
    if (first != last && (*first == L'+' || *first == L'-'))
        negative = *first++ == L'-';
    // The zero gives a number without a whole part one: ",5" is read as "0.5", and "12,5" as
    // "012.5".
    std::string text(1, '0');
    for (; first != last; ++first)
        text += *first == L',' ? '.' : static_cast<char>(*first);
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // On a range error from_chars leaves v at 0; a 1 followed by 40 zeros becomes infinity here.
    if (r.ec == std::errc::result_out_of_range)
        v = std::numeric_limits<float>::infinity();
    return negative ? -v : v;
}

// Deepest parenthesis nesting parsed; deeper text stops matching there.
constexpr int max_depth = 100;

// Parses the rule one parenthesis level deeper; fails past `max_depth`.
template <class Rule>
struct nested_parser {
    using result_t = sp::nil_t;

    // Held by address, since the rule is still undefined when this parser is built and leads back
    // to itself.
    const Rule* rule;
    int* depth;

    template <class Scanner>
    std::ptrdiff_t operator()(const Scanner& scan, result_t&) const
    {
        // functor_parser takes a negative length as no match.
        if (*depth >= max_depth)
            return -1;
        // The level is given back whether or not the rule matched, so parentheses side by side do
        // not add up, only nested ones.
        ++*depth;
        auto m = rule->parse(scan);
        --*depth;
        return m ? m.length() : -1;
    }
};

} // namespace

formula_grammar::context::context(std::wstring& rpn, unsigned& count, bool compact)
    : rpn(rpn), count(count), compact(compact)
{}

void formula_grammar::context::emit(const std::wstring& token, unsigned size)
{
    rpn += token;
    rpn += L' ';
    count += size;
}

template <class Scanner>
struct formula_grammar::definition {
    using rule = sp::rule<Scanner>;
    using iter = const wchar_t*;

    // Spirit embeds rules in one another by reference, so they have to be members living as long
    // as the definition; the local parsers below are copied into them.
    rule skip, expression, plus_op, minus_op, term, factor, number, reference, index, i_ref, w_ref, letter_ref,
        limit_call, count, function_call, one_name, two_name;

    explicit definition(const formula_grammar& self)
    {
        context& c = self.state();
        const unsigned ref_size = c.compact ? 1 : 9;

        // The actions outlive this constructor: they refer to the context and copy everything
        // else, and the token pointers stay valid because they are string literals.
        auto emitter = [&c](const wchar_t* token, unsigned size) {
            return [&c, token, size](iter, iter) { c.emit(token, size); };
        };
        auto store_index = [&c](unsigned n) { c.number = static_cast<float>(n); };
        auto store_first = [&c](unsigned n) { c.first_index = static_cast<float>(n); };
        auto store_letter = [&c](wchar_t ch) { c.letter.assign(1, ch); };
        // Needs store_letter and store_index to have run earlier in the same match: for "p12" they
        // leave "p" and 12.
        auto emit_ref = [&c, ref_size](iter, iter) { c.emit(c.letter + integer(c.number), ref_size); };
        auto emit_fixed = [&c, ref_size](const wchar_t* letter) {
            return [&c, ref_size, letter](iter, iter) {
                c.letter = letter;
                c.emit(c.letter + integer(c.number), ref_size);
            };
        };
        auto emit_pair = [&c, ref_size](const wchar_t* letter) {
            return [&c, ref_size, letter](iter, iter) {
                c.letter = letter;
                c.emit(c.letter + integer(c.first_index) + L'.' + integer(c.number), ref_size);
            };
        };
        // Names wait on a stack until their arguments are out, so nested calls close innermost
        // first: "max(sin(p1);2)" gives "p1 sin 2.000000 max".
        auto push_name = [&c](iter first, iter last) { c.names.emplace_back(first, last); };
        auto pop_name = [&c](iter, iter) {
            if (c.names.empty())
                return;
            std::wstring name = std::move(c.names.back());
            c.names.pop_back();
            c.emit(name, 1);
        };

        auto nested = sp::functor_parser<nested_parser<rule>>(nested_parser<rule>{&expression, &c.depth});

        skip = *blank_parser();
        // The lookahead consumes nothing and sees only the next character: "3+-2" stops matching
        // after the 3, while "3+ -2" is taken whole.
        plus_op = sp::ch_p(L'+') >> ~sp::eps_p(sign_chars());
        minus_op = sp::ch_p(L'-') >> ~sp::eps_p(sign_chars());

        // An operator goes out after its right operand, and term binds tighter: "2+3*4" gives
        // "2.000000 3.000000 4.000000 * +", 5 + 5 + 5 + 1 + 1 = 17 bytes.
        expression =
            term >> *((skip >> plus_op >> term)[emitter(L"+", 1)] | (skip >> minus_op >> term)[emitter(L"-", 1)]);
        term = factor >> *((skip >> sp::ch_p(L'*') >> factor)[emitter(L"*", 1)]
                           | (skip >> sp::ch_p(L'/') >> factor)[emitter(L"/", 1)]);
        // References are tried before functions; "int" starts like an i reference but fails at the
        // missing index, before anything is emitted.
        factor = skip >> ((sp::ch_p(L'(') >> nested >> skip >> sp::ch_p(L')')) | number | reference | limit_call
                          | function_call);

        auto digits = +sp::range_p(L'0', L'9');
        // Matches "12", "12,5", "12," and ",5". The sign is part of the number, so "-p1" is no
        // factor.
        number = (!(sp::ch_p(L'+') | sp::ch_p(L'-')) >> ((digits >> !(sp::ch_p(L',') >> *sp::range_p(L'0', L'9')))
                                                         | (sp::ch_p(L',') >> digits)))[([&c](iter first, iter last) {
            c.number = number_value(first, last);
            c.emit(fixed6(c.number), 5);
        })];

        index = sp::uint_p[store_index];
        // The form of i and w references is settled when the rules are built: "i5" if compact,
        // otherwise two-part, as "i2.15".
        if (c.compact) {
            i_ref = (sp::ch_p(L'i') >> skip >> index)[emit_fixed(L"i")];
            w_ref = (sp::ch_p(L'w') >> skip >> index)[emit_fixed(L"w")];
        } else {
            auto first = sp::uint_p[store_first];
            i_ref = (sp::ch_p(L'i') >> skip >> first >> skip >> sp::ch_p(L'.') >> skip >> index)[emit_pair(L"i")];
            w_ref = (sp::ch_p(L'w') >> skip >> first >> skip >> sp::ch_p(L'.') >> skip >> index)[emit_pair(L"w")];
        }
        letter_ref = (sp::chset_p(L"pk")[store_letter] >> skip >> index)[emit_ref];
        reference = i_ref | w_ref | letter_ref | (sp::ch_p(L'b') >> skip >> index)[emit_fixed(L"b")]
                    | (sp::ch_p(L'z') >> skip >> index)[emit_fixed(L"z")];

        // Only 1 to 31 passes: anything larger is stored as 0, which the check after it refuses
        // together with a plain 0.
        count = sp::uint_p[([&c](unsigned n) { c.limit = n <= 31 ? static_cast<int>(n) : 0; })]
                >> sp::eps_p([&c]() { return c.limit >= 1; });
        // The count and the name go out as one token of 6 bytes after the reference: "lim(p3;4)"
        // gives "p3 4 lim", 7 bytes if compact and 15 if not.
        limit_call =
            (sp::str_p(L"lim") >> skip >> sp::ch_p(L'(') >> skip
             >> (i_ref | (sp::ch_p(L'p')[store_letter] >> skip >> index)[emit_ref]) >> skip >> sp::ch_p(L';') >> skip
             >> count >> skip >> sp::ch_p(L')'))[([&c](iter, iter) { c.emit(std::to_wstring(c.limit) + L" lim", 6); })];

        one_name = (sp::str_p(L"sin") | L"cos" | L"tan" | L"ln" | L"sqr" | L"exp" | L"abs" | L"trc" | L"int" | L"log"
                    | L"cyr" | L"tim" | L"reg" | L"sgn")[push_name];
        // The first alternative that matches wins, so "gte" and "lte" must stand before "gt" and
        // "lt", which would leave the "e" unread.
        two_name = (sp::str_p(L"min") | L"max" | L"frn" | L"eq" | L"neq" | L"tbl" | L"ovr" | L"gte" | L"lte" | L"gt"
                    | L"lt" | L"rpl" | L"pwr")[push_name];
        function_call = (one_name >> skip >> sp::ch_p(L'(') >> nested >> skip >> sp::ch_p(L')'))[pop_name]
                        | (two_name >> skip >> sp::ch_p(L'(') >> nested >> skip >> sp::ch_p(L';') >> nested >> skip
                           >> sp::ch_p(L')'))[pop_name];
    }

    const rule& start() const { return expression; }
};

formula_grammar::formula_grammar(std::wstring& rpn, unsigned& count, bool compact) : ctx_(rpn, count, compact)
{}

std::pair<std::wstring, unsigned> formula_grammar::parse(const std::wstring& text, bool compact)
{
    std::wstring rpn;
    unsigned count = 0;
    std::wstring folded(text);
    for (auto& ch : folded)
        ch = fold(ch);

    const wchar_t* first = folded.data();
    const wchar_t* last = first + folded.size();
    while (first != last && is_blank(*first))
        ++first;
    if (first == last)
        return {std::move(rpn), count};

    formula_grammar grammar(rpn, count, compact);
    // No skipper is passed, so blanks are allowed only where the rules name `skip`; one inside a
    // number ends it.
    sp::parse(first, last, grammar);
    return {std::move(rpn), count};
}

unsigned pack_rpn_formula(std::wstring text, bool compact)
{
    return formula_grammar::parse(text, compact).second;
}
