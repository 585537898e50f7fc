// A unit read from a controller whose records hold what the document keeps otherwise: written
// straight after the read, and after a save and reopen, the controller gets the same bytes.
#include "helpers.hpp"

#include "kit/walk/held_image.hpp"
#include "zvm/profile.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace reopened_write_test {

using held_image::image;

// A slave's network list keeps what a controller holds of an address and a channel, which its page
// does not show: written as read, and after a save and reopen.
TEST(reopened_write_zvm, a_slave_entry_keeps_its_address_and_channel_bytes)
{
    unsigned const entry = ::zvm::signal_map.net_inputs_addr;
    image held = held_image::written(rich_config(net_mode_definition::slave));
    held.mem[entry] = 0x85;
    held.mem[entry + 1] = 0x07;
    auto const read = held_image::read_from<zvm2>(held);
    image const now = held_image::written(*read, &held);
    EXPECT_EQ(now.mem[entry], 0x85);
    EXPECT_EQ(now.mem[entry + 1], 0x07);
    EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "");
}

// What an algorithm block's text cannot hold is not kept: the write gives the block as its text
// reads, straight after the read and after a save and reopen alike.
TEST(reopened_write_zvm, an_algorithm_block_keeps_only_what_its_text_holds)
{
    // Lamp А2 of the configuration: Алг 1(Вход 1 и не Внеш 2LL H), its second block empty, its
    // last Алг РЕЗ(Алг 5 к 0).
    unsigned const blocks = ::zvm::signal_map.lamps_addr + ::zvm::map.output_record + 3, last = blocks + 4 * 31;
    struct {
        char const* what;
        unsigned at;
        unsigned char bits;
    } const cases[] = {
        {"set points of an input", blocks + 1, 0x05},
        {"the type of a block without arguments", blocks + 4, 0x02},
        {"no argument negated", last, 0x80},
        {"set points of no argument", last + 1, 0x50},
    };
    image const base = held_image::written(rich_config(net_mode_definition::master));
    for (auto const& c : cases) {
        image held = base;
        held.mem[c.at] |= c.bits;
        std::vector<std::wstring> notes;
        auto const read = held_image::read_from<zvm2>(held, &notes);
        image const now = held_image::written(*read, &held);
        EXPECT_EQ(int(now.mem[c.at]), int(base.mem[c.at])) << c.what;
        EXPECT_FALSE(notes.empty()) << c.what;
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
}

// A unit in single mode has no network: the list its controller holds is not taken, and the
// write gives a new one's, after a save and reopen as well.
TEST(reopened_write_zvm, a_single_unit_writes_a_new_network_list)
{
    unsigned const entry = ::zvm::signal_map.net_inputs_addr;
    image const base = held_image::written(rich_config(net_mode_definition::single));
    image held = base;
    held.mem[entry] = 0x85;
    held.mem[entry + 1] = 0x07;
    std::vector<std::wstring> notes;
    auto const read = held_image::read_from<zvm2>(held, &notes);
    image const now = held_image::written(*read, &held);
    EXPECT_EQ(now.mem[entry], base.mem[entry]);
    EXPECT_EQ(now.mem[entry + 1], base.mem[entry + 1]);
    EXPECT_FALSE(notes.empty());
    EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "");
}

} // namespace reopened_write_test
} // namespace zvm_test
