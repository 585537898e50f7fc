// The regulators page of a КОРДА-53.ТТ 1.00 configuration: how its number fields show a loop's
// values and take what a user types, which fields each kind of loop offers, and what the page's
// choices reset.
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "kit/validation_records.hpp"
#include "page_fixture.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace k53tt_test {
namespace regulators_page_test {

namespace {

using out = output_module_definition;
using valve = regulator_valve_definition;

bool on(const hl::element& e)
{
    return e && !e.get_state(hl::STATE_DISABLED);
}

// The user puts the focus on the field, types keys over its text (an empty text clears it) and
// leaves it; the text it then shows.
std::wstring enter(const page_driver& p, const hl::element& field, const std::wstring& keys)
{
    hl::view& v = p.view();
    v.set_focus(field);
    if (keys.empty())
        v.press(hl::VK_BACK);
    else
        v.type_text(keys);
    v.set_focus(p.find(".nav"));
    return field.text();
}

// Loops of every kind: 0 the rich configuration's cascade, 2 a PID loop, 4 a PI loop on the
// special algorithm СА-1, 6 a PWM loop with a differential valve, its stop output and its travel
// time in 5-second steps.
korda53tt loops_config()
{
    korda53tt d = rich_config();
    for (unsigned k : {0u, 1u})
        d.outs()[1][k].set_enabled(true), d.outs()[1][k].set_type(out_type_definition::pwm);
    regulator& pid = d.regs()[2];
    pid.set_Umin(12.346f);
    regulator::coeff_group g = pid.cgroup(0);
    g.Ko = -12.3456f;
    g.Kp = 12.3456f;
    g.Ti = 123.46f;
    g.Td = 4.5f;
    pid.set_cgroup(0, g);
    regulator& sa = d.regs()[4];
    sa.set_enabled(true);
    sa.set_aout(0);
    sa.set_alg(regulator_alg_definition::sa1);
    regulator::alg_coeff_group a = sa.alg_coeff();
    a.D1 = 1.5f;
    a.D2 = 2345.678f;
    sa.set_alg_coeff(a);
    regulator& pwm = d.regs()[6];
    pwm.set_enabled(true);
    pwm.set_pwm(true);
    pwm.set_valve(valve::diff);
    pwm.set_out1(unsigned(channel::as_out(1, 0).number() + 1));
    pwm.set_stop_chan(unsigned(channel::as_out(1, 1).number() + 1));
    pwm.set_stopt(2.5f);
    pwm.set_Fon(2.5f);
    pwm.set_Tx(regulator::travel(200, true));
    return d;
}

// What each number field shows of the model's value (one finer than its decimals with the digits
// that keep it), and keeps of what is typed: the decimals,
// the digit budget of four for the coefficients, the limits, and the old value back in a field
// that may not stay empty.
TEST(korda53tt_regulators_page, number_fields_show_and_take_their_formats)
{
    const struct {
        int key;
        const char* field;
        const wchar_t* shown;
        const wchar_t* keys;
        const wchar_t* kept;
    } cases[] = {
        {2, "[name='int_loop'] [name='Umin']", L"12,346", L"55,555", L"55,55"},
        {2, "[name='int_loop'] [name='Umax']", L"100", L"100,5", L"100"},
        {2, "[name='int_loop'] [name='Ko']", L"-12,3456", L"-12,345", L"-12,34"},
        {2, "[name='int_loop'] [name='Kp']", L"12,3456", L"12,345", L"12,34"},
        {2, "[name='int_loop'] [name='Ti']", L"123,46", L"1234", L"123"},
        {2, "[name='int_loop'] [name='Td']", L"4,5", L"123,45", L"123,4"},
        {2, "[name='int_loop'] [name='Tf']", L"0", L"", L"0"},
        {0, "[name='int_loop'] [name='Tf']", L"7", L"30", L"3"},
        {0, "[name='ext_loop'] [name='Umax']", L"60,5", L"99,999", L"99,99"},
        {0, "[name='ext_loop'] [name='Kp']", L"1", L"12,345", L"12,34"},
        {0, "[name='ext_loop'] [name='Ti']", L"10", L"45,67", L"45,6"},
        {0, "[name='Km']", L"-12", L"-123", L"-12"},
        {4, "[name='SA'] [name='D1']", L"1,5", L"12,345", L"12,34"},
        {4, "[name='SA'] [name='D2']", L"2345,678", L"9999,9", L"9999"},
        {4, "[name='SA'] [name='Kp']", L"1", L"0,1234", L"0,123"},
        {4, "[name='SA'] [name='Ti']", L"10", L"999,99", L"999,9"},
        {6, "[name='Fon']", L"2,5", L"12,345", L"12,34"},
        {6, "[name='PVmin']", L"0", L"", L"0"},
        {6, "[name='PVmax']", L"100", L"", L"100"},
        {6, "[name='stopt']", L"2,5", L"30", L"3"},
        {6, "[name='tx_val']", L"1000", L"1300", L"130"},
    };
    for (const auto& c : cases) {
        korda53tt dev = loops_config();
        page_driver p(dev, "regs");
        p.select(c.key);
        const hl::element field = p.find(c.field);
        const std::string at = std::to_string(c.key) + " " + c.field;
        ASSERT_TRUE(field) << at;
        EXPECT_TRUE(on(field)) << at;
        EXPECT_EQ(field.text(), c.shown) << at;
        EXPECT_EQ(enter(p, field, c.keys), c.kept) << at << " " << platform::sys::wide_to_utf8(c.keys);
    }
}

// An emptied filter time, of either loop, takes back its value.
TEST(korda53tt_regulators_page, an_emptied_filter_time)
{
    korda53tt dev = loops_config();
    dev.regs()[1].set_Tf(4);
    page_driver p(dev, "regs");
    p.select(0);
    EXPECT_EQ(enter(p, p.find("[name='int_loop'] [name='Tf']"), L""), L"7");
    EXPECT_EQ(enter(p, p.find("[name='ext_loop'] [name='Tf']"), L""), L"4");
    p.w.show("params");
    EXPECT_EQ(dev.regs()[0].Tf(), 7u);
    EXPECT_EQ(dev.regs()[1].Tf(), 4u);
}

// The fields each loop offers by its output, valve, cascade, law and special algorithm.
TEST(korda53tt_regulators_page, fields_by_output_valve_cascade_and_law)
{
    const struct {
        const char* what;
        int key;
        bool pwm, diff, casc, pid;
        int alg;
        bool outer, dreg, sa;                   // shown
        bool type, task, out, km, fon, dreg_on; // enabled
        bool sa_on, td, sa_d, sa_ko;            // enabled
    } cases[] = {
        {"current PI, СА-1",
         4,
         false,
         false,
         false,
         false,
         1,
         false,
         false,
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         true,
         false,
         true,
         false},
        {"current PI, СА-3",
         4,
         false,
         false,
         false,
         false,
         3,
         false,
         false,
         true,
         true,
         true,
         true,
         true,
         false,
         false,
         true,
         false,
         false,
         true},
        {"current PID", 4,    false, false, false, true,  0,     false, false, true,
         true,          true, true,  true,  false, false, false, true,  false, false},
        {"cascade", 4,     false, false, true,  false, 0,    true,  false, false,
         true,      false, true,  true,  false, false, true, false, false, false},
        {"PWM, opening valve",
         4,
         true,
         false,
         false,
         false,
         0,
         false,
         false,
         false,
         false,
         true,
         true,
         false,
         true,
         false,
         true,
         false,
         false,
         false},
        {"PWM, differential valve",
         4,
         true,
         true,
         false,
         false,
         0,
         false,
         true,
         false,
         false,
         true,
         false,
         false,
         true,
         true,
         true,
         false,
         false,
         false},
        {"PWM cascade, differential valve",
         4,
         true,
         true,
         true,
         false,
         0,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         true,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        korda53tt dev = loops_config();
        regulator& r = dev.regs()[unsigned(c.key)];
        r.set_pwm(c.pwm);
        r.set_valve(c.diff ? valve::diff : valve::open);
        r.set_casc(c.casc);
        r.set_type(c.pid ? regulator_type_definition::pid : regulator_type_definition::pi);
        r.set_alg(::kit::enum_of<regulator_alg_definition>(unsigned(c.alg)));
        page_driver p(dev, "regs");
        p.select(c.key);
        EXPECT_EQ(p.shown(p.named("ext_loop")), c.outer) << c.what;
        EXPECT_EQ(p.shown(p.named("dreg")), c.dreg) << c.what;
        EXPECT_EQ(p.shown(p.named("SA")), c.sa) << c.what;
        EXPECT_EQ(on(p.find("[name='int_loop'] [name='type']")), c.type) << c.what;
        EXPECT_EQ(on(p.find("[name='int_loop'] [name='task']")), c.task) << c.what;
        EXPECT_EQ(on(p.named("out")), c.out) << c.what;
        for (const char* name : {"Km", "Kn"})
            EXPECT_EQ(on(p.named(name)), c.km) << c.what << " " << name;
        for (const char* name : {"Fon", "PVmin", "PVmax"})
            EXPECT_EQ(on(p.named(name)), c.fon) << c.what << " " << name;
        for (const char* name : {"out1", "out2", "lim1", "lim2", "pos_chan", "stop_chan", "tx_val", "tx_sc"})
            EXPECT_EQ(on(p.named(name)), c.dreg_on) << c.what << " " << name;
        EXPECT_EQ(on(p.named("SA")), c.sa_on) << c.what;
        for (const hl::element& td : p.find("[name='int_loop']").find_all("[name='Td']"))
            EXPECT_EQ(on(td), c.td) << c.what;
        for (const char* name : {"D1", "D2", "Kp", "Ti"})
            EXPECT_EQ(on(p.find(std::string("[name='SA'] [name='") + name + "']")), c.sa_d) << c.what << " " << name;
        EXPECT_EQ(on(p.find("[name='SA'] [name='Ko']")), c.sa_ko) << c.what;
        // The differential valve is a PWM loop's only.
        EXPECT_EQ(!p.named("valve").find_first("option[value='0']").get_state(hl::STATE_DISABLED)
                      && !p.named("valve").find_first("option[value='0']").has_attribute("disabled"),
                  c.pwm)
            << c.what;
        // "Стоп" set: its time is offered.
        EXPECT_EQ(on(p.named("stopt")), c.dreg_on && r.stop_chan() != 0) << c.what;
    }
}

// A loop shown and left keeps what the page does not let the user change: without current or PWM
// outputs its state, in a greyed box, and validation names its output; on a cascade the special
// algorithm the page hides; output limits a record's float holds finer than the fields show them.
TEST(korda53tt_regulators_page, a_loop_shown_and_left_keeps_what_the_page_does_not_offer)
{
    const auto no_outputs = [] {
        korda53tt d;
        modif m = d.mod();
        m.set_int_outs(3, out::none);
        d.set_mod(m);
        d.regs()[2].set_enabled(true);
        d.regs()[2].set_aout(140);
        return d;
    };
    const auto sa3_cascade = [] {
        korda53tt d = loops_config();
        regulator& r = d.regs()[0];
        r.set_alg(regulator_alg_definition::sa3);
        regulator::alg_coeff_group a = r.alg_coeff();
        a.Ko = 2.5f;
        a.D2 = 7.f;
        r.set_alg_coeff(a);
        return d;
    };
    const auto fine_limits = [] {
        korda53tt d = loops_config();
        for (unsigned i : {0u, 1u, 2u})
            d.regs()[i].set_Umax(99.984375f);
        return d;
    };
    const struct {
        const char* what;
        std::function<korda53tt()> make;
        int key, next;
        bool box_on;
    } cases[] = {
        {"no outputs", no_outputs, 2, 0, false},
        {"a cascade on СА-3", sa3_cascade, 0, 2, true},
        {"output limits finer than the fields' decimals", fine_limits, 0, 2, true},
    };
    for (const auto& c : cases) {
        korda53tt dev = c.make();
        const regulator_list before = dev.regs();
        {
            page_driver p(dev, "regs");
            p.select(c.key);
            EXPECT_TRUE(::kit::is_checked(p.named("enabled"))) << c.what;
            EXPECT_EQ(on(p.named("enabled")), c.box_on) << c.what;
            EXPECT_EQ(on(p.named("casc")), c.box_on) << c.what;
            EXPECT_FALSE(p.w.ed->is_modified()) << c.what;
            p.select(c.next);
            p.select(c.key);
            EXPECT_FALSE(p.w.ed->is_modified()) << c.what;
            p.w.show("params");
        }
        for (unsigned i = 0; i < before.size(); ++i) {
            EXPECT_TRUE(dev.regs()[i] == before[i]) << c.what << ", loop " << i;
            EXPECT_EQ(float(dev.regs()[i].Umax()), float(before[i].Umax())) << c.what << ", loop " << i;
        }
        EXPECT_EQ(dev.regs()[0].alg().value(), before[0].alg().value()) << c.what;
    }
    const korda53tt dev = no_outputs();
    const auto records = validation_records::validate(dev.regs(), dev);
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const validation_records::record& r) {
        return r.type == validation_records::E && r.cause == 1;
    })) << "the loop's output is named";
}

// On current outputs alone, a loop out of use holding PWM (a controller's) shows PWM and keeps it
// when shown and left.
TEST(korda53tt_regulators_page, a_loop_out_of_use_keeps_the_output_kind_the_boards_do_not_give)
{
    korda53tt dev;
    modif m = dev.mod();
    m.set_int_outs(3, out::current8);
    dev.set_mod(m);
    dev.regs()[2].set_pwm(true);
    const regulator_list before = dev.regs();
    {
        page_driver p(dev, "regs");
        p.select(2);
        EXPECT_EQ(p.text("pwm"), L"true");
        p.select(0);
        p.select(2);
        p.select(0);
        EXPECT_FALSE(p.w.ed->is_modified());
        p.w.show("params");
    }
    EXPECT_TRUE(dev.regs()[2].is_pwm());
    for (unsigned i = 0; i < before.size(); ++i)
        EXPECT_TRUE(dev.regs()[i] == before[i]) << i;
}

// Firmware 1.00 offers the tasks «Ручное», «Функция» and «Циклограмма»; a loop holding
// «Косвенное» (a controller's: «Регулятор 4») keeps it when shown and left, after a loop of the
// short list and before one, and the list offers it only while that loop is shown.
TEST(korda53tt_regulators_page, a_task_the_firmware_does_not_offer_is_kept_when_shown)
{
    using task = regulator_task_definition;
    korda53tt dev = rich_config();
    dev.regs()[6].set_task(task::inderect);
    {
        page_driver p(dev, "regs");
        p.select(4);
        EXPECT_EQ(values(p.named("task")), (std::vector<int>{task::manual, task::function, task::cycle}));
        p.select(6);
        ASSERT_EQ(::kit::get_int_value(p.find(".nav")), 6);
        EXPECT_EQ(::kit::int_value(p.named("task"), -1), int(task::inderect));
        p.select(4);
        EXPECT_EQ(values(p.named("task")), (std::vector<int>{task::manual, task::function, task::cycle}));
        p.select(6);
        EXPECT_EQ(::kit::int_value(p.named("task"), -1), int(task::inderect));
        p.select(0);
        EXPECT_FALSE(p.w.ed->is_modified());
        p.w.show("params");
    }
    EXPECT_EQ(dev.regs()[6].task().value(), task::inderect);
}

// The choices of output kind and law reset what they exclude.
TEST(korda53tt_regulators_page, choices_reset_what_they_exclude)
{
    korda53tt dev = loops_config();
    page_driver p(dev, "regs");
    p.select(2);
    ASSERT_EQ(p.text("pwm"), L"false");
    EXPECT_EQ(::kit::get_int_value(p.named("out")), 140);
    p.view().user_value(p.named("pwm"), hl::value(L"true"));
    EXPECT_EQ(p.text(p.find("[name='int_loop'] [name='type']")), L"0");
    EXPECT_EQ(::kit::get_int_value(p.named("out")), 0);
    p.choose("valve", int(valve::diff));
    p.view().user_value(p.named("pwm"), hl::value(L"false"));
    EXPECT_EQ(::kit::get_int_value(p.named("valve")), int(valve::open));
    p.choose("alg", 2);
    p.choose(p.find("[name='int_loop'] [name='type']"), 1);
    EXPECT_EQ(::kit::get_int_value(p.named("alg")), 0);
}

// A current loop applied with analog output 3 takes that output out of the outputs list; a PWM
// loop keeps the current settings it holds and the other way round; the travel time in 5-second
// steps is counted and capped.
TEST(korda53tt_regulators_page, what_an_applied_loop_stores)
{
    korda53tt dev = loops_config();
    const unsigned aout3 = unsigned(channel::as_aout(0, 2).number() + 1);
    ASSERT_TRUE(dev.outs().aout(0)[2].is_enabled());
    {
        page_driver p(dev, "regs");
        p.select(4);
        p.choose("out", int(aout3));
        p.w.show("params");
    }
    EXPECT_EQ(dev.regs()[4].aout(), aout3);
    EXPECT_FALSE(dev.outs().aout(0)[2].is_enabled());

    const struct {
        const wchar_t* travel;
        unsigned count;
    } travels[] = {{L"1000", 200}, {L"1300", 255}, {L"5", 1}};
    for (const auto& t : travels) {
        korda53tt d = loops_config();
        d.regs()[6].set_Km(7);
        d.regs()[6].set_alg(regulator_alg_definition::sa2);
        {
            page_driver p(d, "regs");
            p.select(6);
            p.named("tx_val").set_text(t.travel);
            p.w.show("params");
        }
        const regulator& r = d.regs()[6];
        EXPECT_EQ(r.Tx().count(), t.count) << platform::sys::wide_to_utf8(t.travel);
        EXPECT_TRUE(r.Tx().is_coarse());
        EXPECT_EQ(r.Km(), 7);
        EXPECT_EQ(r.alg().value(), regulator_alg_definition::sa2);
    }
    korda53tt d = loops_config();
    d.regs()[4].set_Fon(7.5f);
    d.regs()[4].set_stopt(3.5f);
    {
        page_driver p(d, "regs");
        p.select(4);
        p.type("Km", L"5");
        p.w.show("params");
    }
    EXPECT_EQ(d.regs()[4].Km(), 5);
    EXPECT_FLOAT_EQ(float(d.regs()[4].Fon()), 7.5f);
    EXPECT_FLOAT_EQ(float(d.regs()[4].stopt()), 3.5f);
    EXPECT_EQ(d.regs()[4].alg().value(), regulator_alg_definition::sa1);
}

} // namespace

} // namespace regulators_page_test
} // namespace k53tt_test

namespace k53tt_test {
namespace regulators_page_test {

namespace {

// The page's own fields carry the controller's tooltips; the loop panels' fields none.
TEST(korda53tt_regulators_page, tooltips_of_the_page_not_of_the_loops)
{
    korda53tt dev = loops_config();
    page_driver p(dev, "regs");
    const struct {
        const char* field;
        const wchar_t* starts;
    } titled[] = {
        {"[name='unit'] [name='enabled']", L"Предназначен для включения или отключения контура\n\rрегулирования"},
        {"[name='casc']", L"Объединяет два контура регулирования с соседними"},
        {"[name='int_loop'] [name='type']", L"Задает закон регулирования выбранного контура."},
        {"[name='SA'] [name='Ko']", L"Задает альтернативный коэффициент усиления объекта"},
        {"[name='SA']", L"Задает специальный алгоритм регулирования\n\r— см."},
        {"[name='stopt']", L"Задает продолжительность сигнала «стоп».\n\rОт 0,1 до 25,5 с (шаг — 0,1 с)"},
        {"[name='Fon']", L"Задает количество включений\n\rза один час выходного ШИМ-канала"},
        {"[name='tx_val']", L"Задает время хода клапана"},
    };
    for (const auto& t : titled) {
        const std::wstring title = p.find(t.field).get_attribute("title");
        EXPECT_EQ(title.substr(0, std::wstring(t.starts).size()), t.starts) << t.field;
    }
    for (const char* loop : {"int_loop", "ext_loop"})
        for (const char* name : {"Umin", "Umax", "chan", "Tf", "cgroup_num", "Ko", "Kp", "Ti"})
            for (const hl::element& e :
                 p.find(std::string("[name='") + loop + "']").find_all(std::string("[name='") + name + "']"))
                EXPECT_FALSE(e.has_attribute("title")) << loop << " " << name;
    for (const char* name : {"task", "task_chan", "Td"})
        EXPECT_FALSE(p.find(std::string("[name='int_loop'] [name='") + name + "']").has_attribute("title")) << name;
}

} // namespace

} // namespace regulators_page_test
} // namespace k53tt_test

namespace k53tt_test {
namespace regulators_page_test {

namespace {

// The outer loop keeps two coefficient groups like the inner one (without Td): the second one is
// shown and edited on the page too.
TEST(korda53tt_regulators_page, both_coefficient_groups_of_the_outer_loop)
{
    korda53tt dev = loops_config();
    regulator::coeff_group second = dev.regs()[1].cgroup(1);
    second.Kp = 3.5f;
    dev.regs()[1].set_cgroup(1, second);
    dev.regs()[1].set_cgroup_num(1);
    page_driver p(dev, "regs");
    p.select(0);
    const hl::element outer = p.find("[name='ext_loop']");
    const std::vector<hl::element> kp = outer.find_all("[name='Kp']");
    ASSERT_EQ(kp.size(), 2u);
    EXPECT_TRUE(outer.find_all("[name='Td']").empty());
    EXPECT_EQ(kp[1].text(), L"3,5");
    EXPECT_EQ(p.text(outer.find_first("[name='cgroup_num']")), L"1");
    EXPECT_EQ(enter(p, kp[1], L"7,25"), L"7,25");
    EXPECT_EQ(enter(p, outer.find_all("[name='Ti']")[1], L"45,5"), L"45,5");
    p.w.show("params");
    EXPECT_FLOAT_EQ(float(dev.regs()[1].cgroup(1).Kp), 7.25f);
    EXPECT_FLOAT_EQ(float(dev.regs()[1].cgroup(1).Ti), 45.5f);
    EXPECT_EQ(dev.regs()[1].cgroup_num(), 1u);
}

} // namespace

} // namespace regulators_page_test
} // namespace k53tt_test

namespace k53tt_test {
namespace regulators_page_test {

namespace {

// A set-point channel the list does not offer is shown by name and kept; a channel chosen from the
// list replaces it.
TEST(regulators_page, a_chosen_task_channel_replaces_one_the_list_does_not_offer)
{
    korda53tt dev = rich_config();
    ASSERT_EQ(dev.regs()[2].task_chan(), 83u);
    page_driver p(dev, "regs");
    p.select(2);
    const hl::element field = p.named("task_chan");
    ASSERT_FALSE(field.find_first("option[value='83']"));
    const int chosen = first_offered(field);
    ASSERT_GT(chosen, 0);
    p.choose(field, chosen);
    EXPECT_TRUE(p.w.ed->is_modified());
    p.select(0);
    EXPECT_EQ(dev.regs()[2].task_chan(), unsigned(chosen));
}

} // namespace

} // namespace regulators_page_test
} // namespace k53tt_test
