// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows46.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace read_check_test {

// A current input carrying a contact keeps its calibration and coefficients beside the contact:
// codes the document cannot keep there are named by their fields.
TEST(korda46vt_read_check, a_carried_contact_names_its_inputs_codes_past_their_tables)
{
    read_rows46::carried_contact_codes_are_named(rich_config());
}

// Counts past their lists are cut to the lists' most, and named with both values.
TEST(korda46vt_read_check, count_bytes_past_their_lists_are_named)
{
    read_rows46::counts_past_their_lists_are_named(rich_config());
}

TEST(korda46vt_read_check, a_calculated_channels_accounting_code_past_its_table_is_named)
{
    read_rows46::calc_accounting_is_named(rich_config());
}

} // namespace read_check_test
} // namespace k46vt_test
