#pragma once
// The page "Модификация": the firmware version, the controller's input/output board, its
// discrete-input board or the external input module, and reading them from a connected
// controller. The device takes the page's modification when it is committed; one read from the
// controller reaches it at once.

#include "editors/unit_settings_editor.hpp"
#include "family42/modif.hpp"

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

    // The modification the page shows: a value no table holds becomes the table's first entry.
    modif read() const override;
    void show(const modif& m) override;
    // Reads the modification from the controller into the device and the page.
    void read_from_controller();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The discrete-input board and the external module exclude each other.
    void update_states();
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
    hl::element ext_;
};

} // namespace kit::family42
