// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows53.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace read_check_test {

TEST(lt_read_check, groups_past_their_count_spare_bits_and_a_kinds_own_sizes_are_named)
{
    read_rows53::unkept_bytes_are_named(rich_config(gates.newest));
}

TEST(lt_read_check, places_moving_with_a_channels_kind_or_a_loops_record_are_named)
{
    read_rows53::kind_places_are_named(rich_config(gates.newest));
}

// The layout has signalling outputs only: the record's type bits are written 0 and not read back.
TEST(lt_read_check, an_output_type_code_no_type_has_reads_as_signalling)
{
    read_rows53::an_output_type_code_no_type_has_reads_as_signalling(rich_config(gates.newest));
    read_rows53::an_output_type_code_no_type_has_reads_as_signalling(rich_config(gates.first));
}

} // namespace read_check_test
} // namespace lt_test
