// A configuration read from a controller whose records hold what the document keeps otherwise:
// written straight after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace reopened_write_test {

using held_image::image;
using K = msch_element_definition;

bytes at_place(bytes const& mem, unsigned at, std::size_t n)
{
    return bytes(mem.begin() + at, mem.begin() + at + long(n));
}

// The rich configuration with a scheme of a pictogram on the first thermocouple, at the size its
// look gives.
korda53tt2 with_a_pictogram()
{
    korda53tt2 d = rich_config(::korda53tt2::firmware::v4_06);
    msch::element e;
    e.set_type(K::icon);
    e.set_chan(0);
    e.set_left(40);
    e.set_top(40);
    e.set_width(17);
    e.set_height(17);
    d.mschs()[0].push_back(e);
    return d;
}

TEST(reopened_write53, a_record_read_writes_alike_after_a_save_and_reopen)
{
    korda53tt2 const rich = with_a_pictogram();
    image const base = held_image::written(rich);
    // The first thermocouple's record; the first output's (on a formula) and its first slot; the
    // second calculated channel's; the scheme's first element slot (the scheme's title and colour
    // come first) and the one past it.
    unsigned const input = 0;
    unsigned const out = rich.addr(rich.profile().memory.outputs), slot = out + 16;
    unsigned const calc = rich.addr(rich.profile().memory.calcs) + rich.profile().calc_record;
    unsigned const element = rich.addr(rich.profile().memory.mschs) + 21;
    std::uint8_t const flags41 = base.mem[input + 41], flags10 = base.mem[out + 10];
    // What the record holds besides the bytes of a case: the output's first slot an algorithm, or
    // the calculated channel a function of time of one point or a table of its fewest points.
    enum class record { as_written, algorithm, task, table };
    struct {
        char const* what;
        unsigned at;
        bytes held, written;
        record around = record::as_written;
    } const cases[] = {
        {"a thermocouple's square scale", input + 41, {std::uint8_t(flags41 | 0x01)}, {std::uint8_t(flags41 | 0x01)}},
        {"a thermocouple's oversize", input + 44, {0x35}, {0x35}},
        {"a blocking switch on a layout without blocking outputs", out + 10, {std::uint8_t(flags10 | 0x02)}, {flags10}},
        {"a function of time's fourth point past its count",
         calc + 47 + 7 * 3,
         {0, 0, 0x80, 0x3F, 1, 2, 3},
         {0, 0, 0x80, 0x3F, 1, 2, 3},
         record::task},
        {"a table's eleventh point past its count",
         calc + 44 + 4 * 10,
         {0, 0, 0x80, 0x3F},
         {0, 0, 0x80, 0x3F},
         record::table},
        // What an algorithm's text does not show is kept.
        {"a block of no arguments with a kind and a negation",
         slot,
         {0x81, 0, 0, 0, 0},
         {0x81, 0, 0, 0, 0},
         record::algorithm},
        {"an argument of none negated", slot, {0x81, 0x01, 0, 0, 0}, {0x81, 0x01, 0, 0, 0}, record::algorithm},
        {"an argument of none with set points",
         slot,
         {0x01, 0x01, 0, 0, 0x30},
         {0x01, 0x01, 0, 0, 0x30},
         record::algorithm},
        {"an argument past every channel",
         slot,
         {0x01, 0x01, 0, 0xFF, 0x0F},
         {0x01, 0x01, 0, 0xFF, 0x0F},
         record::algorithm},
        {"a pictogram's size apart from its look", element + 8, {40, 0, 30, 0}, {40, 0, 30, 0}},
        // A kind code past every kind: written of no kind, its size and text as held.
        {"an element of no kind with a size and a text",
         element + 31 + 2,
         {0x10, 0, 0, 0, 0, 0, 50, 0, 60, 0, 0, 0, 0, 0, 'A', 'B', 0},
         {0x00, 0, 0, 0, 0, 0, 50, 0, 60, 0, 0, 0, 0, 0, 'A', 'B', 0}},
    };
    for (auto const& c : cases) {
        image held = base;
        if (c.around == record::algorithm) {
            // Its blocks from the slot's first byte, the rest none.
            held.mem[out + 10] |= 0x04;
            std::fill_n(held.mem.begin() + slot, 76, 0);
        }
        if (c.around == record::task || c.around == record::table)
            held.mem[calc + 42] = c.around == record::task ? 0x01 : 0x02;
        std::copy(c.held.begin(), c.held.end(), held.mem.begin() + c.at);
        auto const read = held_image::read_from<korda53tt2>(held);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(at_place(now.mem, c.at, c.written.size()), c.written) << c.what;
        image const again = held_image::written(*sim::reopened(*read), &held);
        EXPECT_EQ(held_image::parted(now, again), "") << c.what;
    }
}

} // namespace reopened_write_test
} // namespace k53tt2_test
