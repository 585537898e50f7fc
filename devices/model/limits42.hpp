#pragma once
// The set-point kinds of a КОРДА-42 or КОРДА-77 family analog channel: four, listed LL, L, H, HH; the
// timers of both families start at them.

#include "common/tagged_enum.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kit::family42 {

struct limit_definition {
    enum value_type { L = 0, H = 1, LL = 2, HH = 3 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    using range = std::pair<entry const*, entry const*>;

    static constexpr unsigned COUNT = 4;

    static range all();
    // The alarm kinds: L and H.
    static range alarms();
    // "↓" for the low kinds, "↑" for the high ones, empty for anything else.
    static std::wstring str(unsigned value);
    // The alarm kinds with their marks, the set points an algorithm's operand may take.
    static std::vector<std::pair<unsigned, std::wstring>> alarm_marks();
};

using limit_kind = tagged_enum<limit_definition>;

// The validation cause of a set point of a scaled channel, by its kind (L 3, H 4, LL 5, HH 6);
// the page finds the set point's field by it.
constexpr int limit_cause(unsigned kind)
{
    return 3 + int(kind);
}

} // namespace kit::family42
