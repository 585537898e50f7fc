// A unit read from a controller whose records hold what the document keeps otherwise: written
// straight after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"
#include "zvm/profile.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace reopened_write_test {

using held_image::image;

// A slave's network list keeps what a controller holds of an address and a channel, which its page
// does not show: written as read, and after a save and reopen.
TEST(reopened_write_zvm, a_slave_entry_keeps_its_address_and_channel_bytes)
{
    unsigned const entry = ::zvm::signal_map.net_inputs_addr;
    image held = held_image::written(rich_config(net_mode_definition::slave));
    held.mem[entry] = 0x85;
    held.mem[entry + 1] = 0x07;
    auto const read = held_image::read_from<zvm2>(held);
    image const now = held_image::written(*read, &held);
    EXPECT_EQ(now.mem[entry], 0x85);
    EXPECT_EQ(now.mem[entry + 1], 0x07);
    EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "");
}

} // namespace reopened_write_test
} // namespace zvm_test
