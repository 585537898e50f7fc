// The page behaviours the korda77l module registers: every one, with its style text.
#include "platform/dom/view.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/ip_mask_edit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77l_test {
namespace {

TEST(korda77l_behaviors, the_module_registers_myinput_ip_and_hex_fields)
{
    for (const char* name : {"myinput", "ip-mask-edit", "hexnumber"})
        EXPECT_TRUE(kit::find_behavior(name)) << name;
    const std::string& master = htmlayout::view::master_css();
    EXPECT_NE(master.find(kit::ip_mask_edit_css), std::string::npos);
    EXPECT_NE(master.find(kit::hexnumber_css), std::string::npos);
}

} // namespace
} // namespace k77l_test
