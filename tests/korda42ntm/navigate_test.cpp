#include "kit/navigate_family42.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace {

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST(navigate, every_record_leads_to_its_field)
{
    auto rows = navigate_family42::module_steps<korda42ntm>(30, 2);
    rows.push_back(navigate_family42::second_motor_counter<korda42ntm>([](modif& m) { m.set_int_inps(1, 1); }));
    navigate_walk::walk<traits>(rows, [] { return korda42ntm(); });
}

} // namespace
} // namespace k42_test
