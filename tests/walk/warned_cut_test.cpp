// A value read back otherwise is passed over only where validation warned the write cuts it.
#include "kit/walk/write_back.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace warned_cut_test {

namespace {

const std::vector<std::string> warned = {"Значение константы число 123456 не должно превышать 5 цифр"};

struct a_case {
    const char* before;
    const char* after;
    std::vector<std::string> warnings;
    bool passed_over;
};

TEST(warned_cut, only_a_long_number_a_warning_names_and_the_read_cuts_is_passed_over)
{
    const a_case cases[] = {
        {"i1+123456", "i1+99999", warned, true},
        {"123456", "99999", warned, true},
        // The warning does not stand for other values of the same unit.
        {"i1+123457", "i1+99999", warned, false},
        {"i1+2", "i1+3", warned, false},
        // A number the read gives back is not what was cut.
        {"123456+i1", "123456+i2", warned, false},
        {"i1+123456", "i1+99999", {}, false},
    };
    for (const a_case& c : cases) {
        const page_walk::tree_difference d{"calcs[1]/calc_input[1]/formula[1]", c.before, c.after};
        EXPECT_EQ(page_walk::warned_cut(c.warnings, d), c.passed_over) << c.before << " → " << c.after;
    }
}

} // namespace

// A row of values names those values alone; a row of no values names any value at its node, only
// where the read writes as the document.
TEST(read_kept, a_row_names_its_values_and_a_row_of_no_values_a_read_that_writes_alike)
{
    page_walk::read_kept k;
    k.rows = {{"exts/ext/high", "250", "240", "", "", "", ""}, {"exts/ext/low", nullptr, nullptr, "", "", "", ""}};
    struct {
        const char* path;
        const char* before;
        const char* after;
        bool alike, excused;
    } const cases[] = {
        {"exts[1]/ext[3]/high[1]", "\"250\"", "\"240\"", false, true},
        {"exts[1]/ext[3]/high[1]", "\"100\"", "\"96\"", true, false},
        {"exts[1]/ext[3]/low[1]", "\"100\"", "\"96\"", true, true},
        {"exts[1]/ext[3]/low[1]", "\"100\"", "\"96\"", false, false},
        {"exts[1]/ext[3]/scale[1]", "\"100\"", "\"96\"", true, false},
    };
    for (const auto& c : cases) {
        const page_walk::tree_difference d{c.path, c.before, c.after, true};
        EXPECT_EQ(k.excuses(d, [&] { return c.alike; }), c.excused) << c.path << " " << c.before << " " << c.alike;
    }
    EXPECT_EQ(k.used, (std::set<std::size_t>{0, 1}));
}

} // namespace warned_cut_test
