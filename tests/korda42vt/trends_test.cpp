// The sixteen trends of both types: the count bits of byte 972, the 27-byte records at each type's
// address, the memory budget and the validation of a trend's channel in these controllers'
// numbering, where the numbers of the regulators of other types are inputs.
#include "helpers.hpp"
#include "kit/trends42.hpp"

#include "family42/trends.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace trends_test {

namespace {

bool has(std::vector<std::string> const& v, std::string const& s)
{
    return std::ranges::find(v, s) != v.end();
}

} // namespace

TEST(korda42vt_trends, records_at_each_types_address)
{
    korda42vtm vtm;
    korda42vt vt;
    for (auto [d, addr] : {std::pair<device*, unsigned>{&vtm, 2807}, {&vt, 2805}}) {
        trend_list& l = d == &vtm ? vtm.trends() : vt.trends();
        EXPECT_EQ(l.size(), 4u);
        EXPECT_EQ(l[3].pos(), L"Тренд 4");
        trend& t = l[1];
        t.set_enabled(true);
        t.set_period(trend_period(3u));
        t.set_length(trend_length(5u));
        t.set_chan(30); // Вход 31, on board 2
        t.set_sc(scale(-1.5f, 250.f));
        t.set_pos(L"T2");
        t.set_eu(2);
        t.set_disp_sc(scale(10.f, 99.7f));
        t.set_use_on_write(true);
        sim::memory_controller c(d->raw_mod(), 0x1000);
        c.mem[972] = 0xF3;
        l.write(c);
        bytes const rec(c.mem.begin() + addr + 27, c.mem.begin() + addr + 27 + 23);
        bytes const expected{0x01, 0x53, 30,  0x00, 0x00, 0xC0, 0xBF, 0x00, 0x00, 0x7A, 0x43, 'T',
                             '2',  ' ',  ' ', ' ',  ' ',  ' ',  ' ',  ' ',  2,    10,   99};
        EXPECT_EQ(rec, expected) << addr;
        EXPECT_EQ(c.mem[972], 0xF3) << "count 4 keeps the other bits";
        EXPECT_EQ(std::ranges::count(c.log, "write " + std::to_string(addr + 27) + " 23"), 1);
        EXPECT_EQ(std::ranges::count(c.log, "write " + std::to_string(addr) + " 21"), 1) << "display limits kept";

        c.mem[972] = 0x0C; // count 16
        c.log.clear();
        trend_list back = l;
        back.read(c);
        EXPECT_EQ(back.count().value(), 16u);
        EXPECT_EQ(back.size(), 16u);
        EXPECT_EQ(std::ranges::count(c.log, "read " + std::to_string(addr) + " 432"), 1);
        EXPECT_EQ(back[1].chan(), 30u) << "an input, not a regulator";
        EXPECT_TRUE(back[1] == t);
    }
}

TEST(korda42vt_trends, memory_and_channels_in_the_validation)
{
    korda42vtm d;
    for (unsigned i = 0; i < 4; ++i) {
        d.trends()[i].set_period(trend_period(0u));
        d.trends()[i].set_length(trend_length(4u));
    }
    EXPECT_NEAR(d.trends().total_memory_used(), 31.6, 0.05);
    d.trends().set_count(trend_count(16u));
    for (unsigned i = 0; i < 16; ++i) {
        d.trends()[i].set_period(trend_period(0u));
        d.trends()[i].set_length(trend_length(3u));
    }
    EXPECT_TRUE(has(records(d), "1 0 Память трендов превышена: 101.3%"));

    korda42vtm m;
    m.inps()[1][8].set_enabled(true);
    m.trends()[0].set_enabled(true);
    m.trends()[0].set_chan(20); // the contact input Вход 21
    m.trends()[1].set_enabled(true);
    m.trends()[1].set_chan(0); // the current input Вход 01, off
    auto const got = records(m);
    EXPECT_TRUE(has(got, "1 1 Канал тренда должен быть аналоговым входом или расчетным"));
    EXPECT_TRUE(has(got, "0 1 Вход 01 отключен"));
}

// The record keeps the display limits in whole percent: a document's limit between two is refused,
// as the controller would get it cut to the percent below.
TEST(korda42vt_trends, display_limits_between_whole_percent_are_errors)
{
    struct {
        float low, high;
        bool low_refused, high_refused;
    } const cases[] = {
        {10.f, 90.f, false, false},
        {10.25f, 90.f, true, false},
        {10.f, 99.7f, false, true},
        {0.00001f, 100.f, true, false},
    };
    for (auto const& c : cases) {
        korda42vtm d;
        d.trends()[0].set_enabled(true);
        d.trends()[0].set_disp_sc(scale(c.low, c.high));
        auto const got = records(d);
        EXPECT_EQ(has(got, "1 4 Пределы индикации должны быть целыми"), c.low_refused) << c.low;
        EXPECT_EQ(has(got, "1 5 Пределы индикации должны быть целыми"), c.high_refused) << c.high;
    }
}

// The display limits a load writes lie in bytes 21 and 22 of the records from each type's address;
// whether a load writes them, the controller has no place for.
TEST(korda42vt_trends, display_limits_and_their_writing_come_back_or_are_named)
{
    test_doubles::expect_display_limits_come_back_or_are_named<korda42vtm>(2807);
    test_doubles::expect_display_limits_come_back_or_are_named<korda42vt>(2805);
}

} // namespace trends_test
} // namespace k42vt_test
