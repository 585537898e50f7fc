/*
 * Supplies the tag tables of the limits, all four or the L and H pair, and turns a limit value
 * into an arrow for its direction.
 */
#include "family42/limits.hpp"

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
    // A value outside the four gives empty text.
    default: return {};
    }
}

} // namespace kit::family42
