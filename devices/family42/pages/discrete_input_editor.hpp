#pragma once
// The fields of a КОРДА-42 contact input: contact type, input type, set-point text and the
// motor-hours counter; also the emulated contact input of an analog one.

#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit::family42 {

namespace hl = ::htmlayout;

class discrete_input;

class discrete_input_editor : protected hl::event_handler {
public:
    explicit discrete_input_editor(const hl::element& root);
    ~discrete_input_editor() override;

    // Shows the input; none hides the fieldset.
    void show(const discrete_input* in);
    // A new input from the fields; none while no input is shown. The set-point text may be refused.
    std::unique_ptr<discrete_input> read() const;
    // The buttons КН1..КН4 carry no alarm, set-point text, motor hours or unit; an input
    // switched off has none of them enabled.
    void update_states();
    // The same greying alone, for an analog input that emulates a contact input.
    void enable_by_role();
    // The field of a validation cause: 1 the motor-hours box.
    hl::element field_for(int cause) const;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    bool shown_ = false;
    hl::element discr_, type_, nz_, limit_val_, moto_, butt_, dsc_, is_analog_out_, alarm_field_, eu_, unit_, active_;
};

} // namespace kit::family42
