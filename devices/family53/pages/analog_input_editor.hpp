#pragma once
// The analog block of the inputs page: kind, calibration, ADC period, scale, break detection,
// correction coefficients, square-root scale, tolerance, set points, hysteresis and filtering, and
// the switch by which a current input works as a discrete one.

#include "editors/scaled_input_editor.hpp"
#include "family53/pages/discrete_input_editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit::family53 {

namespace hl = ::htmlayout;

class analog_input;
class family_device;

class analog_input_editor : protected hl::event_handler {
public:
    analog_input_editor(family_device& dev, const hl::element& root);
    ~analog_input_editor() override;

    // Shows the input; none hides the block.
    void show(const analog_input* in);
    // A copy of the model's input of the channel shown with the block's settings; none when that
    // input is no analog one. The model's refusals pass to the caller.
    std::unique_ptr<analog_input> read() const;
    // The scale part's field of the cause, else 8 m, 9 n, 10 filter time, 11 and 12 the tolerances,
    // 13 the hysteresis; null for other causes.
    hl::element field_for(int cause) const;
    void update_states();
    // The model's input of the channel shown as an analog input; null when it is none.
    const analog_input* input() const;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The calibration list of a kind; false for a kind without one.
    bool fill_calibrations(int type);
    // A range chosen away from 4-20 mA leaves the input no margins, as its document keeps none.
    void drop_margins_off_4_20();
    void set_titles();

    family_device& dev_;
    int code_ = -1;
    discrete_input_editor discrete_;
    scaled_input_editor scaled_;
    hl::element nav_, analog_, discr_, enabled_, type_, dsc_, oversize_low_, oversize_high_, oversize_set_,
        oversize_unit_, calibr_, calibr_block_, adc_, adc_block_, break_, m_, n_, square_, filter_, filter_time_,
        hyster_, hyster_value_;
};

} // namespace kit::family53
