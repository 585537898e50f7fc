#pragma once
// The navigate walk's rows that the КОРДА-53 modules share: outputs with both triggers and the
// group number, discrete inputs with the moto-hours counter.

#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/modif.hpp"
#include "family53/output_modules.hpp"
#include "kit/navigate_walk.hpp"

#include <vector>

namespace navigate_compact53 {

using namespace ::kit::family53;

template <class Device>
output& out(Device& d, unsigned module, unsigned i, out_type_definition::value_type type)
{
    output& o = d.outs()[module][i];
    o.set_enabled(true);
    o.set_type(type);
    return o;
}

// An output whose trigger in slot is an empty algorithm.
template <class Device>
void empty_algo(Device& d, out_type_definition::value_type type, unsigned slot)
{
    output& o = out(d, 0, 0, type);
    o.set_algo(true, slot);
    o.set_alg(out_algo(), slot);
}

// An algorithm without a result block leads to no_result, its slot's formula on the compact layout.
template <class Device>
std::vector<navigate_walk::step<Device>> output_steps(const wchar_t* no_result_on = L"formula1",
                                                      const wchar_t* no_result_off = L"formula2")
{
    const int first = channel::as_out(0, 0).number();
    return {
        {"group number of a forced indication",
         [](Device& d) {
             output& o = out(d, 0, 0, out_type_definition::signal);
             o.set_alarm_type(display_type_definition::trends);
             o.set_alarm_num(99);
         },
         L"Недопустимый номер группы индикации", "outputs", first, L"alarm_num"},
        {"empty bracket of the on formula", [](Device& d) { out(d, 0, 0, out_type_definition::signal); },
         L"Формула включения: Скобка 1 не задана", "outputs", first, L"formula1"},
        {"empty bracket of the off formula", [](Device& d) { out(d, 0, 0, out_type_definition::discrete); },
         L"Формула отключения: Скобка 1 не задана", "outputs", first, L"formula2"},
        {"on algorithm without a result block", [](Device& d) { empty_algo(d, out_type_definition::signal, 0); },
         L"В формуле срабатывания не задан алгоблок РЕЗ", "outputs", first, no_result_on},
        {"off algorithm without a result block",
         [](Device& d) {
             empty_algo(d, out_type_definition::discrete, 1);
             out_formula on;
             on[0][1] = 1;
             on[1][1] = 1;
             d.outs()[0][0].set_fml(on, 0);
         },
         L"В формуле отключения не задан алгоблок РЕЗ", "outputs", first, no_result_off},
        {"channel of an on algorithm",
         [](Device& d) {
             output& o = out(d, 0, 0, out_type_definition::signal);
             out_algo a = o.alg(0);
             a[0].type = ::kit::algo_type_definition::or_op;
             a[0].args[0] = {1, 0x08, false};
             o.set_algo(true, 0);
             o.set_alg(a, 0);
         },
         L"Алгоблок", "outputs", first, L"formula1"},
    };
}

// Two discrete inputs of a contact board in slot 2 count the moto hours: the second is reported.
template <class Device>
navigate_walk::step<Device> moto_step()
{
    return {"second moto-hours counter",
            [](Device& d) {
                modif m = d.mod();
                m.set_int_inps(2, input_module_definition::dd16);
                d.set_mod(m);
                for (unsigned i : {0u, 1u}) {
                    auto& in = dynamic_cast<discrete_input&>(d.inps()[2][i]);
                    in.set_enabled(true);
                    in.set_moto(true);
                }
            },
            L"Счетчик моточасов уже задан для канала",
            "inputs",
            channel::as_inp(2, 1).number(),
            L"moto"};
}

} // namespace navigate_compact53
