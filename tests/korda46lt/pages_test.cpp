// The КОРДА-46.ЛТ pages driven as the user does: the window's tabs, inputs, calculated and external
// channels, general settings, modification and network.
#include "family46/pages/inputs_editor.hpp"
#include "model/discrete_input.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "platform/sys/module.hpp"
#include "platform/win/help.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace k46lt_test {
namespace pages_test {

namespace {

namespace pages = ::kit::family46;
namespace win = platform::win;
using ::kit::control_value;
using ::kit::is_checked;
using page_checks::answer_boxes;
using page_checks::options_of;
using page_checks::values;
using at = analog_input_definition;

std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> list_values(const page_driver& p)
{
    return values(p.find(".nav"));
}

// A new window shows the modification; a page left while the window is read-only writes nothing,
// and the same page left in a writable window is committed.
TEST(editor, leaving_a_read_only_page_commits_nothing)
{
    {
        korda46lt dev = rich_config();
        editor_window w(dev);
        EXPECT_TRUE(w.tab("params").has_attribute("selected"));
        EXPECT_EQ(w.root().find_first("#mod_str").text(), dev.mod().str());
    }
    for (const bool readonly : {true, false}) {
        SCOPED_TRACE(readonly);
        korda46lt dev = rich_config();
        const std::wstring before = dev.inps()[0][0]->posit();
        page_driver p(dev, "inputs");
        p.select(0);
        p.type("pos", L"Новое имя");
        p.w.page_at("inputs").set_readonly(readonly);
        p.w.show("general");
        EXPECT_EQ(dev.inps()[0][0]->posit() == before, readonly);
    }
}

// The list holds the inputs of the three slots by their numbers 0-7, 8-9 and 10-17; a discrete
// input shows "Дискретный" locked; an analog input can never become discrete, nor a voltage input
// on an intrinsically safe controller.
TEST(inputs_page, inputs_by_slot_and_the_kinds_an_input_may_take)
{
    korda46lt dev = rich_config();
    page_driver p(dev, "inputs");
    EXPECT_EQ(list_values(p), range(0, 17));
    EXPECT_FALSE(p.option(18));

    p.select(13);
    EXPECT_EQ(control_value(p.named("type")).get(-1), int(at::dsc));
    EXPECT_TRUE(page_driver::disabled(p.named("type")));

    const struct {
        bool ex;
        std::vector<std::wstring> kinds;
        bool voltage;
    } rows[] = {
        {false,
         {L"0=Термопарный", L"1=Термопреобр. сопр. 3-х пров.", L"2=Термопреобр. сопр. 4-х пров.",
          L"3=Токовый, Токовый активный", L"4=Напряжения", L"6=Дискретный"},
         true},
        {true,
         {L"0=Термопарный", L"1=Термопреобр. сопр. 3-х пров.", L"2=Термопреобр. сопр. 4-х пров.", L"3=Токовый",
          L"4=Напряжения", L"6=Дискретный"},
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ex);
        korda46lt d = rich_config();
        modif m(d.mod());
        m.set_ex(r.ex);
        d.set_mod(m);
        page_driver q(d, "inputs");
        q.select(2);
        EXPECT_TRUE(q.find("[name='analog'] [name='stat']"));
        EXPECT_TRUE(q.find("[name='analog'] #calc_coeffs"));
        const hl::element kinds = q.named("type");
        auto options = options_of(kinds);
        EXPECT_EQ(options, r.kinds);
        EXPECT_EQ(!kinds.find_first("option[value='4']").get_state(hl::STATE_DISABLED), r.voltage);
        EXPECT_TRUE(kinds.find_first("option[value='6']").get_state(hl::STATE_DISABLED));
    }
}

// A discrete input is never pasted onto an analog one, nor an analog one onto a discrete one; an
// analog input onto another takes its settings.
TEST(inputs_page, paste_keeps_to_the_input_class)
{
    korda46lt dev = rich_config();
    page_driver p(dev, "inputs");
    auto& page = p.w.page<pages::inputs_editor>("inputs");
    p.select(13);
    const auto discrete = page.copy();
    p.select(0);
    const auto analog = page.copy();
    EXPECT_FALSE(page.can_paste(*discrete));
    p.select(13);
    EXPECT_FALSE(page.can_paste(*analog));
    p.select(3);
    ASSERT_TRUE(page.can_paste(*analog));
    page.paste(*analog);
    p.select(4);
    EXPECT_EQ(dev.inps()[0][3]->posit(), dev.inps()[0][0]->posit());
}

// Four channels of three kinds; the table shows 2 to 40 points and the list 2 to 20 items,
// whatever count is typed.
TEST(calcs_page, four_channels_and_the_grids_at_their_limits)
{
    korda46lt dev = rich_config();
    page_driver p(dev, "calcs");
    EXPECT_EQ(list_values(p), range(0, 3));
    EXPECT_EQ(options_of(p.named("type")), (std::vector<std::wstring>{L"0=Формула", L"1=Таблица", L"2=Ручной ввод"}));
    p.select(0);
    EXPECT_EQ(p.named("type").get_attribute("title"),
              L"Определяет вид канала: задаваемый формулой, ручным вводом,\n\rкусочно-линейной функцией или задающий "
              L"таблицу");
    EXPECT_FALSE(p.named("task_set"));
    auto shown_rows = [&](const char* grid) {
        int n = 0;
        for (const hl::element& r : p.named(grid).find_all("tr"))
            n += page_driver::shown(r) && r.find_first("td");
        return n;
    };
    const struct {
        const char* count;
        const char* grid;
        int key;
        const wchar_t* typed;
        int rows;
    } cases[] = {
        {"table_points_cnt", "table_points", 1, L"1", 2},   {"table_points_cnt", "table_points", 1, L"3", 3},
        {"table_points_cnt", "table_points", 1, L"41", 40}, {"table_points_cnt", "table_points", 1, L"99", 40},
        {"const_points_cnt", "const_tbl", 3, L"1", 2},      {"const_points_cnt", "const_tbl", 3, L"20", 20},
        {"const_points_cnt", "const_tbl", 3, L"25", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + std::to_string(c.rows));
        p.select(c.key);
        p.type(c.count, c.typed);
        EXPECT_EQ(shown_rows(c.grid), c.rows);
    }
}

// The help link offers the help file beside the program at the topic of the function chosen, or
// at the list of functions; without the file nothing happens.
TEST(calcs_page, the_help_link_names_the_chosen_function)
{
    std::vector<std::wstring> shown;
    win::set_help_handler([&](const std::filesystem::path& file, const std::wstring& topic) {
        shown.push_back(file.filename().wstring() + topic);
        return true;
    });
    const auto file = platform::sys::executable_path().parent_path() / "ordik.chm";
    const bool had = std::filesystem::exists(file);
    korda46lt dev = rich_config();
    page_driver p(dev, "calcs");
    p.select(0);
    const hl::element link = p.find("[href='#help_ref']");
    ASSERT_TRUE(link);
    if (!had) {
        p.click(link);
        EXPECT_TRUE(shown.empty());
        std::ofstream(file) << "help";
    }
    p.click(link);
    const hl::element first = p.named("formula_nav").find_first("option");
    ASSERT_TRUE(first);
    p.view().click(first);
    p.click(link);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"ordik.chm::/count_std_func.htm",
                                                L"ordik.chm::/count_func_" + first.get_attribute("value") + L".htm"}));
    if (!had)
        std::filesystem::remove(file);
    win::set_help_handler({});
}

// Four external channels, 0 to 3; the enable boxes' tooltip.
TEST(extern_chans_page, four_channels)
{
    korda46lt dev = rich_config();
    page_driver p(dev, "exts");
    EXPECT_EQ(list_values(p), range(0, 3));
    p.select(3);
    EXPECT_EQ(p.text("pos"), dev.exts()[3].pos());
    auto& page = p.w.page_at("exts");
    EXPECT_TRUE(page.can_copy());
    // The list pages' enable box carries the module's three-line tooltip.
    for (const char* tab : {"inputs", "calcs", "outputs", "exts"})
        EXPECT_EQ(p.w.page_root(tab).find_first("[name='unit'] [name='enabled']").get_attribute("title"),
                  L"Предназначен для включения или отключения канала.\n\r Если не установлен, то все поля и флаги "
                  L"становятся неактивными.\n\r Установлен, снят.")
            << tab;
}

// No regulator setup on the page, and applying the page keeps the flag a document carries; the
// sounder offers the eight outputs by their numbers.
TEST(general_page, keeps_the_regulator_flag_and_offers_the_outputs)
{
    korda46lt dev = rich_config();
    general g = dev.gen();
    g.set_reg_setup(true);
    dev.set_gen(g);
    for (int i = 0; i < 8; ++i)
        dev.outs()[unsigned(i)].set_enabled(true);
    page_driver p(dev, "general");
    EXPECT_FALSE(p.named("regulator_setup"));
    EXPECT_EQ(values(p.named("sound_chan").find_first("popup")), (std::vector<int>{0, 39, 40, 41, 42, 43, 44, 45, 46}));
    // A number field emptied and left takes its value back.
    p.click("light_level");
    p.type("light_level", L"");
    p.click("light_delay");
    EXPECT_EQ(p.text("light_level"), L"7");
    p.type("light_level", L"3");
    p.w.ed->commit();
    EXPECT_EQ(dev.gen().light_level(), 3u);
    EXPECT_TRUE(dev.gen().is_reg_setup());
}

// The modification page: versions 1.00 to 1.02, the two boards, and board 0 from a controller
// shows no board and closes the inputs tab.
TEST(params_page, versions_boards_and_no_board)
{
    korda46lt dev = rich_config();
    editor_window w(dev);
    const hl::element root = w.page_root("params");
    EXPECT_EQ(options_of(root.find_first("#ver_po")), (std::vector<std::wstring>{L"1A=1.00", L"1B=1.01", L"1C=1.02"}));
    std::vector<std::wstring> boards;
    for (const hl::element& r : root.find_all("[name='itype']"))
        boards.push_back(r.get_attribute("value") + L"=" + r.text());
    EXPECT_EQ(boards, (std::vector<std::wstring>{L"60=4 универсальных входа", L"61=8 универсальных входов"}));
    EXPECT_FALSE(root.find_first("[name='ext_k83']"));
    EXPECT_TRUE(is_checked(root.find_first("[name='itype'][value='61']")));

    // The user picks the other board: the device takes it, with four inputs on its first slot.
    w.view().click(root.find_first("[name='itype'][value='60']"));
    EXPECT_EQ(dev.mod().int_inps(0), 60u);
    EXPECT_EQ(dev.inps()[0].size(), 4u);

    modif none(dev.mod());
    none.set_int_inps(0, input_module_definition::none);
    dev.set_mod(none);
    w.ed->refresh();
    for (const hl::element& r : root.find_all("[name='itype']"))
        EXPECT_FALSE(is_checked(r));
    EXPECT_TRUE(page_driver::disabled(w.tab("inputs")));
}

// Choosing "Искробезопасная" with two voltage inputs asks once: OK gives both the first kind,
// Cancel keeps them and the radio.
TEST(params_page, intrinsic_safety_asks_once_for_voltage_inputs)
{
    for (const int answer : {win::IDOK, win::IDCANCEL}) {
        SCOPED_TRACE(answer);
        korda46lt dev = rich_config();
        for (unsigned i : {2u, 5u})
            dynamic_cast<analog_input&>(*dev.inps()[0][i]).set_type(at::vlt);
        editor_window w(dev);
        const hl::element ex = w.page_root("params").find_first("#ex [value='0']");
        const auto boxes = answer_boxes([&] { w.view().click(ex); }, {answer});
        EXPECT_EQ(boxes, (std::vector<std::wstring>{
                             L"Предупреждение: В искробезопасной модификации не может быть каналов с типом "
                             L"Напряжения. При применении искробезопасной модификации вид каналов будет изменён на "
                             L"значение по умолчанию, продолжить?"}));
        const bool ok = answer == win::IDOK;
        EXPECT_EQ(dev.mod().is_ex(), ok);
        for (unsigned i : {2u, 5u})
            EXPECT_EQ(dynamic_cast<analog_input&>(*dev.inps()[0][i]).type().value(), ok ? at::tp : at::vlt);
        EXPECT_EQ(is_checked(ex), ok);
    }
}

// Switching the bus to MODBUS asks nothing and leaves the modification.
TEST(network_page, modbus_asks_nothing)
{
    korda46lt dev = rich_config();
    const modif before = dev.mod();
    page_driver p(dev, "network");
    const hl::element modbus = p.find("[name='mtype'][value='2']");
    ASSERT_TRUE(modbus);
    EXPECT_EQ(answer_boxes([&] { p.click(modbus); }, {}), std::vector<std::wstring>{});
    p.w.ed->commit();
    EXPECT_TRUE(dev.mod() == before);
}

} // namespace

} // namespace pages_test
} // namespace k46lt_test
