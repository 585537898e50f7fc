// The page "Модификация" of a КОРДА-77.ЛМ configuration driven as the user does.
#include "korda77lm/board_params_editor.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace params_page_test {

namespace {

using params_editor = ::korda77lm::board_params_editor<korda77lm>;

// Works on the caller's d itself, so the tests can look at d straight after a choice. They declare
// d before the page, which makes it outlive the page.
struct params_page : page_driver {
    explicit params_page(korda77lm& d) : page_driver(d, "params") {}

    params_editor& page() const { return w.page<params_editor>("params"); }
    // Dropdown i stands for ext_inp(i): a module chosen in slot(2) is read back from ext_inp(2)
    // after a commit.
    hl::element slot(unsigned i) const
    {
        return find("[name='ext_k83']").find_all("widget[type='select-dropdown']").at(i);
    }
    // The values of the options that are greyed out.
    static std::vector<int> greyed(hl::element const& select)
    {
        // The values keep the order of the list, which the expected vectors follow. std::stoi
        // throws on a greyed option whose value is no number; open options are not parsed.
        std::vector<int> values;
        for (hl::element const& o : select.find_all("option"))
            if (o.has_attribute("disabled"))
                values.push_back(std::stoi(o.get_attribute("value")));
        return values;
    }
    void version(wchar_t const* v) const { view().user_value(find("#ver_po"), hl::value(v)); }
    std::wstring designation() const { return find("#mod_str").text(); }
};

korda77lm with_boards(unsigned ex, unsigned us)
{
    korda77lm d;
    modif m = d.mod();
    // From zero the total does not pass ex + us on the way, while us 4 set beside the two ex
    // boards of a new configuration would make six. For 2 and 0 the copy has no board at all for a
    // moment, but the device gets the finished pair alone, at set_mod.
    m.set_ex_boards(0);
    m.set_us_boards(us);
    m.set_ex_boards(ex);
    d.set_mod(m);
    return d;
}

// A count is greyed when it would make none or more than four together with the other list's
// count. With ex 3 and us 1, ex 4 would make five and us 2, 3 or 4 would make five to seven; with
// us 0, ex 0 would leave no board. The designation ends in the two counts, ex and then us.
TEST(korda77lm_params_page, the_board_counts_offer_one_to_four_boards_in_all)
{
    struct {
        unsigned ex, us;
        std::vector<int> ex_greyed, us_greyed;
        std::wstring designation;
    } const cases[] = {
        {2, 0, {0}, {3, 4}, L"КОРДА-77.ЛМ-20"},
        {3, 1, {4}, {2, 3, 4}, L"КОРДА-77.ЛМ-31"},
        {0, 4, {1, 2, 3, 4}, {0}, L"КОРДА-77.ЛМ-04"},
        {1, 1, {4}, {4}, L"КОРДА-77.ЛМ-11"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(utf8(c.designation));
        korda77lm d = with_boards(c.ex, c.us);
        params_page p(d);
        EXPECT_EQ(params_page::greyed(p.named("ex_board")), c.ex_greyed);
        EXPECT_EQ(params_page::greyed(p.named("us_board")), c.us_greyed);
        EXPECT_EQ(p.designation(), c.designation);
    }
}

// Every modification has a board, so the inputs tab stays open; the three bus slots can be
// chosen whatever the boards, before and after a count is changed on the page.
TEST(korda77lm_params_page, the_inputs_tab_and_the_bus_slots_stay_open_for_any_boards)
{
    struct {
        unsigned ex, us;
        char const* list;
        int chosen;
    } const cases[] = {
        {1, 0, "us_board", 3},
        {0, 1, "ex_board", 2},
        {2, 2, "us_board", 1},
        {0, 4, "us_board", 2},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ex << c.us);
        korda77lm d = with_boards(c.ex, c.us);
        params_page p(d);
        // The first pass sees the boards as built, the second the count chosen at the end of the
        // first, and then picks the same value again. The totals after the choice are 4, 3, 3 and
        // 2, so no case picks a greyed count.
        for (int step = 0; step < 2; ++step) {
            EXPECT_FALSE(p.disabled(p.w.tab("inputs")));
            for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i) {
                EXPECT_TRUE(p.shown(p.slot(i))) << i;
                EXPECT_FALSE(p.disabled(p.slot(i))) << i;
            }
            p.choose(c.list, c.chosen);
        }
        p.choose(p.slot(2), 9);
        // A slot, unlike a count, waits for the commit, so the inputs page is opened after it to
        // find the module's entry.
        p.page().commit();
        EXPECT_EQ(unsigned(d.mod().ext_inp(2).value()), 9u);
        p.w.show("inputs");
        EXPECT_TRUE(p.w.page_root("inputs").find_first(".nav option[value='82']"));
    }
}

// Nothing is committed here. A new configuration has two ex boards, so us stops at 2, and with us
// at 2 ex stops there too. The order of choices matters: ex has to fall to 0 before us may take 4,
// and from then on us 0 is greyed because no board would be left.
TEST(korda77lm_params_page, a_chosen_count_reaches_the_device_at_once)
{
    korda77lm d;
    params_page p(d);
    p.choose("us_board", 2);
    EXPECT_EQ(params_page::greyed(p.named("ex_board")), (std::vector<int>{3, 4}));
    EXPECT_EQ(params_page::greyed(p.named("us_board")), (std::vector<int>{3, 4}));
    p.choose("ex_board", 0);
    EXPECT_EQ(params_page::greyed(p.named("us_board")), (std::vector<int>{0}));
    p.choose("us_board", 4);
    EXPECT_EQ(d.mod().ex_boards(), 0u);
    EXPECT_EQ(d.mod().us_boards(), 4u);
    // Boards fill inps() from index 0, ex boards before us boards; index 3 is the fourth board.
    EXPECT_EQ(d.inps()[3].size(), 12u);
    EXPECT_EQ(p.designation(), L"КОРДА-77.ЛМ-04");
    EXPECT_EQ(params_page::greyed(p.named("ex_board")), (std::vector<int>{1, 2, 3, 4}));
}

// With two ex boards the us board is inps()[2]. It empties without a commit even though one of its
// inputs carries a text, and the page then reports no change because the count is already in the
// device.
TEST(korda77lm_params_page, fewer_ordinary_boards_drop_their_inputs_at_once)
{
    korda77lm d = with_boards(2, 1);
    d.inps()[2][0]->set_posit(L"насос");
    params_page p(d);
    EXPECT_EQ(d.inps()[2].size(), 12u);
    p.choose("us_board", 0);
    EXPECT_EQ(d.mod().us_boards(), 0u);
    EXPECT_EQ(d.inps()[2].size(), 0u);
    EXPECT_EQ(p.designation(), L"КОРДА-77.ЛМ-20");
    EXPECT_FALSE(p.page().is_modified()) << "the counts are no difference left to commit";
}

// Fewer boards chosen, then as many again, directly or over the other count: the boards' inputs
// come back as the user set them, the document as it was; meanwhile a save holds the boards there
// are, and the document opened from it is the one in the window.
TEST(korda77lm_params_page, a_board_count_chosen_back_gives_back_the_boards_inputs)
{
    // The first walk takes away the us board alone. The second goes through 20, 10, 20 and 21, so
    // the second ex board, inps()[1], is dropped and restored while the us board is still gone,
    // and the inputs of both have to come back.
    const std::vector<std::pair<const char*, int>> walks[] = {
        {{"us_board", 0}, {"us_board", 1}},
        {{"us_board", 0}, {"ex_board", 1}, {"ex_board", 2}, {"us_board", 1}},
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size());
        korda77lm d = with_boards(2, 1);
        d.inps()[2][0]->set_posit(L"насос");
        d.inps()[2][1]->set_enabled(!d.inps()[2][1]->is_enabled());
        d.inps()[1][3]->set_posit(L"котел");
        const std::string before = sim::document(d);
        params_page p(d);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            p.choose(walk[i].first, walk[i].second);
            p.page().commit();
            // The last step restores the starting counts, so the check for a difference would fail
            // on it; that document is compared with the first one after the loop.
            if (i + 1 == walk.size())
                break;
            const std::string changed = sim::document(d);
            EXPECT_NE(changed, before);
            korda77lm reopened;
            sim::load_document(reopened, changed);
            EXPECT_EQ(sim::document(reopened), changed);
        }
        EXPECT_EQ(sim::document(d), before);
    }
}

// A command on an input gone with its board keeps its number and validation names it; a command on
// an output of the same number keeps it unnamed.
TEST(korda77lm_params_page, a_command_on_an_input_gone_with_its_board_is_named)
{
    using ev = ::kit::cmd_event_type_definition;
    korda77lm d = with_boards(2, 1);
    // Taken while the board is still there: once us is 0, inps()[2] is empty and has no element 1
    // to ask.
    const int gone = ::kit::channel(*d.inps()[2][1]).number();
    for (unsigned i : {0u, 1u}) {
        d.cmds()[i].set_enabled(true);
        d.cmds()[i].set_event_type(i == 0 ? ev::input : ev::output);
        d.cmds()[i].set_ev_num(unsigned(gone));
    }
    params_page p(d);
    p.choose("us_board", 0);
    p.page().commit();
    EXPECT_EQ(d.cmds()[0].ev_num(), unsigned(gone));
    unit::validator v(d);
    d.validate(v);
    std::vector<std::wstring> named[2];
    for (const auto& r : v)
        for (unsigned i : {0u, 1u})
            if (r.source() == &d.cmds()[i] && r.type() == unit::validator::record::error)
                named[i].push_back(r.descr());
    // Names count from one: inps()[2][1] is the second input of the third board, hence Д3.02.
    EXPECT_EQ(named[0], std::vector<std::wstring>{L"Вход Д3.02 не существует"});
    EXPECT_TRUE(named[1].empty());
}

// Bus modules and the version stay on the page until commit, where the board counts do not.
TEST(korda77lm_params_page, the_bus_modules_and_the_version_reach_the_device_on_commit)
{
    korda77lm d;
    params_page p(d);
    ASSERT_EQ(options_of(p.slot(1)).size(), 8u);
    p.choose(p.slot(1), 2);
    p.version(L"1D");
    EXPECT_EQ(d.inps()[6].size(), 0u) << "nothing before the commit";
    EXPECT_EQ(d.mod().ext_inp(1).value(), ext_input_module_definition::none);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(unsigned(d.mod().ext_inp(1).value()), 2u);
    // Slot i fills inps()[5 + i], so slot 1 is found at index 6.
    EXPECT_EQ(d.inps()[6].size(), 8u);
    // The typed 1D splits into major 1 and minor D. The sign is not typed, yet has to come out
    // equal to that of v1_3.
    EXPECT_EQ(unsigned(d.mod().ver().major), 1u);
    EXPECT_EQ(d.mod().ver().minor, 'D');
    EXPECT_EQ(d.mod().ver().sign, v1_3.sign);
    EXPECT_FALSE(p.page().is_modified());
}

// Pasting fills the controls, and the copy has to equal what was pasted, slots and version
// included. Another kind of unit, here the general settings, is refused by can_paste.
TEST(korda77lm_params_page, the_page_shows_a_pasted_modification_and_copies_its_own)
{
    korda77lm d;
    params_page p(d);
    modif other = with_boards(1, 2).mod();
    other.set_ext_inp(2, ext_kind(ext_input_module_definition::d12));
    other.set_ver(v1_1);
    ASSERT_TRUE(p.page().can_paste(other));
    EXPECT_FALSE(p.page().can_paste(d.gen()));
    p.page().paste(other);
    EXPECT_EQ(p.designation(), L"КОРДА-77.ЛМ-12");
    EXPECT_EQ(p.text(p.slot(2)), L"1");
    EXPECT_EQ(p.text(p.find("#ver_po")), L"1B");
    auto const copied = p.page().copy();
    auto const* m = dynamic_cast<modif const*>(copied.get());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(*m == other);
    EXPECT_EQ(m->ex_boards(), 1u);
    EXPECT_EQ(m->us_boards(), 2u);

    // The page is refreshed after the switch to read-only and before the checks; the text view
    // then stands in place of the controls.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".editor")));
    EXPECT_TRUE(p.shown(p.find(".view")));
    EXPECT_NE(p.find(".view").text().find(L"КОРДА-77.ЛМ"), std::wstring::npos);
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // The server is built from ctl, so ctl is declared first; members are destroyed in reverse
    // order, and the server goes before its controller.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77lm dev;

    // Runs before the test body, so dev is already set up for the simulator when a page is built
    // on it.
    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

// The modification read goes into dev with no commit. One ex and three us boards fill inps()[0] to
// inps()[3], and the module in slot 0 gives inps()[5] its 8 inputs. With ex 1, us 4 would make
// five and is greyed, while us 0 stays open.
TEST_F(read_modification, the_controller_s_boards_and_bus_modules_reach_the_device_and_the_page)
{
    modif read = with_boards(1, 3).mod();
    read.set_ext_inp(0, ext_kind(5));
    read.set_ver(v1_2);
    ctl.set_mod(read.raw());
    params_page p(dev);
    p.click(p.find("#read_mod"));
    EXPECT_TRUE(dev.mod() == read);
    EXPECT_EQ(dev.mod().ex_boards(), 1u);
    EXPECT_EQ(dev.mod().us_boards(), 3u);
    EXPECT_EQ(dev.inps()[3].size(), 12u);
    EXPECT_EQ(dev.inps()[5].size(), 8u);
    EXPECT_EQ(p.designation(), L"КОРДА-77.ЛМ-13");
    EXPECT_EQ(p.text("us_board"), L"3");
    EXPECT_EQ(p.text(p.find("#ver_po")), L"1C");
    EXPECT_EQ(params_page::greyed(p.named("us_board")), (std::vector<int>{4}));
}

TEST_F(read_modification, a_controller_of_another_kind_leaves_the_modification)
{
    // A new modification's bytes with byte 0 alone overwritten, so the refusal has to come from
    // that byte.
    bytes raw = modif().raw();
    raw[0] = 0x4B;
    ctl.set_mod(raw);
    korda77lm before = with_boards(2, 0);
    dev.set_mod(before.mod());
    params_page p(dev);
    // The click has to bring up exactly one message box, answered with OK; afterwards both the
    // device and the page still show the boards set before the read.
    auto const boxes = answer_boxes([&] { p.click(p.find("#read_mod")); }, {platform::win::IDOK});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(dev.mod() == before.mod());
    EXPECT_EQ(p.designation(), L"КОРДА-77.ЛМ-20");
}

} // namespace

} // namespace params_page_test
} // namespace k77lm_test
