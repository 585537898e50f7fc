#pragma once
// A document written to a simulated controller, verified there, and read back: the document read
// from the controller is the same, as the model compares what a controller holds (written to
// the controller again, the first document verifies against it).

#include "sim/device_fakes.hpp"

#include <exception>
#include <memory>
#include <string>

namespace controller_round_trip {

// Empty when the document writes, verifies and reads back equal; otherwise which of them failed
// and why.
template <class Device>
std::string failure(const Device& d)
{
    std::string stage = "write";
    try {
        sim::memory_controller ctl(d.raw_mod());
        d.write(ctl);
        stage = "verify";
        d.verify(ctl);
        stage = "read back";
        sim::memory_controller from(ctl.mod);
        from.mem = ctl.mem;
        auto back = std::make_unique<Device>();
        back->read(from);
        sim::memory_controller again(ctl.mod);
        again.mem = ctl.mem;
        back->write(again);
        d.verify(again);
    } catch (const std::exception& x) {
        return stage + ": " + x.what();
    }
    return {};
}

} // namespace controller_round_trip
