/*
 * Holds one whole date and time and shows either its date or its time half in a masked field of
 * the page. Text arrives from the user's typing and from values set by a method call on the
 * element; both go through take(), which replaces the kept value only when the complete result is
 * real. The window messages read and set the same kept value without parsing text. show() writes
 * the kept value back to the page after it is set from code, or when the field loses focus.
 */
#include "platform/win/date_time.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform::win {

using elem = htmlayout::element;

namespace {

// Counts days from Sunday as 0, so 29.02.2024, a Thursday, gives 4. The date must already be a
// real one, because the conversion to sys_days does not check it.
int day_of_week(int y, int m, int d)
{
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    return static_cast<int>(weekday{sys_days{ymd}}.c_encoding());
}

// need..N numbers separated by sep, each of at most its width in digits; false otherwise.
template <std::size_t N>
bool read_fields(const std::wstring& text, wchar_t sep, const int (&widths)[N], int (&out)[N], std::size_t need)
{
    std::size_t count = 0, pos = 0;
    while (true) {
        std::size_t end = text.find(sep, pos);
        if (end == std::wstring::npos)
            end = text.size();
        // An empty group, a group that is too wide or one group too many fails here. "12:" fails
        // in its second round, where end equals pos. The width limit also keeps v small enough not
        // to overflow.
        if (count == N || end == pos || end - pos > static_cast<std::size_t>(widths[count]))
            return false;
        int v = 0;
        for (std::size_t k = pos; k < end; ++k) {
            if (text[k] < L'0' || text[k] > L'9')
                return false;
            v = v * 10 + (text[k] - L'0');
        }
        out[count++] = v;
        if (end == text.size())
            break;
        pos = end + 1;
    }
    // On failure out may already hold some groups, so the caller must not use it then. Groups that
    // were not given keep the values the caller put there.
    return count >= need;
}

// A group of digits of the field: WIDTH digits with leading zeros, LO..HI.
htmlayout::value digits(int width, int lo, int hi)
{
    using v = htmlayout::value;
    return v::make_map({{v(std::wstring(L"type")), v(std::wstring(L"integer"))},
                        {v(std::wstring(L"width")), v(width)},
                        {v(std::wstring(L"leading-zero")), v(true)},
                        {v(std::wstring(L"min")), v(lo)},
                        {v(std::wstring(L"max")), v(hi)}});
}

// The field's groups: "HH:MM:SS" (24 hours) or "DD.MM.YYYY".
htmlayout::value mask(bool time)
{
    using v = htmlayout::value;
    if (time)
        return v(v::array{digits(2, 0, 23), v(std::wstring(L":")), digits(2, 0, 59), v(std::wstring(L":")),
                          digits(2, 0, 59)});
    // The mask checks each group alone and lets 31.02 through; take() decides whether the groups
    // together make a real date.
    return v(v::array{digits(2, 1, 31), v(std::wstring(L".")), digits(2, 1, 12), v(std::wstring(L".")),
                      digits(4, 1601, 9999)});
}

} // namespace

bool is_valid_system_time(const system_time& st)
{
    using namespace std::chrono;
    if (st.year < 1601 || st.year > 9999 || st.month < 1 || st.month > 12 || st.day < 1)
        return false;
    // ok() knows the month lengths and leap years: 29.02.2024 passes and 29.02.2023 does not.
    const year_month_day ymd{year{st.year}, month{static_cast<unsigned>(st.month)}, day{static_cast<unsigned>(st.day)}};
    return ymd.ok() && st.hour >= 0 && st.hour <= 23 && st.minute >= 0 && st.minute <= 59 && st.second >= 0
           && st.second <= 59 && st.milliseconds >= 0 && st.milliseconds <= 999;
}

system_time local_time_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3. The day of the
    // week stands before the day of the month in system_time.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_wday, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

// Links the page's field to the picker. It keeps a plain reference, so it must not outlive the
// picker; WM_DESTROY releases it.
class date_time_picker::events : public htmlayout::event_handler {
public:
    explicit events(date_time_picker& p)
        : event_handler(htmlayout::HANDLE_METHOD_CALL | htmlayout::HANDLE_BEHAVIOR_EVENT | htmlayout::HANDLE_FOCUS),
          p_(p)
    {}

protected:
    bool on_method_call(elem, unsigned id, htmlayout::method_params& prm) override
    {
        auto* v = dynamic_cast<htmlayout::value_params*>(&prm);
        if (!v)
            return false;
        // A value that take_page_value() refuses is answered with show(), which puts the kept
        // value back into the field. The call counts as handled in either case.
        if (id == htmlayout::GET_VALUE)
            v->val = htmlayout::value(p_.page_value());
        else if (!p_.take_page_value(v->val.get(L"")))
            p_.show();
        return true;
    }
    bool on_event(elem he, elem target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != htmlayout::EDIT_VALUE_CHANGED || target != he)
            return false;
        // Typed groups that make no real date yet (31.02) wait until they do.
        if (!p_.take_text(he.text()))
            return true;
        // take_text() has already stored the new value, so the parent reads the same date from the
        // record as from DTM_GETSYSTEMTIME. show() is not called here, which leaves the text being
        // typed alone.
        nmdatetimechange n;
        p_.get_system_time(n.st);
        p_.notify_parent(n.hdr, DTN_DATETIMECHANGE);
        return true;
    }

    // A field left with groups that make no real date shows the kept value again.
    bool on_focus(elem he, elem target, unsigned cmd) override
    {
        if (cmd == htmlayout::FOCUS_LOST && target == he)
            p_.show();
        return false;
    }

private:
    date_time_picker& p_;
};

date_time_picker::date_time_picker() : st_(local_time_now())
{}

date_time_picker::~date_time_picker()
{
    // Must run here: once this destructor has finished, virtual calls from the base classes no
    // longer reach this class's do_message().
    destroy();
}

bool date_time_picker::is_time_format()
{
    return element().get_attribute("type") == L"time";
}

std::intptr_t date_time_picker::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case WM_CREATE: {
        elem e = element();
        // A masked field of the engine: its digits are typed group by group, as the program's
        // other fields are, in the program's own form whatever the browser's locale.
        e.set_style_attribute("behavior", L"masked");
        // The style is refreshed before the mask is set, since the mask call is meant for the
        // behavior named just above.
        e.update(htmlayout::RESET_STYLE_THIS);
        e.xcall("mask", {mask(is_time_format())});
        events_ = std::make_unique<events>(*this);
        e.attach_event_handler(events_.get(), events_->subscription());
        show();
        break;
    }
    case WM_DESTROY: events_.reset(); break;
    case DTM_GETSYSTEMTIME:
        if (!lparam)
            return GDT_ERROR;
        return get_system_time(*reinterpret_cast<system_time*>(lparam));
    case DTM_SETSYSTEMTIME:
        // Only GDT_VALID with a record is accepted; the picker has no state for "no date".
        if (static_cast<int>(wparam) != GDT_VALID || !lparam)
            return 0;
        return set_system_time(*reinterpret_cast<const system_time*>(lparam)) ? 1 : 0;
    default: break;
    }
    // WM_CREATE and WM_DESTROY leave the switch by break, so the base class handles them too,
    // after the picker's own work.
    return control_window::do_message(msg, wparam, lparam);
}

int date_time_picker::get_system_time(system_time& st) const
{
    st = st_;
    st.day_of_week = day_of_week(st.year, st.month, st.day);
    return GDT_VALID;
}

bool date_time_picker::set_system_time(const system_time& st)
{
    // Checked before anything is stored, so a refused value leaves both the kept value and the
    // page as they were.
    if (!is_valid_system_time(st))
        return false;
    st_ = st;
    st_.day_of_week = day_of_week(st.year, st.month, st.day);
    show();
    return true;
}

std::wstring date_time_picker::page_value()
{
    wchar_t buf[32];
    if (is_time_format())
        std::swprintf(buf, 32, L"%02d:%02d:%02d", st_.hour, st_.minute, st_.second);
    else
        std::swprintf(buf, 32, L"%04d-%02d-%02d", st_.year, st_.month, st_.day);
    return buf;
}

bool date_time_picker::take_page_value(const std::wstring& text)
{
    if (!take(text, false))
        return false;
    show();
    return true;
}

bool date_time_picker::take_text(const std::wstring& text)
{
    return take(text, true);
}

bool date_time_picker::take(const std::wstring& text, bool field_form)
{
    // Work is done on a copy of the kept value. A date picker thereby keeps its time and a time
    // picker its date, and a failure on the way changes nothing.
    system_time st = st_;
    int f[3] = {0, 0, 0};
    if (is_time_format()) {
        // The value may leave the seconds out; the field always shows them.
        static constexpr int widths[3] = {2, 2, 2};
        // The value "7:05" gives the groups 7 and 5, and the seconds stay at the 0 that f started
        // with. The field's own text needs all three groups.
        if (!read_fields(text, L':', widths, f, field_form ? 3 : 2))
            return false;
        st.hour = f[0];
        st.minute = f[1];
        st.second = f[2];
        st.milliseconds = 0;
    } else {
        static constexpr int value_widths[3] = {4, 2, 2};
        static constexpr int field_widths[3] = {2, 2, 4};
        if (!read_fields(text, field_form ? L'.' : L'-', field_form ? field_widths : value_widths, f, 3))
            return false;
        // The field puts the day first and the value puts the year first, so the outer groups
        // trade places while the month stays in the middle: "05.03.2024" and "2024-03-05" give the
        // same date.
        st.year = f[field_form ? 2 : 0];
        st.month = f[1];
        st.day = f[field_form ? 0 : 2];
    }
    if (!is_valid_system_time(st))
        return false;
    st_ = st;
    st_.day_of_week = day_of_week(st.year, st.month, st.day);
    return true;
}

std::wstring date_time_picker::field_text() const
{
    wchar_t buf[32];
    auto* self = const_cast<date_time_picker*>(this);
    if (self->is_time_format())
        std::swprintf(buf, 32, L"%02d:%02d:%02d", st_.hour, st_.minute, st_.second);
    else
        std::swprintf(buf, 32, L"%02d.%02d.%04d", st_.day, st_.month, st_.year);
    return buf;
}

void date_time_picker::show()
{
    elem e = element();
    // Before the window has an element only st_ is kept; WM_CREATE calls show() again and brings
    // it to the page.
    if (!e)
        return;
    e.set_attribute("value", page_value());
    // Text that already matches is not written again, so an unchanged field is left untouched.
    if (e.text() != field_text())
        e.set_text(field_text());
}

std::wstring date_time_picker::do_get_text() const
{
    wchar_t buf[32];
    auto* self = const_cast<date_time_picker*>(this);
    // The window text has no leading zero in the hour, unlike the field: 07:05:09 reads "7:05:09".
    if (self->is_time_format())
        std::swprintf(buf, 32, L"%d:%02d:%02d", st_.hour, st_.minute, st_.second);
    else
        std::swprintf(buf, 32, L"%02d.%02d.%04d", st_.day, st_.month, st_.year);
    return buf;
}

} // namespace platform::win
