#pragma once
// What a walk of the toy editors reported, as the self-tests read it.

#include <algorithm>
#include <string>
#include <vector>

namespace walk_findings {

// Whether a finding holds the text.
inline bool has(const std::vector<std::string>& found, const std::string& text)
{
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

// The findings, one a line, for a failure's message.
inline std::string joined(const std::vector<std::string>& found)
{
    std::string out;
    for (const auto& f : found)
        out += "\n" + f;
    return out;
}

} // namespace walk_findings
