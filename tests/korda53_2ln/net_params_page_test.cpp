/*
 * Checks the page that edits the 64 network parameters of a device, mostly through a fixture that
 * owns both the device and the hosted editor. A parameter holds a channel number plus one, with 0
 * for no channel, and the tests compare cell values and names against that form. Edits gather on
 * the page and reach the device on commit, so tests read the model before and after it. The
 * closing test drives three tabs of the whole unit page in read-only mode and checks that the
 * model stays as it was.
 */
#include "family53/channel.hpp"
#include "family53/net_params.hpp"
#include "family53/pages/net_params_editor.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace net_params_page_test {

namespace {

using record = unit::validator::record;

// Owns a copy of the device together with the editor that works on it. The host is filled in the
// constructor body, after dev is in place, and being declared last it is destroyed first, so the
// editor does not outlive the device. Tests must look at p.dev, since the device passed in is
// copied or moved away.
struct net_page {
    explicit net_page(korda53_2ln d = rich_config()) : dev(std::move(d))
    {
        host = page_host::make<net_params_editor>(dev, "net");
    }
    net_params_editor& page() const { return host->as<net_params_editor>(); }
    std::vector<hl::element> rows() const { return host->named("list").find_all("tr"); }
    // The value cell of parameter k (from 0).
    hl::element cell(unsigned k) const { return rows().at(k % 16 + 1).child(2 * (k / 16) + 1); }
    // The grid puts 16 parameters in a column, each taking a number cell and a value cell, below
    // one heading row. Parameter 24 gives row 24 % 16 + 1 = 9 and column pair 24 / 16 = 1, so its
    // number is child 2 and its value child 3.
    hl::element number(unsigned k) const { return rows().at(k % 16 + 1).child(2 * (k / 16)); }
    std::vector<std::wstring> menu() const
    {
        // Captions are wrapped in brackets so that a group title can't be mistaken for the value
        // of a channel option in the same list.
        std::vector<std::wstring> out;
        for (const hl::element& e : host->field("menu.popup[name='chans']").find_all("caption, option"))
            out.push_back(e.get_element_type() == "caption" ? L"[" + e.text() + L"]" : e.get_attribute("value"));
        return out;
    }

    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

TEST(net_params_page, sixteen_rows_of_four_parameters_show_the_channels)
{
    korda53_2ln d = rich_config();
    // Parameter 41 is emptied so that the grid also has a cell without a channel to show.
    d.nets()[40].set_chan(0);
    net_page p(std::move(d));
    ASSERT_EQ(p.rows().size(), 17u);
    // The picks cover both ends of the first column, the top of the second, a middle cell and the
    // ends of the third and fourth, where a slip in the row or column arithmetic would show.
    const struct {
        unsigned k;
    } cases[] = {{0}, {15}, {16}, {24}, {47}, {63}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(p.number(c.k).text(), std::to_wstring(c.k + 1));
        // The stored number is the channel plus one, so the name comes from ref - 1. An empty
        // parameter would ask for channel -1.
        const unsigned ref = p.dev.nets()[c.k].chan();
        EXPECT_EQ(p.cell(c.k).get_attribute("value"), std::to_wstring(ref));
        EXPECT_EQ(p.cell(c.k).text(), channel(int(ref) - 1).global_name());
    }
    EXPECT_EQ(p.cell(63).get_attribute("value"), L"510");
    EXPECT_EQ(p.cell(40).text(), L"нет");
}

TEST(net_params_page, the_menu_offers_every_channel_kind_but_externals_on_a_modbus_bus)
{
    net_page korbus;
    const auto with = korbus.menu();
    ASSERT_FALSE(with.empty());
    // The value 0 comes first, which lets the user clear a parameter.
    EXPECT_EQ(with.front(), L"0");
    for (const wchar_t* group : {L"[Входы]", L"[Расчетные каналы]", L"[Выходы]", L"[Внешние каналы]"})
        EXPECT_NE(std::find(with.begin(), with.end(), group), with.end()) << group;

    korda53_2ln d = rich_config();
    // The bus is switched before the page is built, because the menu is read from a page made for
    // that device.
    set_bus(d, 2);
    net_page modbus(std::move(d));
    const auto without = modbus.menu();
    EXPECT_EQ(std::find(without.begin(), without.end(), L"[Внешние каналы]"), without.end());
}

TEST(net_params_page, a_picked_channel_is_stored_plus_one_on_commit)
{
    korda53_2ln d = rich_config();
    d.nets()[40].set_chan(0);
    net_page p(std::move(d));
    // The picked value 1 means channel 0. The text is compared by its beginning, as rfind from
    // position 0 returns 0 just when the cell starts with the channel name.
    p.host->view().user_value(p.cell(40), hl::value(1));
    EXPECT_EQ(p.cell(40).text().rfind(channel(0).global_name(), 0), 0u);
    // Until commit the pick lives on the page alone: the model still holds 0 while the page
    // reports an edit.
    EXPECT_EQ(p.dev.nets()[40].chan(), 0u);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(p.dev.nets()[40].chan(), 1u);
    EXPECT_FALSE(p.page().is_modified());
}

TEST(net_params_page, default_and_reset_change_the_grid_once_confirmed)
{
    korda53_2ln d = rich_config();
    // The expected defaults are worked out from the same device configuration the page gets,
    // before its parameters are replaced.
    net_params defaults;
    defaults.set_default_chans(d);
    d.nets() = net_params();
    // One channel among empty parameters gives "reset" something to remove; with an empty list a
    // confirmed reset would leave nothing to tell apart.
    d.nets()[5].set_chan(3);
    const struct {
        const char* button;
        int answer;
        bool changed;
    } cases[] = {{"default", platform::win::IDNO, false},
                 {"default", platform::win::IDYES, true},
                 {"reset", platform::win::IDNO, false},
                 {"reset", platform::win::IDYES, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + std::to_string(c.answer));
        // Each case starts from a fresh copy of d, so a confirmed answer does not carry over to
        // the next one.
        net_page p(d);
        const net_params before = p.dev.nets();
        const auto boxes = answer_boxes([&] { p.host->click(c.button); }, {c.answer});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(std::string(c.button) == "default" ? L"Установить значения по умолчанию?"
                                                                   : L"Сбросить значение сетевых параметров?"),
                  std::wstring::npos);
        // Even a confirmed answer changes just the grid; the model is written by the commit below.
        EXPECT_TRUE(p.dev.nets() == before);
        EXPECT_EQ(p.page().is_modified(), c.changed);
        p.page().commit();
        const net_params want = !c.changed ? before : std::string(c.button) == "default" ? defaults : net_params();
        EXPECT_TRUE(p.dev.nets() == want);
        if (c.changed && std::string(c.button) == "reset") {
            for (unsigned k = 0; k < 64; ++k)
                EXPECT_EQ(p.cell(k).text(), L"нет") << k;
        }
    }
}

TEST(net_params_page, copy_and_paste_need_a_current_cell)
{
    net_page p;
    EXPECT_FALSE(p.page().can_copy());
    EXPECT_FALSE(p.page().can_paste(p.dev.nets()[0]));
    p.host->click(p.cell(16));
    ASSERT_TRUE(p.page().can_copy());
    const std::unique_ptr<unit> copied = p.page().copy();
    const auto* param = dynamic_cast<const net_param*>(copied.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->num(), 16u);
    EXPECT_EQ(param->chan(), p.dev.nets()[16].chan());
    p.host->click(p.cell(50));
    ASSERT_TRUE(p.page().can_paste(*param));
    // The page takes a single parameter; the whole list of parameters is not something to paste
    // into one cell.
    EXPECT_FALSE(p.page().can_paste(p.dev.nets()));
    p.page().paste(*param);
    EXPECT_EQ(p.cell(50).get_attribute("value"), std::to_wstring(param->chan()));
    EXPECT_EQ(p.cell(50).text(), p.cell(16).text());
    // Paste is an edit like any other, so parameter 51 keeps its old channel in the model until
    // commit.
    EXPECT_NE(p.dev.nets()[50].chan(), param->chan());
    p.page().commit();
    EXPECT_EQ(p.dev.nets()[50].chan(), param->chan());
}

TEST(net_params_page, a_record_of_a_parameter_focuses_its_cell)
{
    korda53_2ln d = rich_config();
    // 9999 is a channel number that validation objects to, which yields a record for parameter 38.
    d.nets()[37].set_chan(9999);
    net_page p(std::move(d));
    // Validation runs on p.dev because records point at their source object, and navigation has to
    // recognise that object as one of the page's own.
    unit::validator v(p.dev);
    p.dev.nets().validate(v);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.begin()->source(), &p.dev.nets()[37]);
    for (const record& r : v) {
        ASSERT_TRUE(p.page().navigate(r)) << r.descr();
        EXPECT_TRUE(p.cell(r.source()->num()).get_state(hl::STATE_FOCUS));
    }
    // Two records the page must turn down: one of its own parameters with a cause it does not
    // handle, and one whose source is a trend.
    EXPECT_FALSE(p.page().navigate(record(record::warning, L"", &p.dev.nets()[3], 2)));
    EXPECT_FALSE(p.page().navigate(record(record::warning, L"", &p.dev.trends()[3], 1)));
}

} // namespace

} // namespace net_params_page_test
} // namespace k53_test

namespace k53_test {
namespace net_params_page_test {

namespace {

TEST(network_pages, read_only_they_show_their_report_and_leave_the_model_alone)
{
    const struct {
        const char* tab;
        const char* panel;
    } pages[] = {{"net", ".editor"}, {"network", ".editor"}, {"iface", ".expl"}};
    for (const auto& pg : pages) {
        SCOPED_TRACE(pg.tab);
        korda53_2ln dev = rich_config();
        // The copy is taken before the page opens, so changes made by opening, refreshing or
        // leaving would all show in the comparison.
        const korda53_2ln before = dev;
        page_driver p(dev, pg.tab);
        p.w.ed->set_readonly(true);
        p.w.ed->refresh();
        EXPECT_EQ(p.find(pg.panel).get_style_attribute("display"), L"none");
        EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
        EXPECT_FALSE(p.find(".view").text().empty());
        // Moving to another tab makes the page be left, the moment when an editable page could
        // write its fields back to the model.
        p.w.show("general");
        EXPECT_TRUE(dev.nets() == before.nets());
        EXPECT_TRUE(dev.net() == before.net());
        EXPECT_TRUE(dev.ifaces() == before.ifaces());
    }
}

} // namespace

} // namespace net_params_page_test
} // namespace k53_test
