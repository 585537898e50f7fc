#include "model/measure_units.hpp"

#include "common/unit.hpp"

#include <boost/algorithm/string/trim.hpp>

#include <array>
#include <stdexcept>

namespace kit {

std::wstring own_eu(std::wstring const& text)
{
    return unit::korstr(boost::algorithm::trim_left_copy(text));
}

std::wstring const& fixed_eu(unsigned i)
{
    // "°С" is the degree sign and a Cyrillic Es; "А" is Cyrillic.
    static std::array<std::wstring, FIXED_EU_COUNT> const units{
        L"",  L"°С", L"м", L"см",   L"мм",  L"г",      L"кг",   L"т",  L"ч",
        L"%", L"А",  L"л", L"кг/ч", L"т/ч", L"кГ/см2", L"м3/ч", L"м3",
    };
    if (i >= units.size())
        throw std::invalid_argument("eu idx");
    return units[i];
}

} // namespace kit
