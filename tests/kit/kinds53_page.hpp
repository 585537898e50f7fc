#pragma once
// What the КОРДА-53 pages keep of a kind the user switches away from and back to: a loop's output
// kind (ШИМ and Токовый) keeps the other kind's settings, shown or after leaving the loop; a
// calculated channel's kind keeps what was typed under it while the channel is shown, and what it
// held when set back after the page was left and shown again.

#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"
#include "kit/narrow.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kinds53_page {

namespace hl = ::htmlayout;

template <class Driver>
void choose_output_kind(const Driver& p, bool pwm)
{
    p.view().user_value(p.named("pwm"), hl::value(pwm ? L"true" : L"false"));
}

// Regulator 1 holds the settings of both output kinds; the user switches its kind and back, with
// or without looking at Регулятор 3 between, and the page is committed: the settings of the kind
// left are those stored. Device: the module's; the page offers it current and PWM outputs.
template <class Driver, class Device>
void expect_the_output_kind_left_keeps_its_settings()
{
    using namespace ::kit::family53;
    using check = std::pair<const char*, std::function<bool(const regulator&, const regulator&)>>;
    const std::vector<check> pulse = {
        {"Fon", [](const regulator& a, const regulator& b) { return float(a.Fon()) == float(b.Fon()); }},
        {"PVmin", [](const regulator& a, const regulator& b) { return a.PVmin() == b.PVmin(); }},
        {"PVmax", [](const regulator& a, const regulator& b) { return a.PVmax() == b.PVmax(); }},
        {"out2", [](const regulator& a, const regulator& b) { return a.out2() == b.out2(); }},
        {"stop_chan", [](const regulator& a, const regulator& b) { return a.stop_chan() == b.stop_chan(); }},
        {"stopt", [](const regulator& a, const regulator& b) { return float(a.stopt()) == float(b.stopt()); }},
        {"Tx", [](const regulator& a, const regulator& b) { return a.Tx() == b.Tx(); }},
        {"lim1", [](const regulator& a, const regulator& b) { return a.lim1() == b.lim1(); }},
        {"lim2", [](const regulator& a, const regulator& b) { return a.lim2() == b.lim2(); }},
        {"pos_chan", [](const regulator& a, const regulator& b) { return a.pos_chan() == b.pos_chan(); }},
    };
    const std::vector<check> current = {
        {"Km", [](const regulator& a, const regulator& b) { return a.Km() == b.Km(); }},
        {"Kn", [](const regulator& a, const regulator& b) { return a.Kn() == b.Kn(); }},
        {"alg", [](const regulator& a, const regulator& b) { return a.alg() == b.alg(); }},
        {"alg_coeff", [](const regulator& a, const regulator& b) { return a.alg_coeff() == b.alg_coeff(); }},
    };
    struct row {
        bool stored_pwm, leaves;
        const std::vector<check>& kept;
        const char* shown;
        float value;
    };
    const row rows[] = {
        {true, false, pulse, "Fon", 2.5f},
        {true, true, pulse, "Fon", 2.5f},
        {false, false, current, "Km", 3.f},
        {false, true, current, "Km", 3.f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.stored_pwm ? "ШИМ" : "Токовый") + (r.leaves ? ", another loop between" : ""));
        Device dev;
        modif m = dev.mod();
        m.set_int_outs(3, output_module_definition::current8);
        dev.set_mod(m);
        output& pwm_out = dev.outs()[0][0];
        pwm_out.set_enabled(true);
        pwm_out.set_type(out_type_definition::pwm);
        regulator& loop = dev.regs()[0];
        loop.set_enabled(true);
        loop.set_pwm(r.stored_pwm);
        loop.set_valve(r.stored_pwm ? regulator_valve_definition::diff : regulator_valve_definition::open);
        loop.set_Fon(2.5f);
        loop.set_PVmin(10);
        loop.set_PVmax(90);
        loop.set_out2(unsigned(channel(dev.outs()[0][1]).number() + 1));
        loop.set_stop_chan(unsigned(channel(dev.outs()[0][2]).number() + 1));
        loop.set_stopt(1.5f);
        loop.set_Tx(regulator::travel(60, false));
        loop.set_lim1(unsigned(channel::as_calc(0).number() + 1));
        loop.set_lim2(unsigned(channel::as_calc(1).number() + 1));
        loop.set_pos_chan(unsigned(channel::as_calc(2).number() + 1));
        loop.set_Km(3);
        loop.set_Kn(4);
        loop.set_alg(regulator_alg_definition::sa1);
        regulator::alg_coeff_group k;
        k.D1 = 0.5f;
        k.D2 = 1.25f;
        k.Kp = 2.f;
        k.Ti = 40.f;
        loop.set_alg_coeff(k);
        const regulator before = loop;

        Driver p(dev, "regs");
        p.select(0);
        choose_output_kind(p, !r.stored_pwm);
        if (r.leaves) {
            p.select(2);
            EXPECT_EQ(dev.regs()[0].is_pwm(), !r.stored_pwm);
            p.select(0);
        }
        choose_output_kind(p, r.stored_pwm);
        EXPECT_FLOAT_EQ(::kit::read_real(p.named(r.shown)), r.value);
        p.w.page_at("regs").commit();
        const regulator& after = dev.regs()[0];
        EXPECT_EQ(after.is_pwm(), r.stored_pwm);
        for (const auto& [name, same] : r.kept)
            EXPECT_TRUE(same(after, before)) << name;
    }
}

// Calculated channel 1 of each kind: typed under its kind, switched to another kind and back, it
// shows what was typed, and applied it holds it. The other kind, which the channel has not held
// while shown, starts afresh whatever the document kept of it.
template <class Driver, class Device>
void expect_a_kind_switched_back_keeps_what_was_typed()
{
    using namespace ::kit::family53;
    using K = calc_type_definition;
    struct row {
        K::value_type kind, away;
        std::function<void(const Driver&)> type;
        std::function<void(const Driver&)> shown;
        std::function<void(const calc_input&)> applied;
    };
    const auto point = [](const Driver& p) { return ::kit::data_rows(p.named("table_points"))[4].child(2); };
    const row rows[] = {
        {K::fml, K::tbl, [](const Driver& p) { p.type("formula", L"P2*2"); },
         [](const Driver& p) { EXPECT_EQ(p.text("formula"), L"P2*2"); },
         [](const calc_input& c) { EXPECT_EQ(c.formula().text(), L"P2*2"); }},
        {K::tbl, K::fml,
         [point](const Driver& p) {
             p.type("table_points_cnt", L"5");
             p.view().user_value(point(p), hl::value(std::wstring(L"7,5")));
         },
         [point](const Driver& p) {
             EXPECT_EQ(p.text("table_points_cnt"), L"5");
             EXPECT_FLOAT_EQ(::kit::read_real(point(p)), 7.5f);
         },
         [](const calc_input& c) {
             ASSERT_EQ(c.table().size(), 5u);
             EXPECT_FLOAT_EQ(float(c.table()[4]), 7.5f);
         }},
        {K::task, K::tbl, [](const Driver& p) { p.type("task_points_cnt", L"3"); },
         [](const Driver& p) { EXPECT_EQ(p.text("task_points_cnt"), L"3"); },
         [](const calc_input& c) { EXPECT_EQ(c.task().size(), 3u); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.kind));
        Device dev;
        calc_input& c = dev.calcs()[0];
        c.set_enabled(true);
        c.set_type(r.kind);
        // What the document keeps of the other kinds, from an earlier kind of the channel.
        c.set_formula(calc_formula(L"P1"));
        calc_table kept_table = c.table();
        kept_table.resize(4);
        c.set_table(kept_table);
        Driver p(dev, "calcs");
        if (!p.named("type").find_first("option[value='" + std::to_string(int(r.kind)) + "']"))
            continue; // a module without this kind
        p.select(0);
        r.type(p);
        p.choose("type", r.away);
        if (r.away == K::fml)
            EXPECT_EQ(p.text("formula"), L"");
        else
            EXPECT_EQ(p.text("table_points_cnt"), L"2");
        p.choose("type", r.kind);
        r.shown(p);
        p.select(1);
        EXPECT_EQ(c.type().value(), r.kind);
        r.applied(c);
    }
}

// Calculated channel 1 holding a kind's settings, switched to another kind and applied, the page
// left for the first one and shown again: the kind set back gives back what the channel held under
// it («P2+1» stays «P2+1»), and applied the channel holds it.
template <class Driver, class Device>
void expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held()
{
    using namespace ::kit::family53;
    using K = calc_type_definition;
    struct row {
        K::value_type kind, away;
        std::function<void(calc_input&)> hold;
        std::function<void(const Driver&)> shown;
        std::function<void(const calc_input&)> applied;
    };
    const auto point = [](const Driver& p) { return ::kit::data_rows(p.named("table_points"))[4].child(2); };
    const row rows[] = {
        {K::fml, K::task, [](calc_input& c) { c.set_formula(calc_formula(L"P2+1")); },
         [](const Driver& p) { EXPECT_EQ(p.text("formula"), L"P2+1"); },
         [](const calc_input& c) { EXPECT_EQ(c.formula().text(), L"P2+1"); }},
        {K::tbl, K::fml,
         [](calc_input& c) {
             calc_table t;
             t.resize(5);
             t[4] = 7.5f;
             c.set_table(t);
         },
         [point](const Driver& p) {
             EXPECT_EQ(p.text("table_points_cnt"), L"5");
             EXPECT_FLOAT_EQ(::kit::read_real(point(p)), 7.5f);
         },
         [](const calc_input& c) {
             ASSERT_EQ(c.table().size(), 5u);
             EXPECT_FLOAT_EQ(float(c.table()[4]), 7.5f);
         }},
        {K::task, K::fml,
         [](calc_input& c) {
             calc_task t;
             t.resize(3);
             c.set_task(t);
         },
         [](const Driver& p) { EXPECT_EQ(p.text("task_points_cnt"), L"3"); },
         [](const calc_input& c) { EXPECT_EQ(c.task().size(), 3u); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.kind));
        Device dev;
        calc_input& c = dev.calcs()[0];
        c.set_enabled(true);
        c.set_type(r.kind);
        r.hold(c);
        Driver p(dev, "calcs");
        if (!p.named("type").find_first("option[value='" + std::to_string(int(r.kind)) + "']")
            || !p.named("type").find_first("option[value='" + std::to_string(int(r.away)) + "']"))
            continue; // a module without these kinds
        p.select(0);
        p.choose("type", r.away);
        p.select(1);
        ASSERT_EQ(c.type().value(), r.away);
        const std::string first =
            test_text::narrow(p.w.root().find_first(".tabs > .strip > [panel]").get_attribute("panel"));
        p.w.show(first);
        p.w.show("calcs");
        p.select(0);
        p.choose("type", r.kind);
        r.shown(p);
        p.select(1);
        EXPECT_EQ(c.type().value(), r.kind);
        r.applied(c);
    }
}

} // namespace kinds53_page
