/*
 * Drives the modification page of an editor window and checks what reaches the device, the inputs
 * and the window caption. The tests prepare a korda46t, open an editor_window on it, find controls
 * by selector, and compare the device or its saved document before and after. Clicks on the board
 * radios change the device without a commit, while values put into the version and module lists
 * wait for page.commit(). Tests that answer message boxes, watch a caption or talk to the
 * simulated controller stand on wintest::loop_test, and their answers are queued before the click
 * that needs them.
 */
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/params_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace params_page_test {

namespace {

using ::kit::analog_input;
using ::kit::analog_input_definition;
using ::kit::family46::params_editor;
using ::korda46t::analog_type;
namespace win = platform::win;

// The cast from the editor's window handle is unchecked, so the handle must belong to a
// win::window whose document is loaded; clicks go through this view.
hl::view& view_of(const editor_window& w)
{
    return *static_cast<win::window*>(w.ed->hwnd())->document();
}

// The selector is appended as a descendant of the params page, so a comma list would be confined
// to the page in its first part alone.
hl::element params(const editor_window& w, const std::string& selector)
{
    return w.root().find_first("[name='params'] " + selector);
}

// A missing element ends this helper with a failure naming the selector, but the calling test runs
// on.
void click(const editor_window& w, const std::string& selector)
{
    const hl::element e = params(w, selector);
    ASSERT_TRUE(e) << selector;
    view_of(w).click(e);
}

// Boxes the user answers, in order, each recorded as "caption: text".
struct answers {
    // Every id queues two steps: record the box, then press the button with that id. The steps
    // hold this, so the object must stay in place until the last box is answered; an empty list
    // queues nothing.
    explicit answers(std::vector<int> ids)
    {
        for (int id : ids) {
            u.then([this](win::HWND box) {
                // Without a box the step ends here and records nothing, so a count of texts in the
                // test comes out short as well.
                ASSERT_NE(box, nullptr);
                texts.push_back(box->text() + L": " + box->element().find_first("p.text").text());
            });
            u.click(id);
        }
    }
    wintest::user u;
    std::vector<std::wstring> texts;
};

// The reference cast throws if the input is of another kind. The tests call this again after a
// board change instead of holding the reference, because the change rebuilds the list.
analog_input& analog(korda46t& dev, unsigned i)
{
    return dynamic_cast<analog_input&>(*dev.inps()[0][i]);
}

TEST(params_page, shows_the_modification_and_a_board_change_rebuilds_the_inputs_at_once)
{
    korda46t dev;
    editor_window w(dev);
    EXPECT_EQ(params(w, "#mod_str").text(), L"КОРДА-46.Т-32Ex");
    // The list is keyed by the code before the equals sign: 1F is the key whose text is 1.05, the
    // last of the six entries below.
    EXPECT_EQ(::korda46t::control_value(params(w, "#ver_po")).get(L""), L"1F");
    EXPECT_EQ(options_of(params(w, "#ver_po")),
              (std::vector<std::wstring>{L"1A=1.00", L"1B=1.01", L"1C=1.02", L"1D=1.03", L"1E=1.04", L"1F=1.05"}));
    EXPECT_EQ(options_of(params(w, "[name='ext_k83'] widget")).size(), 3u);
    EXPECT_FALSE(w.root().find_first("div[panel='inputs']").get_state(hl::STATE_DISABLED));

    // No commit follows: the click alone must put board 61 into the device, give it eight inputs
    // and turn the designation from 32Ex to 23Ex.
    click(w, "[name='itype'][value='61']");
    EXPECT_EQ(dev.mod().int_inps(0), 61u);
    EXPECT_EQ(dev.inps()[0].size(), 8u);
    EXPECT_EQ(params(w, "#mod_str").text(), L"КОРДА-46.Т-23Ex");
    // Boards without a current output have no expansion module.
    EXPECT_TRUE(params(w, "[name='ext_k83'] widget").get_state(hl::STATE_DISABLED));

    EXPECT_EQ(dev.inps()[2].size(), 0u);
    // The box fills the third input list, from none to eight, and adds the final letter to the
    // designation.
    click(w, "[name='discr_inps']");
    EXPECT_TRUE(dev.mod().is_discr_inps());
    EXPECT_EQ(dev.inps()[2].size(), 8u);
    EXPECT_EQ(params(w, "#mod_str").text(), L"КОРДА-46.Т-23Ex-Д");

    // The inputs page lists the new inputs when its tab is shown.
    view_of(w).click(w.root().find_first("div[panel='inputs']"));
    const hl::element nav = w.page_root("inputs").find_first(".nav");
    // The two eights are the board's inputs and the discrete ones. A list filled when the window
    // opened and not renewed since would lack the discrete eight.
    EXPECT_EQ(nav.find_all("option").size(), 8u + 2u + 8u);
}

// A board type changed and chosen back on the page, directly or over another type: the board's
// inputs come back as the user set them, the document as it was; meanwhile a save holds the new
// board's inputs, and the document opened from it is the one in the window. An input the user
// changes meanwhile keeps the user's.
TEST(params_page, a_board_type_chosen_back_gives_back_its_inputs)
{
    // The longer walk passes over 62 before the return, so what is given back must be that of the
    // starting board and not of the one left last.
    const std::vector<const char*> walks[] = {{"61"}, {"61", "62"}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size());
        korda46t dev;
        const unsigned board = dev.mod().int_inps(0);
        analog(dev, 0).set_analog_out_chan(3);
        analog(dev, 0).set_posit(L"Котел");
        analog(dev, 1).set_posit(L"Дымосос");
        // Taken before the window opens, so the comparison at the end also covers whatever opening
        // the window might change.
        const std::string before = sim::document(dev);
        editor_window w(dev);
        for (const char* type : walk) {
            click(w, std::string("[name='itype'][value='") + type + "']");
            const std::string changed = sim::document(dev);
            EXPECT_NE(changed, before);
            // Loading the changed document into a fresh device and saving it again must give the
            // same text, so nothing of the set-aside board may live outside the document
            // unnoticed.
            korda46t reopened;
            sim::load_document(reopened, changed);
            EXPECT_EQ(sim::document(reopened), changed);
        }
        click(w, "[name='itype'][value='" + std::to_string(board) + "']");
        EXPECT_EQ(sim::document(dev), before);
        EXPECT_EQ(analog(dev, 0).analog_out_chan(), 3u);
    }
    korda46t dev;
    const unsigned board = dev.mod().int_inps(0);
    analog(dev, 1).set_posit(L"Дымосос");
    editor_window w(dev);
    click(w, "[name='itype'][value='61']");
    // This edit is made while board 61 is in place, after input 1 already had a name under the
    // starting board.
    analog(dev, 1).set_posit(L"Насос");
    // Read back from the device, so the last check compares with what the device held and not with
    // the literal.
    const std::wstring mine = analog(dev, 1).posit();
    click(w, "[name='itype'][value='" + std::to_string(board) + "']");
    korda46t fresh;
    // The edit on board 61 outweighs the name set aside: back on the starting board, input 1 has a
    // fresh device's name, not the one given first.
    EXPECT_EQ(analog(dev, 1).posit(), analog(fresh, 1).posit());
    click(w, "[name='itype'][value='61']");
    EXPECT_EQ(analog(dev, 1).posit(), mine);
}

TEST(params_page, version_and_external_module_reach_the_device_on_commit_and_reading_changes_nothing)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<params_editor>("params");
    ::korda46t::set_control_value(params(w, "#ver_po"), hl::value(L"1C"));
    ::korda46t::set_control_value(params(w, "[name='ext_k83'] widget"), hl::value(42));
    // The copy is taken after the controls were set and before the page is asked anything, so it
    // shows whether is_modified() or copy() writes to the device.
    const ::korda46t::modif before = dev.mod();
    EXPECT_TRUE(page.is_modified());
    const auto copied = page.copy();
    EXPECT_TRUE(before == dev.mod());
    EXPECT_EQ(dynamic_cast<::korda46t::modif&>(*copied).ext_inp(), 42u);

    // Both values arrive together: key 1C becomes version 1.02 and the module becomes 42, after
    // which the page counts as unmodified.
    page.commit();
    EXPECT_EQ(dev.mod().ver().str(), L"1.02");
    EXPECT_EQ(dev.mod().ext_inp(), 42u);
    EXPECT_FALSE(page.is_modified());
}

TEST(params_page, external_module_is_offered_only_for_boards_with_a_current_output_and_without_modbus)
{
    struct row {
        unsigned board;
        unsigned master; // protocol type of the network master
        bool enabled;
    };
    // The last row differs from the first in the protocol alone, so its disabled list is due to
    // the network master and not to board 63.
    const row rows[] = {{63, 1, true}, {64, 1, true}, {60, 1, false}, {61, 1, false}, {62, 1, false}, {63, 2, false}};
    for (const auto& r : rows) {
        korda46t dev;
        ::korda46t::modif m = dev.mod();
        m.set_int_inps(0, r.board);
        // Set for every row, boards without a current output included, so that the value shown
        // below tells a dropped module from a kept one.
        m.set_ext_inp(41);
        dev.set_mod(m);
        ::korda46t::general g = dev.gen();
        protocol::params master = g.net().master();
        master.set_type(protocol_type_definition::value_type(r.master));
        g.net().set_master(master);
        dev.set_gen(g);
        editor_window w(dev);
        const hl::element ext = params(w, "[name='ext_k83'] widget");
        EXPECT_EQ(!ext.get_state(hl::STATE_DISABLED), r.enabled) << r.board << " " << r.master;
        // Disabled does not mean emptied: board 61 shows 0, while board 63 under protocol 2 still
        // shows 41. The fallback of -1 keeps a control without a value from passing as 0.
        EXPECT_EQ(::korda46t::control_value(ext).get(-1), r.board >= 63 ? 41 : 0) << r.board;
    }
}

// A board without a current output takes the external module and greys its list; the greyed list
// is never read, so the page committed again changes nothing, and a board with one chosen back
// gives the module back with its inputs: the document is the one before. A module set on the list
// afterwards is the user's.
TEST(params_page, a_board_without_the_external_module_takes_it_and_chosen_back_gives_it_back)
{
    // The pair goes from one board without a module straight to another, so the second change
    // starts with the module already taken and must not forget it.
    const std::vector<const char*> walks[] = {{"60"}, {"61"}, {"62"}, {"60", "62"}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size() == 1 ? walk[0] : "60, 62");
        korda46t dev;
        ::korda46t::modif m = dev.mod();
        m.set_ext_inp(42);
        dev.set_mod(m);
        // Module 42 must have filled the fourth input list, since the next line uses its first
        // entry.
        ASSERT_GT(dev.inps()[3].size(), 0u);
        // A name on a module input makes the document comparison cover the inputs' contents as
        // well as the module number.
        dev.inps()[3][0]->set_posit(L"Клапан");
        const std::string before = sim::document(dev);
        editor_window w(dev);
        auto& page = w.page<params_editor>("params");
        for (const char* type : walk) {
            click(w, std::string("[name='itype'][value='") + type + "']");
            EXPECT_EQ(dev.mod().ext_inp(), 0u);
            page.commit();
            EXPECT_EQ(dev.mod().ext_inp(), 0u);
        }
        // Board 63 is the one a new device starts with, so this click is the return to the
        // starting board.
        click(w, "[name='itype'][value='63']");
        EXPECT_EQ(dev.mod().ext_inp(), 42u);
        EXPECT_EQ(::korda46t::control_value(params(w, "[name='ext_k83'] widget")).get(-1), 42);
        page.commit();
        EXPECT_EQ(sim::document(dev), before);
        ::korda46t::set_control_value(params(w, "[name='ext_k83'] widget"), hl::value(0));
        // With 0 committed by the user, the trip to 60 and back must give 0; giving 42 again would
        // mean the older module outlived the user's choice.
        page.commit();
        click(w, "[name='itype'][value='60']");
        click(w, "[name='itype'][value='63']");
        EXPECT_EQ(dev.mod().ext_inp(), 0u);
    }
}

// The list greyed while the network master speaks MODBUS holds the module the device has.
TEST(params_page, the_external_module_list_greyed_for_modbus_keeps_the_module)
{
    korda46t dev;
    ::korda46t::modif m = dev.mod();
    m.set_ext_inp(41);
    dev.set_mod(m);
    ::korda46t::general g = dev.gen();
    protocol::params master = g.net().master();
    master.set_type(protocol_type_definition::modbus);
    g.net().set_master(master);
    dev.set_gen(g);
    editor_window w(dev);
    ::korda46t::set_control_value(params(w, "[name='ext_k83'] widget"), hl::value(0));
    w.page<params_editor>("params").commit();
    EXPECT_EQ(dev.mod().ext_inp(), 41u);
}

TEST(params_page, pasted_modification_without_a_board_disables_the_inputs_tab_and_keeps_its_board)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<params_editor>("params");
    ::korda46t::modif none = dev.mod();
    // Board 0 means no board here. It is set on a copy, so the device keeps 63 until the commit.
    none.set_int_inps(0, 0);
    ASSERT_TRUE(page.can_paste(none));
    EXPECT_FALSE(page.can_paste(dev.gen()));
    page.paste(none);
    EXPECT_EQ(dev.mod().int_inps(0), 63u); // only a commit changes the device
    EXPECT_TRUE(w.root().find_first("div[panel='inputs']").get_state(hl::STATE_DISABLED));
    // With board 0 no radio is checked, so the zero the commit writes cannot come from a checked
    // button.
    for (const auto& r : params(w, "#inp_type").find_all("[type='radio']"))
        EXPECT_FALSE(::korda46t::control_value(r).get(false));
    page.commit();
    EXPECT_EQ(dev.mod().int_inps(0), 0u);
    EXPECT_EQ(dev.inps()[0].size(), 0u);
    // A later commit of the unchanged page keeps the board it does not show.
    page.refresh();
    // The refreshed page again has no radio to read a board from; the commit must leave 0 and not
    // fall back to some offered board.
    page.commit();
    EXPECT_EQ(dev.mod().int_inps(0), 0u);
}

TEST(params_page, read_only_pages_show_their_reports)
{
    korda46t dev;
    editor_window w(dev);
    w.ed->set_readonly(true);
    // The refresh comes after the switch to read-only, and the checks look for the report shown
    // and the editing area hidden.
    w.ed->refresh();
    for (const char* page : {"params", "inputs"}) {
        if (std::string(page) != "params")
            view_of(w).click(w.root().find_first(std::string("div[panel='") + page + "']"));
        const hl::element root = w.page_root(page);
        EXPECT_EQ(root.find_first(".view").get_style_attribute("display"), L"block") << page;
        const std::string report = root.find_first(".view").get_html(false);
        EXPECT_NE(report.find(std::string(page) == "params" ? "Исполнение: 1 токовый выход" : "Вход I02"),
                  std::string::npos)
            << page;
        const hl::element editing = root.find_first(std::string(page) == "params" ? ".editor" : ".expl");
        EXPECT_EQ(editing.get_style_attribute("display"), L"none") << page;
    }
}

// One run: how many inputs are set to voltage, the buttons pressed in the boxes in order, and the
// state expected after. For two_voltage_cancel, two inputs and one Cancel leave the device without
// Ex and both inputs on voltage.
struct ex_case {
    const char* name;
    unsigned voltage_inputs;
    std::vector<int> answers;
    bool ex_after;
    unsigned voltage_after;
};

class intrinsic_safety : public wintest::loop_test, public ::testing::WithParamInterface<ex_case> {};

TEST_P(intrinsic_safety, voltage_inputs_are_asked_about_once)
{
    const ex_case& c = GetParam();
    korda46t dev;
    ::korda46t::modif m = dev.mod();
    m.set_int_inps(0, 60);
    m.set_ex(false);
    dev.set_mod(m);
    // Input 0 is left alone; with a count of 2, inputs 1 and 2 become voltage ones.
    for (unsigned i = 0; i < c.voltage_inputs; ++i)
        analog(dev, i + 1).set_type(analog_type(analog_input_definition::vlt));
    editor_window w(dev);
    // Queued before the click, because the checks right after it expect the box to be answered
    // already.
    answers a(c.answers);
    click(w, "#ex [value='0']");
    EXPECT_TRUE(a.u.done());
    // With no voltage inputs the expected list is empty, so a box that was recorded anyway would
    // fail here.
    ASSERT_EQ(a.texts.size(), c.answers.size());
    if (!a.texts.empty()) {
        EXPECT_EQ(a.texts[0],
                  L"Предупреждение: В искробезопасной модификации не может быть каналов с типом "
                  L"Напряжения. При применении искробезопасной модификации вид каналов будет изменён "
                  L"на значение по умолчанию, продолжить?");
    }
    EXPECT_EQ(dev.mod().is_ex(), c.ex_after);
    unsigned voltage = 0;
    for (unsigned i = 0; i < dev.inps()[0].size(); ++i)
        voltage += analog(dev, i).type().value() == analog_input_definition::vlt;
    EXPECT_EQ(voltage, c.voltage_after);
    // The radio values run against intuition: 0 is the Ex choice and 1 the plain one, so after
    // Cancel the group must be back on 1.
    EXPECT_EQ(::korda46t::get_radio_value(params(w, "#ex")).get(-1), c.ex_after ? 0 : 1);
    EXPECT_EQ(params(w, "#mod_str").text(), c.ex_after ? L"КОРДА-46.Т-22Ex" : L"КОРДА-46.Т-22");
    // Input 1 was a voltage one, so after OK it shows the type the conversion gives; the run
    // without voltage inputs has nothing to look at.
    if (c.voltage_after == 0 && c.voltage_inputs) {
        EXPECT_EQ(analog(dev, 1).type().value(), analog_input_definition::tp);
    }
    // Locals are destroyed in reverse order, the answers before the window, so the reset is done
    // here while the answers still exist.
    w.ed.reset();
}

INSTANTIATE_TEST_SUITE_P(cases, intrinsic_safety,
                         ::testing::Values(ex_case{"no_voltage", 0, {}, true, 0},
                                           ex_case{"two_voltage_ok", 2, {win::IDOK}, true, 0},
                                           ex_case{"two_voltage_cancel", 2, {win::IDCANCEL}, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class document_caption : public wintest::loop_test {};

TEST_F(document_caption, follows_the_designation_and_keeps_the_file_name)
{
    struct row {
        std::wstring before, after;
    };
    // Each row gives the frame's caption before the editor opens and after Ex is chosen: a file
    // path is kept, the name of an unsaved document is not.
    const row rows[] = {
        {L"КОРДА-46.Т-22 - /home/u/котёл.oxf", L"КОРДА-46.Т-22Ex - /home/u/котёл.oxf"},
        {L"КОРДА-46.Т-22", L"КОРДА-46.Т-22Ex"},
        {L"КОРДА-46.Т-22 - Документ1", L"КОРДА-46.Т-22Ex"},
    };
    for (const auto& r : rows) {
        korda46t dev;
        ::korda46t::modif m = dev.mod();
        m.set_int_inps(0, 60);
        m.set_ex(false);
        dev.set_mod(m);
        win::window frame;
        frame.create(nullptr, r.before);
        {
            // The inner block ends the editor window's life before the frame it was given is
            // destroyed.
            editor_window w(dev, &frame);
            // Opening shows the designation; a version alone changes no caption.
            const std::wstring opened = frame.text();
            // For the third row the text is cut at the separator, leaving the bare designation. In
            // the others find() gives npos, and substr() then returns the whole caption.
            EXPECT_EQ(opened, r.before.substr(0, r.before.find(L" - Документ")));
            ::korda46t::set_control_value(params(w, "#ver_po"), hl::value(L"1B"));
            EXPECT_EQ(frame.text(), opened);
            click(w, "#ex [value='0']");
            EXPECT_EQ(frame.text(), r.after);
        }
        frame.destroy();
    }
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // The controller is declared before the server that is built on it, so it is also destroyed
    // after it.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda46t dev;

    void SetUp() override { use_simulator(dev, srv); }
};

TEST_F(read_modification, takes_the_controllers_boards_into_the_device_and_the_page)
{
    ::korda46t::modif m = dev.mod();
    m.set_int_inps(0, 62);
    m.set_ex(false);
    m.set_discr_inps(true);
    // The changed copy goes to the controller alone; the device keeps its own modification, so the
    // values checked below must come from the read.
    ctl.set_mod(m.raw());
    editor_window w(dev);
    // The recorder has to exist before the click to catch windows created during the read.
    wintest::recorder events;
    click(w, "#read_mod");
    EXPECT_EQ(dev.mod().int_inps(0), 62u);
    EXPECT_TRUE(dev.mod().is_discr_inps());
    EXPECT_FALSE(dev.mod().is_ex());
    EXPECT_EQ(dev.inps()[0].size(), 8u);
    EXPECT_EQ(params(w, "#mod_str").text(), L"КОРДА-46.Т-24-Д");
    EXPECT_EQ(::korda46t::get_radio_value(params(w, "#inp_type")).get(-1), 62);
    // The progress window came and went.
    EXPECT_FALSE(events.created.empty());
}

TEST_F(read_modification, a_silent_controller_shows_an_error_and_changes_nothing)
{
    ctl.set_mod(dev.mod().raw());
    srv.inject(sim::fault::drop, 100);
    protocol::params p = dev.params();
    // The parameters are a copy, so the timeout counts only once they are set back, which happens
    // before the click.
    p.set_timeout(200);
    dev.set_params(p);
    editor_window w(dev);
    const ::korda46t::modif before = dev.mod();
    answers a({win::IDOK});
    click(w, "#read_mod");
    EXPECT_TRUE(a.u.done());
    ASSERT_EQ(a.texts.size(), 1u);
    EXPECT_EQ(a.texts[0], L"Конфигурирование устройств серии КОРДА: Контроллер не отвечает");
    // A failed read must leave both the device and the shown designation as they were, with no
    // part taken over.
    EXPECT_TRUE(before == dev.mod());
    EXPECT_EQ(params(w, "#mod_str").text(), L"КОРДА-46.Т-32Ex");
}

} // namespace

} // namespace params_page_test
} // namespace k46_test
