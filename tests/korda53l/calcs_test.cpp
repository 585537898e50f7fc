// КОРДА-53.Л calculated channels: the reduced formula language, the token codes, the status on a
// box controller, the 211-byte records at their fixed place and the channel's validation records.
#include "helpers.hpp"

#include "family53/calc_grammar.hpp"
#include "family53/calc_inputs.hpp"
#include "kit/report53_compact.hpp"
#include "korda53l/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <cstring>
#include <string>
#include <vector>

namespace k53old_test {
namespace calcs_test {

namespace {

using st = ::kit::formula_status_definition;

firmware_version const v105 = ::korda53l::profile.newest;

// The validation records of one calculated channel of the device.
std::vector<std::string> calc_records(korda53l const& d)
{
    std::vector<std::string> out;
    for (std::string const& r : test_doubles::records(d))
        if (r.find("Расчетный") != std::string::npos || r.find("ормул") != std::string::npos
            || r.find("точки") != std::string::npos || r.find("области определения") != std::string::npos
            || r.find("Ошибка в формуле") != std::string::npos || r.find("Начальное") != std::string::npos)
            out.push_back(r);
    return out;
}

float float_at(bytes const& b, unsigned at)
{
    float f = 0;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

} // namespace

TEST(korda53l_calcs, language)
{
    struct row {
        char const* text;
        bool accepted;
    };
    row const rows[] = {
        {"I1.01*2,5+P3", true},
        {"I1.01*2.5", false},
        {"i 1 . 01", true},
        {"I33.16+W9.20+P24+B128", true},
        {"I34.01", false},
        {"I0.01", false},
        {"W10.01", false},
        {"P25", false},
        {"B129", false},
        {"P1+-5", false},
        {"P1+ -5", true},
        {"LIM(I1.01;31)", true},
        {"lim(B3;1)", true},
        {"lim(W1.01;3)", false},
        {"lim(P1;0)", false},
        {"tbl(P2;I1.01)", true},
        {"tbl(I1.01;1)", false},
        {"int(trc(abs(exp(sqr(ln(cos(sin(P1))))))))", true},
        {"frn(P1;2)+pwr(P1;2)-max(P1;P2)/min(P1;P2)", true},
        {"sgn(P1)", false},
        {"log(P1)", false},
        {"if(P1;1;2)", false},
        {"eq(P1;1)", false},
        {"frq(I1.01)", false},
        {"ovr(I1.01;5)", false},
        {"K1", false},
        {"Z1", false},
        {"", true},
        {"  \t ", true},
    };
    for (row const& r : rows)
        EXPECT_EQ(calc_formula_grammar::parse(platform::sys::utf8_to_wide(r.text)), r.accepted) << r.text;
}

TEST(korda53l_calcs, token_codes)
{
    calc_formula const f(L"sin(i1.2;0,5)");
    EXPECT_EQ(f.pack(v105), (std::vector<std::uint8_t>{0, 14, 31, 22, 35, 23, 20, 21, 35, 26, 15}));
    calc_formula back;
    auto const codes = f.pack(v105);
    back.unpack(codes.data(), unsigned(codes.size()), v105);
    EXPECT_EQ(back.text(), L"SIN(I1.2;0,5)");

    // Every code of the table, in order, and the text of each.
    std::wstring const all =
        L"SIN COS FRN ABS SQR LN LIM EXP TRC INT MAX MIN PWR TBL ( ) + - * / ; 0 1 2 3 4 5 6 7 "
        L"8 9 I P B W .";
    std::vector<std::uint8_t> want(36);
    for (unsigned i = 0; i < 36; ++i)
        want[i] = std::uint8_t(i);
    EXPECT_EQ(calc_formula(all).pack(v105), want);
    // Codes beyond the table are skipped; a point is decimal unless it parts a module and a channel.
    std::vector<std::uint8_t> codes2 = calc_formula(L"W1.2*P1,5").pack(v105);
    codes2.insert(codes2.begin() + 2, 36);
    codes2.push_back(200);
    back.unpack(codes2.data(), unsigned(codes2.size()), v105);
    EXPECT_EQ(back.text(), L"W1.2*P1,5");

    // Formulas compare by this table: a function the other tables lack still counts.
    EXPECT_FALSE(calc_formula(L"cos(P1)") == calc_formula(L"(P1)"));
    EXPECT_TRUE(calc_formula(L"cos( p1 )") == calc_formula(L"COS(P1)"));

    // Blanks and characters outside the table are dropped; an empty text packs to nothing.
    EXPECT_EQ(calc_formula(L" P 1 + Ж2 ").pack(v105), (std::vector<std::uint8_t>{32, 22, 16, 23}));
    EXPECT_TRUE(calc_formula(L"").pack(v105).empty());
    EXPECT_EQ(calc_formula(L"").status(v105).value(), st::empty);
}

TEST(korda53l_calcs, status_on_a_box_controller)
{
    struct row {
        char const* text;
        bool box;
        st::value_type status;
    };
    row const rows[] = {
        {"P1+b12", true, st::invalid},   {"P1+b 7", true, st::invalid}, {"P1+B12", true, st::ok},
        {"P1+b12", false, st::ok},       {"P1+b", true, st::invalid},   {"abs(P1)", true, st::ok},
        {"sgn(P1)", false, st::invalid},
    };
    for (row const& r : rows)
        EXPECT_EQ(calc_formula(platform::sys::utf8_to_wide(r.text)).status(v105, r.box).value(), r.status)
            << r.text << " " << r.box;

    std::wstring long_text = L"P1";
    for (int i = 0; i < 60; ++i)
        long_text += L"+P1";
    EXPECT_EQ(calc_formula(long_text).status(v105).value(), st::toolong);
}

TEST(korda53l_calcs, records)
{
    korda53l d;
    calc_input& f = d.calcs()[0];
    f.set_enabled(true);
    f.set_posit(L"FQ-1");
    f.set_sc(::kit::scale(0.f, 100.f));
    f.set_init_value(12.5f);
    f.set_formula(calc_formula(L"P2*2"));

    calc_input& t = d.calcs()[1];
    t.set_enabled(true);
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(32);
    task[0].set_time(30);
    task[0].value = 7.f;
    task[1].set_time(2.5);
    t.set_task(task);

    calc_input& tb = d.calcs()[23];
    tb.set_type(calc_type_definition::tbl);
    calc_table table;
    table.resize(41);
    table.set_out_break(true);
    table[40] = 3.25f;
    tb.set_table(table);

    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.calcs().write(ctl);
    EXPECT_EQ(ctl.log, std::vector<std::string>{"write 82820 5064"});

    bytes const r0 = test_doubles::mem(ctl, 82820, 211);
    EXPECT_EQ(std::string(r0.begin(), r0.begin() + 4), "FQ-1");
    EXPECT_FLOAT_EQ(float_at(r0, 38), 12.5f);
    EXPECT_EQ(r0[42], 0);
    EXPECT_EQ(r0[43], 4);
    EXPECT_EQ(bytes(r0.begin() + 44, r0.begin() + 48), (bytes{32, 23, 18, 23}));

    bytes const r1 = test_doubles::mem(ctl, 82820 + 211, 211);
    EXPECT_EQ(r1[42], 1 | (31 << 2));
    EXPECT_EQ(r1[43], 6);
    EXPECT_FLOAT_EQ(float_at(r1, 44), 7.f);
    EXPECT_EQ(r1[48], 25);
    EXPECT_EQ(bytes(r1.begin() + 203, r1.begin() + 207), (bytes{1, 0, 0, 0}));

    bytes const r23 = test_doubles::mem(ctl, 82820 + 23 * 211, 211);
    EXPECT_EQ(r23[42], 2 | (39 << 2));
    EXPECT_EQ(r23[43], 1);
    EXPECT_FLOAT_EQ(float_at(r23, 44 + 40 * 4), 3.25f);

    korda53l back;
    back.calcs().read(ctl);
    EXPECT_TRUE(back.calcs() == d.calcs());
    EXPECT_EQ(back.calcs()[1].task()[0].time(), 30.0);
    EXPECT_EQ(back.calcs()[0].formula().text(), L"P2*2");
    EXPECT_EQ(error_of([&] { d.calcs().verify(ctl); }), "no error");
    ctl.mem[82820 + 211 + 48] = 26;
    EXPECT_NE(error_of([&] { d.calcs().verify(ctl); }).find("Расчетный канал Р02 не совпадает"), std::string::npos);
}

TEST(korda53l_calcs, validation)
{
    struct row {
        char const* what;
        void (*set)(calc_input&);
        std::vector<std::string> records;
    };
    row const rows[] = {
        {"a disabled channel is not checked",
         [](calc_input& c) {
             c.set_enabled(false);
             c.set_formula(calc_formula(L"sgn(P1)"));
         },
         {}},
        {"a formula outside the language",
         [](calc_input& c) { c.set_formula(calc_formula(L"sgn(P1)")); },
         {"1 7 Ошибка в формуле"}},
        {"no formula", [](calc_input& c) { c.set_formula(calc_formula(L"")); }, {"1 7 Нет формулы"}},
        {"a table named as a value",
         [](calc_input& c) { c.set_formula(calc_formula(L"P24+1")); },
         {"1 7 Расчетный канал Р24 должен быть не табличным"}},
        {"a value named as a table",
         [](calc_input& c) { c.set_formula(calc_formula(L"tbl(P2;1)")); },
         {"1 7 Расчетный канал Р02 должен быть табличным"}},
        {"the initial value outside the scale",
         [](calc_input& c) { c.set_init_value(150.f); },
         {"1 8 Начальное значение должно быть в диапазоне [0 .. 100]"}},
    };
    for (row const& r : rows) {
        korda53l d;
        for (unsigned i = 0; i < 24; ++i)
            d.calcs()[i].set_enabled(false);
        d.calcs()[1].set_enabled(true);
        d.calcs()[1].set_formula(calc_formula(L"1"));
        d.calcs()[23].set_type(calc_type_definition::tbl);
        d.calcs()[23].set_enabled(true);
        calc_input& c = d.calcs()[0];
        c.set_enabled(true);
        c.set_sc(::kit::scale(0.f, 100.f));
        c.set_formula(calc_formula(L"P2*2"));
        r.set(c);
        EXPECT_EQ(calc_records(d), r.records) << r.what;
    }

    korda53l d;
    for (unsigned i = 0; i < 24; ++i)
        d.calcs()[i].set_enabled(false);
    calc_input& t = d.calcs()[2];
    t.set_enabled(true);
    t.set_sc(::kit::scale(0.f, 100.f));
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    task[1].value = 120.f;
    t.set_task(task);
    EXPECT_EQ(calc_records(d), (std::vector<std::string>{"1 13 Значение 2-й точки должно быть в диапазоне [0 .. 100]",
                                                         "1 12 Время должно быть задано хотя бы для одной точки"}));

    // A table's record keeps the scale and set points its points do not lie over, in use or not:
    // one that is no number could not be written.
    for (bool const on : {true, false}) {
        korda53l tables;
        calc_input& c = tables.calcs()[5];
        c.set_type(calc_type_definition::tbl);
        c.set_enabled(on);
        c.set_lim(limit_definition::HH, ::kit::limit(false, std::numeric_limits<float>::infinity()));
        std::vector<std::string> const all = test_doubles::records(tables);
        EXPECT_EQ(std::count(all.begin(), all.end(), "1 6 Значение поля \"Уставка HH\" не является числом"), 1) << on;
    }

    // So do a task's and a table's records keep their points, in use or not.
    auto const infinite = std::numeric_limits<float>::infinity();
    for (bool const on : {true, false}) {
        korda53l d;
        calc_input& task = d.calcs()[4];
        task.set_type(calc_type_definition::task);
        task.set_enabled(on);
        calc_task points;
        points.resize(2);
        points[1].value = infinite;
        task.set_task(points);
        calc_input& table = d.calcs()[6];
        table.set_type(calc_type_definition::tbl);
        table.set_enabled(on);
        calc_table rows;
        rows.resize(3);
        rows[2] = infinite;
        table.set_table(rows);
        std::vector<std::string> const all = test_doubles::records(d);
        for (char const* record : {"1 13 Значение поля \"Значение 2-й точки\" не является числом",
                                   "1 12290 Значение поля \"Значение 3-й точки\" не является числом"})
            EXPECT_EQ(std::count(all.begin(), all.end(), record), 1) << on << " " << record;
    }
}

// The report's section: a task's points by number with their times in seconds; a disabled
// channel by its caption alone.
TEST(korda53l_calcs, report_section)
{
    korda53l d;
    calc_input& t = d.calcs()[0];
    t.set_enabled(true);
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    task[0].code = 3;
    task[0].slow = true;
    task[0].value = 1.5f;
    task[1].code = 3;
    t.set_task(task);
    d.calcs()[1].set_enabled(false);
    d.calcs()[1].set_formula(calc_formula(L"P1*2"));
    std::string const section = report53::report_of(d, &d.calcs());
    EXPECT_TRUE(report53::contains(section, L"<tr><td>1</td>\n<td>15</td>\n<td>1.5</td>\n</tr>")) << section;
    EXPECT_TRUE(report53::contains(section, L"<tr><td>2</td>\n<td>0.3</td>\n<td>0</td>\n</tr>"));
    EXPECT_FALSE(report53::contains(section, L"Старт: "));
    EXPECT_FALSE(report53::contains(section, L"P1*2"));
    EXPECT_TRUE(report53::contains(section, L"<h3>Расчетный канал Р02 - неактивен</h3>\n<h3>Расчетный канал Р03"))
        << section;
}

} // namespace calcs_test
} // namespace k53old_test
