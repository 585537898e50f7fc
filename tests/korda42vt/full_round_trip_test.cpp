// The fullest configuration of each type written to the controller simulator and read back into a
// new document.
#include "rich_config.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace full_round_trip_test {

TEST(korda42vt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config<korda42vt>(mount_definition::box));
}

TEST(korda42vtm_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config<korda42vtm>(mount_definition::board));
}

} // namespace full_round_trip_test
} // namespace k42vt_test
