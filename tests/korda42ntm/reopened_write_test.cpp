// A configuration read from a controller whose records hold what the document keeps otherwise:
// written straight after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "common/s11n/storage.hpp"
#include "kit/walk/held_image.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace reopened_write_test {

using held_image::image;

// The bytes of `mem` at `at`.
bytes at_place(bytes const& mem, unsigned at, std::size_t n)
{
    return bytes(mem.begin() + at, mem.begin() + at + long(n));
}

TEST(reopened_write42, a_record_read_writes_alike_after_a_save_and_reopen)
{
    unsigned const units = ntm.extra_units.addr;
    // The first algorithm of output W01, its sixth block (the configuration uses the first two and
    // the result); a network parameter's code is one the text names.
    unsigned const block = ntm.outputs[0].addr + 14 + 3 * 5;
    byte_t const net = byte_t(ntm.outputs_layout.codes.nets);
    // The third point of Р3's function of time, which has two.
    unsigned const past_count = ntm.calcs.newer.addr + 2 * ntm.calcs.newer.record + 43 + 6 * 2;
    struct {
        char const* what;
        unsigned at;
        bytes held, written;
    } const cases[] = {
        {"an extra unit after a blank", units, {' ', 'k', 'g', ' ', ' ', ' '}, {'k', 'g', ' ', ' ', ' ', ' '}},
        {"an extra unit after a zero byte", units, {0x00, 'k', 'g', ' ', ' ', ' '}, {'k', 'g', ' ', ' ', ' ', ' '}},
        {"a block of no operands with a kind and a negation", block, {0x81, 0, 0}, {0, 0, 0}},
        {"an operand of none negated", block, {0x81, net, 0}, {0x01, net, 0}},
        {"a function of time's point past its count", past_count, {0x10, 0x0E, 0, 0, 0x20, 0x41}, {0, 0, 0, 0, 0, 0}},
    };
    image const base = held_image::written(rich_config());
    for (auto const& c : cases) {
        image held = base;
        std::copy(c.held.begin(), c.held.end(), held.mem.begin() + c.at);
        auto const read = held_image::read_from<korda42ntm>(held);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(at_place(now.mem, c.at, c.written.size()), c.written) << c.what;
        image const again = held_image::written(*sim::reopened(*read), &held);
        EXPECT_EQ(held_image::parted(now, again), "") << c.what;
    }
    // Every code of an operand: whatever the read takes of it, its text gives back.
    std::string differ;
    for (unsigned code = 0; code < 256; ++code) {
        image held = base;
        bytes const b{0x01, net, byte_t(code)};
        std::copy(b.begin(), b.end(), held.mem.begin() + block);
        auto const read = held_image::read_from<korda42ntm>(held);
        std::string const parted =
            held_image::parted(held_image::written(*read, &held), held_image::written(*sim::reopened(*read), &held));
        if (!parted.empty())
            differ += std::to_string(code) + ": " + parted + "\n";
    }
    EXPECT_EQ(differ, "");
}

// A thermocouple or resistance input keeps no square scale: a record's bit of it is not written, as
// a current input's is.
TEST(reopened_write42, a_square_scale_is_written_for_the_kinds_that_have_one)
{
    struct {
        analog_input_definition::value_type type;
        bool written;
    } const cases[] = {
        {analog_input_definition::tp, false},  {analog_input_definition::tr3, false},
        {analog_input_definition::tr4, false}, {analog_input_definition::cur, true},
        {analog_input_definition::pn, true},
    };
    for (auto const& c : cases) {
        analog_input in(analog_type{c.type});
        bytes image(input::ANALOG_SIZE, 0);
        in.pack(image.data());
        image[39] |= 0x01;
        analog_input read(analog_type{c.type});
        read.unpack(image.data());
        bytes now(input::ANALOG_SIZE, 0), again(input::ANALOG_SIZE, 0);
        read.pack(now.data());
        s11n::storage node(nullptr, L"input");
        read.save(node);
        analog_input reopened(analog_type{c.type});
        reopened.load(node);
        reopened.pack(again.data());
        EXPECT_EQ(now[39] & 0x01, c.written ? 0x01 : 0x00) << c.type;
        EXPECT_EQ(again, now) << c.type;
    }
    // A universal current input with the square scale ticked, then made a thermocouple on the page.
    analog_input in;
    in.set_type(analog_type{analog_input_definition::cur});
    in.set_square(true);
    in.set_type(analog_type{analog_input_definition::tp});
    bytes now(input::ANALOG_SIZE, 0), again(input::ANALOG_SIZE, 0);
    in.pack(now.data());
    s11n::storage node(nullptr, L"input");
    in.save(node);
    analog_input reopened;
    reopened.load(node);
    reopened.pack(again.data());
    EXPECT_EQ(again, now);
}

} // namespace reopened_write_test
} // namespace k42_test
