#pragma once
// Bytes a controller may hold that no page writes, put where a record lies: found by marks a
// configuration packs, as a record of the controller's memory does.
#include "kit/walk/held_image.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace held_bytes {

using held_image::bytes;

// Where the marks lie in memory, if they do once.
inline std::optional<std::size_t> place_of(bytes const& mem, bytes const& marks)
{
    auto const at = std::search(mem.begin(), mem.end(), marks.begin(), marks.end());
    if (at == mem.end() || std::search(at + 1, mem.end(), marks.begin(), marks.end()) != mem.end())
        return std::nullopt;
    return std::size_t(at - mem.begin());
}

// The two little-endian words a scheme element's place packs to, left then top.
inline bytes place_marks(unsigned left, unsigned top)
{
    return {std::uint8_t(left), std::uint8_t(left >> 8), std::uint8_t(top), std::uint8_t(top >> 8)};
}

} // namespace held_bytes
