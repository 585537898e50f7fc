// A КОРДА-53.Л configuration through a controller in memory: every unit at its own fixed place,
// read back equal and verified, for a master panel, a slave and the box variant.
#include "helpers.hpp"
#include "rich_channels.hpp"

#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/net_params.hpp"
#include "family53/trends.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace k53old_test {
namespace exchange_test {

namespace {

// The blocks a write put down, by address and length.
std::multimap<unsigned, unsigned> blocks_written(std::vector<std::string> const& log)
{
    std::multimap<unsigned, unsigned> out;
    for (std::string const& l : log) {
        std::istringstream in(l);
        std::string op;
        unsigned addr = 0, len = 0;
        if (in >> op >> addr >> len && op == "write")
            out.emplace(addr, len);
    }
    return out;
}

// A document read from the controller equals the written one unit by unit and verifies; a changed
// calculated channel does not.
void read_back_and_verify(korda53l const& d, protocol& p)
{
    std::string const where = std::to_string(d.mod().box()) + std::to_string(d.is_slave());
    korda53l back;
    back.read(p);
    EXPECT_TRUE(back.mod() == d.mod()) << where;
    EXPECT_EQ(back.is_slave(), d.can_nets()) << where;
    EXPECT_TRUE(back.gen() == d.gen()) << where;
    EXPECT_TRUE(back.inps() == d.inps()) << where;
    EXPECT_TRUE(back.outs() == d.outs()) << where;
    EXPECT_TRUE(back.calcs() == d.calcs()) << where;
    EXPECT_TRUE(back.exts() == d.exts()) << where;
    EXPECT_TRUE(back.timers() == d.timers()) << where;
    EXPECT_TRUE(back.nets() == d.nets()) << where;
    EXPECT_TRUE(back.cycle() == d.cycle()) << where;
    EXPECT_EQ(back.outs()[0][1].fml(0).str(), d.outs()[0][1].fml(0).str()) << where;
    EXPECT_EQ(back.outs()[2][4].alg(0).str(), d.outs()[2][4].alg(0).str()) << where;
    EXPECT_EQ(error_of([&] { d.verify(p); }), "no error") << where;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << where;

    korda53l changed = d;
    calc_task t = changed.calcs()[1].task();
    t[1].set_time(3);
    changed.calcs()[1].set_task(t);
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Расчетный канал Р02 не совпадает"), std::string::npos)
        << where;
}

std::pair<bool, bool> const mountings[] = {{false, false}, {false, true}, {true, false}};

} // namespace

TEST(korda53l_exchange, written_read_back_and_verified)
{
    for (auto [box, slave] : mountings) {
        korda53l const d = configured(box, slave);
        memory_controller ctl(d.raw_mod());
        ctl.set_dev(const_cast<korda53l*>(&d));
        d.write(ctl);

        // The blocks do not overlap; only single bytes of the general block are rewritten by their owners.
        auto const blocks = blocks_written(ctl.log);
        unsigned end = 0;
        for (auto const& [addr, len] : blocks) {
            bool const own_byte = len == 1 && addr > 4400 && addr < 4451;
            if (own_byte)
                continue;
            EXPECT_GE(addr, end) << "block at " << addr;
            end = addr + len;
        }
        EXPECT_TRUE(wrote_at(ctl.log, 4400, 51));
        EXPECT_TRUE(wrote_at(ctl.log, 4464));
        EXPECT_TRUE(wrote_at(ctl.log, 82820, 5064));
        EXPECT_TRUE(wrote_at(ctl.log, 92352, 1664));
        EXPECT_TRUE(wrote_at(ctl.log, 94016, 128));
        EXPECT_TRUE(wrote_at(ctl.log, 94144, 6760));
        EXPECT_TRUE(wrote_at(ctl.log, 80620, 40));
        EXPECT_TRUE(wrote_at(ctl.log, 100904, 26));

        read_back_and_verify(d, ctl);
    }
}

// The units that own bits of the general block change only those bits, after the block is written.
TEST(korda53l_exchange, shared_bytes_and_fixed_records)
{
    korda53l d = mounted(false, true);
    d.cycle().set_enabled(true);
    d.cycle().set_pause(true);
    d.trends().set_count(trend_count_definition::c48);
    d.nets()[0].set_chan(300);
    d.nets()[63].set_chan(0x1234);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.write(ctl);
    // Byte 50: the slave bit and the cyclogram's enabled and pause flags; byte 2: blocks, 8 h and 48 trends.
    EXPECT_EQ(ctl.mem[4450], 0x40 | 0x04 | 0x08);
    EXPECT_EQ(ctl.mem[4402], 0x21 | (1 << 2));
    EXPECT_EQ(test_doubles::mem(ctl, 94016, 2), (bytes{0x2C, 0x01}));
    EXPECT_EQ(test_doubles::mem(ctl, 94016 + 126, 2), (bytes{0x34, 0x12}));
    EXPECT_TRUE(wrote_at(ctl.log, 80660 + 30 * 47, 22));
    EXPECT_FALSE(wrote_at(ctl.log, 80660 + 30 * 48));
}

TEST(korda53l_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto [box, slave] : mountings) {
        korda53l const d = configured(box, slave);
        comm::datfile f(dir, 53, d.raw_mod());
        d.write(f);
        read_back_and_verify(d, f);
    }
    boost::filesystem::remove_all(dir);
}

// The controller simulator on a serial line, the only exchange the controller has.
TEST(korda53l_exchange, simulator_in_serial_mode)
{
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    for (auto [box, slave] : mountings) {
        korda53l const d = configured(box, slave);
        ctl.set_mod(d.raw_mod());
        auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
        d.write(*k);
        read_back_and_verify(d, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

} // namespace exchange_test
} // namespace k53old_test
