/*
 * Pins how the stages of a cyclogram travel: into and out of 224-byte controller records, through
 * document nodes, through equality and verification, and through validation against the commands
 * and other elements that start or stop them. The record tests compare exact bytes before
 * unpacking them, since a round trip alone would hide a mistake made alike in both directions. The
 * exchange tests send the same records through a memory that logs its writes. The validation tests
 * share one fixture whose stage passes as built, so a case spoils it and compares the ordered list
 * of records that results.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include "model/fields/read_rule.hpp"
#include "model/module_profile.hpp"
#include "model/time_value.hpp"

#include <boost/format.hpp>

#include <gtest/gtest.h>

namespace cyclogram_test {

using namespace fixture;

namespace {

// The output number keeps its default, which a time point neither writes to its record nor counts
// in equality.
stage::point time_point(long h, long m, long s, unsigned cmd)
{
    stage::point p;
    p.type = event_point_type_definition::time;
    p.time = {h, m, s};
    p.command_num = cmd;
    return p;
}

// `out` is the program's output number, not the record's byte. The record holds it less 54, so
// output 64 is written as 10, and 0 stands for no output.
stage::point event_point(unsigned out, unsigned cmd)
{
    stage::point p;
    p.type = event_point_type_definition::event;
    p.out_num = out;
    p.command_num = cmd;
    return p;
}

} // namespace

TEST(stage_record, layout)
{
    stage s;
    s.set_pos(L"Нагрев");
    s.set_enabled(true);
    s.set_arch(true);
    s.set_step_count(5);
    s.set_duration({1, 2, 3});
    s.set_next(4);
    s.set_point_cnt(3);
    s.resize(3);
    s[0] = time_point(33, 44, 55, 7);
    s[1] = event_point(54 + 10, 8);
    s[2].type = event_point_type_definition::finish;
    s[2].command_num = 9;
    // A finish point has no time in its record, so these fives must vanish on packing, and
    // equality must still hold after the round trip.
    s[2].time = {5, 5, 5};

    // Record map: name in bytes 0-15, fifty four-byte points in 16-215, repetitions in 216,
    // duration in 217-219, flags in 220, next stage in 221, point count in 222, and a zero at the
    // end.
    auto const r = pack_bytes(s, 224);
    // The name is one Windows-1251 byte per letter, padded with spaces, so six letters leave byte
    // 15 a space.
    EXPECT_EQ(std::vector<unsigned char>(r.begin(), r.begin() + 6),
              (std::vector<unsigned char>{0xCD, 0xE0, 0xE3, 0xF0, 0xE5, 0xE2}));
    EXPECT_EQ(r[15], 0x20);
    // A point starts with its command; the top two bits of its second byte hold the kind. A time
    // point has 0 there and its hours in the lower six bits, an event is 0x40 followed by the
    // output (64 - 54 = 10), and a finish is 0x80.
    EXPECT_EQ(std::vector<unsigned char>(r.begin() + 16, r.begin() + 28),
              (std::vector<unsigned char>{7, 33, 44, 55, 8, 0x40, 10, 0, 9, 0x80, 0, 0}));
    EXPECT_EQ(r[29], 0x00) << "unused slots are time points at 00:00:00";
    // The flags 0x05 are enabled (1) plus arch (4); the bit between them, 2, marks an infinite
    // stage.
    EXPECT_EQ(std::vector<unsigned char>(r.begin() + 216, r.end()),
              (std::vector<unsigned char>{5, 1, 2, 3, 0x05, 4, 3, 0}));

    stage back;
    back.unpack(r.data(), 224);
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].out_num, 64u);
}

// The setters accept both values on an infinite stage; it is packing that leaves them out, so only
// the flag 2 remains.
TEST(stage_record, infinite_stage_clears_repetitions_and_duration)
{
    stage s;
    s.set_infinite(true);
    s.set_step_count(5);
    s.set_duration({1, 0, 0});
    auto const r = pack_bytes(s, 224);
    EXPECT_EQ(std::vector<unsigned char>(r.begin() + 216, r.begin() + 221),
              (std::vector<unsigned char>{0, 0, 0, 0, 2}));
}

// A controller's infinite stage holding repetitions and a duration (made infinite after it ran
// finite) keeps them: packed again it gives the record back, also saved and reopened.
TEST(stage_record, infinite_stage_read_with_repetitions_and_duration_writes_them_back)
{
    std::vector<unsigned char> r(224, 0);
    // Packing fills an unused name with spaces, so the input needs them too for the exact
    // comparison below to hold.
    std::fill(r.begin(), r.begin() + 16, ' ');
    r[216] = 5;
    r[217] = 1;
    r[219] = 30;
    // Enabled (1) plus infinite (2). Five repetitions and 01:00:30 beside the infinite flag make
    // unpacking mark the length as held.
    r[220] = 0x03;
    stage s;
    s.unpack(r.data(), 224);
    EXPECT_TRUE(s.is_length_held());
    EXPECT_EQ(pack_bytes(s, 224), r);
    // The document has to carry the held mark along with the values, or the reopened stage would
    // pack zeros into bytes 216-219.
    s11n::storage node;
    s.save(node);
    stage reopened;
    reopened.load(node);
    EXPECT_EQ(pack_bytes(reopened, 224), r);
    EXPECT_TRUE(reopened == s);
    // The same stage holding none is another: verification names what the controller lost.
    std::vector<unsigned char> none = r;
    std::fill(none.begin() + 216, none.begin() + 220, 0);
    stage lost;
    lost.unpack(none.data(), 224);
    EXPECT_FALSE(lost.is_length_held());
    // Compared in both orders, because a held length on either side alone must make the stages
    // differ.
    EXPECT_FALSE(lost == s);
    EXPECT_FALSE(s == lost);
}

TEST(stage_record, reading_edges)
{
    stage s;
    s.resize(1);
    s[0] = event_point(0, 1);
    auto r = pack_bytes(s, 224);
    stage other;
    other.resize(1);
    other[0] = event_point(54, 1);
    EXPECT_EQ(r, pack_bytes(other, 224)) << "output 0 and no output write the same byte";

    // A count of 70 exceeds the fifty slots: the points stop at 50, while the count is kept as
    // read.
    r[222] = 70;
    r[17] = 0xC0;
    stage back;
    back.unpack(r.data(), 224);
    EXPECT_EQ(back.size(), 50u);
    EXPECT_EQ(back.point_cnt(), 70u);
    EXPECT_EQ(back[0].type.value(), event_point_type_definition::time) << "type 3 reads as time";

    // The record has room for sixteen of these twenty characters. Packing cuts the rest without an
    // error, so the stage read back is no longer equal.
    s.set_pos(L"Двадцать символов...");
    r = pack_bytes(s, 224);
    back.unpack(r.data(), 224);
    EXPECT_EQ(back.pos(), L"Двадцать символо");
    EXPECT_FALSE(back == s);
}

// A read names each byte of a point that a write gives otherwise, by the point's field and number:
// a kind past the table, and the points past the count, which a write leaves empty.
TEST(stage_record, a_read_names_the_point_bytes_a_write_gives_otherwise)
{
    stage s;
    // Setting the count also creates the two points that the next lines index.
    s.set_point_cnt(2);
    s[0] = time_point(5, 6, 7, 3);
    s[1] = event_point(54 + 2, 4);
    auto r = pack_bytes(s, 224);
    // Sets kind 3 and leaves the hours in the lower six bits: 0x05 becomes 0xC5, which is why the
    // time still reads as 5:06:07.
    r[17] |= 0xC0;
    std::vector<unsigned char> const timed_past = {9, 1, 2, 3}, event_past = {1, 0x40, 7, 0};
    // Offset 24 is 16 + 2 * 4, the third slot; with a count of 2, it and the fourth slot at 28 are
    // past the end.
    std::copy(timed_past.begin(), timed_past.end(), r.begin() + 24);
    std::copy(event_past.begin(), event_past.end(), r.begin() + 28);
    memory m;
    stage back;
    {
        ::kit::fields::read_scope scope(m);
        back.unpack(r.data(), 224);
    }
    std::wstring const at = back.name() + L": в контроллере поле ";
    // Notes number points from one and skip a byte that already equals what a write gives: the
    // third point's kind is 0, so it has no note.
    EXPECT_EQ(m.read_notes(), (std::vector<std::wstring>{
                                  at + L"«Тип точки» (1) задано числом 3; при записи будет 0",
                                  at + L"«Команда» (3) задано числом 9; при записи будет 0",
                                  at + L"«Время точки, ч» (3) задано числом 1; при записи будет 0",
                                  at + L"«Время точки, мин» (3) задано числом 2; при записи будет 0",
                                  at + L"«Время точки, с» (3) задано числом 3; при записи будет 0",
                                  at + L"«Тип точки» (4) задано числом 1; при записи будет 0",
                                  at + L"«Команда» (4) задано числом 1; при записи будет 0",
                                  at + L"«Выход» (4) задано числом 7; при записи будет 0",
                              }));
    EXPECT_EQ(back[1].out_num, 56u);
    EXPECT_EQ(back[0].time, (timestamp::time{5, 6, 7}));

    // What this program wrote reads without a word.
    memory quiet;
    {
        ::kit::fields::read_scope scope(quiet);
        back.unpack(pack_bytes(s, 224).data(), 224);
    }
    EXPECT_TRUE(quiet.read_notes().empty());
    EXPECT_TRUE(back == s);
}

TEST(stage_equality, commands_of_points_count_for_every_type)
{
    stage a;
    a.resize(1);
    for (auto t :
         {event_point_type_definition::time, event_point_type_definition::event, event_point_type_definition::finish}) {
        a[0].type = t;
        a[0].command_num = 1;
        stage b = a;
        b[0].command_num = 2;
        EXPECT_FALSE(a == b) << int(t);
    }
    a[0] = time_point(0, 0, 5, 1);
    stage b = a;
    b[0].out_num = 60;
    EXPECT_TRUE(a == b) << "a time point has no output";

    // Equality follows what the records would hold. Without the held mark both stages pack zeros
    // here, so 7 repetitions and 02:00:00 make no difference; with it they do.
    a.set_infinite(true);
    b = a;
    b.set_step_count(7);
    b.set_duration({2, 0, 0});
    EXPECT_TRUE(a == b) << "an infinite stage has no repetitions or length";
    a.set_length_held(true);
    b.set_length_held(true);
    EXPECT_FALSE(a == b) << "unless it keeps its controller's";
}

TEST(cyclogram_exchange, write_read_verify)
{
    exchange x;
    x.d.ver = ::korda46t::v1_3;
    x.d.cycle_[3].set_enabled(true);
    x.d.cycle_[3].set_pos(L"Четыре");
    x.d.cycle_[3].resize(1);
    x.d.cycle_[3][0] = time_point(0, 0, 1, 12);
    x.d.cycle_[3].set_point_cnt(1);
    x.d.cycle_.write(x.m);
    // The whole table goes out in one write: 20 stages * 224 bytes = 4480.
    EXPECT_EQ(x.m.writes.at(0), (std::pair<unsigned, unsigned>{120024, 4480}));
    EXPECT_EQ(x.m.mem[120024 + 224 * 3 + 220], 1);

    cyclogram back;
    back.read(x.m);
    EXPECT_TRUE(back == x.d.cycle_);
    EXPECT_NO_THROW(x.d.cycle_.verify(x.m));

    // Only a changed command: the cyclogram differs, so a write re-initialises it.
    x.d.cycle_[3][0].command_num = 13;
    EXPECT_FALSE(back == x.d.cycle_);
    try {
        x.d.cycle_.verify(x.m);
        FAIL();
    } catch (unit::verify_error const& e) {
        // The message counts stages from one, so index 3 is reported as stage 4.
        EXPECT_EQ(platform::sys::utf8_to_wide(e.what()), L"Циклограмма: ошибка верификации. Стадия 4 не совпадает");
    }

    // Pairs disabled on both sides are not compared.
    x.d.cycle_[3][0].command_num = 12;
    x.d.cycle_[5].set_pos(L"иначе");
    EXPECT_NO_THROW(x.d.cycle_.verify(x.m));

    // The version chooses the base address: 120024 for v1_3, 120040 for v1_4.
    x.d.ver = ::korda46t::v1_4;
    x.d.cycle_.write(x.m);
    EXPECT_EQ(x.m.writes.back().first, 120040u);
}

TEST(cyclogram_storage, round_trip_and_partial_documents)
{
    cyclogram c;
    c[0].set_enabled(true);
    c[0].set_duration({0, 10, 0});
    c[0].resize(2);
    c[0][0] = time_point(0, 5, 0, 3);
    c[0][1] = event_point(70, 4);
    c[0].set_point_cnt(2);
    s11n::storage node;
    c.save(node);
    // Every stage is saved, including the nineteen left untouched, so a child's position is enough
    // to tell which stage it belongs to.
    ASSERT_EQ(node.size(), 20u);
    std::wstring text;
    node.begin()->get(L"duration", text);
    EXPECT_EQ(text, L"00:10:00");
    cyclogram back;
    back.load(node);
    EXPECT_TRUE(back == c);

    // Children past the twentieth are ignored rather than refused.
    s11n::storage many;
    for (int i = 0; i < 25; ++i)
        many.put_child(L"stage").put(L"step_count", unsigned(i));
    back.load(many);
    EXPECT_EQ(back[19].step_count(), 19u);

    // Loads over the previous result: stages the document lacks keep what they had, so index 3
    // still holds the 3 from the longer document.
    s11n::storage few;
    for (int i = 0; i < 3; ++i)
        few.put_child(L"stage").put(L"step_count", 50u);
    back.load(few);
    EXPECT_EQ(back[2].step_count(), 50u);
    EXPECT_EQ(back[3].step_count(), 3u);

    s11n::storage bad;
    bad.put_child(L"stage").put(L"duration", L"12:30:00x", true);
    EXPECT_THROW(back.load(bad), unit::load_error);
}

TEST(stage_points, record_count_and_points_in_use_stay_together)
{
    stage s;
    s.resize(2);
    s[0] = time_point(0, 0, 5, 1);
    s[1] = event_point(60, 2);
    EXPECT_EQ(pack_bytes(s, 224)[222], 2) << "points added alone reach the controller";
    // Lowering the count drops points; raising it past the limit stores 70 but creates only 50
    // points.
    s.set_point_cnt(1);
    EXPECT_EQ(s.size(), 1u);
    s.set_point_cnt(70);
    EXPECT_EQ(s.size(), 50u);
    EXPECT_EQ(s.point_cnt(), 70u);

    // In a document the points win over a count that disagrees with them.
    struct {
        char const* what;
        int count; // -1: no "point_cnt" key
        unsigned points;
        unsigned point_cnt;
    } const cases[] = {
        {"no count", -1, 3, 3}, {"smaller count", 1, 3, 3},  {"larger count", 5, 3, 3},
        {"no points", 4, 0, 0}, {"agreeing count", 3, 3, 3}, {"count of a full stage", 70, 50, 70},
    };
    // A count of 5 with three point nodes loads as 3, and 4 with none loads as 0. The 70 survives
    // beside fifty points because the stage is full, the same state that unpacking such a record
    // gives.
    for (auto const& c : cases) {
        s11n::storage node;
        if (c.count >= 0)
            node.put(L"point_cnt", unsigned(c.count));
        for (unsigned i = 0; i < c.points; ++i)
            time_point(0, 0, long(i), i + 1).save(node.put_child(L"point"));
        stage loaded;
        // Leaves nine old points in place, so a load that appended to them or kept their count
        // would fail.
        loaded.set_point_cnt(9);
        loaded.load(node);
        EXPECT_EQ(loaded.size(), c.points) << c.what;
        EXPECT_EQ(loaded.point_cnt(), c.point_cnt) << c.what;
        stage back;
        back.unpack(pack_bytes(loaded, 224).data(), 224);
        EXPECT_TRUE(back == loaded) << c.what << ": the controller keeps every point";
    }
}

TEST(time_text, forms)
{
    // Missing parts read as zero. A trailing colon is accepted after the hours but not after the
    // minutes, and a dot works only between hours and minutes. Values are not range-checked:
    // 25:61:99 is read as it stands.
    struct {
        wchar_t const* text;
        bool ok;
        long h = 0, m = 0, s = 0;
    } const cases[] = {
        {L"08:05:00", true, 8, 5, 0},
        {L"8:5", true, 8, 5, 0},
        {L"12", true, 12, 0, 0},
        {L"12:", true, 12, 0, 0},
        {L"12.30", true, 12, 30, 0},
        {L"25:61:99", true, 25, 61, 99},
        {L"12:30:00x", false},
        {L"12 :30", false},
        {L" 12:30", false},
        {L"12.30.00", false},
        {L"", false},
        {L"12:30:", false},
    };
    for (auto const& c : cases) {
        timestamp::time t;
        EXPECT_EQ(read_time(c.text, t), c.ok) << platform::sys::wide_to_utf8(c.text);
        if (c.ok) {
            EXPECT_TRUE(time_equal(t, {c.h, c.m, c.s})) << platform::sys::wide_to_utf8(c.text);
        }
    }
    // Parts are padded to at least two digits; longer hours are written in full.
    EXPECT_EQ(write_time({0, 0, 0}), L"00:00:00");
    EXPECT_EQ(write_time({7, 5, 0}), L"07:05:00");
    EXPECT_EQ(write_time({123, 5, 0}), L"123:05:00");
}

namespace {

struct stage_check : ::testing::Test {
    dev d;
    // Refers into `d`, so it must stay declared after it: members are initialised in declaration
    // order.
    stage& s = d.cycle_[2];

    stage_check()
    {
        s.set_enabled(true);
        s.resize(1);
        s[0] = time_point(0, 0, 0, 1);
        command& run = d.cmds_[0];
        run.set_enabled(true);
        run.set_event_type(cmd_event_type_definition::cycle);
        // Counts from zero and so names `cycle_[2]`, unlike a point's command number, which counts
        // from one: command 1 is `cmds_[0]`.
        run.set_ev_num(2);
    }
    std::vector<record> run() { return validate(s, d); }
};

} // namespace

TEST_F(stage_check, a_started_finite_stage_passes)
{
    EXPECT_TRUE(run().empty());
    // Disabled, what its record holds passes, though the same stage enabled is refused.
    s.set_enabled(false);
    // These values each fit in a byte, so a disabled stage may hold them.
    s.set_step_count(200);
    s.set_next(25);
    s[0].command_num = 250;
    EXPECT_TRUE(run().empty());
    s.set_enabled(true);
    EXPECT_EQ(run().size(), 2u) << "the same stage enabled";
}

TEST_F(stage_check, a_disabled_stage_is_refused_what_its_record_would_cut)
{
    unsigned const out = unsigned(kit::module_profile().numbers.out);
    s.set_enabled(false);
    s.set_step_count(300);
    s.set_next(300);
    s.resize(2);
    // 70 hours would not fit beside the kind: six bits reach only 63, whereas the other fields
    // here have a whole byte.
    s[0] = time_point(70, 0, 0, 300);
    s[1] = event_point(out + 256, 1);
    auto const range = [](wchar_t const* field, long long value, long long low, long long high, int cause) {
        return record{1,
                      (boost::wformat(L"Значение поля \"%s\" (%d) должно быть в диапазоне [%d .. %d]") % field % value
                       % low % high)
                          .str(),
                      cause};
    };
    // Order matters in this comparison: the commands and outputs of both points come before the
    // first point's time.
    EXPECT_EQ(run(), (std::vector<record>{
                         range(L"Количество повторений", 300, 0, 255, 2), range(L"Следующая стадия", 300, 0, 255, 1),
                         range(L"Команда", 300, 0, 255, 54), range(L"Выход", out + 256, out, out + 255, 105),
                         range(L"Время точки (часы)", 70, 0, 63, 4)}));
}

// An infinite stage writes the repetitions and duration it keeps from its controller: enabled or
// not, what the record would cut is refused.
TEST_F(stage_check, an_infinite_stage_is_refused_the_repetitions_and_duration_its_record_would_cut)
{
    s.set_infinite(true);
    s.set_step_count(300);
    s.set_duration({300, 0, 0});
    s.set_length_held(true);
    // Enabled, this stage also lacks a stop event, yet no warning of that appears: values the
    // record would cut end the validation early.
    for (bool enabled : {true, false}) {
        s.set_enabled(enabled);
        EXPECT_EQ(run(),
                  (std::vector<record>{
                      {1, L"Значение поля \"Количество повторений\" (300) должно быть в диапазоне [0 .. 255]", 2},
                      {1, L"Значение поля \"Длительность (часы)\" (300) должно быть в диапазоне [0 .. 255]", 3}}))
            << enabled;
    }
}

TEST_F(stage_check, durations_and_points)
{
    // A point must come strictly before the stage's end: 23:59:58 passes in 23:59:59, but 00:01:00
    // in a one-minute stage is refused. A zero duration therefore also refuses a point at zero.
    struct {
        timestamp::time duration;
        timestamp::time point;
        std::vector<record> out;
    } const cases[] = {
        {{0, 0, 0},
         {0, 0, 0},
         {{1, L"Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59", 3},
          {1, L"Точка 1 значение времени превышает длину стадии", 4}}},
        {{24, 0, 0}, {0, 0, 0}, {{1, L"Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59", 3}}},
        {{23, 59, 59}, {23, 59, 58}, {}},
        {{0, 1, 0}, {0, 1, 0}, {{1, L"Точка 1 значение времени превышает длину стадии", 4}}},
    };
    for (auto const& c : cases) {
        s.set_duration(c.duration);
        s[0].time = c.point;
        EXPECT_EQ(run(), c.out) << c.duration.hour;
    }
}

TEST_F(stage_check, repetitions_next_stage_and_point_fields)
{
    s.set_step_count(100);
    s.set_next(5);
    s.resize(2);
    // Command 0 means none, as output 0 does on the next point. Both only warn (0), while the
    // repetitions and the inactive next stage are errors (1).
    s[0].command_num = 0;
    s[1] = event_point(0, 1);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Количество повторений должно быть в диапазоне [0 .. 99]", 2},
                         {1, L"Переход на следующую стадию: Стадия 5 неактивна", 1},
                         {0, L"В точке 1 не задана команда", 54},
                         {0, L"В точке 2 не задан выход", 105},
                     }));
    // Once infinite, the stage is no longer faulted for its 100 repetitions or its next stage, but
    // it now needs something to stop it. The fixture's command still starts it.
    s.set_infinite(true);
    s.resize(0);
    EXPECT_EQ(run(), (std::vector<record>{
                         {0, L"Не заданы точки управления", 0},
                         {0, L"Останавливающее  событие не задано", 0},
                     }));
}

TEST_F(stage_check, start_and_stop_events)
{
    // The stage's point runs command 1, switched off: the point is warned of as well.
    d.cmds_[0].set_enabled(false);
    s.set_infinite(true);
    const record point_off{0, L"В точке 1: Команда с001 неактивна", 54};
    EXPECT_EQ(run(), (std::vector<record>{
                         point_off,
                         {0, L"Запускающее событие не задано", 0},
                         {0, L"Останавливающее  событие не задано", 0},
                     }));
    d.mschs_.resize(1);
    // One such element with edit set serves as both the start and the stop event, so both warnings
    // go.
    msch_element e;
    e.set_type(msch_element_definition::cyclestage);
    e.set_chan(2);
    e.set_edit(true);
    d.mschs_[0].push_back(e);
    EXPECT_EQ(run(), std::vector<record>{point_off});

    d.mschs_[0][0].set_edit(false);
    d.cmds_[0].set_enabled(true);
    // With the element's edit cleared, two commands supply the events: the first starts the stage
    // and this one stops it. Enabling the first also clears the warning about the point.
    command& stop = d.cmds_[1];
    stop.set_enabled(true);
    stop.set_event_type(cmd_event_type_definition::cycle);
    stop.set_detail_cycl_type(cmd_detail_cycl_definition::stop_stage);
    stop.set_ev_num(2);
    EXPECT_TRUE(run().empty());
}

} // namespace cyclogram_test
