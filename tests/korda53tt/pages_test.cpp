// The editor pages of a КОРДА-53.ТТ 1.00 configuration: nine tabs, the modification page with its
// one version and the device's base board kept, the general page with its own port, the regulators
// page by the kinds of output the boards give, and the formula kinds an output offers.
#include "common/text.hpp"
#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "family53/output_modules.hpp"
#include "kit/outputs53_page.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"
#include "korda53tt/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53tt_test {
namespace pages_test {

namespace {

using in = input_module_definition;
using out = output_module_definition;

bool on(const hl::element& e)
{
    return e && !e.get_state(hl::STATE_DISABLED);
}

bool has(const std::vector<int>& v, int x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(korda53tt_editor, nine_tabs_open_on_the_modification)
{
    korda53tt dev;
    editor_window w(dev);
    for (std::string_view tab : ::korda53tt::editor_tabs)
        EXPECT_TRUE(w.tab(tab)) << tab;
    for (std::string_view absent : {"exts", "timers", "net", "msch", "network"})
        EXPECT_FALSE(w.tab(absent)) << absent;
    EXPECT_TRUE(w.tab("params").get_state(hl::STATE_CURRENT) || w.page_root("params").get_state(hl::STATE_EXPANDED));
}

TEST(korda53tt_params_page, one_version_and_the_older_boards)
{
    korda53tt dev;
    page_driver p(dev, "params");
    std::vector<std::wstring> letters;
    for (const hl::element& o : p.find("#ver_po").find_all("option"))
        letters.push_back(o.get_attribute("value"));
    EXPECT_EQ(letters, (std::vector<std::wstring>{L"1A"}));
    EXPECT_EQ(texts_of(p.find("#ver_po")), (std::vector<std::wstring>{L"1.00"}));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-53.ТТ-555-000 0.0");
    const std::vector<hl::element> slots = p.find("[name='inps']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(slots.size(), 3u);
    for (unsigned i = 0; i < slots.size(); ++i) {
        const std::vector<int> v = values(slots[i]);
        EXPECT_FALSE(has(v, in::contact8)) << i;
        EXPECT_EQ(has(v, in::ex_v), i == 2) << i;
        for (int absent : {int(in::pulse8), int(in::cur9n), 82})
            EXPECT_FALSE(has(v, absent)) << i << " " << absent;
        EXPECT_TRUE(has(v, in::dd16)) << i;
    }
    EXPECT_EQ(p.find("[name='ext_k83']").find_all("widget[type='select-dropdown']").size(), 2u);
    EXPECT_EQ(p.find("[name='outs']").find_all("widget[type='select-dropdown']").size(), 3u);
}

// The page has no select for the base board: a commit keeps the device's, so that a write to the
// controller it came from passes the board check.
TEST(korda53tt_params_page, commit_keeps_the_base_board)
{
    for (out::value_type base :
         {out::relay5, out::relay2_triac8, out::relay10, out::current8, out::transistor10, out::t9b, out::none}) {
        korda53tt dev;
        modif m = dev.mod();
        m.set_int_outs(0, base);
        dev.set_mod(m);
        {
            page_driver p(dev, "params");
            const hl::element third = p.find("[name='inps']").find_all("widget[type='select-dropdown']")[2];
            p.choose(third, int(in::tc8));
            p.w.show("general");
        }
        EXPECT_EQ(dev.mod().int_inps(2).value(), in::tc8) << int(base);
        EXPECT_EQ(dev.mod().int_outs(0).value(), base) << int(base);
        memory_controller ctl(dev.raw_mod());
        EXPECT_EQ(error_of([&] { dev.write(ctl); }), "no error") << int(base);
    }
}

// Board "9б" in "ВЫХ5" takes the place of the second input board: while "ВХ2" holds a board "9б"
// cannot be chosen; with "ВХ2" emptied it can, and once chosen "ВХ2" cannot be changed.
TEST(korda53tt_params_page, second_input_board_and_9b_exclude_each_other)
{
    korda53tt dev;
    page_driver p(dev, "params");
    const std::vector<hl::element> inps = p.find("[name='inps']").find_all("widget[type='select-dropdown']");
    const std::vector<hl::element> outs = p.find("[name='outs']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(inps.size(), 3u);
    ASSERT_EQ(outs.size(), 3u);
    const auto t9b_offered = [&] {
        const hl::element o = outs[1].find_first("option[value='5']");
        return o && !o.has_attribute("disabled");
    };
    EXPECT_FALSE(t9b_offered());
    EXPECT_TRUE(on(inps[1]));
    p.choose(inps[1], int(in::none));
    EXPECT_TRUE(t9b_offered());
    p.choose(outs[1], int(out::t9b));
    EXPECT_FALSE(on(inps[1]));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-53.ТТ-505-09б0 0.0");
    p.w.show("general");
    EXPECT_EQ(dev.mod().int_inps(1).value(), in::none);
    EXPECT_EQ(dev.mod().int_outs(2).value(), out::t9b);
}

TEST(korda53tt_general_page, own_port_without_bus_or_later_settings)
{
    korda53tt dev = rich_config();
    const general before = dev.gen();
    page_driver p(dev, "general");
    for (const char* absent : {"buttons", "shift_begin", "blocks", "stat_recalc", "thick_trends", "real_measure",
                               "double_msch", "ack_chan", "sound_chan", "net_slave", "ack_net_devs", "net_sync"})
        EXPECT_FALSE(p.named(absent)) << absent;
    for (const char* name : {"net_number", "net_type", "light_level", "light_delay", "time_wrap", "reg_setup",
                             "set_contr_modif", "clear_archive"})
        EXPECT_TRUE(on(p.named(name))) << name;
    EXPECT_EQ(p.text("net_number"), L"7");
    // КОРБАС has a fixed frame: the line settings are off; Modbus turns them on.
    const struct {
        int type;
        bool line;
    } cases[] = {{1, false}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        p.choose("net_type", c.type);
        for (const char* name : {"net_baud", "net_parity", "net_stopbits", "net_byteorder"})
            EXPECT_EQ(on(p.named(name)), c.line) << c.type << " " << name;
    }
    p.click("reg_setup");
    p.w.show("params");
    EXPECT_FALSE(dev.gen().is_reg_setup());
    general expected = before;
    expected.set_reg_setup(false);
    EXPECT_TRUE(dev.gen() == expected);
}

// The output type a loop shows follows the boards: current outputs (the board of current outputs
// in the last output slot, or the Ex board "V" in the third input slot), PWM outputs only, both or
// neither. The type the boards lack cannot be chosen; without either the loop keeps its state in a
// greyed box, and the list of outputs offers only "нет".
TEST(korda53tt_regulators_page, output_kind_by_the_boards)
{
    enum current_from { no_current, output_board, ex_board };
    const unsigned aout1 = unsigned(channel::as_aout(0, 0).number() + 1);
    const unsigned ex_aout1 = unsigned(channel::as_aout(1, 0).number() + 1);
    const unsigned pwm1 = unsigned(channel::as_out(1, 0).number() + 1);
    const struct {
        const char* what;
        current_from current;
        bool pwm_out, pwm_flag;
        bool shown_pwm;
        unsigned offered; // an output the list offers after "нет"; 0: none
    } cases[] = {
        {"current only", output_board, false, true, false, aout1},
        {"current on the Ex board only", ex_board, false, true, false, ex_aout1},
        {"pwm only", no_current, true, false, true, pwm1},
        {"both, loop on pwm", output_board, true, true, true, pwm1},
        {"both, loop on current", output_board, true, false, false, aout1},
        {"Ex board and pwm, loop on current", ex_board, true, false, false, ex_aout1},
        {"neither, loop on pwm", no_current, false, true, true, 0},
        {"neither, loop on current", no_current, false, false, false, 0},
    };
    for (const auto& c : cases) {
        korda53tt dev;
        modif m = dev.mod();
        m.set_int_outs(3, c.current == output_board ? out::current8 : out::none);
        if (c.current == ex_board)
            m.set_int_inps(2, in::ex_v);
        m.set_int_outs(1, out::relay10);
        dev.set_mod(m);
        if (c.pwm_out) {
            dev.outs()[1][0].set_enabled(true);
            dev.outs()[1][0].set_type(out_type_definition::pwm);
        }
        dev.regs()[0].set_enabled(true);
        dev.regs()[0].set_pwm(c.pwm_flag);
        page_driver p(dev, "regs");
        p.select(0);
        const bool any = c.current != no_current || c.pwm_out;
        EXPECT_EQ(p.text("pwm"), c.shown_pwm ? L"true" : L"false") << c.what;
        const hl::element kind = p.named("pwm");
        EXPECT_EQ(kind.find_first("option[value='false']").has_attribute("disabled"), c.current == no_current)
            << c.what;
        EXPECT_EQ(kind.find_first("option[value='true']").has_attribute("disabled"), !c.pwm_out) << c.what;
        EXPECT_TRUE(::kit::is_checked(p.named("enabled"))) << c.what;
        EXPECT_EQ(on(p.named("enabled")), any) << c.what;
        EXPECT_EQ(on(p.named("casc")), any) << c.what;
        const std::vector<int> outs = values(p.named("out"));
        ASSERT_FALSE(outs.empty()) << c.what;
        EXPECT_EQ(outs.front(), 0) << c.what;
        if (c.offered == 0) {
            EXPECT_EQ(outs.size(), 1u) << c.what;
        } else {
            EXPECT_TRUE(has(outs, int(c.offered))) << c.what;
        }
        // Outputs of the other kind are never offered.
        for (int v : outs) {
            if (v != 0) {
                EXPECT_EQ(v == int(pwm1), c.shown_pwm) << c.what << " " << v;
            }
        }
    }
}

TEST(korda53tt_regulators_page, four_regulators_with_a_cascade)
{
    korda53tt dev = rich_config();
    ASSERT_TRUE(dev.regs()[0].is_casc());
    page_driver p(dev, "regs");
    const hl::element nav = p.find(".nav");
    EXPECT_EQ(values(nav), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(texts_of(nav),
              (std::vector<std::wstring>{L"Регулятор 1", L"Регулятор 2", L"Регулятор 3", L"Регулятор 4"}));
    p.select(0);
    EXPECT_TRUE(p.shown(p.named("ext_loop")));
    for (const char* absent : {"restore_auto", "valve_ind", "ratio_task", "save_task_gr"})
        EXPECT_FALSE(on(p.named(absent)) && p.shown(p.named(absent))) << absent;
    // The outer loop's Umax edited on the page reaches the device on leaving the tab.
    p.type(p.find("[name='ext_loop'] [name='Umax']"), L"55");
    EXPECT_FLOAT_EQ(float(dev.regs()[1].Umax()), 60.5f);
    p.w.show("params");
    EXPECT_FLOAT_EQ(float(dev.regs()[1].Umax()), 55.f);
}

// Settings of the later firmware this controller never has are not on the page, in either loop and
// whatever the loop's kind, not even disabled.
TEST(korda53tt_regulators_page, no_settings_of_the_later_firmware)
{
    const char* const absent[] = {"[name='restore_auto']", "[name='int_loop'] [name='valve_ind']",
                                  "[name='int_loop'] [name='hand_prec']", "[name='ext_loop'] [name='hand_prec']"};
    for (bool pwm : {true, false}) {
        korda53tt dev = rich_config();
        dev.regs()[0].set_pwm(pwm);
        page_driver p(dev, "regs");
        p.select(0);
        ASSERT_TRUE(p.shown(p.named("ext_loop"))) << pwm;
        for (const char* selector : absent) {
            const hl::element e = p.find(selector);
            ASSERT_TRUE(e) << selector;
            EXPECT_FALSE(p.shown(e) && p.shown(e.parent())) << selector << " " << pwm;
        }
        EXPECT_TRUE(p.shown(p.named("pwm").parent())) << pwm;
    }
}

} // namespace

} // namespace pages_test
} // namespace k53tt_test

namespace k53tt_test {
namespace pages_test {

namespace {

TEST(korda53tt_editor, scale_tooltips_of_the_input_panel)
{
    korda53tt dev;
    editor_window w(dev);
    const hl::element inputs = w.page_root("inputs");
    const struct {
        const char* name;
        const wchar_t* title;
    } rows[] = {
        {"low", L"Задает нижнюю границу изменения\n\rзначения датчика"},
        {"high", L"Задает верхнюю границу изменения\n\rзначения датчика"},
    };
    for (const auto& r : rows)
        for (const hl::element& e : inputs.find_all(std::string("[name='") + r.name + "']"))
            EXPECT_EQ(e.get_attribute("title"), r.title) << r.name;
}

} // namespace

} // namespace pages_test
} // namespace k53tt_test

namespace k53tt_test {
namespace pages_test {

namespace {

struct group_page : page_driver {
    explicit group_page(korda53tt& d) : page_driver(d, "iface") {}
    std::size_t rows() const { return named("data").find_all("tr").size(); }
};

// Groups of 8 trends with their orientation and of 4 bars without one.
TEST(korda53tt_outputs_page, a_tick_and_an_edit_made_at_once_are_both_committed)
{
    outputs53_page::expect_a_tick_and_an_edit_both_kept<page_driver, korda53tt>();
}

// The record codes "к" and "г" alike and a discrete output alone reads the code back as "г": each
// kind offers the one it reads back, and what it offers is written and verified.
TEST(korda53tt_outputs_page, a_formula_kind_is_offered_where_it_reads_back)
{
    using F = formula_type_definition;
    using T = out_type_definition;
    struct row {
        T::value_type kind;
        F::value_type offered, removed;
    };
    const row rows[] = {{T::signal, F::d, F::e}, {T::discrete, F::e, F::d}, {T::pwm, F::d, F::e}};
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.kind));
        korda53tt dev;
        dev.outs()[0][0].set_enabled(true);
        {
            page_driver p(dev, "outputs");
            p.select(104);
            p.choose("type", r.kind);
            const hl::element types = p.named("br_type1");
            const auto option = [&](int kind) {
                return types.find_first("option[value='" + std::to_string(kind) + "']");
            };
            EXPECT_TRUE(option(r.offered));
            EXPECT_FALSE(option(r.removed));
            p.choose("br_type1", r.offered);
            p.w.show("general");
        }
        const output& o = dev.outs()[0][0];
        ASSERT_EQ(o.type().value(), r.kind);
        EXPECT_EQ(o.fml(0).type().value(), r.offered);
        unit::validator v(dev);
        dev.outs().validate(v);
        EXPECT_TRUE(std::none_of(v.begin(), v.end(),
                                 [](const auto& rec) { return rec.type() == unit::validator::record::error; }));
        memory_controller c;
        c.set_dev(&dev);
        dev.outs().write(c);
        EXPECT_EQ(error_of([&] { dev.outs().verify(c); }), "no error");
    }
}

TEST(korda53tt_iface_page, trend_orientation_and_group_sizes)
{
    korda53tt dev = rich_config();
    ASSERT_TRUE(dev.ifaces().trend_screens[0].is_horz());
    group_page p(dev);
    for (const char* absent : {"trend_mode_data", "bar_orientation_data", "analog_mode_data"})
        EXPECT_FALSE(p.named(absent)) << absent;
    const struct {
        int item;
        std::size_t rows;
        bool orientation;
    } cases[] = {{2001, 9, true}, {1002, 5, false}};
    for (const auto& c : cases) {
        p.select(c.item);
        EXPECT_EQ(p.rows(), c.rows) << c.item;
        EXPECT_EQ(p.shown(p.named("orientation")), c.orientation) << c.item;
    }
    p.select(2001);
    EXPECT_EQ(p.text("orient"), L"true");
    EXPECT_EQ(p.named("tr_dir1").text(), L"вертикали");
    p.view().user_value(p.named("orient"), hl::value(L"false"));
    EXPECT_EQ(p.named("tr_dir1").text(), L"горизонтали");
    p.w.show("params");
    EXPECT_FALSE(dev.ifaces().trend_screens[0].is_horz());
    EXPECT_EQ(dev.ifaces().bar_screens[1][3], 104u);
}

// The record keeps 24 cells of a signalling group: the page shows them in 4 columns of 6, and the
// last one chosen is written and verifies.
TEST(korda53tt_iface_page, a_signalling_group_shows_the_cells_its_record_keeps)
{
    korda53tt dev = rich_config();
    dev.ifaces().analog_screens.resize(1);
    group_page p(dev);
    p.select(3001);
    const auto rows = p.named("data").find_all("tr");
    ASSERT_EQ(rows.size(), 7u);
    const hl::element last = rows.back().child(4);
    ASSERT_TRUE(last);
    EXPECT_FALSE(rows.back().child(5));
    const hl::element menu = p.find("menu.popup#iface_elem_sel");
    const hl::element option = menu.find_all("option").back();
    p.view().click(last);
    p.view().click(option);
    p.w.show("params");
    const unsigned chosen = unsigned(hl::value::from_string(option.get_attribute("value")).get(0));
    EXPECT_EQ(dev.ifaces().analog_screens[0][23], chosen);
    memory_controller c;
    c.set_dev(&dev);
    dev.ifaces().write(c);
    EXPECT_EQ(error_of([&] { dev.ifaces().verify(c); }), "no error");
}

// The section counts reach the device at once, held to 16 trend and bar groups and 8 signalling
// groups; fewer groups than the shown one's place move the list to the section's header.
TEST(korda53tt_iface_page, section_counts_are_held_to_their_limits)
{
    korda53tt dev = rich_config();
    group_page p(dev);
    const struct {
        int header;
        const wchar_t* typed;
        unsigned trends, bars, analogs;
    } cases[] = {
        {2000, L"20", 16, 2, 1}, {1000, L"17", 16, 16, 1}, {3000, L"9", 16, 16, 8},
        {3000, L"3", 16, 16, 3}, {1000, L"0", 16, 0, 3},
    };
    for (const auto& c : cases) {
        const hl::element count = p.option(c.header).find_first("input[name='group_count']");
        ASSERT_TRUE(count) << c.header;
        p.type(count, c.typed);
        const iface_groups& g = dev.ifaces();
        EXPECT_EQ(g.trend_screens.size(), c.trends) << c.header << " " << utf16_to_utf8(c.typed);
        EXPECT_EQ(g.bar_screens.size(), c.bars) << c.header << " " << utf16_to_utf8(c.typed);
        EXPECT_EQ(g.analog_screens.size(), c.analogs) << c.header << " " << utf16_to_utf8(c.typed);
    }
    // The fifth trend group shown, the trend count lowered to 3: the header, no panel.
    p.select(2005);
    EXPECT_TRUE(p.shown(p.find(".editor")));
    p.type(p.option(2000).find_first("input[name='group_count']"), L"3");
    EXPECT_EQ(::kit::control_value(p.find(".nav")).get(0), 2000);
    EXPECT_FALSE(p.shown(p.find(".editor")));
    EXPECT_EQ(dev.ifaces().trend_screens.size(), 3u);
    // A signalling group hides the trend group's orientation and placement.
    p.select(3002);
    EXPECT_TRUE(p.shown(p.find(".editor")));
    EXPECT_FALSE(p.shown(p.named("orientation")));
    EXPECT_FALSE(p.shown(p.named("placement")));
}

// A formula in the older language: the decimal comma, no point, no exponent.
TEST(korda53tt_calcs_page, formula_states_of_the_older_language)
{
    korda53tt dev;
    dev.calcs()[0].set_enabled(true);
    page_driver p(dev, "calcs");
    p.select(0);
    const struct {
        const wchar_t* text;
        const wchar_t* state;
    } cases[] = {
        {L"1,5*i1.2", L"Формула верна"}, {L"1.5*i1.2", L"Ошибка в формуле"},
        {L"1e3", L"Ошибка в формуле"},   {L"k4+p24", L"Формула верна"},
        {L"", L"Нет формулы"},
    };
    for (const auto& c : cases) {
        p.type("formula", c.text);
        EXPECT_EQ(p.named("formula_state").text(), c.state) << utf16_to_utf8(c.text);
    }
    p.type("formula", L"max(i1.1;k2)");
    p.w.show("params");
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"max(i1.1;k2)");
}

} // namespace

} // namespace pages_test
} // namespace k53tt_test

#include "family53/analog_outputs.hpp"
#include "platform/sys/utf8.hpp"

namespace k53tt_test {
namespace pages_test {

namespace {

// An analog output's channel the list does not offer is shown by name and kept; a channel chosen
// from the list replaces it.
TEST(korda53tt_outputs_page, a_chosen_channel_replaces_one_the_list_does_not_offer)
{
    korda53tt dev = rich_config();
    const channel item(140);
    ASSERT_TRUE(item.aout(dev));
    const unsigned kept = item.aout(dev)->chan();
    page_driver p(dev, "outputs");
    p.select(140);
    const hl::element field = p.named("chan");
    ASSERT_FALSE(field.find_first("option[value='" + std::to_string(kept) + "']"));
    const int chosen = first_offered(field);
    ASSERT_GT(chosen, 0);
    p.choose(field, chosen);
    EXPECT_TRUE(p.w.ed->is_modified());
    p.w.ed->commit();
    EXPECT_EQ(item.aout(dev)->chan(), unsigned(chosen));
}

} // namespace

} // namespace pages_test
} // namespace k53tt_test

namespace k53tt_test {
namespace pages_test {

namespace {

TEST(korda53tt_regulators_page, the_output_kind_left_keeps_its_settings)
{
    kinds53_page::expect_the_output_kind_left_keeps_its_settings<page_driver, korda53tt>();
}

TEST(korda53tt_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53tt>();
}

TEST(korda53tt_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53tt>();
}

} // namespace

} // namespace pages_test
} // namespace k53tt_test
