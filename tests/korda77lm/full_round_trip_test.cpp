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
    std::vector<std::string> errors;
    for (std::string const& r : test_doubles::records(rich_config()))
        if (r.starts_with("1 "))
            errors.push_back(r);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST(korda77lm_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // Left as found: the ones marked "not mended" are faults or rules not yet sorted out.
    full_round_trip::check(
        rich_config(),
        {
            {"outputs[1]/module[1]/output[8]", "del_on",
             "the record holds whole tenths of a second: 1,75 s, which the page cannot give, is written as 1,7 s"},
            {"outputs[1]/module[3]/output[6]", "del_on",
             "the record holds whole tenths of a second: 5,25 s is written as 5,2 s"},
            {"outputs[1]/module[5]/output[4]", "del_on",
             "the record holds whole tenths of a second: 8,75 s is written as 8,7 s"},
            {"extern_chans[1]/extern_chan[6]", "sc_out",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"extern_chans[1]/extern_chan[6]/scale[1]", "high",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"extern_chans[1]/extern_chan[6]/limits[1]/L[1]", "value",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"extern_chans[1]/extern_chan[16]", "sc_out",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"extern_chans[1]/extern_chan[16]/scale[1]", "high",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"extern_chans[1]/extern_chan[16]/limits[1]/L[1]", "value",
             "not mended: a discrete external channel holds no scale, the read takes the bytes in its place as one"},
            {"commands[1]/command[3]", "chan_on", "not mended: a command on a channel turning off reads its flags"},
            {"commands[1]/command[3]", "discr", "not mended: a command on a channel turning off reads its flags"},
            {"cycle[1]/stage[2]", "duration", "an endless stage holds no duration"},
            {"mschs[1]/msch[1]/element[2]", "text", "an icon's empty caption comes back as a blank"},
        });
}

} // namespace full_round_trip_test
} // namespace k77lm_test
