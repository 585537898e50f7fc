// Controllers holding what no write gives, read into new documents.
#include "rich_config.hpp"

#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace image_property_test {

TEST(korda42vt_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config<korda42vt>(mount_definition::box), image_property::reopen::on);
    image_property::check(rich_config<korda42vtm>(mount_definition::board), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k42vt_test
