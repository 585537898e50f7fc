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
namespace navigate_test {

namespace {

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
    // Trends on Р1 (channel 36) and W01 (42); a stage's point on Р1.
    navigate_walk::append(rows, navigate_family42::trend_steps<Device>(36, 42));
    navigate_walk::append(rows, navigate_family42::plain_stage_steps<Device>(37));
    return rows;
}

} // namespace

TEST(korda42vt_navigate, every_record_leads_to_its_field)
{
    auto const vtm = navigate_rows<korda42vtm>();
    navigate_walk::walk<page_traits<korda42vtm>>(vtm, [] { return korda42vtm(); });
    auto vt = navigate_rows<korda42vt>();
    vt.push_back({"external output module of more than ten outputs",
                  [](korda42vt& d) {
                      modif m = d.mod();
                      m.set_ext_out(4);
                      d.set_mod(m);
                  },
                  L"Часть выходных каналов после 10 не будет использоваться", "params", navigate_walk::any_item,
                  L"ext_out"});
    navigate_walk::walk<page_traits<korda42vt>>(vt, [] { return korda42vt(); });
}

} // namespace navigate_test
} // namespace k42vt_test
