#pragma once
// The page "Модификация" of a signalling controller: the lamp type and the input modules of each
// kind. Every change reaches the device at once; the page stays modified from its last refresh
// until the next one.

#include "editors/unit_settings_editor.hpp"
#include "korda77l/signal_modif.hpp"

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class signal_editable;

class signal_params_editor : public unit_settings_editor<signal_modif> {
public:
    signal_params_editor(::device& dev, const hl::element& root);
    ~signal_params_editor() override;

    // Compares with what the device held at the last refresh, without applying the page.
    bool is_modified() override;
    void refresh() override;
    bool navigate(const unit::validator::record&) override { return false; }

    // The modification the page shows; bad_mod for a value the controller cannot have.
    signal_modif read() const override;
    // Shows the modification and applies it to the device.
    void show(const signal_modif& m) override;
    // Reads the modification out of the controller into the device and the page.
    void extract_modif();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const ::device& device() const override { return dev_; }
    const signal_modif& stored() const override;
    void store(const signal_modif& m) override;
    // Offers each board count only while both counts stay within the controller's modules,
    // then applies the page.
    void update_module_lists();
    // The page's modification into the device, with the designation and the window's title.
    void apply();
    void show_modif(const signal_modif& m);

    ::device& dev_;
    signal_editable& host_;
    signal_modif snapshot_;
    hl::element inputs_tab_, mod_str_, type_, ex_boards_, us_boards_, read_mod_;
};

} // namespace korda77l
