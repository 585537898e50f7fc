// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows53.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace read_check_test {

TEST(korda53_2ln_read_check, groups_past_their_count_spare_bits_and_a_kinds_own_sizes_are_named)
{
    read_rows53::unkept_bytes_are_named(rich_config());
}

TEST(korda53_2ln_read_check, places_moving_with_a_channels_kind_or_a_loops_record_are_named)
{
    read_rows53::kind_places_are_named(rich_config());
}

TEST(korda53_2ln_read_check, an_output_type_code_no_type_has_reads_as_signalling)
{
    read_rows53::an_output_type_code_no_type_has_reads_as_signalling(rich_config());
}

} // namespace read_check_test
} // namespace k53_test
