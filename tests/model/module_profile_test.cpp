// The binding of the model's profile: one per module, none read before it, tests through guards.
#include "kit/test_profile.hpp"
#include "model/module_profile.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace model_test {
namespace module_profile_test {

using namespace kit;

TEST(module_profile, a_read_before_any_binding_is_refused)
{
    module_binding<channel_profile> b("module's channel profile");
    EXPECT_FALSE(b.is_bound());
    EXPECT_THROW(b.get(), std::logic_error);
    b.bind(test_profile);
    EXPECT_EQ(&b.get(), &test_profile);
}

TEST(module_profile, a_second_different_binding_is_refused_and_the_first_holds)
{
    // The run binds the tests' profile; binding it again changes nothing.
    ASSERT_EQ(&module_profile(), &test_profile);
    EXPECT_NO_THROW(bind_module_profile(test_profile));
    channel_profile const other = test_profile;
    EXPECT_THROW(bind_module_profile(other), std::logic_error);
    EXPECT_EQ(&module_profile(), &test_profile);
}

TEST(module_profile, a_guard_binds_for_its_life_and_gives_the_previous_back)
{
    channel_profile other = test_profile;
    other.regulators = 0;
    {
        module_profile_guard const outer(other);
        EXPECT_EQ(&module_profile(), &other);
        {
            module_profile_guard const inner(test_profile);
            EXPECT_EQ(&module_profile(), &test_profile);
        }
        EXPECT_EQ(module_profile().regulators, 0u);
    }
    EXPECT_EQ(&module_profile(), &test_profile);
}

} // namespace module_profile_test
} // namespace model_test
