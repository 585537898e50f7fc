// A controller's general block holding switches this firmware's pages do not set: written straight
// after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace reopened_write_test {

using held_image::image;

TEST(reopened_write53lt, the_general_block_read_writes_alike_after_a_save_and_reopen)
{
    korda53lt const rich = rich_config();
    image const base = held_image::written(rich);
    unsigned const general = rich.addr(rich.profile().memory.general);
    // The real measurement in byte 4 bit 5 of the short block, thick trend lines in byte 49 bit 2.
    struct {
        char const* what;
        unsigned at;
        std::uint8_t bit;
    } const cases[] = {{"the real measurement", general + 4, 0x20}, {"thick trend lines", general + 49, 0x04}};
    for (auto const& c : cases) {
        image held = base;
        held.mem[c.at] |= c.bit;
        auto const read = held_image::read_from<korda53lt>(held);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(unsigned(now.mem[c.at]), unsigned(held.mem[c.at])) << c.what;
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
}

} // namespace reopened_write_test
} // namespace k53lt_test
