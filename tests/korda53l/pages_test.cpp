// The КОРДА-53.Л editor pages where the mounting and the slave flag decide: the notice of the
// network pages, the fields a box controller has not, the general page's port and slave flag, the
// modification page's versions and mounting, and the network operands of the logic dialogs.
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/pages/ifaces_editor.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "kit/page_checks.hpp"
#include "kit/kinds53_page.hpp"
#include "kit/out_types53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace k53old_test {
namespace pages_test {

namespace {

namespace win = platform::win;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;
using page_checks::named;
using page_checks::top_root;

// The pages must show this text letter for letter, so a change of wording in the editor has to be
// repeated here.
constexpr const wchar_t* notice_text = L"Недоступно для подчиненных контроллеров и контроллеров шкафного исполнения";

// One way a controller can be mounted and connected; the what text goes into failure messages to
// tell the rounds of a loop apart.
struct mounting {
    const char* what;
    bool box, slave;
};
// A box controller that is a slave as well is not in this table; the mounting test of the
// modification page builds that one itself.
constexpr mounting mountings[] = {{"panel master", false, false}, {"box", true, false}, {"panel slave", false, true}};

// Some fields are hidden by the visibility style, which leaves their place in the layout. They are
// checked with this function, while page_driver::shown serves for the panels and groups.
bool visible(const hl::element& e)
{
    return e.get_style_attribute("visibility") != L"hidden";
}

// The external channels and the network parameters give way on a box or slave controller, the
// display groups on a box one only.
TEST(korda53l_pages, network_pages_show_the_notice_instead)
{
    // on_box and on_slave tell whether the notice takes the page's place under that condition;
    // either one is enough.
    struct row {
        std::string_view tab;
        const char* panel;
        bool on_box, on_slave;
    };
    for (const row& r :
         {row{"exts", ".expl", true, true}, row{"net", ".editor", true, true}, row{"iface", ".expl", true, false}})
        for (const mounting& m : mountings) {
            // The device is built anew for each pair of page and mounting, so no round sees what
            // an earlier one left.
            korda53l dev = mounted(m.box, m.slave);
            page_driver p(dev, std::string(r.tab));
            // For the display groups on a panel slave this is (false and true) or (true and
            // false), so the page stays; the external channels on the same controller give way.
            const bool notice = (m.box && r.on_box) || (m.slave && r.on_slave);
            const hl::element n = p.named("only_box");
            // The notice must be present in the page even while it is hidden; a missing element
            // stops the test before its text is read.
            ASSERT_TRUE(n) << r.tab;
            EXPECT_EQ(n.text(), notice_text);
            EXPECT_EQ(page_driver::shown(n), notice) << r.tab << ", " << m.what;
            EXPECT_EQ(page_driver::shown(p.find(r.panel)), !notice) << r.tab << ", " << m.what;
            // The read-only report stays hidden in all these rounds because the page is open for
            // editing.
            EXPECT_FALSE(page_driver::shown(p.find(".view"))) << r.tab << ", " << m.what;
            // has_content has to agree with what is seen: a page that shows its notice reports
            // that it has no content.
            EXPECT_EQ(p.w.page_at(r.tab).has_content(), !notice) << r.tab << ", " << m.what;
        }
}

// Read-only, a list page without content still shows only its notice; the network parameters
// show their report.
TEST(korda53l_pages, read_only_box_pages)
{
    // A box controller is the mounting on which all three pages lose their content, so one device
    // serves the whole loop.
    korda53l dev = mounted(true, false);
    editor_window w(dev);
    for (const std::string_view tab : {"exts", "iface", "net"}) {
        editor& page = w.page_at(tab);
        // The read-only state is set before the refresh, and the elements are looked up after it,
        // so the checks see the page as redrawn for reading.
        page.set_readonly(true);
        page.refresh();
        const hl::element root = w.page_root(tab);
        // The report and the notice exclude each other here: the network page shows the report,
        // the other two the notice.
        const bool report = tab == "net";
        EXPECT_EQ(page_driver::shown(root.find_first("[name='only_box']")), !report) << tab;
        EXPECT_EQ(page_driver::shown(root.find_first(".view")), report) << tab;
    }
}

// Channel menus of a network controller leave the external channels out, caption included.
TEST(korda53l_pages, channel_menus_without_external_channels_on_network_controllers)
{
    for (const mounting& m : mountings) {
        korda53l dev = mounted(m.box, m.slave);
        // An external channel in use gives the master panel's menu something to list under its
        // caption.
        dev.exts()[0].set_devnum(1);
        page_driver p(dev, "general");
        editor_window& w = p.w;
        w.show("net");
        // The menu is read from the network page even where that page shows its notice: the menu
        // element is expected there in all three mountings.
        const std::vector<std::wstring> captions =
            texts_of(w.page_root("net").find_first("menu[name='chans']"), "caption");
        const bool externs = std::find(captions.begin(), captions.end(), L"Внешние каналы") != captions.end();
        // Of the three mountings, the master panel alone keeps the caption.
        EXPECT_EQ(externs, !m.box && !m.slave) << m.what;
    }
}

// Fields a box controller has not: an input's alarm settings and a contact's set-point text, an
// output's memory lock and one-press acknowledgement, an external channel's alarm flag and the
// cyclogram's front-panel flags.
TEST(korda53l_pages, box_rules_of_the_fields)
{
    for (const bool box : {false, true}) {
        korda53l dev = mounted(box, false);
        // Search for the first contact among the inputs of the default boards. Both loops stop as
        // soon as one is found, and the pointer refers into dev, so the boards must not be changed
        // while it is in use.
        const input* contact = nullptr;
        for (unsigned m = 0; m < dev.inps().size() && !contact; ++m)
            for (unsigned i = 0; i < dev.inps()[m].size() && !contact; ++i)
                if (dynamic_cast<const discrete_input*>(&dev.inps()[m][i]))
                    contact = &dev.inps()[m][i];
        // Without a contact the checks of the set-point text would have nothing to select, so the
        // test stops here.
        ASSERT_NE(contact, nullptr);
        {
            // Each page gets a driver in a scope of its own, so its window is gone before the next
            // one opens on the same device.
            page_driver p(dev, "inputs");
            p.select(channel(*contact).number());
            EXPECT_EQ(page_driver::shown(p.named("alarm_field")), !box);
            EXPECT_EQ(page_driver::disabled(p.named("limit_val")), box);
            // Choosing a button setting must not change the answer: the set-point text stays
            // disabled on a box and enabled on a panel.
            p.choose("butt", 0);
            EXPECT_EQ(page_driver::disabled(p.named("limit_val")), box);
        }
        {
            page_driver p(dev, "outputs");
            p.select(channel::as_out(0, 0).number());
            // These two are hidden by visibility, so shown would be the wrong question to ask
            // about them.
            EXPECT_EQ(visible(p.named("is_memblock")), !box);
            EXPECT_EQ(visible(p.named("is_confirm")), !box);
        }
        {
            page_driver p(dev, "cycle");
            EXPECT_EQ(visible(p.find("[name='settings'] [name='control']")), !box);
            EXPECT_EQ(visible(p.find("[name='settings'] [name='pause']")), !box);
        }
        // On a box controller the external channels page holds just its notice, so there is no
        // channel to select.
        if (!box) {
            page_driver p(dev, "exts");
            p.select(0);
            EXPECT_TRUE(visible(p.named("alarm")));
            // The 13-byte record keeps no scale.
            EXPECT_FALSE(p.named("Umin"));
            EXPECT_FALSE(p.named("Umax"));
        }
    }
}

// The inputs page has neither pulse, voltage nor Modbus inputs.
TEST(korda53l_inputs_page, kinds_of_this_controller)
{
    korda53l dev;
    page_driver p(dev, "inputs");
    p.select(channel::as_inp(0, 0).number());
    std::vector<std::wstring> kinds;
    for (const hl::element& o : p.named("type").find_all("option"))
        kinds.push_back(o.get_attribute("value"));
    // The list is compared whole and in order, so a kind added, dropped or moved fails the test.
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4", L"-1"}));
    // The blocks of the missing kinds must not exist in the page at all; a hidden block would
    // still be found and fail here.
    EXPECT_FALSE(p.find("div[name='pulse']"));
    EXPECT_FALSE(p.find("div[name='modbus']"));
    EXPECT_TRUE(page_driver::shown(p.named("analog")));
}

// The second lookup guards the first: since formula_state is found on the same page, a missing
// memory_state means the line is absent and not that the page failed to load.
TEST(korda53l_calcs_page, no_memory_line)
{
    korda53l dev;
    page_driver p(dev, "calcs");
    p.select(0);
    EXPECT_FALSE(p.named("memory_state"));
    EXPECT_TRUE(p.named("formula_state"));
}

// The general page of each mounting: a box controller has no bus or indicator settings, no
// protocol choice, no slave switch and no unblocking without a password.
TEST(korda53l_general_page, states_by_mounting)
{
    for (const mounting& m : mountings) {
        korda53l dev = mounted(m.box, m.slave);
        page_driver p(dev, "general");
        // A box loses the two groups altogether but keeps the protocol and slave fields on the
        // page, disabled. For a maintainer this means three different checks: shown, disabled and
        // visible.
        EXPECT_EQ(page_driver::shown(p.named("bus_group")), !m.box) << m.what;
        EXPECT_EQ(page_driver::shown(p.named("light_grp")), !m.box) << m.what;
        EXPECT_EQ(page_driver::disabled(p.named("net_type")), m.box) << m.what;
        EXPECT_EQ(page_driver::disabled(p.named("net_slave")), m.box) << m.what;
        EXPECT_EQ(visible(p.named("blocks_confirm")), !m.box) << m.what;
        // The checkbox gives its state as text, "true" when the controller is a slave.
        EXPECT_EQ(p.text("net_slave") == L"true", m.slave) << m.what;
        // These names must be absent in all three mountings, since they are not part of this
        // controller's page.
        for (const char* gone :
             {"ack_chan", "sound_chan", "mode", "thick_trends", "real_measure", "double_msch", "reg_setup"})
            EXPECT_FALSE(p.named(gone)) << gone;
    }
}

// Follows the port from the device into the fields, through a change of protocol, and back into
// the device on commit.
TEST(korda53l_general_page, port_fields)
{
    korda53l dev;
    // The port settings sit inside the general settings and both are edited as copies, so they go
    // back from the inside out: first set_net_params, then set_gen.
    general g = dev.gen();
    protocol::params port = g.net_params();
    port.set_type(protocol::params::type_t(protocol_type_definition::modbus));
    port.set_addr(7);
    port.set_byteorder(protocol::params::byteorder_t(protocol_byteorder_definition::be));
    g.set_net_params(port);
    g.set_time_sync(15);
    dev.set_gen(g);
    page_driver p(dev, "general");
    EXPECT_EQ(texts_of(p.named("net_type")), (std::vector<std::wstring>{L"КОРБАС", L"MODBUS"}));
    EXPECT_EQ(texts_of(p.named("net_byteorder")), (std::vector<std::wstring>{L"0-1-2-3", L"2-3-0-1"}));
    EXPECT_EQ(p.text("net_number"), L"7");
    EXPECT_EQ(p.text("net_sync"), L"15");
    // Under MODBUS the four line settings are open to the user; the same four are checked again
    // after the protocol changes.
    for (const char* line : {"net_baud", "net_parity", "net_stopbits", "net_byteorder"})
        EXPECT_FALSE(page_driver::disabled(p.named(line))) << line;
    // КОРБАС fixes the line.
    p.choose("net_type", protocol_type_definition::korbus);
    for (const char* line : {"net_baud", "net_parity", "net_stopbits", "net_byteorder"})
        EXPECT_TRUE(page_driver::disabled(p.named(line))) << line;
    p.type("net_number", L"12");
    p.type("net_sync", L"30");
    p.click("ack_net_devs");
    editor& page = p.w.page_at("general");
    // Stops the test if the page took no notice of the edits, since the values read after commit
    // would then prove nothing.
    ASSERT_TRUE(page.is_modified());
    page.commit();
    const protocol::params& kept = dev.gen().net_params();
    EXPECT_EQ(kept.type().value(), protocol_type_definition::korbus);
    EXPECT_EQ(kept.addr(), 12);
    // The byte order set at the start survives although its field was disabled under КОРБАС:
    // commit must not reset a disabled setting.
    EXPECT_EQ(kept.byteorder().value(), protocol_byteorder_definition::be);
    EXPECT_EQ(dev.gen().time_sync(), 30u);
    // g is the copy taken before the page was opened, so it still has the old flag, and one click
    // must have turned it over.
    EXPECT_EQ(dev.gen().is_ack_net(), !g.is_ack_net());
    EXPECT_FALSE(page.is_modified());
}

// The slave flag is a change of the page: the document sees it and the device takes it on commit.
TEST(korda53l_general_page, slave_flag_on_commit)
{
    korda53l dev = mounted(false, false);
    page_driver p(dev, "general");
    editor& page = p.w.page_at("general");
    EXPECT_FALSE(page.is_modified());
    p.click("net_slave");
    EXPECT_TRUE(page.is_modified());
    // A reading of the page leaves the device as it is.
    (void)page.copy();
    EXPECT_FALSE(dev.is_slave());
    // Network parameters follow the slave flag on a panel, so they too must be unavailable until
    // the commit.
    EXPECT_TRUE(dev.can_nets() == false);
    page.commit();
    EXPECT_TRUE(dev.is_slave());
    EXPECT_FALSE(page.is_modified());
    // Unchecked again, the same way back.
    p.click("net_slave");
    EXPECT_TRUE(page.is_modified());
    // There is no commit call this time: leaving for another page has to store the change just as
    // commit does.
    p.w.show("params");
    EXPECT_FALSE(dev.is_slave());
}

TEST(korda53l_params_page, versions_and_mounting)
{
    korda53l dev;
    page_driver p(dev, "params");
    EXPECT_EQ(texts_of(p.find("#ver_po")), (std::vector<std::wstring>{L"1.03", L"1.04", L"1.05"}));
    std::vector<std::wstring> values;
    for (const hl::element& o : p.find("#ver_po").find_all("option"))
        values.push_back(o.get_attribute("value"));
    // The option values are the page's own codes, "0D" for 1.03 up to "0F" for 1.05, and differ
    // from the minor number held in the modification.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"0D", L"0E", L"0F"}));
    // A new device starts with the latest of the three versions.
    EXPECT_EQ(p.text(p.find("#ver_po")), L"0F");
    EXPECT_EQ(texts_of(p.named("mount")), (std::vector<std::wstring>{L"Щитовой", L"Шкафной"}));
}

// The mounting reaches the device on commit, and with it the port's protocol or the slave flag.
TEST(korda53l_params_page, mounting_on_commit)
{
    {
        korda53l dev = mounted(false, false);
        general g = dev.gen();
        protocol::params port = g.net_params();
        // The port is set to MODBUS beforehand so that the change to КОРБАС on commit can be seen.
        port.set_type(protocol::params::type_t(protocol_type_definition::modbus));
        g.set_net_params(port);
        dev.set_gen(g);
        page_driver p(dev, "params");
        editor& page = p.w.page_at("params");
        // The value true stands for the box mounting and is entered as a user's choice, which
        // marks the page as modified.
        p.view().user_value(p.named("mount"), hl::value(true));
        EXPECT_TRUE(page.is_modified());
        // Until the commit both the mounting and the protocol in the device must be the old ones;
        // afterwards both must have changed together.
        EXPECT_FALSE(dev.mod().box());
        EXPECT_EQ(dev.gen().net_params().type().value(), protocol_type_definition::modbus);
        page.commit();
        EXPECT_TRUE(dev.mod().box());
        EXPECT_EQ(dev.gen().net_params().type().value(), protocol_type_definition::korbus);
    }
    {
        // The way back: a box controller that is a slave becomes a panel, and the slave flag goes
        // with the box mounting.
        korda53l dev = mounted(true, true);
        page_driver p(dev, "params");
        p.view().user_value(p.named("mount"), hl::value(false));
        EXPECT_TRUE(dev.is_slave());
        // Opening another page stores the mounting, so no commit is called.
        p.w.show("general");
        EXPECT_FALSE(dev.mod().box());
        EXPECT_FALSE(dev.is_slave());
    }
}

// The dialogs run their own message loop inside edit(), so a test has to queue the user's actions
// before it calls edit().
class korda53l_logic_dialogs : public wintest::loop_test {};

// The algorithm dialog's operand groups and the formula dialog's kinds, by mounting.
TEST_F(korda53l_logic_dialogs, network_operands_in_place_of_external_channels)
{
    for (const mounting& m : mountings) {
        korda53l dev = mounted(m.box, m.slave);
        // A box or a slave has network parameters where a master panel has external channels.
        const bool nets = m.box || m.slave;
        std::vector<std::wstring> captions, kinds;
        std::vector<int> net_values;
        wintest::user u;
        u.then([&](win::HWND top) {
            // A failed assertion here leaves the lambda but not the test, so the lists stay empty
            // and the comparisons after edit() fail as well.
            ASSERT_NE(top, nullptr);
            for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
                captions.push_back(c.text());
            // An operand is the channel number plus one, so the 64 network parameters take 495 to
            // 558. An option without a value reads as -1 and falls outside the range.
            for (const hl::element& o : top_root(top).find_all("#op_list > option"))
                if (const int v = o.get_attribute_int("value", -1); v >= 495 && v <= 558)
                    net_values.push_back(v);
            // Cancelling closes the dialog, which lets edit() return, and return false.
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        out_algo_editor a(nullptr, dev, out_algo(), L"Выход W1.01");
        EXPECT_FALSE(a.edit());
        // Confirms that the queued action ran; the lists above are filled by it and not by the
        // test body.
        EXPECT_TRUE(u.done());
        using texts = std::vector<std::wstring>;
        // The place of the group matters: the algorithm dialog lists the network parameters after
        // the timers, the formula dialog further down lists them before.
        const texts network_groups{L"Входы", L"Расчетные каналы", L"Выходы", L"Таймеры", L"Сетевые", L"Алгоблоки"};
        const texts extern_groups{L"Входы",          L"Расчетные каналы", L"Выходы",
                                  L"Внешние каналы", L"Таймеры",          L"Алгоблоки"};
        EXPECT_EQ(captions, nets ? network_groups : extern_groups) << m.what;
        EXPECT_EQ(net_values.size(), nets ? 64u : 0u) << m.what;

        wintest::user f;
        f.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            kinds = texts_of(named(top, "chan_sel"));
            top->document()->click(named(top, "CANCEL"));
        });
        out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(f.done());
        const texts network_kinds{L"Входные каналы", L"Расчетные каналы", L"Дискретные выходы", L"Сетевые", L"Таймеры"};
        const texts extern_kinds{L"Входные каналы", L"Расчетные каналы", L"Внешние каналы", L"Дискретные выходы",
                                 L"Таймеры"};
        EXPECT_EQ(kinds, nets ? network_kinds : extern_kinds) << m.what;
    }
}

// A network term stays in its bracket through the dialog, listed even on a master panel.
TEST_F(korda53l_logic_dialogs, a_network_term_survives_the_formula_dialog)
{
    for (const mounting& m : mountings) {
        korda53l dev = mounted(m.box, m.slave);
        out_formula f;
        const unsigned code = unsigned(channel::as_net(5).number());
        // The term is put into the first bracket directly by its code, without parsing a text.
        f[0][code] = PLAIN_BIT;
        std::vector<int> listed;
        wintest::user u;
        u.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            // The first bracket's list is read before OK closes the dialog and its elements go
            // with it.
            listed = page_checks::values(named(top, "br1"));
            top->document()->click(named(top, "OK"));
        });
        out_formula_editor d(nullptr, dev, f, L"Выход W1.01");
        EXPECT_TRUE(d.edit());
        EXPECT_TRUE(u.done());
        // A list value joins channel and state as code * 5 + state. The plain state is 4, so code
        // 499 gives 499 * 5 + 4 = 2499.
        EXPECT_EQ(listed, std::vector<int>{int(code) * 5 + 4}) << m.what;
        // OK must return the formula unchanged even on a master panel, where the parameter cannot
        // be used; opening the dialog must not drop the term.
        EXPECT_TRUE(d.formula() == f) << m.what;
        EXPECT_EQ(code, 499u);
    }
}

} // namespace

} // namespace pages_test
} // namespace k53old_test

namespace k53old_test {
namespace pages_test {

namespace {

// Trend and bar-graph groups have an orientation: the trend sliders' captions follow it, a vertical
// bar-graph group uses its first 8 rows.
TEST(korda53l_iface_page, orientation_of_trend_and_bar_groups)
{
    korda53l dev;
    dev.ifaces().trend_screens.resize(1);
    dev.ifaces().bar_screens.resize(1);
    // The bar group starts horizontal so that the vertical setting committed near the end is a
    // real change.
    dev.ifaces().bar_screens[0].set_horz(true);
    page_driver p(dev, "iface");
    for (const char* gone : {"trend_mode", "bar_orient", "analog_mode"})
        EXPECT_FALSE(p.named(gone)) << gone;
    struct row {
        bool horz;
        // Caption expected on both sliders; it names the direction opposite to the group's
        // orientation.
        const wchar_t* across;
    };
    p.select(1001);
    ASSERT_TRUE(page_driver::shown(p.named("orientation")));
    EXPECT_EQ(p.text("orient"), L"false");
    for (const row r : {row{true, L"вертикали"}, row{false, L"горизонтали"}}) {
        p.view().user_value(p.named("orient"), hl::value(r.horz));
        EXPECT_EQ(p.named("tr_dir1").text(), r.across);
        EXPECT_EQ(p.named("tr_dir2").text(), r.across);
    }
    // The loop ended on vertical, so horizontal is chosen again to leave a value that differs from
    // the default.
    p.view().user_value(p.named("orient"), hl::value(true));
    p.select(2001);
    // Selecting the bar group must already have stored the trend group's orientation, before any
    // commit.
    EXPECT_TRUE(dev.ifaces().trend_screens[0].is_horz());
    ASSERT_TRUE(page_driver::shown(p.named("orientation")));
    for (const bool horz : {true, false}) {
        p.view().user_value(p.named("orient"), hl::value(horz));
        const std::vector<hl::element> rows = p.named("data").find_all("tr");
        // One heading row and 16 rows of channels.
        ASSERT_EQ(rows.size(), 17u);
        // Starts at 1 to pass over the heading. In a vertical group rows 1 to 8 stay enabled and
        // rows 9 to 16 are disabled.
        for (std::size_t r = 1; r < rows.size(); ++r)
            EXPECT_EQ(page_driver::disabled(rows[r]), !horz && r > 8) << r << (horz ? " horizontal" : " vertical");
    }
    p.w.page_at("iface").commit();
    EXPECT_FALSE(dev.ifaces().bar_screens[0].is_horz());
    // Signalling groups have no orientation.
    dev.ifaces().analog_screens.resize(1);
    // The group was added to the device behind the page's back, so the page must be refreshed
    // before item 4001 can be selected.
    p.w.page_at("iface").refresh();
    p.select(4001);
    EXPECT_FALSE(page_driver::shown(p.named("orientation")));
}

} // namespace

} // namespace pages_test
} // namespace k53old_test

namespace k53old_test {
namespace pages_test {

namespace {

// Four kinds, numbered 1 to 4; the groups of analog values keep their 24 cells column by column;
// the counts are cut to each kind's most.
TEST(korda53l_iface_page, four_kinds_and_their_counts)
{
    korda53l dev;
    dev.ifaces().value_screens.resize(1);
    // Cells hold the channel number plus one, the same form the page gives as the field's value.
    const unsigned cell = unsigned(channel::as_calc(2).number() + 1);
    // With six rows to a column this is index 7, read again by that plain index after the commit.
    dev.ifaces().value_screens[0][1 * value_group::ROW_COUNT + 1] = cell;
    page_driver p(dev, "iface");
    for (const int kind : {1, 2, 3, 4})
        ASSERT_TRUE(p.option(kind * 1000)) << kind;
    EXPECT_FALSE(p.option(5000));
    p.select(3001);
    const std::vector<hl::element> rows = p.named("data").find_all("tr");
    // The table has a heading row and a heading column, so it measures 7 by 5 for 6 rows and 4
    // columns of cells, and child(2) of rows[2] is the second cell of the second row.
    ASSERT_EQ(rows.size(), value_group::ROW_COUNT + 1);
    EXPECT_EQ(rows[0].children_count(), value_group::COL_COUNT + 1);
    EXPECT_EQ(rows[2].child(2).get_attribute("value"), std::to_wstring(cell));
    EXPECT_FALSE(page_driver::shown(p.named("orientation")));
    EXPECT_FALSE(page_driver::shown(p.named("placement")));
    p.type("pos", L"Давления");
    p.w.page_at("iface").commit();
    // The title is compared with that of a group named through the same set_pos, so the test does
    // not depend on what set_pos does to the text.
    value_group named_as;
    named_as.set_pos(L"Давления");
    EXPECT_EQ(dev.ifaces().value_screens[0].pos(), named_as.pos());
    // Committing a new title must leave the cells of the group as they were.
    EXPECT_EQ(dev.ifaces().value_screens[0][7], cell);

    struct row {
        int kind;
        const wchar_t* typed;
        unsigned stored;
    };
    // The first four rows go beyond the limit of their kind and are cut to 16, 16, 8 and 8. The
    // last one shrinks the signalling groups from 8 to 3, which is within the limit and kept as
    // typed.
    for (const row r : {row{1, L"20", 16}, row{2, L"17", 16}, row{3, L"9", 8}, row{4, L"12", 8}, row{4, L"3", 3}}) {
        const hl::element count = p.option(r.kind * 1000).find_first("input[name='group_count']");
        ASSERT_TRUE(count) << r.kind;
        p.type(count, r.typed);
        const iface_groups& g = dev.ifaces();
        // Ordered by kind number, with the analog values third and analog_screens fourth; another
        // order would compare the wrong count. The device is read straight after typing, so a
        // count takes effect without a commit.
        const unsigned counts[] = {g.trend_screens.size(), g.bar_screens.size(), g.value_screens.size(),
                                   g.analog_screens.size()};
        EXPECT_EQ(counts[r.kind - 1], r.stored) << r.kind << " " << r.typed;
    }
    // Fewer groups than shown: the kind's header becomes the current item.
    p.select(1005);
    p.type(p.option(1000).find_first("input[name='group_count']"), L"3");
    EXPECT_EQ(p.w.page<ifaces_editor>("iface").current_key().get(0), 1000);
    EXPECT_FALSE(page_driver::shown(p.option(1004)));
}

} // namespace

} // namespace pages_test
} // namespace k53old_test

namespace k53old_test {
namespace pages_test {

namespace {

// Boards of six relays on the external output slots from firmware 1.04.
TEST(korda53l_params_page, external_output_boards_by_version)
{
    korda53l dev;
    modif m = dev.mod();
    m.set_ver({0x4E, 1, 0, 0x44});
    // The board is put into the device although version 1.03 does not offer it, so the page has to
    // deal with a value missing from its list.
    m.set_ext_outs(1, ext_output_module_kind(ext_output_module_definition::m6));
    dev.set_mod(m);
    page_driver p(dev, "params");
    const std::vector<hl::element> slots = p.find("[name='ext_k84']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(slots.size(), 5u);
    // An empty element converts to false, so this tells whether the slot lists the board of six
    // relays.
    auto offers_six = [&](const hl::element& s) { return bool(s.find_first("option[value='6']")); };
    for (const hl::element& s : slots)
        EXPECT_FALSE(offers_six(s));
    // The page shows the impossible board as an empty slot.
    EXPECT_EQ(p.text(slots[1]), L"0");
    // The slots found earlier are used again after the change of version, so the page must refill
    // their lists in place.
    p.view().user_value(p.find("#ver_po"), hl::value(L"0E"));
    for (const hl::element& s : slots)
        EXPECT_TRUE(offers_six(s));
    // The board 1.03 had no place for stays off.
    EXPECT_EQ(p.text(slots[1]), L"0");
    p.view().user_value(slots[1], hl::value(6));
    // Going down to 1.03 clears the board just chosen, and going up to 1.05 afterwards must not
    // bring it back.
    p.view().user_value(p.find("#ver_po"), hl::value(L"0D"));
    EXPECT_EQ(p.text(slots[1]), L"0");
    p.view().user_value(p.find("#ver_po"), hl::value(L"0F"));
    EXPECT_EQ(p.text(slots[1]), L"0");
    p.w.page_at("params").commit();
    // The commit writes the cleared slot over the board that the device still held from the start.
    EXPECT_EQ(int(dev.mod().ext_outs(1)), 0);
    // The option "0F" is stored as minor number 0x46.
    EXPECT_EQ(dev.mod().ver().minor, 0x46);
}

} // namespace

} // namespace pages_test
} // namespace k53old_test

namespace k53old_test {
namespace pages_test {

namespace {

// The steps are shared with other controllers in kinds53_page; here they run on this module's page
// driver and device.
TEST(korda53l_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53l>();
}

// Kept apart from the test above because here the page is left in between, so the held values have
// to outlast more than a switch within the open page.
TEST(korda53l_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53l>();
}

// The four output types of this controller, without ШИМ, each held by its two bits.
TEST(korda53l_outputs_page, offers_the_types_its_record_holds)
{
    // Two bits hold four codes, so the list can have no fifth type. In the output record a signal
    // output has code 0, discrete control 1 and start permission 3.
    out_types53_page::expect_offered_types_are_held<page_driver, korda53l>(
        {L"Сигнальный", L"Дискретное регулирование", L"Блокировочный", L"Разрешение пуска"});
}

} // namespace

} // namespace pages_test
} // namespace k53old_test
