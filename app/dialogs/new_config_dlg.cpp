#include "app/dialogs/new_config_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialog_logic.hpp"

#include "common/s11n/registry.hpp"

#include <algorithm>

using namespace platform::win;
using namespace dialogs;

namespace {

namespace ids = ctl::new_config;

const wchar_t* const layout_key = L"new_config_dlg";
// What the page adds to a dialog's content in height: its title bar and borders.
constexpr int dialog_frame_height = 28;

} // namespace

void new_config_dlg::on_init()
{
    HWND dlg = hwnd();
    make_resizable();
    set_anchor(IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y);
    set_anchor(ids::list, DLSZ_SIZE_X | DLSZ_SIZE_Y);
    list = dlg->item(ids::list);
    if (auto* l = control(dlg, ids::list)) {
        int rows = 2 + bottom_room; // the list's border and the room below its last row
        l->element().set_style_attribute("padding-bottom", (std::to_wstring(bottom_room) + L"px").c_str());
        for (const auto& row : new_config_rows(prototypes)) {
            const int index = l->add_string(row.text);
            auto item = l->element().find_all("option")[static_cast<std::size_t>(index)];
            item.set_attribute("value", std::to_wstring(row.prototype));
            const int height = row.group_start ? item_height * 3 / 2 : item_height;
            item.set_style_attribute("height", (std::to_wstring(height) + L"px").c_str());
            if (row.group_start)
                item.set_attribute("class", L"group-start");
            rows += height;
        }
        l->set_cur_sel(0);
        // The list and the dialog grow to show every row, as far as the owner's window allows
        // with the dialog's title bar.
        rect r = window_rect();
        int grow = std::max(0, rows - list_height);
        if (HWND o = dlg->owner(); is_window(o))
            grow = std::max(0, std::min(grow, o->window_rect().height() - r.height() - dialog_frame_height));
        if (grow > 0) {
            l->element().set_style_attribute("height", (std::to_wstring(list_height + grow) + L"px").c_str());
            r.top = std::max(is_window(dlg->owner()) ? dlg->owner()->window_rect().top : 0, r.top - grow / 2);
            r.bottom = r.top + window_rect().height() + grow;
            move(r);
        }
    }
    update_ok();
    input_.on_double_click = [this] { post_message(hwnd(), WM_COMMAND, make_wparam(IDOK, BN_CLICKED), 0); };
    input_.attach(dlg, ids::list);
    if (auto r = read_layout(layout_key, {L"top", L"bottom", L"left", L"right"})) {
        auto& v = *r;
        move({v[L"left"], v[L"top"], v[L"right"], v[L"bottom"]});
    }
}

void new_config_dlg::update_ok()
{
    enable_item(hwnd(), IDOK, selection(hwnd(), ids::list) >= 0);
}

void new_config_dlg::on_ok()
{
    selected = -1;
    auto* l = control(hwnd(), ids::list);
    const int sel = l ? l->cur_sel() : -1;
    if (sel >= 0)
        selected = l->element().find_all("option")[static_cast<std::size_t>(sel)].get_attribute_int("value", -1);
    const rect r = window_rect();
    // A layout that cannot be kept never stops the dialog; the main window tells of it once.
    try {
        write_layout(layout_key, {{L"top", r.top}, {L"bottom", r.bottom}, {L"left", r.left}, {L"right", r.right}});
    } catch (const s11n::registry::write_error&) {}
}

std::intptr_t new_config_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND && loword(wparam) == ids::list && hiword(wparam) == LBN_SELCHANGE) {
        update_ok();
        return 0;
    }
    return dialog::do_message(msg, wparam, lparam);
}

int choose_new_prototype(HWND parent, const device::factory::prototype_list& prototypes)
{
    new_config_dlg dlg(prototypes);
    if (dlg.do_modal(parent) != IDOK)
        return -1;
    return dlg.selected >= 0 && dlg.selected < static_cast<int>(prototypes.size()) ? dlg.selected : -1;
}
