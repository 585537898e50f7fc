#pragma once
// The page "Общие" of a КОРДА-77 configuration: extra units of measure, input delays, the
// controller's own bus port, the indicator and the permission of locks, and two commands that
// act on the connected controller at once.

#include "editors/general_fields.hpp"
#include "editors/unit_settings_editor.hpp"
#include "general.hpp"

class protocol;

namespace korda77 {

namespace hl = ::htmlayout;

class korda77;

class general_editor : public kit::unit_settings_editor<general> {
public:
    general_editor(::device& dev, const hl::element& root);
    ~general_editor() override;

    bool navigate(const unit::validator::record& r) override;

    // The settings the page shows over default ones.
    general read() const override;
    void show(const general& g) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    const ::device& device() const override;
    const general& stored() const override;
    // Only settings that differ are handed on.
    void store(const general& g) override;
    // Enabling rules and the delays put right to their scales.
    void update_general();
    // The controller must be a КОРДА-77 before a command.
    void check_controller(protocol& p) const;

    korda77& dev_;
    kit::general_page_fields fields_;
};

} // namespace korda77
