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
// The unit's kind changed on the document; false where the unit takes no such kind.
template <class Device, class Kind>
using changer = std::function<bool(Device&, Kind kind)>;

// The unit of the document `make` gives, prepared as each kind `Def::all()` lists and changed to
// each other one.
template <class Def, class Device>
void expect_each_kind_written_alike(std::function<Device()> const& make,
                                    preparer<Device, typename Def::value_type> const& prepare,
                                    changer<Device, typename Def::value_type> const& change, std::string const& what)
{
    auto const [first, last] = Def::all();
    auto taken = [](auto const& step) {
        try {
            return step();
        } catch (std::exception const&) {
            return false;
        }
    };
    std::set<std::wstring> const base = validation_errors::errors_of(make());
    bool some = false;
    for (auto from = first; from != last; ++from)
        for (auto to = first; to != last; ++to) {
            if (to->value == from->value)
                continue;
            Device d = make();
            if (!taken([&] { return prepare(d, from->value); }) || !taken([&] { return change(d, to->value); }))
                continue;
            unit::validator v(d);
            d.validate(v);
            if (validation_errors::brings_errors(v, base))
                continue;
            some = true;
            std::string const told = what + " made kind " + std::to_string(int(to->value)) + " from kind "
                                     + std::to_string(int(from->value));
            try {
                EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "")
                    << told;
            } catch (std::exception const& e) {
                ADD_FAILURE() << told << ": " << e.what();
            }
        }
    EXPECT_TRUE(some) << what << ": no kind was changed";
}

} // namespace kind_change_reopen
