#pragma once
// The tables a КОРДА-77 group signalling controller's channels share: the type of an external
// channel or network input, the Modbus function of an external channel and the set-point masks
// its triggers test.

#include "common/tagged_enum.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace kit::family77 {

struct extern_chan_type_definition {
    enum value_type { analog = 0, discrete = 1, output = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct extern_group_type_definition {
    enum value_type { f1 = 0, f2 = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// Set points as masks: LL 1, L 2, H 4, HH 8, the discrete state 16.
struct limit_definition {
    enum value_type { none = 0, ll = 1, l = 2, h = 4, hh = 8, dsc = 16 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
    // LL, L, H, HH.
    static std::pair<entry const*, entry const*> analog();
    // L, H, LL, HH: the order of a formula image's group bits.
    static std::pair<entry const*, entry const*> formula();
    // The keys of the entries sharing a bit with `mask`, in table order, blank-separated.
    static std::wstring str(std::uint8_t mask);
};

// The alarm kind of an output's priority.
struct alarm_type_definition {
    enum value_type { constant = 0, pred = 1, avar = 2, blok = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using chan_type = tagged_enum<extern_chan_type_definition>;
using group_type = tagged_enum<extern_group_type_definition>;

} // namespace kit::family77
