#pragma once
// The scale of a КОРДА-42 input or calculated channel: its limits, the four set points LL, L,
// H, HH with their boxes, and the change of set points in operation.

#include "platform/dom/event_handler.hpp"

#include <vector>

namespace kit::family42 {

namespace hl = ::htmlayout;

class input_page_host;
class scaled_input;

class scaled_input_editor : protected hl::event_handler {
public:
    scaled_input_editor(const input_page_host& host, const hl::element& root);
    ~scaled_input_editor() override;

    // Shows the input; none leaves the fields and reads nothing back.
    void show(const scaled_input* in);
    // Writes the fields into in; nothing while no input is shown.
    void read(scaled_input& in) const;
    // The change in operation needs a set point, and firmware 1.01 or later.
    void update_lim_change();
    // The field of a validation cause: 1 low, 2 high, from 3 the set points LL, L, H, HH.
    hl::element field_for(int cause) const;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const input_page_host& host_;
    bool shown_ = false;
    hl::element low_, high_;
    std::vector<hl::element> boxes_, values_;
    hl::element lim_change_;
};

} // namespace kit::family42
