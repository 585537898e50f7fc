// The function list of the calculated-channel formulas follows the profile bound at each call.
#include "korda46t/profile.hpp"
#include "model/calc_formula.hpp"
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"

#include <gtest/gtest.h>

namespace formulas_info_test {

namespace {

using namespace kit;

TEST(formulas_info, follows_the_bound_profile_at_each_call)
{
    auto const v = ::korda46t::v1_5;
    EXPECT_TRUE(calc_formula::formulas_info(v).contains(L"reg"));
    // A copy, so the shared profile stays unchanged. It is declared outside the block and
    // therefore outlives the guard that binds it.
    channel_profile without_regulators = test_profile;
    without_regulators.calc_lang = unregulated_calc_language;
    {
        module_profile_guard const bound(without_regulators);
        auto const info = calc_formula::formulas_info(v);
        EXPECT_FALSE(info.contains(L"reg"));
        // Equal sizes show that the list comes from the new language as a whole.
        EXPECT_EQ(info.size(), unregulated_calc_language().functions.size());
    }
    // The guard has ended, so the earlier profile applies again.
    EXPECT_TRUE(calc_formula::formulas_info(v).contains(L"reg"));
}

} // namespace

} // namespace formulas_info_test
