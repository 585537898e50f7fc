/*
 * The tests drive the scheme canvas as a user would: a page holds the canvas, a toolbar, a
 * navigation list and a context menu, and mouse, key and drag events are sent to it. A scheme goes
 * in through one behaviour call and is read back through another, so edits are checked on the
 * data, the navigation list and the drawn pixels. A last test looks at the drawer tables alone,
 * under two bound module profiles.
 */
#include "page.hpp"

#include "../control/fixture.hpp"
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"
#include "platform/dom/graphics.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan.hpp"

#include <gtest/gtest.h>

namespace plan_test {

using namespace widgets_test;
using K = kit::msch_element_definition;

namespace {

// The module registers the canvas under "plan" with its own profile; here the КОРДА-46 one.
kit::plan_factory plan_behavior(kit::msch_plan_profile());
// Objects at namespace scope in one source file are built in the order they are declared, so the
// factory exists before it is registered here.
kit::behavior_registration const registered_plan(plan_behavior);

// The canvas accepts only toolbar buttons with the is_elem attribute, so the zorder button in the
// markup below can't be dropped on it.
std::string const plan_css =
    "widget.plan { behavior: plan; width: 272px; height: 452px; "
    "accept-drop: selector(.tb-button[is_elem]); drop: append; }"
    ".tb-button { draggable: only-copy; }";

std::string const plan_body =
    "<div name=msch><select class=nav><option value=1000>Мнемосхема</option></select>"
    "<widget class=tb-button is_elem=1 value=4></widget>"
    "<widget class=tb-button kind=zorder value=0></widget>"
    "<widget class=plan name=plan></widget>"
    "<menu class=popup name=plan_context_menu></menu></div>";

// The view does no layout for the canvas by itself here, so the constructor gives it a box of the
// size that the style sheet states; mouse points in the tests are counted from its corner at 0, 0.
struct plan_page : page {
    fixture::dev d;
    hl::element plan;
    std::vector<std::wstring> notes;
    plan_page() : page(plan_body, plan_css)
    {
        plan = get("[name='plan']");
        window().set_element_box(plan.node_id(), {0, 0, 272, 452});
    }
    // Replaces the whole scheme. The local s ends with this function, so the behaviour must take
    // what it needs during the call. The call also fills in call.behavior, through which on_notify
    // is hooked; notes stay empty for a test that never calls show().
    void show(std::vector<kit::msch_element> const& elements)
    {
        kit::msch s;
        for (auto const& e : elements)
            s.push_back(e);
        kit::plan_call call(kit::PLAN_SET_SCHEME);
        call.dev = &d;
        call.scheme = &s;
        ASSERT_TRUE(plan.call_behavior_method(call));
        call.behavior->on_notify = [this](std::wstring const& t) { notes.push_back(t); };
    }
    kit::msch scheme()
    {
        kit::plan_call call(kit::PLAN_TAKE_SCHEME);
        EXPECT_TRUE(plan.call_behavior_method(call));
        return call.scheme ? *call.scheme : kit::msch();
    }
    // Redraws at once so that the surface reflects the last event. Without a surface it returns a
    // colour that no test expects, so the comparison fails instead of reading through null.
    hl::color pixel(int x, int y)
    {
        plan.update(hl::REDRAW_NOW);
        hl::image const* pic = window().surface_of(plan);
        return pic ? pic->pixel(x, y) : hl::rgbt(1, 2, 3, 4);
    }
};

kit::msch_element red_bar(int left, int top)
{
    kit::msch_element e;
    e.set_type(K::bar);
    e.set_left(left);
    e.set_top(top);
    e.set_width(20);
    e.set_height(40);
    // The low byte is red, so 0x0000FF is drawn as rgbt(255, 0, 0).
    e.set_color(0x0000FF);
    return e;
}

} // namespace

TEST(plan, shows_the_scheme_and_edits_it_with_the_mouse)
{
    plan_page p;
    p.show({red_bar(100, 100)});
    EXPECT_EQ(p.pixel(110, 135), hl::rgbt(255, 0, 0));
    // Entry 1000 is the scheme itself and the elements follow, so the first element is 1001.
    ASSERT_NE(p.get(".nav option[value='1001']"), hl::element());

    hl::view& v = p.window();
    v.mouse(p.plan, hl::MOUSE_DOWN, {105, 105});
    EXPECT_EQ(p.get_value(".nav"), hl::value(1001));
    for (int x : {108, 112, 130})
        v.mouse(p.plan, hl::MOUSE_MOVE, {x, 105});
    // The pointer went from 105 to 130, 25 pixels, but the bar moved only 22, from 100 to 122: the
    // first 3, up to x = 108, were spent in the dead zone. The bar now spans x 122 to 141, which
    // covers the pixel read at 130.
    v.mouse(p.plan, hl::MOUSE_UP, {130, 105});
    EXPECT_EQ(p.scheme()[0].left(), 122) << "the travel inside the dead zone is not applied";
    EXPECT_EQ(p.pixel(130, 135), hl::rgbt(255, 0, 0)) << "drawn where it went";

    p.press(hl::VK_DELETE);
    EXPECT_EQ(p.scheme().size(), 0u);
    EXPECT_EQ(p.get_value(".nav"), hl::value(1000));
}

TEST(plan, toolbar_drop_adds_an_element_and_the_limit_refuses_one)
{
    plan_page p;
    p.show({});
    ASSERT_TRUE(p.drag(".tb-button[is_elem]", "[name='plan']", {40, 60}));
    kit::msch s = p.scheme();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].type().value(), K::bar);
    EXPECT_EQ(s[0].left(), 40);
    EXPECT_EQ(s[0].top(), 60);
    EXPECT_EQ(p.get("[name='plan']").children_count(), 1u) << "only the hint: the button was not appended";

    // A full scheme must stay at its size, and the refusal must be told once, through on_notify.
    p.show(std::vector<kit::msch_element>(kit::msch::MAX_ELEMENTS_SMALL, red_bar(0, 0)));
    p.drag(".tb-button[is_elem]", "[name='plan']", {40, 60});
    EXPECT_EQ(p.scheme().size(), kit::msch::MAX_ELEMENTS_SMALL);
    EXPECT_EQ(p.notes, std::vector<std::wstring>{kit::MSCH_LIMIT_TEXT});
}

TEST(plan, context_menu_offers_the_preview_states_of_a_banner)
{
    plan_page p;
    kit::msch_element banner = red_bar(50, 50);
    banner.set_type(K::banner);
    // The counter is zero-based while the captions start at 1: counter 2 marks child(2), the third
    // item, and choosing child(3) below stores 3.
    banner.set_state_counter(2);
    p.show({banner});
    p.window().click(p.plan, {60, 60});
    p.window().context_click(p.plan, {60, 60});
    hl::element menu = p.get("menu[name='plan_context_menu']");
    ASSERT_EQ(menu.children_count(), 4u);
    EXPECT_EQ(menu.child(0).text(), L"Состояние 1");
    EXPECT_TRUE(menu.child(2).has_attribute("active"));
    EXPECT_FALSE(menu.child(1).has_attribute("active"));
    EXPECT_EQ(p.window().popup(), menu);

    // Choosing an item by mouse shows that state and keeps the banner selected.
    p.window().click(menu.child(3), {5, 5});
    EXPECT_EQ(p.scheme()[0].state_counter(), 3u);
    EXPECT_EQ(p.window().popup(), hl::element()) << "the menu closed";
    EXPECT_EQ(p.get_value(".nav"), hl::value(1001));
    EXPECT_EQ(p.window().capture(), hl::element()) << "the canvas did not take the mouse";
    p.window().context_click(p.plan, {60, 60});
    EXPECT_TRUE(menu.child(3).has_attribute("active"));
    EXPECT_FALSE(menu.child(2).has_attribute("active"));
}

// Each bound module profile draws the element kinds of its own table, whichever profile asked first.
TEST(module_plan, drawers_follow_the_bound_profile)
{
    // The canonical kinds up to the channel parameter: no cyclogram stage, no command.
    static kit::channel_profile const fewer = [] {
        kit::channel_profile p = kit::test_profile;
        p.enums.element_kinds = p.enums.element_kinds.first(13);
        return p;
    }();
    auto const& all = kit::msch_plan_profile().drawers;
    // The full profile is asked first on purpose: a table kept from the first request would still
    // offer the command drawer inside the block below.
    EXPECT_NE(kit::module_plan_profile().drawers[K::command], nullptr);
    {
        // The guard binds the shorter profile until the end of this block; the checks after it
        // show that the former profile is back.
        kit::module_profile_guard bound(fewer);
        auto const& d = kit::module_plan_profile().drawers;
        EXPECT_EQ(d[K::command], nullptr);
        EXPECT_EQ(d[K::cyclestage], nullptr);
        EXPECT_EQ(d[K::chan_param], all[K::chan_param]);
        EXPECT_EQ(d[K::value], all[K::value]);
    }
    EXPECT_EQ(kit::module_plan_profile().drawers[K::command], all[K::command]);
    EXPECT_EQ(kit::module_plan_profile().drawers[K::cyclestage], all[K::cyclestage]);
}

} // namespace plan_test
