// The page "Модификация" of the КОРДА-42.ТТ: one own board, the external output module and the
// boards each firmware version offers.
#include "page_driver.hpp"

#include "family42/pages/params_editor.hpp"
#include "kit/page_checks.hpp"
#include "sim/server.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace k42tt_test {
namespace params_page_test {

namespace {

// Drives the modification page. The lookups return the board lists as they stand at the moment of
// the call, and page().read() gives the modification as entered on the page, which can differ from
// the device's until the page is left.
struct params_page : page_driver {
    explicit params_page(korda42tt& d) : page_driver(d, "params") {}

    params_editor& page() const { return w.page<params_editor>("params"); }
    hl::element own() const { return find("[name='inps'] widget"); }
    hl::element ext_inp() const { return find("[name='ext_k83'] widget"); }
    hl::element ext_out() const { return find("[name='ext_k84'] widget"); }
    static std::vector<int> offered(const hl::element& select) { return page_checks::option_values(select); }
    bool offers(const hl::element& select, int value) const
    {
        // A board the version lacks is missing from the list altogether, so the presence of the
        // option is the test, not a disabled mark.
        return static_cast<bool>(select.find_first("option[value='" + std::to_string(value) + "']"));
    }
    // The fallback -1 is no board number, while 0 stands for no module, so a list without a value
    // cannot be mistaken for an empty slot.
    int value(const hl::element& select) const { return ::kit::control_value(select).get(-1); }
    // Sets the version as a user's choice, so the page reacts and rebuilds what it offers.
    void version(const std::wstring& v) const { view().user_value(find("#ver_po"), hl::value(v)); }
};

// The versions the page offers: each option's key and text.
std::vector<std::pair<std::wstring, std::wstring>> offered_versions(const hl::element& select)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (hl::element o : select.find_all("option"))
        out.emplace_back(o.get_attribute("value"), o.text());
    return out;
}

} // namespace

// The firmware offered is the type's, oldest first, each by its key and its text.
TEST(korda42tt_params_page, offers_the_firmware_of_the_type)
{
    korda42tt dev;
    params_page p(dev);
    // A key is the firmware number followed by the version letter, and the numbers have a gap:
    // 1.00 is number 2 and 1.01 is number 4.
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"2B", L"1.00"}, {L"4B", L"1.01"}, {L"5B", L"1.02"}, {L"6B", L"1.03"}, {L"7B", L"1.04"}, {L"8B", L"1.05"}};
    EXPECT_EQ(offered_versions(p.find("#ver_po")), expected);
}

TEST(korda42tt_params_page, one_own_board_and_both_external_modules)
{
    korda42tt dev;
    params_page p(dev);
    EXPECT_EQ(p.find("[name='inps']").find_all("widget").size(), 1u);
    EXPECT_EQ(::kit::control_value(p.find("#ver_po")).get(L""), L"8B");
    // The caption must agree with the device's own text for its modification before anything is
    // edited.
    EXPECT_EQ(p.find("#mod_str").text(), dev.mod().str());
    const auto own = p.offered(p.own());
    EXPECT_EQ(own.size(), 22u);
    EXPECT_FALSE(p.offers(p.own(), 0)) << "the own board cannot be left out";
    EXPECT_NE(p.find("[name='inps'] option[value='37']").text().find(L"3 термопарных"), std::wstring::npos);
    EXPECT_EQ(p.offered(p.ext_out()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p.offered(p.ext_inp()).size(), 19u);
    EXPECT_EQ(p.value(p.own()), 30);
    EXPECT_EQ(p.value(p.ext_out()), 0);
}

TEST(korda42tt_params_page, the_boards_follow_the_chosen_version)
{
    // The six-relay output module comes with number 5 and the pneumatic input boards 41 and 42
    // with number 6, so the row for 5B is the one that separates the two.
    const struct {
        std::wstring version;
        bool pneumatic, six_relays;
    } cases[] = {
        {L"2B", false, false}, {L"4B", false, false}, {L"5B", false, true},
        {L"6B", true, true},   {L"7B", true, true},   {L"8B", true, true},
    };
    for (const auto& c : cases) {
        korda42tt dev;
        params_page p(dev);
        // The boards are chosen first, while the default version 8B still offers them. The change
        // of version then has something to take away: under 5B input board 42 falls back to 0
        // while output module 6 stays.
        p.choose(p.ext_inp(), 42);
        p.choose(p.ext_out(), 6);
        p.version(c.version);
        const std::string at = text(c.version);
        EXPECT_EQ(p.offers(p.ext_inp(), 41), c.pneumatic) << at;
        EXPECT_EQ(p.offers(p.ext_inp(), 42), c.pneumatic) << at;
        EXPECT_EQ(p.offers(p.ext_out(), 6), c.six_relays) << at;
        EXPECT_EQ(p.value(p.ext_inp()), c.pneumatic ? 42 : 0) << at;
        EXPECT_EQ(p.value(p.ext_out()), c.six_relays ? 6 : 0) << at;
        // The first character of the key is the firmware number, so 6B must be read from the page
        // as 6.
        EXPECT_EQ(p.page().read().ver().number, unsigned(c.version[0] - L'0')) << at;
    }
}

TEST(korda42tt_params_page, the_external_output_module_reaches_the_device)
{
    korda42tt dev;
    params_page p(dev);
    p.choose(p.ext_out(), 2);
    EXPECT_TRUE(p.page().is_modified());
    // The caption follows the page's entries at once, while the device keeps module 0 until
    // another page is shown.
    EXPECT_EQ(p.find("#mod_str").text(), p.page().read().str());
    EXPECT_EQ(dev.mod().ext_out(), 0u);
    p.w.show("inputs");
    EXPECT_EQ(dev.mod().ext_out(), 2u);
    // The name ends with the own board, the external input module and the external output module,
    // in that order.
    EXPECT_EQ(text(dev.name()), "КОРДА-42.ТТ.30 0-2");
    // Coming back fills the page from the device again, so it shows module 2 and counts as
    // unmodified.
    p.w.show("params");
    EXPECT_FALSE(p.page().is_modified());
    EXPECT_EQ(p.value(p.ext_out()), 2);
}

// «Извлечь модификацию» from a simulated controller on a pseudo-terminal that reports an own
// board the tables lack: the user is told, and the configuration and the page keep their boards.
class korda42tt_read_modification : public wintest::loop_test {
protected:
    // The order of these members matters: the server is built on the controller, so the controller
    // must be constructed before it and destroyed after it.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda42tt dev;

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(korda42tt_read_modification, an_unknown_own_board_is_told_and_changes_nothing)
{
    // The first four bytes are the version and its letter, the same as the default 8B, and the
    // fifth is the own board. Board 5 is thus the one thing wrong with the reply.
    ctl.set_mod({0x4B, 0x01, 0x08, 0x42, 0x05, 0x00, 0x00, 0x00, 0x00});
    // Taken before the click, as the device must equal this copy afterwards.
    const modif before = dev.mod();
    params_page p(dev);
    const std::wstring shown = page_checks::message_of([&] { p.click(p.find("#read_mod")); });
    EXPECT_NE(shown.find(L"Неизвестный тип модуля \"5\""), std::wstring::npos) << text(shown);
    EXPECT_EQ(dev.mod(), before);
    EXPECT_EQ(dev.inps()[0].size(), 5u) << "the default own board 30 stays";
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.ТТ.30 0-0");
    EXPECT_EQ(p.value(p.own()), 30);
}

} // namespace params_page_test
} // namespace k42tt_test
