// The КОРДА-42 cyclogram page: stages, jumps, parameters and their points.
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/pages/cyclogram_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace cyclogram_page_test {

namespace {

using ::kit::data_rows;
using ::kit::get_int_value;
using ::kit::get_value_attr;
using ::kit::int_value;
using ::kit::is_checked;
using ::kit::family42::cyclogram_editor;
using stage = cyclogram::stage;

struct cycle_page : page_driver {
    explicit cycle_page(korda42ntm& d, int shown = 1) : page_driver(d, "cycle"), dev(d) { select(shown); }
    cyclogram_editor& page() const { return w.page<cyclogram_editor>("cycle"); }
    bool enabled(const hl::element& e) const { return !disabled(e); }
    bool enabled(const std::string& name) const { return enabled(named(name)); }
    hl::element unit_box() const { return find("[name='unit'] [name='enabled']"); }
    hl::element point(unsigned row, const std::string& name) const
    {
        return data_rows(named("map"))[row].find_first("[name='" + name + "']");
    }
    hl::element action(unsigned row) const { return data_rows(named("map"))[row].child(3); }
    int action_value(unsigned row) const
    {
        const hl::value v = get_value_attr(action(row));
        return v.is_int() ? v.get(-1) : -1;
    }
    // The user picks item value of the menu the cell opens.
    void pick(const hl::element& cell, int value) const
    {
        click(cell);
        const std::wstring menu = cell.get_attribute("menu");
        click(find(std::string(menu.begin(), menu.end()) + " [value='" + std::to_string(value) + "']"));
    }
    korda42ntm& dev;
};

TEST(cyclogram_page42, the_waiting_stage_is_locked_and_never_timed)
{
    korda42ntm dev = rich_config();
    cycle_page p(dev, 0);
    EXPECT_EQ(p.find("[name='unit'] .caption").text(), L"Стадия ОЖ");
    EXPECT_FALSE(p.enabled(p.unit_box()));
    EXPECT_FALSE(p.enabled("durable"));
    for (const char* name : {"step_count", "step_len", "next"})
        EXPECT_FALSE(p.enabled(name)) << name;
    // Stage 1 of the rich configuration runs ten steps of three seconds.
    p.select(1);
    EXPECT_TRUE(p.enabled(p.unit_box()));
    EXPECT_TRUE(is_checked(p.named("durable")));
    EXPECT_TRUE(p.enabled("step_count"));
    EXPECT_EQ(p.text("step_count"), L"10");
    p.click("durable");
    EXPECT_FALSE(p.enabled("step_count"));
}

// A stage made infinite on the controller after it ran finite keeps the step count and step length
// the controller held (a length of 0 as 0): looked at and left it keeps them, and nothing counts
// as a change.
TEST(cyclogram_page42, an_infinite_stage_looked_at_keeps_what_its_controller_held)
{
    korda42ntm dev = rich_config();
    stage& s = dev.cycle()[2];
    s.set_infinite(true);
    s.set_step_count(4);
    s.set_step_len(0);
    s.set_length_held(true);
    const stage held = s;
    cycle_page p(dev, 2);
    p.select(1);
    EXPECT_FALSE(p.page().is_modified());
    EXPECT_TRUE(dev.cycle()[2] == held);
    EXPECT_TRUE(dev.cycle()[2].is_length_held());
}

TEST(cyclogram_page42, clearing_a_stage_gives_its_defaults_and_the_model_waits)
{
    struct {
        int index;
        bool infinite;
    } const cases[] = {{2, false}, {0, true}};
    for (const auto& c : cases) {
        korda42ntm dev = rich_config();
        cycle_page p(dev, c.index);
        p.type("step_count", L"7");
        const auto texts = answer_boxes([&] { p.click("stage_clear"); }, {platform::win::IDYES});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"Установить значения по умолчанию для текущей стадии?"), std::wstring::npos);
        const stage s = p.page().stages().read_stage();
        EXPECT_EQ(s.is_infinite(), c.infinite) << c.index;
        EXPECT_EQ(s.step_count(), 1u);
        EXPECT_EQ(s.step_len(), 1u);
        EXPECT_EQ(s.next(), 0u);
        EXPECT_TRUE(s.is_jumps_empty());
        for (const auto& m : s.maps())
            EXPECT_EQ(m.chan(), 0u);
    }
}

// A jump without a condition has no target in its record: the target is greyed, and the one the
// document holds stays as it is, looked at, with a condition chosen and taken away again.
TEST(cyclogram_page42, a_jump_without_a_condition_keeps_its_target_greyed)
{
    korda42ntm dev = rich_config();
    dev.cycle()[2].set_jumps({stage::jump{0, 3}, {}, {}, {}});
    const std::string opened = sim::document(dev);
    cycle_page p(dev, 2);
    const auto jumps = data_rows(p.named("jumps"));
    const hl::element cause = jumps[0].child(1), target = jumps[0].child(2);
    EXPECT_TRUE(p.disabled(target));
    p.pick(target, 4);
    EXPECT_FALSE(p.w.ed->is_modified());
    p.w.ed->commit();
    EXPECT_TRUE(sim::document(dev) == opened);

    const unsigned out = unsigned(channel::as_out(0, 0).number() + 1);
    p.pick(cause, int(out));
    EXPECT_FALSE(p.disabled(target));
    p.pick(target, 4);
    p.w.ed->commit();
    EXPECT_EQ(dev.cycle()[2].jumps()[0], (stage::jump{out, 4}));

    p.pick(cause, 0);
    EXPECT_TRUE(p.disabled(target));
    EXPECT_TRUE(p.w.ed->is_modified());
    p.w.ed->commit();
    EXPECT_EQ(dev.cycle()[2].jumps()[0].cause, 0u);
    EXPECT_EQ(dev.cycle()[2].jumps()[0].stage, 4u);
    EXPECT_FALSE(p.w.ed->is_modified());
}

TEST(cyclogram_page42, jumps_and_parameters_reach_the_model_when_the_stage_is_left)
{
    korda42ntm dev = rich_config();
    cycle_page p(dev, 2);
    p.click("durable");
    p.type("step_count", L"20");
    p.type("step_len", L"5");
    p.choose("next", 3);
    const auto jumps = data_rows(p.named("jumps"));
    p.pick(jumps[0].child(1), channel::as_out(0, 0).number() + 1);
    p.pick(jumps[0].child(2), 4);
    // Parameter 2: output W05 set to 1 at step 300, that is 44.
    p.choose("map_num", 1);
    p.choose("map_chan", channel::as_out(0, 4).number() + 1);
    p.click(p.point(0, "active"));
    p.type(p.point(0, "step"), L"300");
    p.pick(p.action(0), cycle_point_definition::include);
    EXPECT_TRUE(p.named("map_num").find_first("option[value='1']").has_attribute("active"));
    for (unsigned i = 2; i < stage::MAX_MAP_PARAMS; ++i)
        EXPECT_EQ(p.named("map_num").find_first("option[value='" + std::to_string(i) + "']").has_attribute("active"),
                  dev.cycle()[2].maps()[i].chan() != 0);
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_TRUE(dev.cycle()[2].is_infinite());
    p.select(1);

    const stage& s = dev.cycle()[2];
    EXPECT_FALSE(s.is_infinite());
    EXPECT_EQ(s.step_count(), 20u);
    EXPECT_EQ(s.step_len(), 5u);
    EXPECT_EQ(s.next(), 3u);
    EXPECT_EQ(s.jumps()[0], (stage::jump{unsigned(channel::as_out(0, 0).number() + 1), 4}));
    const auto& m = s.maps()[1];
    EXPECT_EQ(m.chan(), unsigned(channel::as_out(0, 4).number() + 1));
    EXPECT_TRUE(m[0].active);
    EXPECT_EQ(m[0].step, 44u);
    EXPECT_EQ(m[0].type.value(), cycle_point_definition::include);
    EXPECT_EQ(s.maps()[0].chan(), 0u);
}

// A step set past every int (no key filter between) keeps its byte as a typed step does, without
// overflowing on the way.
TEST(cyclogram_page42, a_step_past_every_int_keeps_its_byte)
{
    const struct {
        const wchar_t* text;
        unsigned step;
    } cases[] = {{L"12345678901", 255}, {L"2147483648", 255}, {L"-12345678901", 0}, {L"300", 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        korda42ntm dev = rich_config();
        cycle_page p(dev, 2);
        p.choose("map_num", 1);
        p.choose("map_chan", channel::as_out(0, 4).number() + 1);
        p.click(p.point(0, "active"));
        p.type(p.point(0, "step"), c.text);
        p.select(1);
        EXPECT_EQ(dev.cycle()[2].maps()[1][0].step, c.step);
    }
}

TEST(cyclogram_page42, a_change_of_channel_kind_resets_the_actions)
{
    korda42ntm dev = rich_config();
    cycle_page p(dev, 1);
    // Parameter 2 of stage 1 drives output W01 with "Установить в 1" first.
    p.choose("map_num", 1);
    ASSERT_EQ(p.action_value(0), cycle_point_definition::include);
    struct {
        int chan;
        int action; // of row 1 after the change
        std::wstring menu;
    } const steps[] = {
        {channel::as_out(0, 4).number() + 1, 1, L"menu.popup[name='out_act']"}, // output to output: kept
        {3, 0, L"menu.popup[name='inp_act']"},                                  // output to input: reset
        {25, 1, L"menu.popup[name='inp_act']"},                                 // input to calculated: kept
    };
    for (const auto& s : steps) {
        if (s.chan == 25)
            p.pick(p.action(0), 1);
        p.choose("map_chan", s.chan);
        EXPECT_EQ(p.action(0).get_attribute("menu"), s.menu) << s.chan;
        EXPECT_EQ(p.action_value(0), s.action) << s.chan;
    }
    // No channel: the rows cannot be switched on.
    p.choose("map_chan", 0);
    EXPECT_FALSE(p.enabled(p.point(0, "active")));
}

TEST(cyclogram_page42, a_loop_parameter_offers_mode_value_and_function_by_its_loop)
{
    korda42ntm dev = rich_config();
    // Loop 2: simple with a function task; loop 1: a cascade.
    cycle_page p(dev, 1);
    p.choose("map_num", 2);
    const int loop1 = channel::as_reg(0).number() + 1, loop2 = channel::as_reg(1).number() + 1;
    struct {
        int chan;
        int mode;
        bool set_target, casc_prog_offered;
    } const cases[] = {
        {loop2, reg_mode_definition::hand, true, true},       // "Р" offers the value
        {loop2, reg_mode_definition::casc_prog, false, true}, // "К/П" only for a cascade
        {loop1, reg_mode_definition::casc_prog, true, true},
    };
    for (const auto& c : cases) {
        p.choose("map_chan", c.chan);
        p.choose("map_mode", c.mode);
        EXPECT_EQ(p.enabled("map_set_target"), c.set_target) << c.chan << ' ' << c.mode;
        const hl::element kp = p.named("map_mode").find_first("option[value='3']");
        EXPECT_EQ(!kp.has_attribute("disabled") && !kp.get_state(hl::STATE_DISABLED), c.casc_prog_offered);
    }
    // A simple loop on a manual task has no "К/П".
    dev.regs()[1].set_task(regulator_task_definition::manual);
    p.choose("map_chan", loop1);
    p.choose("map_chan", loop2);
    const hl::element kp = p.named("map_mode").find_first("option[value='3']");
    EXPECT_TRUE(kp.has_attribute("disabled") || kp.get_state(hl::STATE_DISABLED));

    // "А" on a loop whose variable has the scale 0..200: 50 % is 100 in its units.
    calc_input& var = dev.calcs()[0];
    var.set_sc(::korda42ntm::scale(0.f, 200.f));
    dev.regs()[1].set_chan(unsigned(channel::as_calc(0).number() + 1));
    p.choose("map_chan", loop2);
    p.choose("map_mode", reg_mode_definition::automatic);
    p.click("map_set_target");
    p.type("map_target", L"50");
    EXPECT_TRUE(p.enabled("map_target"));
    EXPECT_EQ(p.named("map_target_value").text(), L"(100.00)");
    p.page().commit();
    const auto& m = dev.cycle()[1].maps()[2];
    EXPECT_TRUE(m.has_target());
    EXPECT_EQ(m.mode().value(), reg_mode_definition::automatic);
    EXPECT_EQ(float(m.target()), 50.f);
}

// A map of loop 1 on a cyclogram task: what the mode greys out is none of the map's, so each map
// the page gives is written and verified, and a function alone changed is a change.
TEST(cyclogram_page42, a_loop_map_keeps_only_what_its_mode_uses)
{
    korda42ntm dev = with_loop();
    dev.regs()[0].set_task(regulator_task_definition::cycle);
    dev.cycle().set_enabled(true);
    dev.cycle()[1].set_enabled(true);
    const int loop1 = channel::as_reg(0).number() + 1;
    const int f1 = channel::as_calc(0).number() + 1, f2 = channel::as_calc(1).number() + 1;
    const auto written_verifies = [&dev] {
        memory_controller ctl;
        ctl.mod = dev.raw_mod();
        dev.write(ctl);
        return error_of([&] { dev.verify(ctl); });
    };
    cycle_page p(dev, 1);
    const auto& m = dev.cycle()[1].maps()[0];

    // A value set in "А", then "К/П" with a function: the value's box is greyed and still ticked.
    p.choose("map_chan", loop1);
    p.choose("map_mode", reg_mode_definition::automatic);
    p.click("map_set_target");
    p.type("map_target", L"40");
    p.choose("map_mode", reg_mode_definition::casc_prog);
    p.choose("map_func", f1);
    ASSERT_FALSE(p.enabled("map_set_target"));
    ASSERT_TRUE(is_checked(p.named("map_set_target")));
    p.page().commit();
    EXPECT_FALSE(m.has_target());
    EXPECT_EQ(m.func(), unsigned(f1));
    EXPECT_EQ(written_verifies(), "no error");
    memory_controller before;
    before.mod = dev.raw_mod();
    dev.write(before);

    p.choose("map_func", f2);
    EXPECT_TRUE(p.page().is_modified()) << "the function alone";
    p.page().commit();
    EXPECT_EQ(m.func(), unsigned(f2));
    EXPECT_EQ(error_of([&] { dev.verify(before); }), "Циклограмма: ошибка верификации. Стадия 1 не совпадает");

    // Back in "А": the greyed function is not the map's.
    p.choose("map_mode", reg_mode_definition::automatic);
    ASSERT_FALSE(p.enabled("map_func"));
    p.page().commit();
    EXPECT_EQ(m.func(), 0u);
    EXPECT_EQ(written_verifies(), "no error");
}

TEST(cyclogram_page42, records_lead_to_their_stage_jump_and_parameter)
{
    korda42ntm dev = rich_config();
    cycle_page p(dev, 0);
    using record = unit::validator::record;
    struct {
        int cause;
        std::string field;
        int map;
    } const causes[] = {{1, "next", -1}, {11, "map_chan", 1}, {17, "map_target", 2}};
    for (const auto& c : causes) {
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.cycle()[1], c.cause))) << c.cause;
        EXPECT_EQ(p.page().stages().current_key().get(-1), 1);
        EXPECT_TRUE(p.named(c.field).get_state(hl::STATE_FOCUS)) << c.cause;
        if (c.map >= 0) {
            EXPECT_EQ(int_value(p.named("map_num"), -1), c.map);
        }
    }
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.cycle()[1], 3)));
    EXPECT_TRUE(data_rows(p.named("jumps"))[1].child(1).get_state(hl::STATE_FOCUS));
}

TEST(cyclogram_page42, switching_the_cyclogram_off_greys_the_stages)
{
    korda42ntm dev = rich_config();
    cycle_page p(dev);
    EXPECT_TRUE(p.enabled(p.find(".expl")));
    p.click(p.find("[name='settings'] [name='enabled']"));
    EXPECT_FALSE(p.enabled(p.find(".expl")));
    EXPECT_FALSE(p.enabled(p.find("[name='settings'] [name='arch']")));
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_FALSE(dev.cycle().is_enabled());
}

} // namespace

} // namespace cyclogram_page_test
} // namespace k42_test
