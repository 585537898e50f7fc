// A scheme element made without a size writes the new element's size, the same before and after a
// save and reopen; a document that keeps no size, as one saved before, opens with its look's.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"
#include "model/bytes.hpp"
#include "model/mimic.hpp"
#include "model/mimic_geometry.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>

namespace k46_test {
namespace msch_written_test {

using icon = msch_icon_definition;
using dir = msch_dir_definition;
using K = msch_element_definition;

// The record keeps the width at bytes 12-13 and the height at 14-15 of an element's slot, which
// starts 18 bytes into the scheme's record.
TEST(korda46t_msch_written, an_element_made_without_a_size_writes_alike_after_a_save_and_reopen)
{
    struct made_case {
        K::value_type k;
        unsigned chan, font;
        icon::value_type look;
        dir::value_type way;
    };
    made_case const cases[] = {
        {K::icon, 54, 0, icon::valve, dir::up}, {K::icon, 54, 1, icon::valve, dir::right},
        {K::icon, 54, 0, icon::pump, dir::up},  {K::icon, 54, 1, icon::fan, dir::up},
        {K::icon, 1, 0, icon::pump, dir::up},   {K::value, 1, 1, icon::pump, dir::up},
    };
    korda46t d;
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    for (auto const& c : cases) {
        msch_element e;
        e.set_type(c.k);
        e.set_chan(c.chan);
        e.set_font(c.font);
        if (c.k == K::icon) {
            e.set_icon(c.look);
            e.set_dir(c.way);
        }
        e.set_left(int(30 * s.size()));
        e.set_top(int(30 * s.size()));
        s.push_back(e);
    }
    bytes rec(msch::RECORD_SIZE, 0);
    s.pack(rec.data(), unsigned(rec.size()), d);
    EXPECT_EQ(::kit::unpack_u16(rec.data() + 18 + 12), 30u);
    EXPECT_EQ(::kit::unpack_u16(rec.data() + 18 + 14), 20u);

    auto const back = sim::reopened(d);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*back)), "");
    EXPECT_EQ(sim::document(*sim::reopened(*back)), sim::document(*back));

    // Without the sizes, as an earlier document: the look's.
    std::string const text = std::regex_replace(sim::document(d), std::regex(" held_(width|height)=\"[0-9]+\""), "");
    ASSERT_EQ(text.find("held_"), std::string::npos);
    auto const earlier = sim::opened<korda46t>(text);
    EXPECT_EQ(earlier->mschs()[0][0].width(), 23u);
    EXPECT_EQ(earlier->mschs()[0][0].height(), 29u);

    // An element fitted to its look keeps no size in its document, as before.
    fit_derived_sizes(d, s);
    EXPECT_EQ(sim::document(d).find("held_"), std::string::npos);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

// The rich configuration's schemes write alike after a save and reopen.
TEST(korda46t_msch_written, the_rich_configuration_writes_alike_after_a_save_and_reopen)
{
    korda46t const d = rich_config();
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

} // namespace msch_written_test
} // namespace k46_test
