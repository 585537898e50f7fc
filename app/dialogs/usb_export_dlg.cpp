#include "app/dialogs/usb_export_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialog_logic.hpp"
#include "app/message_text.hpp"

#include "platform/win/file_dialog.hpp"

using namespace platform::win;
using namespace dialogs;

namespace {
namespace ids = ctl::usb_export;
} // namespace

void usb_export_dlg::on_init()
{
    HWND dlg = hwnd();
    set_item_text(dlg, ids::path, path);
    set_spin(dlg, ids::spin, 1, 9999, serial);
}

void usb_export_dlg::browse()
{
    if (choose_folder) {
        if (auto folder = choose_folder(hwnd(), message_text(msg::choose_source_folder)))
            set_item_text(hwnd(), ids::path, *folder);
        return;
    }
    folder_dialog folders(message_text(msg::choose_source_folder), BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    if (folders.do_modal(hwnd()) == IDOK)
        set_item_text(hwnd(), ids::path, folders.folder_path());
}

void usb_export_dlg::on_ok()
{
    try {
        usb_export_check(item_text(hwnd(), ids::path), item_text(hwnd(), ids::serial), path, serial);
    } catch (const field_error& e) {
        raise_field_error(e.message(), e.control);
    }
}

std::intptr_t usb_export_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND && loword(wparam) == ids::browse && hiword(wparam) == BN_CLICKED) {
        browse();
        return 0;
    }
    return dialog::do_message(msg, wparam, lparam);
}

bool ask_usb_export(HWND parent, unsigned short& serial, std::wstring& path,
                    std::function<std::optional<std::wstring>(HWND, const std::wstring&)> choose_folder)
{
    usb_export_dlg dlg(serial, path);
    dlg.choose_folder = std::move(choose_folder);
    if (dlg.do_modal(parent) != IDOK)
        return false;
    serial = dlg.serial;
    path = dlg.path;
    return true;
}
