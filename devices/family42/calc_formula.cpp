#include "family42/calc_formula.hpp"

#include "formula/rpn_language.hpp"
#include "formula/text_fold.hpp"
#include "common/utility.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

namespace ORDIK_MODULE_NS::family42 {

namespace {

formula_token row(std::wstring_view name, unsigned code, unsigned precedence, unsigned operands)
{
    formula_token t{};
    std::copy(name.begin(), name.end(), t.name);
    t.code = std::uint8_t(code);
    t.precedence = std::uint8_t(precedence);
    t.operands = std::uint8_t(operands);
    return t;
}

std::vector<formula_token> make_table(bool with_z)
{
    std::vector<formula_token> t;
    auto operands = [&](wchar_t letter, unsigned count, unsigned first) {
        for (unsigned i = 1; i <= count; ++i)
            t.push_back(row(letter + std::to_wstring(i), first + i - 1, 0, 1));
    };
    operands(L'I', 24, 1);
    operands(L'P', 6, 25);
    operands(L'K', 4, 31);
    if (with_z)
        operands(L'Z', 4, 35);
    operands(L'W', 18, with_z ? 39 : 35);
    struct fixed {
        wchar_t const* name;
        unsigned code, precedence, operands;
    };
    static constexpr fixed rest[] = {
        {L"(", 140, 0, 1},    {L")", 141, 0, 1},    {L"+", 150, 10, 2},   {L"-", 151, 10, 2},   {L"*", 152, 20, 2},
        {L"/", 153, 20, 2},   {L",", 154, 20, 2},   {L"SIN", 160, 30, 1}, {L"COS", 161, 30, 1}, {L"TAN", 162, 30, 1},
        {L"ABS", 163, 30, 1}, {L"SQR", 164, 30, 1}, {L"LN", 165, 30, 1},  {L"LIM", 166, 30, 2}, {L"EXP", 167, 30, 1},
        {L"TRC", 168, 30, 1}, {L"INT", 169, 30, 1}, {L"MAX", 170, 30, 2}, {L"MIN", 171, 30, 2}, {L"", 0, 0, 0},
    };
    for (auto const& f : rest)
        t.push_back(row(f.name, f.code, f.precedence, f.operands));
    return t;
}

// A whole token as a float, or nothing.
bool to_float(std::wstring const& token, float& out)
{
    std::string ascii;
    for (wchar_t c : token) {
        if (c > 0x7F)
            return false;
        ascii += char(c);
    }
    char const* first = ascii.data();
    char const* last = first + ascii.size();
    if (first != last && *first == '+')
        ++first;
    auto const r = std::from_chars(first, last, out);
    return !ascii.empty() && r.ec == std::errc() && r.ptr == last;
}

} // namespace

token_range formula_tokens(version const& v)
{
    static std::vector<formula_token> const a = make_table(false), b = make_table(true);
    auto const& t = v < version::v1_1 ? a : b;
    return {t.data(), t.data() + t.size()};
}

int token_code(std::wstring const& name, version const& v)
{
    auto const [first, last] = formula_tokens(v);
    for (auto p = first; p != last; ++p)
        if (name == p->name)
            return p->code;
    return -1;
}

std::wstring token_name(unsigned code, version const& v)
{
    auto const [first, last] = formula_tokens(v);
    for (auto p = first; p != last; ++p)
        if (p->code == code)
            return p->name;
    return {};
}

std::vector<std::uint8_t> calc_formula::pack(version const& v) const
{
    std::wstring const rpn = calc_formula_grammar::parse(text());
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < rpn.size()) {
        std::size_t const end = std::min(rpn.find(L' ', i), rpn.size());
        std::wstring const token = fold_upper(std::wstring_view(rpn).substr(i, end - i));
        i = end + 1;
        if (token.empty())
            continue;
        float value = 0;
        if (int const code = token_code(token, v); code >= 0) {
            out.push_back(std::uint8_t(code));
        } else if (to_float(token, value)) {
            auto const bits = std::bit_cast<std::uint32_t>(value);
            out.push_back(CONSTANT);
            for (int k = 0; k < 4; ++k)
                out.push_back(std::uint8_t(bits >> (8 * k)));
        }
    }
    return out;
}

formula_status calc_formula::status(version const& v) const
{
    if (text().empty())
        return formula_status_definition::empty;
    if (calc_formula_grammar::parse(text()).empty())
        return formula_status_definition::invalid;
    std::size_t const size = pack(v).size();
    if (size == 0)
        return formula_status_definition::empty;
    return size > MAX_SIZE ? formula_status_definition::toolong : formula_status_definition::ok;
}

void calc_formula::unpack(std::uint8_t const* data, std::size_t size, version const& v)
{
    std::wstring rpn;
    for (std::size_t i = 0; i < size; ++i) {
        std::wstring token;
        if (data[i] == CONSTANT) {
            // A constant cut off by the end of the record is no token.
            if (size - i < 5)
                break;
            std::uint32_t bits = 0;
            for (int k = 0; k < 4; ++k)
                bits |= std::uint32_t(data[i + 1 + k]) << (8 * k);
            i += 4;
            char buf[64];
            auto const r =
                std::to_chars(buf, buf + sizeof buf, double(std::bit_cast<float>(bits)), std::chars_format::fixed, 6);
            token.assign(buf, r.ptr);
        } else {
            token = token_name(data[i], v);
        }
        if (!token.empty())
            rpn += token + L' ';
    }
    std::replace(rpn.begin(), rpn.end(), L'.', L',');
    std::wstring text = rpn_formula_grammar::parse(rpn);
    replace_dots(text);
    set_text(text);
}

} // namespace ORDIK_MODULE_NS::family42
