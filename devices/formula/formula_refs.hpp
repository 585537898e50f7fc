#pragma once
// Channel references of formula texts found by patterns of the form ".*(reference).*": the
// greedy head makes a pattern find the last reference of the text.

#include <optional>
#include <string>
#include <vector>

namespace kit {

// A reference that a pattern found: where its first group stands and the texts of the groups.
struct found_ref {
    std::size_t begin = 0, end = 0;
    std::vector<std::wstring> groups; // group 0 is the whole text
};

// The last reference the pattern finds in the text; nothing when it finds none (or when the
// text is too complex for the pattern).
std::optional<found_ref> last_ref(const std::wstring& text, const std::wstring& pattern);

// The text with the first group of the pattern erased while the pattern matches.
std::wstring erase_refs(std::wstring text, const std::wstring& pattern);

// Every maximal run of digits and "." of the text, in text order.
std::vector<std::wstring> number_runs(const std::wstring& text);

// The number a group of digits gives, saturated at 2^31 − 1.
int ref_number(const std::wstring& digits);

} // namespace kit
