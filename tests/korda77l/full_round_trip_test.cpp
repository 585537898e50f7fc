// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77l_test {
namespace full_round_trip_test {

// The program refuses to write a document validation finds an error in: the fullest one has none.
TEST(korda77l_full_round_trip, the_fullest_document_validates_without_an_error)
{
    EXPECT_EQ(full_round_trip::validation_errors(rich_config()), std::vector<std::string>{});
}

TEST(korda77l_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // What the controller keeps otherwise, by its own rule.
    full_round_trip::check(rich_config(),
                           {
                               {"ordik[1]", "ack_net", "the document alone keeps it: no write sends it"},
                               {"ordik[1]", "time_sync", "the document alone keeps it: no write sends it"},
                               {"outputs[1]/lamp[1]/Prior1[1]/del_on[1]", "scale",
                                "a delay of 0 s holds no unit: it reads back in 0,1 s steps"},
                           });
}

} // namespace full_round_trip_test
} // namespace k77l_test
