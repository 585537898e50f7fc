/*
 * Supplies the rows behind the grading enumerations: one array per definition, handed out by its
 * all() as the pair of pointers that table_range makes. The arrays are function-local statics, so
 * the pointers stay valid after the call returns. Current and voltage rows carry only a tag and a
 * title, while thermocouple and resistance rows add two temperatures, which check_in_grading
 * compares with the limits of a scale.
 */
#include "model/calibration.hpp"

namespace kit {

auto curr_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    // The rows keep the order of value_type; a value added to the enumeration needs its row here
    // too.
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {m4_20, {L"m4_20", L"4-20 мА"}},
        {m0_20, {L"m0_20", L"0-20 мА"}},
        {m1_5, {L"m1_5", L"1-5 мА"}},
        {m0_5, {L"m0_5", L"0-5 мА"}},
    };
    return table_range(rows);
}

namespace calibration {

auto tp_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                                              tagged_enum_entry<value_type, calibr_tag_type> const*>
{
    // The low limit stands before the high one. With the L row, a scale of -200 to 600 draws a
    // warning for its lower end only: -200 is below -150, but 600 is within 700.
    static tagged_enum_entry<value_type, calibr_tag_type> const rows[] = {
        {L, {L"L", L"XK(L)", -150, 700}},      {E, {L"E", L"XK(E)", -150, 1000}},
        {K, {L"K", L"XA(K)", -150, 1300}},     {R, {L"R", L"ПП(R)", 200, 1600}},
        {S, {L"S", L"ПП(S)", 200, 1600}},      {B, {L"B", L"ПП(B)", 500, 1800}},
        {J, {L"J", L"ЖК(J)", -100, 1200}},     {T, {L"T", L"МК(T)", -150, 400}},
        {N, {L"N", L"HH(N)", -150, 1300}},     {A1, {L"A1", L"ВР(A-1)", -150, 2500}},
        {A2, {L"A2", L"ВР(A-2)", -150, 1800}}, {A3, {L"A3", L"ВР(A-3)", -150, 1800}},
    };
    return table_range(rows);
}

auto tr_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                                              tagged_enum_entry<value_type, calibr_tag_type> const*>
{
    // Limits do not identify a grading: Ptd100 and Pt100 both span -200 to 850 and differ only in
    // value, tag and title.
    static tagged_enum_entry<value_type, calibr_tag_type> const rows[] = {
        {Ptd10, {L"Ptd10", L"10П,Pt'10", -200, 850}},
        {Ptd50, {L"Ptd50", L"50П,Pt'50", -200, 850}},
        {Ptd100, {L"Ptd100", L"100П,Pt'100", -200, 850}},
        {Pd500, {L"Pd500", L"500П'", -200, 1100}},
        {Pt10, {L"Pt10", L"10П,Pt10", -200, 850}},
        {Pt50, {L"Pt50", L"50П,Pt50", -200, 850}},
        {Pt100, {L"Pt100", L"100П,Pt100", -200, 850}},
        {P500, {L"P500", L"500П", -200, 1100}},
        {Cud10, {L"Cud10", L"10M,Cu'10", -180, 200}},
        {Cud50, {L"Cud50", L"50M,Cu'50", -180, 200}},
        {Cud100, {L"Cud100", L"100M,Cu'100", -180, 200}},
        {Cu10, {L"Cu10", L"10M,Cu10", -180, 200}},
        {Cu50, {L"Cu50", L"50M,Cu50", -180, 200}},
        {Cu100, {L"Cu100", L"100M,Cu100", -180, 200}},
        {H100, {L"H100", L"100Н", -60, 180}},
    };
    return table_range(rows);
}

auto volt_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    // The range exists only as title text, so these rows offer no numbers to check a scale
    // against.
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {mv0_100, {L"mv0_100", L"0-100 мВ"}},
        {v0_1, {L"v0_1", L"0-1 В"}},
        {v1_5, {L"v1_5", L"1-5 В"}},
        {v0_10, {L"v0_10", L"0-10 В"}},
    };
    return table_range(rows);
}

} // namespace calibration

} // namespace kit
