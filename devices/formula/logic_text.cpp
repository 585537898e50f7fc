#include "formula/logic_text.hpp"

#include <algorithm>
#include <optional>

#include <boost/format.hpp>

#include "formula/text_fold.hpp"

namespace kit {

namespace {

bool is_letter(wchar_t c)
{
    return fold_lower(c) != fold_upper(c);
}

// Reads a lower-case copy of the text; every rule moves `it` past what it read and answers true,
// or leaves it and answers false. White space may stand before every word.
class logic_reader {
public:
    logic_reader(text_iterator last, const word_table& limits) : last_(last), limits_(limits) {}

    bool word(text_iterator& it, const std::wstring& w) const
    {
        text_iterator p = skip_space(it, last_);
        if (w.empty() || static_cast<std::size_t>(last_ - p) < w.size() || w.compare(0, w.size(), p, w.size()) != 0)
            return false;
        it = p + w.size();
        return true;
    }

    bool operand(text_iterator& it, const out_operand& op, out_reference& r) const
    {
        return out_operand_parser(op, limits_).read(it, last_, r);
    }

    // The first operand of the list that reads and the value it gives.
    std::optional<std::uint32_t> any_operand(text_iterator& it, const std::vector<logic_operand>& ops,
                                             out_reference& r) const
    {
        for (const auto& op : ops) {
            text_iterator p = it;
            r = out_reference();
            if (!operand(p, op.operand, r))
                continue;
            if (auto v = op.value(r)) {
                it = p;
                return v;
            }
        }
        return std::nullopt;
    }

    text_iterator last() const { return last_; }

private:
    text_iterator last_;
    const word_table& limits_;
};

class algo_reader {
public:
    algo_reader(const algo_text_language& l, unsigned capacity, text_iterator last)
        : l_(l), capacity_(capacity), r_(last, l.limit_words)
    {}

    // algorithm: block { [";"] block } [";"] [";"], the second ";" where the language takes it
    void algorithm(text_iterator& it)
    {
        if (!block(it))
            return;
        for (;;) {
            text_iterator p = it;
            r_.word(p, L";");
            if (!block(p))
                break;
            it = p;
        }
        r_.word(it, L";");
        if (l_.double_end_mark)
            r_.word(it, L";");
    }

    std::vector<algo_text_block> blocks;

private:
    // Block heads stay within the counted blocks, whose last is the result; an argument may
    // name any block of the language.
    std::uint32_t block_number(const out_reference& r, bool head) const
    {
        const std::uint32_t n = r.result ? capacity_ : r.number;
        const bool counted = head && !l_.heads_beyond_capacity;
        if (n < 1 || n > (counted ? std::min(l_.max_blocks, capacity_) : l_.max_blocks))
            throw logic_text_error(boost::wformat(L"Недопустимый номер алгоритма %d") % n);
        return n;
    }

    // block: head "(" [argument kind argument] ")"
    bool block(text_iterator& it)
    {
        text_iterator p = it;
        out_reference head;
        if (!r_.operand(p, l_.block, head))
            return false;
        algo_text_block b;
        b.index = block_number(head, true) - 1;
        if (!r_.word(p, L"("))
            return false;
        text_iterator q = p;
        if (argument(q, b.args[0]) && kind(q, b.type) && argument(q, b.args[1]))
            p = q;
        // A block whose arguments both name nothing is none, whatever its kind: it prints as nothing.
        if (p != q || (b.args[0].value == 0 && b.args[1].value == 0))
            b = algo_text_block{b.index, 0, {}};
        if (!r_.word(p, L")"))
            return false;
        blocks.push_back(b);
        it = p;
        return true;
    }

    bool kind(text_iterator& it, unsigned& type) const
    {
        text_iterator p = skip_space(it, r_.last());
        auto v = l_.type_words.read(p, r_.last());
        if (!v)
            return false;
        type = *v;
        it = p;
        return true;
    }

    // argument: ["не"] ("0" | operand | block)
    bool argument(text_iterator& it, algo_text_block::argument& a)
    {
        text_iterator p = it;
        a = {};
        a.inverted = r_.word(p, L"не");
        out_reference r;
        if (r_.word(p, L"0")) {
            a = {};
        } else if (auto v = r_.any_operand(p, l_.operands, r)) {
            a.value = *v;
            a.limits = static_cast<std::uint8_t>(r.limit_bits | (r.limit >= 0 ? 1u << r.limit : 0u));
        } else if (r = {}; r_.operand(p, l_.block, r)) {
            a.value = l_.block_value + block_number(r, false) - 1;
        } else {
            return false;
        }
        it = p;
        return true;
    }

    const algo_text_language& l_;
    unsigned capacity_;
    logic_reader r_;
};

class formula_reader {
public:
    formula_reader(const formula_text_language& l, unsigned plain_bit, text_iterator last)
        : l_(l), plain_bit_(plain_bit), r_(last, l.limit_words)
    {}

    // bracket: "(" term { word term } ")"
    bool bracket(text_iterator& it, const std::wstring& joint, std::vector<formula_text_term>& terms)
    {
        text_iterator p = it;
        if (!r_.word(p, L"("))
            return false;
        if (l_.empty_brackets && r_.word(p, L")")) {
            it = p;
            return true;
        }
        if (!term(p, terms))
            return false;
        for (;;) {
            text_iterator q = p;
            if (!word(q, joint) || !term(q, terms))
                break;
            p = q;
        }
        if (!r_.word(p, L")")) {
            if (l_.stop_after_term && skip_space(p, r_.last()) != r_.last())
                it = p;
            return false;
        }
        it = p;
        return true;
    }

    // An operator word, not the beginning of a longer word.
    bool word(text_iterator& it, const std::wstring& w) const
    {
        text_iterator p = it;
        if (!r_.word(p, w) || (p != r_.last() && is_letter(*p)))
            return false;
        it = p;
        return true;
    }

private:
    // term: ["0" |] operand [set point]
    bool term(text_iterator& it, std::vector<formula_text_term>& terms)
    {
        if (l_.zero_term && r_.word(it, L"0"))
            return true;
        text_iterator p = it;
        const bool inverted = l_.negation && r_.word(p, L"не");
        out_reference r;
        auto channel = r_.any_operand(p, l_.operands, r);
        if (!channel)
            return false;
        terms.push_back({*channel, r.limit >= 0 ? static_cast<unsigned>(r.limit) : plain_bit_, inverted});
        it = p;
        return true;
    }

    const formula_text_language& l_;
    unsigned plain_bit_;
    logic_reader r_;
};

} // namespace

std::vector<algo_text_block> parse_algo_text(const std::wstring& text, unsigned capacity,
                                             const algo_text_language& language)
{
    const std::wstring folded = fold_lower(text);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    algo_reader reader(language, capacity, last);
    text_iterator it = skip_space(begin, last);
    reader.algorithm(it);
    it = skip_space(it, last);
    if (it != last)
        throw logic_text_error(boost::wformat(L"Синтаксическая ошибка в алгоритме: \"%s\"")
                               % text.substr(it - begin, 100));
    return std::move(reader.blocks);
}

formula_text_brackets parse_formula_text(const std::wstring& text, const formula_words& words, unsigned plain_bit,
                                         const formula_text_language& language)
{
    const std::wstring folded = fold_lower(text);
    const text_iterator begin = folded.data(), last = begin + folded.size();
    formula_reader reader(language, plain_bit, last);
    formula_text_brackets brackets;
    // The parts are read one after the other and the text stops where one of them fails, so
    // that the report begins at the part that is missing.
    text_iterator it = begin;
    if (reader.bracket(it, words.first, brackets[0])) {
        const text_iterator joint = it;
        // A word between the brackets with nothing after it joins no bracket: the report quotes it.
        if (reader.word(it, words.between) && !reader.bracket(it, words.second, brackets[1])
            && skip_space(it, last) == last)
            it = joint;
    }
    it = skip_space(it, last);
    if (it != last)
        throw logic_text_error(boost::wformat(L"Синтаксическая ошибка в формуле: \"%s\"")
                               % text.substr(it - begin, 100));
    return brackets;
}

} // namespace kit
