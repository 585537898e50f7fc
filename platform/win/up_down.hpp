#pragma once
// An up-down control (spin) with a buddy field: its arrows step the position within a 32-bit
// range, write it into the buddy as a plain number (no thousands separator) and, with the
// attribute "wrap", pass from one end of the range to the other. The buddy is the control
// whose id the attribute "buddy" gives, or set_buddy's; Up and Down in the buddy step too.
// Each user step is first offered to the dialog as UDN_DELTAPOS (non-zero answer refuses it);
// the buddy then reports EN_CHANGE.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"

#include <memory>
#include <utility>

namespace platform::win {

class up_down : public control_window {
public:
    up_down();
    ~up_down() override;

    // Returns the previous buddy.
    HWND set_buddy(HWND buddy);
    HWND buddy();
    void set_range32(int low, int high);
    std::pair<int, int> get_range32() const { return {low_, high_}; }
    // Clamped into the range and written into the buddy; returns the previous position.
    int set_pos32(int pos);
    // The buddy's number; when it is not a number within the range, error is set and the
    // last position is returned.
    int get_pos32(bool* error = nullptr);
    // One step as the user's arrow makes it: +1 up, -1 down; false when nothing changed.
    bool step(int direction);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    class events;
    void attach_buddy();
    void show(int pos);

    HWND buddy_ = nullptr;
    bool buddy_looked_up_ = false;
    int low_ = 0, high_ = 100, pos_ = 0;
    std::unique_ptr<events> events_, buddy_events_;
};

} // namespace platform::win
