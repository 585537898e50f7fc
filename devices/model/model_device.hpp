#pragma once
// The device as the channel model sees it. A module's device class implements this beside
// `device`; the model reaches it from a protocol's or a validator's device by a checked cast.

#include "model/profile.hpp"

#include <string>
#include <vector>

class device;
class protocol;
class unit;

namespace kit {

class input_modules;
class calc_inputs;
class extern_chans;
class extern_devices;
class outputs;
class modif;
struct formula_slot;

class model_device {
public:
    virtual ~model_device() = default;

    virtual input_modules& inps() = 0;
    virtual input_modules const& inps() const = 0;
    virtual calc_inputs& calcs() = 0;
    virtual calc_inputs const& calcs() const = 0;
    virtual extern_chans& exts() = 0;
    virtual extern_chans const& exts() const = 0;
    virtual outputs& outs() = 0;
    virtual outputs const& outs() const = 0;
    virtual modif const& mod() const = 0;
    virtual channel_profile const& profile() const = 0;

    // What the channel model asks of the control model.
    // Regulator i (a unit with its display name) and its settings; null beyond the list.
    virtual unit const* reg(unsigned i) const = 0;
    virtual bool is_reg_enabled(unsigned i) const = 0;
    // regulator_out_type_definition value: 0 current output.
    virtual unsigned reg_out_type(unsigned i) const = 0;
    // Channel number + 1 of the analog output regulator i drives, 0 when none.
    virtual unsigned reg_aout(unsigned i) const = 0;
    // Stage i of the cyclogram; null beyond the list.
    virtual unit const* stage(unsigned i) const = 0;
    virtual bool is_stage_enabled(unsigned i) const = 0;
    // general::sound_chan: channel number + 1 of the output doubling the buzzer, 0 when none.
    virtual unsigned sound_chan() const = 0;
    // Protocol type of the lower-level network master (1 korbus, 2 Modbus).
    virtual unsigned master_type() const = 0;
    virtual extern_devices const& ext_devs() const = 0;
    // True when an enabled command has output `number` as its output event.
    virtual bool out_in_cmd(unsigned number) const = 0;
    // Where each channel's bits lie in the image of an output formula; the shared layout of the
    // input modules, external channels, outputs and network unless the device has its own.
    virtual std::vector<formula_slot> formula_slots() const;

    // The firmware of the modification decides the "new" addresses.
    bool is_new_firmware() const;
};

// The model side of a device; std::bad_cast when the device has none.
model_device const& model_of(device const& dev);
model_device& model_of(device& dev);
// The device a protocol exchanges with; std::bad_cast when it has none or no model side.
model_device& model_of(protocol& p);

} // namespace kit
