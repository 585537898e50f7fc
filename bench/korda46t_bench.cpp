// A whole korda46t configuration written to and read from the simulator over a pseudo-terminal
// at 38400 baud, against the wire time of its bytes; save and load of the document of a
// configuration with every list full.
#include "device_bench.hpp"
#include "helpers.hpp"
#include "korda46t.hpp"
#include "common/s11n/xml.hpp"
#include "sim/server.hpp"
#include "model/module_profile.hpp"
#include "korda46t/profile.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46t::profile.channels};

using ::korda46t::korda46t;

// Every board fitted and some channels in use, so that every record is moved.
korda46t config()
{
    korda46t d;
    ::korda46t::modif m;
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
    device_bench::write_and_read(state, config(),
                                 [](korda46t const& a, korda46t const& b) { return a.outs() == b.outs(); });
}

BENCHMARK(korda46t_write_and_read)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void korda46t_save(benchmark::State& state)
{
    device_bench::save(state, state.range(0) ? k46_test::full_config() : config());
}

BENCHMARK(korda46t_save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void korda46t_load(benchmark::State& state)
{
    device_bench::load(state, state.range(0) ? k46_test::full_config() : config());
}

BENCHMARK(korda46t_load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of a load: a new device, the XML text into a tree, the tree read into the device.
void korda46t_load_parts(benchmark::State& state)
{
    s11n::storage saved(nullptr, L"ordik");
    k46_test::full_config().save(saved);
    std::ostringstream out;
    s11n::xml::write(out, saved);
    std::string const text = out.str();
    s11n::storage root(nullptr, L"ordik");
    std::istringstream read_in(text);
    s11n::xml::read(read_in, root);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            korda46t d;
            benchmark::DoNotOptimize(d);
        } else if (state.range(0) == 1) {
            s11n::storage doc(nullptr, L"ordik");
            std::istringstream in(text);
            s11n::xml::read(in, doc);
            benchmark::DoNotOptimize(doc);
        } else {
            korda46t d;
            d.load(root);
            benchmark::DoNotOptimize(d);
        }
    }
}

BENCHMARK(korda46t_load_parts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The parts of a save: the device into a tree, the tree into XML text.
void korda46t_save_parts(benchmark::State& state)
{
    korda46t const d = k46_test::full_config();
    s11n::storage tree(nullptr, L"ordik");
    d.save(tree);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            s11n::storage root(nullptr, L"ordik");
            d.save(root);
            benchmark::DoNotOptimize(root);
        } else {
            std::ostringstream out;
            s11n::xml::write(out, tree);
            benchmark::DoNotOptimize(out.str());
        }
    }
}

BENCHMARK(korda46t_save_parts)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
