// Outputs and calculated channels written with the whole device, read into a new document and
// verified, for each firmware address gate.

#include "helpers.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/output_modules.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace channel_exchange_test {

namespace {

void fill(korda53_2ln& d)
{
    auto& o = d.outs()[4][7];
    o.set_enabled(true);
    o.set_posit(L"KLAPAN");
    o.set_type(out_type_definition::discrete);
    out_formula f;
    f.set_type(formula_type_definition::e);
    f.set_str(L"(Вход 01.02LL или Таймер 10) или (Расчетный канал Р24HH и Выход W2.10)");
    o.set_fml(f, 0);
    out_algo a = o.alg(1);
    a.set_str(L"Алг 1(Вход 03.08 [H HH] искл. или не Выход W1.05 ); Алг РЕЗ(Алг 1 триггер Таймер 2 )");
    o.set_alg(a, 1);
    o.set_algo(true, 1);

    calc_input& c = d.calcs()[23];
    c.set_formula(calc_formula(L"if(gt(P1;2,5);W5.08;0)"));
    calc_input& t = d.calcs()[7];
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(4);
    task[3] = {2, 30, 0, 55.5f};
    task.set_start(341);
    t.set_task(task);
}

} // namespace

TEST(k53_channel_exchange, outputs_and_calculated_channels_travel_with_the_device)
{
    for (auto v : {::korda53_2ln::firmware::v1_07, ::korda53_2ln::firmware::v1_10, ::korda53_2ln::firmware::v1_11,
                   ::korda53_2ln::firmware::v2_11}) {
        korda53_2ln d;
        modif m = d.mod();
        m.set_ver(v);
        d.set_mod(m);
        fill(d);
        memory_controller p;
        p.mod = d.mod().raw(true);
        d.write(p);
        korda53_2ln back;
        back.read(p);
        EXPECT_EQ(back.mod().ver(), v);
        EXPECT_TRUE(back.outs() == d.outs()) << testing::PrintToString(v.str());
        // Older firmware has no IF: its letter I is the input reference's, the F is lost (the formula's
        // status keeps such a text from being written). What comes back is another formula, and the
        // verify says so.
        bool const has_if = v.is_from(::korda53_2ln::firmware::v1_11);
        EXPECT_EQ(back.calcs() == d.calcs(), has_if) << testing::PrintToString(v.str());
        EXPECT_EQ(back.calcs()[23].formula().text(), has_if ? L"IF(GT(P1;2,5);W5.08;0)" : L"I(GT(P1;2,5);W5.08;0)");
        if (has_if)
            EXPECT_NO_THROW(d.verify(p)) << testing::PrintToString(v.str());
        else
            EXPECT_THROW(d.verify(p), unit::verify_error) << testing::PrintToString(v.str());
    }
}

} // namespace channel_exchange_test
} // namespace k53_test
