#include "app/dialogs/about_dlg.hpp"

#include "app/dialogs/dialog_support.hpp"
#include "app/message_text.hpp"

#include "device.hpp"
#include "file.hpp"

#include "platform/sys/module.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/message_box.hpp"

#include <boost/format.hpp>

using namespace platform::win;
using namespace dialogs;

namespace {

constexpr int id_title = 1072, id_version = 1000, id_modules = 1071;

// The page engine and the image library stand where the engine and image DLLs stood.
std::filesystem::path page_engine_path()
{
    return platform::sys::module_path(platform::sys::module_of(reinterpret_cast<const void*>(&message_box)));
}

const char* const image_library = "libfreeimage.so.3";

} // namespace

void about_dlg::on_init()
{
    HWND dlg = hwnd();
    make_resizable();
    set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(id_title, DLSZ_SIZE_X);
    set_anchor(id_version, DLSZ_SIZE_X);
    set_anchor(id_modules, DLSZ_SIZE_X | DLSZ_SIZE_Y);

    if (devices::is_nolt_only())
        set_item_text(dlg, id_title, message_text(24));
    else if (devices::is_vazo_only())
        set_item_text(dlg, id_title, message_text(27));
    else if (devices::is_lavo_only())
        set_item_text(dlg, id_title, message_text(28));
    else if (devices::is_skel_only())
        set_item_text(dlg, id_title, message_text(29));

    const file::version v(file::modname(nullptr));
    const std::wstring years = devices::is_skel_only() ? L"2015-2026" : L"2008-2026";
    try {
        set_item_text(dlg, id_version, (boost::wformat(item_text(dlg, id_version)) % v.file_version() % years).str());
    } catch (const boost::io::format_error&) {
    }

    if (auto* l = dialogs::list(dlg, id_modules))
        l->set_extended_style(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
    list_set_columns(dlg, id_modules, {{message_text(30), 90}, {message_text(31), 75}, {message_text(32), 150}});
    for (auto m : device::factory::modules())
        add_module_row(file::modname(m));
    add_module_row(page_engine_path());
    if (!devices::is_nolt_only())
        add_module_row(image_library);
}

void about_dlg::add_module_row(const std::filesystem::path& path)
{
    const file::version v(path);
    list_add_row(hwnd(), id_modules,
                 {platform::sys::utf8_to_wide(path.filename().string()), v.file_version(), v.file_description()});
}

void show_about(HWND parent)
{
    about_dlg dlg;
    dlg.do_modal(parent);
}
