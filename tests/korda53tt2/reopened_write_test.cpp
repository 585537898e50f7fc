// A configuration read from a controller whose records hold what the document keeps otherwise:
// written straight after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "family53/calc_formula.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "kit/walk/held_image.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k53tt2_test {
namespace reopened_write_test {

using held_image::image;

bytes at_place(bytes const& mem, unsigned at, std::size_t n)
{
    return bytes(mem.begin() + at, mem.begin() + at + long(n));
}

TEST(reopened_write53, a_record_read_writes_alike_after_a_save_and_reopen)
{
    korda53tt2 const rich = rich_config(::korda53tt2::firmware::v4_06);
    image const base = held_image::written(rich);
    // The first output's record (on a formula in the configuration) and its first slot, from byte 16;
    // the user's first unit of measure in the general settings, from byte 18.
    unsigned const out = rich.addr(rich.profile().memory.outputs), slot = out + 16;
    unsigned const units = rich.addr(rich.profile().memory.general) + 18;
    struct {
        char const* what;
        unsigned at;
        bytes held, written;
        bool algorithm = false;
    } const cases[] = {
        {"a user's unit after a blank", units, {' ', 'k', 'g', ' ', ' ', ' '}, {'k', 'g', ' ', ' ', ' ', ' '}},
        {"a user's unit after a zero byte", units, {0x00, 'k', 'g', ' ', ' ', ' '}, {'k', 'g', ' ', ' ', ' ', ' '}},
        {"a block of no arguments with a kind and a negation", slot, {0x81, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true},
        {"an argument of none negated", slot, {0x81, 0x01, 0, 0, 0}, {0x01, 0x01, 0, 0, 0}, true},
        {"an argument of none with set points", slot, {0x01, 0x01, 0, 0, 0x30}, {0x01, 0x01, 0, 0, 0}, true},
        {"an argument past every channel", slot, {0x01, 0x01, 0, 0xFF, 0x0F}, {0x01, 0x01, 0, 0, 0}, true},
    };
    for (auto const& c : cases) {
        image held = base;
        if (c.algorithm) {
            // The slot holds an algorithm: its blocks from the slot's first byte, the rest none.
            held.mem[out + 10] |= 0x04;
            std::fill_n(held.mem.begin() + slot, 76, 0);
        }
        std::copy(c.held.begin(), c.held.end(), held.mem.begin() + c.at);
        auto const read = held_image::read_from<korda53tt2>(held);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(at_place(now.mem, c.at, c.written.size()), c.written) << c.what;
        image const again = held_image::written(*sim::reopened(*read), &held);
        EXPECT_EQ(held_image::parted(now, again), "") << c.what;
    }
    // The blocking switch of an output, on a layout with no blocking outputs.
    image held = base;
    held.mem[out + 10] |= 0x02;
    auto const read = held_image::read_from<korda53tt2>(held);
    image const now = held_image::written(*read, &held);
    EXPECT_EQ(now.mem[out + 10] & 0x02, 0);
    EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "");
}

// A formula of any one or two codes read from a record packs the same codes again once its document
// is saved and reopened: the text keeps no blank at either end, as a document keeps none.
TEST(reopened_write53, a_formula_read_packs_alike_after_a_save_and_reopen)
{
    firmware_version const v = rich_config(::korda53tt2::firmware::v4_06).ver();
    auto reopened = [](calc_formula const& f) {
        s11n::storage out(nullptr, L"formula");
        f.save(out);
        std::ostringstream text;
        s11n::xml::write(text, out);
        s11n::storage in(nullptr, L"formula");
        std::istringstream from(text.str());
        s11n::xml::read(from, in);
        calc_formula back;
        back.load(in);
        return back;
    };
    std::string differ;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned b : {256u, 0x01u, a}) {
            bytes const codes = b == 256 ? bytes{std::uint8_t(a)} : bytes{std::uint8_t(a), std::uint8_t(b)};
            calc_formula f;
            f.unpack(codes.data(), unsigned(codes.size()), v);
            if (reopened(f).pack(v) != f.pack(v))
                differ += std::to_string(a) + "," + std::to_string(b) + " ";
        }
    EXPECT_EQ(differ, "");
}

} // namespace reopened_write_test
} // namespace k53tt2_test
