// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace full_round_trip_test {

// The program refuses to write a document validation finds an error in: the fullest one has none.
TEST(korda77lm_full_round_trip, the_fullest_document_validates_without_an_error)
{
    EXPECT_EQ(full_round_trip::validation_errors(rich_config()), std::vector<std::string>{});
}

// A discrete channel's set point and button bits stand in bytes 33 and 34, over its scale's high
// limit: the controller keeps the rest of the limit's bits, and the read takes them with those.
constexpr char const* button_over_scale =
    "a discrete channel's set point and button bits stand over its scale's high limit: it reads back with them";
constexpr char const* command_direction =
    "a command on a discrete channel without the flag writes set point LL's bit "
    "where the switching goes: the controller and the read take it as such";

TEST(korda77lm_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    full_round_trip::check(
        rich_config(),
        {
            {"outputs[1]/module[1]/output[8]", "del_on",
             "the record holds whole tenths of a second: 1,75 s, which the page cannot give, is written as 1,7 s"},
            {"outputs[1]/module[3]/output[6]", "del_on",
             "the record holds whole tenths of a second: 5,25 s is written as 5,2 s"},
            {"outputs[1]/module[5]/output[4]", "del_on",
             "the record holds whole tenths of a second: 8,75 s is written as 8,7 s"},
            {"extern_chans[1]/extern_chan[6]/scale[1]", "high", button_over_scale},
            {"extern_chans[1]/extern_chan[16]/scale[1]", "high", button_over_scale},
            {"commands[1]/command[3]", "discr",
             "the record holds no flag for a discrete cause: the read takes it from the cause channel's kind"},
            {"commands[1]/command[3]", "chan_on", command_direction},
            {"cycle[1]/stage[2]", "duration", "an endless stage holds no duration"},
            {"mschs[1]/msch[1]/element[2]", "text", "an icon's empty caption comes back as a blank"},
        });
}

} // namespace full_round_trip_test
} // namespace k77lm_test
