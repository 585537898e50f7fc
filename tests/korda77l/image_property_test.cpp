// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace image_property_test {

TEST(korda77l_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(), image_property::reopen::on);
}

// Under the lower bus MODBUS the external channels' records hold their Modbus settings.
TEST(korda77l_image_property, a_read_under_the_modbus_lower_bus_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(modif_of(1, 1, 1), true), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k77l_test
