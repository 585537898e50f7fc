/*
 * Decides by recursive descent whether a text is one formula of a language given as data, without
 * building a result. plain_parse folds the text and starts at expression, which goes down through
 * term and factor to groups, numbers, references and calls, and calls lead back to expression for
 * their arguments. Alternatives are ordered and a match is final: nothing returns to a later
 * alternative because the text after it fails. The rules share the end of the text and a nesting
 * counter.
 */
#include "formula/plain_grammar.hpp"

#include "formula/parser_kit.hpp"
#include "formula/text_fold.hpp"

namespace kit {

namespace {

// Each rule moves `it` past what it read and answers true, or leaves `it` and answers false.
// White space may stand before every token.
class plain_parser {
public:
    plain_parser(const plain_language& language, text_iterator last) : l_(language), last_(last)
    {
        names1_ = words(language.names1);
        names2_ = words(language.names2);
    }

    bool expression(text_iterator& it)
    {
        // The counter is lowered again on both ways out. Function arguments count as nesting just
        // as parentheses do, and the outermost expression is level 1, so 99 further levels fit.
        if (++depth_ > PLAIN_MAX_DEPTH) {
            --depth_;
            return false;
        }
        text_iterator p = it;
        bool ok = term(p);
        while (ok) {
            text_iterator q = skip_space(p, last_);
            if (q == last_ || (*q != L'+' && *q != L'-'))
                break;
            ++q;
            // A sign directly followed by another is no operator, so "1+-2" stops after the 1 and
            // is refused as a whole. "1+ -2" passes, because number skips the space and takes the
            // minus as its own sign.
            if (q != last_ && (*q == L'+' || *q == L'-'))
                break;
            // A failed operand does not fail the expression: it ends before the operator, and the
            // caller then stumbles over the unread rest.
            if (!term(q))
                break;
            p = q;
        }
        --depth_;
        if (ok)
            it = p;
        return ok;
    }

private:
    static word_table words(const std::vector<std::wstring>& list)
    {
        // Words are matched in list order, so a word that begins another must come after it in the
        // language. The value 0 is a filler, as just the match counts.
        word_table t(word_table::match::ordered);
        for (const auto& w : list)
            t.add(w, 0);
        return t;
    }

    bool lit(text_iterator& it, wchar_t c)
    {
        text_iterator p = skip_space(it, last_);
        if (p == last_ || *p != c)
            return false;
        it = p + 1;
        return true;
    }

    bool word(text_iterator& it, const std::wstring& w)
    {
        text_iterator p = skip_space(it, last_);
        if (static_cast<std::size_t>(last_ - p) < w.size() || w.compare(0, w.size(), p, w.size()) != 0)
            return false;
        it = p + w.size();
        return true;
    }

    bool count(text_iterator& it, std::uint32_t low, std::uint32_t high)
    {
        text_iterator p = skip_space(it, last_);
        auto v = read_uint(p, last_);
        if (!v || *v < low || *v > high)
            return false;
        it = p;
        return true;
    }

    bool term(text_iterator& it)
    {
        text_iterator p = it;
        if (!factor(p))
            return false;
        for (;;) {
            // A fresh copy for each round, so that an operator without a factor behind it is left
            // unread.
            text_iterator q = p;
            if (!(lit(q, L'*') || lit(q, L'/')) || !factor(q))
                break;
            p = q;
        }
        it = p;
        return true;
    }

    bool factor(text_iterator& it)
    {
        // The order decides ambiguous texts. A leading sign is handled by number alone, so a minus
        // before a parenthesis or a channel letter is not taken as negation.
        return group(it) || number(it) || reference(it, nullptr) || special(it, l_.before_calls) || call(it);
    }

    bool group(text_iterator& it)
    {
        text_iterator p = it;
        if (lit(p, L'(') && expression(p) && lit(p, L')')) {
            it = p;
            return true;
        }
        return false;
    }

    // Sign, then digits with an optional decimal comma and fraction, or a comma and a fraction.
    bool number(text_iterator& it)
    {
        text_iterator p = skip_space(it, last_);
        if (p != last_ && (*p == L'+' || *p == L'-'))
            ++p;
        // Digits may be missing on one side of the comma: "5," and ",5" are numbers, a lone "," or
        // sign is not. No space may stand between the sign and the digits.
        auto digits = [&] {
            text_iterator s = p;
            while (p != last_ && *p >= L'0' && *p <= L'9')
                ++p;
            return p != s;
        };
        const bool whole = digits();
        bool fraction = false;
        if (p != last_ && *p == L',') {
            ++p;
            fraction = digits();
        }
        if (!whole && !fraction)
            return false;
        it = p;
        return true;
    }

    // One of the language's references, or of those whose letters are given.
    bool reference(text_iterator& it, const std::wstring* letters)
    {
        text_iterator start = skip_space(it, last_);
        for (const auto& r : l_.references) {
            if (letters && letters->find(r.letter) == std::wstring::npos)
                continue;
            if (start == last_ || *start != r.letter)
                continue;
            text_iterator p = start + 1;
            // A failed range or second number goes on to the next entry, so a letter may be listed
            // several times with different forms. The first that fits wins.
            if (!count(p, r.low, r.high))
                continue;
            if (r.dotted && !(lit(p, L'.') && count(p, r.low2, r.high2)))
                continue;
            it = p;
            return true;
        }
        return false;
    }

    bool argument(text_iterator& it, const plain_argument& a)
    {
        switch (a.what) {
        case plain_argument::kind::expression: return expression(it);
        case plain_argument::kind::reference: return reference(it, &a.letters);
        case plain_argument::kind::count: return count(it, a.low, a.high);
        }
        return false;
    }

    bool arguments(text_iterator& it, const std::vector<plain_argument>& args)
    {
        text_iterator p = it;
        if (!lit(p, L'('))
            return false;
        // The number of arguments must be exact. An empty list accepts "()" with nothing but white
        // space inside.
        for (std::size_t i = 0; i < args.size(); ++i)
            if ((i > 0 && !lit(p, L';')) || !argument(p, args[i]))
                return false;
        if (!lit(p, L')'))
            return false;
        it = p;
        return true;
    }

    bool special(text_iterator& it, const std::vector<plain_call>& calls)
    {
        for (const auto& c : calls) {
            text_iterator p = it;
            // A call whose arguments do not fit is skipped, so one name may appear again with
            // other argument forms.
            if (word(p, c.name) && arguments(p, c.args)) {
                it = p;
                return true;
            }
        }
        return false;
    }

    bool named(text_iterator& it, const word_table& names, std::size_t n)
    {
        static const std::vector<plain_argument> one{{plain_argument::kind::expression, {}}};
        static const std::vector<plain_argument> two{{plain_argument::kind::expression, {}},
                                                     {plain_argument::kind::expression, {}}};
        text_iterator p = skip_space(it, last_);
        // The table yields one word and no second try: when the arguments after it fail, a longer
        // name further down the same list is not considered.
        if (!names.read(p, last_) || !arguments(p, n == 1 ? one : two))
            return false;
        it = p;
        return true;
    }

    bool call(text_iterator& it) { return named(it, names1_, 1) || named(it, names2_, 2) || special(it, l_.calls); }

    // Held by reference, so the language must outlive the parser.
    const plain_language& l_;
    text_iterator last_;
    word_table names1_, names2_;
    int depth_ = 0;
};

} // namespace

bool plain_parse(const std::wstring& text, const plain_language& language)
{
    // The iterators point into this copy, so it has to stay alive during the whole parse.
    const std::wstring folded = fold_lower(text);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    text_iterator it = skip_space(begin, last);
    // Blank text is accepted here because expression itself needs at least one factor.
    if (it == last)
        return true;
    plain_parser parser(language, last);
    if (!parser.expression(it))
        return false;
    // expression may stop early and still succeed, so this test is what refuses leftover text.
    return skip_space(it, last) == last;
}

} // namespace kit
