#include "app/dialogs/pass_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialogs/dialog_support.hpp"
#include "app/dialogs/exch_params_dlg.hpp"
#include "app/dialog_logic.hpp"

#include "common/error_display.hpp"
#include "common/progress_dlg.hpp"
#include "common/protocol.hpp"

#include <algorithm>

using namespace platform::win;
using namespace dialogs;

namespace {

namespace ids = ctl::passwords;

constexpr int edit_ids[3] = {1041, 1029, 1030};
constexpr int label_ids[3] = {1042, 1043, 1044};

bool digits_only(const std::wstring& t)
{
    return std::all_of(t.begin(), t.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

} // namespace

void pass_dlg::on_init()
{
    HWND dlg = hwnd();
    for (unsigned i = 0; i < 3; ++i) {
        edits[i] = dlg->item(edit_ids[i]);
        const bool enabled = ((dev.pass_mask() >> i) & 1) && i < dev.pass_count();
        enable_item(dlg, edit_ids[i], enabled);
        if (enabled) {
            limit_text(dlg, edit_ids[i], dev.pass_size());
            set_item_text(dlg, edit_ids[i], std::wstring(dev.pass_size(), dev.default_pass_char(i)));
        } else {
            set_item_text(dlg, edit_ids[i], L"");
        }
    }
    const auto labels = dev.pass_static_text();
    for (unsigned i = 0; i < 3; ++i)
        set_item_text(dlg, label_ids[i], labels[i]);
    if (!online) {
        for (int id : {ids::read, ids::write, ids::params})
            enable_item(dlg, id, false);
        set_item_text(dlg, IDOK, L"OK");
    }
}

void pass_dlg::on_ok()
{
    std::array<std::wstring, 3> fields;
    for (unsigned i = 0; i < 3; ++i) {
        fields[i] = is_window(edits[i]) && edits[i]->enabled() ? edits[i]->text() : std::wstring();
        if (!digits_only(fields[i]))
            raise_field_error(L"Пароль должен состоять только из цифр", edit_ids[i]);
    }
    passwords = dialog_passwords(dev, fields);
}

void pass_dlg::read()
{
    try {
        passwords.clear();
        {
            progress_dlg progress(hwnd());
            auto proto = protocol::make(dev, progress);
            dev.read_passwords(*proto, passwords);
        }
        for (std::size_t i = 0; i < passwords.size() && i < 3; ++i) {
            const auto& pw = passwords[i];
            const auto end = std::find(pw.begin(), pw.end(), L'\0');
            if (is_window(edits[i]))
                edits[i]->set_text(std::wstring(pw.begin(), end));
        }
    } catch (const std::exception& e) {
        show_error(hwnd(), e, 0xFFFFFFFF);
    }
}

void pass_dlg::write()
{
    try {
        on_ok();
    } catch (const validate_error& e) {
        show_error(hwnd(), e, 0xFFFFFFFF);
        set_focus(static_cast<HWND>(e.hwnd));
        return;
    }
    try {
        progress_dlg progress(hwnd());
        auto proto = protocol::make(dev, progress);
        dev.write_passwords(*proto, passwords);
    } catch (const std::exception& e) {
        show_error(hwnd(), e, 0xFFFFFFFF);
    }
}

void pass_dlg::edit_params()
{
    edit_exchange_params_from_dialog(hwnd(), dev);
}

std::intptr_t pass_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND && hiword(wparam) == BN_CLICKED && online) {
        switch (loword(wparam)) {
        case ids::read: read(); return 0;
        case ids::write: write(); return 0;
        case ids::params: edit_params(); return 0;
        default: break;
        }
    }
    return dialog::do_message(msg, wparam, lparam);
}

void edit_passwords(HWND parent, device& dev)
{
    pass_dlg dlg(dev, true);
    dlg.do_modal(parent);
}

bool ask_image_passwords(HWND parent, device& dev, device::passwords& out)
{
    pass_dlg dlg(dev, false);
    if (dlg.do_modal(parent) != IDOK)
        return false;
    out = dlg.passwords;
    return true;
}
