#pragma once
// Sections of the КОРДА-42 configuration report, one writer per unit of the device.

#include "family42/cyclogram.hpp"
#include "family42/device_model.hpp"

#include <ostream>
#include <string>

namespace kit::family42 {

class general;
class input;
class analog_input;
class discrete_input;
class scaled_input;
class calc_input;
class output;
class trend;
class regulator;

void export_modif(std::ostream& out, device_model const& dev);
void export_general(std::ostream& out, device_model const& dev);
void export_inputs(std::ostream& out, device_model const& dev);
void export_outputs(std::ostream& out, device_model const& dev);
void export_calcs(std::ostream& out, device_model const& dev);
void export_regulators(std::ostream& out, device_model const& dev);
void export_trends(std::ostream& out, device_model const& dev);
void export_cyclogram(std::ostream& out, device_model const& dev);

// The caption line of an input or calculated channel and, when it is active, its common rows;
// false for an inactive channel.
bool export_channel_common(std::ostream& out, device_model const& dev, input const& in);
void export_analog_input(std::ostream& out, device_model const& dev, analog_input const& a);
void export_discrete_input(std::ostream& out, device_model const& dev, discrete_input const& d);
// The rows of an analog input after its common ones, with the ADC period in milliseconds; the rows
// of a contact input.
void export_analog_details(std::ostream& out, analog_input const& a, unsigned adc_ms);
void export_discrete_details(std::ostream& out, discrete_input const& d);
void export_limits(std::ostream& out, device_model const& dev, scaled_input const& s);
void export_output(std::ostream& out, device_model const& dev, output const& o);
void export_calc_range(std::ostream& out, device_model const& dev, calc_input const& c);
void export_calc_formula(std::ostream& out, device_model const& dev, calc_input const& c);
void export_calc_task(std::ostream& out, device_model const& dev, calc_input const& c);
void export_trend(std::ostream& out, device_model const& dev, trend const& t);
// A regulator with its external loop; nothing for a regulator that is the external loop of another.
void export_regulator(std::ostream& out, device_model const& dev, regulator const& r);
void export_regulator_loop(std::ostream& out, device_model const& dev, regulator const& l);
void export_stage(std::ostream& out, device_model const& dev, cyclogram::stage const& s);
void export_stage_jumps(std::ostream& out, device_model const& dev, cyclogram::stage const& s);
void export_stage_map(std::ostream& out, device_model const& dev, cyclogram::stage const& s, unsigned m);

// "бесконечно", or the length in seconds and the stage that follows.
std::wstring stage_length_str(cyclogram::stage const& s, cyclogram const& c);
// What a point of type `type` does to the channel `code`; empty for a type its kind of channel lacks.
std::wstring point_action_str(unsigned type, int code, device_model const& dev);

// The calibration caption of the input's type; empty for an analog output.
std::wstring calibr_str(analog_input const& a);
// Unit of measure i: the fixed units, then the five of the general settings; empty beyond.
std::wstring eu_str(general const& g, unsigned i);

} // namespace kit::family42
