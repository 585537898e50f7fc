#pragma once
// One number naming any channel of a КОРДА-53 controller; negative for none.

#include "family53/profile.hpp"
#include "common/unit.hpp"

#include <string>

namespace kit::family53 {

class family_device;
class input;
class scaled_input;
class calc_input;
class extern_chan;
class output;
class analog_output;
class regulator;
class timer;
class cyclogram;

class channel {
public:
    channel(int number = -1) : number_(number) {}
    explicit channel(input const& i);
    explicit channel(calc_input const& c);
    explicit channel(extern_chan const& e);
    explicit channel(output const& o);
    explicit channel(analog_output const& a);
    explicit channel(regulator const& r);
    explicit channel(timer const& t);
    explicit channel(cyclogram const&);

    int number() const { return number_; }
    friend bool operator==(channel, channel) = default;

    static channel as_inp(unsigned module, unsigned input);
    // The module numbered as the controller's display counts it.
    static channel as_disp_inp(unsigned module, unsigned input);
    static channel as_calc(unsigned n);
    static channel as_extrn(unsigned n);
    static channel as_out(unsigned module, unsigned output);
    static channel as_tmr(unsigned n);
    static channel as_aout(unsigned module, unsigned output);
    static channel as_reg(unsigned n);
    static channel as_cycl();
    static channel as_alg(unsigned n);
    static channel as_net(unsigned n);

    bool is_out() const { return codes().outputs.has(number_); }
    bool is_alg() const { return codes().algo_blocks.has(number_); }
    bool is_net() const { return codes().nets.has(number_); }

    input const* inp(family_device const& d) const;
    input* inp(family_device& d) const;
    calc_input const* calc(family_device const& d) const;
    calc_input* calc(family_device& d) const;
    scaled_input const* scaled(family_device const& d) const;
    scaled_input* scaled(family_device& d) const;
    extern_chan const* extrn(family_device const& d) const;
    extern_chan* extrn(family_device& d) const;
    output const* out(family_device const& d) const;
    output* out(family_device& d) const;
    analog_output const* aout(family_device const& d) const;
    analog_output* aout(family_device& d) const;
    regulator const* reg(family_device const& d) const;
    regulator* reg(family_device& d) const;
    timer const* tmr(family_device const& d) const;
    timer* tmr(family_device& d) const;
    cyclogram const* cycl(family_device const& d) const;
    cyclogram* cycl(family_device& d) const;

    bool is_exists(family_device const& d) const;
    bool is_enabled(family_device const& d) const;
    bool is_dsc(family_device const& d) const;
    // The name of the channel found in the device; empty when there is none.
    std::wstring name(family_device const& d) const;
    // The name from the number alone: "нет" for none, empty past the map.
    std::wstring global_name() const;

    // Validates a reference of `owner` to this channel; `limits` is 255 for an output that must be PWM,
    // or the mask of the set points a scaled input must have enabled.
    bool check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
               unit::validator::record::type_t type, unsigned char limits) const;

    // The code map of the channel numbers: the module's.
    static code_map const& codes() { return module_profile().codes; }

private:
    // Module and index of an input or output number.
    bool split_inp(unsigned& module, unsigned& index) const;
    bool split_out(unsigned& module, unsigned& index) const;
    bool split_aout(unsigned& module, unsigned& index) const;

    int number_;
};

// A channel number in the older numbering of controllers below the layout's middle gate, and back;
// unchanged from the gate on and on layouts without it. An output out of use there has no code:
// `no_old_code`, which reads back as itself.
inline constexpr unsigned no_old_code = ~0u;
unsigned to_old_chan(unsigned chan, family_device const& d);
unsigned from_old_chan(unsigned code, family_device const& d);
// A code of the older numbering of the profile as the configuration numbers it, whatever the firmware.
unsigned from_old_code(unsigned code, family_profile const& prof);

// The block name of algorithm block n: "Алг " and n + 1, "Алг РЕЗ" for the last block.
std::wstring algo_block_name(unsigned n);

} // namespace kit::family53
