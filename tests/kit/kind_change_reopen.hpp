#pragma once
// A unit's kind changed on a document: what the unit held for its former kind is written as a file
// keeps it, or is cleared at once, so the image written is the same before and after a save and
// reopen. The kinds are those of the kind's own list; a kind the unit refuses, or a change that
// validation refuses with an error the document made did not have, is left: it is not written.
#include "kit/walk/errors.hpp"
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <set>
#include <string>

namespace kind_change_reopen {

// The document with its unit made of the kind and given what every kind of it may hold; false
// where the unit takes no such kind.
template <class Device, class Kind>
using preparer = std::function<bool(Device&, Kind kind)>;
// The unit's kind changed on the document; false where the unit takes no such kind or holds it.
template <class Device, class Kind>
using changer = std::function<bool(Device&, Kind kind)>;

// Whether the step is taken; a step the unit refuses by throwing is not.
inline bool taken(std::function<bool()> const& step)
{
    try {
        return step();
    } catch (std::exception const&) {
        return false;
    }
}

// Whether the document changed is written, as validation lets it through: the image written then
// and after a save and reopen are then the same.
template <class Device>
bool judged(Device const& d, std::set<std::wstring> const& base, std::string const& told)
{
    unit::validator v(d);
    d.validate(v);
    if (validation_errors::brings_errors(v, base))
        return false;
    try {
        EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "") << told;
    } catch (std::exception const& e) {
        ADD_FAILURE() << told << ": " << e.what();
    }
    return true;
}

// Whether the document as made writes the same before and after a save and reopen, which every
// kind change is judged against.
template <class Device>
bool made_alike(Device const& d, std::string const& what)
{
    std::string const parted = held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d)));
    EXPECT_EQ(parted, "") << what << ": the document as made";
    return parted.empty();
}

// The unit of the document `make` gives, prepared as each kind `Def::all()` lists and changed to
// each other one.
template <class Def, class Device>
void expect_each_kind_written_alike(std::function<Device()> const& make,
                                    preparer<Device, typename Def::value_type> const& prepare,
                                    changer<Device, typename Def::value_type> const& change, std::string const& what)
{
    auto const [first, last] = Def::all();
    if (!made_alike(make(), what))
        return;
    std::set<std::wstring> const base = validation_errors::errors_of(make());
    bool some = false;
    for (auto from = first; from != last; ++from)
        for (auto to = first; to != last; ++to) {
            if (to->value == from->value)
                continue;
            Device d = make();
            if (!taken([&] { return prepare(d, from->value); }) || !taken([&] { return change(d, to->value); }))
                continue;
            some |= judged(d, base,
                           what + " made kind " + std::to_string(int(to->value)) + " from kind "
                               + std::to_string(int(from->value)));
        }
    EXPECT_TRUE(some) << what << ": no kind was changed";
}

// The unit of the document `make` gives, as it is, changed to each kind `Def::all()` lists.
template <class Def, class Device>
void expect_each_kind_written_alike(std::function<Device()> const& make,
                                    changer<Device, typename Def::value_type> const& change, std::string const& what)
{
    auto const [first, last] = Def::all();
    if (!made_alike(make(), what))
        return;
    std::set<std::wstring> const base = validation_errors::errors_of(make());
    bool some = false;
    for (auto to = first; to != last; ++to) {
        Device d = make();
        if (taken([&] { return change(d, to->value); }))
            some |= judged(d, base, what + " made kind " + std::to_string(int(to->value)));
    }
    EXPECT_TRUE(some) << what << ": no kind was changed";
}

} // namespace kind_change_reopen
