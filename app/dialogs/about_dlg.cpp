/*
 * Fills the about dialog while it initialises. The edition checks choose the title and the years,
 * and the version comes from the program's own file. Module handles are collected first, so that
 * each is listed once, and then become rows through add_module_row, after the columns are set.
 */
#include "app/dialogs/about_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialog_logic.hpp"
#include "app/dialogs/dialog_support.hpp"
#include "app/message_text.hpp"

#include "common/device.hpp"
#include "common/file.hpp"

#include "platform/sys/module.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/message_box.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

using namespace platform::win;
using namespace dialogs;

namespace {

namespace ids = ctl::about;

// The page engine and the image library stand where the engine and image DLLs stood.
std::filesystem::path page_engine_path()
{
    // The address of a function in the page engine is enough to find the module that holds it, so
    // its file name need not be known here.
    return platform::sys::module_path(platform::sys::module_of(reinterpret_cast<const void*>(&message_box)));
}

// Without a directory part, this name makes add_module_row look for the file among the loaded
// libraries.
const char* const image_library = "libfreeimage.so.3";

// Accepts digits and dots with a digit at both ends: "1.2.13" passes, "1." and "bar" do not. The
// empty test comes first because front() needs a character.
bool version_text(std::string_view s)
{
    return !s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))
           && std::isdigit(static_cast<unsigned char>(s.back()))
           && s.find_first_not_of("0123456789.") == std::string_view::npos;
}

// The version a shared object's file name carries ("libz.so.1.2.13", "libfreeimage-3.18.0.so");
// empty when it carries none.
std::wstring file_name_version(const std::filesystem::path& file)
{
    // v points into name, so name has to live until the return.
    const std::string name = file.filename().string();
    std::string_view v;
    // In "libz.so.1.2.13" the match is at 4, so the version starts at 8. In
    // "libfreeimage-3.18.0.so" (22 characters) the last dash is at 12, which leaves 22 - 3 - 12 -
    // 1 = 6 characters, "3.18.0".
    if (auto at = name.find(".so."); at != std::string::npos)
        v = std::string_view(name).substr(at + 4);
    else if (name.size() > 3 && name.ends_with(".so"))
        if (auto dash = name.rfind('-', name.size() - 4); dash != std::string::npos)
            v = std::string_view(name).substr(dash + 1, name.size() - 3 - dash - 1);
    return version_text(v) ? platform::sys::utf8_to_wide(std::string(v)) : std::wstring();
}

} // namespace

void about_dlg::on_init()
{
    HWND dlg = hwnd();
    make_resizable();
    set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(ids::title, DLSZ_SIZE_X);
    set_anchor(ids::version, DLSZ_SIZE_X);
    set_anchor(ids::modules, DLSZ_SIZE_X | DLSZ_SIZE_Y);

    // The first edition that matches wins; with no match the title keeps the text it already has.
    if (devices::is_nolt_only())
        set_item_text(dlg, ids::title, message_text(msg::title_nolt));
    else if (devices::is_vazo_only())
        set_item_text(dlg, ids::title, message_text(msg::title_korda42));
    else if (devices::is_lavo_only())
        set_item_text(dlg, ids::title, message_text(msg::title_lavo));
    else if (devices::is_skel_only())
        set_item_text(dlg, ids::title, message_text(msg::title_skel));

    const file::version v(file::modname(nullptr));
    const std::wstring years = devices::is_skel_only() ? L"2015-2026" : L"2008-2026";
    try {
        // The label's own text is the format string. If its placeholders do not fit the two
        // arguments, the exception comes before the label is set and its text stays.
        set_item_text(dlg, ids::version,
                      (boost::wformat(item_text(dlg, ids::version)) % v.file_version() % years).str());
    } catch (const boost::io::format_error&) {}

    if (auto* l = dialogs::list(dlg, ids::modules))
        l->set_extended_style(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
    list_set_columns(dlg, ids::modules,
                     {{message_text(msg::file_column), 90},
                      {message_text(msg::version_column), 75},
                      {message_text(msg::description_column), 300}});
    // The device modules in the order the New dialog lists their types, then the others.
    std::vector<platform::sys::module_handle> listed;
    const auto& prototypes = device::factory::prototypes();
    // Skips null handles and repeats, so a module with several device types gets one row, at the
    // place of its first type.
    auto list_module = [&listed](platform::sys::module_handle m) {
        if (m && std::find(listed.begin(), listed.end(), m) == listed.end())
            listed.push_back(m);
    };
    // row.prototype is an index into the same list that was passed to new_config_rows.
    for (const auto& row : new_config_rows(prototypes))
        list_module(device::factory::module_of(*prototypes[static_cast<std::size_t>(row.prototype)]));
    for (auto m : device::factory::modules())
        list_module(m);
    for (auto m : listed)
        add_module_row(file::modname(m));
    add_module_row(page_engine_path());
    if (!devices::is_nolt_only())
        add_module_row(image_library);
}

// The first column shows the name from path as given, while version and description are read from
// file, which can be the full path of the loaded library.
void about_dlg::add_module_row(const std::filesystem::path& path)
{
    // A library named as it is loaded is read from the file the process holds.
    std::filesystem::path file = path;
    if (!path.has_parent_path())
        if (auto loaded = platform::sys::loaded_library_path(path.string()); !loaded.empty())
            file = loaded;
    const file::version v(file);
    // A file without a version block shows the version its name carries, or none.
    const std::wstring version = v.block().empty() ? file_name_version(file) : v.file_version();
    list_add_row(hwnd(), ids::modules,
                 {platform::sys::utf8_to_wide(path.filename().string()), version, v.file_description()});
}

void show_about(HWND parent)
{
    about_dlg dlg;
    dlg.do_modal(parent);
}
