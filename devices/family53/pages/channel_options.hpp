#pragma once
// Channel choice lists of the КОРДА-53 pages, group by group: each group starts with its
// caption, and an option's value is the channel's number plus the offset the list takes (1 for
// lists whose 0 is "нет"). The timer, analog-output and cyclogram groups always add 1.

#include "platform/dom/element.hpp"

#include <functional>

namespace kit::family53 {

namespace hl = ::htmlayout;

class channel;
class family_device;
class input;
class calc_input;
class extern_chan;
class output;
class regulator;

using input_filter = std::function<bool(const input&)>;
using calc_filter = std::function<bool(const calc_input&)>;
using extern_filter = std::function<bool(const extern_chan&)>;
using output_filter = std::function<bool(const output&)>;
using regulator_filter = std::function<bool(const regulator&)>;

// A discrete input, or a current input carrying a discrete one.
bool is_dsc_input(const input& in);
bool is_analog_input(const input& in);
bool is_discrete_extern(const extern_chan& e);
bool is_analog_extern(const extern_chan& e);
// The external channels are read over a Modbus bus, so no list offers them.
bool externs_on_modbus(const family_device& dev);

// A given filter alone decides which channels a group lists.
// "Входы": every input of the fifteen input modules.
void add_input_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                       const input_filter& filter = {});
// "Расчетные каналы": without a filter the tables are left out.
void add_calc_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                      const calc_filter& filter = {});
// "Внешние каналы": those in use; no group at all while the expansion bus runs Modbus.
void add_extern_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                        const extern_filter& filter = {});
// "Регуляторы": the second loop of a cascade is left out, and with only_enabled those not in use.
void add_regulator_options(const hl::element& list, const family_device& dev, int offset, bool only_enabled,
                           const regulator_filter& filter = {});
// "Таймеры" and "Аналоговые выходы".
void add_timer_options(const hl::element& list, const family_device& dev);
void add_analog_output_options(const hl::element& list, const family_device& dev);
// "Выходы": without a filter those in use other than PWM outputs.
void add_output_options(const hl::element& list, const family_device& dev, int offset, bool two_columns,
                        const output_filter& filter = {});
// The cyclogram, "Циклограмма".
void add_cyclogram_option(const hl::element& list);

// Selects the channel in the list, or shows its name when the list does not offer it.
void set_channel_select(const hl::element& list, const channel& ch);

// The number field of a display position takes at most the positions of the display type
// chosen in the type list; its value is kept as it is.
void set_display_pos_range(const family_device& dev, const hl::element& type_list, const hl::element& field);

} // namespace kit::family53
