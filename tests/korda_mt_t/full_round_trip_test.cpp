// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace full_round_trip_test {

TEST(korda_mt_t_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // Each entry gives an element's path, an attribute and the reason why its value differs after
    // the read. Positions in a path count from 1, so "inputs[1]/module[1]/input[1]" is
    // inps()[0][0], the analog output. A reason describes what the controller's record can hold;
    // when a record or its reading changes, the entry has to be looked at again along with it.
    full_round_trip::check(
        rich_config(),
        {
            {"inputs[1]/module[1]/input[1]", "pos",
             "an analog output's record holds no name, and the page offers none for it"},
            {"commands[1]/command[1]", "discr",
             "the record holds no flag for a discrete cause: the read takes it from the cause channel's kind"},
            {"commands[1]/command[1]", "chan_on",
             "a command on a discrete channel without the flag writes set point LL's bit where the switching "
             "goes: the controller and the read take it as such"},
            {"calcs[1]/calc_input[1]", "formula",
             "the controller holds a formula packed: a function name it knows reads back in capitals"},
            {"mschs[1]/msch[1]/element[4]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[1]/element[5]", "width",
             "the record holds the 5 digits a regulator is drawn with, as the page makes one; this one, made "
             "here, keeps a new element's 7"},
        });
}

} // namespace full_round_trip_test
} // namespace kmtt_test
