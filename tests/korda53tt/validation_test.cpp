// The validation of a КОРДА-53.ТТ 1.00 configuration where its Parts differ from the family's: the
// loops of a cascade, outputs shared between regulators, the valve with two outputs, the older
// general block and the stages.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/channel.hpp"
#include "family53/cyclogram.hpp"
#include "family53/iface_groups.hpp"
#include "family53/general.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace k53tt_test {
namespace validation_test {

namespace {

using record = unit::validator::record;

// A validation record reduced to what the tests compare. The tests below share one path: build a
// device, change it, collect its records with records_of, pick one with find, then compare its
// text, cause, type or source. The text is a copy, but source points into the validated device, so
// it may be compared only while that device lives.
struct found {
    std::wstring text;
    unit const* source;
    int cause;
    record::type_t type;
};

// Validates the whole device, not one unit, so the result also holds records that a test did not
// aim at. Callers select by text or by source and do not rely on the position or the number of all
// records.
std::vector<found> records_of(korda53tt const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<found> out;
    for (record const& r : v)
        out.push_back({r.descr(), r.source(), r.cause(), r.type()});
    // The validator ends with this function; the records go out by value for that reason.
    return out;
}

// A record whose text starts with `text`.
found const* find(std::vector<found> const& all, std::wstring const& text)
{
    // The match is anchored at the start and the first hit wins. "Выход не задан" therefore does
    // not match "Выход+ не задан", while a row may give only the opening words of a long message.
    for (found const& f : all)
        if (f.text.rfind(text, 0) == 0)
            return &f;
    // The pointer returned above leads into the caller's vector, so callers that follow it keep
    // that vector in a variable.
    return nullptr;
}

// A PWM controller: an output board of relays with PWM outputs, no current outputs.
korda53tt pwm_device()
{
    korda53tt d;
    modif m = d.mod();
    m.set_int_outs(1, output_module_definition::relay10);
    d.set_mod(m);
    // The first four relays of the second output board, W2.01 to W2.04, become PWM outputs. Loops
    // below name W2.01 as 109, its channel number counted from one.
    for (unsigned k = 0; k < 4; ++k) {
        d.outs()[1][k].set_enabled(true);
        d.outs()[1][k].set_type(out_type_definition::pwm);
    }
    // Input 01.01, which the loops below take as channel 1, has to be in use, or they would have a
    // missing variable of their own to report.
    d.inps()[0][0].set_enabled(true);
    return d;
}

} // namespace

// This record reads kind "e" back only on a discrete output: the blocking output runs "d" instead.
TEST(korda53tt_validation, formula_kind_e_is_held_by_a_discrete_output_only)
{
    // Both types get the same formula, so the type of the output is the only difference between
    // the refused and the accepted case.
    for (auto type : {out_type_definition::block, out_type_definition::discrete}) {
        korda53tt d = pwm_device();
        // The sixth relay, beyond the four that pwm_device() has already set to PWM.
        output& o = d.outs()[1][5];
        o.set_enabled(true);
        o.set_type(type);
        // The formula is a copy; its kind changes on the output only with set_fml.
        out_formula f = o.fml(0);
        f.set_type(formula_type_definition::e);
        o.set_fml(f, 0);
        auto const all = records_of(d);
        found const* r = find(all, L"Формула включения: вид «г - (или) или (и)» не может храниться");
        if (type == out_type_definition::block) {
            // ASSERT stops the test here when there is no record, since the next lines follow the
            // pointer.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->source, &o);
            EXPECT_EQ(r->type, record::error);
        } else {
            EXPECT_EQ(r, nullptr);
        }
    }
}

// Each row damages a working PWM device in one way and names the record expected for it, with its
// cause and the loop it points at. Further records are allowed, as one change can bring several:
// the valve with no outputs set gives one for plus and one for minus, and two rows look at them
// separately.
TEST(korda53tt_validation, regulator_records)
{
    struct row {
        const char* what;
        std::function<void(korda53tt&)> change;
        std::wstring text;
        int cause;
        record::type_t type;
        // For the external loop of a cascade this is still the main loop's slot: the record comes
        // from slot 0 and its cause carries 0x10000 on top of the field's own number.
        unsigned source; // regulator slot named by the record
    } const rows[] = {
        {"external loop of a cascade",
         [](korda53tt& d) {
             regulator& r = d.regs()[0];
             r.set_enabled(true);
             r.set_casc(true);
             r.set_chan(1);
             r.set_out1(109);
             // Slot 1 is not enabled here. Its fields are checked because slot 0 is a cascade, and
             // the record is expected with cause 0x10003 on slot 0.
             d.regs()[1].set_Umin(120.f);
         },
         L"Umin внешнего контура должно быть в диапазоне [0 .. 100]", 0x10000 + 3, record::error, 0},
        {"variable of the external loop",
         [](korda53tt& d) {
             regulator& r = d.regs()[0];
             r.set_enabled(true);
             r.set_casc(true);
             r.set_chan(1);
             r.set_out1(109);
         },
         L"Переменная внешнего контура не задана", 0x10000 + 2, record::error, 0},
        {"one output for two regulators",
         [](korda53tt& d) {
             // Slots 0 and 2 are the main loops of regulators 1 and 2. Both take W2.01, and the
             // record is expected on the later one, slot 2.
             for (unsigned slot : {0u, 2u}) {
                 d.regs()[slot].set_enabled(true);
                 d.regs()[slot].set_chan(1);
                 d.regs()[slot].set_out1(109);
             }
         },
         L"В поле Выход канал Выход W2.01 уже используется в другом регуляторе", 1, record::error, 2},
        {"valve with two outputs and none set",
         [](korda53tt& d) {
             d.regs()[0].set_enabled(true);
             d.regs()[0].set_chan(1);
             d.regs()[0].set_valve(regulator_valve_definition::diff);
         },
         L"Выход+ не задан", 25, record::error, 0},
        {"valve with two outputs: the minus output",
         [](korda53tt& d) {
             d.regs()[0].set_enabled(true);
             d.regs()[0].set_chan(1);
             d.regs()[0].set_valve(regulator_valve_definition::diff);
         },
         L"Выход- не задан", 26, record::error, 0},
        {"travel time 0",
         [](korda53tt& d) {
             d.regs()[0].set_enabled(true);
             d.regs()[0].set_chan(1);
             d.regs()[0].set_valve(regulator_valve_definition::diff);
             d.regs()[0].set_Tx(regulator::travel(0, false));
         },
         L"Tхода должно быть ненулевым", 32, record::error, 0},
    };
    for (row const& r : rows) {
        // A new device for each row, so changes do not add up. It has to outlive the comparison of
        // source addresses at the end of the loop body.
        korda53tt d = pwm_device();
        r.change(d);
        auto const all = records_of(d);
        found const* f = find(all, r.text);
        // Gathers every text, so that a failure shows what was reported in place of the expected
        // record.
        std::string seen;
        for (found const& x : all)
            seen += utf16_to_utf8(x.text) + " | ";
        ASSERT_NE(f, nullptr) << r.what << ": " << seen;
        EXPECT_EQ(f->cause, r.cause) << r.what;
        EXPECT_EQ(f->type, r.type) << r.what;
        EXPECT_EQ(f->source, &d.regs()[r.source]) << r.what;
    }
    // A valve with two outputs has no single output to miss.
    korda53tt d = pwm_device();
    d.regs()[0].set_enabled(true);
    d.regs()[0].set_chan(1);
    d.regs()[0].set_valve(regulator_valve_definition::diff);
    // The vector is a temporary here, which is enough because the pointer is only compared with
    // null.
    EXPECT_EQ(find(records_of(d), L"Выход не задан"), nullptr);
}

// A cascaded regulator in a bar-graph group, whose four positions have no orientation here: it
// cannot stand last, and a channel after it gives way to its inner loop. The texts name the
// regulator, whose main loop is slot 2k.
TEST(korda53tt_validation, cascaded_regulator_in_a_bar_graph_group)
{
    // In the rows that expect a record the cause is the regulator's position counted from one. At
    // index 1 with a channel after it, the cause is 2 and the text speaks of position 3, where the
    // inner loop takes over; at index 3 both the cause and the text say 4.
    struct row {
        const char* what;
        unsigned slot;
        bool casc;
        unsigned at;   // position of the regulator, from 0
        bool followed; // a channel in the next position
        // Null means that the group must give no record at all; cause and type are then not looked
        // at.
        const wchar_t* text;
        int cause;
        record::type_t type;
    } const rows[] = {
        {"cascade in the last position", 0, true, 3, false,
         L"Регулятор 1 в режиме Каскадный не может быть задан в позиции 4", 4, record::error},
        {"cascade followed by a channel", 0, true, 1, true,
         L"В позиции 3 будет отображаться внутренний контур Регулятора 1", 2, record::warning},
        {"regulator 2 in the last position", 2, true, 3, false,
         L"Регулятор 2 в режиме Каскадный не может быть задан в позиции 4", 4, record::error},
        {"regulator 2 followed by a channel", 2, true, 0, true,
         L"В позиции 2 будет отображаться внутренний контур Регулятора 2", 1, record::warning},
        {"cascade before an empty position", 0, true, 1, false, nullptr, 0, record::warning},
        {"single loop in the last position", 0, false, 3, false, nullptr, 0, record::warning},
        {"single loop followed by a channel", 0, false, 0, true, nullptr, 0, record::warning},
    };
    for (row const& r : rows) {
        korda53tt d = pwm_device();
        regulator& reg = d.regs()[r.slot];
        reg.set_enabled(true);
        // A cascade without a variable for its external loop gives records of its own, which is
        // why only those of the group are gathered below.
        reg.set_casc(r.casc);
        reg.set_chan(1);
        reg.set_out1(109);
        d.ifaces().bar_screens.resize(1);
        bar_group& g = d.ifaces().bar_screens[0];
        g.set_pos(L"Печь");
        // The group holds channel numbers counted from one, hence the added 1: loop slot 2 has
        // number 156 and is stored as 157.
        g[r.at] = unsigned(channel::as_reg(r.slot).number() + 1);
        if (r.followed)
            g[r.at + 1] = 1;
        // The channel after the regulator goes to index at + 1, so a followed row must keep its
        // regulator before the last of the four positions; those above stand at 0 or 1.
        auto const all = records_of(d);
        std::string seen;
        for (found const& x : all)
            if (x.source == &g)
                seen += utf16_to_utf8(x.text) + " | ";
        if (!r.text) {
            EXPECT_EQ(seen, "") << r.what;
            continue;
        }
        found const* f = find(all, r.text);
        ASSERT_NE(f, nullptr) << r.what << ": " << seen;
        EXPECT_EQ(f->source, &g) << r.what;
        EXPECT_EQ(f->cause, r.cause) << r.what;
        EXPECT_EQ(f->type, r.type) << r.what;
    }
}

// Checks the text and the cause only, not the source. Several rows put the wrong value in a part
// that is out of use, to hold that it is reported all the same.
TEST(korda53tt_validation, general_and_stage_records)
{
    struct row {
        const char* what;
        std::function<void(korda53tt&)> change;
        std::wstring text;
        int cause;
    } const rows[] = {
        {"network number",
         [](korda53tt& d) {
             general g = d.gen();
             protocol::params port = g.net_params();
             port.set_addr(32);
             g.set_net_params(port);
             d.set_gen(g);
         },
         L"Значение сетевого номера", 1},
        {"backlight delay",
         [](korda53tt& d) {
             general g = d.gen();
             g.set_light_delay(1276);
             d.set_gen(g);
         },
         L"Время отключения подсветки индикатора", 4},
        {"stage of no length",
         [](korda53tt& d) {
             d.cycle().set_enabled(true);
             d.cycle()[0].set_enabled(true);
             d.cycle()[0].set_infinite(false);
             d.cycle()[0].set_length({0, 0, 0});
         },
         L"Длительность стадии должна быть в диапазоне от", 1},
        {"map target beyond 100",
         [](korda53tt& d) {
             d.regs()[0].set_enabled(true);
             d.cycle().set_enabled(true);
             cyclogram::stage& s = d.cycle()[0];
             s.set_enabled(true);
             // The maps are taken as a copy and put back with set_maps; without that call the
             // stage keeps its old ones.
             auto maps = s.maps();
             maps[0].set_chan(155);
             maps[0].set_mode(reg_mode_definition::hand);
             maps[0].set_has_target(true);
             // The cause follows the map's index: 51 for the first map and 53 for the third, as
             // the row with maps[2] below expects.
             maps[0].set_target(120.f);
             s.set_maps(maps);
         },
         L"Параметр 1: значение регулятора", 51},
        {"map target past its word, in a mode other than Р and А",
         [](korda53tt& d) {
             d.regs()[0].set_enabled(true);
             d.cycle().set_enabled(true);
             cyclogram::stage& s = d.cycle()[0];
             s.set_enabled(true);
             auto maps = s.maps();
             maps[0].set_chan(155);
             // With no mode chosen the target is still checked, so the range does not depend on
             // the loop's mode being one that uses it.
             maps[0].set_mode(reg_mode_definition::none);
             maps[0].set_has_target(true);
             maps[0].set_target(700.f);
             s.set_maps(maps);
         },
         L"Параметр 1: значение регулятора", 51},
        {"map target below its word, on a disabled stage",
         [](korda53tt& d) {
             d.cycle().set_enabled(true);
             cyclogram::stage& s = d.cycle()[1];
             // The stage is off and its target is still expected to be named.
             s.set_enabled(false);
             auto maps = s.maps();
             maps[2].set_chan(155);
             maps[2].set_mode(reg_mode_definition::hand);
             maps[2].set_has_target(true);
             maps[2].set_target(-1.f);
             s.set_maps(maps);
         },
         L"Параметр 3: значение регулятора", 53},
        {"stage start past its hours, in a cyclogram out of use",
         [](korda53tt& d) {
             // The whole cyclogram is off, yet hour 64 of the start is expected in the text with
             // its value.
             d.cycle().set_enabled(false);
             d.cycle()[0].set_start({64, 0, 0});
         },
         L"Значение поля \"Время запуска (часы)\" (64)", cyclogram::stage::START_CAUSE},
    };
    for (row const& r : rows) {
        // A plain new device is enough here, as no row needs the PWM board.
        korda53tt d;
        r.change(d);
        auto const all = records_of(d);
        found const* f = find(all, r.text);
        std::string seen;
        for (found const& x : all)
            seen += utf16_to_utf8(x.text) + " | ";
        ASSERT_NE(f, nullptr) << r.what << ": " << seen;
        EXPECT_EQ(f->cause, r.cause) << r.what;
    }
    // A new configuration has no time-synchronisation setting to check.
    for (found const& f : records_of(korda53tt()))
        EXPECT_EQ(f.text.find(L"синхронизации"), std::wstring::npos) << utf16_to_utf8(f.text);
}

// An analog output repeats a channel of the configuration: one whose board is taken or made of
// fewer inputs is named as gone, one switched off is warned of, and one out of use names nothing.
TEST(korda53tt_validation, an_analog_output_on_an_input_gone_or_switched_off_is_named)
{
    // Rows with a null text expect no record from the analog output; their type is a filler.
    struct row {
        const char* what;
        std::function<void(korda53tt&)> change;
        const wchar_t* text;
        record::type_t type;
    };
    const row rows[] = {
        {"the board taken",
         [](korda53tt& d) {
             modif m = d.mod();
             m.set_int_inps(0, input_module_definition::none);
             d.set_mod(m);
         },
         L"Вход 01.12 не существует", record::error},
        {"a board of eight inputs",
         [](korda53tt& d) {
             modif m = d.mod();
             // The board is still there but ends at its eighth input, so index 11 is gone just as
             // if the board had been taken.
             m.set_int_inps(0, input_module_definition::tc8);
             d.set_mod(m);
         },
         L"Вход 01.12 не существует", record::error},
        {"the input switched off", [](korda53tt& d) { d.inps()[0][11].set_enabled(false); }, L"Вход 01.12 отключен",
         record::warning},
        {"the input in use", [](korda53tt&) {}, nullptr, record::warning},
        {"the output out of use, its board taken",
         [](korda53tt& d) {
             // The output is switched off as well as losing its input, which shows that the
             // missing channel alone does not bring a record.
             d.outs().aout(0)[2].set_enabled(false);
             modif m = d.mod();
             m.set_int_inps(0, input_module_definition::none);
             d.set_mod(m);
         },
         nullptr, record::warning},
    };
    for (row const& r : rows) {
        korda53tt d = rich_config();
        // The input is enabled explicitly, so only the row's own change can put it out of use.
        d.inps()[0][11].set_enabled(true);
        d.outs().aout(0)[2].set_chan(unsigned(channel::as_inp(0, 11).number()));
        r.change(d);
        // Taken after the change and compared by address: the rich configuration may give records
        // from other units, and only those of this output count.
        analog_output const& a = d.outs().aout(0)[2];
        std::vector<found> own;
        for (found const& f : records_of(d))
            if (f.source == &a)
                own.push_back(f);
        if (!r.text) {
            // The message is built only on failure, that is when the vector holds something, so
            // front() is not called on an empty one.
            EXPECT_TRUE(own.empty()) << r.what << ": " << utf16_to_utf8(own.front().text);
            continue;
        }
        // Exactly one record, and below its whole text is compared, not just its beginning.
        ASSERT_EQ(own.size(), 1u) << r.what;
        EXPECT_EQ(own.front().text, r.text) << r.what;
        EXPECT_EQ(own.front().type, r.type) << r.what;
    }
}

} // namespace validation_test
} // namespace k53tt_test
