// The page behaviours the zvm module registers: its own "myinput" only.
#include "platform/dom/view.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/input_behavior.hpp"
#include "widgets/ip_mask_edit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zvm_test {
namespace {

TEST(zvm_behaviors, the_module_registers_myinput_and_neither_ip_nor_hex_fields)
{
    ASSERT_TRUE(kit::find_behavior("myinput"));
    EXPECT_EQ(kit::find_behavior("myinput"), static_cast<htmlayout::behavior*>(&kit::module_input_behavior()));
    for (const char* name : {"ip-mask-edit", "hexnumber"})
        EXPECT_FALSE(kit::find_behavior(name)) << name;
    const std::string& master = htmlayout::view::master_css();
    EXPECT_EQ(master.find(kit::ip_mask_edit_css), std::string::npos);
    EXPECT_EQ(master.find(kit::hexnumber_css), std::string::npos);
}

} // namespace
} // namespace zvm_test
