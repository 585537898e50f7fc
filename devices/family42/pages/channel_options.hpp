#pragma once
// Choice lists of the channels of a КОРДА-42 configuration: groups of options, each option's
// value a channel number plus the caller's offset; and the filters the pages pass to them.

#include "platform/dom/element.hpp"

#include <functional>

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;
class input;
class calc_input;
class output;
class regulator;

using input_filter = std::function<bool(input const&)>;
using output_filter = std::function<bool(output const&)>;
using calc_filter = std::function<bool(calc_input const&)>;
using regulator_filter = std::function<bool(regulator const&)>;

// An input that carries no discrete signal.
bool is_analog_channel(input const& in);
// A contact input, or an analog input emulating one.
bool is_dsc_channel(input const& in);
// An analog input that measures (not an analog output).
bool is_analog_input(input const& in);
// Anything but an analog output channel of kind "aout".
bool is_not_aout_kind(input const& in);
// An enabled "ШИМ" output.
bool is_pwm_output(output const& o);
// An enabled regulator, but not loop 3 or 4 while the loop two below it is a cascade.
bool is_reg_enabled(regulator const& r, device_model const& dev);

// "Входы": the inputs of both modules but the analog outputs and the fillers.
void add_input_options(const hl::element& list, device_model const& dev, int offset, const input_filter& filter = {});
// "Выходы": without a filter the enabled outputs other than "ШИМ"; with one, the filter alone decides.
void add_output_options(int offset, const output_filter& filter, const hl::element& list, device_model const& dev);
// "Расчетные каналы": the six calculated channels the filter takes.
void add_calc_options(const hl::element& list, device_model const& dev, int offset, const calc_filter& filter = {});
// "Таймеры": every timer of the controller, valued channel + 1.
void add_timer_options(const hl::element& list, device_model const& dev);
// "Регуляторы": the regulators is_reg_enabled takes, and of those the ones the filter takes.
void add_regulator_options(const hl::element& list, device_model const& dev, int offset,
                           const regulator_filter& filter = {});
// "Аналоговые выходы": the inputs working as analog outputs, valued channel + 1.
void add_analog_output_options(const hl::element& list, device_model const& dev);

} // namespace kit::family42
