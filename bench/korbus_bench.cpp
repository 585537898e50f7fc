// korbus over a pseudo-terminal to the simulator, which answers no sooner than a 38400-baud line
// would carry the request and the reply: writing and reading 32 KB, against the wire time of
// the same bytes (10 bits per byte).
#include "brief.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

constexpr unsigned baud = 38400;

void korbus_32k_write_and_read(benchmark::State& state)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    srv.set_baud(brief::paced(baud));
    const std::string& tty = srv.tty();
    comm::korbus k(new comm::serial_link(std::wstring(tty.begin(), tty.end()), baud, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000}),
                   5);
    std::vector<unsigned char> data(32 * 1024), back(data.size());
    std::mt19937 gen(1);
    for (auto& b : data)
        b = static_cast<unsigned char>(gen());

    double elapsed = 0, wire = 0;
    for (auto _ : state) {
        const std::size_t before = srv.wire_bytes();
        const auto start = std::chrono::steady_clock::now();
        k.write_mem(0x100, data);
        k.read_mem(0x100, back);
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += double(srv.wire_bytes() - before) * 10 / baud;
        if (back != data)
            state.SkipWithError("read back differs");
    }
    state.counters["time_s"] = benchmark::Counter(elapsed, benchmark::Counter::kAvgIterations);
    state.counters["wire_s"] = benchmark::Counter(wire, benchmark::Counter::kAvgIterations);
    state.counters["over_wire_%"] = (elapsed / wire - 1) * 100;
}

BENCHMARK(korbus_32k_write_and_read)->Iterations(brief::iterations(2))->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
