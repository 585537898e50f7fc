#pragma once
// The КОРДА-77.ЛМ signal-panel controller: the КОРДА-77 group's frame over the units of the shared
// model, with its own modification and general settings.

#include "general.hpp"
#include "modif.hpp"
#include "profile.hpp"
#include "family77/device_body.hpp"
#include "family77/lamps.hpp"
#include "model/calc_input.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/mimic.hpp"
#include "model/model_host.hpp"
#include "model/output.hpp"
#include "model/regulators.hpp"
#include "model/trend_groups.hpp"
#include "model/trends.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korda77lm {

using family77::lamp;
using family77::lamps;

class korda77lm : public family77::device_body, public model_host, public family77::lamp_host {
public:
    korda77lm();
    korda77lm(korda77lm const& o);
    korda77lm& operator=(korda77lm const& o);

    std::wstring name() const override { return mod_.str(); }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda77lm>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(true); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.ver().is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    bool has_metro_po() const override { return false; }
    std::wstring metro_po(protocol&) const override { return {}; }
    bool on_serial_connect(void*, std::wstring) override { return false; }

    modif const& mod() const override { return mod_; }
    // Takes the version, the boards and the expansion bus of m.
    void set_mod(modif const& m);
    general const& gen() const { return gen_; }
    void set_gen(general const& g) { gen_ = g; }
    network_settings const& net() const { return gen_.net(); }
    void set_net(network_settings const& n) { gen_.set_net(n); }
    extern_devices const& ext_dev() const { return gen_.ext_dev(); }
    void set_ext_dev(extern_devices const& d) { gen_.set_ext_dev(d); }
    bool is_double_msch() const override { return gen_.is_double_msch(); }
    editor* get_editor() const { return editor_; }
    lamps& lmps() { return lamps_; }
    lamps const& lmps() const { return lamps_; }
    // Where the operands of each channel lie in a formula's image.
    std::vector<formula_slot> formula_slots() const override;

    channel_profile const& profile() const override { return channels; }
    modif::version const& version() const override { return mod_.ver(); }

    // The shared model's units.
    input_modules& inps() override { return inps_; }
    input_modules const& inps() const override { return inps_; }
    outputs& outs() override { return outs_; }
    outputs const& outs() const override { return outs_; }
    extern_chans& exts() override { return exts_; }
    extern_chans const& exts() const override { return exts_; }
    commands& cmds() override { return cmds_; }
    commands const& cmds() const override { return cmds_; }
    cyclogram& cycle() { return cycle_; }
    cyclogram const& cycle() const override { return cycle_; }
    msch_list& mschs() override { return mschs_; }
    msch_list const& mschs() const override { return mschs_; }
    extern_devices const& ext_devs() const override { return gen_.ext_dev(); }
    unsigned sound_chan() const override { return gen_.sound_chan(); }
    unsigned master_type() const override { return unsigned(gen_.net().master().type().value()); }

    // No calculated channels, regulators, trends or trend groups.
    calc_inputs& calcs() override { return calcs_; }
    calc_inputs const& calcs() const override { return calcs_; }
    regulator_list const& regs() const override { return regs_; }
    trend_list const& trends() const override { return trends_; }
    trend_groups const& trend_group() const override { return trend_group_; }
    unit const* reg(unsigned) const override { return nullptr; }
    bool is_reg_enabled(unsigned) const override { return false; }
    unsigned reg_out_type(unsigned) const override { return 0; }
    unsigned reg_aout(unsigned) const override { return 0; }

    unsigned lamp_count() const override { return lamps_.size(); }
    lamp_state lamp_at(unsigned n) const override;

protected:
    std::vector<entry> do_units() const override;
    void do_after_load() override;
    void do_save(s11n::storage& node) const override;
    // A read gives the elements the widths their records do not keep, as a load does.
    void do_after_read() override;
    void do_read_mod(protocol& p) override;
    void do_load_step(std::wstring_view step) override;
    void do_validate_step(std::wstring_view step, validator& v) const override;
    bool do_same_bus(protocol& p) const override;
    unsigned do_filled_input_slots() const override;
    std::unique_ptr<present_state> do_read_present(protocol& p) const override { return read_present_cycle(p); }
    void do_reinit(protocol& p, present_state const* present) const override
    {
        reinit_changed_cycle(p, present, cycle_);
    }

private:
    modif mod_;
    general gen_;
    input_modules inps_;
    lamps lamps_;
    outputs outs_;
    commands cmds_;
    extern_chans exts_;
    msch_list mschs_;
    cyclogram cycle_;
    calc_inputs calcs_;
    regulator_list regs_;
    trend_list trends_;
    trend_groups trend_group_;
    editor* editor_ = nullptr;
};

} // namespace korda77lm
