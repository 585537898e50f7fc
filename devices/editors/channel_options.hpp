#pragma once
// Choice lists of channels: the inputs and analog outputs of a device, and the units of
// measurement a channel may take.

#include "platform/dom/element.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

class calc_input;
class channel;
class extern_chan;
class input;
class model_device;
class output;

// A group of channels starts with its caption.
void append_group_caption(const hl::element& list, const wchar_t* title);

// Filters of the input lists.
// A discrete input, or a current input carrying a discrete one.
bool is_dsc_input(input const& in);
// Neither discrete nor carrying a discrete input, and no analog output.
bool is_analog_input(input const& in);

bool is_hand_calc(calc_input const& c);
// Hand-entered with constants that are a list only.
bool is_list_hand_calc(calc_input const& c);
bool is_enabled_pwm_output(output const& o);
bool is_enabled_dsc_extern(extern_chan const& e);
bool is_enabled_analog_extern(extern_chan const& e);

using input_filter = std::function<bool(input const&)>;
using calc_filter = std::function<bool(calc_input const&)>;
using extern_filter = std::function<bool(extern_chan const&)>;
using output_filter = std::function<bool(output const&)>;
using reg_filter = std::function<bool(unsigned)>;

// "Входы": every input of every board but the analog outputs, keyed by channel + offset.
void add_input_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                       const input_filter& filter = {});
// Whether the module numbers any calculated channel.
bool has_calc_channels();
// "Расчетные каналы": without a filter the tables are left out; with one, the filter alone decides.
void add_calc_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                      const calc_filter& filter = {});
// "Внешние каналы": every external channel the filter takes.
void add_extern_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                        const extern_filter& filter = {});
// "Выходы": without a filter the enabled outputs other than "ШИМ"; with one, the filter alone decides.
void add_output_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                        const output_filter& filter = {});
// "Регуляторы": the regulators that can lead a cascade (even numbers), enabled ones only when asked.
void add_reg_options(const hl::element& list, model_device const& dev, int offset, bool only_enabled,
                     const reg_filter& filter = {});
// Selects the channel in the list, or shows its name when the list has no option for it.
void set_channel_select(const hl::element& list, const channel& ch);

// "Аналоговые выходы": the inputs working as analog outputs, keyed by channel + 1.
void add_aout_options(const hl::element& list, model_device const& dev);

// The units the channels 0-53 of the device use, each once, appended after those in units.
void collect_used_meas(model_device const& dev, std::vector<std::wstring>& units);
// The dropdown's popup lists the preset units and then those the device uses.
void fill_meas_options(const hl::element& dropdown, model_device const& dev);

} // namespace kit
