#pragma once
// The exchange-parameter dialogs: the general one (201) and the reduced ones of the editions
// lavo (210, serial line only) and skel (211, serial line or Ethernet, korbus only). Each edits
// a copy of the parameters; a successful OK keeps them as the defaults for new documents.

#include "common/dialog.hpp"
#include "app/dialogs/dialog_support.hpp"

#include "common/device.hpp"
#include "common/protocol_params.hpp"

// The fields and rules the three dialogs share; ID is the dialog's template.
template <unsigned ID, class T>
class exch_params_base : public dialog<ID, T> {
public:
    explicit exch_params_base(const protocol::params& p) : params(p) {}
    protocol::params params;

protected:
    void on_init() override;
    void on_ok() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void update();
};

class exch_params_dlg : public exch_params_base<201, exch_params_dlg> {
public:
    using exch_params_base::exch_params_base;
};

class exch_params_lavo_dlg : public exch_params_base<210, exch_params_lavo_dlg> {
public:
    using exch_params_base::exch_params_base;
};

class exch_params_skel_dlg : public exch_params_base<211, exch_params_skel_dlg> {
public:
    using exch_params_base::exch_params_base;
};

// Runs dialog 201, 210 or 211 on a copy of p; on OK the copy replaces p. True on OK.
bool run_exch_params_dialog(unsigned id, HWND parent, protocol::params& p);

// The configuration window's "Параметры обмена": the dialog of the edition for the device's
// parameters, which change only on OK. True on OK.
bool edit_exchange_params(HWND parent, device& dev);
// The same from the password and time dialogs (the edition skel gets the general dialog).
bool edit_exchange_params_from_dialog(HWND parent, device& dev);
