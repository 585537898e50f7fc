#include "app/dialogs/exch_params_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialog_logic.hpp"
#include "app/editions.hpp"

#include "common/comm/serial_link.hpp"

using namespace platform::win;
using namespace dialogs;

namespace {

namespace ids = ctl::exch_params;

const int dependent_controls[] = {ids::korbus,   ids::modbus,  ids::ethernet,     ids::port, ids::baud, ids::parity,
                                  ids::stopbits, ids::timeout, ids::timeout_spin, ids::host, ids::addr, ids::addr_spin};

std::vector<std::wstring> port_names()
{
    auto names = comm::serial_link::names();
    return {names.begin(), names.end()};
}

// The fields as the controls show them now.
exch_params_fields read_fields(unsigned id, HWND dlg, const exch_params_fields& start)
{
    exch_params_fields f = start;
    if (id == 201)
        f.korbus = !is_checked(dlg, ids::modbus);
    if (id != 210)
        f.rs485 = !is_checked(dlg, ids::ethernet);
    if (auto* ports = control(dlg, ids::port)) {
        f.ports.clear();
        for (int i = 0; i < ports->count(); ++i)
            f.ports.push_back(ports->item_text(i));
        f.port = ports->cur_sel();
    }
    f.baud = selection(dlg, ids::baud);
    f.parity = selection(dlg, ids::parity);
    f.stopbits = selection(dlg, ids::stopbits);
    f.timeout = item_text(dlg, ids::timeout);
    if (id != 210)
        f.tcp_host = item_text(dlg, ids::host);
    f.use_addr = is_checked(dlg, ids::use_addr);
    f.addr = item_text(dlg, ids::addr);
    return f;
}

} // namespace

template <unsigned ID, class T>
void exch_params_base<ID, T>::on_init()
{
    HWND dlg = this->hwnd();
    const exch_params_fields f = exch_params_init(ID, params, port_names());
    if (ID == 201) {
        set_checked(dlg, f.korbus ? ids::korbus : ids::modbus, true);
        fill_enum_combo<protocol_baud_definition>(dlg->item(ids::baud), params.baud().value());
        fill_enum_combo<protocol_parity_definition>(dlg->item(ids::parity), params.parity().value());
        fill_enum_combo<protocol_stopbits_definition>(dlg->item(ids::stopbits), params.stopbits().value());
    }
    if (ID != 210) {
        set_checked(dlg, f.rs485 ? ids::rs485 : ids::ethernet, true);
        set_item_text(dlg, ids::host, f.tcp_host);
    }
    if (auto* ports = control(dlg, ids::port)) {
        for (const auto& name : f.ports)
            ports->add_string(name);
        ports->set_cur_sel(f.port);
    }
    set_spin(dlg, ids::timeout_spin, 0, 1000000, static_cast<int>(params.timeout()));
    set_spin(dlg, ids::addr_spin, 1, 31, params.addr());
    set_checked(dlg, ids::use_addr, f.use_addr);
    update();
}

template <unsigned ID, class T>
void exch_params_base<ID, T>::update()
{
    HWND dlg = this->hwnd();
    const exch_params_fields f = read_fields(ID, dlg, exch_params_init(ID, params, {}));
    for (int id : dependent_controls)
        enable_item(dlg, id, f.enabled(id));
}

template <unsigned ID, class T>
void exch_params_base<ID, T>::on_ok()
{
    HWND dlg = this->hwnd();
    const exch_params_fields f = read_fields(ID, dlg, exch_params_init(ID, params, {}));
    try {
        exch_params_apply(ID, f, params);
    } catch (const field_error& e) {
        this->raise_field_error(e.message(), e.control);
    }
}

template <unsigned ID, class T>
std::intptr_t exch_params_base<ID, T>::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND && hiword(wparam) == BN_CLICKED && this->initialized) {
        switch (loword(wparam)) {
        case ids::korbus:
        case ids::modbus:
        case ids::rs485:
        case ids::ethernet:
        case ids::use_addr: update(); return 0;
        default: break;
        }
    }
    return dialog<ID, T>::do_message(msg, wparam, lparam);
}

template class exch_params_base<201, exch_params_dlg>;
template class exch_params_base<210, exch_params_lavo_dlg>;
template class exch_params_base<211, exch_params_skel_dlg>;

bool run_exch_params_dialog(unsigned id, HWND parent, protocol::params& p)
{
    auto run = [&](auto&& dlg) {
        if (dlg.do_modal(parent) != IDOK)
            return false;
        p = dlg.params;
        return true;
    };
    switch (id) {
    case 210: return run(exch_params_lavo_dlg(p));
    case 211: return run(exch_params_skel_dlg(p));
    default: return run(exch_params_dlg(p));
    }
}

namespace {

bool edit_device_params(unsigned id, HWND parent, device& dev)
{
    protocol::params p = dev.params();
    if (!run_exch_params_dialog(id, parent, p))
        return false;
    dev.set_params(p);
    return true;
}

} // namespace

bool edit_exchange_params(HWND parent, device& dev)
{
    return edit_device_params(params_dialog_id(true), parent, dev);
}

bool edit_exchange_params_from_dialog(HWND parent, device& dev)
{
    return edit_device_params(params_dialog_id(false), parent, dev);
}
