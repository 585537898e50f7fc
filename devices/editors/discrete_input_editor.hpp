#pragma once
// The settings of a discrete input beyond the common ones: contacts or sensor type, button
// latching, the acknowledge button, the alarm kind and its set-point text, the on and off
// texts, the motor-hours flag, the delays and the self-disconnection flag. It also edits the
// discrete part of a current input that emulates a discrete one, on the same fields.

#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit {

namespace hl = ::htmlayout;

class discrete_input;
class model_device;

class discrete_input_editor : protected hl::event_handler {
public:
    discrete_input_editor(model_device& dev, const hl::element& root);
    ~discrete_input_editor() override;

    // Shows the input (a channel of its own, or the discrete part of an analog input); none
    // hides the discrete section.
    void show(const discrete_input* in);
    // A new input of the shown channel's kind from the fields; none while nothing is shown.
    // The common fields and the number are left to the common panel.
    std::unique_ptr<discrete_input> read() const;
    // "[name='moto']" for cause 1; null otherwise.
    hl::element field_for(int cause) const;
    // A module's own tooltips of the alarm kind, the latching button, the two delays and the
    // self-latching flag; a null text keeps the kit's.
    struct own_titles {
        const wchar_t* limit = nullptr;
        const wchar_t* tumbler = nullptr;
        const wchar_t* delay_on = nullptr;
        const wchar_t* delay_off = nullptr;
        const wchar_t* self = nullptr;
    };
    void set_own_titles(const own_titles& t);
    void update_states();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The device's discrete input at the shown channel; null when the channel is no discrete one.
    const discrete_input* real_input() const;

    model_device& dev_;
    bool bound_ = false;
    int channel_ = -1;
    hl::element discr_, type_, dsc_, meas_, alarm_, aout_, inp_set_, ebl_div_;
    hl::element nz_, limit_, limit_val_, moto_, butt_, sensor_type_, on_text_, off_text_, nz_sensor_div_, tumbler_,
        delay_on_, delay_off_, self_;
};

} // namespace kit
