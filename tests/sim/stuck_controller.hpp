#pragma once
// A controller in memory that takes every request but does not leave programming mode.

#include "sim/device_fakes.hpp"

#include <stdexcept>

namespace sim {

class stuck_in_programming : public memory_controller {
public:
    using memory_controller::memory_controller;

    void set_prog_mode(bool on, bool flag) override
    {
        memory_controller::set_prog_mode(on, flag);
        if (!on)
            throw std::runtime_error("no answer");
    }
};

} // namespace sim
