// КОРДА-53.Л cyclogram, trends and network parameters: the bits they own in the general block,
// the trend count codes, the default network channels by mounting and the stage checks.
#include "helpers.hpp"

#include "family53/cyclogram.hpp"
#include "family53/net_params.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53old_test {
namespace controls_test {

TEST(korda53l_controls, cyclogram_flags_keep_the_slave_bit)
{
    korda53l d = mounted(false, true);
    d.cycle().set_enabled(true);
    d.cycle().set_pause(true);
    d.cycle().set_control(true);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.write(ctl);
    EXPECT_EQ(ctl.mem[4450], 0x40 | 0x04 | 0x08 | 0x10);
    EXPECT_TRUE(wrote_at(ctl.log, 94144, 6760));

    ctl.mem[4450] = 0x40 | 0x10;
    korda53l back = mounted(false, true);
    back.cycle().read(ctl);
    EXPECT_FALSE(back.cycle().is_enabled());
    EXPECT_FALSE(back.cycle().can_pause());
    EXPECT_TRUE(back.cycle().can_control());
}

TEST(korda53l_controls, trend_count_codes)
{
    struct row {
        unsigned code;
        unsigned trends;
    };
    row const rows[] = {{0, 24}, {1, 48}, {2, 72}, {3, 24}, {7, 24}};
    for (row const& r : rows) {
        korda53l d;
        memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        ctl.mem[4402] = static_cast<unsigned char>(0x83 | (r.code << 2));
        d.trends().read(ctl);
        EXPECT_EQ(unsigned(d.trends().count().value()), r.trends) << r.code;
        EXPECT_TRUE(std::find(ctl.log.begin(), ctl.log.end(), "read 80660 " + std::to_string(30 * r.trends))
                    != ctl.log.end())
            << r.code;
    }
}

// Parameter ranges over the calculated channels, the own boards and the first outputs; a channel
// the device lacks gives 0 and parameter 63 keeps its channel.
TEST(korda53l_controls, default_network_channels)
{
    korda53l d;
    modif m = d.mod();
    m.set_int_inps(2, input_module_definition::none);
    d.set_mod(m);
    d.nets()[63].set_chan(77);
    d.nets().set_default_chans(d);
    auto chan = [&](unsigned i) { return d.nets()[i].chan(); };
    EXPECT_EQ(chan(0), 189u);
    EXPECT_EQ(chan(7), 196u);
    for (unsigned i = 8; i < 16; ++i)
        EXPECT_EQ(chan(i), 0u) << i;
    EXPECT_EQ(chan(16), 17u);
    EXPECT_EQ(chan(24), 1u);
    EXPECT_EQ(chan(31), 8u);
    EXPECT_EQ(chan(32), 0u); // board 1 has eight inputs
    EXPECT_EQ(chan(40), 49u);
    EXPECT_EQ(chan(48), 341u);
    EXPECT_EQ(chan(53), 346u);
    EXPECT_EQ(chan(58), 356u);
    EXPECT_EQ(chan(63), 77u);
}

TEST(korda53l_controls, stage_checks)
{
    auto stage_records = [](void (*set)(cyclogram::stage&)) {
        korda53l d;
        d.cycle().set_enabled(true);
        cyclogram::stage& s = d.cycle()[0];
        s.set_enabled(true);
        s.set_infinite(false);
        s.set_next(0);
        set(s);
        std::vector<std::string> out;
        for (std::string const& r : test_doubles::records(d))
            if (r.find("стади") != std::string::npos || r.find("Переход") != std::string::npos)
                out.push_back(r);
        return out;
    };
    EXPECT_EQ(stage_records([](cyclogram::stage& s) {
                  s.set_length({0, 0, 0});
              }),
              std::vector<std::string>{"1 1 Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59"});
    EXPECT_TRUE(stage_records([](cyclogram::stage& s) {
                    s.set_length({0, 0, 0});
                    s.set_infinite(true);
                    s.set_next(5);
                }).empty());
    EXPECT_EQ(stage_records([](cyclogram::stage& s) {
                  s.set_length({1, 0, 0});
                  s.set_next(5);
              }),
              std::vector<std::string>{"1 2 Переход на следующую стадию: Стадия 5 отключена"});
}

} // namespace controls_test
} // namespace k53old_test
