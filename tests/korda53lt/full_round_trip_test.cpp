// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace full_round_trip_test {

TEST(korda53lt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config(), {
                                              {"calcs[1]/calc_input[1]", "formula",
                                               "the controller holds a formula packed: it reads back in capitals"},
                                          });
}

} // namespace full_round_trip_test
} // namespace k53lt_test
