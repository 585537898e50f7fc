#include "model/limits42.hpp"

#include "model/enums.hpp"

namespace kit::family42 {

limit_definition::range limit_definition::all()
{
    static entry const rows[] = {{LL, {L"LL", L"LL"}}, {L, {L"L", L"L"}}, {H, {L"H", L"H"}}, {HH, {L"HH", L"HH"}}};
    return table_range(rows);
}

limit_definition::range limit_definition::alarms()
{
    static entry const rows[] = {{L, {L"L", L"L"}}, {H, {L"H", L"H"}}};
    return table_range(rows);
}

std::wstring limit_definition::str(unsigned value)
{
    switch (value) {
    case L:
    case LL: return L"↓";
    case H:
    case HH: return L"↑";
    default: return {};
    }
}

std::vector<std::pair<unsigned, std::wstring>> limit_definition::alarm_marks()
{
    std::vector<std::pair<unsigned, std::wstring>> out;
    for (auto const* e = alarms().first; e != alarms().second; ++e)
        out.emplace_back(unsigned(e->value), str(unsigned(e->value)));
    return out;
}

} // namespace kit::family42
