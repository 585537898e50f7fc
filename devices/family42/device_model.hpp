#pragma once
// What the units of a КОРДА-42 configuration ask of the device that holds them.

#include "common/unit.hpp"

#include <string>

class device;

namespace kit::family42 {

class modif;
class general;
class input_modules;
class calc_inputs;
class output_modules;
class regulator_list;
class trend_list;
class cyclogram;
struct profile;

// What the inputs ask of the device that holds them.
class input_host {
public:
    virtual ~input_host() = default;

    virtual input_modules const& inps() const = 0;
    virtual input_modules& inps() = 0;
};

// The device under validation as the holder of its inputs; std::bad_cast for another device.
input_host const& inputs_of(unit::validator const& v);

class device_model : public input_host {
public:
    // The layout of the controller type this configuration is for.
    virtual family42::profile const& profile() const = 0;

    virtual modif const& mod() const = 0;
    input_modules const& inps() const override = 0;
    input_modules& inps() override = 0;
    virtual calc_inputs const& calcs() const = 0;
    virtual calc_inputs& calcs() = 0;

    virtual output_modules const& outs() const = 0;
    virtual output_modules& outs() = 0;
    virtual general const& gen() const = 0;

    virtual regulator_list const& regs() const = 0;
    virtual regulator_list& regs() = 0;
    virtual trend_list const& trends() const = 0;
    virtual trend_list& trends() = 0;
    virtual cyclogram const& cycle() const = 0;
    virtual cyclogram& cycle() = 0;
    // The timers, where the controller has them: how many, and whether timer `i` is on.
    virtual unsigned timer_count() const { return 0; }
    virtual bool timer_enabled(unsigned) const { return false; }
    // Mounted in a cabinet, without a front panel: no passwords, indicator or interface groups.
    bool in_cabinet() const;

    // Each takes its part of the configuration and rebuilds the units that follow from it.
    virtual void set_mod(modif const& m) = 0;
    virtual void set_gen(general const& g) = 0;
};

// The device under validation; std::bad_cast for another kind of device.
device_model const& model_of(unit::validator const& v);
// The family side of a device; std::bad_cast for another kind of device.
device_model& model_of(::device& d);
device_model const& model_of(::device const& d);
// The device of an exchange; std::bad_cast when the protocol has none of this family.
device_model const& model_of(protocol const& p);

} // namespace kit::family42
