#pragma once
// A use of a control, and the values a use types: numbers as a field shows them.

#include "kit/walk/controls.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace page_walk {

namespace hl = ::htmlayout;

// One use of a control: what is typed or the option chosen, or a click; or the field emptied.
struct use {
    kind k = kind::other;
    std::wstring typed;
    hl::value option;
    double number = 0;
    bool emptied = false;
};

// How a control is set back as it was.
struct held {
    kind k;
    std::wstring text;
    hl::value value;
    bool checked;
};

// A number as a field shows it, with either separator.
inline double number_of(const std::wstring& text)
{
    std::wstring t = text;
    for (auto& c : t)
        if (c == L'.')
            c = L',';
    return kit::parse_real(L",", t);
}

inline std::wstring number_text(double v, int decimals, const std::wstring& sep)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::wstring out;
    for (const char* c = buf; *c; ++c)
        out += *c == '.' ? (sep.empty() ? L"," : sep) : std::wstring(1, wchar_t(*c));
    return out;
}

inline bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

} // namespace page_walk
