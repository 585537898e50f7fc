// The records the КОРДА-42.ВТМ and КОРДА-42.ВТ validation gives lead to the fields they name:
// the general settings' ranges on the general page, the outputs' display board and conditions on
// the outputs page, the formula channels' fields and the references of their formulas, a timer's
// start channel, an interface group's name and channels, an analog input's scale, set points and
// coefficients, a trend's channel, scale, memory and unit, and a stage's next stage, jumps and
// maps. The loops' rows have no place here, as these controllers have no loops.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "kit/navigate_family42.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k42vt_test {

namespace {

// Trend 1 on calculated channel Р1 (channel 36), changed.
template <class Device>
std::vector<navigate_walk::step<Device>> trend_rows()
{
    auto on = [](std::function<void(trend&)> f) {
        return [f](Device& d) {
            trend& t = d.trends()[0];
            t.set_enabled(true);
            t.set_chan(36);
            navigate_family42::calc(d, 0, calc_type_definition::fml);
            f(t);
        };
    };
    return {
        {"output as a trend's channel",
         [](Device& d) {
             navigate_family42::output0(d, out_type_definition::signal);
             trend& t = d.trends()[0];
             t.set_enabled(true);
             t.set_chan(42);
         },
         L"Канал тренда должен быть", "trends", 0, L"chan"},
        {"disabled channel of a trend", on([](trend& t) { t.set_chan(37); }), L"Расчетный канал", "trends", 0, L"chan"},
        {"scale of a trend", on([](trend& t) { t.set_sc(scale(10.f, 5.f)); }),
         L"Нижний предел шкалы должен быть меньше верхнего", "trends", 0, L"low"},
        {"upper scale of a trend", on([](trend& t) { t.set_sc(scale(0.f, 123456.f)); }),
         L"Значение верхнего предела шкалы", "trends", 0, L"high"},
        {"trend memory", on([](trend& t) {
             t.set_period(trend_period(0u));
             t.set_length(trend_length(9u));
         }),
         L"Память трендов превышена", "trends", 0, L""},
        {"unit of a trend", on([](trend& t) { t.set_eu(40); }), L"Недопустимая единица измерения", "trends", 0, L"eu"},
    };
}

// Stage 1 of a running cyclogram: the next stage, the jumps and the maps, in the type's numbering.
template <class Device>
std::vector<navigate_walk::step<Device>> stage_rows()
{
    auto on = [](std::function<void(cyclogram::stage&)> f) {
        return [f](Device& d) {
            d.cycle().set_enabled(true);
            cyclogram::stage& s = d.cycle()[1];
            s.set_enabled(true);
            s.set_infinite(false);
            s.set_step_count(5);
            s.set_next(0);
            f(s);
        };
    };
    auto jump = [](unsigned row, unsigned cause, unsigned stage) {
        return [row, cause, stage](cyclogram::stage& s) {
            cyclogram::stage::jumps_t j = s.jumps();
            j[row] = {cause, stage};
            s.set_jumps(j);
        };
    };
    return {
        {"next stage off", on([](cyclogram::stage& s) { s.set_next(2); }), L"Переход на следующую стадию", "cycle", 1,
         L"next"},
        {"condition of jump 2", on(jump(1, 201, 0)), L" не существует", "cycle", 1, L"td", "jumps", 2, 1},
        {"stage of jump 3", on(jump(2, 43, 3)), L"Переход 3:", "cycle", 1, L"td", "jumps", 3, 2},
        {"channel of parameter 2", on([](cyclogram::stage& s) { s.maps()[1].set_chan(201); }), L" не существует",
         "cycle", 1, L"map_chan"},
        {"step of parameter 4", on([](cyclogram::stage& s) {
             auto& m = s.maps()[3];
             m.set_chan(37); // Р1
             m[0].active = true;
             m[0].step = 9;
         }),
         L"Циклограмма: Стадия 1: Параметр 4: Точка 1", "cycle", 1, L"map_chan"},
    };
}

// The general rows of the family without the loops' trend, and the outputs' rows keyed by the
// type's own channel of W01.
template <class Device>
std::vector<navigate_walk::step<Device>> navigate_rows()
{
    auto rows = navigate_family42::general_steps<Device>(0);
    std::erase_if(rows, [](auto const& s) { return std::string_view(s.tab) != "general"; });
    for (auto& s : navigate_family42::output_steps<Device>(42))
        rows.push_back(std::move(s));
    // Formula channels alone, naming inputs, calculated channels and outputs: no loop to miss.
    for (auto& s : navigate_family42::calc_steps<Device>())
        if (s.item == 0 && s.text != L"Формула: ")
            rows.push_back(std::move(s));
    rows.push_back({"formula of a missing input",
                    [](Device& d) { navigate_family42::calc(d, 0, calc_type_definition::fml).set_formula(L"I30*2"); },
                    L"Формула: Вход 30 не существует", "calcs", 0, L"formula"});
    rows.push_back({"start channel of a timer",
                    [](Device& d) {
                        auto& t = d.timers()[3];
                        t.set_enabled(true);
                        t.set_chnum(5);
                    },
                    L"Вход 06 не существует", "timers", 3, L"chnum"});
    rows.push_back({"name of an interface group",
                    [](Device& d) {
                        d.ifaces().resize(2);
                        d.ifaces()[0][0] = 1;
                        d.ifaces()[1][0] = 1;
                        d.ifaces()[1].set_pos(L"");
                    },
                    L"Не задано наименование для Интерфейсной группы 02", "iface", 1, L"pos"});
    rows.push_back({"channels of an interface group",
                    [](Device& d) {
                        d.ifaces().resize(2);
                        d.ifaces()[1].set_pos(L"Котел");
                        d.ifaces()[0].set_pos(L"Насос");
                        d.ifaces()[0][0] = 1;
                    },
                    L"Не задано ни одного канала", "iface", 1, L"item"});
    for (auto& s : navigate_family42::input_steps<Device>(navigate_family42::thermo_key(Device())))
        rows.push_back(std::move(s));
    for (auto& s : trend_rows<Device>())
        rows.push_back(std::move(s));
    for (auto& s : stage_rows<Device>())
        rows.push_back(std::move(s));
    return rows;
}

} // namespace

TEST(korda42vt_navigate, every_record_leads_to_its_field)
{
    auto const vtm = navigate_rows<korda42vtm>();
    navigate_walk::walk<page_traits<korda42vtm>>(vtm, [] { return korda42vtm(); });
    navigate_walk::walk<page_traits<korda42vt>>(navigate_rows<korda42vt>(), [] { return korda42vt(); });
}

} // namespace k42vt_test
