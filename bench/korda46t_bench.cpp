// A whole korda46t configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of its document.
#include "comm/korbus.hpp"
#include "comm/serial_link.hpp"
#include "korda46t.hpp"
#include "s11n/xml.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

using k46::korda46t;
constexpr unsigned baud = 38400;

// Every board fitted and some channels in use, so that every record is moved.
korda46t config()
{
    korda46t d;
    k46::modif m;
    m.set_int_inps(0, 64);
    m.set_discr_inps(true);
    m.set_ext_inp(42);
    d.set_mod(m);
    for (unsigned i = 0; i < 8; ++i) {
        d.outs()[i].set_enabled(true);
        d.calcs()[i].set_enabled(true);
        d.exts()[i].set_enabled(true);
    }
    return d;
}

void korda46t_write_and_read(benchmark::State& state)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    srv.set_baud(baud);
    korda46t d = config();
    ctl.set_mod(d.mod().raw());
    std::string const& tty = srv.tty();
    comm::korbus k(new comm::serial_link(std::wstring(tty.begin(), tty.end()), baud, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000}),
                   5);
    double elapsed = 0, wire = 0;
    for (auto _ : state) {
        std::size_t const before = srv.wire_bytes();
        auto const start = std::chrono::steady_clock::now();
        d.write(k);
        korda46t back;
        back.read(k);
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += double(srv.wire_bytes() - before) * 10 / baud;
        if (!(back.outs() == d.outs()))
            state.SkipWithError("read back differs");
    }
    state.counters["time_s"] = benchmark::Counter(elapsed, benchmark::Counter::kAvgIterations);
    state.counters["wire_s"] = benchmark::Counter(wire, benchmark::Counter::kAvgIterations);
    state.counters["over_wire_%"] = (elapsed / wire - 1) * 100;
}

BENCHMARK(korda46t_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda46t_save(benchmark::State& state)
{
    korda46t const d = config();
    for (auto _ : state) {
        s11n::storage root(nullptr, L"ordik");
        d.save(root);
        std::ostringstream out;
        s11n::xml::write(out, root);
        benchmark::DoNotOptimize(out.str());
    }
}

BENCHMARK(korda46t_save)->Unit(benchmark::kMillisecond);

void korda46t_load(benchmark::State& state)
{
    s11n::storage root(nullptr, L"ordik");
    config().save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    std::string const text = out.str();
    for (auto _ : state) {
        s11n::storage doc(nullptr, L"ordik");
        std::istringstream in(text);
        s11n::xml::read(in, doc);
        korda46t d;
        d.load(doc);
        benchmark::DoNotOptimize(d);
    }
}

BENCHMARK(korda46t_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
