#pragma once
// The page behaviours a module registers in the kit's table, and the style text they bring.

#include "platform/dom/view.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/input_behavior.hpp"
#include "widgets/ip_mask_edit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace behavior_checks {

// The module's own "myinput" is registered.
inline void expect_module_input()
{
    ASSERT_TRUE(kit::find_behavior("myinput"));
    EXPECT_EQ(kit::find_behavior("myinput"), static_cast<htmlayout::behavior*>(&kit::module_input_behavior()));
}

// The address and hexadecimal fields are registered, with their style text in the master style
// sheet, or neither is.
inline void expect_ip_and_hex_fields(bool registered)
{
    for (const char* name : {"ip-mask-edit", "hexnumber"})
        EXPECT_EQ(kit::find_behavior(name) != nullptr, registered) << name;
    const std::string& master = htmlayout::view::master_css();
    EXPECT_EQ(master.find(kit::ip_mask_edit_css) != std::string::npos, registered);
    EXPECT_EQ(master.find(kit::hexnumber_css) != std::string::npos, registered);
}

} // namespace behavior_checks
