#pragma once
// The page "Настройки связи": the upper-level connector (protocol, address, line, IP address),
// Ethernet, SNTP, the bus connectors with their line and the IP devices of the bus. What the page
// offers follows the firmware of the configuration.

#include "editors/unit_settings_editor.hpp"
#include "family53/network.hpp"

#include <vector>

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;

class network_editor : public unit_settings_editor<network_settings> {
public:
    network_editor(::device& dev, const hl::element& root);
    ~network_editor() override;

    bool navigate(const unit::validator::record& r) override;
    network_settings read() const override;
    void show(const network_settings& s) override;

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    const ::device& device() const override { return dev_; }
    const network_settings& stored() const override;
    void store(const network_settings& s) override;

    // The bus runs Modbus: from the firmware that has it and with its radio checked.
    bool bus_is_modbus() const;
    void update_states();
    void set_titles();

    ::device& dev_;
    family_device& fam_;
    hl::element exts_tab_;
    hl::element net_type_, net_number_, net_mode_, net_baud_, net_parity_, net_stopbits_, net_byteorder_;
    hl::element ip_addr_, ip_mask_, ip_gate_, mac_addr_;
    hl::element sntp_fieldset_, use_sntp_, sntp_form_, sntp_ip_, time_zone_;
    hl::element bus_type_, bus_modbus_, ack_net_devs_, net_sync_, bus_baud_, bus_parity_, bus_stopbits_;
    hl::element links_;
    std::vector<hl::element> link_ips_, link_addrs_;
};

} // namespace kit::family53
