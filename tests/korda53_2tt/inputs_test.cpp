// The six input slots of the compact layout: their blocks, the sixteen-input split, the Modbus
// records by firmware, the current-input rule of slot 1 and the record bytes this layout lacks.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/pulse_input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace k53tt_test {
namespace inputs_test {

namespace {

using in = input_module_definition;
using ext = ext_input_module_definition;

// Edits a copy of the modification and puts it back with set_mod, which is what makes the inputs
// follow the new boards. The plain function pointer accepts only lambdas without captures.
korda53_2tt with(firmware_version v, void (*change)(modif&))
{
    korda53_2tt d = of_version(v);
    modif m = d.mod();
    change(m);
    d.set_mod(m);
    return d;
}

// Matches a whole log line, such as "write 360 360": the address, then the length.
bool logged(memory_controller const& c, std::string const& line)
{
    return std::find(c.log.begin(), c.log.end(), line) != c.log.end();
}

} // namespace

// The log is compared whole, so the order, addresses and lengths of the writes are all fixed. A
// full block is 360 bytes, eight records of 45. The fourth write is the exception: 152 bytes at
// 1800, right behind the block that starts at 1440.
TEST(korda53_2tt_inputs, slot_blocks)
{
    korda53_2tt const d = with(::korda53_2tt::firmware::v2_08, [](modif& m) {
        m.set_ext_inps(0, ext::p2);
        m.set_ext_inps(1, ext::s3);
    });
    memory_controller ctl;
    ctl.set_dev(const_cast<korda53_2tt*>(&d));
    d.inps().write(ctl);
    EXPECT_EQ(ctl.log, (std::vector<std::string>{"write 0 360", "write 360 360", "write 720 360", "write 1800 152",
                                                 "write 1080 360", "write 1440 360"}));
}

TEST(korda53_2tt_inputs, sixteen_contact_board_packs_its_upper_inputs_behind_the_lower_ones)
{
    korda53_2tt d = with(::korda53_2tt::firmware::v2_08, [](modif& m) { m.set_int_inps(2, in::dd16); });
    ASSERT_EQ(d.inps()[2].size(), 16u);
    d.inps()[2][11].set_posit(L"K11");
    memory_controller ctl;
    ctl.set_dev(&d);
    d.inps().write(ctl);
    // Input 11 is the fourth of the upper eight, so it shares the record of input 3, starting 19
    // bytes in: 720 + 135 + 19 = 874.
    unsigned const at = 720 + 3 * 45 + 19;
    EXPECT_EQ(bytes(ctl.mem.begin() + at, ctl.mem.begin() + at + 3), (bytes{'K', '1', '1'}));
    // Only the inputs are read back, not the modification, so the board has to be set beforehand
    // for input 11 to exist.
    korda53_2tt back = with(::korda53_2tt::firmware::v2_08, [](modif& m) { m.set_int_inps(2, in::dd16); });
    ctl.set_dev(&back);
    back.inps().read(ctl);
    EXPECT_EQ(back.inps()[2][11].posit(), L"K11");
}

TEST(korda53_2tt_inputs, modbus_records_follow_the_firmware)
{
    // The slot 5 record moves with the firmware gates: 28045, then 96 further at 1.05 and 36
    // further at 1.08. For 1.01 the Modbus flag is set as well but must have no effect.
    struct {
        firmware_version ver;
        bool modbus;
        std::string slot5;
    } const cases[] = {
        {::korda53_2tt::firmware::v1_01, false, ""},
        {::korda53_2tt::firmware::v1_02, true, "write 28045 32"},
        {::korda53_2tt::firmware::v1_05, true, "write 28141 32"},
        {::korda53_2tt::firmware::v1_08, true, "write 28177 32"},
    };
    for (auto const& c : cases) {
        korda53_2tt d = of_version(c.ver);
        modif m = d.mod();
        m.set_ext_inps(1, ext::p2);
        m.set_ext_modbus(true);
        d.set_mod(m);
        EXPECT_EQ(d.inps()[5].is_ext_modbus(), c.modbus) << c.ver.str();
        memory_controller ctl;
        ctl.set_dev(&d);
        d.inps().write(ctl);
        if (c.modbus) {
            EXPECT_TRUE(logged(ctl, c.slot5)) << c.ver.str();
            EXPECT_EQ(d.inps()[5].descr(d.mod()), L"Входной модуль 12 (МА)");
        } else {
            // No single address can prove absence, so the log is searched for any write whose
            // address begins with 28.
            EXPECT_EQ(std::count_if(ctl.log.begin(), ctl.log.end(),
                                    [](std::string const& s) { return s.rfind("write 28", 0) == 0; }),
                      0)
                << c.ver.str();
        }
    }
}

TEST(korda53_2tt_inputs, current_board_on_output_slot_2_turns_input_slot_1_into_current_inputs)
{
    // Slot 1 is given a tc8 board; it is the t9b board on output slot 2 that makes its inputs
    // current ones.
    korda53_2tt d = with(::korda53_2tt::firmware::v2_08, [](modif& m) {
        m.set_int_inps(1, in::tc8);
        m.set_int_outs(2, output_module_definition::t9b);
    });
    ASSERT_EQ(d.inps()[1].size(), 8u);
    auto const* a = dynamic_cast<analog_input const*>(&d.inps()[1][0]);
    // The cast gives null for another kind of input, and the assertion stops the test before the
    // pointer is used.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type(), analog_input_definition::cur);
    EXPECT_EQ(d.inps()[1].descr(d.mod()), L"Входной модуль 02 (ТО)");
}

TEST(korda53_2tt_inputs, no_led_assignment_and_no_statistics_kind)
{
    korda53_2tt d;
    auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
    a.set_led(3);
    a.set_stat(stat_definition::avg);
    memory_controller ctl;
    // Memory is filled with ones first, so a zero found afterwards was put there by the write.
    std::fill(ctl.mem.begin(), ctl.mem.end(), 0xFF);
    ctl.set_dev(&d);
    d.inps().write(ctl);
    EXPECT_EQ(ctl.mem[37], 0);
    // The mask 0xCA picks bits 1, 3, 6 and 7; the other bits of byte 10 are left unchecked.
    EXPECT_EQ(ctl.mem[10] & 0xCA, 0);

    // Read back, the bytes the layout lacks are ignored and take no part in equality.
    korda53_2tt back;
    ctl.set_dev(&back);
    back.inps().read(ctl);
    // a still has led 3 and the avg kind while back never received them, yet the two must compare
    // equal.
    EXPECT_EQ(back.inps()[0][0], a);

    s11n::storage node(nullptr, L"input");
    a.save(node);
    // Searches the saved tree at every depth. It is a std::function because the lambda has to call
    // itself by name.
    std::function<bool(s11n::storage const&)> holds = [&](s11n::storage const& n) {
        return std::any_of(n.begin(), n.end(), [&](s11n::storage const& c) {
            return c.name() == L"led" || c.name() == L"stat" || holds(c);
        });
    };
    EXPECT_FALSE(holds(node));
}

TEST(korda53_2tt_inputs, pulse_reset_channel_counts_from_the_first_output)
{
    korda53_2tt d = with(::korda53_2tt::firmware::v2_08, [](modif& m) { m.set_int_inps(0, in::pulse8); });
    auto& p = dynamic_cast<pulse_input&>(d.inps()[0][2]);
    p.set_total(true);
    p.set_clear_chan(111);
    memory_controller ctl;
    ctl.set_dev(&d);
    d.inps().write(ctl);
    // Byte 41 of the third 45-byte record, address 131, holds the channel less 104: 111 is stored
    // as 7, and the read below has to turn 7 back into 111.
    EXPECT_EQ(ctl.mem[2 * 45 + 41], 7);
    d.inps().read(ctl);
    EXPECT_EQ(dynamic_cast<pulse_input const&>(d.inps()[0][2]).clear_chan(), 111u);
}

} // namespace inputs_test
} // namespace k53tt_test
