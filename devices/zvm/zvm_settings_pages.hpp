#pragma once
// The pages "Модификация" and "Общие" of a ЗВМ-12/24 signalling unit. Both change the unit only
// when committed.

#include "editors/unit_settings_editor.hpp"
#include "zvm/zvm_general.hpp"
#include "zvm/zvm_modif.hpp"

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class zvm_editable;

// The lamp type and the input boards, and the modification read out of the unit.
class zvm_params_editor : public unit_settings_editor<zvm_modif> {
public:
    zvm_params_editor(::device& dev, const hl::element& root);
    ~zvm_params_editor() override;

    bool navigate(const unit::validator::record&) override { return false; }

    // A group with no radio checked reads as 0; bad_mod for a value the unit cannot have.
    zvm_modif read() const override;
    void show(const zvm_modif& m) override;
    // The unit's modification onto the page, in programming mode; the device keeps its own.
    void read_controller_modif();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const ::device& device() const override { return dev_; }
    const zvm_modif& stored() const override;
    void store(const zvm_modif& m) override;
    // The designation and the window's title.
    void show_modif(const zvm_modif& m);
    // Whether the user lets the input boards chosen replace the formulas they take inputs from.
    bool fewer_inputs_taken();

    ::device& dev_;
    zvm_editable& host_;
    hl::element mod_str_, type_, count_, read_mod_;
};

// The connection mode, the address, the sound and the front panel; the network tabs and the
// address follow the mode chosen.
class zvm_general_editor : public unit_settings_editor<zvm_general> {
public:
    zvm_general_editor(::device& dev, const hl::element& root);
    ~zvm_general_editor() override;

    void refresh() override;
    // A record of the settings leads to the address, the one they give.
    bool navigate(const unit::validator::record& r) override;

    // From the defaults: a mode the table does not hold is the first one, no address is 0.
    zvm_general read() const override;
    void show(const zvm_general& g) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const ::device& device() const override { return dev_; }
    const zvm_general& stored() const override;
    // A changed mode re-sizes the lists.
    void store(const zvm_general& g) override;
    void update_tabs(net_mode m);

    ::device& dev_;
    zvm_editable& host_;
    hl::element mode_, addr_, sound_, conf_enabled_, net_params_tab_, extern_chans_tab_;
};

} // namespace zvm
