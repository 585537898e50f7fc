// The fullest configuration of each type written to the controller simulator and read back into a
// new document.
#include "rich_config.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace full_round_trip_test {

namespace {

// Both modules give back the same: their formulas in the controller's spelling, and no trend's write
// choice.
template <class Device>
void check_vt(Device const& rich)
{
    full_round_trip::check(rich,
                           {
                               {"calcs[1]/calc_input[", "formula",
                                "the controller holds a formula packed: it reads back in its own spelling, function "
                                "names in capitals and brackets around what they bind"},
                               {"trends[1]/trend[", "use_on_write",
                                "whether a write sends a trend's display limits is the document's own choice, no "
                                "record holds it"},
                           });
}

} // namespace

TEST(korda42vt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    check_vt(rich_config<korda42vt>(mount_definition::box));
}

TEST(korda42vtm_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    check_vt(rich_config<korda42vtm>(mount_definition::board));
}

} // namespace full_round_trip_test
} // namespace k42vt_test
