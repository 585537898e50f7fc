// The rich korda53_2ln configuration, every unit set (inputs, outputs, calculated and external
// channels, regulators, timers, trends, network, cyclogram, interface groups, schemes), written
// to and read from the simulator over a pseudo-terminal at 38400 baud, against the wire time of
// its bytes; save and load of its document.
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/s11n/xml.hpp"
#include "report_helpers.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

using k53_test::korda53_2ln;
constexpr unsigned baud = 38400;

std::string document_of(korda53_2ln const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

void korda53_2ln_write_and_read(benchmark::State& state)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    srv.set_baud(baud);
    korda53_2ln const d = k53_test::report_config();
    ctl.set_mod(d.mod().raw(true));
    std::string const& tty = srv.tty();
    comm::korbus k(new comm::serial_link(std::wstring(tty.begin(), tty.end()), baud, platform::sys::NOPARITY,
                                         platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000}),
                   5);
    double elapsed = 0, wire = 0;
    for (auto _ : state) {
        std::size_t const before = srv.wire_bytes();
        auto const start = std::chrono::steady_clock::now();
        d.write(k);
        korda53_2ln back;
        back.read(k);
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += double(srv.wire_bytes() - before) * 10 / baud;
        if (!(back.mod() == d.mod()) || !(back.inps() == d.inps()) || !(back.exts() == d.exts())
            || !(back.timers() == d.timers()) || !(back.nets() == d.nets()) || !(back.ifaces() == d.ifaces()))
            state.SkipWithError("read back differs");
    }
    state.counters["time_s"] = benchmark::Counter(elapsed, benchmark::Counter::kAvgIterations);
    state.counters["wire_s"] = benchmark::Counter(wire, benchmark::Counter::kAvgIterations);
    state.counters["over_wire_%"] = (elapsed / wire - 1) * 100;
}

BENCHMARK(korda53_2ln_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda53_2ln_save(benchmark::State& state)
{
    korda53_2ln const d = k53_test::report_config();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string const text = document_of(d);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(size);
}

BENCHMARK(korda53_2ln_save)->Unit(benchmark::kMillisecond);

void korda53_2ln_load(benchmark::State& state)
{
    std::string const text = document_of(k53_test::report_config());
    for (auto _ : state) {
        s11n::storage back(nullptr, L"ordik");
        std::istringstream in(text);
        s11n::xml::read(in, back);
        korda53_2ln d;
        d.load(back);
        benchmark::DoNotOptimize(d);
    }
    // What was loaded saves the same document again.
    s11n::storage back(nullptr, L"ordik");
    std::istringstream in(text);
    s11n::xml::read(in, back);
    korda53_2ln d;
    d.load(back);
    if (document_of(d) != text)
        state.SkipWithError("the loaded document differs");
}

BENCHMARK(korda53_2ln_load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
