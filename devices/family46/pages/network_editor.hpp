#pragma once
// The "Настройки связи" page: the controller's addresses, its Ethernet and time settings, the
// protocols of its two connectors and the four external devices.

#include "editors/ext_device_fields.hpp"
#include "editors/unit_settings_editor.hpp"
#include "model/general.hpp"

#include <memory>
#include <vector>

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;

// What the page asks of the device whose network settings it edits.
class network_host {
public:
    virtual ~network_host() = default;
    virtual const ::device& device() const = 0;
    virtual const network_settings& net() const = 0;
    virtual void set_net(const network_settings& s) = 0;
    // The controller's software gives the mask and gateway, and SNTP.
    virtual bool has_net_mask() const = 0;
    virtual bool has_sntp() const = 0;
    // Input modules on the expansion bus, which MODBUS on the bus cannot poll; dropped from the
    // modification at once.
    virtual bool has_bus_inputs() const = 0;
    virtual void drop_bus_inputs() = 0;
    // A bus byte order the page's list lacks (the controller carries only the first two) is shown
    // as none and kept, for validation to report; otherwise showing it fails.
    virtual bool keeps_unlisted_byte_order() const { return false; }
    // The tooltip of the slaves' acknowledgement box where it is not the family's.
    virtual wchar_t const* ack_net_title() const { return nullptr; }
};

class network_editor : public unit_settings_editor<network_settings> {
public:
    network_editor(family_device& dev, const hl::element& root);
    network_editor(std::unique_ptr<network_host> host, const hl::element& root);
    ~network_editor() override;

    bool navigate(const unit::validator::record& r) override;
    network_settings read() const override;
    void show(const network_settings& s) override;

protected:
    const ::device& device() const override;
    const network_settings& stored() const override;
    void store(const network_settings& s) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    void update_states();
    void set_titles();
    // The handlers' elements: what the page listens to.
    std::vector<hl::element> listened() const;

    std::unique_ptr<network_host> host_;
    hl::element net_number_korbus_, net_number_modbus_, ip_addr_, ip_mask_, ip_gate_, mac_addr_, net_byteorder_;
    hl::element sntp_fieldset_, use_sntp_, sntp_form_, sntp_ip_, time_zone_;
    hl::element slave_type_, slave_baud_, slave_parity_, slave_stopbits_;
    hl::element master_type_, ack_net_devs_, net_sync_, master_baud_, master_parity_, master_stopbits_;
    std::vector<hl::element> ip_caps_;
    ext_device_fields ext_;
};

} // namespace kit::family46
