#pragma once
// Choice lists of channels: the inputs and analog outputs of a device, and the units of
// measurement a channel may take.

#include "platform/dom/element.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

class input;
class model_device;

// Filters of the input lists.
// A discrete input, or a current input carrying a discrete one.
bool is_dsc_input(input const& in);
// Neither discrete nor carrying a discrete input, and no analog output.
bool is_analog_input(input const& in);

using input_filter = std::function<bool(input const&)>;

// "Входы": every input of every board but the analog outputs, keyed by channel + offset.
void add_input_options(const hl::element& list, model_device const& dev, int offset, bool two_columns,
                       const input_filter& filter = {});
// "Аналоговые выходы": the inputs working as analog outputs, keyed by channel + 1.
void add_aout_options(const hl::element& list, model_device const& dev);

// The units the channels 0-53 of the device use, each once, appended after those in units.
void collect_used_meas(model_device const& dev, std::vector<std::wstring>& units);
// The dropdown's popup lists the preset units and then those the device uses.
void fill_meas_options(const hl::element& dropdown, model_device const& dev);

} // namespace ORDIK_MODULE_NS
