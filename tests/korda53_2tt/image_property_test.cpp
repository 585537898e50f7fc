// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/calc_loop_kinds53.hpp"
#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace image_property_test {

TEST(korda53_2tt_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(calc_loop_kinds53::with_task_and_pulse_loop(rich_config(::korda53_2tt::firmware::v2_08)),
                          image_property::reopen::on);
}

// A controller of the lowest firmware holds the records of its older layout.
TEST(korda53_2tt_image_property, a_read_under_the_lowest_firmware_tells_every_byte_the_next_write_changes)
{
    image_property::check(rich_config(::korda53_2tt::firmware::v1_00), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k53tt_test
