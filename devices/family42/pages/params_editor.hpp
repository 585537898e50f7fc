#pragma once
// The page "Модификация": the firmware version, the controller's input/output board, its
// discrete-input board or the external input module, the external output module where the
// controller type has one, and reading them from a connected controller. The device takes the page's modification when it is committed; one read from the
// controller reaches it at once.

#include "editors/unit_settings_editor.hpp"
#include "family42/modif.hpp"

#include <span>
#include <vector>

class device;

namespace kit::family42 {

namespace hl = ::htmlayout;

class device_model;

class params_editor : public unit_settings_editor<modif> {
public:
    params_editor(::device& dev, const hl::element& root);
    ~params_editor() override;

    bool navigate(const unit::validator::record& r) override;
    // A modification read from the controller went into the device: the page reports it once.
    bool is_modified() override;
    void commit() override;

    // The modification the page shows: a value no table holds becomes the table's first entry.
    modif read() const override;
    void show(const modif& m) override;
    // Reads the modification from the controller into the device and the page.
    void read_from_controller();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // Two own boards and an external module: the contact board may sit on the second own board
    // or on external module №0, not on both.
    bool shares_contacts() const;
    void update_states();
    // A contact board chosen in one place empties the other; the place chosen back to what it held
    // gives the other back its board, unless the other was set meanwhile.
    void take_contacts(const hl::element& target);
    // Refills an external module select with the boards the page's version has, keeping its
    // choice where it is still offered and "0" otherwise.
    void fill_ext(const hl::element& select, module_rows rows, std::span<const gated_board> gates);
    void fill_ext_selects();
    // The boards external input module i may be.
    module_rows ext_rows(unsigned i) const;
    // A board of module i that the page does not offer but a document or controller holds stays
    // on offer, so that leaving the page never drops it.
    void keep_board(const hl::element& select, unsigned i, unsigned value) const;
    // Some external boards come with a firmware version: the selects follow the version select.
    bool has_gates() const;
    // The designation on the page and in the document window's caption.
    void update_header(const modif& m);
    const ::device& device() const override { return dev_; }
    const modif& stored() const override;
    // Only a modification that differs is handed on: the device rebuilds its inputs.
    void store(const modif& m) override;

    ::device& dev_;
    device_model& model_;
    hl::element read_mod_, mod_str_, ver_po_;
    std::vector<hl::element> boards_;
    std::vector<hl::element> exts_; // the external input modules
    hl::element ext_out_;           // the external output module, where the page has one
    hl::element mount_;             // the mount, where the type has one
    bool written_ = false;          // a read modification went into the device
    // The place whose choice emptied the other, what it held before, and the board it took (0:
    // none taken).
    hl::element contacts_taker_;
    int taker_held_ = 0, contacts_taken_ = 0;
};

} // namespace kit::family42
