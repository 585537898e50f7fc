// A value read back otherwise is passed over only where validation warned the write cuts it.
#include "kit/walk/write_back.hpp"

#include <gtest/gtest.h>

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

} // namespace warned_cut_test
