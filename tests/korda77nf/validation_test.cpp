// Validation of the valve outputs and the general settings: each record's text and the cause that
// leads to its field, from the device's own validation.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace validation_test {

namespace {

using ost = ::korda77nf::out_single_term_definition;
using wm = ::korda77nf::work_mode_definition;
using test_doubles::records;

// Twelve inputs, all enabled but input 3; output 1 enabled with both switches and its alarm.
korda77nf fixture(bool electric = true)
{
    korda77nf d;
    d.set_mod(modif_of(version::v1_9, 1, 0, electric));
    // The setters take input numbers counted from 1, with 0 for unset, while inps() is indexed
    // from 0. Index 2 is therefore the input that the rows call 3: naming 3 gives "неактивный
    // вход", and naming 13 or more gives "не существует".
    for (unsigned i = 0; i < 12; ++i)
        d.inps()[i].set_enabled(i != 2);
    output& o = d.outs()[0];
    o.set_enabled(true);
    // Inputs 1, 2 and 4 are enabled and distinct, so the untouched fixture yields no records and a
    // row's expected list holds just what its own change causes.
    o.set_term_open(1);
    o.set_term_close(2);
    o.set_error(4);
    return d;
}

using change = void (*)(korda77nf&);

struct row {
    char const* what;
    // A captureless lambda converts to this function pointer, so a row works through the device it
    // is given and cannot capture state of the test.
    change apply;
    // A string is the severity, the cause and the text. The leading 1 is not the output's number:
    // the records of the input delays begin with 1 as well, and the rich configuration's warning
    // begins with 0.
    std::vector<std::string> expected;
};

TEST(nf_validation, records_of_the_outputs)
{
    row const rows[] = {
        {"valid", [](korda77nf&) {}, {}},
        {"local open",
         [](korda77nf& d) { d.outs()[0].set_local_open(3); },
         {"1 4 Режим местный->Открыть клапан: неактивный вход"}},
        {"local close beyond the inputs in use",
         [](korda77nf& d) { d.outs()[0].set_local_close(13); },
         {"1 3 Режим местный->Закрыть клапан: Вход 13 не существует"}},
        {"local stop",
         [](korda77nf& d) { d.outs()[0].set_local_stop(3); },
         {"1 5 Режим местный->Стоп: неактивный вход"}},
        {"a reference no byte holds",
         [](korda77nf& d) { d.outs()[0].set_error(257); },
         {"1 9 Авария: Вход 257 не существует"}},
        {"automatic open and close",
         [](korda77nf& d) {
             // The two references are judged separately: 3 exists but is disabled, 40 lies past
             // the twelve inputs in use. The records come in the order of their causes, 7 before
             // 8.
             d.outs()[0].set_auto_open(3);
             d.outs()[0].set_auto_close(40);
         },
         {"1 7 Режим автоматический->Открыть клапан: неактивный вход",
          "1 8 Режим автоматический->Закрыть клапан: Вход 40 не существует"}},
        {"control channel",
         [](korda77nf& d) {
             d.outs()[0].set_auto_single_chan(true);
             d.outs()[0].set_auto_chan(3);
             // Input 3 is disabled here too, yet no record of cause 7 is expected: with the single
             // control channel on, the separate opening input is not judged.
             d.outs()[0].set_auto_open(3);
         },
         {"1 6 Режим автоматический->Канал управления: неактивный вход"}},
        {"control channel of the combined scenario",
         [](korda77nf& d) {
             // The general settings are changed in a copy that takes effect at set_gen. Under the
             // combined scenario the same reference to input 3 that gave cause 6 above gives no
             // record.
             general g = d.gen();
             g.set_scen(::korda77nf::scen_type_definition::combined);
             d.set_gen(g);
             d.outs()[0].set_auto_single_chan(true);
             d.outs()[0].set_auto_chan(3);
         },
         {}},
        {"automatic inputs under interface control",
         [](korda77nf& d) {
             general g = d.gen();
             g.set_ctrl_enabled(true);
             d.set_gen(g);
             // Without interface control this reference gives cause 7, as in the row of automatic
             // open and close.
             d.outs()[0].set_auto_open(3);
         },
         {}},
        {"switches equal",
         [](korda77nf& d) {
             // One mistake breaks two rules: the pair must differ (cause 10), and input 5, already
             // taken by the opening switch, is reported as in use on the closing one (cause 1).
             d.outs()[0].set_term_open(5);
             d.outs()[0].set_term_close(5);
         },
         {"1 10 Концевики открытия и закрытия совпадают", "1 1 Концевик закрытия уже используется"}},
        {"one switch of two",
         [](korda77nf& d) { d.outs()[0].set_term_close(0); },
         {"1 10 Концевики открытия и закрытия должны быть оба заданы или не заданы"}},
        {"squeeze without alarm",
         [](korda77nf& d) {
             d.outs()[0].set_squeez_close(true);
             // The alarm has to be cleared explicitly, because the fixture sets it to input 4 and
             // a squeeze with an alarm would pass.
             d.outs()[0].set_error(0);
         },
         {"1 9 Для Концевика с дожатием должно быть задано поле Авария"}},
        {"single opening switch unset",
         [](korda77nf& d) {
             // With a single switch the rule that both must be set or unset does not apply: the
             // closing switch stays at 2, and the one record is for the missing opening switch.
             d.outs()[0].set_single_term(ost::opened);
             d.outs()[0].set_term_open(0);
         },
         {"1 2 Концевик открытия не задан"}},
        {"single closing switch unset",
         [](korda77nf& d) {
             d.outs()[0].set_single_term(ost::closed);
             d.outs()[0].set_term_close(0);
         },
         {"1 1 Концевик закрытия не задан"}},
        {"switch of a disabled input",
         [](korda77nf& d) { d.outs()[0].set_term_open(3); },
         {"1 2 Концевик открытия: неактивный вход"}},
        {"an opening switch used twice",
         [](korda77nf& d) {
             // Outputs 1 and 4 both open on input 1, which gives one record, not two. Output 5
             // names the same input but is not enabled by the row, so it adds nothing.
             d.outs()[3].set_enabled(true);
             d.outs()[3].set_term_open(1);
             d.outs()[3].set_term_close(6);
             d.outs()[4].set_term_open(1);
         },
         {"1 2 Концевик открытия уже используется"}},
        {"a closing switch that opens another valve",
         [](korda77nf& d) {
             // Switches are compared across roles: input 1 opens output 1 and closes output 6.
             // Input 7 is enabled and used by no other output, so the opening switch stays out of
             // the result.
             d.outs()[5].set_enabled(true);
             d.outs()[5].set_term_open(7);
             d.outs()[5].set_term_close(1);
         },
         {"1 1 Концевик закрытия уже используется"}},
        {"a disabled output", [](korda77nf& d) { d.outs()[0].set_enabled(false); }, {}},
        {"a waiting time no byte holds",
         [](korda77nf& d) { d.outs()[0].set_delay_alarm(256); },
         {"1 11 Значение \"Время ожидания срабатывания, с\" должно быть от 1 до 255"}},
        {"the longest waiting time", [](korda77nf& d) { d.outs()[0].set_delay_alarm(255); }, {}},
        // A firmware's record without the place: written as another setting.
        {"a single switch before the firmware that has it",
         [](korda77nf& d) {
             d.set_mod(modif_of(version::v1_4, 1, 0));
             d.outs()[0].set_single_term(ost::opened);
         },
         {"1 10 Один концевик не поддерживается версией ПО " + utf8(version::v1_4.str())}},
        {"a single switch from the firmware that has it",
         [](korda77nf& d) {
             // 1.5 is the first version that accepts the setting; the row before pins the refusal
             // at 1.4.
             d.set_mod(modif_of(version::v1_5, 1, 0));
             d.outs()[0].set_single_term(ost::opened);
         },
         {}},
        {"a squeeze before the firmware that has it",
         [](korda77nf& d) {
             // The alarm stays at input 4, so the record of cause 9 can come from the version
             // alone and not from a squeeze without alarm.
             d.set_mod(modif_of(version::v1_6, 1, 0));
             d.outs()[0].set_squeez_open(true);
         },
         {"1 9 Концевик с дожатием не поддерживается версией ПО " + utf8(version::v1_6.str())}},
    };
    for (row const& r : rows) {
        // A fresh fixture for each row keeps one row's change, including a replaced modification,
        // out of the next.
        korda77nf d = fixture();
        r.apply(d);
        EXPECT_EQ(records(d), r.expected) << r.what;
    }
    korda77nf pneumo = fixture(false);
    // The same reference on the electric fixture gives cause 5 in the row "local stop".
    pneumo.outs()[0].set_local_stop(3);
    EXPECT_EQ(records(pneumo), std::vector<std::string>{}) << "no stop input for pneumatic valves";
}

// An input's delays are numbers of the general settings' four steps, two bits each in its record:
// one past them is refused on every input in use, enabled or not, and the last step passes.
TEST(nf_validation, delays_past_their_two_bits_are_refused_on_every_input_in_use)
{
    // Input 1 is enabled and input 3 is not, so the rows cover both states. Index 12 is the
    // thirteenth input, one past the twelve in use, where even 32767 gives no record.
    row const rows[] = {
        {"the last steps",
         [](korda77nf& d) {
             d.inps()[0].set_del_on(3);
             d.inps()[2].set_del_off(3);
         },
         {}},
        {"an on delay past its bits",
         [](korda77nf& d) { d.inps()[0].set_del_on(4); },
         {"1 0 Значение поля \"Задержка включения\" (4) должно быть в диапазоне [0 .. 3]"}},
        {"an off delay of a disabled input",
         [](korda77nf& d) { d.inps()[2].set_del_off(32767); },
         {"1 1 Значение поля \"Задержка отключения\" (32767) должно быть в диапазоне [0 .. 3]"}},
        {"an input past those in use", [](korda77nf& d) { d.inps()[12].set_del_off(32767); }, {}},
    };
    for (row const& r : rows) {
        korda77nf d = fixture();
        r.apply(d);
        EXPECT_EQ(records(d), r.expected) << r.what;
    }
}

TEST(nf_validation, the_records_name_their_outputs)
{
    korda77nf d = fixture();
    d.outs()[3].set_enabled(true);
    // Input 3 is disabled and gives the single record; input 5 is enabled and free, so the closing
    // switch adds none.
    d.outs()[3].set_term_open(3);
    d.outs()[3].set_term_close(5);
    unit::validator v(d);
    d.validate(v);
    // The assertion ends the test on a wrong count, before begin() is dereferenced on what could
    // be an empty list.
    ASSERT_EQ(v.size(), 1u);
    // The source is compared by address, so the validator has to run on this very device and not
    // on a copy.
    EXPECT_EQ(v.begin()->source(), &d.outs()[3]);
    // The rich configuration's electric actuator holds no wait on its second output: a warning.
    EXPECT_EQ(records(rich_config()),
              std::vector<std::string>{"0 11 Значение \"Время ожидания срабатывания, с\" должно быть от 1 до 255"});
}

TEST(nf_validation, records_of_the_general_settings)
{
    struct general_row {
        unsigned addr, sound;
        std::uint32_t local_chan;
        std::vector<std::string> expected;
    };
    // The rows sit on the edges: addresses 1 and 31 pass, 0 and 32 do not; a sound time of 255
    // passes, 256 does not; local channel 12 is the last input and 13 is missing. A sound time or
    // channel of 0 gives no record.
    for (general_row const& r : {general_row{1, 0, 0, {}}, general_row{31, 255, 12, {}},
                                 general_row{0, 0, 0, {"1 1 Значение сетевого номера должно быть в диапазоне [1..31]"}},
                                 general_row{32,
                                             256,
                                             0,
                                             {"1 1 Значение сетевого номера должно быть в диапазоне [1..31]",
                                              "1 2 Значение \"Продолжительность, с\" должно быть от 1 до 255"}},
                                 general_row{16, 0, 13, {"1 3 Режим Местный->Включение: нет входа 13"}}}) {
        korda77nf d = fixture();
        general g = d.gen();
        protocol::params p = g.net_params();
        p.set_addr((unsigned char)r.addr);
        // The address sits two copies deep: the parameters go back into the general settings here,
        // and those into the device at set_gen. Without either step the device would keep its old
        // address.
        g.set_net_params(p);
        g.set_sound_time(r.sound);
        g.set_mode_chan(wm::local, r.local_chan);
        d.set_gen(g);
        EXPECT_EQ(records(d), r.expected) << r.addr;
    }
    // The additional number has three bits.
    for (unsigned n : {7u, 8u}) {
        korda77nf d = fixture();
        general g = d.gen();
        g.set_korda83_num(std::uint8_t(n));
        d.set_gen(g);
        EXPECT_EQ(records(d),
                  n <= 7 ? std::vector<std::string>{}
                         : std::vector<std::string>{"1 6 Значение \"Дополнительный номер\" должно быть от 0 до 7"})
            << n;
    }
}

} // namespace

} // namespace validation_test
} // namespace nf_test
