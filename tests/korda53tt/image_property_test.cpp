// Controllers holding what no write gives, read into new documents.
#include "helpers.hpp"

#include "kit/calc_loop_kinds53.hpp"
#include "kit/image_property.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace image_property_test {

TEST(korda53tt_image_property, a_read_tells_every_byte_the_next_write_changes)
{
    image_property::check(calc_loop_kinds53::with_task_and_pulse_loop(rich_config()), image_property::reopen::on);
}

} // namespace image_property_test
} // namespace k53tt_test
