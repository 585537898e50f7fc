/*
 * Gives the program's windows one plain function for each dialog, so that callers need not know
 * the dialog classes. The file and new-configuration functions run their dialog here and turn its
 * result code into a return value; the others pass their arguments on to a function of the dialog
 * concerned.
 */
#include "app/window_dialogs.hpp"

#include "app/dialog_logic.hpp"
#include "app/dialogs/about_dlg.hpp"
#include "app/dialogs/exch_params_dlg.hpp"
#include "app/dialogs/new_config_dlg.hpp"
#include "app/dialogs/pass_dlg.hpp"
#include "app/dialogs/time_dlg.hpp"
#include "app/dialogs/usb_export_dlg.hpp"
#include "app/dialogs/validator_dlg.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "common/error_display.hpp"
#include "common/resource.hpp"
#include "common/window_utility.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/control.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/file_dialog.hpp"
#include "platform/win/message_box.hpp"

namespace win = platform::win;

std::optional<std::wstring> ask_open_file(HWND owner, const std::wstring& filter, const std::wstring& ext)
{
    win::file_dialog d(
        true, ext, {},
        win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT, filter);
    // Any result but IDOK counts as cancelled, so an empty optional is no error to report.
    if (d.do_modal(owner) != win::IDOK)
        return std::nullopt;
    return d.file_path();
}

std::optional<std::wstring> ask_save_file(HWND owner, const std::wstring& filter, const std::wstring& ext,
                                          const std::wstring& initial_name)
{
    win::file_dialog d(false, ext, initial_name,
                       win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST, filter);
    if (d.do_modal(owner) != win::IDOK)
        return std::nullopt;
    return d.file_path();
}

int run_new_config_dialog(HWND owner, int& selected)
{
    new_config_dlg d(device::factory::prototypes());
    const int code = d.do_modal(owner);
    // The index is kept only after IDOK and when it lies within the prototype list: with 12
    // prototypes, 0 to 11 pass and 12 becomes -1. IDOK can therefore come with -1, and callers
    // must check selected before using it as an index.
    selected = code == win::IDOK && d.selected >= 0
                       && static_cast<std::size_t>(d.selected) < device::factory::prototypes().size()
                   ? d.selected
                   : -1;
    return code == win::IDOK ? win::IDOK : win::IDCANCEL;
}

void run_about_dialog(HWND owner)
{
    show_about(owner);
}

int run_validator_dialog(HWND owner, const unit::validator& v, bool show_continue, bool errors_only,
                         const unit::validator::record*& selected)
{
    return show_validation(owner, v, show_continue, errors_only, selected);
}

bool run_params_dialog(HWND owner, protocol::params& p)
{
    return run_exch_params_dialog(params_dialog_id(true), owner, p);
}

bool run_password_dialog(HWND owner, device& dev, bool online, device::passwords& out)
{
    // Online, the dialog works on the device itself: out is left untouched and the result is
    // always false, which here means that there are no passwords to take from out, not that
    // something failed.
    if (online) {
        edit_passwords(owner, dev);
        return false;
    }
    return ask_image_passwords(owner, dev, out);
}

void run_time_dialog(HWND owner, device& dev)
{
    set_controller_time(owner, dev);
}

bool run_usb_export_dialog(HWND owner, std::wstring& folder, unsigned short& serial)
{
    // The called function takes the serial before the folder, the reverse of the order here.
    return ask_usb_export(owner, serial, folder);
}
