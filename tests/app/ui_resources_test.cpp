/*
 * Loads menus, accelerators and toolbars by resource number and pins which commands each of them
 * offers. The first two tests go through the application's own loaders, and a small helper asks
 * whether a command is among the ids collected from a menu or toolbar. The last test hands the
 * same menus and accelerator table to the window layer and holds its lookups against the same
 * command constants, and its entry count against the loader's.
 */
#include "app/commands.hpp"
#include "app/ui_resources.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool has(const std::vector<unsigned>& ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

TEST(ui_resources, document_menus_of_the_editions)
{
    const auto full = menu_ids(load_menu(129));
    for (unsigned id : {cmd::import, cmd::flash_image, cmd::time, cmd::passwords, cmd::close_all, cmd::check})
        EXPECT_TRUE(has(full, id)) << id;
    for (unsigned menu : {130u, 149u}) {
        const auto ids = menu_ids(load_menu(menu));
        EXPECT_FALSE(has(ids, cmd::import));
        EXPECT_FALSE(has(ids, cmd::flash_image));
        EXPECT_TRUE(has(ids, cmd::time));
    }
    const auto skel = load_menu(148);
    const auto skel_ids = menu_ids(skel);
    EXPECT_FALSE(has(skel_ids, cmd::time));
    EXPECT_FALSE(has(skel_ids, cmd::passwords));
    EXPECT_TRUE(has(skel_ids, cmd::add_item));
    EXPECT_EQ(skel[1].text, L"&Правка");
    EXPECT_EQ(skel[1].children[0].text, L"Добавить преобразователь");

    const auto main = load_menu(128);
    // The size is asserted before main[0] is indexed, so a menu that loads empty fails here and is
    // not read out of bounds.
    ASSERT_EQ(main.size(), 3u);
    const auto& new_popup = main[0].children[0];
    EXPECT_EQ(new_popup.kind, menu_item::popup);
    EXPECT_EQ(new_popup.text, L"&Создать\tCtrl+N");
    EXPECT_EQ(new_popup.children[0].id, cmd::new_first);
    EXPECT_TRUE(new_popup.children[0].disabled);
    EXPECT_EQ(main[0].children[3].text, L"Открыть &заново");
    EXPECT_EQ(main[0].children[3].children[0].text, L"нет элементов");
}

TEST(ui_resources, accelerators_and_toolbars)
{
    const auto keys = load_accelerators(128);
    auto command_of = [&](const std::wstring& k) {
        for (const auto& a : keys)
            if (a.keys == k)
                return a.id;
        // Zero means that no entry has this key text, which the F1 check below relies on. Where
        // entries share a text, the first one wins.
        return 0u;
    };
    EXPECT_EQ(command_of(L"F8"), cmd::load);
    EXPECT_EQ(command_of(L"Shift+Insert"), cmd::edit_paste);
    EXPECT_EQ(command_of(L"Alt+Backspace"), cmd::edit_undo);
    EXPECT_EQ(command_of(L"F1"), 0u); // help comes as WM_HELP

    const auto general = load_toolbar(128);
    EXPECT_EQ(general.width, 16u);
    EXPECT_EQ(general.height, 15u);
    EXPECT_TRUE(has(general.buttons, cmd::time));
    EXPECT_FALSE(has(general.buttons, cmd::toggle_plugin_read));
    const auto skel = load_toolbar(134);
    EXPECT_EQ(skel.width, 24u);
    EXPECT_FALSE(has(skel.buttons, cmd::time));
    EXPECT_FALSE(has(skel.buttons, cmd::passwords));
    EXPECT_EQ(skel.buttons.back(), cmd::toggle_plugin_read);
    // Zeros in the list are left out, so only entries that carry a command count towards the 13.
    EXPECT_EQ(std::count_if(skel.buttons.begin(), skel.buttons.end(), [](unsigned b) { return b != 0; }), 13);
}

#include "platform/win/accelerators.hpp"
#include "platform/win/frame.hpp"

namespace ui_resources_test {

TEST(ui_resources, window_system_takes_the_menus_and_keys)
{
    platform::win::frame_window f;
    f.create_frame(L"ordik");
    // The menus replace one another in one frame. 148 is set last, so the two lookups below see
    // the bar as that call left it; reordering the list changes what they test.
    for (unsigned menu : {128u, 129u, 130u, 149u, 148u})
        ASSERT_TRUE(f.set_menu(nullptr, menu)) << menu;
    EXPECT_TRUE(f.menu_bar().find_first("[command='32790']"));
    EXPECT_TRUE(f.menu_bar().find_first("menu.mru [command='57616']"));
    f.destroy();

    platform::win::accel_table keys;
    ASSERT_TRUE(keys.load(nullptr, "128"));
    EXPECT_EQ(keys.entries().size(), load_accelerators(128).size());
    const auto f8 = platform::win::accel_table::parse_key("F8");
    ASSERT_TRUE(f8);
    EXPECT_EQ(keys.find(f8->first, f8->second), cmd::load);
    const auto ins = platform::win::accel_table::parse_key("Shift+Insert");
    ASSERT_TRUE(ins);
    EXPECT_EQ(keys.find(ins->first, ins->second), cmd::edit_paste);
}

} // namespace ui_resources_test
