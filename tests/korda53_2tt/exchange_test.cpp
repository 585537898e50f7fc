// Configurations through the memory-image file and the controller simulator, in its serial mode
// and over TCP, on each side of the address gates at 1.05 and 1.08.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/text.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k53tt_test {
namespace exchange_test {

using test_doubles::error_of;

namespace {

// The set also straddles 1.03, from which mnemonic schemes exist: 1.02 is the one entry here that
// has none. 1.03 and 1.07 lie on either side of the 1.05 gate, 1.07 and 1.08 on either side of the
// 1.08 gate.
firmware_version const versions[] = {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_03,
                                     ::korda53_2tt::firmware::v1_07, ::korda53_2tt::firmware::v1_08,
                                     ::korda53_2tt::firmware::v2_08};

// Writes dev through p, reads it into a fresh device, compares the two part by part, then checks
// that verify accepts both and rejects edited copies. The memory image test looks at raw bytes
// after this call, so p has to be left holding dev; the edited copies are verified and never
// written. dev needs trend 5 enabled and an input 7 in slot 3, as rich_config provides.
void round_trip(korda53_2tt const& dev, protocol& p)
{
    std::string const v = utf16_to_utf8(dev.mod().ver().str());
    dev.write(p);
    // A default device, so even the modification compared below has to come from the read.
    korda53_2tt back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    // The general settings as the controller keeps them: verified below.
    EXPECT_EQ(back.gen().light_level(), dev.gen().light_level()) << v;
    EXPECT_EQ(back.gen().eu(17), dev.gen().eu(17)) << v;
    EXPECT_EQ(back.gen().sound_chan(), dev.gen().sound_chan()) << v;
    EXPECT_EQ(back.gen().ack_chan(), dev.gen().ack_chan()) << v;
    EXPECT_TRUE(back.outs() == dev.outs()) << v;
    EXPECT_TRUE(back.calcs() == dev.calcs()) << v;
    // Compared one at a time so that a failure prints the index of the regulator.
    for (unsigned i = 0; i < dev.regs().size(); ++i)
        EXPECT_TRUE(back.regs()[i] == dev.regs()[i]) << v << " " << i;
    EXPECT_EQ(back.trends().count(), dev.trends().count()) << v;
    EXPECT_EQ(back.trends()[5].chan(), dev.trends()[5].chan()) << v;
    EXPECT_TRUE(back.trends()[5].is_enabled()) << v;
    EXPECT_TRUE(back.cycle() == dev.cycle()) << v;
    EXPECT_TRUE(back.ifaces() == dev.ifaces()) << v;
    // The equality below would also hold for two empty lists, so the expected size is checked
    // apart: two schemes from 1.03, none before.
    EXPECT_EQ(back.mschs().size(), dev.mod().ver().is_from(::korda53_2tt::firmware::v1_03) ? 2u : 0u) << v;
    EXPECT_TRUE(back.mschs() == dev.mschs()) << v;
    // Both directions matter: the source has to match what was stored, and so does the device
    // rebuilt from it.
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;

    korda53_2tt changed = dev;
    // Slot and input indices count from 0 but the message counts from 1, so [3][7] is reported as
    // 04.08.
    changed.inps()[3][7].set_posit(L"K9");
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Вход 04.08"), std::string::npos) << v;
    // Below 1.03 there are no schemes, and index 1 would be out of range. Index 1 is named as
    // scheme 2 in the message.
    if (dev.mschs().size() == 2) {
        korda53_2tt moved = dev;
        moved.mschs()[1][0].set_left(101);
        EXPECT_NE(error_of([&] { moved.verify(p); }).find("Мнемосхема 2 не совпадает"), std::string::npos) << v;
    }
}

} // namespace

TEST(korda53_2tt_exchange, memory_image_file)
{
    // A unique directory for each run keeps images of parallel or earlier runs apart.
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : versions) {
        korda53_2tt const dev = rich_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
        // The modification's boards where the firmware puts them.
        unsigned const at = v.is_from(::korda53_2tt::firmware::v1_08)   ? 28132
                            : v.is_from(::korda53_2tt::firmware::v1_05) ? 28096
                                                                        : 28000;
        // The address is picked from the newest gate down, because a later version also passes the
        // earlier gates. 1.02 and 1.03 give 28000, 1.07 gives 28096, and 1.08 and 2.08 give 28132.
        unsigned char record[9] = {};
        f.read_mem(at, record, 9);
        EXPECT_EQ(bytes(record, record + 9), (bytes{2, 5, 1, 1, 3, 0, 0, 1, 0})) << utf16_to_utf8(v.str());
        // The first output's name, the stage records and the regulators where they move at 1.08.
        bool const moved = v.is_from(::korda53_2tt::firmware::v1_08);
        // The expected name goes through the protocol's own encoder, so all nine bytes are
        // compared in the stored encoding, the tail after the five letters included.
        unsigned char name[9] = {}, want[9] = {};
        f.read_mem(moved ? 2124 : 2088, name, 9);
        protocol::encode_str(L"НАСОС", want, 9);
        EXPECT_EQ(bytes(name, name + 9), bytes(want, want + 9)) << utf16_to_utf8(v.str());
        unsigned char stage[2] = {};
        // The record lies 544 bytes into the stage area: at 20868 from 1.08 and at 20832 before,
        // the same 36-byte shift as the output name.
        f.read_mem((moved ? 20324 : 20288) + 544, stage, 2);
        EXPECT_EQ(bytes(stage, stage + 2), (bytes{0x03, 2})) << utf16_to_utf8(v.str());
        unsigned char reg[2] = {};
        // Regulators move at both gates: 27632 at first, 27680 from 1.05 (48 further), 27716 from
        // 1.08 (36 further).
        f.read_mem(moved ? 27716 : v.is_from(::korda53_2tt::firmware::v1_05) ? 27680 : 27632, reg, 2);
        EXPECT_EQ(reg[1], 7) << utf16_to_utf8(v.str()); // the filter time of regulator 1
    }
    // Each datfile is local to its loop pass, so it is destroyed before the directory goes.
    boost::filesystem::remove_all(dir);
}

// What the controller does not store is no difference on verify: port names and time-outs, the
// bus address and byte order, and the bus line unless the bus runs Modbus from 1.02.
TEST(korda53_2tt_exchange, verify_ignores_what_the_controller_does_not_store)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    // 1.01 stands for firmware that does not store the bus line at all. For the other two, the
    // changed baud rate may pass only while rich_config does not run Modbus on the bus.
    for (auto v : {::korda53_2tt::firmware::v1_01, ::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v2_08}) {
        korda53_2tt dev = rich_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        dev.write(f);
        network_settings n = dev.gen().net();
        // master and bus are copies; an edit counts only after set_master or set_bus, and then
        // set_net, has put it back.
        protocol::params master = n.master();
        master.set_portname(L"/dev/ttyS7");
        master.set_timeout(1234);
        n.set_master(master);
        protocol::params bus = n.bus();
        bus.set_addr(17);
        bus.set_byteorder(protocol_byteorder_definition::be2);
        bus.set_baud(protocol_baud_definition::b2400);
        n.set_bus(bus);
        // dev stays as it was written to the file, so each difference verify can meet comes from
        // n.
        korda53_2tt changed = dev;
        changed.set_net(n);
        EXPECT_EQ(error_of([&] { changed.verify(f); }), "no error") << utf16_to_utf8(v.str());
        // The master's address is stored.
        master.set_addr(9);
        // master still carries the port name and time-out that passed above, so the address is the
        // one new difference that can make verify fail.
        n.set_master(master);
        changed.set_net(n);
        EXPECT_NE(error_of([&] { changed.verify(f); }), "no error") << utf16_to_utf8(v.str());
    }
    boost::filesystem::remove_all(dir);
}

// The trend count in bits 2-4 of the general block's byte 2, the records in 30-byte slots that move
// at 1.08.
TEST(korda53_2tt_exchange, trends_count_bits_and_records)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : {::korda53_2tt::firmware::v1_07, ::korda53_2tt::firmware::v1_08}) {
        korda53_2tt dev = of_version(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        // 0x83 sets bits 0, 1 and 7, all outside the count's bits 2-4. The write has to keep them
        // and add code 1 for c48, which gives 0x87; a write of the whole byte would lose them.
        unsigned char shared = 0x83;
        f.write_mem(1954, &shared, 1);
        dev.trends().set_count(trend_count_definition::c48);
        dev.trends()[1].set_enabled(true);
        dev.trends()[1].set_chan(81);
        // The trends are written on their own and not through dev.write, so f is handed the device
        // first.
        f.set_dev(&dev);
        dev.trends().write(f);
        f.read_mem(1954, &shared, 1);
        EXPECT_EQ(shared, 0x83 | 1 << 2) << utf16_to_utf8(v.str());
        // Index 1 is the second slot, at 7898 from 1.08 and 7862 before. Only 22 of the slot's 30
        // bytes are packed and compared.
        std::vector<unsigned char> two(22), want(22);
        f.read_mem((v.is_from(::korda53_2tt::firmware::v1_08) ? 7868 : 7832) + 30, two.data(), 22);
        dev.trends()[1].pack(want.data(), 22);
        EXPECT_EQ(two, want) << utf16_to_utf8(v.str());
        // Code 5 in the count bits makes the byte 0x14; the read is expected to fall back to c24
        // and not to fail.
        shared = 5 << 2;
        f.write_mem(1954, &shared, 1);
        trend_list back;
        back.read(f);
        EXPECT_EQ(back.count(), trend_count_definition::c24) << utf16_to_utf8(v.str());
    }
    boost::filesystem::remove_all(dir);
}

// srv is built on ctl, so ctl has to be declared first: members are constructed in that order and
// destroyed in reverse. The same wire and the same 5 go to the server and to the connection.
class korda53_2tt_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(korda53_2tt_sim, configuration_at_each_gate)
{
    for (auto v : versions) {
        korda53_2tt const dev = rich_config(v);
        // One controller serves all versions, so its modification is changed before each new link
        // is opened.
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        // Checked on each pass, since a controller left in this mode would carry it into the next
        // version.
        EXPECT_FALSE(ctl.prog_mode());
    }
}

// The lambda supplies the test name suffixes, so the runs end in /pty and /tcp instead of /0 and
// /1.
INSTANTIATE_TEST_SUITE_P(wires, korda53_2tt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k53tt_test
