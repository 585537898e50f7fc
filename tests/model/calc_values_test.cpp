/*
 * Puts the model's tables, constant lists, timed tasks and delay sets through a storage tree and
 * through their equality operators. Two helpers serve the cases: one turns a node's children into
 * name=value text, so that order and spelling are compared together, and the other builds a node
 * of points to load. The objects are local to each test, so the cases may run in any order.
 */
#include "model/calc_values.hpp"
#include "model/delay.hpp"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace calc_values_test {

using namespace kit;

namespace {

std::vector<std::wstring> children(s11n::storage const& node, std::wstring const& name = {})
{
    std::vector<std::wstring> v;
    for (auto const& c : node)
        if (name.empty() || c.name() == name)
            v.push_back(c.name() + L"=" + c.value());
    return v;
}

// The i-th child holds the value i, so the value of a loaded point tells which child it came from.
s11n::storage points(unsigned n, wchar_t const* name = L"point")
{
    s11n::storage node;
    for (unsigned i = 0; i < n; ++i)
        node.put(name, float(i));
    return node;
}

} // namespace

TEST(calc_table, default_saves_two_points_and_the_break_flag)
{
    s11n::storage node;
    calc_table().save(node);
    EXPECT_EQ(children(node), (std::vector<std::wstring>{L"point=0", L"point=0", L"out_brk=0"}));
}

TEST(calc_table, load_takes_at_most_forty_points_and_keeps_short_sizes)
{
    // 45 children stop at the table's limit of 40, while 1 and 0 go below the two points of a new
    // table: a load does not pad.
    struct {
        unsigned children, size;
    } const cases[] = {{45, 40}, {1, 1}, {0, 0}, {7, 7}};
    for (auto const& c : cases) {
        calc_table t;
        t.load(points(c.children));
        EXPECT_EQ(t.size(), c.size) << c.children;
    }
    calc_table t;
    t.load(points(5));
    EXPECT_TRUE(t[4] == real(4.f));
}

TEST(calc_table, equality_counts_only_points_in_use)
{
    calc_table a, b;
    // A new table uses two points, so index 5 can be written but lies past the count and does not
    // affect equality.
    a[5] = 3.f;
    EXPECT_TRUE(a == b);
    b[1] = 0.000004f;
    EXPECT_TRUE(a == b);
    b[1] = 0.2f;
    EXPECT_FALSE(a == b);
    b = a;
    b.set_out_break(true);
    EXPECT_FALSE(a == b);
}

TEST(calc_table, abscissa_of_evenly_spread_points)
{
    calc_table t;
    t.resize(5);
    EXPECT_FLOAT_EQ(t.x(0, -10.f, 10.f), -10.f);
    // Five points make four steps of 20 / 4 = 5, so index 3 lies at -10 + 3 * 5 = 5.
    EXPECT_FLOAT_EQ(t.x(3, -10.f, 10.f), 5.f);
    t.resize(50);
    EXPECT_EQ(t.size(), 40u);
}

TEST(calc_const, points_count_only_with_list_only)
{
    calc_const a, b;
    a[0].title = L"Пуск";
    EXPECT_TRUE(a == b);
    a.set_list_only(true);
    b.set_list_only(true);
    EXPECT_FALSE(a == b);
    b[0].title = L"Пуск";
    EXPECT_TRUE(a == b);
    b.set_step_val(2.f);
    EXPECT_FALSE(a == b);
}

TEST(calc_const, widest_name_and_value)
{
    calc_const c;
    c[0] = {L"Один", -1.5f};
    c[1] = {L"Два", 12.f};
    // Both widths are 0 until the list is in use. Then they count characters: "-1.5" against "12",
    // and four letters against three.
    EXPECT_EQ(c.get_max_val_len(), 0u);
    EXPECT_EQ(c.get_max_name(), 0u);
    c.set_list_only(true);
    EXPECT_EQ(c.get_max_val_len(), 4u);
    EXPECT_EQ(c.get_max_name(), 4u);
}

TEST(calc_const, storage_round_trip_and_required_point_keys)
{
    calc_const c;
    c.set_list_only(true);
    c.set_step_val(0.5f);
    c.resize(3);
    c[0] = {L"Малый", 1.f};
    c[1] = {L"Средний", 2.5f};
    c[2] = {L"Большой", 0.123456f};
    s11n::storage node;
    c.save(node);
    EXPECT_EQ(children(node, L"step_val"), std::vector<std::wstring>{L"step_val=0.5"});
    calc_const d;
    d.load(node);
    EXPECT_TRUE(c == d);
    EXPECT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1].title, L"Средний");

    s11n::storage bad;
    bad.put_child(L"point").put(L"value", 1.f);
    EXPECT_THROW(d.load(bad), s11n::storage::no_child);
}

TEST(calc_task, time_text_and_parse)
{
    EXPECT_EQ(time_text({7, 5, 3}), L"07:05:03");
    auto t = parse_time(L"7:5:3");
    EXPECT_EQ(t.hour, 7);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 3);
    // A time is three numbers and nothing else: a missing part, a trailing letter, a leading space
    // or an empty string fails, though one digit per part is enough.
    for (wchar_t const* bad : {L"07:05", L"12:30:00x", L" 1:2:3", L"1:2:", L"a:b:c", L""}) {
        try {
            parse_time(bad);
            ADD_FAILURE() << "read " << bad;
        } catch (boost::bad_lexical_cast const& e) {
            EXPECT_STREQ(e.what(), "bad cast");
        }
    }
}

TEST(calc_task, storage_round_trip)
{
    calc_task t;
    t.set_start(5);
    t.set_stop(7);
    t.set_loop(true);
    t.resize(2);
    t[0] = {{7, 5, 3}, 10.f};
    t[1] = {{11, 59, 59}, -2.5f};
    s11n::storage node;
    t.save(node);
    calc_task u;
    u.load(node);
    EXPECT_TRUE(t == u);
    EXPECT_EQ(node.begin()->name(), L"start");
    auto p = node.find(L"point");
    EXPECT_EQ(p->get_child(L"time").value(), L"07:05:03");

    s11n::storage bad;
    bad.put_child(L"point").put(L"time", std::wstring(L"07:05"));
    bad.begin()->put(L"value", 1.f);
    EXPECT_THROW(u.load(bad), boost::bad_lexical_cast);
}

TEST(delays, default_table_saves_rounded_values)
{
    s11n::storage node;
    delays().save(node);
    std::vector<std::wstring> got;
    for (auto const& d : node)
        got.push_back(d.name() + L":" + d.get_child(L"value").value() + L"/" + d.get_child(L"scale").value());
    EXPECT_EQ(got, (std::vector<std::wstring>{L"delay:0.3/0.1", L"delay:0.6/0.1", L"delay:1/0.1", L"delay:2/0.1"}));
}

TEST(delays, load_uses_at_most_four_and_keeps_the_rest)
{
    s11n::storage two;
    for (float v : {50.f, 0.5f}) {
        auto& d = two.put_child(L"delay");
        d.put(L"value", v);
        d.put(L"scale", v > 30 ? 5.f : 0.1f);
    }
    // The key differs in case, so this child is no delay, and items 2 and 3 keep their defaults: 1
    // / 0.1 = 10 and 2 / 0.1 = 20.
    two.put_child(L"Delay").put(L"value", 1.f);
    delays t;
    t.load(two);
    EXPECT_TRUE(t[0].is_coarse());
    EXPECT_EQ(t[0].count(), 10u);
    EXPECT_EQ(t[1].count(), 5u);
    EXPECT_EQ(t[2].count(), 10u);
    EXPECT_EQ(t[3].count(), 20u);

    s11n::storage six;
    // An empty delay child reads as a count of 0 instead of leaving its item alone, and the last
    // two children are passed over.
    for (int i = 0; i < 6; ++i)
        six.put_child(L"delay");
    t.load(six);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(t[i].count(), 0u) << i;
}

} // namespace calc_values_test
