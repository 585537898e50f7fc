/*
 * Shows a crash report and carries out the user's answer to it. show_report runs report_dlg and,
 * on IDOK only, makes the archive, tries to mail it and otherwise has it saved. Both dialogs refer
 * to the caller's report: the check box adds or removes the configuration in its file map, and the
 * contents dialog lists that map. Row numbers there are positions in the map, so it must not
 * change while that dialog is open.
 */
#include "app/dialogs/crash_dialogs.hpp"

#include "app/controls.hpp"
#include "app/document.hpp"
#include "app/message_text.hpp"

#include "common/error_display.hpp"
#include "common/file.hpp"
#include "common/resource.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/file_dialog.hpp"
#include "platform/win/notify.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It hands the current environment to the started
// desktop tool.
extern char** environ;

using namespace platform::win;
using namespace dialogs;
using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace crashrpt {

namespace {

constexpr int id_config = ctl::crash::config, id_details = ctl::crash::details, id_headline = ctl::crash::headline,
              id_files = ctl::crash_details::files, id_content = ctl::crash_details::content;
// Limit in bytes of what is read from a file for display. As a hex dump, a full 32768 bytes become
// 2048 lines of 66 bytes each, line ends included.
constexpr std::size_t max_shown = 32768;

// The kind of a file by its extension, as a file manager names it.
std::wstring type_name(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    if (ext.empty())
        return L"Файл";
    // extension() includes the dot, which is dropped here: ".zip" becomes "ZIP" in the type name.
    ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return L"Файл \"" + utf8_to_wide(ext) + L"\"";
}

// Text of the system's encoding (UTF-8); bytes that are not UTF-8 taken one by one.
std::wstring as_text(const std::string& bytes)
{
    if (platform::sys::is_valid_utf8(bytes))
        return utf8_to_wide(bytes);
    // Each byte becomes the character with the same number, so 0xE9 turns into U+00E9 and no byte
    // is lost.
    std::wstring out;
    for (unsigned char c : bytes)
        out += static_cast<wchar_t>(c);
    return out;
}

// Opens a file with the program the desktop associates with its type; does not wait for it.
void open_with_desktop(const std::string& path)
{
    std::string tool = "xdg-open";
    char* argv[] = {tool.data(), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns 0 when the tool was started. WNOHANG makes waitpid
    // return at once, so the dialog stays usable while the viewer is open.
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0)
        ::waitpid(pid, nullptr, WNOHANG);
}

} // namespace

bool is_text(const unsigned char* bytes, std::size_t n)
{
    std::size_t controls = 0;
    // Tab, line feed, carriage return and the rest of 0x09-0x0D are not counted, nor are bytes
    // from 0x20 up, so UTF-8 text passes. The limit does not grow with n: a sixth control byte
    // makes any content binary. Empty content counts as text.
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] <= 0x08 || (bytes[i] >= 0x0E && bytes[i] <= 0x1F))
            ++controls;
    return controls <= 5;
}

std::string hex_dump(const unsigned char* bytes, std::size_t n)
{
    std::string out;
    char buf[32];
    for (std::size_t line = 0; line < n; line += 16) {
        std::snprintf(buf, sizeof buf, "0x%08zx: ", line & 0xFFFFFFFFu);
        out += buf;
        for (std::size_t word = 0; word < 4; ++word) {
            // Most significant byte first; a byte past the end shows as two spaces.
            for (int b = 3; b >= 0; --b) {
                const std::size_t at = line + word * 4 + static_cast<std::size_t>(b);
                // For n = 3 and bytes 01 02 03 the first word is two spaces and "030201". The
                // padding keeps the character column aligned on a short last line.
                if (at < n) {
                    std::snprintf(buf, sizeof buf, "%02x", bytes[at]);
                    out += buf;
                } else {
                    out += "  ";
                }
            }
            out += ' ';
        }
        // Control bytes become dots, so a line feed in the data cannot break the line. Bytes from
        // 0x80 up are copied unchanged, which is why show_file passes the dump through as_text
        // too.
        for (std::size_t i = line; i < line + 16; ++i)
            out += i >= n ? ' ' : bytes[i] < 0x20 ? '.' : static_cast<char>(bytes[i]);
        out += "\r\n";
    }
    return out;
}

// ---- report dialog ----

void report_dlg::on_init()
{
    HWND dlg = hwnd();
    set_text(utf8_to_wide(file::modname(nullptr).filename().string()));
    const std::wstring format = item_text(dlg, id_headline);
    // Starts as the raw label text, which is what the user sees if formatting throws.
    std::wstring headline = format;
    try {
        headline = (boost::wformat(format) % res_string(128)).str();
    } catch (const boost::io::format_error&) {}
    set_item_text(dlg, id_headline, headline);
}

void report_dlg::show_details()
{
    // The contents dialog reads the file map when it opens, so a change of the check box shows the
    // next time it is opened.
    report_details_dlg details(rep);
    details.do_modal(get_active_window());
}

void report_dlg::include_config()
{
    if (!active)
        return;
    // A document that has a path enters the report as that file and is not saved here.
    std::wstring path = active->path();
    if (path.empty()) {
        // A file of its own, so that nothing placed in the shared folder is written through.
        path = create_report_file(rep.base + L"-config-", ".oxf");
        if (path.empty())
            return;
        active->save(path);
    }
    // The map is keyed by path, so ticking the box again replaces the entry instead of adding a
    // second one.
    if (is_checked(hwnd(), id_config))
        rep.files[path] = message_text(msg::config_file);
    else
        rep.files.erase(path);
}

std::intptr_t report_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND && hiword(wparam) == BN_CLICKED) {
        switch (loword(wparam)) {
        case id_details: show_details(); return 0;
        // Creating or saving the configuration file can throw. The error is shown here, and the
        // report dialog stays open.
        case id_config: try { include_config();
            } catch (const std::exception& e) {
                show_error(hwnd(), e, 0xFFFFFFFF);
            }
            return 0;
        default: break;
        }
    }
    return dialog::do_message(msg, wparam, lparam);
}

// ---- contents dialog ----

void report_details_dlg::on_init()
{
    HWND dlg = hwnd();
    make_resizable();
    set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(id_files, DLSZ_SIZE_X);
    set_anchor(id_content, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    if (auto* l = dialogs::list(dlg, id_files))
        l->set_extended_style(LVS_EX_FULLROWSELECT);
    list_set_columns(dlg, id_files, {{L"Файл", 150}, {L"Описание", 150}, {L"Тип", 100}, {L"Размер", 100, true}});
    // Rows are added in map order, and row_path relies on it to get from a row back to its file.
    // Sorting the view alone would break that link.
    for (const auto& [path, descr] : rep.files) {
        const std::filesystem::path p(wide_to_utf8(path));
        list_add_row(dlg, id_files, {utf8_to_wide(p.filename().string()), descr, type_name(p), file::size_str(p)});
    }
}

std::wstring report_details_dlg::row_path(int row) const
{
    // Row -1, meaning no row, and rows past the end give an empty path.
    if (row < 0 || row >= static_cast<int>(rep.files.size()))
        return {};
    return std::next(rep.files.begin(), row)->first;
}

void report_details_dlg::show_file(int row)
{
    std::string bytes(max_shown, '\0');
    std::ifstream in(wide_to_utf8(row_path(row)), std::ios::binary);
    std::size_t n = 0;
    if (in) {
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        n = static_cast<std::size_t>(in.gcount());
    }
    // Cuts off the unread zero bytes; otherwise is_text would count them as control bytes and show
    // a short text as hex. A file that cannot be opened leaves n at 0 and empties the content
    // field.
    bytes.resize(n);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    set_item_text(hwnd(), id_content, is_text(data, n) ? as_text(bytes) : as_text(hex_dump(data, n)));
}

std::intptr_t report_details_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_NOTIFY && wparam == id_files && lparam) {
        // lparam is first read as the common header, because only its code tells which larger
        // structure it points to.
        const auto& hdr = *reinterpret_cast<const nmhdr*>(lparam);
        if (hdr.code == LVN_ITEMCHANGED) {
            const auto& change = *reinterpret_cast<const nmlistview*>(lparam);
            // Moving the selection also reports the row that loses it. Testing the new state loads
            // only the file of the row that gains it.
            if ((change.changed & LVIF_STATE) && (change.new_state & LVIS_SELECTED))
                show_file(change.item);
            return 0;
        }
        if (hdr.code == NM_DBLCLK) {
            const int row = reinterpret_cast<const nmitemactivate*>(lparam)->item;
            // A double click beside the rows carries item -1.
            if (row >= 0)
                open_with_desktop(wide_to_utf8(row_path(row)));
            return 0;
        }
    }
    return dialog::do_message(msg, wparam, lparam);
}

// ---- the report's road after it was written ----

std::function<::document*()> active_document;

int show_report(report& r, const std::function<std::optional<std::wstring>(const std::wstring&)>& choose_save_path)
{
    // Calling an empty std::function throws, so it is tested first; without one the dialog gets no
    // document.
    report_dlg dlg(r, active_document ? active_document() : nullptr);
    const int code = dlg.do_modal(get_active_window());
    if (code != IDOK)
        return code;
    wait_cursor wait;
    // Must come before mailing and saving, as the file name offered below is taken from zip_path.
    r.make_zip();
    // With no support address send_mail is not called at all; a failed mail goes on to saving.
    if (!support_address.empty() && r.send_mail())
        return code;
    const std::wstring name = utf8_to_wide(std::filesystem::path(wide_to_utf8(r.zip_path)).filename().string());
    if (choose_save_path) {
        // An empty result means that no path was chosen, and nothing is saved.
        if (auto target = choose_save_path(name))
            r.save_as(*target);
        return code;
    }
    const std::wstring ext = utf8_to_wide(std::filesystem::path(wide_to_utf8(r.zip_path)).extension().string());
    file_dialog save(false, ext, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (save.do_modal(nullptr) == IDOK)
        r.save_as(save.file_path());
    return code;
}

} // namespace crashrpt
