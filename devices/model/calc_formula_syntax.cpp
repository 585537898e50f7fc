/*
 * Recognises formulas with a Spirit Qi grammar built from a calc_language, which supplies the
 * function names, the operand letters and the number ranges. Nothing is evaluated; the outcome is
 * how far the text reads, or an exception naming the element expected. The check bounds the
 * nesting of parentheses, folds the text to lower case, runs the expression rule on the folded
 * copy and carries offsets back to the caller's text. In the rules ">>" and "|" let a parse back
 * out, while ">" makes the next element mandatory and throws when it is missing.
 */
#include "model/calc_formula_syntax.hpp"

#include <list>

#include "model/calc_formula.hpp"
#include "formula/parser_kit.hpp"

namespace kit {

namespace {

bool read_word(text_iterator& it, text_iterator last, std::wstring_view word)
{
    // The length is compared first so that nothing past last is read; the iterator moves only on a
    // full match.
    if (static_cast<std::size_t>(last - it) < word.size() || word.compare(0, word.size(), it, word.size()) != 0)
        return false;
    it += word.size();
    return true;
}

// "nan", "nan(...)", "inf" or "infinity" (the text is lower case).
bool read_special(text_iterator& it, text_iterator last)
{
    text_iterator p = it;
    if (read_word(p, last, L"nan")) {
        if (p != last && *p == L'(') {
            text_iterator close = p;
            while (++close != last && *close != L')')
                ;
            // An unclosed "nan(" is refused as a whole and the caller's iterator stays where it
            // was.
            if (close == last)
                return false;
            p = close + 1;
        }
        it = p;
        return true;
    }
    if (read_word(p, last, L"inf")) {
        // The result is ignored because "inf" alone is enough; a partial ending such as "infin"
        // leaves "in" unread.
        read_word(p, last, L"inity");
        it = p;
        return true;
    }
    return false;
}

// A number literal as the controller's formulas write it: sign, digits with "." or "," as the
// decimal point, exponent, or nan and inf. The value is not needed, only its extent.
struct number_parser : qi::primitive_parser<number_parser> {
    template <class Context, class Iterator>
    struct attribute {
        using type = spirit::unused_type;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper& skipper, Attribute&) const
    {
        qi::skip_over(first, last, skipper);
        text_iterator it = first;
        if (it != last && (*it == L'+' || *it == L'-'))
            ++it;
        if (read_special(it, last)) {
            first = it;
            return true;
        }
        text_iterator digits = it;
        auto whole = read_uint(it, last);
        // No value although a digit stands here means that the whole part did not fit.
        if (!whole && it != last && *it >= L'0' && *it <= L'9')
            return false; // more than 32 bits before the point
        bool has_dot = false;
        int fraction = 0;
        if (it != last && (*it == L'.' || *it == L',')) {
            has_dot = true;
            ++it;
            while (it != last && *it >= L'0' && *it <= L'9')
                ++it, ++fraction;
        }
        // Digits are needed on at least one side of the point: "5." and ".5" pass, "." does not.
        if (!whole && fraction == 0)
            return false;
        (void)digits;
        (void)has_dot;
        bool exponent = false;
        if (it != last && (*it == L'e' || *it == L'E')) {
            text_iterator e = it + 1;
            bool negative = false;
            if (e != last && (*e == L'+' || *e == L'-'))
                negative = *e++ == L'-';
            auto written = read_uint(e, last);
            // An "e" without a usable exponent is not consumed: "2e" reads as 2 and leaves the "e"
            // for whatever follows.
            if (written && *written <= 0x7FFFFFFFu) {
                // The fraction digits count against the exponent: "1.5e39" gives 39 - 1 = 38 and
                // passes, "1e39" gives 39 and fails the whole literal.
                long long effective = (negative ? -static_cast<long long>(*written) : *written) - fraction;
                if (effective < -74 || effective > 38)
                    return false;
                it = e;
                exponent = true;
            }
        }
        // A plain 1 takes a directly following nan or inf into the same literal, so "1inf" is one
        // number.
        if (whole && *whole == 1 && fraction == 0 && !exponent)
            read_special(it, last);
        first = it;
        return true;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        return spirit::info("number");
    }
};

// One of a list of channel references: a letter, white space allowed, a number within its
// range. A number out of range makes the reference fail and the next one is tried.
struct reference_parser : qi::primitive_parser<reference_parser> {
    // Pointers into the language, which therefore has to outlive each parser and each rule built
    // from them.
    std::vector<const calc_operand*> rows;
    bool choice = false;

    template <class Context, class Iterator>
    struct attribute {
        using type = spirit::unused_type;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper& skipper, Attribute&) const
    {
        qi::skip_over(first, last, skipper);
        for (const calc_operand* row : rows) {
            Iterator it = first;
            // Compared without folding: check has already put the text in lower case.
            if (it == last || *it != row->letter)
                continue;
            ++it;
            qi::skip_over(it, last, skipper);
            text_iterator p = it;
            auto n = read_uint(p, last);
            if (n && *n >= row->low && *n <= row->high) {
                // Moved only on success, so a row that fails leaves the next one to start from the
                // same letter.
                first = p;
                return true;
            }
        }
        return false;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        // Needs at least one row. With several kinds the failure lists all their names as
        // alternatives.
        if (!choice)
            return spirit::info(rows.front()->name);
        std::list<spirit::info> names;
        for (const calc_operand* row : rows)
            names.emplace_back(row->name);
        return spirit::info("alternative", names);
    }
};

reference_parser references(const calc_language& l, const std::vector<calc_ref_kind>& kinds)
{
    reference_parser p;
    for (auto k : kinds)
        p.rows.push_back(&l.operand(k));
    p.choice = kinds.size() > 1;
    return p;
}

reference_parser all_references(const calc_language& l)
{
    reference_parser p;
    for (const auto& op : l.operands)
        p.rows.push_back(&op);
    // The choice flag stays false: this parser is used only inside the operand rule, which has a
    // name of its own for messages.
    return p;
}

word_table ordered_words(const std::vector<std::wstring>& words)
{
    word_table t(word_table::match::ordered);
    // The value is a placeholder, since only recognition matters.
    for (const auto& w : words)
        t.add(w, 0);
    return t;
}

} // namespace

// Rules refer to each other by reference, which allows the recursion from factor through group
// back to expression but ties them to one address; hence the object is built in place on the heap
// and not moved.
struct calc_formula_syntax::rules {
    using rule = qi::rule<text_iterator, space_parser>;

    explicit rules(const calc_language& l)
        : names1(ordered_words(l.names1)), names2(ordered_words(l.names2)), names3(ordered_words(l.names3))
    {
        using qi::lit;
        const words_parser one(names1), two(names2), three(names3);
        const auto any_operand = all_references(l);
        const uint_parser lim_count(l.lim_count.low, l.lim_count.high), ovr_time(l.ovr_time.low, l.ovr_time.high),
            cyr_stage(l.cyr_stage.low, l.cyr_stage.high), reg_loop(l.reg_loop.low, l.reg_loop.high);

        // After an operator an operand must follow, so "2+" throws. Any other character merely
        // ends the repetition and is left to the caller.
        expression = term >> *((lit(L'+') > term) | (lit(L'-') > term));
        term = factor >> *((lit(L'*') > factor) | (lit(L'/') > factor));
        // A sign is read only as part of a number: "-5" is a factor, "-i1" is not.
        factor = number_parser() | operand | lim_call | function_call | group;
        group = lit(L'(') > expression > lit(L')');
        operand = any_operand;
        calc_ref = references(l, {calc_ref_kind::calc});
        function_call =
            call1 | call2 | call3 | ovr_call | tbl_call | cyr_call | rpl_call | tim_call | reg_call | chs_call;
        // Once a function name has matched, the brackets, separators and arguments are all
        // mandatory, so a mistake inside a call is reported there and no other alternative is
        // tried.
        call1 = one > lit(L'(') > expression > lit(L')');
        call2 = two > lit(L'(') > expression > lit(L';') > expression > lit(L')');
        call3 = three > lit(L'(') > expression > lit(L';') > expression > lit(L';') > expression > lit(L')');
        lim_call = lit(L"lim") > lit(L'(') > references(l, l.lim_refs) > lit(L';') > lim_count > lit(L')');
        ovr_call = lit(L"ovr") > lit(L'(') > references(l, l.ovr_refs) > lit(L';') > ovr_time > lit(L')');
        tbl_call = lit(L"tbl") > lit(L'(') > calc_ref > lit(L';') > expression > lit(L')');
        cyr_call = lit(L"cyr") > lit(L'(') > cyr_stage > lit(L')');
        rpl_call = lit(L"rpl") > lit(L'(') > references(l, l.rpl_refs) > lit(L';') > expression > lit(L')');
        tim_call = lit(L"tim") > lit(L'(') > expression > lit(L')');
        if (l.has_function(L"reg"))
            reg_call = lit(L"reg") > lit(L'(') > reg_loop > lit(L')');
        else
            reg_call = !qi::eps;
        chs_call = lit(L"chs") > lit(L'(') > operand > lit(L';') > expression > lit(L')');

        // Four levels share one name, so the user reads the same word whichever of them was
        // missing.
        for (rule* r : {&expression, &term, &factor, &operand})
            r->name("Операнд");
        group.name("group");
        function_call.name("Функция");
        calc_ref.name(l.operand(calc_ref_kind::calc).name);
    }

    // Declared ahead of the rules so that the tables are built before them and destroyed after
    // them.
    word_table names1, names2, names3;
    rule expression, term, factor, group, operand, calc_ref, function_call, call1, call2, call3, lim_call, ovr_call,
        tbl_call, cyr_call, rpl_call, tim_call, reg_call, chs_call;
};

calc_formula_syntax::calc_formula_syntax(const calc_language& language) : rules_(std::make_unique<rules>(language))
{}

// Defined here because unique_ptr needs the complete rules type to delete it.
calc_formula_syntax::~calc_formula_syntax() = default;

bool calc_formula_syntax::check(std::wstring::const_iterator& position, std::wstring::const_iterator end) const
{
    const std::wstring original(position, end);
    // Every nesting level is a level of recursion of the parser: a bound keeps any text from
    // exhausting the stack. No formula that fits the controller comes near it.
    int depth = 0;
    for (wchar_t c : original) {
        // The hundredth open level passes, the next one throws. Surplus closing brackets do not
        // push the count below zero.
        if (c == L'(' && ++depth > MAX_DEPTH)
            throw calc_formula::syntax_error(L" : слишком глубокая вложенность скобок");
        if (c == L')' && depth > 0)
            --depth;
    }
    // Offsets are used on both texts, so folding must keep one character for one. The copy also
    // has to live through the catch below, where e.first still points into it.
    const std::wstring folded = fold_lower(original);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    text_iterator it = begin;
    try {
        if (!qi::phrase_parse(it, last, rules_->expression, space_parser()))
            return false;
    } catch (const qi::expectation_failure<text_iterator>& e) {
        // With "I1+" a failure at offset 3 equals the length and is worded as the end; otherwise
        // the rest is quoted from the original, in the user's own letter case.
        const expectation x = describe_expectation(e.what_, begin, e.first, last);
        const std::wstring place = x.offset >= original.size() ? std::wstring(L"в окончании")
                                                               : L"в позиции \"" + original.substr(x.offset) + L"\"";
        throw calc_formula::syntax_error(L" : ожидается " + x.element + L" " + place);
    }
    // Reached only on success: after a throw or a false result the caller's position is unchanged.
    position += it - begin;
    return true;
}

} // namespace kit
