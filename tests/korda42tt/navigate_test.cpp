/*
 * Lists configuration changes that each should bring a validation record, and checks that the
 * record leads to the right field of the right page. A step holds a name, the change to a device,
 * the record's text and the page, item and field to reach. The list is built twice, once to divide
 * it into test parts and once inside each test to walk one part. It must therefore come out the
 * same on each call, in the same order.
 */
#include "helpers.hpp"
#include "kit/navigate_family42.hpp"
#include "page_driver.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace navigate_test {

namespace {

// The module's rows.
std::vector<navigate_walk::step<korda42tt>> steps()
{
    auto rows = navigate_family42::module_steps<korda42tt>(30, 2);
    rows.push_back(navigate_family42::second_motor_counter<korda42tt>([](modif& m) { m.set_ext_inp(1); }));
    rows.push_back({"function scale wider than the loop's variable",
                    [](korda42tt& d) {
                        // The same key goes to the loop here and the formula input gets the scale
                        // 0 to 200, the function scale this step is about. The loop's task must be
                        // the cyclogram.
                        const int a = navigate_family42::thermo_key(d);
                        navigate_family42::with_loop<korda42tt>(
                            a, [](regulator& r) { r.set_task(regulator_task_definition::cycle); })(d);
                        navigate_family42::calc(d, 0, calc_type_definition::fml).set_sc(::kit::scale(0.f, 200.f));
                        d.cycle().set_enabled(true);
                        // Stage 1 of the message is index 1 of the cyclogram, while its parameter
                        // 1 is index 0 of the stage's maps.
                        cyclogram::stage& s = d.cycle()[1];
                        s.set_enabled(true);
                        s.set_infinite(true);
                        auto& p = s.maps()[0];
                        p.set_chan(50);
                        p.set_mode(reg_mode_definition::casc_prog);
                        p.set_func(25);
                    },
                    L"Циклограмма: Стадия 1: Параметр 1: Шкала функции", "cycle", 1, L"map_chan"});
    rows.push_back({"external output module of more than ten outputs",
                    [](korda42tt& d) {
                        // The modification is changed in a copy, so the new module reaches the
                        // device through set_mod.
                        modif m = d.mod();
                        m.set_ext_out(4);
                        d.set_mod(m);
                    },
                    L"Часть выходных каналов после 10", "params", navigate_walk::any_item, L"ext_out"});
    return rows;
}

// The walk runs in parts of a few steps each.
class korda42tt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda42tt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<page_traits>(steps(), GetParam(), [] { return korda42tt(); });
}

// The parts are worked out while the tests are being registered, before a fixture exists, so
// steps() may not rely on anything a fixture sets up.
INSTANTIATE_TEST_SUITE_P(page, korda42tt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda42tt>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k42tt_test
