#include "helpers.hpp"
#include "kit/navigate_family42.hpp"
#include "page_driver.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k42t_test {
namespace navigate_test {

namespace {

// The two universal inputs current inputs emulating contacts that count motor hours: the
// second is refused.
void two_motor_counters(korda42t& d)
{
    for (unsigned i : {2u, 3u}) {
        auto& in = dynamic_cast<analog_input&>(d.inps()[0][i]);
        in.set_type(analog_input_definition::cur);
        in.set_enabled(true);
        auto contact = std::make_unique<discrete_input>();
        contact->set_enabled(true);
        contact->set_moto(true);
        in.set_dsc(std::move(contact));
    }
}

// The module's rows.
std::vector<navigate_walk::step<korda42t>> steps()
{
    auto rows = navigate_family42::module_steps<korda42t>(30, 1);
    rows.push_back(
        {"second motor-hours counter", two_motor_counters, L"Счетчик моточасов уже задан", "inputs", 3, L"moto"});
    // The display mode's record on a loop it cannot show selects the loop.
    rows.push_back({"ratio loop in the display mode of simple loops",
                    [](korda42t& d) {
                        navigate_family42::with_loop<korda42t>(navigate_family42::thermo_key(d), [](regulator& r) {
                            r.set_schema(schema_type_definition::ratio);
                        })(d);
                        general g = d.gen();
                        g.set_mode(display_mode_definition::pv);
                        d.set_gen(g);
                    },
                    L"В режиме отображения Контур - ПВ", "regs", 0, L""});
    return rows;
}

// The walk runs in parts of a few steps each.
class korda42t_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda42t_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<page_traits>(steps(), GetParam(), [] { return korda42t(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda42t_navigate, ::testing::ValuesIn(navigate_walk::parts<korda42t>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k42t_test
