#pragma once
// A КОРДА-53 configuration whose first input, first calculated channel and first output in use
// each show a group when they switch on. Where the device has schemes, three of them at least,
// each of its own title so that one is told from another: the input shows the first (the scheme
// the sequence walk deletes), the output the second and the calculated channel the third (schemes
// that move up). Without schemes the three show the last group in use of trends, bars and values.

#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/output_modules.hpp"
#include "kit/walk/channel_rows.hpp"
#include "kit/walk/sequence_walk.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <type_traits>

namespace forced_display53 {

namespace detail {

using display = ::kit::family53::display_type_definition;

// The first enabled of the channels each gives in turn, or else the first of them switched on.
template <class Channel, class Each>
Channel* first_in_use(Each each)
{
    Channel *first = nullptr, *on = nullptr;
    each([&](Channel& c) {
        first = first ? first : &c;
        on = on || !c.is_enabled() ? on : &c;
    });
    if (!on && first)
        (on = first)->set_enabled(true);
    return on;
}

template <class Modules, class Channel>
void each_of(Modules& m, Channel&& f)
{
    for (unsigned p = 0; p < m.size(); ++p)
        for (unsigned k = 0; k < m[p].size(); ++k)
            f(m[p][k]);
}

template <class Channel>
void show(Channel* c, display::value_type type, unsigned num)
{
    if (!c)
        return;
    c->set_alarm(false);
    c->set_alarm_type(type);
    c->set_alarm_num(num);
}

// The last group in use of a list; one is put in use where none is.
template <class Groups>
unsigned last_of(Groups& g)
{
    if (g.size() == 0)
        g.resize(1);
    return g.size() - 1;
}

} // namespace detail

template <class Device>
Device with_forced_displays(Device d)
{
    using detail::display;
    using input = std::remove_reference_t<decltype(d.inps()[0][0])>;
    using calc = std::remove_reference_t<decltype(d.calcs()[0])>;
    using output = std::remove_reference_t<decltype(d.outs()[0][0])>;
    input* in = detail::first_in_use<input>([&](auto f) { detail::each_of(d.inps(), f); });
    calc* c = detail::first_in_use<calc>([&](auto f) {
        for (unsigned k = 0; k < d.calcs().size(); ++k)
            f(d.calcs()[k]);
    });
    output* out = detail::first_in_use<output>([&](auto f) { detail::each_of(d.outs(), f); });
    if (d.is_msch_supported()) {
        if (d.mschs().size() < 3)
            d.mschs().resize(3);
        for (unsigned i = 0; i < d.mschs().size(); ++i)
            if (d.mschs()[i].pos().empty())
                d.mschs()[i].set_pos(L"Схема " + std::to_wstring(i + 1));
        detail::show(in, display::mnemos, 0);
        detail::show(out, display::mnemos, 1);
        detail::show(c, display::mnemos, 2);
        return d;
    }
    auto& g = d.ifaces();
    detail::show(in, display::trends, detail::last_of(g.trend_screens));
    detail::show(c, display::bars, detail::last_of(g.bar_screens));
    detail::show(out, display::values, detail::last_of(g.analog_screens));
    return d;
}

// The sequence walk of the configuration with those forced displays and its time task started and
// stopped on channels, which the rows find, and the references to channels; the rows empty by design named.
template <class Traits>
void walk(const typename Traits::device& start, std::vector<sequence_walk::expected_failure> kept = {},
          std::vector<sequence_walk::empty_row> empty = {})
{
    const reference_rows::family rows =
        reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
            reference_rows::family53);
    // The two-kind record holds no time task.
    const auto d = start.profile().calc_two_types
                       ? with_forced_displays(start)
                       : time_task::started_and_stopped(with_forced_displays(start), rows.channels,
                                                        ::kit::family53::calc_type_definition::task);
    const auto refs = references::read(d, rows.rows, rows.channels, rows.held_channels);
    for (const char* unit : {"inputs/", "calcs/", "outputs/"})
        EXPECT_TRUE(std::any_of(refs.begin(), refs.end(),
                                [&](const references::reference& r) {
                                    return r.unit.starts_with(unit) && r.field == "alarm/num" && !r.off
                                           && !r.target.starts_with("none");
                                }))
            << "no forced display of " << unit << " is found";
    sequence_walk::walk<Traits>(d, rows, std::move(kept), std::move(empty));
}

} // namespace forced_display53
