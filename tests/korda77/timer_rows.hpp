#pragma once
// The reference rows of this module: the family's, and a timer's start channel.
#include "helpers.hpp"
#include "channel.hpp"

#include "kit/walk/reference_rows.hpp"

#include <optional>
#include <string>

namespace k77_test {

// What a timer's start channel names: an input, an output or another timer.
inline std::optional<references::channel_item> channel_of(const device& d, long n)
{
    const auto* h = dynamic_cast<const ::korda77::korda77*>(&d);
    const ::korda77::channel c{int(n)};
    if (!h || n < 0 || !c.is_exists(*h))
        return std::nullopt;
    const unit* u = c.inp(*h);
    if (!u)
        u = c.out(*h);
    if (!u)
        u = c.tmr(*h);
    const std::string name = references::narrow(c.name(*h));
    return references::channel_item{name, u ? references::text_of(*u) : name};
}

inline reference_rows::family with_timers(reference_rows::family f)
{
    f.rows.push_back({"timers/timer", {{"enabled", "1"}}, "chnum", references::channels, 0});
    f.channels = channel_of;
    return f;
}

} // namespace k77_test
