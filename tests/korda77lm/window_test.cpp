// The window a КОРДА-77.ЛМ configuration gives the program.
#include "editors/device_editor.hpp"
#include "helpers.hpp"
#include "platform/win/window.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace window_test {

namespace {

TEST(korda77lm_window, the_device_gives_its_editor_window)
{
    platform::win::window parent;
    parent.create(nullptr);
    {
        korda77lm d = rich_config();
        std::string const before = document(d);
        std::unique_ptr<editor> e = d.make_editor(&parent);
        ASSERT_TRUE(e);
        EXPECT_EQ(d.get_editor(), e.get());
        auto const* window = dynamic_cast<device_editor const*>(e.get());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->root().find_first(".tabs"));
        EXPECT_FALSE(e->is_modified());
        e->refresh();
        e->commit();
        // The modification page, current on opening, copies its modification.
        EXPECT_TRUE(e->can_copy());
        EXPECT_EQ(document(d), before);
    }
    parent.destroy();
}

} // namespace

} // namespace window_test
} // namespace k77lm_test
