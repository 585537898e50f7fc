/*
 * Fills option lists in small HTML pages from a device's channels and reads the pages back. Each
 * test builds its own `channels` device, adjusts it, lets a helper write into a page element and
 * compares the result, for the channel lists mostly through `keys_of`. Where a helper takes an
 * offset, an option's value is the channel number plus that offset, so the same channel has
 * different values in different lists. The device must be in its final state before a list is
 * filled, since the expectations describe the device as it was at that moment.
 */
#include "../model/rich_channels.hpp"
#include "../model/test_device.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "page.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace widgets_test {
namespace channel_options_test {

namespace {

using namespace kit;

// The rich channel configuration, with a "ШИМ" output and both regulators enabled.
class channels : public model_test::test_device {
public:
    channels()
    {
        // The common configuration goes in first and the additions are laid over it. Output 2
        // becomes the one PWM output expected below, as channel 56.
        fill_rich_channels(*this);
        outs()[2].set_enabled(true);
        outs()[2].set_type(out_type_definition::pwm);
        reg_enabled[0] = reg_enabled[1] = true;
    }
};

// Values in document order with duplicates kept, so that comparisons also notice a channel listed
// twice or out of place.
std::vector<std::wstring> keys_of(const hl::element& list)
{
    std::vector<std::wstring> keys;
    for (const auto& o : list.find_all("option"))
        keys.push_back(o.get_attribute("value"));
    return keys;
}

TEST(channel_options, input_lists_leave_out_analog_outputs_and_follow_the_filter)
{
    channels dev;
    page p(
        "<select id=\"all\"></select><select id=\"analog\"></select><select id=\"dsc\"></select>"
        "<select id=\"aout\"></select>");
    // This list alone is shifted by 1: its "2" is the channel that the unshifted analog list calls
    // "1".
    add_input_options(p.get("#all"), dev, 1, true);
    add_input_options(p.get("#analog"), dev, 0, false, is_analog_input);
    add_input_options(p.get("#dsc"), dev, 0, false, is_dsc_input);
    add_aout_options(p.get("#aout"), dev);

    EXPECT_EQ(p.get("#all").find_first("caption").text(), L"Входы");
    const auto all = keys_of(p.get("#all"));
    // Channel 0 would have the value 0 + 1 = 1 here.
    EXPECT_EQ(std::count(all.begin(), all.end(), L"1"), 0);  // input 0 is an analog output
    EXPECT_EQ(all.front(), L"2");                            // channel 1 + offset 1
    EXPECT_EQ(std::count(all.begin(), all.end(), L"14"), 1); // discrete board input 3
    EXPECT_EQ(std::count(all.begin(), all.end(), L"19"), 1); // external module input 0

    const hl::element boiler = p.get("#all option[value='2']");
    EXPECT_TRUE(boiler.has_attribute("active"));
    EXPECT_EQ(boiler.find_all("p").size(), 2u);
    // The second paragraph of an option carries the channel's position text, here that of input 1
    // on board 0.
    EXPECT_EQ(boiler.find_all("p")[1].text(), dev.inps()[0][1]->posit());
    EXPECT_TRUE(p.get("#all option[value='3']").has_attribute("dsc")); // current input with a discrete one
    EXPECT_TRUE(p.get("#all option[value='14']").has_attribute("active"));

    const auto analog = keys_of(p.get("#analog"));
    // Channel 2 is the current input with a discrete one, which had the value 3 in the shifted
    // list. It belongs to the discrete list and not to the analog one, like channel 13 of the
    // discrete board.
    EXPECT_EQ(std::count(analog.begin(), analog.end(), L"2"), 0);
    EXPECT_EQ(std::count(analog.begin(), analog.end(), L"13"), 0);
    EXPECT_EQ(std::count(analog.begin(), analog.end(), L"1"), 1);
    const auto dsc = keys_of(p.get("#dsc"));
    EXPECT_EQ(std::count(dsc.begin(), dsc.end(), L"2"), 1);
    EXPECT_EQ(std::count(dsc.begin(), dsc.end(), L"13"), 1);
    EXPECT_EQ(std::count(dsc.begin(), dsc.end(), L"1"), 0);

    // Input 0, left out of the list of inputs, is the only entry here; its value is 1 although no
    // offset is passed.
    EXPECT_EQ(keys_of(p.get("#aout")), (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(p.get("#aout").find_first("caption").text(), L"Аналоговые выходы");
}

TEST(channel_options, units_list_presets_then_used_units_once)
{
    channels dev;
    // No units but these: the boards' defaults are cleared.
    for (unsigned b = 0; b < dev.inps().size(); ++b)
        for (unsigned i = 0; i < dev.inps()[b].size(); ++i)
            dev.inps()[b][i]->set_meas(L"");
    for (unsigned n = 0; n < dev.calcs().size(); ++n)
        dev.calcs()[n].set_meas(L"");
    for (unsigned n = 0; n < dev.exts().size(); ++n)
        dev.exts()[n].set_meas(L"");
    // The same unit is set on two inputs and one external channel but may be listed only once.
    dev.inps()[0][1]->set_meas(L"кПа");
    dev.inps()[0][3]->set_meas(L"кПа");
    dev.inps()[0][4]->set_meas(L"%"); // a preset
    dev.inps()[3][0]->set_meas(L"бар");
    dev.calcs()[5].set_meas(L"МВт");
    dev.exts()[7].set_meas(L"кПа");
    // Twins of listed units, the controller holding them alike: the inputs' own Cyrillic «А» and a
    // read «°C» in Latin letters.
    dev.inps()[0][5]->assign_meas(L"\u0410");
    // Neither this nor the unit before it may add an entry: both count as units already listed.
    dev.inps()[0][6]->assign_meas(L"\u00B0C");
    // The page starts with an old option, which must be gone after filling.
    page p("<widget id=\"meas\"><caption></caption><popup><option>старое</option></popup></widget>");
    fill_meas_options(p.get("#meas"), dev);
    std::vector<std::wstring> shown;
    for (const auto& o : p.get("#meas").find_all("option")) {
        shown.push_back(o.text());
        EXPECT_EQ(o.get_attribute("maxlength"), L"6");
    }
    // The used units as the model keeps them (in the controller's letters), each once; the degrees
    // in the inputs' own Cyrillic letter.
    const std::vector<std::wstring> expected = {L"\u00B0\u0421",
                                                L"м",
                                                L"cм",
                                                L"мм",
                                                L"г",
                                                L"кг",
                                                L"т",
                                                L"ч",
                                                L"%",
                                                L"A",
                                                L"л",
                                                L"кг/ч",
                                                L"т/ч",
                                                L"кГ/cм2",
                                                L"м3/ч",
                                                L"м3",
                                                dev.inps()[0][1]->meas(),
                                                dev.inps()[3][0]->meas(),
                                                dev.calcs()[5].meas()};
    // The whole list is compared: 16 presets, then the units of the inputs by board, then that of
    // the calculated channel, 19 in all. The last three are read back from the model, which may
    // keep them in other letters than those set above.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(p.get("#meas").get_attribute("maxlength"), L"6");
    EXPECT_EQ(p.get("#meas caption").get_attribute("maxlength"), L"6");
}

// `fill` gets the device by mutable reference, so a case may change it before filling its list.
struct list_case {
    const char* name;
    std::function<void(const hl::element&, channels&)> fill;
    std::vector<std::wstring> keys;
};

// The other channel lists: their default rules and filters.
TEST(channel_options, calc_extern_output_and_regulator_lists)
{
    channels dev;
    // Consecutive channel numbers as text, without the skipped ones: `keys(30, 16, {31})` gives 30
    // and then 32 to 45.
    auto keys = [](int first, int count, std::initializer_list<int> skip = {}) {
        std::vector<std::wstring> k;
        for (int n = first; n < first + count; ++n)
            if (std::find(skip.begin(), skip.end(), n) == skip.end())
                k.push_back(std::to_wstring(n));
        return k;
    };
    // The cases share one device and run in this order, so a change made by one lasts for those
    // after it. The two that alter a constant or a regulator therefore follow the case that needs
    // the original state. With offset 1 the hand channel 32 is listed as 33.
    const list_case cases[] = {
        {"calcs without a filter leave out tables", [](auto& l, auto& d) { add_calc_options(l, d, 0, false); },
         keys(30, 16, {31})},
        {"hand calcs", [](auto& l, auto& d) { add_calc_options(l, d, 1, false, is_hand_calc); }, {L"33"}},
        {"hand calcs with a list of constants",
         [](auto& l, auto& d) { add_calc_options(l, d, 0, false, is_list_hand_calc); },
         {L"32"}},
        {"hand calcs with free constants are no list",
         [](auto& l, auto& d) {
             // The constant is copied, changed and set back. This is the channel that the case
             // before listed as 32; with free constants it drops out and the list is empty.
             calc_const k = d.calcs()[2].c_const();
             k.set_list_only(false);
             d.calcs()[2].set_const(k);
             add_calc_options(l, d, 0, false, is_list_hand_calc);
         },
         {}},
        {"externs", [](auto& l, auto& d) { add_extern_options(l, d, 0, false); }, keys(46, 8)},
        {"enabled analog externs",
         [](auto& l, auto& d) { add_extern_options(l, d, 0, false, is_enabled_analog_extern); },
         {L"46"}},
        {"enabled discrete externs",
         [](auto& l, auto& d) { add_extern_options(l, d, 0, false, is_enabled_dsc_extern); },
         {L"47"}},
        {"outputs: enabled, no pwm", [](auto& l, auto& d) { add_output_options(l, d, 0, false); }, {L"54", L"55"}},
        {"pwm outputs", [](auto& l, auto& d) { add_output_options(l, d, 0, false, is_enabled_pwm_output); }, {L"56"}},
        {"regulators lead cascades from even numbers",
         [](auto& l, auto& d) { add_reg_options(l, d, 0, false); },
         {L"118"}},
        {"enabled regulators only",
         [](auto& l, auto& d) {
             // Regulator 1 is still enabled, but only even numbers lead a cascade, so nothing is
             // left to list.
             d.reg_enabled[0] = false;
             add_reg_options(l, d, 0, true);
         },
         {}},
    };
    for (const auto& c : cases) {
        // A fresh page for each case keeps earlier options out of the comparison.
        page p("<select id=\"s\"></select>");
        c.fill(p.get("#s"), dev);
        EXPECT_EQ(keys_of(p.get("#s")), c.keys) << c.name;
        // The caption must be there even when no channel passed the filter.
        EXPECT_TRUE(p.get("#s").first_child().get_element_type() == "caption") << c.name;
    }
    // Whether an external channel is discrete decides its flag; outputs always carry one.
    page p("<select id=\"e\"></select><select id=\"o\"></select>");
    // Channel 46 is analog, 47 discrete and 48 not enabled. Without a filter all three are listed,
    // and the attributes tell them apart.
    add_extern_options(p.get("#e"), dev, 0, false);
    add_output_options(p.get("#o"), dev, 0, false);
    EXPECT_FALSE(p.get("#e option[value='46']").has_attribute("dsc"));
    EXPECT_TRUE(p.get("#e option[value='47']").has_attribute("dsc"));
    EXPECT_TRUE(p.get("#e option[value='47']").has_attribute("active"));
    EXPECT_FALSE(p.get("#e option[value='48']").has_attribute("active"));
    EXPECT_TRUE(p.get("#o option[value='54']").has_attribute("dsc"));
}

TEST(channel_options, channel_select_shows_the_name_of_a_channel_without_option)
{
    channels dev;
    page p("<widget type=\"select-dropdown\" id=\"s\"><caption></caption><popup></popup></widget>");
    // The options go into the popup, while value and caption are read from the widget around it.
    add_calc_options(p.get("#s").find_first("popup"), dev, 0, false);
    set_channel_select(p.get("#s"), channel(30));
    EXPECT_EQ(get_int_value(p.get("#s")), 30);
    set_channel_select(p.get("#s"), channel(31)); // a table: not listed
    // A channel missing from the list must not be lost on the way: the widget still returns 31 and
    // shows the channel's global name as its caption.
    EXPECT_EQ(get_int_value(p.get("#s")), 31);
    EXPECT_EQ(p.get("#s caption").text(), channel(31).global_name());
}

} // namespace

} // namespace channel_options_test
} // namespace widgets_test
