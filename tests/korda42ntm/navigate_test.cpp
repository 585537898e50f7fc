#include "kit/navigate_family42.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace navigate_test {

namespace {

// The module's rows.
std::vector<navigate_walk::step<korda42ntm>> steps()
{
    auto rows = navigate_family42::module_steps<korda42ntm>(30, 2);
    rows.push_back(navigate_family42::second_motor_counter<korda42ntm>([](modif& m) { m.set_int_inps(1, 1); }));
    // A record about the output kind has no field of its own: it selects the loop.
    rows.push_back({"tracking loop without a current output",
                    [](korda42ntm& d) {
                        modif m = d.mod();
                        m.set_int_inps(0, 1);
                        m.set_int_inps(1, 30);
                        d.set_mod(m);
                        regulator& r = d.regs()[0];
                        r.set_enabled(true);
                        r.set_schema(schema_type_definition::track);
                    },
                    L"Для работы следящего регулятора требуется токовый выход", "regs", 0, L""});
    return rows;
}

// The walk runs in parts of a few steps each.
class korda42ntm_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda42ntm_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda42ntm(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda42ntm_navigate, ::testing::ValuesIn(navigate_walk::parts<korda42ntm>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k42_test
