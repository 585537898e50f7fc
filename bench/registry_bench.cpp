// Cost of the settings store: every change is a whole-file rewrite with two fsyncs.
#include "platform/sys/registry.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sys = platform::sys;

namespace {

// A store the size of a real one: layout, recent files, exchange defaults, dialogs.
sys::reg_key fill_store()
{
    // The static makes one directory per process, so both benchmarks and their repeated calls fill
    // the same store. mkdtemp writes the finished name over the X's, which is why the pattern is a
    // writable array.
    static std::string dir = [] {
        char pattern[] = "/tmp/ordik-bench-XXXXXX";
        return std::string(::mkdtemp(pattern));
    }();
    ::setenv("ORDIK_CONFIG_DIR", dir.c_str(), 1);
    auto app = sys::reg_key::create(sys::reg_root::current_user, L"Software\\Miralen\\ordik");
    std::vector<sys::reg_value> values;
    for (auto name : {L"60160", L"60161", L"ToolBar", L"StatusBar"})
        values.push_back({name, std::uint32_t{1}});
    // The values of a key are handed over in one call, not one call per value.
    app.set_values(values);
    auto mru = app.create_subkey(L"Recent Document List");
    values.clear();
    for (int i = 1; i <= 16; ++i)
        values.push_back(
            {L"Document" + std::to_wstring(i), L"/home/user/configurations/объект " + std::to_wstring(i) + L".k46"});
    mru.set_values(values);
    auto protocol = app.create_subkey(L"protocol");
    values.clear();
    for (auto name : {L"type", L"addr", L"port", L"baud", L"parity", L"stopbits", L"timeout", L"byteorder", L"serial",
                      L"path", L"use_tcp", L"tcp_host"})
        values.push_back({name, std::wstring(L"value")});
    protocol.set_values(values);
    return app;
}

void set_one_value(benchmark::State& state)
{
    // The store is filled before the loop, outside the measured time.
    auto app = fill_store();
    std::uint32_t n = 0;
    // From the second pass on, the counter makes each value differ from the stored one; the first
    // pass writes 1 over the 1 that fill_store put there.
    for (auto _ : state)
        app.set_dword(L"60160", ++n);
}
BENCHMARK(set_one_value)->Unit(benchmark::kMillisecond);

void read_key_tree(benchmark::State& state)
{
    auto app = fill_store();
    for (auto _ : state) {
        // On the filled store the sum is 4 values here, 16 recent documents and 12 protocol
        // values: 32.
        std::size_t count = app.values().size();
        for (auto& name : app.subkey_names())
            count += app.open_subkey(name)->values().size();
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(read_key_tree)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
