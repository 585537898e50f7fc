/*
 * Builds select lists from a device's channels and checks which options come out, under which
 * numbers and for which firmware and bus. The first tests fill bare list elements without a page
 * and read the options back as text or as integers. The later ones go through a page, since
 * channel selects and delay fields need live widgets and their styles. An option's value is the
 * channel's number plus an offset, so the expected numbers rest on the same numbering as the
 * channel conversions.
 */
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "family53/pages/channel_options.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "page_fixture.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53_test {
namespace channel_options_test {

namespace {

namespace hl = ::htmlayout;
namespace f53 = ::kit::family53;
namespace kit = ::korda53_2ln;

using page = page_checks::fields_page<&kit::attach_behavior>;

// The list as "value=text" for options and "[caption]" for group captions.
std::vector<std::wstring> entries(const hl::element& list)
{
    // Walks the direct children alone, so the order of the result is the order in which captions
    // and options were appended.
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < list.children_count(); ++i) {
        const hl::element e = list.child(i);
        out.push_back(e.test("caption") ? L"[" + e.text() + L"]" : e.get_attribute("value") + L"=" + e.text());
    }
    return out;
}

// Compares whole entries, so an option with the right number but a wrong or missing position text
// counts as absent.
bool has(const std::vector<std::wstring>& v, const std::wstring& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The element belongs to no page. The fill functions need just a parent to append their options
// to.
hl::element new_list()
{
    return hl::element::create("select");
}

// With offset 1 the value 0 stays free for "no channel". Calculated channel 1 has number 188 and
// is listed as 189, and output 2 of the first module has number 341 and is listed as 342. The
// timer and cyclogram functions take no offset argument and add 1 themselves: timer 1 has number
// 475 and shows as 476, the cyclogram has 509 and shows as 510.
TEST(korda53_channel_options, option_values_are_channel_numbers_plus_the_offset)
{
    korda53_2ln dev = rich_config();
    // An output that is off would be left out of its group, and the row "outputs" would find
    // nothing.
    dev.outs()[0][1].set_enabled(true);
    // A non-zero device number is what puts an external channel in use. Index 3 is channel 212 + 3
    // = 215, shown as В4.
    dev.exts()[3].set_devnum(7);
    dev.exts()[3].set_pos(L"Насос");
    dev.timers()[2].set_enabled(true);
    const struct {
        const char* group;
        std::function<void(const hl::element&)> fill;
        std::vector<std::wstring> present;
    } cases[] = {
        {"inputs offset 0",
         [&](const hl::element& l) { f53::add_input_options(l, dev, 0, false); },
         {L"[Входы]", L"0=" + dev.inps()[0][0].name() + L" - " + dev.inps()[0][0].posit(),
          L"56=" + dev.inps()[4][0].name()}},
        {"inputs offset 1",
         [&](const hl::element& l) { f53::add_input_options(l, dev, 1, false); },
         {L"1=" + dev.inps()[0][0].name() + L" - " + dev.inps()[0][0].posit()}},
        {"calcs",
         [&](const hl::element& l) { f53::add_calc_options(l, dev, 1, false); },
         {L"[Расчетные каналы]", L"189=" + dev.calcs()[0].name()}},
        {"externs",
         [&](const hl::element& l) { f53::add_extern_options(l, dev, 0, false); },
         {L"[Внешние каналы]", L"215=Внешний канал В4 - " + dev.exts()[3].pos()}},
        {"timers",
         [&](const hl::element& l) { f53::add_timer_options(l, dev); },
         {L"[Таймеры]", L"476=Таймер 1", L"478=Таймер 3"}},
        {"regulators",
         [&](const hl::element& l) { f53::add_regulator_options(l, dev, 1, false); },
         {L"[Регуляторы]", L"502=Регулятор 1", L"509=Регулятор 8"}},
        {"outputs",
         [&](const hl::element& l) { f53::add_output_options(l, dev, 1, false); },
         {L"[Выходы]", L"342=" + dev.outs()[0][1].name()}},
        {"cyclogram", [&](const hl::element& l) { f53::add_cyclogram_option(l); }, {L"510=Циклограмма"}},
    };
    // Looks for the expected entries and ignores extra ones, because the rich configuration may
    // list more channels in a group than a row names.
    for (const auto& c : cases) {
        const hl::element list = new_list();
        c.fill(list);
        const auto got = entries(list);
        for (const auto& p : c.present)
            EXPECT_TRUE(has(got, p)) << c.group << ": " << testing::PrintToString(p) << " in "
                                     << testing::PrintToString(got);
    }
    // Flags: a discrete input carries "dsc", one in use "active".
    const hl::element inputs = new_list();
    // Offset 0 makes the option value equal to the channel number, which the two lookups below
    // rely on.
    f53::add_input_options(inputs, dev, 0, false);
    const hl::element first = inputs.find_first("option[value='0']");
    // Compared with the device rather than with a constant, so the check holds whichever state the
    // configuration gives this input.
    EXPECT_EQ(first.has_attribute("active"), dev.inps()[0][0].is_enabled());
    EXPECT_EQ(inputs.find_first("option[value='" + std::to_string(f53::channel(dev.inps()[2][0]).number()) + "']")
                  .has_attribute("dsc"),
              true);
}

// Starts from a default device and changes a few channels, so each expected list can be written
// out in full or counted.
TEST(korda53_channel_options, filters_and_gates_decide_what_a_group_lists)
{
    korda53_2ln dev;
    dev.calcs()[1].set_type(f53::calc_type_definition::tbl);
    dev.outs()[0][0].set_enabled(true);
    dev.outs()[0][2].set_enabled(true);
    // Output 3 is in use but PWM. It separates the two conditions: without the PWM rule the list
    // below would also hold 342.
    dev.outs()[0][2].set_type(f53::out_type_definition::pwm);
    // The cascade flag on regulator 3 makes regulator 4 its second loop, which takes number 504
    // out of the list.
    dev.regs()[2].set_casc(true);
    // Captions are not option elements and drop out here. A value that is no number makes
    // std::stoi throw and fails the test.
    auto values = [](const hl::element& l) {
        std::vector<int> v;
        for (const hl::element& o : l.find_all("option"))
            v.push_back(std::stoi(o.get_attribute("value")));
        return v;
    };
    auto contains = [&](const hl::element& l, int value) {
        const auto v = values(l);
        return std::find(v.begin(), v.end(), value) != v.end();
    };
    {
        // A table-kind calculated channel only by a filter that takes it.
        const hl::element plain = new_list(), filtered = new_list();
        // Offset 0, so 188 is calculated channel 1 and 189 is channel 2, the one set to the table
        // kind above.
        f53::add_calc_options(plain, dev, 0, false);
        f53::add_calc_options(filtered, dev, 0, false, [](const f53::calc_input&) { return true; });
        EXPECT_FALSE(contains(plain, 189));
        EXPECT_TRUE(contains(plain, 188));
        EXPECT_TRUE(contains(filtered, 189));
    }
    {
        // Outputs: in use and not PWM without a filter.
        const hl::element plain = new_list();
        f53::add_output_options(plain, dev, 0, false);
        EXPECT_EQ(values(plain), std::vector<int>{340});
    }
    {
        // The second loop of a cascade pair is left out; only_enabled leaves out what is off.
        const hl::element all = new_list(), enabled = new_list();
        // Regulators that are off are still listed here: seven numbers from 501 to 508 with 504
        // missing.
        f53::add_regulator_options(all, dev, 0, false);
        EXPECT_EQ(values(all), (std::vector<int>{501, 502, 503, 505, 506, 507, 508}));
        // No regulator was enabled, and the cascade flag alone does not count as enabled, so
        // nothing remains.
        f53::add_regulator_options(enabled, dev, 0, true);
        EXPECT_TRUE(values(enabled).empty());
    }
    {
        // Inputs: a filter alone decides.
        const hl::element analog = new_list();
        // The count covers options without the group caption, so 24 is the number of inputs the
        // filter took.
        f53::add_input_options(analog, dev, 0, false, f53::is_analog_input);
        EXPECT_EQ(values(analog).size(), 24u);
    }
    // No external channel group on a Modbus expansion bus from firmware 1.01.
    const struct {
        firmware_version ver;
        int bus;
        bool group;
    } buses[] = {{::korda53_2ln::firmware::v1_00, 2, true},
                 {::korda53_2ln::firmware::v1_01, 2, false},
                 {::korda53_2ln::firmware::v2_11, 0, true}};
    // The first two rows differ in firmware alone and the last has the newest firmware on another
    // bus, so the group disappears only when both conditions meet.
    for (const auto& b : buses) {
        korda53_2ln d = of_version(b.ver);
        set_bus(d, b.bus);
        // Puts one external channel in use, so an empty list can be laid to the bus and firmware
        // and not to a lack of channels.
        d.exts()[0].set_devnum(1);
        const hl::element list = new_list();
        f53::add_extern_options(list, d, 0, false);
        EXPECT_EQ(list.children_count() > 0, b.group) << b.ver.str();
    }
}

// A stored reference may point to a channel the list leaves out. The select must then show the
// name and still return the number, or saving the page would lose the reference.
TEST(korda53_channel_options, a_channel_the_select_does_not_offer_shows_its_name_and_keeps_its_number)
{
    page p(R"(<widget type="select-dropdown" id="s"><caption></caption><popup></popup></widget>)");
    korda53_2ln dev;
    hl::element s = p.get("#s");
    // The popup gets timers alone, so output number 340 has no option in it.
    f53::add_timer_options(s.find_first("popup"), dev);
    const f53::channel output = f53::channel::as_out(0, 0);
    f53::set_channel_select(s, output);
    EXPECT_EQ(kit::get_int_value(s), 340);
    EXPECT_EQ(s.get_attribute("value"), L"340");
    EXPECT_EQ(s.find_first("caption").text(), output.global_name());
    // Without this the caption check above would also pass with two empty strings.
    EXPECT_FALSE(output.global_name().empty());
    // 477 is timer 2, number 476 plus 1. Once it is set, the value attribute left by the output
    // must go, since it held the number of a channel that is no longer chosen.
    kit::set_select_value(s, 477, L"");
    EXPECT_EQ(kit::get_int_value(s), 477);
    EXPECT_FALSE(s.has_attribute("value"));
}

// The count is the value divided by the unit, brought to a whole number and capped at 255. 300 at
// unit 5 gives 60, 2,5 at unit 0.1 gives 25, and 7 at unit 5 is 1.4 steps and gives 1. 30 at unit
// 0.1 would be 300 steps and stops at 255.
TEST(korda53_channel_options, delays_are_whole_steps_of_their_unit)
{
    // The styles give the fine class one decimal and a comma, the coarse class digits alone. The
    // unit's option values use a point while the field uses a comma.
    page p(
        R"(<input type="text" id="v" class="delay1 small"><widget type="select-dropdown" id="u"><caption></caption><popup><option value="0.1">0.1</option><option value="5">5.0</option></popup></widget>)",
        ".delay1 { -format: \"fdigits:1\"; -filter: \"0~9,\"; } .delay2 { -filter: \"0~9\"; }");
    const hl::element v = p.get("#v"), u = p.get("#u");
    const struct {
        const wchar_t* value;
        const wchar_t* unit;
        unsigned count;
        bool coarse;
    } cases[] = {
        {L"300", L"5", 60, true},    {L"30", L"0.1", 255, false}, {L"26", L"0.1", 255, false},
        {L"2,5", L"0.1", 25, false}, {L"7", L"5", 1, true},       {L"0", L"5", 0, true},
    };
    for (const auto& c : cases) {
        kit::set_control_value(u, hl::value(std::wstring(c.unit)));
        kit::set_control_value(v, hl::value(std::wstring(c.value)));
        const auto d = kit::read_delay(v, u);
        EXPECT_EQ(d.count(), c.count) << c.value << " " << c.unit;
        EXPECT_EQ(d.is_coarse(), c.coarse) << c.value;
    }
    // Shown: the field takes its unit's class and keeps its others.
    kit::show_delay(v, u, kit::basic_delay<kit::delay_traits>(60, true));
    // 60 coarse steps of 5 are 300. The class changes from delay1 to delay2 and "small" survives.
    EXPECT_EQ(v.get_attribute("class"), L"delay2 small");
    EXPECT_EQ(kit::control_value(u).to_string(), L"5");
    EXPECT_EQ(kit::read_delay(v, u).count(), 60);
    // Back to the fine unit: 25 steps of 0.1 show as 2,5 with a decimal comma.
    kit::show_delay(v, u, kit::basic_delay<kit::delay_traits>(25, false));
    EXPECT_EQ(v.get_attribute("class"), L"delay1 small");
    EXPECT_EQ(kit::control_value(v).to_string(), L"2,5");
}

} // namespace

} // namespace channel_options_test
} // namespace k53_test
