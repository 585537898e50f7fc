#include "formula/formula_tokens.hpp"

#include <algorithm>
#include <utility>

#include "common/rpn/formula_grammar.hpp"
#include "formula/text_fold.hpp"

namespace kit {

std::wstring normalize_formula_text(const std::wstring& text)
{
    std::wstring out = text;
    for (auto& c : out)
        c = c == L',' ? L'.' : c == L';' ? L',' : fold_upper(c);
    return out;
}

std::wstring plain_formula_text(const std::wstring& text)
{
    std::wstring out = normalize_formula_text(text);
    out.erase(std::remove_if(out.begin(), out.end(), [](wchar_t c) { return is_space(c); }), out.end());
    return out;
}

int token_index(const std::wstring& token, const token_table& tokens)
{
    auto it = std::find(tokens.begin(), tokens.end(), token);
    return it == tokens.end() ? -1 : static_cast<int>(it - tokens.begin());
}

namespace {

// The codes of a text in the table's own characters, the longest token (3, 2, 1 characters) taken
// at each position; characters that begin no token are skipped.
std::vector<std::uint8_t> codes_of(const std::wstring& t, const token_table& tokens)
{
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t taken = 1;
        for (std::size_t len = std::min<std::size_t>(3, t.size() - i); len > 0; --len) {
            const int code = token_index(t.substr(i, len), tokens);
            if (code >= 0) {
                codes.push_back(static_cast<std::uint8_t>(code));
                taken = len;
                break;
            }
        }
        i += taken;
    }
    return codes;
}

} // namespace

std::vector<std::uint8_t> pack_tokens(const std::wstring& text, const token_table& tokens)
{
    return codes_of(normalize_formula_text(text), tokens);
}

std::wstring unpack_tokens(const std::uint8_t* data, std::size_t size, const token_table& tokens,
                           std::wstring_view dotted)
{
    std::wstring text;
    // The last two tokens: where each starts in the text, and its code. A token is at most three
    // characters long, so one read wrongly across the joint begins within these two.
    std::vector<std::pair<std::size_t, std::uint8_t>> last;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= tokens.size())
            continue;
        const std::wstring& token = tokens[data[i]];
        const std::size_t from = last.empty() ? text.size() : last.front().first;
        std::vector<std::uint8_t> expected;
        for (const auto& l : last)
            expected.push_back(l.second);
        expected.push_back(data[i]);
        // Tokens that run together into others (LT and EQ read as LTE) keep a blank between them.
        if (codes_of(text.substr(from) + token, tokens) != expected)
            text += L' ';
        last.emplace_back(text.size(), data[i]);
        if (last.size() > 2)
            last.erase(last.begin());
        text += token;
    }
    bool reference = false, point_kept = false;
    for (auto& c : text) {
        if (reference && c >= L'0' && c <= L'9')
            continue;
        if (reference && c == L'.' && !point_kept) {
            point_kept = true;
            continue;
        }
        reference = dotted.find(c) != std::wstring_view::npos;
        point_kept = false;
        c = c == L',' ? L';' : c == L'.' ? L',' : c;
    }
    return text;
}

unsigned formula_memory(const std::wstring& text, int max_depth)
{
    int depth = 0, deepest = 0;
    for (wchar_t c : text) {
        if (c == L'(')
            deepest = std::max(deepest, ++depth);
        else if (c == L')' && depth > 0)
            --depth;
    }
    return deepest > max_depth ? 0 : ::pack_rpn_formula(text, false);
}

bool contains_any(const std::wstring& text, const std::vector<std::wstring>& words)
{
    const std::wstring upper = fold_upper(text);
    return std::any_of(words.begin(), words.end(),
                       [&](const std::wstring& w) { return upper.find(w) != std::wstring::npos; });
}

} // namespace kit
