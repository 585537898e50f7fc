// A rich configuration through the memory-image file and the controller simulator, over TCP and
// once in its serial mode, at 3.02, 3.03 and 4.03: read back equal and verified.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/text.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k53l2_test {
namespace exchange_test {

namespace {

// The minor byte is 65 plus the minor number: 0x44 is 68, and 68 - 65 gives .03, so the last entry
// is 4.03.
firmware_version const versions[] = {::korda53l2::firmware::v3_02, ::korda53l2::firmware::v3_03, fv{4, 0x44}};

// Writes dev through p, reads it into a fresh device and compares the two part by part, then
// verifies both against p. The text v goes with the checks, because one test calls this for
// several firmwares.
void round_trip(korda53l2 const& dev, protocol& p, bool rich)
{
    std::string const v = utf16_to_utf8(dev.mod().ver().str());
    dev.write(p);
    korda53l2 back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    // Below 3.03 the general block has no room for the doubling channels, mask, gateway, SNTP and
    // time zone: those compare only from 3.03.
    if (dev.mod().ver().is_from(::korda53l2::firmware::v3_03)) {
        EXPECT_TRUE(back.gen() == dev.gen()) << v;
    }
    // These two are compared at 3.02 as well, where the whole general block is not.
    EXPECT_EQ(back.gen().light_delay(), dev.gen().light_delay()) << v;
    EXPECT_EQ(back.gen().is_real_measure(), dev.gen().is_real_measure()) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    EXPECT_TRUE(back.outs() == dev.outs()) << v;
    EXPECT_TRUE(back.calcs() == dev.calcs()) << v;
    EXPECT_TRUE(back.exts() == dev.exts()) << v;
    EXPECT_TRUE(back.timers() == dev.timers()) << v;
    EXPECT_EQ(back.trends().count(), dev.trends().count()) << v;
    EXPECT_EQ(back.trends()[47].chan(), dev.trends()[47].chan()) << v;
    EXPECT_TRUE(back.nets() == dev.nets()) << v;
    EXPECT_TRUE(back.cycle() == dev.cycle()) << v;
    EXPECT_TRUE(back.ifaces() == dev.ifaces()) << v;
    EXPECT_TRUE(back.mschs() == dev.mschs()) << v;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    // The first verify shows that the write was stored, the second that a configuration just read
    // agrees with the place it came from.
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;
    if (!rich)
        return;
    EXPECT_EQ(back.ifaces().analog_screens[7][0], 494u) << v;

    // The change is made in a copy, so dev stays as written. Index 1 is the channel shown as Р02.
    // The task t is a copy too, so the new time counts only after set_task.
    korda53l2 changed = dev;
    calc_task t = changed.calcs()[1].task();
    t[1].set_time(905);
    changed.calcs()[1].set_task(t);
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Расчетный канал Р02 не совпадает"), std::string::npos) << v;
}

} // namespace

TEST(korda53l2_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : versions)
        for (bool rich : {false, true}) {
            // The file is opened with the raw modification of the same device that is then written
            // to it. Three firmwares, plain and rich, make six round trips.
            korda53l2 const dev = rich ? rich_config(v) : of_version(v);
            comm::datfile f(dir, 53, dev.mod().raw(true));
            round_trip(dev, f, rich);
        }
    boost::filesystem::remove_all(dir);
}

class korda53l2_sim : public testing::TestWithParam<sim::wire> {
protected:
    // Declared before srv, which is built from it: members are initialized in the order of
    // declaration.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(korda53l2_sim, configuration_at_each_gate)
{
    // The serial mode once, at the newest firmware.
    for (auto v : versions) {
        // Serial runs one firmware and TCP all three, so the suite makes four round trips.
        if (GetParam() == sim::wire::pty && v.major != 4)
            continue;
        korda53l2 const dev = rich_config(v);
        // The simulator takes the device's modification before the link is opened and anything is
        // written.
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k, true);
        // The exchange must not leave the controller in programming mode.
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, korda53l2_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k53l2_test
