#include "app/application.hpp"
#include "app/clipboard.hpp"
#include "app/commands.hpp"
#include "app/document.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <string>

namespace clipboard_test {

// Two modules of the КОРДА-53 family kit, whose pages copy and take the kit's timers.
TEST(clipboard, takes_a_unit_only_into_documents_of_the_module_it_was_copied_from)
{
    test_folder t;
    application app{std::filesystem::path(ORDIK_FAMILY_MODULE_DIR)};
    fake_ui ui;
    document from(device::factory::make(L"family53_a"), ui);
    document same(device::factory::make(L"family53_a"), ui);
    document other(device::factory::make(L"family53_b"), ui);
    const clipboard_unit copied = from.copy();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied.device_type, L"family53_a");

    // The other module's page would take the unit: the kit's class has one name in both modules.
    EXPECT_TRUE(other.ed().can_paste(*copied.item));
    EXPECT_FALSE(other.can_paste(&copied));
    EXPECT_FALSE(other.command_states(&copied)[cmd::edit_paste].enabled);
    other.paste(&copied);
    EXPECT_FALSE(other.ed().is_modified()) << "nothing pasted";

    EXPECT_TRUE(same.command_states(&copied)[cmd::edit_paste].enabled);
    same.paste(&copied);
    EXPECT_TRUE(same.ed().is_modified());
}

} // namespace clipboard_test
