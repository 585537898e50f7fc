#pragma once
// A КОРДА-46 family configuration with a calculated channel of a task beside its formulas: the reads
// of a controller holding other bytes in its records then meet a formula's length and codes and a
// task's start and stop channels, whose places move with the channel's kind.
#include "model/calc_input.hpp"

#include <algorithm>

namespace calc_kinds46 {

// `d` with its last calculated channel a task of three points started and stopped by channels,
// where the module's channels have tasks.
template <class Device>
Device with_task(Device d)
{
    using namespace ::kit;
    auto const [first, last] = calc_type_definition::all();
    if (std::none_of(first, last, [](auto const& row) { return row.value == calc_type_definition::task; }))
        return d;
    calc_input& c = d.calcs()[d.calcs().size() - 1];
    calc_task task = c.task();
    task.resize(3);
    for (unsigned i = 0; i < 3; ++i) {
        task[i].value = float(10 * i);
        task[i].time = {0, long(5 * i), 0};
    }
    task.set_start(1);
    task.set_stop(2);
    c.set_enabled(true);
    c.set_type(calc_type_definition::task);
    c.set_task(task);
    return d;
}

} // namespace calc_kinds46
