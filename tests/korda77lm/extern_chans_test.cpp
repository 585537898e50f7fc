// The 24 external channels: their 96-byte records at 35596, documents, verify and validation.
#include "helpers.hpp"

#include "model/modbus_chan.hpp"

#include <cstring>

#include <gtest/gtest.h>

namespace k77lm_test {
namespace extern_chans_test {

namespace {

// Writes all the channels of d into a new simulated controller memory and cuts out the 96 bytes of
// channel n, counted from zero: n = 2 starts at 35596 + 192 = 35788. The whole block is written
// even when one record is wanted, so each record is seen where it lies among its neighbours.
bytes record_of(korda77lm& d, unsigned n)
{
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.exts().write(ctl);
    // The log must hold one write of 24 * 96 = 2304 bytes: saving channel by channel would leave
    // the same memory but fail here.
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 35596 2304"), 1);
    return mem(ctl, 35596 + 96 * n, 96);
}

TEST(korda77lm_extern_chans, the_record_of_a_new_and_an_analog_channel)
{
    korda77lm d;
    EXPECT_EQ(d.exts().size(), 24u);
    bytes const r = record_of(d, 23);
    std::uint8_t flags = 0;
    std::uint16_t addr = 0;
    // The MODBUS flags expected in byte 90 come from the model's own packing, so this test pins
    // where they are stored, not what their bits are.
    modbus_chan(false).pack(flags, addr);
    bytes want(96, 0);
    std::fill(want.begin(), want.begin() + 22, 0x20);
    // The coefficients m and n are stored with 99 added, which fits -99 to 99 into an unsigned
    // byte as 0 to 198; a new channel's zeros are therefore 99.
    want[80] = want[81] = 99;
    want[34] = 0xC8; // 100.0f: 00 00 C8 42
    want[35] = 0x42;
    want[90] = flags;
    EXPECT_EQ(r, want);

    extern_chan& c = d.exts()[2];
    c.set_enabled(true);
    c.set_pos(L"Давление");
    c.set_meas(L"кПа");
    c.set_arch(true);
    c.set_alarm(true);
    c.set_self(true);
    c.set_scale_out(scale_out_definition::brk);
    c.set_devnum(5);
    c.set_kor_chan_num(200);
    c.set_self_lim(true);
    c.set_square(true);
    c.set_sc(scale(-1, 2.5));
    c.set_lim(limit_definition::LL, limit(true, -0.5));
    c.set_lim(limit_definition::HS, limit(true, 1));
    // The setters keep -120 and 150 as given, which lets validation report such values. Only the
    // record limits them, to -99 and 99, hence 0 and 198 in bytes 80 and 81.
    c.set_m(-120);
    c.set_n(150);
    c.set_hyster(true);
    c.set_hyster_value(1.25f);
    c.set_del_on(0.25f);
    c.set_del_off(25.5f);
    c.set_prec(precision_definition::p01);
    c.set_zero_value(0.75f);
    c.set_speed_down(60);
    c.set_speed_up(2);
    bytes const a = record_of(d, 2);
    EXPECT_EQ(a[22], 0x01 | 0x04 | 0x10 | 0x20 | 0x40);
    // A set point with number i has bit i in byte 23 and its float at 36 + 4 * i. LL is number 0
    // and HS number 7, so the byte is 0x01 | 0x80 and the two values lie at 36 and 64.
    EXPECT_EQ(a[23], 0x81);
    // Delays are whole tenths of a second in one byte: 0.25 s is 2.5 tenths and drops to 2, while
    // 25.5 s gives 255, the most the byte can hold.
    EXPECT_EQ(a[24], 2);
    EXPECT_EQ(a[25], 255);
    EXPECT_EQ(slice(a, 28, 8), (bytes{0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x20, 0x40}));
    EXPECT_EQ(slice(a, 36, 4), (bytes{0x00, 0x00, 0x00, 0xBF}));
    EXPECT_EQ(slice(a, 64, 4), (bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(slice(a, 68, 4), (bytes{0x00, 0x00, 0x40, 0x3F}));
    EXPECT_EQ(a[72], 0);
    // Hysteresis is rounded where the delay on was cut: 1.25 is 12.5 tenths and becomes 13, so it
    // reads back as 1.3. The number shares its byte with the flag in the top bit.
    EXPECT_EQ(a[73], 0x80 | 13);
    // The precision takes the upper three bits of byte 74.
    EXPECT_EQ(a[74], 2 << 5);
    // Both speeds are stored less one, 60 as 59 and 2 as 1, and reading adds the one back.
    EXPECT_EQ(a[75], 59);
    EXPECT_EQ(a[76], 1);
    EXPECT_EQ(a[80], 0);
    EXPECT_EQ(a[81], 198);
    EXPECT_EQ(a[83], 0x01 | 0x08);
    EXPECT_EQ(a[88], 5);
    EXPECT_EQ(a[89], 200);

    // Coefficients come back limited, hysteresis and delays in tenths.
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.exts().write(ctl);
    // A second configuration does the reading, so the values checked below can come only from the
    // controller's memory and not from the setters above.
    korda77lm back;
    back.exts().read(ctl);
    extern_chan const& b = back.exts()[2];
    EXPECT_EQ(b.m(), -99);
    EXPECT_EQ(b.n(), 99);
    EXPECT_FLOAT_EQ(b.hyster_value(), 1.3f);
    EXPECT_FLOAT_EQ(float(b.del_on()), 0.2f);
    EXPECT_EQ(b.pos(), c.pos());
    EXPECT_EQ(b.speed_down(), 60u);
}

// A discrete channel lays other fields over the same 96 bytes: its texts, alarm kind and button
// occupy bytes 27 to 47, where an analog channel has its scale and first three set points.
TEST(korda77lm_extern_chans, the_record_of_a_discrete_channel)
{
    korda77lm d;
    extern_chan& c = d.exts()[0];
    c.set_enabled(true);
    c.set_type(extern_chan_type_definition::discrete);
    c.set_lim_str(L"ABC");
    c.set_on_text(L"ВКЛ");
    c.set_off_text(L"ОТКЛ");
    c.set_lim_type(limit_definition::HH);
    c.set_butt(ack_type_definition::kn8);
    c.set_inv(true);
    c.set_out(true);
    bytes const r = record_of(d, 0);
    // These six bytes cover the scale's bottom (28 to 31) and the first byte of its top, so the
    // text has to go into the record after the scale or it would be lost.
    EXPECT_EQ(slice(r, 27, 6), (bytes{'A', 'B', 'C', 0x20, 0x20, 0x20}));
    EXPECT_EQ(r[33], 5);
    // The button in the low half of byte 34, whose high half keeps the scale's 100.0.
    EXPECT_EQ(r[34], 0xC0 | 8);
    // Texts in the controller's letters: В, К, О, Т as their Latin look-alikes.
    EXPECT_EQ(slice(r, 36, 6), (bytes{'B', 'K', 0xCB, 0x20, 0x20, 0x20}));
    EXPECT_EQ(slice(r, 42, 6), (bytes{'O', 'T', 'K', 0xCB, 0x20, 0x20}));
    EXPECT_EQ(r[22], 0x20 | 0x40);
    EXPECT_EQ(r[83], 0x02 | 0x04);
    // Above the alarm kind, byte 33 keeps what the scale's top wrote there (1.1: CD CC 8C 3F).
    c.set_sc(scale(0, 1.1f));
    // The top of 1.1 leaves 0xCC in byte 33 and 0x8C in byte 34. The alarm kind replaces only the
    // low three bits of the first, giving 0xC8 | 5, and the button only the low four of the
    // second, giving 0x80 | 8.
    bytes const s = record_of(d, 0);
    EXPECT_EQ(s[33], 0xC8 | 5);
    EXPECT_EQ(s[34], 0x80 | 8);

    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.exts().write(ctl);
    korda77lm back;
    back.exts().read(ctl);
    extern_chan const& b = back.exts()[0];
    EXPECT_TRUE(b == c);
    EXPECT_TRUE(b.is_inv());
    // Bit 6 of byte 22 is the inversion: the choice out of scale, which a discrete record has no
    // place for, is the new document's.
    EXPECT_EQ(b.scale_out().value(), scale_out_definition::limit);
    EXPECT_EQ(b.butt().value(), ack_type_definition::kn8);
    EXPECT_EQ(b.off_text(), c.off_text());

    // Values the tables do not hold read back as their first entries.
    bytes bad = mem(ctl, 35596, 96);
    bad[34] = 12;
    bad[74] = 7 << 5;
    // The altered record goes back into the same memory and is read into the same configuration,
    // whose button was kn8 a moment ago: a bad code must replace the old value, not leave it
    // standing.
    std::memcpy(ctl.mem.data() + 35596, bad.data(), bad.size());
    back.exts().read(ctl);
    EXPECT_EQ(back.exts()[0].butt().value(), ack_type_definition::none);
    EXPECT_EQ(back.exts()[0].precision().value(), precision_definition::max);
}

TEST(korda77lm_extern_chans, documents)
{
    korda77lm d;
    d.exts()[3].set_enabled(true);
    d.exts()[3].set_butt(ack_type_definition::kn5);
    s11n::storage node(nullptr, L"extern_chan");
    d.exts()[3].save(node);
    std::vector<std::string> keys;
    for (auto const& c : node)
        keys.push_back(utf8(c.name()));
    // The comparison covers the order of the entries as well as their names, so adding, renaming
    // or moving a saved field has to be matched here.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"devnum",       "type",    "pos",       "meas",     "inv",        "arch",
                                        "alarm",        "scale",   "modbus",    "m",        "n",          "hyster",
                                        "hyster_value", "del_on",  "del_off",   "self",     "self_lim",   "is_enabled",
                                        "kor_chan_num", "limits",  "precision", "sc_out",   "square",     "limit",
                                        "limit_val",    "is_out",  "on_text",   "off_text", "zero_value", "speed_down",
                                        "speed_up",     "dsc_butt"}));
    // The button is saved by its name, not by its number.
    EXPECT_EQ(utf8(node.find(L"dsc_butt")->value()), "kn5");

    // 30 channels in a document load the first 24; five leave the others as they were.
    korda77lm rich = rich_config();
    std::string text = document(rich);
    auto const at = text.find("</extern_chans>");
    ASSERT_NE(at, std::string::npos);
    std::string extra;
    // The six extra channels go in just before the closing tag, after the configuration's own 24.
    // Each is enabled, so one that overwrote a stored channel or was kept would spoil the equality
    // below.
    for (unsigned i = 0; i < 6; ++i)
        extra += "<extern_chan><limits/><is_enabled>1</is_enabled></extern_chan>";
    korda77lm more;
    load_document(more, text.substr(0, at) + extra + text.substr(at));
    EXPECT_TRUE(more.exts() == rich.exts());
}

TEST(korda77lm_extern_chans, verify)
{
    korda77lm d = rich_config();
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.exts().write(ctl);
    korda77lm other = d;
    other.exts()[1].set_pos(L"другое");
    // Channel 1 is off in both the document and the controller, so its changed name is no
    // mismatch; once enabled it is compared, and the message counts from one, as В02.
    EXPECT_NO_THROW(other.exts().verify(ctl));
    other.exts()[1].set_enabled(true);
    EXPECT_EQ(error_of([&] { other.exts().verify(ctl); }),
              "Внешние каналы: ошибка верификации. Внешний канал В02 не совпадает");
}

TEST(korda77lm_extern_chans, validation)
{
    korda77lm d;
    general g = d.gen();
    extern_devices devs = g.ext_dev();
    devs[0].set_enabled(true);
    g.set_ext_dev(devs);
    d.set_gen(g);
    // Only enabled channels are checked, so each case switches its channel on first. Device 0 is
    // enabled above because these channels use it unless told otherwise, and an inactive device
    // would add a message to every one.
    auto on = [&](unsigned n) -> extern_chan& {
        d.exts()[n].set_enabled(true);
        return d.exts()[n];
    };
    on(0).set_lim(limit_definition::L, limit(true, 10));
    d.exts()[0].set_lim(limit_definition::H, limit(true, 5));
    on(1).set_lim(limit_definition::HS, limit(true, 1));
    d.exts()[1].set_speed_up(61);
    on(2).set_devnum(2);
    // This channel stays off, so its inactive device 4 is not reported, unlike device 3 of channel
    // 2.
    d.exts()[3].set_devnum(3);
    on(4).set_zero_value(100.5f);
    on(5).set_zero_value(-0.5f);
    on(6).set_lim(limit_definition::HH, limit(true, 123456));
    d.exts()[6].set_sc(scale(0, 200000));
    on(7).set_del_on(30);
    on(8).set_m(-100);
    // Channels 9 and 10 sit exactly on the limits and must give no message: a zero value of 100
    // equals the span of the 0 to 100 scale, and 60 is the longest time allowed.
    on(9).set_zero_value(100);
    on(10).set_lim(limit_definition::HS, limit(true, 1));
    d.exts()[10].set_speed_up(60);
    auto const got = records(d);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "1 8 Уставка H должна быть больше уставки L",
                       "1 7 Поле времени уставки V+ должна быть в пределах от 1 до 60",
                       "0 3 Внешнее устройство 3 неактивно",
                       "1 5 Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы",
                       "1 5 Привязка к минимуму не может быть отрицательной",
                       "1 2 Значение верхнего предела шкалы число 200000 не должно превышать 5 цифр",
                       "0 9 Уставка HH число 123456 не должно превышать 5 цифр",
                       "1 0 Задержка включения должна быть в диапазоне [0 .. 25,5] с",
                       "1 8 Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]",
                   }));
    unit::validator v(d);
    d.validate(v);
    // A message points at the channel object inside the document itself, not at a copy.
    EXPECT_EQ(v.begin()->source(), &d.exts()[0]);
}

// Devices 5 to 8 are checked as the first four: their enabled flag, and the protocol that decides
// whether the channel is checked as analog.
TEST(korda77lm_extern_chans, a_channel_on_the_fifth_to_eighth_device)
{
    struct {
        unsigned devnum;
        bool enabled, lan_modbus;
        std::vector<std::string> records;
    } const rows[] = {
        {7,
         false,
         false,
         {"1 8 Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]", "0 3 Внешнее устройство 8 неактивно"}},
        {4, true, false, {"1 8 Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]"}},
        // Read as a discrete MODBUS register: no scale or coefficients to check.
        {5, true, true, {}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.devnum);
        korda77lm d;
        extern_devices devs = d.ext_dev();
        devs[r.devnum].set_enabled(r.enabled);
        if (r.lan_modbus) {
            devs[r.devnum].set_net_type(extern_device::lan);
            devs[r.devnum].set_type(tagged_enum<protocol_type_definition>(protocol_type_definition::modbus));
        }
        d.set_ext_dev(devs);
        extern_chan& c = d.exts()[2];
        c.set_enabled(true);
        c.set_type(tagged_enum<extern_chan_type_definition>(0));
        c.set_devnum(std::uint8_t(r.devnum));
        c.set_m(150);
        // Every row carries discrete MODBUS settings, but they count only when the device speaks
        // MODBUS. In the first two rows the channel is checked by its own analog type and m = 150
        // is reported; in the third it is not.
        auto m = std::make_unique<modbus_chan>();
        m->set_dsc(true);
        c.set_modbus(std::move(m));
        EXPECT_EQ(records(d), r.records);
    }
}

} // namespace

} // namespace extern_chans_test
} // namespace k77lm_test
