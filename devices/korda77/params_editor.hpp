#pragma once
// The page "Модификация": firmware, case and mount, the own input boards, the own and external
// output modules and the input modules on the expansion bus, with the combinations the hardware
// allows and the outputs they give. The device takes the page's modification on commit; the
// board counts, a modification read from the controller and the outputs' stop types reach it
// at once.

#include "editors/unit_settings_editor.hpp"
#include "modif.hpp"

#include <vector>

namespace korda77 {

namespace hl = ::htmlayout;

class korda77;

class params_editor : public kit::unit_settings_editor<modif> {
public:
    params_editor(::device& dev, const hl::element& root);
    ~params_editor() override;

    bool navigate(const unit::validator::record&) override { return false; }

    // The modification the page shows: a value no table holds becomes the table's first entry.
    modif read() const override;
    void show(const modif& m) override;
    // Reads the modification from the controller into the device and the page.
    void extract_modif();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The combinations the hardware allows, then the designation and the outputs.
    void update_states();
    // The designation, the outputs total and the lock of the tab while they are too many.
    void show_modif(const modif& m);
    void fill_ext_input_selects();
    void fill_ext_output_selects();
    // A changed own board count reaches the device at once; with fewer than two boards the
    // formulas that use inputs 12-23 lose them when the user agrees, else the count goes back.
    void apply_boards(const hl::element& changed);
    // Below firmware 3.05 no output keeps the stop type "Постоянный".
    void on_version_changed();
    const ::device& device() const override;
    const modif& stored() const override;
    void store(const modif& m) override;

    korda77& dev_;
    hl::element page_, read_mod_, mod_str_, ver_po_, mount_, case_type_, ex_board_, us_board_, int_dsc_, outs_info_;
    std::vector<hl::element> outs_, ext_k83_, ext_k84_;
};

} // namespace korda77
