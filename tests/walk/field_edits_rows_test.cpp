// The field-edit walk's rows settled against what a walk found: a row stands for the findings of
// its unit, field and check on the modules it names; a row that finds nothing fails, and a row of
// one check excuses a finding of no other.
#include "findings.hpp"
#include "kit/field_edits.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace field_edits_rows_test {

namespace {

using field_edits::check;
using walk_findings::has;
using walk_findings::joined;

// The failures settling the findings against the rows gives on the module.
std::vector<std::string> settled(std::vector<field_edits::expected_failure> const& rows,
                                 std::vector<field_edits::finding> const& found)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        field_edits::run r("korda46t", rows, {});
        for (auto const& f : found)
            r.add(f);
        r.settle();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

field_edits::finding const lost{"stage", "maps/1/func", check::read_back, "the read gives 0"};
char const* const unknown = "korda46t: stage/maps/1/func [read back]: the read gives 0";

TEST(field_edit_rows, stand_for_the_findings_of_their_unit_field_and_check)
{
    const struct {
        const char* what;
        std::vector<field_edits::expected_failure> rows;
        // A part of a failure the settling gives; none: it gives none.
        const char* failure;
    } cases[] = {
        {"the row of the field", {{"stage", "maps/1/func", check::read_back, "held", "korda46t"}}, nullptr},
        {"a row of every field of the unit", {{"stage", "*", check::read_back, "held", "korda46t"}}, nullptr},
        {"a row of one name of the path", {{"stage", "maps/*/func", check::read_back, "held", "M46"}}, nullptr},
        {"a row of another check", {{"stage", "maps/1/func", check::verify, "held", "korda46t"}}, unknown},
        {"a row of another field", {{"stage", "maps/1/target", check::read_back, "held", "korda46t"}}, unknown},
        {"a row of another unit", {{"command", "maps/1/func", check::read_back, "held", "korda46t"}}, unknown},
        {"a row of other modules", {{"stage", "maps/1/func", check::read_back, "held", "korda42tt K53"}}, unknown},
        {"no row", {}, unknown},
    };
    for (const auto& c : cases) {
        auto const failures = settled(c.rows, {lost});
        if (!c.failure)
            EXPECT_TRUE(failures.empty()) << c.what << ":" << joined(failures);
        else
            EXPECT_TRUE(has(failures, c.failure)) << c.what << ": no \"" << c.failure << "\" among" << joined(failures);
    }
}

TEST(field_edit_rows, fail_where_they_find_nothing)
{
    auto const failures = settled({{"stage", "maps/1/func", check::read_back, "held", "korda46t"},
                                   {"stage", "maps/2/func", check::read_back, "held", "korda46t"},
                                   {"stage", "maps/1/func", check::verify, "held", "korda46t"},
                                   {"stage", "maps/3/func", check::read_back, "held", "korda42tt"}},
                                  {lost});
    EXPECT_EQ(failures.size(), 2u) << joined(failures);
    EXPECT_TRUE(
        has(failures, "korda46t: stage/maps/2/func [read back] no longer fails: take it out of the known failures"))
        << joined(failures);
    EXPECT_TRUE(
        has(failures, "korda46t: stage/maps/1/func [verify] no longer fails: take it out of the known failures"))
        << joined(failures);
}

} // namespace

} // namespace field_edits_rows_test
