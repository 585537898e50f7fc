#pragma once
// An IPv4 address control: four fields of 0..255, each blank or a number. Digits only; a
// field holds three digits at most and then passes on to the next, "." or a blank moves on
// too, a number above 255 becomes 255. The text is the dotted address with blank fields read
// as 0, or empty when every field is blank; setting a text that is not an address blanks the
// fields it cannot read. A field changed by the user is notified as IPN_FIELDCHANGED and
// the control reports EN_CHANGE.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::win {

class ip_address : public control_window {
public:
    ip_address();
    ~ip_address() override;

    // The number of fields that are not blank; address packed as make_ip_address does.
    int get_address(std::uint32_t& address);
    void set_address(std::uint32_t address);
    void clear_address();
    bool is_blank();
    // A field's value, -1 when blank; set_field takes -1 to blank it.
    int field(int index);
    void set_field(int index, int value);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override;
    void do_set_text(const std::wstring& text) override;

private:
    class events;
    htmlayout::element field_element(int index);
    int field_of(htmlayout::element e);
    // Keeps a field to its digits and 255; the value it holds then.
    int tidy(int index);
    void field_edited(int index);
    void focus_field(int index);

    std::array<int, 4> last_{-1, -1, -1, -1};
    std::unique_ptr<events> events_;
};

} // namespace platform::win
