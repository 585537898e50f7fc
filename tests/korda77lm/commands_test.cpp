// The 200 commands: their 44-byte records at 37900 with the lamp actions, documents, verify and
// validation.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace k77lm_test {
namespace commands_test {

namespace {

using ev = cmd_event_type_definition;
using scr = cmd_detail_scr_definition;
using inp = cmd_detail_inp_definition;
using out = cmd_detail_out_definition;
using cycl = cmd_detail_cycl_definition;

// Packs into a zero-filled buffer of exactly RECORD_SIZE bytes, so a byte that pack leaves alone
// shows as zero. The tests below compare the result both with hand-written records and with the
// controller's memory.
bytes record_of(command const& c)
{
    bytes r(command::RECORD_SIZE, 0);
    c.pack(r.data(), unsigned(r.size()));
    return r;
}

// The record with `set` bytes over a fresh command's.
bytes fresh_with(std::vector<std::pair<unsigned, unsigned char>> const& set)
{
    // A fresh command is not all zeros: its 16 name bytes are spaces, and byte 41 is 0x7F, all
    // seven days set with the timed bit 0x80 clear.
    bytes r(command::RECORD_SIZE, 0);
    for (unsigned i = 0; i < 16; ++i)
        r[i] = ' ';
    r[41] = 0x7F;
    // Applied after the defaults, so an entry may replace a name byte or the days byte. The
    // positions are not range-checked and must stay below RECORD_SIZE.
    for (auto const& [at, v] : set)
        r[at] = v;
    return r;
}

// The lamp is an index from 0, stored as it is in byte 22, while the validator's texts count from
// 1: index 1 is reported as "Лампа 02". Index 24 is the sound.
command lamp_command(unsigned lamp, cmd_lamp_prior_definition::value_type prior)
{
    command c;
    c.set_event_type(ev::lamp);
    // Lamps take their action from the same enumeration as the outputs; invert becomes 2 in byte
    // 21.
    c.set_detail_lamp_type(out::invert);
    c.set_ev_num(lamp);
    c.set_lamp_prior(prior);
    return c;
}

// For a scheme the number 0 means that none is chosen, while the alarm panel accepts 0 and nothing
// else; the validation rows below rely on this.
command screen_command(scr::value_type screen, unsigned n)
{
    command c;
    c.set_event_type(ev::screen);
    c.set_detail_scr_type(screen);
    c.set_ev_num(n);
    return c;
}

// The stage is an index from 0, so 19 is the last of the twenty and 20 is already out of range.
command stage_command(cycl::value_type action, unsigned n)
{
    command c;
    c.set_event_type(ev::cycle);
    c.set_detail_cycl_type(action);
    c.set_ev_num(n);
    return c;
}

// Command i of the device becomes c.
void put(korda77lm& d, unsigned i, command c)
{
    // The command is taken by value, so the caller's copy keeps its own number and one command can
    // be put into several slots or devices.
    c.set_num(i);
    d.cmds()[i] = c;
}

TEST(korda77lm_commands, records_by_action)
{
    // Sets nearly every field that does not depend on the action, each to a value of its own, so
    // that two fields swapped in the record would show up in the comparison.
    command timed;
    timed.set_enabled(true);
    timed.set_event_arch(true);
    timed.set_startup(true);
    timed.set_pos(L"Пуск");
    timed.set_timed(true);
    timed.set_start({13, 45, 30});
    timed.set_days(std::bitset<7>(0x15));
    timed.set_next_cmd(7);
    timed.set_delay(0.25f);
    timed.set_cause_type(cmd_cause_type_definition::chanoff);
    timed.set_cs_chan(300);
    timed.set_lim(1, true);
    timed.set_lim(7, true);
    timed.set_break(true);

    command input;
    input.set_event_type(ev::input);
    input.set_detail_inp_type(inp::limoff);
    input.set_ev_num(99);
    input.set_inp_lim(limit_definition::HH);
    // The delay is stored in tenths of a second as two bytes: 6553.5 gives 65535, so bytes 30 and
    // 31 are both 0xFF, the largest delay the record can hold.
    input.set_delay(6553.5f);

    // A discrete cause channel carries its switching-on in bit 0, whatever the LL set point says.
    command dsc;
    // Limits 0 and 3 are both set but the channel condition is off, so byte 34 is 0x08 and not
    // 0x09.
    dsc.set_dsc(true);
    dsc.set_chan_on(false);
    dsc.set_lim(0, true);
    dsc.set_lim(3, true);

    command output;
    output.set_event_type(ev::output);
    output.set_detail_out_type(out::freeoff);
    output.set_ev_num(47);

    struct row {
        char const* what;
        command c;
        bytes want;
    };
    // Worked values for "timed": a delay of 0.25 is 2.5 tenths and is rounded up to 3; channel 300
    // goes low byte first as 0x2C, 0x01; limits 1 and 7 give 0x82; days 0x15 with the timed bit
    // give 0x95. In the rows by action, byte 20 is the action, 21 its detail and 22 the target.
    // Byte 24 serves two actions: the limit for an input, the priority counted from 0 for a lamp.
    row const rows[] = {
        {"fresh", command(), fresh_with({})},
        {"timed", timed,
         // The controller's letters: "у" and "с" as the Latin ones.
         fresh_with({{0, 0xCF},
                     {1, 'y'},
                     {2, 'c'},
                     {3, 0xEA},
                     {30, 3},
                     {32, 300 & 0xFF},
                     {33, 300 >> 8},
                     {34, 0x82},
                     {35, 1},
                     {36, 2},
                     {37, 7},
                     {38, 13},
                     {39, 45},
                     {40, 30},
                     {41, 0x95},
                     {42, 7}})},
        {"input", input, fresh_with({{20, 1}, {21, 3}, {22, 99}, {24, 5}, {30, 0xFF}, {31, 0xFF}})},
        {"discrete cause", dsc, fresh_with({{34, 0x08}})},
        {"output", output, fresh_with({{20, 2}, {21, 4}, {22, 47}})},
        {"lamp", lamp_command(24, cmd_lamp_prior_definition::prior_3),
         fresh_with({{20, 3}, {21, 2}, {22, 24}, {24, 2}})},
        {"alarm panel", screen_command(scr::toalarm, 0), fresh_with({{20, 4}, {21, 1}})},
        {"scheme", screen_command(scr::tomnemo, 5), fresh_with({{20, 4}, {22, 5}})},
        {"stage", stage_command(cycl::pause_off, 19), fresh_with({{20, 5}, {21, 3}, {22, 19}})},
    };
    // Each row is checked in both directions: command to bytes, bytes to command, and the unpacked
    // command to bytes again.
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(record_of(r.c), r.want);
        command back;
        // The record has no byte that says the cause is discrete, so the flag has to be set before
        // unpack, which could not otherwise tell how to read bit 0 of byte 34.
        back.set_dsc(r.c.is_dsc());
        back.unpack(r.want.data(), unsigned(r.want.size()));
        // Compared with held() and not with the command itself, because the record loses detail: a
        // delay of 0.25 cannot come back from a stored 3.
        EXPECT_TRUE(back == r.c.held());
        EXPECT_EQ(record_of(back), r.want);
    }

    // Unpacking the discrete cause's record clears LL too; unknown actions and screens become the first rows.
    command back;
    // This time the flag is not set on the receiving command, so bit 0 is read as the plain LL
    // limit. It is clear although the source command had LL set.
    bytes r = record_of(dsc);
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_FALSE(back.lim(0).is_enabled());
    EXPECT_TRUE(back.lim(3).is_enabled());
    // Actions run from 0 to 5, so 6 is the first unknown one; it must fall back to none instead of
    // leaving a value outside the table.
    r = fresh_with({{20, 6}, {21, 9}});
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_EQ(back.event_type().value(), ev::none);
    // Screens have only the values 0 and 1, so 2 falls back to the scheme.
    r = fresh_with({{20, 4}, {21, 2}});
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_EQ(back.detail_scr_type().value(), scr::tomnemo);
}

// The order of these rows matters as much as their words: a row's position is the number stored in
// the record, for example lamp is row 3 and byte 20 is 3. The tags are what documents store, so
// renaming one would make saved documents unreadable.
TEST(korda77lm_commands, the_module_s_tables)
{
    // Takes the pair of iterators that all() returns and joins each row's tag and title with a
    // space, so one comparison covers content, order and count.
    auto titles = [](auto range) {
        std::vector<std::string> out;
        for (auto p = range.first; p != range.second; ++p)
            out.push_back(utf8(p->record.tag) + " " + utf8(p->record.title));
        return out;
    };
    EXPECT_EQ(titles(ev::all()), (std::vector<std::string>{"none Нет", "input Канал", "output Выход", "lamp Лампа/Звук",
                                                           "screen Интерфейс", "cycle Циклограмма"}));
    EXPECT_EQ(titles(scr::all()),
              (std::vector<std::string>{"tomnemo Перейти в мнемосхему", "toalarm Перейти в панель сигнализации"}));
    EXPECT_EQ(titles(inp::all()),
              (std::vector<std::string>{"outson Включить в логику выходов", "outsoff Исключить из логики выходов",
                                        "limon Включить уставку", "limoff Отключить уставку"}));
    EXPECT_EQ(titles(cmd_lamp_prior_definition::all()),
              (std::vector<std::string>{"prior_1 I приоритет", "prior_2 II приоритет", "prior_3 III приоритет"}));
}

TEST(korda77lm_commands, a_command_s_document)
{
    korda77lm d;
    put(d, 3, lamp_command(24, cmd_lamp_prior_definition::prior_2));
    d.cmds()[3].set_enabled(true);
    std::string const text = document(d);
    // Command 3's keys: no value or regulator keys.
    std::size_t at = text.find("<commands>");
    // The space after "<command" keeps the enclosing "<commands>" from matching. Four hits lead to
    // the fourth element, which is command 3.
    for (int i = 0; i < 4; ++i)
        at = text.find("<command ", at + 1);
    // Cuts out the start tag only, up to its first ">", so child elements such as the limits are
    // left out.
    std::string const one = text.substr(at, text.find('>', at) - at);
    EXPECT_NE(one.find("event_type=\"lamp\" "), std::string::npos);
    EXPECT_NE(one.find("detail_lamp_type=\"invert\" lamp_prior=\"prior_2\" ev_num=\"24\""), std::string::npos);
    std::vector<std::string> keys;
    // The first key follows a plain space, so one character is skipped; each later key follows a
    // closing quote and a space, so two are skipped. Spaces inside a value are therefore not taken
    // for separators.
    for (auto p = one.find(' '); p != std::string::npos; p = one.find("\" ", p + 1))
        keys.push_back(one.substr(p + (one[p] == ' ' ? 1 : 2), one.find('=', p) - p - (one[p] == ' ' ? 1 : 2)));
    // All five detail keys are written whatever the action is, and their order is fixed, since
    // documents are compared as text.
    EXPECT_EQ(keys, (std::vector<std::string>{"is_enabled",
                                              "pos",
                                              "event_arch",
                                              "delay",
                                              "next_cmd",
                                              "startup_run",
                                              "is_timed",
                                              "start",
                                              "days",
                                              "cause_type",
                                              "cs_chan",
                                              "chan_on",
                                              "discr",
                                              "break",
                                              "event_type",
                                              "detail_inp_type",
                                              "detail_out_type",
                                              "detail_scr_type",
                                              "detail_cycl_type",
                                              "detail_lamp_type",
                                              "lamp_prior",
                                              "ev_num",
                                              "inp_lim"}));
    EXPECT_NE(text.find("<limits>\n        <LL enabled=", at), std::string::npos);
    korda77lm back;
    load_document(back, text);
    EXPECT_TRUE(back.cmds() == d.cmds());
    EXPECT_EQ(back.cmds()[3].lamp_prior().value(), cmd_lamp_prior_definition::prior_2);
    EXPECT_EQ(document(back), text);
}

// The whole table goes out in a single write of 200 * 44 = 8800 bytes. The first and last slots
// are checked in memory, the last one at 37900 + 8756 = 46656.
TEST(korda77lm_commands, written_at_37900_and_verified)
{
    korda77lm d;
    put(d, 0, lamp_command(3, cmd_lamp_prior_definition::prior_1));
    d.cmds()[0].set_enabled(true);
    d.cmds()[199].set_pos(L"Последняя");
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.cmds().write(ctl);
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 37900 8800"), 1);
    EXPECT_EQ(mem(ctl, 37900, 44), record_of(d.cmds()[0]));
    EXPECT_EQ(mem(ctl, 37900 + 199 * 44, 44), record_of(d.cmds()[199]));
    korda77lm back;
    // The controller is attached to the device whose commands are exchanged, so it is switched
    // before the read and back again before the verify.
    ctl.set_dev(&back);
    back.cmds().read(ctl);
    EXPECT_TRUE(back.cmds()[0] == d.cmds()[0]);
    ctl.set_dev(&d);
    EXPECT_NO_THROW(d.cmds().verify(ctl));

    // Two disabled commands never differ; the delay the record keeps does.
    korda77lm other = d;
    // Slot 5 is disabled on both sides, so its changed name is not compared. Slot 0 is enabled,
    // and there a single differing field is enough to fail.
    other.cmds()[5].set_pos(L"Иначе");
    ctl.set_dev(&other);
    EXPECT_NO_THROW(other.cmds().verify(ctl));
    other.cmds()[0].set_delay(9);
    EXPECT_EQ(error_of([&] { other.cmds().verify(ctl); }), "Команды: ошибка верификации. Команда с001 не совпадает");
    // The delay is put back first, so that the second failure can come from the priority alone.
    other.cmds()[0].set_delay(d.cmds()[0].delay());
    other.cmds()[0].set_lamp_prior(cmd_lamp_prior_definition::prior_3);
    EXPECT_EQ(error_of([&] { other.cmds().verify(ctl); }), "Команды: ошибка верификации. Команда с001 не совпадает");
}

TEST(korda77lm_commands, validation_by_action)
{
    korda77lm d;
    // The lamp rows below depend on this setup: lamp 0 is active with only its first priority on,
    // lamp 1 is left at its defaults, and the sound at index 24 is off.
    lamps& l = d.lmps();
    l[0].set_enabled(true);
    l[0].set_fenabled(0, true);
    l[0].set_fenabled(1, false);
    l[24].set_enabled(false);
    d.cycle()[2].set_enabled(false);
    struct row {
        char const* what;
        command c;
        std::vector<std::string> want;
    };
    auto loop = [] {
        command c;
        // Next commands are numbered from 1, so 1 placed in slot 0 names the command itself, the
        // shortest possible loop.
        c.set_next_cmd(1);
        return c;
    };
    // Its target is left at the default, output 0, which is inactive; the row therefore expects
    // two records, the unset field first and the inactive W1.01 second.
    command output;
    output.set_event_type(ev::output);
    // Each expected string is the record's type, its cause and its text. In these rows type 1 goes
    // with a lamp or stage number beyond the last one, type 0 with the other findings, and the
    // cause stays the same for rows about the same field.
    row const rows[] = {
        {"loop", loop(), {"0 2  Значение поля \"Следующая команда\" создает бесконечный цикл"}},
        {"no such lamp", lamp_command(25, cmd_lamp_prior_definition::prior_1), {"1 9 Лампа 26 не существует"}},
        {"inactive lamp", lamp_command(1, cmd_lamp_prior_definition::prior_1), {"0 9 Лампа 02 неактивна"}},
        {"inactive sound", lamp_command(24, cmd_lamp_prior_definition::prior_1), {"0 9 Звук неактивен"}},
        {"inactive priority",
         lamp_command(0, cmd_lamp_prior_definition::prior_2),
         {"0 9 Лампа 01 II приоритет неактивен"}},
        {"active priority", lamp_command(0, cmd_lamp_prior_definition::prior_1), {}},
        {"the one alarm panel", screen_command(scr::toalarm, 0), {}},
        {"a second alarm panel", screen_command(scr::toalarm, 1), {"0 7 В поле \"Номер экрана\" не задано значение"}},
        {"no scheme", screen_command(scr::tomnemo, 0), {"0 7 В поле \"Номер экрана\" не задано значение"}},
        {"no such stage", stage_command(cycl::run_stage, 20), {"1 8 Стадия 21 не существует"}},
        {"inactive stage", stage_command(cycl::run_stage, 2), {"0 8 Стадия 3 неактивна"}},
        {"no active output", output, {"0 10 В поле \"Канал\" не задано значение", "0 10 Выход W1.01 неактивен"}},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row works on its own copy, so a command put in for one row cannot reach the next.
        korda77lm t = d;
        put(t, 0, r.c);
        // The rows hold disabled commands, so slot 0 is enabled here. The other slots stay
        // disabled and add no records, as the rows with an empty list show.
        t.cmds()[0].set_enabled(true);
        unit::validator v(t);
        t.cmds().validate(v);
        std::vector<std::string> got;
        for (auto const& rec : v)
            got.push_back(std::to_string(rec.type()) + " " + std::to_string(rec.cause()) + " " + utf8(rec.descr()));
        EXPECT_EQ(got, r.want);
        if (!r.want.empty()) {
            // A record points at the command inside t itself and not at a copy, so it can be used
            // only while t lives.
            EXPECT_EQ(v.begin()->source(), &t.cmds()[0]);
        }
    }
}

} // namespace

} // namespace commands_test
} // namespace k77lm_test
