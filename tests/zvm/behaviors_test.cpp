// The page behaviours the zvm module registers: its own "myinput" only.
#include "kit/behavior_checks.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace behaviors_test {

namespace {

TEST(zvm_behaviors, the_module_registers_myinput_and_neither_ip_nor_hex_fields)
{
    behavior_checks::expect_module_input();
    behavior_checks::expect_ip_and_hex_fields(false);
}

} // namespace

} // namespace behaviors_test
} // namespace zvm_test
