// The fullest configuration written to the controller simulator and read back into a new document.
#include "helpers.hpp"

#include "kit/full_round_trip.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace full_round_trip_test {

// The list handed to the check names the differences that are expected after the read: the path of
// a unit, the name of one of its fields and the reason why the record gives something else back. A
// field that a record cannot hold exactly needs its own entry here, with its reason.
TEST(korda46t_full_round_trip, the_fullest_document_reads_back_as_it_was_saved)
{
    // The reasons follow from the records. A tolerance kept in tenths turns 0,25 into 0,3, and an
    // endless stage has no place for a step count or a duration, so both are lost in the write.
    // The last entry leaves the field name empty and gives only the element's path.
    full_round_trip::check(
        rich_config(),
        {
            {"inputs[1]/module[1]/input[2]", "pos", "the controller keeps the first 16 characters of a name"},
            {"inputs[1]/module[1]/input[3]/dsc[1]", "meas", "an analog input's record holds one unit, its own"},
            {"inputs[1]/module[1]/input[3]/oversize_[1]", "low",
             "the record keeps a 4-20 mA tolerance in tenths, the step its field on the page takes"},
            {"commands[1]/command[4]", "discr",
             "the record holds no flag for a discrete cause: the read takes it from the cause channel's kind"},
            {"commands[1]/command[4]", "chan_on",
             "a command on a discrete channel without the flag writes set point LL's bit where the switching "
             "goes: the controller and the read take it as such"},
            {"cycle[1]/stage[2]", "step_count", "an endless stage holds no step count"},
            {"cycle[1]/stage[2]", "duration", "an endless stage holds no duration"},
            {"mschs[1]/msch[1]/element[6]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[3]/element[3]", "width",
             "the record holds the 5 digits a regulator is drawn with, as the page makes one; this one, made "
             "here, keeps a new element's 7"},
            {"mschs[1]/msch[4]/element[1]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[4]/element[2]", "text", "an icon's empty caption comes back as a blank"},
            {"mschs[1]/msch[4]/element[5]", "", "a banner's background, which a new document leaves out, is read"},
        });
}

} // namespace full_round_trip_test
} // namespace k46_test
