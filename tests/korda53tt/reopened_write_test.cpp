// A controller's loop records holding what the document keeps otherwise: written straight after
// the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace reopened_write_test {

using held_image::image;

// Byte 51 of a loop's record holds its task in bits 0-1 and the precision of its manual task in
// bits 3-5, which this firmware's pages do not set.
TEST(reopened_write53tt, a_loop_read_writes_alike_after_a_save_and_reopen)
{
    korda53tt const rich = rich_config();
    image const base = held_image::written(rich);
    for (unsigned const at : {rich.addr(rich.profile().memory.odd_regulators) + 51,
                              rich.addr(rich.profile().memory.even_regulators) + 51}) {
        image held = base;
        held.mem[at] = std::uint8_t((held.mem[at] & 0xC7) | 3 << 3);
        auto const read = held_image::read_from<korda53tt>(held);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(unsigned(now.mem[at]), unsigned(held.mem[at])) << at;
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << at;
    }
}

} // namespace reopened_write_test
} // namespace k53tt_test
