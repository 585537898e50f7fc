#pragma once
// The page "Регуляторы" of a КОРДА-42 configuration: the four control loops. Loops 1 and 2 are
// the main loops; the loop two numbers above is a main loop's partner: the outer loop of a
// cascade, or the holder of a ratio's or an indirect task's second settings, edited on the main
// loop's page. The page edits copies; the model, the partner included, changes only when the page
// is applied.

#include "editors/list_editor.hpp"
#include "editors/pid_fields.hpp"
#include "editors/unit_editor.hpp"
#include "family42/pages/regulator_rules.hpp"
#include "family42/regulators.hpp"

#include <memory>
#include <optional>
#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class regulators_editor : public list_editor {
public:
    // One loop fieldset: variable, output limits, task, filter and coefficient groups.
    struct loop_panel : pid_loop_fields {
        loop_panel() = default;
        explicit loop_panel(const hl::element& fieldset);

        void fill_lists(const device_model& dev);
        void show(const regulator& r, const numbering& nb);
        // Only the fields the panel has are read; the others keep the loop's values.
        void read(regulator& r) const;

        hl::element prec_cap, prec;
    };

    regulators_editor(::device& dev, const hl::element& root);
    ~regulators_editor() override;

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The loop the page shows, over a copy of the model's loop.
    regulator read_regulator() const;
    // The model's partner loop with what the page edits of it; none when it edits nothing of it.
    std::optional<regulator> read_partner() const;
    // What the page's controls decide of the loop's fields.
    regulator_choice choice() const;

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
    int partner_of(int index) const;
    void show_regulator(const regulator& r);
    void update_regulator();
    void fill_out_list(const hl::element& select, bool pwm);
    // The output kind and a new output list with its starting choice.
    void show_output_kind(bool pwm);
    std::vector<hl::element> listened() const;
    alg_coeff_fields sa_coeffs() const { return {D1_, D2_, sa_Ko_, sa_Kp_, sa_Ti_}; }
    pwm_fields pulse_fields() const { return {out1_, out2_, stop_chan_, stopt_, Fon_, PVmin_, PVmax_, valve_control_}; }
    partner_task_fields ratio_fields() const
    {
        return {ratio_hand_prec_, ratio_is_restr_task_, ratio_min_task_, ratio_max_task_, ratio_dir_chan_};
    }

    ::device& device_;
    device_model& dev_;
    unit_editor unit_;
    hl::element enabled_, schema_, restore_auto_, pwm_, out_, trend_period_, type_, valve_, Km_, Kn_, SA_, alg_, D1_,
        D2_, sa_Ko_, sa_Kp_, sa_Ti_, dreg_, out1_, out2_, lim1_, lim2_, pos_chan_, stop_chan_, stopt_, Fon_, PVmin_,
        PVmax_, Tx_, valve_control_, valve_control_lb_, ratio_task_, ratio_chan_, ratio_rev_, ratio_dir_chan_,
        ratio_hand_prec_, ratio_restr_task_, ratio_is_restr_task_, ratio_min_task_, ratio_max_task_, save_task_gr_,
        is_restr_auto_, is_save_task_;
    loop_panel int_loop_, ext_loop_;
};

} // namespace kit::family42
