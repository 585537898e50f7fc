#include "common/timestamp.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace timestamp_test {

TEST(timestamp, epoch_and_calendar)
{
    const timestamp epoch(1601, 1, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(epoch.get_raw(), 0u);
    EXPECT_TRUE(epoch.empty());
    EXPECT_EQ(epoch.day_of_week(), 2);
    EXPECT_EQ(epoch.year(), 1601);

    struct row {
        long y, m, d, h;
        long ry, rm, rd, rh;
    };
    const row rows[] = {
        {2020, 2, 29, 0, 2020, 2, 29, 0},     {2019, 2, 29, 0, 2019, 3, 1, 0}, {2024, 1, 31, 25, 2024, 2, 1, 1},
        {2000, 12, 31, 23, 2000, 12, 31, 23}, {2100, 3, 1, 0, 2100, 3, 1, 0},  {2023, 13, 1, 0, 2024, 1, 1, 0},
        {1970, 1, 1, 0, 1970, 1, 1, 0},
    };
    for (const row& r : rows) {
        const timestamp t(r.y, r.m, r.d, r.h, 0, 0);
        EXPECT_EQ(t.year(), r.ry);
        EXPECT_EQ(t.month(), r.rm);
        EXPECT_EQ(t.day(), r.rd);
        EXPECT_EQ(t.hour(), r.rh);
    }
    // 1970-01-01 is 11644473600 s after the epoch, a Thursday.
    const timestamp unix_epoch(1970, 1, 1);
    EXPECT_EQ(unix_epoch.get_raw(), 11644473600ULL * timestamp::NANO100_IN_SECOND);
    EXPECT_EQ(unix_epoch.day_of_week(), 5);
    EXPECT_EQ(timestamp(2024, 12, 31).day_of_year(), 366);
    EXPECT_EQ(timestamp(2023, 12, 31).day_of_year(), 365);
}

TEST(timestamp, every_day_reads_back)
{
    // Walk four centuries day by day: each day number gives back its own date.
    timestamp t(1999, 1, 1);
    long y = 1999, m = 1, d = 1;
    const long lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 400 * 366; ++i) {
        const auto got = t.get_date();
        ASSERT_EQ(got.year, y);
        ASSERT_EQ(got.month, m);
        ASSERT_EQ(got.day, d);
        ASSERT_EQ(timestamp(y, m, d).get_raw(), t.get_raw());
        t += duration(1, 0, 0, 0);
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const long len = m == 2 && leap ? 29 : lengths[m - 1];
        if (++d > len) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

TEST(timestamp, fractions_rounding_and_month_lengths)
{
    const timestamp t(2024, 5, 6, 7, 8, 9, 123, 456, 950);
    EXPECT_EQ(t.milli(), 123);
    EXPECT_EQ(t.micro(), 457);
    EXPECT_EQ(t.nano(), 0);
    EXPECT_EQ(t.minute(), 8);
    EXPECT_EQ(t.second(), 9);

    EXPECT_EQ(timestamp(2024, 2, 10).month_day_count(), 29);
    EXPECT_EQ(timestamp(2100, 2, 1).month_day_count(), 28);
    EXPECT_EQ(timestamp(2000, 2, 28).month_day_count(), 29);
    EXPECT_EQ(timestamp(2023, 12, 31).month_day_count(), 31);

    const timestamp f = t.floor(timestamp::NANO100_IN_SECOND);
    EXPECT_EQ(f.get_raw() % timestamp::NANO100_IN_SECOND, 0u);
    EXPECT_EQ(f.second(), 9);
    EXPECT_EQ(f.ceil(timestamp::NANO100_IN_SECOND), f);
    EXPECT_EQ(t.ceil(timestamp::NANO100_IN_SECOND).second(), 10);

    timestamp kept(2024, 5, 6, 7, 8, 9, 123, 0, 0);
    kept.set(timestamp::date{2020, 1, 2, 0, 0});
    EXPECT_EQ(kept.hour(), 7);
    EXPECT_EQ(kept.milli(), 123);
    EXPECT_EQ(kept.day(), 2);
}

TEST(duration, parts_and_arithmetic)
{
    EXPECT_EQ(duration(0, 0, 0, 0, 0, 0, -50).get_raw(), -1);
    EXPECT_EQ(duration(1, 0, 0, 0).total_hours(), 24);
    const duration d(1, 2, 3, 4, 5, 6, 700);
    EXPECT_EQ(d.days(), 1);
    EXPECT_EQ(d.hours(), 2);
    EXPECT_EQ(d.minutes(), 3);
    EXPECT_EQ(d.seconds(), 4);
    EXPECT_EQ(d.millis(), 5);
    EXPECT_EQ(d.micros(), 6);
    EXPECT_EQ(d.nanos(), 700);
    EXPECT_EQ(d.total_minutes(), 24 * 60 + 2 * 60 + 3);
    EXPECT_EQ(duration(0, 0, 0, 90).total_seconds(), 90);
    EXPECT_EQ(duration(0, 0, 0, 90) % duration(0, 0, 1, 0), duration(0, 0, 0, 30));
    EXPECT_DOUBLE_EQ(duration(0, 0, 0, 90) / duration(0, 0, 0, 60), 1.5);
    EXPECT_EQ((duration(0, 0, 0, 3) * 0.5).get_raw(), 15000000);
    EXPECT_EQ((duration(0, 0, 0, -1) / 3.0).get_raw(), -3333333);
    EXPECT_LT(duration(0, 0, 0, -1), duration());

    const timestamp a(2024, 3, 1);
    const timestamp b = a - duration(1, 0, 0, 0);
    EXPECT_EQ(b.day(), 29);
    EXPECT_EQ(a - b, duration(1, 0, 0, 0));
    EXPECT_LT(b, a);
}

// A zero step or divisor, as a stored scale of 0 can give, changes nothing instead of dividing by zero.
TEST(duration, zero_divisors_leave_the_value)
{
    const timestamp t(2024, 5, 6, 7, 8, 9, 123, 0, 0);
    EXPECT_EQ(t.ceil(0), t);
    EXPECT_EQ(t.floor(0), t);
    const duration d(0, 0, 0, 90);
    EXPECT_EQ(d % duration(), d);
    EXPECT_EQ((d / 0.0).get_raw(), d.get_raw());
    // The lowest duration by -1 tick: the one remainder that overflows.
    duration lowest(0, 0, 0, 0, 0, 0, -100);
    for (int i = 0; i < 63; ++i)
        lowest += lowest;
    EXPECT_EQ(lowest.get_raw(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(lowest % duration(0, 0, 0, 0, 0, 0, -100), duration());
}

TEST(timestamp, local_and_global_are_inverse)
{
    const timestamp now = timestamp::current();
    EXPECT_GT(now.year(), 2000);
    EXPECT_EQ(now.local().global(), now);
}

// A 16-bit year from a controller's clock goes past the 64-bit tick range: the ticks wrap
// modulo 2^64 like the rest of the arithmetic instead of overflowing.
TEST(timestamp, years_past_the_tick_range_wrap)
{
    const __int128 days = 65535LL * 365 + 65535 / 4 - 65535 / 100 + 65535 / 400 + 334 + 31 - 584754;
    const __int128 ticks = ((days * 86400 + 23 * 3600 + 59 * 60 + 59) * 10000000);
    const timestamp t(65535, 12, 31, 23, 59, 59, 0, 0, 0);
    EXPECT_EQ(t.get_raw(), static_cast<std::uint64_t>(ticks));
    EXPECT_EQ(timestamp(65535, 12, 31, 23, 59, 59, 1, 0, 0) - t, duration(0, 0, 0, 0, 1));
    const duration long_one(400000000, 0, 0, 0);
    EXPECT_EQ(static_cast<std::uint64_t>(long_one.get_raw()),
              static_cast<std::uint64_t>(__int128(400000000) * 86400 * 10000000));
}

} // namespace timestamp_test
