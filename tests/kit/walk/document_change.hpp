#pragma once
// What changed between two texts of a document, by element and attribute: the lines that differ
// and, of a line that keeps its element, the attributes whose values moved.
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace document_change {

inline std::vector<std::string> lines_of(std::string const& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

inline std::map<std::string, std::string> attributes_of(std::string const& line)
{
    static std::regex const attr(R"re(([A-Za-z_][\w\-]*)="([^"]*)")re");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), attr); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

inline std::string element_of(std::string const& line)
{
    auto const b = line.find('<');
    if (b == std::string::npos)
        return line;
    auto const e = line.find_first_of(" />", b + 1);
    return line.substr(b, e == std::string::npos ? std::string::npos : e - b) + ">";
}

inline std::string cut(std::string s, std::size_t n = 160)
{
    auto const b = s.find_first_not_of(' ');
    s = b == std::string::npos ? s : s.substr(b);
    return s.size() > n ? s.substr(0, n) + "…" : s;
}

// Empty where the texts are the same.
inline std::string change(std::string const& before, std::string const& after)
{
    if (before == after)
        return {};
    auto const a = lines_of(before), b = lines_of(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::ostringstream out;
    std::size_t const na = a.size() - head - tail, nb = b.size() - head - tail;
    if (na == 1 && nb == 1 && element_of(a[head]) == element_of(b[head])) {
        auto const x = attributes_of(a[head]), y = attributes_of(b[head]);
        out << element_of(a[head]);
        for (auto const& [k, v] : x)
            if (auto it = y.find(k); it == y.end() || it->second != v)
                out << " " << k << ": \"" << v << "\" → \"" << (it == y.end() ? "(none)" : it->second) << "\"";
        for (auto const& [k, v] : y)
            if (!x.count(k))
                out << " " << k << ": (none) → \"" << v << "\"";
        out << " in " << cut(a[head]);
        return out.str();
    }
    out << "line " << head + 1 << ": " << na << " lines became " << nb;
    if (na)
        out << "; was " << cut(a[head]);
    if (nb)
        out << "; now " << cut(b[head]);
    return out.str();
}

} // namespace document_change
