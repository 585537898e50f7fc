#pragma once
// The references to channels of the КОРДА-42 family: trends, loops (their variable, task channel
// and pulse outputs) and the start and stop channels of a time program by their numbers, the
// formulas of outputs and calculated channels by their texts. A document numbers channels as its
// module stores them; the device's own numbering finds the channel.

#include "kit/walk/reference_rows.hpp"

#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/cyclogram.hpp"
#include "family42/device_model.hpp"
#include "family42/input.hpp"
#include "family42/outputs.hpp"

#include <optional>

namespace reference_rows {

namespace detail {

inline std::optional<references::channel_item> channel_of42(const device& d, long n)
{
    const auto* h = dynamic_cast<const kit::family42::device_model*>(&d);
    if (!h || n < 0)
        return std::nullopt;
    const auto& prof = h->profile();
    const kit::family42::channel c{prof.model_channel(int(n)), prof.channels};
    if (!c.is_exists(*h))
        return std::nullopt;
    const unit* u = c.inp(*h);
    if (!u)
        u = c.calc(*h);
    if (!u)
        u = c.out(*h);
    if (!u)
        u = c.cycl(*h);
    std::string name = references::narrow(c.name(*h));
    if (name.empty())
        name = std::to_string(n);
    return references::channel_item{name, u ? references::text_of(*u) : name};
}

} // namespace detail

// The КОРДА-42 family with the references to its channels.
inline family with_channels42(family f)
{
    using references::channels;
    std::vector<row> rows = {
        {"trends/trend", {{"enabled", "1"}}, "chan", channels, 0, nullptr, "count"},
        {"regulators/regulator", {{"enabled", "1"}}, "chan", channels, 1},
        {"regulators/regulator", {{"enabled", "1"}, {"task", "function"}}, "task_chan", channels, 0},
        {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/start", channels, 1},
        {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/stop", channels, 1},
        {"calcs/calc_input", {{"enabled", "1"}, {"type", "fml"}}, "formula"},
    };
    // A stage map's output and function, from 1; the stage's records name its maps from 10.
    rows.push_back({"cycle/stage/maps/map", {}, "chan", channels, 1, nullptr, nullptr, 10});
    rows.push_back({"cycle/stage/maps/map", {}, "func", channels, 1, nullptr, nullptr, 10});
    rows.push_back({"regulators/regulator", {{"enabled", "1"}}, "ratio_chan", channels, 1});
    for (const char* field : {"pwm_params/out1", "pwm_params/out2", "pwm_params/stop_chan", "pwm_params/pos_chan"})
        rows.push_back({"regulators/regulator", {{"enabled", "1"}, {"pwm", "1"}}, field, channels, 1});
    for (const char* field : {"formula1/alg", "formula1/fml", "formula2/alg", "formula2/fml"})
        rows.push_back({"outputs/module/output", {}, field});
    f.rows = detail::joined({f.rows, rows});
    f.not_references.insert(f.not_references.end(),
                            {{"outputs/module/output/stop", "how the output stops: an enumeration"},
                             {"regulators/regulator/cgroup_num", "the loop's own group of coefficients"},
                             {"regulators/regulator/valve", "the valve's kind: an enumeration"},
                             {"regulators/regulator/curr_params/alg", "the current output's law: an enumeration"}});
    f.channels = detail::channel_of42;
    return f;
}

} // namespace reference_rows
