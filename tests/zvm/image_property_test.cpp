// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace image_property_test {

TEST(zvm_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(net_mode_definition::master), image_property::reopen::on);
    image_property::check(rich_config(net_mode_definition::slave), image_property::reopen::on);
    image_property::check(rich_config(net_mode_definition::single), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace zvm_test
