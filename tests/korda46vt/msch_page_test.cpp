// The "Мнемосхемы" page of this module: a toolbar of its own thirteen kinds, the two list types,
// the two move targets with their group limits, channel lists without regulators, and a paste
// that selects the pasted scheme's first element.
#include "family46/pages/msch_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/plan.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k46vt_test {
namespace msch_page_test {

namespace {

using K = msch_element_definition;

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 30, unsigned w = 60, unsigned h = 30)
{
    return scheme_element(kind, chan, left, top, w, h);
}

// Elements of scheme 1, in list order.
enum : unsigned { VALUE, BUTTON, ICON };

korda46vt configured()
{
    korda46vt d;
    d.outs()[0].set_enabled(true);
    d.outs()[0].set_type(out_type_definition::start);
    d.mschs().resize(2);
    msch& s = d.mschs()[0];
    s.push_back(make(K::value, 54));
    msch_element button = make(K::button, 0, 150, 20, 60, 30);
    button.set_move_button(true);
    button.set_butt_move_mode(msch_button_move_mode_definition::mnemo);
    button.set_butt_move_num(7);
    s.push_back(button);
    s.push_back(make(K::icon, 54, 20, 100, 40, 40));
    return d;
}

struct msch_page : ::testing::Test {
    korda46vt dev = configured();
    page_driver page{dev, "msch"};

    msch_canvas& canvas() const
    {
        plan_call call(PLAN_TAKE_SCHEME);
        page.named("plan").call_behavior_method(call);
        return call.behavior->canvas();
    }
    void select(unsigned i) const { page.select(msch_item_value(0, int(i))); }
    hl::element menu_of(std::string const& field) const
    {
        return page.w.root().find_first(page.named(field).get_attribute("menu"));
    }
    std::vector<std::wstring> texts(hl::element const& menu, char const* what) const
    {
        std::vector<std::wstring> out;
        for (hl::element const& o : menu.find_all(what))
            out.push_back(o.text());
        return out;
    }
};

// Thirteen element buttons, value to command, each with the module's number and its picture;
// none for the regulator element and none disabled. The last one dropped makes a command.
TEST_F(msch_page, the_toolbar_offers_the_module_kinds)
{
    std::vector<hl::element> const buttons = page.find("[name='msch_toolbar']").find_all(".tb-button[kind='element']");
    ASSERT_EQ(buttons.size(), 13u);
    std::vector<std::wstring> pictures;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].get_attribute_int("value", -1), int(i) + 1);
        EXPECT_EQ(buttons[i].get_attribute("is_elem"), L"1");
        EXPECT_FALSE(page_driver::disabled(buttons[i])) << i;
        pictures.push_back(buttons[i].find_first("img").get_attribute("src"));
    }
    EXPECT_EQ(pictures.front(), L"res:msch_value.png");
    EXPECT_EQ(pictures[7], L"res:msch_status.png");
    EXPECT_EQ(pictures.back(), L"res:msch_command.png");
    EXPECT_EQ(buttons[7].get_attribute("title"), L"Состояние");

    select(VALUE);
    hl::element const last = buttons.back();
    canvas().drop(last.get_attribute_int("is_elem", 0) != 0, last.get_attribute_int("value", -1), {100, 300});
    msch const& s = canvas().scheme();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3].type().value(), K::command);
    EXPECT_EQ(s[3].chan(), 0u);
}

TEST_F(msch_page, a_value_element_offers_two_list_types_and_no_regulators)
{
    select(VALUE);
    hl::element const types = menu_of("value_list_type");
    EXPECT_EQ(texts(types, "option"), (std::vector<std::wstring>{L"Числовой", L"Именованный"}));
    for (hl::element const& o : types.find_all("option"))
        EXPECT_FALSE(o.has_attribute("disabled"));

    hl::element const chans = page.w.root().find_first("menu.popup[name='chan_list']");
    EXPECT_EQ(texts(chans, "caption"),
              (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Внешние каналы", L"Выходы"}));
    EXPECT_EQ(chans.find_all("option").back().get_attribute_int("value", -1), 54);
    // A channel of another class refits the element, and the size fields show the new box.
    page.choose("chans", 8);
    EXPECT_EQ(control_value(page.named("size_x")).get(0), 102);
    page.choose("chans", 54);
    EXPECT_EQ(canvas().selected_element()->width(), 74u);
    EXPECT_EQ(control_value(page.named("size_x")).get(0), 74);
    EXPECT_EQ(control_value(page.named("size_y")).get(0), 30);
    select(ICON);
    EXPECT_EQ(texts(chans, "caption").back(), L"Выходы");
    EXPECT_EQ(control_value(page.named("chans")).get(0), 54);
}

// The move targets "Мнемосхемы" (up to group 8) and "Тренды" (up to 4): a group above the new
// target's limit becomes 1 and stays 1 on the way back.
TEST_F(msch_page, a_move_target_sets_the_group_limit)
{
    select(BUTTON);
    EXPECT_EQ(texts(menu_of("move_mode"), "option"), (std::vector<std::wstring>{L"Мнемосхемы", L"Тренды"}));
    hl::element const num = page.named("move_num");
    EXPECT_EQ(control_value(num).get(0), 7);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"8");

    page.choose("move_mode", int(msch_button_move_mode_definition::trend));
    msch_element const* e = canvas().selected_element();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->butt_move_mode().value(), msch_button_move_mode_definition::trend);
    EXPECT_EQ(e->butt_move_num(), 1u);
    EXPECT_EQ(control_value(num).get(0), 1);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"4");

    page.choose("move_mode", int(msch_button_move_mode_definition::mnemo));
    EXPECT_EQ(canvas().selected_element()->butt_move_num(), 1u);
    EXPECT_EQ(num.get_attribute("maxvalue"), L"8");
    // The record numbers the targets 0 and 1.
    byte_t record[msch_element::RECORD_SIZE] = {};
    canvas().selected_element()->pack(record, sizeof record, dev);
    msch_element read;
    read.unpack(record, sizeof record, dev);
    EXPECT_EQ(read.butt_move_mode().value(), msch_button_move_mode_definition::mnemo);
}

// A scheme pasted onto the second one shows with its first element selected and described.
TEST_F(msch_page, a_pasted_scheme_shows_its_first_element)
{
    auto& p = page.w.page<::kit::family46::msch_editor>("msch");
    page.select(msch_item_value(1, -1));
    ASSERT_TRUE(p.can_paste(dev.mschs()[0]));
    p.paste(dev.mschs()[0]);
    EXPECT_EQ(canvas().scheme_index(), 1);
    EXPECT_EQ(canvas().scheme().size(), 3u);
    EXPECT_EQ(canvas().selection(), std::vector<unsigned>{0});
    EXPECT_EQ(page.named("props").get_attribute("type"), L"value");
    EXPECT_EQ(control_value(page.named("chans")).get(0), 54);
    // The model takes it when the page is applied.
    page.w.ed->commit();
    EXPECT_EQ(dev.mschs()[1].size(), 3u);
    EXPECT_EQ(dev.mschs()[1].num(), 1u);
}

} // namespace

} // namespace msch_page_test
} // namespace k46vt_test
