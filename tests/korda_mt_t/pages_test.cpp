// The КОРДА-МТ.Т pages driven as the user does: the inputs of the pneumatic board with the valve
// sensitivity and leak check, the general, commands, regulators, network and parameters pages
// without the fields and firmware rules this controller lacks.
#include "editors/page_fields.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "family46/pages/regulators_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kmtt_test {
namespace pages_test {

namespace {

namespace pages = ::kit::family46;
namespace win = platform::win;
using ::kit::control_value;
using ::kit::is_checked;
using page_checks::options_of;
using record = unit::validator::record;
using strings = std::vector<std::wstring>;

std::wstring version_name(modif::version const& v)
{
    return v.str();
}

// The fields of the korda46t pages that this controller has no use for are not on its pages;
// the valve fields of the analog output and the pneumatic board are.
TEST(editor, the_pages_hold_only_what_the_controller_has)
{
    korda_mt_t dev = rich_config();
    editor_window w(dev);
    const hl::element root = w.root();
    for (const char* gone :
         {"dsc", "ack_chan", "sound_chan", "out1", "out2", "dsc_out", "Fon", "PVmin", "PVmax", "dreg", "tx_val",
          "pos_chan", "lim1", "lim2", "stop_chan", "stopt", "valve_control", "discr_inps", "ext_k83"})
        EXPECT_FALSE(root.find_first("[name='" + std::string(gone) + "']")) << gone;
    EXPECT_FALSE(root.find_first("#ex"));
    for (const char* kept : {"sensitive", "leak", "out_type", "out", "valve", "valve_ind", "dead_space", "chan_color"})
        EXPECT_TRUE(root.find_first("[name='" + std::string(kept) + "']")) << kept;
    EXPECT_EQ(w.frame().pages().size(), traits::tabs().size());
    EXPECT_TRUE(w.page_root("regs"));

    EXPECT_EQ(options_of(root.find_first("#ver_po")), (strings{L"1A=1.00", L"1B=1.01", L"1C=1.02", L"1D=1.03"}));
    std::vector<std::wstring> boards;
    for (const hl::element& r : root.find_first("#inp_type").find_all("[type='radio']"))
        boards.push_back(r.get_attribute("value") + L"=" + r.text());
    EXPECT_EQ(boards, (strings{L"65=1 пневмовыход, 2 пневмовхода"}));
}

// The analog output edits its source, coefficients, valve sensitivity and leak check; the leak
// check is shown from 1.02, the firmware that exchanges it, and a hidden check keeps its value.
TEST(inputs_page, the_analog_output_edits_sensitivity_and_leak_by_firmware)
{
    const struct {
        modif::version ver;
        bool leak_shown;
    } cases[] = {{korda_mt_t_v1_0, false}, {korda_mt_t_v1_1, false}, {korda_mt_t_v1_2, true}, {korda_mt_t_v1_3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(version_name(c.ver));
        korda_mt_t dev = rich_config(c.ver);
        const bool leak_before = aout(dev).analog_out_leak();
        page_driver p(dev, "inputs");
        p.select(0);
        EXPECT_TRUE(page_driver::shown(p.named("aout")));
        EXPECT_FLOAT_EQ(read_real(p.named("sensitive")), 1.5f);
        EXPECT_EQ(is_checked(p.named("leak")), leak_before);
        EXPECT_EQ(page_driver::shown(p.named("leak")), c.leak_shown);
        EXPECT_EQ(page_driver::shown(p.named("leak").parent()), c.leak_shown);
        EXPECT_EQ(p.named("sensitive").get_attribute("title"),
                  L"Задает минимально допустимую вели\u00ADчину изме\u00ADнения значения аналогового выхода");
        EXPECT_EQ(p.named("leak").get_attribute("title"),
                  L"Определяет, будут ли отслеживаться утечки в выходной линии");

        p.type("sensitive", L"2,5");
        if (c.leak_shown)
            p.click("leak");
        p.select(1);
        EXPECT_FLOAT_EQ(aout(dev).analog_out_sens(), 2.5f);
        EXPECT_EQ(aout(dev).analog_out_leak(), c.leak_shown ? !leak_before : leak_before);
        EXPECT_EQ(aout(dev).analog_out_chan(), 31u);
        EXPECT_EQ(aout(dev).m(), 5);
    }
}

// An algorithm on the pneumatic board's analog output (input I1) shows in words the page reads
// back: no error beside it, and applying the page keeps the algorithm.
TEST(outputs_page, an_algorithm_on_input_i1_shows_and_applies_as_it_is)
{
    korda_mt_t dev;
    output& o = dev.outs()[0];
    o.set_enabled(true);
    o.set_algo(true, 0);
    o.set_alg(parse_out_algo(L"Алг 1(вI1 и вФ1); Алг РЕЗ(Алг 1 или вI2)", out_algo::MAX_BLOCKS), 0);
    const out_algo before = o.alg(0);
    page_driver p(dev, "outputs");
    p.select(54);
    EXPECT_EQ(p.text("formula1"), before.str());
    EXPECT_NE(p.text("formula1").find(L"(Вход I01  и Вход Ф01 )"), std::wstring::npos) << p.text("formula1");
    EXPECT_EQ(p.named("fstate1").text(), L"");
    p.type("pos", L"Насос");
    p.select(55);
    EXPECT_EQ(dev.outs()[0].posit(), ::unit::korstr(L"Насос"));
    EXPECT_TRUE(dev.outs()[0].alg(0) == before);
}

// The sensitivity is a real number with one fractional digit from 0.3 to 5 kPa.
TEST(inputs_page, the_sensitivity_is_bounded)
{
    korda_mt_t dev = rich_config();
    page_driver p(dev, "inputs");
    p.select(0);
    const hl::element field = p.named("sensitive");
    EXPECT_EQ(::kit::field_param(field, "minvalue"), std::optional<std::wstring>(L"0.3"));
    EXPECT_EQ(::kit::field_param(field, "maxvalue"), std::optional<std::wstring>(L"5"));
    EXPECT_EQ(::kit::field_param(field, "step"), std::optional<std::wstring>(L"0.1"));
    EXPECT_EQ(::kit::field_decimals(field), 1);
}

// Every analog type is listed in the controller's order, "Напряжения" and the analog output open;
// no input emulates a discrete one, so the discrete block never shows and a loaded emulation is
// dropped on commit; the scale tolerances are never shown and pass through unchanged.
TEST(inputs_page, types_without_emulation_or_tolerances)
{
    korda_mt_t dev = rich_config();
    auto& pn = *dynamic_cast<analog_input*>(dev.inps()[0][1]);
    pn.set_dsc(std::make_unique<discrete_input>(0));
    pn.set_oversize(scale(0.5f, 1.2f));
    page_driver p(dev, "inputs");
    p.select(1);
    const hl::element type = p.named("type");
    EXPECT_EQ(options_of(type), (strings{L"0=Термопарный", L"1=Термопреобр. сопр. 3-х пров.",
                                         L"2=Термопреобр. сопр. 4-х пров.", L"3=Токовый", L"4=Напряжения",
                                         L"5=Пневматический", L"8=Аналоговый выход", L"6=Дискретный", L"7=NAMUR"}));
    const struct {
        int value;
        bool open;
    } options[] = {{3, true}, {4, true}, {5, false}, {6, false}, {7, false}, {8, true}};
    for (const auto& o : options)
        EXPECT_EQ(page_checks::item(type, o.value).has_attribute("disabled"), !o.open) << o.value;
    // A pneumatic input is no universal one.
    EXPECT_TRUE(page_driver::disabled(type));
    EXPECT_FALSE(page_driver::shown(p.named("discr")));
    EXPECT_TRUE(page_driver::shown(p.named("analog")));
    EXPECT_FALSE(page_driver::shown(p.named("oversize_set")));
    EXPECT_TRUE(p.find("[name='analog'] [name='stat']"));
    EXPECT_TRUE(p.find("[name='analog'] #calc_coeffs"));
    EXPECT_EQ(p.option(1).text(), L"Вход I02 ПН - PT-201");

    p.type("pos", L"PT-202");
    p.select(2);
    const auto& stored = *dynamic_cast<const analog_input*>(dev.inps()[0][1]);
    EXPECT_EQ(stored.posit(), L"PT-202");
    EXPECT_EQ(stored.dsc(), nullptr);
    EXPECT_FLOAT_EQ(stored.oversize().low(), 0.5f);
    EXPECT_FLOAT_EQ(stored.oversize().high(), 1.2f);
    EXPECT_FALSE(page_driver::shown(p.named("oversize_set")));
}

// The general page has no alarm duplication: it edits and stores the eight settings, and records
// of causes 2 and 3 lead nowhere.
TEST(general_page, eight_settings_and_no_alarm_channels)
{
    korda_mt_t dev = rich_config();
    editor_window w(dev);
    w.show("general");
    auto& page = w.page<pages::general_editor>("general");
    const hl::element root = w.page_root("general");
    EXPECT_FALSE(root.find_first("[name='ack_chan']"));
    EXPECT_EQ(root.find_all("fieldset").size(), 3u);
    auto named = [&root](const char* n) { return root.find_first("[name='" + std::string(n) + "']"); };
    w.view().user_value(named("light_level"), hl::value(7));
    w.view().user_value(named("light_delay"), hl::value(33));
    w.view().click(named("time_wrap"));
    w.view().click(named("key_sound_off"));
    w.ed->commit();
    EXPECT_EQ(dev.gen().light_level(), 7u);
    EXPECT_EQ(dev.gen().light_delay(), 33u);
    EXPECT_EQ(dev.gen().is_time_wrap(), !rich_config().gen().is_time_wrap());
    EXPECT_EQ(dev.gen().key_sound_off(), !rich_config().gen().key_sound_off());

    const struct {
        int cause;
        bool led;
    } causes[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : causes)
        EXPECT_EQ(page.navigate(record(record::error, L"", &dev.gen(), c.cause)), c.led) << c.cause;
}

// The action "Перейти в регулятор" of an interface command is open for every firmware.
TEST(commands_page, the_regulator_screen_is_open_for_every_firmware)
{
    for (const modif::version& v : all_versions) {
        SCOPED_TRACE(version_name(v));
        korda_mt_t dev = rich_config(v);
        page_driver p(dev, "commands");
        p.select(0);
        p.choose("event_type", int(cmd_event_type_definition::screen));
        p.choose("detail_scr_type", 2);
        const hl::element actions = p.named("detail_scr_type");
        EXPECT_EQ(options_of(actions),
                  (strings{L"0=Перейти в мнемосхему", L"1=Перейти в тренды", L"2=Перейти в регулятор"}));
        EXPECT_FALSE(page_checks::item(actions, 2).has_attribute("disabled"));
        EXPECT_TRUE(page_driver::disabled(p.named("scr_ev_num")));
    }
}

struct regs_page : ::testing::Test {
    korda_mt_t dev = rich_config();
};

// One output type, "Пневматический", always open; choosing it empties the output. The loop's box
// is open without any output, and the schema follows it on the first loop only.
TEST_F(regs_page, one_output_type_and_an_open_loop_without_outputs)
{
    {
        page_driver p(dev, "regs");
        p.select(0);
        EXPECT_EQ(options_of(p.named("out_type")), (strings{L"0=Пневматический"}));
        EXPECT_FALSE(page_checks::item(p.named("out_type"), 0).has_attribute("disabled"));
        EXPECT_EQ(options_of(p.named("out")), (strings{L"0=нет", L"1=Аналоговый выход V01"}));
        EXPECT_EQ(control_value(p.named("out")).get(-1), 1);
        p.choose("out_type", 0);
        EXPECT_EQ(control_value(p.named("out")).get(-1), 0);
        EXPECT_FALSE(page_driver::disabled(p.named("valve")));
        EXPECT_FALSE(page_driver::disabled(p.named("valve_ind")));
        EXPECT_EQ(p.named("ratio_hand_prec").get_attribute("title"),
                  L"Определяет, с какой дискретностью будет изменяться \n\r ручное значение косвенного задания / "
                  L"задания соотношения");
    }
    korda_mt_t bare;
    bare.regs()[0].set_enabled(true);
    page_driver p(bare, "regs");
    p.select(0);
    EXPECT_FALSE(page_driver::disabled(p.named("enabled")));
    EXPECT_TRUE(is_checked(p.named("enabled")));
    EXPECT_FALSE(page_driver::disabled(p.named("schema")));
    p.click("enabled");
    EXPECT_TRUE(page_driver::disabled(p.named("schema")));
}

// A loop only looked at leaves its analog output's channel as the document holds it; a loop that
// comes to drive the output takes it.
TEST_F(regs_page, a_loop_looked_at_leaves_its_analog_outputs_channel)
{
    aout(dev).set_analog_out_chan(31);
    ASSERT_EQ(dev.regs()[0].out(), 1u);
    {
        page_driver p(dev, "regs");
        p.select(0);
        p.w.ed->commit();
    }
    EXPECT_EQ(aout(dev).analog_out_chan(), 31u);
    dev.regs()[0].set_out(0);
    page_driver p(dev, "regs");
    p.select(0);
    p.choose("out", 1);
    p.w.ed->commit();
    EXPECT_EQ(dev.regs()[0].out(), 1u);
    EXPECT_EQ(aout(dev).analog_out_chan(), 0u);
}

// The dead zone beside its share of the variable's scale: a new variable starts it at 0.2 % of the
// scale; a share under 0.1 % or over the whole scale is red; a scale without a span shows no share.
TEST_F(regs_page, the_dead_zone_follows_the_variable_scale)
{
    dev.calcs()[2].set_enabled(true);
    dev.calcs()[2].set_sc(scale(5, 5));
    page_driver p(dev, "regs");
    p.select(0);
    const hl::element loop = p.named("int_loop");
    const hl::element chan = loop.find_first("[name='chan']");
    const hl::element dead = loop.find_first("[name='dead_space']");
    const hl::element perc = loop.find_first("[name='dead_perc']");
    auto color = [&perc] { return perc.get_style_attribute("color"); };
    // Loaded: 2.5 of the pressure's 0..250.
    EXPECT_EQ(perc.text(), L"(1.00%)");
    EXPECT_EQ(color(), L"");

    p.choose(chan, 30 + 1); // the calculated channel of scale 0..100
    EXPECT_FLOAT_EQ(read_real(dead), 0.2f);
    EXPECT_EQ(perc.text(), L"(0.20%)");
    EXPECT_EQ(color(), L"");
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
        bool red;
    } typed[] = {{L"0,05", L"(0.05%)", true},
                 {L"150", L"(150.00%)", true},
                 {L"50", L"(50.00%)", false},
                 {L"0,1", L"(0.10%)", false},
                 {L"100", L"(100.00%)", false}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        p.type(dead, t.typed);
        EXPECT_EQ(perc.text(), t.shown);
        EXPECT_EQ(color(), t.red ? L"red" : L"");
    }
    p.choose(chan, 32 + 1); // scale 5..5
    EXPECT_FLOAT_EQ(read_real(dead), 0.f);
    EXPECT_EQ(perc.text(), L"");
    EXPECT_EQ(color(), L"");
    p.type(dead, L"3");
    EXPECT_EQ(perc.text(), L"");
    // A channel that is no scaled input leaves the dead zone and clears the texts.
    p.choose(chan, 0);
    EXPECT_FLOAT_EQ(read_real(dead), 3.f);
    EXPECT_EQ(perc.text(), L"");
    EXPECT_EQ(loop.find_first("[name='dead_meas']").text(), L"");
}

// "Цвет переменной" opens at 1.03; the dead-zone rows are shown for every firmware.
TEST_F(regs_page, firmware_rules_of_the_loop_panels)
{
    const struct {
        modif::version ver;
        bool colors;
    } cases[] = {{korda_mt_t_v1_0, false}, {korda_mt_t_v1_1, false}, {korda_mt_t_v1_2, false}, {korda_mt_t_v1_3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(version_name(c.ver));
        korda_mt_t d = rich_config(c.ver);
        page_driver p(d, "regs");
        p.select(0);
        for (const char* loop : {"int_loop", "ext_loop"}) {
            const hl::element panel = p.named(loop);
            EXPECT_EQ(page_driver::disabled(panel.find_first("[name='chan_color']")), !c.colors) << loop;
            EXPECT_TRUE(page_driver::shown(panel.find_first("[name='dead_space']"))) << loop;
            EXPECT_TRUE(page_driver::shown(panel.find_first("[name='dead_perc']").parent())) << loop;
        }
    }
}

// The names of the fields under root that hold the focus.
std::vector<std::wstring> focused(const hl::element& root)
{
    std::vector<std::wstring> names;
    for (const hl::element& e : root.find_all("[name]"))
        if (e.get_state(hl::STATE_FOCUS))
            names.push_back(e.get_attribute("name"));
    return names;
}

// Records lead to the fields that remain; the numbers of the valve-drive and PWM fields lead
// nowhere.
TEST_F(regs_page, records_lead_to_the_remaining_fields)
{
    editor_window w(dev);
    w.show("regs");
    const hl::element panel = w.page_root("regs").find_first(".editor");
    const struct {
        int cause;
        const wchar_t* field;
    } causes[] = {// Before any field has the focus: these lead to none.
                  {21, nullptr},  {23, nullptr},      {24, nullptr}, {25, nullptr},      {26, nullptr},
                  {27, nullptr},  {28, nullptr},      {29, nullptr}, {30, nullptr},      {31, nullptr},
                  {32, nullptr},  {1, L"out"},        {2, L"chan"},  {5, L"dead_space"}, {22, L"max_delta"},
                  {33, L"valve"}, {34, L"ratio_chan"}};
    for (const auto& c : causes) {
        SCOPED_TRACE(c.cause);
        w.ed->navigate(record(record::error, L"", &dev.regs()[0], c.cause));
        EXPECT_EQ(focused(panel), c.field ? strings{c.field} : strings{});
    }
}

// SNTP opens above 1.00 and follows its box; the mask and gateway are open for every firmware;
// MODBUS on the bus asks nothing.
TEST(network_page, firmware_rules)
{
    const struct {
        modif::version ver;
        bool sntp;
    } cases[] = {{korda_mt_t_v1_0, false}, {korda_mt_t_v1_1, true}, {korda_mt_t_v1_2, true}, {korda_mt_t_v1_3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(version_name(c.ver));
        korda_mt_t dev = at(c.ver);
        page_driver p(dev, "network");
        EXPECT_EQ(page_driver::disabled(p.named("sntp_fieldset")), !c.sntp);
        EXPECT_TRUE(page_driver::disabled(p.named("sntp_form")));
        if (c.sntp) {
            p.click("use_sntp");
            EXPECT_FALSE(page_driver::disabled(p.named("sntp_form")));
        }
        for (const hl::element& e : p.root().find_all("[name='ip_cap'], [name='ip_mask'], [name='ip_gate']"))
            EXPECT_FALSE(page_driver::disabled(e));
    }
    korda_mt_t dev;
    page_driver p(dev, "network");
    // No box comes up: the click returns with MODBUS chosen.
    p.click(p.root().find_all("[name='mtype']").back());
    EXPECT_EQ(get_radio_value(p.named("master_type")).get(0), 2);
}

// The parameters page: the version as its code, the one board, the inputs tab by the board; a
// changed version alone makes the page differ and its commit rebuilds the input modules.
TEST(params_page, version_and_board)
{
    korda_mt_t dev = rich_config();
    editor_window w(dev);
    auto& page = w.page<pages::params_editor>("params");
    const hl::element root = w.root();
    EXPECT_EQ(control_value(root.find_first("#ver_po")).to_string(), L"1D");
    EXPECT_EQ(get_radio_value(root.find_first("#inp_type")), hl::value(65));
    EXPECT_EQ(root.find_first("#mod_str").text(), L"КОРДА-МТ.Т");
    const hl::element inputs_tab = root.find_first("div[panel='inputs']");
    EXPECT_FALSE(page_driver::disabled(inputs_tab));
    EXPECT_FALSE(page.is_modified());

    w.view().user_value(root.find_first("#ver_po"), hl::value(std::wstring(L"1B")));
    EXPECT_TRUE(page.is_modified());
    page.commit();
    EXPECT_EQ(dev.mod().ver(), korda_mt_t_v1_1);
    EXPECT_EQ(dev.mod().int_inps(0), 65u);
    EXPECT_TRUE(aout(dev).is_aout());
    EXPECT_FALSE(page.is_modified());

    modif none(dev.mod());
    none.set_int_inps(0, 0);
    page.fill(none);
    EXPECT_TRUE(page_driver::disabled(inputs_tab));
    EXPECT_TRUE(page.is_modified());
    page.fill(dev.mod());
    EXPECT_FALSE(page_driver::disabled(inputs_tab));
    w.view().click(root.find_first("#inp_type [value='65']"));
    EXPECT_FALSE(page_driver::disabled(inputs_tab));
    EXPECT_FALSE(page.is_modified());
}

} // namespace

} // namespace pages_test
} // namespace kmtt_test
