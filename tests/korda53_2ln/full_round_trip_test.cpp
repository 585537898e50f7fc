// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace full_round_trip_test {

TEST(korda53_2ln_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(
        rich_config(),
        {
            {"general[1]/ext_eu[1]", "", "the controller keeps the first 6 characters of a unit"},
            {"inputs[1]/module[1]/input[2]/alarm[1]", "enabled",
             "not mended: shared with the first КОРДА-53 line: an input on an acknowledgement button, set in the "
             "alarm, comes back out of it"},
            {"inputs[1]/module[1]/input[2]/dsc[1]/alarm[1]", "enabled",
             "not mended: shared with the first КОРДА-53 line: an input on an acknowledgement button, set in the "
             "alarm, comes back out of it"},
            {"inputs[1]/module[6]/input[8]/alarm[1]", "enabled",
             "not mended: shared with the first КОРДА-53 line: an input on an acknowledgement button, set in the "
             "alarm, comes back out of it"},
            {"trends[1]/trend[1]", "pos",
             "not mended: shared with the first КОРДА-53 line: a name's Cyrillic letters that have Latin look-alikes "
             "come back as those"},
        });
}

} // namespace full_round_trip_test
} // namespace k53_test
