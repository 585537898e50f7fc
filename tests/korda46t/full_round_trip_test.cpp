// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace full_round_trip_test {

TEST(korda46t_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // Left as found: the ones marked "not mended" are faults or rules not yet sorted out.
    full_round_trip::check(
        rich_config(),
        {
            {"inputs[1]/module[1]/input[2]", "pos", "the controller keeps the first 16 characters of a name"},
            {"inputs[1]/module[1]/input[3]/scale[1]", "high",
             "not mended: a thermocouple input holds no scale, the read takes the bytes in its place as one"},
            {"inputs[1]/module[1]/input[3]/dsc[1]", "meas", "an analog input's record holds one unit, its own"},
            {"inputs[1]/module[1]/input[3]/oversize_[1]", "low",
             "not mended: the overrange low limit of a thermocouple input comes back as 0.3"},
            {"commands[1]/command[4]", "chan_on", "not mended: a command on a channel turning off reads its flags"},
            {"commands[1]/command[4]", "discr", "not mended: a command on a channel turning off reads its flags"},
            {"extern_chans[1]/extern_chan[2]/scale[1]", "high",
             "not mended: an external channel that holds no scale reads the bytes in its place as one"},
            {"cycle[1]/stage[2]", "step_count", "an endless stage holds no step count"},
            {"cycle[1]/stage[2]", "duration", "an endless stage holds no duration"},
            {"mschs[1]/msch[1]/element[4]", "chan", "not mended: a trend element's channel comes back 0"},
            {"mschs[1]/msch[1]/element[6]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[3]/element[3]", "width", "not mended: a control element's width 7 comes back 5"},
            {"mschs[1]/msch[3]/element[9]", "chan", "not mended: a trend element's channel 1 comes back 2"},
            {"mschs[1]/msch[4]/element[1]", "color", "not mended: an icon's colour 0 comes back 255"},
            {"mschs[1]/msch[4]/element[1]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[4]/element[2]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[4]/element[5]", "", "a banner's background, which a new document leaves out, is read"},
        });
}

} // namespace full_round_trip_test
} // namespace k46_test
