#include "app/dialogs/time_dlg.hpp"

#include "app/dialogs/exch_params_dlg.hpp"
#include "app/message_text.hpp"

#include "error_display.hpp"
#include "exception.hpp"
#include "progress_dlg.hpp"
#include "protocol.hpp"

#include "platform/win/ui.hpp"

#include <cstdio>
#include <cwchar>

using namespace platform::win;

namespace {

constexpr int id_clock = 1069, id_time = 1053, id_date = 1054, id_read = 2006, id_write = 2004, id_write_now = 2005,
              id_params = 1028;
constexpr std::uintptr_t clock_timer = 1;

bool leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

long days_in_month(long y, long m)
{
    static const long days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Years the pickers can show.
constexpr long first_year = 1601, last_year = 9999;

bool valid_date(long y, long m, long d)
{
    return y >= first_year && y <= last_year && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m);
}

bool valid_time(long h, long m, long s) { return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60; }

// Numbers of a text split by sep; false when a piece is not a number.
bool split_numbers(const std::wstring& text, wchar_t sep, long (&out)[3])
{
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find(sep, pos) : text.size();
        if (end == std::wstring::npos || end == pos || end - pos > 4)
            return false;
        long v = 0;
        for (std::size_t k = pos; k < end; ++k) {
            if (text[k] < L'0' || text[k] > L'9')
                return false;
            v = v * 10 + (text[k] - L'0');
        }
        out[i] = v;
        pos = end + 1;
    }
    return true;
}

} // namespace

std::wstring format_time(const timestamp::time& t)
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%02ld:%02ld:%02ld", t.hour, t.minute, t.second);
    return buf;
}

void time_dlg::on_init()
{
    time_picker_ = hwnd()->item(id_time);
    date_picker_ = hwnd()->item(id_date);
    clock_ = hwnd()->item(id_clock);
    ui::get().set_timer(hwnd(), clock_timer, 300);
}

void time_dlg::show_clock()
{
    if (is_window(clock_))
        clock_->set_text(format_time(timestamp::current().local().get_time()));
}

void time_dlg::set_pickers(const timestamp::date& d, const timestamp::time& t)
{
    if (!valid_time(t.hour, t.minute, t.second))
        throw exception(message_text(35));
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%ld:%02ld:%02ld", t.hour, t.minute, t.second);
    if (is_window(time_picker_))
        time_picker_->set_text(buf);
    if (!valid_date(d.year, d.month, d.day))
        throw exception(message_text(36));
    std::swprintf(buf, 32, L"%02ld.%02ld.%04ld", d.day, d.month, d.year);
    if (is_window(date_picker_))
        date_picker_->set_text(buf);
}

std::optional<timestamp> time_dlg::pickers() const
{
    long t[3], d[3];
    if (!is_window(time_picker_) || !is_window(date_picker_))
        return std::nullopt;
    const htmlayout::value v = time_picker_->element().get_value();
    if (v.is_date()) {
        const auto dt = v.get_date();
        t[0] = dt.hour;
        t[1] = dt.minute;
        t[2] = dt.second;
    } else if (!split_numbers(time_picker_->text(), L':', t)) {
        return std::nullopt;
    }
    if (!valid_time(t[0], t[1], t[2]))
        return std::nullopt;
    if (!split_numbers(date_picker_->text(), L'.', d) || !valid_date(d[2], d[1], d[0]))
        return std::nullopt;
    return timestamp(d[2], d[1], d[0], t[0], t[1], t[2]);
}

void time_dlg::read_time()
{
    try {
        timestamp ts;
        {
            progress_dlg progress(hwnd());
            progress.begin_phase(message_text(37));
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
    if (id == id_write) {
        auto picked = pickers();
        if (!picked)
            return;
        ts = *picked;
    }
    try {
        if (id == id_write_now) {
            ts = timestamp::current().local();
            set_pickers(ts.get_date(), ts.get_time());
        }
        if (ts.year() < 2000 || ts.year() > 2063)
            throw exception(message_text(38));
        progress_dlg progress(hwnd());
        progress.begin_phase(message_text(39));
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
        case IDOK: return 0;  // only "Закрыть" and the close box end it
        case id_read: read_time(); return 0;
        case id_write:
        case id_write_now: write_time(static_cast<int>(loword(wparam))); return 0;
        case id_params: edit_exchange_params_from_dialog(hwnd(), dev); return 0;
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
