/*
 * Drives the external channels page inside the whole editor and checks both directions: what the
 * model holds appears in the fields, and what is entered comes back to the model. `exts_page` sets
 * up the device, opens the page and offers lookups for its fields; the tests then choose, click
 * and type as a user would. Entered values stay in the fields until another channel is selected,
 * so a test either reads them with `read_channel` or selects another channel before looking at the
 * model. Channel and device numbers count from zero in the model and from one on the page.
 */
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "model/extern_device.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace k46_test {
namespace extern_chans_page_test {

namespace {

using ::kit::control_value;
using ::kit::is_checked;
using ::kit::limit_kind;
using ::kit::read_real;
using ::kit::set_checked;
using ::kit::family46::extern_chans_editor;
using ::korda46t::extern_chan;
using ::korda46t::general;
using ::korda46t::limit;
using ::korda46t::modbus_chan;
using ::korda46t::scale;
using L = ::korda46t::limit_definition;

// How the external devices are reached: which device is polled over Modbus.
enum class net { korbus_bus, modbus_bus, modbus_lan };

// The external channels page with every channel enabled and channel 0 selected; the external
// devices set up as told (device 2 on the LAN with its own protocol when asked).
struct exts_page : list_page_driver {
    // The device is prepared in the base initializer, so the protocol and the enabled channels are
    // in place before the page is opened. Values a test wants shown at the start must likewise be
    // set before this constructor runs.
    explicit exts_page(korda46t& d, net n = net::korbus_bus) : list_page_driver(prepared(d, n), "exts") { select(0); }
    // Static because it runs before the object exists. It changes the device passed in and returns
    // the same one, and a test can also call it without opening a page.
    static korda46t& prepared(korda46t& d, net n)
    {
        for (unsigned i = 0; i < 8; ++i)
            d.exts()[i].set_enabled(true);
        // `g` and `bus` are copies, so the changes count only once `set_master` and finally
        // `set_gen` store them back.
        general g = d.gen();
        protocol::params bus = g.net().master();
        // With `modbus_lan` the shared bus stays Korbus, so that device 2 alone speaks Modbus.
        bus.set_type(n == net::modbus_bus ? protocol_type_definition::modbus : protocol_type_definition::korbus);
        g.net().set_master(bus);
        if (n == net::modbus_lan) {
            // A reference into `g`, edited in place. Index 1 is the device a channel names with
            // `devnum` 1.
            auto& dev2 = g.net().ext_dev()[1];
            dev2.set_net_type(::korda46t::extern_device::lan);
            dev2.set_type(protocol_type_definition::modbus);
        }
        d.set_gen(g);
        return d;
    }
    extern_chans_editor& page() const { return w->page<extern_chans_editor>("exts"); }
    extern_chan& chan(unsigned i) const { return dev.exts()[i]; }
    int value(const std::string& name) const { return ::korda46t::int_value(named(name), -1); }
    bool disabled(const hl::element& e) const { return !e.enabled(); }
    bool disabled(const std::string& name) const { return disabled(named(name)); }
    // Shown unless the element or a block around it is styled away.
    bool shown(const std::string& name) const
    {
        // `display` is not inherited: a field inside a hidden block still reports its own value,
        // so its ancestors have to be asked too.
        for (hl::element e = named(name); e && !(e == root()); e = e.parent())
            if (e.get_style_attribute("display") == L"none")
                return false;
        return true;
    }
    // The limits block repeats the same names for the different set points. Their order in the
    // document follows the `limit_definition` values, so a kind such as `L::H` serves as the
    // index.
    hl::element nth(const std::string& name, unsigned i) const
    {
        return root().find_all("[name='limits'] [name='" + name + "']").at(i);
    }
    // The element of that name inside the block.
    hl::element in(const std::string& block, const std::string& name) const
    {
        // Needed for names that occur in more than one block: "self" exists in both "analog_set"
        // and "discrete_set".
        return named(block).find_first("[name='" + name + "']");
    }
    // Entries read as value, equals sign and caption: "2=0x3" is option value 2 shown as 0x3.
    std::vector<std::wstring> functions() const { return options_of(named("mod_addr_space")); }
};

TEST(exts_page, lists_the_eight_channels_and_shows_the_selected_one)
{
    korda46t dev;
    extern_chan& c = dev.exts()[3];
    c.set_pos(L"Давление");
    c.set_meas(L"МПа");
    c.set_devnum(2);
    // Stored from zero: 41 here is shown as 42 below.
    c.set_kor_chan_num(41);
    c.set_sc(scale(-1.5f, 250.5f));
    c.set_self_lim(true);
    c.set_m(-7);
    c.set_n(12);
    // H is switched on and HH left off, so that the checks below see one enabled and one disabled
    // value field.
    c.set_lim(L::H, limit(true, 200.25f));
    c.set_speed_up(9);
    c.set_lim(L::HS, limit(true, 3.5f));
    exts_page p(dev);
    const auto options = options_of(p.root().find_first(".nav"));
    ASSERT_EQ(options.size(), 8u);
    EXPECT_EQ(options[0], L"0=" + dev.exts()[0].name());
    EXPECT_EQ(options[3], L"3=" + c.full_name());
    p.select(3);
    EXPECT_EQ(p.root().find_first("h1.caption").text(), c.name());
    EXPECT_EQ(p.text("pos"), c.pos());
    EXPECT_EQ(p.named("meas").find_first("caption").text(), c.meas());
    EXPECT_EQ(p.value("devnum"), 2);
    EXPECT_EQ(p.value("kor_chan_number"), 42);
    // Real numbers are shown with a decimal comma.
    EXPECT_EQ(p.text("Umin"), L"-1,5");
    EXPECT_EQ(p.text("Umax"), L"250,5");
    EXPECT_EQ(p.text("m"), L"-7");
    EXPECT_EQ(p.text("n"), L"12");
    EXPECT_TRUE(is_checked(p.nth("lim_butt", L::H)));
    EXPECT_FALSE(p.disabled(p.nth("lim", L::H)));
    EXPECT_TRUE(p.disabled(p.nth("lim", L::HH)));
    EXPECT_FLOAT_EQ(read_real(p.nth("lim", L::H)), 200.25f);
    EXPECT_EQ(p.value("speed_up"), 9);
    EXPECT_FALSE(p.disabled("speed_up"));
    EXPECT_TRUE(p.disabled("speed_down"));
    // Leaving it unchanged writes the same channel back.
    const extern_chan before = c;
    const extern_chan shown = p.page().read_channel();
    // Compared one property at a time, so that a failure tells which field did not survive the way
    // through the page.
    EXPECT_EQ(shown.sc().high(), before.sc().high());
    EXPECT_EQ(shown.m(), before.m());
    EXPECT_EQ(shown.n(), before.n());
    EXPECT_EQ(shown.speed_up(), before.speed_up());
    EXPECT_EQ(shown.speed_down(), before.speed_down());
    EXPECT_EQ(shown.del_on(), before.del_on());
    EXPECT_EQ(shown.hyster_value(), before.hyster_value());
    EXPECT_EQ(shown.zero_value(), before.zero_value());
    EXPECT_EQ(shown.kor_chan_num(), before.kor_chan_num());
    EXPECT_EQ(shown.devnum(), before.devnum());
    EXPECT_EQ(shown.meas(), before.meas());
    EXPECT_EQ(shown.pos(), before.pos());
    // `modbus()` gives a pointer; the settings behind it are compared, as the two channels hold
    // separate objects.
    EXPECT_TRUE(*shown.modbus() == *before.modbus());
    for (unsigned v = 0; v < 8; ++v)
        EXPECT_TRUE(shown.lim(limit_kind(v)) == before.lim(limit_kind(v))) << v;
    EXPECT_FALSE(p.page().is_modified());
    // Selecting another channel makes the page leave channel 3, after which the model must still
    // equal the copy.
    p.select(0);
    EXPECT_TRUE(p.chan(3) == before);
    EXPECT_EQ(p.chan(3).num(), 3u);
}

// Km and Kn set past every int (no key filter between) are read as the nearest int, which the
// channel's range check refuses; a number within it is rounded as before.
TEST(exts_page, coefficients_past_every_int_are_read_as_the_nearest_int)
{
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const struct {
        const wchar_t* text;
        // The second text, 2147483648, is one more than the largest 32-bit int and so tests the
        // boundary itself; -7 shows that an ordinary number passes through unchanged.
        int read;
    } cases[] = {{L"12345678901", most}, {L"2147483648", most}, {L"-12345678901", least}, {L"-7", -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        korda46t dev;
        exts_page p(dev);
        // The text is put straight into the element instead of going through `type`, which is how
        // a number this long gets into the field.
        hl::element(p.named("m")).set_text(c.text);
        hl::element(p.named("n")).set_text(c.text);
        const extern_chan read = p.page().read_channel();
        EXPECT_EQ(read.m(), c.read);
        EXPECT_EQ(read.n(), c.read);
    }
}

TEST(exts_page, the_protocol_of_the_channels_device_decides_the_settings_shown)
{
    struct row {
        net setup;
        int devnum;
        bool modbus;
    };
    // With `modbus_bus` devices 0 and 3 follow the bus. With `modbus_lan` device 1 has its own
    // Modbus protocol, while 0 and 2 stay on the Korbus bus.
    const row rows[] = {
        {net::korbus_bus, 0, false}, {net::korbus_bus, 1, false}, {net::modbus_bus, 0, true},
        {net::modbus_bus, 3, true},  {net::modbus_lan, 1, true},  {net::modbus_lan, 0, false},
        {net::modbus_lan, 2, false},
    };
    for (const row& r : rows) {
        // The trace number joins both inputs: `modbus_lan` (2) with device 1 gives 21.
        SCOPED_TRACE(int(r.setup) * 10 + r.devnum);
        korda46t dev;
        dev.exts()[0].set_devnum(std::uint8_t(r.devnum));
        exts_page p(dev, r.setup);
        EXPECT_TRUE(p.page().is_modbus() == r.modbus);
        EXPECT_EQ(p.shown("modbus_set"), r.modbus);
        EXPECT_EQ(p.shown("korbus_set"), !r.modbus);
        EXPECT_EQ(p.shown("mod_rescan"), r.modbus);
        EXPECT_EQ(p.shown("square"), r.modbus);
        EXPECT_EQ(p.shown("self_lim"), !r.modbus);
        // Choosing the device in the list switches the settings at once.
        p.choose("devnum", r.devnum == 0 ? 1 : 0);
        // Going to another device and back makes this choice a real change: 3 goes to 0 and
        // returns to 3, and 0 goes to 1 and returns to 0.
        p.choose("devnum", r.devnum);
        EXPECT_EQ(p.shown("modbus_set"), r.modbus);
    }
}

// The record keeps a channel's kind (byte 83 bit 1) apart from its Modbus register's (byte 90
// bit 1 set for an analog register): a discrete channel on an analog register, shown, stays
// discrete with its texts; a kind chosen is the user's.
TEST(exts_page, a_held_channel_kind_apart_from_its_registers_stays_as_shown)
{
    // The mixed state is built in one device, written to a controller and read into a second, so
    // the page meets it as it comes from a record.
    korda46t src;
    exts_page::prepared(src, net::modbus_bus);
    extern_chan& c = src.exts()[1];
    c.set_type(tagged_enum<::korda46t::extern_chan_type_definition>(1));
    c.set_lim_str(L"АВАР");
    modbus_chan m;
    // The channel itself has just been made discrete; this leaves its register analog.
    m.set_dsc(false);
    c.set_modbus(std::make_unique<modbus_chan>(m));
    // The controller takes over the device's `mod` bytes before the write, as the two have to
    // agree.
    memory_controller ctl;
    ctl.mod = src.mod().raw();
    src.write(ctl);
    korda46t dev;
    dev.read(ctl);
    // Packs the channel anew on each call, so the same lambda shows the record before and after
    // the page has been used.
    const auto record = [&dev] {
        std::array<byte_t, extern_chan::RECORD_SIZE> r{};
        dev.exts()[1].pack(r.data(), extern_chan::RECORD_SIZE);
        return r;
    };
    // Both bits set means a discrete channel on an analog register. Without this starting state
    // the checks below would prove nothing.
    ASSERT_TRUE(get_bit(record()[83], 1));
    ASSERT_TRUE(get_bit(record()[90], 1));

    exts_page p(dev, net::modbus_bus);
    const extern_chan held = p.chan(1);
    p.select(1);
    // The list shows the register's kind, 0 for analog, although the channel is discrete. Writing
    // the shown value back on leaving would turn the channel analog.
    EXPECT_EQ(p.value("mod_chan_type"), 0);
    EXPECT_FALSE(p.page().is_modified());
    p.select(0);
    EXPECT_TRUE(p.chan(1) == held);
    EXPECT_EQ(p.chan(1).lim_str(), held.lim_str());
    EXPECT_TRUE(get_bit(record()[83], 1));
    EXPECT_TRUE(get_bit(record()[90], 1));

    p.select(1);
    // A kind picked by the user applies to both: the channel and its register become discrete, and
    // the limit text is kept.
    p.choose("mod_chan_type", 1);
    p.select(0);
    EXPECT_TRUE(p.chan(1).is_dsc());
    EXPECT_TRUE(p.chan(1).modbus()->is_dsc());
    EXPECT_EQ(p.chan(1).lim_str(), held.lim_str());
}

TEST(exts_page, a_device_number_beyond_the_four_counts_as_korbus_and_is_kept)
{
    korda46t dev;
    // The device list covers 0 to 3, so 5 matches none of its entries. The page shows it as 6 and
    // reads it back as 5 instead of replacing it with a listed device.
    dev.exts()[0].set_devnum(5);
    exts_page p(dev, net::modbus_bus);
    EXPECT_FALSE(p.page().is_modbus());
    EXPECT_TRUE(p.shown("korbus_set"));
    EXPECT_EQ(p.named("devnum").find_first("caption").text(), L"6");
    EXPECT_EQ(p.page().read_channel().devnum(), 5);
    // Choosing a device of the list replaces it.
    p.choose("devnum", 1);
    EXPECT_TRUE(p.page().is_modbus());
    EXPECT_EQ(p.page().read_channel().devnum(), 1);
}

TEST(exts_page, the_modbus_kind_gives_its_function_list)
{
    korda46t dev;
    exts_page p(dev, net::modbus_bus);
    // A new analog channel shows the function its record carries.
    EXPECT_EQ(p.value("mod_addr_space"), int(dev.exts()[0].modbus()->record_space().value()));
    EXPECT_EQ(p.functions(), (std::vector<std::wstring>{L"2=0x3", L"3=0x4"}));
    EXPECT_FALSE(p.page().is_modified());
    struct row {
        int kind;
        std::vector<std::wstring> functions;
        int chosen;
        bool analog_params;
    };
    // The rows run in turn on one page that starts as analog, so each one is a real switch. The
    // third repeats the first to show that the function list is refilled on the way back. The
    // chosen function is the first of the new list.
    const row rows[] = {
        {1, {L"0=0x1", L"1=0x2"}, 0, false},
        {0, {L"2=0x3", L"3=0x4"}, 2, true},
        {1, {L"0=0x1", L"1=0x2"}, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        p.choose("mod_chan_type", r.kind);
        EXPECT_EQ(p.functions(), r.functions);
        EXPECT_EQ(p.value("mod_addr_space"), r.chosen);
        EXPECT_EQ(p.shown("mod_analog_params"), r.analog_params);
        EXPECT_EQ(p.shown("discrete_set"), r.kind == 1);
        EXPECT_EQ(p.shown("analog_set"), r.kind == 0);
    }
    // A discrete channel of a Modbus device shows neither its own settings nor the button.
    p.choose("mod_chan_type", 1);
    for (const char* name : {"self_def", "self_def_form", "butt", "butt_cap"})
        EXPECT_FALSE(p.shown(name)) << name;
}

TEST(exts_page, integer_registers_fix_the_byte_order_and_may_keep_the_scale)
{
    korda46t dev;
    extern_chan& c = dev.exts()[0];
    modbus_chan m;
    // Space 2 is the entry shown as 0x3, one of the two functions for analog registers.
    m.set_addr_space(tagged_enum<::korda46t::modbus_addr_space_definition>(2));
    c.set_modbus(std::make_unique<modbus_chan>(m));
    // Starts at a precision that will be greyed, so that the jump to 3 below can be seen.
    c.set_prec(tagged_enum<::korda46t::precision_definition>(1));
    exts_page p(dev, net::modbus_bus);
    EXPECT_FALSE(p.disabled("mod_byteorder"));
    EXPECT_TRUE(p.disabled("mod_rescan"));
    p.choose("mod_data_type", 1);
    EXPECT_TRUE(p.disabled("mod_byteorder"));
    EXPECT_FALSE(p.disabled("mod_rescan"));
    // Choosing integer data leaves the precision alone; it is the click on "mod_rescan" that moves
    // it from 1 to 3 and greys 0 to 2.
    EXPECT_EQ(p.value("precision"), 1);
    p.click("mod_rescan");
    EXPECT_EQ(p.value("precision"), 3);
    auto greyed = [&](int v) {
        return p.named("precision").find_first("option[value='" + std::to_string(v) + "']").has_attribute("disabled");
    };
    for (int v : {0, 1, 2})
        EXPECT_TRUE(greyed(v)) << v;
    EXPECT_FALSE(greyed(3));
    // Real data frees them again.
    p.choose("mod_data_type", 0);
    for (int v : {0, 1, 2})
        EXPECT_FALSE(greyed(v)) << v;
    EXPECT_FALSE(p.disabled("mod_byteorder"));
    // A quadratic scale of a Modbus channel leaves only n.
    p.click("square");
    EXPECT_TRUE(p.disabled("m"));
    EXPECT_FALSE(p.disabled("n"));
}

TEST(exts_page, an_output_of_the_external_device_drops_its_unit_and_self_disconnection)
{
    korda46t dev;
    extern_chan& c = dev.exts()[0];
    // Type 1 is discrete, which brings up "discrete_set" in place of "analog_set".
    c.set_type(tagged_enum<::korda46t::extern_chan_type_definition>(1));
    c.set_self_lim(true);
    c.set_self(true);
    exts_page p(dev);
    EXPECT_TRUE(p.shown("discrete_set"));
    EXPECT_FALSE(p.shown("analog_set"));
    EXPECT_TRUE(is_checked(p.in("discrete_set", "self")));
    EXPECT_FALSE(p.disabled(p.in("discrete_set", "self")));
    // The box was checked in the model, so this shows that the click clears it as well as
    // disabling it.
    p.click("output");
    EXPECT_FALSE(is_checked(p.in("discrete_set", "self")));
    EXPECT_TRUE(p.disabled(p.in("discrete_set", "self")));
    EXPECT_TRUE(p.disabled("meas"));
    EXPECT_TRUE(p.disabled("lim_str"));
    EXPECT_TRUE(p.disabled("butt"));
    EXPECT_TRUE(p.disabled("lim_type"));
    p.click("output");
    EXPECT_FALSE(p.disabled("meas"));
    EXPECT_FALSE(p.disabled("lim_type"));
    // A button of the external board leaves the signalling kind to the board.
    p.choose("butt", 1);
    EXPECT_TRUE(p.disabled("lim_type"));
    // Without its own settings the block is the slave's.
    p.choose("butt", 0);
    p.click("self_def");
    EXPECT_TRUE(p.disabled("self_def_form"));
    EXPECT_TRUE(p.disabled("butt"));
    EXPECT_TRUE(p.disabled("lim_type"));
}

TEST(exts_page, korbus_set_points_are_the_channels_own_only_when_it_says_so)
{
    korda46t dev;
    exts_page p(dev);
    const hl::element self = p.in("analog_set", "self");
    const hl::element delay_on = p.in("analog_set", "delay_on");
    struct row {
        bool self_lim, alarm, L_on, H_on, LL_on;
        bool limits, self, delays;
    };
    // "limits" follows `self_lim`. "self" also needs L or H on and `alarm` off. "delay_on" needs
    // `self_lim` and a set point: LL alone in the third row enables it but not "self", and `alarm`
    // in the last row disables "self" but not the delay.
    const row rows[] = {
        {false, false, true, false, false, false, false, false}, {true, false, false, false, false, true, false, false},
        {true, false, false, false, true, true, false, true},    {true, false, true, false, false, true, true, true},
        {true, false, false, true, false, true, true, true},     {true, true, true, true, false, true, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.self_lim << r.alarm << r.L_on << r.H_on << r.LL_on);
        // The page carries its state from row to row. Setting the opposite first and then clicking
        // gives the wanted value and still runs the page's click handling, even when the value was
        // already right.
        set_checked(p.named("self_lim"), !r.self_lim);
        p.click("self_lim");
        set_checked(p.named("alarm"), !r.alarm);
        p.click("alarm");
        // A click toggles, so a set point is clicked only where its box differs from the row.
        for (auto [v, on] : {std::pair{L::L, r.L_on}, {L::H, r.H_on}, {L::LL, r.LL_on}})
            if (is_checked(p.nth("lim_butt", v)) != on)
                p.view().click(p.nth("lim_butt", v));
        EXPECT_EQ(!p.disabled("limits"), r.limits);
        EXPECT_EQ(!p.disabled(self), r.self);
        EXPECT_EQ(!p.disabled(delay_on), r.delays);
    }
    // Switching a set point off disables its value and its interval at once.
    p.view().click(p.nth("lim_butt", L::LS));
    EXPECT_FALSE(p.disabled(p.nth("lim", L::LS)));
    EXPECT_FALSE(p.disabled("speed_down"));
    p.view().click(p.nth("lim_butt", L::LS));
    EXPECT_TRUE(p.disabled(p.nth("lim", L::LS)));
    EXPECT_TRUE(p.disabled("speed_down"));
    // The manual hysteresis value follows its box.
    EXPECT_TRUE(p.disabled("hyster_value"));
    p.click("hyster");
    EXPECT_FALSE(p.disabled("hyster_value"));
}

TEST(exts_page, what_is_typed_reaches_the_model_when_the_channel_is_left)
{
    struct row {
        net setup;
        int kind;
        const wchar_t* number;
        int kor_chan_num;
        bool discrete;
    };
    // Numbers are entered from one and stored from zero: "256" gives 255, "1" gives 0 and "17"
    // gives 16. An empty field gives 255.
    const row rows[] = {
        {net::korbus_bus, 0, L"256", 255, false}, {net::korbus_bus, 1, L"1", 0, true},
        {net::korbus_bus, 0, L"", 255, false},    {net::modbus_bus, 1, L"17", 16, true},
        {net::modbus_bus, 0, L"17", 16, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(int(r.setup) * 10 + r.kind);
        korda46t dev;
        exts_page p(dev, r.setup);
        const bool modbus = r.setup == net::modbus_bus;
        p.type("pos", L"Уровень");
        p.type("kor_chan_number", r.number);
        // The channel kind has a separate list for each protocol. It is chosen before the function
        // below, because changing the Modbus kind refills the function list.
        p.choose(modbus ? "mod_chan_type" : "kor_chan_type", r.kind);
        if (modbus) {
            p.view().user_value(p.named("mod_addr"), hl::value(0x1A2B));
            // The second function of the list is taken for either kind, as the first is
            // preselected and would be stored even if the choice were ignored.
            p.choose("mod_addr_space", r.discrete ? 1 : 3);
            p.click("mod_group_scan");
        }
        if (r.discrete) {
            p.type("on_text", L"ВКЛ");
            p.click("inv");
        } else {
            p.type("Umin", L"-2,5");
            p.type("Umax", L"40");
            p.click("self_lim");
            // The set point is switched on first, since its value field is disabled while the box
            // is off.
            p.view().click(p.nth("lim_butt", L::HH));
            p.view().user_value(p.nth("lim", L::HH), hl::value(L"35,5"));
        }
        EXPECT_TRUE(p.page().is_modified());
        // Leaving the channel is what writes the fields to the model; the checks on `c` depend on
        // it.
        p.select(1);
        const extern_chan& c = p.chan(0);
        EXPECT_EQ(c.pos(), ::unit::korstr(L"Уровень"));
        EXPECT_EQ(c.kor_chan_num(), r.kor_chan_num);
        EXPECT_EQ(c.is_dsc(), r.discrete);
        ASSERT_TRUE(c.modbus());
        // On a Korbus device the kind applies to the channel alone: the second row makes it
        // discrete while its Modbus settings stay analog.
        EXPECT_EQ(c.modbus()->is_dsc(), modbus ? r.discrete : false);
        if (modbus) {
            EXPECT_EQ(c.modbus()->addr(), 0x1A2B);
            EXPECT_EQ(int(c.modbus()->addr_space().value()), r.discrete ? 1 : 3);
            EXPECT_TRUE(c.modbus()->group_scan_disabled());
        }
        if (r.discrete) {
            EXPECT_EQ(c.on_text(), ::unit::korstr(L"ВКЛ"));
            EXPECT_TRUE(c.is_inv());
        } else {
            EXPECT_FLOAT_EQ(c.sc().low(), -2.5f);
            EXPECT_FLOAT_EQ(c.sc().high(), 40.f);
            EXPECT_TRUE(c.is_self_lim());
            EXPECT_TRUE(c.lim(L::HH).is_enabled());
            EXPECT_FLOAT_EQ(c.lim(L::HH).value(), 35.5f);
        }
        // Shown again as it was typed.
        p.select(0);
        // The empty number of the third row comes back as "256", the stored 255 plus one.
        EXPECT_EQ(p.text("kor_chan_number"), r.kor_chan_num == 255 ? L"256" : std::to_wstring(r.kor_chan_num + 1));
    }
}

TEST(exts_page, the_modbus_settings_survive_a_korbus_device)
{
    korda46t dev;
    modbus_chan m(true);
    m.set_addr(0xBEEF);
    m.set_addr_space(tagged_enum<::korda46t::modbus_addr_space_definition>(1));
    m.set_group_scan_disabled(true);
    dev.exts()[0].set_modbus(std::make_unique<modbus_chan>(m));
    // Under `modbus_lan` device 0 is on the Korbus bus, so the Modbus settings are present in the
    // model but hidden on the page.
    dev.exts()[0].set_devnum(0);
    exts_page p(dev, net::modbus_lan);
    EXPECT_FALSE(p.shown("modbus_set"));
    // An unrelated edit, so that leaving has something to write while the Modbus fields are
    // hidden.
    p.type("pos", L"Клапан");
    p.select(1);
    ASSERT_TRUE(dev.exts()[0].modbus());
    EXPECT_TRUE(*dev.exts()[0].modbus() == m);
    // Moved to the Modbus device it shows them.
    p.select(0);
    p.choose("devnum", 1);
    EXPECT_TRUE(p.shown("modbus_set"));
    // The address is shown in hexadecimal without a prefix.
    EXPECT_EQ(p.named("mod_addr").find_first("caption").text(), L"BEEF");
    EXPECT_EQ(p.value("mod_chan_type"), 1);
    EXPECT_EQ(p.functions(), (std::vector<std::wstring>{L"0=0x1", L"1=0x2"}));
    EXPECT_EQ(p.value("mod_addr_space"), 1);
}

TEST(exts_page, copy_and_paste_keep_the_target_number)
{
    korda46t dev;
    dev.exts()[2].set_pos(L"Образец");
    dev.exts()[2].set_lim(L::LL, limit(true, 4.f));
    dev.exts()[2].set_self_lim(true);
    exts_page p(dev);
    p.select(2);
    ASSERT_TRUE(p.page().can_copy());
    const std::unique_ptr<::unit> copied = p.page().copy();
    p.select(5);
    ASSERT_TRUE(p.page().can_paste(*copied));
    // An output is a unit too, but of another type, and the page must refuse it.
    EXPECT_FALSE(p.page().can_paste(dev.outs()[0]));
    // Pasting reaches the model at once; channel 5 is checked below without being left.
    p.page().paste(*copied);
    EXPECT_EQ(p.chan(5).pos(), p.chan(2).pos());
    EXPECT_TRUE(p.chan(5).lim(L::LL).is_enabled());
    EXPECT_EQ(p.chan(5).num(), 5u);
    // The entry in the list has to be renewed with the paste. It keeps its own number, so the full
    // names differ although the copied text is the same.
    EXPECT_EQ(p.option(5).text(), p.chan(5).full_name());
    EXPECT_NE(p.chan(5).full_name(), p.chan(2).full_name());
}

// A channel of the other kind pasted where an output's formula has a state term on it: the
// output's record cannot hold the term, and validation refuses it with the output's record, which
// leads to the output on its page.
TEST(exts_page, a_pasted_channel_of_another_kind_is_refused_by_the_outputs_naming_it)
{
    korda46t dev = full_config();
    // The two channels must differ in kind, or the paste would not change what the formula refers
    // to.
    ASSERT_FALSE(dev.exts()[0].is_dsc());
    ASSERT_TRUE(dev.exts()[1].is_dsc());
    exts_page p(dev);
    p.select(0);
    const std::unique_ptr<::unit> copied = p.page().copy();
    p.select(1);
    p.page().paste(*copied);
    // Moves off the pasted channel, so that validation works on a device with no channel still
    // being edited there.
    p.select(2);
    ASSERT_FALSE(p.chan(1).is_dsc());
    ::unit::validator v(dev);
    dev.validate(v);
    // Points at a record held by `v`, which therefore has to live until `navigate` has been
    // called. "В02" in the text is the channel at index 1, the one pasted over.
    const ::unit::validator::record* refusal = nullptr;
    for (const auto& r : v)
        if (r.type() == ::unit::validator::record::error && r.source() == &dev.outs()[0]
            && r.descr().find(L"В02") != std::wstring::npos)
            refusal = &r;
    ASSERT_NE(refusal, nullptr);
    EXPECT_NE(refusal->descr().find(L"не может храниться в контроллере"), std::wstring::npos);
    // Goes through the editor and not the page, because the record belongs to an output and
    // another tab has to be opened.
    ASSERT_TRUE(p.w->ed->navigate(*refusal));
    EXPECT_TRUE(p.w->root().find_first(".tabs > .strip > [panel='outputs']").has_attribute("selected"));
}

TEST(exts_page, a_validation_record_focuses_its_field)
{
    korda46t dev;
    dev.exts()[4].set_sc(scale(10.f, 5.f));
    exts_page p(dev);
    struct row {
        int cause;
        const char* field;
    };
    // Pairs the cause number of a record with the field that must receive the focus.
    const row rows[] = {{1, "Umin"}, {2, "Umax"}, {3, "devnum"}, {8, "m"}, {255, "pos"}};
    for (const row& r : rows) {
        // The record is tied to its channel by address. The page was opened on channel 0, so
        // navigating must also select channel 4.
        const ::unit::validator::record rec(::unit::validator::record::error, L"", &dev.exts()[4], r.cause);
        ASSERT_TRUE(p.page().navigate(rec));
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), 4);
        EXPECT_TRUE(p.named(r.field).get_state(hl::STATE_FOCUS)) << r.field;
    }
    // A record whose source is an output is turned down, although cause 1 has a field here when
    // the source is a channel.
    EXPECT_FALSE(
        p.page().navigate(::unit::validator::record(::unit::validator::record::error, L"", &dev.outs()[0], 1)));
}

} // namespace

} // namespace extern_chans_page_test
} // namespace k46_test
