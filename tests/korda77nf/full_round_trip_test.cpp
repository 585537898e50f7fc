// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf_test {
namespace full_round_trip_test {

// The program refuses to write a document validation finds an error in: the fullest one has none.
TEST(korda77nf_full_round_trip, the_fullest_document_validates_without_an_error)
{
    EXPECT_EQ(full_round_trip::validation_errors(rich_config()), std::vector<std::string>{});
}

TEST(korda77nf_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config());
}

} // namespace full_round_trip_test
} // namespace nf_test
