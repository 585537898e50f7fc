#pragma once
// The block of a pulse input: its scale part, frequency, running total with its set point and
// forced reset channel, and filtering.

#include "editors/scaled_input_editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class pulse_input;

class pulse_input_editor : protected hl::event_handler {
public:
    pulse_input_editor(family_device& dev, const hl::element& root);
    ~pulse_input_editor() override;

    // Shows the input; none hides the block.
    void show(const pulse_input* in);
    // A new pulse input from the block while the channel shown is one; none otherwise. The common
    // fields and the place are left to the common panel.
    std::unique_ptr<pulse_input> read() const;
    // The scale part's field of the cause, else 8 frequency, 9 set point, 10 filtering, 11 reset
    // channel; the field found takes the focus. Null for other causes.
    hl::element field_for(int cause) const;
    void update_states();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const pulse_input* shown_input() const;

    family_device& dev_;
    int code_ = -1;
    scaled_input_editor scaled_;
    hl::element pulse_, enabled_, type_, freq_, lim_, clear_chan_, total_, filter_, filter_time_;
};

} // namespace kit::family53
