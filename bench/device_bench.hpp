#pragma once
// The measures every device module's benchmark takes: a whole configuration written to and read
// from the simulator over a pseudo-terminal at 38400 baud, against the wire time of its bytes and
// against a bare replay of the same requests, and save and load of its document.
#include "brief.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/s11n/xml.hpp"
#include "platform/sys/pause.hpp"
#include "sim/hex.hpp"
#include "sim/server.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace device_bench {

inline constexpr unsigned baud = 38400;

inline comm::serial_link* open_link(const std::string& tty)
{
    return new comm::serial_link(std::wstring(tty.begin(), tty.end()), baud, platform::sys::NOPARITY,
                                 platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000});
}

// The bare replay: the requests of `log` through the same kind of link, each sent as soon as the
// answer before it is in (or, with `pause`, after the protocol's 1 ms pause before a request),
// reading exactly the answer's bytes and doing nothing else. Seconds.
inline double replay(const std::string& tty, const std::vector<sim::server::exchange>& log, bool pause, bool& complete)
{
    const std::unique_ptr<comm::link> l(open_link(tty));
    std::vector<unsigned char> in(1024);
    complete = true;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& e : log) {
        if (pause)
            platform::sys::pause_ms(1);
        l->write(e.request.data(), unsigned(e.request.size()));
        in.resize(e.reply.size());
        if (l->read(in.data(), unsigned(in.size())) != in.size() || in != e.reply)
            complete = false;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With BENCH_EXCHANGE_LOG naming a folder, the requests of one run go to NAME.txt in it, one a
// line in hexadecimal, to be compared between builds.
inline void keep_log(const std::wstring& name, const std::vector<sim::server::exchange>& log)
{
    const char* dir = std::getenv("BENCH_EXCHANGE_LOG");
    if (!dir || !*dir)
        return;
    std::ofstream out(std::string(dir) + "/" + std::string(name.begin(), name.end()) + ".txt");
    for (const auto& e : log)
        out << sim::hex_text(e.request) << '\n';
}

// `same` tells whether what was read back holds what was written. Beside the module's exchange
// the same requests run as a bare replay: time_s / replay_s is the program's own share, replay_s
// against wire_s the test rig's; time_s / paused_s is what the program adds to the pause the
// protocol keeps before each request. own_idle_ms is the median, request by request, of the
// module's idle time over the paused replay's: a busy machine stretches some turn-rounds of
// either run, which moves the sums but hardly the median.
template <class Device, class Same>
void write_and_read(benchmark::State& state, Device const& d, Same same)
{
    sim::controller ctl;
    sim::server srv(ctl, sim::dialect::korbus, sim::wire::pty, 5);
    srv.set_baud(brief::paced(baud));
    ctl.set_mod(d.raw_mod());
    std::string const& tty = srv.tty();
    double elapsed = 0, wire = 0, bare = 0, paused = 0, requests = 0;
    // The line's idle time between an answer and the next request: the module's, the replays'.
    double idle = 0, bare_idle = 0, paused_idle = 0;
    auto idle_s = [&srv] { return std::chrono::duration<double>(srv.idle_time()).count(); };
    // Milliseconds by which each request's idle time in the module's exchange exceeds the paused
    // replay's for the same request.
    std::vector<double> own;
    auto take_idle = [&srv] {
        srv.keep_idle_times(false);
        return srv.take_idle_times();
    };
    for (auto _ : state) {
        std::vector<sim::server::exchange> log;
        std::vector<std::chrono::nanoseconds> module_idle;
        std::vector<unsigned char> const memory = ctl.memory(0, ctl.memory_size());
        bool const prog_mode = ctl.prog_mode();
        {
            comm::korbus k(open_link(tty), 5);
            std::size_t const before = srv.wire_bytes();
            srv.keep_exchanges(true);
            srv.keep_idle_times(true);
            double const idle_before = idle_s();
            auto const start = std::chrono::steady_clock::now();
            d.write(k);
            Device back;
            back.read(k);
            elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            idle += idle_s() - idle_before;
            module_idle = take_idle();
            srv.keep_exchanges(false);
            wire += double(srv.wire_bytes() - before) * 10 / baud;
            log = srv.take_exchanges();
            if (!same(back, d))
                state.SkipWithError("read back differs");
        }
        for (const bool pause : {false, true}) {
            // Each replay starts from the controller the module's exchange started from.
            ctl.set_memory(0, memory);
            ctl.set_prog_mode(prog_mode);
            bool complete = false;
            double const idle_before = idle_s();
            srv.keep_idle_times(pause);
            (pause ? paused : bare) += replay(tty, log, pause, complete);
            (pause ? paused_idle : bare_idle) += idle_s() - idle_before;
            if (pause) {
                // Matched from the last request back; the first of each run follows whatever
                // came before it and is left out.
                std::vector<std::chrono::nanoseconds> const replay_idle = take_idle();
                std::size_t const n = std::min(module_idle.size(), replay_idle.size());
                for (std::size_t i = 1; i < n; ++i)
                    own.push_back(std::chrono::duration<double, std::milli>(module_idle[module_idle.size() - n + i]
                                                                            - replay_idle[replay_idle.size() - n + i])
                                      .count());
            }
            if (!complete)
                state.SkipWithError("the replay got other answers");
        }
        requests += double(log.size());
        keep_log(d.class_name(), log);
    }
    state.counters["time_s"] = benchmark::Counter(elapsed, benchmark::Counter::kAvgIterations);
    state.counters["replay_s"] = benchmark::Counter(bare, benchmark::Counter::kAvgIterations);
    state.counters["paused_s"] = benchmark::Counter(paused, benchmark::Counter::kAvgIterations);
    state.counters["wire_s"] = benchmark::Counter(wire, benchmark::Counter::kAvgIterations);
    state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
    // Milliseconds a request.
    auto per_request = [&](double s) { return requests > 0 ? s * 1000 / requests : 0.0; };
    state.counters["idle_ms"] = per_request(idle);
    state.counters["replay_idle_ms"] = per_request(bare_idle);
    state.counters["paused_idle_ms"] = per_request(paused_idle);
    if (!own.empty()) {
        auto const mid = own.begin() + std::ptrdiff_t(own.size() / 2);
        std::nth_element(own.begin(), mid, own.end());
        state.counters["own_idle_ms"] = *mid;
    }
    state.counters["over_wire_%"] = (elapsed / wire - 1) * 100;
    state.counters["over_replay_%"] = (elapsed / bare - 1) * 100;
    state.counters["over_paused_%"] = (elapsed / paused - 1) * 100;
    state.counters["replay_over_wire_%"] = (bare / wire - 1) * 100;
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
