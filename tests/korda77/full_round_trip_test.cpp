// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77_test {
namespace full_round_trip_test {

// The program refuses to write a document validation finds an error in: the fullest one has none.
TEST(korda77_full_round_trip, the_fullest_document_validates_without_an_error)
{
    EXPECT_EQ(full_round_trip::validation_errors(rich_config()), std::vector<std::string>{});
}

TEST(korda77_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // What the controller keeps otherwise, by its own rule.
    full_round_trip::check(rich_config(), {
                                              {"inputs[1]/module[3]/input[6]/alarm[1]", "enabled",
                                               "a button input never signals: its record holds the signalling off"},
                                          });
}

} // namespace full_round_trip_test
} // namespace k77_test
