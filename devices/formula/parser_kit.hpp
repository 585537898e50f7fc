#pragma once
// Building blocks of the formula grammars (Boost.Spirit Qi over wide texts): the white-space
// skipper, integers, word tables and the descriptions of expectation failures. The grammars
// read a lower-case copy of the text (fold_lower), so that every word compares without regard
// to letter case by our own rules; positions in the copy are positions in the original.

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include <boost/spirit/include/qi.hpp>

#include "formula/text_fold.hpp"

namespace kit {

namespace qi = boost::spirit::qi;
namespace spirit = boost::spirit;

using text_iterator = const wchar_t*;

// The value of the decimal digits at `first` when there are any and it fits 32 bits;
// `first` moves past them only then.
std::optional<std::uint32_t> read_uint(text_iterator& first, text_iterator last);

text_iterator skip_space(text_iterator first, text_iterator last);

// One white-space character; the skipper of every grammar.
struct space_parser : qi::primitive_parser<space_parser> {
    template <class Context, class Iterator>
    struct attribute {
        using type = spirit::unused_type;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper&, Attribute&) const
    {
        if (first == last || !is_space(*first))
            return false;
        ++first;
        return true;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        return spirit::info("space");
    }
};

// An unsigned decimal integer, optionally within [low, high]; a value outside is no match.
struct uint_parser : qi::primitive_parser<uint_parser> {
    uint_parser(std::uint32_t low = 0, std::uint32_t high = UINT32_MAX) : low(low), high(high) {}

    template <class Context, class Iterator>
    struct attribute {
        using type = std::uint32_t;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper& skipper, Attribute& attr) const
    {
        qi::skip_over(first, last, skipper);
        text_iterator it = first;
        auto v = read_uint(it, last);
        if (!v || *v < low || *v > high)
            return false;
        first = it;
        spirit::traits::assign_to(*v, attr);
        return true;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        return spirit::info("integer");
    }

    std::uint32_t low, high;
};

// A table of lower-case words with a value each, read either in table order (the first word
// the text begins with) or by the longest word the text begins with.
class word_table {
public:
    enum class match { ordered, longest };

    word_table(match rule = match::longest) : rule_(rule) {}
    word_table(std::initializer_list<std::pair<std::wstring, unsigned>> rows, match rule = match::longest)
        : rule_(rule), rows_(rows)
    {}

    void add(std::wstring word, unsigned value) { rows_.emplace_back(std::move(word), value); }

    // The value of the word at `first`, moving past it.
    std::optional<unsigned> read(text_iterator& first, text_iterator last) const;

private:
    match rule_;
    std::vector<std::pair<std::wstring, unsigned>> rows_;
};

// A word of a table; its value is the attribute.
struct words_parser : qi::primitive_parser<words_parser> {
    explicit words_parser(const word_table& table, const char* name = "word") : table(&table), name(name) {}

    template <class Context, class Iterator>
    struct attribute {
        using type = unsigned;
    };

    template <class Iterator, class Context, class Skipper, class Attribute>
    bool parse(Iterator& first, const Iterator& last, Context&, const Skipper& skipper, Attribute& attr) const
    {
        qi::skip_over(first, last, skipper);
        text_iterator it = first;
        auto v = table->read(it, last);
        if (!v)
            return false;
        first = it;
        spirit::traits::assign_to(*v, attr);
        return true;
    }

    template <class Context>
    spirit::info what(Context&) const
    {
        return spirit::info(name);
    }

    const word_table* table;
    const char* name;
};

// What an expectation failure reports: the description of the expected element and the
// rest of the text from the place where it was sought.
struct expectation {
    std::wstring element; // "символ \"(\"", "целочисленное значение", "<Операнд>", " альтернатива <..><..>"
    std::size_t offset = 0; // where the rest begins
};

// Describes a failure of qi's expectation operator at `at` in `text`. Single characters and
// integers are sought after the white space; an integer that was read but lay out of range,
// a rule and a choice of rules are reported right after the previous element.
expectation describe_expectation(const spirit::info& what, text_iterator text, text_iterator at, text_iterator last);

} // namespace kit
