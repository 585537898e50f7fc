// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k53l_test {
namespace full_round_trip_test {

TEST(korda53_2l_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config(::korda53_2l::firmware::v2_07));
}

} // namespace full_round_trip_test
} // namespace k53l_test
