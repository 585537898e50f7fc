// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/calc_kinds46.hpp"
#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {
namespace image_property_test {

TEST(korda46lt_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(calc_kinds46::with_task(rich_config()), image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda46lt_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(korda46lt_v1_0), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k46lt_test
