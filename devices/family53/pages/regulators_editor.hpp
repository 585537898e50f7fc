#pragma once
// The page "Регуляторы" of a КОРДА-53 configuration: the eight control loops. Loops come in
// pairs: the even loop of a cascade shows its odd partner as the outer loop, and a ratio or an
// indirect set point of the even loop keeps its task settings in the odd one. The page edits
// copies; the model, the partner included, changes only when the page is applied.

#include "editors/list_editor.hpp"
#include "editors/pid_fields.hpp"
#include "editors/unit_editor.hpp"
#include "family53/regulators.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class regulators_editor : public list_editor {
public:
    // One loop fieldset: the variable, the output limits, the task and the coefficient groups.
    struct loop_panel : pid_loop_fields {
        loop_panel() = default;
        explicit loop_panel(const hl::element& fieldset);

        void fill_options(const family_device& dev);
        void offer_tasks(const family_device& dev, const regulator& r);
        void show(const regulator& r);
        // Only the fields the panel has are read; the others keep the regulator's values.
        void read(regulator& r) const;
        std::vector<hl::element> listened() const;

        hl::element net_num, hand_prec;
    };

    regulators_editor(family_device& dev, const hl::element& root);
    ~regulators_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The loop the page shows; nothing else changes.
    regulator read_regulator() const;
    // The partner loop (index + 1) of the model with what the page edits of it: the outer loop
    // of a cascade, or the task settings of a ratio or indirect set point; none when the page
    // edits nothing of it.
    std::optional<regulator> read_partner() const;
    void show_regulator(const regulator& r);
    void update_states();

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    int index_of(const hl::value& key) const;
    void fill_output_select(const hl::element& select, bool pwm);
    void show_travel(const regulator::travel& t);
    regulator::travel read_travel() const;
    bool shown_pwm() const;
    void set_titles();
    std::vector<hl::element> listened() const;
    alg_coeff_fields sa_coeffs() const { return {D1_, D2_, sa_Ko_, sa_Kp_, sa_Ti_}; }
    pwm_fields pulse_fields() const { return {out1_, out2_, stop_chan_, stopt_, Fon_, PVmin_, PVmax_, valve_control_}; }
    partner_task_fields ratio_fields() const
    {
        return {ratio_hand_prec_, ratio_is_restr_task_, ratio_min_task_, ratio_max_task_, ratio_dir_chan_};
    }

    family_device& dev_;
    hl::element root_;
    unit_editor unit_;
    hl::element enabled_, casc_, restore_auto_, pwm_, out_, trend_period_, int_fs_, type_, valve_, valve_ind_,
        save_task_gr_, is_save_task_, is_restr_auto_, is_ratio_task_, ratio_task_, ratio_chan_, ratio_rev_,
        ratio_dir_chan_, ratio_hand_prec_, ratio_restr_task_, ratio_is_restr_task_, ratio_min_task_, ratio_max_task_,
        Fon_, PVmin_, PVmax_, Km_, Kn_, SA_, alg_, D1_, D2_, sa_Ko_, sa_Kp_, sa_Ti_, dreg_, out1_, out2_, lim1_, lim2_,
        pos_chan_, valve_control_, valve_control_lb_, stop_chan_, stopt_, tx_val_, tx_sc_, ext_fs_;
    loop_panel int_loop_, ext_loop_;
    // The index of the loop the panel shows; -1 while none is.
    int shown_ = -1;
    // The loop last shown, model's or pasted: the page is read onto it.
    regulator held_;
};

} // namespace kit::family53
