// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/image_property.hpp"
#include "kit/scheme_kinds53.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace image_property_test {

TEST(korda53_2ln_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(scheme_kinds53::with_every_kind(rich_config()), image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda53_2ln_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(::korda53_2ln::firmware::v1_00), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k53_test
