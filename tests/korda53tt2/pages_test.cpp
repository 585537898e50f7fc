// The editor pages of a КОРДА-53.ТТ configuration where they differ from КОРДА-53.2ТТ's: the
// version list and the firmware rules of the module's own line, general settings without user
// buttons, groups of 8 trends and 4 bars, and the regulators as four internal loops.
#include "common/text.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53tt2_test {
namespace pages_test {

namespace {

using record = unit::validator::record;
using sim::document;
using sim::load_document;
using in = input_module_definition;

bool on(const hl::element& e)
{
    return !e.get_state(hl::STATE_DISABLED);
}

bool shown(const hl::element& e)
{
    return e.get_style_attribute("display") != L"none";
}

std::string at(firmware_version v)
{
    return utf16_to_utf8(v.str());
}

bool has(const std::vector<int>& v, int x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(korda53tt2_params_page, offers_the_module_versions_and_its_boards)
{
    korda53tt2 dev;
    page_driver p(dev, "params");
    std::vector<std::wstring> letters;
    for (const hl::element& o : p.find("#ver_po").find_all("option"))
        letters.push_back(o.get_attribute("value"));
    EXPECT_EQ(letters, (std::vector<std::wstring>{L"3A", L"3B", L"3C", L"3D", L"3E", L"3F", L"3G", L"4G"}));
    EXPECT_EQ(texts_of(p.find("#ver_po")),
              (std::vector<std::wstring>{L"3.00", L"3.01", L"3.02", L"3.03", L"3.04", L"3.05", L"3.06", L"4.06"}));
    EXPECT_EQ(p.text(p.find("#ver_po")), L"4G");
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-53.ТТ-555-000 0.0");
    // The pulse board at every version; the contact board nowhere, "V" in the third slot only, no "VV".
    const std::vector<hl::element> slots = p.find("[name='inps']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(slots.size(), 3u);
    for (const wchar_t* version : {L"3A", L"4G"}) {
        p.type(p.find("#ver_po"), version);
        for (unsigned i = 0; i < slots.size(); ++i) {
            const std::vector<int> v = values(slots[i]);
            const std::string where = utf16_to_utf8(version) + " slot " + std::to_string(i + 1);
            EXPECT_TRUE(has(v, in::pulse8)) << where;
            EXPECT_FALSE(has(v, in::contact8)) << where;
            EXPECT_EQ(has(v, in::ex_v), i == 2) << where;
            EXPECT_FALSE(has(v, 82)) << where;
        }
    }
}

// A document's board that the slot's list does not offer (current outputs on ВЫХ2, as in the
// designation КОРДА-53.ТТ-250-400 0.0) is shown in the slot and kept through the page's commit, the
// save and the load; choosing another board in the slot takes it off the list again.
TEST(korda53tt2_params_page, a_stored_board_the_slot_lacks_is_shown_and_kept)
{
    using out = output_module_definition;
    korda53tt2 made;
    modif m = made.mod();
    const unsigned inps[] = {in::tc8, in::univ8, in::none};
    const unsigned outs[] = {out::relay5, out::current8, out::none, out::none};
    for (unsigned i = 0; i < 3; ++i)
        m.set_int_inps(i, input_module_kind(inps[i]));
    for (unsigned i = 0; i < 4; ++i)
        m.set_int_outs(i, output_module_kind(outs[i]));
    made.set_mod(m);
    ASSERT_EQ(made.mod().str(), L"КОРДА-53.ТТ-250-400 0.0");
    korda53tt2 dev;
    load_document(dev, document(made));
    {
        page_driver p(dev, "params");
        const std::vector<hl::element> slots = p.find("[name='outs']").find_all("widget[type='select-dropdown']");
        ASSERT_EQ(slots.size(), 3u);
        EXPECT_EQ(::kit::control_value(slots[0]).get(-1), int(out::current8));
        EXPECT_TRUE(has(values(slots[0]), out::current8));
        EXPECT_FALSE(has(values(slots[1]), out::current8)) << "the family's rule stays for the other slots";
        EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-53.ТТ-250-400 0.0");
        p.w.show("general");
    }
    EXPECT_EQ(dev.mod().int_outs(1).value(), out::current8);
    korda53tt2 loaded;
    load_document(loaded, document(dev));
    EXPECT_EQ(loaded.mod().str(), L"КОРДА-53.ТТ-250-400 0.0");

    page_driver p(loaded, "params");
    const hl::element slot = p.find("[name='outs']").find_all("widget[type='select-dropdown']")[0];
    p.choose(slot, int(out::relay5));
    EXPECT_FALSE(has(values(slot), out::current8));
    p.w.show("general");
    EXPECT_EQ(loaded.mod().int_outs(1).value(), out::relay5);
}

// The scheme tab is off only for a document below 3.00 (an imported one); a version chosen on the
// page always switches it on.
TEST(korda53tt2_editor, the_scheme_tab_is_off_only_below_3_00)
{
    const struct {
        firmware_version opened;
        bool tab_on;
    } opened[] = {{fv::v1_0, false},
                  {::korda53tt2::firmware::v3_00, true},
                  {::korda53tt2::firmware::v3_06, true},
                  {::korda53tt2::firmware::v4_06, true}};
    for (const auto& c : opened) {
        korda53tt2 dev = of_version(c.opened);
        editor_window w(dev);
        EXPECT_EQ(on(w.tab("msch")), c.tab_on) << at(c.opened);
    }
    korda53tt2 dev = of_version(fv::v1_0);
    page_driver p(dev, "params");
    p.type(p.find("#ver_po"), L"3A");
    EXPECT_TRUE(on(p.w.tab("msch")));
    p.w.show("msch");
    EXPECT_TRUE(p.w.page_root("msch").get_state(hl::STATE_EXPANDED));
    EXPECT_EQ(dev.mod().ver().str(), L"3.00");
}

TEST(korda53tt2_general_page, has_no_user_buttons_and_gates_the_doubling_channels_at_3_06)
{
    const struct {
        firmware_version v;
        bool channels;
    } cases[] = {{::korda53tt2::firmware::v3_00, false},
                 {::korda53tt2::firmware::v3_05, false},
                 {::korda53tt2::firmware::v3_06, true},
                 {::korda53tt2::firmware::v4_06, true}};
    for (const auto& c : cases) {
        korda53tt2 dev = rich_config(c.v);
        const general before = dev.gen();
        page_driver p(dev, "general");
        for (const char* absent : {"mode", "buttons", "enabled", "tumbler", "text", "shift_begin", "blocks"})
            EXPECT_FALSE(p.named(absent)) << at(c.v) << " " << absent;
        for (const hl::element& legend : p.root().find_all("legend"))
            EXPECT_NE(legend.text(), L"Пользовательские кнопки") << at(c.v);
        for (const char* name : {"ack_chan", "sound_chan"})
            EXPECT_EQ(on(p.named(name)), c.channels) << at(c.v) << " " << name;
        for (const char* name : {"set_contr_modif", "clear_archive", "double_msch", "real_measure"})
            EXPECT_TRUE(on(p.named(name))) << at(c.v) << " " << name;
        // What the page shows reads back unchanged.
        p.click("thick_trends");
        p.click("thick_trends");
        p.w.show("params");
        EXPECT_TRUE(dev.gen() == before) << at(c.v);
    }
}

TEST(korda53tt2_network_page, field_states_follow_the_module_firmware_line)
{
    const struct {
        firmware_version v;
        bool bus_modbus, ip_addr, byteorder, mac, sntp;
    } cases[] = {
        {fv::v1_0, false, false, false, false, false},
        {::korda53tt2::firmware::v3_00, true, true, true, false, false},
        {::korda53tt2::firmware::v3_04, true, true, true, false, false},
        {::korda53tt2::firmware::v3_05, true, true, true, true, false},
        {::korda53tt2::firmware::v3_06, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        korda53tt2 dev = of_version(c.v);
        page_driver p(dev, "network");
        EXPECT_EQ(on(p.find("[name='btype'][value='2']")), c.bus_modbus) << at(c.v);
        EXPECT_EQ(on(p.named("ip_addr")), c.ip_addr) << at(c.v);
        EXPECT_EQ(on(p.named("net_byteorder")), c.byteorder) << at(c.v);
        EXPECT_EQ(on(p.named("mac_addr")), c.mac) << at(c.v);
        EXPECT_EQ(on(p.named("ip_mask")), c.sntp) << at(c.v);
        EXPECT_EQ(on(p.named("sntp_fieldset")), c.sntp) << at(c.v);
    }
}

struct group_page : page_driver {
    explicit group_page(korda53tt2& d) : page_driver(d, "iface") {}
    // The rows of the element table, header included.
    std::size_t rows() const { return named("data").find_all("tr").size(); }
};

// Trend groups of 8 and bar groups of 4, with no form for a trend mode or an orientation; a table
// of another size reads back as a group without elements.
TEST(korda53tt2_iface_page, groups_of_8_trends_and_4_bars)
{
    korda53tt2 dev = rich_config(::korda53tt2::firmware::v4_06);
    const trend_group trends = dev.ifaces().trend_screens[0];
    const bar_group bars = dev.ifaces().bar_screens[1];
    ASSERT_NE(trends[7], 0u);
    ASSERT_NE(bars[3], 0u);
    group_page p(dev);
    for (const char* absent : {"trend_mode_data", "trend_mode", "bar_orientation_data", "bar_orient"})
        EXPECT_FALSE(p.named(absent)) << absent;
    const struct {
        int item;
        std::size_t rows;
    } cases[] = {{3001, 9}, {1002, 5}};
    for (const auto& c : cases) {
        p.select(c.item);
        EXPECT_EQ(p.rows(), c.rows) << c.item;
    }
    // The bar menu always ends with the regulators.
    const std::vector<std::wstring> captions = [&p] {
        std::vector<std::wstring> t;
        for (const hl::element& e : p.find("menu.popup#iface_elem_sel").find_all("caption"))
            t.push_back(e.text());
        return t;
    }();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), L"Регуляторы");
    p.select(3001);
    p.select(1002);
    p.w.show("params");
    EXPECT_TRUE(dev.ifaces().trend_screens[0] == trends);
    EXPECT_TRUE(dev.ifaces().bar_screens[1] == bars);

    p.w.show("iface");
    p.select(3001);
    std::string thirteen = "<tr><th>№</th><th></th><th>Тренд</th></tr>";
    for (int r = 0; r < 12; ++r)
        thirteen += "<tr><td>1</td><td></td><td class=\"popupsel\" value=\"1\"></td></tr>";
    p.named("data").set_html(thirteen, hl::SIH_REPLACE_CONTENT);
    p.select(3002);
    const trend_group& read = dev.ifaces().trend_screens[0];
    for (unsigned i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], 0u) << i;
    EXPECT_EQ(read.pos(), trends.pos());
}

// The list holds the four regulators under their names, never marked unavailable; the external
// loop is edited on its regulator's entry.
TEST(korda53tt2_regulators_page, lists_the_four_regulators)
{
    // Regulator 1 is a cascade: its external loop is enabled.
    korda53tt2 dev = rich_config(::korda53tt2::firmware::v4_06);
    ASSERT_TRUE(dev.regs()[0].is_casc());
    page_driver p(dev, "regs");
    const hl::element nav = p.find(".nav");
    EXPECT_EQ(values(nav), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(texts_of(nav),
              (std::vector<std::wstring>{L"Регулятор 1", L"Регулятор 2", L"Регулятор 3", L"Регулятор 4"}));
    p.select(0);
    EXPECT_TRUE(shown(p.named("ext_loop")));
    for (const hl::element& o : nav.find_all("option"))
        EXPECT_FALSE(o.has_attribute("disabled")) << utf16_to_utf8(o.text());
    // A record of an external loop leads to its regulator.
    p.w.show("params");
    ASSERT_TRUE(p.w.ed->navigate(record(record::error, L"", &dev.regs()[5], 2)));
    EXPECT_EQ(::kit::control_value(nav).get(-1), 4);

    korda53tt2 fresh;
    page_driver q(fresh, "regs");
    EXPECT_EQ(texts_of(q.find(".nav")),
              (std::vector<std::wstring>{L"Регулятор 1", L"Регулятор 2", L"Регулятор 3", L"Регулятор 4"}));
}

TEST(korda53tt2_regulators_page, thresholds_are_the_module_own)
{
    const struct {
        firmware_version v;
        bool hand_prec, restr_task, ratio, save_task, valve_control, valve_ind;
    } cases[] = {
        {::korda53tt2::firmware::v3_00, false, false, false, false, false, false},
        {::korda53tt2::firmware::v3_01, true, false, false, false, false, false},
        {::korda53tt2::firmware::v3_02, true, true, true, true, false, false},
        {::korda53tt2::firmware::v3_03, true, true, true, true, true, false},
        {::korda53tt2::firmware::v3_04, true, true, true, true, true, true},
        {::korda53tt2::firmware::v4_06, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        korda53tt2 dev = of_version(c.v);
        page_driver p(dev, "regs");
        p.select(0);
        EXPECT_EQ(on(p.find("[name='int_loop'] [name='hand_prec']")), c.hand_prec) << at(c.v);
        EXPECT_EQ(on(p.named("restore_auto")), c.hand_prec) << at(c.v);
        EXPECT_EQ(shown(p.find("[name='int_loop'] [name='restr_task']")), c.restr_task) << at(c.v);
        EXPECT_EQ(shown(p.named("ratio_task")), c.ratio) << at(c.v);
        EXPECT_EQ(shown(p.named("save_task_gr")), c.save_task) << at(c.v);
        EXPECT_EQ(shown(p.named("valve_control").parent()), c.valve_control) << at(c.v);
        EXPECT_EQ(on(p.named("valve_ind")), c.valve_ind) << at(c.v);
        const hl::element indirect = p.find("[name='int_loop'] [name='task'] option[value='3']");
        EXPECT_EQ(indirect && !indirect.has_attribute("disabled"), c.ratio) << at(c.v);
    }
}

// The module's tooltips where they differ from КОРДА-53.2ТТ's: its own texts on the general
// settings and on an analog input, none on the Modbus fields, the trend fields and the regulator
// page's own fields; the loop panels keep theirs.
TEST(korda53tt2_editor, tooltips_are_the_module_own)
{
    korda53tt2 dev;
    editor_window w(dev);
    const struct {
        const char* selector;
        const wchar_t* title;
    } cases[] = {
        {"div[name='general'] [name='light_delay']",
         L"Задает время автоматического снижения\n\rяркости подсветки ЖКИ с момента\n\rпоследнего нажатия какой-либо "
         L"из кнопок.\n\rОт 0 до 1275 с (21 мин 15 с), с шагом 5 с "},
        {"div[name='general'] [name='double_msch']",
         L"Изменяет количество динамических элементов\n\rмнемосхемы с 50 до 100, уменьшая их общее\n\rколичество с "
         L"8 до 4"},
        {"div[name='general'] [name='extra_units'] input",
         L"Задают необходимые дополнительные единицы\n\rизмерения. Любой текст до шести символов"},
        {"div[name='inputs'] [name='analog'] [name='filter_time']",
         L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
        {"div[name='inputs'] [name='modbus'] [name='net_addr']", nullptr},
        {"div[name='inputs'] [name='modbus'] [name='byteorder']", nullptr},
        {"div[name='trends'] [name='chan']", nullptr},
        {"div[name='trends'] [name='store']", nullptr},
        {"div[name='regs'] [name='casc']", nullptr},
        {"div[name='regs'] [name='pwm']", nullptr},
        {"div[name='regs'] [name='int_loop'] [name='task']",
         L"Задает вид задания: ручное, функция, циклограмма\n\rили косвенное"},
        // The family's size texts, on a plan of 640 x 452 too.
        {"div[name='msch'] [name='size_x']", L"Задает размер выбранного элемента\n\rпо оси Х. От 1 до 613 точек"},
        {"div[name='msch'] [name='size_y']", L"Задает размер выбранного элемента\n\rпо оси Y. От 1 до 471 точек"},
    };
    for (const auto& c : cases) {
        const hl::element e = w.root().find_first(std::string(".tabs > ") + c.selector);
        ASSERT_TRUE(e) << c.selector;
        if (c.title)
            EXPECT_EQ(e.get_attribute("title"), c.title) << c.selector;
        else
            EXPECT_FALSE(e.has_attribute("title")) << c.selector;
    }
    // The pulse input's filter keeps the family's text, whatever the analog one is given.
    EXPECT_EQ(
        w.root().find_first(".tabs > div[name='inputs'] [name='pulse'] [name='filter_time']").get_attribute("title"),
        L"Задает время, в течение которого будет\n\rпроисходить усреднение значения");
}

} // namespace

} // namespace pages_test
} // namespace k53tt2_test

namespace k53tt2_test {
namespace pages_test {

namespace {

TEST(korda53tt2_regulators_page, the_output_kind_left_keeps_its_settings)
{
    kinds53_page::expect_the_output_kind_left_keeps_its_settings<page_driver, korda53tt2>();
}

TEST(korda53tt2_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53tt2>();
}

TEST(korda53tt2_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53tt2>();
}

} // namespace

} // namespace pages_test
} // namespace k53tt2_test
