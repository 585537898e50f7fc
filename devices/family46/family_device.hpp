#pragma once
// A controller of the КОРДА-46 family: one whole configuration and its exchanges in the
// controller's order, with the names, addresses, units and phases of its module's profile.

#include "model/device_body.hpp"
#include "model/calc_input.hpp"
#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "model/cyclogram.hpp"
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/general.hpp"
#include "model/input_module.hpp"
#include "family46/profile.hpp"
#include "model/model_host.hpp"
#include "model/modif.hpp"
#include "model/metro.hpp"
#include "model/mimic.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit::family46 {

class family_device : public device_body, public model_host {
public:
    explicit family_device(family_profile const& prof);
    family_device(family_device const& o);
    family_device(family_device&& o);
    family_device& operator=(family_device const& o);
    family_device& operator=(family_device&& o);
    ~family_device() override;

    std::wstring name() const override { return mod_.str(); }
    std::wstring class_name() const override { return prof_->class_name; }
    std::wstring descr() const override { return prof_->descr; }
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.ver().is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    bool has_metro_po() const override { return true; }
    std::wstring metro_po(protocol& p) const override;

    modif const& mod() const override { return mod_; }
    channel_profile const& profile() const override { return prof_->channels; }
    family_profile const& family() const { return *prof_; }
    // Takes the version and boards of m and rebuilds the input modules from them.
    void set_mod(modif const& m);

    input_modules& inps() override { return inps_; }
    input_modules const& inps() const override { return inps_; }
    outputs& outs() override { return outs_; }
    outputs const& outs() const override { return outs_; }
    calc_inputs& calcs() override { return calcs_; }
    calc_inputs const& calcs() const override { return calcs_; }
    extern_chans& exts() override { return exts_; }
    extern_chans const& exts() const override { return exts_; }
    extern_devices const& ext_devs() const override { return gen_.net().ext_dev(); }

    commands& cmds() override { return cmds_; }
    commands const& cmds() const override { return cmds_; }
    trend_list& trends() { return trends_; }
    trend_list const& trends() const override { return trends_; }
    trend_groups& trend_group() { return trend_group_; }
    trend_groups const& trend_group() const override { return trend_group_; }
    msch_list& mschs() override { return mschs_; }
    msch_list const& mschs() const override { return mschs_; }
    cyclogram& cycle() { return cycle_; }
    cyclogram const& cycle() const override { return cycle_; }
    regulator_list& regs() { return regs_; }
    regulator_list const& regs() const override { return regs_; }
    general const& gen() const { return gen_; }
    void set_gen(general const& g) { gen_ = g; }
    network_settings const& net() const { return gen_.net(); }
    void set_net(network_settings const& n) { gen_.set_net(n); }
    bool is_double_msch() const override { return gen_.is_double_msch(); }

    // The control model as the channel model asks for it.
    // The module's regulators: none when its profile has none.
    unsigned reg_count() const { return profile().regulators < regs_.size() ? profile().regulators : regs_.size(); }
    unit const* reg(unsigned i) const override { return i < reg_count() ? &regs_[i] : nullptr; }
    bool is_reg_enabled(unsigned i) const override { return i < reg_count() && regs_[i].is_enabled(); }
    unsigned reg_out_type(unsigned i) const override
    {
        return i < reg_count() ? unsigned(regs_[i].out_type().value()) : 0;
    }
    unsigned reg_aout(unsigned i) const override { return i < reg_count() ? regs_[i].aout() : 0; }
    unsigned sound_chan() const override { return gen_.sound_chan(); }
    unsigned master_type() const override { return unsigned(gen_.net().master().type()); }

    modif::version const& version() const override { return mod_.ver(); }

    editor* get_editor() const { return editor_; }

protected:
    // The editor the device made last.
    void remember_editor(editor* e) { editor_ = e; }

    std::vector<entry> do_units() const override;
    unit_orders const& do_orders() const override { return prof_->orders; }
    unsigned do_phase_count(exchange kind) const override;
    void do_read_mod(protocol& p) override;
    // Schemes that do not fit stop the write before anything is sent.
    void do_check_write() const override { mschs_.check_fits(*this); }
    // The controller's boards against the configuration's.
    bool do_check_modif(protocol& p) const override;
    // The cyclogram the controller runs, restarted when the write changes it.
    std::unique_ptr<present_state> do_read_present(protocol& p) const override;
    void do_reinit(protocol& p, present_state const* present) const override;
    void do_load_step(std::wstring_view step) override;
    // "boards": each input position's board against the one the modification gives.
    void do_validate_step(std::wstring_view step, validator& v) const override;
    void do_after_load() override;
    void do_save(s11n::storage& node) const override;
    // A read gives the elements the widths their records do not keep, as a load does.
    void do_after_read() override;
    unsigned do_passwords_addr(protocol& p) const override;

private:
    family_profile const* prof_;

    modif mod_;
    general gen_;
    input_modules inps_;
    outputs outs_;
    commands cmds_;
    calc_inputs calcs_;
    extern_chans exts_;
    trend_list trends_;
    trend_groups trend_group_;
    msch_list mschs_;
    cyclogram cycle_;
    regulator_list regs_;
    editor* editor_ = nullptr;
};

} // namespace kit::family46
