#pragma once
// Compiler of calculated-channel formulas to reverse Polish notation: counts the bytes
// of the packed form the controller keeps.

#include <deque>
#include <string>
#include <utility>

#include <boost/spirit/include/classic_grammar.hpp>

// Byte count of the packed reverse Polish form of a formula; `compact` selects the
// one-byte references and one-part i/w references.
unsigned pack_rpn_formula(std::wstring text, bool compact);

class formula_grammar : public boost::spirit::classic::grammar<formula_grammar> {
public:
    using boost::spirit::classic::grammar<formula_grammar>::parse;

    // Semantic state of one parse. The outputs belong to the caller.
    struct context {
        context(std::wstring& rpn, unsigned& count, bool compact);

        std::wstring& rpn;
        unsigned& count;
        bool compact;
        float number = 0;               // last number or stored reference index
        float first_index = 0;          // first index of a two-part reference
        std::wstring letter;            // last reference letter, lower case
        int limit = 0;                  // last limit count
        std::deque<std::wstring> names; // pending function names
        int depth = 0;                  // open parentheses being parsed

        // Appends one token and its blank, adds its size.
        void emit(const std::wstring& token, unsigned size);
    };

    formula_grammar(std::wstring& rpn, unsigned& count, bool compact);
    formula_grammar(const formula_grammar&) = default;
    formula_grammar(formula_grammar&&) = default;
    ~formula_grammar() = default;

    // The RPN text and the byte count of `text`; stops silently where the text stops
    // matching, counting what was recognised up to there.
    static std::pair<std::wstring, unsigned> parse(const std::wstring& text, bool compact);

    template <class Scanner>
    struct definition;

    context& state() const { return ctx_; }

private:
    mutable context ctx_;
};
