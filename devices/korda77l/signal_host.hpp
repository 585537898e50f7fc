#pragma once
// What the units of a КОРДА-77 group signalling controller ask of their device during an exchange
// or a validation: the other units whose settings decide their records.

#include "common/device.hpp"

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class comm_settings;
class signal_inputs;
class net_inputs;
class ext_channels;

class signal_host {
public:
    virtual ~signal_host() = default;
    virtual comm_settings const& comm() const = 0;
    virtual signal_inputs const& ins() const = 0;
    virtual net_inputs const& nets() const = 0;
    virtual ext_channels const& exts() const = 0;
};

// The device the protocol or the validator serves; std::logic_error when it is none of this kind.
signal_host const& host_of(device const* dev);

} // namespace korda77l
