// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace full_round_trip_test {

TEST(korda42tt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(rich_config(8),
                           {
                               {"trends[1]/trend[1]", "use_on_write",
                                "whether a write sends a trend's display limits is the document's own choice, no "
                                "record holds it",
                                "флаг «Использовать при загрузке» контроллер не хранит"},
                           });
}

} // namespace full_round_trip_test
} // namespace k42tt_test
