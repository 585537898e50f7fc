// The mimic-scheme page's property table: which rows an element shows, the edits it writes into
// the canvas's scheme, the edits it refuses, and the background picture.
#include "helpers.hpp"
#include "family46/pages/msch_editor.hpp"
#include "platform/win/file_dialog.hpp"
#include "family46/pages/msch_props.hpp"
#include "page_fixture.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan.hpp"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace k46_test {
namespace msch_page_test {

namespace {

namespace kit = ::korda46t;
using K = kit::msch_element_definition;
using kit::msch_element;

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 30, unsigned w = 40, unsigned h = 30)
{
    return scheme_element(kind, chan, left, top, w, h);
}

// Elements of scheme 1, in list order.
enum : unsigned { BAR, ICON_SENSOR, ICON_VALVE, BANNER, TREND, BUTTON, VALUE, CHAN_PARAM, GAUGE, COUNT };

// The constructor must push the elements in the order of the enumeration above, because select()
// and shown() use its names as positions in scheme 1. A new kind has to be put in both places,
// ahead of COUNT.
struct msch_page : ::testing::Test {
    korda46t dev;
    std::unique_ptr<list_page_driver> page;

    msch_page()
    {
        // Two outputs are enabled, channels 54 and 55, so a test can move an element from one
        // output to another.
        for (unsigned n : {0u, 1u}) {
            dev.outs()[n].set_enabled(true);
            dev.outs()[n].set_type(kit::out_type_definition::discrete);
        }
        dev.calcs()[0].set_sc(kit::scale(0, 100));
        dev.calcs()[0].set_posit(L"Pacxoд");
        dev.mschs().resize(2);
        kit::msch& s = dev.mschs()[0];
        s.push_back(make(K::bar, 30));
        msch_element sensor = make(K::icon, 10);
        sensor.set_icon(kit::msch_icon_definition::sensor);
        s.push_back(sensor);
        msch_element valve = make(K::icon, 54);
        valve.set_icon(kit::msch_icon_definition::valve);
        s.push_back(valve);
        s.push_back(make(K::banner, 54, 20, 30, 100, 40));
        msch_element trend = make(K::trend, 0, 0, 100, 240, 150);
        // A 0 in chans marks a line that is not in use, so this trend starts with its first line
        // alone. That one line is enough to make the page refuse a narrow width later on.
        trend.tr().chans = {31, 0, 0, 0};
        s.push_back(trend);
        msch_element button = make(K::button, 54, 150, 20, 60, 30);
        // The button starts with its move function on: the move group can then be edited, and a
        // change of type can be seen to switch it off.
        button.set_move_button(true);
        s.push_back(button);
        s.push_back(make(K::value, 30));
        s.push_back(make(K::chan_param, 30, 20, 300, 80, 20));
        s.push_back(make(K::gauge, 30, 100, 300, 60, 60));
        // The page is made last, when the channels and schemes are in place. A test that alters an
        // element directly in the document afterwards makes a new page, so that the canvas starts
        // from the altered element.
        page = std::make_unique<list_page_driver>(dev, "msch");
    }

    hl::element plan() const { return page->named("plan"); }
    // The canvas belongs to the behaviour attached to the plan element, so it is asked for with a
    // call that the behaviour answers by filling in its own pointer. It is the canvas, not the
    // document, that holds the edits while the scheme is on the page.
    kit::msch_canvas& canvas() const
    {
        kit::plan_call call(kit::PLAN_TAKE_SCHEME);
        plan().call_behavior_method(call);
        return call.behavior->canvas();
    }
    // The element as the canvas holds it now.
    msch_element const& shown(unsigned i) const { return canvas().scheme()[i]; }
    // List values pair a scheme with an element, both counted from 0. An element of -1 stands for
    // the scheme itself, which is how other tests select it.
    void select(unsigned i) const { page->select(kit::msch_item_value(0, int(i))); }
    hl::element props() const { return page->named("props"); }
    bool row_shown(std::string const& id) const { return props().find_first("#" + id).visible(); }
    hl::element field(std::string const& name) const { return page->named(name); }
    // The value goes in through the view as a user's choice, so the page's handlers run as they
    // would for a real edit. Setting the field's value alone would not test them.
    void choose(std::string const& name, int v) const { page->view().user_value(field(name), hl::value(v)); }
    void pick_color(std::string const& name, std::wstring const& text) const
    {
        page->view().user_value(field(name), hl::value(text));
    }
    void type(std::string const& name, std::wstring const& text) const { page->type(name, text); }
    void click(std::string const& name) const { page->click(name); }
};

struct rows_case {
    unsigned element;
    std::vector<std::string> shown, hidden;
};

TEST_F(msch_page, each_kind_shows_its_own_rows)
{
    // Each entry names rows that must be visible and rows that must not. The lists are samples and
    // not the full set for a kind, so a row missing from both is not checked here.
    rows_case const cases[] = {
        {BAR,
         {"msch_props_chans", "msch_props_pos_x", "msch_props_size_y", "msch_props_dir", "msch_props_bar",
          "msch_props_color", "msch_props_back_transp"},
         {"msch_props_icon", "msch_props_trend", "msch_props_back_img", "msch_props_banner_state1"}},
        {ICON_SENSOR,
         {"msch_props_icon", "msch_props_text", "msch_props_font"},
         {"msch_props_dir", "msch_props_status", "msch_props_invers", "msch_props_clockwise"}},
        {ICON_VALVE,
         {"msch_props_invers", "msch_props_status", "msch_props_dir"},
         {"msch_props_back_transp", "msch_props_banner_state1"}},
        {BANNER,
         {"msch_props_banner_state1", "msch_props_banner_state4", "msch_props_bs4_prop"},
         {"msch_props_color", "msch_props_font", "msch_props_back_transp"}},
        {TREND, {"msch_props_trend", "msch_props_size_x"}, {"msch_props_chans", "msch_props_color_limits"}},
        {BUTTON,
         {"msch_props_button_type", "msch_props_button_st2", "msch_props_move_num", "msch_props_block_chan",
          "msch_props_editable"},
         {"msch_props_color", "msch_props_edit"}},
        {VALUE, {"msch_props_edit", "msch_props_editable", "msch_props_digits"}, {"msch_props_button_type"}},
        {CHAN_PARAM, {"msch_chan_param_type", "msch_props_font"}, {"msch_props_edit"}},
    };
    for (rows_case const& c : cases) {
        select(c.element);
        SCOPED_TRACE(shown(c.element).name());
        for (auto const& id : c.shown)
            EXPECT_TRUE(row_shown(id)) << id;
        for (auto const& id : c.hidden)
            EXPECT_FALSE(row_shown(id)) << id;
    }
    // Two selected elements show the scheme's rows alone.
    canvas().select(int(BANNER), true);
    // The loop ended with CHAN_PARAM selected, and the call above adds BANNER to it, so two
    // elements are selected at this point.
    for (char const* id : {"msch_props_back_img", "msch_props_back_color", "msch_props_design_border"})
        EXPECT_TRUE(row_shown(id)) << id;
    for (char const* id : {"msch_props_pos_x", "msch_props_chans", "msch_props_banner_state1"})
        EXPECT_FALSE(row_shown(id)) << id;
}

TEST_F(msch_page, fields_show_the_element_and_follow_its_channel)
{
    select(VALUE);
    EXPECT_EQ(control_value(field("digits")).get(0), 5); // 7 stored, sign and point included
    EXPECT_EQ(control_value(field("pos_x")).get(0), 20);
    // A manual calculated channel is controllable: editing is offered, the rest waits for it.
    dev.calcs()[0].set_type(kit::calc_type_definition::hand);
    // The table takes its state from the channel when an element is selected. The channel was
    // changed behind the page's back, so the test leaves VALUE and comes back to have the fields
    // filled again.
    select(BAR);
    select(VALUE);
    EXPECT_FALSE(field("value_edit").get_state(hl::STATE_DISABLED));
    // These stay disabled because the element's own edit flag is still off, although the channel
    // now allows it.
    for (char const* name : {"value_ban_hand_edit", "value_ban_arrow_edit", "value_list_type", "block_chan"})
        EXPECT_TRUE(field(name).get_state(hl::STATE_DISABLED)) << name;
    // An icon on an input offers the sensor alone, on an output the three controllable pictures.
    select(ICON_SENSOR);
    // The menu is looked up from the root of the window, not among the properties. The same
    // element is read again after the next selection, so the page must refill this menu in place.
    hl::element icons = page->w->root().find_first("menu.popup[name='icon_type_menu']");
    EXPECT_EQ(options_of(icons), (std::vector<std::wstring>{L"1=Датчик/Индикатор"}));
    select(ICON_VALVE);
    EXPECT_EQ(options_of(icons), (std::vector<std::wstring>{L"0=Насос/Компрессор", L"2=Клапан", L"3=Вентилятор"}));
    // A banner on an output keeps the first two conditions and greys out the rest and the break.
    select(BANNER);
    auto caps = props().find_all("td[name='lim_cap1']");
    // The assertion stops the test before the captions are indexed, which would be out of range if
    // fewer were found.
    ASSERT_EQ(caps.size(), 8u);
    EXPECT_EQ(caps[0].text(), L"Сработал");
    EXPECT_EQ(caps[1].text(), L"Не сработал");
    EXPECT_TRUE(caps[2].get_state(hl::STATE_DISABLED));
    EXPECT_TRUE(field("break_bs1").get_state(hl::STATE_DISABLED));
}

// One edit of a field and what the element holds afterwards.
struct edit_case {
    // An edit gets the page as a parameter, so the table of cases can be written without capturing
    // the fixture. What it did is judged from the element in the canvas, not from the text left in
    // the field.
    char const* what;
    unsigned element;
    std::function<void(msch_page const&)> edit;
    std::function<bool(msch_element const&)> holds;
};

TEST_F(msch_page, edits_reach_the_element_at_once)
{
    using t = msch_page;
    // Some values change form on the way in. A typed #ff0000 is stored as 0x0000FF, red in the low
    // byte; font 2 is stored as 1, since fonts are shown from 1 and held from 0; the second
    // condition box sets bit 1, so lims becomes 2. A move group typed as 3 is held as 3.
    edit_case const cases[] = {
        {"colour", BAR, [](t const& p) { p.pick_color("color", L"#ff0000"); },
         [](msch_element const& e) { return e.color() == 0x0000FF; }},
        {"background", BAR, [](t const& p) { p.pick_color("back", L"#0000ff"); },
         [](msch_element const& e) { return e.back() == 0xFF0000; }},
        {"transparency", BAR, [](t const& p) { p.click("transp"); },
         [](msch_element const& e) { return !e.transparent(); }},
        {"direction", BAR, [](t const& p) { p.choose("dir", 2); },
         [](msch_element const& e) { return e.dir().value() == kit::msch_dir_definition::down; }},
        {"top", BAR, [](t const& p) { p.type("pos_y", L"200"); }, [](msch_element const& e) { return e.top() == 200; }},
        {"width", BAR, [](t const& p) { p.type("size_x", L"50"); },
         [](msch_element const& e) { return e.width() == 50; }},
        {"font", CHAN_PARAM, [](t const& p) { p.type("font", L"2"); },
         [](msch_element const& e) { return e.font() == 1; }},
        {"text", ICON_VALVE, [](t const& p) { p.type("text", L"A"); },
         [](msch_element const& e) { return e.text() == L"A"; }},
        {"name text", CHAN_PARAM,
         [](t const& p) {
             // The choice goes to another parameter and back, so that returning to the name is a
             // real change. The element's text is then taken from the channel's name.
             p.choose("chan_param", 1);
             p.choose("chan_param", 0);
         },
         [](msch_element const& e) { return e.text() == L"Pacxoд"; }},
        {"scale text", CHAN_PARAM, [](t const& p) { p.choose("chan_param", 2); },
         [](msch_element const& e) { return e.text() == L"0 : 100"; }},
        {"banner line", BANNER, [](t const& p) { p.type("text1_bs2", L"Авария"); },
         [](msch_element const& e) { return e.bitems()[1].text1 == L"Авария"; }},
        {"banner condition", BANNER,
         [](t const& p) { p.page->view().click(p.props().find_all("[name='lim_bs1']")[1]); },
         [](msch_element const& e) { return e.bitems()[0].lims == 2; }},
        {"banner colour", BANNER, [](t const& p) { p.pick_color("color_bs3", L"#00ff00"); },
         [](msch_element const& e) { return e.bitems()[2].color == 0x00FF00; }},
        {"trend line", TREND, [](t const& p) { p.choose("trend_chan2", 32); },
         [](msch_element const& e) { return e.tr().chans[1] == 32; }},
        {"trend colour", TREND, [](t const& p) { p.choose("trend_color1", 7); },
         [](msch_element const& e) { return e.tr().colors[0] == 7; }},
        {"legend", TREND, [](t const& p) { p.click("trend_legend"); },
         [](msch_element const& e) { return !e.tr().is_show_legend; }},
        {"button text", BUTTON, [](t const& p) { p.type("text_butt1", L"Start"); },
         [](msch_element const& e) { return e.text() == L"Start"; }},
        {"move group", BUTTON, [](t const& p) { p.type("move_num", L"3"); },
         [](msch_element const& e) { return e.butt_move_num() == 3; }},
        {"button type", BUTTON, [](t const& p) { p.choose("button_type", 1); },
         [](msch_element const& e) {
             // Turning the button into a checkbox must also drop the move function that the
             // constructor switched on.
             return e.button_type().value() == kit::msch_button_type_definition::checkbox && !e.move_button();
         }},
        {"gauge height widens it too", GAUGE, [](t const& p) { p.type("size_y", L"80"); },
         [](msch_element const& e) { return e.height() >= 80 && e.width() == e.height(); }},
    };
    // The cases share one page and nothing is undone between them, so an element carries the edits
    // of earlier cases. The change of button type therefore has to follow the move group, which
    // needs the move function still on.
    for (edit_case const& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.element);
        c.edit(*this);
        EXPECT_TRUE(c.holds(shown(c.element)));
    }
}

// A valve whose size the controller held apart from its look keeps it when its text is
// committed as it stands, on the page and in the document.
TEST_F(msch_page, a_text_committed_unchanged_keeps_a_held_size)
{
    // The size is set in the document together with the flag that marks it as held, and the page
    // is then made again. A text handler that fitted the valve to its look on every commit would
    // replace 30 x 20, even with the same "A" typed.
    msch_element& valve = dev.mschs()[0][ICON_VALVE];
    valve.set_text(L"A");
    valve.set_width(30);
    valve.set_height(20);
    valve.set_held_size(true);
    page = std::make_unique<list_page_driver>(dev, "msch");
    select(ICON_VALVE);
    type("text", L"A");
    EXPECT_EQ(shown(ICON_VALVE).width(), 30u);
    EXPECT_EQ(shown(ICON_VALVE).height(), 20u);
    EXPECT_TRUE(shown(ICON_VALVE).held_size());
    // Another page takes the scheme into the document.
    page->view().click(page->w->root().find_first("div[panel='params']"));
    EXPECT_EQ(dev.mschs()[0][ICON_VALVE].width(), 30u);
    EXPECT_TRUE(dev.mschs()[0][ICON_VALVE].held_size());
}

TEST_F(msch_page, refused_edits_leave_the_element_as_it_was)
{
    using t = msch_page;
    struct refused {
        char const* what;
        unsigned element;
        std::function<void(t const&)> edit;
    };
    // Each value breaks one limit. A left of 300 lies outside the 272-wide plan, and a width of
    // 200 is too narrow while the trend has a line in use. Typed font 5 would be held as 4, which
    // a value element takes in a later test but a channel parameter does not.
    refused const cases[] = {
        {"left beyond the plan", BAR, [](t const& p) { p.type("pos_x", L"300"); }},
        {"empty top", BAR, [](t const& p) { p.type("pos_y", L""); }},
        {"font above its maximum", CHAN_PARAM, [](t const& p) { p.type("font", L"5"); }},
        {"trend narrower than its lines", TREND, [](t const& p) { p.type("size_x", L"200"); }},
        {"move group above the mode's", BUTTON, [](t const& p) { p.type("move_num", L"9"); }},
    };
    for (refused const& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.element);
        // This has to be a copy: shown() returns a reference into the canvas's scheme, and
        // comparing that with itself after the edit would always succeed.
        msch_element const before = shown(c.element);
        c.edit(*this);
        EXPECT_TRUE(shown(c.element) == before);
    }
    // A tumbler with the large font takes no text of 19 characters.
    select(BUTTON);
    choose("button_type", 2);
    // The font is set straight on the canvas's element, past the page, so that the text is the
    // only thing typed. The button has had no text so far, which is why a refusal leaves it empty.
    canvas().edit_selected()->set_font(2);
    type("text_butt1", std::wstring(19, L'Ж'));
    EXPECT_EQ(shown(BUTTON).text(), L"");
}

TEST_F(msch_page, a_typed_box_is_fitted_while_the_field_keeps_the_typing)
{
    select(BAR);
    type("pos_x", L"250");
    // A left of 250 is inside the plan, so it is accepted, but the element would end at 290. It is
    // moved back to 272 - 40 = 232.
    EXPECT_EQ(shown(BAR).left(), 232); // 40 wide in a 272-wide plan
    EXPECT_EQ(page->text("pos_x"), L"250");
    // The field goes on showing what was typed, while oldvalue records what the element really
    // got.
    EXPECT_EQ(field("pos_x").get_attribute("oldvalue"), L"232");
    // With no trend line in use the narrow width is taken and fitted to the least.
    select(TREND);
    canvas().edit_selected()->tr().chans = {0, 0, 0, 0};
    // The lines were cleared directly in the canvas, so the trend is selected afresh before its
    // width is typed. The same 200 that is refused with a line in use is now taken and raised to
    // 220.
    select(BAR);
    select(TREND);
    type("size_x", L"200");
    EXPECT_EQ(shown(TREND).width(), 220u);
}

TEST_F(msch_page, channel_choices_turn_icons_and_font_sizes)
{
    select(ICON_SENSOR);
    // The sensor is not among the pictures offered for an output, so the move from input 10 to
    // output 55 has to replace it. The valve is among them and survives a change between outputs.
    choose("chans", 55); // an output: the sensor becomes a pump
    EXPECT_EQ(shown(ICON_SENSOR).icon().value(), kit::msch_icon_definition::pump);
    shown(ICON_SENSOR);
    select(ICON_VALVE);
    choose("chans", 55); // output to output: the valve stays
    EXPECT_EQ(shown(ICON_VALVE).icon().value(), kit::msch_icon_definition::valve);

    // The calculated channel must be a manual one for editing to be offered, and the element's
    // edit flag must be on before the list type can be chosen. Both are set directly, so VALUE is
    // selected again to bring the fields up to date.
    dev.calcs()[0].set_type(kit::calc_type_definition::hand);
    select(VALUE);
    canvas().edit_selected()->set_edit(true);
    canvas().edit_selected()->set_font(4);
    select(BAR);
    select(VALUE);
    // The held font 4 is shown as 5, counted from 1. Choosing the list of names then brings the
    // held font down to 2.
    EXPECT_EQ(page->text("font"), L"5");
    choose("value_list_type", kit::msch_list_type_definition::names);
    EXPECT_EQ(shown(VALUE).font(), 2);
    EXPECT_EQ(shown(VALUE).vitems().type.value(), kit::msch_list_type_definition::names);
}

TEST_F(msch_page, the_scheme_rows_edit_the_scheme_and_element_rows_need_an_element)
{
    page->select(kit::msch_item_value(0, -1));
    // With no element selected the table carries no type.
    EXPECT_FALSE(props().has_attribute("type"));
    pick_color("back_color", L"#00ff00");
    // This colour goes to the scheme itself and reads the same in either byte order, since only
    // the middle byte is set.
    EXPECT_EQ(canvas().scheme().color(), 0x00FF00u);
    click("frame_el");
    EXPECT_TRUE(canvas().frames(0));
    // A field of an element does nothing while none is selected.
    std::vector<msch_element> const before(&shown(0), &shown(0) + COUNT);
    type("pos_x", L"5");
    pick_color("color", L"#ff0000");
    // All nine elements are compared with the copies taken before typing, so an edit that landed
    // on some other element, such as the one selected last, would show as well.
    for (unsigned i = 0; i < COUNT; ++i)
        EXPECT_TRUE(shown(i) == before[i]) << i;
}

// A message about scheme 2 goes through the list like a click: the scheme shown before is written
// back, and a later pick writes the navigated scheme into its own slot only.
TEST(msch_navigation, a_message_then_a_pick_keeps_every_scheme)
{
    korda46t dev;
    dev.mschs().resize(3);
    // Scheme i gets i + 1 elements, so the sizes are 1, 2 and 3. A scheme written into another's
    // slot would then be seen by its size alone.
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned n = 0; n <= i; ++n)
            dev.mschs()[i].push_back(make(K::bar, 0, 10 * int(n)));
    list_page_driver page(dev, "msch");
    page.select(kit::msch_item_value(0, -1));
    using record = ::unit::validator::record;
    // The record points at the second scheme and gives the number 2, which counts from 1. The list
    // must therefore stand on scheme 1, element 1, both counted from 0.
    ASSERT_TRUE(page.w->ed->navigate(record(record::error, L"", &dev.mschs()[1], 2)));
    EXPECT_EQ(control_value(page.root().find_first(".nav")).get(0), kit::msch_item_value(1, 1));
    // Leaving the navigated scheme makes the page write it back. If the page still took the first
    // scheme for the current one, slot 0 would end up with two elements.
    page.select(kit::msch_item_value(2, -1));
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(dev.mschs()[i].size(), i + 1) << i;
}

// A PNG file of the plan's size: four grey stripes, or noise that no small memory takes.
std::filesystem::path write_picture(std::filesystem::path const& dir, char const* name, bool noisy,
                                    FREE_IMAGE_FORMAT format = FIF_PNG)
{
    FIBITMAP* bmp = FreeImage_Allocate(272, 452, 24);
    for (unsigned y = 0; y < 452; ++y) {
        // At 24 bits a pixel takes three bytes, hence the step of 3 * x along the row.
        BYTE* line = FreeImage_GetScanLine(bmp, int(y));
        for (unsigned x = 0; x < 272; ++x) {
            // The stripes are 68 pixels wide and have the values 0, 60, 120 and 180, which fit in
            // the first byte and leave the other two zero. The noise relies on unsigned arithmetic
            // wrapping at 32 bits; it changes all three bytes from pixel to pixel, so PNG can
            // hardly compress it.
            unsigned const v = noisy ? (x * 7919u + y * 104729u) * 2654435761u : (x / 68) * 60;
            line[3 * x] = BYTE(v), line[3 * x + 1] = BYTE(v >> 8), line[3 * x + 2] = BYTE(v >> 16);
        }
    }
    std::filesystem::path const p = dir / name;
    FreeImage_Save(format, bmp, p.c_str());
    // The bitmap is owned here and must be released by the library's own call once it has been
    // saved.
    FreeImage_Unload(bmp);
    return p;
}

TEST_F(msch_page, the_background_picture_is_loaded_removed_and_refused_when_too_large)
{
    // The process number in the folder's name keeps test programs running at the same time from
    // touching each other's pictures.
    std::filesystem::path const dir = std::filesystem::temp_directory_path() / ("msch-bg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path const small = write_picture(dir, "small.png", false);
    std::filesystem::path const large = write_picture(dir, "large.png", true);
    // The other schemes leave 4 KiB of the controller's background memory.
    dev.mschs().resize(3);
    // Together the two sizes make 0x4F000 bytes; with the 4 KiB left that is 0x50000, or 320 KiB.
    // The striped picture fits in what remains and the noisy one does not. Only the sizes matter,
    // so the bytes may be zeros.
    dev.mschs()[1].set_back(std::vector<std::uint8_t>(0x30000));
    dev.mschs()[2].set_back(std::vector<std::uint8_t>(0x1F000));
    ::kit::family46::msch_props& props = page->w->page<::kit::family46::msch_editor>("msch").props();
    page->select(kit::msch_item_value(0, -1));
    // The file buttons wait for the box that turns the background on, and saving waits further
    // until there is a picture to save.
    EXPECT_TRUE(field("browse_back_img").get_state(hl::STATE_DISABLED));
    click("use_back_img");
    EXPECT_FALSE(field("browse_back_img").get_state(hl::STATE_DISABLED));

    props.set_background(small.wstring());
    EXPECT_FALSE(canvas().scheme().back().empty());
    EXPECT_EQ(page->text("back_img"), small.wstring());
    EXPECT_FALSE(field("save_back_img").get_state(hl::STATE_DISABLED));
    // A copy is kept, because it is compared with the background after the refusal and again after
    // the picture has been removed and reloaded.
    std::vector<std::uint8_t> const loaded = canvas().scheme().back();

    // Too large: the message is shown and the picture before stays.
    std::wstring const shown_text = message_of([&] { props.set_background(large.wstring()); });
    EXPECT_NE(shown_text.find(L"Размер фонового изображения мнемосхемы превышен"), std::wstring::npos) << shown_text;
    EXPECT_EQ(canvas().scheme().back(), loaded);
    EXPECT_EQ(page->text("back_img"), small.wstring());

    // Unchecking removes the bytes; checking again reloads the file the path names.
    click("use_back_img");
    EXPECT_TRUE(canvas().scheme().back().empty());
    EXPECT_TRUE(field("save_back_img").get_state(hl::STATE_DISABLED));
    click("use_back_img");
    // Equal bytes show two things: the path outlived the removal, and loading the same file twice
    // gives the same picture.
    EXPECT_EQ(canvas().scheme().back(), loaded);

    std::filesystem::remove_all(dir);
}

TEST_F(msch_page, the_background_buttons_open_and_save_pictures_through_file_dialogs)
{
    std::filesystem::path const dir = std::filesystem::temp_directory_path() / ("msch-dlg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path const small = write_picture(dir, "small.png", false);
    // The returned path is not needed: the test types the bare file name into the dialog.
    write_picture(dir, "stripes.jpg", false, FIF_JPEG);
    ::kit::family46::msch_props& props = page->w->page<::kit::family46::msch_editor>("msch").props();
    page->select(kit::msch_item_value(0, -1));
    click("use_back_img");
    props.set_background(small.wstring());
    std::vector<std::uint8_t> const from_png = canvas().scheme().back();

    // The open dialog starts beside the picture shown and loads the one chosen.
    {
        wintest::user u;
        // The answers are lined up before the click that opens the dialog, and done() confirms
        // afterwards that they were used. The name has no folder, so the full path expected in
        // back_img can come out right only if the dialog opened in the picture's own folder.
        u.type(platform::win::file_dlg_name, L"stripes.jpg").click(platform::win::IDOK);
        click("browse_back_img");
        EXPECT_TRUE(u.done());
    }
    EXPECT_EQ(page->text("back_img"), (dir / "stripes.jpg").wstring());
    EXPECT_FALSE(canvas().scheme().back().empty());
    // The scheme must now hold bytes made from the JPEG; unchanged bytes would mean that only the
    // path had been replaced.
    EXPECT_NE(canvas().scheme().back(), from_png);

    // The save dialog writes the scheme's PNG bytes as they are.
    {
        wintest::user u;
        // The name is typed without an extension, and the file is then read as copy.png, so the
        // saving side has to add it.
        u.type(platform::win::file_dlg_name, L"copy").click(platform::win::IDOK);
        click("save_back_img");
        EXPECT_TRUE(u.done());
    }
    // Binary mode keeps the bytes as they are in the file, which the exact comparison below needs.
    std::ifstream in(dir / "copy.png", std::ios::binary);
    std::vector<std::uint8_t> const saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(saved, canvas().scheme().back());

    // A file that cannot be written (a link into no folder, which the dialog offers to replace)
    // is told, not passed over.
    std::filesystem::create_symlink("/nonexistent-ordik-folder/x.png", dir / "broken.png");
    std::wstring told;
    {
        wintest::user u;
        // The link itself exists, so the dialog first asks about replacing it and gets a yes. The
        // write then follows the link into a folder that does not exist and fails.
        u.type(platform::win::file_dlg_name, L"broken.png").click(platform::win::IDOK).click(platform::win::IDYES);
        // The text must be read while the message is still open, so this step stands ahead of the
        // click that closes it.
        u.then([&told](platform::win::HWND box) { told = box->element().find_first("p.text").text(); });
        u.click(platform::win::IDOK);
        click("save_back_img");
        EXPECT_TRUE(u.done());
    }
    EXPECT_NE(told.find(L"Не удалось сохранить фоновое изображение"), std::wstring::npos) << told;
    // Removing the folder deletes the link itself and does not follow it.
    std::filesystem::remove_all(dir);
}

} // namespace

} // namespace msch_page_test
} // namespace k46_test
