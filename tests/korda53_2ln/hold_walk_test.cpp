// What a controller may hold, read into a new document and only looked at.
#include "page_fixture.hpp"
#include "report_helpers.hpp"

#include "kit/field_edits53.hpp"
#include "kit/held_bus_modules53.hpp"
#include "kit/held_read_mod53.hpp"
#include "kit/held_scheme_kind.hpp"
#include "kit/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k53_test {

namespace {

auto const units = [](auto& out, korda53_2ln const& d) { field_edits::walk_family53(out, d); };

HOLD_WALK_TESTS(korda53_2ln_hold_walk, traits, whole_config(), units, std::vector<hold_walk::held_case<korda53_2ln>>{},
                (std::vector{hold_walk::unknown_element_kind<korda53_2ln>(-2),
                             hold_walk::bus_bytes_of_modbus<korda53_2ln>()}))

TEST(korda53_2ln_hold_walk, a_modification_read_on_its_page_reopens_as_read)
{
    hold_walk::read_modification_reopens<traits>(whole_config());
}

} // namespace

} // namespace k53_test
