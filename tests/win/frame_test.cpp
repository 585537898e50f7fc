/*
 * Tests the main frame: its menu bar, toolbar, accelerators, child windows and recent documents.
 * The fixture creates a test_frame with a menu, a toolbar and a key table; tests then click
 * elements or press keys and read the commands that test_frame and test_child have logged. Input
 * may only queue a command, so messages are processed before a log is read. Changes to command
 * states and to the window list appear in the menus after update_ui. The plain tests cover window
 * naming, key parsing and the stored list of recent documents without a frame.
 */
#include "win_fixture.hpp"

#include "platform/dom/node.hpp"
#include "platform/win/frame.hpp"
#include "platform/win/recent_documents.hpp"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace frame_test {

using namespace wintest;

namespace {

// The frame looks up nothing here by text: the tests find items through the command attribute and
// the mru class. The item 57616 is the placeholder that stands in the recent list while it is
// empty.
const char* menu_html = R"(<menu><li>Файл<menu><li command=57600>Создать</li><li command=57601>Открыть</li>
<li>Открыть заново<menu class=mru><li command=57616>нет элементов</li></menu></li></menu></li>
<li>Окно<menu><li command=57650>Каскадом</li></menu></li></menu>)";
const char* toolbar_html = R"(<button command=57600 dropdown>Создать</button><button command=57601>Открыть</button>)";

// A frame that logs the commands and notifications it gets; a child that logs the commands it is given.
struct test_frame : frame_window {
    std::vector<unsigned> commands, dropdowns;
    // Commands from 57600 to 57699 are logged and stop here. Others, such as 40001 for F9 or 65280
    // for the first window in the list, go on to frame_window, which passes them to the child or
    // acts on them. A drop-down notification carries the button's command in w and its code in l.
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        if (msg == WM_COMMAND && loword(w) >= 57600 && loword(w) < 57700) {
            commands.push_back(loword(w));
            return 0;
        }
        if (msg == WM_NOTIFY && static_cast<unsigned>(l) == TBN_DROPDOWN) {
            dropdowns.push_back(static_cast<unsigned>(w));
            return 0;
        }
        return frame_window::do_message(msg, w, l);
    }
};

struct test_child : mdi_child {
    std::vector<unsigned> commands;
    // Logs a command and still passes it on, so the child behaves as an ordinary one.
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        if (msg == WM_COMMAND)
            commands.push_back(loword(w));
        return mdi_child::do_message(msg, w, l);
    }
};

class frame : public loop_test {
protected:
    void SetUp() override
    {
        f.create_frame(L"ordik");
        f.set_menu_html(menu_html);
        f.set_toolbar_html(toolbar_html);
        accel_table keys;
        // One key per line, with a tab before the command. F9 has a command outside the range
        // test_frame keeps, so it shows what happens to keys the frame does not handle itself.
        keys.parse("Ctrl+N\t57600\nCtrl+O\t57601\nF9\t40001\n");
        f.set_accelerators(keys);
    }
    void TearDown() override
    {
        f.destroy();
        loop_test::TearDown();
    }
    // Clicks the first element that matches, then delivers the queued messages so that a caller
    // can read the logs at once. If nothing matches, the assertion leaves only this helper and the
    // test goes on.
    void click(const char* selector)
    {
        htmlayout::element e = f.element().find_first(selector);
        ASSERT_TRUE(e) << selector;
        f.document()->click(e);
        ui::get().process_messages(nullptr);
    }
    test_frame f;
};

TEST_F(frame, menu_items_toolbar_buttons_and_accelerators_send_commands_unless_disabled)
{
    test_child doc;
    doc.create_child(f, L"Конфигурация 1");
    click("li[command='57601']");
    click("button[command='57601']");
    f.document()->press('O', htmlayout::CONTROL_KEY_PRESSED);
    doc.document()->press('N', htmlayout::CONTROL_KEY_PRESSED); // keys of a child reach the frame
    doc.document()->press(0x78);                                // F9: not the frame's, goes to the child
    ui::get().process_messages(nullptr);
    // In order: the menu item, the toolbar button, Ctrl+O in the frame and Ctrl+N pressed in the
    // child.
    EXPECT_EQ(f.commands, (std::vector<unsigned>{57601, 57601, 57601, 57600}));
    EXPECT_EQ(doc.commands, std::vector<unsigned>{40001});

    // A page loaded into the child keeps its keys going to the frame.
    doc.document()->load_html("<html><body><p>Страница</p></body></html>");
    ui::get().process_messages(nullptr);
    f.commands.clear();
    doc.document()->press('N', htmlayout::CONTROL_KEY_PRESSED);
    ui::get().process_messages(nullptr);
    EXPECT_EQ(f.commands, std::vector<unsigned>{57600});

    // One call disables the command for the menu and the accelerator alike; the menu item shows it
    // after update_ui.
    f.ui_enable(57601, false);
    f.update_ui();
    EXPECT_TRUE(f.element().find_first("li[command='57601']").get_state(htmlayout::STATE_DISABLED));
    f.commands.clear();
    doc.commands.clear();
    click("li[command='57601']");
    // The disabled key must not fall through to the child either, which is why both logs are
    // checked.
    f.document()->press('O', htmlayout::CONTROL_KEY_PRESSED); // swallowed
    ui::get().process_messages(nullptr);
    EXPECT_TRUE(f.commands.empty());
    EXPECT_TRUE(doc.commands.empty());
}

TEST_F(frame, a_menu_bar_item_opens_its_menu_below_it)
{
    click("menu.menubar > li");
    htmlayout::element file = f.element().find_first("menu.menubar > li");
    EXPECT_EQ(f.document()->popup(), file.find_first("menu"));
    // The owner is the bar item, not the bar. The popup is placed by its owner, and key_place
    // further down names an open menu by it.
    EXPECT_EQ(f.document()->popup_owner(file.find_first("menu")), file);
    click("menu.menubar li[command='57600']");
    EXPECT_EQ(f.commands, std::vector<unsigned>{57600});
    EXPECT_FALSE(f.document()->popup());
}

TEST_F(frame, an_open_menu_follows_the_mouse_along_the_bar_and_closes_on_a_second_press_or_escape)
{
    htmlayout::view& v = *f.document();
    htmlayout::element file = f.element().find_first("menu.menubar > li");
    htmlayout::element window = f.element().find_first("menu.menubar > li:last-child");
    // Nothing is open yet. The same move after the click below switches menus instead.
    v.mouse(window, htmlayout::MOUSE_MOVE, {}, 0);
    EXPECT_FALSE(v.popup()) << "pointing opens nothing while the bar is closed";
    click("menu.menubar > li");
    v.mouse(window, htmlayout::MOUSE_MOVE, {}, 0);
    EXPECT_EQ(v.popup(), window.find_first("menu"));
    EXPECT_EQ(v.popup_owner(v.popup()), window);
    // This item lies inside the menu of the bar item window, so the move must not count as leaving
    // that bar item.
    v.mouse(f.element().find_first("li[command='57650']"), htmlayout::MOUSE_MOVE, {}, 0);
    EXPECT_EQ(v.popup(), window.find_first("menu")) << "items of the open menu keep it";
    v.mouse(file, htmlayout::MOUSE_MOVE, {}, 0);
    EXPECT_EQ(v.popup(), file.find_first("menu"));

    // The submenu is nested in the first bar item's menu, and a click on it must not be taken for
    // a second press on that bar item.
    click("menu.mru");
    EXPECT_EQ(v.popup(), file.find_first("menu")) << "a click on the item of a submenu keeps the menu";
    click("menu.menubar > li");
    EXPECT_FALSE(v.popup()) << "a press on the open item closes its menu";
    click("menu.menubar > li");
    EXPECT_EQ(v.popup(), file.find_first("menu"));
    // 27 is Escape. With a menu opened by the mouse it also leaves the bar without a highlight, as
    // the key test checks near its end.
    v.press(27);
    EXPECT_FALSE(v.popup());
    click("menu.menubar > li:last-child");
    click("div.statusbar");
    EXPECT_FALSE(v.popup()) << "a press elsewhere closes it";
    // Opening, switching and closing menus sent no command at all.
    EXPECT_TRUE(f.commands.empty());
}

TEST_F(frame, a_drop_down_button_notifies_and_its_popup_opens_below_it)
{
    click("button[command='57600']");
    // The dropdown attribute turns a click into a notification alone: the button's own command is
    // not sent.
    EXPECT_EQ(f.dropdowns, std::vector<unsigned>{57600});
    EXPECT_TRUE(f.commands.empty());
    htmlayout::element popup = f.element().find_first("menu.mru");
    htmlayout::element button = f.element().find_first("button[command='57600']");
    // The frame opens nothing by itself on the notification; its receiver does so with this call.
    // The popup is the submenu of the File menu, lent to the button as its owner for the time it
    // is open.
    f.track_popup_menu(popup, button);
    EXPECT_EQ(f.document()->popup(), popup);
    EXPECT_EQ(f.document()->popup_owner(popup), button);
}

TEST_F(frame, children_cascade_tile_maximise_and_hand_on_activation)
{
    test_child a, b;
    a.create_child(f, L"A");
    b.create_child(f, L"B");
    // The child created last becomes active, while mdi_children keeps the order of creation.
    EXPECT_EQ(f.mdi_active(), &b);
    EXPECT_EQ(f.mdi_children(), (std::vector<HWND>{&a, &b}));
    f.mdi_cascade();
    // Cascading moves each next window 24 pixels right and down.
    EXPECT_EQ(a.window_rect().left + 24, b.window_rect().left);
    EXPECT_EQ(a.window_rect().top + 24, b.window_rect().top);
    // true stacks the windows at full width, so the bottom of a is the top of b; false puts them
    // side by side.
    f.mdi_tile(true);
    const rect client = f.mdi_client_rect();
    EXPECT_EQ(a.window_rect().top, client.top); // in the order of the window list, not the active one first
    EXPECT_EQ(b.window_rect().top, a.window_rect().bottom);
    EXPECT_EQ(a.window_rect().width(), client.width());
    f.mdi_tile(false);
    EXPECT_EQ(b.window_rect().left, a.window_rect().right);

    f.mdi_maximize(&b);
    test_child c;
    c.create_child(f, L"C"); // the active one was maximised: so is the new one
    EXPECT_EQ(c.get_placement().show_cmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(f.mdi_active(), &c);
    c.destroy();
    // Closing the active child hands activation back to b. Closing b later, while a is active,
    // changes nothing.
    EXPECT_EQ(f.mdi_active(), &b);
    f.mdi_activate(&a);
    b.destroy();
    EXPECT_EQ(f.mdi_active(), &a);
}

// The items the window menu lists after the cascade command: text and whether checked.
std::vector<std::pair<std::wstring, bool>> window_list(frame_window& f)
{
    std::vector<std::pair<std::wstring, bool>> out;
    for (htmlayout::element e : f.menu_bar().find_all("li.window-list"))
        out.emplace_back(e.text(), e.get_state(htmlayout::STATE_CHECKED));
    return out;
}

TEST_F(frame, the_window_menu_lists_the_children_in_order_the_active_one_checked)
{
    f.update_ui();
    EXPECT_TRUE(window_list(f).empty());
    // The separator is part of the list and is there only when at least one child is.
    EXPECT_FALSE(f.menu_bar().find_first("hr.window-list"));
    test_child a, b;
    a.create_child(f, L"КОРДА-46.Т");
    b.create_child(f, L"Насос & вентиль");
    f.update_ui();
    using list = std::vector<std::pair<std::wstring, bool>>;
    // The number after & is the mnemonic. An ampersand in a title is doubled so that it is shown
    // and not taken for another mnemonic: "Насос & вентиль" becomes "Насос && вентиль".
    EXPECT_EQ(window_list(f), (list{{L"&1 КОРДА-46.Т", false}, {L"&2 Насос && вентиль", true}}));
    EXPECT_TRUE(f.menu_bar().find_first("hr.window-list"));

    // Its item activates a child; a new title and a new menu bar are listed at the next update.
    click("li[command='65280']");
    EXPECT_EQ(f.mdi_active(), &a);
    a.set_text(L"КОРДА-46.Т - a.oxf");
    // A new bar comes without the window items; the next update_ui has to add them again.
    f.set_menu_html(menu_html);
    f.update_ui();
    EXPECT_EQ(window_list(f), (list{{L"&1 КОРДА-46.Т - a.oxf", true}, {L"&2 Насос && вентиль", false}}));
    a.destroy();
    f.update_ui();
    // Numbers follow the position, so b moves from 2 to 1 once a is gone.
    EXPECT_EQ(window_list(f), (list{{L"&1 Насос && вентиль", true}}));
}

// Windows that show one text are told apart by their files, then their kinds, then their places
// among the windows still alike, in the order they were made (however many were made before); a
// text no other window shows stays as it is.
TEST(window_names, told_apart_only_where_the_texts_meet)
{
    using names = std::vector<window_name>;
    using texts = std::vector<std::wstring>;
    // The fields of a window_name are, in order, the text, the file (empty for a new window), the
    // kind and a number that grows with creation. Only the order of these numbers counts: 40, 3
    // and 12 give places 3, 1 and 2.
    struct row {
        const char* what;
        names in;
        texts out;
    } const rows[] = {
        {"different texts", {{L"А", L"a.oxf", L"Т1", 1}, {L"Б", L"a.oxf", L"Т1", 2}}, {L"А", L"Б"}},
        {"one type, new", {{L"А", {}, L"Т1", 26}, {L"А", {}, L"Т1", 27}}, {L"А (1)", L"А (2)"}},
        {"two files", {{L"А", L"a.oxf", L"Т1", 1}, {L"А", L"b.oxf", L"Т1", 2}}, {L"А - a.oxf", L"А - b.oxf"}},
        {"a file and a new one", {{L"А", L"a.oxf", L"Т1", 1}, {L"А", {}, L"Т1", 2}}, {L"А - a.oxf", L"А"}},
        {"two types", {{L"А", {}, L"Т1", 1}, {L"А", {}, L"Т2", 2}}, {L"А (Т1)", L"А (Т2)"}},
        {"one file twice",
         {{L"А", L"a.oxf", L"Т1", 1}, {L"А", L"a.oxf", L"Т1", 2}, {L"А", L"a.oxf", L"Т2", 4}},
         {L"А (Т1) (1)", L"А (Т1) (2)", L"А (Т2)"}},
        {"three of which two meet",
         {{L"А", {}, L"Т1", 1}, {L"Б", {}, L"Т1", 2}, {L"А", {}, L"Т1", 5}},
         {L"А (1)", L"Б", L"А (2)"}},
        {"three alike, made apart",
         {{L"А", {}, L"Т1", 40}, {L"А", {}, L"Т1", 3}, {L"А", {}, L"Т1", 12}},
         {L"А (3)", L"А (1)", L"А (2)"}},
    };
    // Results stay in input order. In "one file twice" the shared file tells nothing apart and is
    // left out; the kinds single out the third window as "А (Т2)", and the two left alike get
    // places: "А (Т1) (1)" and "А (Т1) (2)".
    for (const row& r : rows)
        EXPECT_EQ(distinct_names(r.in), r.out) << r.what;
}

TEST(accelerators, keys_parse_with_modifiers)
{
    struct key_case {
        const char* text;
        std::optional<std::pair<unsigned, unsigned>> key;
    };
    const unsigned ctrl = htmlayout::CONTROL_KEY_PRESSED, shift = htmlayout::SHIFT_KEY_PRESSED,
                   alt = htmlayout::ALT_KEY_PRESSED;
    // The result is a virtual key and a modifier mask. Function keys count from 0x70 for F1, so F2
    // is 0x71, and F25 is past the last one. Names are read without regard to case, and a missing
    // key or an unknown modifier voids the whole text.
    for (const key_case& c : std::initializer_list<key_case>{{"Ctrl+N", std::pair{unsigned('N'), ctrl}},
                                                             {"F2", std::pair{0x71u, 0u}},
                                                             {"Shift+Del", std::pair{0x2Eu, shift}},
                                                             {"Ctrl+Ins", std::pair{0x2Du, ctrl}},
                                                             {"Alt+Back", std::pair{0x08u, alt}},
                                                             {"shift+f6", std::pair{0x75u, shift}},
                                                             {"Ctrl+", std::nullopt},
                                                             {"Hyper+N", std::nullopt},
                                                             {"F25", std::nullopt},
                                                             {"", std::nullopt}})
        EXPECT_EQ(accel_table::parse_key(c.text), c.key) << c.text;
    accel_table t;
    // Lines without a tab, with a command that is not a number or starting with # are skipped
    // without stopping the parse, and a carriage return at the end does no harm. Two of the five
    // lines remain.
    t.parse("Ctrl+C\t57634\nbad line\nCtrl+V\tx\n# comment\nShift+Ins\t57637\r\n");
    EXPECT_EQ(t.entries().size(), 2u);
    EXPECT_EQ(t.find('C', ctrl), 57634u);
    // The virtual key 0x63 has the same value as the letter c, so folding codes to upper case
    // before the lookup would make numpad 3 act as Ctrl+C.
    EXPECT_EQ(t.find(0x63, ctrl), std::nullopt); // numpad 3, not 'c'
    EXPECT_EQ(t.find(0x2D, shift), 57637u);
    // Modifiers must match exactly; an extra Shift is a different key.
    EXPECT_EQ(t.find('C', ctrl | shift), std::nullopt);
}

// Points ORDIK_CONFIG_DIR at a new empty folder for as long as the object lives. Declare it first
// in a test: it is then destroyed last, after the lists and registry keys that were used with it.
struct settings_dir {
    std::filesystem::path dir;
    settings_dir()
    {
        // mkdtemp writes the final name over the six X characters, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "ordik-win-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("ORDIK_CONFIG_DIR", dir.c_str(), 1);
    }
    ~settings_dir()
    {
        // The variable is removed, not set back to a value it had before.
        unsetenv("ORDIK_CONFIG_DIR");
        std::filesystem::remove_all(dir);
    }
};

TEST(recent_documents, newest_first_within_the_limit_and_kept_in_the_registry)
{
    settings_dir settings;
    using list = recent_document_list;
    list r;
    for (const wchar_t* p : {L"/a.kor", L"/b.kor", L"/c.kor", L"/d.kor", L"/e.kor", L"/b.kor"})
        r.add(p);
    // The default limit is 4. Adding e pushes out a and leaves e, d, c, b; adding b again moves it
    // to the front instead of listing it twice.
    EXPECT_EQ(r.entries(), (std::vector<std::wstring>{L"/b.kor", L"/e.kor", L"/d.kor", L"/c.kor"}));
    // A path of 301 characters is refused and the list stays as it was, as the next checks show.
    EXPECT_FALSE(r.add(L"/" + std::wstring(300, L'x')));
    EXPECT_EQ(r.path(list::first_id + 2), L"/d.kor");
    // An id past the end gives an empty path, not an error.
    EXPECT_EQ(r.path(list::first_id + 9), L"");
    // Ids name positions, not documents. The move makes the list d, b, e, c, so first_id + 3 then
    // removes c.
    r.move_to_top(list::first_id + 2);
    EXPECT_TRUE(r.remove(list::first_id + 3));
    EXPECT_EQ(r.entries(), (std::vector<std::wstring>{L"/d.kor", L"/b.kor", L"/e.kor"}));

    auto key = platform::sys::reg_key::create(platform::sys::reg_root::current_user, L"Software\\Miralen\\ordik");
    // Left over from a longer list: write must clear entries it does not fill, or the old path
    // would come back later.
    key.create_subkey(L"Recent Document List").set_string(L"Document7", L"/stale.kor");
    r.write(key);
    auto stored = key.open_subkey(L"Recent Document List");
    // The count stored is the limit of 4, not the three entries held.
    EXPECT_EQ(stored->get_dword(L"DocumentCount"), 4u);
    EXPECT_EQ(stored->get_string(L"Document1"), L"/d.kor");
    EXPECT_EQ(stored->get_string(L"Document7"), std::nullopt);

    stored->set_dword(L"DocumentCount", 1);
    list back;
    back.read(key);
    // A stored limit is kept between 2 and 16: 1 becomes 2 here and 40 becomes 16 below. With a
    // limit of 2 the third stored path is not read.
    EXPECT_EQ(back.size_limit(), 2u);
    EXPECT_EQ(back.entries(), (std::vector<std::wstring>{L"/d.kor", L"/b.kor"}));
    stored->set_dword(L"DocumentCount", 40);
    back.read(key);
    EXPECT_EQ(back.size_limit(), 16u);
}

TEST_F(frame, the_recent_list_fills_its_popup_or_shows_the_placeholder)
{
    recent_document_list r;
    htmlayout::element popup = f.element().find_first("menu.mru");
    r.update_menu(popup, true);
    ASSERT_EQ(popup.children_count(), 1u);
    EXPECT_EQ(popup.child(0).text(), L"нет элементов");
    // The placeholder carries a command like a real entry, so it has to be disabled.
    EXPECT_FALSE(popup.child(0).enabled());
    r.add(L"/x.kor");
    r.add(L"/y.kor");
    r.update_menu(popup, true);
    ASSERT_EQ(popup.children_count(), 2u);
    EXPECT_EQ(popup.child(0).text(), L"1 /y.kor");
    // Commands follow positions from 57616, newest first: y is 57616 and x is 57617.
    EXPECT_EQ(popup.child(1).get_attribute_int("command"), 57617);
    click("li[command='57617']");
    EXPECT_EQ(f.commands.back(), 57617u);
    r.remove(57616);
    // After the first removal x has moved up to 57616, so the same id removes it too.
    r.remove(57616);
    r.update_menu(popup, true);
    EXPECT_EQ(popup.child(0).text(), L"нет элементов");
}

} // namespace

namespace {

// The text of a menu item without its submenu and mnemonic marks.
std::wstring item_text(htmlayout::element item)
{
    std::wstring out;
    // Only text directly under the item counts; that of a nested menu sits deeper and is passed
    // by.
    for (const auto& c : item.get_node()->children)
        if (c->is_text())
            out += c->text;
    std::erase(out, L'&');
    return out;
}

// Looks at direct children only, so a highlight inside an open submenu is not reported for its
// parent. A null menu gives an empty element.
htmlayout::element highlighted(htmlayout::element menu)
{
    for (unsigned i = 0; menu && i < menu.children_count(); ++i)
        if (menu.child(i).get_state(htmlayout::STATE_CURRENT))
            return menu.child(i);
    return {};
}

// Where the keys are: "[item]" on the bar in keyboard mode, "owner > item" in the top open menu.
std::wstring key_place(frame_window& f)
{
    htmlayout::view& v = *f.document();
    if (htmlayout::element popup = v.popup()) {
        htmlayout::element item = highlighted(popup);
        return item_text(v.popup_owner(popup)) + L" > " + (item ? item_text(item) : L"-");
    }
    htmlayout::element item = highlighted(f.menu_bar());
    return item ? L"[" + item_text(item) + L"]" : L"";
}

} // namespace

TEST_F(frame, keys_move_along_the_bar_and_through_its_menus)
{
    f.set_menu_html(
        R"(<menu><li>&amp;Файл<menu><li command=57600>&amp;Создать</li><hr/><li command=57601>&amp;Открыть</li>
<li>Открыть &amp;заново<menu class=mru><li command=57610>&amp;1 первый</li><li command=57611>&amp;2 второй</li></menu></li>
<li command=57602>За&amp;крыть</li></menu></li>
<li>&amp;Правка<menu><li command=57634>&amp;Копировать</li></menu></li>
<li>&amp;Окно<menu><li command=57650>&amp;Каскадом</li></menu></li></menu>)");
    // Disables the last item of the first menu, so that moving past either end of that menu has to
    // skip it.
    f.ui_enable(57602, false);
    f.update_ui();
    htmlayout::view& v = *f.document();
    // Letters are pressed by key position, as a Russian layout has them: П is on G, Ч on X and Ф
    // on A. Mnemonics in Cyrillic have to be matched through that layout, since the key code alone
    // is Latin.
    const std::map<std::string, std::pair<unsigned, unsigned>> keys = {
        {"alt", {18, 0}},   {"f10", {121, 0}}, {"esc", {27, 0}},
        {"enter", {13, 0}}, {"left", {37, 0}}, {"up", {38, 0}},
        {"right", {39, 0}}, {"down", {40, 0}}, {"alt+ф", {'A', htmlayout::ALT_KEY_PRESSED}},
        {"п", {'G', 0}},    {"ч", {'X', 0}},   {"2", {'2', 0}}};
    // The place is where the keys are after the last press. Escape goes back one level at a time
    // when the bar was entered first, so alt, down, esc ends on [Файл]; after alt+ф, which opens
    // the menu at once, it leaves the bar altogether. Left and right change the bar menu, except
    // where right opens a submenu or left closes one.
    const struct {
        std::vector<std::string> keys;
        std::wstring place;
        std::vector<unsigned> commands;
    } cases[] = {
        {{"alt"}, L"[Файл]", {}},
        {{"f10"}, L"[Файл]", {}},
        {{"alt", "right"}, L"[Правка]", {}},
        {{"alt", "left"}, L"[Окно]", {}},
        {{"alt", "right", "right", "right"}, L"[Файл]", {}},
        {{"alt", "alt"}, L"", {}},
        {{"alt", "esc"}, L"", {}},
        {{"f10", "f10"}, L"", {}},
        {{"alt", "ч"}, L"[Файл]", {}},
        {{"alt", "п"}, L"Правка > Копировать", {}},
        {{"alt", "down"}, L"Файл > Создать", {}},
        {{"alt", "right", "enter"}, L"Правка > Копировать", {}},
        // The separator and the disabled item are passed over, round the ends.
        {{"alt", "down", "down"}, L"Файл > Открыть", {}},
        {{"alt", "down", "down", "down", "down"}, L"Файл > Создать", {}},
        {{"alt", "down", "up"}, L"Файл > Открыть заново", {}},
        {{"alt", "down", "up", "right"}, L"Открыть заново > 1 первый", {}},
        {{"alt", "down", "up", "enter", "up"}, L"Открыть заново > 2 второй", {}},
        {{"alt", "down", "up", "right", "left"}, L"Файл > Открыть заново", {}},
        {{"alt", "down", "up", "right", "esc"}, L"Файл > Открыть заново", {}},
        {{"alt", "down", "right"}, L"Правка > Копировать", {}},
        {{"alt", "down", "left"}, L"Окно > Каскадом", {}},
        {{"alt", "down", "up", "right", "right"}, L"Правка > Копировать", {}},
        {{"alt", "down", "esc"}, L"[Файл]", {}},
        {{"alt", "right", "down", "left", "esc"}, L"[Файл]", {}},
        {{"alt", "down", "esc", "esc"}, L"", {}},
        {{"alt", "down", "alt"}, L"", {}},
        {{"alt+ф"}, L"Файл > Создать", {}},
        {{"alt+ф", "esc"}, L"", {}},
        {{"alt", "down", "down", "enter"}, L"", {57601}},
        {{"alt", "down", "up", "right", "down", "enter"}, L"", {57611}},
        {{"alt", "down", "up", "enter", "2"}, L"", {57611}},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& k : c.keys)
            name += k + " ";
        // Closes any menu and leaves keyboard mode, so that a case does not start where the one
        // before it ended.
        click("div.statusbar");
        f.commands.clear();
        for (const auto& k : c.keys) {
            v.press(keys.at(k).first, keys.at(k).second);
            // Delivers what a key queued before the next one is pressed, as with a real keyboard.
            ui::get().process_messages(nullptr);
        }
        EXPECT_EQ(key_place(f), c.place) << name;
        EXPECT_EQ(f.commands, c.commands) << name;
    }

    // A menu opened with the mouse takes the keys from the item under it; a press elsewhere
    // leaves the bar's keyboard mode.
    click("menu.menubar > li");
    // Opening by mouse highlights no item, unlike opening by key, which goes to the first one.
    EXPECT_EQ(key_place(f), L"Файл > -");
    // Pointing at Открыть makes it the current item, so Down goes on from there to Открыть заново.
    v.mouse(f.element().find_first("li[command='57601']"), htmlayout::MOUSE_MOVE, {}, 0);
    v.press(40);
    EXPECT_EQ(key_place(f), L"Файл > Открыть заново");
    v.press(27);
    EXPECT_EQ(key_place(f), L"");
    v.press(18);
    EXPECT_EQ(key_place(f), L"[Файл]");
    click("div.statusbar");
    EXPECT_EQ(key_place(f), L"");

    // Alt let go alone in a document window reaches the bar; the drop-down of a toolbar button
    // takes the keys as a menu does.
    test_child doc;
    doc.create_child(f, L"Конфигурация 1");
    // 18 is Alt. It is pressed in the child's own document, and the highlight appears on the
    // frame's bar.
    doc.document()->press(18);
    EXPECT_EQ(key_place(f), L"[Файл]");
    click("div.statusbar");
    f.commands.clear();
    f.track_popup_menu(f.element().find_first("menu.mru"), f.toolbar().find_first("button"));
    // Down, Down, Enter: the first press takes item 57610, the second 57611, and Enter sends it
    // and closes the popup.
    for (unsigned vk : {40u, 40u, 13u})
        v.press(vk);
    ui::get().process_messages(nullptr);
    EXPECT_EQ(f.commands, std::vector<unsigned>{57611});
    EXPECT_FALSE(v.popup());
}

} // namespace frame_test
