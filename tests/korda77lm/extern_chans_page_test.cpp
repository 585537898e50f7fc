// The page "Внешние каналы" of a КОРДА-77.ЛМ configuration driven as the user does: the fields follow
// the protocol of the channel's device among the eight and the channel's kind.
#include "family46/pages/extern_chans_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace extern_chans_page_test {

namespace {

using kit::control_value;
using kit::is_checked;
using kit::family46::extern_chans_editor;

constexpr int korbus = protocol_type_definition::korbus, modbus = protocol_type_definition::modbus;

struct exts_page : page_driver {
    explicit exts_page(korda77lm& d, int n = 0) : page_driver(d, "exts") { select(n); }

    extern_chans_editor& page() const { return w.page<extern_chans_editor>("exts"); }
    int value(std::string const& name) const { return control_value(named(name)).get(-1); }
    // The field of the discrete or the analog block.
    hl::element in(std::string const& block, std::string const& name) const
    {
        return named(block).find_first("[name='" + name + "']");
    }
};

// Device 3 on the LAN with MODBUS, device 7 on the bus; the bus protocol is the network page's.
korda77lm with_devices(int bus_protocol)
{
    korda77lm d;
    extern_devices devs = d.ext_dev();
    devs[2].set_enabled(true);
    devs[2].set_net_type(extern_device::lan);
    devs[2].set_type(tagged_enum<protocol_type_definition>(modbus));
    devs[6].set_enabled(true);
    d.set_ext_dev(devs);
    network_settings n = d.net();
    protocol::params master = n.master();
    master.set_type(protocol::params::type_t(bus_protocol));
    n.set_master(master);
    d.set_net(n);
    return d;
}

class exts_page_test : public wintest::loop_test {};

TEST_F(exts_page_test, eight_devices_and_their_protocol_decides_the_settings_shown)
{
    struct {
        int bus, devnum;
        bool modbus;
    } const rows[] = {{korbus, 2, true}, {korbus, 6, false}, {modbus, 6, true}, {modbus, 0, true}, {korbus, 0, false}};
    for (auto const& r : rows) {
        SCOPED_TRACE(r.bus * 10 + r.devnum);
        korda77lm d = with_devices(r.bus);
        exts_page p(d, 4);
        EXPECT_EQ(options_of(p.named("devnum")),
                  (std::vector<std::wstring>{L"0=1", L"1=2", L"2=3", L"3=4", L"4=5", L"5=6", L"6=7", L"7=8"}));
        // No accounting of external channels on this controller.
        EXPECT_FALSE(p.named("stat"));
        p.choose("devnum", r.devnum);
        EXPECT_EQ(p.shown(p.named("modbus_set")), r.modbus);
        EXPECT_EQ(p.shown(p.named("korbus_set")), !r.modbus);
        EXPECT_EQ(p.page().is_modbus(), r.modbus);
        p.page().commit();
        EXPECT_EQ(int(d.exts()[4].devnum()), r.devnum);
    }
}

// The function list follows the kind; a discrete channel on a MODBUS device takes its kind from
// the MODBUS settings, whatever the КОРБАС list shows.
TEST_F(exts_page_test, the_modbus_kind_gives_the_functions_and_the_stored_kind)
{
    korda77lm d = with_devices(korbus);
    exts_page p(d, 1);
    p.choose("devnum", 2);
    p.choose("kor_chan_type", 0);
    struct {
        int kind;
        std::vector<std::wstring> functions;
        int chosen;
        bool discrete_block;
    } const rows[] = {
        {1, {L"0=0x1", L"1=0x2"}, modbus_addr_space_definition::coils, true},
        {0, {L"2=0x3", L"3=0x4"}, modbus_addr_space_definition::holding, false},
        {1, {L"0=0x1", L"1=0x2"}, modbus_addr_space_definition::coils, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.kind);
        p.choose("mod_chan_type", r.kind);
        EXPECT_EQ(options_of(p.named("mod_addr_space")), r.functions);
        EXPECT_EQ(p.value("mod_addr_space"), r.chosen);
        EXPECT_EQ(p.shown(p.named("discrete_set")), r.discrete_block);
        EXPECT_EQ(p.shown(p.named("analog_set")), !r.discrete_block);
        EXPECT_EQ(p.shown(p.named("mod_analog_params")), !r.discrete_block);
    }
    p.page().commit();
    EXPECT_TRUE(d.exts()[1].is_dsc());
    ASSERT_TRUE(d.exts()[1].modbus());
    EXPECT_TRUE(d.exts()[1].modbus()->is_dsc());
}

// An integer register read without rescaling shows whole units at best.
TEST_F(exts_page_test, an_integer_register_without_rescaling_limits_the_precision)
{
    korda77lm d = with_devices(korbus);
    d.exts()[0].set_enabled(true);
    exts_page p(d, 0);
    p.choose("devnum", 2);
    p.choose("mod_chan_type", 0);
    p.choose("mod_data_type", modbus_data_type_definition::integer);
    p.choose("precision", precision_definition::p1 - 1);
    EXPECT_FALSE(p.disabled(p.named("mod_rescan")));
    p.click("mod_rescan");
    EXPECT_EQ(p.value("precision"), int(precision_definition::p1));
    auto const option_off = [&](int v) {
        return p.named("precision").find_first("option[value='" + std::to_string(v) + "']").has_attribute("disabled");
    };
    for (int v = 0; v < precision_definition::p1; ++v)
        EXPECT_TRUE(option_off(v)) << v;
    p.click("mod_rescan");
    for (int v = 0; v < precision_definition::p1; ++v)
        EXPECT_FALSE(option_off(v)) << v;
}

// "Выход" on a discrete channel clears its self-disconnection and greys the unit and set-point text.
TEST_F(exts_page_test, an_output_channel_drops_self_disconnection_and_greys_its_texts)
{
    korda77lm d = with_devices(korbus);
    extern_chans e = d.exts();
    e[5].set_type(tagged_enum<extern_chan_type_definition>(1));
    e[5].set_self_lim(true);
    e[5].set_self(true);
    e[5].set_enabled(true);
    d.exts() = e;
    exts_page p(d, 5);
    p.choose("devnum", 6);
    ASSERT_TRUE(p.shown(p.named("discrete_set")));
    hl::element const self = p.in("discrete_set", "self");
    EXPECT_TRUE(is_checked(self));
    EXPECT_FALSE(p.disabled(p.named("meas")));
    p.click("output");
    EXPECT_FALSE(is_checked(self));
    for (hl::element const& e : {p.named("meas"), p.named("lim_str"), self, p.named("butt")})
        EXPECT_TRUE(p.disabled(e));
    p.page().commit();
    EXPECT_TRUE(d.exts()[5].is_out());
    EXPECT_FALSE(d.exts()[5].is_self());
}

TEST_F(exts_page_test, the_list_marks_the_enabled_channels_and_follows_a_new_name)
{
    korda77lm d;
    d.exts()[3].set_enabled(true);
    exts_page p(d, 3);
    auto const options = p.find(".nav").find_all("option");
    ASSERT_EQ(options.size(), 24u);
    for (unsigned i = 0; i < options.size(); ++i)
        EXPECT_EQ(options[i].has_attribute("active"), i == 3) << i;
    p.type("pos", L"Давление");
    p.select(0);
    EXPECT_EQ(p.option(3).text(), d.exts()[3].full_name());
    EXPECT_NE(d.exts()[3].full_name().find(unit::korstr(L"Давление")), std::wstring::npos);
}

// On a Modbus device the page hides "Переопределять настройки" and offers the set points whatever
// the channel holds in it: each edit of them counts at once and reaches the document.
TEST_F(exts_page_test, a_modbus_channels_set_points_are_edits_whatever_its_own_settings_box_holds)
{
    struct {
        const char* what;
        void (*act)(const exts_page&);
        bool (*holds)(const extern_chan&);
    } const rows[] = {
        {"hysteresis", [](const exts_page& p) { p.click("hyster"); }, [](const extern_chan& c) { return c.hyster(); }},
        {"set point LL", [](const exts_page& p) { p.click(p.root().find_all("[name='lim_butt']").at(0)); },
         [](const extern_chan& c) { return c.lim(limit_definition::LL).is_enabled(); }},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        korda77lm d = with_devices(korbus);
        d.exts()[0].set_enabled(true);
        d.exts()[0].set_devnum(2);
        d.exts()[0].set_self_lim(false);
        const std::string before = document(d);
        exts_page p(d, 0);
        ASSERT_TRUE(p.page().is_modbus());
        EXPECT_FALSE(p.page().is_modified());
        r.act(p);
        EXPECT_TRUE(p.page().is_modified());
        p.page().commit();
        EXPECT_TRUE(r.holds(d.exts()[0]));
        EXPECT_NE(document(d), before);
        EXPECT_FALSE(p.page().is_modified());
    }
}

} // namespace

} // namespace extern_chans_page_test
} // namespace k77lm_test
