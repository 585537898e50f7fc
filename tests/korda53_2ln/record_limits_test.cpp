// Settings the controller's records cannot hold as the document does: values between two steps of
// a record field, and the regulator settings of the long record below its firmware. Validation
// names each on its field; what it lets through is written to the simulator and verifies.
#include "control_helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/cyclogram.hpp"
#include "family53/discrete_input.hpp"
#include "family53/iface_groups.hpp"
#include "family53/pulse_input.hpp"
#include "family53/regulators.hpp"
#include "msch_helpers.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"
#include "sim/server.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

namespace k53_test {
namespace record_limits_test {

namespace {

using test_doubles::error_of;

// A PT board with a current input and a thermocouple, a pulse board, and a PWM loop on outputs of
// a relay board with a differential valve, so that its stop time counts.
korda53_2ln steps_device()
{
    modif m;
    m.set_int_inps(0, input_module_definition::pt7a);
    m.set_int_inps(1, input_module_definition::pulse8);
    m.set_int_outs(1, output_module_definition::relay10);
    korda53_2ln d;
    d.set_mod(m);
    auto& cur = dynamic_cast<analog_input&>(d.inps()[0][0]);
    cur.set_curr_calibr(curr_calibr_definition::m4_20);
    auto& tc = dynamic_cast<analog_input&>(d.inps()[0][5]);
    tc.set_tp_calibr(tp_calibr_definition::K);
    tc.set_sc(scale(0.f, 1200.f));
    tc.set_hyster(true);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_pwm(true);
    r.set_valve(regulator_valve_definition::diff);
    r.set_chan(1);
    return d;
}

// Writes d to the simulator, then verifies it there.
std::string written_and_verified(korda53_2ln const& d)
{
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
    ctl.set_mod(d.mod().raw(true));
    auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
    d.write(*k);
    return error_of([&] { d.verify(*k); });
}

bool has_text(std::vector<record_seen> const& rs, std::wstring const& text, int cause, unit const* source)
{
    return has(rs, text, cause, source);
}

} // namespace

// Hysteresis and the 4-20 mA tolerances in tenths, the pulse frequency in hundredths, the stop time
// in tenths: a value between two steps is an error naming the value the record would hold; the
// value on the step packs as the record says and verifies.
TEST(k53_record_limits, values_between_the_steps_of_their_record_field)
{
    struct row {
        char const* what;
        std::function<unit&(korda53_2ln&, float)> set;
        float off, on;
        wchar_t const* text;
        int cause;
        unsigned at;   // the record byte, and the 16-bit value there (or its low bits)
        unsigned mask; // of that value
        unsigned code;
    } const rows[] = {
        {"hysteresis",
         [](korda53_2ln& d, float x) -> unit& {
             auto& a = dynamic_cast<analog_input&>(d.inps()[0][5]);
             a.set_hyster_value(x);
             return a;
         },
         0.25f, 0.3f, L"Значение гистерезиса 0,25 не может храниться в контроллере: ближайшее значение 0,3", 13, 43,
         0x7F, 3},
        {"hysteresis with its switch off, which the record keeps all the same",
         [](korda53_2ln& d, float x) -> unit& {
             auto& a = dynamic_cast<analog_input&>(d.inps()[0][5]);
             a.set_hyster(false);
             a.set_hyster_value(x);
             return a;
         },
         0.25f, 0.3f, L"Значение гистерезиса 0,25 не может храниться в контроллере: ближайшее значение 0,3", 13, 43,
         0x7F, 3},
        {"lower tolerance",
         [](korda53_2ln& d, float x) -> unit& {
             auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
             a.set_oversize(scale(x, 1.f));
             return a;
         },
         0.25f, 0.3f, L"Нижний допуск по шкале 0,25 не может храниться в контроллере: ближайшее значение 0,3", 11, 44,
         0x0F, 3},
        {"pulse frequency",
         [](korda53_2ln& d, float x) -> unit& {
             auto& p = dynamic_cast<pulse_input&>(d.inps()[1][2]);
             p.set_freq(x);
             return p;
         },
         1.234f, 1.23f, L"Значение частоты 1,234 не может храниться в контроллере: ближайшее значение 1,23", 8, 39,
         0xFFFF, 123},
        {"stop time",
         [](korda53_2ln& d, float x) -> unit& {
             regulator& r = d.regs()[0];
             r.set_stopt(x);
             return r;
         },
         0.15f, 0.2f, L"Время стопа 0,15 не может храниться в контроллере: ближайшее значение 0,2", 31, 43, 0xFF, 2},
    };
    for (row const& r : rows) {
        korda53_2ln d = steps_device();
        unit& u = r.set(d, r.off);
        EXPECT_TRUE(has_text(records(d, u), r.text, r.cause, &u)) << r.what;

        korda53_2ln fine = steps_device();
        unit& held = r.set(fine, r.on);
        for (record_seen const& x : records(fine, held))
            EXPECT_FALSE(x.cause == r.cause && x.error) << r.what << ": " << utf16_to_utf8(x.text);
        bytes rec(160, 0);
        if (auto* in = dynamic_cast<input*>(&held))
            in->pack(rec.data(), unsigned(rec.size()));
        else
            static_cast<regulator&>(held).pack(rec.data(), unsigned(rec.size()), fine.ver());
        EXPECT_EQ((rec[r.at] | rec[r.at + 1] << 8) & r.mask, r.code) << r.what;
        EXPECT_EQ(written_and_verified(fine), "no error") << r.what;
    }
}

// The settings of bytes 68-76 of a loop's record, which the short record below 1.07 has no room
// for: each is an error on its field, as the indirect task is; at 1.07 the loop writes its flag and
// verifies.
// The record keeps a pulse input's frequency in 16 bits of hundredths, written whether the input is
// on or not: past them, or below 0, the frequency is an error; the last it holds is written.
TEST(k53_record_limits, a_pulse_frequency_past_its_record_in_use_or_not)
{
    for (bool const on : {true, false})
        for (float const freq : {-1.f, 655.36f, 1e10f, 655.35f}) {
            SCOPED_TRACE(std::to_string(on) + " " + std::to_string(freq));
            korda53_2ln d = steps_device();
            auto& p = dynamic_cast<pulse_input&>(d.inps()[1][2]);
            p.set_enabled(on);
            p.set_freq(freq);
            unit::validator v(d);
            d.validate(v);
            bool refused = false;
            for (auto const& r : v)
                refused = refused
                          || (r.source() == &p && r.cause() == 8 && r.type() == unit::validator::record::error
                              && r.descr().ends_with(L"не помещается в запись контроллера"));
            EXPECT_EQ(refused, freq != 655.35f);
            if (!on && freq == 655.35f) {
                EXPECT_EQ(written_and_verified(d), "no error");
            }
        }
}

TEST(k53_record_limits, long_record_settings_below_1_07)
{
    struct row {
        char const* what;
        std::function<void(regulator&)> set;
        wchar_t const* text;
        int cause;
        unsigned char flag; // in byte 76 from 1.07
    } const rows[] = {
        {"save task", [](regulator& r) { r.set_save_task(true); },
         L"Для версии процессора младше 1.07 сохранение задания отсутствует", regulator::SAVE_TASK_CAUSE, 0x10},
        {"restricted task",
         [](regulator& r) {
             r.set_restrict_task(true);
             r.set_min_task(10.f);
             r.set_max_task(20.f);
         },
         L"Для версии процессора младше 1.07 ограничение задания отсутствует", regulator::RESTRICT_TASK_CAUSE, 0x02},
        {"ratio task",
         [](regulator& r) {
             r.set_ratio_task(true);
             r.set_ratio_chan(2);
         },
         L"Для версии процессора младше 1.07 регулятор соотношения отсутствует", regulator::RATIO_TASK_CAUSE, 0x04},
        {"valve indication", [](regulator& r) { r.set_valve_ind(regulator_valve_ind_definition::close_proc); },
         L"Для версии процессора младше 1.07 индикация клапана отсутствует", regulator::VALVE_IND_CAUSE, 0x80},
    };
    for (row const& r : rows) {
        korda53_2ln d = steps_device();
        regulator& loop = d.regs()[0];
        loop.set_stopt(0.2f);
        r.set(loop);
        set_version(d, ::korda53_2ln::firmware::v1_06);
        EXPECT_TRUE(has_text(records(d, d.regs()), r.text, r.cause, &d.regs()[0])) << r.what;

        set_version(d, ::korda53_2ln::firmware::v1_07);
        for (record_seen const& x : records(d, d.regs()))
            EXPECT_NE(x.cause, r.cause) << r.what << ": " << utf16_to_utf8(x.text);
        bytes rec(regulator::EVEN_LONG, 0);
        d.regs()[0].pack(rec.data(), unsigned(rec.size()), d.ver());
        EXPECT_EQ(rec[76] & r.flag, r.flag) << r.what;
        EXPECT_EQ(written_and_verified(d), "no error") << r.what;
    }
}

// A PWM loop on an external channel keeps its network number where PVmin would be: a PVmin left
// from before does not fail the verify of what was written.
TEST(k53_record_limits, pwm_loop_on_an_external_channel_verifies_whatever_its_pv_min)
{
    korda53_2ln d = steps_device();
    regulator& r = d.regs()[0];
    r.set_stopt(0.2f);
    r.set_chan(213);
    r.set_net_num(2);
    r.set_PVmin(10);
    bytes rec(regulator::EVEN_LONG, 0);
    r.pack(rec.data(), unsigned(rec.size()), d.ver());
    EXPECT_EQ(rec[45], 2);
    EXPECT_EQ(written_and_verified(d), "no error");
    // The network number itself still counts.
    korda53_2ln other = d;
    other.regs()[0].set_net_num(3);
    EXPECT_FALSE(other.regs()[0] == d.regs()[0]);
}

// A loop on a channel of its own has no network number in its record: one left from an external
// channel before does not fail the verify of what was written.
TEST(k53_record_limits, loop_on_its_own_channel_verifies_whatever_its_network_number)
{
    korda53_2ln d = steps_device();
    regulator& r = d.regs()[0];
    r.set_stopt(0.2f);
    r.set_net_num(2);
    r.set_PVmin(10);
    bytes rec(regulator::EVEN_LONG, 0);
    r.pack(rec.data(), unsigned(rec.size()), d.ver());
    EXPECT_EQ(rec[45], 10);
    EXPECT_EQ(written_and_verified(d), "no error");
}

} // namespace record_limits_test
} // namespace k53_test

namespace k53_test {
namespace record_limits_test {

// Channel values a record field cannot hold: a jump cause below the first output, a bar-graph value
// between the two ends of the shifted range, the cyclogram's lower value in a signalling cell. Each
// is an error on its position; the value beside it that the record holds is not.
TEST(k53_record_limits, channels_their_record_field_cannot_hold)
{
    struct row {
        char const* what;
        std::function<unit const&(korda53_2ln&, unsigned)> set;
        unsigned refused, held;
        wchar_t const* tail;
        int cause;
    } const rows[] = {
        {"jump cause",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.cycle().set_enabled(true);
             cyclogram::stage& s = d.cycle()[0];
             s.set_enabled(true);
             s.set_infinite(false);
             s.set_length({0, 1, 0});
             s.jumps()[0] = {v, 1};
             return s;
         },
         1, 341, L" не может быть причиной перехода", 3},
        {"bar-graph cell",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.ifaces().bar_screens.resize(1);
             bar_group& g = d.ifaces().bar_screens[0];
             g.set_pos(L"Котел");
             g[0] = v;
             return g;
         },
         400, 502, L" не может быть задан в группе барграфов", 1},
        {"bar-graph cell the orientation hides",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.ifaces().bar_screens.resize(1);
             bar_group& g = d.ifaces().bar_screens[0];
             g.set_pos(L"Котел");
             g[0] = 1;
             g[7] = v; // "Вертикальная 6" shows the first six
             return g;
         },
         400, 502, L" не может быть задан в группе барграфов", 8},
        {"signalling cell",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.ifaces().analog_screens.resize(1);
             analog_group& g = d.ifaces().analog_screens[0];
             g.set_pos(L"Котел");
             g[0] = v;
             return g;
         },
         486, 510, L" не может быть задан в группе сигнализации", 1},
    };
    for (row const& r : rows)
        for (unsigned v : {r.refused, r.held}) {
            korda53_2ln d;
            unit const& u = r.set(d, v);
            unit::validator val(d);
            d.validate(val);
            int found = 0;
            for (auto const& rec : val) {
                std::wstring const& t = rec.descr();
                if (rec.source() == &u && rec.cause() == r.cause && rec.type() == unit::validator::record::error
                    && t.size() > std::wcslen(r.tail)
                    && t.compare(t.size() - std::wcslen(r.tail), std::wstring::npos, r.tail) == 0)
                    ++found;
            }
            EXPECT_EQ(found, v == r.refused ? 1 : 0) << r.what << " " << v;
        }
}

// Numbers a record keeps in fewer bytes or bits than the model does: one past the place is an error
// naming the field on its cause; the highest value the place holds validates, is written and verifies.
TEST(k53_record_limits, values_past_what_their_record_place_holds)
{
    struct row {
        char const* what;
        std::function<unit const&(korda53_2ln&, unsigned)> set;
        unsigned refused, held;
        wchar_t const* label;
        wchar_t const* range;
        int cause;
    } const rows[] = {
        {"width of a bar",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.mschs().resize(1);
             d.mschs()[0].push_back(scheme_element(msch_element_definition::bar, 1, 10, 10, v, 20));
             return d.mschs()[0];
         },
         70000, 0xFFFF, L"Ширина", L"[1 .. 65535]", 1},
        {"height of a stream",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.mschs().resize(1);
             d.mschs()[0].push_back(scheme_element(msch_element_definition::stream, 1, 10, 10, 30, v));
             return d.mschs()[0];
         },
         0, 1, L"Высота", L"[1 .. 65535]", 1},
        {"channel of a trend",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.trends()[0].set_chan(v);
             return d.trends()[0];
         },
         0x10000, 0xFFFF, L"Канал", L"[0 .. 65535]", 1},
        {"unit of a trend",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.trends()[0].set_eu(v);
             return d.trends()[0];
         },
         256, 255, L"Единица измерения", L"[0 .. 255]", trend::EU_CAUSE},
        {"set point of a pulse counter",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             auto& p = dynamic_cast<pulse_input&>(d.inps()[1][2]);
             p.set_total(true);
             p.set_lim(v);
             return p;
         },
         0x10000, 0xFFFF, L"Уставка", L"[0 .. 65535]", 9},
        {"unit of an analog input",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.inps()[0][0].set_enabled(true);
             d.inps()[0][0].set_eu(v);
             return d.inps()[0][0];
         },
         256, 255, L"Единица измерения", L"[0 .. 255]", input::EU_CAUSE},
        {"start of a shift",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             general g = d.gen();
             g.set_shift_start(int(v));
             d.set_gen(g);
             return d.gen();
         },
         256, 255, L"Время начала смены", L"[0 .. 255]", general::SHIFT_START_CAUSE},
        {"channel of a timer",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.timers()[0].set_chnum(v);
             return d.timers()[0];
         },
         0x10000, 0xFFFF, L"Канал", L"[0 .. 65535]", 1},
        {"channel of a network parameter",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.nets()[0].set_chan(v);
             return d.nets()[0];
         },
         0x10000, 0xFFFF, L"Канал", L"[0 .. 65535]", 1},
        {"channel of the device of an external channel",
         [](korda53_2ln& d, unsigned v) -> unit const& {
             d.exts()[0].set_devpos(v);
             return d.exts()[0];
         },
         256, 255, L"Канал внешнего устройства", L"[0 .. 255]", extern_chan::DEVPOS_CAUSE},
    };
    // Every highest value at once: one write and one verify.
    korda53_2ln fine = steps_device();
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        std::wstring const field = std::wstring(L"Значение поля \"") + r.label + L"\"";
        korda53_2ln d = steps_device();
        unit const& u = r.set(d, r.refused);
        std::wstring seen;
        for (record_seen const& x : records(d, u))
            seen += std::to_wstring(x.cause) + L" " + x.text + L"\n";
        EXPECT_TRUE(has_text(records(d, u),
                             field + L" (" + std::to_wstring(r.refused) + L") должно быть в диапазоне " + r.range,
                             r.cause, &u))
            << utf16_to_utf8(seen);

        unit const& held = r.set(fine, r.held);
        for (record_seen const& x : records(fine, held))
            EXPECT_NE(x.text.rfind(field, 0), 0u) << utf16_to_utf8(x.text);
    }
    EXPECT_EQ(written_and_verified(fine), "no error");
}

} // namespace record_limits_test
} // namespace k53_test

namespace k53_test {
namespace record_limits_test {

namespace {

// A document read back from its text, as a user's file is.
korda53_2ln reopened(korda53_2ln const& d)
{
    korda53_2ln back = steps_device();
    sim::load_document(back, sim::document(d));
    return back;
}

// Writes d to the simulator, verifies it there and reads it back into `back`.
std::string written_verified_read(korda53_2ln const& d, korda53_2ln& back)
{
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
    ctl.set_mod(d.mod().raw(true));
    auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
    d.write(*k);
    std::string const verified = error_of([&] { d.verify(*k); });
    back.read(*k);
    return verified;
}

} // namespace

// Numbers packed by hand into fewer bytes or bits than the model keeps: a document holding one past
// its place is refused on the field's cause; one at the place's edge validates, is written, verifies
// and reads back.
TEST(k53_record_limits, documents_holding_values_past_their_hand_packed_places)
{
    using stage = cyclogram::stage;
    struct row {
        char const* what;
        std::function<void(korda53_2ln&, unsigned)> set;
        std::function<unsigned(korda53_2ln const&)> get;
        std::function<unit const&(korda53_2ln const&)> source;
        unsigned refused, held;
        wchar_t const* label;
        wchar_t const* range;
        int cause;
    } const rows[] = {
        {"trend of a trend group's place 3",
         [](korda53_2ln& d, unsigned v) {
             d.ifaces().trend_screens.resize(1);
             d.ifaces().trend_screens[0][2] = v;
         },
         [](korda53_2ln const& d) { return d.ifaces().trend_screens[0][2]; },
         [](korda53_2ln const& d) -> unit const& { return d.ifaces().trend_screens[0]; }, 256, 255, L"Тренд",
         L"[0 .. 255]", 3},
        {"channel of a bar group's place 2",
         [](korda53_2ln& d, unsigned v) {
             d.ifaces().bar_screens.resize(1);
             d.ifaces().bar_screens[0][1] = v;
         },
         [](korda53_2ln const& d) { return d.ifaces().bar_screens[0][1]; },
         [](korda53_2ln const& d) -> unit const& { return d.ifaces().bar_screens[0]; }, 0x10000, 0xFFFF, L"Канал",
         L"[0 .. 65535]", 2},
        {"channel of a signalling group's cell 1",
         [](korda53_2ln& d, unsigned v) {
             d.ifaces().analog_screens.resize(1);
             d.ifaces().analog_screens[0][0] = v;
         },
         [](korda53_2ln const& d) { return d.ifaces().analog_screens[0][0]; },
         [](korda53_2ln const& d) -> unit const& { return d.ifaces().analog_screens[0]; }, 0x10000, 0xFFFF, L"Канал",
         L"[0 .. 65535]", 1},
        {"channel of a stage's map 2",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[0].maps()[1].set_chan(v);
         },
         [](korda53_2ln const& d) { return d.cycle()[0].maps()[1].chan(); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 0x10000, 0xFFFF, L"Канал/контур",
         L"[0 .. 65535]", 28},
        {"function of a stage's map 1",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[0].maps()[0].set_func(v);
         },
         [](korda53_2ln const& d) { return d.cycle()[0].maps()[0].func(); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 0x10000, 0xFFFF, L"Функция", L"[0 .. 65535]",
         39},
        {"hours of a stage's start",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             timestamp::time t = d.cycle()[0].start();
             t.hour = long(v);
             d.cycle()[0].set_start(t);
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[0].start().hour); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 64, 63, L"Время запуска (часы)",
         L"[0 .. 63]", stage::START_CAUSE},
        {"seconds of a stage's start",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             timestamp::time t = d.cycle()[0].start();
             t.second = long(v);
             d.cycle()[0].set_start(t);
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[0].start().second); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 256, 255, L"Время запуска (секунды)",
         L"[0 .. 255]", stage::START_CAUSE},
        {"minutes of a stage's length, which the record keeps while the stage has none",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[0].set_length({0, long(v), 0});
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[0].length().minute); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 256, 255, L"Длительность (минуты)",
         L"[0 .. 255]", 1},
        {"minutes of point 3 of a stage's map 2",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[0].maps()[1][2].time.minute = long(v);
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[0].maps()[1][2].time.minute); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 256, 255,
         L"Параметр 2: время точки 3 (минуты)", L"[0 .. 255]", stage::POINT_TIME_CAUSE + 14},
        {"hours of the last point of a stage's last map",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[0].maps()[11][11].time.hour = long(v);
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[0].maps()[11][11].time.hour); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[0]; }, 64, 63,
         L"Параметр 12: время точки 12 (часы)", L"[0 .. 63]", stage::POINT_TIME_CAUSE + 143},
        {"start channel of a function of time",
         [](korda53_2ln& d, unsigned v) {
             calc_input& c = d.calcs()[0];
             c.set_enabled(true);
             c.set_type(calc_type_definition::task);
             calc_task t = c.task();
             t.set_start(v);
             c.set_task(t);
         },
         [](korda53_2ln const& d) { return d.calcs()[0].task().start(); },
         [](korda53_2ln const& d) -> unit const& { return d.calcs()[0]; }, 0x1000, 0xFFF, L"Пуск", L"[0 .. 4095]", 12},
        {"acknowledgement channel",
         [](korda53_2ln& d, unsigned v) {
             general g = d.gen();
             g.set_ack_chan(v);
             d.set_gen(g);
         },
         [](korda53_2ln const& d) { return d.gen().ack_chan(); },
         [](korda53_2ln const& d) -> unit const& { return d.gen(); }, 0x10000, 0xFFFF, L"Кнопка квитирования",
         L"[0 .. 65535]", 2},
    };
    static_assert(stage::MAX_MAP_PARAMS == 12 && stage::points_map::MAX_POINTS == 12);
    // Every edge at once: one write, one verify, one read.
    korda53_2ln fine = steps_device();
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        std::wstring const field = std::wstring(L"Значение поля \"") + r.label + L"\"";
        korda53_2ln d = steps_device();
        r.set(d, r.refused);
        korda53_2ln const opened = reopened(d);
        ASSERT_EQ(r.get(opened), r.refused);
        std::vector<record_seen> const seen = records(opened, opened);
        std::wstring all;
        for (record_seen const& x : seen)
            all += std::to_wstring(x.cause) + L" " + x.text + L"\n";
        EXPECT_TRUE(has_text(seen, field + L" (" + std::to_wstring(r.refused) + L") должно быть в диапазоне " + r.range,
                             r.cause, &r.source(opened)))
            << utf16_to_utf8(all);
        r.set(fine, r.held);
    }
    korda53_2ln const opened = reopened(fine);
    for (record_seen const& x : records(opened, opened))
        EXPECT_NE(x.text.rfind(L"Значение поля", 0), 0u) << utf16_to_utf8(x.text);
    korda53_2ln back = steps_device();
    EXPECT_EQ(written_verified_read(opened, back), "no error");
    for (row const& r : rows)
        EXPECT_EQ(r.get(back), r.held) << r.what;
}

// Values a unit out of use writes all the same, and the external panel's button a discrete input
// packs by hand: past its place refused on the field's cause, at its edge written, verified and read
// back.
TEST(k53_record_limits, units_out_of_use_and_a_button_past_their_places)
{
    auto device = [] {
        korda53_2ln d = steps_device();
        modif m = d.mod();
        m.set_int_inps(2, input_module_definition::dd16);
        d.set_mod(m);
        return d;
    };
    auto reopen = [&](korda53_2ln const& d) {
        korda53_2ln back = device();
        sim::load_document(back, sim::document(d));
        return back;
    };
    auto button = [](korda53_2ln const& d) -> discrete_input const& {
        return dynamic_cast<discrete_input const&>(d.inps()[2][4]);
    };
    struct row {
        char const* what;
        std::function<void(korda53_2ln&, unsigned)> set;
        std::function<unsigned(korda53_2ln const&)> get;
        std::function<unit const&(korda53_2ln const&)> source;
        unsigned refused, held;
        std::wstring text;
        int cause;
    } const rows[] = {
        {"filter time of a switched-off loop", [](korda53_2ln& d, unsigned v) { d.regs()[2].set_Tf(v); },
         [](korda53_2ln const& d) { return d.regs()[2].Tf(); },
         [](korda53_2ln const& d) -> unit const& { return d.regs()[2]; }, 256, 255,
         L"Значение поля \"T\u0444ильтрации\" (256) должно быть в диапазоне [0 .. 255]", 5},
        {"external panel button of a discrete input",
         [](korda53_2ln& d, unsigned v) { dynamic_cast<discrete_input&>(d.inps()[2][4]).set_butt(v); },
         [button](korda53_2ln const& d) { return button(d).butt(); },
         [button](korda53_2ln const& d) -> unit const& { return button(d); }, 9, 8,
         L"Значение поля \"Кнопка квитирования внешнего табло\" (9) должно быть в диапазоне [0 .. 8]",
         discrete_input::BUTT_CAUSE},
        {"hours of a disabled stage's start",
         [](korda53_2ln& d, unsigned v) {
             d.cycle().set_enabled(true);
             d.cycle()[1].set_enabled(false);
             d.cycle()[1].set_start({long(v), 0, 0});
         },
         [](korda53_2ln const& d) { return unsigned(d.cycle()[1].start().hour); },
         [](korda53_2ln const& d) -> unit const& { return d.cycle()[1]; }, 64, 63,
         L"Значение поля \"Время запуска (часы)\" (64) должно быть в диапазоне [0 .. 63]",
         cyclogram::stage::START_CAUSE},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda53_2ln d = device();
        r.set(d, r.refused);
        korda53_2ln const opened = reopen(d);
        ASSERT_EQ(r.get(opened), r.refused);
        std::vector<record_seen> const seen = records(opened, opened);
        std::wstring all;
        for (record_seen const& x : seen)
            all += std::to_wstring(x.cause) + L" " + x.text + L"\n";
        EXPECT_TRUE(has_text(seen, r.text, r.cause, &r.source(opened))) << utf16_to_utf8(all);

        korda53_2ln fine = device();
        r.set(fine, r.held);
        korda53_2ln const kept = reopen(fine);
        for (record_seen const& x : records(kept, kept))
            EXPECT_NE(x.text.rfind(L"Значение поля", 0), 0u) << utf16_to_utf8(x.text);
        korda53_2ln back = device();
        EXPECT_EQ(written_verified_read(kept, back), "no error");
        EXPECT_EQ(r.get(back), r.held);
    }
}

} // namespace record_limits_test
} // namespace k53_test
