#pragma once
// The page "Общие" of a КОРДА-42 configuration: extra units of measure, input delays, the
// controller's own bus port, the indicator, loop display and permissions, the user buttons, and
// two commands that act on the connected controller at once.

#include "editors/controller_action.hpp"
#include "editors/general_fields.hpp"
#include "editors/unit_settings_editor.hpp"
#include "family42/general.hpp"

#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class general_editor : public unit_settings_editor<general> {
public:
    general_editor(::device& dev, const hl::element& root);
    ~general_editor() override;

    bool navigate(const unit::validator::record& r) override;

    general read() const override;
    void show(const general& g) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    const ::device& device() const override { return dev_; }
    const general& stored() const override;
    // Only settings that differ are handed on.
    void store(const general& g) override;

    // Enabling rules and the delays put right to their scales.
    void update_states();
    // The controller must be of this family before a command.
    void check_controller(protocol& p) const;

    ::device& dev_;
    device_model& model_;
    general_page_fields fields_;
    hl::element blocks_confirm_, reg_setup_, mode_;
    std::vector<hl::element> enabled_, tumbler_;
};

} // namespace kit::family42
