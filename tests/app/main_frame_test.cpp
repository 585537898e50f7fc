/*
 * Drives a real main window by posted commands and checks its menus, documents, recent list,
 * layout and closing. A message box runs inside the command that raises it, so its answer has to
 * be queued beforehand. Frames created one after another in a test share one settings folder, and
 * the later one starts from what the earlier one saved, as after a restart. An ordinary close ends
 * the loop with code 1, while an unattended one ends it with 0.
 */
#include "app/commands.hpp"
#include "app/main_frame.hpp"
#include "app/message_text.hpp"
#include "app/window_dialogs.hpp"

#include "fixtures.hpp"
#include "../win/win_fixture.hpp"

#include "common/error_display.hpp"
#include "common/s11n/registry.hpp"

#include "platform/sys/registry.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <deque>

namespace main_frame_test {

using namespace platform::win;
using elem = htmlayout::element;

namespace {

// A main window whose open dialog answers from a list the test fills.
class test_frame : public main_frame {
public:
    // Used up from the front, one path for each open dialog. An empty list answers as a cancelled
    // dialog.
    std::deque<std::wstring> open_answers;
    int new_dialogs = 0;

protected:
    std::optional<std::wstring> do_ask_open_path() override
    {
        if (open_answers.empty())
            return std::nullopt;
        auto p = open_answers.front();
        open_answers.pop_front();
        return p;
    }
    int do_new_config(int& selected) override
    {
        ++new_dialogs;
        // The index counts from 0, so this is the second prototype registered; a test that reaches
        // this dialog needs at least two types.
        selected = 1;
        return IDOK;
    }
};

struct frame_test : ::testing::Test {
    // Declared first and so destroyed last, after the scripted user. Its settings outlive each
    // frame a test creates.
    test_folder folder;
    wintest::user user;
    std::vector<std::wstring> boxes; // texts of the message boxes answered

    void command(main_frame& f, unsigned id)
    {
        // The command is posted and the queue then drained, so it takes the same way as a user's.
        // The idle pass is called by hand because process_messages is used here in place of the
        // full loop.
        post_message(&f, WM_COMMAND, make_wparam(id, 0), 0);
        ui::get().process_messages(nullptr);
        f.on_idle();
    }
    // The next message box is read and answered with the button.
    void answer(int button)
    {
        // The text is read before the click, since the click closes the box. Boxes gather in the
        // order shown, so a test can check both their number and their words.
        user.then([this](HWND top) { boxes.push_back(top->document()->root().find_first("p.text").text()); })
            .click(button);
    }
    // Closes the frame and runs the loop to its end; the loop's code.
    int close(main_frame& f)
    {
        // Posted and not sent, so that the close is handled inside run(). If a document holds
        // changes, the answer to its save question must be queued before this call.
        post_message(&f, WM_CLOSE);
        return ui::get().run();
    }
    std::vector<std::wstring> texts(elem popup)
    {
        std::vector<std::wstring> out;
        // Separators are kept as "-" in their places, so one comparison covers both the items and
        // their grouping.
        for (elem e : popup.find_all("li, hr"))
            out.push_back(e.get_element_type() == "hr" ? L"-" : e.text());
        return out;
    }
    std::wstring saved(const std::wstring& type, const std::string& name)
    {
        // The device is built directly and not through the factory. The path is returned so that
        // the call can stand among the open answers.
        app_device d(type, L"Описание " + type);
        write_document(d, folder.wfile(name));
        return folder.wfile(name);
    }
};

TEST_F(frame_test, new_menu_follows_the_installed_types)
{
    {
        // Each case has a block of its own because the factory is shared: a second list would
        // empty the first. Types come before the frame, so the frame is gone before its prototypes
        // are.
        installed_types none({});
        test_frame f;
        f.create();
        EXPECT_FALSE(f.ui_enabled(cmd::file_new));
        EXPECT_FALSE(f.ui_enabled(cmd::file_open));
        EXPECT_TRUE(f.menu_bar().find_first("menu.mru li").get_state(htmlayout::STATE_DISABLED));
        EXPECT_EQ(close(f), 1);
    }
    {
        installed_types one({L"korda46t"});
        test_frame f;
        f.create();
        elem item = f.menu_bar().find_first("li > menu > li");
        EXPECT_EQ(item.get_attribute_int("command"), int(cmd::file_new));
        EXPECT_EQ(item.children_count(), 0u) << "a plain item, no popup";
        EXPECT_FALSE(f.toolbar().find_first("[command='57600']").has_attribute("dropdown"));
        command(f, cmd::file_new);
        ASSERT_EQ(f.documents().size(), 1u);
        EXPECT_EQ(f.active()->doc().dev().class_name(), L"korda46t");
        EXPECT_EQ(close(f), 1);
    }
    {
        installed_types several({L"korda53tt", L"korda42ntm", L"korda46t", L"korda53tt2", L"zvm"});
        test_frame f;
        f.create();
        // The menu does not follow the order of registration: korda53tt was registered first and
        // is expected last.
        EXPECT_EQ(
            texts(f.menu_bar().find_first("li > menu > li > menu")),
            (std::vector<std::wstring>{L"Описание korda42ntm", L"-", L"Описание korda46t", L"-", L"Описание korda53tt2",
                                       L"-", L"Описание zvm", L"-", L"Описание korda53tt"}));
        EXPECT_TRUE(f.toolbar().find_first("[command='57600']").has_attribute("dropdown"));
        // Five types make new_first + 0 to new_first + 4 valid. This command and the dialog's
        // choice give the two documents counted below; the id past the end adds none.
        command(f, cmd::new_first + 4);
        command(f, cmd::file_new);      // the dialog chooses prototype 1
        command(f, cmd::new_first + 5); // one past the last: nothing
        ASSERT_EQ(f.documents().size(), 2u);
        EXPECT_EQ(f.new_dialogs, 1);
        EXPECT_EQ(f.active()->doc().dev().class_name(), L"korda42ntm");
        EXPECT_EQ(close(f), 1);
    }
}

TEST_F(frame_test, documents_bring_their_menu_and_commands)
{
    installed_types types({L"korda46t", L"korda53_2ln"});
    test_frame f;
    f.create();
    f.on_idle();
    // This command belongs to the document's menu, so finding it or not tells which of the two
    // menus is shown.
    EXPECT_FALSE(f.menu_bar().find_first("[command='32788']"));
    EXPECT_FALSE(f.ui_enabled(cmd::file_save));
    EXPECT_TRUE(f.simple_status());

    command(f, cmd::new_first);
    mdi_frame* doc = f.active();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(active_document(), doc);
    EXPECT_EQ(doc->text(), L"Контроллер korda46t");
    EXPECT_EQ(doc->get_placement().show_cmd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(f.menu_bar().find_first("[command='32788']")) << "the document's menu";
    EXPECT_TRUE(f.menu_bar().find_first("li > menu > li > menu > [command='35001']")) << "its New popup is filled";
    EXPECT_TRUE(f.ui_enabled(cmd::file_save));
    EXPECT_FALSE(f.ui_enabled(cmd::export_html)) << "a device without a report";
    EXPECT_FALSE(f.simple_status());
    // The document window answers WM_USER with its own address.
    EXPECT_EQ(reinterpret_cast<mdi_frame*>(doc->send(WM_USER)), doc);

    // Sent and not posted: the menu has to change back before send returns, with no help from the
    // queue.
    EXPECT_EQ(doc->send(WM_CLOSE), 0);
    EXPECT_FALSE(f.menu_bar().find_first("[command='32788']")) << "the main menu again, with the close itself";
    // The list of documents, unlike the menu, is looked at only after the queue has run and an
    // idle pass has followed.
    ui::get().process_messages(nullptr);
    f.on_idle();
    EXPECT_TRUE(f.documents().empty());
    EXPECT_EQ(active_document(), nullptr);
    EXPECT_FALSE(f.ui_enabled(cmd::load));
    EXPECT_EQ(close(f), 1);
}

TEST_F(frame_test, open_failures_are_shown_and_the_program_goes_on)
{
    installed_types types({L"korda46t", L"korda53_2ln"});
    const std::wstring missing = folder.wfile("нет.oxf");
    const std::wstring corrupt = folder.wfile("битый.oxf");
    // The text breaks off inside a closing tag, so the file can be read but not parsed. That gives
    // a failure of another kind than the path that does not exist.
    write_bytes(folder.file("битый.oxf"), "<ordik><device>korda46t</device");
    test_frame f;
    f.create();
    f.open_answers = {missing, corrupt};
    // One answer is queued for each command, since each failed open shows one box.
    answer(IDOK);
    command(f, cmd::file_open);
    answer(IDOK);
    command(f, cmd::file_open);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (boost::wformat(message_text(11)) % missing).str());
    // The file named in Russian, no word of the parser's.
    EXPECT_EQ(boxes[1], L"Файл \"" + corrupt + L"\" не является файлом конфигурации или повреждён")
        << platform::sys::wide_to_utf8(boxes[1]);
    EXPECT_TRUE(f.documents().empty());
    // A path enters the recent list only if its file opened; neither failure may leave a trace
    // there.
    EXPECT_TRUE(f.recent().entries().empty());

    // A file that opens after all.
    f.open_answers = {saved(L"korda53_2ln", "a.oxf")};
    command(f, cmd::file_open);
    ASSERT_EQ(f.documents().size(), 1u);
    EXPECT_EQ(f.active()->doc().path(), folder.wfile("a.oxf"));
    EXPECT_EQ(close(f), 1);
}

// A FLASH image whose records hold what the document cannot keep (a КОРДА-53.2ЛН bus position of
// 99 under КОРБАС) opens with the read's notes told once, in the words «Извлечь» has.
TEST_F(frame_test, a_flash_image_opened_tells_what_its_read_could_not_keep)
{
    // This test takes the device from the built modules and not from app_device prototypes,
    // because the image must hold that device's real records.
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    {
        null_hook hook;
        // The image number becomes the file name, padded to four digits: 42 gives eepr0042.dat.
        write_flash_image(*device::factory::make(L"korda53_2ln"), wide_path(folder.dir), 42, {}, hook);
    }
    std::string image = read_bytes(folder.file("eepr0042.dat"));
    // Overwritten in place at offset 32, so the image keeps its length and only this value is out
    // of range.
    image[21 + 11] = 99; // the modification record's first bus position
    write_bytes(folder.file("eepr0042.dat"), image);
    test_frame f;
    f.create();
    f.open_answers = {folder.wfile("eepr0042.dat")};
    answer(IDOK);
    command(f, cmd::file_open);
    ASSERT_EQ(f.documents().size(), 1u);
    // The scripted answer has been used, so the box really was shown.
    EXPECT_TRUE(user.done());
    EXPECT_EQ(boxes, (std::vector<std::wstring>{
                         L"Конфигурация хранит не все считанные значения так, как контроллер:\n"
                         L"Модификация: позиции шины расширения с кодом 99 (нет модуля на шине Modbus) при "
                         L"шине КОРБАС считаны как «0 - нет модуля» и записываются с кодом 0"}));
    EXPECT_EQ(read_notes_text({L"одно"}), L"Конфигурация хранит не все считанные значения так, как контроллер:\nодно");
    EXPECT_EQ(close(f), 1);
    // No installed_types object guards this test, so the factory is emptied by hand.
    device::factory::done();
}

// A document whose load tells something (a list of another size than the controller's) opens with
// it told once the window is open; one without opens silently.
TEST_F(frame_test, a_document_opened_tells_what_its_load_took_otherwise)
{
    installed_types types({L"korda46t"});
    app_device d(L"korda46t", L"Описание korda46t");
    // Set on the device that is written and expected in the box after opening, so the note travels
    // in the file. The second file is written from a fresh device and has none.
    d.load_note = L"Входы: в файле 15 элементов, в контроллере 16; недостающие взяты по умолчанию";
    write_document(d, folder.wfile("n.oxf"));
    test_frame f;
    f.create();
    f.open_answers = {folder.wfile("n.oxf"), saved(L"korda46t", "a.oxf")};
    answer(IDOK);
    command(f, cmd::file_open);
    ASSERT_EQ(f.documents().size(), 1u);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Файл открыт, но хранит не всё так, как контроллер:\n"
                                                L"Входы: в файле 15 элементов, в контроллере 16; недостающие "
                                                L"взяты по умолчанию"}));
    // No answer is queued for this open, and the number of boxes below must stay at one.
    command(f, cmd::file_open);
    EXPECT_EQ(f.documents().size(), 2u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(close(f), 1);
}

TEST_F(frame_test, recent_documents_survive_a_restart_and_lose_what_fails)
{
    installed_types types({L"korda46t", L"korda53_2ln"});
    const std::wstring a = saved(L"korda46t", "a.oxf"), b = saved(L"korda53_2ln", "b.oxf");
    {
        test_frame f;
        f.create();
        // The path comes in quotes, as on a command line, and has to be listed without them.
        f.open_command_line(L"\"" + a + L"\"");
        f.open_answers = {b};
        command(f, cmd::file_open);
        // The newest comes first: a was opened before b.
        EXPECT_EQ(f.recent().entries(), (std::vector<std::wstring>{b, a}));
        EXPECT_EQ(close(f), 1);
    }
    // Removed only after the first frame has saved its list, so b still heads the menu of the next
    // one.
    std::filesystem::remove(folder.file("b.oxf"));
    test_frame f;
    f.create();
    EXPECT_EQ(texts(f.menu_bar().find_first("menu.mru")), (std::vector<std::wstring>{L"1 " + b, L"2 " + a}));
    answer(IDOK);
    command(f, cmd::mru_first); // b is gone: error and out of the list
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(f.recent().entries(), std::vector<std::wstring>{a});
    // The id stands for a place in the list and not for a file. With b dropped, the same command
    // now opens a.
    command(f, cmd::mru_first);
    ASSERT_EQ(f.documents().size(), 1u);
    EXPECT_EQ(f.active()->doc().path(), a);
    EXPECT_EQ(close(f), 1);
    auto key = platform::sys::reg_key::open(platform::sys::reg_root::current_user,
                                            s11n::registry::app_reg_key() + L"\\Recent Document List");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->get_string(L"Document1"), a);
    // The first frame had saved two entries. The shorter list must also remove the second value,
    // or b would come back at the next start.
    EXPECT_FALSE(key->get_string(L"Document2"));
}

TEST_F(frame_test, layout_is_kept_and_a_damaged_one_still_shows_the_window)
{
    installed_types types({L"korda46t"});
    {
        test_frame f;
        f.create();
        EXPECT_TRUE(f.visible());
        f.move({10, 20, 810, 620});
        EXPECT_EQ(f.bands(), (std::vector<rebar_band>{{60160, false, 0}, {60161, true, 0}}));
        // The toolbar moved up beside nothing, the menu bar below it on a row of its own.
        f.move_band(1, 0);
        // Bands are set by their place after the move, so index 0 is now the toolbar, 60161. The
        // flag is true for the band that begins a new row.
        f.set_band(0, {60161, false, 0});
        f.set_band(1, {60160, true, 320});
        // Hides the toolbar only. The status bar stays as it was, to show that the two are kept
        // apart.
        command(f, cmd::view_toolbar);
        EXPECT_FALSE(f.ui_checked(cmd::view_toolbar));
        EXPECT_TRUE(f.ui_checked(cmd::view_status_bar));
        EXPECT_EQ(close(f), 1);
    }
    {
        test_frame f;
        f.create();
        EXPECT_EQ(f.get_placement().normal, (rect{10, 20, 810, 620}));
        EXPECT_EQ(f.bands(), (std::vector<rebar_band>{{60161, false, 0}, {60160, true, 320}}));
        // The restored order must hold in the page itself and not just in the list of bands.
        EXPECT_EQ(f.element().find_first("div.rebar").child(0), f.toolbar());
        EXPECT_TRUE(f.element().find_first("div.toolbar").has_attribute("hidden"));
        EXPECT_FALSE(f.element().find_first("div.statusbar").has_attribute("hidden"));
        EXPECT_EQ(close(f), 1);
    }
    auto key = platform::sys::reg_key::create(platform::sys::reg_root::current_user,
                                              s11n::registry::app_reg_key() + L"\\MainWindow");
    // A word where a number is expected. The window must still come up and be visible.
    key.set_string(L"left", L"не число");
    test_frame f;
    f.create();
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(close(f), 1);
}

// A damaged settings file and settings that cannot be written are each told once, whatever
// reads and writes of the settings meet them afterwards.
TEST_F(frame_test, settings_problems_are_shown_once_each)
{
    installed_types types({L"korda46t"});
    // Cut off inside a tag and written before any frame exists, so the first frame already meets
    // the damaged file.
    write_bytes(folder.file("registry.xml"), "<registry version=\"1\"><key");
    {
        test_frame f;
        f.create();
        // Queued between create and the idle pass, which is where the box is expected to appear.
        answer(IDOK);
        f.on_idle();
        // Switched there and back to keep the settings in use. With a single answer queued, a
        // second box would find nobody to close it.
        command(f, cmd::view_toolbar);
        command(f, cmd::view_toolbar);
        EXPECT_EQ(close(f), 1);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"повреждён"), std::wstring::npos) << platform::sys::wide_to_utf8(boxes[0]);

    boxes.clear();
    const std::wstring doc = saved(L"korda46t", "a.oxf");
    const auto blocked = folder.file("blocked");
    write_bytes(blocked, "a file where the settings folder should be");
    // The settings folder now names a plain file, so no registry.xml can be made under it.
    setenv("ORDIK_CONFIG_DIR", blocked.c_str(), 1);
    {
        test_frame f;
        f.create();
        answer(IDOK);
        f.open_command_line(doc); // the recent list cannot be kept
        f.on_idle();
        EXPECT_EQ(f.documents().size(), 1u);
        EXPECT_EQ(close(f), 1); // nor the layout: told already
    }
    // Put back before the checks, because a failed ASSERT leaves the test at once.
    setenv("ORDIK_CONFIG_DIR", folder.dir.c_str(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    // Finding the text at position 0 means the message starts with it; whatever follows is left
    // open.
    EXPECT_EQ(
        boxes[0].rfind(
            L"Не удалось записать файл настроек «" + folder.wfile("blocked") + L"/registry.xml»: Это не каталог.", 0),
        0u)
        << platform::sys::wide_to_utf8(boxes[0]);
}

TEST_F(frame_test, cancelled_save_question_keeps_the_program_open)
{
    installed_types types({L"korda46t"});
    test_frame f;
    f.create();
    command(f, cmd::file_new);
    mdi_frame* doc = f.active();
    ASSERT_NE(doc, nullptr);
    // Without a change the close would ask nothing, and there would be no question to cancel.
    doc->doc().ed().append_item(); // an edit on the page
    // Filled to show that a close lets go of the clipboard even when it is cancelled afterwards.
    f.clipboard() = {std::make_unique<app_device>(), L"korda46t"};
    answer(IDCANCEL);
    post_message(&f, WM_CLOSE);
    // The queue is only drained here. A cancelled close leaves the program running, and run()
    // would wait for an end that does not come.
    ui::get().process_messages(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Сохранить конфигурацию Контроллер korda46t ?");
    EXPECT_TRUE(f.is_created());
    EXPECT_EQ(f.documents().size(), 1u);
    EXPECT_FALSE(f.clipboard()) << "the clipboard unit is gone";
    EXPECT_TRUE(s11n::registry::exists(s11n::registry::app_reg_key() + L"\\MainWindow")) << "the layout was saved";
    // "Нет" closes the document unsaved and then the program.
    answer(IDNO);
    EXPECT_EQ(close(f), 1);
    EXPECT_FALSE(f.is_created());
}

} // namespace

namespace {

TEST_F(frame_test, save_dialog_proposes_the_name_and_adds_the_extension)
{
    // OK is pressed without typing, so the result is the proposed name, korda46t, with .oxf added.
    user.click(IDOK);
    EXPECT_EQ(ask_save_file(nullptr, message_text(8), L".oxf", folder.wfile("korda46t")), folder.wfile("korda46t.oxf"));
    // Cancel gives no value at all, which callers can tell from an empty path.
    user.click(IDCANCEL);
    EXPECT_EQ(ask_save_file(nullptr, message_text(8), L".oxf", folder.wfile("korda46t")), std::nullopt);
}

} // namespace

namespace {

std::string bytes_of(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(frame_test, a_user_who_has_gone_ends_the_program_with_changes_let_go_and_the_layout_saved)
{
    installed_types types({L"korda46t"});
    const std::wstring plant = saved(L"korda46t", "plant.oxf");
    // Taken before the frame opens the file, so the later comparison covers everything the program
    // did with it.
    const auto before = bytes_of(folder.file("plant.oxf"));
    test_frame f;
    f.create();
    f.open_command_line(plant);
    mdi_frame* doc = f.active();
    ASSERT_NE(doc, nullptr);
    doc->doc().ed().append_item(); // an edit on the page
    f.on_idle();

    // The user asked to close the document and went away while the question was shown: the
    // question is cancelled, and the program ends letting the change go, asking nothing more.
    user.then([&](HWND top) {
        boxes.push_back(top->document()->root().find_first("p.text").text());
        // No button is pressed in this step: this call itself has to cancel the open question and
        // end the program.
        f.close_unattended();
    });
    // Goes to the document's window and not to the frame, so the question on screen concerns one
    // document when the user leaves.
    post_message(doc, WM_CLOSE);
    EXPECT_EQ(ui::get().run(), 0);
    // The changed document must not bring up a second question on the way out.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(f.is_created());
    EXPECT_EQ(bytes_of(folder.file("plant.oxf")), before);
    EXPECT_TRUE(s11n::registry::exists(s11n::registry::app_reg_key() + L"\\MainWindow")) << "the layout was saved";
}

TEST_F(frame_test, the_page_is_told_whether_a_document_holds_changes)
{
    installed_types types({L"korda46t"});
    test_frame f;
    std::vector<bool> told;
    // Ends the loop with a code of its own, so the test can tell a reported change from the time
    // limit, which uses 8.
    f.modified_changed = [&](bool modified) {
        told.push_back(modified);
        ui::get().post_quit(7);
    };
    f.create();
    command(f, cmd::file_new);
    mdi_frame* doc = f.active();
    ASSERT_NE(doc, nullptr);
    f.on_idle();
    // A new document holds no changes, so neither its creation nor the idle pass may report
    // anything.
    EXPECT_TRUE(told.empty());
    // A change is noticed a moment later, though no input follows it.
    doc->doc().ed().append_item();
    boost::asio::steady_timer limit(ui::get().io(), std::chrono::seconds(5));
    limit.async_wait([](const boost::system::error_code& ec) {
        // Cancelling the timer also calls this handler, with an error set; only a limit that
        // really ran out may post the quit.
        if (!ec)
            ui::get().post_quit(8);
    });
    EXPECT_EQ(ui::get().run(), 7);
    limit.cancel();
    EXPECT_EQ(told, std::vector<bool>{true});
    // Closed unsaved ("Нет"), nothing holds changes any more.
    answer(IDNO);
    post_message(doc, WM_CLOSE);
    ui::get().process_messages(nullptr);
    f.on_idle();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // The second report posted a quit as well, outside run(). It has to be used up here, or
    // close(f) would return 7 in place of 1.
    ui::get().process_messages(nullptr);
    ui::get().run(); // the quit the change posted
    EXPECT_EQ(close(f), 1);
}

} // namespace

} // namespace main_frame_test
