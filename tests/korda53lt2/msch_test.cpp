// The scheme page and canvas on this controller's display: the plan's size, every element kind
// drawn whole inside it, the trend widget from its gate, and drops and pastes at the element limit.
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "kit/scheme53_canvas.hpp"
#include "page_fixture.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

#include <string>

namespace lt_test {
namespace msch_test {

namespace {

using element = msch::element;
using K = msch_element_definition;
using ::kit::family53::msch_canvas;
using ::kit::family53::msch_plan_profile;
using scheme53_canvas::none;
using scheme53_canvas::opaque;
using scheme53_canvas::recording_host;
using scheme53_canvas::scheme_element;

// The controller's display: 640 x 452 on КОРДА-53.ЛТ, 613 x 471 on КОРДА-53.2ЛТ.
const bool small_display = std::wstring(module_class) == L"korda53_2lt";
const int W = small_display ? 613 : 640;
const int H = small_display ? 471 : 452;

struct lt_canvas : ::testing::Test {
    device_t d = of_version(gates.newest);
    recording_host host;
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{W, H};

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

// Each kind placed past the display's corner is brought inside it and drawn there.
TEST_F(lt_canvas, every_kind_drawn_inside_the_display)
{
    const int AIN = channel::as_inp(0, 0).number(), OUT = channel::as_out(0, 0).number();
    const int CALC = channel::as_calc(0).number();
    element trend = opaque(scheme_element(K::trend, 0, W - 20, H - 20, 160, 100));
    trend.tr().chans = {unsigned(AIN + 1), unsigned(CALC + 1), 0, 0};
    element banner = opaque(scheme_element(K::banner, unsigned(AIN), W - 5, H - 5, 10, 5));
    banner.set_text(L"ABCD");
    const struct {
        const char* what;
        element e;
    } cases[] = {
        {"analog value", opaque(scheme_element(K::value, unsigned(AIN), W - 10, H - 10))},
        {"calculated value", opaque(scheme_element(K::value, unsigned(CALC), W - 10, H - 10))},
        {"output", opaque(scheme_element(K::value, unsigned(OUT), W - 10, H - 10))},
        {"pump on an output", opaque(scheme_element(K::icon, unsigned(OUT), W - 10, H - 10))},
        {"banner", banner},
        {"bar", opaque(scheme_element(K::bar, unsigned(AIN), W - 10, H - 10, 40, 40))},
        {"gauge", opaque(scheme_element(K::gauge, unsigned(AIN), W - 10, H - 10, 100, 120))},
        {"stream", opaque(scheme_element(K::stream, unsigned(AIN), W - 10, H - 10, 20, 10))},
        {"trend", trend},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        show({t.e});
        c.refit();
        hl::image fitted{W, H};
        c.paint(fitted);
        const ::kit::canvas_box b = c.box(0);
        EXPECT_LE(b.right, W);
        EXPECT_LE(b.bottom, H);
        EXPECT_GE(b.left, 0);
        EXPECT_GE(b.top, 0);
        EXPECT_GT(b.right, W - 80);
        // Something of the element is drawn at its box's bottom right corner.
        bool drawn = false;
        for (int x = b.right - 6; x < b.right; ++x)
            for (int y = b.bottom - 6; y < b.bottom; ++y)
                drawn = drawn || fitted.pixel(x, y) != none;
        EXPECT_TRUE(drawn);
    }
}

// A bar graph in the display's bottom right corner: its background and fill up to the last column
// and row.
TEST_F(lt_canvas, a_bar_in_the_corner)
{
    show({opaque(scheme_element(K::bar, 0, W - 40, H - 40, 40, 40))});
    EXPECT_EQ(c.box(0), (::kit::canvas_box{W - 40, H - 40, W, H}));
    EXPECT_EQ(picture.pixel(W - 20, H - 38), scheme53_canvas::blue);
    EXPECT_EQ(picture.pixel(W - 1, H - 2), scheme53_canvas::red);
    EXPECT_EQ(picture.pixel(W - 42, H - 12), none);
}

// At the element limit (50, or 100 with double schemes) a drop and a paste add nothing and say so.
TEST_F(lt_canvas, drop_and_paste_at_the_limit)
{
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        general g = d.gen();
        g.set_double_msch(twice);
        d.set_gen(g);
        const unsigned most = twice ? 100u : 50u;
        ASSERT_EQ(msch::max_elements(d), most);
        std::vector<element> full(most - 1, scheme_element(K::value, 0, 10, 10));
        show(full);
        host.notes.clear();
        c.drop(true, K::bar, {200, 200});
        ASSERT_EQ(c.scheme().size(), most);
        EXPECT_TRUE(host.notes.empty());
        c.drop(true, K::bar, {300, 300});
        EXPECT_EQ(c.scheme().size(), most);
        ASSERT_EQ(host.notes.size(), 1u);
        EXPECT_EQ(host.notes.back(), ::kit::MSCH_LIMIT_TEXT);
        c.select(0, false);
        c.key('C', true, false);
        c.key('V', true, false);
        EXPECT_EQ(c.scheme().size(), most);
        EXPECT_EQ(host.notes.size(), 2u);
    }
}

// The trend widget from the trend-element gate; the plan of the display's size.
TEST(lt_msch_page, toolbar_by_version_and_the_plan)
{
    for (const auto& [v, trend] :
         {std::pair{gates.links, false}, std::pair{gates.trend_elements, true}, std::pair{gates.newest, true}}) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        page_driver p(d, "msch");
        std::vector<int> kinds;
        for (const hl::element& b : p.root().find_all("[is_elem]"))
            kinds.push_back(std::stoi(b.get_attribute("value")));
        std::vector<int> want = {K::value, K::icon, K::banner, K::bar, K::gauge, K::stream};
        if (trend)
            want.push_back(K::trend);
        EXPECT_EQ(kinds, want);
        const hl::element plan = p.named("plan");
        EXPECT_EQ(plan.get_style_attribute("width"), std::to_wstring(W) + L"px");
        EXPECT_EQ(plan.get_style_attribute("height"), std::to_wstring(H) + L"px");
        EXPECT_EQ(p.named("pos_x").get_attribute("maxvalue"), std::to_wstring(W));
    }
}

} // namespace

} // namespace msch_test
} // namespace lt_test
