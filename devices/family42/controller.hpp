#pragma once
// A КОРДА-42 controller: one whole configuration and its exchanges in the controller's order, laid
// out by the profile of its type.

#include "model/device_body.hpp"
#include "common/editor.hpp"
#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/input_module.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "family42/profile.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kit::family42 {

class controller : public device_body, public device_model {
public:
    explicit controller(family42::profile const& prof);

    family42::profile const& profile() const override { return *prof_; }

    std::wstring name() const override { return mod_.str(); }
    std::wstring descr() const override { return profile().descr; }
    std::wstring class_name() const override { return profile().class_name; }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.supports(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_metro_po() const override { return true; }
    // None in a cabinet, which has no front panel.
    unsigned pass_count() const override;
    std::wstring metro_po(protocol& p) const override;
    void set_not_read_on_plugin(bool) override {}

    modif const& mod() const override { return mod_; }
    // Takes the version and modules of m and rebuilds what depends on them. The output kinds of
    // the loops that the boards forced come back when boards that allow them are chosen again,
    // on each loop whose kind is still as the change left it.
    void set_mod(modif const& m) override;
    general const& gen() const override { return gen_; }
    void set_gen(general const& g) override { gen_ = g; }
    input_modules const& inps() const override { return inps_; }
    input_modules& inps() override { return inps_; }
    calc_inputs const& calcs() const override { return calcs_; }
    calc_inputs& calcs() override { return calcs_; }

    regulator_list const& regs() const override { return regs_; }
    regulator_list& regs() override { return regs_; }
    trend_list const& trends() const override { return trends_; }
    trend_list& trends() override { return trends_; }
    output_modules const& outs() const override { return outs_; }
    output_modules& outs() override { return outs_; }
    cyclogram const& cycle() const override { return cycle_; }
    cyclogram& cycle() override { return cycle_; }

    // The report section of a unit of the type that the family's writer lacks: the unit and its
    // writer; no unit for none.
    struct report_part {
        unit const* u = nullptr;
        std::function<void(std::ostream&)> write;
    };
    virtual report_part type_report(std::wstring_view) const { return {}; }

protected:
    std::vector<entry> do_units() const override;
    unit_orders const& do_orders() const override { return prof_->orders; }
    unsigned do_phase_count(exchange kind) const override;
    void do_read_mod(protocol& p) override;
    // The controller's modification against the configuration's.
    bool do_check_modif(protocol& p) const override;
    // The controller's modification where the profile clears what it lacks, its trends and its
    // cyclogram, re-initialised where the write changes them.
    std::unique_ptr<present_state> do_read_present(protocol& p) const override;
    void do_reinit(protocol& p, present_state const* present) const override;
    void do_write_step(std::wstring_view step, protocol& p, present_state const* present) const override;
    void do_load_step(std::wstring_view step) override;
    void do_validate_step(std::wstring_view step, validator& v) const override;
    void do_save_head(s11n::storage& node) const override;
    unsigned do_passwords_addr(protocol&) const override { return profile().passwords.addr; }

    // The identification text of the measurement software this type names.
    virtual std::wstring metro_text() const = 0;

private:
    // Clears the external input module the controller has and the configuration lacks.
    void clear_missing_ext(modif const& present, protocol& p) const;
    // Brings the units that follow the modification in line with it.
    void apply_mod();
    // Whether a write of this type writes the unit or step `key`.
    bool writes(std::wstring_view key) const;

    // The loops' output kinds (pulse-width or not) as a change of the boards found them, and as it
    // left them.
    using loop_kinds = std::array<bool, regulator_list::MAX_REGULATORS>;
    struct kinds_taken {
        loop_kinds before, left;
    };
    loop_kinds loop_kinds_now() const;

    family42::profile const* prof_;
    general gen_;
    modif mod_;
    input_modules inps_;
    output_modules outs_;
    calc_inputs calcs_;
    regulator_list regs_;
    trend_list trends_;
    cyclogram cycle_;
    std::optional<kinds_taken> kinds_taken_;
};

} // namespace kit::family42
