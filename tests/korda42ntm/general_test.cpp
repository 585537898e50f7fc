// КОРДА-42 general settings: the three controller blocks, storage and validation.
#include "helpers.hpp"

#include "model/measure_units.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace k42_test {
namespace general_test {

using ::kit::delays;

TEST(general42, controller_blocks)
{
    general g(ntm);
    memory_controller c;
    // Old contents are planted at 724 and 728, bytes 2 and 6 of the block at 722. They must come
    // out as 0x23 and 0, so the write replaces whole bytes and keeps no old bits.
    c.mem[724] = 0xFF;
    c.mem[728] = 0xFF;
    g.write(c);
    // The log fixes the order of the blocks as well as their sizes: delays, then units, then the
    // rest. The 30 bytes of units are five places of six characters.
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 713 9", "write 2733 30", "write 722 9"}));
    bytes const head = mem(c, 722, 9);
    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(bytes(head.begin() + 2, head.end()), (bytes{0x23, 0x3C, 0x08, 0x0F, 0, 0, 0}));
    // Eight delay counts are followed by one byte of scale bits, which is 0 while every delay is
    // on the 0.1 s scale.
    EXPECT_EQ(mem(c, 713, 9), (bytes{3, 6, 10, 20, 3, 6, 10, 20, 0}));
    EXPECT_EQ(mem(c, 2733, 6), bytes(6, 0x20));

    general r(ntm);
    r.set_ext_eu(0, L"m3/h");
    r.set_ext_eu(4, L"kPa");
    delays on;
    // Three steps on the coarse scale of 5 s make 15 s. The other delays keep their default, so
    // only bit 1 of the scale byte is set and it reads 0x02.
    on[1] = delay(3, true);
    r.set_delays_on(on);
    protocol::params p = r.net_params();
    p.set_addr(17);
    p.set_type(protocol_type_definition::modbus);
    p.set_baud(protocol_baud_definition::b57600);
    p.set_parity(protocol_parity_definition::odd);
    p.set_stopbits(protocol_stopbits_definition::two);
    r.set_net_params(p);
    r.set_light_delay(1274);
    r.set_light_level(3);
    r.set_light_value(9);
    r.set_blocks_enabled(false);
    r.set_blocks_confirm_enabled(true);
    r.set_reg_setup(true);
    r.set_mode(display_mode_definition::pv);
    r.set_butt(2, {true, true});
    r.set_butt(3, {true, false});
    memory_controller c2;
    r.write(c2);
    // The backlight time is divided down to whole steps: 1274 / 5 gives 254. Buttons 2 and 3 are
    // enabled, which sets bits 2 and 3 and gives 0x0C; only button 2 is a toggle, which gives 0x04
    // in the byte after it.
    EXPECT_EQ(mem(c2, 722, 9), (bytes{17, 0x01 | 5 << 1 | 2 << 5 | 0x80, 0x10 | 4 << 5, 254, 3, 9, 0, 0x0C, 0x04}));
    EXPECT_EQ(mem(c2, 713, 9)[8], 0x02);
    // A unit shorter than its six places is filled up with blanks.
    EXPECT_EQ(mem(c2, 2733, 6), (bytes{'m', '3', '/', 'h', 0x20, 0x20}));

    general back(ntm);
    back.read(c2);
    // The controller holds 254 steps, and 254 * 5 is 1270: the 4 s over the last whole step are
    // lost in the record.
    EXPECT_EQ(back.light_delay(), 1270u);
    back.set_light_delay(1274);
    protocol::params bp = back.net_params();
    EXPECT_EQ(bp.addr(), 17);
    EXPECT_EQ(bp.baud(), protocol_baud_definition::b57600);
    EXPECT_EQ(back.ext_eu(4), L"kPa");
    EXPECT_EQ(back.mode(), display_mode_definition::pv);
    EXPECT_TRUE(back.butt(2).is_tumbler());
    EXPECT_TRUE(back.is_blocks_confirm_enabled());
    EXPECT_EQ(back.delays_on()[1].seconds(), 15.f);

    // The document is brought to the time the record can express, so that verify() finds the two
    // equal. One changed field, the contrast, is then enough to fail it.
    r.set_light_delay(1270);
    EXPECT_NO_THROW(r.verify(c2));
    r.set_light_level(4);
    EXPECT_EQ(error_of([&] { r.verify(c2); }), "Общие настройки: ошибка верификации. ");
}

// The controller keeps the protocol, address and line of its own port; the port name and time-out
// are the computer's and differ between the document and a fresh read.
TEST(general42, verify_compares_what_the_controller_keeps)
{
    general g(ntm);
    protocol::params p = g.net_params();
    p.set_portname(L"ttyUSB7");
    p.set_timeout(900);
    g.set_net_params(p);
    memory_controller c;
    g.write(c);
    EXPECT_NO_THROW(g.verify(c));
    // The address is part of the controller's record, so this change must be noticed where the
    // port name and the time-out were not.
    p.set_addr(9);
    g.set_net_params(p);
    EXPECT_EQ(error_of([&] { g.verify(c); }), "Общие настройки: ошибка верификации. ");
}

TEST(general42, documents_and_validation)
{
    korda42ntm d;
    general g = d.gen();
    g.set_ext_eu(1, L"об/мин");
    g.set_mode(display_mode_definition::bar3);
    g.set_butt(0, {true, false});
    d.set_gen(g);
    std::string const text = document(d);
    korda42ntm back;
    load_document(back, text);
    // The settings are compared as objects and the documents as text, so a difference in what is
    // saved shows up even where the objects compare equal.
    EXPECT_EQ(back.gen(), d.gen());
    EXPECT_EQ(document(back), text);

    // Seven units: the first five load.
    std::string seven = "<ordik><general>";
    for (int i = 1; i <= 7; ++i)
        seven += "<ext_eu>u" + std::to_string(i) + "</ext_eu>";
    seven += "<mode>PV</mode></general></ordik>";
    general loaded(ntm);
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(seven);
    s11n::xml::read(in, root);
    // load() takes the unit's own node, so it is given the first child of the root, the general
    // element, and not the root itself.
    loaded.load(*root.begin());
    // The units fill their places in order, so the last place holds u5 and the two extra entries
    // are dropped without an error. The mode that follows them is still loaded.
    EXPECT_EQ(loaded.ext_eu(4), L"u5");
    EXPECT_EQ(loaded.mode(), display_mode_definition::pv);

    EXPECT_EQ(records(korda42ntm()), std::vector<std::string>{});
    general bad(ntm);
    protocol::params p = bad.net_params();
    // Each of the three numbers is the first its range refuses. The time is 1280 and not 1276,
    // because 1280 is a multiple of five and so breaks the range alone.
    p.set_addr(32);
    bad.set_net_params(p);
    bad.set_light_level(16);
    bad.set_light_delay(1280);
    korda42ntm w;
    w.set_gen(bad);
    // A record is printed as its type, its cause and its text. The causes 1, 2 and 3 tell the
    // address, the contrast and the backlight time apart.
    EXPECT_EQ(records(w), (std::vector<std::string>{
                              "1 1 Значение сетевого номера должно быть в диапазоне [1 .. 31]",
                              "1 2 Значение контрастности индикатора должно быть в диапазоне [0 .. 15]",
                              "1 3 Время отключения подсветки индикатора должно быть в диапазоне [0 .. 1275]",
                          }));
}

// The backlight time goes to the controller in steps of 5 s; another time would read back changed.
TEST(general42, the_backlight_time_is_a_multiple_of_five_seconds)
{
    // 302 leaves a remainder of 2 and is refused for it. 1277 breaks both rules, yet only the
    // range is reported. The upper limit of 1275 is 255 steps, the most that one byte holds.
    struct {
        unsigned seconds;
        std::vector<std::string> expected;
    } const cases[] = {
        {300, {}},
        {302, {"1 3 Время отключения подсветки индикатора должно быть кратно 5 с"}},
        {1275, {}},
        {1277, {"1 3 Время отключения подсветки индикатора должно быть в диапазоне [0 .. 1275]"}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        general g = d.gen();
        g.set_light_delay(c.seconds);
        d.set_gen(g);
        EXPECT_EQ(records(d), c.expected) << c.seconds;
        memory_controller m;
        d.gen().write(m);
        // Every case is written, but only an accepted time is promised to verify: 302 would be
        // stored as 60 steps and come back as 300.
        if (c.expected.empty()) {
            EXPECT_NO_THROW(d.gen().verify(m)) << c.seconds;
        }
    }
}

// Numbers the records keep in fewer bytes or bits than the model: one past the place is an error
// naming the field; the highest the place holds validates, is written and verifies.
TEST(general42, values_past_what_their_record_place_holds)
{
    // The cast is not checked at run time: it relies on the default document having a contact
    // input as the first input of its second board.
    auto contacts = [](korda42ntm& d) -> discrete_input& { return static_cast<discrete_input&>(d.inps()[1][0]); };
    struct {
        char const* what;
        std::function<void(korda42ntm&, unsigned)> set;
        // The refused number is one past the held one: 256 after 255 for a byte, 4 after 3 for two
        // bits, 32 after 31 for five bits.
        unsigned refused, held;
        char const* record;
    } const rows[] = {
        {"brightness",
         [](korda42ntm& d, unsigned v) {
             general g = d.gen();
             g.set_light_value(v);
             d.set_gen(g);
         },
         256, 255, "1 5 Значение поля \"Яркость\" (256) должно быть в диапазоне [0 .. 255]"},
        {"unit of a trend", [](korda42ntm& d, unsigned v) { d.trends()[0].set_eu(v); }, 256, 255,
         "1 0 Значение поля \"Единица измерения\" (256) должно быть в диапазоне [0 .. 255]"},
        {"unit of a contact input", [&](korda42ntm& d, unsigned v) { contacts(d).set_eu(v); }, 256, 255,
         "1 0 Значение поля \"Единица измерения\" (256) должно быть в диапазоне [0 .. 255]"},
        {"delay of a contact input", [&](korda42ntm& d, unsigned v) { contacts(d).set_del_on(v); }, 4, 3,
         "1 4096 Значение поля \"Задержка включения\" (4) должно быть в диапазоне [0 .. 3]"},
        {"kind of a contact input", [&](korda42ntm& d, unsigned v) { contacts(d).set_butt(v); }, 32, 31,
         "1 4098 Значение поля \"Тип входа\" (32) должно быть в диапазоне [0 .. 31]"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        korda42ntm d;
        r.set(d, r.refused);
        auto const found = records(d);
        // The record is looked for among all of them, since an edit may give rise to others too.
        EXPECT_NE(std::find(found.begin(), found.end(), r.record), found.end()) << testing::PrintToString(found);

        korda42ntm fine;
        r.set(fine, r.held);
        // Records of other kinds are let pass here; only a message about a field's value would
        // mean that the edge itself was refused.
        for (std::string const& x : records(fine))
            EXPECT_EQ(x.find("Значение поля"), std::string::npos) << x;
        memory_controller ctl;
        // The simulated controller gets the document's modification before the write.
        ctl.mod = fine.raw_mod();
        fine.write(ctl);
        EXPECT_NO_THROW(fine.verify(ctl));
    }
}

// Numbers packed by hand into fewer bytes or bits than the model keeps, in a document read back
// from its text as a user's file is: one past the place is refused on its field's cause and its
// unit; the place's edge validates, is written, verifies and reads back.
TEST(general42, documents_holding_values_past_their_hand_packed_places)
{
    // A jump's condition is checked in a range counted from this channel number, so its limits are
    // computed and not written out.
    unsigned const out_start = unsigned(ntm.channels.outputs);
    // A reference cast throws std::bad_cast if this input is not an analog one, so a changed
    // default board ends the test with an exception.
    auto analog = [](korda42ntm& d) -> analog_input& { return dynamic_cast<analog_input&>(d.inps()[0][1]); };
    // Asking for the stage also enables the cyclogram and the stage itself. The getters below work
    // on a const document and therefore go to cycle()[0] directly.
    auto stage0 = [](korda42ntm& d) -> cyclogram::stage& {
        d.cycle().set_enabled(true);
        d.cycle()[0].set_enabled(true);
        return d.cycle()[0];
    };
    struct row {
        char const* what;
        // set makes the edit, get reads the same number from any document, and source gives the
        // unit which the record must point at.
        std::function<void(korda42ntm&, unsigned)> set;
        std::function<unsigned(korda42ntm const&)> get;
        std::function<unit const&(korda42ntm const&)> source;
        unsigned refused, held;
        std::string record;
    } const rows[] = {
        {"ADC period of an analog input",
         [&](korda42ntm& d, unsigned v) {
             analog(d).set_enabled(true);
             analog(d).set_adc(v);
         },
         [](korda42ntm const& d) { return dynamic_cast<analog_input const&>(d.inps()[0][1]).adc(); },
         [](korda42ntm const& d) -> unit const& { return d.inps()[0][1]; }, 4, 3,
         "1 " + std::to_string(analog_input::ADC_CAUSE)
             + " Значение поля \"Период АЦП\" (4) должно быть в диапазоне [0 .. 3]"},
        {"channel of a stage's map 2", [&](korda42ntm& d, unsigned v) { stage0(d).maps()[1].set_chan(v); },
         [](korda42ntm const& d) { return d.cycle()[0].maps()[1].chan(); },
         [](korda42ntm const& d) -> unit const& { return d.cycle()[0]; }, 256, 255,
         "1 11 Значение поля \"Канал/контур\" (256) должно быть в диапазоне [0 .. 255]"},
        {"condition of a stage's jump 3",
         [&](korda42ntm& d, unsigned v) {
             // The jumps are edited in a copy, so the change reaches the stage only through
             // set_jumps(). The offsets 1 to 31 from out_start are accepted and 32 is the first
             // one refused.
             cyclogram::stage& s = stage0(d);
             cyclogram::stage::jumps_t j = s.jumps();
             j[2].cause = v;
             s.set_jumps(j);
         },
         [](korda42ntm const& d) { return d.cycle()[0].jumps()[2].cause; },
         [](korda42ntm const& d) -> unit const& { return d.cycle()[0]; }, out_start + 32, out_start + 31,
         "1 4 Значение поля \"Условие\" (" + std::to_string(out_start + 32) + ") должно быть в диапазоне ["
             + std::to_string(out_start + 1) + " .. " + std::to_string(out_start + 31) + "]"},
        {"start channel of a function of time",
         [](korda42ntm& d, unsigned v) {
             // The channel is made a function of time and given one point before its start is set.
             // The task is a copy here and takes effect with set_task().
             calc_input& c = d.calcs()[0];
             c.set_enabled(true);
             c.set_type(calc_type_definition::task);
             calc_task t = c.task();
             t.resize(1);
             t.set_start(v);
             c.set_task(t);
         },
         [](korda42ntm const& d) { return d.calcs()[0].task().start(); },
         [](korda42ntm const& d) -> unit const& { return d.calcs()[0]; }, 256, 255,
         "1 9 Значение поля \"Старт\" (256) должно быть в диапазоне [0 .. 255]"},
        {"channel of a trend", [](korda42ntm& d, unsigned v) { d.trends()[0].set_chan(v); },
         [](korda42ntm const& d) { return d.trends()[0].chan(); },
         [](korda42ntm const& d) -> unit const& { return d.trends()[0]; }, 256, 255,
         "1 1 Значение поля \"Канал\" (256) должно быть в диапазоне [0 .. 255]"},
    };
    // Every edge at once: one write, one verify, one read.
    korda42ntm fine;
    // Each refused number gets a document of its own, while the held ones gather in one shared
    // document. That works because no two rows edit the same field.
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda42ntm d;
        r.set(d, r.refused);
        korda42ntm opened;
        load_document(opened, document(d));
        // The number must survive saving and loading unchanged. If loading cut it down to its
        // place, validation would have nothing to refuse.
        ASSERT_EQ(r.get(opened), r.refused);
        unit::validator v(opened);
        opened.validate(v);
        // The record must match in type, cause and text and also point at the unit. Units are
        // compared by address, so the expected one is taken from the opened document, the one
        // being validated, and not from d.
        bool sourced_there = false;
        for (auto const& x : v)
            if (std::to_string(x.type()) + " " + std::to_string(x.cause()) + " " + platform_text(x.descr()) == r.record)
                sourced_there = x.source() == &r.source(opened);
        EXPECT_TRUE(sourced_there) << r.record << "\n" << testing::PrintToString(sourced(v));
        r.set(fine, r.held);
    }
    korda42ntm opened;
    load_document(opened, document(fine));
    for (std::string const& x : records(opened))
        EXPECT_EQ(x.find("Значение поля"), std::string::npos) << x;
    memory_controller ctl;
    ctl.mod = opened.raw_mod();
    opened.write(ctl);
    EXPECT_NO_THROW(opened.verify(ctl));
    // The last document starts from defaults and gets its values only from the controller, so each
    // edge found in it has been through the record.
    korda42ntm back;
    back.read(ctl);
    for (row const& r : rows)
        EXPECT_EQ(r.get(back), r.held) << r.what;
}

} // namespace general_test
} // namespace k42_test

namespace k42_test {
namespace general_test {

TEST(general42, units_by_number)
{
    // Numbers 0 to 16 are the fixed units and 17 to 21 the five that can be edited, so 17 is
    // ext_eu(0) and 21 is ext_eu(4).
    general g(ntm);
    g.set_eu(17, L"m3/h");
    g.set_eu(21, L"оборотов/мин");
    EXPECT_EQ(g.eu(17), L"m3/h");
    EXPECT_EQ(g.ext_eu(0), L"m3/h");
    // The expected text goes through korstr as well, since the stored form of a unit need not be
    // the text as typed.
    EXPECT_EQ(g.eu(21), unit::korstr(L"оборотов/мин"));
    EXPECT_EQ(g.eu(0), ::korda42ntm::fixed_eu(0));
    EXPECT_EQ(g.eu(16), ::korda42ntm::fixed_eu(16));
    // 16 can be read but not set, because it is a fixed unit; 22 is past the last unit and is
    // refused both ways.
    for (unsigned i : {16u, 22u})
        EXPECT_THROW(g.set_eu(i, L"x"), std::invalid_argument) << i;
    EXPECT_THROW(g.eu(22), std::invalid_argument);

    // Blanks at either end of a unit are dropped: the document saved reopens with the same unit.
    korda42ntm d;
    general typed = d.gen();
    typed.set_eu(17, L"  1234 ");
    EXPECT_EQ(typed.eu(17), L"1234");
    d.set_gen(typed);
    korda42ntm back;
    load_document(back, document(d));
    EXPECT_EQ(back.gen(), d.gen());
}

TEST(general42, loops_without_a_trend)
{
    // The loops are indices from 0, while the messages count regulators and trends from 1: loop 1
    // is reported as regulator 2. The expected records have type 0, unlike the range errors above,
    // which have type 1.
    struct {
        char const* what;
        display_mode mode;
        std::vector<unsigned> loops;
        std::function<void(korda42ntm&)> trends;
        std::vector<std::string> records;
    } const cases[] = {
        {"bar graphs need no trends", display_mode_definition::bar2, {0, 1, 2}, [](korda42ntm&) {}, {}},
        {"two loops on the second digital display", display_mode_definition::dig2, {0, 1}, [](korda42ntm&) {}, {}},
        {"one loop on the second digital display",
         display_mode_definition::dig2,
         {0},
         [](korda42ntm&) {},
         {"Тренд 1: 0 1 Не задан тренд переменной регулятора 1"}},
        {"a disabled trend of the variable",
         display_mode_definition::dig1,
         {1},
         [](korda42ntm& d) { d.trends()[2].set_chan(2); },
         {"Тренд 3: 0 1 Тренд переменной регулятора 2 отключен"}},
        {"an enabled trend of the variable",
         display_mode_definition::pv,
         {1},
         [](korda42ntm& d) { d.trends()[2].set_chan(2), d.trends()[2].set_enabled(true); },
         {}},
        {"a trend beyond the count",
         display_mode_definition::pv,
         {1},
         [](korda42ntm& d) { d.trends()[5].set_chan(2), d.trends()[5].set_enabled(true); },
         {"Тренд 1: 0 1 Не задан тренд переменной регулятора 2"}},
        {"the outer loop of a cascade",
         display_mode_definition::dig1,
         {0, 2},
         [](korda42ntm& d) {
             // Loop 2 is on another channel than the only trend set here, and still no record is
             // expected: as the outer loop of the cascade it needs no trend.
             d.regs()[0].set_schema(schema_type_definition::cascad);
             d.trends()[0].set_chan(2), d.trends()[0].set_enabled(true);
         },
         {}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        general g = d.gen();
        g.set_mode(c.mode);
        d.set_gen(g);
        d.inps()[0][2].set_enabled(true);
        d.inps()[0][3].set_enabled(true);
        // Every loop in use gets an output of its own, k + 1. All start on channel 3, which the
        // trends in these cases match with their channel 2.
        for (unsigned k : c.loops) {
            d.regs()[k].set_enabled(true);
            d.regs()[k].set_chan(3);
            d.regs()[k].set_aout(k + 1);
        }
        // The third loop is moved to channel 4, so that a trend of the first loop's variable
        // cannot pass for one of its own.
        d.regs()[2].set_chan(4);
        // The case's own edits come last, on top of the loops already set up.
        c.trends(d);
        unit::validator v(d);
        // Only the general settings are validated, not the whole document, so the expected lists
        // hold nothing but what this unit reports. The text from sourced() also names the trend
        // that a record points at: the existing one when it is disabled, the first when none is
        // found.
        d.gen().validate(v);
        EXPECT_EQ(sourced(v), c.records) << c.what;
    }
}

} // namespace general_test
} // namespace k42_test
