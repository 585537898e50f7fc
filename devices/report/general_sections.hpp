#pragma once
// Report sections of the general settings and of the network settings with the external devices.

#include "model/control_device.hpp"
#include "report/report.hpp"

#include <ostream>
#include <string>

namespace kit {

class network_settings;
class extern_device;
class general;

void export_general(std::ostream& out, control_device const& dev, general const& g);
// The shift start (tens of minutes from noon of the previous day) as "-hh:mm", " 00:00" or "+hh:mm".
std::wstring shift_start_str(int v);

void export_network(std::ostream& out, network_settings const& net);
void export_extern_device(std::ostream& out, extern_device const& d);

// "Индикатор" of the general settings.
template <class General>
void export_light(std::ostream& out, General const& g, wchar_t const* light_delay_format)
{
    h2(out, L"Индикатор");
    row(out, L"Яркость: %d", g.light_level());
    row(out, light_delay_format, g.light_delay());
}

// "Смена" and "Индикатор" of the general settings of either family; the families count the
// backlight delay in their own unit.
template <class General>
void export_shift_and_light(std::ostream& out, General const& g, wchar_t const* light_delay_format)
{
    h2(out, L"Смена");
    row(out, L"Время начала смены: %s", shift_start_str(g.shift_start()));
    row(out, L"Продолжительность смены: %d часов", g.shift_len());
    export_light(out, g, light_delay_format);
}

} // namespace kit
