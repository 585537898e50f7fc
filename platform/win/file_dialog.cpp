/*
 * Shows the contents of one folder in a list and lets the user pick a file to open or save, or a
 * folder. The shared browser builds its page as HTML, reads folders from disk and keeps the folder
 * shown together with its filtered entries; the two dialogs supply the setup, the filter and the
 * meaning of OK. Navigation goes through open_folder(), which replaces the shown folder only after
 * the new one has been read. A dialog ends with IDOK only after its path has been stored, so the
 * path is valid to read once do_modal() has returned IDOK.
 */
#include "platform/win/file_dialog.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/control.hpp"
#include "platform/win/list_view.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"
#include "platform/sys/text.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace platform::win {

namespace fs = std::filesystem;
using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace {

// Folds only the Latin letters A to Z. Names in other scripts, Cyrillic among them, are compared
// with their case.
wchar_t fold(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool glob(std::wstring_view p, std::wstring_view s)
{
    std::size_t pi = 0, si = 0, star = std::wstring_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == L'?' || fold(p[pi]) == fold(s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            mark = si;
        } else if (star != std::wstring_view::npos) {
            // On a mismatch the latest star takes in one more character and matching resumes just
            // after it. For "*.txt" and "a.b.txt", the first dot matches but "b" is not "t"; the
            // star then grows to "a.b" and the rest fits. Going back to the latest star is enough,
            // so no recursion is needed.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern may stand for nothing: "a*" matches "a".
    while (pi < p.size() && p[pi] == L'*')
        ++pi;
    return pi == p.size();
}

std::wstring trim(const std::wstring& s)
{
    return std::wstring(platform::sys::trim(s, L" \t"));
}

// A name the user may type: a plain entry name of the folder shown.
bool plain_name(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // The length 3 is given because the last of the three characters is a NUL, at which a string
    // built without a length would stop.
    return name.find_first_of(std::wstring(L"/\\\0", 3)) == std::wstring::npos;
}

bool has_extension(const std::wstring& name)
{
    // A dot at the very start or end makes no extension, so ".profile" and "name." both count as
    // having none.
    const auto dot = name.rfind(L'.');
    return dot != std::wstring::npos && dot > 0 && dot + 1 < name.size();
}

std::wstring wide(const fs::path& p)
{
    return utf8_to_wide(p.string());
}

fs::path from_wide(const std::wstring& s)
{
    return fs::path(wide_to_utf8(s));
}

// Folders come before files, then names in order without regard to the case of Latin letters: "a"
// stands before "B". Names that differ only in that case count as equal, and std::sort promises no
// order between them.
bool less_name(const folder_entry& a, const folder_entry& b)
{
    if (a.folder != b.folder)
        return a.folder;
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](wchar_t x, wchar_t y) { return fold(x) < fold(y); });
}

// The class names here must agree with those that page() writes into the markup.
const char* const page_css = R"css(
body.file-dialog { display: flex; flex-direction: column; gap: 4px; padding: 6px; box-sizing: border-box; height: 100%; }
.file-dialog .line { display: flex; gap: 4px; align-items: center; }
.file-dialog .folder { flex: 1; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.file-dialog [type=list-view] { flex: 1; min-height: 220px; }
.file-dialog .line > label { flex: none; width: 6.5em; white-space: nowrap; }
.file-dialog .line input, .file-dialog .line [type=select-dropdown] { flex: 1; min-width: 0; }
.file-dialog .buttons { display: flex; justify-content: flex-end; gap: 4px; }
)css";

} // namespace

// The texts come in pairs of description and patterns, each ended by a NUL: "Text", NUL, "*.txt;
// *.log", NUL gives one filter with two patterns. The caller's string must really contain the
// NULs; one built from a plain literal without a length stops at the first and gives no filter.
std::vector<file_filter> parse_filter(std::wstring_view filter)
{
    std::vector<std::wstring> texts;
    std::size_t pos = 0;
    while (pos < filter.size()) {
        std::size_t end = filter.find(L'\0', pos);
        if (end == std::wstring_view::npos)
            end = filter.size();
        if (end == pos)
            break; // an empty text ends the list
        texts.emplace_back(filter.substr(pos, end - pos));
        pos = end + 1;
    }
    std::vector<file_filter> out;
    // A last description without a patterns text is dropped, because i + 1 must still be a valid
    // index.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        file_filter f{texts[i], {}};
        std::size_t p = 0;
        const std::wstring& pats = texts[i + 1];
        while (p <= pats.size()) {
            std::size_t e = pats.find(L';', p);
            if (e == std::wstring::npos)
                e = pats.size();
            if (std::wstring one = trim(pats.substr(p, e - p)); !one.empty())
                f.patterns.push_back(one);
            p = e + 1;
        }
        // A pair whose patterns are all blank gives no filter, so a kept filter has at least one
        // pattern.
        if (!f.patterns.empty())
            out.push_back(std::move(f));
    }
    return out;
}

bool matches_filter(const file_filter& filter, std::wstring_view name)
{
    // "*.*" is taken as every name. As an ordinary pattern it would demand a dot and leave out
    // names such as "Makefile".
    for (const auto& p : filter.patterns)
        if (p == L"*.*" || glob(p, name))
            return true;
    return false;
}

// ---- file_browser ----

file_browser::file_browser(kind k) : kind_(k)
{}

// The control ids written here are the ones do_modal(), refresh() and do_message() look up, so
// markup and code must change together.
std::string file_browser::page() const
{
    const char* ok = kind_ == kind::open ? "Открыть" : kind_ == kind::save ? "Сохранить" : "OK";
    std::string html = "<html><head><title></title><style>";
    html += common_controls_css;
    html += page_css;
    html += "</style></head><body class=\"file-dialog\" width=330 height=230>";
    if (kind_ == kind::folder)
        html += "<p class=\"title\" ctl=" + std::to_string(file_dlg_title) + "></p>";
    html += "<div class=\"line\"><span>Папка:</span><span class=\"folder\" ctl=" + std::to_string(file_dlg_folder_text)
            + "></span><button ctl=" + std::to_string(file_dlg_up)
            + " title=\"На уровень вверх\">Вверх</button><button ctl=" + std::to_string(file_dlg_home)
            + " title=\"Домашняя папка\">Домой</button></div>";
    html += "<div type=\"list-view\" ctl=" + std::to_string(file_dlg_list) + "></div>";
    // A folder dialog has neither the name field nor the type list, which is why item() can give
    // null for them.
    if (kind_ != kind::folder) {
        html += "<div class=\"line\"><label>Имя файла:</label><input type=text ctl=" + std::to_string(file_dlg_name)
                + "></div>";
        html += "<div class=\"line\"><label>Тип файлов:</label><widget type=select-dropdown ctl="
                + std::to_string(file_dlg_types) + "><popup></popup></widget></div>";
    }
    // The ids 1 and 2 are IDOK and IDCANCEL, on which do_message() acts. The default attribute
    // makes Enter choose the first button.
    html += std::string("<div class=\"buttons\"><button ctl=1 default>") + ok
            + "</button><button ctl=2>Отмена</button></div>";
    html += "</body></html>";
    return html;
}

fs::path file_browser::start_folder(const fs::path& wanted) const
{
    std::error_code ec;
    // Tried in order: the folder asked for, the configured one, the current one. An empty path,
    // also the result when the current folder cannot be found, is skipped.
    for (const fs::path& p : {wanted, initial_folder_, fs::current_path(ec)}) {
        if (p.empty())
            continue;
        fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
        // Listing a folder needs the read right and reaching its entries needs the execute right,
        // so both are required.
        if (!ec && fs::is_directory(c, ec) && ::access(c.c_str(), R_OK | X_OK) == 0)
            return c;
    }
    if (const char* home = std::getenv("HOME"); home && *home && ::access(home, R_OK | X_OK) == 0)
        return home;
    return "/";
}

int file_browser::do_modal(HWND parent)
{
    if (!create_from_html(parent, page()))
        return -1;
    if (!title_.empty())
        set_text(title_);
    auto* lv = dynamic_cast<list_view*>(item(file_dlg_list));
    lv->insert_column(0, L"Имя", LVCFMT_LEFT, kind_ == kind::folder ? 300 : 220);
    if (kind_ != kind::folder)
        lv->insert_column(1, L"Размер", LVCFMT_RIGHT, 90);
    // The order fixes the image numbers: refresh() uses 0 for a folder and 1 for a file.
    lv->set_image_list({L"folder", L"file"});
    if (HWND hint = item(file_dlg_title))
        hint->set_text(hint_);
    do_setup();
    // A setup that opened a folder leaves folder_ filled. Otherwise the start folder is opened
    // here, and it is kept as the current one even if it cannot be read, so that the buttons for
    // moving about have a place to start from.
    if (folder_.empty()) {
        fs::path start = start_folder({});
        if (!open_folder(start))
            folder_ = start;
    }
    if (HWND first = item(kind_ == kind::folder ? file_dlg_list : file_dlg_name))
        ui::get().set_focus(first);
    return run_modal();
}

// No value means that the folder cannot be read; an empty list means a readable folder with
// nothing to offer. Callers warn only about the first.
std::optional<std::vector<folder_entry>> file_browser::do_list(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), R_OK | X_OK) != 0)
        return std::nullopt;
    fs::directory_iterator it(folder, fs::directory_options::none, ec);
    if (ec)
        return std::nullopt;
    std::vector<folder_entry> out;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        const std::string name = it->path().filename().string();
        // Hidden entries, and names that are no text, are not offered.
        if (name.empty() || name[0] == '.' || !platform::sys::is_valid_utf8(name))
            continue;
        // is_directory follows symbolic links, so a link to a folder is offered as a folder.
        folder_entry e{utf8_to_wide(name), it->is_directory(ec), 0};
        if (!e.folder) {
            const auto size = it->file_size(ec);
            // A size that cannot be read, as with a link whose target is gone, counts as 0 and the
            // entry stays in the list.
            e.size = ec ? 0 : size;
        }
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), less_name);
    return out;
}

bool file_browser::open_folder(const fs::path& wanted)
{
    std::error_code ec;
    fs::path target = fs::weakly_canonical(fs::absolute(wanted, ec), ec);
    if (ec)
        target = wanted;
    // Read before any member changes: if it fails, the user gets a warning and the old folder
    // stays on show.
    auto entries = list(target);
    if (!entries) {
        warn(L"Нет доступа к папке \"" + wide(wanted) + L"\".");
        return false;
    }
    // wanted may refer to folder_ itself, as it does from do_filter_changed(), so it must not be
    // read as the old path after this assignment.
    folder_ = target;
    listing_.clear();
    // Entries the filter refuses are left out of listing_, so its indexes are those of the shown
    // entries. Pointers got earlier from selected_entry() are no longer valid from here on.
    for (auto& e : *entries)
        if (do_show_entry(e))
            listing_.push_back(std::move(e));
    refresh();
    return true;
}

void file_browser::refresh()
{
    // Without a window there are no controls to fill; folder_ and listing_ are still up to date.
    if (!is_created())
        return;
    if (HWND t = item(file_dlg_folder_text))
        t->set_text(wide(folder_));
    auto* lv = dynamic_cast<list_view*>(item(file_dlg_list));
    lv->delete_all_items();
    for (std::size_t i = 0; i < listing_.size(); ++i) {
        const auto& e = listing_[i];
        // The row carries its index in listing_ as item data, by which selected_entry() finds the
        // entry again without relying on the row number.
        const int row = lv->add_item(e.name, e.folder ? 0 : 1, static_cast<std::intptr_t>(i));
        if (!e.folder && lv->column_count() > 1)
            lv->set_item_text(row, 1, std::to_wstring(e.size));
    }
}

void file_browser::warn(const std::wstring& text)
{
    message_box(is_created() ? this : nullptr, text, title_, MB_OK | MB_ICONWARNING);
}

const folder_entry* file_browser::selected_entry() const
{
    auto* lv = dynamic_cast<list_view*>(item(file_dlg_list));
    if (!lv)
        return nullptr;
    const int row = lv->selected_index();
    if (row < 0)
        return nullptr;
    const auto i = static_cast<std::size_t>(lv->get_item_data(row));
    // The pointer leads into listing_ and lasts only until the next open_folder(). The range check
    // covers item data that no longer fits the list.
    return i < listing_.size() ? &listing_[i] : nullptr;
}

std::intptr_t file_browser::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND) {
        switch (static_cast<int>(loword(wparam))) {
        case IDOK: do_ok(); return 0;
        case IDCANCEL: end_dialog(IDCANCEL); return 0;
        // The parent path of "/" is "/" again, so going up from the root just reads it once more.
        case file_dlg_up: open_folder(folder_.parent_path()); return 0;
        case file_dlg_home:
            if (const char* home = std::getenv("HOME"); home && *home)
                open_folder(home);
            return 0;
        case file_dlg_types:
            if (hiword(wparam) == CBN_SELCHANGE)
                do_filter_changed();
            return 0;
        // Other commands end here and are not passed to the base class.
        default: return 0;
        }
    }
    if (msg == WM_NOTIFY && wparam == static_cast<std::uintptr_t>(file_dlg_list)) {
        const auto& h = *reinterpret_cast<const nmhdr*>(lparam);
        if (h.code == NM_DBLCLK) {
            const int row = reinterpret_cast<const nmitemactivate&>(h).item;
            // A double click beside the entries gives a negative row and does nothing.
            if (row >= 0) {
                if (const folder_entry* e = selected_entry()) {
                    // The new path is built as a separate object before open_folder() clears the
                    // listing that e points into; e must not be used after the call.
                    if (e->folder)
                        open_folder(folder_ / from_wide(e->name));
                    else
                        do_ok();
                }
            }
        } else if (h.code == LVN_ITEMCHANGED) {
            const auto& n = reinterpret_cast<const nmlistview&>(h);
            // Acts only when an entry becomes selected, not when it loses the selection or another
            // part of its state changes.
            if ((n.new_state & LVIS_SELECTED) && !(n.old_state & LVIS_SELECTED))
                if (const folder_entry* e = selected_entry())
                    do_entry_selected(*e);
        }
        return 0;
    }
    return dialog_window::do_message(msg, wparam, lparam);
}

// ---- file_dialog ----

file_dialog::file_dialog(bool open, std::wstring default_ext, std::wstring file_name, unsigned flags,
                         std::wstring filter)
    : file_browser(open ? kind::open : kind::save),
      open_(open),
      default_ext_(std::move(default_ext)),
      file_name_(std::move(file_name)),
      flags_(flags),
      filters_(parse_filter(filter))
{
    // choose() puts in the dot itself, so ".txt" is kept as "txt"; otherwise "report" would become
    // "report..txt".
    if (!default_ext_.empty() && default_ext_[0] == L'.')
        default_ext_.erase(0, 1);
    title_ = open ? L"Открыть" : L"Сохранить как";
}

std::wstring file_dialog::file_path() const
{
    return wide(path_);
}

void file_dialog::do_setup()
{
    {
        // The initial name may name its folder too; the field gets the name alone.
        const fs::path initial = from_wide(file_name_);
        std::wstring name = file_name_;
        fs::path start;
        // "/tmp/a.txt" is split into the start folder "/tmp" and the name "a.txt".
        if (initial.has_parent_path()) {
            start = initial.parent_path();
            name = wide(initial.filename());
        }
        // A name that choose() would refuse as not plain is not offered; the field starts empty
        // instead.
        if (HWND field = item(file_dlg_name))
            field->set_text(plain_name(name) ? name : std::wstring());
        auto* types = dynamic_cast<control_window*>(item(file_dlg_types));
        for (const auto& f : filters_)
            types->add_string(f.description);
        if (filters_.empty())
            types->add_string(L"Все файлы");
        // With three filters an index of 7 becomes 2. With none, the upper bound is held at 0,
        // which selects the single "all files" entry added above.
        filter_ = std::clamp(filter_, 0, std::max(static_cast<int>(filters_.size()) - 1, 0));
        types->set_cur_sel(filter_);
        // The filter is settled before this point, because open_folder() asks do_show_entry(),
        // which reads filter_.
        fs::path first = start_folder(start);
        if (!open_folder(first))
            folder_ = first;
    }
}

bool file_dialog::do_show_entry(const folder_entry& e) const
{
    // Folders pass whatever the filter says, so that the user can still move through them.
    if (e.folder || filters_.empty())
        return true;
    return matches_filter(
        filters_[static_cast<std::size_t>(std::clamp(filter_, 0, static_cast<int>(filters_.size()) - 1))], e.name);
}

void file_dialog::do_entry_selected(const folder_entry& e)
{
    // Selecting a folder leaves the name field alone, so a name already typed survives the way to
    // another folder.
    if (!e.folder)
        if (HWND field = item(file_dlg_name))
            field->set_text(e.name);
}

void file_dialog::do_filter_changed()
{
    auto* types = dynamic_cast<control_window*>(item(file_dlg_types));
    // No selection, -1, falls back to the first filter. The folder is then read again from disk,
    // since listing_ holds only what the previous filter let through.
    filter_ = std::max(types->cur_sel(), 0);
    open_folder(folder_);
}

void file_dialog::do_ok()
{
    HWND field = item(file_dlg_name);
    const std::wstring typed = field ? trim(field->text()) : std::wstring();
    // Typed text goes before the selection. With an empty field, OK enters the selected folder, or
    // does nothing if no folder is selected; the dialog stays open either way.
    if (typed.empty()) {
        if (const folder_entry* e = selected_entry(); e && e->folder)
            open_folder(folder_ / from_wide(e->name));
        return;
    }
    choose(typed);
}

// True means that the path is stored and the dialog is ending. Every false return leaves it open,
// after a warning, a refused replacement, a move into a folder or blank input.
bool file_dialog::choose(const std::wstring& input)
{
    const std::wstring typed = trim(input);
    if (typed.empty())
        return false;
    if (!plain_name(typed)) {
        warn(L"Недопустимое имя файла \"" + typed + L"\".\nУкажите имя файла без папки; папку выберите в списке.");
        return false;
    }
    // The folder is read again: what the user typed is looked up among its entries.
    auto listed = [&](const std::wstring& name) -> std::optional<folder_entry> {
        // Looks through list() and not listing_, so a file that the filter keeps off the screen is
        // found as well. The name must match exactly, case included.
        if (auto entries = list(folder_))
            for (auto& e : *entries)
                if (e.name == name)
                    return e;
        return std::nullopt;
    };
    // A folder's name goes into that folder.
    if (auto e = listed(typed); e && e->folder) {
        open_folder(folder_ / from_wide(typed));
        if (HWND field = item(file_dlg_name))
            field->set_text(L"");
        return false;
    }
    std::wstring name = typed;
    // With the default "txt", "report" becomes "report.txt" while "report.doc" stays as typed.
    if (!default_ext_.empty() && !has_extension(typed)) {
        name = typed + L"." + default_ext_;
        // An existing file of the very name typed is taken as it is.
        if (open_ && !listed(name) && listed(typed))
            name = typed;
    }
    // Looked up again because the name may have gained an extension, and the longer name may
    // belong to a folder.
    const auto e = listed(name);
    if (e && e->folder) {
        warn(L"\"" + name + L"\" - это папка.");
        return false;
    }
    if (open_ && (flags_ & OFN_FILEMUSTEXIST) && !e) {
        warn(L"Файл \"" + name + L"\" не найден.\nПроверьте имя файла.");
        return false;
    }
    if (!open_ && e && (flags_ & OFN_OVERWRITEPROMPT)) {
        // Any answer but Yes returns to the dialog with the name still in the field.
        if (message_box(this, L"Файл \"" + name + L"\" уже существует.\nЗаменить его?", text(),
                        MB_YESNO | MB_ICONWARNING)
            != IDYES)
            return false;
    }
    // Stored before the dialog ends, and joined from the shown folder and a plain name, so the
    // file lies directly in that folder.
    path_ = folder_ / from_wide(name);
    end_dialog(IDOK);
    return true;
}

// ---- folder_dialog ----

folder_dialog::folder_dialog(std::wstring title, unsigned) : file_browser(kind::folder)
{
    // The caption is fixed; the caller's title becomes the hint line that do_modal() puts above
    // the folder list.
    title_ = L"Обзор папок";
    hint_ = std::move(title);
}

std::wstring folder_dialog::folder_path() const
{
    return wide(path_);
}

void folder_dialog::do_ok()
{
    fs::path chosen = folder_;
    // A selected folder goes before the one shown: with "/home" open and "docs" selected, OK gives
    // "/home/docs". With nothing selected, the open folder itself is the choice.
    if (const folder_entry* e = selected_entry(); e && e->folder)
        chosen = folder_ / from_wide(e->name);
    std::error_code ec;
    chosen = fs::weakly_canonical(chosen, ec);
    // The choice is read once as a test, because a selected folder may be listed in its parent and
    // yet not be open to the user. On failure the dialog stays and path_ is unchanged.
    if (!list(chosen)) {
        warn(L"Нет доступа к папке \"" + wide(chosen) + L"\".");
        return;
    }
    path_ = chosen;
    end_dialog(IDOK);
}

} // namespace platform::win
