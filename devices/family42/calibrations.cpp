/*
 * Provides two tables of sensor gradings, each row tying a numeric code to a tag, a title and the
 * two ends of a range. The tables are static because callers receive pointers into them.
 */
#include "family42/calibrations.hpp"

#include "model/enums.hpp"

namespace ORDIK_MODULE_NS::family42 {

auto tp_calibr_definition::all() -> std::pair<entry const*, entry const*>
{
    // Code 3, for example, is tagged R, titled ПП(R) and runs from 200 to 1600. The codes go from
    // 0 to 11 without a gap.
    static entry const rows[] = {
        {0, {L"L", L"XK(L)", -150, 700}},      {1, {L"E", L"XK(E)", -150, 1000}},
        {2, {L"K", L"XA(K)", -150, 1300}},     {3, {L"R", L"ПП(R)", 200, 1600}},
        {4, {L"S", L"ПП(S)", 200, 1600}},      {5, {L"B", L"ПП(B)", 500, 1800}},
        {6, {L"J", L"ЖК(J)", -100, 1200}},     {7, {L"T", L"МК(T)", -150, 400}},
        {8, {L"N", L"HH(N)", -150, 1300}},     {9, {L"A1", L"ВР(A-1)", -150, 2500}},
        {10, {L"A2", L"ВР(A-2)", -150, 1800}}, {11, {L"A3", L"ВР(A-3)", -150, 1800}},
    };
    return table_range(rows);
}

auto tr_calibr_definition::all() -> std::pair<entry const*, entry const*>
{
    // A range does not identify a grading: Ptd100 (code 2) and Pt100 (code 6) both run from -200
    // to 850, so the code or the tag has to be used.
    static entry const rows[] = {
        {0, {L"Ptd10", L"10П,Pt'10", -200, 850}},     {1, {L"Ptd50", L"50П,Pt'50", -200, 850}},
        {2, {L"Ptd100", L"100П,Pt'100", -200, 850}},  {3, {L"Pd500", L"500П'", -200, 1100}},
        {4, {L"Pt10", L"10П,Pt10", -200, 850}},       {5, {L"Pt50", L"50П,Pt50", -200, 850}},
        {6, {L"Pt100", L"100П,Pt100", -200, 850}},    {7, {L"P500", L"500П", -200, 1100}},
        {8, {L"Cud10", L"10M,Cu'10", -180, 200}},     {9, {L"Cud50", L"50M,Cu'50", -180, 200}},
        {10, {L"Cud100", L"100M,Cu'100", -180, 200}}, {11, {L"Cu10", L"10M,Cu10", -180, 200}},
        {12, {L"Cu50", L"50M,Cu50", -180, 200}},      {13, {L"Cu100", L"100M,Cu100", -180, 200}},
        {14, {L"H100", L"100Н", -60, 180}},
    };
    return table_range(rows);
}

} // namespace ORDIK_MODULE_NS::family42
