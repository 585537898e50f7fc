/*
 * Opens the configuration editor on korda46vt devices and checks what its pages show, which fields
 * they open or close, and what they write back. A test prepares a device, puts an editor_window or
 * a page_driver over it, works the controls, and then reads the page's elements or the device
 * itself. The window works on the device it was given, so where nothing may change a copy is taken
 * before it opens and compared after commit(). Two tests pass validator records to navigate() and
 * look at which field gets the focus for a numeric cause.
 */
#include "family46/pages/calcs_editor.hpp"
#include "family46/pages/commands_editor.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "family46/pages/stage_editor.hpp"
#include "family46/pages/trends_editor.hpp"
#include "family46/pages/trends_groups_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace k46vt_test {
namespace editor_test {

namespace {

namespace pages = ::kit::family46;

// The module's own frame stands before the kit's: twelve tabs without "Регуляторы", each with
// the page the family builds for it; every tab can be opened, and leaving it writes nothing.
TEST(editor, twelve_tabs_without_regulators_each_with_its_page)
{
    korda46vt dev = rich_config();
    const korda46vt before = dev;
    editor_window w(dev);
    std::vector<std::wstring> strip;
    for (const hl::element& tab : w.root().find_all(".tabs > .strip > [panel]"))
        strip.push_back(tab.get_attribute("panel") + L"=" + tab.text());
    EXPECT_EQ(strip, (std::vector<std::wstring>{L"params=Модификация", L"inputs=Входы", L"calcs=Расчетные каналы",
                                                L"outputs=Выходы", L"exts=Внешние каналы", L"commands=Команды",
                                                L"cycle=Циклограмма", L"trends=Тренды", L"trends_groups=Группы трендов",
                                                L"msch=Мнемосхемы", L"network=Настройки связи", L"general=Общие"}));
    EXPECT_FALSE(w.page_root("regs"));

    // The entries stand in the order of the tab strip above, since the pages are compared with
    // them by index.
    const std::type_info* kinds[] = {
        &typeid(pages::params_editor),  &typeid(pages::inputs_editor),       &typeid(pages::calcs_editor),
        &typeid(pages::outputs_editor), &typeid(pages::extern_chans_editor), &typeid(pages::commands_editor),
        &typeid(pages::stage_editor),   &typeid(pages::trends_editor),       &typeid(pages::trends_groups_editor),
        &typeid(pages::msch_editor),    &typeid(pages::network_editor),      &typeid(pages::general_editor)};
    const auto& made = w.frame().pages();
    // A fatal check, because the loop below uses the index of a page in kinds as well.
    ASSERT_EQ(made.size(), std::size(kinds));
    // typeid of the dereferenced pointer gives the page's actual class, so a page of a derived or
    // different class fails.
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(typeid(*made[i]), *kinds[i]) << i;

    for (const auto tab : traits::tabs()) {
        w.show(tab);
        EXPECT_TRUE(w.tab(tab).has_attribute("selected")) << std::string(tab);
    }
    // After all tabs have been visited, one more refresh and commit must find nothing to store,
    // and the device must still equal its copy.
    w.show("commands");
    w.ed->refresh();
    w.ed->commit();
    EXPECT_FALSE(w.ed->is_modified());
    EXPECT_TRUE(same_config(dev, before));
}

// Takes the settings by value and returns them with only the two lock flags replaced. It builds
// both the starting state and the expected one, so a comparison of the results covers the
// remaining settings too.
general with_locks(general g, bool blocks, bool confirm)
{
    g.set_blocks_enabled(blocks);
    g.set_blocks_confirm_enabled(confirm);
    return g;
}

// The lock flags: "Снятие блокировок без пароля" is open only while locks are allowed, from the
// first showing and at once on a click; both ticks are stored, the disabled one as it stands.
TEST(general_page, lock_flags_shown_ruled_and_stored)
{
    const struct {
        bool blocks, confirm;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.blocks << c.confirm);
        korda46vt dev = rich_config();
        general g = with_locks(dev.gen(), c.blocks, c.confirm);
        // The page has no control for this flag, as checked below, so commit() must carry it
        // through; it is set here so that a loss would show.
        g.set_reg_setup(true);
        dev.set_gen(g);
        page_driver page(dev, "general");
        EXPECT_FALSE(page.named("regulator_setup"));
        EXPECT_EQ(page.w.page<pages::general_editor>("general").is_modified(), false);
        EXPECT_EQ(::kit::control_value(page.named("blocks")).get(0) != 0, c.blocks);
        EXPECT_EQ(::kit::control_value(page.named("blocks_confirm")).get(0) != 0, c.confirm);
        EXPECT_EQ(page_driver::disabled(page.named("blocks_confirm")), !c.blocks);

        // The click inverts blocks, and the second tick must follow before commit(). With blocks
        // true it was open and is now disabled; with blocks false it was disabled and is now open.
        // Hence the expected state equals c.blocks.
        page.click("blocks");
        EXPECT_EQ(page_driver::disabled(page.named("blocks_confirm")), c.blocks);
        page.w.page<pages::general_editor>("general").commit();
        EXPECT_EQ(dev.gen().is_blocks_enabled(), !c.blocks);
        // The click does not touch this tick, even when it disables it: starting from true and
        // true, the stored pair is false and true.
        EXPECT_EQ(dev.gen().is_blocks_confirm_enabled(), c.confirm);
        EXPECT_TRUE(dev.gen().is_reg_setup());
        // The whole block is compared, so a commit that altered a setting other than blocks would
        // fail.
        EXPECT_EQ(dev.gen(), with_locks(g, !c.blocks, c.confirm));
    }
}

// Without the analog-output form the analog input's causes from 14 on name the filter time and
// the tolerances; 17 and 18 name nothing.
TEST(inputs_page, analog_causes_follow_the_fields_of_the_page)
{
    using record = unit::validator::record;
    korda46vt dev;
    editor_window w(dev);
    w.show("inputs");
    const hl::element page = w.page_root("inputs");
    EXPECT_FALSE(page.find_first("[name='aout']"));
    // The accounting statistics and the coefficient dialog stay on the family's analog panel.
    EXPECT_TRUE(page.find_first("[name='analog'] [name='stat']"));
    EXPECT_TRUE(page.find_first("[name='analog'] #calc_coeffs"));
    // The records point at the device's own first input, which is how navigate() knows what the
    // cause belongs to.
    const unit* source = dev.inps()[0][0];
    const struct {
        int cause;
        // The two causes without a field come first, while no earlier row has set a focus that
        // could be mistaken for theirs. Causes 16 and 19 share one field.
        const wchar_t* field;
    } rows[] = {{17, nullptr},
                {18, nullptr},
                {12, L"m"},
                {13, L"n"},
                {14, L"filter_time"},
                {15, L"oversize_low"},
                {16, L"oversize_high"},
                {19, L"oversize_high"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cause);
        w.ed->navigate(record(record::error, L"", source, r.cause));
        // All focused fields are collected, so a second one with the focus fails the row, as does
        // a missing one.
        std::vector<std::wstring> focused;
        for (const hl::element& e : page.find_all("[name='analog'] [name]"))
            if (e.get_state(hl::STATE_FOCUS))
                focused.push_back(e.get_attribute("name"));
        EXPECT_EQ(focused, r.field ? std::vector<std::wstring>{r.field} : std::vector<std::wstring>{});
    }
}

// The parameters page offers this module's versions and boards, board 0 among them; the external
// module is shown for every board and closed only under MODBUS; the inputs tab stays open.
TEST(params_page, boards_versions_and_the_external_module_for_every_board)
{
    // The last row repeats board 60 with module 1 and changes only the protocol of the master, so
    // the closed control can come from nothing else.
    const struct {
        unsigned board, ext, master;
        bool enabled;
    } rows[] = {{60, 1, 1, true}, {61, 44, 1, true}, {62, 48, 1, true}, {0, 1, 1, true}, {60, 1, 2, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.board << " " << r.ext << " " << r.master);
        korda46vt dev;
        modif m = dev.mod();
        m.set_int_inps(0, r.board);
        m.set_ext_inp(r.ext);
        dev.set_mod(m);
        general g = dev.gen();
        // The master's parameters are changed on a copy, so they have to be set back into the
        // settings, and those into the device, before the window opens.
        protocol::params master = g.net().master();
        master.set_type(protocol_type_definition::value_type(r.master));
        g.net().set_master(master);
        dev.set_gen(g);
        const modif before = dev.mod();
        editor_window w(dev);
        const hl::element page = w.page_root("params");
        EXPECT_EQ(page.find_first("#mod_str").text(), dev.mod().str());
        // rfind() with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(dev.mod().str().rfind(L"КОРДА-46.ВТ", 0), 0u);
        // The option's value joins the major number and a letter: A is character 65, the minor
        // byte of 1.00 in the modification image, and C is 67 for 1.02.
        EXPECT_EQ(page_checks::options_of(page.find_first("#ver_po")),
                  (std::vector<std::wstring>{L"1A=1.00", L"1B=1.01", L"1C=1.02"}));
        std::vector<int> boards;
        for (const hl::element& radio : page.find_all("#inp_type [type='radio']")) {
            boards.push_back(radio.get_attribute_int("value"));
            // Each button is compared with the row's board, so one selected button is accepted and
            // the others must be off.
            EXPECT_EQ(::kit::control_value(radio).get(false), boards.back() == int(r.board)) << boards.back();
        }
        EXPECT_EQ(boards, (std::vector<int>{60, 61, 62, 0}));
        const hl::element ext = page.find_first("[name='ext_k83'] widget");
        // The fallback -1 equals no module in the rows, so a control without a value cannot pass.
        EXPECT_EQ(::kit::control_value(ext).get(-1), int(r.ext));
        EXPECT_EQ(!ext.get_state(hl::STATE_DISABLED), r.enabled);
        EXPECT_FALSE(w.tab("inputs").get_state(hl::STATE_DISABLED));
        // Nothing was edited, so the commit must leave the modification as it was, also while the
        // external module is closed.
        w.ed->commit();
        EXPECT_TRUE(dev.mod() == before);
    }
}

// Without the regulator block a command's causes 7-9 name the screen, the stage and the output;
// 10-12 name nothing. The page holds no regulator field.
TEST(commands_page, causes_follow_the_fields_without_the_regulator_block)
{
    using record = unit::validator::record;
    korda46vt dev;
    editor_window w(dev);
    w.show("commands");
    const hl::element page = w.page_root("commands");
    EXPECT_FALSE(page.find_first("[name='detail_cont']"));
    EXPECT_FALSE(page.find_first("[name='cont_ev_value']"));
    const unit* source = &dev.cmds()[3];
    const struct {
        int cause;
        // As on the inputs page, the causes without a field are tried before a row can leave a
        // focus behind.
        const wchar_t* field;
    } rows[] = {{10, nullptr},      {11, nullptr},       {12, nullptr},     {2, L"next_cmd"},
                {3, L"cs_chan"},    {4, L"inp_ev_num"},  {5, L"lim_val"},   {6, L"inp_val_chan"},
                {7, L"scr_ev_num"}, {8, L"cycl_ev_num"}, {9, L"out_ev_num"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cause);
        w.ed->navigate(record(record::error, L"", source, r.cause));
        std::vector<std::wstring> focused;
        for (const hl::element& e : page.find_all(".editor [name]"))
            if (e.get_state(hl::STATE_FOCUS))
                focused.push_back(e.get_attribute("name"));
        EXPECT_EQ(focused, r.field ? std::vector<std::wstring>{r.field} : std::vector<std::wstring>{});
    }
}

} // namespace

} // namespace editor_test
} // namespace k46vt_test
