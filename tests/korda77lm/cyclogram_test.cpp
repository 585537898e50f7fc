// The cyclogram's 20 stages: their 224-byte records at 125244 with outputs by index, and the
// stage validation against the commands and the schemes.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k77lm_test {
namespace cyclogram_test {

namespace {

using ept = event_point_type_definition;

// The same approach as for commands, with 224 bytes: 16 for the name, 50 points of 4 bytes each,
// and 8 closing bytes from 216 on.
bytes record_of(stage const& s)
{
    bytes r(stage::RECORD_SIZE, 0);
    s.pack(r.data(), unsigned(r.size()));
    return r;
}

// The output is a channel id, not an index: outputs start at 122, so 122 + 47 is the output with
// index 47. Zero stands for no output, and zero as the command for no command.
stage::point point_of(ept::value_type type, unsigned cmd, unsigned out, timestamp::time t = {})
{
    stage::point p;
    p.type = type;
    p.command_num = cmd;
    p.out_num = out;
    p.time = t;
    return p;
}

TEST(korda77lm_cyclogram, the_record_of_a_stage)
{
    // The four points cover the three types, plus an event on the first output, whose index of 0
    // is the edge case of the encoding.
    stage s;
    s.set_enabled(true);
    s.set_arch(true);
    s.set_pos(L"ABC");
    s.set_step_count(3);
    s.set_duration({1, 2, 3});
    s.set_next(4);
    s.resize(4);
    s[0] = point_of(ept::time, 5, 0, {33, 10, 20});
    s[1] = point_of(ept::event, 6, 122 + 47);
    s[2] = point_of(ept::finish, 7, 0);
    s[3] = point_of(ept::event, 8, 122);

    bytes const r = record_of(s);
    // Names shorter than 16 characters are padded with spaces.
    EXPECT_EQ((bytes(r.begin(), r.begin() + 16)),
              (bytes{'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    // The name keeps what the controller shows: В and К as their Latin look-alikes.
    stage named;
    named.set_pos(L"ВКЛ");
    EXPECT_EQ(named.pos(), L"BKЛ");
    // The top two bits of a point's second byte hold its type: none for a time, 0x40 for an event,
    // 0x80 for a finish. That leaves six bits for the hours, so 33 fits. An event stores its
    // output as an index: id 169 less 122 gives 47.
    EXPECT_EQ((bytes(r.begin() + 16, r.begin() + 32)),
              (bytes{5, 33, 10, 20, 6, 0x40, 47, 0, 7, 0x80, 0, 0, 8, 0x40, 0, 0}));
    // In order: three repeats, the length 1:02:03, the flags, the next stage, the point count and
    // a zero. Enabled and archived together make the flags 0x05.
    EXPECT_EQ((bytes(r.begin() + 216, r.end())), (bytes{3, 1, 2, 3, 0x05, 4, 4, 0}));

    stage back;
    back.unpack(r.data(), unsigned(r.size()));
    EXPECT_TRUE(back == s);
    // Unpacking adds the 122 again, so the index 47 in the record returns as the channel id 169.
    EXPECT_EQ(back[1].out_num, 122u + 47);
    // An event point on output W1.01 and one without an output read back alike.
    EXPECT_EQ(back[3].out_num, 122u);

    // An infinite stage keeps no count or length.
    stage endless = s;
    // The copy still has its three repeats and its length, but pack writes zeros for them and adds
    // 0x02 to the flags, which turns 0x05 into 0x07.
    endless.set_infinite(true);
    bytes const e = record_of(endless);
    EXPECT_EQ((bytes(e.begin() + 216, e.end())), (bytes{0, 0, 0, 0, 0x07, 4, 4, 0}));

    // A count above the 50 slots uses them all.
    bytes many = r;
    // Byte 222 is the point count. The stage's size is capped at 50, which keeps unpacking within
    // the 200 bytes of points, while point_cnt() still returns the 60 that was read.
    many[222] = 60;
    back.unpack(many.data(), unsigned(many.size()));
    EXPECT_EQ(back.size(), 50u);
    EXPECT_EQ(back.point_cnt(), 60u);
}

TEST(korda77lm_cyclogram, written_at_125244_read_and_verified)
{
    korda77lm d;
    // Only the last stage is filled, so a wrong record size or start address would show in its
    // place, 125244 + 19 * 224 = 129500. All twenty go out in one write of 4480 bytes.
    d.cycle()[19].set_enabled(true);
    d.cycle()[19].set_pos(L"Last");
    d.cycle()[19].resize(1);
    // Commands are numbered from 1 here, so 200 is the last one, and it still fits the point's
    // single byte.
    d.cycle()[19][0] = point_of(ept::event, 200, 122 + 9);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.cycle().write(ctl);
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 125244 4480"), 1);
    EXPECT_EQ(mem(ctl, 125244 + 19 * 224, 224), record_of(d.cycle()[19]));
    korda77lm back;
    ctl.set_dev(&back);
    back.cycle().read(ctl);
    EXPECT_TRUE(back.cycle() == d.cycle());
    ctl.set_dev(&d);
    EXPECT_NO_THROW(d.cycle().verify(ctl));
    // The controller still holds command 200, so changing the device after the write is enough to
    // make the verify fail. The message counts stages from 1 and names 20 for index 19.
    d.cycle()[19][0].command_num = 3;
    EXPECT_EQ(error_of([&] { d.cycle().verify(ctl); }), "Циклограмма: ошибка верификации. Стадия 20 не совпадает");
}

std::vector<std::string> stage_records(korda77lm const& d, unsigned n)
{
    // The validator is built on the whole device although only one stage is checked, because the
    // stage's checks also look at the commands and the schemes.
    unit::validator v(d);
    d.cycle()[n].validate(v);
    std::vector<std::string> got;
    for (auto const& r : v)
        got.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " " + utf8(r.descr()));
    return got;
}

// A command of the cycle action on stage n.
void cycle_command(korda77lm& d, unsigned i, cmd_detail_cycl_definition::value_type action, unsigned n)
{
    // Changes the command in place and leaves its other fields as they were. The stage is an index
    // from 0, whereas a point's command number counts from 1.
    command& c = d.cmds()[i];
    c.set_enabled(true);
    c.set_event_type(cmd_event_type_definition::cycle);
    c.set_detail_cycl_type(action);
    c.set_ev_num(n);
}

TEST(korda77lm_cyclogram, stage_validation)
{
    // The base stage lasts one minute and has one point at 59 seconds. Command 1, in slot 0, has
    // two roles: the point runs it, and it also starts the stage.
    korda77lm base;
    stage& s = base.cycle()[2];
    s.set_enabled(true);
    s.set_duration({0, 1, 0});
    s.resize(1);
    s[0] = point_of(ept::time, 1, 0, {0, 0, 59});
    cycle_command(base, 0, cmd_detail_cycl_definition::run_stage, 2);
    // The base must give no records at all, otherwise every row's list would carry an extra one;
    // hence ASSERT, which stops the test here.
    ASSERT_EQ(stage_records(base, 2), std::vector<std::string>{});

    struct row {
        char const* what;
        void (*change)(korda77lm&);
        std::vector<std::string> want;
    };
    // Causes for points depend on the point's index: 4 is the time of the first point, 54 the
    // command of the first and 55 of the second, 105 the output of the second.
    row const rows[] = {
        {"no length",
         [](korda77lm& d) {
             // With no length the point at 59 seconds lies beyond the end as well, so this change
             // gives two records.
             d.cycle()[2].set_duration({0, 0, 0});
         },
         {"1 3 Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59",
          "1 4 Точка 1 значение времени превышает длину стадии"}},
        {"a day",
         [](korda77lm& d) {
             d.cycle()[2].set_duration({24, 0, 0});
         },
         {"1 3 Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59"}},
        {"the longest",
         [](korda77lm& d) {
             d.cycle()[2].set_duration({23, 59, 59});
         },
         {}},
        {"a point at the end",
         [](korda77lm& d) {
             // The time now equals the length, 0:01:00, and is refused: a point has to come before
             // the end of the stage.
             d.cycle()[2][0].time = {0, 1, 0};
         },
         {"1 4 Точка 1 значение времени превышает длину стадии"}},
        {"too many repeats",
         [](korda77lm& d) { d.cycle()[2].set_step_count(100); },
         {"1 2 Количество повторений должно быть в диапазоне [0 .. 99]"}},
        {"an inactive next stage",
         [](korda77lm& d) { d.cycle()[2].set_next(6); },
         {"1 1 Переход на следующую стадию: Стадия 6 неактивна"}},
        {"no points", [](korda77lm& d) { d.cycle()[2].resize(0); }, {"0 0 Не заданы точки управления"}},
        {"a point without command or output",
         [](korda77lm& d) {
             // The new second point is an event with neither command nor output, and each omission
             // is reported separately.
             d.cycle()[2].resize(2);
             d.cycle()[2][1] = point_of(ept::event, 0, 0);
         },
         {"0 55 В точке 2 не задана команда", "0 105 В точке 2 не задан выход"}},
        {"no start", [](korda77lm& d) { d.cmds()[0].set_ev_num(3); }, {"0 0 Запускающее событие не задано"}},
        {"infinite without a stop",
         [](korda77lm& d) {
             // The length is cleared too, to show that an infinite stage is checked neither for
             // its length nor for points beyond it; only the missing stop is reported.
             d.cycle()[2].set_infinite(true);
             d.cycle()[2].set_duration({0, 0, 0});
         },
         {"0 0 Останавливающее  событие не задано"}},
        {"infinite with a stop",
         [](korda77lm& d) {
             d.cycle()[2].set_infinite(true);
             cycle_command(d, 7, cmd_detail_cycl_definition::stop_stage, 2);
         },
         {}},
        {"started and stopped from a scheme",
         [](korda77lm& d) {
             // Disabling command 1 removes the start and leaves the point with an inactive
             // command. An editable element for stage index 2 on a scheme counts as both start and
             // stop, so only the point's record remains.
             d.cmds()[0].set_enabled(false);
             d.cycle()[2].set_infinite(true);
             d.mschs().resize(2);
             msch::element e;
             e.set_type(msch_element_definition::cyclestage);
             e.set_chan(2);
             e.set_edit(true);
             d.mschs()[1].push_back(e);
         },
         {"0 54 В точке 1: Команда с001 неактивна"}},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda77lm d = base;
        r.change(d);
        EXPECT_EQ(stage_records(d, 2), r.want);
    }
}

} // namespace

} // namespace cyclogram_test
} // namespace k77lm_test
