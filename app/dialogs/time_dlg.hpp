#pragma once
// The time dialog: the computer's clock, the controller's date and time read into two pickers,
// and the pickers' value or the computer's time written into the controller.

#include "common/dialog.hpp"

#include "common/device.hpp"
#include "common/timestamp.hpp"

#include <optional>
#include <string>

class time_dlg : public dialog<205, time_dlg> {
public:
    explicit time_dlg(device& dev) : dev(dev) {}

    device& dev;

    // Shows a date and time in the pickers; exception with message 35 or 36 when the time or
    // the date cannot be shown.
    void set_pickers(const timestamp::date& d, const timestamp::time& t);
    // The pickers' date and time; nullopt when either holds no valid value.
    std::optional<timestamp> pickers() const;

protected:
    void on_init() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void show_clock();
    void read_time();
    void write_time(int id);
    HWND time_picker_ = nullptr, date_picker_ = nullptr, clock_ = nullptr;
};

// HH:MM:SS.
std::wstring format_time(const timestamp::time& t);

// The configuration window's "Время".
void set_controller_time(HWND parent, device& dev);
