#pragma once
// Report sections of the general settings and of the network settings with the external devices.

#include "model/control_device.hpp"

#include <ostream>
#include <string>

namespace ORDIK_MODULE_NS {

class network_settings;
class extern_device;

void export_general(std::ostream& out, control_device const& dev);
// The shift start (tens of minutes from noon of the previous day) as "-hh:mm", " 00:00" or "+hh:mm".
std::wstring shift_start_str(int v);

void export_network(std::ostream& out, network_settings const& net);
void export_extern_device(std::ostream& out, extern_device const& d);

} // namespace ORDIK_MODULE_NS
