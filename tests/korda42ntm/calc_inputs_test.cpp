// КОРДА-42 calculated inputs: records by firmware, the block's address, storage, verification
// and validation with the formula's checks.
#include "helpers.hpp"

#include "family42/calc_input.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k42_test {
namespace calc_inputs_test {

namespace {

using strings = std::vector<std::string>;

// The record is zero-filled before pack() writes into it, so a byte pack() leaves alone reads as 0
// in the comparisons.
bytes packed(calc_input const& c, version const& v = ::korda42ntm::v1_2)
{
    bytes r(calc_input::RECORD_SIZE, 0);
    c.pack(r.data(), v);
    return r;
}

// The range is not checked: from + count must not exceed b.size(), or the iterators run past the
// end.
bytes slice(bytes const& b, unsigned from, unsigned count)
{
    return bytes(b.begin() + from, b.begin() + from + count);
}

// The modification is taken out, changed and handed back: without set_mod() the new version would
// stay in the local m and the device would keep its default one.
korda42ntm with_firmware(version const& v)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// Times come in seconds and are split into a clock time, so 7322 becomes 2:02:02. The points are
// written before resize(), which lets a test fill all six places and then put only the first two
// in use.
calc_task task_of(unsigned size, std::initializer_list<std::pair<long, float>> points)
{
    calc_task t;
    unsigned i = 0;
    for (auto const& [seconds, value] : points) {
        t[i].time = {seconds / 3600, seconds / 60 % 60, seconds % 60};
        t[i].value = value;
        ++i;
    }
    t.resize(size);
    return t;
}

} // namespace

TEST(calc_inputs42, formula_records)
{
    calc_input c;
    c.set_enabled(true);
    c.set_init_value(2.5f);
    c.set_formula(L"i1+2");
    bytes const r = packed(c);
    // For a formula byte 36 is its length: one byte for i1, five for the constant and one for the
    // plus.
    EXPECT_EQ(r[36], 7);
    // The initial value 2.5 is the float 0x40200000, stored low byte first.
    EXPECT_EQ(slice(r, 37, 4), (bytes{0x00, 0x00, 0x20, 0x40}));
    // The formula is stored in postfix order, operands before their operator: 1 is i1, 100
    // announces a constant whose four float bytes follow, 150 is the plus. The closing 0 lies past
    // the length of 7.
    EXPECT_EQ(slice(r, 41, 8), (bytes{1, 100, 0x00, 0x00, 0x00, 0x40, 150, 0}));

    calc_input back;
    back.unpack(r.data(), ::korda42ntm::v1_2);
    EXPECT_EQ(back.formula().text(), L"i1+2");
    EXPECT_EQ(back, c);

    // Z1 is a code of 1.01 on: the same text packs otherwise on 1.00.
    c.set_formula(L"z1*w1");
    // The length is 2 on 1.00, against the three codes of 1.01 checked next: z1 is 35, w1 is 39
    // and the multiplication 152.
    EXPECT_EQ(slice(packed(c, ::korda42ntm::v1_0), 36, 1), bytes{2});
    EXPECT_EQ(slice(packed(c, ::korda42ntm::v1_1), 41, 3), (bytes{35, 39, 152}));
}

TEST(calc_inputs42, task_records_keep_all_six_points)
{
    calc_input c;
    c.set_type(calc_type_definition::task);
    calc_task t = task_of(2, {{0, 1.f}, {35999, 2.f}, {60, 3.f}, {61, 4.f}, {3600, 5.f}, {7322, 6.f}});
    t.set_loop(true);
    t.set_start(12);
    t.set_stop(30);
    c.set_task(t);
    bytes const r = packed(c);
    // For a task the low bits of byte 36 count the points in use. The two high bits are flags,
    // both clear in a formula's record.
    EXPECT_EQ(r[36], 0x80 | 0x40 | 2);
    EXPECT_EQ(slice(r, 41, 2), (bytes{12, 30}));
    // Points start at byte 43 and take six bytes each: the seconds in two, low byte first, then
    // the value as a float. The second is at 43 + 6 = 49 with 0x8C9F = 35999, the sixth at 43 + 5
    // * 6 = 73 with 0x1C9A = 7322.
    EXPECT_EQ(slice(r, 43, 6), (bytes{0, 0, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(slice(r, 49, 2), (bytes{0x9F, 0x8C}));
    EXPECT_EQ(slice(r, 73, 6), (bytes{0x9A, 0x1C, 0x00, 0x00, 0xC0, 0x40}));

    calc_input back;
    back.unpack(r.data(), ::korda42ntm::v1_2);
    EXPECT_EQ(back.type(), calc_type_definition::task);
    EXPECT_EQ(back.task().size(), 2u);
    EXPECT_EQ(back.task()[1].time, (timestamp::time{9, 59, 59}));
    // A document keeps the points in use only: those past the count read as a new task's, so that
    // the write after a save and reopen gives what the write straight after the read gives.
    EXPECT_EQ(back.task()[5].time, (timestamp::time{}));
    EXPECT_EQ(float(back.task()[5].value), 0.f);
    // Equality passes over points out of use: the sixth value is 6 in c and 0 in back, and the two
    // still compare equal.
    EXPECT_EQ(back, c);
}

// The block is written whole: 486 bytes are six records of 81. Its start moves from 3060 to 3096
// with 1.01, so the address has to be chosen by the device's firmware.
TEST(calc_inputs42, block_address_by_firmware)
{
    struct {
        version const& ver;
        char const* write;
    } const cases[] = {
        {::korda42ntm::v1_0, "write 3060 486"},
        {::korda42ntm::v1_1, "write 3096 486"},
        {::korda42ntm::v1_2, "write 3096 486"},
    };
    for (auto const& c : cases) {
        korda42ntm d = with_firmware(c.ver);
        d.calcs()[0].set_formula(L"w2*k1");
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        d.write(ctl);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), c.write), ctl.log.end()) << c.write;
        // This device starts from the defaults, so equal channels show that read() found the block
        // where write() had put it.
        korda42ntm back;
        back.read(ctl);
        EXPECT_EQ(back.calcs(), d.calcs());
        EXPECT_NO_THROW(d.verify(ctl));
    }
}

TEST(calc_inputs42, verification_and_refusals)
{
    korda42ntm d;
    d.calcs()[0].set_enabled(true);
    d.calcs()[0].set_formula(L"i3*2");
    memory_controller ctl;
    d.write(ctl);
    // Only one constant differs from what the memory holds, and the message has to name the
    // channel it belongs to.
    korda42ntm other = d;
    other.calcs()[0].set_formula(L"i3*3");
    EXPECT_EQ(error_of([&] { other.verify(ctl); }),
              "Расчетные каналы: ошибка верификации. Расчетный канал Р1 не совпадает");
    // A disabled pair is not compared.
    other = d;
    // The assignment above has undone the change to the first channel, so the fifth, which is off,
    // holds the only difference left.
    other.calcs()[4].set_formula(L"i1");
    EXPECT_NO_THROW(other.verify(ctl));

    // A formula beyond the controller's 30 bytes is not cut into the record: the write stops.
    other.calcs()[1].set_formula(L"1+2+3+4+5+6");
    // Six constants of five bytes and five operators of one make 35 bytes. The channel is not
    // enabled, yet its formula still stops the write.
    memory_controller fresh;
    EXPECT_THAT(error_of([&] { other.write(fresh); }),
                testing::EndsWith("Расчетный канал Р2: длина формулы превышена"));
    // The second record begins 81 bytes into the block and its formula 41 bytes into the record,
    // so this is the formula's first byte, still untouched.
    EXPECT_EQ(fresh.mem[3096 + 81 + 41], 0);
}

TEST(calc_inputs42, documents)
{
    korda42ntm d;
    // The semicolon between arguments and the decimal comma must both come back as typed, which
    // the text comparison below checks.
    d.calcs()[0].set_formula(L"max(i1;p2)*1,5");
    d.calcs()[0].set_enabled(true);
    d.calcs()[3].set_type(calc_type_definition::task);
    d.calcs()[3].set_task(task_of(3, {{10, 1.f}, {20, -2.f}, {30, 3.5f}}));
    d.calcs()[3].set_init_value(7.f);
    d.calcs()[3].set_lim_change(true);
    std::string const text = document(d);
    korda42ntm back;
    load_document(back, text);
    EXPECT_EQ(back.calcs(), d.calcs());
    EXPECT_EQ(back.calcs()[0].formula().text(), L"max(i1;p2)*1,5");
    // Saving what was loaded, or a copy of it, must give the same text to the character; equal
    // channels alone would not show a change in how they are written.
    EXPECT_EQ(document(back), text);
    EXPECT_EQ(document(korda42ntm(back)), text);

    // No "task" keeps the default of one point; a "task" without points has none.
    char const* const head =
        "<alarm enabled=\"1\" self=\"0\"/><scale low=\"0\" high=\"100\"/><limits/>"
        "<type>task</type><init>0</init>";
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(std::string("<ordik><calcs><calc_input>") + head + "</calc_input><calc_input>" + head
                          + "<task/></calc_input></calcs></ordik>");
    s11n::xml::read(in, root);
    calc_inputs loaded(ntm);
    // Set beforehand to give load() something to replace: the document's channel has no formula,
    // so the text must end up empty and not stay i1.
    loaded[0].set_formula(L"i1");
    loaded.load(*root.begin());
    EXPECT_EQ(loaded[0].task().size(), 1u);
    EXPECT_EQ(loaded[0].formula().text(), L"");
    EXPECT_EQ(loaded[1].task().size(), 0u);
    EXPECT_EQ(loaded[1].type(), calc_type_definition::task);
    EXPECT_EQ(loaded[1].name(), L"Расчетный канал Р2");

    // "type" and "init" are required.
    std::istringstream bad(
        "<ordik><calcs><calc_input><alarm enabled=\"1\"/><scale low=\"0\" high=\"1\"/>"
        "<limits/><type>fml</type></calc_input></calcs></ordik>");
    s11n::storage broken(nullptr, L"ordik");
    s11n::xml::read(bad, broken);
    EXPECT_THAT(error_of([&] { loaded.load(*broken.begin()); }), testing::HasSubstr("init"));
}

// Each expected string is a level, a cause number and the message. Level 1 goes with what is wrong
// in itself or does not exist, level 0 with the use of a channel that is switched off and with an
// overlong constant. The cause tells which field is meant: 7 the formula, 8 the initial value, 9
// the start and stop, 11 and 61 the value and the time of the second point.
TEST(calc_inputs42, validation)
{
    EXPECT_EQ(records(korda42ntm()), strings{});

    struct {
        char const* what;
        unsigned slot1;
        version const& ver;
        std::function<void(calc_input&)> set;
        strings expected;
    } const cases[] = {
        {"bad formula", 30, ::korda42ntm::v1_2, [](calc_input& c) { c.set_formula(L"i1+"); }, {"1 7 Ошибка в формуле"}},
        {"no formula", 30, ::korda42ntm::v1_2, [](calc_input&) {}, {"1 7 Нет формулы"}},
        {"z on 1.00",
         30,
         ::korda42ntm::v1_0,
         [](calc_input& c) { c.set_formula(L"z1*2"); },
         {"1 7 В этой версии нет Z1-Z4"}},
        {"z alone on 1.00", 30, ::korda42ntm::v1_0, [](calc_input& c) { c.set_formula(L"z1"); }, {"1 7 Нет формулы"}},
        {"analog output of the board",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) { c.set_formula(L"i1+i21"); },
         {"1 7 Формула: Вход 01 не существует"}},
        {"disabled input",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) { c.set_formula(L"i2"); },
         {"0 7 Формула: Вход 02 отключен"}},
        {"big constant",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) { c.set_formula(L"lim(i21;10)+1234567"); },
         {"0 7 Значение константы число 1234567 не должно превышать 5 цифр"}},
        {"output",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) { c.set_formula(L"w1"); },
         {"0 7 Формула: Выход W01 отключен"}},
        {"regulator",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) { c.set_formula(L"k2"); },
         {"0 7 Формула: Регулятор 2 отключен"}},
        {"initial value",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) {
             // Two independent findings from one channel: 200 is outside the scale 0 to 100, and
             // the formula refers to P2, which is off. Their order is part of the comparison.
             c.set_formula(L"p2");
             c.set_init_value(200.f);
         },
         {"1 8 Начальное значение должно быть в диапазоне [0 .. 100]", "0 7 Формула: Расчетный канал Р2 отключен"}},
        {"same start and stop",
         30,
         ::korda42ntm::v1_2,
         [](calc_input& c) {
             c.set_type(calc_type_definition::task);
             // The first point sits on the last time allowed, 35999 s = 9:59:59, and gives no
             // record. The second is one second later, at 10:00:00, and its value 150 is above the
             // scale, so it gives two.
             calc_task t = task_of(2, {{35999, 1.f}, {36000, 150.f}});
             t.set_start(3);
             t.set_stop(3);
             c.set_task(t);
         },
         {"1 9 В полях Старт и Стоп задан один и тот же канал",
          "1 11 Значение 2-й точки должно быть в диапазоне [0 .. 100]",
          "1 61 Время 2-й точки вне области значений [0..9:59:59]"}},
    };
    for (auto const& c : cases) {
        korda42ntm d = with_firmware(c.ver);
        modif m = d.mod();
        m.set_int_inps(0, c.slot1);
        d.set_mod(m);
        // Input 2 is switched off in every row for the sake of "disabled input"; the other
        // formulas do not refer to it.
        d.inps()[0][1].set_enabled(false);
        calc_input& ch = d.calcs()[0];
        ch.set_enabled(true);
        c.set(ch);
        EXPECT_EQ(records(d), c.expected) << c.what;
    }

    // Board 17 with its second channel working as an output: inputs 3 to 8 exist, input 2 does not.
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, 17);
    d.set_mod(m);
    // The cast is unchecked, so it relies on the board set just above having an analog_input in
    // this place.
    static_cast<analog_input&>(d.inps()[0][1]).set_analog_out(true);
    for (unsigned i = 2; i < 8; ++i)
        d.inps()[0][i].set_enabled(true);
    d.calcs()[0].set_enabled(true);
    d.calcs()[0].set_formula(L"i3+i8");
    EXPECT_EQ(records(d), strings{});
    d.calcs()[0].set_formula(L"i2");
    // The level is 1 here, unlike the 0 of a disabled input: a channel turned into an output is no
    // input at all.
    EXPECT_EQ(records(d), strings{"1 7 Формула: Вход 02 не существует"});
}

// A point's time as the record keeps it, in seconds: minutes and seconds past 59 would read back as
// another time.
TEST(calc_inputs42, a_point_time_is_a_clock_time)
{
    struct {
        timestamp::time time;
        bool refused;
    } const rows[] = {
        {{0, 0, 75}, true}, {{0, 75, 0}, true}, {{10, 0, 0}, true}, {{9, 59, 59}, false}, {{0, 1, 15}, false},
    };
    for (auto const& r : rows) {
        korda42ntm d;
        calc_input& ch = d.calcs()[0];
        ch.set_enabled(true);
        ch.set_type(calc_type_definition::task);
        calc_task t = task_of(2, {{0, 1.f}, {0, 2.f}});
        // Written straight into the point, because task_of() splits seconds into a proper clock
        // time and could not produce 75 seconds. A record would keep 0:00:75 as 75 s, which reads
        // back as 0:01:15, the time in the last row.
        t[1].time = r.time;
        ch.set_task(t);
        std::string const what =
            std::to_string(r.time.hour) + ":" + std::to_string(r.time.minute) + ":" + std::to_string(r.time.second);
        EXPECT_EQ(records(d), r.refused ? strings{"1 61 Время 2-й точки вне области значений [0..9:59:59]"} : strings{})
            << what;
        if (r.refused)
            continue;
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        d.write(ctl);
        EXPECT_NO_THROW(d.verify(ctl)) << what;
    }
}

// A channel out of use is written all the same: a task's start and stop channels keep a byte each
// and a point's time its seconds in two bytes. What they cannot hold is refused; a time the
// controller does not run but the record holds reads back as the document has it.
TEST(calc_inputs42, a_task_out_of_use_is_refused_what_its_record_cannot_hold)
{
    struct {
        // The limits are met exactly: 255 is the largest byte, and 18:12:15 is 65535 s, the
        // largest number two bytes hold, while 18:12:16 is one too many. 0:75:00 would fit but
        // read back as 1:15:00. 10:00:00 passes only because the channel is off.
        unsigned start;
        timestamp::time time;
        strings refused;
    } const rows[] = {
        {256, {0, 0, 1}, {"1 9 Значение поля \"Старт\" (256) должно быть в диапазоне [0 .. 255]"}},
        {0, {0, 75, 0}, {"1 61 Время 2-й точки вне области значений [0..9:59:59]"}},
        {0, {18, 12, 16}, {"1 61 Время 2-й точки вне области значений [0..9:59:59]"}},
        {255, {18, 12, 15}, {}},
        {1, {10, 0, 0}, {}},
    };
    for (auto const& r : rows) {
        korda42ntm d;
        calc_input& ch = d.calcs()[0];
        ch.set_type(calc_type_definition::task);
        calc_task t = task_of(2, {{0, 1.f}, {0, 2.f}});
        t.set_start(r.start);
        t[1].time = r.time;
        ch.set_task(t);
        // The rows hold for a channel out of use only, so the default state is asserted before it
        // is relied on.
        ASSERT_FALSE(ch.is_enabled());
        std::string const what = std::to_string(r.start) + " " + std::to_string(r.time.hour) + ":"
                                 + std::to_string(r.time.minute) + ":" + std::to_string(r.time.second);
        EXPECT_EQ(records(d), r.refused) << what;
        if (!r.refused.empty())
            continue;
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        // The calculated channels are written and read on their own here, without the device's own
        // write() and read(), so the test itself tells the controller which device it is working
        // for, first d and then back.
        ctl.set_dev(&d);
        d.calcs().write(ctl);
        korda42ntm back;
        ctl.set_dev(&back);
        back.calcs().read(ctl);
        // back is declared after ctl and so destroyed first; clearing the pointer keeps ctl from
        // holding the address of a dead device.
        ctl.set_dev(nullptr);
        calc_task const& got = back.calcs()[0].task();
        EXPECT_EQ(got.start(), r.start) << what;
        EXPECT_EQ(got[1].time.hour, r.time.hour) << what;
        EXPECT_EQ(got[1].time.minute, r.time.minute) << what;
        EXPECT_EQ(got[1].time.second, r.time.second) << what;
    }
}

} // namespace calc_inputs_test
} // namespace k42_test
