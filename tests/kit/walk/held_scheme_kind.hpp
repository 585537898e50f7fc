#pragma once
// A controller whose scheme holds an element of a kind the module's table has no row for: the
// first element of the first scheme, found by its place, given a kind byte no module numbers.
#include "kit/walk/held_bytes.hpp"
#include "kit/walk/hold_walk.hpp"

#include <stdexcept>

namespace hold_walk {

// `kind_at`: the kind byte's place in the element's record from its left word's.
template <class Device>
held_case<Device> unknown_element_kind(int kind_at)
{
    constexpr unsigned left = 231, top = 421;
    return {"a scheme element of a kind the module does not number",
            [](Device& d) {
                auto& s = d.mschs();
                if (s.size() == 0 || s[0].size() == 0)
                    throw std::logic_error("the configuration has no scheme element");
                s[0][0].set_left(left);
                s[0][0].set_top(top);
            },
            [kind_at](image& held, Device const&) {
                auto const at = held_bytes::place_of(held.mem, held_bytes::place_marks(left, top));
                if (!at)
                    throw std::logic_error("the scheme element's record is not found");
                held.mem[std::size_t(std::ptrdiff_t(*at) + kind_at)] = 0xFE;
            }};
}

} // namespace hold_walk
