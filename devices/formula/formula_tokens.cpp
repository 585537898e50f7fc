#include "formula/formula_tokens.hpp"

#include <algorithm>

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

std::vector<std::uint8_t> pack_tokens(const std::wstring& text, const token_table& tokens)
{
    const std::wstring t = normalize_formula_text(text);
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

std::wstring unpack_tokens(const std::uint8_t* data, std::size_t size, const token_table& tokens,
                           std::wstring_view dotted)
{
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] < tokens.size())
            text += tokens[data[i]];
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
