#pragma once
// The references to channels by their numbers: commands that start on a channel or act on an input
// or output, trends, scheme elements and regulators. A channel is known by its name and the saved
// text of the item it names, as the family's own numbering finds it.

#include "kit/walk/reference_rows.hpp"

#include <optional>
#include <type_traits>
#include <utility>

namespace reference_rows {

namespace detail {

// The item a channel number names in a host, or null: tried in turn.
template <class Channel, class Host>
const unit* item_of(const Channel& c, const Host& h)
{
    if (const unit* u = c.inp(h))
        return u;
    if (const unit* u = c.calc(h))
        return u;
    if (const unit* u = c.extrn(h))
        return u;
    if (const unit* u = c.out(h))
        return u;
    if constexpr (requires { c.aout(h); })
        if (const unit* u = c.aout(h))
            return u;
    if constexpr (requires { c.tmr(h); })
        if (const unit* u = c.tmr(h))
            return u;
    if (const unit* u = c.reg(h))
        return u;
    return c.cycl(h);
}

// What a number names on a device whose host is Host, by Channel's numbering.
template <class Channel, class Host>
std::optional<references::channel_item> channel_of(const device& d, long n)
{
    const auto* h = dynamic_cast<const Host*>(&d);
    if (!h || n < 0)
        return std::nullopt;
    const Channel c{int(n)};
    if (!c.is_exists(*h))
        return std::nullopt;
    const unit* u = item_of(c, *h);
    std::string name = references::narrow(c.name(*h));
    return references::channel_item{name.empty() ? std::to_string(n) : name, u ? references::text_of(*u) : name};
}

inline std::vector<row> element_channels(std::initializer_list<const char*> kinds,
                                         const char* target = references::channels)
{
    std::vector<row> out;
    for (const char* k : kinds)
        out.push_back({"mschs/msch/element", {{"type", k}}, "chan", target, 0});
    return out;
}

// A loop's channels: its variable, task, manual and ratio channels and its pulse outputs.
inline std::vector<row> loop_channels()
{
    std::vector<row> out;
    for (const char* field : {"chan", "task_chan", "hand_chan", "ratio_chan", "ratio_dir_chan", "ratio_ref_chan",
                              "pwm_params/out1", "pwm_params/out2", "pwm_params/pos_chan", "pwm_params/stop_chan"})
        out.push_back({"regulators/regulator", {{"enabled", "1"}}, field, references::channels, 1});
    return out;
}

// Fields whose names say they name an item, and which do not.
inline const std::vector<std::pair<const char*, const char*>> not_references46 = {
    {"commands/command/start", "a time of day"},
    {"extern_chans/extern_chan/kor_chan_num", "a channel of the controller it is read from"},
    {"extern_chans/extern_chan/dev_num", "the network address of the device the channel is read from"},
    {"outputs/output/stop", "how the output stops: an enumeration"},
    {"regulators/regulator/cgroup_num", "the loop's own group of coefficients"},
    {"regulators/regulator/net_num", "the loop's number in the network exchange"},
    {"regulators/regulator/valve", "the valve's kind: an enumeration"},
    {"regulators/regulator/curr_params/alg", "the current output's law: an enumeration"},
    {"cycle/stage/start", "a time of day"},
    {"outputs/module/output/stop", "how the output stops: an enumeration"},
};

inline std::vector<row> output_formulas(const char* unit)
{
    std::vector<row> out;
    for (const char* field : {"formula1/alg", "formula1/fml", "formula2/alg", "formula2/fml"})
        out.push_back({unit, {}, field});
    return out;
}

} // namespace detail

// The КОРДА-46 kit with the references to its channels; Channel and Host are the model's.
template <class Channel, class Host>
family with_channels46(family f)
{
    using references::channels;
    f.rows = detail::joined(
        {f.rows,
         {
             {"commands/command", {{"is_enabled", "1"}, {"cause_type", "chanon"}}, "cs_chan", channels, 0},
             {"commands/command", {{"is_enabled", "1"}, {"cause_type", "chanoff"}}, "cs_chan", channels, 0},
             {"commands/command", {{"is_enabled", "1"}, {"event_type", "input"}}, "ev_num", channels, 0},
             // An output command numbers the outputs from the first.
             {"commands/command",
              {{"is_enabled", "1"}, {"event_type", "output"}},
              "ev_num",
              channels,
              -Channel::as_out(0).number()},
             {"commands/command", {{"is_enabled", "1"}, {"value_source", "!const"}}, "value_chan", channels, 0},
             {"cycle/stage/point", {{"type", "event"}}, "out_num", channels, 0, nullptr, "point_cnt"},
             {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/start", channels, 1},
             {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/stop", channels, 1},
             {"general", {}, "ack_chan", channels, 1},
             {"general", {}, "sound_chan_", channels, 1},
             {"inputs/module/input", {{"enabled", "1"}}, "analog_out_chan", channels, 1},
             {"trends/trend", {{"enabled", "1"}}, "chan", channels, 0},
             {"mschs/msch/element", {}, "block_chan", channels, 1},
             // A trend element's first pen.
             {"mschs/msch/element", {{"type", "trend"}}, "chans", channels, 1},
         },
         detail::loop_channels(),
         detail::element_channels(
             {"value", "icon", "banner", "bar", "gauge", "stream", "status", "complex_bar", "chan_param"})});
    f.rows = detail::joined({f.rows,
                             {{"calcs/calc_input", {{"enabled", "1"}, {"type", "fml"}}, "formula"}},
                             detail::output_formulas("outputs/output"),
                             detail::output_formulas("outputs/module/output")});
    f.not_references.insert(f.not_references.end(), detail::not_references46.begin(), detail::not_references46.end());
    f.channels = detail::channel_of<Channel, Host>;
    return f;
}

// The КОРДА-53 family with the references to its channels.
template <class Channel, class Host>
family with_channels53(family f)
{
    using references::channels;
    using references::held_channels;
    f.rows = detail::joined({f.rows,
                             {
                                 {"trends/trend", {{"enabled", "1"}}, "chan", held_channels, 0, nullptr, "count"},
                                 {"cycle/stage/maps/map", {}, "chan", channels, 1},
                                 {"cycle/stage/maps/map", {}, "func", channels, 1},
                                 {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/start", channels, 1},
                                 {"calcs/calc_input", {{"enabled", "1"}, {"type", "task"}}, "task/stop", channels, 1},
                                 {"calcs/calc_input", {{"enabled", "1"}, {"type", "fml"}}, "formula"},
                                 {"general", {}, "ack_chan", channels, 1},
                                 {"general", {}, "sound_chan_", channels, 1},
                                 // A trend element's first pen.
                                 {"mschs/msch/element", {{"type", "trend"}}, "chans", held_channels, 1},
                                 {"inputs/module/input", {{"enabled", "1"}}, "clear_chan", channels, 1},
                                 // An analog output keeps the channel's own number, its record the number + 1.
                                 {"outputs/amodule/aoutput", {{"enabled", "1"}}, "chan", channels, 0},
                             },
                             detail::loop_channels(),
                             detail::output_formulas("outputs/module/output"),
                             detail::element_channels({"value", "icon", "banner", "bar", "gauge", "stream", "status",
                                                       "complex_bar", "chan_param"},
                                                      held_channels)});
    f.not_references.insert(f.not_references.end(), detail::not_references46.begin(), detail::not_references46.end());
    f.channels = detail::channel_of<Channel, Host>;
    // Trends and scheme elements are saved in the controller's numbering: an older firmware's.
    f.held_channels = [](const device& d, long n) -> std::optional<references::channel_item> {
        const auto* h = dynamic_cast<const Host*>(&d);
        if (!h || n < 0)
            return std::nullopt;
        return detail::channel_of<Channel, Host>(d, long(from_old_chan(unsigned(n), *h)));
    };
    return f;
}

} // namespace reference_rows
