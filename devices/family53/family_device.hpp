#pragma once
// The device as the family's units see it. A module's device class implements this beside `device`;
// a unit reaches it from a protocol's or a validator's device by a checked cast.

#include "family53/profile.hpp"

#include <memory>

class device;
class protocol;

namespace kit::family53 {

class modif;
class general;
class network_settings;
class input_modules;
class output_modules;
class calc_inputs;
class extern_chans;
class regulator_list;
class timer_list;
class trend_list;
class net_params;
class cyclogram;
class iface_groups;
class msch_list;

class family_device {
public:
    virtual ~family_device() = default;

    virtual family_profile const& profile() const = 0;

    virtual modif const& mod() const = 0;
    virtual general const& gen() const = 0;
    virtual network_settings const& net() const = 0;
    // Each takes its part of the configuration and rebuilds the units that follow from it.
    virtual void set_mod(modif const& m) = 0;
    virtual void set_gen(general const& g) = 0;
    virtual void set_net(network_settings const& n) = 0;
    virtual input_modules& inps() = 0;
    virtual input_modules const& inps() const = 0;
    virtual output_modules& outs() = 0;
    virtual output_modules const& outs() const = 0;
    virtual calc_inputs& calcs() = 0;
    virtual calc_inputs const& calcs() const = 0;
    virtual extern_chans& exts() = 0;
    virtual extern_chans const& exts() const = 0;
    virtual regulator_list& regs() = 0;
    virtual regulator_list const& regs() const = 0;
    virtual timer_list& timers() = 0;
    virtual timer_list const& timers() const = 0;
    virtual trend_list& trends() = 0;
    virtual trend_list const& trends() const = 0;
    virtual net_params& nets() = 0;
    virtual net_params const& nets() const = 0;
    virtual cyclogram& cycle() = 0;
    virtual cyclogram const& cycle() const = 0;
    virtual iface_groups& ifaces() = 0;
    virtual iface_groups const& ifaces() const = 0;
    virtual msch_list& mschs() = 0;
    virtual msch_list const& mschs() const = 0;
    // Erases scheme i; the forced displays of inputs and outputs on a later scheme follow it, and
    // those on scheme i name none.
    void erase_scheme(unsigned i);

    // The controller works as a subordinate station of its network.
    virtual bool is_slave() const { return false; }
    virtual void set_slave(bool) {}
    // Network parameters serve as channels: a box variant or a slave controller of a profile that
    // keeps the slave flag.
    bool can_nets() const;

    // The firmware version of the modification.
    firmware_version const& ver() const;
    // The address of a memory area for this configuration's firmware.
    unsigned addr(area const& a) const { return profile().addr(a, ver()); }

    // Features by firmware gate.
    bool is_tcp_supported() const { return ver().is_from(profile().gates.tcp); }
    bool is_links_supported() const { return ver().is_from(profile().gates.links); }
    bool is_mac_supported() const { return ver().is_from(profile().gates.mac); }
    bool is_sntp_supported() const { return ver().is_from(profile().gates.sntp); }
    bool is_msch_supported() const { return ver().is_from(profile().gates.msch); }
    // Two large schemes in place of four small ones: the general setting, from its gate.
    bool is_double_msch() const;
    // The same for settings g in place of the device's own.
    bool is_double_msch(general const& g) const;
};

// The device as a new document starts, for a module to register as its prototype: its calculated
// channels switched off, a new one having no formula to run.
std::unique_ptr<device> new_document(std::unique_ptr<device> dev);

// The family side of a device; std::bad_cast when the device has none.
family_device const& family_of(device const& dev);
family_device& family_of(device& dev);
// The device a protocol serves; std::bad_cast when it serves none or one of another family.
family_device& family_of(protocol& p);

} // namespace kit::family53
