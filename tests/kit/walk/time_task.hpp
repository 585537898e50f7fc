#pragma once
// A configuration whose time task starts and stops on channels: the first calculated channel in
// use that is a function of time, or else the last one made such a function, started by the first
// channel the family's numbering finds and stopped by the next.

#include "kit/walk/references.hpp"
#include "kit/walk/sequence_checks.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace time_task {

template <class Device, class Type>
Device started_and_stopped(Device d, const references::channel_names& channels, Type task)
{
    auto& calcs = d.calcs();
    if (calcs.size() == 0)
        return d;
    auto* c = &calcs[calcs.size() - 1];
    bool found = false;
    for (unsigned i = 0; i < calcs.size() && !found; ++i)
        if (calcs[i].is_enabled() && calcs[i].type() == task) {
            c = &calcs[i];
            found = true;
        }
    if (!found) {
        c->set_enabled(true);
        c->set_type(task);
    }
    auto t = c->task();
    if (t.size() < 2) {
        t.resize(2);
        t[0].value = 10.f;
        t[1].value = 90.f;
        // A point's time: of day, or the stage's length in seconds.
        if constexpr (requires { t[1].time.hour; }) {
            t[0].time = {0, 0, 5};
            t[1].time = {1, 30, 0};
        } else {
            t[0].set_time(5);
            t[1].set_time(90);
        }
    }
    // A start or stop field holds the channel's number + 1: 0 is none.
    std::vector<unsigned> on;
    for (long n = 0; n < 4096 && on.size() < 2; ++n)
        if (channels(d, n))
            on.push_back(unsigned(n));
    EXPECT_EQ(on.size(), 2u) << "no two channels to start and stop the time task";
    if (on.size() < 2)
        return d;
    t.set_start(on[0] + 1);
    t.set_stop(on[1] + 1);
    c->set_task(t);
    return d;
}

// The steps whose board, of another type or none, takes the input the time task starts or stops
// on: the task then names the channel there, another input or none, and validation gives no record
// of it. Not mended yet.
inline std::vector<sequence_walk::expected_failure> channel_taken(std::initializer_list<const char*> steps)
{
    std::vector<sequence_walk::expected_failure> out;
    for (const char* step : steps)
        out.push_back({step, "calcs/calc_input/task/*", sequence_walk::check::reference_named,
                       "not mended: the board chosen takes the input the time task starts or stops on, and "
                       "validation names no record of the task"});
    return out;
}

} // namespace time_task
