#pragma once
// Choice lists of КОРДА-53 channels: one group per kind, a caption and then one option per
// channel, the option's value the channel code plus the caller's offset.

#include "platform/dom/element.hpp"

#include <functional>

namespace ORDIK_MODULE_NS::family53 {

namespace hl = ::htmlayout;

class family_device;
class input;
class calc_input;
class extern_chan;
class output;

using input_filter = std::function<bool(input const&)>;
using calc_filter = std::function<bool(calc_input const&)>;
using extern_filter = std::function<bool(extern_chan const&)>;
using output_filter = std::function<bool(output const&)>;

// A discrete input, or an analog input working as a discrete one.
bool is_dsc_input(input const& in);
bool is_analog_input(input const& in);
bool is_discrete_extern(extern_chan const& e);
bool is_analog_extern(extern_chan const& e);
// The external channels are read over a Modbus bus, so none of them is offered.
bool externs_on_modbus(family_device const& dev);

// "Входы": every input of every module; a filter decides which.
void add_input_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                       const input_filter& filter = {});
// "Расчетные каналы": without a filter the tables are left out.
void add_calc_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                      const calc_filter& filter = {});
// "Внешние каналы": those in use that the filter takes; nothing at all on a Modbus bus.
void add_extern_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                        const extern_filter& filter = {});
// "Выходы": without a filter the outputs in use other than "ШИМ".
void add_output_options(const hl::element& list, family_device const& dev, int offset, bool two_columns,
                        const output_filter& filter = {});
// "Таймеры": every timer, valued code + 1.
void add_timer_options(const hl::element& list, family_device const& dev);

} // namespace ORDIK_MODULE_NS::family53
