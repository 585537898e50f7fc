#pragma once
// The page "Общие" of a signalling controller: the input delays, the controller's address and IP
// address, the upper- and lower-level protocols and the IP devices, and three commands on the
// connected controller.

#include "editors/unit_settings_editor.hpp"
#include "korda77l/comm_settings.hpp"

#include <vector>

class protocol;

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

namespace hl = ::htmlayout;

class signal_editable;
class signal_modif;

// The controller on the line is of the configuration's kind: bad_mod for a record shorter than
// the signature, invalid_sign for another signature.
void verify_modif_sign(protocol& p, const signal_modif& m);

class signal_general_editor : public unit_settings_editor<comm_settings> {
public:
    signal_general_editor(::device& dev, const hl::element& root);
    ~signal_general_editor() override;

    bool navigate(const unit::validator::record& r) override;

    // The device's settings with what the page shows.
    comm_settings read() const override;
    void show(const comm_settings& g) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;

private:
    const ::device& device() const override { return dev_; }
    const comm_settings& stored() const override;
    void store(const comm_settings& g) override;
    // The line settings only for Modbus; the delays put right to their scales.
    void update_states();
    // Commits the page and sets the upper level to КОРБАС over a Modbus line with the page's
    // settings; the document's exchange parameters are restored whatever happens.
    void set_korbus();

    ::device& dev_;
    signal_editable& host_;
    std::vector<hl::element> on_, off_, on_scale_, off_scale_, link_ips_, link_addrs_;
    hl::element net_number_, ip_addr_, net_type_, net_baud_, net_parity_, net_stopbits_;
    hl::element bus_type_, bus_baud_, bus_parity_, bus_stopbits_, links_;
    hl::element set_modif_, set_korbus_, clear_arch_;
};

} // namespace korda77l
