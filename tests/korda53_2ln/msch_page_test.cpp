// The mimic-scheme page: the scheme list and its limits, the toolbar by firmware, the clear and
// delete questions, navigation to an element, and the property table's rows and edits.
#include "control_helpers.hpp"
#include "msch_helpers.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/general.hpp"
#include "family53/pages/msch_editor.hpp"
#include "family53/regulators.hpp"
#include "kit/picture_files.hpp"
#include "page_fixture.hpp"
#include "platform/win/file_dialog.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace msch_page_test {

namespace {

namespace win = platform::win;
using ::kit::is_checked;
using ::kit::msch_item_value;
using ::kit::family53::msch_editor;
using element = msch::element;
using K = msch_element_definition;

element make(K::value_type kind, unsigned chan, int left = 20, int top = 30, unsigned w = 40, unsigned h = 30)
{
    return scheme_element(kind, chan, left, top, w, h);
}

void set_doubled(korda53_2ln& d, bool on)
{
    general g = d.gen();
    g.set_double_msch(on);
    d.set_gen(g);
}

// Elements of scheme 1, in list order.
enum : unsigned { BAR, BANNER, TREND, GAUGE, CONTROL, ICON };

struct msch_page : page_driver {
    explicit msch_page(korda53_2ln& d) : page_driver(d, "msch") {}

    msch_editor& page() const { return w.page<msch_editor>("msch"); }
    msch_canvas& canvas() const { return page().plan()->canvas(); }
    element const& shown(unsigned i) const { return canvas().scheme()[i]; }
    void select_element(int scheme, int e) const { select(msch_item_value(scheme, e)); }
    hl::element props() const { return named("props"); }
    bool row_shown(std::string const& id) const { return props().find_first("#" + id).visible(); }
    int nav_value() const { return find(".nav").get_value().get(-1); }
    std::vector<int> scheme_options() const
    {
        std::vector<int> v;
        for (hl::element o : root().find_all(".nav > option"))
            v.push_back(o.get_attribute_int("value", -1));
        return v;
    }
};

// One scheme of a bar, a banner, a trend, a gauge, a regulator faceplate and an icon.
korda53_2ln one_scheme()
{
    korda53_2ln d;
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    s.push_back(make(K::bar, 0));
    element banner = make(K::banner, 0, 200, 30, 100, 40);
    banner.set_limits(0b101);
    s.push_back(banner);
    s.push_back(make(K::trend, 0, 0, 200, 280, 150));
    s.push_back(make(K::gauge, 0, 400, 200, 40, 60));
    s.push_back(make(K::control, 0, 300, 100));
    s.push_back(make(K::icon, 48, 500, 30));
    return d;
}

} // namespace

// The add button grows the list up to the mode's limit and never cuts a longer list.
TEST(k53_msch_page, adding_stops_at_the_limit_of_the_mode)
{
    struct case_ {
        bool doubled;
        unsigned before, after, listed;
    };
    for (auto [doubled, before, after, listed] : {case_{false, 7, 8, 8}, case_{false, 8, 8, 8}, case_{true, 3, 4, 4},
                                                  case_{true, 4, 4, 4}, case_{true, 6, 6, 4}}) {
        korda53_2ln d;
        set_doubled(d, doubled);
        d.mschs().resize(before);
        msch_page p(d);
        p.click("add_msch_butt");
        EXPECT_EQ(d.mschs().size(), after) << doubled << " " << before;
        EXPECT_EQ(p.scheme_options().size(), listed) << doubled << " " << before;
    }
}

// Deleting asks first; the scheme shown afterwards is the one now in the place, or the one before
// when the last went; deleting the only one hides the editing area.
TEST(k53_msch_page, deleting_a_scheme)
{
    struct case_ {
        unsigned count, deleted;
        int shown; // -1: nothing
    };
    for (auto [count, deleted, shown] : {case_{3, 2, 1}, case_{3, 0, 0}, case_{1, 0, -1}}) {
        korda53_2ln d;
        d.mschs().resize(count);
        for (unsigned i = 0; i < count; ++i)
            d.mschs()[i].set_pos(L"схема " + std::to_wstring(i + 1));
        msch_page p(d);
        p.select_element(int(deleted), -1);
        auto texts = answer_boxes([&] { p.click("del_msch_butt"); }, {win::IDNO});
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"Удалить мнемосхему?"), std::wstring::npos);
        EXPECT_EQ(d.mschs().size(), count);
        answer_boxes([&] { p.click("del_msch_butt"); }, {win::IDYES});
        ASSERT_EQ(d.mschs().size(), count - 1);
        EXPECT_EQ(p.scheme_options().size(), count - 1);
        if (shown < 0) {
            EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
            continue;
        }
        EXPECT_EQ(p.nav_value(), msch_item_value(shown, -1));
        EXPECT_EQ(p.text("pos"), d.mschs()[unsigned(shown)].pos());
        EXPECT_EQ(d.mschs()[1].name(), L"Мнемосхема 2");
    }
}

// Firmware 1.05 offers six element kinds, 1.06 all eight; layer and alignment buttons follow.
TEST(k53_msch_page, toolbar_by_firmware)
{
    for (auto [v, kinds] :
         {std::pair{::korda53_2ln::firmware::v1_05, 6u}, std::pair{::korda53_2ln::firmware::v1_06, 8u}}) {
        korda53_2ln d = of_version(v);
        d.mschs().resize(1);
        msch_page p(d);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] .tb-button[kind='element'][is_elem]").size(), kinds);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] .tb-button[kind='zorder']").size(), 4u);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] .tb-button[kind='align']").size(), 12u);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] img[src='res:msch_trend.png']").size(),
                  kinds == 8 ? 1u : 0u);
    }
}

// "Очистить" asks; yes empties the canvas, and the model keeps its elements until the tab is left.
TEST(k53_msch_page, clearing_reaches_the_model_on_commit)
{
    korda53_2ln d = one_scheme();
    msch_page p(d);
    p.select_element(0, -1);
    answer_boxes([&] { p.click("clear"); }, {win::IDNO});
    EXPECT_EQ(p.canvas().scheme().size(), 6u);
    auto texts = answer_boxes([&] { p.click("clear"); }, {win::IDYES});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Удалить все элементы на мнемосхеме?"), std::wstring::npos);
    EXPECT_EQ(p.canvas().scheme().size(), 0u);
    EXPECT_EQ(d.mschs()[0].size(), 6u);
    EXPECT_TRUE(p.page().is_modified());
    p.w.show("params");
    EXPECT_EQ(d.mschs()[0].size(), 0u);
}

// An element entry shows its scheme with the element selected; a validation message about the
// third element of scheme 2 does the same and puts the list on 2003.
TEST(k53_msch_page, list_entries_and_messages_select_elements)
{
    korda53_2ln d = one_scheme();
    d.mschs().resize(2);
    d.mschs()[1] = d.mschs()[0];
    msch_page p(d);
    p.select_element(0, int(TREND));
    EXPECT_EQ(p.canvas().selection(), std::vector<unsigned>{TREND});
    p.select_element(0, -1);
    EXPECT_TRUE(p.canvas().selection().empty());

    unit::validator::record const r(unit::validator::record::error, L"", &d.mschs()[1], 3);
    EXPECT_TRUE(p.page().navigate(r));
    EXPECT_EQ(p.nav_value(), 2003);
    EXPECT_EQ(p.canvas().scheme_index(), 1);
    EXPECT_EQ(p.canvas().selection(), std::vector<unsigned>{2});
}

// An edit on the canvas goes with the scheme when another scheme is shown, by the list or by a
// validation message, and is there when the scheme comes back.
TEST(k53_msch_page, canvas_edits_survive_going_to_another_scheme_and_back)
{
    korda53_2ln d = one_scheme();
    d.mschs().resize(2);
    d.mschs()[1] = d.mschs()[0];
    msch_page p(d);
    using record = unit::validator::record;

    p.select_element(0, int(GAUGE));
    p.type("size_y", L"80");
    p.select_element(1, -1);
    EXPECT_EQ(d.mschs()[0][GAUGE].height(), 80u);
    p.select_element(0, int(GAUGE));
    EXPECT_EQ(p.shown(GAUGE).height(), 80u);

    p.type("size_y", L"90");
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &d.mschs()[1], 3)));
    EXPECT_EQ(p.canvas().scheme_index(), 1);
    EXPECT_EQ(d.mschs()[0][GAUGE].height(), 90u);
    p.select_element(1, int(BAR));
    p.type("size_x", L"70");
    // A message about another element of the scheme shown keeps the edit too.
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &d.mschs()[1], int(TREND) + 1)));
    EXPECT_EQ(p.shown(BAR).width(), 70u);
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &d.mschs()[0], int(GAUGE) + 1)));
    EXPECT_EQ(p.canvas().scheme_index(), 0);
    EXPECT_EQ(p.shown(GAUGE).height(), 90u);
    EXPECT_EQ(d.mschs()[1][BAR].width(), 70u);
    EXPECT_FALSE(p.page().is_modified());
}

// A pasted scheme waits on the canvas; the commit puts it at the chosen index.
TEST(k53_msch_page, a_pasted_scheme_lands_at_the_chosen_index_when_applied)
{
    korda53_2ln d = one_scheme();
    d.mschs()[0].set_pos(L"Котел");
    d.mschs().resize(3);
    d.mschs()[1].push_back(make(K::value, 0));
    msch const first = d.mschs()[0], second = d.mschs()[1];
    msch_page p(d);
    p.select_element(0, -1);
    std::unique_ptr<unit> const copied = p.page().copy();
    p.select_element(2, -1);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    EXPECT_EQ(p.nav_value(), 3000);
    EXPECT_EQ(p.canvas().scheme().size(), 6u);
    EXPECT_EQ(p.canvas().selection(), std::vector<unsigned>{0});
    EXPECT_EQ(p.text("pos"), unit::korstr(L"Котел"));
    EXPECT_EQ(p.find(".caption").get_value().to_string(), d.mschs()[2].name());
    EXPECT_EQ(p.canvas().scheme_index(), 2);
    EXPECT_EQ(d.mschs()[2].size(), 0u) << "the model waits for the commit";
    EXPECT_TRUE(p.page().is_modified());

    p.w.show("params");
    ASSERT_EQ(d.mschs().size(), 3u);
    EXPECT_EQ(d.mschs()[2].size(), 6u);
    EXPECT_EQ(d.mschs()[2].pos(), unit::korstr(L"Котел"));
    EXPECT_EQ(d.mschs()[2].num(), 2u);
    EXPECT_TRUE(d.mschs()[0] == first);
    EXPECT_TRUE(d.mschs()[1] == second);
}

// After a message about scheme 2 a pick of scheme 3 writes no scheme over another.
TEST(k53_msch_page, a_message_then_a_pick_keeps_every_scheme)
{
    korda53_2ln d;
    d.mschs().resize(3);
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned n = 0; n <= i; ++n)
            d.mschs()[i].push_back(make(K::bar, 0, 10 * int(n)));
    msch_page p(d);
    p.select_element(0, -1);
    EXPECT_TRUE(p.page().navigate(unit::validator::record(unit::validator::record::error, L"", &d.mschs()[1], 2)));
    p.select_element(2, -1);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(d.mschs()[i].size(), i + 1) << i;
}

// Rows follow the kind shown; several or no elements show the scheme's rows.
TEST(k53_msch_page, each_kind_shows_its_rows)
{
    korda53_2ln d = one_scheme();
    msch_page p(d);
    struct case_ {
        unsigned element;
        std::vector<std::string> shown, hidden;
    };
    case_ const cases[] = {
        {BAR,
         {"msch_props_chans", "msch_props_size_x", "msch_props_dir", "msch_props_bar"},
         {"msch_props_font", "msch_props_trend", "msch_props_back_img"}},
        {BANNER,
         {"msch_props_text", "msch_props_limits", "msch_props_status", "msch_props_font"},
         {"msch_props_dir", "msch_props_bar"}},
        {TREND, {"msch_props_trend", "msch_props_size_y"}, {"msch_props_chans", "msch_props_limits"}},
        {CONTROL, {"msch_props_chans", "msch_props_font", "msch_props_edit"}, {"msch_props_size_x"}},
        {ICON, {"msch_props_icon", "msch_props_invers", "msch_props_dir", "msch_props_text"}, {"msch_props_size_x"}},
    };
    for (auto const& c : cases) {
        p.select_element(0, int(c.element));
        SCOPED_TRACE(p.shown(c.element).name());
        for (auto const& id : c.shown)
            EXPECT_TRUE(p.row_shown(id)) << id;
        for (auto const& id : c.hidden)
            EXPECT_FALSE(p.row_shown(id)) << id;
    }
    // An icon on a contact: its kind, direction, state and valve rows are there but disabled.
    for (char const* f : {"icon", "dir", "status", "invers"})
        EXPECT_TRUE(p.named(f).get_state(hl::STATE_DISABLED)) << f;
    // A banner has no direction: its record and documents keep none.
    p.select_element(0, int(BANNER));
    EXPECT_TRUE(p.named("dir").get_state(hl::STATE_DISABLED));
    EXPECT_FALSE(p.named("status").get_state(hl::STATE_DISABLED));
    p.canvas().select(int(BAR), true);
    for (char const* id : {"msch_props_back_img", "msch_props_back_color", "msch_props_design_border"})
        EXPECT_TRUE(p.row_shown(id)) << id;
    EXPECT_FALSE(p.row_shown("msch_props_pos_x"));
}

// Edits in the table change the canvas's copy at once and the model when the tab is left.
TEST(k53_msch_page, table_edits)
{
    korda53_2ln d = one_scheme();
    d.regs()[0].set_casc(true);
    d.regs()[0].set_enabled(true);
    msch_page p(d);

    // A gauge's height takes its width along.
    p.select_element(0, int(GAUGE));
    p.type("size_y", L"80");
    EXPECT_EQ(p.shown(GAUGE).height(), 80u);
    EXPECT_EQ(p.shown(GAUGE).width(), 60u);

    // A discrete channel clears a banner's set points.
    p.select_element(0, int(BANNER));
    EXPECT_TRUE(is_checked(p.named("lim0")));
    p.choose("chans", 48);
    EXPECT_EQ(p.shown(BANNER).chan(), 48u);
    EXPECT_EQ(p.shown(BANNER).limits(), 0);
    EXPECT_FALSE(is_checked(p.named("lim0")));

    // A faceplate offers the regulators alone, without the second loop of the cascade.
    p.select_element(0, int(CONTROL));
    std::vector<int> values;
    for (hl::element o : p.named("chans").find_all("option"))
        values.push_back(o.get_attribute_int("value", -1));
    EXPECT_EQ(values, (std::vector<int>{0, 2, 3, 4, 5, 6, 7}));
    p.view().user_value(p.named("color"), hl::value(L"#ff0000"));
    EXPECT_EQ(p.shown(CONTROL).color(), 0x0000FFu);

    // The font of an icon goes to 2 at most, of a faceplate to 5.
    EXPECT_EQ(p.named("font").get_attribute("maxvalue"), L"5");
    p.select_element(0, int(ICON));
    EXPECT_EQ(p.named("font").get_attribute("maxvalue"), L"2");
    EXPECT_EQ(p.named("text").get_attribute("maxlength"), L"1");

    p.w.show("params");
    EXPECT_EQ(d.mschs()[0][GAUGE].width(), 60u);
    EXPECT_EQ(d.mschs()[0][BANNER].chan(), 48u);
    EXPECT_EQ(d.mschs()[0][CONTROL].color(), 0x0000FFu);
}

// An icon whose size the controller held apart from its look keeps it when its fields are
// committed as they stand, on the page and in the document.
TEST(k53_msch_page, fields_committed_unchanged_keep_a_held_size)
{
    korda53_2ln d = one_scheme();
    element& icon = d.mschs()[0][ICON];
    icon.set_text(L"A");
    icon.set_width(30);
    icon.set_height(20);
    icon.set_held_size(true);
    msch_page p(d);
    p.select_element(0, int(ICON));
    p.type("text", L"A");
    p.choose("chans", 48);
    p.type("pos_x", std::to_wstring(p.shown(ICON).left()));
    EXPECT_EQ(p.shown(ICON).width(), 30u);
    EXPECT_EQ(p.shown(ICON).height(), 20u);
    EXPECT_TRUE(p.shown(ICON).held_size());
    p.w.show("params");
    EXPECT_EQ(d.mschs()[0][ICON].width(), 30u);
    EXPECT_EQ(d.mschs()[0][ICON].height(), 20u);
    EXPECT_TRUE(d.mschs()[0][ICON].held_size());
}

// A number too long for its field, pasted or given by the window, changes no element and ends
// nothing; one in range moves it.
TEST(k53_msch_page, a_number_past_its_field_leaves_the_element_as_it_was)
{
    korda53_2ln d = one_scheme();
    msch_page p(d);
    p.select_element(0, int(GAUGE));
    element const before = p.shown(GAUGE);
    struct field_case {
        char const* field;
        wchar_t const* text;
        bool pasted;
    } const cases[] = {
        {"pos_x", L"12345678901", true},  {"pos_x", L"12345678901", false}, {"pos_y", L"99999999999", false},
        {"size_x", L"2147483648", false}, {"size_y", L"614", false},        {"digits", L"12345678901", true},
    };
    for (auto const& c : cases) {
        hl::element const f = p.named(c.field);
        if (c.pasted) {
            p.view().set_focus(f);
            f.xcall("selectAll");
            p.view().set_clipboard_text(c.text);
            p.view().press('V', hl::CONTROL_KEY_PRESSED);
            EXPECT_NE(f.text(), c.text) << c.field;
        } else {
            p.type(c.field, c.text);
        }
        EXPECT_EQ(p.shown(GAUGE).left(), before.left()) << c.field << " " << c.pasted;
        EXPECT_EQ(p.shown(GAUGE).top(), before.top()) << c.field;
        EXPECT_EQ(p.shown(GAUGE).width(), before.width()) << c.field;
        EXPECT_EQ(p.shown(GAUGE).height(), before.height()) << c.field;
    }
    p.view().set_focus(p.named("pos_x"));
    p.named("pos_x").xcall("selectAll");
    p.view().set_clipboard_text(L"120");
    p.view().press('V', hl::CONTROL_KEY_PRESSED);
    EXPECT_EQ(p.shown(GAUGE).left(), 120);
}

// A trend's pen without a channel is none of the list's; a channel chosen for it replaces the none.
TEST(k53_msch_page, a_channel_chosen_for_an_unused_pen_is_kept)
{
    korda53_2ln d = one_scheme();
    d.mschs()[0][TREND].tr().chans = {1, 0, 0, 0};
    msch_page p(d);
    p.select_element(0, int(TREND));
    for (unsigned pen : {2u, 3u}) {
        const std::string name = "trend_chan" + std::to_string(pen + 1);
        const hl::element list = p.named(name);
        ASSERT_FALSE(list.find_first("option[value='0']")) << name;
        int chosen = -1;
        for (hl::element o : list.find_all("option"))
            if (const int v = o.get_attribute_int("value", -1); v > 0 && chosen < 0)
                chosen = v;
        ASSERT_GT(chosen, 0) << name;
        p.choose(name, chosen);
        EXPECT_EQ(p.shown(TREND).tr().chans[pen], unsigned(chosen)) << name;
        EXPECT_EQ(::kit::get_int_value(p.named(name)), chosen) << name;
    }
    p.w.show("params");
    EXPECT_NE(d.mschs()[0][TREND].tr().chans[2], 0u);
    EXPECT_NE(d.mschs()[0][TREND].tr().chans[3], 0u);
}

// "Редактировать" of a value: a calculated channel that is nothing but its own P reference, or a
// switching output without formulas.
TEST(k53_msch_page, a_value_is_editable_on_a_channel_set_by_hand)
{
    struct case_ {
        unsigned calc;
        std::wstring formula;
        bool editable;
    };
    for (auto const& [calc, formula, editable] :
         {case_{2, L"P3", true}, case_{2, L"p 3", true}, case_{2, L"P3 + 1", false}, case_{1, L"P3", false}}) {
        korda53_2ln d;
        d.calcs()[calc].set_formula(calc_formula(formula));
        d.mschs().resize(1);
        d.mschs()[0].push_back(make(K::value, 188 + calc));
        msch_page p(d);
        p.select_element(0, 0);
        EXPECT_EQ(!p.named("value_edit").get_state(hl::STATE_DISABLED), editable) << calc << " " << formula;
    }
}

// The scheme's own rows: a picture chosen in the open dialog becomes the background, one too large
// for the controller is refused with its message, the bytes are saved through the save dialog, and
// a file that cannot be written is told.
TEST(k53_msch_page, background_pictures_through_the_dialogs)
{
    test_doubles::picture_folder pictures;
    std::wstring const first = pictures.picture_file("first.png", FIF_PNG);
    pictures.picture_file("stripes.bmp", FIF_BMP);
    std::wstring const noise = pictures.picture_file("noise.png", FIF_PNG, true, 613, 471);
    korda53_2ln d;
    d.mschs().resize(1);
    msch_page p(d);
    p.select_element(0, -1);
    EXPECT_FALSE(is_checked(p.named("use_back_img")));
    for (char const* f : {"back_img", "browse_back_img", "save_back_img"})
        EXPECT_TRUE(p.named(f).get_state(hl::STATE_DISABLED)) << f;
    p.click("use_back_img");
    EXPECT_FALSE(p.named("browse_back_img").get_state(hl::STATE_DISABLED));
    EXPECT_TRUE(p.named("back_color").get_state(hl::STATE_DISABLED));
    p.page().props().set_background(first);
    EXPECT_FALSE(p.canvas().scheme().back().empty());

    // The open dialog starts beside the picture shown.
    {
        wintest::user u;
        u.type(win::file_dlg_name, L"stripes.bmp").click(win::IDOK);
        p.click("browse_back_img");
        EXPECT_TRUE(u.done());
    }
    std::vector<unsigned char> const loaded = p.canvas().scheme().back();
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(p.text("back_img"), (pictures.dir / "stripes.bmp").wstring());
    EXPECT_FALSE(p.named("save_back_img").get_state(hl::STATE_DISABLED));

    std::wstring const told = message_of([&] { p.page().props().set_background(noise); });
    EXPECT_NE(told.find(L"Размер фонового изображения мнемосхемы превышен на"), std::wstring::npos) << told;
    EXPECT_EQ(p.canvas().scheme().back(), loaded);
    EXPECT_EQ(p.text("back_img"), (pictures.dir / "stripes.bmp").wstring());

    {
        wintest::user u;
        u.type(win::file_dlg_name, L"copy").click(win::IDOK);
        p.click("save_back_img");
        EXPECT_TRUE(u.done());
    }
    auto const saved = test_doubles::picture_folder::read(pictures.dir / "copy.png");
    EXPECT_EQ(std::vector<unsigned char>(saved.begin(), saved.end()), loaded);

    std::filesystem::create_symlink("/nonexistent-ordik-folder/x.png", pictures.dir / "broken.png");
    std::wstring failed;
    {
        wintest::user u;
        u.type(win::file_dlg_name, L"broken.png").click(win::IDOK).click(win::IDYES);
        u.then([&failed](win::HWND box) { failed = box->element().find_first("p.text").text(); });
        u.click(win::IDOK);
        p.click("save_back_img");
        EXPECT_TRUE(u.done());
    }
    EXPECT_NE(failed.find(L"Не удалось сохранить фоновое изображение"), std::wstring::npos) << failed;

    // Unticking removes the picture.
    p.click("use_back_img");
    EXPECT_TRUE(p.canvas().scheme().back().empty());
    EXPECT_TRUE(p.named("save_back_img").get_state(hl::STATE_DISABLED));
}

} // namespace msch_page_test
} // namespace k53_test
