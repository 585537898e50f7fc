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

#include "error_display.hpp"
#include "resource.hpp"
#include "window_utility.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/control.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/message_box.hpp"

namespace win = platform::win;

namespace {

std::string escape(const std::wstring& text)
{
    std::string out;
    for (char c : platform::sys::wide_to_utf8(text)) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A small form: its fields are read when OK is pressed, before the window goes.
class form_dialog : public win::dialog_window {
public:
    std::wstring field;
    int choice = -1;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == win::WM_COMMAND && (win::loword(wparam) == win::IDOK || win::loword(wparam) == win::IDCANCEL)) {
            if (win::loword(wparam) == win::IDOK) {
                field = dlg_item_text(this, 1000);
                if (auto* list = dynamic_cast<win::control_window*>(item(1001)))
                    choice = list->cur_sel();
            }
            end_dialog(static_cast<int>(win::loword(wparam)));
            return 0;
        }
        return win::dialog_window::do_message(msg, wparam, lparam);
    }
};

int run_form(HWND owner, const std::string& html, form_dialog& d)
{
    if (!d.create_from_html(owner, html))
        return win::IDCANCEL;
    return d.run_modal();
}

std::optional<std::wstring> ask_path(HWND owner, const wchar_t* title, const std::wstring& initial, const std::wstring& ext)
{
    form_dialog d;
    const std::string html = "<html><head><title>" + escape(title) +
                             "</title></head><body width=\"300\" height=\"60\"><p><label>Имя файла <input ctl=\"1000\" value=\"" +
                             escape(initial) + "\" style=\"width:30em\"></label></p><p><button ctl=\"1\" default>OK</button> "
                             "<button ctl=\"2\">Отмена</button></p></body></html>";
    if (run_form(owner, html, d) != win::IDOK)
        return std::nullopt;
    std::wstring path = d.field;
    if (!path.empty() && !ext.empty() && path.find(L'.', path.rfind(L'/') == std::wstring::npos ? 0 : path.rfind(L'/')) == std::wstring::npos)
        path += ext;
    return path;
}

} // namespace

std::optional<std::wstring> ask_open_file(HWND owner, const std::wstring&, const std::wstring& ext)
{
    return ask_path(owner, L"Открыть", {}, ext);
}

std::optional<std::wstring> ask_save_file(HWND owner, const std::wstring&, const std::wstring& ext, const std::wstring& initial_name)
{
    return ask_path(owner, L"Сохранить как", initial_name, ext);
}

int run_new_config_dialog(HWND owner, int& selected)
{
    new_config_dlg d(device::factory::prototypes());
    const int code = d.do_modal(owner);
    selected = code == win::IDOK && d.selected >= 0 && static_cast<std::size_t>(d.selected) < device::factory::prototypes().size()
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
    return ask_usb_export(owner, serial, folder);
}
