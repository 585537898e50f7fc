/*
 * Declares the functions that write the channel part of a device report to a caller's output
 * stream. Some take the whole model_device and stand for a section of the report. The others take
 * one channel or a part of its settings, with the device passed along where the declaration asks
 * for it.
 */
#pragma once
// Report sections of the channel model: modification, inputs, calculated channels, outputs and
// external channels.

#include "model/model_device.hpp"

#include <ostream>

namespace kit {

// Forward declarations are enough here, because the functions below take these types by reference
// only; a source file that reads their members needs the full definitions.
class input;
class analog_input;
class discrete_input;
class scaled_input;
class calc_input;
class output;
class extern_chan;

void export_modif(std::ostream& out, model_device const& dev);
void export_inputs(std::ostream& out, model_device const& dev);
void export_calcs(std::ostream& out, model_device const& dev);
void export_outputs(std::ostream& out, model_device const& dev);
void export_extern_chans(std::ostream& out, model_device const& dev);

bool export_input_header(std::ostream& out, model_device const& dev, input const& in);
void export_analog_input(std::ostream& out, model_device const& dev, analog_input const& in);
void export_discrete_input(std::ostream& out, discrete_input const& in);
void export_scaled_limits(std::ostream& out, model_device const& dev, scaled_input const& in);
void export_calc_params(std::ostream& out, model_device const& dev, calc_input const& c);
void export_calc_table(std::ostream& out, calc_input const& c);
void export_output(std::ostream& out, model_device const& dev, output const& o);
void export_extern_chan(std::ostream& out, model_device const& dev, extern_chan const& c);
void export_extern_analog(std::ostream& out, model_device const& dev, extern_chan const& c, bool modbus);

} // namespace kit
