// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace full_round_trip_test {

TEST(korda46vt_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(
        rich_config(),
        {
            {"inputs[1]/module[4]/input[12]", "on_text",
             "the controller keeps the first 6 characters of a state text, as many as its field on the page takes"},
            {"commands[1]/command[1]", "discr",
             "the record holds no flag for a discrete cause: the read takes it from the cause channel's kind"},
            {"commands[1]/command[1]", "chan_on",
             "a command on a discrete channel without the flag writes set point LL's bit where the switching "
             "goes: the controller and the read take it as such"},
        });
}

} // namespace full_round_trip_test
} // namespace k46vt_test
