#pragma once
// The "Регуляторы" page: the first control loop as the list's only item, with its output, valve,
// special algorithm and inner loop; the second loop is edited as the outer loop of a cascade and
// holds the task settings of the ratio and indirect schemas. Both loops are read into copies and
// reach the device only when the page is applied.

#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "family46/pages/loop_panel.hpp"
#include "model/regulators.hpp"

#include <optional>

namespace kit::family46 {

class family_device;

class regulators_editor : public list_editor {
public:
    // The loops as the page shows them: the regulator of the key, and for the first one the
    // second regulator with what the page edits of it (outer loop, task of the second variable).
    struct loops {
        regulator shown;
        std::optional<regulator> second;
    };

    regulators_editor(family_device& dev, const hl::element& root);
    ~regulators_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    bool navigate(const record& r) override;
    void paste(const unit& u) override;

    loops read_loops() const;
    regulator read_regulator() const { return read_loops().shown; }
    void show_regulator(const regulator& r);

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value&) override {}
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The regulator number of a key; -1 when it names none.
    int number_of(const hl::value& key) const;
    // The list gets an item for the second regulator, which a record of it outside a cascade shows.
    void add_second_item();
    void fill_output_select(const hl::element& list, bool pwm);
    void release_analog_output(const regulator& was, const regulator& r);
    void update_states();
    void set_titles();
    void attach_input_behaviors();

    family_device& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element editor_, schema_, trend_period_;
    loop_panel inner_, outer_;
    hl::element enabled_, out_params_, out_type_, out_, out1_, out2_, dsc_out_, Fon_, PVmin_, PVmax_, dreg_, tx_val_,
        lim1_, lim2_, pos_chan_, stop_chan_, stopt_, valve_params_, valve_, valve_ind_, valve_control_, restore_auto_,
        SA_, alg_, alg_q_, alg_D_, ray_plus_, ray_minus_, lev_lim_, ratio_task_, ratio_hand_chan_, ratio_chan_,
        ratio_rev_, ratio_dir_chan_, ratio_ref_chan_, ratio_hand_prec_, ratio_is_restr_task_, ratio_min_task_,
        ratio_max_task_, is_restr_auto_, is_save_task_, task_chan_;
};

} // namespace kit::family46
