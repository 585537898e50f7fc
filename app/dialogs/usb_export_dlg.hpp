#pragma once
// The USB-export dialog: the controller's serial number and an existing folder for a FLASH
// image of the configuration.

#include "common/dialog.hpp"
#include "app/dialogs/dialog_support.hpp"

#include <functional>
#include <optional>
#include <string>

class usb_export_dlg : public dialog<208, usb_export_dlg> {
public:
    usb_export_dlg(unsigned short serial, const std::wstring& path) : serial(serial), path(path) {}

    unsigned short serial;
    std::wstring path;

    // The folder dialog behind "..." (owner, title): the folder picked, nullopt when cancelled;
    // by default the folder dialog of the window system.
    std::function<std::optional<std::wstring>(HWND, const std::wstring&)> choose_folder;

protected:
    void on_init() override;
    void on_ok() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void browse();
};

// Asks for the serial number and folder of a FLASH image, offering serial and path; on OK they
// hold the accepted values. False when cancelled.
bool ask_usb_export(HWND parent, unsigned short& serial, std::wstring& path,
                    std::function<std::optional<std::wstring>(HWND, const std::wstring&)> choose_folder = {});
