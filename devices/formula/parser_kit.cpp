/*
 * Implements the token readers that the grammars share and turns a failed expectation into a
 * message with a position. The readers take a range of wide characters and move the caller's
 * iterator on success alone, so a caller can try something else from the same place.
 * describe_expectation uses them again to decide which side of the white space the message points
 * at.
 */
#include "formula/parser_kit.hpp"

#include "platform/sys/utf8.hpp"

namespace kit {

std::optional<std::uint32_t> read_uint(text_iterator& first, text_iterator last)
{
    text_iterator it = first;
    std::uint64_t v = 0;
    while (it != last && *it >= L'0' && *it <= L'9') {
        v = v * 10 + static_cast<unsigned>(*it - L'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the run is.
        // "4294967296" is refused whole, with no shorter prefix taken instead.
        if (v > UINT32_MAX)
            return std::nullopt;
        ++it;
    }
    if (it == first)
        return std::nullopt;
    first = it;
    return static_cast<std::uint32_t>(v);
}

text_iterator skip_space(text_iterator first, text_iterator last)
{
    while (first != last && is_space(*first))
        ++first;
    return first;
}

std::optional<unsigned> word_table::read(text_iterator& first, text_iterator last) const
{
    const std::pair<std::wstring, unsigned>* best = nullptr;
    const auto avail = static_cast<std::size_t>(last - first);
    for (const auto& row : rows_) {
        // An empty word would match without moving, and callers that loop until no word is read
        // would not end. The length test keeps the comparison inside the text.
        if (row.first.empty() || row.first.size() > avail
            || row.first.compare(0, row.first.size(), first, row.first.size()) != 0)
            continue;
        if (rule_ == match::ordered) {
            best = &row;
            break;
        }
        // Among equally long matches the earlier row stays.
        if (!best || row.first.size() > best->first.size())
            best = &row;
    }
    if (!best)
        return std::nullopt;
    first += best->first.size();
    return best->second;
}

namespace {

std::wstring wide(const std::string& utf8)
{
    return platform::sys::utf8_to_wide(utf8);
}

} // namespace

expectation describe_expectation(const spirit::info& what, text_iterator text, text_iterator at, text_iterator last)
{
    expectation e;
    text_iterator after_previous = at;
    while (after_previous != text && is_space(after_previous[-1]))
        --after_previous;
    text_iterator next_token = skip_space(at, last);

    if (what.tag == "literal-char") {
        e.element = L"символ \"" + wide(boost::get<spirit::utf8_string>(what.value)) + L"\"";
        e.offset = next_token - text;
    } else if (what.tag == "integer") {
        e.element = L"целочисленное значение";
        text_iterator it = next_token;
        // A readable integer here means its value was refused. In "i 99" failing after the "i",
        // the offset is 1; in "i x", with no integer, it is 2. An integer too big for 32 bits
        // counts as unreadable.
        e.offset = (read_uint(it, last) ? after_previous : next_token) - text;
    } else if (what.tag == "alternative") {
        e.element = L" альтернатива ";
        // The pointer form of boost::get gives null for another content type instead of throwing,
        // which leaves the bare word as the message.
        if (auto* list = boost::get<std::list<spirit::info>>(&what.value))
            for (const auto& choice : *list)
                e.element += L"<" + wide(choice.tag) + L">";
        e.offset = after_previous - text;
    } else {
        e.element = L"<" + wide(what.tag) + L">";
        e.offset = after_previous - text;
    }
    return e;
}

} // namespace kit
