// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace full_round_trip_test {

TEST(korda53_2ln_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config(),
                           {
                               {"general[1]/ext_eu[1]", "", "the controller keeps the first 6 characters of a unit"},
                           });
}

} // namespace full_round_trip_test
} // namespace k53_test
