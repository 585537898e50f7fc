#pragma once
// The page "Модификация": firmware version, the boards of the controller's own slots, the
// external input and output modules and the polling of network devices 25 to 27, and reading
// them from a connected controller. The device takes the page's modification when it is
// committed; one read from the controller reaches it at once.

#include "editors/unit_settings_editor.hpp"
#include "family53/modif.hpp"

#include <optional>
#include <vector>

class device;

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class params_editor : public unit_settings_editor<modif> {
public:
    params_editor(::device& dev, const hl::element& root);
    ~params_editor() override;

    bool navigate(const unit::validator::record& r) override;

    // The modification the page shows.
    modif read() const override;
    void show(const modif& m) override;
    // Reads the modification from the controller into the device and the page.
    void read_from_controller();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The own input boards offered by the version on the page; a shown modification's boards are
    // offered and selected whatever the slot rules, so the page never changes what it cannot show.
    void fill_input_modules(const modif* shown = nullptr);
    // The own output boards offered beside the second input board, likewise.
    void fill_output_modules(const modif* shown = nullptr);
    // The external output boards the page's version offers.
    void fill_ext_output_modules(const modif* shown = nullptr);
    // Designation, first validation message, window caption and the lock of "ВХ2".
    void update_header(const modif& m);
    firmware_version page_version() const;
    // The "Мнемосхемы" tab is on only for a version on the page that has mimic schemes.
    void update_msch_tab();
    const ::device& device() const override { return dev_; }
    const modif& stored() const override;
    // Only a modification that differs is handed on: the device rebuilds its inputs and outputs.
    void store(const modif& m) override;
    // After a change on the page from `before`: the boards a change of another list dropped are
    // kept, and given back when the page comes back to what it was before that change.
    void settle(const modif& before, const hl::element& target);
    // The select of a board slot, as `modif_slots` numbers them; null where the page has none.
    hl::element slot_select(unsigned slot) const;

    ::device& dev_;
    family_device& fam_;
    hl::element mod_str_, modif_info_, read_mod_, ver_po_, mount_;
    std::vector<hl::element> inps_, outs_, ext_inps_, ext_outs_, ext_etu_;
    hl::element msch_tab_;
    // The page's modification as the last change or show left it.
    modif settled_;
    // The page before a change that dropped boards, and as that change left it.
    struct taken {
        modif before, left;
    };
    std::optional<taken> taken_;
};

} // namespace kit::family53
