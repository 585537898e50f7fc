#include "app/commands.hpp"
#include "app/document.hpp"
#include "app/document_file.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "common/comm/datfile.hpp"
#include "common/comm/serial_link.hpp"
#include "common/s11n/xml.hpp"

#include "fixtures.hpp"
#include "full_disk.hpp"

#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace document_test {

namespace fs = std::filesystem;

namespace {

std::wstring fmt(unsigned id, const std::wstring& arg)
{
    return (boost::wformat(message_text(id)) % arg).str();
}

std::wstring open_error(const std::wstring& path)
{
    null_hook hook;
    try {
        read_document(path, hook);
    } catch (const std::exception& e) {
        return what_text(e);
    }
    return L"opened";
}

// Temporary files and folders of saves and images are hidden ones.
int hidden_files(const fs::path& dir)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().front() == '.';
    return n;
}

} // namespace

TEST(documents, every_edition_saves_and_opens_its_own_extension)
{
    struct {
        std::vector<std::wstring> types;
        std::string ext;
    } cases[] = {
        {{L"korda_lavo"}, ".oxl"},
        {{L"korda42d"}, ".oxp"},
        {{L"korda42nolt", L"korda46t"}, ".oxn"},
        {{L"korda_skel"}, ".oxs"},
        {{L"korda46t", L"korda53l"}, ".oxf"},
    };
    for (const auto& c : cases) {
        test_folder t;
        installed_types installed(c.types);
        ASSERT_EQ(edition_extension(), platform::sys::utf8_to_wide(c.ext));
        fake_ui ui;
        document doc(device::factory::make(c.types.front()), ui);
        set_value(doc, 42);
        ui.save_path = t.wfile("конфигурация" + c.ext);
        ASSERT_TRUE(doc.save({}));
        EXPECT_EQ(ui.proposed_name, c.types.front() + edition_extension());
        EXPECT_EQ(doc.path(), *ui.save_path);

        // The extension is compared without regard to case.
        std::string up_ext = c.ext;
        for (auto& ch : up_ext)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const fs::path upper = t.file("COPY" + up_ext);
        fs::copy_file(t.file("конфигурация" + c.ext), upper);
        null_hook hook;
        auto opened = read_document(L"\"" + wide_path(upper) + L"\"", hook);
        EXPECT_EQ(opened.dev->class_name(), c.types.front());
        EXPECT_EQ(as_app(*opened.dev).value, 42);
        EXPECT_EQ(opened.path, wide_path(upper));

        // Another edition's document goes to the importers, which have none to offer.
        const std::string other = c.ext == ".oxf" ? ".oxl" : ".oxf";
        fs::copy_file(t.file("конфигурация" + c.ext), t.file("other" + other));
        EXPECT_EQ(open_error(t.wfile("other" + other)), fmt(11, t.wfile("other" + other)));
    }
}

// What a document's load tells reaches the opener apart from a FLASH image's read notes, and only
// from the load of that document.
TEST(documents, a_document_opened_gives_what_its_load_tells)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    app_device d(L"korda46t");
    d.load_note = L"Входы: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию";
    write_document(d, t.wfile("n.oxf"));
    null_hook hook;
    auto opened = read_document(t.wfile("n.oxf"), hook);
    EXPECT_EQ(opened.load_notes, std::vector<std::wstring>{d.load_note});
    EXPECT_TRUE(opened.notes.empty());
    std::vector<std::wstring> notes;
    read_xml_document(t.wfile("n.oxf"), &notes);
    EXPECT_EQ(notes, std::vector<std::wstring>{d.load_note}) << "told once for each opening";
    d.load_note.clear();
    write_document(d, t.wfile("n.oxf"));
    EXPECT_TRUE(read_document(t.wfile("n.oxf"), hook).load_notes.empty());
}

TEST(documents, open_failures_name_the_cause)
{
    test_folder t;
    installed_types installed({L"korda46t", L"korda53l"});
    write_bytes(t.file("corrupt.oxf"), "<ordik><device>korda46t</device");
    write_bytes(t.file("root.oxf"), "<?xml version=\"1.0\"?><config><device>korda46t</device></config>");
    write_bytes(t.file("nodevice.oxf"), "<?xml version=\"1.0\"?><ordik><value>1</value></ordik>");
    write_bytes(t.file("unknown.oxf"), "<?xml version=\"1.0\"?><ordik><device>korda99</device></ordik>");
    write_bytes(t.file("eepr42.dat"), "x");

    EXPECT_EQ(open_error(t.wfile("missing.oxf")), fmt(11, t.wfile("missing.oxf")));
    EXPECT_NE(open_error(t.wfile("corrupt.oxf")), L"opened");
    EXPECT_EQ(open_error(t.wfile("root.oxf")), fmt(12, L"config"));
    EXPECT_NE(open_error(t.wfile("nodevice.oxf")).find(L"device"), std::wstring::npos);
    EXPECT_EQ(open_error(t.wfile("unknown.oxf")), fmt(13, L"korda99"));
    EXPECT_EQ(open_error(t.wfile("eepr42.dat")),
              L"Ошибка чтения данных: файл \"" + t.wfile("eepr42.dat") + L"\" короче заголовка FLASH-образа");
}

// The image opened is the file chosen, whatever its name; a serial number in the name must be
// the header's. The document keeps no path: its exchange parameters name the folder and serial.
TEST(documents, a_flash_image_opens_from_the_file_chosen)
{
    test_folder t;
    installed_types installed({L"korda46t", L"korda53l"});
    null_hook hook;
    auto image_of = [&](std::int32_t value, unsigned short serial, const fs::path& folder) {
        fs::create_directories(folder);
        app_device d(L"korda53l");
        d.value = value;
        write_flash_image(d, wide_path(folder), serial, {}, hook);
        return folder / (boost::format("eepr%04u.dat") % serial).str();
    };
    image_of(7, 42, t.dir);
    fs::copy_file(image_of(9, 42, t.file("newer")), t.file("eepr0042 (копия).dat"));
    fs::copy_file(image_of(5, 42, t.file("older")), t.file("backup.dat"));
    fs::copy_file(t.file("eepr0042.dat"), t.file("eepr0043.dat"));
    write_bytes(t.file("eepr0044.dat"), std::string(600, 'x'));

    const struct {
        const char* name;
        std::int32_t value;
    } opened_rows[] = {{"eepr0042.dat", 7}, {"eepr0042 (копия).dat", 9}, {"backup.dat", 5}};
    for (const auto& r : opened_rows) {
        SCOPED_TRACE(r.name);
        auto opened = read_document(t.wfile(r.name), hook);
        EXPECT_EQ(opened.dev->class_name(), L"korda53l");
        EXPECT_EQ(as_app(*opened.dev).value, r.value);
        EXPECT_TRUE(opened.path.empty());
        EXPECT_TRUE(opened.notes.empty());
        EXPECT_EQ(opened.dev->params().serial(), 42);
        EXPECT_EQ(opened.dev->params().path(), wide_path(t.dir));
    }
    fs::remove(t.file("eepr0042.dat"));
    EXPECT_EQ(as_app(*read_document(t.wfile("eepr0042 (копия).dat"), hook).dev).value, 9) << "without its original";

    const struct {
        const char* name;
        std::wstring text;
    } refused_rows[] = {
        {"eepr0043.dat",
         L"Файл \"" + t.wfile("eepr0043.dat")
             + L"\" хранит FLASH-образ контроллера с серийным номером 0042, а не того, что в его имени"},
        {"eepr0044.dat",
         L"Файл \"" + t.wfile("eepr0044.dat") + L"\" не является FLASH-образом конфигурации или повреждён"},
        {"eepr0045.dat",
         L"Не удалось открыть файл \"" + t.wfile("eepr0045.dat") + L"\": " + platform::sys::error_text(ENOENT)},
    };
    for (const auto& r : refused_rows)
        EXPECT_EQ(open_error(t.wfile(r.name)), r.text) << r.name;
}

// Loaded or verified over the image exchange, an image opened from a copy is that copy: its
// original stays as it was. Another folder or serial number chosen names the file again.
TEST(documents, the_exchange_of_an_image_opened_uses_that_file)
{
    test_folder t;
    installed_types installed({L"korda46t", L"korda53l"});
    null_hook hook;
    fs::create_directories(t.file("newer"));
    for (const auto& [value, folder] : {std::pair{7, t.dir}, std::pair{9, t.file("newer")}}) {
        app_device d(L"korda53l");
        d.value = value;
        write_flash_image(d, wide_path(folder), 42, {}, hook);
    }
    fs::copy_file(t.file("newer/eepr0042.dat"), t.file("eepr0042 (копия).dat"));
    const std::string original = read_bytes(t.file("eepr0042.dat"));
    const auto value_in = [&](const std::string& name) {
        return as_app(*read_document(t.wfile(name), hook).dev).value;
    };

    fake_ui ui;
    // The copy opened, its exchange over the image file.
    const auto open_copy = [&] {
        auto dev = read_document(t.wfile("eepr0042 (копия).dat"), hook).dev;
        auto p = dev->params();
        p.set_type(protocol::params::type_t(protocol_type_definition::datfile));
        dev->set_params(p);
        return std::make_unique<document>(std::move(dev), ui);
    };
    auto doc = open_copy();
    set_value(*doc, 11);
    doc->on_exchange(cmd::load);
    doc->on_exchange(cmd::verify);
    EXPECT_EQ(ui.errors, std::vector<std::wstring>{});
    EXPECT_EQ(ui.notices.size(), 1u);
    EXPECT_EQ(value_in("eepr0042 (копия).dat"), 11);
    EXPECT_EQ(read_bytes(t.file("eepr0042.dat")), original);

    // The folder of another image of serial 42.
    auto p = doc->dev().params();
    p.set_path(wide_path(t.file("newer")));
    doc->dev().set_params(p);
    set_value(*doc, 12);
    doc->on_exchange(cmd::load);
    EXPECT_EQ(ui.errors, std::vector<std::wstring>{});
    EXPECT_EQ(value_in("newer/eepr0042.dat"), 12);
    EXPECT_EQ(value_in("eepr0042 (копия).dat"), 11);

    // A FLASH image written to the copy's own folder and serial number is the file used next.
    doc = open_copy();
    ui.usb_answer = {wide_path(t.dir), 42};
    set_value(*doc, 13);
    doc->on_flash_image();
    set_value(*doc, 14);
    doc->on_exchange(cmd::load);
    EXPECT_EQ(ui.errors, std::vector<std::wstring>{});
    EXPECT_EQ(value_in("eepr0042.dat"), 14);
    EXPECT_EQ(value_in("eepr0042 (копия).dat"), 11);
}

// A FLASH image the disk cannot take is an error naming the system's reason, never a signal; it
// leaves no file, finished or not.
TEST(documents, a_flash_image_the_disk_cannot_take_is_an_error)
{
    test_folder t;
    installed_types installed({L"korda53l"});
    const struct {
        const char* what;
        bool small;
        std::function<void()> refuse;
        int code;
    } cases[] = {
        // The full disk, which not every machine can mount, comes last.
        {"past the file size limit", false, [] { full_disk::limit_file_size(100); }, EFBIG},
        {"on a full disk", true, [&] { full_disk::fill(t.file("filler").string()); }, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string outcome = full_disk::in_child([&] {
            if (c.small && !full_disk::mount_small(t.dir.string(), 64))
                return std::string("unprepared");
            c.refuse();
            app_device d(L"korda53l");
            null_hook hook;
            std::string text = "written";
            try {
                write_flash_image(d, wide_path(t.dir), 7, {}, hook);
            } catch (const std::exception& e) {
                text = platform::sys::wide_to_utf8(what_text(e));
            }
            return text + "\n" + std::to_string(fs::exists(t.file("eepr0007.dat"))) + " "
                   + std::to_string(hidden_files(t.dir));
        });
        if (outcome == "unprepared")
            GTEST_SKIP() << c.what << ": no small file system can be mounted here to fill";
        const std::wstring text = platform::sys::utf8_to_wide(outcome);
        EXPECT_TRUE(text.starts_with(L"Ошибка записи данных: файл \"" + wide_path(t.dir) + L"/")) << outcome;
        EXPECT_TRUE(text.ends_with(L"/eepr0007.dat\": " + platform::sys::error_text(c.code) + L"\n0 0")) << outcome;
    }
}

TEST(documents, failed_flash_image_leaves_no_file_and_keeps_an_old_one)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    fake_ui ui;
    document doc(device::factory::make(L"korda46t"), ui);
    null_hook hook;
    set_value(doc, -1); // fails after its number was written
    EXPECT_ANY_THROW(write_flash_image(doc.dev(), wide_path(t.dir), 7, {}, hook));
    EXPECT_FALSE(fs::exists(t.file("eepr0007.dat")));

    write_bytes(t.file("eepr0008.dat"), "old image");
    EXPECT_ANY_THROW(write_flash_image(doc.dev(), wide_path(t.dir), 8, {}, hook));
    EXPECT_EQ(read_bytes(t.file("eepr0008.dat")), "old image");
    EXPECT_EQ(hidden_files(t.dir), 0);
}

TEST(documents, failed_save_keeps_the_old_file_path_and_mark)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    fake_ui ui;
    document doc(device::factory::make(L"korda46t"), ui);
    ASSERT_TRUE(doc.save(t.wfile("a.oxf")));
    const std::string old = read_bytes(t.file("a.oxf"));

    doc.ed().append_item();
    doc.update_modified();
    ASSERT_TRUE(doc.is_modified());
    // A character XML cannot carry fails the write.
    as_app(doc.dev()).blob = std::wstring(1, L'\x01');
    EXPECT_ANY_THROW(doc.save(t.wfile("a.oxf")));
    EXPECT_EQ(read_bytes(t.file("a.oxf")), old);
    EXPECT_TRUE(doc.is_modified());
    // Saving elsewhere failed: path and title stay.
    EXPECT_ANY_THROW(doc.save(t.wfile("b.oxf")));
    EXPECT_EQ(doc.path(), t.wfile("a.oxf"));
    EXPECT_FALSE(fs::exists(t.file("b.oxf")));
    EXPECT_EQ(hidden_files(t.dir), 0);

    // In a folder that cannot be written the error is shown and the document stays modified.
    ui.save_answer = document_ui::answer::yes;
    as_app(doc.dev()).blob.clear();
    document other(device::factory::make(L"korda46t"), ui);
    other.set_path(t.wfile("missing-folder/x.oxf"));
    other.ed().append_item();
    EXPECT_FALSE(other.ask_save());
    ASSERT_EQ(ui.errors.size(), 1u);
}

// Saving replaces the file's content and nothing else: its permissions stay, and a link stays
// a link whose target gets the document, wherever the link leads.
TEST(documents, save_keeps_permissions_and_links)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    fake_ui ui;
    document doc(device::factory::make(L"korda46t"), ui);
    fs::create_directories(t.file("store"));
    struct {
        const char* what;
        fs::path link; // what the document's path names; empty: the file itself
        fs::path file; // the file written
        fs::perms mode;
    } const cases[] = {
        {"own file, group readable",
         {},
         t.file("a.oxf"),
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"private file", {}, t.file("b.oxf"), fs::perms::owner_read | fs::perms::owner_write},
        {"link to another folder", t.file("c.oxf"), t.file("store/c-target.oxf"),
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read},
        {"relative link to a link", t.file("d.oxf"), t.file("store/d-target.oxf"), fs::perms::owner_all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(c.file, "old");
        fs::permissions(c.file, c.mode);
        if (std::string(c.what) == "relative link to a link") {
            fs::create_symlink("store/d-middle.oxf", c.link);
            fs::create_symlink("d-target.oxf", t.file("store/d-middle.oxf"));
        } else if (!c.link.empty()) {
            fs::create_symlink(c.file, c.link);
        }
        const fs::path named = c.link.empty() ? c.file : c.link;
        ASSERT_TRUE(doc.save(wide_path(named)));
        EXPECT_EQ(read_bytes(c.file).rfind("<?xml", 0), 0u);
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::all, c.mode);
        if (!c.link.empty()) {
            EXPECT_TRUE(fs::is_symlink(c.link));
        }
        EXPECT_EQ(doc.path(), wide_path(named));
    }
    EXPECT_EQ(hidden_files(t.dir), 0);
    EXPECT_EQ(hidden_files(t.file("store")), 0);
}

TEST(documents, save_question_answers)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    struct {
        document_ui::answer a;
        bool with_dialog_path;
        bool go_on;
        bool saved;
    } cases[] = {
        {document_ui::answer::no, false, true, false},
        {document_ui::answer::cancel, false, false, false},
        {document_ui::answer::yes, true, true, true},
        {document_ui::answer::yes, false, false, false}, // save dialog cancelled
    };
    for (const auto& c : cases) {
        fake_ui ui;
        ui.save_answer = c.a;
        if (c.with_dialog_path)
            ui.save_path = t.wfile("q.oxf");
        document doc(device::factory::make(L"korda46t"), ui);
        EXPECT_TRUE(doc.ask_save()); // nothing changed: no question
        EXPECT_TRUE(ui.questions.empty());
        doc.ed().append_item();
        EXPECT_EQ(doc.ask_save(), c.go_on);
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0], L"Сохранить конфигурацию Контроллер korda46t ?");
        EXPECT_EQ(fs::exists(t.file("q.oxf")), c.saved);
        fs::remove(t.file("q.oxf"));
    }
}

TEST(documents, titles)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    fake_ui ui;
    document doc(device::factory::make(L"korda46t"), ui);
    EXPECT_EQ(ui.title, L"Контроллер korda46t");
    doc.set_path(L"/a/b.oxf");
    EXPECT_EQ(ui.title, L"Контроллер korda46t - /a/b.oxf");
    const std::wstring long_path = L"/" + std::wstring(300, L'п') + L"/файл.oxf";
    doc.set_path(long_path);
    EXPECT_EQ(ui.title, L"Контроллер korda46t - ...\\файл.oxf");
}

TEST(documents, validation_before_transfer_save_and_check)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    struct {
        unsigned warnings, errors;
        bool for_transfer, for_saving;
        bool shown, offered, errors_only;
    } cases[] = {
        {0, 0, true, false, false, false, false}, {2, 0, true, false, true, true, false}, // transfer: warnings ask
        {2, 1, true, false, true, false, false},                                          // transfer: errors stop
        {2, 0, true, true, false, false, false},                                          // save ignores warnings
        {2, 1, true, true, true, true, true},                                             // save asks on errors
        {1, 0, false, false, true, false, false},                                         // check stops on anything
    };
    for (const auto& c : cases) {
        for (int answer : {document_ui::go_to, document_ui::close, document_ui::go_on}) {
            fake_ui ui;
            ui.validator_answer = answer;
            document doc(device::factory::make(L"korda46t"), ui);
            as_app(doc.dev()).warnings = c.warnings;
            as_app(doc.dev()).errors = c.errors;
            const bool result = doc.validate(c.for_transfer, c.for_saving);
            EXPECT_EQ(ui.validator_shown, c.shown);
            if (!c.shown) {
                EXPECT_TRUE(result);
                continue;
            }
            EXPECT_EQ(ui.continue_offered, c.offered);
            EXPECT_EQ(ui.only_errors, c.errors_only);
            EXPECT_EQ(result, answer == document_ui::go_on);
            auto& ed = dynamic_cast<app_editor&>(doc.ed());
            EXPECT_EQ(ed.navigated, answer == document_ui::go_to ? 0 : -1);
        }
    }
}

// A check, a save refused or a transfer puts the page's changes into the document before the
// mark was polled: closing it still asks to save them.
TEST(documents, changes_a_validation_put_in_still_ask_to_be_saved)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    for (bool for_transfer : {false, true}) {
        fake_ui ui;
        ui.validator_answer = document_ui::close;
        document doc(device::factory::make(L"korda46t"), ui);
        as_app(doc.dev()).errors = 1;
        doc.ed().append_item();
        doc.validate(for_transfer, false);
        ASSERT_FALSE(doc.ed().is_modified()) << "the page's change is in the document";
        ui.save_answer = document_ui::answer::cancel;
        EXPECT_FALSE(doc.ask_save()) << for_transfer;
        EXPECT_EQ(ui.questions.size(), 1u) << for_transfer;
    }
}

// Closing asks whenever what a save would write differs from the file last opened or saved,
// however the change came: one the page still holds, one it committed between two looks (as it
// does when an item is left or a box ticked), one made while nobody looked, and a page that does
// not read. What is seen stays seen until a save.
TEST(documents, closing_asks_for_every_change_however_it_came)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    auto page = [](document& d) -> app_editor& { return dynamic_cast<app_editor&>(d.ed()); };
    struct {
        const char* what;
        std::function<void(document&)> edit;
    } const cases[] = {
        {"an edit the page holds", [](document& d) { d.ed().append_item(); }},
        {"an edit committed between two looks",
         [](document& d) {
             d.ed().append_item();
             d.ed().commit();
         }},
        {"a change of the model alone", [](document& d) { as_app(d.dev()).warnings = 3; }},
        {"a page that does not read", [&](document& d) { page(d).unreadable = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake_ui ui;
        ui.save_answer = document_ui::answer::cancel;
        document doc(device::factory::make(L"korda46t"), ui);
        doc.update_modified();
        EXPECT_FALSE(doc.is_modified());
        c.edit(doc);
        doc.update_modified();
        EXPECT_TRUE(doc.is_modified());
        // The page now equals the model: still changed.
        page(doc).refresh();
        doc.update_modified();
        EXPECT_TRUE(doc.is_modified());
        EXPECT_FALSE(doc.ask_save());
        EXPECT_EQ(ui.questions.size(), 1u);

        // The same edit, with no look at all before closing.
        fake_ui direct;
        direct.save_answer = document_ui::answer::cancel;
        document other(device::factory::make(L"korda46t"), direct);
        c.edit(other);
        EXPECT_FALSE(other.ask_save());
        EXPECT_EQ(direct.questions.size(), 1u);
    }
}

// A document as opened, looked at again and again, asks nothing; a save makes what it wrote
// the document's own, so that changing a value and back asks nothing either.
TEST(documents, untouched_asks_nothing_and_a_save_is_the_new_measure)
{
    test_folder t;
    installed_types installed({L"korda46t"});
    {
        fake_ui ui;
        document doc(device::factory::make(L"korda46t"), ui);
        set_value(doc, 41);
        ASSERT_TRUE(doc.save(t.wfile("u.oxf")));
    }
    null_hook hook;
    fake_ui ui;
    document doc(read_document(t.wfile("u.oxf"), hook).dev, ui);
    doc.set_path(t.wfile("u.oxf"));
    for (int i = 0; i < 3; ++i)
        doc.update_modified();
    doc.ed().refresh();
    doc.ed().commit();
    EXPECT_FALSE(doc.is_modified());
    EXPECT_TRUE(doc.ask_save());
    EXPECT_TRUE(ui.questions.empty());
    // The exchange parameters chosen are no edit of the configuration.
    protocol::params params = doc.dev().params();
    params.set_addr(static_cast<unsigned char>(params.addr() + 1));
    doc.dev().set_params(params);
    doc.update_modified();
    EXPECT_FALSE(doc.is_modified());
    EXPECT_TRUE(doc.ask_save());
    EXPECT_TRUE(ui.questions.empty());

    doc.ed().append_item();
    doc.ed().commit();
    doc.update_modified();
    ASSERT_TRUE(doc.is_modified());
    ASSERT_TRUE(doc.save(t.wfile("u.oxf")));
    ASSERT_EQ(as_app(doc.dev()).value, 42);
    EXPECT_FALSE(doc.is_modified());
    EXPECT_EQ(read_bytes(t.file("u.oxf")), document_text(doc.dev()));
    // Away and back before anyone looked: the file saved holds it.
    as_app(doc.dev()).value = 7;
    as_app(doc.dev()).value = 42;
    EXPECT_TRUE(doc.ask_save());
    EXPECT_TRUE(ui.questions.empty());
    as_app(doc.dev()).value = 43;
    ui.save_answer = document_ui::answer::no;
    EXPECT_TRUE(doc.ask_save());
    EXPECT_EQ(ui.questions.size(), 1u);
}

// A КОРДА-46.Т document of its module: the controller's IP address changed alone, while the
// controller is not reached over TCP, is a change whatever the settings' own comparison says.
TEST(documents, the_controller_address_alone_is_a_change)
{
    test_folder t;
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    {
        fake_ui ui;
        document doc(device::factory::make(L"korda46t"), ui);
        for (int i = 0; i < 2; ++i)
            doc.update_modified();
        ASSERT_FALSE(doc.is_modified()) << "a new document as made";

        std::string text = document_text(doc.dev());
        const std::size_t bus = text.find("<bus_params ");
        ASSERT_NE(bus, std::string::npos);
        const std::size_t host = text.find("tcp_host=\"", bus);
        ASSERT_LT(host, text.find("/>", bus));
        const std::size_t value = host + 10;
        text.replace(value, text.find('"', value) - value, "10.20.30.40");
        ASSERT_NE(text.find("use_tcp=\"0\" tcp_host=\"10.20.30.40\""), std::string::npos);
        std::istringstream in(text);
        s11n::storage root(nullptr, L"ordik");
        s11n::xml::read(in, root);
        doc.dev().load(root);
        doc.ed().refresh();
        ASSERT_EQ(document_text(doc.dev()), text) << "the model holds the address";

        ui.save_answer = document_ui::answer::cancel;
        EXPECT_FALSE(doc.ask_save());
        EXPECT_EQ(ui.questions.size(), 1u);
    }
    device::factory::done();
}

// A stored document whose serial port this computer lacks, in the exchange parameters and in the
// controller's own link settings, opens and saves untouched as it was stored, and closing asks
// nothing: on a serial-only КОРДА-42 type, on КОРДА-77 and on a serial КОРДА-53 line.
TEST(documents, a_port_this_computer_lacks_is_kept_as_stored)
{
    test_folder t;
    const fs::path ports = t.dir / "dev";
    fs::create_directory(ports);
    std::ofstream(ports / "ttyUSB0") << "";
    setenv("ORDIK_DEVICE_DIR", ports.c_str(), 1);
    const auto here = comm::serial_link::names();
    ASSERT_NE(std::find(here.begin(), here.end(), L"ttyUSB0"), here.end()) << "this computer has a port";
    ASSERT_EQ(std::find(here.begin(), here.end(), L"COM1"), here.end());
    device::factory::init(ORDIK_MODULE_BIN_DIR);
    null_hook hook;
    for (const wchar_t* type : {L"korda42t", L"korda77", L"korda53l"}) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(type));
        std::string text = document_text(*device::factory::make(type));
        std::size_t stored = 0;
        for (std::size_t at = text.find(" port=\""); at != std::string::npos; at = text.find(" port=\"", at + 1)) {
            const std::size_t value = at + 7;
            text.replace(value, text.find('"', value) - value, "COM1");
            ++stored;
        }
        EXPECT_GE(stored, 2u) << "the exchange parameters and the controller's own link";
        write_bytes(t.file("stored.oxf"), text);

        fake_ui ui;
        document doc(read_document(t.wfile("stored.oxf"), hook).dev, ui);
        for (int i = 0; i < 2; ++i)
            doc.update_modified();
        EXPECT_FALSE(doc.is_modified());
        EXPECT_TRUE(doc.ask_save());
        EXPECT_TRUE(ui.questions.empty());
        ASSERT_TRUE(doc.save(t.wfile("saved.oxf")));
        EXPECT_EQ(read_bytes(t.file("saved.oxf")), text);
    }
    device::factory::done();
    unsetenv("ORDIK_DEVICE_DIR");
}

} // namespace document_test
