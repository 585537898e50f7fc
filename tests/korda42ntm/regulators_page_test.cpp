// The КОРДА-42 regulators page: loops and partners, output kinds, what is stored, and the rules
// applied to the page's fields.
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "model/bytes.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42_test {
namespace regulators_page_test {

namespace {

using ::kit::get_int_value;
using ::kit::int_value;
using ::kit::is_checked;
using ::kit::unpack_float;
using ::kit::family42::regulators_editor;

struct regs_page : page_driver {
    explicit regs_page(korda42ntm& d, int shown = 0) : page_driver(d, "regs"), dev(d) { select(shown); }
    regulators_editor& page() const { return w.page<regulators_editor>("regs"); }
    bool enabled(const hl::element& e) const { return !disabled(e); }
    bool enabled(const std::string& name) const { return enabled(named(name)); }
    hl::element in(const std::string& fieldset, const std::string& name) const
    {
        return named(fieldset).find_first("[name='" + name + "']");
    }
    void choose_pwm(bool on) const { view().user_value(named("pwm"), hl::value(on ? L"true" : L"false")); }
    regulator& loop(unsigned i) const { return dev.regs()[i]; }
    korda42ntm& dev;
};

TEST(regulators_page42, a_cascade_shows_its_outer_loop_and_greys_the_partner)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    regs_page p(dev);
    // Loop 1 of the rich configuration is a cascade with loop 3 outside.
    EXPECT_TRUE(p.option(2).has_attribute("disabled"));
    EXPECT_FALSE(p.option(3).has_attribute("disabled"));
    EXPECT_TRUE(p.shown(p.named("ext_loop")));
    EXPECT_EQ(get_int_value(p.in("ext_loop", "chan")), int(p.loop(2).chan()));
    EXPECT_EQ(p.text(p.in("ext_loop", "Tf")), L"2");

    // The outer loop's fields reach the partner only when the page is applied.
    p.type(p.in("ext_loop", "Tf"), L"7");
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(p.loop(2).Tf(), 2u);
    p.page().commit();
    EXPECT_EQ(p.loop(2).Tf(), 7u);
    EXPECT_FALSE(p.page().is_modified());

    // A record of loop 3 leads to loop 1's page.
    using record = unit::validator::record;
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &p.loop(2), 0x10000 | 5)));
    EXPECT_EQ(p.page().current_key().get(-1), 0);
    EXPECT_TRUE(p.in("ext_loop", "Tf").get_state(hl::STATE_FOCUS));

    // Back to a simple loop: the outer loop hides, loop 3 is free again.
    p.choose("schema", schema_type_definition::simple);
    EXPECT_FALSE(p.shown(p.named("ext_loop")));
    EXPECT_FALSE(p.option(2).has_attribute("disabled"));
}

// The outer loop's panel has no derivative time: shown and left, the loop keeps the ones it holds,
// finer than the field's step among them, in bytes 37..44 of its record.
TEST(regulators_page42, a_partner_loop_holding_a_ratio_leaves_its_main_loop_selectable)
{
    korda42ntm dev = rich_config();
    // Loop 4 of the rich configuration holds the ratio schema, which only a main loop uses.
    ASSERT_EQ(dev.regs()[3].schema().value(), ::kit::family42::schema_type_definition::ratio);
    regs_page p(dev, 3);
    EXPECT_FALSE(p.option(1).has_attribute("disabled"));
    p.select(1);
    EXPECT_EQ(p.page().current_key().get(-1), 1);
    // Loop 2 leads: a ratio chosen on it greys its partner.
    p.choose("schema", int(::kit::family42::schema_type_definition::ratio));
    EXPECT_TRUE(p.option(3).has_attribute("disabled"));
}

TEST(regulators_page42, a_group_held_past_the_second_stays_until_another_is_chosen)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    for (unsigned i = 0; i < 4; ++i)
        dev.regs()[i].set_cgroup_num(255);
    const std::string saved = document(dev);
    regs_page p(dev);
    EXPECT_EQ(get_int_value(p.in("int_loop", "cgroup_num")), 1) << "shown as the second";
    for (int i : {1, 2, 3, 0})
        p.select(i);
    EXPECT_EQ(document(dev), saved);
    p.choose(p.in("int_loop", "cgroup_num"), 0);
    p.page().commit();
    EXPECT_EQ(dev.regs()[0].cgroup_num(), 0u);
}

TEST(regulators_page42, an_outer_loop_keeps_the_derivative_times_its_panel_does_not_show)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    for (const auto& [g, td] : {std::pair{0u, 0.0625f}, {1u, 4.f}}) {
        regulator::coeff_group c = dev.regs()[2].cgroup(g);
        c.Td = td;
        dev.regs()[2].set_cgroup(g, c);
    }
    const regulator& outer = dev.regs()[2];
    bytes held(outer.record_size(false), 0);
    outer.pack(held.data(), false);
    const std::string saved = document(dev);
    regs_page p(dev);
    ASSERT_TRUE(p.shown(p.named("ext_loop")));
    EXPECT_FALSE(p.page().is_modified());
    p.select(1);
    bytes now(held.size(), 0);
    dev.regs()[2].pack(now.data(), false);
    EXPECT_EQ(unpack_float(now.data() + 37), 0.0625f);
    EXPECT_EQ(unpack_float(now.data() + 41), 4.f);
    EXPECT_EQ(now, held);
    EXPECT_EQ(document(dev), saved);
}

TEST(regulators_page42, the_output_kind_resets_what_it_does_not_allow)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    regs_page p(dev);
    p.choose("schema", schema_type_definition::simple);
    p.choose("type", regulator_type_definition::pid);
    p.choose_pwm(true);
    EXPECT_EQ(int_value(p.named("type"), -1), int(regulator_type_definition::pi));
    EXPECT_EQ(get_int_value(p.named("out")), 0);
    // The PWM outputs alone: the enabled "ШИМ" output W04, value channel + 1.
    std::vector<int> outs;
    for (const hl::element& o : p.named("out").find_all("option"))
        outs.push_back(o.get_attribute_int("value", -1));
    EXPECT_EQ(outs, (std::vector<int>{0, channel::as_out(0, 3).number() + 1}));

    p.choose("valve", regulator_valve_definition::diff);
    EXPECT_TRUE(p.shown(p.named("dreg")));
    EXPECT_FALSE(p.enabled("out"));
    p.choose("out1", channel::as_out(0, 3).number() + 1);
    p.page().commit();
    EXPECT_TRUE(p.loop(0).is_pwm());
    EXPECT_EQ(p.loop(0).out1(), unsigned(channel::as_out(0, 3).number() + 1));

    // Back to a current output: a differential valve becomes an opening one.
    p.choose_pwm(false);
    EXPECT_EQ(int_value(p.named("valve"), -1), int(regulator_valve_definition::open));
    EXPECT_FALSE(p.shown(p.named("dreg")));
    // A tracking schema forces a current output.
    p.choose_pwm(true);
    p.choose("schema", schema_type_definition::track);
    EXPECT_EQ(p.text("pwm"), L"false");
    EXPECT_FALSE(p.enabled("pwm"));
}

// Board 30's input/output channel 02 ticked as an analog output and chosen as loop 1's output,
// then switched back to an input on «Входы»: the loop keeps it, and validation refuses it.
TEST(regulators_page42, an_output_switched_back_to_an_input_is_refused)
{
    for (bool untick : {true, false}) {
        SCOPED_TRACE(untick);
        korda42ntm dev;
        auto tick = [&dev] {
            page_driver p(dev, "inputs");
            p.select(1);
            p.click("is_analog_out");
            p.select(2);
        };
        tick();
        {
            regs_page p(dev);
            p.click("enabled");
            p.choose_pwm(false);
            p.choose("out", channel::as_inp(0, 1).number() + 1);
            p.page().commit();
        }
        ASSERT_EQ(dev.regs()[0].aout(), unsigned(channel::as_inp(0, 1).number() + 1));
        if (untick)
            tick();
        std::vector<std::string> found;
        for (const std::string& r : test_doubles::records(dev))
            if (r.rfind("1 1 ", 0) == 0)
                found.push_back(r);
        EXPECT_EQ(found, untick
                             ? std::vector<std::string>{"1 1 В поле Выход канал Вход 02 не является аналоговым выходом"}
                             : std::vector<std::string>{});
    }
}

TEST(regulators_page42, none_is_255_in_plain_lists_and_0_in_shifted_ones)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    regs_page p(dev, 1);
    struct {
        const char* name;
        int none;
    } const lists[] = {{"lim1", 255}, {"lim2", 255}, {"pos_chan", 255}, {"out", 0},
                       {"out1", 0},   {"out2", 0},   {"stop_chan", 0},  {"ratio_dir_chan", 0}};
    for (const auto& l : lists) {
        const hl::element first = p.named(l.name).find_first("option");
        ASSERT_TRUE(first) << l.name;
        EXPECT_EQ(first.text(), L"нет") << l.name;
        EXPECT_EQ(first.get_attribute_int("value", -1), l.none) << l.name;
    }
    EXPECT_EQ(p.in("int_loop", "chan").find_first("option").get_attribute_int("value", -1), 0);
    // Loop 2 is a PWM loop on a function: what it stores comes back unchanged.
    EXPECT_FALSE(p.page().is_modified());
    p.page().commit();
    regulator saved = p.loop(1);
    EXPECT_EQ(saved, rich_config().regs()[1]);
}

// A controller's tracking loop may hold the PWM flag, and the output byte 2 of its record names its
// PWM output: the page shows a current output, and shown and left the loop keeps flag and byte;
// an output chosen there makes it a current loop on that output.
TEST(regulators_page42, a_tracking_loop_keeps_the_pwm_flag_it_holds_until_an_output_is_chosen)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    const int w04 = channel::as_out(0, 3).number() + 1;
    {
        regulator& r = dev.regs()[1];
        r.set_schema(schema_type_definition::track);
        r.set_pwm(true);
        r.set_out1(unsigned(w04));
    }
    bytes held(dev.regs()[1].record_size(false), 0);
    dev.regs()[1].pack(held.data(), false);
    dev.regs()[1].unpack(held.data(), false);
    const std::string saved = document(dev);
    regs_page p(dev, 1);
    EXPECT_EQ(p.text("pwm"), L"false");
    EXPECT_FALSE(p.page().is_modified());
    p.select(0);
    bytes now(held.size(), 0);
    dev.regs()[1].pack(now.data(), false);
    EXPECT_EQ(now, held);
    EXPECT_EQ(document(dev), saved);

    const int aout = channel::as_inp(0, 0).number() + 1;
    p.select(1);
    p.choose("out", aout);
    p.page().commit();
    EXPECT_FALSE(dev.regs()[1].is_pwm());
    EXPECT_EQ(dev.regs()[1].aout(), unsigned(aout));
}

TEST(regulators_page42, the_special_algorithm_is_stored_for_a_simple_current_loop_only)
{
    struct {
        int schema;
        bool pwm, stored;
    } const cases[] = {
        {schema_type_definition::simple, false, true},
        {schema_type_definition::ratio, false, false},
        {schema_type_definition::simple, true, false},
    };
    for (const auto& c : cases) {
        korda42ntm dev = rich_config();
        dev.regs()[0].set_schema(schema_type_definition::simple);
        dev.regs()[0].set_type(regulator_type_definition::pi);
        regs_page p(dev);
        p.choose("schema", c.schema);
        p.choose_pwm(c.pwm);
        p.choose("alg", regulator_alg_definition::sa1);
        p.type(p.in("SA", "D1"), L"12,5");
        p.page().commit();
        EXPECT_EQ(p.loop(0).alg().value() == regulator_alg_definition::sa1, c.stored) << c.schema << c.pwm;
        EXPECT_EQ(float(p.loop(0).alg_coeff().D1) == 12.5f, c.stored) << c.schema << c.pwm;
    }
}

// Km and Kn set past every int in their fields (no paste filter between) reach the loop as the
// nearest int, which validation refuses as past the record's byte.
TEST(regulators_page42, coefficients_past_every_int_are_refused_by_validation)
{
    struct {
        const wchar_t* text;
        long long taken;
    } const cases[] = {{L"12345678901", 2147483647}, {L"-12345678901", -2147483648ll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        korda42ntm dev = rich_config();
        dev.regs()[0].set_schema(schema_type_definition::simple);
        regs_page p(dev);
        p.choose_pwm(false);
        for (const char* field : {"Km", "Kn"})
            hl::element(p.named(field)).set_text(c.text);
        p.page().commit();
        EXPECT_EQ(p.loop(0).Km(), c.taken);
        std::vector<std::wstring> refused;
        unit::validator v(dev);
        dev.validate(v);
        for (const auto& r : v)
            if (r.source() == &p.loop(0) && (r.cause() == 7 || r.cause() == 8))
                refused.push_back(r.descr());
        const std::wstring n = std::to_wstring(c.taken);
        EXPECT_EQ(refused, (std::vector<std::wstring>{
                               L"Значение поля \"Km\" (" + n + L") должно быть в диапазоне [-128 .. 127]",
                               L"Значение поля \"Kn\" (" + n + L") должно быть в диапазоне [-128 .. 127]"}));
    }
}

TEST(regulators_page42, the_rules_reach_the_fields)
{
    k42_test::korda42ntm dev = k42_test::rich_config();
    regs_page p(dev);
    p.choose("schema", schema_type_definition::simple);
    // "ПИД" opens Td and closes the special algorithm; "ПИ" the reverse.
    p.choose("type", regulator_type_definition::pid);
    EXPECT_TRUE(p.enabled(p.in("int_loop", "Td")));
    EXPECT_FALSE(p.enabled("SA"));
    p.choose("type", regulator_type_definition::pi);
    EXPECT_FALSE(p.enabled(p.in("int_loop", "Td")));
    EXPECT_TRUE(p.enabled("SA"));
    // "СА-3" opens Ко of the algorithm only.
    p.choose("alg", regulator_alg_definition::sa3);
    EXPECT_TRUE(p.enabled(p.in("SA", "Ko")));
    EXPECT_FALSE(p.enabled(p.in("SA", "D1")));
    // "Запретить режим автомат" (on in loop 1) closes "Восстанавливать автоматический режим".
    p.choose(p.in("int_loop", "task"), regulator_task_definition::function);
    EXPECT_FALSE(p.enabled("restore_auto"));
    p.click("is_restr_auto");
    EXPECT_TRUE(p.enabled("restore_auto"));
    // An indirect task withdraws the other schemas and greys loop 3.
    p.choose(p.in("int_loop", "task"), regulator_task_definition::indirect);
    EXPECT_TRUE(p.enabled("ratio_dir_chan"));
    EXPECT_TRUE(p.option(2).has_attribute("disabled"));
    EXPECT_TRUE(p.named("schema").find_first("option[value='1']").get_state(hl::STATE_DISABLED)
                || p.named("schema").find_first("option[value='1']").has_attribute("disabled"));
    EXPECT_EQ(p.named("chan_cap").text(), L"Переменная");
    p.choose(p.in("int_loop", "task"), regulator_task_definition::manual);
    p.choose("schema", schema_type_definition::ratio);
    EXPECT_EQ(p.named("chan_cap").text(), L"Переменная 1");

    // Firmware 1.00: the later parts are hidden.
    korda42ntm old = rich_config();
    modif m = old.mod();
    m.set_ver(::korda42ntm::v1_0);
    old.set_mod(m);
    regs_page q(old, 1);
    for (const char* name : {"ratio_task", "save_task_gr", "restore_auto", "valve_control"})
        EXPECT_FALSE(q.shown(q.named(name))) << name;
    EXPECT_FALSE(q.shown(q.in("int_loop", "restr_task")));
}

} // namespace

} // namespace regulators_page_test
} // namespace k42_test
