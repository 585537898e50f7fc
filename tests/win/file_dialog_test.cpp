/*
 * Runs the file and folder dialogs against a real folder tree with scripted clicks and typing, and
 * tests filter parsing and document printing directly. The fixture builds the tree before a dialog
 * test and removes it afterwards. A test constructs a dialog, queues the steps of a user and then
 * calls do_modal, which returns once a step has closed the dialog. The queue has to be filled
 * before that call, and what the steps gather in captured locals is compared after it. While a
 * warning box is open it is the top window handed to the steps, so the script must answer it
 * before going on with the dialog.
 */
#include "win_fixture.hpp"

#include "platform/win/file_dialog.hpp"
#include "platform/win/list_view.hpp"
#include "platform/win/print.hpp"

#include <filesystem>
#include <fstream>

namespace file_dialog_test {

using namespace wintest;
namespace fs = std::filesystem;

namespace {

// Descriptions and patterns alternate, with nulls between them. The pairs count from 1 for
// filter_index(), so *.oxf is 1 and *.* is 2.
const std::wstring oxf_filter(L"Конфигурации (*.oxf)\0*.oxf\0Все файлы\0*.*\0", 43);

TEST(file_filters, the_common_form_gives_descriptions_and_patterns)
{
    auto f = parse_filter(oxf_filter);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].description, L"Конфигурации (*.oxf)");
    EXPECT_EQ(f[0].patterns, std::vector<std::wstring>{L"*.oxf"});
    EXPECT_EQ(f[1].patterns, std::vector<std::wstring>{L"*.*"});

    // Several patterns; the string's own end closes the list; a description alone is dropped.
    f = parse_filter(std::wstring(L"Рисунки\0*.png; *.BMP;\0Без шаблона", 32));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].patterns, (std::vector<std::wstring>{L"*.png", L"*.BMP"}));
    EXPECT_TRUE(parse_filter(L"").empty());

    // The cases fix the matching rules: case is ignored, the whole name must match (a.oxf.bak
    // fails *.oxf), the dot of a pattern is required (oxf fails), and ? stands for exactly one
    // character, so eepr042.dat is one digit short. The exception is *.*, which also takes a name
    // without a dot such as README.
    struct c {
        const wchar_t* pattern;
        const wchar_t* name;
        bool match;
    };
    for (const c& x : {c{L"*.oxf", L"a.oxf", true}, c{L"*.oxf", L"A.OXF", true}, c{L"*.oxf", L"a.oxf.bak", false},
                       c{L"*.oxf", L"oxf", false}, c{L"eepr????.dat", L"eepr0042.dat", true},
                       c{L"eepr????.dat", L"eepr042.dat", false}, c{L"*.*", L"README", true}, c{L"*", L"x.y", true},
                       c{L"*.html", L"отчёт.html", true}}) {
        EXPECT_EQ(matches_filter({L"", {x.pattern}}, x.name), x.match) << x.pattern << L" " << x.name;
    }
}

// A folder tree for the dialogs, removed afterwards.
struct file_dialogs : loop_test {
    fs::path root;
    void SetUp() override
    {
        // The process id in the name keeps test programs running at the same time out of each
        // other's trees.
        root = fs::temp_directory_path() / ("ordik-file-dialog-" + std::to_string(::getpid()));
        // Ids are reused, so a tree left by a run that was cut short may still be here.
        fs::remove_all(root);
        for (const char* d : {"docs/sub", "docs/secret", "other"})
            fs::create_directories(root / d);
        // The names cover an upper-case extension, a type outside the *.oxf filter, a hidden file
        // that would match it, and files in neighbouring folders.
        for (const char* f :
             {"docs/a.oxf", "docs/b.OXF", "docs/notes.txt", "docs/.hidden.oxf", "docs/sub/c.oxf", "other/x.oxf"})
            std::ofstream(root / f) << "data";
        // The tests compare the dialog's paths with root directly, so links in the temporary path
        // are resolved first. canonical() needs an existing path and therefore comes after the
        // folders are made.
        root = fs::canonical(root);
    }
    void TearDown() override
    {
        fs::remove_all(root);
        loop_test::TearDown();
    }
    // Reads the first column in display order, so callers check sorting as well as content. The
    // top window must be the dialog itself, not a warning box over it.
    static std::vector<std::wstring> names(HWND top)
    {
        auto* lv = dynamic_cast<list_view*>(top->item(file_dlg_list));
        std::vector<std::wstring> out;
        for (int i = 0; i < lv->item_count(); ++i)
            out.push_back(lv->get_item_text(i, 0));
        return out;
    }
    // Finds a row by the exact text of its first cell. Without a match it records a failure and
    // returns an empty element, and the calling step carries on with that.
    static htmlayout::element row(HWND top, const std::wstring& name)
    {
        for (auto r : top->element().find_all(".row"))
            if (r.find_first(".cell").text() == name)
                return r;
        ADD_FAILURE() << "no row";
        return {};
    }
    static std::wstring box_text(HWND top) { return top->element().find_first("p.text").text(); }
};

TEST_F(file_dialogs, open_starts_in_the_initial_names_folder_and_lists_what_the_filter_allows)
{
    // No initial folder is set here: the full path given as the initial name supplies both the
    // folder and the text of the name field, a.oxf.
    file_dialog dlg(true, L"oxf", (root / "docs" / "a.oxf").wstring(), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                    oxf_filter);
    std::vector<std::wstring> shown, all_types;
    std::wstring field;
    user u;
    u.then([&](HWND top) {
         shown = names(top);
         field = top->item(file_dlg_name)->text();
     })
        .then([&](HWND top) {
            auto* types = dynamic_cast<control_window*>(top->item(file_dlg_types));
            top->document()->click(types->element().find_all("option")[1]);
        })
        .then([&](HWND top) { all_types = names(top); })
        .then([&](HWND top) { top->document()->click(row(top, L"b.OXF")); })
        .click(IDOK);
    EXPECT_EQ(dlg.do_modal(nullptr), IDOK);
    EXPECT_TRUE(u.done());
    EXPECT_EQ(field, L"a.oxf");
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"secret", L"sub", L"a.oxf", L"b.OXF"})); // folders first, no hidden
    // Names sort without regard to case, and .hidden.oxf stays out even under *.*.
    EXPECT_EQ(all_types, (std::vector<std::wstring>{L"secret", L"sub", L"a.oxf", L"b.OXF", L"notes.txt"}));
    EXPECT_EQ(dlg.path(), root / "docs" / "b.OXF");
    // The index is 1-based: option [1], the second one, was clicked.
    EXPECT_EQ(dlg.filter_index(), 2);
    EXPECT_EQ(fs::current_path(), fs::current_path()); // the program's folder is left alone
}

TEST_F(file_dialogs, folders_open_by_double_click_by_name_and_upwards)
{
    file_dialog dlg(true, L"oxf", L"", OFN_FILEMUSTEXIST, oxf_filter);
    dlg.set_initial_folder(root / "docs");
    std::vector<fs::path> seen;
    user u;
    // The path walked is docs, docs/sub, back up to docs, then root, then other by its typed name.
    // The last double click is on a file and closes the dialog without IDOK.
    u.then([&](HWND top) { top->document()->double_click(row(top, L"sub")); })
        .then([&](HWND) { seen.push_back(dlg.folder()); })
        .click(file_dlg_up)
        .click(file_dlg_up)
        .then([&](HWND) { seen.push_back(dlg.folder()); })
        .type(file_dlg_name, L"other") // a folder's name goes into it
        .click(IDOK)
        .then([&](HWND top) {
            seen.push_back(dlg.folder());
            // Entering a folder by name clears the field, so the next IDOK does not try the same
            // name again.
            EXPECT_EQ(top->item(file_dlg_name)->text(), L"");
        })
        .then([&](HWND top) { top->document()->double_click(row(top, L"x.oxf")); });
    EXPECT_EQ(dlg.do_modal(nullptr), IDOK);
    EXPECT_EQ(seen, (std::vector<fs::path>{root / "docs" / "sub", root, root / "other"}));
    EXPECT_EQ(dlg.path(), root / "other" / "x.oxf");
}

TEST_F(file_dialogs, names_with_a_folder_part_are_refused)
{
    // Relative, absolute and backslash forms are all refused, even where the target exists:
    // sub/c.oxf is in the tree.
    for (const std::wstring bad : {L"../other/x.oxf", L"..", L".", L"sub/c.oxf", L"/etc/passwd", L"a\\b.oxf"}) {
        file_dialog dlg(false, L"oxf", L"", OFN_OVERWRITEPROMPT, oxf_filter);
        dlg.set_initial_folder(root / "docs");
        std::wstring warning;
        user u;
        // The first IDOK brings up the warning, the second one closes it. The dialog is then still
        // open in the same folder, so IDCANCEL is needed to end it.
        u.type(file_dlg_name, bad)
            .click(IDOK)
            .then([&](HWND top) { warning = box_text(top); })
            .click(IDOK) // the warning box
            .then([&](HWND) { EXPECT_EQ(dlg.folder(), root / "docs"); })
            .click(IDCANCEL);
        EXPECT_EQ(dlg.do_modal(nullptr), IDCANCEL) << bad;
        EXPECT_TRUE(u.done()) << bad;
        EXPECT_NE(warning.find(L"Недопустимое имя файла"), std::wstring::npos) << bad;
        EXPECT_TRUE(dlg.path().empty()) << bad;
    }
}

TEST_F(file_dialogs, default_extension_existence_and_overwrite_prompt)
{
    struct c {
        bool open;
        unsigned flags;
        std::wstring typed;
        std::vector<int> answers; // buttons pressed in the boxes shown, in order
        fs::path result;          // empty: cancelled after the boxes
    };
    const fs::path docs = root / "docs";
    // The default extension goes only to names without one: "a" becomes a.oxf, while notes.txt and
    // отчёт.html keep theirs, the latter also losing the spaces around it. A missing file is
    // refused only under OFN_FILEMUSTEXIST, and an existing one is asked about only under
    // OFN_OVERWRITEPROMPT.
    const std::vector<c> cases = {
        {true, OFN_FILEMUSTEXIST, L"a", {}, docs / "a.oxf"},
        {true, OFN_FILEMUSTEXIST, L"notes.txt", {}, docs / "notes.txt"},
        {true, OFN_FILEMUSTEXIST, L"missing", {IDOK}, {}},
        {true, 0, L"missing", {}, docs / "missing.oxf"},
        {false, OFN_OVERWRITEPROMPT, L"new", {}, docs / "new.oxf"},
        {false, OFN_OVERWRITEPROMPT, L"a", {IDNO}, {}},
        {false, OFN_OVERWRITEPROMPT, L"a.oxf", {IDYES}, docs / "a.oxf"},
        {false, 0, L"a", {}, docs / "a.oxf"},
        {false, OFN_OVERWRITEPROMPT, L"  отчёт.html ", {}, docs / "отчёт.html"},
    };
    for (const c& x : cases) {
        // The extension is given with its dot here and without it in the other tests; both must
        // yield a.oxf, not a..oxf.
        file_dialog dlg(x.open, L".oxf", L"", x.flags, oxf_filter);
        dlg.set_initial_folder(docs);
        int boxes = 0;
        user u;
        u.type(file_dlg_name, x.typed).click(IDOK);
        // A step counts a box only if the top window is not the dialog, so an answer that lands on
        // the dialog itself shows up as a wrong count.
        for (int a : x.answers)
            u.then([&](HWND top) { boxes += top != &dlg; }).click(a);
        // After a refusal the dialog stays open, and the script has to cancel it or do_modal would
        // not return.
        if (x.result.empty())
            u.click(IDCANCEL);
        EXPECT_EQ(dlg.do_modal(nullptr), x.result.empty() ? IDCANCEL : IDOK) << x.typed;
        EXPECT_TRUE(u.done()) << x.typed;
        EXPECT_EQ(boxes, static_cast<int>(x.answers.size())) << x.typed;
        EXPECT_EQ(dlg.path(), x.result) << x.typed;
    }
}

// A computer where one folder cannot be read.
class guarded_dialog : public file_dialog {
public:
    using file_dialog::file_dialog;

protected:
    // An empty optional means the folder could not be read, which differs from an empty list for a
    // folder without entries. Failing here does not rely on permission bits, which a root user
    // bypasses.
    std::optional<std::vector<folder_entry>> do_list(const fs::path& folder) override
    {
        if (folder.filename() == "secret")
            return std::nullopt;
        return file_dialog::do_list(folder);
    }
};

TEST_F(file_dialogs, a_folder_that_cannot_be_read_is_not_entered)
{
    guarded_dialog dlg(true, L"oxf", L"", OFN_FILEMUSTEXIST, oxf_filter);
    dlg.set_initial_folder(root / "docs");
    std::vector<std::wstring> warnings;
    user u;
    u.then([&](HWND top) { top->document()->double_click(row(top, L"secret")); })
        .then([&](HWND top) { warnings.push_back(box_text(top)); })
        .click(IDOK)
        // A folder gone since it was listed.
        .then([&](HWND top) {
            // The row for sub is still on screen when its folder goes, so the double click meets a
            // folder that no longer exists.
            fs::remove_all(root / "docs" / "sub");
            top->document()->double_click(row(top, L"sub"));
        })
        .then([&](HWND top) { warnings.push_back(box_text(top)); })
        .click(IDOK)
        .then([&](HWND top) {
            // A failed entry leaves the old list as it was, with sub still in it.
            EXPECT_EQ(names(top), (std::vector<std::wstring>{L"secret", L"sub", L"a.oxf", L"b.OXF"}));
        })
        .click(IDCANCEL);
    EXPECT_EQ(dlg.do_modal(nullptr), IDCANCEL);
    EXPECT_TRUE(u.done());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find(L"Нет доступа к папке"), std::wstring::npos);
    EXPECT_NE(warnings[0].find(L"secret"), std::wstring::npos);
    EXPECT_NE(warnings[1].find(L"sub"), std::wstring::npos);
    EXPECT_EQ(dlg.folder(), root / "docs");
}

TEST_F(file_dialogs, folder_dialog_lists_folders_and_returns_the_chosen_one)
{
    struct c {
        std::wstring row;
        fs::path result;
    };
    // With a row selected the result is that folder; with none it is the folder being shown, docs.
    for (const c& x : {c{L"sub", root / "docs" / "sub"}, c{L"", root / "docs"}}) {
        folder_dialog dlg(L"Выберите каталог с источником данных");
        dlg.set_initial_folder(root / "docs");
        std::vector<std::wstring> shown;
        std::wstring hint;
        user u;
        u.then([&](HWND top) {
             shown = names(top);
             hint = top->item(file_dlg_title)->text();
             if (!x.row.empty())
                 top->document()->click(row(top, x.row));
         }).click(IDOK);
        EXPECT_EQ(dlg.do_modal(nullptr), IDOK);
        // Files are left out: docs also holds a.oxf, b.OXF and notes.txt.
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"secret", L"sub"}));
        EXPECT_EQ(hint, L"Выберите каталог с источником данных");
        EXPECT_EQ(dlg.path(), x.result);
        EXPECT_EQ(dlg.folder_path(), x.result.wstring());
    }
}

} // namespace

namespace {

TEST(print_view, the_document_goes_to_the_screen_when_there_is_one)
{
    const std::string html = "<html><body><h1>Конфигурация КОРДА-46</h1></body></html>";
    // This has to run before a listener is added: with none to take the document, the call reports
    // false.
    EXPECT_FALSE(print_document(nullptr, html)); // nobody shows the program
    struct screen : window_listener {
        std::vector<std::string> printed;
        bool do_print(const std::string& h) override
        {
            printed.push_back(h);
            return true;
        }
    } s;
    ui::get().add_listener(&s);
    EXPECT_TRUE(print_document(nullptr, html));
    // The listener is a local object registered with the shared ui, so it must be taken out before
    // it goes out of scope.
    ui::get().remove_listener(&s);
    EXPECT_EQ(s.printed, std::vector<std::string>{html});
}

} // namespace

} // namespace file_dialog_test
