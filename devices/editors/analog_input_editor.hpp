#pragma once
// What is particular to analog inputs: sensor type, calibration, precision, filter, break
// detection, the correction coefficients and their dialog, the scale tolerance of 4-20 mA
// inputs, hysteresis, the value outside the scale, a current input emulating a discrete one,
// and inputs working as analog outputs (source channel, Km and Kn, and where the page has them
// the valve sensitivity and the leak check of the output line).

#include "common/unit.hpp"
#include "editors/coeff_editor.hpp"
#include "editors/discrete_input_editor.hpp"
#include "editors/scaled_input_editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <map>
#include <memory>
#include <utility>

namespace kit {

namespace hl = ::htmlayout;

class analog_input;
class input;
class model_device;

class analog_input_editor : protected hl::event_handler {
public:
    analog_input_editor(model_device& dev, const hl::element& root);
    ~analog_input_editor() override;

    // Shows the input when it is an analog one; none hides the analog block.
    void show(const input* in);
    // A new analog input from the model's input of the shown channel and the fields; none
    // when that input is no analog input. The model's errors pass to the caller.
    std::unique_ptr<input> read() const;
    // The source channels of analog outputs, refilled from the device.
    void fill_aout_channels();
    // The field of a validation record; null when none.
    hl::element field_for(const unit::validator::record& r) const;
    void update_states();
    // Runs the coefficient dialog over the page and takes its m and n into the fields.
    void edit_coefficients();
    // The scale tolerances stay on the page, filled and read back, but are never shown.
    void hide_tolerances();
    // A universal input offers only the types below first (the pneumatic and discrete kinds
    // never).
    void offer_types_below(int first) { first_fixed_type_ = first; }
    // The fields of other types are hidden, not greyed: the discrete emulation and the scale
    // tolerances shown for current inputs only, the square scale for current, voltage and
    // pneumatic inputs.
    void hide_fields_of_other_types() { hides_other_types_ = true; }
    // The list entry of the shown input is named by the input's own name.
    void name_entries_by_name() { own_names_ = true; }

    coeff_editor& coefficients() { return coeff_; }

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const analog_input* shown_input() const;
    void set_titles();
    // The calibration list of a type; false for a type without one.
    bool fill_calibrations(int type);
    // A range chosen away from 4-20 mA leaves the input no margins, as its document keeps none.
    void drop_margins_off_4_20();
    // A kind chosen without a square scale leaves the input none, as its document keeps none.
    void drop_square_off_scales();
    // The leak check is shown only for the firmware that exchanges it.
    void show_leak_rule();

    model_device& dev_;
    int channel_ = -1;
    discrete_input_editor discrete_;
    scaled_input_editor scaled_;
    coeff_editor coeff_;
    hl::element analog_, discr_, nav_, enabled_, type_, dsc_, oversize_low_, oversize_high_, oversize_set_, calibr_,
        break_, m_, n_, square_, calc_coeffs_, filter_, filter_time_, hyster_, hyster_value_, sc_lim_out_, precision_,
        aout_, chan_, km_, kn_, sensitive_, leak_, inp_set_, ebl_div_;
    // The type shown, and the precision each input held under each type it left.
    int type_shown_ = -1;
    std::map<std::pair<int, int>, int> precisions_;
    int first_fixed_type_ = 5;
    bool hides_other_types_ = false;
    bool own_names_ = false;
};

} // namespace kit
