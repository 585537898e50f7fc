// Controllers holding what no write gives, read into new documents.
#include "rich_channels.hpp"

#include "kit/image_property.hpp"
#include "kit/on_firmware.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace image_property_test {

TEST(korda53l_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(configured(false, false), image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda53l_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(test_config::on_firmware(configured(false, false), ::korda53l::firmware::v1_03),
                          image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k53old_test
