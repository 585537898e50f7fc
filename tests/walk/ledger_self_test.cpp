// The reach ledger on a toy unit of two records: a field no walk reaches fails the module unless
// a row names it, and a row that names nothing left unreached fails too.
#include "kit/walk/ledger_walks.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ledger_self_test {

namespace {

namespace fields = kit::fields;

// A level of 0 to 10, a mode of five codes and a label.
struct record {
    double level = 5;
    double mode = 0;
    std::wstring label = L"Л";

    static std::vector<fields::entry_view<record>> field_views()
    {
        fields::entry_view<record> level;
        level.key = L"level";
        level.kind = fields::entry_kind::whole;
        level.low = 0;
        level.high = 10;
        level.placed = true;
        level.number = [](record const& r) { return r.level; };
        level.set_number = [](record& r, double v) { r.level = v; };
        fields::entry_view<record> mode;
        mode.key = L"mode";
        mode.kind = fields::entry_kind::choice;
        mode.rows = {L"а", L"б", L"в", L"г", L"д"};
        mode.number = [](record const& r) { return r.mode; };
        mode.set_number = [](record& r, double v) { r.mode = v; };
        fields::entry_view<record> label;
        label.key = L"label";
        label.kind = fields::entry_kind::text;
        label.words = [](record const& r) { return r.label; };
        label.set_words = [](record& r, std::wstring const& w) { r.label = w; };
        return {level, mode, label};
    }
};

struct toy {
    std::vector<record> records;
};

// The toy's field walk: its one unit, with its list as given.
field_edits::reach<toy, record> unit_of(std::vector<fields::entry_view<record>> views)
{
    field_edits::reach<toy, record> r;
    r.name = "record";
    r.count = [](toy const& d) { return unsigned(d.records.size()); };
    r.get = [](toy const& d, unsigned i) -> record const* { return &d.records[i]; };
    r.views = std::move(views);
    return r;
}

reach_ledger::ledger ledger_of(toy const& d, std::vector<fields::entry_view<record>> const& views)
{
    reach_ledger::ledger l;
    reach_ledger::field_reach<toy> w(l, d, "toy");
    w.walk(d, unit_of(views));
    return l;
}

std::vector<fields::entry_view<record>> with_text_shaped()
{
    auto v = record::field_views();
    v.pop_back();
    return v;
}

TEST(reach_ledger_finds, every_field_reached_on_a_list_no_walk_misses)
{
    toy const d{std::vector<record>(2)};
    auto const l = ledger_of(d, with_text_shaped());
    EXPECT_TRUE(l.unreached().empty());
    // Over three runs the two records hold every code of the mode, the level at each end.
    for (char const* v :
         {"value record/mode code 0", "value record/mode code 4", "value record/level low", "value record/level high"})
        EXPECT_TRUE(l.reached(v)) << v;
    reach_ledger::settle(l, "toy", {});
}

// Each plant leaves one field to no walk; the ledger names it, and fails the module without a row.
TEST(reach_ledger_finds, the_field_each_plant_leaves_to_no_walk)
{
    struct plant {
        char const* name;
        std::function<void(std::vector<fields::entry_view<record>>&)> make;
        char const* unreached;
    };
    std::vector<plant> const plants = {
        {"a text no walk shapes", [](auto& v) { v = record::field_views(); }, "field record/label"},
        {"a whole packed by hand", [](auto& v) { v[0].placed = false; }, "field record/level"},
        {"a choice with no table", [](auto& v) { v[1].rows.clear(); }, "field record/mode"},
        {"a field the list names but no setter reaches", [](auto& v) { v[0].set_number = nullptr; },
         "field record/level"},
    };
    toy const d{std::vector<record>(2)};
    for (auto const& p : plants) {
        SCOPED_TRACE(p.name);
        auto views = with_text_shaped();
        p.make(views);
        auto const l = ledger_of(d, views);
        EXPECT_EQ(l.unreached(), std::vector<std::string>{p.unreached});
        EXPECT_NONFATAL_FAILURE(reach_ledger::settle(l, "toy", {}), std::string("toy: no walk reaches ") + p.unreached);
        // A row that names it with its reason lets the module pass.
        reach_ledger::settle(l, "toy", {{p.unreached, "planted"}});
    }
}

TEST(reach_ledger_finds, a_list_of_no_items_reaches_no_field_of_its_unit)
{
    toy const d;
    auto const l = ledger_of(d, with_text_shaped());
    EXPECT_EQ(l.unreached(), (std::vector<std::string>{"field record/level", "field record/mode", "unit record"}));
    reach_ledger::settle(l, "toy", {{"field record/*", "no item in the configuration"}, {"unit record", "no item"}});
}

TEST(reach_ledger_settles, a_row_that_names_nothing_unreached_fails)
{
    toy const d{std::vector<record>(2)};
    auto const l = ledger_of(d, record::field_views());
    // The level is reached: a row for it finds nothing.
    EXPECT_NONFATAL_FAILURE(
        reach_ledger::settle(l, "toy", {{"field record/label", "no walk shapes texts"}, {"field record/level", "old"}}),
        "toy: the row «field record/level» (old) names nothing no walk reaches");
    // Nor does a row of a field the list lacks.
    EXPECT_NONFATAL_FAILURE(
        reach_ledger::settle(l, "toy", {{"field record/label", "no walk shapes texts"}, {"field record/gone*", "old"}}),
        "toy: the row «field record/gone*» (old) names nothing no walk reaches");
}

} // namespace

} // namespace ledger_self_test
