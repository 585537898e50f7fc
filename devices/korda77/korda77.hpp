#pragma once
// The КОРДА-77 controller: its modification, general settings, seven input boards, outputs and
// ten timers, exchanged, stored and validated in the controller's order.

#include "family42/device_model.hpp"
#include "family77/device_body.hpp"
#include "family77/timers.hpp"
#include "general.hpp"
#include "inputs.hpp"
#include "modif.hpp"
#include "outputs.hpp"
#include "profile.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korda77 {

using family77::timer_list;

class korda77 : public family77::device_body, public family42::input_host, public family77::timer_host {
public:
    static constexpr unsigned NET_COUNT = map.counts.nets;

    korda77();
    korda77(korda77 const& o);
    korda77& operator=(korda77 const& o);

    std::wstring name() const override { return mod_.str(); }
    std::unique_ptr<device> clone() const override { return std::make_unique<korda77>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;
    std::vector<unsigned char> raw_mod() const override { return mod_.raw(); }
    bool is_same(std::vector<unsigned char> const& raw) const override { return mod_.ver().is_supported(raw); }
    importer const* imp() const override { return nullptr; }
    exporter const* exp() const override;
    bool has_time() const override { return true; }
    unsigned pass_count() const override;
    unsigned pass_size() const override { return map.records.password; }
    wchar_t default_pass_char(unsigned level) const override;
    unsigned char pass_mask() const override { return (1u << map.counts.passwords) - 1; }
    bool on_serial_connect(void*, std::wstring) override { return false; }
    bool has_metro_po() const override { return false; }
    std::wstring metro_po(protocol&) const override { return {}; }
    void set_not_read_on_plugin(bool) override {}

    modif const& mod() const { return mod_; }
    // Takes every field of m; the input boards and the outputs follow it at once. What the outputs
    // lose with it (the defaults of a new case type; with drop_inputs_12_23, their terms on inputs
    // 12-23 first; the permanent stops on another firmware than 3.05) comes back, as far as the
    // modification chosen keeps it, when their case type is chosen again, unless the outputs were
    // changed meanwhile; the rest comes back with a modification that keeps it.
    void set_mod(modif const& m, bool drop_inputs_12_23 = false);
    // The modification read into the document: with fewer than two own boards of inputs the
    // output formulas lose inputs 12-23 first; what earlier changes took is no longer given back.
    void take_mod(modif const& m);
    general const& gen() const { return gen_; }
    void set_gen(general const& g) { gen_ = g; }
    input_modules const& inps() const override { return inps_; }
    input_modules& inps() override { return inps_; }
    outputs const& outs() const { return outs_; }
    outputs& outs() { return outs_; }
    timer_list const& timers() const { return timers_; }
    timer_list& timers() { return timers_; }

    void check_start(family77::timer const& t, unit::validator& v) const override;

    // The progress phases of a read, a write and a verify.
    unsigned read_phases() const { return phase_count(exchange::read); }
    unsigned write_phases() const { return phase_count(exchange::write); }
    unsigned verify_phases() const { return phase_count(exchange::verify); }

protected:
    std::vector<entry> do_units() const override;
    unsigned do_list_phases(exchange) const override { return outs_.size(); }
    unsigned do_filled_input_slots() const override;
    void do_read_mod(protocol& p) override;
    // Overlapping boards and outputs the controller cannot take stop the write.
    void do_check_write() const override;
    // The controller's modification against the configuration's.
    bool do_same_bus(protocol& p) const override;
    void do_load_step(std::wstring_view step) override;
    void do_validate_step(std::wstring_view step, validator& v) const override;
    void do_save_head(s11n::storage& node) const override;

private:
    // The outputs as a change of the modification found them, the modification they were for, and
    // the outputs as the change left them.
    struct taken {
        outputs before;
        modif held;
        outputs left;
    };
    void init();
    void give_back(outputs const& was, modif const& from);
    // Every stop "Постоянный" becomes "Импульс 1с".
    void drop_permanent_stops();

    general gen_;
    input_modules inps_;
    outputs outs_;
    timer_list timers_;
    modif mod_;
    std::optional<taken> taken_;
};

} // namespace korda77
