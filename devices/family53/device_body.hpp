#pragma once
// A КОРДА-53 controller of one profile: the whole configuration and its exchanges in the controller's
// order. A module's device class derives from it, naming its profile, its report and its copy.

#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/input_modules.hpp"
#include "family53/modif.hpp"
#include "family53/msch_list.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "model/device_body.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit::family53 {

// The controller's slave flag as the document keeps it: the value of its own node.
class slave_flag : public unit {
public:
    std::wstring name() const override { return L"Подчиненный"; }
    bool on = false;

private:
    // It travels to the controller with the general settings.
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}
};

class device_body : public kit::device_body, public family_device {
public:
    explicit device_body(family_profile const& profile);
    device_body(device_body const& o);
    device_body(device_body&& o);
    device_body& operator=(device_body const& o);
    device_body& operator=(device_body&& o);
    ~device_body() override;

    std::wstring name() const override { return mod_.str(); }
    std::wstring class_name() const override { return profile().class_name; }
    std::wstring descr() const override { return profile().descr; }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(true); }
    // An image of this type, not newer than this configuration and not below the module's line.
    bool is_same(std::vector<unsigned char> const& raw) const override
    {
        return mod_.is_supported(raw) && raw[2] >= profile().lowest_major;
    }
    // The box variant has no passwords.
    unsigned pass_count() const override { return mod_.box() ? 0 : kit::device_body::pass_count(); }
    importer const* imp() const override { return nullptr; }
    // The family's report over the units of the profile.
    exporter const* exp() const override;

    family_profile const& profile() const override { return *profile_; }

    modif const& mod() const override { return mod_; }
    general const& gen() const override { return gen_; }
    network_settings const& net() const override { return gen_.net(); }
    void set_mod(modif const& m) override;
    void set_gen(general const& g) override;
    void set_net(network_settings const& n) override;

    input_modules& inps() override { return inps_; }
    input_modules const& inps() const override { return inps_; }
    output_modules& outs() override { return outs_; }
    output_modules const& outs() const override { return outs_; }
    calc_inputs& calcs() override { return calcs_; }
    calc_inputs const& calcs() const override { return calcs_; }
    extern_chans& exts() override { return exts_; }
    extern_chans const& exts() const override { return exts_; }
    regulator_list& regs() override { return regs_; }
    regulator_list const& regs() const override { return regs_; }
    timer_list& timers() override { return timers_; }
    timer_list const& timers() const override { return timers_; }
    trend_list& trends() override { return trends_; }
    trend_list const& trends() const override { return trends_; }
    net_params& nets() override { return nets_; }
    net_params const& nets() const override { return nets_; }
    cyclogram& cycle() override { return cycle_; }
    cyclogram const& cycle() const override { return cycle_; }
    iface_groups& ifaces() override { return ifaces_; }
    iface_groups const& ifaces() const override { return ifaces_; }
    msch_list& mschs() override { return mschs_; }
    msch_list const& mschs() const override { return mschs_; }
    bool is_slave() const override { return slave_.on; }
    void set_slave(bool on) override { slave_.on = on; }

protected:
    std::vector<entry> do_units() const override;
    unit_orders const& do_orders() const override { return profile().orders; }
    unsigned do_phase_count(exchange kind) const override;
    void do_read_mod(protocol& p) override;
    // Without schemes in the firmware a read leaves the document the schemes of a new one; the
    // value and regulator elements get the widths their records do not keep.
    void do_after_read() override;
    // The controller's modification against the configuration's.
    bool do_check_modif(protocol& p) const override;
    // The trends and the cyclogram the controller holds, re-initialised where the write changes them.
    std::unique_ptr<present_state> do_read_present(protocol& p) const override;
    void do_reinit(protocol& p, present_state const* present) const override;
    void do_load_step(std::wstring_view step) override;
    // "boards": each input position's module against the one the modification gives.
    void do_validate_step(std::wstring_view step, validator& v) const override;
    // After the general block: the expansion bus's boards follow what its bus runs.
    void do_read_step(std::wstring_view step, protocol& p) override;
    void do_after_load() override;
    // Below the older numbering's gate the document holds the controller's numbers.
    void do_save(s11n::storage& node) const override;
    unsigned do_passwords_addr(protocol& p) const override;

private:
    // Rebuilds the input modules, output modules and regulator types from the modification and bus.
    void init();
    // The phases of the output boards in use, on layouts that count them.
    unsigned board_phases() const;
    // Applies f to the channels that trends, display groups and scheme elements refer to.
    void convert_channels(std::function<unsigned(unsigned)> const& f);

    family_profile const* profile_;
    // The bus bytes of 99 the modification read found, until the read's general block tells the bus.
    unsigned read_absent_marks_ = 0;
    modif mod_;
    general gen_;
    input_modules inps_;
    output_modules outs_;
    calc_inputs calcs_;
    extern_chans exts_;
    regulator_list regs_;
    timer_list timers_;
    trend_list trends_;
    net_params nets_;
    cyclogram cycle_;
    iface_groups ifaces_;
    msch_list mschs_;
    slave_flag slave_;
};

// The modification's expansion-bus Modbus flag that the bus protocol asks for.
bool bus_runs_modbus(modif const& m, network_settings const& n);

} // namespace kit::family53
