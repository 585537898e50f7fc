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

inline std::vector<row> element_channels(std::initializer_list<const char*> kinds)
{
    std::vector<row> out;
    for (const char* k : kinds)
        out.push_back({"mschs/msch/element", {{"type", k}}, "chan", references::channels, 0});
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
             {"trends/trend", {{"enabled", "1"}}, "chan", channels, 0},
             {"regulators/regulator", {{"enabled", "1"}}, "chan", channels, 1},
         },
         detail::element_channels(
             {"value", "icon", "banner", "bar", "gauge", "stream", "status", "complex_bar", "chan_param"})});
    f.channels = detail::channel_of<Channel, Host>;
    return f;
}

// The КОРДА-53 family with the references to its channels.
template <class Channel, class Host>
family with_channels53(family f)
{
    using references::channels;
    f.rows = detail::joined({f.rows,
                             {
                                 {"trends/trend", {{"enabled", "1"}}, "chan", channels, 0, nullptr, "count"},
                                 {"regulators/regulator", {{"enabled", "1"}}, "chan", channels, 1},
                             },
                             detail::element_channels({"value", "icon", "banner", "bar", "gauge", "stream", "status",
                                                       "complex_bar", "chan_param"})});
    f.channels = detail::channel_of<Channel, Host>;
    return f;
}

} // namespace reference_rows
