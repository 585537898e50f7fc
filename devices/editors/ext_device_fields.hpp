#pragma once
// The fields of the external devices a controller polls, one fieldset each in page order: its
// enable box, connector, address, protocol and IP address, with the rules that grey them out.

#include "model/extern_device.hpp"
#include "platform/dom/element.hpp"

#include <vector>

namespace kit {

namespace hl = ::htmlayout;

class ext_device_fields {
public:
    // Every "ext_*" field under panel, filled and given its behaviour and tooltip.
    explicit ext_device_fields(hl::element const& panel);

    std::size_t size() const { return dev_.size(); }
    // The boxes and connector lists, whose events re-run the rules.
    std::vector<hl::element> listened() const;
    bool listens(hl::element const& he) const;
    hl::element const& number(std::size_t i) const { return number_.at(i); }

    // Shows the devices the page has fields for, then runs the rules.
    void show(extern_devices const& d);
    // The fields into the devices they show; what has no field stays.
    void read(extern_devices& d) const;
    // Protocol and IP address only on the LAN; a device's block only while it is enabled.
    void update_states() const;

private:
    std::vector<hl::element> form_, dev_, net_type_, number_, protocol_, ip_;
};

} // namespace kit
