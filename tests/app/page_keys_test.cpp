// Ctrl keys in a document's page: a focused text field takes copy, cut, paste and undo itself;
// elsewhere they are the program's commands.
#include "app/commands.hpp"
#include "app/main_frame.hpp"

#include "fixtures.hpp"
#include "../win/win_fixture.hpp"

#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

namespace page_keys_test {

using namespace platform::win;
namespace hl = htmlayout;

namespace {

// The commands that reached the main window.
class command_frame : public main_frame {
public:
    std::vector<unsigned> commands;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        // The command number is in the low word of wparam. The message still goes on to
        // main_frame, so a recorded command also takes effect.
        if (msg == WM_COMMAND)
            commands.push_back(loword(wparam));
        return main_frame::do_message(msg, wparam, lparam);
    }
};

// Members are destroyed in reverse order, so the frame goes before the installed types and the
// folder it was created with.
struct page_keys : ::testing::Test {
    test_folder folder;
    installed_types types{{L"korda46t"}};
    command_frame f;
    // Neither pointer owns anything: SetUp fills both, and they are of use until TearDown closes
    // the main window.
    mdi_frame* doc = nullptr;
    hl::view* page = nullptr;

    void SetUp() override
    {
        f.create();
        doc = f.create_document_window(std::make_unique<app_device>(L"korda46t"));
        page = doc->document();
        page->root().find_first("body").set_html(
            "<input id=text value=\"12345\"><input id=number type=number value=\"7\"><input id=check type=checkbox>"
            "<textarea id=area></textarea><div id=plain tabindex=0>текст</div>");
        // A known starting text keeps a test from depending on what an earlier one left on the
        // clipboard.
        ui::get().set_clipboard_text(L"вставка");
    }
    void TearDown() override
    {
        // Messages left by the test are handled first; then the close request is posted and the
        // loop runs until it ends.
        ui::get().process_messages(nullptr);
        post_message(&f, WM_CLOSE);
        EXPECT_EQ(ui::get().run(), 1);
    }
    hl::element field(const char* id) { return page->root().find_first(std::string("#") + id); }
    // A key pressed in the page, and the commands it ran.
    std::vector<unsigned> press(unsigned vk)
    {
        // Clearing first makes the result belong to this key alone. An empty result means that no
        // command reached the main window.
        f.commands.clear();
        page->press(vk, hl::CONTROL_KEY_PRESSED);
        // Pending messages are handled before the list is read, so a command still in the queue is
        // not mistaken for none.
        ui::get().process_messages(nullptr);
        return f.commands;
    }
};

TEST_F(page_keys, a_text_field_copies_cuts_pastes_and_undoes_through_the_clipboard)
{
    hl::element text = field("text");
    page->set_focus(text);
    // Positions 1 to 3 of "12345" select "23"; the end is exclusive.
    text.xcall("setSelection", {hl::value(1), hl::value(3)});
    EXPECT_TRUE(press('C').empty());
    EXPECT_EQ(ui::get().clipboard_text(), L"23") << "the selection is on the program's clipboard";
    text.xcall("setSelection", {hl::value(3), hl::value(3)});
    EXPECT_TRUE(press('C').empty());
    EXPECT_EQ(ui::get().clipboard_text(), L"23") << "nothing selected: the clipboard stays";
    // Cutting positions 0 to 2 takes "12" and leaves "345" with the caret at the start, which is
    // where the paste below goes in.
    text.xcall("setSelection", {hl::value(0), hl::value(2)});
    EXPECT_TRUE(press('X').empty());
    EXPECT_EQ(text.text(), L"345");
    EXPECT_EQ(ui::get().clipboard_text(), L"12");
    ui::get().clipboard_from_screen(L"из браузера\r\n");
    EXPECT_TRUE(press('V').empty());
    EXPECT_EQ(text.text(), L"из браузера345") << "one line: the line break is dropped";
    // One undo removes the whole pasted text and leaves the earlier cut in place.
    EXPECT_TRUE(press('Z').empty());
    EXPECT_EQ(text.text(), L"345");
    // The document's editor is able to copy, so the empty command lists above do not come from an
    // editor with nothing to offer.
    EXPECT_TRUE(doc->doc().ed().can_copy());
}

TEST_F(page_keys, a_number_field_refuses_text_it_cannot_take)
{
    hl::element number = field("number");
    page->set_focus(number);
    ui::get().clipboard_from_screen(L"12a");
    // The refused paste is still the field's own: no command runs, and the 7 stays whole, with no
    // "12" taken from the front of the text.
    EXPECT_TRUE(press('V').empty());
    EXPECT_EQ(number.text(), L"7");
    ui::get().clipboard_from_screen(L"-1,5");
    // Selecting all makes the paste replace the 7. The accepted text shows that a minus and a
    // decimal comma are allowed.
    number.xcall("selectAll");
    EXPECT_TRUE(press('V').empty());
    EXPECT_EQ(number.text(), L"-1,5");
}

TEST_F(page_keys, outside_text_fields_the_keys_are_the_program_commands)
{
    struct key_case {
        const char* focus; // nullptr: nothing focused
        unsigned vk;
        std::vector<unsigned> commands;
    };
    // The Ctrl+N row is last because it really makes a document; the rows before it run with one
    // document open.
    const key_case cases[] = {
        {"check", 'C', {cmd::edit_copy}}, {"check", 'V', {cmd::edit_paste}},
        {"area", 'C', {cmd::edit_copy}},                                    // not one of the field types that go first
        {nullptr, 'C', {cmd::edit_copy}}, {"plain", 'C', {cmd::edit_copy}}, // the page has nothing to do with it
        {"text", 'N', {cmd::file_new}},                                     // a key the field does not take
    };
    for (const auto& c : cases) {
        if (c.focus)
            page->set_focus(field(c.focus));
        else
            page->set_focus({});
        EXPECT_EQ(press(c.vk), c.commands) << (c.focus ? c.focus : "no focus") << " " << char(c.vk);
    }
    // One document is from SetUp, the other from the Ctrl+N row.
    EXPECT_EQ(f.documents().size(), 2u) << "Ctrl+N in a field made a document";
}

// A window with its own document inside the document window (an editor): its focused element
// takes the Ctrl keys it handles before the program's commands; the others still run them.
TEST_F(page_keys, an_editor_window_focused_element_takes_its_ctrl_keys_first)
{
    struct copier : hl::event_handler {
        std::vector<unsigned> keys;
        copier() : hl::event_handler(hl::HANDLE_KEY) {}
        bool on_key(hl::element, hl::element, unsigned cmd, unsigned code, unsigned) override
        {
            // The exact comparison with KEY_DOWN passes over key releases and the sinking phase,
            // whose flag is added to the code, so one press is recorded once.
            if (cmd != hl::KEY_DOWN || (code != 'C' && code != 'V'))
                return false;
            keys.push_back(code);
            // Returning true marks the key as handled, which is what should keep it from becoming
            // a command.
            return true;
        }
    } canvas_keys;
    auto editor = std::make_unique<window>();
    editor->create(doc, {}, true);
    editor->document()->load_html(
        "<html><body><div id=canvas tabindex=0></div><div id=plain tabindex=0></div></body></html>");
    ui::get().process_messages(nullptr);
    hl::view* v = editor->document();
    hl::element canvas = v->root().find_first("#canvas");
    canvas.attach_event_handler(&canvas_keys, hl::HANDLE_KEY);
    struct key_case {
        const char* focus;
        unsigned vk;
        std::vector<unsigned> commands;
        // This list accumulates, since the handler's keys are not cleared between rows: after C
        // and V it stays {C, V}, and an unchanged list means the canvas took nothing more.
        std::vector<unsigned> taken; // what the focused element took
    };
    const key_case cases[] = {
        {"#canvas", 'C', {}, {'C'}},
        {"#canvas", 'V', {}, {'C', 'V'}},
        {"#canvas", 'N', {cmd::file_new}, {'C', 'V'}}, // not the canvas's: the program's command
        {"#plain", 'C', {cmd::edit_copy}, {'C', 'V'}},
    };
    for (const auto& c : cases) {
        v->set_focus(v->root().find_first(c.focus));
        f.commands.clear();
        // The key goes to the inner window's view; the fixture's press would send it to the
        // document's page.
        v->press(c.vk, hl::CONTROL_KEY_PRESSED);
        ui::get().process_messages(nullptr);
        EXPECT_EQ(f.commands, c.commands) << c.focus << " " << char(c.vk);
        EXPECT_EQ(canvas_keys.keys, c.taken) << c.focus << " " << char(c.vk);
    }
    // The handler is a local object, so it is detached while the element still exists, before the
    // window is destroyed.
    canvas.detach_event_handler(&canvas_keys);
    editor->destroy();
}

} // namespace

} // namespace page_keys_test
