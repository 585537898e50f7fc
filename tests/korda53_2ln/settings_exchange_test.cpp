// General settings, network parameters, timers, trends and interface groups exchanged with a
// controller kept in memory: addresses by firmware, shared bytes, verification.
#include "helpers.hpp"

#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace k53_test {
namespace settings_exchange_test {

namespace {

using ::kit::ipv4;

// A device of that firmware, served by a controller in memory.
struct rig {
    // The controller keeps a pointer to the device. Members are destroyed in reverse order, so
    // with the device declared first it outlives the controller.
    korda53_2ln d;
    memory_controller ctl;

    explicit rig(firmware_version const& ver)
    {
        modif m = d.mod();
        m.set_ver(ver);
        d.set_mod(m);
        // The raw module record is taken after the version has been set, so the controller reports
        // the same firmware as the device.
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
    }
};

// Builds a line in the form of the controller's log, for example "write 4400 124" for 124 bytes at
// address 4400.
std::string write_of(unsigned addr, unsigned len)
{
    return "write " + std::to_string(addr) + " " + std::to_string(len);
}

network_settings modbus_bus(network_settings n)
{
    // The bus settings start from defaults and replace the old ones completely; the type and the
    // rate are the two that are changed.
    protocol::params bus;
    bus.set_type(protocol_type_definition::modbus);
    bus.set_baud(protocol_baud_definition::b115200);
    n.set_bus(bus);
    return n;
}

// The message a verification of `u` fails with.
std::wstring mismatch(unit const& u, std::wstring const& text)
{
    return unit::verify_error(u, text).message();
}

// Returns the text of a failed verification, or an empty string if nothing was thrown. Other
// exceptions are not caught and fail the test by themselves.
template <class F>
std::wstring failure_of(F&& f)
{
    try {
        f();
    } catch (unit::verify_error const& e) {
        return e.message();
    }
    return L"";
}

} // namespace

// The log is compared as a whole, so the order counts too: bus port, general block, links, IP
// address. At 1.11 the general block grows by 160 - 124 = 36 bytes and later addresses move up by
// as much. The links move from 116880 to 116912, just 32, because the 4 address bytes that stood
// before them are now inside the block.
TEST(general_exchange, records_and_addresses_by_firmware)
{
    struct {
        firmware_version ver;
        std::vector<std::string> writes;
    } const cases[] = {
        // No bus port before 1.01, no IP address before 1.03, no links before 1.04.
        {::korda53_2ln::firmware::v1_00, {write_of(4400, 124)}},
        {::korda53_2ln::firmware::v1_03, {write_of(116328, 1), write_of(4400, 124), write_of(116780, 4)}},
        {::korda53_2ln::firmware::v1_06,
         {write_of(116328, 1), write_of(4400, 124), write_of(116784, 48), write_of(116780, 4)}},
        {::korda53_2ln::firmware::v1_10,
         {write_of(116424, 1), write_of(4400, 124), write_of(116880, 48), write_of(116876, 4)}},
        // The long block carries the IP address itself.
        {::korda53_2ln::firmware::v1_11, {write_of(116460, 1), write_of(4400, 160), write_of(116912, 48)}},
    };
    for (auto const& c : cases) {
        rig r(c.ver);
        r.d.set_net(modbus_bus(r.d.net()));
        r.d.gen().write(r.ctl);
        EXPECT_EQ(r.ctl.log, c.writes) << c.ver.str();
        // Bit 7 of byte 50 in the block marks a Modbus bus. Firmware 1.00 gets 0 although the
        // settings ask for Modbus.
        EXPECT_EQ((r.ctl.mem[4450] >> 7) & 1, c.ver == ::korda53_2ln::firmware::v1_00 ? 0 : 1) << "the bus runs Modbus";

        general back;
        back.read(r.ctl);
        EXPECT_EQ(back.net().bus().type().value(), c.ver == ::korda53_2ln::firmware::v1_00
                                                       ? protocol_type_definition::korbus
                                                       : protocol_type_definition::modbus);
        // On 1.00 the bus type was lost in writing, and verification still has to pass, as that
        // firmware has no place for it.
        EXPECT_NO_THROW(r.d.gen().verify(r.ctl)) << c.ver.str();
        EXPECT_EQ(r.d.params().is_tcp_avail(), !(c.ver < ::korda53_2ln::firmware::v1_03));
    }
}

// On a Modbus bus the period is stored divided by five in the upper half of a byte: 10 becomes 2,
// and reading gives 2 * 5 = 10 again.
TEST(general_exchange, synchronisation_period_on_a_modbus_bus_is_kept_in_steps_of_five)
{
    rig r(::korda53_2ln::firmware::v2_11);
    network_settings n = modbus_bus(r.d.net());
    n.set_time_sync(10);
    r.d.set_net(n);
    r.d.gen().write(r.ctl);
    EXPECT_EQ(r.ctl.mem[4400 + 49] >> 4, 2) << "bits 4-7 of byte 49";
    EXPECT_NO_THROW(r.d.gen().verify(r.ctl));
    general back;
    back.read(r.ctl);
    EXPECT_EQ(back.net().time_sync(), 10u);
}

// One byte is spoiled at a time and put back before the next, so each message can be traced to a
// single cause. The same general block yields two owners: byte 4 is reported for the general
// settings, byte 0 and the IP address for the network.
TEST(general_exchange, verification_names_the_settings_that_differ)
{
    rig r(::korda53_2ln::firmware::v2_11);
    r.d.gen().write(r.ctl);
    r.ctl.mem[4404] = 3;
    EXPECT_EQ(failure_of([&] { r.d.gen().verify(r.ctl); }), mismatch(r.d.gen(), L""));
    r.ctl.mem[4404] = 15;
    r.ctl.mem[4400] = 9;
    EXPECT_EQ(failure_of([&] { r.d.gen().verify(r.ctl); }), mismatch(r.d.net(), L""));
    r.ctl.mem[4400] = 0;
    // Flipping a bit makes the byte differ whatever value was written there.
    r.ctl.mem[4400 + 130] ^= 1;
    EXPECT_EQ(failure_of([&] { r.d.gen().verify(r.ctl); }), mismatch(r.d.net(), L"")) << "the IP address";
}

// Both versions use the short general block. The settings below have no room in them or come back
// altered, and verification must accept that instead of reporting a difference after each write.
TEST(general_exchange, what_the_firmware_cannot_keep_is_no_difference)
{
    for (auto const& ver : {::korda53_2ln::firmware::v1_06, ::korda53_2ln::firmware::v1_10}) {
        rig r(ver);
        general g = r.d.gen();
        g.set_ack_chan(5);
        g.set_sound_chan(345);
        g.set_eu(17, L"кгс/см2");
        g.set_light_delay(1277);
        // The text comes in through load, the way a saved document supplies it, with two line
        // breaks in the middle.
        s11n::storage doc;
        doc.put(L"text", std::wstring(L"Пуск\r\n\r\nнасоса"));
        general::button b;
        b.load(doc);
        g.set_butt(1, b);
        network_settings n = g.net();
        n.set_tcp_mask(ipv4(0xFFFF0000u));
        n.set_time_zone(5);
        link_list links = n.links();
        links.set_mac_addr(s_mac_address({2, 1, 2, 3, 4, 5}));
        n.set_links(links);
        g.set_net(n);
        r.d.set_gen(g);
        r.d.gen().write(r.ctl);
        EXPECT_NO_THROW(r.d.gen().verify(r.ctl)) << ver.str();
    }
}

TEST(trends_exchange, count_shares_its_byte_and_slots_keep_their_tail)
{
    rig r(::korda53_2ln::firmware::v2_11);
    // 0xE3 has bits 2-4 clear and the others set, so any damage to the neighbours sharing this
    // byte would be visible.
    r.ctl.mem[4402] = 0xE3;
    // Slots are 30 bytes apart but 22 bytes are written. The marker 0xEE in the remaining 8 shows
    // whether the write runs over.
    for (unsigned slot = 0; slot < 2; ++slot)
        for (unsigned i = 22; i < 30; ++i)
            r.ctl.mem[80784 + 30 * slot + i] = 0xEE;
    trend_list list;
    list.set_count(trend_count_definition::c48);
    list[1].set_enabled(true);
    list[1].set_chan(3);
    list.write(r.ctl);
    EXPECT_EQ(r.ctl.mem[4402], 0xE3 | 1 << 2) << "only bits 2-4 are the trend list's";
    // One log entry comes before the one-byte write of the count at position 1, and then follows
    // one write for each of the 48 trends.
    EXPECT_EQ(r.ctl.log.size(), 2u + 48u);
    EXPECT_EQ(r.ctl.log[1], write_of(4402, 1));
    EXPECT_EQ(r.ctl.log[2], write_of(80784, 22));
    EXPECT_EQ(r.ctl.log[3], write_of(80814, 22));
    EXPECT_EQ(r.ctl.mem[80784 + 22], 0xEE) << "bytes 22-29 of a slot stay";
    EXPECT_EQ(r.ctl.mem[80784 + 30 + 29], 0xEE);

    trend_list back;
    back.read(r.ctl);
    EXPECT_EQ(back.size(), 48u);
    EXPECT_TRUE(back[1] == list[1]);
    EXPECT_NO_THROW(list.verify(r.ctl));

    // Code 5 has no count assigned, and reading falls back to 24 trends instead of failing.
    r.ctl.mem[4402] = 5 << 2;
    back.read(r.ctl);
    EXPECT_EQ(back.size(), 24u) << "a count code beyond the table";

    // The controller holding another count, 24 (position 0) or 72 (position 2), with the same slots.
    for (unsigned char held : {0xE3, 0xE3 | 2 << 2}) {
        r.ctl.mem[4402] = held;
        EXPECT_EQ(failure_of([&] { list.verify(r.ctl); }), mismatch(list, L"Количество трендов не совпадает"))
            << int(held);
    }

    // With the right count back in place verification gets as far as the slots. Slot index 40 is
    // reported as trend 41.
    r.ctl.mem[4402] = 1 << 2;
    r.ctl.mem[80784 + 30 * 40] = 1;
    EXPECT_EQ(failure_of([&] { list.verify(r.ctl); }), mismatch(list, L"Тренд 41 не совпадает"));
}

TEST(trends_exchange, slots_lie_lower_before_1_11)
{
    rig r(::korda53_2ln::firmware::v1_10);
    trend_list const list;
    // A default list has 24 trends, so the last slot written is index 23. The slots start 36 bytes
    // lower than from 1.11 on, directly after the 40 bytes of timers at 80708.
    list.write(r.ctl);
    EXPECT_EQ(r.ctl.log[2], write_of(80748, 22));
    EXPECT_EQ(r.ctl.log.back(), write_of(80748 + 30 * 23, 22));
}

// The trend count lies inside the general block, so writing that block after the trends would wipe
// it out. The mask has one bit per trend, lowest bit first: 48 trends fill six bytes with 0xFF.
TEST(device_write, general_goes_before_the_units_sharing_its_bytes_and_changed_trends_are_reinitialised)
{
    rig r(::korda53_2ln::firmware::v2_11);
    r.d.trends().set_count(trend_count_definition::c48);
    r.d.write(r.ctl);
    EXPECT_EQ((r.ctl.mem[4402] >> 2) & 7, 1) << "the trend count survives the general block";
    ASSERT_EQ(r.ctl.trend_masks.size(), 1u) << "the controller held 24 trends";
    EXPECT_EQ(r.ctl.trend_masks[0], (bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));

    // Masks pile up from one write to the next, so the list is emptied to see what the following
    // write alone adds.
    r.ctl.trend_masks.clear();
    r.d.write(r.ctl);
    EXPECT_TRUE(r.ctl.trend_masks.empty()) << "nothing changed";

    r.d.trends()[2].set_length(trend_length_definition::d3);
    r.d.write(r.ctl);
    ASSERT_EQ(r.ctl.trend_masks.size(), 1u);
    // 0xFC has bits 0 and 1 clear. Changing the third trend reinitialises it and all the later
    // ones up to 48, while the first two are left running.
    EXPECT_EQ(r.ctl.trend_masks[0], (bytes{0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
}

// Ten timers of 4 bytes are written as one block of 40. Timer index 5 is disabled in both places,
// so its changed byte does not count; index 2 is enabled and is reported as timer 3.
TEST(timers_exchange, one_block_by_firmware_and_verification)
{
    for (auto const& [ver, addr] :
         {std::pair{::korda53_2ln::firmware::v1_10, 80708u}, {::korda53_2ln::firmware::v1_11, 80744u}}) {
        rig r(ver);
        timer_list& timers = r.d.timers();
        timers[2].set_enabled(true);
        timers[2].set_chnum(1);
        timers.write(r.ctl);
        EXPECT_EQ(r.ctl.log, (std::vector<std::string>{write_of(addr, 40)}));
        EXPECT_NO_THROW(timers.verify(r.ctl));
        r.ctl.mem[addr + 4 * 5 + 3] = 9;
        EXPECT_NO_THROW(timers.verify(r.ctl)) << "disabled on both sides";
        r.ctl.mem[addr + 4 * 2 + 3] = 9;
        EXPECT_EQ(failure_of([&] { timers.verify(r.ctl); }), mismatch(timers, L"Таймер 3 не совпадает"));
    }
}

// Each kind of group writes its count first and then its full block, however few groups are in
// use: 16 trend groups of 34 bytes always make 544.
TEST(iface_exchange, counts_records_and_verification)
{
    rig r(::korda53_2ln::firmware::v2_11);
    iface_groups& groups = r.d.ifaces();
    groups.trend_screens.resize(2);
    groups.bar_screens.resize(1);
    groups.analog_screens.resize(8);
    groups.trend_screens[1][0] = 4;
    groups.write(r.ctl);
    EXPECT_EQ(r.ctl.log, (std::vector<std::string>{write_of(4406, 1), write_of(89448, 544), write_of(4407, 1),
                                                   write_of(90264, 704), write_of(4408, 1), write_of(91320, 960)}));
    EXPECT_EQ(r.ctl.mem[4406], 2);
    EXPECT_EQ(r.ctl.mem[4408], 8);
    EXPECT_NO_THROW(groups.verify(r.ctl));

    // Groups past the count are not compared.
    r.ctl.mem[89448 + 34 * 5 + 22] = 7;
    EXPECT_NO_THROW(groups.verify(r.ctl));
    r.ctl.mem[89448 + 34 + 22] = 7;
    EXPECT_EQ(failure_of([&] { groups.verify(r.ctl); }),
              mismatch(groups.trend_screens, L"Группа трендов 2 не совпадает"));

    // A count of 200 is beyond the 16 groups that the block can hold, and reading limits it to 16.
    r.ctl.mem[4406] = 200;
    iface_groups back;
    back.read(r.ctl);
    EXPECT_EQ(back.trend_screens.size(), 16u);

    // Before 1.11 the group blocks lie 36 bytes lower, like the others behind the general block.
    rig old(::korda53_2ln::firmware::v1_10);
    old.d.ifaces().write(old.ctl);
    EXPECT_EQ(old.ctl.log[1], write_of(89412, 544));
    EXPECT_EQ(old.ctl.log[3], write_of(90228, 704));
    EXPECT_EQ(old.ctl.log[5], write_of(91284, 960));
}

// The two addresses do not move together: the links shift by 96 bytes at 1.07, where the
// parameters stay, and both shift at 1.11. A link takes 6 bytes and a parameter 2, which gives 48
// bytes for 8 links and 128 for 64 parameters.
TEST(network_exchange, links_and_parameters_by_firmware)
{
    struct {
        firmware_version ver;
        unsigned links, params;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_06, 116784, 95892},
        {::korda53_2ln::firmware::v1_07, 116880, 95892},
        {::korda53_2ln::firmware::v1_10, 116880, 95892},
        {::korda53_2ln::firmware::v1_11, 116912, 95928},
    };
    for (auto const& c : cases) {
        rig r(c.ver);
        // The links are changed, written and verified as a copy that is not put back into the
        // device, so the comparison must use that copy.
        link_list links = r.d.net().links();
        links[2].set_ip(ipv4(0x0A000005u));
        links[2].set_addr(3);
        links.write(r.ctl);
        r.d.nets()[4].set_chan(17);
        r.d.nets().write(r.ctl);
        EXPECT_EQ(r.ctl.log, (std::vector<std::string>{write_of(c.links, 48), write_of(c.params, 128)})) << c.ver.str();
        EXPECT_NO_THROW(links.verify(r.ctl));
        EXPECT_NO_THROW(r.d.nets().verify(r.ctl));
        r.ctl.mem[c.links + 6 * 2 + 4] = 4;
        EXPECT_EQ(failure_of([&] { links.verify(r.ctl); }), mismatch(links, L"10.0.0.5 (#3) не совпадает"));
        r.ctl.mem[c.params + 8] = 18;
        EXPECT_EQ(failure_of([&] { r.d.nets().verify(r.ctl); }),
                  mismatch(r.d.nets(), L"Сетевой параметр 5 не совпадает"));
    }
}

} // namespace settings_exchange_test
} // namespace k53_test
