#pragma once
// A date-time picker: <input type=date> (short date) or <input type=time> (time with seconds).
// It always holds a whole date and time; each form shows and lets the user change its part,
// the other part is kept. It starts at the computer's local time. The field is a masked field
// of the engine showing "DD.MM.YYYY" or "HH:MM:SS" (24 hours); what the user types is taken
// once it makes a real date or time, and a field left with one that is not shows the kept value
// again. Its value is "YYYY-MM-DD" or "HH:MM:SS" (set also as "HH:MM"); a value it cannot read
// is refused. A change by the user is notified as DTN_DATETIMECHANGE. The window text is
// "dd.MM.yyyy" or "H:mm:ss".

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"

#include <memory>

namespace platform::win {

class date_time_picker : public control_window {
public:
    date_time_picker();
    ~date_time_picker() override;

    bool is_time_format();
    // GDT_VALID with the value (day of the week filled in).
    int get_system_time(system_time& st) const;
    // False, with nothing changed, for a date or time that does not exist (or a year outside
    // 1601..9999).
    bool set_system_time(const system_time& st);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override;
    void do_set_text(const std::wstring&) override {}

private:
    class events;
    std::wstring page_value();
    bool take_page_value(const std::wstring& text);
    // The field's own text, taken when it makes a real date or time.
    bool take_text(const std::wstring& text);
    // A value ("YYYY-MM-DD", "HH:MM[:SS]") or the field's text ("DD.MM.YYYY", "HH:MM:SS").
    bool take(const std::wstring& text, bool field_form);
    std::wstring field_text() const;
    void show();

    system_time st_;
    std::unique_ptr<events> events_;
};

// Whether the fields make a real date and time of the Gregorian calendar, year 1601..9999.
bool is_valid_system_time(const system_time& st);
// The computer's local time now.
system_time local_time_now();

} // namespace platform::win
