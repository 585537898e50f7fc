// The mimic-scheme page of a КОРДА-53.2ТТ configuration: the toolbar by firmware, the property
// table's rules by the kind of channel, the channel lists by element kind, and the tooltips.
#include "helpers.hpp"

#include "common/text.hpp"
#include "editors/device_editor.hpp"
#include "editors/panel_fields.hpp"
#include "family53/msch_list.hpp"
#include "family53/pages/editor_pages.hpp"
#include "family53/pages/msch_editor.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "page_fixture.hpp"
#include "win_fixture.hpp"
#include "korda53_2tt/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53tt_test {
namespace msch_page_test {

namespace {

namespace hl = ::htmlayout;
using ::kit::msch_item_value;
using ::kit::family53::msch_editor;
using element = msch::element;
using K = msch_element_definition;

element make(K::value_type kind, unsigned chan, int left, int top)
{
    element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(40);
    e.set_height(30);
    return e;
}

struct msch_page : page_fixture::page_driver<traits> {
    explicit msch_page(korda53_2tt& d) : page_driver(d, "msch") {}

    msch_editor& page() const { return w.page<msch_editor>("msch"); }
    msch_canvas& canvas() const { return page().plan()->canvas(); }
    void select_element(int scheme, int e) const { select(msch_item_value(scheme, e)); }
    bool off(char const* name) const { return named(name).get_state(hl::STATE_DISABLED); }
    std::vector<int> chan_options() const
    {
        std::vector<int> v;
        for (hl::element o : named("chans").find_all("option"))
            v.push_back(o.get_attribute_int("value", -1));
        return v;
    }
};

bool any_in(std::vector<int> const& v, int first, int last)
{
    return std::any_of(v.begin(), v.end(), [&](int c) { return c >= first && c <= last; });
}

} // namespace

// Up to 1.03 the toolbar offers the six kinds before the trend; from 1.04 all eight.
TEST(korda53_2tt_msch_page, toolbar_by_firmware)
{
    for (auto [v, kinds] :
         {std::pair{::korda53_2tt::firmware::v1_03, 6u}, std::pair{::korda53_2tt::firmware::v1_04, 8u}}) {
        korda53_2tt d = of_version(v);
        d.mschs().resize(1);
        msch_page p(d);
        EXPECT_EQ(p.root().find_all("[name='msch_toolbar'] .tb-button[kind='element'][is_elem]").size(), kinds)
            << utf16_to_utf8(v.str());
    }
}

// The rows of a pictogram, enabled by the kind of its channel: an input offers neither the picture
// nor the direction; an output offers all four, an analog output none; a regulator all but the
// picture. The table's "output" mark follows the output.
TEST(korda53_2tt_msch_page, pictogram_rows_by_channel)
{
    korda53_2tt d = boards_config(::korda53_2tt::firmware::v1_08);
    d.mschs().resize(1);
    element valve = make(K::icon, 104, 100, 100);
    valve.set_icon(msch_icon_definition::valve);
    for (unsigned c : {5u, 104u, 140u, 154u}) {
        element e = valve;
        e.set_chan(c);
        e.set_left(int(100 + c));
        d.mschs()[0].push_back(e);
    }
    msch_page p(d);
    struct {
        unsigned index;
        bool icon, dir, status, invers, output;
    } const cases[] = {
        {0, false, false, false, false, false},
        {1, true, true, true, true, true},
        {2, false, false, false, false, false},
        {3, false, true, true, true, false},
    };
    for (auto const& c : cases) {
        p.select_element(0, int(c.index));
        SCOPED_TRACE(c.index);
        EXPECT_EQ(!p.off("icon"), c.icon);
        EXPECT_EQ(!p.off("dir"), c.dir);
        EXPECT_EQ(!p.off("status"), c.status);
        EXPECT_EQ(!p.off("invers"), c.invers);
        EXPECT_EQ(p.named("props").get_attribute("output"), c.output ? L"true" : L"false");
        // A valve's background is never transparent-switchable.
        EXPECT_TRUE(p.off("transp"));
    }
}

// The channel list of each kind: a faceplate only the regulators by index, a gauge no outputs and
// no regulators, a bar the regulators in use only from 1.04, a value the outputs of this layout.
TEST(korda53_2tt_msch_page, channel_lists_by_kind)
{
    for (auto v : {::korda53_2tt::firmware::v1_03, ::korda53_2tt::firmware::v1_08}) {
        korda53_2tt d = boards_config(v);
        d.regs()[0].set_casc(true);
        // Values, pictograms and bars offer the regulators in use.
        d.regs()[3].set_enabled(true);
        d.mschs().resize(1);
        for (auto k : {K::control, K::gauge, K::bar, K::value, K::stream})
            d.mschs()[0].push_back(make(k, k == K::control ? 2 : 0, 60 * int(k), 60 * int(k)));
        msch_page p(d);
        bool const regs = v.is_from(::korda53_2tt::firmware::v1_04);
        SCOPED_TRACE(utf16_to_utf8(v.str()));
        p.select_element(0, 0);
        EXPECT_EQ(p.chan_options(), (std::vector<int>{0, 2, 3, 4, 5, 6, 7}));
        p.select_element(0, 1);
        std::vector<int> const gauge = p.chan_options();
        EXPECT_TRUE(any_in(gauge, 80, 103));
        EXPECT_FALSE(any_in(gauge, 104, 137));
        EXPECT_FALSE(any_in(gauge, 154, 161));
        p.select_element(0, 2);
        EXPECT_EQ(any_in(p.chan_options(), 154, 161), regs);
        p.select_element(0, 3);
        std::vector<int> const value = p.chan_options();
        EXPECT_TRUE(any_in(value, 104, 107));
        EXPECT_TRUE(any_in(value, 108, 117));
        EXPECT_EQ(any_in(value, 154, 161), regs);
        EXPECT_FALSE(any_in(value, 188, 500));
        p.select_element(0, 4);
        std::vector<int> const stream = p.chan_options();
        EXPECT_FALSE(any_in(stream, 80, 103));
        EXPECT_TRUE(any_in(stream, 104, 107));
    }
}

// The tooltips of the table; none on the trend fields, on the editing box and on the clear button.
TEST(korda53_2tt_msch_page, tooltips)
{
    korda53_2tt d = of_version(::korda53_2tt::firmware::v1_08);
    d.mschs().resize(1);
    msch_page p(d);
    EXPECT_EQ(p.named("size_x").get_attribute("title"),
              L"Задает размер выбранного элемента\n\rпо оси Х. От 1 до 613 точек");
    EXPECT_EQ(p.named("size_y").get_attribute("title"),
              L"Задает размер выбранного элемента\n\rпо оси Y. От 1 до 471 точек");
    EXPECT_EQ(p.named("pos").get_attribute("title"), L"Задает наименование мнемосхемы.\n\rДо 19 символов");
    for (char const* f : {"trend_period", "trend_legend", "trend_thick", "trend_chan1", "trend_chan4", "value_edit"})
        EXPECT_EQ(p.named(f).get_attribute("title"), L"") << f;
    EXPECT_EQ(p.find("button[name='clear']").get_attribute("title"), L"");
}

} // namespace msch_page_test
} // namespace k53tt_test
