// A whole channel model through the memory-image file and the controller simulator.
#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "rich_channels.hpp"
#include "sim/device_fakes.hpp"
#include "sim/server.hpp"
#include "test_device.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace whole_model_test {

using namespace model_test;
using namespace std::chrono_literals;

namespace {

// Compares the four channel tables only; other settings of the device are not looked at here.
void expect_same(test_device const& a, test_device const& b)
{
    EXPECT_TRUE(a.inps() == b.inps());
    EXPECT_TRUE(a.calcs() == b.calcs());
    EXPECT_TRUE(a.exts() == b.exts());
    EXPECT_TRUE(a.outs() == b.outs());
}

// Leaves dev changed: the last step alters an output delay after the write, so callers must not
// compare dev with the written image afterwards.
void round_trip(test_device& dev, protocol& p)
{
    p.set_dev(&dev);
    dev.write(p);
    test_device back;
    // The new device needs the firmware version, and inputs initialised for it, before it reads
    // the records.
    back.mod() = dev.mod();
    back.inps().init(dev.mod());
    p.set_dev(&back);
    back.read(p);
    expect_same(dev, back);
    // The protocol was last bound to back, so it is bound to dev again before dev verifies through
    // it.
    p.set_dev(&dev);
    EXPECT_NO_THROW(dev.verify(p));

    // Verification must also fail when it should: index 1 is the second output, reported as W02.
    dev.outs()[1].set_del_off(1.f);
    try {
        dev.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(e.message(), L"Выходные каналы: ошибка верификации. Выход W02 не совпадает");
    }
}

} // namespace

TEST(whole_model, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    {
        test_device dev;
        fill_rich_channels(dev);
        comm::datfile f(dir, 46, {0x56, 2, 1, 0x46, 0, 64, 1, 42});
        round_trip(dev, f);
    }
    // The inner block has already destroyed the image object, so it no longer uses the folder
    // being removed.
    boost::filesystem::remove_all(dir);
}

TEST(whole_model, controller_simulator_over_tcp)
{
    sim::controller ctl;
    ctl.set_mod({0x56, 2, 1, 0x46, 0, 64, 1, 42});
    // The server comes before the link, which needs its port, and after the controller it serves;
    // destruction runs in reverse.
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::tcp, 5);
    comm::korbus k(new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms), 5);
    test_device dev;
    fill_rich_channels(dev);
    round_trip(dev, k);
}

TEST(whole_model, storage_round_trip_and_validation)
{
    test_device dev;
    fill_rich_channels(dev);
    s11n::storage doc(nullptr, L"ordik");
    dev.save(doc);
    test_device back;
    back.mod() = dev.mod();
    back.load(doc);
    expect_same(dev, back);
    // Saving the loaded copy again compares the whole tree, which also covers what expect_same
    // leaves out.
    s11n::storage again(nullptr, L"ordik");
    back.save(again);
    EXPECT_TRUE(sim::same_tree(again, doc));
}

} // namespace whole_model_test
