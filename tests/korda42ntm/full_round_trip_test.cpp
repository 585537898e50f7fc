// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace full_round_trip_test {

TEST(korda42ntm_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // Each row gives a place, a field and the reason why its value may come back other than it was
    // saved. The trend row leaves its index open after the bracket, so it names no single trend,
    // and it alone adds a fourth text. The causes are of three kinds: no record has room for the
    // value, the record sets its use bit by a rule of its own, or the stored form loses something,
    // as with a formula's letter case or a place shared by two channels.
    full_round_trip::check(
        rich_config(),
        {
            {"inputs[1]/module[1]/input[2]", "enabled",
             "a current channel switched to an analog output is in use by itself: its record's use bit says so, "
             "and a read takes the channel as switched on"},
            {"inputs[1]/module[2]/input[11]/alarm[1]", "enabled",
             "a button input is never in the alarm signalling: its record clears the bit, and the page disables "
             "the choice for a button"},
            {"outputs[1]/module[2]", "type",
             "no record holds an output board's type, and no page sets or shows it: the document keeps what its file "
             "gave"},
            {"calcs[1]/calc_input[1]", "formula",
             "the controller holds a formula packed: a function name it knows reads back in capitals"},
            {"regulators[1]/regulator[4]", "task_chan",
             "a ratio loop's record keeps its second variable where the set-point channel stands: a read gives that "
             "channel to both, and the loop's task is manual, which takes no set-point channel"},
            {"trends[1]/trend[", "use_on_write",
             "whether a write sends a trend's display limits is the document's own choice, no record holds it",
             "флаг «Использовать при загрузке» контроллер не хранит"},
        });
}

} // namespace full_round_trip_test
} // namespace k42_test
