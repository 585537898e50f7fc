#pragma once
// A brief run of a benchmark program (ORDIK_BENCH_BRIEF set, as its test does) checks that each
// case runs: a case of a fixed count of iterations takes one, and the simulator answers at once
// instead of at the pace of the serial line.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace brief {

inline bool on()
{
    char const* brief = std::getenv("ORDIK_BENCH_BRIEF");
    return brief && *brief;
}

inline benchmark::IterationCount iterations(benchmark::IterationCount n)
{
    return on() ? 1 : n;
}

// The line rate the simulator keeps to.
inline unsigned paced(unsigned baud)
{
    return on() ? 0 : baud;
}

} // namespace brief
