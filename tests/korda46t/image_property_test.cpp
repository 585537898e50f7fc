// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/image_property.hpp"
#include "kit/on_firmware.hpp"
#include "model/mimic.hpp"
#include "model/mimic_element.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace image_property_test {

TEST(korda46t_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(), image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda46t_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(test_config::on_firmware(rich_config(), ::korda46t::v1_0), image_property::reopen::on);
}

// A regulator's element of a font past its sizes keeps the height its record gives: the document
// read, saved and reopened, writes what it wrote straight after the read.
TEST(korda46t_image_property, a_regulator_element_of_no_fitted_size_keeps_its_height_through_a_reopen)
{
    korda46t const rich = rich_config();
    // The third scheme's third slot: after the scheme's name and colour (18 bytes).
    unsigned const slot = channels.mschs.new_addr + 2 * msch::RECORD_SIZE + 18 + 2 * msch_element::RECORD_SIZE;
    held_image::image held = held_image::written(rich);
    ASSERT_EQ(rich.mschs()[2][2].type().value(), msch_element_definition::control);
    held.mem[slot + 4] = (unsigned char)((held.mem[slot + 4] & ~0x07) | 0x06);
    held.mem[slot + 14] = 0xE2;
    auto const w = image_property::written_twice<korda46t>(held);
    EXPECT_EQ(w.as_read.mem[slot + 14], 0xE2);
    EXPECT_EQ(held_image::parted(w.as_read, w.reopened), "");
}

} // namespace image_property_test
} // namespace k46_test
