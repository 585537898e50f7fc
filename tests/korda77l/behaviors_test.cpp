// The page behaviours the korda77l module registers: every one, with its style text.
#include "kit/behavior_checks.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace behaviors_test {

namespace {

TEST(korda77l_behaviors, the_module_registers_myinput_ip_and_hex_fields)
{
    EXPECT_TRUE(kit::find_behavior("myinput"));
    behavior_checks::expect_ip_and_hex_fields(true);
}

} // namespace

} // namespace behaviors_test
} // namespace k77l_test
