#pragma once
// What the program's dialogs decide, apart from their windows: the fields they show, the
// checks of OK in their order, and what they hand back.

#include "common/device.hpp"
#include "common/exception.hpp"
#include "common/protocol_params.hpp"

#include <array>
#include <string>
#include <vector>

// A bad value in a dialog field, named by its control id.
class field_error : public exception {
public:
    field_error(const std::wstring& text, int control) : exception(text), control(control) {}
    int control;
};

// The fields of the exchange-parameter dialogs 201, 210 and 211.
struct exch_params_fields {
    bool korbus = true; // 1018 (else 1019 MODBUS)
    bool korbus_enabled = true, modbus_enabled = true;
    bool rs485 = true; // 1000 (else 1001 Ethernet)
    bool ethernet_enabled = true;
    std::vector<std::wstring> ports;        // 1011
    int port = -1;                          // selected item, -1 none
    int baud = 0, parity = 0, stopbits = 0; // 1012-1014 selections
    std::wstring timeout;                   // 1003
    std::wstring tcp_host;                  // 1002
    bool use_addr = false;                  // 1015
    std::wstring addr;                      // 1023

    // Enabling rules of the controls by id.
    bool enabled(int control) const;
};

// The fields the dialog starts with.
exch_params_fields exch_params_init(unsigned dialog, const protocol::params& p, std::vector<std::wstring> ports);
// OK: the checks in order; the first failing one throws field_error (or the address parser's
// error) and leaves the steps before it applied. Saves the result as the defaults.
void exch_params_apply(unsigned dialog, const exch_params_fields& f, protocol::params& p);

// The USB-export dialog's checks: an existing path and a serial number 1..9999.
void usb_export_check(const std::wstring& path, const std::wstring& serial_text, std::wstring& path_out,
                      unsigned short& serial_out);

// A password as the password dialog keeps it: padded with '0' or cut to eight characters.
device::password pad_password(const std::wstring& text);
// The passwords of the dialog's three fields for a device.
device::passwords dialog_passwords(const device& dev, const std::array<std::wstring, 3>& fields);

// The rows of the validation dialog: positions of the records it lists.
std::vector<std::size_t> validator_rows(const unit::validator& v, bool errors_only);

// One row of the new-configuration list.
struct new_config_row {
    std::wstring text;
    int prototype;
    bool group_start; // drawn one and a half times as tall
};
std::vector<new_config_row> new_config_rows(const device::factory::prototype_list& prototypes);
