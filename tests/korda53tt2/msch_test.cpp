// The mimic schemes of a КОРДА-53.ТТ configuration: the 640 x 452 plan of the canvas and the page,
// the regulators as internal loops, the firmware gates of the toolbar, the validation and the
// scheme list's write, and the one scheme of a new document.
#include "common/text.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "family53/pages/msch_editor.hpp"
#include "kit/picture_files.hpp"
#include "kit/scheme53_canvas.hpp"
#include "page_fixture.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53tt2_test {
namespace msch_test {

namespace {

using element = msch::element;
using K = msch_element_definition;
using ::kit::msch_align;
using ::kit::msch_item_value;
using ::kit::family53::msch_canvas;
using ::kit::family53::msch_editor;
using ::kit::family53::msch_plan_profile;
using scheme53_canvas::recording_host;

// The default 40 x 30 size enters the expected numbers of the alignment table below, so changing
// it means reworking those rows.
element make(K::value_type kind, unsigned chan, int left, int top, unsigned w = 40, unsigned h = 30)
{
    element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// Channel number of loop 0. The eight loops take 154 to 161 in index order, so the internal ones,
// at even indexes, are 154, 156, 158 and 160.
constexpr unsigned REG = 154;

// The host is declared before the canvas because members are initialised in declaration order and
// the canvas is constructed with it. The picture has exactly the size of the plan.
struct korda53tt2_canvas : ::testing::Test {
    korda53tt2 d = of_version(::korda53tt2::firmware::v4_06);
    recording_host host;
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{640, 452};

    // Starts a case over with a new scheme holding just these elements, in the given order, so a
    // position in the list is the index for at() and select(). The scheme built here is local, so
    // results are read back through the canvas.
    void show(std::vector<element> const& elements)
    {
        msch s;
        for (auto const& e : elements)
            s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    element const& at(unsigned i) const { return c.scheme()[i]; }
};

TEST_F(korda53tt2_canvas, fit_drag_and_alignment_on_640_by_452)
{
    // A drop at the corner is fitted into the plan; a drag to the right stops at the edge.
    show({});
    // Any bar wider than 10 or higher than 7 would overhang the plan from this point. The checks
    // add position and size, so they do not depend on the size a dropped bar gets.
    c.drop(true, int(K::bar), {630, 445});
    ASSERT_EQ(c.scheme().size(), 1u);
    EXPECT_EQ(at(0).left() + int(at(0).width()), 640);
    EXPECT_EQ(at(0).top() + int(at(0).height()), 452);
    show({make(K::bar, 0, 500, 100)});
    c.press({505, 105}, true, false);
    c.move({515, 105});
    // The press was 5 right of the bar's left side, so following the pointer would put that side
    // at 695. The last position that fits is 640 - 40 = 600.
    c.move({700, 105});
    c.release();
    EXPECT_EQ(at(0).left() + int(at(0).width()), 640);

    // Each command moves a 40 x 30 bar from (100, 100) along one axis and must leave the other at
    // 100. Right gives 640 - 40 = 600, hcenter 600 / 2 = 300, bottom 452 - 30 = 422 and vcenter
    // 422 / 2 = 211.
    struct row {
        msch_align command;
        int left, top;
    } const rows[] = {
        {msch_align::left, 0, 100}, {msch_align::right, 600, 100},  {msch_align::hcenter, 300, 100},
        {msch_align::top, 100, 0},  {msch_align::bottom, 100, 422}, {msch_align::vcenter, 100, 211},
    };
    for (row const& r : rows) {
        // The bar is put back for every row, otherwise a command would start from where the
        // previous one left it and the untouched axis would no longer be 100.
        show({make(K::bar, 0, 100, 100)});
        c.select(0, false);
        c.align_selected(r.command, true);
        EXPECT_EQ(at(0).left(), r.left) << int(r.command);
        EXPECT_EQ(at(0).top(), r.top) << int(r.command);
    }
    // The side of a gauge stops at 432.
    show({make(K::gauge, 0, 0, 0, 600, 600)});
    // The 600 x 600 size was set on the element directly, so it is refit() that has to cut it. The
    // two sides end differently: the width at 432, the height at the plan's 452.
    c.refit();
    EXPECT_EQ(at(0).width(), 432u);
    EXPECT_EQ(at(0).height(), 452u);
}

TEST_F(korda53tt2_canvas, a_background_picture_becomes_640_by_452)
{
    test_doubles::picture_folder pictures;
    show({});
    // 800 x 600 has other proportions than the plan: a proportional fit to the width would give
    // 640 x 480, so both sides have to be checked.
    ASSERT_TRUE(c.set_background(pictures.picture_file("back.bmp", FIF_BMP, false, 800, 600)));
    ASSERT_TRUE(c.has_background());
    EXPECT_EQ(c.background()->width(), 640);
    EXPECT_EQ(c.background()->height(), 452);
}

// Elements are addressed by zero-based scheme and element indexes packed into one item value. The
// channel list is looked up anew on each call, so it has to be read after selecting the element it
// is wanted for.
struct msch_page : page_driver {
    explicit msch_page(korda53tt2& d) : page_driver(d, "msch") {}
    void select_element(int scheme, int e) const { select(msch_item_value(scheme, e)); }
    std::vector<int> chan_options() const { return values(named("chans")); }
};

// The page's plan and limits; the regulators of the property panel are the internal loops.
TEST(korda53tt2_msch_page, plan_limits_and_internal_loops)
{
    korda53tt2 d = of_version(::korda53tt2::firmware::v4_06);
    // All eight loops are enabled, external ones too, so an odd index absent from the lists below
    // cannot be put down to a disabled loop.
    for (unsigned i = 0; i < 8; ++i)
        d.regs()[i].set_enabled(true);
    // The two kinds number a regulator differently: a control holds the loop's index, here 2,
    // while a value holds a channel number, where loop 0 is REG.
    d.mschs()[0].push_back(make(K::control, 2, 10, 10));
    d.mschs()[0].push_back(make(K::value, REG, 100, 100));
    msch_page p(d);
    hl::element const plan = p.named("plan");
    EXPECT_EQ(plan.get_style_attribute("width"), L"640px");
    EXPECT_EQ(plan.get_style_attribute("height"), L"452px");
    EXPECT_EQ(p.find(".plan_container").get_style_attribute("width"), L"645px");
    // Horizontal limits equal the plan's width, but the vertical fields carry 469 rather than the
    // plan's height of 452.
    const struct {
        char const* field;
        wchar_t const* most;
    } limits[] = {{"pos_x", L"640"}, {"size_x", L"640"}, {"pos_y", L"469"}, {"size_y", L"469"}};
    for (auto const& l : limits)
        EXPECT_EQ(p.named(l.field).get_attribute("maxvalue"), l.most) << l.field;
    for (hl::element const& e : p.root().find_all(".expl"))
        EXPECT_EQ(e.get_attribute("tabindex"), L"-1");
    EXPECT_EQ(p.named("pos").get_attribute("title"), L"Задает наименование мнемосхемы.\n\r До 19 символов");

    p.select_element(0, 0);
    EXPECT_EQ(p.chan_options(), (std::vector<int>{0, 2, 4, 6}));
    p.select_element(0, 1);
    std::vector<int> regs;
    // A value can show other channels as well, so only the range of the eight loops, 154 to 161,
    // is compared.
    for (int c : p.chan_options())
        if (c >= int(REG) && c < int(REG) + 8)
            regs.push_back(c);
    EXPECT_EQ(regs, (std::vector<int>{154, 156, 158, 160}));
    // A faceplate names its regulator.
    EXPECT_EQ(::kit::family53::element_description(&d, d.mschs()[0][0]), L"Регулятор 2");
}

// Trends and regulator faceplates, and regulators on values and bars, come with 3.01.
TEST(korda53tt2_msch_page, regulators_come_with_3_01)
{
    const struct {
        firmware_version v;
        std::size_t kinds;
        bool reported;
    } cases[] = {{::korda53tt2::firmware::v3_00, 6, true},
                 {::korda53tt2::firmware::v3_01, 8, false},
                 {::korda53tt2::firmware::v4_06, 8, false}};
    for (auto const& c : cases) {
        korda53tt2 d = of_version(c.v);
        // The loop is enabled at every version, so the record expected at 3.00 comes from the
        // firmware and not from a regulator that is switched off.
        d.regs()[0].set_enabled(true);
        d.mschs()[0].push_back(make(K::value, REG, 100, 100));
        msch_page p(d);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] .tb-button[kind='element'][is_elem]").size(), c.kinds)
            << utf16_to_utf8(c.v.str());
        unit::validator v(d);
        d.mschs().validate(v);
        // Only a record with this wording counts; whatever else the validation reports does not
        // affect the result.
        bool const reported = std::any_of(
            v.begin(), v.end(), [](auto const& r) { return r.descr().find(L"нет регулятора") != std::wstring::npos; });
        EXPECT_EQ(reported, c.reported) << utf16_to_utf8(c.v.str());
    }
}

// A new document holds one scheme; the list is written only from 3.00, count and all.
TEST(korda53tt2_msch_list, one_scheme_in_a_new_document_and_written_from_3_00)
{
    korda53tt2 fresh;
    ASSERT_EQ(fresh.mschs().size(), 1u);
    // Named as the list names it, in the controller's letters.
    msch named;
    named.set_pos(L"Мнемосхема 1");
    EXPECT_EQ(fresh.mschs()[0].pos(), named.pos());
    EXPECT_EQ(fresh.mschs()[0].size(), 0u);

    // The block is the address where the scheme's record must be written, and it moves with the
    // firmware: 28176 is 96 above 28080, and 28212 another 36 above that. The 0 of the first case
    // is never compared, since the loop leaves that case early.
    const struct {
        firmware_version v;
        bool written;
        unsigned block;
    } cases[] = {{fv::v1_0, false, 0},
                 {::korda53tt2::firmware::v3_00, true, 28080},
                 {::korda53tt2::firmware::v3_02, true, 28176},
                 {::korda53tt2::firmware::v3_06, true, 28212}};
    for (auto const& c : cases) {
        korda53tt2 d = of_version(c.v);
        // The scheme is given an element, so an empty log at 1.0 cannot be explained by there
        // being nothing to write.
        d.mschs()[0].push_back(make(K::value, 0, 10, 10));
        memory_controller ctl;
        ctl.set_dev(&d);
        d.mschs().write(ctl);
        std::string const at = utf16_to_utf8(c.v.str());
        EXPECT_EQ(ctl.log.empty(), !c.written) << at;
        if (!c.written)
            continue;
        // The count of schemes sits at 1958 in all the versions that write the list, while the
        // records move. It must be written as a single cell and hold 1, for the one scheme of the
        // document.
        EXPECT_TRUE(wrote_at(ctl.log, 1958, 1)) << at;
        EXPECT_EQ(ctl.mem[1958], 1) << at;
        EXPECT_TRUE(wrote_at(ctl.log, c.block, msch::RECORD_SIZE)) << at;
    }
}

} // namespace

} // namespace msch_test
} // namespace k53tt2_test
