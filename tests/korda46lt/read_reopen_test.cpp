// A controller's bytes that a document read takes and a file could keep otherwise: the document
// read, saved and reopened, writes what it wrote straight after the read.
#include "helpers.hpp"

#include "kit/image_property.hpp"
#include "model/mimic_element.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {
namespace read_reopen_test {

using held_image::image;

unsigned input_at(unsigned i, unsigned at)
{
    return channels.inputs[0].new_addr + channels.inputs[0].record * i + at;
}

unsigned calc_at(unsigned i, unsigned at)
{
    return channels.calcs.new_addr + channels.calcs.record * i + at;
}

unsigned output_at(unsigned i, unsigned at)
{
    return channels.outputs.new_addr + channels.outputs.record * i + at;
}

// The first scheme's element slot k: after the scheme's name and colour (18 bytes).
unsigned element_at(unsigned k, unsigned at)
{
    return channels.mschs.new_addr + 18 + msch_element::RECORD_SIZE * k + at;
}

// The bits a case sets in one byte of the fullest configuration's image.
struct held_bits {
    char const* what;
    unsigned addr;
    unsigned char set;
};

TEST(korda46lt_read_reopen, a_document_read_writes_the_same_bytes_after_a_save_and_reopen)
{
    held_bits const cases[] = {
        // 100 with bits below the step of the document's reals.
        {"the current input's scale end", input_at(1, 32), 0xFF},
        {"the thermocouple's square-root bit", input_at(0, 83), 0x01},
        {"the thermocouple's tolerances", input_at(0, 85), 0x55},
        {"a contact input carried by the thermocouple", input_at(0, 83), 0x04},
        {"the table's point 6 of 3", calc_at(1, 88 + 4 * 5 + 3), 0x42},
        {"the list's point 5 title of 2", calc_at(3, 96 + 20 * 4), 0x41},
        {"the memory block flag the module has not", output_at(0, 17), 0x02},
        {"the status element's width other than its look's", element_at(3, 12), 0x01},
        {"an element of no kind the table has", element_at(5, 2), 0xFF},
    };
    image const base = held_image::written(rich_config());
    for (auto const& c : cases) {
        image held = base;
        held.mem[c.addr] |= c.set;
        ASSERT_NE(held.mem[c.addr], base.mem[c.addr]) << c.what;
        auto const w = image_property::written_twice<korda46lt>(held);
        EXPECT_EQ(held_image::parted(w.as_read, w.reopened), "") << c.what;
    }
}

} // namespace read_reopen_test
} // namespace k46lt_test
