/*
 * Drives the editor window of the korda53_2tt device through its tabs and fields and checks both
 * what the pages show and what reaches the device. A test builds a device, puts an editor_window
 * or a page_driver over it, acts on controls by selector, and then compares the control states
 * with the model behind them. Pages hold edits of their own: the modification and general pages
 * write to the device when another tab is shown, while the group count of the interface page goes
 * in at once. Tests therefore often check the model twice, before and after leaving a page.
 */
#include "family53/pages/general_editor.hpp"
#include "family53/pages/params_editor.hpp"
#include "kit/out_types53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53tt_test {
namespace editor_pages_test {

namespace {

using record = unit::validator::record;

// Captions, strip children, frame pages and compact_editor_tabs are all matched by position, so
// adding or moving a tab means changing the captions here and the shared name list in the same
// order.
TEST(korda53_2tt_editor, a_new_document_shows_eleven_tabs_each_with_its_page)
{
    korda53_2tt dev;
    editor_window w(dev);
    const wchar_t* captions[] = {
        L"Модификация",         L"Входы",      L"Расчетные каналы", L"Выходы", L"Регуляторы", L"Тренды", L"Циклограмма",
        L"Интерфейсные группы", L"Мнемосхемы", L"Настройки связи",  L"Общие"};
    // The child combinator takes only the strip directly under the tab control, so a strip nested
    // deeper in a page cannot be matched instead.
    const hl::element strip = w.root().find_first(".tabs > .strip");
    // Asserted rather than expected, because the loop below runs over the strip's children and
    // indexes captions with the same counter; a twelfth tab would read past the end of the array.
    ASSERT_EQ(strip.children_count(), std::size(captions));
    ASSERT_EQ(w.frame().pages().size(), std::size(captions));
    for (unsigned i = 0; i < strip.children_count(); ++i) {
        const std::string name(compact_editor_tabs[i]);
        EXPECT_EQ(strip.child(i).text(), captions[i]) << i;
        EXPECT_EQ(w.page_root(name).find_first(".page-title").text(), captions[i]) << i;
    }
    // These tabs belong to external channels, timers and network parameters, which this device
    // does not have. Both the tab and the page root must come back as empty elements, so neither
    // may exist even in hidden form.
    for (const char* absent : {"exts", "timers", "net"}) {
        EXPECT_FALSE(w.tab(absent)) << absent;
        EXPECT_FALSE(w.page_root(absent)) << absent;
    }
    // Each tab shows the page of its own index.
    for (const std::string_view name : compact_editor_tabs) {
        // Showing a tab has two effects that must agree: the page element becomes expanded, and
        // the frame's current page becomes the object registered under the same name.
        w.show(name);
        EXPECT_TRUE(w.page_root(name).get_state(hl::STATE_EXPANDED)) << name;
        EXPECT_EQ(w.frame().current_page(), &w.page_at(name)) << name;
    }
    // A validation record carries the unit it came from. Navigation picks the page from that unit,
    // so a record on the general settings has to end on the general page.
    ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.gen(), 1)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("general"));
}

// Covers the scheme tab in two ways: its state when a document of a given version is opened, and
// its state while another version is being chosen but not yet written to the device. The boundary
// is 1.03 in both.
TEST(korda53_2tt_editor, the_scheme_tab_follows_the_version_on_the_modification_page_at_once)
{
    const struct {
        firmware_version opened;
        bool tab_on;
    } opened[] = {{::korda53_2tt::firmware::v1_01, false},
                  {::korda53_2tt::firmware::v1_02, false},
                  {::korda53_2tt::firmware::v1_03, true},
                  {::korda53_2tt::firmware::v1_08, true},
                  {::korda53_2tt::firmware::v2_08, true}};
    for (const auto& c : opened) {
        korda53_2tt dev = of_version(c.opened);
        editor_window w(dev);
        const hl::element tab = w.tab("msch");
        EXPECT_EQ(!tab.get_state(hl::STATE_DISABLED), c.tab_on) << c.opened.str();
        // A tab that is switched off carries the focusable state along with the disabled one, and
        // a tab that is on carries neither, so both flags flip together at 1.03.
        EXPECT_EQ(tab.get_state(hl::STATE_FOCUSABLE), !c.tab_on) << c.opened.str();
    }
    // Starts from 1.08, where the tab is on. The choices below then turn it off, on, off, off, on
    // and on, so the tab is seen changing in both directions and also staying as it was.
    korda53_2tt dev = of_version(::korda53_2tt::firmware::v1_08);
    page_driver p(dev, "params");
    const hl::element tab = p.w.tab("msch");
    const struct {
        const wchar_t* chosen;
        bool tab_on;
    } chosen[] = {{L"1A", false}, {L"1D", true}, {L"1C", false}, {L"1B", false}, {L"1I", true}, {L"2I", true}};
    for (const auto& c : chosen) {
        // The list values are the major number and a letter for the minor one, counted from A as
        // 0: 1C is 1.02 and leaves the tab off, 1D is 1.03 and turns it on.
        p.type(p.find("#ver_po"), c.chosen);
        EXPECT_EQ(!tab.get_state(hl::STATE_DISABLED), c.tab_on) << c.chosen;
        // Not committed: the device keeps its version.
        EXPECT_EQ(dev.mod().ver().str(), L"1.08");
    }
    // A switched-off tab is not shown on a click.
    p.type(p.find("#ver_po"), L"1C");
    // The refused click must also leave the modification page open with nothing written, since the
    // next step goes on choosing a version on that same page.
    p.w.show("msch");
    EXPECT_FALSE(p.w.page_root("msch").get_state(hl::STATE_EXPANDED));
    p.type(p.find("#ver_po"), L"1D");
    p.w.show("msch");
    EXPECT_TRUE(p.w.page_root("msch").get_state(hl::STATE_EXPANDED));
    // Leaving the page committed the version chosen.
    EXPECT_EQ(dev.mod().ver().str(), L"1.03");
}

// A new device opens at the newest version, 2I, and the order of the options is checked as well as
// their content. Values and texts are gathered in one pass, so entry i of one list belongs to
// entry i of the other.
TEST(korda53_2tt_params_page, offers_the_module_versions_and_its_two_external_modules)
{
    korda53_2tt dev;
    page_driver p(dev, "params");
    std::vector<std::wstring> values, texts;
    for (const hl::element& o : p.find("#ver_po").find_all("option")) {
        values.push_back(o.get_attribute("value"));
        texts.push_back(o.text());
    }
    EXPECT_EQ(values,
              (std::vector<std::wstring>{L"1A", L"1B", L"1C", L"1D", L"1E", L"1F", L"1G", L"1H", L"1I", L"2I"}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1.00", L"1.01", L"1.02", L"1.03", L"1.04", L"1.05", L"1.06", L"1.07",
                                                L"1.08", L"2.08"}));
    EXPECT_EQ(p.text(p.find("#ver_po")), L"2I");
    // One dropdown for each of the two external input slots of the modification. The blocks for
    // other kinds of external module must be missing altogether, not just empty.
    EXPECT_EQ(p.find("[name='ext_k83']").find_all("widget[type='select-dropdown']").size(), 2u);
    EXPECT_FALSE(p.find("[name='ext_k84']"));
    EXPECT_FALSE(p.find("[name='ext_etu']"));
    // The page's modification string has to equal the one the device builds itself, which shows
    // that filling the controls has not altered the modification.
    EXPECT_EQ(p.find("#mod_str").text(), dev.mod().str());
}

TEST(korda53_2tt_params_page, pulse_boards_come_with_firmware_1_02)
{
    const struct {
        const wchar_t* version;
        bool offered;
    } cases[] = {{L"1A", false}, {L"1B", false}, {L"1C", true}, {L"1D", true}, {L"2I", true}};
    // Each case takes a fresh device and page, so a slot emptied by an old version in one case
    // cannot affect the next.
    for (const auto& c : cases) {
        korda53_2tt dev;
        page_driver p(dev, "params");
        const hl::element slot = p.find("[name='inps']").find_all("widget[type='select-dropdown']").at(0);
        // The pulse board is chosen while the page still stands at 2.08, where it is offered. Only
        // then is the version changed, so the test covers a board already in the slot and not just
        // the contents of the list.
        p.choose(slot, int(input_module_definition::pulse8));
        p.type(p.find("#ver_po"), c.version);
        const std::vector<int> v = values_of(slot);
        EXPECT_EQ(std::find(v.begin(), v.end(), int(input_module_definition::pulse8)) != v.end(), c.offered)
            << c.version;
        // When the list loses the board, the slot must fall back to 0 instead of keeping a value
        // it no longer offers. With 1B the result is 0; with 1C the pulse board stays chosen.
        EXPECT_EQ(::kit::int_value(slot, -1), c.offered ? int(input_module_definition::pulse8) : 0) << c.version;
    }
}

// Whether the second input slot can be used depends on the board in output slot 2, which the page
// shows as its second output dropdown. The test tells apart the board on display from the board
// stored in the device.
TEST(korda53_2tt_params_page, a_fifth_output_slot_shown_without_a_board_takes_the_device_board)
{
    using out = output_module_definition;
    const struct {
        // Of the three stored boards only t9b switches the second input off; an empty slot and
        // relay5 both leave it available.
        out::value_type stored;
        bool second_input;
    } cases[] = {{out::t9b, false}, {out::none, true}, {out::relay5, true}};
    for (const auto& c : cases) {
        korda53_2tt dev;
        modif stored = dev.mod();
        stored.set_int_inps(1, input_module_kind(input_module_definition::none));
        stored.set_int_outs(2, output_module_kind(c.stored));
        dev.set_mod(stored);
        page_driver p(dev, "params");
        const std::vector<hl::element> outs = p.find("[name='outs']").find_all("widget[type='select-dropdown']");
        const hl::element second = p.find("[name='inps']").find_all("widget[type='select-dropdown']").at(1);
        // A board the slot does not offer is shown all the same, and ВХ2 follows it.
        modif shown = dev.mod();
        // Only the copy gets current8, and the device keeps the board of the case. That difference
        // is what later reveals which of the two the refill reads.
        shown.set_int_outs(2, output_module_kind(out::current8));
        dynamic_cast<params_editor&>(p.w.page_at("params")).show(shown);
        EXPECT_EQ(::kit::int_value(outs.at(1), -1), int(out::current8)) << int(c.stored);
        EXPECT_FALSE(second.get_state(hl::STATE_DISABLED)) << int(c.stored);
        // A slot left without a board takes the device's when the boards are refilled.
        ::kit::set_control_value(outs.at(1), hl::value());
        // Choosing a board in the first output dropdown triggers the refill. The second one was
        // just cleared, so it takes the stored board: with t9b the second input becomes disabled,
        // although it was enabled while current8 was shown.
        p.choose(outs.at(0), int(out::relay10));
        EXPECT_EQ(!second.get_state(hl::STATE_DISABLED), c.second_input) << int(c.stored);
    }
}

// The two fields exist for every version and are only disabled below 1.08. The cases stand on both
// sides of that step, 1.07 off and 1.08 on.
TEST(korda53_2tt_general_page, acknowledgement_and_sounder_channels_come_with_the_block_that_keeps_them)
{
    const struct {
        firmware_version v;
        bool on;
    } cases[] = {{::korda53_2tt::firmware::v1_01, false}, {::korda53_2tt::firmware::v1_02, false},
                 {::korda53_2tt::firmware::v1_03, false}, {::korda53_2tt::firmware::v1_05, false},
                 {::korda53_2tt::firmware::v1_06, false}, {::korda53_2tt::firmware::v1_07, false},
                 {::korda53_2tt::firmware::v1_08, true},  {::korda53_2tt::firmware::v2_08, true}};
    for (const auto& c : cases) {
        korda53_2tt dev = of_version(c.v);
        page_driver p(dev, "general");
        for (const char* name : {"ack_chan", "sound_chan"})
            EXPECT_EQ(!p.named(name).get_state(hl::STATE_DISABLED), c.on) << c.v.str() << " " << name;
    }
}

TEST(korda53_2tt_general_page, has_no_shift_statistics_or_blocking_fields_and_shows_unmodified)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    page_driver p(dev, "general");
    for (const char* absent :
         {"shift_begin", "shift_duration", "stat_recalc", "blocks", "blocks_confirm", "clear_calc"})
        EXPECT_FALSE(p.named(absent)) << absent;
    for (const char* kept : {"time_wrap", "reg_setup", "thick_trends", "real_measure", "double_msch", "ack_chan",
                             "sound_chan", "light_level", "light_delay", "set_contr_modif", "clear_archive"})
        EXPECT_TRUE(p.named(kept)) << kept;
    // Filling the page from a configuration with many values set must not count as an edit, so
    // this is checked before any control is touched.
    EXPECT_FALSE(p.w.frame().is_modified());
    // The lists offer the module's channels as code + 1: contact inputs first, outputs from 105.
    const std::vector<int> ack = values_of(p.named("ack_chan"));
    ASSERT_FALSE(ack.empty());
    EXPECT_EQ(ack.front(), 0);
    const std::vector<int> sound = values_of(p.named("sound_chan"));
    // Asserted because the next lines read the first two entries. The first is 0, the choice
    // without a channel; the second, 105, is channel code 104 plus one.
    ASSERT_GT(sound.size(), 1u);
    EXPECT_EQ(sound[0], 0);
    EXPECT_EQ(sound[1], 105);
    for (const hl::element& c : p.named("ack_chan").find_all("caption"))
        EXPECT_NE(c.text(), L"Внешние каналы");
    // A choice reaches the model on leaving the page, and not before.
    p.choose("sound_chan", 0);
    EXPECT_EQ(p.text("sound_chan"), L"0");
    // The control already reads 0 while the model still holds the configured 106; the page reports
    // itself modified because of this difference.
    EXPECT_EQ(dev.gen().sound_chan(), 106u);
    EXPECT_TRUE(p.w.frame().is_modified());
    // Showing another tab is what commits the general page, and only after it does the model hold
    // 0.
    p.w.show("params");
    EXPECT_EQ(dev.gen().sound_chan(), 0u);
}

// Titles are compared character by character, including the order of line breaks and trailing
// spaces, so any change to a tooltip text has to be repeated here exactly.
TEST(korda53_2tt_editor, tooltips_are_the_module_own_where_they_differ)
{
    korda53_2tt dev;
    editor_window w(dev);
    const wchar_t* const alarm_type =
        L"Определяет, будет ли осуществляться\n\rавтоматический переход при "
        L"срабатывании\n\rканала в заданный тип интерфейсной\n\rгруппы. Номер "
        L"группы задается в поле\n\r«Номер группы» ";
    // The field is a selector searched inside the page, and the first match is taken. Where a name
    // occurs in several panels, such as filter in the analog and pulse ones, the selector names
    // the panel too. An empty title means that the field must have no tooltip.
    const struct {
        const char* page;
        const char* field;
        const wchar_t* title;
    } cases[] = {
        {"trends", "[name='eu']",
         L"Определяет единицу измерения тренда.\n\rЗадание дополнительных единиц измерения\n\rописано в разделе "
         L"Редактирование общих\n\rпараметров"},
        {"iface", "[name='sc']",
         L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем выражение:\n\r100% за "
         L"вычетом значения поля «Сдвиг по вертикали»"},
        {"outputs", "[name='stop']", L"Определяет вид прерывания сигнала\n\rпри срабатывании канала"},
        {"regs", "[name='Tf']", L"Задает время усреднения значения\n\rпеременной. От 0 до 25 c"},
        {"regs", "[name='restore_auto']", L""},
        {"network", "[name='mac_addr']", L""},
        {"cycle", "[name='map_chan']", L""},
        {"cycle", "[name='control']", L""},
        {"general", "[name='light_level']", L""},
        {"general", "[name='time_wrap']", L""},
        // The channel panel.
        {"inputs", "[name='alarm_type']", alarm_type},
        // The analog input panel.
        {"inputs", "[name='m']", L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 10"},
        {"inputs", "[name='hyster']",
         L"Определяет, будет ли использоваться стандартный \n\r или пользовательский гистерезис. Если установлен, "
         L"то\n\r в одноименное поле задается значение пользовательского\r\n гистерезиса. Если снят, то гистерезис "
         L"следующий: для \r\n температурных каналов — 1°\u00A0С, для токовых и\r\n пневматических — 1% от "
         L"размера шкалы "},
        {"inputs", "[name='oversize_high']",
         L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r "
         L"датчиками.\n\rДоступно только для токовых каналов с градуировкой 4—20 мА. \n\r"},
        {"inputs", "[name='analog'] [name='filter']",
         L"Определяет, будет ли усредняться значение\n\r входного канала. Если флаг снят,\n\r то становится "
         L"недоступным поле «Время» "},
        {"inputs", "[name='adc']", L""},
        // The pulse panel keeps the family's texts.
        {"inputs", "[name='pulse'] [name='filter']",
         L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят,\n\rто становится "
         L"недоступным поле «Время» "},
        {"inputs", "[name='pulse'] [name='filter_time']",
         L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
        // The Modbus parameters: each button of the interface its own text.
        {"inputs", "[name='net_type'][value='0']",
         L"Определяет интерфейс связи с MODBUS\n\r -устройством. RS-495, Ethernet"},
        {"inputs", "[name='net_type'][value='1']",
         L"Определяет интерфейс связи с MODBUS\n\r -устройством. RS-495, Ethernet."},
        {"inputs", "[name='net_addr']",
         L"Определяет физический адрес MODBUS-устройства.\n\r Доступно только если в поле «Тип подключения»\n\r"
         L"выбрано значение «RS-485». От 1 до 255"},
        {"inputs", "[name='group_scan']",
         L"Разрешает или запрещает групповой опрос\n\r каналов MODBUS-устройства. Установлен, снят."},
    };
    for (const auto& c : cases) {
        const hl::element e = w.page_root(c.page).find_first(c.field);
        // Stops at a field that is not found, so that an empty title cannot be mistaken for a
        // missing control.
        ASSERT_TRUE(e) << c.page << " " << c.field;
        EXPECT_EQ(e.get_attribute("title"), c.title) << c.page << " " << c.field;
    }
    // The stage's enabled box keeps the tooltip of the unit panel.
    EXPECT_NE(w.page_root("cycle").find_first(".editor [name='unit'] [name='enabled']").get_attribute("title"), L"");
}

TEST(korda53_2tt_editor, tables_of_groups_and_of_table_points_have_no_tooltips)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    // Each kind of group gets one entry, so that the three nodes selected below exist in the
    // navigation list.
    dev.ifaces().trend_screens.resize(1);
    dev.ifaces().bar_screens.resize(1);
    dev.ifaces().analog_screens.resize(1);
    page_driver p(dev, "iface");
    for (const int group : {3001, 1001, 4001}) {
        p.select(group);
        // Confirms that the selection really moved. Otherwise the tooltip check could look at the
        // same group three times and still succeed.
        EXPECT_EQ(::kit::control_value(p.find(".nav")).get(0), group);
        EXPECT_FALSE(p.named("data").has_attribute("title")) << group;
    }
    page_driver c(dev, "calcs");
    const hl::element header = c.named("table_points").find_first("tr");
    std::vector<std::wstring> cells;
    for (const hl::element& th : header.find_all("th")) {
        cells.push_back(th.text());
        EXPECT_FALSE(th.has_attribute("id")) << th.text();
        EXPECT_FALSE(th.has_attribute("title")) << th.text();
    }
    EXPECT_EQ(cells, (std::vector<std::wstring>{L"Точка", L"Значение X", L"Значение Y"}));
    // The table header has no tooltips, yet the field for the number of points in the time
    // function keeps its own, so the removal must not spread to the whole page.
    EXPECT_EQ(c.named("task_points_cnt").get_attribute("title"),
              L"Задает количество точек, задействованных\n\rво временной кусочно-линейной функции.\n\rОт 1 до 32");
}

// Asking the frame whether it is modified also clears the answer, so each call here is a step of
// the test. An extra call between an edit and its check would use up the mark.
TEST(korda53_2tt_editor, changes_written_at_once_or_left_behind_mark_the_document_modified)
{
    korda53_2tt dev = of_version(::korda53_2tt::firmware::v1_08);
    editor_window w(dev);
    w.show("iface");
    EXPECT_FALSE(w.frame().is_modified());
    // A count takes effect in the model at once: the page no longer differs from it, yet the
    // document has changed.
    const hl::element count = w.page_root("iface").find_first("option[value='3000'] input[name='group_count']");
    ASSERT_TRUE(count);
    const unsigned groups = dev.ifaces().trend_screens.size() + 1;
    // The new count is one more than the present one, so it always differs from the model and
    // counts as a change whatever the default number of groups is.
    w.view().user_value(count, hl::value(std::to_wstring(groups)));
    EXPECT_EQ(dev.ifaces().trend_screens.size(), groups);
    EXPECT_TRUE(w.frame().is_modified());
    // Said once: the document keeps the mark from then on.
    EXPECT_FALSE(w.frame().is_modified());

    // A field changed and the tab left before the document asked: committed and still reported.
    w.show("general");
    w.view().user_value(w.page_root("general").find_first("[name='light_level']"), hl::value(L"7"));
    // Leaving the tab writes 7 to the model, after which page and model agree again. The change
    // must therefore be remembered at the commit, since a later comparison would find no
    // difference.
    w.show("trends");
    EXPECT_EQ(dev.gen().light_level(), 7u);
    EXPECT_TRUE(w.frame().is_modified());
    EXPECT_FALSE(w.frame().is_modified());
    // A tab left without changes leaves nothing to report.
    w.show("general");
    // The general page is opened and left untouched, so its commit writes nothing new and must not
    // set the mark again.
    w.show("trends");
    EXPECT_FALSE(w.frame().is_modified());
}

// Signal, discrete and ШИМ outputs, in the record's two bits; no blocking or start type.
TEST(korda53_2tt_outputs_page, offers_the_types_its_record_holds)
{
    // The check itself is shared and is given this module's page driver and device type. Two bits
    // can hold four codes, so the three types listed here fit the record.
    out_types53_page::expect_offered_types_are_held<page_driver, korda53_2tt>(
        {L"Сигнальный", L"Дискретное регулирование", L"ШИМ"});
}

} // namespace

} // namespace editor_pages_test
} // namespace k53tt_test
