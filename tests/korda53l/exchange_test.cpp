// A КОРДА-53.Л configuration through a controller in memory: every unit at its own fixed place,
// read back equal and verified, for a master panel, a slave and the box variant.
#include "helpers.hpp"

#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/net_params.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace k53old_test {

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

korda53l configured(bool box, bool slave)
{
    korda53l d = mounted(box, slave);
    general g = d.gen();
    g.set_light_level(9);
    g.set_time_sync(30);
    g.set_eu(18, L"т/ч");
    d.set_gen(g);
    d.exts()[2].set_devnum(4);
    d.exts()[2].set_devpos(11);
    d.timers()[3].set_enabled(true);
    d.calcs()[1].set_enabled(true);
    return d;
}

} // namespace

TEST(korda53l_exchange, written_read_back_and_verified)
{
    for (auto [box, slave] : {std::pair{false, false}, {false, true}, {true, false}}) {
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

        korda53l back;
        back.read(ctl);
        EXPECT_TRUE(back.mod() == d.mod());
        EXPECT_EQ(back.is_slave(), box || slave);
        EXPECT_TRUE(back.gen() == d.gen());
        EXPECT_TRUE(back.exts() == d.exts());
        EXPECT_TRUE(back.timers() == d.timers());
        EXPECT_TRUE(back.calcs() == d.calcs());
        EXPECT_TRUE(back.nets() == d.nets());
        EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error") << box << slave;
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

} // namespace k53old_test
