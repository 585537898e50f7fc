// Whole configurations of both firmware sides through the memory-image file and the controller
// simulator over a pseudo-terminal and TCP.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "sim/server.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace k46vt_test {
namespace exchange_test {

using namespace std::chrono_literals;

namespace {

// Writes dev through p, reads it into a fresh device and verifies both against what p now holds. A
// changed copy then proves that verify can fail, since the two passing calls alone would not show
// it.
void round_trip(korda46vt& dev, protocol& p)
{
    dev.write(p);
    korda46vt back;
    back.read(p);
    EXPECT_TRUE(same_config(dev, back)) << dev.mod().ver().str();
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    // Precondition: dev must have output W06 disabled (index 5 counts from zero), or the copy
    // equals what was written and verify passes.
    korda46vt changed = dev;
    changed.outs()[5].set_enabled(true);
    try {
        changed.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Выходные каналы: ошибка верификации. Выход W06 не совпадает");
    }
}

// Widens char by char, which is right for ASCII only: a multi-byte character would become several
// wide ones.
std::wstring wide(std::string const& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace

TEST(korda46vt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    // Taken by value because the list's elements are const and round_trip needs a non-const
    // device.
    for (korda46vt dev : {korda46vt(), rich_config(korda46vt_v1_1), rich_config(korda46vt_v1_2)}) {
        comm::datfile f(dir, 46, dev.mod().raw());
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda46vt_sim : public testing::TestWithParam<sim::wire> {
protected:
    // Declared before srv, which is built on it and is destroyed first.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect()
    {
        comm::link* l = nullptr;
        if (GetParam() == sim::wire::pty)
            l = new comm::serial_link(wide(srv.tty()), 38400, platform::sys::NOPARITY, platform::sys::ONESTOPBIT,
                                      {100, 10, 1000, 5, 1000});
        else
            l = new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms);
        // The 5 matches the one srv is constructed with.
        return std::make_unique<comm::korbus>(l, 5);
    }
};

TEST_P(korda46vt_sim, whole_configuration_of_both_firmware_sides)
{
    for (korda46vt dev : {rich_config(korda46vt_v1_1), rich_config(korda46vt_v1_2)}) {
        // Another controller: the stages the last one holds lie 16 bytes away from where this one reads.
        ctl.set_memory(0, std::vector<unsigned char>(ctl.memory_size(), 0));
        ctl.set_mod(dev.mod().raw());
        auto k = connect();
        round_trip(dev, *k);
        // The last exchange in round_trip is the verify that throws, so this also covers leaving
        // programming mode after a mismatch.
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, korda46vt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k46vt_test
