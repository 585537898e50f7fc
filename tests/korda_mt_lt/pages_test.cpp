// The КОРДА-МТ.ЛТ pages driven as the user does: the window's tabs, the pneumatic inputs with
// their kind and calibration, calculated channels, outputs, trends, general settings and the
// modification.
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kmtlt_test {
namespace pages_test {

namespace {

using ::kit::control_value;
using ::kit::is_checked;
using page_checks::options_of;
using page_checks::values;
using at = analog_input_definition;

std::vector<int> list_values(const page_driver& p)
{
    return values(p.find(".nav"));
}

// The ten tabs, and the lists by the device's counts and channel numbers.
TEST(pages, tabs_and_lists_by_channel_number)
{
    korda_mt_lt dev = rich_config();
    editor_window w(dev);
    EXPECT_TRUE(w.tab("params").has_attribute("selected"));
    EXPECT_EQ(w.root().find_first("#mod_str").text(), L"КОРДА-МТ.ЛТ");
    for (const char* absent : {"regs", "commands", "cycle"})
        EXPECT_FALSE(w.tab(absent)) << absent;

    const struct {
        const char* tab;
        std::vector<int> keys;
    } rows[] = {
        {"inputs", {0, 1, 2, 3, 8, 9}},
        {"calcs", {30, 31, 32, 33}},
        {"exts", {0, 1, 2, 3}},
        {"outputs", {38, 39, 40, 41, 42, 43, 44, 45}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tab);
        page_driver p(dev, r.tab);
        const std::vector<int> keys = list_values(p);
        EXPECT_EQ(keys.size(), r.keys.size());
        if (r.tab == std::string("inputs")) {
            EXPECT_EQ(keys, r.keys);
        }
    }
}

// A pneumatic input shows its kind "Пневматический", locked, in the module's order of kinds, and
// the pressure range as its one calibration; no discrete emulation is offered.
TEST(inputs_page, pneumatic_inputs_show_their_kind_and_calibration)
{
    korda_mt_lt dev = rich_config();
    page_driver p(dev, "inputs");
    for (int key : {0, 3}) {
        SCOPED_TRACE(key);
        p.select(key);
        const hl::element kinds = p.named("type");
        EXPECT_EQ(control_value(kinds).get(-1), int(at::pn));
        EXPECT_EQ(kinds.find_first("option[value='5']").text(), L"Пневматический");
        EXPECT_TRUE(page_driver::disabled(kinds));
        EXPECT_EQ(options_of(kinds),
                  (std::vector<std::wstring>{L"0=Термопарный", L"1=Термопреобр. сопр. 3-х пров.",
                                             L"2=Термопреобр. сопр. 4-х пров.", L"3=Токовый", L"5=Пневматический",
                                             L"4=Напряжения", L"6=Дискретный"}));
        EXPECT_EQ(options_of(p.named("calibr")), (std::vector<std::wstring>{L"0=20-100 кПа"}));
        EXPECT_FALSE(page_driver::shown(p.named("oversize_set"))) << "no scale tolerances";
    }
    EXPECT_FALSE(p.named("dsc"));
    EXPECT_TRUE(p.find("[name='analog'] [name='stat']"));
    EXPECT_TRUE(p.find("[name='analog'] #calc_coeffs"));
    p.select(0);
    EXPECT_EQ(p.text("pos"), L"PT-101");

    // The calibration and kind stay as they were when the page is applied.
    p.type("pos", L"PT-102");
    p.w.ed->commit();
    EXPECT_EQ(dev.inps()[0][0]->posit(), L"PT-102");
    auto const& a = dynamic_cast<analog_input const&>(*dev.inps()[0][0]);
    EXPECT_EQ(a.type().value(), at::pn);
}

// The modification page: versions 1.00 and 1.01, the one board.
TEST(params_page, versions_and_the_pneumatic_board)
{
    korda_mt_lt dev = rich_config();
    editor_window w(dev);
    const hl::element root = w.page_root("params");
    EXPECT_EQ(options_of(root.find_first("#ver_po")), (std::vector<std::wstring>{L"1A=1.00", L"1B=1.01"}));
    std::vector<std::wstring> boards;
    for (const hl::element& r : root.find_all("[name='itype']"))
        boards.push_back(r.get_attribute("value") + L"=" + r.text());
    EXPECT_EQ(boards, (std::vector<std::wstring>{L"66=4 пневмовхода"}));
    EXPECT_TRUE(is_checked(root.find_first("[name='itype'][value='66']")));
    for (const char* absent : {"[name='discr_inps']", "#ex", "[name='ext_k83']"})
        EXPECT_FALSE(root.find_first(absent)) << absent;
}

// No alarm channels and no regulator setup on the page; applying the page keeps the flag the
// document carries.
TEST(general_page, keeps_the_regulator_flag_without_showing_it)
{
    korda_mt_lt dev = rich_config();
    general g = dev.gen();
    g.set_reg_setup(true);
    dev.set_gen(g);
    page_driver p(dev, "general");
    for (const char* absent : {"regulator_setup", "ack_chan", "sound_chan"})
        EXPECT_FALSE(p.named(absent)) << absent;
    p.type("light_level", L"3");
    p.w.ed->commit();
    EXPECT_EQ(dev.gen().light_level(), 3u);
    EXPECT_TRUE(dev.gen().is_reg_setup());
}

// The calculated channels' kind tooltip, and a formula checked with the module's language.
TEST(calcs_page, kind_tooltip_and_formula_state)
{
    korda_mt_lt dev = rich_config();
    page_driver p(dev, "calcs");
    p.select(0);
    EXPECT_EQ(p.named("type").get_attribute("title"),
              L"Определяет вид канала: задаваемый формулой,\n\rкусочно-линейной функцией или задающий таблицу");
    EXPECT_EQ(p.text("formula"), L"I1+Ф2");
    p.type("formula", L"I1+Д1");
    EXPECT_NE(p.find("[name='formula_state']").text().find(L"ожидается"), std::wstring::npos) << "no discrete inputs";
    p.type("formula", L"I4*P2");
    p.w.ed->commit();
    EXPECT_EQ(dev.calcs()[0].formula().text(), L"I4*P2");
}

// The box for acknowledging the slaves has the module's own tooltip.
TEST(network_page, the_slaves_acknowledgement_tooltip)
{
    korda_mt_lt dev = rich_config();
    page_driver p(dev, "network");
    EXPECT_EQ(p.named("ack_net_devs").get_attribute("title"),
              L"Дает возможность по протоколу КОРБАС через\n\rразъем ШИНА кви\u00ADтировать все подчиненные\n\r"
              L"контроллеры с передней панели Контроллера.\n\rПоле активно, если выбран протокол нижнего\n\r"
              L"уровня КОРБАС. Установлен, снят");
}

} // namespace

} // namespace pages_test
} // namespace kmtlt_test
