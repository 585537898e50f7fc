// The "Мнемосхемы" page of a КОРДА-77.ЛМ configuration: its toolbar of twelve kinds with the analog
// kinds offered by the configuration, the scheme limits of both layouts, deleting and pasting
// schemes, and the property edits where this module has its own rules (icon kinds by channel and
// firmware, the alarm panel jump, fans, the value element's rows, the background picture).
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/msch_props.hpp"
#include "page_fixture.hpp"
#include "platform/win/file_dialog.hpp"
#include "widgets/msch_canvas.hpp"
#include "widgets/plan.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace k77lm_test {
namespace msch_page_test {

namespace {

using K = msch_element_definition;
using I = msch_icon_definition;
using kit::family46::msch_editor;

enum : unsigned {
    CONTACT = 0,      // an internal board's contact input
    EXT_ANALOG = 98,  // external channel В01
    SIGNAL = 122,     // Выход W1.01
    REGULATION = 123, // Выход W1.02
};

msch_element make(K::value_type kind, unsigned chan, int left = 20, int top = 30, unsigned w = 60, unsigned h = 30)
{
    msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// Elements of scheme 1, in list order.
enum : unsigned { ICON, BUTTON, FAN, GAUGE, PARAM, VALUE, VALVE, BANNER };

korda77lm configured(modif::version const& ver = v1_2)
{
    korda77lm d;
    modif m = d.mod();
    m.set_ver(ver);
    m.set_ex_boards(1);
    d.set_mod(m);
    for (unsigned i : {0u, 1u}) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_type(out_type_definition::discrete);
    }
    d.exts()[0].set_enabled(true);
    d.exts()[0].set_sc(scale(0, 100));
    d.mschs().resize(2);
    msch& s = d.mschs()[0];
    msch_element icon = make(K::icon, CONTACT, 20, 20, 30, 30);
    icon.set_icon(I::sensor);
    s.push_back(icon);
    msch_element button = make(K::button, SIGNAL, 150, 20, 60, 30);
    button.set_move_button(true);
    button.set_butt_move_num(5);
    s.push_back(button);
    msch_element fan = make(K::icon, SIGNAL, 20, 100, 32, 32);
    fan.set_icon(I::fan);
    fan.set_transparent(true);
    s.push_back(fan);
    s.push_back(make(K::gauge, EXT_ANALOG, 100, 100, 60, 60));
    s.push_back(make(K::chan_param, EXT_ANALOG, 20, 300, 80, 20));
    msch_element value = make(K::value, EXT_ANALOG, 150, 300);
    value.set_digits(6);
    s.push_back(value);
    msch_element valve = make(K::icon, SIGNAL, 200, 200, 23, 29);
    valve.set_icon(I::valve);
    s.push_back(valve);
    msch_element banner = make(K::banner, EXT_ANALOG, 150, 150, 100, 40);
    banner.set_state_counter(2);
    s.push_back(banner);
    return d;
}

struct msch_page : ::testing::Test {
    korda77lm dev = configured();
    std::unique_ptr<page_driver> page = std::make_unique<page_driver>(dev, "msch");

    void reopen() { page = std::make_unique<page_driver>(dev, "msch"); }
    msch_editor& editor() const { return page->w.page<msch_editor>("msch"); }
    msch_canvas& canvas() const
    {
        plan_call call(PLAN_TAKE_SCHEME);
        page->named("plan").call_behavior_method(call);
        return call.behavior->canvas();
    }
    msch_element const& shown(unsigned i) const { return canvas().scheme()[i]; }
    void select(unsigned i) const { page->select(msch_item_value(0, int(i))); }
    hl::element field(std::string const& name) const { return page->named(name); }
    bool disabled(std::string const& name) const { return page_driver::disabled(field(name)); }
    int number(std::string const& name) const { return control_value(field(name)).get(0); }
    hl::element menu_of(std::string const& name) const
    {
        return page->w.root().find_first(field(name).get_attribute("menu"));
    }
    // The menu's options as "title" or "title (disabled)".
    std::vector<std::wstring> options(std::string const& name) const
    {
        std::vector<std::wstring> out;
        for (hl::element const& o : menu_of(name).find_all("option"))
            out.push_back(o.text() + (o.has_attribute("disabled") ? L" (disabled)" : L""));
        return out;
    }
};

// Twelve element buttons, 1 to 13 without the trend's 7; the bar, complex bar and gauge only while
// an analog input module or an enabled analog external channel exists.
TEST(korda77lm_msch_toolbar, the_analog_kinds_follow_the_configuration)
{
    struct config_case {
        char const* what;
        unsigned ext_module;
        bool ext_enabled;
        bool ext_analog;
        bool analog_kinds;
    } const cases[] = {
        {"nothing analog", 0, false, true, false},
        {"a discrete expansion module", 1, false, true, false},
        {"an analog expansion module", 5, false, true, true},
        {"a disabled analog external channel", 0, false, true, false},
        {"an enabled discrete external channel", 0, true, false, false},
        {"an enabled analog external channel", 0, true, true, true},
    };
    for (auto const& k : cases) {
        SCOPED_TRACE(k.what);
        korda77lm d;
        modif m = d.mod();
        m.set_ext_inp(0, ext_kind(k.ext_module));
        d.set_mod(m);
        d.exts()[0].set_enabled(k.ext_enabled);
        d.exts()[0].set_type(k.ext_analog ? extern_chan_type_definition::analog
                                          : extern_chan_type_definition::discrete);
        page_driver p(d, "msch");
        std::vector<hl::element> const buttons = p.find("[name='msch_toolbar']").find_all(".tb-button[kind='element']");
        std::vector<int> values;
        for (hl::element const& b : buttons) {
            int const v = b.get_attribute_int("value", -1);
            values.push_back(v);
            bool const analog = v == 4 || v == 5 || v == 9;
            EXPECT_EQ(page_driver::disabled(b), analog && !k.analog_kinds) << v;
        }
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}));
        EXPECT_EQ(buttons.back().find_first("img").get_attribute("src"), L"res:msch_command.png");
    }
}

// The plan's context menu offers the preview states of a button and a fan, two each, the shown
// one marked; choosing one shows it. A sensor icon has no states to offer.
TEST_F(msch_page, the_context_menu_of_states)
{
    struct menu_case {
        unsigned element;
        hl::point at;
        unsigned states;
    } const cases[] = {{BUTTON, {160, 30}, 2}, {FAN, {30, 110}, 2}, {BANNER, {160, 160}, 4}, {ICON, {25, 25}, 0}};
    hl::element const plan = field("plan");
    hl::element const menu = page->w.root().find_first("menu.popup[name='plan_context_menu']");
    for (auto const& k : cases) {
        SCOPED_TRACE(k.element);
        select(k.element);
        unsigned const before = shown(k.element).state_counter();
        page->view().context_click(plan, k.at);
        if (k.states == 0) {
            EXPECT_FALSE(page->view().popup() == menu);
            continue;
        }
        ASSERT_TRUE(page->view().popup() == menu);
        ASSERT_EQ(menu.children_count(), k.states);
        for (unsigned i = 0; i < k.states; ++i) {
            EXPECT_EQ(menu.child(i).text(), L"Состояние " + std::to_wstring(i + 1));
            EXPECT_EQ(menu.child(i).has_attribute("active"), i == before);
        }
        page->view().click(menu.child(k.states - 1), {5, 5});
        EXPECT_EQ(shown(k.element).state_counter(), k.states - 1);
    }
}

// The channel menu by the element's kind: analog kinds list analog channels only and no outputs,
// icons discrete inputs and the outputs, stages the twenty stages.
TEST_F(msch_page, the_channel_menu_by_kind)
{
    dev.mschs()[0].push_back(make(K::cyclestage, 0, 0, 400, 100, 40));
    reopen();
    unsigned const STAGE = BANNER + 1;
    struct menu_case {
        unsigned element;
        std::vector<std::wstring> captions;
        std::vector<int> offered, left_out;
    } const cases[] = {
        {GAUGE, {L"Входы", L"Внешние каналы", L"Выходы"}, {int(EXT_ANALOG)}, {int(CONTACT), int(SIGNAL)}},
        {ICON,
         {L"Входы", L"Внешние каналы", L"Выходы"},
         {int(CONTACT), int(SIGNAL), int(REGULATION)},
         {int(EXT_ANALOG)}},
        {BANNER, {L"Входы", L"Внешние каналы", L"Выходы"}, {int(CONTACT), int(EXT_ANALOG), int(SIGNAL)}, {}},
        {STAGE, {L"Стадии"}, {0, 19}, {20}},
    };
    hl::element const menu = page->w.root().find_first("menu.popup[name='chan_list']");
    for (auto const& k : cases) {
        SCOPED_TRACE(k.element);
        select(k.element);
        std::vector<std::wstring> captions;
        for (hl::element const& c : menu.find_all("caption"))
            captions.push_back(c.text());
        EXPECT_EQ(captions, k.captions);
        for (int v : k.offered)
            EXPECT_TRUE(menu.find_first("option[value='" + std::to_string(v) + "']")) << v;
        for (int v : k.left_out)
            EXPECT_FALSE(menu.find_first("option[value='" + std::to_string(v) + "']")) << v;
    }
    EXPECT_EQ(menu.find_all("option").size(), 20u);
}

// Four schemes on the large layout, eight on the normal one; adding keeps the shown scheme's edits.
TEST_F(msch_page, schemes_are_added_up_to_the_layout_limit)
{
    for (bool large : {true, false}) {
        SCOPED_TRACE(large ? "large" : "normal");
        general g = dev.gen();
        g.set_double_msch(large);
        dev.set_gen(g);
        dev.mschs().resize(4);
        reopen();
        select(ICON);
        page->type("pos", L"Котельная");
        unsigned const limit = large ? 4 : 8;
        for (unsigned i = 0; i < 6; ++i)
            page->click("add_msch_butt");
        EXPECT_EQ(dev.mschs().size(), limit);
        EXPECT_EQ(page->root().find_all("#msch_nav > option").size(), limit);
        msch named;
        named.set_pos(L"Котельная");
        EXPECT_EQ(dev.mschs()[0].pos(), large ? std::wstring() : named.pos());
    }
}

TEST_F(msch_page, deleting_the_only_scheme_hides_the_editor)
{
    dev.mschs().resize(1);
    reopen();
    page->select(msch_item_value(0, -1));
    std::vector<std::wstring> const asked = answer_boxes([&] { page->click("del_msch_butt"); }, {platform::win::IDYES});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(L"Удалить Мнемосхему 1 ?"), std::wstring::npos) << utf8(asked[0]);
    EXPECT_EQ(dev.mschs().size(), 0u);
    EXPECT_TRUE(page->root().find_all("#msch_nav > option").empty());
    EXPECT_EQ(page->find(".editor").get_style_attribute("display"), L"none");
}

// A pasted scheme is the page's until applied: the model keeps its own, the page differs.
TEST_F(msch_page, a_pasted_scheme_reaches_the_model_when_applied)
{
    page->select(msch_item_value(1, -1));
    ASSERT_TRUE(editor().can_paste(dev.mschs()[0]));
    editor().paste(dev.mschs()[0]);
    EXPECT_EQ(dev.mschs()[1].size(), 0u);
    EXPECT_TRUE(editor().is_modified());
    EXPECT_EQ(canvas().selection(), std::vector<unsigned>{0});
    EXPECT_EQ(field("props").get_attribute("type"), L"icon");
    page->w.ed->commit();
    EXPECT_EQ(dev.mschs()[1].size(), dev.mschs()[0].size());
    EXPECT_EQ(dev.mschs()[1].num(), 1u);
    EXPECT_FALSE(editor().is_modified());
}

// An icon on an input is a sensor; bound to an output it offers pump, valve and fan (the fan
// from firmware 1.01) and becomes a pump; between outputs it keeps its kind.
TEST_F(msch_page, icon_kinds_follow_the_channel_and_the_firmware)
{
    select(ICON);
    EXPECT_EQ(options("icon"), std::vector<std::wstring>{L"Датчик/Индикатор"});
    EXPECT_TRUE(disabled("dir"));
    page->choose("chans", int(SIGNAL));
    EXPECT_EQ(shown(ICON).icon().value(), I::pump);
    EXPECT_EQ(options("icon"), (std::vector<std::wstring>{L"Насос/Компрессор", L"Клапан", L"Вентилятор"}));
    EXPECT_FALSE(disabled("dir"));
    page->choose("icon", int(I::valve));
    page->choose("chans", int(REGULATION));
    EXPECT_EQ(shown(ICON).icon().value(), I::valve);
    page->choose("chans", int(CONTACT));
    EXPECT_EQ(shown(ICON).icon().value(), I::sensor);

    dev = configured(v1_0);
    reopen();
    select(FAN);
    EXPECT_EQ(options("icon"), (std::vector<std::wstring>{L"Насос/Компрессор", L"Клапан", L"Вентилятор (disabled)"}));
}

// The alarm panel has one group: choosing it resets group 5 to 1 and disables the group field.
TEST_F(msch_page, the_alarm_panel_jump_has_one_group)
{
    select(BUTTON);
    EXPECT_EQ(options("move_mode"), (std::vector<std::wstring>{L"Мнемосхемы", L"Панель сигнализации"}));
    EXPECT_EQ(number("move_num"), 5);
    EXPECT_FALSE(disabled("move_num"));
    EXPECT_EQ(field("move_num").get_attribute("maxvalue"), L"8");
    page->choose("move_mode", int(msch_button_move_mode_definition::alarm));
    EXPECT_EQ(shown(BUTTON).butt_move_mode().value(), msch_button_move_mode_definition::alarm);
    EXPECT_EQ(shown(BUTTON).butt_move_num(), 1u);
    EXPECT_EQ(number("move_num"), 1);
    EXPECT_TRUE(disabled("move_num"));
    // Shown again the same.
    select(ICON);
    select(BUTTON);
    EXPECT_TRUE(disabled("move_num"));
    EXPECT_EQ(field("move_num").get_attribute("maxvalue"), L"1");
}

// A fan's two states take the priority groups' backgrounds, enabled while it is not transparent;
// a valve's transparency box is off limits and its background is the valve sign's colour.
TEST_F(msch_page, fan_and_valve_rows)
{
    select(FAN);
    for (char const* back : {"back_bs1", "back_bs2", "back_bs3", "back_bs4"})
        EXPECT_TRUE(disabled(back)) << back;
    page->click("transp");
    EXPECT_FALSE(shown(FAN).transparent());
    for (char const* back : {"back_bs1", "back_bs2", "back_bs3", "back_bs4"})
        EXPECT_FALSE(disabled(back)) << back;
    EXPECT_EQ(field("font_size_caption").text(), L"Размер");
    EXPECT_EQ(field("bs_cap1").text(), L"Состояние статическое");

    select(VALVE);
    EXPECT_TRUE(disabled("transp"));
    EXPECT_FALSE(disabled("back"));
    EXPECT_EQ(field("back_caption").text(), L"Цвет знака клапана");
}

// Edits the element fit corrects or the field refuses: a gauge's height carries its width along,
// a position beyond the plan is ignored, the scale parameter writes the channel's scale as text.
TEST_F(msch_page, box_and_parameter_edits)
{
    select(GAUGE);
    EXPECT_TRUE(disabled("size_x"));
    page->type("size_y", L"80");
    EXPECT_EQ(shown(GAUGE).height(), 80u);
    EXPECT_EQ(shown(GAUGE).width(), 80u);
    EXPECT_EQ(number("size_x"), 80);
    page->type("pos_x", L"300");
    EXPECT_EQ(shown(GAUGE).left(), 100);

    select(PARAM);
    page->choose("chan_param", int(msch_chan_param_type_definition::scale));
    EXPECT_EQ(shown(PARAM).text(), L"0 : 100");

    // A banner's text widens it past its stored width, and the width field follows.
    select(BANNER);
    page->type("text1_bs1", L"Аварийный останов");
    EXPECT_EQ(shown(BANNER).width(), 17u * 6 + 8);
    EXPECT_EQ(number("size_x"), 17 * 6 + 8);
}

// The value element shows its control and blocking rows, not the family's list and hand rows;
// its digits field shows the stored count less two.
TEST_F(msch_page, the_value_element_rows)
{
    select(VALUE);
    EXPECT_FALSE(field("value_list_type"));
    EXPECT_FALSE(field("value_ban_hand_edit"));
    EXPECT_TRUE(page->find("#msch_props_editable").visible());
    EXPECT_TRUE(page->find("#msch_props_block_chan").visible());
    EXPECT_EQ(number("digits"), 4);
    EXPECT_TRUE(disabled("size_x"));
}

// A picture 272 x 452 in a 24-bit BMP file, in vertical stripes.
std::filesystem::path write_bmp(std::filesystem::path const& dir)
{
    unsigned const w = 272, h = 452, row = w * 3, size = 54 + row * h;
    std::vector<std::uint8_t> b(size);
    auto put = [&b](unsigned at, unsigned v, unsigned n) {
        for (unsigned i = 0; i < n; ++i)
            b[at + i] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, w, 4), put(22, h, 4), put(26, 1, 2), put(28, 24, 2);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            put(54 + y * row + 3 * x, (x / 68) % 2 ? 0xFFFFFF : 0x0000FF, 3);
    std::filesystem::path const p = dir / "stripes.bmp";
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<char const*>(b.data()), std::streamsize(b.size()));
    return p;
}

// The background picture: loaded and removed with the box, which turns the path, browse, save
// and scheme colour rows; a picture saved where no file can be written is told.
TEST_F(msch_page, the_background_picture_rows_and_saving)
{
    std::filesystem::path const dir = std::filesystem::temp_directory_path() / ("k77lm-bg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path const picture = write_bmp(dir);
    page->select(msch_item_value(0, -1));
    for (char const* f : {"back_img", "browse_back_img", "save_back_img"})
        EXPECT_TRUE(disabled(f)) << f;
    EXPECT_FALSE(disabled("back_color"));

    page->click("use_back_img");
    editor().props().set_background(picture.wstring());
    ASSERT_FALSE(canvas().scheme().back().empty());
    for (char const* f : {"back_img", "browse_back_img", "save_back_img"})
        EXPECT_FALSE(disabled(f)) << f;
    EXPECT_TRUE(disabled("back_color"));
    page->w.ed->commit();
    EXPECT_EQ(dev.mschs()[0].back(), canvas().scheme().back());

    std::filesystem::create_symlink("/nonexistent-ordik-folder/x.png", dir / "broken.png");
    std::wstring told;
    {
        wintest::user u;
        u.type(platform::win::file_dlg_name, L"broken.png").click(platform::win::IDOK).click(platform::win::IDYES);
        u.then([&told](platform::win::HWND box) { told = box->element().find_first("p.text").text(); });
        u.click(platform::win::IDOK);
        page->click("save_back_img");
        EXPECT_TRUE(u.done());
    }
    EXPECT_NE(told.find(L"Не удалось сохранить фоновое изображение"), std::wstring::npos) << utf8(told);

    page->click("use_back_img");
    EXPECT_TRUE(canvas().scheme().back().empty());
    for (char const* f : {"back_img", "browse_back_img", "save_back_img"})
        EXPECT_TRUE(disabled(f)) << f;
    EXPECT_FALSE(disabled("back_color"));
    std::filesystem::remove_all(dir);
}

} // namespace

} // namespace msch_page_test
} // namespace k77lm_test
