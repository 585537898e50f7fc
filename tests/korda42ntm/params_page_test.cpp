/*
 * Drives the params tab of an editor window and checks the controller's modification there: which
 * firmware and boards are offered, how one choice restricts another, and when a choice reaches the
 * device. The params_page driver finds the controls, a test acts on them, and the result is read
 * from the controls, from the modification the page builds out of them, or from the device. A
 * choice stays on the page until another tab is shown, while a read from the simulated controller
 * updates device and page together.
 */
#include "family42/pages/params_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace k42_test {
namespace params_page_test {

namespace {

namespace win = platform::win;
using ::kit::control_value;
using ::kit::family42::params_editor;

struct params_page : page_driver {
    explicit params_page(korda42ntm& d) : page_driver(d, "params") {}

    params_editor& page() const { return w.page<params_editor>("params"); }
    // Place 0 is the input/output board and place 1 the discrete board; the index follows the
    // order of the dropdowns in the page.
    hl::element board(unsigned i) const
    {
        return find("[name='inps']").find_all("widget[type='select-dropdown']").at(i);
    }
    hl::element ext() const { return find("[name='ext_k83'] widget"); }
    std::vector<int> offered(const hl::element& select) const
    {
        std::vector<int> values;
        for (const hl::element& o : select.find_all("option"))
            values.push_back(std::stoi(o.get_attribute("value")));
        std::sort(values.begin(), values.end());
        return values;
    }
    // The default of -1 keeps a dropdown without an integer value apart from 0, the code of an
    // empty place.
    int value(const hl::element& select) const { return control_value(select).get(-1); }
    std::wstring designation() const { return find("#mod_str").text(); }
};

// The versions the page offers: each option's key and text.
std::vector<std::pair<std::wstring, std::wstring>> offered_versions(const hl::element& select)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (hl::element o : select.find_all("option"))
        out.emplace_back(o.get_attribute("value"), o.text());
    return out;
}

// The firmware offered is the type's, oldest first, each by its key and its text.
TEST(korda42ntm_params_page, offers_the_firmware_of_the_type)
{
    korda42ntm dev;
    params_page p(dev);
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"0b", L"1.00"}, {L"1b", L"1.01"}, {L"2b", L"1.02"}};
    EXPECT_EQ(offered_versions(p.find("#ver_po")), expected);
}

TEST(korda42ntm_params_page, the_boards_offered_and_shown)
{
    korda42ntm dev;
    params_page p(dev);
    EXPECT_EQ(p.designation(), dev.mod().str());
    EXPECT_EQ(control_value(p.find("#ver_po")).get(L""), L"2b");
    const auto io = p.offered(p.board(0));
    EXPECT_EQ(std::count(io.begin(), io.end(), 0), 0) << "the input/output board cannot be left out";
    EXPECT_EQ(io.size(), 22u);
    EXPECT_EQ(p.offered(p.board(1)), (std::vector<int>{0, 1}));
    EXPECT_EQ(p.value(p.board(0)), 30);
    EXPECT_EQ(p.value(p.board(1)), 0);
    EXPECT_EQ(p.value(p.ext()), 0);
}

TEST(korda42ntm_params_page, the_discrete_board_and_the_external_module_exclude_each_other)
{
    // Zero means nothing chosen. A code in one place disables the other: discrete 1 disables the
    // external module, external 2 disables the discrete board, and with both at 0 both stay open.
    const struct {
        int discrete, external;
        bool discrete_enabled, external_enabled;
    } cases[] = {
        {0, 0, true, true},
        {1, 0, true, false},
        {0, 2, false, true},
    };
    for (const auto& c : cases) {
        korda42ntm dev;
        params_page p(dev);
        p.choose(p.board(1), c.discrete);
        p.choose(p.ext(), c.external);
        EXPECT_EQ(p.board(1).enabled(), c.discrete_enabled) << c.discrete << " " << c.external;
        EXPECT_EQ(p.ext().enabled(), c.external_enabled) << c.discrete << " " << c.external;
    }
}

// A modification holding both contact boards: the external module chosen as the contact board
// empties the own one, and chosen back to the module it held gives the own board back, the device
// as before once the tab is left.
TEST(korda42ntm_params_page, a_contact_board_chosen_back_gives_the_other_place_its_board_back)
{
    korda42ntm dev;
    modif both = dev.mod();
    both.set_int_inps(1, 1);
    both.set_ext_inps(0, 53);
    dev.set_mod(both);
    params_page p(dev);
    p.choose(p.ext(), 1);
    EXPECT_EQ(p.value(p.board(1)), 0);
    // Leaving the tab stores the emptied place in the device, so the board 1 that returns after
    // choosing 53 cannot come from the device's modification at that moment.
    p.w.show("inputs");
    EXPECT_EQ(dev.mod().int_inps(1), 0u);
    p.w.show("params");
    p.choose(p.ext(), 53);
    EXPECT_EQ(p.value(p.board(1)), 1);
    p.w.show("inputs");
    EXPECT_TRUE(dev.mod() == both);
}

TEST(korda42ntm_params_page, a_change_shows_at_once_and_reaches_the_device_when_the_tab_is_left)
{
    korda42ntm dev;
    params_page p(dev);
    const modif before = dev.mod();
    p.choose(p.board(0), 7);
    p.choose(p.ext(), 2);
    p.view().user_value(p.find("#ver_po"), hl::value(L"1b"));
    // read builds a modification from the controls without storing it, so the designation already
    // follows the choice while dev still equals before.
    modif chosen = p.page().read();
    EXPECT_EQ(chosen.ver(), ::korda42ntm::v1_1);
    EXPECT_EQ(p.designation(), chosen.str());
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_TRUE(dev.mod() == before);

    p.w.show("inputs");
    EXPECT_TRUE(dev.mod() == chosen);
    // A second device given the same modification directly shows what sizes the input tables must
    // have, so leaving the tab has to lay out the inputs as well as store the codes.
    korda42ntm expected;
    expected.set_mod(chosen);
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_EQ(dev.inps()[i].size(), expected.inps()[i].size()) << i;
    p.w.show("params");
    EXPECT_FALSE(p.page().is_modified());
}

TEST(korda42ntm_params_page, leaving_an_unchanged_page_keeps_the_inputs)
{
    korda42ntm dev;
    dev.inps()[0][2].set_posit(L"Котел");
    const std::wstring name = dev.inps()[0][2].posit();
    // The address is compared as well as the name: a rebuilt table could carry the name over, but
    // the input would be another object.
    const input* kept = &dev.inps()[0][2];
    params_page p(dev);
    p.w.show("general");
    EXPECT_EQ(&dev.inps()[0][2], kept);
    EXPECT_EQ(dev.inps()[0][2].posit(), name);
}

TEST(korda42ntm_params_page, values_no_table_holds_read_as_the_first_entry)
{
    korda42ntm dev;
    params_page p(dev);
    p.choose(p.board(0), 999);
    p.choose(p.ext(), -1);
    const modif m = p.page().read();
    EXPECT_EQ(m.int_inps(0), 1u);
    EXPECT_EQ(m.ext_inp(), 1u);
}

TEST(korda42ntm_params_page, read_only_shows_the_report_and_copy_paste_go_through_a_modification)
{
    korda42ntm dev;
    params_page p(dev);
    params_editor& page = p.page();
    p.choose(p.board(1), 1);
    // The copy is taken from the page, whose board 1 has not reached the device; pasting dev.mod()
    // therefore returns the place to 0 and pasting the copy brings 1 back.
    const auto copied = page.copy();
    ASSERT_TRUE(page.can_paste(*copied));
    EXPECT_FALSE(page.can_paste(dev.gen()));
    page.paste(dev.mod());
    EXPECT_EQ(p.value(p.board(1)), 0);
    page.paste(*copied);
    EXPECT_EQ(p.value(p.board(1)), 1);
    EXPECT_EQ(dev.mod().int_inps(1), 0u);

    // The page still holds board 1 while the device holds 0, so leaving the tab would store a
    // difference if read-only mode did not prevent it.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
    EXPECT_NE(p.find(".view").text().find(dev.mod().str()), std::wstring::npos);
    p.w.show("general");
    EXPECT_EQ(dev.mod().int_inps(1), 0u) << "a read-only page is not written back";
}

class document_caption : public wintest::loop_test {};

TEST_F(document_caption, follows_the_designation_and_keeps_the_file_name)
{
    // The tail must be kept whole from the first spaced dash on. In the third row the file name
    // has such a dash itself, so a cut at the last one would keep only its end; the last row has
    // no tail to keep.
    const struct {
        std::wstring before, after_tail;
    } rows[] = {
        {L"КОРДА-42.НТМ - /home/u/plant.oxf", L" - /home/u/plant.oxf"},
        {L"КОРДА-42.НТМ - /home/u/котёл-2 new.oxf", L" - /home/u/котёл-2 new.oxf"},
        {L"КОРДА-42.НТМ - /home/u/котёл - 2.oxf", L" - /home/u/котёл - 2.oxf"},
        {L"КОРДА-42.НТМ - /home/u/plant", L" - /home/u/plant"},
        {L"КОРДА-42.НТМ", L""},
    };
    for (const auto& r : rows) {
        korda42ntm dev;
        win::window frame;
        frame.create(nullptr, r.before);
        {
            editor_window w(dev, &frame);
            const hl::element io = w.page_root("params").find_first("[name='inps'] widget");
            w.view().user_value(io, hl::value(7));
            modif m = dev.mod();
            m.set_int_inps(0, 7);
            EXPECT_EQ(frame.text(), m.str() + r.after_tail);
        }
        frame.destroy();
    }
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class read_modification : public wintest::loop_test {
protected:
    // Members are built in the order of declaration, and the server is built from ctl, so ctl has
    // to stay first.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda42ntm dev;

    void SetUp() override { use_simulator(dev, srv); }
};

TEST_F(read_modification, takes_the_controllers_boards_into_the_device_and_the_page_at_once)
{
    modif m(ntm);
    m.set_int_inps(0, 7);
    m.set_int_inps(1, 1);
    m.set_ver(::korda42ntm::v1_1);
    ctl.set_mod(m.raw());
    params_page p(dev);
    wintest::recorder events;
    p.click(p.find("#read_mod"));
    // Unlike a choice made by hand, a read changes the device without the tab being left. Board 1
    // in the discrete place also disables the external module.
    EXPECT_TRUE(dev.mod() == m);
    EXPECT_EQ(p.designation(), m.str());
    EXPECT_EQ(p.value(p.board(1)), 1);
    EXPECT_FALSE(p.ext().enabled());
    EXPECT_FALSE(events.created.empty()) << "the progress window";
}

TEST_F(read_modification, a_record_of_another_controller_shows_an_error_and_changes_nothing)
{
    // The first row is refused on byte 0 of the record and the second on byte 2, each with its own
    // message.
    const struct {
        std::uint8_t sign, number;
        const wchar_t* shown;
    } cases[] = {
        {0x4C, 2, L"Несоответствие типа контроллера"},
        {0x4B, 3, L"Неподдерживаемая версия контроллера"},
    };
    for (const auto& c : cases) {
        modif m(ntm);
        std::vector<unsigned char> raw = m.raw();
        raw[0] = c.sign;
        raw[2] = c.number;
        ctl.set_mod(raw);
        params_page p(dev);
        const modif before = dev.mod();
        const std::wstring shown = message_of([&] { p.click(p.find("#read_mod")); });
        EXPECT_NE(shown.find(c.shown), std::wstring::npos) << platform_text(shown);
        EXPECT_TRUE(before == dev.mod());
        EXPECT_EQ(p.designation(), before.str());
    }
}

} // namespace

} // namespace params_page_test
} // namespace k42_test
