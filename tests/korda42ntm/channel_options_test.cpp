/*
 * Checks the functions that fill a drop-down list with a device's inputs, calculated channels,
 * outputs and regulators. Each test sets up a device, has a filler append to an empty select
 * element, and compares the result as plain strings, which carry the value, the text and the
 * marks. Two things decide the result: the offset added to a channel's number to give the option's
 * value, and the conditions under which a channel is listed at all.
 */
#include "family42/pages/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "family42/outputs.hpp"
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace k42_test {
namespace channel_options_test {

namespace {

namespace hl = ::htmlayout;
namespace f42 = ::kit::family42;

// The list as "value=text" for options (with " a" for active and " d" for discrete) and
// "[caption]" for group captions.
std::vector<std::wstring> entries(const hl::element& list)
{
    // Strings keep the list's order, and the marks come last, so a whole entry can be compared in
    // one go and a failed check prints readably.
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < list.children_count(); ++i) {
        const hl::element e = list.child(i);
        if (e.test("caption")) {
            out.push_back(L"[" + e.text() + L"]");
            continue;
        }
        out.push_back(e.get_attribute("value") + L"=" + e.text() + (e.has_attribute("active") ? L" a" : L"")
                      + (e.has_attribute("dsc") ? L" d" : L""));
    }
    return out;
}

// Every call builds its own select element and returns plain strings. A result is therefore a
// snapshot: after a change to the device the list has to be filled again.
std::vector<std::wstring> filled(const std::function<void(const hl::element&)>& fill)
{
    const hl::element list = hl::element::create("select");
    fill(list);
    return entries(list);
}

// The whole entry must match, marks included, so an entry given without " a" also asserts that the
// channel is not active.
bool has(const std::vector<std::wstring>& v, const std::wstring& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A value among the options, whatever text and marks it carries.
bool has_value(const std::vector<std::wstring>& v, int value)
{
    // The "=" ends the number, so looking for 2 does not find 20 or 21.
    const std::wstring head = std::to_wstring(value) + L"=";
    return std::any_of(v.begin(), v.end(), [&](const std::wstring& e) { return e.starts_with(head); });
}

// No flag is set: an output counts as enabled once it has a formula, here one that joins two
// inputs.
void enable_output(output& o)
{
    out_formula f = ntm_formula();
    f.set_str(L"(Вход 1 h) или (Вход 2 h)");
    o.set_fml(f, 0);
}

TEST(korda42ntm_channel_options, values_are_channel_numbers_plus_the_offset_and_texts_full_names)
{
    korda42ntm dev = rich_config();
    dev.regs()[1].set_enabled(true);
    // Lets every output through, so disabled ones are listed too, such as W03 without the active
    // mark.
    const auto all_outputs = [](const output&) { return true; };
    const auto inputs = filled([&](const hl::element& l) { f42::add_input_options(l, dev, 1); });
    const auto calcs = filled([&](const hl::element& l) { f42::add_calc_options(l, dev, 1); });
    const auto outs = filled([&](const hl::element& l) { f42::add_output_options(1, all_outputs, l, dev); });
    const auto regs = filled([&](const hl::element& l) { f42::add_regulator_options(l, dev, 1); });
    // With offset 1 the third input of the first slot is 2 + 1 = 3 and the sixth of the second 12
    // + 5 + 1 = 18. Calculated channels follow from 25, outputs from 31. An output's value cannot
    // be worked out from its name alone: W03 is 33 but W09 is 40.
    const struct {
        const std::vector<std::wstring>& list;
        std::wstring entry;
    } cases[] = {
        {inputs, L"[Входы]"},
        {inputs, L"3=" + dev.inps()[0][2].full_name() + L" a"},
        {inputs, L"18=" + dev.inps()[1][5].name()},
        {inputs, L"24=" + dev.inps()[1][11].name() + L" a d"},
        {calcs, L"[Расчетные каналы]"},
        {calcs, L"25=" + dev.calcs()[0].name() + L" a"},
        {calcs, L"30=" + dev.calcs()[5].name()},
        {outs, L"[Выходы]"},
        {outs, L"31=" + dev.outs()[0][0].full_name() + L" a d"},
        {outs, L"33=Выход W03 d"},
        {outs, L"40=Выход W09 d"},
        {regs, L"[Регуляторы]"},
        {regs, L"51=Регулятор 2 a d"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(has(c.list, c.entry))
            << testing::PrintToString(c.entry) << " in " << testing::PrintToString(c.list);
    // The name text follows the channel's name after " - ".
    EXPECT_EQ(dev.inps()[0][2].full_name(), L"Вход 03 - " + dev.inps()[0][2].posit());
    EXPECT_EQ(dev.inps()[1][10].full_name(), L"Вход 23 - " + dev.inps()[1][10].posit());
    // One caption and six channels: disabled calculated channels are listed as well.
    EXPECT_EQ(calcs.size(), 7u);
    // Offset 0 names the channel itself.
    EXPECT_TRUE(has_value(filled([&](const hl::element& l) { f42::add_input_options(l, dev, 0); }), 17));
}

TEST(korda42ntm_channel_options, fillers_analog_outputs_and_disabled_channels_are_kept_apart)
{
    korda42ntm dev; // board 30: analog output, input/output, three universal inputs
    // The cast is unchecked, and the assertion on the type confirms that this is the channel that
    // can work either way.
    auto& inout = static_cast<analog_input&>(dev.inps()[0][1]);
    ASSERT_EQ(inout.type().value(), analog_input_definition::aout_inp);
    const auto inputs = filled([&](const hl::element& l) { f42::add_input_options(l, dev, 0); });
    const auto aouts = filled([&](const hl::element& l) { f42::add_analog_output_options(l, dev); });
    // The analog output is no input but an analog output keyed channel + 1.
    EXPECT_FALSE(has_value(inputs, 0));
    // Analog outputs have a numbering of their own that starts at 1, while the inputs here use
    // offset 0. The same channel is thus 1 among the inputs and 2 among the analog outputs.
    EXPECT_TRUE(has(aouts, L"1=" + dev.inps()[0][0].name() + L" a"));
    // The input/output channel is an input until it is switched to output.
    EXPECT_TRUE(has_value(inputs, 1));
    EXPECT_FALSE(has_value(aouts, 2));
    // The switch moves the channel from one list to the other, so both are filled afresh below;
    // the earlier results still show the state before it.
    inout.set_analog_out(true);
    EXPECT_FALSE(has_value(filled([&](const hl::element& l) { f42::add_input_options(l, dev, 0); }), 1));
    EXPECT_TRUE(has_value(filled([&](const hl::element& l) { f42::add_analog_output_options(l, dev); }), 2));
    // The fillers of the empty external slot are never listed; its contact inputs are.
    for (int ch = 12; ch < 20; ++ch)
        EXPECT_FALSE(has_value(inputs, ch)) << ch;
    EXPECT_TRUE(has(inputs, L"20=" + dev.inps()[1][8].name() + L" a d"));
    // A disabled input is listed without "active".
    EXPECT_TRUE(has(inputs, L"2=" + dev.inps()[0][2].name()));
    // A filter narrows the group.
    const auto analog =
        filled([&](const hl::element& l) { f42::add_input_options(l, dev, 0, f42::is_analog_channel); });
    // Value 2 is an analog input and stays; 20 is a contact input and goes.
    EXPECT_TRUE(has_value(analog, 2));
    EXPECT_FALSE(has_value(analog, 20));
}

TEST(korda42ntm_channel_options, outputs_and_regulators_follow_their_gates)
{
    korda42ntm dev;
    enable_output(dev.outs()[0][0]);
    dev.outs()[0][3].set_type(out_type_definition::pwm);
    dev.outs()[0][5].set_type(out_type_definition::pwm);
    // Loop 2 is left disabled. Loop 3 is enabled, but the cascade set on loop 1 takes it as its
    // outer loop, so it must not be offered by itself.
    for (unsigned i : {0u, 2u, 3u})
        dev.regs()[i].set_enabled(true);
    dev.regs()[0].set_schema(schema_type_definition::cascad);
    // An empty filter is not the same as one that accepts everything: it leaves out disabled and
    // pulse-width outputs.
    const auto plain = filled([&](const hl::element& l) { f42::add_output_options(0, {}, l, dev); });
    const auto pwm = filled([&](const hl::element& l) { f42::add_output_options(0, f42::is_pwm_output, l, dev); });
    const auto regs = filled([&](const hl::element& l) { f42::add_regulator_options(l, dev, 0); });
    // Values use offset 0: outputs start at 30 and regulators at 49, so loop 3, the cascade's
    // outer one, is 51.
    const struct {
        const char* what;
        const std::vector<std::wstring>& list;
        int value;
        bool listed;
    } cases[] = {
        {"enabled output", plain, 30, true},
        {"disabled output", plain, 31, false},
        {"pwm output without a filter", plain, 33, false},
        {"pwm output by its filter", pwm, 33, true},
        {"second pwm output", pwm, 35, true},
        {"signal output by the pwm filter", pwm, 30, false},
        {"cascade's own loop", regs, 49, true},
        {"disabled loop", regs, 50, false},
        {"outer loop of the cascade", regs, 51, false},
        {"free loop 4", regs, 52, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(has_value(c.list, c.value), c.listed) << c.what;
    // A pulse-width output is marked active although it was given a type only and no formula.
    EXPECT_TRUE(has(pwm, L"33=Выход W04 a d"));
}

TEST(korda42ntm_channel_options, none_option_takes_the_value_given)
{
    // The second call leaves the value out and gets 0. Both options are appended in the order of
    // the calls, with the same text.
    const auto list = filled([](const hl::element& l) {
        ::korda42ntm::append_none_option(l, 255);
        ::korda42ntm::append_none_option(l);
    });
    EXPECT_EQ(list, (std::vector<std::wstring>{L"255=нет", L"0=нет"}));
}

} // namespace

} // namespace channel_options_test
} // namespace k42_test
