// The page fuzzer's inputs in the КОРДА-46.Т editor window (tests/kit/walk/page_fuzz.hpp): the shared
// seeds run one after another in the one window, each from the configuration loaded afresh, with
// every check the fuzzer makes. inputs_per_s is the rate on one core; under the sanitizers (the
// debug build), with the options the search runs with, it is what the fuzz build's search gets,
// less the cost of its coverage counters.
#include "brief.hpp"
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"
#include "model/module_profile.hpp"
#include "korda46t/profile.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// The sanitizers' options of the page fuzzers' search under CTest: no stack kept for each allocation.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0";
}

namespace {

// The module's profile, as its init binds it, for the whole run.
kit::module_profile_guard const bound{korda46t::profile.channels};

std::vector<std::vector<std::uint8_t>> seeds()
{
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& f : std::filesystem::directory_iterator(ORDIK_PAGE_SEEDS)) {
        std::ifstream in(f.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

void page_fuzz_seeds(benchmark::State& state)
{
    page_fuzz::settings_of_run();
    static const std::string start = sim::document(k46_test::rich_config());
    const auto inputs = seeds();
    // The window is built by the first input, as in the fuzzer, before the clock runs.
    page_fuzz::one<k46_test::traits>(start, inputs.front().data(), inputs.front().size());
    for (auto _ : state)
        for (const auto& in : inputs)
            page_fuzz::one<k46_test::traits>(start, in.data(), in.size());
    state.counters["inputs_per_s"] =
        benchmark::Counter(double(state.iterations() * inputs.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(page_fuzz_seeds)->Iterations(brief::iterations(5))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
