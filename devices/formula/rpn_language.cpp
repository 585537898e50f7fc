/*
 * Translates calculated-channel formulas to reverse Polish text and back. The compiler descends
 * through expression, term and factor and appends each token once its operands are out; the reader
 * goes through the tokens with a stack of formula pieces and adds parentheses where they are
 * needed. Both use the same readers for numbers, channels and function names, and both bring
 * numbers to the controller's short form through number_text. The two parse functions lower the
 * case first and answer an empty string for text that cannot be translated.
 */
#include "formula/rpn_language.hpp"

#include "formula/formula_refs.hpp"
#include "formula/parser_kit.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::family42 {

namespace {

bool is_digit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The value of a number token at `it` (lower-case text): an optional sign, digits, an optional
// decimal comma with optional digits, or a sign, a comma and digits. No white space inside.
std::optional<float> read_number(text_iterator& it, text_iterator last)
{
    // The token is rebuilt as plain ASCII with a point, the form std::from_chars reads; a plus is
    // dropped because from_chars does not accept one.
    text_iterator p = it;
    std::string ascii;
    if (p != last && (*p == L'+' || *p == L'-')) {
        if (*p == L'-')
            ascii += '-';
        ++p;
    }
    std::size_t whole = 0, fraction = 0;
    for (; p != last && is_digit(*p); ++p, ++whole)
        ascii += char(*p);
    if (p != last && *p == L',') {
        text_iterator q = p + 1;
        std::string digits;
        for (; q != last && is_digit(*q); ++q, ++fraction)
            digits += char(*q);
        // A comma with no digit on either side is not taken. After whole digits it may end the
        // number, so "5," is read as 5.
        if (whole || fraction) {
            ascii += '.' + digits;
            p = q;
        }
    }
    if (!whole && !fraction)
        return std::nullopt;
    // Puts a zero before the point, after any minus: "-.5" has 3 characters and 1 fraction digit,
    // so the zero goes in at 3 - 1 - 1 = 1 and gives "-0.5".
    if (!whole)
        ascii.insert(ascii.size() - fraction - 1, 1, '0');
    double value = 0;
    auto const r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Tells overflow from underflow, since from_chars reports both with one code and leaves the
    // value at 0. A nonzero digit before the point means too large. Without a point, find gives
    // npos, so any nonzero digit counts.
    bool const big = ascii.find_first_of("123456789") < ascii.find('.');
    if (r.ec == std::errc::result_out_of_range)
        value = big ? 1e300 : 0;
    // from_chars has applied the minus already, so this changes just the 1e300 put in above.
    if (ascii[0] == '-' && value > 0)
        value = -value;
    it = p;
    // Beyond the range of a float the controller's largest number stands in.
    return static_cast<float>(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

// A number as the controller keeps it: shortened and without trailing zeros. The float's
// shortest fixed-point text stands for it, so that a number read back keeps its digits.
std::wstring number_text(float v)
{
    // The shortest fixed form of a float stays well below 64 characters, even for the tiniest
    // values, so the result of to_chars needs no check.
    char buf[64];
    auto const r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::wstring const t(buf, r.ptr);
    // Cutting has to come first because it can leave zeros at the end: "1.00004" is cut to
    // "1.0000", which trims to "1".
    return trim_zeros(shorten_numbers(t));
}

using letters = std::span<channel_letter const>;

// A channel reference at `it` after white space: one of `only` (any when empty) among `all`,
// white space, a number in its range.
std::optional<std::wstring> read_channel(text_iterator& it, text_iterator last, letters all,
                                         std::wstring_view only = {})
{
    text_iterator p = skip_space(it, last);
    if (p == last || (!only.empty() && only.find(*p) == std::wstring_view::npos))
        return std::nullopt;
    auto const c = std::find_if(all.begin(), all.end(), [&](channel_letter const& l) { return l.letter == *p; });
    if (c == all.end())
        return std::nullopt;
    p = skip_space(p + 1, last);
    auto const n = read_uint(p, last);
    if (!n || *n < 1 || *n > c->high)
        return std::nullopt;
    // The text returned is rebuilt from the table's letter and the value, so spaces and leading
    // zeros vanish: "i 05" becomes "i5". Number 0 is no channel.
    it = p;
    return c->letter + std::to_wstring(*n);
}

bool read_char(text_iterator& it, text_iterator last, wchar_t c)
{
    text_iterator p = skip_space(it, last);
    if (p == last || *p != c)
        return false;
    it = p + 1;
    return true;
}

word_table const& one_arg_names()
{
    // No word here begins another, so the row order has no influence. The values are unused, as
    // callers take the name from the text.
    static word_table const t({{L"sin", 0},
                               {L"cos", 0},
                               {L"tan", 0},
                               {L"ln", 0},
                               {L"sqr", 0},
                               {L"exp", 0},
                               {L"abs", 0},
                               {L"trc", 0},
                               {L"int", 0}},
                              word_table::match::ordered);
    return t;
}

word_table const& two_arg_names()
{
    static word_table const t({{L"min", 0}, {L"max", 0}}, word_table::match::ordered);
    return t;
}

// Formula text to reverse Polish text, by recursive descent over the lower-case text.
class compiler {
public:
    // Keeps pointers into the folded text and a view of the channels; both must outlive the
    // compiler.
    compiler(std::wstring const& folded, letters channels)
        : first_(folded.data()), last_(first_ + folded.size()), channels_(channels)
    {}

    std::optional<std::wstring> run()
    {
        // Empty or blank text fails in factor, and text left after the expression fails here. On
        // success each token is followed by a space, the last one too: "i1+i2*i3" gives "i1 i2 i3
        // * + ".
        text_iterator it = first_;
        if (!expression(it, 0) || skip_space(it, last_) != last_)
            return std::nullopt;
        return out_;
    }

private:
    void emit(std::wstring_view token)
    {
        out_ += token;
        out_ += L' ';
    }

    // `+` or `-` as an operator: not when another sign follows at once.
    static bool additive(text_iterator it, text_iterator last)
    {
        // The end test comes before the look at the next character. A sign at the very end counts
        // as an operator, and the formula then fails for want of an operand.
        return it != last && (*it == L'+' || *it == L'-') && (it + 1 == last || (it[1] != L'+' && it[1] != L'-'));
    }

    bool expression(text_iterator& it, int depth)
    {
        if (!term(it, depth))
            return false;
        for (;;) {
            text_iterator p = skip_space(it, last_);
            if (!additive(p, last_))
                return true;
            wchar_t const op = *p++;
            // A missing operand fails the whole formula. Nothing emitted so far is taken back,
            // which is fine because each failure travels up to run and the output is dropped
            // there.
            if (!term(p, depth))
                return false;
            // The operator is written after both operands and before the next round, which makes
            // equal operators group to the left: "i1-i2-i3" gives "i1 i2 - i3 - ".
            emit(std::wstring(1, op));
            it = p;
        }
    }

    bool term(text_iterator& it, int depth)
    {
        if (!factor(it, depth))
            return false;
        for (;;) {
            text_iterator p = skip_space(it, last_);
            if (p == last_ || (*p != L'*' && *p != L'/'))
                return true;
            wchar_t const op = *p++;
            if (!factor(p, depth))
                return false;
            emit(std::wstring(1, op));
            it = p;
        }
    }

    bool factor(text_iterator& it, int depth)
    {
        // depth is passed by value, so it falls back by itself on return. It grows inside
        // parentheses and function arguments, not along a chain of operators, and bounds the
        // recursion.
        if (depth >= calc_formula_grammar::MAX_DEPTH)
            return false;
        text_iterator p = skip_space(it, last_);
        if (p == last_)
            return false;
        if (*p == L'(') {
            ++p;
            if (!expression(p, depth + 1) || !read_char(p, last_, L')'))
                return false;
            it = p;
            return true;
        }
        // Tried first because a sign in front of an operand is accepted just as part of a number;
        // "-i1" is refused. A failed read leaves p in place for the channel.
        if (auto v = read_number(p, last_)) {
            emit(number_text(*v));
            it = p;
            return true;
        }
        if (auto c = read_channel(p, last_, channels_)) {
            emit(*c);
            it = p;
            return true;
        }
        return limit_call(it, depth) || function_call(it, depth);
    }

    bool limit_call(text_iterator& it, int)
    {
        text_iterator p = skip_space(it, last_);
        if (last_ - p < 3 || std::wstring_view(p, 3) != L"lim")
            return false;
        p += 3;
        if (!read_char(p, last_, L'('))
            return false;
        // The first argument must be a channel with letter i or p, not an expression, and the
        // second a plain integer from 1 to 31.
        auto const c = read_channel(p, last_, channels_, L"ip");
        if (!c || !read_char(p, last_, L';'))
            return false;
        p = skip_space(p, last_);
        auto const n = read_uint(p, last_);
        if (!n || *n < 1 || *n > 31 || !read_char(p, last_, L')'))
            return false;
        // Written after the closing parenthesis is found, so a call that fails midway has emitted
        // nothing. "lim(i1;3)" becomes "i1 3 lim ".
        emit(*c);
        emit(std::to_wstring(*n) + L" lim");
        it = p;
        return true;
    }

    bool function_call(text_iterator& it, int depth)
    {
        text_iterator p = skip_space(it, last_);
        text_iterator const name = p;
        unsigned args = 1;
        if (!one_arg_names().read(p, last_)) {
            if (!two_arg_names().read(p, last_))
                return false;
            args = 2;
        }
        // p now stands behind the name, so this is the name as written in the folded text. The
        // parenthesis must follow, apart from white space, so "sqrt(" fails on its "t".
        std::wstring const fn(name, p);
        if (!read_char(p, last_, L'(') || !expression(p, depth + 1))
            return false;
        if (args == 2 && (!read_char(p, last_, L';') || !expression(p, depth + 1)))
            return false;
        if (!read_char(p, last_, L')'))
            return false;
        // The arguments have emitted themselves in order, and the name closes them: "max(i1;i2)"
        // becomes "i1 i2 max ".
        emit(fn);
        it = p;
        return true;
    }

    text_iterator first_, last_;
    letters channels_;
    std::wstring out_;
};

// An operand of the reader: its text and what kind of expression it is.
struct operand {
    // Numbers, channels and calls are atoms; sum and product name the outermost operator, which
    // decides about parentheses when the piece is used again.
    enum kind_t { atom, sum, product };
    std::wstring text;
    kind_t kind = atom;
};

// Reverse Polish text to formula text.
class reader {
public:
    reader(std::wstring const& original, std::wstring const& folded, letters channels)
        : original_(original.data()), first_(folded.data()), last_(first_ + folded.size()), channels_(channels)
    {}

    std::optional<std::wstring> run()
    {
        text_iterator it = skip_space(first_, last_);
        if (it == last_)
            return std::nullopt;
        while (it != last_) {
            // One unknown token gives up the whole text. White space between tokens is skipped but
            // not demanded, so "i1i2" is read as two channels.
            if (!token(it))
                return std::nullopt;
            it = skip_space(it, last_);
        }
        return pop().text;
    }

private:
    operand pop()
    {
        // With nothing on the stack the answer is an empty atom, not a failure, so users of an
        // operand must not assume that its text has a first character.
        if (stack_.empty())
            return {};
        operand o = std::move(stack_.back());
        stack_.pop_back();
        return o;
    }

    std::wstring source(text_iterator from, text_iterator to) const
    {
        // Maps a place in the folded text to the same place in the original, which needs both to
        // have equal length. Function names keep the writer's letter case this way.
        return std::wstring(original_ + (from - first_), original_ + (to - first_));
    }

    bool token(text_iterator& it)
    {
        text_iterator p = it;
        // Numbers come before operators, so a sign joined to a digit belongs to the number: "i1 i2
        // +3" ends in the number 3, while "i1 i2 + 3" has an addition. Channels can come before
        // names because "int" has no digit after its "i".
        if (auto v = read_number(p, last_)) {
            stack_.push_back({number_text(*v), operand::atom});
        } else if (auto c = read_channel(p, last_, channels_)) {
            stack_.push_back({*c, operand::atom});
        } else if (last_ - p >= 3 && std::wstring_view(p, 3) == L"lim") {
            p += 3;
            // The operand pushed last is the second argument, so it is popped first: "i1 3 lim"
            // becomes "lim(i1;3)".
            operand const n = pop();
            operand const x = pop();
            stack_.push_back({L"lim(" + x.text + L";" + n.text + L")", operand::atom});
        } else if (one_arg_names().read(p, last_)) {
            operand const a = pop();
            stack_.push_back({source(it, p) + L"(" + a.text + L")", operand::atom});
        } else if (two_arg_names().read(p, last_)) {
            operand const b = pop();
            operand const a = pop();
            stack_.push_back({source(it, p) + L"(" + a.text + L";" + b.text + L")", operand::atom});
        } else if (*p == L'+' || *p == L'-' || *p == L'*' || *p == L'/') {
            binary(*p++);
        } else {
            return false;
        }
        it = p;
        return true;
    }

    static std::wstring grouped(operand const& o, bool group) { return group ? L"(" + o.text + L")" : o.text; }

    // Looks for a sign anywhere, also inside a call's arguments. It thus covers sums and negative
    // numbers alike, at the price of some parentheses that are not strictly needed.
    static bool signed_text(operand const& o) { return o.text.find_first_of(L"+-") != std::wstring::npos; }

    // Parentheses wherever the formula language would otherwise read another formula: around a
    // sum or a negative number inside a product, a sum or negative number after + or -, and a
    // product after * or /.
    void binary(wchar_t op)
    {
        operand const r = pop();
        operand const l = pop();
        std::wstring text;
        if (op == L'*' || op == L'/') {
            // A product on the left needs no parentheses, as the language groups to the left: "i1
            // i2 * i3 *" gives "i1*i2*i3". On the right it does: "i1 i2 i3 * /" gives
            // "i1/(i2*i3)".
            text = grouped(l, signed_text(l)) + op + grouped(r, signed_text(r) || r.kind == operand::product);
            stack_.push_back({std::move(text), operand::product});
        } else {
            // "i1 i2 i3 - -" gives "i1-(i2-i3)"; without the parentheses i3 would be subtracted
            // instead of added. A negative right side is wrapped because two adjoining signs are
            // not read as an operator.
            bool const group = r.kind == operand::sum || (!r.text.empty() && r.text[0] == L'-');
            text = l.text + op + grouped(r, group);
            stack_.push_back({std::move(text), operand::sum});
        }
    }

    wchar_t const* original_;
    text_iterator first_, last_;
    letters channels_;
    std::vector<operand> stack_;
};

} // namespace

std::wstring calc_formula_grammar::parse(std::wstring const& text, letters channels)
{
    std::wstring const folded = fold_lower(text);
    return compiler(folded, channels).run().value_or(std::wstring());
}

std::wstring rpn_formula_grammar::parse(std::wstring const& text, letters channels)
{
    // The copy must live until run returns, since the reader points into both it and the original.
    std::wstring const folded = fold_lower(text);
    return reader(text, folded, channels).run().value_or(std::wstring());
}

std::wstring shorten_number(std::wstring const& t)
{
    std::size_t const d = t.find(L'.');
    // Whole numbers have room for five digits; a longer one is replaced by the largest, so
    // "123456" becomes "99999".
    if (d == std::wstring::npos)
        return t.size() <= 5 ? t : L"99999";
    if (t.size() <= 6)
        return t;
    if (d < 6)
        return t.substr(0, d == 5 ? 5 : 6);
    return L"99999";
}

std::wstring shorten_numbers(std::wstring const& t)
{
    std::wstring out = t;
    std::size_t pos = 0;
    for (auto const& n : formula_numbers(t)) {
        std::size_t const at = out.find(n, pos);
        if (at == std::wstring::npos)
            continue;
        std::wstring const s = shorten_number(n);
        if (s != n)
            out.replace(at, n.size(), s);
        // Searching goes on behind the replacement, so an equal number later in the text is found
        // at its own place and a shortened one is not met again.
        pos = at + s.size();
    }
    return out;
}

std::wstring trim_zeros(std::wstring const& t)
{
    std::size_t const point = t.find(L'.');
    if (point == std::wstring::npos)
        return t;
    std::size_t end = t.size();
    // Stops just behind the point, so zeros of the whole part stay: "100.00" becomes "100", as the
    // bare point is dropped below.
    while (end > point + 1 && t[end - 1] == L'0')
        --end;
    if (end == point + 1)
        end = point;
    return t.substr(0, end);
}

std::vector<std::wstring> formula_numbers(std::wstring const& text)
{
    // References go first, as the digits of a channel such as "i12" would otherwise count as a
    // number of the formula.
    return number_runs(strip_formula_refs(text));
}

std::wstring strip_formula_refs(std::wstring text)
{
    // Handles one letter per pass, each pass working on what the previous one left. In each
    // pattern the first group spans the letter, any white space and the digits.
    for (wchar_t const* pattern : {L".*((W|w)\\s*([0-9]+)).*", L".*((I|i)\\s*([0-9]+)).*", L".*((P|p)\\s*([0-9]+)).*",
                                   L".*((K|k)\\s*([0-9]+)).*", L".*((B|b)\\s*([0-9]+)).*", L".*((Z|z)\\s*([0-9]+)).*"})
        text = erase_refs(std::move(text), pattern);
    return text;
}

} // namespace kit::family42
