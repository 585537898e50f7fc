#include "app/dialogs/validator_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialog_logic.hpp"
#include "app/message_text.hpp"

#include "platform/win/notify.hpp"
#include "platform/win/ui.hpp"

#include <iterator>

using namespace platform::win;
using namespace dialogs;

namespace {

namespace ids = ctl::validator;

const wchar_t* const layout_key = L"ValidatorDlg";
// Width of the icon column: a small icon and a margin.
constexpr int icon_column_width = 16 + 5;

const unit::validator::record& record_at(const unit::validator& v, std::size_t pos)
{
    return *std::next(v.begin(), static_cast<std::ptrdiff_t>(pos));
}

} // namespace

void validator_dlg::on_init()
{
    HWND dlg = hwnd();
    make_resizable();
    set_anchor(IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(go_on, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(ids::list, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    list = dlg->item(ids::list);

    std::vector<list_column> columns{{L"", icon_column_width},
                                     {message_text(msg::source_column), 120},
                                     {message_text(msg::source_description), 350}};
    if (auto layout = read_layout(
            layout_key, {L"left", L"top", L"right", L"bottom", L"col_width0", L"col_width1", L"col_width2"})) {
        auto& v = *layout;
        set_placement({SW_SHOW, {v[L"left"], v[L"top"], v[L"right"], v[L"bottom"]}});
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (const int w = v[L"col_width" + std::to_wstring(i)]; w > 0)
                columns[i].width = w;
    }
    if (auto* l = dialogs::list(dlg, ids::list))
        l->set_extended_style(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
    list_set_columns(dlg, ids::list, columns);

    rows = validator_rows(records, errors_only);
    for (std::size_t pos : rows) {
        const auto& r = record_at(records, pos);
        const bool error = r.type() == unit::validator::record::error;
        list_add_row(dlg, ids::list, {L"", r.source() ? r.source()->name() : std::wstring(), r.descr()},
                     error ? L"error" : L"warning");
    }
    show_item(dlg, go_on, show_continue);
}

void validator_dlg::copy_selected()
{
    const int row = list_selection(hwnd(), ids::list);
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    ui::get().set_clipboard_text(record_at(records, rows[static_cast<std::size_t>(row)]).descr());
}

void validator_dlg::on_ok()
{
    const int row = list_selection(hwnd(), ids::list);
    if (row >= 0 && row < static_cast<int>(rows.size()))
        selected = rows[static_cast<std::size_t>(row)];
    else if (!rows.empty())
        selected = rows.front();
}

bool validator_dlg::can_close()
{
    const rect r = get_placement().normal;
    std::vector<std::pair<std::wstring, int>> values{
        {L"left", r.left}, {L"top", r.top}, {L"right", r.right}, {L"bottom", r.bottom}};
    for (int i = 0; i < 3; ++i)
        values.emplace_back(L"col_width" + std::to_wstring(i), list_column_width(hwnd(), ids::list, i));
    // A layout that cannot be kept never holds the dialog open.
    try {
        write_layout(layout_key, values);
    } catch (const std::exception&) {}
    return true;
}

std::intptr_t validator_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_NOTIFY && wparam == ids::list && lparam) {
        const auto& hdr = *reinterpret_cast<const nmhdr*>(lparam);
        switch (hdr.code) {
        case LVN_ITEMCHANGED:
            enable_item(hwnd(), IDOK, reinterpret_cast<const nmlistview*>(lparam)->item >= 0);
            return 0;
        case NM_DBLCLK: send_message(hwnd(), WM_COMMAND, make_wparam(IDOK, BN_CLICKED), 0); return 0;
        case LVN_KEYDOWN: {
            const auto& key = *reinterpret_cast<const nmkeydown*>(lparam);
            if (key.vkey == 'C' && (key.flags & 2))
                copy_selected();
            return 0;
        }
        default: break;
        }
    }
    if (msg == WM_COMMAND && loword(wparam) == go_on)
        return end_dialog(go_on);
    return dialog::do_message(msg, wparam, lparam);
}

int show_validation(HWND parent, const unit::validator& records, bool show_continue, bool errors_only,
                    const unit::validator::record*& selected)
{
    validator_dlg dlg(records, show_continue, errors_only);
    const int code = dlg.do_modal(parent);
    if (code == IDOK && !dlg.rows.empty())
        selected = &record_at(records, dlg.selected);
    return code;
}
