#pragma once
// What the units of a КОРДА-77.НФ valve controller ask of their device during an exchange or a
// validation: the firmware version, the work modes, the inputs and the outputs.

#include "common/device.hpp"

namespace korda77nf {

class nf_modif;
class nf_general;
class nf_inputs;
class nf_outputs;

class nf_host {
public:
    virtual ~nf_host() = default;
    virtual nf_modif const& mod() const = 0;
    virtual nf_general const& gen() const = 0;
    virtual nf_inputs const& inps() const = 0;
    virtual nf_outputs const& outs() const = 0;
    // The outputs whose squeeze flags a read of the inputs sets.
    virtual nf_outputs& outs() = 0;
};

// The device a protocol or a validator serves; none when it is of another kind.
inline nf_host* nf_host_of(device* dev)
{
    return dynamic_cast<nf_host*>(dev);
}
inline nf_host const* nf_host_of(device const* dev)
{
    return dynamic_cast<nf_host const*>(dev);
}

} // namespace korda77nf
