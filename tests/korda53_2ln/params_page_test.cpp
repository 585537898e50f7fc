/*
 * Drives the "params" page, where the boards of the device are chosen slot by slot, and checks
 * what it offers, shows and writes back. A choice first lives in the controls: read() builds a
 * modification from them, while the device changes when another tab is shown. Tests therefore show
 * "params", choose, and show another tab before they look at the device. Reading the modification
 * from a controller is the exception, as it updates device and page at once. The later tests use a
 * caption window and a simulated controller for this.
 */
#include "family53/pages/params_editor.hpp"
#include "page_fixture.hpp"

#include "kit/looked_at.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53_test {
namespace params_page_test {

namespace {

namespace win = platform::win;
using ::kit::control_value;
using ::kit::family53::params_editor;

// The editor window opened on the "params" tab, with access to its slots. A slot is one dropdown
// inside the fieldset of its group.
struct params_page : page_driver {
    explicit params_page(korda53_2ln& d) : page_driver(d, "params") {}

    ::kit::family53::params_editor& page() const { return w.page<params_editor>("params"); }
    // Slots count from 0 in page order, and at() throws when the group has fewer. The modification
    // numbers its own outputs from 1, so slot("outs", 1) corresponds to int_outs(2), while
    // slot("inps", 1) corresponds to int_inps(1).
    hl::element slot(const char* fieldset, unsigned i) const
    {
        return find("[name='" + std::string(fieldset) + "']").find_all("widget[type='select-dropdown']").at(i);
    }
    // The option values in ascending order, so that tests do not depend on the order of the list.
    // Greyed options are included; option_disabled() tells them apart. An option whose value is
    // not a number makes stoi throw.
    std::vector<int> offered(const hl::element& select) const
    {
        std::vector<int> values;
        for (const hl::element& o : select.find_all("option"))
            values.push_back(std::stoi(o.get_attribute("value")));
        std::sort(values.begin(), values.end());
        return values;
    }
    bool offers(const hl::element& select, int value) const
    {
        const auto v = offered(select);
        return std::find(v.begin(), v.end(), value) != v.end();
    }
    // Expects the option to be in the list; offers() is the check for one that may be absent.
    bool option_disabled(const hl::element& select, int value) const
    {
        return select.find_first("option[value='" + std::to_string(value) + "']").has_attribute("disabled");
    }
    // Gives -1 when the control holds no number, which keeps that case apart from 0, the value of
    // an empty slot.
    int value(const hl::element& select) const { return control_value(select).get(-1); }
    std::wstring designation() const { return find("#mod_str").text(); }
};

// Uses a default device. The lists differ by position: 81 and 82 appear only in the third input
// slot, 5 only in the second output slot and 4 only in the third.
TEST(korda53_params_page, each_slot_offers_the_boards_it_can_hold)
{
    korda53_2ln dev;
    params_page p(dev);
    EXPECT_EQ(p.designation(), dev.mod().str());
    EXPECT_EQ(control_value(p.find("#ver_po")).get(L""), L"2L");
    // The values are sorted, as offered() returns them. Board 5 of the second output slot is
    // listed here although the default device has it greyed.
    const struct {
        const char* fieldset;
        unsigned slot;
        std::vector<int> values;
    } cases[] = {
        {"inps", 0, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21}},
        {"inps", 1, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21}},
        {"inps", 2, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 81, 82}},
        {"outs", 0, {0, 1, 2, 3, 6}},
        {"outs", 1, {0, 1, 2, 3, 5, 6}},
        {"outs", 2, {0, 1, 2, 3, 4, 6}},
        {"ext_k83", 4, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 44, 48}},
        {"ext_k83", 5, {0, 1}},
        {"ext_k83", 7, {0, 1}},
        {"ext_k84", 4, {0, 1, 2, 3, 4, 5, 6}},
        {"ext_etu", 2, {0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.offered(p.slot(c.fieldset, c.slot)), c.values) << c.fieldset << " " << c.slot;
    // Every select shows the device's board.
    EXPECT_EQ(p.value(p.slot("inps", 0)), 5);
    EXPECT_EQ(p.value(p.slot("outs", 0)), 0);
    EXPECT_EQ(p.value(p.slot("ext_k83", 0)), 0);
    EXPECT_EQ(p.find("[name='inps'] widget").get_attribute("title"),
              L"Содержат виды и количество каналов\n\rсоответствующих собственных входных\n\rмодулей");
}

// Runs the same steps on both sides of the boundary: with 1.00 value 21 is missing from the three
// input lists, with 1.01 it is there.
TEST(korda53_params_page, pulse_boards_come_with_firmware_1_01)
{
    for (const auto& v : {::korda53_2ln::firmware::v1_00, ::korda53_2ln::firmware::v1_01}) {
        const bool offered = v.is_from(::korda53_2ln::firmware::v1_01);
        // The device itself is on 1.01 in both passes. Only the copy m gets the pulse board and
        // then the version under test, and it reaches the page through paste().
        korda53_2ln dev = of_version(::korda53_2ln::firmware::v1_01);
        modif m = dev.mod();
        m.set_int_inps(0, input_module_definition::pulse8);
        m.set_ver(v);
        params_page p(dev);
        p.page().paste(m);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(p.offers(p.slot("inps", i), 21), offered) << v.str() << " " << i;
        // On 1.00 the pasted board has no option to show, so the slot falls back to 0.
        EXPECT_EQ(p.value(p.slot("inps", 0)), offered ? 21 : 0) << v.str();
    }
    // Going back to 1.00 on the page takes the board away from the slot.
    korda53_2ln dev = of_version(::korda53_2ln::firmware::v1_01);
    params_page p(dev);
    p.choose(p.slot("inps", 0), 21);
    p.choose(p.find("#ver_po"), 0);
    p.view().user_value(p.find("#ver_po"), hl::value(L"1A"));
    EXPECT_FALSE(p.offers(p.slot("inps", 0), 21));
    EXPECT_EQ(p.value(p.slot("inps", 0)), 0);
}

// The lock works both ways: a filled second input slot greys option 5 of the output list, and a
// chosen 5 disables the input dropdown.
TEST(korda53_params_page, board_9b_in_the_second_output_slot_and_the_second_input_board_exclude_each_other)
{
    korda53_2ln dev;
    params_page p(dev);
    const hl::element in2 = p.slot("inps", 1), out5 = p.slot("outs", 1);
    // The second input slot holds a board: "9б" is offered but greyed, and a click does not take it.
    EXPECT_TRUE(p.option_disabled(out5, 5));
    EXPECT_TRUE(in2.enabled());
    // Goes through real clicks, one on the dropdown and one on the greyed option, because the
    // point is that a user cannot pick it.
    p.click(out5);
    p.click(out5.find_first("option[value='5']"));
    EXPECT_EQ(p.value(out5), 0);

    p.choose(in2, 0);
    EXPECT_FALSE(p.option_disabled(out5, 5));
    p.choose(out5, 5);
    EXPECT_FALSE(in2.enabled());
    // read() shows the choice before the device has it; the second output dropdown is int_outs(2).
    EXPECT_EQ(p.page().read().int_outs(2), output_module_definition::t9b);
    EXPECT_TRUE(p.page().read().is_t9a_used());

    p.choose(out5, 0);
    EXPECT_TRUE(in2.enabled());
    // A board in the second input slot takes "9б" out of the output slot.
    p.choose(out5, 5);
    // The device still has a board in the second input slot, as the tab was not left. Pasting its
    // modification fills that slot again while 5 is selected, and the input board wins.
    p.page().paste(dev.mod());
    EXPECT_EQ(p.value(out5), 0);
    EXPECT_TRUE(p.option_disabled(out5, 5));
}

// Both conditions are needed for the lock: firmware from 1.01 and bus type 2. The first row has
// the bus without the firmware, the last one the firmware without the bus.
TEST(korda53_params_page, a_modbus_expansion_bus_locks_the_external_modules)
{
    const struct {
        firmware_version ver;
        int bus;
        bool locked;
    } cases[] = {
        {::korda53_2ln::firmware::v1_00, 2, false},
        {::korda53_2ln::firmware::v1_01, 2, true},
        {::korda53_2ln::firmware::v2_11, 2, true},
        {::korda53_2ln::firmware::v2_11, 0, false},
    };
    for (const auto& c : cases) {
        korda53_2ln dev = of_version(c.ver);
        // The bus is set before the window is built, so the page starts from it.
        set_bus(dev, c.bus);
        params_page p(dev);
        // An edit of an own slot comes first, so the checks cover the page after it has processed
        // a change.
        p.choose(p.slot("inps", 2), 2);
        EXPECT_EQ(p.page().read().is_ext_modbus(), c.locked) << c.ver.str() << " " << c.bus;
        for (const char* fieldset : {"ext_k83", "ext_k84", "ext_etu"})
            for (const hl::element& s : p.find("[name='" + std::string(fieldset) + "']").find_all("widget"))
                EXPECT_EQ(s.enabled(), !c.locked) << c.ver.str() << " " << fieldset;
    }
}

TEST(korda53_params_page, a_board_change_shows_at_once_and_reaches_the_device_when_the_tab_is_left)
{
    korda53_2ln dev;
    params_page p(dev);
    const modif before = dev.mod();
    p.choose(p.slot("inps", 2), 0);
    p.choose(p.slot("outs", 2), 4);
    p.choose(p.slot("ext_k83", 0), 2);
    // Each choice shows in its own place: the third input digit turns 555 into 550, the third
    // output digit becomes 4, and the first expansion board gives the leading 2 of the second
    // group.
    EXPECT_EQ(p.designation(), L"КОРДА-53.2ЛН-550-004 2.0.0.0.0-000-00000-000");
    EXPECT_TRUE(p.page().is_modified());
    // The device keeps its old boards, and the third slot its 8 inputs, while the tab stays open.
    EXPECT_TRUE(dev.mod() == before);
    EXPECT_EQ(dev.inps()[2].size(), 8u);

    // Taken before the tab changes, as the yardstick for what leaving it writes to the device.
    const modif chosen = p.page().read();
    p.w.show("inputs");
    EXPECT_TRUE(dev.mod() == chosen);
    // The inputs and outputs follow the boards as the device builds them.
    korda53_2ln expected;
    // A second device gets the same modification directly, without a page, so its channel counts
    // are what the first one must arrive at.
    expected.set_mod(chosen);
    EXPECT_EQ(dev.inps()[2].size(), 0u);
    for (unsigned i = 0; i < dev.inps().size(); ++i)
        EXPECT_EQ(dev.inps()[i].size(), expected.inps()[i].size()) << i;
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        EXPECT_EQ(dev.outs()[i].size(), expected.outs()[i].size()) << i;
    for (unsigned i = 0; i < dev.outs().asize(); ++i)
        EXPECT_EQ(dev.outs().aouts(i).size(), expected.outs().aouts(i).size()) << i;
    p.w.show("params");
    // After the write the page and the device agree again, so nothing is left pending.
    EXPECT_FALSE(p.page().is_modified());
}

// An input board taken away or changed, and chosen back: its inputs come back as the user set
// them, the document as it was; meanwhile a save holds what the new board keeps, and the document
// opened from it is the one in the window. An input the user sets meanwhile stays with its board.
TEST(korda53_params_page, an_input_board_chosen_back_gives_back_its_inputs)
{
    korda53_2ln fresh;
    const int board = int(fresh.mod().int_inps(2).value());
    // Will hold the smallest offered board that is neither empty nor the present one. With 0, 1, 2
    // and so on offered and 5 in the slot, that is 1.
    int other = -1;
    {
        params_page p(fresh);
        for (int v : p.offered(p.slot("inps", 2)))
            if (v != 0 && v != board && other < 0)
                other = v;
    }
    ASSERT_GE(other, 0);
    // Emptying the slot, swapping its board, and both in turn. The last walk shows that the inputs
    // survive two changes in a row.
    const std::vector<int> walks[] = {{0}, {other}, {0, other}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size());
        korda53_2ln dev;
        // A name and a flipped flag make the inputs differ from freshly built ones; otherwise
        // restoring defaults would pass for restoring the user's settings.
        dev.inps()[2][0].set_posit(L"Котел");
        dev.inps()[2][1].set_enabled(!dev.inps()[2][1].is_enabled());
        const std::string before = sim::document(dev);
        params_page p(dev);
        for (int kind : walk) {
            // Each step must leave the tab again, since that is when the device takes the board
            // and its document changes.
            p.w.show("params");
            p.choose(p.slot("inps", 2), kind);
            p.w.show("inputs");
            const std::string changed = sim::document(dev);
            EXPECT_NE(changed, before);
            // A saved intermediate state has to load into a new device and save to the same text,
            // so nothing remembered for the old board may leak into it.
            korda53_2ln reopened;
            sim::load_document(reopened, changed);
            EXPECT_EQ(sim::document(reopened), changed);
        }
        p.w.show("params");
        p.choose(p.slot("inps", 2), board);
        p.w.show("inputs");
        EXPECT_EQ(sim::document(dev), before);
    }
    korda53_2ln dev;
    params_page p(dev);
    p.choose(p.slot("inps", 2), other);
    p.w.show("inputs");
    dev.inps()[2][0].set_posit(L"Насос");
    const std::string mine = sim::document(dev);
    p.w.show("params");
    p.choose(p.slot("inps", 2), board);
    p.w.show("inputs");
    // The name was given to an input of the other board. With the first board back, the document
    // equals that of an untouched device.
    EXPECT_EQ(sim::document(dev), sim::document(korda53_2ln{}));
    p.w.show("params");
    p.choose(p.slot("inps", 2), other);
    p.w.show("inputs");
    // Choosing the other board once more brings the name back, so settings are kept per board and
    // not just for the first one.
    EXPECT_EQ(sim::document(dev), mine);
}

// A board the page takes out of a slot for another list's change (an older firmware, another
// output board) comes back, with its inputs, when that change is chosen back and the tab left
// between; a change of its own slot meanwhile is kept.
TEST(korda53_params_page, a_board_another_lists_change_took_comes_back_when_the_change_is_chosen_back)
{
    using in = input_module_definition;
    using out = output_module_definition;
    // in1 and in2 fill the first two input slots and out5 the second output slot. In the version
    // row slot, other and held are unused, because that list is set by text; in the other row the
    // first output board goes from relay10 to relay5 and back.
    const struct {
        const char* what;
        in::value_type in1, in2;
        out::value_type out5;
        const char* list;
        unsigned slot;
        int other, held;
    } cases[] = {
        {"a pulse board, firmware 1.00", in::pulse8, in::tc8, out::none, "ver_po", 0, 0, 0},
        {"board 9б beside a second input board, another first output board", in::tc8, in::tc8, out::t9b, "outs", 0,
         out::relay5, out::relay10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korda53_2ln dev;
        modif m = dev.mod();
        // The boards are set through the modification and not the page, so the second row can
        // start with "9б" beside a filled second input slot, a pair the page greys out.
        m.set_int_inps(0, c.in1);
        m.set_int_inps(1, c.in2);
        m.set_int_outs(1, out::relay10);
        m.set_int_outs(2, c.out5);
        dev.set_mod(m);
        dev.inps()[0][0].set_posit(L"Котел");
        const std::string before = sim::document(dev);
        params_page p(dev);
        const bool version = std::string(c.list) == "ver_po";
        const hl::element list = version ? p.find("#ver_po") : p.slot(c.list, c.slot);
        // One full round: show the page, change the list, leave the tab. Leaving is part of the
        // step because the device is written then.
        const auto choose = [&](bool back) {
            p.w.show("params");
            if (version)
                p.view().user_value(list, hl::value(back ? L"2L" : L"1A"));
            else
                p.choose(list, back ? c.held : c.other);
            p.w.show("inputs");
        };
        choose(false);
        EXPECT_NE(sim::document(dev), before);
        choose(true);
        EXPECT_EQ(sim::document(dev), before);
        p.w.show("params");
        // The reopened page must show the restored boards too, not only the document.
        EXPECT_TRUE(p.page().read() == dev.mod());

        // The slot given another board meanwhile keeps it: the first of its list.
        choose(false);
        p.w.show("params");
        // The slot that loses its board to the change: the pulse board's input slot for the
        // version, the "9б" output slot for the other row.
        const hl::element taken = version ? p.slot("inps", 0) : p.slot("outs", 1);
        p.choose(taken, 1);
        choose(true);
        p.w.show("params");
        // The user's own choice of 1 outranks the remembered board, even though the list that
        // displaced it is back at its old value.
        EXPECT_EQ(p.value(taken), 1);
    }
}

TEST(korda53_params_page, the_devices_boards_survive_opening_the_editor_and_leaving_the_tab)
{
    using out = output_module_definition;
    // ВЫХ2, ВЫХ5 and ВЫХ6 hold the own output slots 1 to 3; "9б" needs an empty second input slot.
    const struct {
        // Counts from 1 like int_outs(), hence the slot - 1 when the dropdown is looked up.
        unsigned slot;
        out::value_type board;
        bool second_input;
    } cases[] = {
        {1, out::relay5, true},   {1, out::relay2_triac8, true}, {1, out::relay10, true}, {1, out::transistor10, true},
        {2, out::relay10, true},  {2, out::transistor10, true},  {2, out::t9b, false},    {3, out::relay5, true},
        {3, out::current8, true}, {3, out::transistor10, true},
    };
    for (const auto& c : cases) {
        korda53_2ln dev;
        modif m = dev.mod();
        if (!c.second_input)
            m.set_int_inps(1, input_module_definition::none);
        m.set_int_outs(c.slot, c.board);
        m.set_ext_outs(1, ext_output_module_definition::m3);
        dev.set_mod(m);
        const modif before = dev.mod();
        // Makes sure the device accepted the board at all, so that a later difference is due to
        // the page.
        ASSERT_EQ(before.int_outs(c.slot), c.board);

        params_page p(dev);
        EXPECT_EQ(p.value(p.slot("outs", c.slot - 1)), int(c.board)) << c.slot << " " << int(c.board);
        // Filling the controls must not count as an edit.
        EXPECT_FALSE(p.page().is_modified()) << c.slot << " " << int(c.board);
        p.w.show("general");
        EXPECT_TRUE(dev.mod() == before) << c.slot << " " << int(c.board);
        EXPECT_EQ(dev.mod().int_outs(c.slot), c.board) << c.slot << " " << int(c.board);
    }
}

TEST(korda53_params_page, an_invalid_modification_shows_its_first_message)
{
    korda53_2ln dev;
    params_page p(dev);
    // Three universal boards: more than 16 passive current channels.
    EXPECT_EQ(p.find("#modif_info").text(),
              L"Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями");
    // Two boards of eight inputs make 16, which does not exceed the limit, so the message goes.
    p.choose(p.slot("inps", 2), 0);
    EXPECT_EQ(p.find("#modif_info").text(), L"");
    // An empty first slot before a filled one is out of order.
    p.choose(p.slot("inps", 0), 0);
    EXPECT_EQ(p.find("#modif_info").text(), L"Модификация некорректна");
    p.choose(p.slot("inps", 0), 5);
    EXPECT_EQ(p.find("#modif_info").text(), L"");
}

// The pending change to the third slot is made before the switch to read-only, and must be neither
// shown in the report nor written on leaving.
TEST(korda53_params_page, read_only_shows_the_report_and_leaving_keeps_the_device)
{
    korda53_2ln dev;
    params_page p(dev);
    p.choose(p.slot("inps", 2), 0);
    p.w.ed->set_readonly(true);
    // The switch between the editor and the report is checked after this refresh.
    p.w.ed->refresh();
    EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
    // 555 is the device's designation; the unsaved choice would read 550.
    EXPECT_NE(p.find(".view").text().find(L"КОРДА-53.2ЛН-555-000"), std::wstring::npos);
    p.w.show("general");
    EXPECT_EQ(dev.mod().int_inps(2), input_module_definition::univ8);
}

TEST(korda53_params_page, copy_and_paste_go_through_a_modification)
{
    korda53_2ln dev;
    params_page p(dev);
    params_editor& page = p.page();
    p.choose(p.slot("ext_k84", 1), 3);
    const auto copied = page.copy();
    ASSERT_TRUE(page.can_paste(*copied));
    // Acceptance goes by the kind of unit: a modification fits, the general settings do not.
    EXPECT_FALSE(page.can_paste(dev.gen()));
    EXPECT_EQ(dynamic_cast<const modif&>(*copied).ext_outs(1), ext_output_module_definition::m3);

    page.paste(dev.mod());
    EXPECT_EQ(p.value(p.slot("ext_k84", 1)), 0);
    page.paste(*copied);
    EXPECT_EQ(p.value(p.slot("ext_k84", 1)), 3);
    // Pasting fills the controls only; the tab was not left, so the device still has no board
    // there.
    EXPECT_TRUE(dev.mod().ext_outs(1) == ext_output_module_definition::none);
    EXPECT_TRUE(p.w.ed->navigate(unit::validator::record(unit::validator::record::error, L"", &dev.mod(), 0)));
}

class document_caption : public wintest::loop_test {};

TEST_F(document_caption, follows_the_designation_and_keeps_the_file_name)
{
    // A path after the name is kept behind the designation, while the bare "Документ1" is dropped.
    // Emptying the third input slot gives the 550 in each row.
    const struct {
        std::wstring before, after;
    } rows[] = {
        {L"КОРДА-53.2ЛН - /home/u/котёл 2.oxf", L"КОРДА-53.2ЛН-550-000 0.0.0.0.0-000-00000-000 - /home/u/котёл 2.oxf"},
        {L"КОРДА-53.2ЛН", L"КОРДА-53.2ЛН-550-000 0.0.0.0.0-000-00000-000"},
        {L"КОРДА-53.2ЛН - Документ1", L"КОРДА-53.2ЛН-550-000 0.0.0.0.0-000-00000-000"},
    };
    for (const auto& r : rows) {
        korda53_2ln dev;
        win::window frame;
        frame.create(nullptr, r.before);
        {
            // The inner block closes the editor before the frame it was given is destroyed.
            editor_window w(dev, &frame);
            const hl::element third = w.page_root("params").find_all("[name='inps'] widget").at(2);
            w.view().user_value(third, hl::value(0));
            EXPECT_EQ(frame.text(), r.after);
        }
        frame.destroy();
    }
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // Declared before the server that is built on it, so it is constructed first and destroyed
    // last of the two.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda53_2ln dev;

    void SetUp() override { use_simulator(dev, srv); }
};

TEST_F(read_modification, takes_the_controllers_boards_into_the_device_and_the_page_at_once)
{
    modif m = dev.mod();
    m.set_int_inps(1, input_module_definition::tc8);
    m.set_int_inps(2, input_module_definition::none);
    m.set_ext_inps(0, ext_input_module_definition::p2);
    // The controller gets the modification as raw bytes, while dev keeps its own until the button
    // is clicked.
    ctl.set_mod(m.raw(true));
    params_page p(dev);
    // Has to exist before the click in order to record the windows created during the read.
    wintest::recorder events;
    p.click(p.find("#read_mod"));
    // No tab is left in between: unlike a board chosen by hand, the read goes straight into the
    // device.
    EXPECT_TRUE(dev.mod() == m);
    EXPECT_EQ(dev.inps()[1].size(), 8u);
    EXPECT_EQ(dev.inps()[2].size(), 0u);
    EXPECT_EQ(p.designation(), m.str());
    EXPECT_EQ(p.value(p.slot("inps", 1)), 2);
    EXPECT_FALSE(events.created.empty()) << "the progress window";
}

TEST_F(read_modification, a_silent_controller_shows_an_error_and_changes_nothing)
{
    ctl.set_mod(dev.mod().raw(true));
    // Drops the controller's traffic, so the read ends in a timeout; the timeout is set on the
    // device before the page is opened.
    srv.inject(sim::fault::drop, 100);
    protocol::params pp = dev.params();
    pp.set_timeout(200);
    dev.set_params(pp);
    params_page p(dev);
    const modif before = dev.mod();
    const std::wstring shown = message_of([&] { p.click(p.find("#read_mod")); });
    EXPECT_EQ(shown, L"Контроллер не отвечает");
    EXPECT_TRUE(before == dev.mod());
    EXPECT_EQ(p.designation(), before.str());
}

// The expansion boards follow the document's bus, whatever the controller's image says of its
// own: sixteen 99s (a Modbus bus) under a document on КОРБАС leave module 05 without channels, and
// boards named under a document on Modbus give it Modbus channels. The document saved and opened
// again is the one read.
TEST_F(read_modification, the_expansion_boards_follow_the_documents_bus)
{
    for (const bool modbus_document : {false, true}) {
        SCOPED_TRACE(modbus_document);
        korda53_2ln d;
        if (modbus_document) {
            network_settings n = d.net();
            protocol::params bus = n.bus();
            bus.set_type(protocol::params::type_t(2));
            n.set_bus(bus);
            d.set_net(n);
        }
        // Connects the local document d, whose bus differs between passes, instead of the
        // fixture's dev.
        use_simulator(d, srv);
        modif image = d.mod();
        image.set_ext_inps(0, ext_input_module_definition::p2);
        std::vector<unsigned char> raw = image.raw(true);
        // The fill below writes bytes 11 to 26, sixteen of them, so the image needs at least 27.
        ASSERT_GE(raw.size(), 27u);
        if (!modbus_document)
            std::fill(raw.begin() + 11, raw.begin() + 27, 99);
        ctl.set_mod(raw);
        params_page p(d);
        p.click(p.find("#read_mod"));
        EXPECT_EQ(d.mod().is_ext_modbus(), modbus_document);
        EXPECT_EQ(d.inps()[4].is_ext_modbus(), modbus_document);
        // Index 4 is module 05: 8 channels under a Modbus document, none under the other, although
        // the image says the opposite in the latter case.
        EXPECT_EQ(d.inps()[4].size(), modbus_document ? 8u : 0u);
        korda53_2ln back;
        load_document(back, document(d));
        // The connection parameters are copied over first, so the comparison concerns the rest of
        // the document.
        back.set_params(d.params());
        EXPECT_EQ(document_change::change(document(d), document(back)), "");
        EXPECT_EQ(back.inps()[4].size(), d.inps()[4].size());
    }
}

} // namespace

} // namespace params_page_test
} // namespace k53_test
