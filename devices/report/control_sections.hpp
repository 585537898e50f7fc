#pragma once
// Report sections of the control model: regulators, commands, cyclogram, trends and trend groups.

#include "model/control_device.hpp"
#include "common/timestamp.hpp"

#include <bitset>
#include <ostream>
#include <string>

namespace kit {

class command;
class stage;
class regulator;
class trend;
class trend_group;

// The 12 colours of trend lines and scheme trends: shown name and 0xRRGGBB value.
struct palette_entry {
    wchar_t const* name;
    unsigned rgb;
};
inline constexpr unsigned PALETTE_SIZE = 12;
extern palette_entry const palette[PALETTE_SIZE];

void export_commands(std::ostream& out, control_device const& dev);
void export_command(std::ostream& out, command const& c);
void export_limits(std::ostream& out, command const& c);
// "Пн, Ср" of the set bits, Monday first.
std::wstring days_str(std::bitset<7> const& days);
// "Команда: 005 " of a command number, "Нет" for 0.
std::wstring command_ref_text(unsigned n);

void export_cycle(std::ostream& out, control_device const& dev);
void export_stage(std::ostream& out, stage const& s);
void export_stage_points(std::ostream& out, stage const& s);
// "Стадия: 3 " of a stage number, "Нет" for 0.
std::wstring stage_ref_text(unsigned n);
std::wstring point_command_text(unsigned n);

void export_regulators(std::ostream& out, control_device const& dev);
void export_regulator(std::ostream& out, control_device const& dev, regulator const& r);
void export_regulator_loop(std::ostream& out, control_device const& dev, regulator const& x);
std::wstring export_regulator_coeffs(regulator const& r);

void export_trends(std::ostream& out, control_device const& dev);
void export_trend(std::ostream& out, control_device const& dev, trend const& t);
void export_trend_groups(std::ostream& out, control_device const& dev);
void export_trend_group(std::ostream& out, control_device const& dev, trend_group const& g);
// The name, then a blank and the position text in double quotes when there is one.
std::wstring quoted_caption(std::wstring const& name, std::wstring const& pos);

// The name of channel id n as the report shows it ("нет" for none or out of range).
std::wstring chan_name(int n);

} // namespace kit
