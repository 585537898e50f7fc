/*
 * Checks how trends and trend groups turn into device bytes, stored nodes and validation records,
 * and how they come back from them. Each case builds its own device or exchange, changes a few
 * fields from their defaults and compares the result with literal addresses, bytes or messages. In
 * the exchange cases a write fills the simulated memory, which later reads and verifications in
 * the same case use, so the order of steps matters there. Indexes in the code start at 0, while
 * trend numbers in messages and group slots start at 1.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "model/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trends_test {

using namespace fixture;

TEST(trend_memory, shares_of_the_trend_memory)
{
    trend_list list;
    EXPECT_NEAR(list.total_memory_used(), 41.48, 0.01);
    trend t;
    t.set_length(trend_length_definition::m1);
    EXPECT_NEAR(t.memory_used(), 16.07, 0.01);
    t.set_period(trend_period_definition::m5);
    t.set_length(trend_length_definition::y1);
    EXPECT_NEAR(t.memory_used(), 0.316, 0.001);

    dev d;
    // Seven trends at about 16.07 each give about 112.49, already over the limit. The eighth gets
    // the m5 period so that its share is too small to move the rounded total away from 112.5.
    for (unsigned i = 0; i < 7; ++i)
        d.trends_[i].set_length(trend_length_definition::m1);
    d.trends_[7].set_period(trend_period_definition::m5);
    EXPECT_EQ(validate(d.trends_, d), (std::vector<record>{{1, L"Память трендов превышена: 112.5%", 0}}));
}

TEST(trend_memory, durations_offered_by_interval)
{
    struct {
        trend_period_definition::value_type period;
        unsigned last;
    } const cases[] = {
        {trend_period_definition::ms500, 2}, {trend_period_definition::s1, 4}, {trend_period_definition::s2, 5},
        {trend_period_definition::s5, 6},    {trend_period_definition::m5, 6},
    };
    for (auto const& c : cases) {
        auto const r = trend_length_definition::available(c.period);
        // The returned pair is a half-open range, so its width is the index of the last offered
        // duration plus one: for ms500, 2 + 1 = 3 choices.
        EXPECT_EQ(unsigned(r.second - r.first), c.last + 1);
    }
}

TEST(trend_record, new_configuration_writes_eight_named_records)
{
    exchange x;
    x.d.ver = ::korda46t::v1_3;
    x.d.trends_.write(x.m);
    ASSERT_EQ(x.m.writes.size(), 8u);
    for (unsigned i = 0; i < 8; ++i) {
        // Under v1_3 the records start 40 bytes apart but only 28 bytes of each are written, which
        // leaves the 12 bytes between them untouched.
        EXPECT_EQ(x.m.writes[i], (std::pair<unsigned, unsigned>{22168 + 40 * i, 28}));
        auto const r = x.m.bytes(22168 + 40 * i, 28);
        EXPECT_EQ(r[0], 0);
        EXPECT_EQ(r[1], 0);
        EXPECT_EQ(unpack_u16(r.data() + 2), 1u);
        EXPECT_EQ(unpack_float(r.data() + 4), 0.f);
        EXPECT_EQ(unpack_float(r.data() + 8), 100.f);
        // The name field is 16 bytes padded with spaces: the seven characters of the default name
        // plus nine spaces.
        EXPECT_EQ(unpack_text(r.data() + 12, 16, false),
                  unit::korstr(L"Тренд " + std::to_wstring(i + 1)) + std::wstring(9, L' '));
    }
    x.d.ver = ::korda46t::v1_4;
    x.m.writes.clear();
    x.d.trends_.write(x.m);
    // The address depends on the version: the third record was at 22168 + 80 = 22248 under v1_3
    // and is 16 bytes further here.
    EXPECT_EQ(x.m.writes[2].first, 22264u);
}

TEST(trend_record, fields_round_trip)
{
    trend t;
    t.set_enabled(true);
    t.set_sample(trend_sample_definition::avg);
    t.set_period(trend_period_definition::s30);
    t.set_length(trend_length_definition::m6);
    t.set_chan(0x123);
    t.set_sc(scale(12.345678f, 50.f));
    t.set_pos(L"Давление");
    auto const r = pack_bytes(t, 28);
    EXPECT_EQ(r[0], 0x19);
    EXPECT_EQ(r[1], 0x55);
    // The channel takes two bytes, low byte first, so 0x123 becomes 0x23 and then 0x01.
    EXPECT_EQ(r[2], 0x23);
    EXPECT_EQ(r[3], 0x01);
    // Scale ends are packed with seven significant digits, so 12.345678 goes out as 12.34568. The
    // equality below must still hold after this rounding.
    EXPECT_EQ(unpack_float(r.data() + 4), rounded(12.34568f));
    trend back;
    back.unpack(r.data(), 40);
    EXPECT_TRUE(back == t);
}

TEST(trend_verify, compares_enabled_pairs_and_names_the_controller_trend)
{
    exchange x;
    x.d.trends_[4].set_chan(9);
    x.d.trends_.write(x.m);
    x.d.trends_[4].set_chan(10);
    // The fifth trend's channel is now 10 against 9 in memory, but the trend is disabled on both
    // sides, so the difference is ignored.
    EXPECT_NO_THROW(x.d.trends_.verify(x.m));
    // Enabling the trend on one side only is enough for a mismatch. Index 2 is reported as trend
    // 3.
    x.d.trends_[2].set_enabled(true);
    try {
        x.d.trends_.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(platform::sys::utf8_to_wide(e.what()), L"Тренды: ошибка верификации. Тренд 3 не совпадает");
    }
}

TEST(trend_storage, round_trip_and_required_scale_ends)
{
    trend_list list;
    list[1].set_enabled(true);
    list[1].set_sc(scale(-5, 5));
    list[1].set_length(trend_length_definition::y1);
    s11n::storage node;
    list.save(node);
    EXPECT_EQ(node.size(), 8u);
    trend_list back;
    // Loading must replace what the object held before: if this name survived, the comparison with
    // the saved list would fail.
    back[1].set_pos(L"x");
    back.load(node);
    EXPECT_TRUE(back == list);

    s11n::storage bad;
    // A scale node with a low end but no high end is refused, not completed with a default.
    bad.put_child(L"trend").put_child(L"scale").put(L"low", 1.f);
    EXPECT_THROW(back.load(bad), unit::load_error);
    s11n::storage bad_tag;
    bad_tag.put_child(L"trend").put(L"period", L"7s", true);
    EXPECT_THROW(back.load(bad_tag), unit::load_error);
}

TEST(trend_check, channel_and_limits)
{
    dev d;
    trend& t = d.trends_[0];
    t.set_enabled(true);
    t.set_chan(0);
    d.aout.insert(0);
    t.set_sc(scale(10, 10));
    EXPECT_EQ(validate(t, d), (std::vector<record>{
                                  {1, L"Канал Вход I01 не существует", 1},
                                  {0, L"Нижний предел шкалы не должен совпадать с верхним [10 .. 10]", 2},
                              }));
    ASSERT_EQ(d.checks.size(), 1u);
    // The limits check carries cause 1, the same as the missing channel record, whereas the
    // message about equal scale ends carries 2.
    EXPECT_EQ(d.checks[0].cause, 1);
    EXPECT_EQ(d.checks[0].type, unit::validator::record::warning);
    d.dsc.insert(0);
    EXPECT_EQ(validate(t, d).size(), 1u) << "a discrete channel has no limits to check";
    t.set_sc(scale(std::numeric_limits<float>::quiet_NaN(), 10));
    EXPECT_EQ(validate(t, d).size(), 1u) << "a limit that is no number";
    t.set_enabled(false);
    EXPECT_EQ(validate(t, d).size(), 1u) << "a disabled trend's scale that is no number, which its record keeps";
    t.set_sc(scale(10, 10));
    EXPECT_TRUE(validate(t, d).empty()) << "a disabled trend adds nothing else";
}

TEST(trend_group_record, layout_and_reading_limits)
{
    trend_group g;
    g.set_pos(L"Котел");
    g.set_offset(45);
    g.set_scale(30);
    g.set_period(trend_period_definition::s10);
    g[0] = 3;
    g[3] = 8;
    g.set_color(1, 11);
    auto r = pack_bytes(g, 26);
    // The offset is stored in steps of five: 45 / 5 = 9.
    EXPECT_EQ(r[16], 9);
    EXPECT_EQ(r[17], 0x47);
    // Four trend slots come first, with 0 for an empty one, then four colours. Colours not set
    // keep their own index, hence 0, 2 and 3 around the 11.
    EXPECT_EQ(std::vector<unsigned char>(r.begin() + 18, r.end()),
              (std::vector<unsigned char>{3, 0, 0, 8, 0, 11, 2, 3}));
    trend_group back;
    back.unpack(r.data(), 26);
    EXPECT_TRUE(back == g);

    // Trend 9 and colour 12 are just past the highest values used above, 8 and 11. Reading turns
    // both into 0, even for colour 1, whose default is 1.
    r[18] = 9;
    r[23] = 12;
    back.unpack(r.data(), 26);
    EXPECT_EQ(back[0], 0u);
    EXPECT_EQ(back.color(1), 0u);
}

TEST(trend_group_exchange, new_configuration_count_and_verification)
{
    exchange x;
    x.d.groups_.write(x.m);
    EXPECT_EQ(x.m.writes.at(0), (std::pair<unsigned, unsigned>{16, 1}));
    // The count goes out first as a single byte, then all four groups in one block of 4 * 26 = 104
    // bytes, whatever the count is.
    EXPECT_EQ(x.m.writes.at(1), (std::pair<unsigned, unsigned>{31720, 104}));
    auto const r = x.m.bytes(31720 + 26, 26);
    EXPECT_EQ(unpack_text(r.data(), 16, true), unit::korstr(L"Группа трендов 2"));
    EXPECT_EQ(std::vector<unsigned char>(r.begin() + 16, r.end()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0, 1, 2, 3}));

    // A count byte above the four groups that exist is cut to four, so 7 reads as 4; 0 is a valid
    // count.
    struct {
        unsigned char byte;
        unsigned count;
    } const counts[] = {{7, 4}, {3, 3}, {0, 0}};
    for (auto const& c : counts) {
        x.m.mem[16] = c.byte;
        trend_groups back;
        back.read(x.m);
        EXPECT_EQ(back.size(), c.count);
    }

    x.d.groups_.resize(2);
    x.d.groups_.write(x.m);
    x.d.groups_[3].set_offset(10);
    EXPECT_NO_THROW(x.d.groups_.verify(x.m)) << "groups beyond the count are not compared";
    x.m.mem[16] = 4;
    try {
        x.d.groups_.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_EQ(platform::sys::utf8_to_wide(e.what()),
                  L"Группы трендов: ошибка верификации. Количество групп трендов не совпадает");
    }
    // The count must match again, otherwise the next verification would throw for the count and
    // prove nothing about the changed group.
    x.m.mem[16] = 2;
    x.d.groups_[1].set_scale(50);
    EXPECT_THROW(x.d.groups_.verify(x.m), unit::verify_error);
}

// A group held past a lowered count writes as the saved document reopened gives it: a new group.
TEST(trend_group_exchange, a_group_past_the_count_writes_as_a_new_one)
{
    exchange x;
    x.d.groups_[3].set_offset(10);
    x.d.groups_.resize(2);
    x.d.groups_.write(x.m);
    exchange y;
    s11n::storage node;
    x.d.groups_.save(node);
    y.d.groups_.load(node);
    y.d.groups_.write(y.m);
    // The block covers all four groups even with a count of 2, so the last two need defined bytes.
    // The offset of 10 must not reach them, because the second device, loaded from two saved
    // groups, knows nothing of it.
    EXPECT_EQ(x.m.bytes(31720, 104), y.m.bytes(31720, 104));
    EXPECT_EQ(x.d.groups_[3].offset(), 10u) << "kept in memory for the count raised again";
}

TEST(trend_group_storage, count_follows_the_groups_loaded)
{
    trend_groups groups;
    groups.resize(3);
    groups[2][1] = 5;
    groups[2].set_color(3, 9);
    s11n::storage node;
    groups.save(node);
    // One node is saved per counted group, and loading takes the count from the number of nodes.
    EXPECT_EQ(node.size(), 3u);
    trend_groups back;
    back.load(node);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_TRUE(back == groups);
}

TEST(trend_group_check, places)
{
    dev d;
    d.groups_.resize(1);
    trend_group& g = d.groups_[0];
    g[0] = 3;
    g[1] = 12;
    // Slot value 5 means index 4. The trend has to be enabled, or the slots would report it as
    // inactive, like trend 3.
    d.trends_[4].set_enabled(true);
    d.trends_[4].set_sc(scale(0, 10000));
    g[2] = 5;
    g[3] = 5;
    // Two slots show trend 5, yet its limits are reported once.
    EXPECT_EQ(validate(d.groups_, d), (std::vector<record>{
                                          {0, L"Тренд 3 неактивен", 1},
                                          {1, L"Тренд №12 не существует", 2},
                                          {1, L"Пределы запоминания трендов должны быть от -9999 до 9999", 1},
                                      }));
    // The upper bound is looser than the message says: 9999.99 passes and 10000 does not. The two
    // slot messages remain.
    d.trends_[4].set_sc(scale(0, 9999.99f));
    EXPECT_EQ(validate(d.groups_, d).size(), 2u);
}

} // namespace trends_test
