#include "app/window_dialogs.hpp"

#include "app/dialog_logic.hpp"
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
    form_dialog d;
    std::string html = "<html><head><title>Новая конфигурация</title></head><body width=\"260\" height=\"160\">"
                       "<select ctl=\"1001\" size=\"10\" style=\"width:100%\">";
    const auto rows = new_config_rows(device::factory::prototypes());
    for (const auto& r : rows)
        html += "<option>" + escape(r.text) + "</option>";
    html += "</select><p><button ctl=\"1\" default>OK</button> <button ctl=\"2\">Отмена</button></p></body></html>";
    const int code = run_form(owner, html, d);
    selected = d.choice >= 0 && static_cast<std::size_t>(d.choice) < rows.size() ? rows[static_cast<std::size_t>(d.choice)].prototype : -1;
    return code;
}

void run_about_dialog(HWND owner)
{
    notify(owner, message_text(26), {});
}

int run_validator_dialog(HWND owner, const unit::validator& v, bool show_continue, bool errors_only,
                         const unit::validator::record*& selected)
{
    std::wstring text;
    for (std::size_t i : validator_rows(v, errors_only)) {
        auto it = v.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(i));
        if (!selected)
            selected = &*it;
        text += it->descr() + L"\n";
    }
    if (show_continue)
        return win::message_box(owner, text + L"\nПродолжить?", res_string(128), win::MB_YESNO | win::MB_ICONWARNING) == win::IDYES ? 5 : 2;
    win::message_box(owner, text, res_string(128), win::MB_OK | win::MB_ICONWARNING);
    return 2;
}

bool run_params_dialog(HWND, protocol::params&)
{
    return false;
}

bool run_password_dialog(HWND, device&, bool online, device::passwords& out)
{
    out.clear();
    return !online;
}

void run_time_dialog(HWND, device&) {}

bool run_usb_export_dialog(HWND owner, std::wstring& folder, unsigned short& serial)
{
    auto chosen = ask_path(owner, L"Подготовить для USB", folder, {});
    if (!chosen)
        return false;
    std::wstring path;
    usb_export_check(*chosen, std::to_wstring(serial ? serial : 1), path, serial);
    folder = path;
    return true;
}
