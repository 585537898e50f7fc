// A rich configuration through the memory-image file and the controller simulator, in its serial
// mode and over TCP, at 3.01, 3.05, 3.06 and 4.06: read back equal and verified.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/text.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k53tt2_test {
namespace exchange_test {

namespace {

// Each test hands a protocol object to round_trip, which writes a rich configuration, reads it
// into a fresh device, compares the two part by part and then verifies both against what was
// written. The write has to come first, because the read and the verifies look at what it left
// behind. The file test also reads raw bytes at fixed addresses, which catches a layout error that
// writing and reading share and so cancel out. The simulator test repeats the trip over each wire.
firmware_version const versions[] = {::korda53tt2::firmware::v3_01, ::korda53tt2::firmware::v3_05,
                                     ::korda53tt2::firmware::v3_06, ::korda53tt2::firmware::v4_06};

void round_trip(korda53tt2 const& dev, protocol& p)
{
    std::string const v = utf16_to_utf8(dev.mod().ver().str());
    dev.write(p);
    korda53tt2 back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    EXPECT_EQ(back.gen().light_level(), dev.gen().light_level()) << v;
    EXPECT_EQ(back.gen().light_delay(), dev.gen().light_delay()) << v;
    EXPECT_EQ(back.gen().eu(17), dev.gen().eu(17)) << v;
    EXPECT_EQ(back.gen().sound_chan(), dev.gen().sound_chan()) << v;
    EXPECT_EQ(back.gen().ack_chan(), dev.gen().ack_chan()) << v;
    EXPECT_TRUE(back.outs() == dev.outs()) << v;
    EXPECT_TRUE(back.calcs() == dev.calcs()) << v;
    for (unsigned i = 0; i < dev.regs().size(); ++i)
        EXPECT_TRUE(back.regs()[i] == dev.regs()[i]) << v << " " << i;
    EXPECT_EQ(back.trends().count(), dev.trends().count()) << v;
    EXPECT_EQ(back.trends()[5].chan(), dev.trends()[5].chan()) << v;
    EXPECT_TRUE(back.cycle() == dev.cycle()) << v;
    EXPECT_TRUE(back.ifaces() == dev.ifaces()) << v;
    // Fixed values as well as equality: two devices that both lack these settings would still
    // compare equal.
    EXPECT_EQ(back.ifaces().bar_screens[1][0], 156u) << v;
    EXPECT_EQ(back.ifaces().trend_screens[0][7], 6u) << v;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;

    // A verify that accepts everything would pass the checks above, so each altered copy must be
    // refused by name. Index 1 of bar_screens is reported as group 2, while index 1 of regs is the
    // external loop of regulator 1.
    korda53tt2 changed = dev;
    changed.ifaces().bar_screens[1][3] = 83;
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Группа барграфов 2 не совпадает"), std::string::npos) << v;
    korda53tt2 loop = dev;
    loop.regs()[1].set_Umax(61.5f);
    EXPECT_NE(error_of([&] { loop.verify(p); }).find("Регулятор 1 внешний контур не совпадает"), std::string::npos)
        << v;
}

} // namespace

TEST(korda53tt2_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : versions) {
        korda53tt2 const dev = rich_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
        // The newest gate is tested first, since a later version also satisfies the earlier ones:
        // 4.06 takes 28132, 3.05 takes 28096 and 3.01 takes 28000.
        unsigned const at = v.is_from(::korda53tt2::firmware::v3_06)   ? 28132
                            : v.is_from(::korda53tt2::firmware::v3_02) ? 28096
                                                                       : 28000;
        unsigned char record[9] = {};
        f.read_mem(at, record, 9);
        EXPECT_EQ(bytes(record, record + 9), (bytes{2, 5, 1, 1, 3, 0, 0, 1, 0})) << utf16_to_utf8(v.str());
        unsigned char stage[2] = {};
        // This base moves by 36 bytes at 3.06, as do the other two, but not at 3.02, where only
        // the record above moves, by 96.
        f.read_mem((v.is_from(::korda53tt2::firmware::v3_06) ? 20324 : 20288) + 544, stage, 2);
        EXPECT_EQ(bytes(stage, stage + 2), (bytes{0x03, 2})) << utf16_to_utf8(v.str());
        unsigned char bar[2] = {};
        f.read_mem((v.is_from(::korda53tt2::firmware::v3_06) ? 17348 : 17312) + 44 + 20, bar, 2);
        EXPECT_EQ(bar[0], 106) << utf16_to_utf8(v.str());
    }
    boost::filesystem::remove_all(dir);
}

class korda53tt2_sim : public testing::TestWithParam<sim::wire> {
protected:
    // Declared before srv, whose initializer uses it; members are built in declaration order.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(korda53tt2_sim, configuration_at_each_gate)
{
    for (auto v : versions) {
        korda53tt2 const dev = rich_config(v);
        // The simulator must hold the modification of this version before the link opens and the
        // exchange starts.
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

// The generator turns the wire into a readable test name suffix; the names must differ from each
// other.
INSTANTIATE_TEST_SUITE_P(wires, korda53tt2_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k53tt2_test
