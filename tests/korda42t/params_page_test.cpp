// The КОРДА-42.Т page "Модификация": the version and the bus board reach the device on commit,
// and the modification read from a controller on a serial line replaces the device's at once.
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

namespace k42t_test {
namespace params_page_test {

namespace {

struct params_page : page_driver {
    explicit params_page(korda42t& d) : page_driver(d, "params") {}
    params_editor& page() const { return w.page<params_editor>("params"); }
    hl::element bus() const { return find("[name='ext_k83'] widget"); }
    std::wstring version() const { return ::kit::control_value(find("#ver_po")).get(L""); }
};

korda42t with(unsigned firmware, unsigned bus)
{
    korda42t d = with_firmware(firmware);
    modif m = d.mod();
    m.set_ext_inp(bus);
    d.set_mod(m);
    return d;
}

// Where the device writes the main loop's record: the short one of 1.00 or the long one.
bool writes_short_loop(korda42t d)
{
    memory_controller c(d);
    c.set_dev(&d);
    d.regs().write(c);
    return std::ranges::find(c.log, "write 1631 83") != c.log.end();
}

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
TEST(korda42t_pages, offers_the_firmware_of_the_type)
{
    korda42t dev;
    params_page p(dev);
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"0B", L"1.00"}, {L"1B", L"1.01"}, {L"2B", L"1.02"}};
    EXPECT_EQ(offered_versions(p.find("#ver_po")), expected);
}

TEST(korda42t_pages, the_version_and_the_bus_board_differ_and_reach_the_device_on_commit)
{
    const struct {
        unsigned firmware, bus;
        bool differs;
    } devices[] = {{2, 42, false}, {1, 42, true}, {2, 41, true}, {2, 0, true}};
    for (const auto& c : devices) {
        korda42t dev = with(c.firmware, c.bus);
        params_page p(dev);
        p.view().user_value(p.find("#ver_po"), hl::value(L"2B"));
        p.choose(p.bus(), 42);
        EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 42") << c.firmware << ' ' << c.bus;
        EXPECT_EQ(p.page().is_modified(), c.differs) << c.firmware << ' ' << c.bus;
        p.page().commit();
        EXPECT_EQ(dev.mod().ver(), ::korda42t::v1_2) << c.firmware << ' ' << c.bus;
        EXPECT_EQ(dev.mod().ext_inp(), 42u) << c.firmware << ' ' << c.bus;
        EXPECT_EQ(dev.inps()[1].size(), 1u) << "the bus board's pneumatic input";
        EXPECT_FALSE(p.page().is_modified());
    }
    // No bus board.
    korda42t dev = with(2, 42);
    params_page p(dev);
    p.choose(p.bus(), 0);
    p.page().commit();
    EXPECT_EQ(dev.mod().ext_inp(), 0u);
    EXPECT_TRUE(dev.inps()[1].empty());
}

// The bus board taken away or changed, and chosen back: its input comes back as the user set it,
// the document as it was; meanwhile a save holds what the new board keeps, and the document
// opened from it is the one in the window.
TEST(korda42t_pages, a_bus_board_chosen_back_gives_back_its_input)
{
    const std::vector<int> walks[] = {{0}, {41}, {0, 41}};
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.size());
        korda42t dev = with(2, 42);
        dev.inps()[1][0].set_posit(L"Котел");
        dev.inps()[1][0].set_arch(!dev.inps()[1][0].is_arch());
        const std::string before = sim::document(dev);
        params_page p(dev);
        for (int board : walk) {
            p.choose(p.bus(), board);
            p.page().commit();
            const std::string changed = sim::document(dev);
            EXPECT_NE(changed, before);
            korda42t reopened;
            sim::load_document(reopened, changed);
            EXPECT_EQ(sim::document(reopened), changed);
        }
        p.choose(p.bus(), 42);
        p.page().commit();
        EXPECT_EQ(sim::document(dev), before);
    }
}

// Reading the modification from the simulated controller on a pseudo-terminal.
class korda42t_read_modification : public wintest::loop_test {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda42t dev = with(2, 42);

    void SetUp() override { page_checks::use_simulator(dev, srv); }
};

TEST_F(korda42t_read_modification, takes_the_controllers_version_and_bus_board_at_once)
{
    const korda42t controller = with(0, 41);
    ctl.set_mod(controller.raw_mod());
    ASSERT_FALSE(writes_short_loop(dev));
    params_page p(dev);
    p.click(p.find("#read_mod"));
    EXPECT_EQ(dev.mod(), controller.mod());
    EXPECT_TRUE(dev.inps()[1].empty()) << "the bus board 41 has no inputs";
    EXPECT_TRUE(writes_short_loop(dev)) << "the loop records of 1.00";
    EXPECT_EQ(p.version(), L"0B");
    EXPECT_EQ(::kit::control_value(p.bus()).get(-1), 41);
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 41");
    EXPECT_FALSE(p.page().is_modified());
}

TEST_F(korda42t_read_modification, a_silent_controller_shows_an_error_and_changes_nothing)
{
    ctl.set_mod(with(0, 41).raw_mod());
    srv.inject(sim::fault::drop, 100);
    protocol::params pr = dev.params();
    pr.set_timeout(200);
    dev.set_params(pr);
    const modif before = dev.mod();
    params_page p(dev);
    const std::wstring shown = page_checks::message_of([&] { p.click(p.find("#read_mod")); });
    EXPECT_EQ(shown, L"Контроллер не отвечает");
    EXPECT_EQ(dev.mod(), before);
    EXPECT_EQ(p.version(), L"2B");
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 42");
}

TEST_F(korda42t_read_modification, a_controller_without_the_own_board_is_told_and_changes_nothing)
{
    ctl.set_mod({0x6B, 0x01, 0x00, 0x42, 0x00, 0x29, 0x00, 0x00});
    const modif before = dev.mod();
    params_page p(dev);
    const std::wstring shown = page_checks::message_of([&] { p.click(p.find("#read_mod")); });
    EXPECT_NE(shown.find(L"Неизвестный тип модуля \"0 - 0 - нет модуля\""), std::wstring::npos) << text(shown);
    EXPECT_EQ(dev.mod(), before);
    EXPECT_EQ(dev.inps()[0].size(), 4u) << "the own board 31 stays";
    EXPECT_EQ(p.version(), L"2B");
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 42");
    EXPECT_FALSE(p.page().is_modified());
}

} // namespace params_page_test
} // namespace k42t_test
