#include "kit/navigate_family46.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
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

// Schemes: 4 at most, 2 large.
std::vector<step> msch_steps()
{
    using ek = msch_element_definition;
    using navigate_family46::element;
    const int scheme_1 = 2000;
    return {
        {"element on a channel that does not exist", [](korda_mt_lt& d) { element(d, 1, 1, ek::value, 300); },
         L"У элемента", "msch", scheme_1 + 2, L""},
        {"element on an input the board lacks", [](korda_mt_lt& d) { element(d, 0, 0, ek::value, 20); }, L"У элемента",
         "msch", 1001, L""},
        {"elements that meet",
         [](korda_mt_lt& d) {
             element(d, 1, 1, ek::value, 1);
             element(d, 1, 0, ek::value, 1).set_top(50);
         },
         L"Значение 1 и Значение 2 пересекаются", "msch", scheme_1, L""},
        {"too many elements",
         [](korda_mt_lt& d) {
             element(d, 1, 0, ek::none, 0);
             d.mschs()[1].resize(60);
         },
         L"Количество элементов превышает", "msch", scheme_1, L""},
        {"three schemes when large",
         [](korda_mt_lt& d) {
             d.mschs().resize(3);
             general g = d.gen();
             g.set_double_msch(true);
             d.set_gen(g);
         },
         L"Количество мнемосхем превышает 2", "", any_item, L""},
    };
}

// A formula on a table channel where a value is wanted: the record (cause 0) selects the channel.
std::vector<step> calc_steps()
{
    return {
        {"formula on a table channel",
         [](korda_mt_lt& d) {
             navigate_family46::calc(d, 1, calc_type_definition::tbl);
             navigate_family46::calc(d, 0, calc_type_definition::fml).set_formula(calc_formula(L"Р2+1"));
         },
         L"Расчетный канал Р2 должен быть не табличным", "calcs", 0, L""},
    };
}

// The module's rows.
std::vector<step> steps()
{
    auto rows = navigate_family46::channel_steps<korda_mt_lt>(0, 1, analog_input_definition::pn, false);
    navigate_walk::append(rows, calc_steps());
    navigate_walk::append(rows, output_steps());
    navigate_walk::append(rows, navigate_family46::settings_steps<korda_mt_lt>());
    navigate_walk::append(rows, navigate_family46::trend_steps<korda_mt_lt>());
    navigate_walk::append(rows, navigate_family46::extern_steps<korda_mt_lt>());
    navigate_walk::append(rows, msch_steps());
    return rows;
}

// The walk runs in parts of a few steps each.
class korda_mt_lt_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda_mt_lt_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda_mt_lt(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda_mt_lt_navigate, ::testing::ValuesIn(navigate_walk::parts<korda_mt_lt>(steps())),
                         navigate_walk::part_name);

} // namespace
} // namespace kmtlt_test
