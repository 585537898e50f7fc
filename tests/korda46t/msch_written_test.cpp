// A scheme element whose size follows from its look is written with that size, the same before and
// after a save and reopen, whatever size the document made held.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"
#include "model/bytes.hpp"
#include "model/mimic.hpp"

#include <gtest/gtest.h>

#include <iterator>

namespace k46_test {
namespace msch_written_test {

using icon = msch_icon_definition;
using dir = msch_dir_definition;

// The record keeps the width at bytes 12-13 and the height at 14-15 of an element's slot, which
// starts 18 bytes into the scheme's record; a valve lying right or left, and a pictogram on a
// regulator loop so lying, has them exchanged.
TEST(korda46t_msch_written, a_pictogram_made_without_a_size_writes_its_look_alike_after_a_save_and_reopen)
{
    struct pictogram_case {
        icon::value_type look;
        unsigned chan, font;
        dir::value_type way;
        unsigned width_field, height_field;
    };
    pictogram_case const cases[] = {
        {icon::valve, 54, 0, dir::up, 23, 29},    {icon::valve, 54, 0, dir::right, 29, 23},
        {icon::valve, 54, 1, dir::down, 27, 38},  {icon::valve, 54, 1, dir::up, 27, 37},
        {icon::valve, 54, 1, dir::right, 38, 27}, {icon::valve, 54, 1, dir::left, 37, 27},
        {icon::pump, 54, 0, dir::up, 33, 33},     {icon::pump, 54, 1, dir::up, 49, 49},
        {icon::fan, 54, 0, dir::up, 32, 32},      {icon::fan, 54, 1, dir::up, 48, 48},
        {icon::pump, 1, 0, dir::up, 17, 17},      {icon::valve, 1, 1, dir::up, 25, 25},
        {icon::pump, 118, 0, dir::up, 23, 29},    {icon::pump, 118, 1, dir::left, 37, 27},
    };
    korda46t d;
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    for (auto const& c : cases) {
        msch_element e;
        e.set_type(msch_element_definition::icon);
        e.set_chan(c.chan);
        e.set_icon(c.look);
        e.set_font(c.font);
        e.set_dir(c.way);
        e.set_left(int(8 * s.size()));
        e.set_top(int(8 * s.size()));
        s.push_back(e);
    }
    bytes rec(msch::RECORD_SIZE, 0);
    s.pack(rec.data(), unsigned(rec.size()), d);
    for (unsigned k = 0; k < std::size(cases); ++k) {
        unsigned const at = 18 + msch_element::RECORD_SIZE * k;
        EXPECT_EQ(::kit::unpack_u16(rec.data() + at + 12), cases[k].width_field) << s[k].name();
        EXPECT_EQ(::kit::unpack_u16(rec.data() + at + 14), cases[k].height_field) << s[k].name();
    }
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

// The rich configuration's schemes, their elements made with sizes their looks do not give, write
// alike after a save and reopen.
TEST(korda46t_msch_written, the_rich_configuration_writes_alike_after_a_save_and_reopen)
{
    korda46t const d = rich_config();
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

} // namespace msch_written_test
} // namespace k46_test
