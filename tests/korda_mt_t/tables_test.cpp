// The controller records of korda_mt_t by firmware 1.00-1.03: every unit's address, the loop
// records with their reserved bytes, the analog-output record, the general block; the module's
// tables; and the validation rules it changes.
#include "helpers.hpp"

#include "model/channel.hpp"
#include "model/mimic_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kmtt_test {
namespace tables_test {

namespace {

using strings = std::vector<std::wstring>;

// Collects the tags in table order, so the comparisons below fix the order of the rows as well as
// their names.
template <class X>
strings tags()
{
    strings t;
    auto const rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        t.push_back(p->record.tag);
    return t;
}

// A log line must match as a whole. The format is the operation, the address and the size, as in
// "write 8 56".
bool logged(memory_controller const& ctl, std::string const& line)
{
    return std::find(ctl.log.begin(), ctl.log.end(), line) != ctl.log.end();
}

// The texts of what validating u records.
template <class U>
strings records(korda_mt_t const& d, U const& u)
{
    // The validator is built for the device, so rules that depend on the firmware see that
    // device's version. It gathers records without stopping at the first, and u may be a single
    // item or a whole list.
    unit::validator v(d);
    u.validate(v);
    strings t;
    for (auto const& r : v)
        t.push_back(r.descr());
    return t;
}

// Compares whole texts, so doubled and trailing spaces in an expected message count.
bool has(strings const& s, std::wstring const& text)
{
    return std::find(s.begin(), s.end(), text) != s.end();
}

} // namespace

TEST(korda_mt_t_tables, rows_of_the_module)
{
    EXPECT_EQ(tags<input_module_definition>(), (strings{L"D", L"PN46_21", L"0"}));
    EXPECT_EQ(board_type(65).title(), L"1 пневмовыход, 2 пневмовхода");
    EXPECT_EQ(tags<out_type_definition>(), (strings{L"signal", L"discrete"}));
    EXPECT_EQ(tags<regulator_out_type_definition>(), (strings{L"pneumo"}));
    // The enumerator is still called curr, but in this module its row carries the pneumatic title.
    EXPECT_EQ(tagged_enum<regulator_out_type_definition>(regulator_out_type_definition::curr).title(),
              L"Пневматический");
    EXPECT_EQ(tags<cmd_detail_scr_definition>(), (strings{L"tomnemo", L"totrend", L"toreg"}));
    EXPECT_EQ(tags<msch_element_definition>().size(), 15u);
    korda_mt_t d = rich_config();
    EXPECT_FALSE(d.outs().has_pwm_out());
    EXPECT_FALSE(d.outs().can_rim_reg());
    EXPECT_TRUE(outputs::has_curr_out(d));
}

TEST(korda_mt_t_tables, records_of_every_firmware)
{
    // Each new address is the old one plus 16, the growth of the general block from 56 to 72
    // bytes. Many blocks adjoin: the outputs start at 1944 and take 20224 bytes, which gives
    // 22168, the first trend. A changed size therefore moves what follows it.
    struct {
        unsigned old_addr, new_addr, size;
    } const blocks[] = {
        {76, 92, 704},          // the pneumatic board
        {1484, 1500, 92},       // buttons
        {1944, 1960, 20224},    // outputs
        {22168, 22184, 28},     // the first trend
        {22488, 22504, 9216},   // calculated channels
        {31704, 31720, 104},    // trend groups
        {31912, 31928, 768},    // external channels
        {32680, 32696, 8800},   // commands
        {120024, 120040, 4480}, // stages
        {41480, 41496, 9818},   // one scheme
    };
    // The loops are stored in reverse order, the second below the first. At 1.00 the second starts
    // at 124512 and takes 88 bytes, which ends at 124600, where the first begins. The third
    // address grows by 4 because the analog output record grows from 8 to 12 bytes at 1.02.
    unsigned const first_loop[] = {124600, 124616, 124620, 124620};
    unsigned const second_loop[] = {124512, 124528, 124532, 124532};
    for (unsigned i = 0; i < 4; ++i) {
        modif::version const& ver = all_versions[i];
        bool const newer = i > 0;
        korda_mt_t d = rich_config(ver);
        memory_controller ctl;
        // The memory image must carry the modification before the write, and it is the only place
        // from which the empty device below can learn the version.
        ctl.mod = d.mod().raw();
        d.write(ctl);
        for (auto const& b : blocks) {
            std::string const line =
                "write " + std::to_string(newer ? b.new_addr : b.old_addr) + " " + std::to_string(b.size);
            EXPECT_TRUE(logged(ctl, line)) << ver.str() << " " << line;
        }
        EXPECT_TRUE(logged(ctl, "write 8 " + std::to_string(newer ? 72 : 56))) << ver.str();
        EXPECT_TRUE(logged(ctl, "write " + std::to_string(first_loop[i]) + " 108")) << ver.str();
        EXPECT_TRUE(logged(ctl, "write " + std::to_string(second_loop[i]) + " 88")) << ver.str();
        // Below 1.02 the 12-byte record would reach the second loop's: only its first 8 bytes travel.
        std::string const aout = "write " + std::to_string(newer ? 124520 : 124504) + " " + (i < 2 ? "8" : "12");
        EXPECT_TRUE(logged(ctl, aout)) << ver.str();
        unsigned const aout_at = newer ? 124520 : 124504;
        // The record ends exactly where the second loop starts: 124504 + 8 is 124512 at 1.00, and
        // 124520 + 12 is 124532 from 1.02 on. Twelve bytes at 1.01 would end at 124532, four bytes
        // into the loop at 124528.
        EXPECT_LE(aout_at + (i < 2 ? 8 : 12), second_loop[i]) << "no record is written over another";

        // A default device is the target, so a value that is lost on the way shows up as a default
        // in the comparison.
        korda_mt_t back;
        back.read(ctl);
        EXPECT_TRUE(same_config(d, back)) << ver.str();
        EXPECT_NO_THROW(d.verify(ctl)) << ver.str();
        // Dropping the first five characters removes the word "write" and leaves the address and
        // size, so the read must cover the same bytes as the write.
        EXPECT_TRUE(logged(ctl, "read" + aout.substr(5))) << ver.str();
    }
}

TEST(korda_mt_t_tables, analog_output_record_and_the_leak_flag)
{
    korda_mt_t d;
    analog_input& a = aout(d);
    a.set_analog_out_chan(0x0102);
    std::array<byte_t, 12> r{};
    a.pack(r.data(), 12);
    // The channel is stored low byte first, so 0x0102 gives 2, 1. The value m is stored with 99
    // added, so the default of 0 becomes 99.
    EXPECT_EQ(r, (std::array<byte_t, 12>{2, 1, 99, 99, 0x9A, 0x99, 0x99, 0x3E, 1, 0, 0, 0}));
    a.set_m(-120);
    a.set_analog_out_leak(false);
    a.set_analog_out_sens(5);
    // The same array is packed again without being cleared, so the zero expected in byte 8 shows
    // that pack overwrites the earlier 1.
    a.pack(r.data(), 12);
    EXPECT_EQ(r[2], 0) << "a sum below 1 packs as 0";
    EXPECT_EQ(r[8], 0);
    analog_input back(analog_type(analog_input_definition::aout), false);
    back.unpack(r.data(), 12);
    EXPECT_FLOAT_EQ(back.analog_out_sens(), 5);
    EXPECT_FALSE(back.analog_out_leak());
    // The value does not survive the trip: -120 + 99 is -21, which is stored as 0, and 0 - 99
    // reads back as -99.
    EXPECT_EQ(back.m(), -99);

    // The leak flag reaches the controller from 1.02 on only: below, a controller that differs in
    // it still verifies, from 1.02 on it does not.
    for (modif::version const& ver : {korda_mt_t_v1_1, korda_mt_t_v1_2}) {
        korda_mt_t mine = rich_config(ver);
        memory_controller ctl;
        ctl.mod = mine.mod().raw();
        mine.write(ctl);
        korda_mt_t other = mine;
        // The copy differs from the written device in this one flag, so the outcome of verify
        // depends on nothing else.
        aout(other).set_analog_out_leak(!aout(mine).analog_out_leak());
        korda_mt_t back;
        back.read(ctl);
        if (ver == korda_mt_t_v1_1) {
            EXPECT_NO_THROW(other.verify(ctl));
            // At 1.01 the rich configuration holds true, which is also what a new device starts
            // with.
            EXPECT_TRUE(aout(back).analog_out_leak()) << "what does not travel keeps its value";
        } else {
            // From 1.02 on the written flag is false while a new device starts with true, so
            // equality shows that the flag really travelled.
            EXPECT_EQ(aout(back).analog_out_leak(), aout(mine).analog_out_leak());
            try {
                other.verify(ctl);
                // Without this line a verify that throws nothing would pass unnoticed.
                ADD_FAILURE() << "verify passed";
            } catch (unit::verify_error const& e) {
                EXPECT_STREQ(e.what(), "Входные каналы: ошибка верификации. Аналоговый выход V01 не совпадает");
            }
        }
    }
}

TEST(korda_mt_t_tables, loop_records_keep_the_drive_bytes_zero)
{
    korda_mt_t d = rich_config();
    // A copy takes the drive settings, so the loop in the device stays as the reference for the
    // comparison further down.
    regulator r = d.regs()[0];
    r.set_Fon(2.5f);
    r.set_PVmin(5);
    r.set_PVmax(90);
    r.set_lim1(6);
    r.set_lim2(7);
    r.set_pos_chan(31);
    r.set_stopt(0.5f);
    r.set_Tx(45);
    r.set_out2(60);
    r.set_stop_chan(61);
    r.set_val_control(valve_control_definition::automatic);
    std::array<byte_t, 108> rec{};
    r.pack(rec.data(), 108);
    // The upper bounds are exclusive, so 32 to 36 means bytes 32 through 35. Byte 71 lies between
    // two ranges because it carries the output number and must not be zero.
    for (auto [from, to] : {std::pair{32, 36}, {50, 56}, {67, 71}, {72, 74}})
        for (int b = from; b < to; ++b)
            EXPECT_EQ(rec[unsigned(b)], 0) << b;
    EXPECT_EQ(rec[60] & 0x18, 0);
    EXPECT_EQ(rec[71], 1) << "the output number as the model holds it";
    EXPECT_EQ(rec[59], 1 | 8) << "enabled, output type 0, closing valve";

    // Bytes a controller keeps there read back into the same loop.
    for (auto [from, to] : {std::pair{32, 36}, {50, 56}, {67, 71}, {72, 74}})
        std::fill(rec.begin() + from, rec.begin() + to, byte_t(0x5A));
    // Bits 3 and 4 of this byte were expected to be zero after packing. Setting them here checks
    // that unpacking ignores them too.
    rec[60] |= 0x18;
    regulator back;
    back.unpack(rec.data(), 108);
    EXPECT_TRUE(back.do_eq(d.regs()[0], &d));

    // The colour counts from 1.03 on, and in documents.
    for (unsigned i = 0; i < 4; ++i) {
        korda_mt_t v = rich_config(all_versions[i]);
        // Flipping the lowest bit yields a different colour whatever the start, here 3 becomes 2.
        regulator other = v.regs()[0];
        other.set_chan_color(other.chan_color() ^ 1);
        EXPECT_EQ(v.regs()[0].do_eq(other, &v), i < 3) << all_versions[i].str();
        // A null device stands for comparison as documents, where no firmware excuses a difference
        // in colour.
        EXPECT_FALSE(v.regs()[0].do_eq(other, nullptr));
    }

    // A document of korda46t's drive parameters loads; they are not saved again.
    s11n::storage node(nullptr, L"regulator");
    d.regs()[0].save(node);
    // A reference into the node, so the keys put below become part of what is loaded later.
    s11n::storage& pwm = *node.find(L"pwm_params");
    std::vector<std::wstring> keys;
    for (auto const& c : pwm)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (strings{L"out"}));
    pwm.put(L"Fon", 2.5f);
    pwm.put(L"Tx", 45u);
    regulator loaded;
    EXPECT_NO_THROW(loaded.load(node));
    // Saved into a fresh node, because the first one still holds the added keys and would hide
    // whether save writes them.
    s11n::storage again(nullptr, L"regulator");
    loaded.save(again);
    EXPECT_EQ(again.find(L"pwm_params")->find(L"Fon"), again.find(L"pwm_params")->end());
}

TEST(korda_mt_t_tables, general_block_without_alarm_channels)
{
    channel_profile const& prof = ::korda_mt_t::profile.channels;
    korda_mt_t d = rich_config(korda_mt_t_v1_0);
    general g = d.gen();
    // Both channels are set on a copy. The device keeps its own settings, which the unpacked block
    // is compared with below.
    g.set_ack_chan(12);
    g.set_sound_chan(64);
    std::vector<byte_t> b = g.pack(prof, korda_mt_t_v1_0, false);
    ASSERT_EQ(b.size(), 56u);
    EXPECT_EQ(b[11], 0);
    EXPECT_EQ(b[13], 0);
    // Bytes 18 to 21 hold the mask and 22 to 25 the gateway, highest byte first: 0xC0A80101
    // becomes 192, 168, 1, 1.
    EXPECT_EQ((std::vector<byte_t>(b.begin() + 18, b.begin() + 26)),
              (std::vector<byte_t>{255, 255, 0, 0, 192, 168, 1, 1}))
        << "mask and gateway at 1.00";
    // Foreign values go into the two bytes that were packed as zero. Unpacking has to drop them,
    // or the comparison with the device's settings would fail.
    b[11] = 7;
    b[13] = 9;
    general back;
    back.unpack(b, prof, korda_mt_t_v1_0, false);
    EXPECT_TRUE(back == d.gen());
    EXPECT_EQ(back.ack_chan(), 0u);
    EXPECT_EQ(g.pack(prof, korda_mt_t_v1_1, false).size(), 72u);

    // No alarm-duplicating checks; the SNTP server is asked for above 1.00.
    general s = d.gen();
    network_settings n = s.net();
    n.set_use_sntp(true);
    s.set_net(n);
    s.set_sound_chan(60);
    d.set_gen(s);
    d.outs()[5].set_invers(true);
    EXPECT_FALSE(has(records(d, d.gen()), L"Не задан sntp сервер"));
    korda_mt_t newer = rich_config(korda_mt_t_v1_1);
    n = newer.gen().net();
    n.set_sntp_ip(boost::asio::ip::address_v4());
    general s1 = newer.gen();
    s1.set_net(n);
    newer.set_gen(s1);
    EXPECT_TRUE(has(records(newer, newer.gen()), L"Не задан sntp сервер"));
    // The device has a sound channel and an inverted output by now, and validation must still say
    // nothing about duplicating. Searching for part of the text covers differently worded
    // messages.
    for (auto const& t : records(d, d.gen()))
        EXPECT_EQ(t.find(L"дублирующего"), std::wstring::npos) << t;
}

TEST(korda_mt_t_tables, dead_zone_checks_of_every_firmware)
{
    struct {
        float dead;
        bool too_large, too_small;
    } const cases[] = {
        {0.125f, false, true}, // 0.05 % of 250
        {2.5f, false, false},  // 1 %
        {250, false, false},   // the span itself
        {251, true, false},    {0, false, true},
    };
    // The two spaces mark the place where the outer loop's name goes. For the loop itself the name
    // is empty and both spaces remain.
    std::wstring const large = L"Значение Зоны нечувствительности  не должно превышать размах шкалы канала переменной.";
    std::wstring const small = L"Зона нечувствительности  слишком мала ";
    for (auto const& c : cases)
        for (modif::version const& ver : {korda_mt_t_v1_0, korda_mt_t_v1_3}) {
            // Each case gets a new device, so a dead zone from an earlier case cannot affect the
            // result.
            korda_mt_t d = rich_config(ver);
            d.regs()[0].set_dead_space(c.dead);
            strings const r = records(d, d.regs()[0]);
            EXPECT_EQ(has(r, large), c.too_large) << c.dead << " " << ver.str();
            EXPECT_EQ(has(r, small), c.too_small) << c.dead << " " << ver.str();
        }
    // The external loop names itself; a zero span divides nothing.
    korda_mt_t d = rich_config();
    // The second loop runs on this calculated channel, so its span becomes 5 - 5 = 0. A dead zone
    // of 0 must still be reported as too small.
    d.calcs()[0].set_sc(scale(5, 5));
    d.regs()[1].set_dead_space(0);
    strings const r = records(d, d.regs());
    EXPECT_TRUE(has(r, L"Зона нечувствительности внешнего контура слишком мала ")) << r.size();
}

TEST(korda_mt_t_tables, the_rules_of_input_I01)
{
    std::wstring const i01 = L"Канал Вход I01 не существует";
    korda_mt_t d = rich_config(korda_mt_t_v1_0);
    // A trend or a scheme value on channel 0 is refused; a scheme trend's line and a command are not.
    d.trends()[1].set_enabled(true);
    // Trends and scheme elements count channels from zero, so 0 means input I01.
    d.trends()[1].set_chan(0);
    EXPECT_TRUE(has(records(d, d.trends()[1]), i01));
    EXPECT_FALSE(has(records(d, d.trends()[0]), i01));
    d.mschs()[0][0].set_chan(0);
    EXPECT_TRUE(has(records(d, d.mschs()), i01));
    // Put back to a permitted channel, otherwise the check of the scheme trend below would find
    // the record left by this element.
    d.mschs()[0][0].set_chan(1);
    msch_element t;
    t.set_type(msch_element_definition::trend);
    t.set_top(300);
    t.set_width(230);
    t.set_height(120);
    t.tr().chans = {1, 0, 0, 0};
    d.mschs()[0].push_back(t);
    EXPECT_FALSE(has(records(d, d.mschs()), i01));
    d.cmds()[0].set_cs_chan(0);
    EXPECT_FALSE(has(records(d, d.cmds()[0]), i01));
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_chan(0, 0, 1, 0);
    d.outs()[0].set_fml(f, 0);
    EXPECT_FALSE(has(records(d, d.outs()[0]), i01));
    // "Перейти в регулятор" and the fan need no firmware.
    EXPECT_TRUE(records(d, d.cmds()[1]).empty());
    for (auto const& text : records(d, d.mschs()))
        EXPECT_EQ(text.find(L"вентилятора"), std::wstring::npos) << text;
}

TEST(korda_mt_t_tables, scheme_layouts_of_firmware_1_00)
{
    korda_mt_t d = rich_config(korda_mt_t_v1_0);
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);
    korda_mt_t back;
    back.read(ctl);
    // The indexes follow the order in which rich_config() adds the elements: 2 is the stream and 3
    // the fan.
    msch_element const& stream = back.mschs()[0][2];
    EXPECT_TRUE(stream.static_transparent());
    msch_element const& fan = back.mschs()[0][3];
    EXPECT_EQ(fan.bitems()[1].color, 0xFF0000u);
    EXPECT_EQ(fan.bitems()[3].back_color, 0xFFFF00u);
    // The first state's colours stand where the element's own would: the read keeps a new element's.
    EXPECT_EQ(fan.color(), msch_element().color());
    EXPECT_EQ(fan.back(), msch_element().back());
    // Equality holds although the element's own colours do not travel, because rich_config()
    // leaves them at their defaults.
    EXPECT_TRUE(d.mschs()[0][3] == fan);
    // A gauge is square whatever the firmware.
    EXPECT_EQ(d.mschs()[0][1].width(), 100);
    // The gauge is requested with a width of 100 and the common height of 40, so its height has
    // been made to follow the width.
    EXPECT_EQ(d.mschs()[0][1].height(), 100);
}

// A calculated channel's formula travels in this controller's token codes ("P" 61, "W" 63; korda46t's
// are 63 and 65), written and read back through the memory-image of a controller.
TEST(korda_mt_t_tables, formulas_travel_in_the_module_token_codes)
{
    // Digits are coded upwards from 49, so "1" is 50 and "5" is 54. The third field is the text
    // expected after reading, where lower-case letters come back as capitals.
    struct {
        wchar_t const* text;
        bytes codes;
        wchar_t const* back;
    } const cases[] = {
        {L"p1+w2", {61, 50, 44, 63, 51}, L"P1+W2"},
        {L"I2*Ф1", {59, 51, 46, 60, 50}, L"I2*Ф1"},
        {L"k1+z2+b3-0,5", {64, 50, 44, 65, 51, 44, 62, 52, 45, 49, 66, 54}, L"K1+Z2+B3-0,5"},
    };
    for (auto const& c : cases) {
        korda_mt_t d = rich_config(korda_mt_t_v1_3);
        d.calcs()[0].set_formula(calc_formula(c.text));
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // The first calculated channel's address from 1.01 on, the same as in the block table
        // above. It suits the version 1.03 used here; at 1.00 it would be 22488.
        std::size_t const rec = 22504;
        // The length takes two bytes, low byte first, and the codes follow it directly at offset
        // 90. Five codes are stored as 5 and 0.
        EXPECT_EQ(ctl.mem[rec + 88] | ctl.mem[rec + 89] << 8, int(c.codes.size()));
        EXPECT_EQ(bytes(ctl.mem.begin() + rec + 90, ctl.mem.begin() + rec + 90 + long(c.codes.size())), c.codes);
        korda_mt_t back;
        back.read(ctl);
        EXPECT_EQ(back.calcs()[0].formula().text(), c.back);
        EXPECT_NO_THROW(d.verify(ctl));
    }
}

} // namespace tables_test
} // namespace kmtt_test
