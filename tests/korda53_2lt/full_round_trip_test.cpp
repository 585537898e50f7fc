// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace full_round_trip_test {

TEST(korda53_2lt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config(module_row.newest));
}

} // namespace full_round_trip_test
} // namespace lt_test
