#pragma once
// The measures every device module's benchmark takes: a whole configuration written to and read
// from the simulator over a pseudo-terminal at 38400 baud, against the wire time of its bytes, and
// save and load of its document.
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/s11n/xml.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

namespace device_bench {

inline constexpr unsigned baud = 38400;

// `same` tells whether what was read back holds what was written.
template <class Device, class Same>
void write_and_read(benchmark::State& state, Device const& d, Same same)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    srv.set_baud(baud);
    ctl.set_mod(d.raw_mod());
    std::string const& tty = srv.tty();
    comm::korbus k(new comm::serial_link(std::wstring(tty.begin(), tty.end()), baud, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000}),
                   5);
    double elapsed = 0, wire = 0;
    for (auto _ : state) {
        std::size_t const before = srv.wire_bytes();
        auto const start = std::chrono::steady_clock::now();
        d.write(k);
        Device back;
        back.read(k);
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += double(srv.wire_bytes() - before) * 10 / baud;
        if (!same(back, d))
            state.SkipWithError("read back differs");
    }
    state.counters["time_s"] = benchmark::Counter(elapsed, benchmark::Counter::kAvgIterations);
    state.counters["wire_s"] = benchmark::Counter(wire, benchmark::Counter::kAvgIterations);
    state.counters["over_wire_%"] = (elapsed / wire - 1) * 100;
}

template <class Device>
void save(benchmark::State& state, Device const& d)
{
    for (auto _ : state) {
        s11n::storage root(nullptr, L"ordik");
        d.save(root);
        std::ostringstream out;
        s11n::xml::write(out, root);
        benchmark::DoNotOptimize(out.str());
    }
}

template <class Device>
void load(benchmark::State& state, Device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    std::string const text = out.str();
    state.counters["bytes"] = double(text.size());
    for (auto _ : state) {
        s11n::storage back(nullptr, L"ordik");
        std::istringstream in(text);
        s11n::xml::read(in, back);
        Device loaded;
        loaded.load(back);
        benchmark::DoNotOptimize(loaded);
    }
}

} // namespace device_bench
