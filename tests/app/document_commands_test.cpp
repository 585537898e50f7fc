/*
 * Drives a document's commands (export, print, parameters, passwords, import, FLASH image) with a
 * scripted user interface in place of dialogs. A typical test puts the user's answers into `ui`,
 * calls a command on `doc`, then checks what `ui` recorded and which files lie in `folder`. The
 * document owns a device that brings its own report writer and importer, so exports and imports
 * run on a single number. Answers and recorded errors or questions stay in `ui` between commands,
 * so a test that counts or reuses them has to clear or reset them first.
 */
#include "app/commands.hpp"
#include "app/document.hpp"
#include "app/message_text.hpp"
#include "app/page_frame.hpp"

#include "common/comm/datfile.hpp"
#include "common/exporter.hpp"
#include "common/importer.hpp"

#include "fixtures.hpp"

#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace document_commands_test {

namespace fs = std::filesystem;

namespace {

// A report of the configuration's number; the number 13 makes the writer fail.
class number_report : public exporter {
public:
    void write_report(std::ostream& os, const device& dev, const unit*) const override
    {
        // A cast to a reference throws std::bad_cast for a device of another type, so the writer
        // never goes on with a null pointer.
        const auto& d = dynamic_cast<const app_device&>(dev);
        // Throws before anything reaches the stream, so a failing export has produced no text of
        // its own by then.
        if (d.value == 13)
            throw exception(std::wstring(L"Сбой отчёта"));
        os << "<html><head><style>td { color: red; }</style></head><body><p>Число " << d.value << "</p></body></html>";
    }
};

// Reads a file whose first line is a number into a new configuration.
class number_import : public importer {
public:
    // Both strings come back in the tests: the description and the extension make up the open
    // dialog's filter, and the extension is one that export refuses.
    number_import() : importer(L"Старые файлы", L".old") {}
    std::unique_ptr<device> read_config(std::istream& in, process_hook&) const override
    {
        int v = 0;
        // Text that does not start with a number, such as "не число", gives null instead of an
        // exception; the import command turns that null into an error naming the file.
        if (!(in >> v))
            return nullptr;
        auto d = std::make_unique<app_device>();
        d->value = v;
        return d;
    }
};

// Hands out pointers to its own members as report and importer, so they are valid only while this
// device lives. A plain app_device serves as the counterpart for which export, print, view mode
// and import are disabled.
class reporting_device : public app_device {
public:
    using app_device::app_device;
    // Copies as the full type: an inherited clone that made an app_device would lose the report
    // and the importer.
    std::unique_ptr<device> clone() const override { return std::make_unique<reporting_device>(*this); }
    const exporter* exp() const override { return &report; }
    const importer* imp() const override { return &import; }
    number_report report;
    number_import import;
};

struct document_commands : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the types are installed before
    // the document gets its device and `ui` outlives the document that was given it.
    installed_types types{{L"app_test"}};
    test_folder folder;
    fake_ui ui;
    document doc{std::make_unique<reporting_device>(), ui};
    app_device& dev() { return as_app(doc.dev()); }
    // «Экспорт» onto `name` is refused as a configuration's file.
    void expect_export_refused(const char* name)
    {
        // Drops errors of earlier calls, so that the count of one below belongs to this export
        // alone.
        ui.errors.clear();
        ui.export_path = folder.wfile(name);
        doc.on_export();
        // Guards the index on the next line. A failed ASSERT leaves only this helper, so the
        // caller's loop goes on with its next name.
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].find(L"является файлом конфигурации"), std::wstring::npos)
            << platform::sys::wide_to_utf8(ui.errors[0]);
    }
};

TEST_F(document_commands, export_proposes_a_name_and_writes_the_whole_report)
{
    set_value(doc, 7);
    ui.export_path = folder.wfile("отчёт.html");
    doc.on_export();
    // Not saved yet, the document has no file name to offer, and the proposal comes from the
    // device type.
    EXPECT_EQ(ui.proposed_export, L"app_test.html");
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_NE(read_bytes(folder.file("отчёт.html")).find("Число 7"), std::string::npos);

    ASSERT_TRUE(doc.save(folder.wfile("конф.oxf")));
    // No path stands for a cancelled dialog; the proposed name is recorded all the same, and
    // nothing needs to be written to check it.
    ui.export_path.reset();
    doc.on_export();
    EXPECT_EQ(ui.proposed_export, L"конф.html") << "a saved document proposes its own name as a report";
}

// A configuration is never written over: the document's own file, any file of the edition's
// extension or a FLASH image's, a configuration under another name.
TEST_F(document_commands, export_refuses_a_configuration)
{
    ASSERT_TRUE(doc.save(folder.wfile("конф.oxf")));
    const std::string saved = read_bytes(folder.file("конф.oxf"));
    fs::copy_file(folder.file("конф.oxf"), folder.file("копия.txt"));
    // The second and third names do not exist, so only the name can give them away, the extension
    // in capitals included. The copy has a harmless extension, so only its content can.
    for (const char* name : {"конф.oxf", "новый.OXF", "eepr0001.dat", "копия.txt"}) {
        SCOPED_TRACE(name);
        expect_export_refused(name);
    }
    EXPECT_EQ(read_bytes(folder.file("конф.oxf")), saved);
    EXPECT_EQ(read_bytes(folder.file("копия.txt")), saved);
    EXPECT_FALSE(fs::exists(folder.file("новый.OXF")));
    EXPECT_FALSE(fs::exists(folder.file("eepr0001.dat")));
}

// Parameters taken with OK are kept by the file: closing asks for them; a cancelled dialog or
// the same parameters again ask nothing, nor does an extraction, which keeps them.
TEST_F(document_commands, exchange_parameters_taken_are_a_change_closing_asks_about)
{
    ASSERT_TRUE(doc.save(folder.wfile("конф.oxf")));
    protocol::params p = doc.dev().params();
    // An empty answer is the cancelled dialog; the next one is OK with the parameters the document
    // already has. Neither may mark it modified.
    ui.params_answer.reset();
    doc.on_params();
    ui.params_answer = p;
    doc.on_params();
    EXPECT_FALSE(doc.is_modified());
    // One more than the current timeout is sure to differ from it, whatever the default is.
    p.set_timeout(p.timeout() + 1);
    ui.params_answer = p;
    doc.on_params();
    EXPECT_TRUE(doc.is_modified());
    // With `true` the call agrees without asking although the document is modified, and leaves it
    // modified; the plain call below then asks its one question and saves.
    EXPECT_TRUE(doc.ask_save(true));
    EXPECT_TRUE(ui.questions.empty());
    ui.save_answer = document_ui::answer::yes;
    EXPECT_TRUE(doc.ask_save());
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_FALSE(doc.is_modified());
    EXPECT_NE(read_bytes(folder.file("конф.oxf")).find("timeout=\"" + std::to_string(p.timeout()) + "\""),
              std::string::npos);
}

// An older configuration an importer reads is no report's file either, whatever the case of its
// extension and whether or not it exists.
TEST_F(document_commands, export_refuses_the_files_an_importer_reads)
{
    device::factory::reg(std::make_unique<reporting_device>(L"old_test"));
    write_bytes(folder.file("станция.old"), "5\n");
    for (const char* name : {"станция.old", "новая.OLD"}) {
        SCOPED_TRACE(name);
        expect_export_refused(name);
    }
    EXPECT_EQ(read_bytes(folder.file("станция.old")), "5\n");
    EXPECT_FALSE(fs::exists(folder.file("новая.OLD")));
    ui.errors.clear();
    // The same base name with .html goes through, so it is the extension that was refused.
    ui.export_path = folder.wfile("станция.html");
    doc.on_export();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(fs::exists(folder.file("станция.html")));
}

// The passwords' and time dialogs reach the exchange parameters through their own button, and a
// FLASH image written takes its folder and serial number: each is a change closing asks about,
// which a save keeps; the same dialogs leaving the parameters alone ask nothing.
TEST_F(document_commands, exchange_parameters_changed_elsewhere_are_a_change_too)
{
    // `act` runs one command, and `kept` is the text the saved configuration must contain
    // afterwards.
    const struct {
        const char* what;
        std::function<void(document&, fake_ui&)> act;
        const char* kept;
    } rows[] = {
        {"passwords", [](document& d, fake_ui&) { d.on_passwords(); }, "addr=\"9\""},
        {"time", [](document& d, fake_ui&) { d.on_time(); }, "addr=\"9\""},
        {"FLASH image",
         [this](document& d, fake_ui& u) {
             // The answer is the target folder and the serial number; 42 is what the last column
             // looks for in the saved file.
             u.usb_answer = std::pair{folder.wfile("usb"), static_cast<unsigned short>(42)};
             d.on_flash_image();
         },
         "serial=\"42\""},
    };
    fs::create_directories(folder.file("usb"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh interface and document per row start the question count at zero and keep one
        // row's parameters out of the next.
        fake_ui u;
        document d{std::make_unique<reporting_device>(), u};
        ASSERT_TRUE(d.save(folder.wfile("конф.oxf")));
        // The first run's dialog touches nothing. The image row is modified even so, because the
        // serial number 42 enters the parameters.
        u.in_dialog = [](device&) {};
        r.act(d, u);
        ASSERT_TRUE(u.errors.empty()) << platform::sys::wide_to_utf8(u.errors[0]);
        const bool image = std::string(r.what) == "FLASH image";
        EXPECT_EQ(d.is_modified(), image) << "the dialog alone changes nothing";
        // The parameters are taken out, changed and set back as a whole, standing in for the
        // button inside the dialog.
        u.in_dialog = [](device& dev) {
            protocol::params p = dev.params();
            p.set_addr(9);
            dev.set_params(p);
        };
        // In the image row the file from the first run now exists, so this run asks about
        // replacing it: with the save's question that makes two, against one in the other rows.
        r.act(d, u);
        EXPECT_TRUE(d.is_modified());
        u.save_answer = document_ui::answer::yes;
        EXPECT_TRUE(d.ask_save());
        EXPECT_EQ(u.questions.size(), image ? 2u : 1u) << "the image's replace question, then the save's";
        EXPECT_FALSE(d.is_modified());
        EXPECT_NE(read_bytes(folder.file("конф.oxf")).find(r.kept), std::string::npos);
    }
}

TEST_F(document_commands, failed_export_is_reported_with_the_path_and_leaves_the_old_file)
{
    write_bytes(folder.file("r.html"), "old");
    // The two cases fail at different points: the target cannot be created at all, or it can but
    // the writer throws while a good file is already there.
    struct {
        std::wstring path;
        std::int32_t value;
    } cases[] = {
        {folder.wfile("нет папки/r.html"), 1}, // the folder does not exist
        {folder.wfile("r.html"), 13},          // the report writer fails
    };
    for (const auto& c : cases) {
        ui.errors.clear();
        set_value(doc, c.value);
        ui.export_path = c.path;
        doc.on_export();
        ASSERT_EQ(ui.errors.size(), 1u) << platform::sys::wide_to_utf8(c.path);
        EXPECT_NE(ui.errors[0].find(c.path), std::wstring::npos) << platform::sys::wide_to_utf8(ui.errors[0]);
        EXPECT_TRUE(ui.notices.empty());
    }
    EXPECT_EQ(read_bytes(folder.file("r.html")), "old");
    EXPECT_FALSE(fs::exists(folder.file("нет папки")));
    int others = 0;
    // Adds one for each entry not named r.html, so a leftover under whatever name is noticed.
    for (const auto& e : fs::directory_iterator(folder.dir))
        others += e.path().filename() != "r.html";
    EXPECT_EQ(others, 0) << "no temporary file is left";
}

TEST_F(document_commands, print_page_frames_the_report_with_name_and_page_numbers)
{
    set_value(doc, 5);
    doc.on_print();
    ASSERT_EQ(ui.printed.size(), 1u);
    const std::string& page = ui.printed[0];
    EXPECT_NE(page.find("<title>Конфигурация Контроллер app_test</title>"), std::string::npos);
    EXPECT_NE(page.find("content: \"Конфигурация Контроллер app_test\""), std::string::npos);
    EXPECT_NE(page.find("@page :right { margin-left: calc(3mm + 20pt); margin-right: calc(3mm + 10pt);"),
              std::string::npos);
    EXPECT_NE(page.find("@bottom-right { content: counter(page);"), std::string::npos);
    EXPECT_NE(page.find("td { color: red; }"), std::string::npos) << "the report's style goes along";
    EXPECT_NE(page.find("<body><p>Число 5</p></body>"), std::string::npos);

    // A name that would end the CSS string is escaped.
    EXPECT_EQ(page_frame(L"\"}</style>", "").find("</style>\""), std::string::npos);
    // The line above looks for the end of the name right before the string's closing quote, this
    // one for the whole name unaltered. The entire page is searched, so the title must not carry
    // it raw either.
    EXPECT_EQ(page_frame(L"\"}</style>", "").find("\"}</style>"), std::string::npos);
}

TEST_F(document_commands, command_states_follow_view_mode_and_the_device)
{
    auto states = doc.command_states(nullptr);
    EXPECT_TRUE(states[cmd::edit_copy].enabled);
    EXPECT_FALSE(states[cmd::edit_paste].enabled) << "nothing to paste";
    EXPECT_TRUE(states[cmd::load].enabled);
    EXPECT_TRUE(states[cmd::passwords].enabled);
    EXPECT_TRUE(states[cmd::flash_image].enabled);
    EXPECT_FALSE(states[cmd::view_mode].checked);

    doc.on_view_mode();
    // View mode makes the editor read-only, and the commands that edit or exchange with the device
    // go off with it, while output, import and the FLASH image stay.
    EXPECT_TRUE(doc.ed().is_readonly());
    states = doc.command_states(nullptr);
    for (unsigned id : {cmd::edit_copy, cmd::edit_paste, cmd::add_item, cmd::load, cmd::extract, cmd::verify,
                        cmd::params, cmd::passwords, cmd::check})
        EXPECT_FALSE(states[id].enabled) << id;
    for (unsigned id : {cmd::export_html, cmd::file_print, cmd::flash_image, cmd::import, cmd::toggle_plugin_read})
        EXPECT_TRUE(states[id].enabled) << id;
    EXPECT_TRUE(states[cmd::view_mode].checked);

    // Without a report: no export, print or view mode.
    fake_ui plain_ui;
    // app_device has no report, and view mode depends on one just as export and print do.
    document plain(std::make_unique<app_device>(), plain_ui);
    states = plain.command_states(nullptr);
    for (unsigned id : {cmd::export_html, cmd::file_print, cmd::view_mode, cmd::import})
        EXPECT_FALSE(states[id].enabled) << id;
}

TEST_F(document_commands, status_panes)
{
    // A new device has address 0, which is shown as an empty pane, not as a number.
    EXPECT_EQ(doc.address_pane(), L"");
    auto p = dev().params();
    p.set_addr(12);
    dev().set_params(p);
    EXPECT_EQ(doc.address_pane(), L"Адрес устройства: 12");
    EXPECT_EQ(doc.port_pane(), p.type_str(true));
}

TEST_F(document_commands, parameters_change_only_on_ok)
{
    auto p = dev().params();
    p.set_addr(5);
    // No answer is set yet, so this dialog counts as cancelled: the address stays 0, and the
    // dialog count of 2 below includes it.
    doc.on_params();
    EXPECT_EQ(dev().params().addr(), 0);
    ui.params_answer = p;
    doc.on_params();
    EXPECT_EQ(dev().params().addr(), 5);
    EXPECT_EQ(ui.params_dialogs, 2);
}

TEST_F(document_commands, import_asks_to_save_then_hands_on_the_new_configuration)
{
    write_bytes(folder.file("старый.old"), "42\n");
    write_bytes(folder.file("чужой.old"), "не число");
    doc.ed().append_item(); // modified
    ui.save_answer = document_ui::answer::cancel;
    ui.open_path = folder.wfile("старый.old");
    doc.on_import();
    EXPECT_FALSE(ui.replaced_by) << "\"Отмена\" keeps the document";

    ui.save_answer = document_ui::answer::no;
    // The file chosen before is still set. "No" lets the import go on without saving, and the new
    // device goes to `ui` while `doc` itself is not refilled.
    doc.on_import();
    ASSERT_TRUE(ui.replaced_by);
    EXPECT_EQ(as_app(*ui.replaced_by).value, 42);
    // The zero characters are built as one-character strings, since a literal with one inside
    // would be cut there when turned into a wstring.
    EXPECT_EQ(ui.open_filter, L"Старые файлы" + std::wstring(1, L'\0') + L"*.old" + std::wstring(1, L'\0') + L"|.old");

    // Emptied so that the last check can tell a failed import from the device left by the
    // successful one.
    ui.replaced_by.reset();
    ui.open_path = folder.wfile("чужой.old");
    try {
        // The null from the importer leaves the command as an exception, unlike export failures,
        // which land in `ui.errors`.
        doc.on_import();
        FAIL() << "no device";
    } catch (const std::exception& e) {
        EXPECT_EQ(what_text(e), (boost::wformat(message_text(11)) % folder.wfile("чужой.old")).str());
    }
    EXPECT_FALSE(ui.replaced_by);
}

TEST_F(document_commands, flash_image_for_a_usb_stick)
{
    set_value(doc, 77);
    // The serial number is padded to four digits in the file name: 42 gives 0042.
    const fs::path image = folder.file("eepr0042.dat");
    ui.usb_answer = std::pair{wide_path(folder.dir), static_cast<unsigned short>(42)};

    ui.passwords_ok = false; // cancelled passwords: no file
    doc.on_flash_image();
    EXPECT_FALSE(fs::exists(image));
    EXPECT_EQ(ui.password_dialogs, std::vector<bool>{false});

    ui.passwords_ok = true;
    doc.on_flash_image();
    ASSERT_TRUE(fs::exists(image));
    EXPECT_EQ(dev().params().serial(), 42);
    EXPECT_EQ(ui.usb_initial.second, 0) << "the first dialog starts from the document's parameters";

    // An existing image is replaced only on "yes".
    set_value(doc, 78);
    // The document now holds 78 and the image 77, so reading 77 below proves that the refused
    // replacement wrote nothing.
    ui.confirm_answer = false;
    doc.on_flash_image();
    EXPECT_EQ(ui.questions.back(),
              (boost::wformat(message_text(19)) % platform::sys::utf8_to_wide(image.string())).str());
    // The dialog now opens with the serial number taken from the previous image.
    EXPECT_EQ(ui.usb_initial.second, 42);
    null_hook hook;
    const std::wstring image_path = platform::sys::utf8_to_wide(image.string());
    EXPECT_EQ(as_app(*read_flash_image(image_path, hook)).value, 77);

    // An image cut short is refused by name and left as it is; one that may not be written opens.
    const auto whole = fs::file_size(image);
    // Two bytes short must be enough for a refusal; the size is checked afterwards because reading
    // must not pad the file either.
    fs::resize_file(image, whole - 2);
    try {
        read_flash_image(image_path, hook);
        ADD_FAILURE() << "a cut image opened";
    } catch (const comm::datfile::short_image& e) {
        EXPECT_NE(what_text(e).find(image_path), std::wstring::npos) << what_text(e);
    }
    EXPECT_EQ(fs::file_size(image), whole - 2);
    // Growing the file back adds zero bytes, not the ones cut off, and the image must still read
    // as 77.
    fs::resize_file(image, whole);
    // With write permission gone for everybody, reading succeeds only if the image is opened for
    // reading alone.
    fs::permissions(image, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(as_app(*read_flash_image(image_path, hook)).value, 77);
    EXPECT_EQ(fs::file_size(image), whole);
    // Gives write permission back, as Windows does not delete a read-only file.
    fs::permissions(image, fs::perms::owner_all);
}

} // namespace

} // namespace document_commands_test
