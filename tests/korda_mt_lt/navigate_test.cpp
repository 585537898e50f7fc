#include "kit/navigate_family46.hpp"
#include "model/module_profile.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda_mt_lt>;
using navigate_walk::any_item;
using navigate_walk::with_general;
using ot = out_type_definition;

constexpr int first_out = 38;

output& signal_out(korda_mt_lt& d, unsigned i)
{
    output& o = d.outs()[i];
    o.set_enabled(true);
    o.set_type(ot::signal);
    return o;
}

// Output 0 switched by an algorithm of its 40 blocks whose first block reads input I02.
void algo_on_input(korda_mt_lt& d)
{
    output& o = signal_out(d, 0);
    out_algo a;
    a.resize(40);
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    o.set_algo(true, 0);
    o.set_alg(a, 0);
}

// The outputs' one trigger: the records of its formula and of its blocks lead to "formula1"; the
// delays, the result block and the blocks' channels have no field and select the output.
std::vector<step> output_steps()
{
    return {
        {"external display number", [](korda_mt_lt& d) { signal_out(d, 0).set_butt(3); },
         L"Значение поля \"Номер внешнего табло\"", "outputs", first_out, L"butt"},
        {"formula not set", [](korda_mt_lt& d) { signal_out(d, 0); }, L"Формула срабатывания: Формула не задана",
         "outputs", first_out, L"formula1"},
        {"formula on a button switched off",
         [](korda_mt_lt& d) {
             d.inps()[1][1]->set_enabled(false);
             out_formula f;
             f.set_chan(0, 9, out_formula::STATE_BIT, 0);
             signal_out(d, 2).set_fml(f, 0);
         },
         L"Формула срабатывания: ", "outputs", first_out + 2, L"formula1"},
        // The blocks' channel checks keep the shared cause 5, which names no field here.
        {"channel of an algorithm", [](korda_mt_lt& d) { algo_on_input(d); }, L"Алгоблок", "outputs", first_out, L""},
        {"algorithm without a result block", [](korda_mt_lt& d) { signal_out(d, 0).set_algo(true, 0); },
         L"В формуле срабатывания не задан алгоблок РЕЗ", "outputs", first_out, L""},
        {"on delay out of range", [](korda_mt_lt& d) { signal_out(d, 0).set_del_on(7000); },
         L"Задержка включения должна быть", "outputs", first_out, L""},
    };
}

// The module's rows.
std::vector<step> steps()
{
    auto rows = navigate_family46::channel_steps<korda_mt_lt>(0, 1, analog_input_definition::pn, false);
    rows.push_back(navigate_family46::table_calc_step<korda_mt_lt>());
    navigate_walk::append(rows, output_steps());
    navigate_walk::append(rows, navigate_family46::settings_steps<korda_mt_lt>());
    navigate_walk::append(rows, navigate_family46::trend_steps<korda_mt_lt>());
    navigate_walk::append(rows, navigate_family46::extern_steps<korda_mt_lt>());
    navigate_walk::append(rows, navigate_family46::small_msch_steps<korda_mt_lt>());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda_mt_lt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda_mt_lt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda_mt_lt(); });
}

// The parts are counted as the tests are registered, before the run's bindings hold: on the
// module's profile.
std::vector<navigate_walk::part> registered_parts()
{
    kit::module_profile_guard const bound(::korda_mt_lt::profile.channels);
    return navigate_walk::parts<korda_mt_lt>(steps());
}

INSTANTIATE_TEST_SUITE_P(page, korda_mt_lt_navigate, ::testing::ValuesIn(registered_parts()), navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace kmtlt_test
