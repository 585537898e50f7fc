#pragma once
// What changed between two texts of a document, by element and attribute: the lines that differ
// and, of a line that keeps its element, the attributes whose values moved; or each difference
// with its place in the document.
#include <algorithm>
#include <map>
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

// The attributes of one element line, by name.
inline std::map<std::string, std::string> attributes_of(std::string const& line)
{
    std::map<std::string, std::string> out;
    for (std::size_t at = line.find('"'); at != std::string::npos;) {
        std::size_t const eq = line.rfind('=', at);
        std::size_t const name = line.rfind(' ', eq);
        std::size_t const end = line.find('"', at + 1);
        if (eq == std::string::npos || name == std::string::npos || end == std::string::npos)
            break;
        out[line.substr(name + 1, eq - name - 1)] = line.substr(at + 1, end - at - 1);
        at = line.find('"', end + 1);
    }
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

// The name of the element a line opens; empty for a line that opens none.
inline std::string tag_of(std::string const& line)
{
    std::size_t const open = line.find('<');
    if (open == std::string::npos || open + 1 >= line.size() || line[open + 1] == '/' || line[open + 1] == '?')
        return {};
    std::size_t const end = line.find_first_of(" />", open + 1);
    return line.substr(open + 1, end - open - 1);
}

// Where each line of a document stands: the elements around it, each with its place among the
// siblings of its name (from 1).
inline std::vector<std::string> paths_of(std::vector<std::string> const& lines)
{
    std::vector<std::string> out;
    std::vector<std::string> open;
    std::vector<std::map<std::string, unsigned>> seen(1);
    for (std::string const& line : lines) {
        std::string const tag = tag_of(line);
        std::string path;
        for (std::string const& o : open)
            path += o + "/";
        if (!tag.empty()) {
            unsigned const n = ++seen.back()[tag];
            path += tag + "[" + std::to_string(n) + "]";
            bool const closed = line.find("/>") != std::string::npos || line.find("</") != std::string::npos;
            if (!closed) {
                open.push_back(tag + "[" + std::to_string(n) + "]");
                seen.emplace_back();
            }
        } else if (line.find("</") != std::string::npos && !open.empty()) {
            open.pop_back();
            seen.pop_back();
        }
        out.push_back(path);
    }
    return out;
}

// A difference of two documents: the line's place and, for an attribute that differs, its name.
struct difference {
    std::string path, attribute, text;
};

// The lines where two documents part, each with its place and the attributes that differ; empty
// when they are the same. Documents of other lengths part once, where their lines first differ.
inline std::vector<difference> differences(std::string const& before, std::string const& after)
{
    std::vector<std::string> const a = lines_of(before);
    std::vector<std::string> const b = lines_of(after);
    std::vector<difference> out;
    if (a.size() != b.size()) {
        std::size_t same = 0;
        while (same < a.size() && same < b.size() && a[same] == b[same])
            ++same;
        out.push_back({"", "",
                       "the first document has " + std::to_string(a.size()) + " lines, the second "
                           + std::to_string(b.size()) + "; they part at line " + std::to_string(same + 1) + ":\n- "
                           + (same < a.size() ? a[same] : "") + "\n+ " + (same < b.size() ? b[same] : "")});
        return out;
    }
    std::vector<std::string> const paths = paths_of(a);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        std::string const at = "line " + std::to_string(i + 1) + " " + paths[i] + ":";
        std::map<std::string, std::string> const x = attributes_of(a[i]);
        std::map<std::string, std::string> y = attributes_of(b[i]);
        if (tag_of(a[i]) != tag_of(b[i]) || x.size() != y.size()) {
            out.push_back({paths[i], "", at + "\n- " + a[i] + "\n+ " + b[i]});
            continue;
        }
        bool told = false;
        for (auto const& [name, value] : x)
            if (y[name] != value) {
                out.push_back({paths[i], name, at + " " + name + " " + value + " -> " + y[name]});
                told = true;
            }
        // The same attributes: the element's own text differs (a repeated leaf, a binary value).
        if (!told)
            out.push_back({paths[i], "", at + "\n- " + a[i] + "\n+ " + b[i]});
    }
    return out;
}

} // namespace document_change
