/*
 * Rewrites set-point words between two notations by cutting the text into runs of letters and
 * copying everything else unchanged.
 */
#include "editors/output_fields.hpp"

#include <cwctype>

namespace kit {

std::wstring swap_limit_words(const std::wstring& text, bool from_block, bool to_block)
{
    if (from_block == to_block)
        return text;
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && std::iswalpha(text[j]))
            ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        const std::wstring word = text.substr(i, j - i);
        // Towards a block, "1L+LL" becomes "1LL+LL": a digit ends a word, and the doubled word is
        // left alone.
        if (to_block && (word == L"L" || word == L"H"))
            out += word + word;
        else if (!to_block && (word == L"LL" || word == L"HH"))
            out += word.substr(1);
        else
            out += word;
        i = j;
    }
    return out;
}

} // namespace kit
