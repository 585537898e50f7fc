#include "app/dialogs/time_dlg.hpp"

#include "app/controls.hpp"
#include "app/dialogs/exch_params_dlg.hpp"
#include "app/message_text.hpp"

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "common/progress_dlg.hpp"
#include "common/protocol.hpp"

#include "platform/win/notify.hpp"
#include "platform/win/ui.hpp"

#include <cstdio>
#include <cwchar>

using namespace platform::win;

namespace {

namespace ids = ctl::time;

constexpr std::uintptr_t clock_timer = 1;

} // namespace

std::wstring format_time(const timestamp::time& t)
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%02ld:%02ld:%02ld", t.hour, t.minute, t.second);
    return buf;
}

void time_dlg::on_init()
{
    time_picker_ = hwnd()->item(ids::time);
    date_picker_ = hwnd()->item(ids::date);
    clock_ = hwnd()->item(ids::clock);
    ui::get().set_timer(hwnd(), clock_timer, 300);
}

void time_dlg::show_clock()
{
    if (is_window(clock_))
        clock_->set_text(format_time(timestamp::current().local().get_time()));
}

void time_dlg::set_pickers(const timestamp::date& d, const timestamp::time& t)
{
    system_time st;
    st.year = static_cast<int>(d.year);
    st.month = static_cast<int>(d.month);
    st.day = static_cast<int>(d.day);
    st.hour = static_cast<int>(t.hour);
    st.minute = static_cast<int>(t.minute);
    st.second = static_cast<int>(t.second);
    if (!is_window(time_picker_)
        || send_message(time_picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<std::intptr_t>(&st)) == 0)
        throw exception(message_text(msg::wrong_time));
    if (!is_window(date_picker_)
        || send_message(date_picker_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<std::intptr_t>(&st)) == 0)
        throw exception(message_text(msg::wrong_date));
}

std::optional<timestamp> time_dlg::pickers() const
{
    system_time t, d;
    if (!is_window(time_picker_) || !is_window(date_picker_))
        return std::nullopt;
    if (send_message(time_picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<std::intptr_t>(&t)) != GDT_VALID
        || send_message(date_picker_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<std::intptr_t>(&d)) != GDT_VALID)
        return std::nullopt;
    timestamp ts;
    ts.set(d.year, d.month, d.day, t.hour, t.minute, t.second);
    return ts;
}

void time_dlg::read_time()
{
    try {
        timestamp ts;
        {
            progress_dlg progress(hwnd());
            progress.begin_phase(message_text(msg::reading_time));
            auto proto = protocol::make(dev, progress);
            ts = proto->read_time();
        }
        set_pickers(ts.get_date(), ts.get_time());
    } catch (const std::exception& e) {
        show_error(hwnd(), e, 0xFFFFFFFF);
    }
}

void time_dlg::write_time(int id)
{
    timestamp ts;
    if (id == ids::write) {
        auto picked = pickers();
        if (!picked)
            return;
        ts = *picked;
    }
    try {
        if (id == ids::write_now) {
            ts = timestamp::current().local();
            set_pickers(ts.get_date(), ts.get_time());
        }
        if (ts.year() < 2000 || ts.year() > 2063)
            throw exception(message_text(msg::year_range));
        progress_dlg progress(hwnd());
        progress.begin_phase(message_text(msg::writing_time));
        auto proto = protocol::make(dev, progress);
        proto->write_time(ts);
    } catch (const std::exception& e) {
        show_error(hwnd(), e, 0xFFFFFFFF);
    }
}

std::intptr_t time_dlg::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_TIMER && wparam == clock_timer) {
        show_clock();
        return 0;
    }
    if (msg == WM_DESTROY)
        ui::get().kill_timer(hwnd(), clock_timer);
    if (msg == WM_COMMAND) {
        switch (loword(wparam)) {
        case IDOK: return 0; // only "Закрыть" and the close box end it
        case ids::read: read_time(); return 0;
        case ids::write:
        case ids::write_now: write_time(static_cast<int>(loword(wparam))); return 0;
        case ids::params: edit_exchange_params_from_dialog(hwnd(), dev); return 0;
        default: break;
        }
    }
    return dialog::do_message(msg, wparam, lparam);
}

void set_controller_time(HWND parent, device& dev)
{
    time_dlg dlg(dev);
    dlg.do_modal(parent);
}
