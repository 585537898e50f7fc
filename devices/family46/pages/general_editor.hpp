#pragma once
// The "Общие" page: the general settings of the configuration and four actions on the
// connected controller.

#include "editors/unit_settings_editor.hpp"
#include "model/general.hpp"

namespace kit::family46 {

class family_device;

class general_editor : public unit_settings_editor<general> {
public:
    general_editor(family_device& dev, const hl::element& root);
    ~general_editor() override;

    bool navigate(const unit::validator::record& r) override;
    general read() const override;
    void show(const general& g) override;

protected:
    const ::device& device() const override;
    const general& stored() const override;
    void store(const general& g) override;
    void fill() override { fill_chan_selects(); }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void fill_chan_selects();
    void set_titles();
    void set_modification(const hl::element& clicked);
    void clear_archive(const hl::element& clicked);
    void clear_accounting(const hl::element& clicked);
    void clear_trends(const hl::element& clicked);
    // "Снятие блокировок без пароля" only while locks are allowed.
    void apply_lock_rule();

    family_device& dev_;
    hl::element shift_begin_, shift_duration_, light_level_, light_delay_, ack_chan_, sound_chan_;
    // A module's page holds either the regulator setup flag or the two lock flags.
    hl::element time_wrap_, stat_recalc_, regulator_setup_, blocks_, blocks_confirm_, key_sound_off_;
    hl::element set_contr_modif_, clear_archive_, clear_calc_, clear_trend_;
};

} // namespace kit::family46
