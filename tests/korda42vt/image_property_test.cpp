// Controllers holding what no write gives, read into new documents.
#include "rich_config.hpp"

#include "kit/image_property.hpp"
#include "kit/on_firmware.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace image_property_test {

TEST(korda42vt_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config<korda42vt>(mount_definition::box), image_property::reopen::on);
    image_property::check(rich_config<korda42vtm>(mount_definition::board), image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda42vt_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(test_config::on_firmware(rich_config<korda42vt>(mount_definition::board), ::korda42vt::v1_2),
                          image_property::reopen::on);
    image_property::check(
        test_config::on_firmware(rich_config<korda42vtm>(mount_definition::board), ::korda42vtm::v1_0),
        image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k42vt_test
