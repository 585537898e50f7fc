// The КОРДА-53 kit reads the profile bound at each use: its languages follow a second profile bound
// in the same process, and a module's binding is refused once another is bound.

#include <gtest/gtest.h>

#include "family53/out_formula.hpp"
#include "family53/profile.hpp"
#include "korda53_2ln/profile.hpp"

#include <stdexcept>

namespace korda53_bound_profile_test {

using namespace kit;
using namespace kit::family53;

namespace {

using guard = module_binding<family_profile>::guard;

// Whether an output formula on timer 1 reads back: КОРДА-53.2ЛН has timers, the lt layout none.
bool reads_timer()
{
    out_formula f;
    try {
        f.set_str(L"(т1) и (0)");
    } catch (const exception&) {
        return false;
    }
    return true;
}

} // namespace

TEST(korda53_bound_profile, formula_texts_follow_the_profile_bound_at_each_use)
{
    ASSERT_EQ(&family53::module_profile(), &::korda53_2ln::profile);
    EXPECT_TRUE(reads_timer());
    {
        guard lt{profile_binding(), lt_layout};
        EXPECT_FALSE(reads_timer());
    }
    EXPECT_TRUE(reads_timer());
}

TEST(korda53_bound_profile, a_module_binds_one_profile)
{
    EXPECT_NO_THROW(bind_module_profile(::korda53_2ln::profile));
    EXPECT_THROW(bind_module_profile(lt_layout), std::logic_error);
    EXPECT_EQ(&family53::module_profile(), &::korda53_2ln::profile);
}

} // namespace korda53_bound_profile_test
