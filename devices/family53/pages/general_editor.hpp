#pragma once
// The page "Общие": units of measurement of this configuration, input delays, the work shift, the
// display, the miscellaneous flags, alarm doubling and the user buttons, and three commands that
// act on the connected controller at once.

#include "editors/controller_action.hpp"
#include "editors/unit_settings_editor.hpp"
#include "family53/general.hpp"

#include <vector>

class device;

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class general_editor : public unit_settings_editor<general> {
public:
    general_editor(::device& dev, const hl::element& root);
    ~general_editor() override;

    bool navigate(const unit::validator::record& r) override;
    // The slave flag counts as a change of the page and reaches the device on commit.
    bool is_modified() override;
    void commit() override;

    general read() const override;
    void show(const general& g) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    const ::device& device() const override { return dev_; }
    const general& stored() const override;
    void store(const general& g) override;
    void fill() override;

    // The settings with the alarm doubling channels of the page.
    general read_channels(general g) const;
    bool slave_changed() const;
    // Enabling rules and the delays put right to their units.
    void update_states();
    // The question before the scheme count or size shrinks; false keeps the box as it was.
    bool confirm_double_msch(bool on);
    // Checks that the controller is of this family before a command.
    void check_controller(protocol& p) const;
    void run(const hl::element& clicked, const controller_action& action);

    ::device& dev_;
    family_device& fam_;
    std::vector<hl::element> units_, on_, off_, on_scale_, off_scale_;
    hl::element shift_begin_, shift_duration_, thick_trends_, blocks_, blocks_confirm_, light_level_, light_delay_,
        time_wrap_, stat_recalc_, reg_setup_, real_measure_, double_msch_, set_contr_modif_, clear_archive_,
        clear_calc_;
    std::vector<hl::element> enabled_;
    hl::element mode_;
    std::vector<hl::element> tumbler_, text_;
    hl::element ack_chan_, sound_chan_;
    // The controller's own port and the bus of a layout whose general block keeps them.
    hl::element net_type_, net_number_, net_baud_, net_parity_, net_stopbits_, net_byteorder_, net_slave_, bus_group_,
        ack_net_devs_, net_sync_, light_grp_;
    // The double-scheme box as last accepted.
    bool double_msch_state_ = false;
    // The user has answered the scheme question for the box as it stands.
    bool double_msch_asked_ = false;
};

} // namespace kit::family53
