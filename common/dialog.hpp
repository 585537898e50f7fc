#pragma once
// The life of every modal dialog: the template ID is created modally, on_init fills the
// controls once, OK runs on_ok, which reads and checks the controls in order; a failed check
// (validate_error) is shown, its control focused and the dialog kept open.

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "common/tagged_enum.hpp"

#include "platform/sys/module.hpp"
#include "platform/win/control.hpp"
#include "platform/win/dialog.hpp"
#include "platform/win/ui.hpp"

#include <exception>
#include <string>

template <unsigned ID, class Base>
class validator : public Base {
public:
    // Thrown by on_ok to end the dialog with IDCANCEL.
    struct cancel_dialog {};

    bool initialized = false;

    // Ends the dialog with id (IDOK: only when on_ok succeeds); 0.
    std::intptr_t end_dialog(unsigned id)
    {
        if (!can_close())
            return 0;
        if (id == platform::win::IDOK && initialized) {
            try {
                on_ok();
            } catch (const cancel_dialog&) {
                id = platform::win::IDCANCEL;
            } catch (const validate_error& e) {
                show_error(this->hwnd(), e, 0xFFFFFFFF);
                platform::win::set_focus(static_cast<HWND>(e.hwnd));
                return 0;
            } catch (const std::exception& e) {
                show_error(this->hwnd(), e, 0xFFFFFFFF);
                return 0;
            }
        }
        Base::end_dialog(static_cast<int>(id));
        return 0;
    }

protected:
    virtual void on_init() {}
    virtual void on_ok() {}
    virtual bool can_close() { return true; }

    // Throws validate_error with the text and the control.
    [[noreturn]] void raise_field_error(const std::wstring& text, int control_id)
    {
        throw validate_error(text, this->item(control_id));
    }

    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (msg == platform::win::WM_INITDIALOG) {
            if (!initialized)
                on_init();
            initialized = true;
            return 1;
        }
        if (msg == platform::win::WM_COMMAND) {
            const unsigned id = platform::win::loword(wparam);
            if (id == platform::win::IDOK || id == platform::win::IDCANCEL)
                return end_dialog(id);
        }
        return Base::do_message(msg, wparam, lparam);
    }
};

template <unsigned ID, class T>
class dialog : public validator<ID, platform::win::dialog_window> {
public:
    static constexpr unsigned IDD = ID;

    // Runs the dialog from the executable's template; IDOK, IDCANCEL, the dialog's own code, or -1.
    int do_modal(HWND parent)
    {
        return platform::win::dialog_window::do_modal(parent, platform::sys::executable_module(), ID);
    }
};

// Fills a drop-down list with the titles of the enumeration X and selects value.
template <class X>
void fill_enum_combo(HWND combo, typename X::value_type value)
{
    auto* c = dynamic_cast<platform::win::control_window*>(platform::win::is_window(combo) ? combo : nullptr);
    if (!c)
        return;
    const auto& table = tagged_enum<X>::table();
    for (auto p = table.first; p != table.second; ++p)
        c->add_string(p->record.title);
    tagged_enum<X>::find_tag(value);
    c->set_cur_sel(static_cast<int>(value));
}

// The value selected in a list filled by fill_enum_combo; no selection reads as the first entry.
template <class X>
tagged_enum<X> enum_combo_value(HWND combo)
{
    auto* c = dynamic_cast<platform::win::control_window*>(platform::win::is_window(combo) ? combo : nullptr);
    const int sel = c ? c->cur_sel() : -1;
    const auto& table = tagged_enum<X>::table();
    if (sel < 0 || sel >= static_cast<int>(table.second - table.first))
        return tagged_enum<X>();
    return tagged_enum<X>(static_cast<typename X::value_type>(sel));
}
