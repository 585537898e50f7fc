#pragma once
// Display names of the channel model's signals, shared by the classes' static `name` functions
// and by channel references that have no device at hand.

#include <string>

namespace kit {

// "Вход I01"... by module kind (0 internal, 1 buttons, 2 discrete, 3 external).
std::wstring input_name(unsigned mod_num, unsigned num, bool aout);
// The same by the module kind alone, never as an analog output.
std::wstring input_kind_name(unsigned mod_num, unsigned num);
std::wstring calc_input_name(unsigned n);
std::wstring extern_chan_name(unsigned n);
std::wstring output_name(unsigned n);
std::wstring regulator_name(unsigned n);
std::wstring cyclogram_name(unsigned n);
std::wstring extern_device_name(unsigned n);
// Algorithm block k of an algorithm of `count` blocks: "Алг 1" ... "Алг РЕЗ".
std::wstring algo_block_name(unsigned k, unsigned count);

} // namespace kit
