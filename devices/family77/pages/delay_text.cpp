#include "family77/pages/delay_text.hpp"

#include <boost/format.hpp>

#include <cmath>

namespace kit::family77 {

std::wstring format_delay(float seconds)
{
    const double rounded = std::floor(seconds / 0.00001 + 0.5) * 0.00001;
    std::wstring text = (boost::wformat(L"%.1f") % rounded).str();
    for (wchar_t& c : text)
        if (c == L'.')
            c = L',';
    return text;
}

} // namespace kit::family77
