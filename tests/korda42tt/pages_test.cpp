// The КОРДА-42.ТТ pages where they are not the family's: "Общие" without user buttons, trend
// records that never lead to the display limits, and the firmware rules of the regulators and
// cyclogram pages.
#include "page_driver.hpp"

#include "editors/page_fields.hpp"
#include "family42/pages/cyclogram_editor.hpp"
#include "family42/pages/general_editor.hpp"
#include "family42/pages/outputs_editor.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "family42/pages/trends_editor.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace k42tt_test {
namespace pages_test {

namespace {

using record = unit::validator::record;
using ::kit::action_kind;

bool has_disabled_option(const hl::element& select, int value)
{
    // Looks at one option and not at the select: a list can be usable while a single choice in it
    // is barred.
    return select.find_first("option[value='" + std::to_string(value) + "']").has_attribute("disabled");
}

// Opens the regulators page with one loop selected, counted from 0. The internal and the external
// loop have fields of the same name, so inner() narrows the search to the internal block; a search
// by name alone could not tell them apart.
struct regs_page : page_driver {
    explicit regs_page(korda42tt& d, int shown = 0) : page_driver(d, "regs") { select(shown); }
    regulators_editor& page() const { return w.page<regulators_editor>("regs"); }
    hl::element inner(const std::string& name) const { return find("[name='int_loop'] [name='" + name + "']"); }
};

} // namespace

TEST(korda42tt_pages, general_settings_without_user_buttons)
{
    korda42tt dev;
    page_driver p(dev, "general");
    EXPECT_FALSE(p.find("[name='buttons']"));
    EXPECT_FALSE(p.find("[name='tumbler']"));
    EXPECT_EQ(p.root().find_all("fieldset").size(), 5u) << "units, delays, network, indicator, other settings";
    // The rest of the page still edits the settings.
    ASSERT_TRUE(dev.gen().is_blocks_enabled());
    // The click clears the switch that was just asserted to be on, and without blocking there is
    // nothing to confirm, so the dependent field is disabled.
    p.click("blocks");
    EXPECT_TRUE(p.disabled(p.named("blocks_confirm")));
    EXPECT_TRUE(p.w.page<general_editor>("general").is_modified());
    // Moving to another page makes this one hand its edits to the device, so the device can be
    // checked only after this step.
    p.w.show("inputs");
    EXPECT_FALSE(dev.gen().is_blocks_enabled());
    s11n::storage doc(nullptr, L"ordik");
    dev.save(doc);
    const s11n::storage& gen = doc.get_child(L"general");
    // The saved settings must hold no button entry either, so the controls are absent from the
    // document as well as from the page.
    EXPECT_EQ(gen.find(L"button"), gen.end());
}

TEST(korda42tt_pages, trend_records_lead_to_channel_limits_and_length)
{
    // The cause number of a record picks the field that gets the focus. Causes 5 and 6 have no
    // field here, yet the page must still move to the trend at fault.
    const struct {
        unsigned cause;
        const char* field; // nullptr: none
    } cases[] = {
        {1, ".editor [name='chan']"},
        {2, ".editor [name='low']"},
        {3, ".editor [name='high']"},
        {4, "[name='length']"},
        {5, nullptr},
        {6, nullptr},
    };
    // Holds the two display limit fields too, which no case expects, so a focus that lands on them
    // fails the test.
    const char* const fields[] = {".editor [name='chan']",
                                  ".editor [name='low']",
                                  ".editor [name='high']",
                                  "[name='length']",
                                  "fieldset[name='disp_lim'] [name='low']",
                                  "fieldset[name='disp_lim'] [name='high']"};
    for (const auto& c : cases) {
        // A new device and page for each cause keep the focus of the previous case from passing
        // for the result of this one.
        korda42tt dev;
        page_driver p(dev, "trends");
        auto& page = p.w.page<trends_editor>("trends");
        // The record points at the trend with index 2, and the page must find its key from that
        // address; a page left on its first trend would fail the next check.
        page.navigate(record(record::error, L"", &dev.trends()[2], c.cause));
        EXPECT_EQ(page.current_key().get(-1), 2) << c.cause;
        // Compares the focus of all six fields with the expectation, so exactly one may have it,
        // or none when the case has no field.
        for (const char* f : fields)
            EXPECT_EQ(p.find(f).get_state(hl::STATE_FOCUS), c.field && std::string(c.field) == f)
                << "cause " << c.cause << ", " << f;
    }
    korda42tt dev;
    page_driver p(dev, "trends");
    auto& page = p.w.page<trends_editor>("trends");
    // A record that belongs to a loop must leave this page's fields alone, even though cause 1
    // would lead to the channel for a trend.
    page.navigate(record(record::error, L"", &dev.regs()[0], 1));
    for (const char* f : fields)
        EXPECT_FALSE(p.find(f).get_state(hl::STATE_FOCUS)) << "a loop's record, " << f;
}

TEST(korda42tt_pages, regulator_fields_follow_the_firmware)
{
    // Two thresholds are at work: number 7 brings the longer loop records with their extra fields,
    // and number 8 adds the valve control. Number 7 is the row that tells them apart, with the
    // first true and the second false.
    const struct {
        unsigned number; // 6 "1.03", 7 "1.04", 8 "1.05"
        bool long_records, valve_control;
    } cases[] = {{2, false, false}, {6, false, false}, {7, true, false}, {8, true, true}};
    for (const auto& c : cases) {
        korda42tt dev;
        set_firmware(dev, c.number, 0x42);
        // A pulse output on the own board lets the loop drive a valve.
        dev.outs()[0][3].set_type(out_type_definition::pwm);
        dev.regs()[0].set_enabled(true);
        dev.regs()[0].set_pwm(true);
        dev.regs()[0].set_valve(regulator_valve_definition::diff);
        regs_page p(dev);
        const std::string at = "firmware " + std::to_string(c.number);
        EXPECT_EQ(!has_disabled_option(p.named("schema"), schema_type_definition::ratio), c.long_records) << at;
        EXPECT_EQ(!has_disabled_option(p.inner("task"), regulator_task_definition::indirect), c.long_records) << at;
        // The page bars the cyclogram task by the version letter alone, so with letter B it stays
        // open even for number 2. The version number is judged by the validation, which refuses
        // this task before 1.02.
        EXPECT_FALSE(has_disabled_option(p.inner("task"), regulator_task_definition::cycle)) << at;
        // These three fields exist in both the internal and the external loop, so both blocks are
        // checked.
        for (const char* name : {"restr_task", "prec", "prec_cap"}) {
            EXPECT_EQ(p.shown(p.inner(name)), c.long_records) << at << " int_loop " << name;
            EXPECT_EQ(p.shown(p.find("[name='ext_loop'] [name='" + std::string(name) + "']")), c.long_records)
                << at << " ext_loop " << name;
        }
        for (const char* name : {"ratio_task", "save_task_gr", "restore_auto"})
            EXPECT_EQ(p.shown(p.named(name)), c.long_records) << at << " " << name;
        // The switch is disabled as well as hidden on short records, so its state is checked apart
        // from its visibility.
        EXPECT_EQ(p.disabled(p.named("restore_auto")), !c.long_records) << at;
        EXPECT_EQ(p.shown(p.named("valve_control")), c.valve_control) << at;
        EXPECT_EQ(p.shown(p.named("valve_control_lb")), c.valve_control) << at;
        // A pulse loop on a differential valve without limits: its output range is the valve's.
        p.choose("valve_control", int(valve_control_definition::off));
        EXPECT_EQ(p.disabled(p.inner("Umin")), c.valve_control) << at;
        EXPECT_EQ(p.disabled(p.inner("Umax")), c.valve_control) << at;
    }
}

TEST(korda42tt_pages, the_indirect_task_and_the_restore_switch)
{
    korda42tt dev;
    // All four loops are enabled, so a barred task below comes from the loop's place and not from
    // the loop being off.
    for (unsigned i = 0; i < 4; ++i)
        dev.regs()[i].set_enabled(true);
    // Indexes 2 and 3 are the third and fourth loops; the indirect task is barred for them
    // although the default firmware, 1.05, offers it to the first loop.
    for (int loop : {2, 3}) {
        regs_page p(dev, loop);
        EXPECT_TRUE(has_disabled_option(p.inner("task"), regulator_task_definition::indirect)) << loop;
    }
    regs_page p(dev);
    EXPECT_FALSE(has_disabled_option(p.inner("task"), regulator_task_definition::indirect));
    p.choose(p.inner("task"), int(regulator_task_definition::function));
    // Asserted because the clicks that follow would prove nothing on a disabled box.
    ASSERT_FALSE(p.disabled(p.named("is_restr_auto")));
    EXPECT_FALSE(p.disabled(p.named("restore_auto")));
    // The two switches exclude each other: ticking this one locks restore_auto, and the second
    // click below must free it again.
    p.click("is_restr_auto");
    ASSERT_TRUE(::kit::is_checked(p.named("is_restr_auto")));
    EXPECT_TRUE(p.disabled(p.named("restore_auto")));
    p.click("is_restr_auto");
    EXPECT_FALSE(p.disabled(p.named("restore_auto")));
}

TEST(korda42tt_pages, the_cyclogram_needs_the_version_letter_B)
{
    // The switch itself needs letter B, and the remaining fields need letter B and a running
    // cyclogram. The row with letter A and the cyclogram on shows that a configuration already
    // running does not open the page.
    const struct {
        unsigned char letter;
        bool on; // the cyclogram of the configuration runs
        bool switch_usable, rest_usable;
    } cases[] = {
        {0x42, true, true, true},
        {0x42, false, true, false},
        {0x41, true, false, false},
        {0x41, false, false, false},
    };
    for (const auto& c : cases) {
        korda42tt dev;
        set_firmware(dev, 8, c.letter);
        dev.cycle().set_enabled(c.on);
        page_driver p(dev, "cycle");
        const std::string at = std::string("letter ") + char(c.letter) + (c.on ? ", on" : ", off");
        const hl::element on = p.find("[name='settings'] [name='enabled']");
        EXPECT_EQ(!p.disabled(on), c.switch_usable) << at;
        EXPECT_EQ(!p.disabled(p.find("[name='settings'] [name='arch']")), c.rest_usable) << at;
        EXPECT_EQ(!p.disabled(p.find(".expl")), c.rest_usable) << at;
        // The regulators' task "Циклограмма" follows the same letter.
        regs_page r(dev);
        EXPECT_EQ(has_disabled_option(r.inner("task"), regulator_task_definition::cycle), c.letter < 0x42) << at;
    }
    // Ticking the switch frees the rest when the letter allows it.
    korda42tt dev;
    // This page is built while the cyclogram is off, so the fields must be freed by the click
    // itself and not by a fresh build of the page.
    page_driver p(dev, "cycle");
    ASSERT_FALSE(dev.cycle().is_enabled());
    p.click(p.find("[name='settings'] [name='enabled']"));
    EXPECT_FALSE(p.disabled(p.find("[name='settings'] [name='arch']")));
    EXPECT_FALSE(p.disabled(p.find(".expl")));
}

TEST(korda42tt_pages, the_formula_memory_line_by_firmware)
{
    // sqr(i1)+i2+...+i15: fifteen inputs, fourteen sums and a call, 30 bytes.
    std::wstring full = L"sqr(i1)";
    for (int i = 2; i <= 15; ++i)
        full += L"+i" + std::to_wstring(i);
    // The share is rounded up to a tenth. One input takes 1 byte of 30, which is 3.33% and shows
    // as 3.4%; adding i16 brings an input and a sum, 32 bytes, shown as 106.7%. A formula that is
    // too long still reports its size, while one the firmware does not accept reports 0.0%.
    const struct {
        std::wstring formula;
        unsigned firmware;
        const wchar_t *state, *memory;
    } cases[] = {
        {L"", 8, L"Нет формулы", L"Использовано памяти формулы: 0.0%"},
        {L"i3", 8, L"Формула верна", L"Использовано памяти формулы: 3.4%"},
        {full, 8, L"Формула верна", L"Использовано памяти формулы: 100.0%"},
        {full + L"+i16", 8, L"Длина формулы превышена", L"Использовано памяти формулы: 106.7%"},
        {L"z1*2", 7, L"Формула верна", L"Использовано памяти формулы: 23.4%"},
        {L"z1*2", 6, L"Ошибка в формуле", L"Использовано памяти формулы: 0.0%"},
    };
    for (const auto& c : cases) {
        korda42tt dev;
        set_firmware(dev, c.firmware, 0x42);
        page_driver p(dev, "calcs");
        p.select(0);
        // The formula is typed as a user would, and both lines must follow at once, without
        // leaving the page or the calculation.
        p.type("formula", c.formula);
        const std::string at = text(c.formula) + " at " + std::to_string(c.firmware);
        EXPECT_EQ(p.named("formula_state").text(), c.state) << at;
        EXPECT_EQ(p.named("memory_state").text(), c.memory) << at;
    }
}

TEST(korda42tt_pages, nineteen_outputs_in_one_plain_list)
{
    korda42tt dev;
    // A position name is set so that the list can be seen to ignore it: the first entry must still
    // read W01.
    dev.outs()[0][0].set_posit(L"Насос");
    page_driver p(dev, "outputs");
    std::vector<std::pair<int, std::wstring>> listed;
    for (const hl::element& o : p.find(".nav").find_all("option")) {
        // The default of -1 makes an option without a value show up as a wrong key in the
        // comparisons below.
        listed.emplace_back(o.get_attribute_int("value", -1), o.text());
        EXPECT_FALSE(o.has_attribute("dsc")) << text(o.text());
    }
    ASSERT_EQ(listed.size(), 19u);
    EXPECT_EQ(listed[0], std::make_pair(30, std::wstring(L"Выход W01")));
    // The value of an option is the channel number, so ЗВ takes 38 between W08 at 37 and W09 at
    // 39.
    EXPECT_EQ(listed[7], std::make_pair(37, std::wstring(L"Выход W08")));
    EXPECT_EQ(listed[8], std::make_pair(38, std::wstring(L"Выход ЗВ")));
    EXPECT_EQ(listed[9], std::make_pair(39, std::wstring(L"Выход W09")));
    EXPECT_EQ(listed[18], std::make_pair(48, std::wstring(L"Выход W18")));
    EXPECT_FALSE(p.find(".nav caption")) << "no group caption";

    // The sound output keeps its kind and signal; W01 with a sound signal may confirm on the front.
    p.select(38);
    EXPECT_TRUE(p.disabled(p.named("type")));
    EXPECT_TRUE(p.disabled(p.named("signal")));
    EXPECT_TRUE(p.disabled(p.named("front_confirm")));
    p.select(30);
    // The kind must be set to a signal before the sound can be chosen as its signal; together they
    // put W01 in the same state as ЗВ, but with its fields open.
    p.choose("type", int(out_type_definition::signal));
    p.choose("signal", int(signal_type_definition::sound));
    EXPECT_FALSE(p.disabled(p.named("type")));
    EXPECT_FALSE(p.disabled(p.named("front_confirm")));
    // The kind "ШИМ" only on the own board.
    EXPECT_TRUE(p.named("type").find_first("option[value='4']"));
    p.select(39);
    EXPECT_FALSE(p.named("type").find_first("option[value='4']"));
    // An entry keeps the output's name when the output is left.
    p.select(30);
    p.type("pos", L"Nasos 2");
    // Going to another output stores the typed position in the device; no change of page is
    // needed.
    p.select(31);
    EXPECT_EQ(p.option(30).text(), L"Выход W01");
    EXPECT_EQ(dev.outs()[0][0].posit(), L"Nasos 2");
}

TEST(korda42tt_pages, pasting_onto_the_sound_output)
{
    korda42tt dev;
    page_driver p(dev, "outputs");
    auto& page = p.w.page<outputs_editor>("outputs");
    // Both outputs are copies of W02 given another kind, so they serve as clipboard contents and
    // the device itself stays as it was.
    output blocking = dev.outs()[0][1];
    blocking.set_type(out_type_definition::block);
    output sound = dev.outs()[0][1];
    sound.set_type(out_type_definition::signal);
    sound.set_signal(signal_type_definition::sound);
    // The target decides: ЗВ refuses a blocking output, since its kind is fixed, and takes a sound
    // signal.
    p.select(38);
    EXPECT_FALSE(page.can_paste(blocking));
    EXPECT_TRUE(page.can_paste(sound));
    // The same blocking output is welcome on W01, which shows that the refusal above comes from
    // the target and not from what is pasted.
    p.select(30);
    EXPECT_TRUE(page.can_paste(blocking));
}

TEST(korda42tt_pages, a_stage_parameter_takes_the_actions_of_its_channel)
{
    korda42tt dev;
    page_driver p(dev, "cycle");
    const auto& stages = p.w.page<cyclogram_editor>("cycle").stages();
    // The own board keeps twelve places whatever it carries. With fewer than twelve inputs the
    // value own + 1 is still one of its places but names no input; for the default board of five
    // inputs, 5 is an input and 6 is nothing.
    const unsigned own = dev.inps()[0].size();
    ASSERT_GT(own, 0u);
    ASSERT_LT(own, 12u);
    ASSERT_EQ(dev.inps()[1].size(), 0u) << "no external input module";
    // Values 13 to 24 belong to the external input module, so without one both ends give nothing.
    // Outputs are treated otherwise: 40 to 49 count as outputs although the default modification
    // has no external output module. The edges of each range are tested, such as 49 for the last
    // output, 50 for the first loop and 54 just past the last loop.
    const struct {
        int value; // channel number + 1
        action_kind kind;
    } cases[] = {
        {0, action_kind::none},         {1, action_kind::input},
        {int(own), action_kind::input}, {int(own) + 1, action_kind::none},
        {13, action_kind::none},        {24, action_kind::none},
        {25, action_kind::input},       {30, action_kind::input},
        {31, action_kind::output},      {39, action_kind::output},
        {40, action_kind::output},      {49, action_kind::output},
        {50, action_kind::loop},        {53, action_kind::loop},
        {54, action_kind::none},        {55, action_kind::none},
        {139, action_kind::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stages.kind_of(c.value), c.kind) << c.value;
}

} // namespace pages_test
} // namespace k42tt_test
