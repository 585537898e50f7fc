// The "Мнемосхемы" page of this module: eleven element buttons, 4 schemes (2 large), jumps to 4
// groups, the pictogram following its channel, and each scheme's own background settings.
#include "family46/pages/msch_editor.hpp"
#include "kit/pages46lt.hpp"
#include "kit/scheme46_canvas.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/plan.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k46lt_test {
namespace msch_page_test {

namespace {

using K = msch_element_definition;
using ::kit::control_value;
using ::kit::is_checked;
using I = msch_icon_definition;

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 30, unsigned w = 60, unsigned h = 30)
{
    return scheme46_canvas::scheme_element(kind, chan, left, top, w, h);
}

// Elements of scheme 1, in list order.
enum : unsigned { VALUE, BUTTON, ICON };

korda46lt configured()
{
    korda46lt d = rich_config();
    d.outs()[0].set_enabled(true);
    d.mschs().resize(2);
    d.mschs()[0] = msch();
    msch& s = d.mschs()[0];
    s.push_back(make(K::value, 38));
    msch_element button = make(K::button, 0, 150, 20, 60, 30);
    button.set_move_button(true);
    button.set_edit(true);
    button.set_butt_move_mode(msch_button_move_mode_definition::mnemo);
    button.set_butt_move_num(3);
    s.push_back(button);
    msch_element icon = make(K::icon, 10, 20, 100, 40, 40);
    icon.set_icon(I::sensor);
    s.push_back(icon);
    return d;
}

struct msch_page : ::testing::Test {
    korda46lt dev = configured();
    page_driver page{dev, "msch"};

    msch_canvas& canvas() const
    {
        plan_call call(PLAN_TAKE_SCHEME);
        page.named("plan").call_behavior_method(call);
        return call.behavior->canvas();
    }
    void select(unsigned i) const { page.select(msch_item_value(0, int(i))); }
    msch_element const& selected() const { return *canvas().selected_element(); }
    int schemes_listed() const { return int(page.find(".nav").find_all("option[el]").size()); }
    std::vector<int> scheme_items() const
    {
        std::vector<int> v;
        for (hl::element const& o : page.find(".nav").find_all("option"))
            if (!o.has_attribute("el"))
                v.push_back(o.get_attribute_int("value", -1));
        return v;
    }
};

// Eleven buttons, value to channel parameter, with the module's numbers 1-11.
TEST_F(msch_page, the_toolbar_offers_the_eleven_kinds)
{
    std::vector<hl::element> const buttons = page.find("[name='msch_toolbar']").find_all(".tb-button[kind='element']");
    ASSERT_EQ(buttons.size(), 11u);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i].get_attribute_int("value", -1), int(i) + 1);
    EXPECT_EQ(buttons.back().find_first("img").get_attribute("src"), L"res:msch_chan_param.png");
}

// The add button stops at 4 schemes, or at 2 with large schemes.
TEST_F(msch_page, schemes_stop_at_four_or_two_large)
{
    pages46lt::expect_schemes_stop_at_four_or_two_large<traits>(configured());
}

// Jumps go to groups 1-4 on either target: a group within the limit is kept when the target
// changes, and the field's maximum is 4.
TEST_F(msch_page, jumps_go_to_four_groups)
{
    select(BUTTON);
    hl::element const num = page.named("move_num");
    EXPECT_EQ(control_value(num).get(0), 3);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"4");
    page.choose("move_mode", int(msch_button_move_mode_definition::trend));
    EXPECT_EQ(selected().butt_move_num(), 3u);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"4");
    page.type(num, L"4");
    page.choose("move_mode", int(msch_button_move_mode_definition::mnemo));
    EXPECT_EQ(selected().butt_move_num(), 4u);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"4");
    // Clearing the jump clears the edit flag too.
    page.click("move_butt");
    EXPECT_FALSE(selected().move_button());
    EXPECT_FALSE(selected().is_edit());
}

// A pictogram follows its channel: a pump on an output, a sensor on a calculated channel. The
// channel row reads "Канал" for every kind.
TEST_F(msch_page, the_pictogram_follows_its_channel)
{
    select(ICON);
    EXPECT_EQ(page.named("chan_caption").text(), L"Канал");
    page.choose("chans", 38);
    EXPECT_EQ(selected().icon().value(), I::pump);
    page.choose("chans", 30);
    EXPECT_EQ(selected().icon().value(), I::sensor);
    for (unsigned e : {VALUE, BUTTON}) {
        select(e);
        EXPECT_EQ(page.named("chan_caption").text(), L"Канал");
    }
    hl::element const chans = page.w.root().find_first("menu.popup[name='chan_list']");
    std::vector<std::wstring> captions;
    for (hl::element const& c : chans.find_all("caption"))
        captions.push_back(c.text());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Внешние каналы", L"Выходы"}));
}

// Each scheme keeps its own borders flag on the canvas.
TEST_F(msch_page, each_scheme_keeps_its_borders_flag)
{
    page.select(msch_item_value(0, -1));
    hl::element const borders = page.named("frame_el");
    ASSERT_TRUE(borders);
    EXPECT_FALSE(is_checked(borders));
    page.click(borders);
    page.select(msch_item_value(1, -1));
    EXPECT_FALSE(is_checked(page.named("frame_el")));
    page.select(msch_item_value(0, -1));
    EXPECT_TRUE(is_checked(page.named("frame_el")));
}

} // namespace

} // namespace msch_page_test
} // namespace k46lt_test
