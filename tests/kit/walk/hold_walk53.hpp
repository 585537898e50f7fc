#pragma once
// The walk of what a КОРДА-53 controller may hold, the same on every module of the family: the
// family's field walk, a scheme element of a kind no module numbers where the module has schemes,
// and, where the firmware runs the expansion bus on Modbus, a modification of 99 in every bus byte
// under a КОРБАС bus, read by a full read and by «Извлечь модификацию».
#include "kit/field_edits53.hpp"
#include "kit/walk/held_bus_modules53.hpp"
#include "kit/walk/held_read_mod53.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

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
inline constexpr const char* calc_real_taken_back =
    "the calculated channels page, shown and left, takes back a real of a record at the digits the document "
    "keeps: the bytes written change, the text does not; not traced in time";
inline constexpr const char* regulators_page =
    "the regulators page, shown and left, changes a loop the controller holds (switches it off or "
    "clears its algorithm): not traced in time";
inline constexpr const char* map_target =
    "a stage map's target is shown at 0.01 and one below it is taken as none: not mended in time";
inline constexpr const char* trend_period =
    "the trend group page lists no period the group holds and takes its last: not mended in time";
inline constexpr const char* ratio_task =
    "a ratio loop's task is held as «manual», as its record is read; the task bits the controller held "
    "under the ratio flag are written as 0";
inline constexpr const char* no_module_99 =
    "a document on КОРБАС writes 0 for no module where the controller reported 99, the Modbus bus's "
    "no module";
inline constexpr const char* older_input_bits =
    "an input record of the older line holds bits the document does not keep: not traced in time";
} // namespace why

// The rows the lines with bus modules share.
inline std::vector<hold_walk::known> bus_line_rows()
{
    return {{"written after looking", why::calc_real_taken_back, "a modification of 99|of every record"},
            {": 63 → 00", why::no_module_99, "a modification of 99"}};
}

} // namespace hold_walk53

#define HOLD_WALK53_TESTS(suite, Traits, config, rows)                                    \
    HOLD_WALK_TESTS(suite, Traits, config, hold_walk53::units<typename Traits::device>(), \
                    std::vector<hold_walk::held_case<typename Traits::device>>{},         \
                    hold_walk53::held_bytes<typename Traits::device>(config), rows)       \
    TEST(suite, a_modification_read_on_its_page_reopens_as_read)                          \
    {                                                                                     \
        auto const d = std::make_unique<typename Traits::device>(config);                 \
        if (!hold_walk53::runs_modbus_bus(*d))                                            \
            GTEST_SKIP() << "the firmware runs no expansion bus on Modbus";               \
        hold_walk::read_modification_reopens<Traits>(*d);                                 \
    }
