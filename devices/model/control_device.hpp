#pragma once
// The device as the control model sees it. A module's device class implements this beside
// `device`: the units find it from a protocol's or a validator's device.

#include "model/modif.hpp"
#include "model/profile.hpp"
#include "common/unit.hpp"

#include <cstdint>
#include <string>

class device;
class protocol;

namespace kit {

class commands;
class cyclogram;
class regulator_list;
class trend_list;
class trend_groups;
class msch_list;

class control_device {
public:
    virtual ~control_device() = default;

    // Firmware version of the configuration; every firmware-dependent layout tests it.
    virtual modif::version const& version() const = 0;
    // The module's addresses, numbers and firmware rule.
    virtual channel_profile const& profile() const = 0;

    virtual commands const& cmds() const = 0;
    virtual cyclogram const& cycle() const = 0;
    virtual regulator_list const& regs() const = 0;
    virtual trend_list const& trends() const = 0;
    virtual trend_groups const& trend_group() const = 0;
    virtual msch_list const& mschs() const = 0;
    // Large mimic schemes: half as many schemes with twice as many elements; the general
    // settings' flag.
    virtual bool is_double_msch() const = 0;

    // What the control model asks of the channel model, by channel number.
    // Existence, activity, output kind and the set points of `mask`, recorded with `owner` as source.
    virtual bool check_channel(unit const& owner, unit::validator& v, int chan, int cause, std::wstring const& prefix,
                               unit::validator::record::type_t type, std::uint16_t mask = 0) const = 0;
    virtual std::wstring channel_name(int chan) const = 0;
    // A discrete signal: discrete input, current input with a discrete part, discrete external
    // channel, output or stage.
    virtual bool is_dsc(int chan) const = 0;
    // A discrete external channel configured as an output.
    virtual bool is_ext_out(int chan) const = 0;
    // The input of the channel works as an analog output.
    virtual bool is_aout(int chan) const = 0;
    // The input of the channel is discrete (a discrete input or a current input carrying one).
    virtual bool is_dsc_input(int chan) const = 0;
    // The input's "Самоотключение от опроса" flag.
    virtual bool is_self(int chan) const = 0;
    // calc_type_definition value of a calculated channel; -1 for any other channel.
    virtual int calc_type(int chan) const = 0;
    // A manual-input calculated channel restricted to its constant list.
    virtual bool is_calc_list(int chan) const = 0;
    // Longest title and longest value text of that list (0 unless restricted).
    virtual unsigned calc_max_name(int chan) const = 0;
    virtual unsigned calc_max_val_len(int chan) const = 0;
    // analog_input_definition value of an analog input; -1 for any other channel.
    virtual int analog_type(int chan) const = 0;
    // An analog input that carries a discrete channel.
    virtual bool has_dsc(int chan) const = 0;
    // curr_calibr_definition value of an analog input; -1 for any other channel.
    virtual int curr_calibr(int chan) const = 0;
    // The scale of a scaled input (analog or calculated); false for any other channel.
    virtual bool scaled_range(int chan, float& low, float& high) const = 0;
    // extern_chan_type_definition value of an external channel; -1 for any other channel.
    virtual int extern_type(int chan) const = 0;
    // An external channel that has set points of its own.
    virtual bool extern_self_lim(int chan) const = 0;
    // The scale of an external channel; false for any other channel.
    virtual bool extern_range(int chan, float& low, float& high) const = 0;
    // At least one output is enabled.
    virtual bool has_active_out() const = 0;
    // Output n (0-63): out_type_definition value, inversion, and whether its switch-on
    // formula or algorithm has text.
    virtual unsigned out_type(unsigned n) const = 0;
    virtual bool out_invers(unsigned n) const = 0;
    virtual bool out_has_formula(unsigned n) const = 0;

    // The signal lamps a command switches, the sound last; none on a device without lamps.
    struct lamp_state {
        std::wstring name;
        bool sound = false;
        bool enabled = false;
        // Each priority in use.
        bool priors[3] = {};
    };
    virtual unsigned lamp_count() const { return 0; }
    virtual lamp_state lamp_at(unsigned) const { return {}; }

    // Firmware-dependent helpers shared by the units.
    // The firmware takes the second addresses of the module's rule.
    bool is_new_firmware() const { return profile().newer(version()); }
    // The address of an area for this device's firmware.
    unsigned addr(area const& a) const { return a.addr(is_new_firmware()); }
    bool at_least(modif::version const& v) const { return !(version() < v); }
    // Added to a gauge's width to get its height.
    unsigned gauge_extra_height() const { return version() < profile().element_layouts_from ? 20 : 0; }
};

// The control side of a device; std::bad_cast when it has none.
control_device const& control_of(device const& dev);
// The device a protocol exchanges with; std::bad_cast when there is none or it has no control side.
control_device const& control_of(protocol const& p);

} // namespace kit
