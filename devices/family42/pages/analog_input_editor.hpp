#pragma once
// The fields of a КОРДА-42 analog input: kind, calibration, ADC period, break detection,
// correction coefficients, quadratic scale, the output switch of an input/output channel and the
// emulated contact input; with the scale panel beside them.

#include "family42/pages/discrete_input_editor.hpp"
#include "family42/pages/scaled_input_editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit::family42 {

namespace hl = ::htmlayout;

class analog_input;
class input_page_host;

class analog_input_editor : protected hl::event_handler {
public:
    analog_input_editor(input_page_host& host, const hl::element& root);
    ~analog_input_editor() override;

    // Shows the input; none hides the analog fields.
    void show(const analog_input* in);
    // A new input of the shown place from the fields; none while the model has no analog input
    // there. The emulated contact input's set-point text may be refused.
    std::unique_ptr<analog_input> read() const;
    // Visibility and states of the fields from the chosen values; the list entry and the caption
    // follow the page.
    void update_view();
    // With the output switch on only that switch can be changed; otherwise "Активен" decides.
    void update_states();
    // The model's analog input at the shown place; null when none.
    const analog_input* input() const;
    // The field of a validation cause: the scale's, then 8 "m" and 9 "n".
    hl::element field_for(int cause) const;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The calibration list of a kind; other kinds keep the list as it is. False then.
    bool fill_calibrations(int kind);
    // The kind the type list holds, kind 0 for anything else.
    int chosen_kind() const;

    input_page_host& host_;
    int channel_ = -1;
    discrete_input_editor discrete_;
    scaled_input_editor scale_;
    hl::element nav_, analog_, discr_, enabled_, caption_, type_, dsc_;
    hl::element calibr_, adc_, break_, m_, n_, square_, is_analog_out_;
};

} // namespace kit::family42
