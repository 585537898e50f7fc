#pragma once
// The dialogs the program's windows open: file choice, new configuration, about, and those of
// a document (validation, exchange parameters, passwords, time, USB export).

#include "common/device.hpp"
#include "common/protocol_params.hpp"
#include "common/unit.hpp"

#include "platform/win/window.hpp"

#include <optional>
#include <string>

using platform::win::HWND;

// Open and save dialogs: the filter as the message catalogue has it (pieces separated by NULs),
// the default extension with its dot; empty when cancelled.
std::optional<std::wstring> ask_open_file(HWND owner, const std::wstring& filter, const std::wstring& ext);
std::optional<std::wstring> ask_save_file(HWND owner, const std::wstring& filter, const std::wstring& ext,
                                          const std::wstring& initial_name);
// IDOK with the chosen prototype (-1: none) or IDCANCEL.
int run_new_config_dialog(HWND owner, int& selected);
void run_about_dialog(HWND owner);
// The validation dialog: 1 go to the record (selected), 2 close, anything else go on.
int run_validator_dialog(HWND owner, const unit::validator& v, bool show_continue, bool errors_only,
                         const unit::validator::record*& selected);
bool run_params_dialog(HWND owner, protocol::params& p);
bool run_password_dialog(HWND owner, device& dev, bool online, device::passwords& out);
void run_time_dialog(HWND owner, device& dev);
bool run_usb_export_dialog(HWND owner, std::wstring& folder, unsigned short& serial);
