// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
namespace full_round_trip_test {

TEST(korda_mt_lt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // The second argument lists the differences the round trip is known to make, each as a path,
    // an attribute and a reason. The five entries concern one scheme, where an empty caption goes
    // in and a blank comes out, so the saved and the reread documents are not identical there.
    full_round_trip::check(rich_config(),
                           {
                               {"mschs[1]/msch[2]/element[1]", "text", "an icon's empty caption comes back as a blank"},
                               {"mschs[1]/msch[2]/element[2]", "text", "an icon's empty caption comes back as a blank"},
                               {"mschs[1]/msch[2]/element[3]", "text", "an icon's empty caption comes back as a blank"},
                               {"mschs[1]/msch[2]/element[4]", "text", "an icon's empty caption comes back as a blank"},
                               {"mschs[1]/msch[2]/element[5]", "text", "an icon's empty caption comes back as a blank"},
                           });
}

} // namespace full_round_trip_test
} // namespace kmtlt_test
