#pragma once
// The walk of what a КОРДА-53 controller may hold, the same on every module of the family: the
// family's field walk, a scheme element of a kind no module numbers where the module has schemes,
// and, where the firmware runs the expansion bus on Modbus, a modification of 99 in every bus byte
// under a КОРБАС bus, read by a full read and by «Извлечь модификацию».
#include "kit/field_edits53.hpp"
#include "kit/walk/held_bus_modules53.hpp"
#include "kit/walk/held_read_mod53.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/page_walk.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace hold_walk53 {

template <class Device>
auto units()
{
    return [](auto& out, Device const& d) { field_edits::walk_family53(out, d); };
}

// The configuration, with a scheme of one element of each kind where the module has schemes and
// the configuration none.
template <class Device>
Device with_scheme(Device const& d)
{
    if (d.is_msch_supported() && (d.mschs().size() == 0 || d.mschs()[0].size() == 0))
        return *field_edits::one_of_each_element(d);
    return d;
}

template <class Device>
bool runs_modbus_bus(Device const& d)
{
    return d.ver().is_from(d.profile().gates.ext_modbus);
}

template <class Device>
std::vector<hold_walk::held_case<Device>> held_bytes(Device const& d)
{
    std::vector<hold_walk::held_case<Device>> out;
    if (d.is_msch_supported())
        out.push_back(hold_walk::unknown_element_kind<Device>(-2));
    if (runs_modbus_bus(d))
        out.push_back(hold_walk::bus_bytes_of_modbus<Device>());
    return out;
}

// Why a finding stays, for the modules' rows.
namespace why {
inline constexpr const char* after_the_above = "follows from the findings before it";
// The first element's flags, which the module's configuration sets, mean nothing without a kind.
inline constexpr const char* unknown_element_kind =
    "an element of a kind the module does not number keeps no field of its kind, and validation refuses it until "
    "the user gives it one";
// The read names the bus positions of 99 in the modification, which it reads apart from the
// memory; the memory's copy of the modification takes the modification the document writes.
inline constexpr const char* bus_marks_written_as_none =
    "a bus position of 99 under a КОРБАС bus is read as no module and written as 0, as the read says of the "
    "modification; the memory keeps the modification written";
} // namespace why

// Every byte the finding names was 99 and is written 0.
inline bool only_bus_marks_cleared(hold_walk::finding const& f)
{
    std::string_view rest = f.what;
    constexpr std::string_view cleared = ": 63 → 00";
    while (!rest.empty()) {
        std::size_t const end = std::min(rest.find(", "), rest.size());
        if (!rest.substr(0, end).starts_with("memory ") || !rest.substr(0, end).ends_with(cleared))
            return false;
        rest.remove_prefix(std::min(end + 2, rest.size()));
    }
    return !f.what.empty();
}

// The rows every module of the family shares, after the module's own.
inline std::vector<hold_walk::expected_failure> with_family_rows(std::vector<hold_walk::expected_failure> rows)
{
    hold_walk::expected_failure bus{hold_walk::bus_bytes_of_modbus_name, "*", hold_walk::check::bytes_back,
                                    why::bus_marks_written_as_none};
    bus.when = only_bus_marks_cleared;
    rows.push_back(bus);
    return rows;
}

// The rows the lines with bus modules share.
inline std::vector<hold_walk::expected_failure> bus_line_rows()
{
    return {};
}

} // namespace hold_walk53

#define HOLD_WALK53_TESTS(suite, Traits, config, rows)                                                             \
    HOLD_WALK_TESTS(suite, Traits, config, hold_walk53::units<typename Traits::device>(),                          \
                    std::vector<hold_walk::held_case<typename Traits::device>>{},                                  \
                    hold_walk53::held_bytes<typename Traits::device>(config), hold_walk53::with_family_rows(rows)) \
    TEST(suite, a_modification_read_on_its_page_reopens_as_read)                                                   \
    {                                                                                                              \
        auto const d = std::make_unique<typename Traits::device>(config);                                          \
        if (!hold_walk53::runs_modbus_bus(*d))                                                                     \
            GTEST_SKIP() << "the firmware runs no expansion bus on Modbus";                                        \
        hold_walk::read_modification_reopens<Traits>(*d);                                                          \
    }

// The middle run once more under the module's lowest firmware, whose records keep their older
// layout, on the configuration as that firmware's pages keep it (a board it has not is none).
#define HOLD_WALK53_LOWEST_FIRMWARE_TEST(suite, Traits, config, rows)                                              \
    TEST(suite, what_each_record_holds_at_its_middle_values_and_references_no_page_offers_are_kept_when_looked_at) \
    {                                                                                                              \
        hold_walk::walk_run<Traits>(hold_walk53::with_scheme(*page_walk::as_pages_keep<Traits>(config)),           \
                                    hold_walk53::units<typename Traits::device>(),                                 \
                                    std::vector<hold_walk::held_case<typename Traits::device>>{}, rows, 1);        \
    }
