#include "formula/formula_refs.hpp"

#include <boost/regex.hpp>

namespace kit {

std::optional<found_ref> last_ref(const std::wstring& text, const std::wstring& pattern)
{
    const boost::wregex rx(pattern);
    boost::wsmatch m;
    try {
        if (!boost::regex_match(text, m, rx) || m.size() < 2 || !m[1].matched)
            return std::nullopt;
    } catch (const std::runtime_error&) { // the matcher's own limit on complexity
        return std::nullopt;
    }
    found_ref r;
    r.begin = static_cast<std::size_t>(m.position(1));
    r.end = r.begin + static_cast<std::size_t>(m.length(1));
    for (const auto& g : m)
        r.groups.push_back(g.str());
    return r;
}

std::wstring erase_refs(std::wstring text, const std::wstring& pattern)
{
    while (auto r = last_ref(text, pattern)) {
        if (r->end == r->begin)
            break;
        text.erase(r->begin, r->end - r->begin);
    }
    return text;
}

std::vector<std::wstring> number_runs(const std::wstring& t)
{
    std::vector<std::wstring> numbers;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t j = i;
        while (j < t.size() && ((t[j] >= L'0' && t[j] <= L'9') || t[j] == L'.'))
            ++j;
        if (j > i) {
            numbers.push_back(t.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return numbers;
}

int ref_number(const std::wstring& digits)
{
    long long n = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9')
            break;
        n = n * 10 + (c - L'0');
        if (n > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return static_cast<int>(n);
}

} // namespace kit
