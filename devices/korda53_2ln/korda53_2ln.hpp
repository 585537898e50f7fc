#pragma once
// The КОРДА-53.2ЛН controller: one whole configuration and its exchanges in the controller's order.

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
#include "common/device.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korda53_2ln {

using namespace ::kit;

class korda53_2ln : public device, public family53::family_device {
public:
    korda53_2ln();
    korda53_2ln(korda53_2ln const& o);
    korda53_2ln(korda53_2ln&& o);
    korda53_2ln& operator=(korda53_2ln const& o);
    korda53_2ln& operator=(korda53_2ln&& o);
    ~korda53_2ln() override;

    std::wstring name() const override { return mod_.str(); }
    std::wstring class_name() const override { return profile().class_name; }
    std::wstring descr() const override { return profile().descr; }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda53_2ln>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(true); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.ver().is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;

    family53::family_profile const& profile() const override { return family53::korda53_2ln_profile; }

    family53::modif const& mod() const override { return mod_; }
    family53::general const& gen() const override { return gen_; }
    family53::network_settings const& net() const override { return gen_.net(); }
    void set_mod(family53::modif const& m) override;
    void set_gen(family53::general const& g) override;
    void set_net(family53::network_settings const& n) override;

    family53::input_modules& inps() override { return inps_; }
    family53::input_modules const& inps() const override { return inps_; }
    family53::output_modules& outs() override { return outs_; }
    family53::output_modules const& outs() const override { return outs_; }
    family53::calc_inputs& calcs() override { return calcs_; }
    family53::calc_inputs const& calcs() const override { return calcs_; }
    family53::extern_chans& exts() override { return exts_; }
    family53::extern_chans const& exts() const override { return exts_; }
    family53::regulator_list& regs() override { return regs_; }
    family53::regulator_list const& regs() const override { return regs_; }
    family53::timer_list& timers() override { return timers_; }
    family53::timer_list const& timers() const override { return timers_; }
    family53::trend_list& trends() override { return trends_; }
    family53::trend_list const& trends() const override { return trends_; }
    family53::net_params& nets() override { return nets_; }
    family53::net_params const& nets() const override { return nets_; }
    family53::cyclogram& cycle() override { return cycle_; }
    family53::cyclogram const& cycle() const override { return cycle_; }
    family53::iface_groups& ifaces() override { return ifaces_; }
    family53::iface_groups const& ifaces() const override { return ifaces_; }
    family53::msch_list& mschs() override { return mschs_; }
    family53::msch_list const& mschs() const override { return mschs_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void do_read_passwords(protocol& p, std::vector<unsigned char>& image) const override;
    void do_write_passwords(protocol& p, std::vector<unsigned char> const& image) const override;

private:
    // Rebuilds the input modules, output modules and regulator types from the modification and bus.
    void init();
    // The controller's modification against the configuration's; false when the user stops the write.
    bool check_modif(protocol& p) const;
    // Asks the controller to re-initialise the trends whose memory the write changes.
    void check_trends_reinit(family53::trend_list const& previous, protocol& p) const;
    // Makes the protocol serve this device and announces the phases of the exchange.
    void begin_exchange(protocol& p, unsigned phases) const;
    // The address of the password image for the served configuration.
    unsigned passwords_addr(protocol& p) const;

    family53::modif mod_;
    family53::general gen_;
    family53::input_modules inps_;
    family53::output_modules outs_;
    family53::calc_inputs calcs_;
    family53::extern_chans exts_;
    family53::regulator_list regs_;
    family53::timer_list timers_;
    family53::trend_list trends_;
    family53::net_params nets_;
    family53::cyclogram cycle_;
    family53::iface_groups ifaces_;
    family53::msch_list mschs_;
};

// The modification's expansion-bus Modbus flag that the bus protocol asks for.
bool bus_runs_modbus(family53::modif const& m, family53::network_settings const& n);

} // namespace korda53_2ln
