#include "helpers.hpp"
#include "kit/navigate_family42.hpp"
#include "page_driver.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace {

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST(navigate, every_record_leads_to_its_field)
{
    auto rows = navigate_family42::module_steps<korda42tt>(30, 2);
    rows.push_back(navigate_family42::second_motor_counter<korda42tt>([](modif& m) { m.set_ext_inp(1); }));
    rows.push_back({"external output module of more than ten outputs",
                    [](korda42tt& d) {
                        modif m = d.mod();
                        m.set_ext_out(4);
                        d.set_mod(m);
                    },
                    L"Часть выходных каналов после 10", "params", navigate_walk::any_item, L"ext_out"});
    navigate_walk::walk<page_traits>(rows, [] { return korda42tt(); });
}

} // namespace
} // namespace k42tt_test
