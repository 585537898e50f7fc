// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows46.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace read_check_test {

// Counts past their lists are cut to the lists' most, and named with both values.
TEST(korda_mt_t_read_check, count_bytes_past_their_lists_are_named)
{
    read_rows46::counts_past_their_lists_are_named(rich_config());
}

TEST(korda_mt_t_read_check, a_calculated_channels_accounting_code_past_its_table_is_named)
{
    read_rows46::calc_accounting_is_named(rich_config());
}

} // namespace read_check_test
} // namespace kmtt_test
