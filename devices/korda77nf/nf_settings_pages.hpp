#pragma once
// The pages "Модификация" and "Общие" of a КОРДА-77.НФ valve controller. Both change the device
// when committed; the modification read out of the controller reaches it at once.

#include "editors/unit_settings_editor.hpp"
#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_modif.hpp"

#include <array>
#include <cstdint>

namespace korda77nf {

using namespace ::kit;

namespace hl = ::htmlayout;

class nf_editable;
class nf_inputs;

// A channel dropdown: "нет" (0), then every input in use by its name (its number + 1), bold
// while enabled.
void fill_input_choices(const hl::element& select, const nf_inputs& ins);

// A duration in seconds switched by its box: 0 while the box is clear. A field left empty keeps
// `kept`, or the 1 that ticking the box shows when there is none.
std::uint32_t ticked_seconds(const hl::element& box, const hl::element& field, std::uint32_t kept);

// The firmware, the valve type and the input boards; the modification read out of the controller.
class nf_params_editor : public unit_settings_editor<nf_modif> {
public:
    nf_params_editor(::device& dev, const hl::element& root);
    ~nf_params_editor() override;

    bool is_modified() override;
    bool navigate(const unit::validator::record&) override { return false; }

    // bad_mod for a board count that is no number or above 3.
    nf_modif read() const override;
    void show(const nf_modif& m) override;
    // Into the device at once, and onto the page; the device keeps its own on a failure.
    void read_controller_modif();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const ::device& device() const override { return dev_; }
    const nf_modif& stored() const override;
    void store(const nf_modif& m) override;
    // Each count 0..3, at least one board and at most three in all.
    void update_module_lists();
    void show_modif(const nf_modif& m);

    ::device& dev_;
    nf_editable& host_;
    hl::element mod_str_, ver_, ex_board_, us_board_, case_type_, read_mod_;
};

// The delays, the sound, the scenario, the work modes with their channels, the network address,
// and the two controller commands.
class nf_general_editor : public unit_settings_editor<nf_general> {
public:
    nf_general_editor(::device& dev, const hl::element& root);
    ~nf_general_editor() override;

    // Cause 1 the network address, 2 the sound time, 3-5 the channel of a work mode.
    bool navigate(const unit::validator::record& r) override;

    nf_general read() const override;
    void show(const nf_general& g) override;
    // The enable rules of the fields, by what the page shows and the device's modification.
    void update_states();
    void set_modification();
    void clear_archive();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    const ::device& device() const override { return dev_; }
    const nf_general& stored() const override;
    void store(const nf_general& g) override;

    ::device& dev_;
    nf_editable& host_;
    std::vector<hl::element> on_values_, off_values_, on_units_, off_units_;
    hl::element net_type_, net_number_, net_baud_, net_parity_, net_stopbits_;
    hl::element as_korda83_, korda83_num_, extra_sound_alarm_, enabled_sound_, sound_time_, sound_type_;
    hl::element scen_, is_ctrl_enabled_, mode_change_enabled_, is_prev_valves_;
    std::array<hl::element, nf_general::modes> mode_types_, mode_chans_;
    hl::element set_contr_modif_, clear_archive_;
};

} // namespace korda77nf
