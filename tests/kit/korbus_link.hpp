#pragma once
// A korbus protocol to a controller simulator, over its pseudo-terminal at 38400 baud or over TCP.

#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "sim/server.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace test_doubles {

inline std::unique_ptr<comm::korbus> korbus_to(sim::server const& srv, sim::wire w, unsigned char address)
{
    using namespace std::chrono_literals;
    comm::link* l = nullptr;
    if (w == sim::wire::pty)
        l = new comm::serial_link(std::wstring(srv.tty().begin(), srv.tty().end()), 38400, platform::sys::NOPARITY,
                                  platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000});
    else
        l = new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms);
    return std::make_unique<comm::korbus>(l, address);
}

} // namespace test_doubles
