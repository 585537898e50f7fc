#pragma once
// Sections of the КОРДА-53 configuration report, one writer per unit of the device.

#include "family53/family_device.hpp"

#include <ostream>
#include <string>

namespace kit::family53 {

class general;
class input;
class analog_input;
class discrete_input;
class pulse_input;
class scaled_input;
class calc_input;
class output;
class analog_output;
class extern_chan;
class regulator;
class timer;
class trend;

void export_modif(std::ostream& out, family_device const& dev);
void export_network(std::ostream& out, family_device const& dev);
void export_general(std::ostream& out, family_device const& dev);
void export_inputs(std::ostream& out, family_device const& dev);
void export_outputs(std::ostream& out, family_device const& dev);
void export_calcs(std::ostream& out, family_device const& dev);
void export_extern_chans(std::ostream& out, family_device const& dev);
void export_net_params(std::ostream& out, family_device const& dev);
void export_cyclogram(std::ostream& out, family_device const& dev);
void export_regulators(std::ostream& out, family_device const& dev);
void export_timers(std::ostream& out, family_device const& dev);
void export_trends(std::ostream& out, family_device const& dev);
void export_ifaces(std::ostream& out, family_device const& dev);
void export_mschs(std::ostream& out, family_device const& dev);

// The global name of channel n.
std::wstring chan_name(int n);

// The caption of an input or calculated channel and, when it is in use, its common rows; false
// for a channel not in use.
bool export_channel_common(std::ostream& out, family_device const& dev, input const& in);
// "Уставки" and the list of the four set points.
void export_limits(std::ostream& out, scaled_input const& in);
void export_analog_input(std::ostream& out, family_device const& dev, analog_input const& a);
void export_discrete_input(std::ostream& out, discrete_input const& d);
void export_pulse_input(std::ostream& out, pulse_input const& p);
void export_output(std::ostream& out, output const& o);
void export_analog_output(std::ostream& out, analog_output const& ao);
void export_extern_chan(std::ostream& out, family_device const& dev, extern_chan const& c);

// The unit of measure with index i; empty beyond the table.
std::wstring eu_str(family_device const& dev, unsigned i);
// The calibration caption of the input's type; empty for a type without one.
std::wstring calibr_str(analog_input const& a);
// The IP device `index` of the bus, or the error the firmware or the index gives.
std::wstring ip_device_str(family_device const& dev, unsigned index);
// A bus device number, or the IP device of a number from extern_chan::DEVNUM_IP on.
std::wstring extern_device_str(family_device const& dev, unsigned devnum);

// The special-algorithm caption of a regulator with its coefficients.
std::wstring export_regulator_coeffs(regulator const& r);

} // namespace kit::family53
