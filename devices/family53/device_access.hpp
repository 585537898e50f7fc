#pragma once
// What the regulators, the cyclogram and the mimic schemes ask of the device's channels, by
// channel number (not + 1).

#include "family53/family_device.hpp"
#include "family53/output_modules.hpp"
#include "common/unit.hpp"

#include <string>

namespace kit::family53 {

struct chan_scale {
    float low = 0;
    float high = 0;
};

// The common check of a channel reference; `limits` 255 asks for a PWM output.
bool check_chan(family_device const& dev, unit const& owner, unit::validator& v, int chan, int cause,
                std::wstring const& prefix, unit::validator::record::type_t type, unsigned limits = 0);
std::wstring chan_name(family_device const& dev, int chan);
bool chan_is_dsc(family_device const& dev, int chan);
// An input of an input module (not a calculated or an external channel).
bool chan_is_input(family_device const& dev, int chan);
// The scale of a scaled input (analog or calculated).
bool chan_scaled(family_device const& dev, int chan, chan_scale& out);
// extern_chan_type_definition value of an external channel (0 analog, 1 discrete, 2 output), or -1.
int extern_type(family_device const& dev, int chan);
bool extern_scale(family_device const& dev, int chan, chan_scale& out);
// out_type_definition value of an existing output, or -1.
int output_type(family_device const& dev, int chan);
// analog_input_definition value of an analog input, or -1.
int analog_type(family_device const& dev, int chan);
// A discrete input, or a current input with a discrete part.
bool is_discrete_input(family_device const& dev, int chan);
// curr_calibr_definition value of a current input, or -1.
int curr_calibr(family_device const& dev, int chan);
// Channel number + 1 of the discrete output that doubles the piezo sounder, 0 for none.
unsigned sound_chan(family_device const& dev);
// The boards give the loops current outputs; the outputs include a PWM output.
bool has_current_outs(family_device const& dev);
bool has_pwm_out(family_device const& dev);

// analog_input_definition value of the current inputs.
inline constexpr int CURRENT_INPUT = 3;

} // namespace kit::family53
