#pragma once
// The password dialog: the device's passwords shown, read from and written to the controller;
// offline it only collects the passwords of a FLASH image.

#include "common/dialog.hpp"

#include "common/device.hpp"

#include <array>

class pass_dlg : public dialog<206, pass_dlg> {
public:
    pass_dlg(device& dev, bool online) : dev(dev), online(online) {}

    device& dev;
    const bool online;
    device::passwords passwords;

protected:
    void on_init() override;
    void on_ok() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void read();
    void write();
    void edit_params();
    std::array<HWND, 3> edits{};
};

// The configuration window's "Пароли": the dialog with the controller exchanges.
void edit_passwords(HWND parent, device& dev);
// The passwords to put into a FLASH image; false when the user cancelled.
bool ask_image_passwords(HWND parent, device& dev, device::passwords& out);
