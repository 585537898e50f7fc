// The calculated channels of a КОРДА-53.2ЛН: records, storage, exchange, verification and the
// validation of the three kinds and of formulas.

#include "family53/calc_inputs.hpp"
#include "channel_helpers.hpp"
#include "kit/calc_compare53.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace calc_inputs_test {

namespace {

// The buffer is as long as a whole record and starts zeroed, so a byte that pack leaves alone
// reads as 0 in the checks. Firmware 1.11 is used unless a test names another.
bytes record_of(calc_input const& c, firmware_version v = ::korda53_2ln::firmware::v1_11)
{
    bytes r(calc_input::RECORD_SIZE);
    c.pack(r.data(), unsigned(r.size()), v);
    return r;
}

// A calc_input made on its own starts out of use, and validation asks less of such a channel, so
// this one is enabled. The text may be empty or fail to parse; it is taken as it stands.
calc_input formula_channel(std::wstring const& text)
{
    calc_input c;
    c.set_enabled(true);
    c.set_formula(calc_formula(text));
    return c;
}

} // namespace

// A record is 271 bytes: the initial value lies at 38, the kind in bits 0-1 of byte 42, and the
// rest of the layout depends on the kind. The offsets are written out as numbers, so a layout
// change made alike in pack and unpack still fails here.
TEST(korda53_calc_inputs, records_of_the_three_kinds)
{
    calc_input f = formula_channel(L"sin(P1;2,5)");
    f.set_init_value(1.5f);
    // 1.5f is 0x3FC00000, stored low byte first. Kind 0 in byte 42 is a formula and byte 43 counts
    // its codes; a function word takes a single code, so sin ( P 1 ; 2 , 5 ) makes nine. The first
    // code is itself 0, so the end must come from the count and not from a zero byte.
    bytes r = record_of(f);
    EXPECT_EQ(bytes(r.begin() + 38, r.begin() + 53),
              (bytes{0, 0, 0xC0, 0x3F, 0, 9, 0, 28, 46, 36, 34, 37, 51, 40, 29}));
    EXPECT_EQ(record_of(formula_channel(L""))[43], 0);

    calc_input t;
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.set_loop(true);
    // Wider than the twelve bits the reader keeps: pack writes both bytes in full, 0x34 0x12,
    // while unpack gives back 0x234.
    task.set_start(0x1234);
    task.set_stop(200);
    task.resize(32);
    task[0] = {1, 2, 3, 0.5f};
    task[31] = {11, 59, 59, -2.f};
    t.set_task(task);
    r = record_of(t);
    // Kind 1, the count less one from bit 2, and the loop flag in bit 7: 32 points are stored as
    // 31, so the byte is 1 + 124 + 128 = 253.
    EXPECT_EQ(r[42], 0x01 | 31 << 2 | 0x80);
    EXPECT_EQ(bytes(r.begin() + 43, r.begin() + 54), (bytes{0x34, 0x12, 200, 0, 0, 0, 0, 0x3F, 1, 2, 3}));
    // A point takes seven bytes from offset 47, four for the value and three for the time, so the
    // last one begins at 47 + 31 * 7 = 264 and ends exactly with the record.
    EXPECT_EQ(bytes(r.begin() + 264, r.begin() + 271), (bytes{0, 0, 0, 0xC0, 11, 59, 59}));

    calc_input b;
    b.set_type(calc_type_definition::tbl);
    calc_table table;
    table.set_out_break(true);
    table.resize(41);
    table[0] = 1.f;
    table[40] = 3.f;
    b.set_table(table);
    r = record_of(b);
    // A table stores its count less two, 41 as 39. Its break flag has byte 43 to itself.
    EXPECT_EQ(r[42], 0x02 | 39 << 2);
    EXPECT_EQ(r[43], 1);
    EXPECT_EQ(bytes(r.begin() + 44, r.begin() + 48), (bytes{0, 0, 0x80, 0x3F}));
    // Values take four bytes each from offset 44, so point 40 lies at 44 + 40 * 4 = 204. The 63
    // bytes behind it stay zero.
    EXPECT_EQ(bytes(r.begin() + 204, r.begin() + 208), (bytes{0, 0, 0x40, 0x40}));
    EXPECT_TRUE(std::all_of(r.begin() + 208, r.end(), [](auto x) { return x == 0; }));

    // Comparing whole channels covers fields that the byte checks above pass over. Only the task
    // changes on the way through a record, so its expected copy gets the shortened start channel.
    for (calc_input const* c : {&f, &t, &b}) {
        calc_input back;
        bytes rec = record_of(*c);
        back.unpack(rec.data(), unsigned(rec.size()), ::korda53_2ln::firmware::v1_11);
        if (c == &t)
            task.set_start(0x234); // the reader keeps 12 bits
        calc_input expected = *c;
        expected.set_task(task);
        EXPECT_TRUE(back == (c == &t ? expected : *c));
    }
}

TEST(korda53_calc_inputs, reading_odd_records)
{
    struct row {
        const char* what;
        std::uint8_t byte42, byte43;
        unsigned kind, count;
    };
    // The reader adds the kind's minimum to the count field and then limits the result: 0 + 1 is
    // one point for a task, and 63 + 2 = 65 comes down to the 41 points a table can hold.
    const row rows[] = {
        {"kind 3 is a formula", 0x03, 0, calc_type_definition::fml, 0},
        {"task count field 0 is one point", 0x01, 0, calc_type_definition::task, 1},
        {"table count field 63 is 41 points", 0x02 | 63 << 2, 0, calc_type_definition::tbl, 41},
        {"table count field 39 is 41 points", 0x02 | 39 << 2, 0, calc_type_definition::tbl, 41},
    };
    for (auto const& r : rows) {
        bytes rec(calc_input::RECORD_SIZE);
        rec[42] = r.byte42;
        rec[43] = r.byte43;
        calc_input c;
        c.unpack(rec.data(), unsigned(rec.size()), ::korda53_2ln::firmware::v1_11);
        EXPECT_EQ(c.type().value(), r.kind) << r.what;
        if (r.kind == calc_type_definition::task) {
            EXPECT_EQ(c.task().size(), r.count) << r.what;
        }
        if (r.kind == calc_type_definition::tbl) {
            EXPECT_EQ(c.table().size(), r.count) << r.what;
        }
    }
    // A length byte beyond the record's room reads only the room: nothing of the next record.
    bytes two(2 * calc_input::RECORD_SIZE, 46); // "P" everywhere in table A
    // The codes have 271 - 44 = 227 bytes of room. Both records are filled with the same code, so
    // a reader that followed the length of 250 would return 23 letters too many.
    two[42] = 0;
    two[43] = 250;
    calc_input c;
    c.unpack(two.data(), calc_input::RECORD_SIZE, ::korda53_2ln::firmware::v1_11);
    EXPECT_EQ(c.formula().text(), std::wstring(227, L'P'));
}

// The block is one transfer of 24 records of 271 bytes, 6504 in all. Between firmware 1.10 and
// 1.11 its address moves by 36 bytes and its length stays.
TEST(korda53_calc_inputs, block_address_by_firmware_and_a_formula_too_long_is_refused)
{
    for (auto [v, line] : {std::pair{::korda53_2ln::firmware::v1_10, "write 82908 6504"},
                           std::pair{::korda53_2ln::firmware::v1_11, "write 82944 6504"}}) {
        korda53_2ln d = device_of(v);
        memory_controller ctrl;
        ctrl.set_dev(&d);
        d.calcs().write(ctrl);
        EXPECT_EQ(ctrl.log, std::vector<std::string>{line});
        ctrl.log.clear();
        d.calcs().read(ctrl);
        // Cutting five characters drops the word "write" and keeps address and length, so the read
        // has to ask for the very block that was written.
        EXPECT_EQ(ctrl.log, std::vector<std::string>{"read" + std::string(line).substr(5)});
    }
    korda53_2ln d;
    std::wstring text = L"P1";
    for (int i = 0; i < 120; ++i)
        text += L"+1";
    d.calcs()[4] = formula_channel(text); // 242 codes
    memory_controller ctrl;
    ctrl.set_dev(&d);
    EXPECT_THROW(d.calcs().write(ctrl), unit::write_error);
    // The empty log shows that the length is checked before the first transfer: a refused list
    // changes nothing in the device, not even the channels that would fit.
    EXPECT_TRUE(ctrl.log.empty());
}

TEST(korda53_calc_inputs, exchange_and_verification)
{
    korda53_2ln d;
    auto& calcs = d.calcs();
    // The record holds codes, not text, so lower case and blanks do not survive the exchange; the
    // lists must compare equal all the same.
    calcs[0] = formula_channel(L"min(p2; i1.1*0,5)");
    calcs[0].set_init_value(-49.9999962f); // written rounded; verifies equal though near half a step
    calcs[4].set_enabled(true);
    calcs[4].set_type(calc_type_definition::tbl);
    calc_table t;
    t.resize(5);
    t[4] = 7.5f;
    calcs[4].set_table(t);
    calcs[9].set_enabled(false); // new channels are enabled
    memory_controller ctrl;
    ctrl.set_dev(&d);
    calcs.write(ctrl);
    korda53_2ln back;
    // The controller keeps the bytes written to it and only the device behind it changes, so back
    // is filled from what d sent.
    ctrl.set_dev(&back);
    back.calcs().read(ctrl);
    EXPECT_EQ(back.calcs()[0].formula().text(), L"MIN(P2;I1.1*0,5)");
    EXPECT_TRUE(back.calcs() == calcs);
    ctrl.set_dev(&d);
    EXPECT_NO_THROW(calcs.verify(ctrl));

    // Channels disabled on both sides are never compared.
    calcs[9].set_init_value(3.f);
    // calcs[9] was disabled before the write, so the stored record is out of use too and the new
    // initial value goes unnoticed.
    EXPECT_NO_THROW(calcs.verify(ctrl));
    // The same edit on a channel in use has to be reported. The message counts channels from one,
    // so index 4 is Р05.
    calcs[4].set_init_value(3.f);
    try {
        calcs.verify(ctrl);
        ADD_FAILURE() << "no verification error";
    } catch (unit::verify_error const& e) {
        EXPECT_NE(e.message().find(L"Расчетный канал Р05 не совпадает"), std::wstring::npos);
    }
}

TEST(korda53_calc_inputs, storage)
{
    korda53_2ln d;
    d.calcs()[0] = formula_channel(L"P2+1");
    d.calcs()[1].set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    // Hours, minutes and seconds are saved as one text with leading zeros, which the 5 and the 0
    // put to the test.
    task[1] = {11, 5, 0, 2.5f};
    d.calcs()[1].set_task(task);
    std::string const text = document(d);
    EXPECT_NE(text.find("\"11:05:00\""), std::string::npos);
    korda53_2ln back;
    load_document(back, text);
    EXPECT_TRUE(back.calcs() == d.calcs());
    // Saving the loaded device once more must give the same text, which also catches a saved field
    // that operator== might pass over.
    EXPECT_EQ(document(back), text);

    // Channel 1 a table whose node holds 50 points, the others tasks whose nodes hold none.
    auto node_with = [](unsigned channels) {
        s11n::storage root(nullptr, L"calcs");
        for (unsigned i = 0; i < channels; ++i) {
            calc_input c;
            c.set_type(i == 0 ? calc_type_definition::tbl : calc_type_definition::task);
            calc_task none;
            none.resize(0);
            c.set_task(none);
            auto& node = root.put_child(L"calc_input");
            c.save(node);
            // The default table has saved two points already, so 48 more make 50. The test of i in
            // the loop condition keeps them out of the other nodes.
            for (int k = 0; i == 0 && k < 48; ++k)
                node.get_child(L"table").put(L"point", 2.0);
        }
        return root;
    };
    calc_inputs list;
    // Six of the 30 nodes are beyond the 24 channels and do no harm. A table is cut to its maximum
    // of 41 points, but a task without points stays empty: loading does not fill up to the
    // minimum.
    list.load(node_with(30));
    EXPECT_EQ(list[0].table().size(), 41u);
    EXPECT_EQ(list[1].task().size(), 0u);
    EXPECT_EQ(list[23].type(), calc_type_definition::task);
    // The same list is loaded again on purpose. Channels from the fourth on have no node this time
    // and must go back to their defaults, a formula with a one-point task behind it, instead of
    // keeping what the first load left.
    list.load(node_with(3));
    EXPECT_EQ(list[3].type(), calc_type_definition::fml);
    EXPECT_EQ(list[3].task().size(), 1u);
    EXPECT_EQ(list[0].table().size(), 41u);

    s11n::storage bad(nullptr, L"calcs");
    // A node that lacks the channel's other fields is an error and does not load as a channel of
    // defaults.
    bad.put_child(L"calc_input").put(L"init", 1.0);
    EXPECT_THROW(list.load(bad), unit::load_error);
}

TEST(korda53_calc_inputs, validation_of_tasks_and_tables)
{
    korda53_2ln d;
    calc_input t;
    t.set_type(calc_type_definition::task);
    EXPECT_TRUE(messages(d, t).empty()); // disabled
    t.set_enabled(true);
    calc_task task;
    task.resize(3);
    // 11:59:59 is the last time allowed and 12:00:00 the first one past it; 0:99:99 fails on its
    // minutes and seconds although its hour is in range.
    task[0] = {11, 59, 59, 1.f};
    task[1] = {12, 0, 0, 200.f};
    task[2] = {0, 99, 99, 1.f};
    task.set_start(5);
    task.set_stop(5);
    t.set_task(task);
    // The number after # is the record's cause: 13 plus the point's index for a value, 416 plus
    // the index for a time, 12 for the start and stop channels. The order of the messages is part
    // of the check.
    EXPECT_EQ(messages(d, t), (std::vector<std::wstring>{L"Значение 2-й точки должно быть в диапазоне [0 .. 100] #14",
                                                         L"Время 2-й точки вне области значений [0..11:59:59] #417",
                                                         L"Время 3-й точки вне области значений [0..11:59:59] #418",
                                                         L"В полях Старт и Стоп задан один и тот же канал #12"}));
    // Start and stop are both 0 now, which means no channel, so their being equal is no conflict.
    // Only the missing point is left to report.
    task.resize(0);
    task.set_stop(0);
    task.set_start(0);
    t.set_task(task);
    EXPECT_EQ(messages(d, t),
              (std::vector<std::wstring>{L"Кусочно-линейная функция должна иметь не менее 1 точки #13"}));

    calc_input b;
    b.set_enabled(true);
    b.set_type(calc_type_definition::tbl);
    b.set_sc(::korda53_2ln::scale(5.f, 2.f));
    calc_table table;
    // A new table has two points, so index 1 is its last; its cause is 13312 + 1.
    table[1] = 123456.f;
    b.set_table(table);
    EXPECT_EQ(messages(d, b), (std::vector<std::wstring>{
                                  L"Нижний предел области определения должен быть не больше верхнего [5 .. 2] #9",
                                  L"Значение 2-й точки число 123456 не должно превышать 5 цифр #13313"}));
    table.resize(1);
    b.set_table(table);
    b.set_sc(::korda53_2ln::scale(0.f, 100000.f));
    EXPECT_EQ(messages(d, b),
              (std::vector<std::wstring>{
                  L"Таблица должна иметь не менее 2 точек #13312",
                  L"Значение верхнего предела области определения число 100000 не должно превышать 5 цифр #10"}));
    EXPECT_EQ(float(table.x(0, 0.f, 10.f)), 0.f); // one point: no spacing to divide by
}

// A task out of use is written all the same: its start and stop channels keep twelve bits of bytes
// 43-46, a point's hours, minutes and seconds a byte each behind its value; what they cannot hold is
// refused, and what they hold reads back as the document has it.
TEST(korda53_calc_inputs, a_task_out_of_use_is_refused_what_its_record_cannot_hold)
{
    korda53_2ln d;
    calc_input t;
    t.set_type(calc_type_definition::task);
    calc_task task;
    task.resize(2);
    task.set_start(0x1234);
    task[0] = {256, 0, 0, 1.f};
    t.set_task(task);
    // 256 is one more than a byte holds, and 0x1234 is 4660, above the 4095 that twelve bits can
    // hold.
    EXPECT_EQ(messages(d, t),
              (std::vector<std::wstring>{L"Время 1-й точки вне области значений [0..11:59:59] #416",
                                         L"Значение поля \"Пуск\" (4660) должно быть в диапазоне [0 .. 4095] #12"}));

    task.set_start(4095);
    task.set_stop(1);
    task[0] = {11, 59, 59, 1.f};
    t.set_task(task);
    EXPECT_TRUE(messages(d, t).empty());
    bytes const r = record_of(t);
    // 4095 is 0x0FFF, low byte first. The first point's time follows the four bytes of its value,
    // so it lies at 47 + 4 = 51.
    EXPECT_EQ(bytes(r.begin() + 43, r.begin() + 47), (bytes{0xFF, 0x0F, 1, 0}));
    EXPECT_EQ(bytes(r.begin() + 51, r.begin() + 54), (bytes{11, 59, 59}));
    calc_input back;
    back.unpack(r.data(), unsigned(r.size()), ::korda53_2ln::firmware::v1_11);
    EXPECT_EQ(back.task().start(), 4095u);
    EXPECT_EQ(back.task()[0].hours, 11u);
}

TEST(korda53_calc_inputs, validation_of_formulas)
{
    korda53_2ln d;
    // The rows below rely on these roles: P2 is a table in use, P4 is out of use, and P3 stays an
    // enabled formula channel by default.
    d.calcs()[1].set_type(calc_type_definition::tbl);
    d.calcs()[1].set_enabled(true);
    d.calcs()[3].set_enabled(false);
    struct row {
        const wchar_t* text;
        std::vector<std::wstring> messages;
    };
    // TBL wants a table first and a channel of another kind second, so swapped arguments give one
    // message each. FRQ is counted regardless of case.
    const row rows[] = {
        {L"", {L"Нет формулы #7"}},
        {L"P1+", {L"Ошибка в формуле #7"}},
        {L"P3*2", {}},
        {L"frq(P3;P3)+FRQ(P3;P3)", {L"Функция FRQ может использоваться в формуле только один раз #7"}},
        {L"tbl(P2;P3)", {}},
        {L"tbl(P3;P2)",
         {L"Расчетный канал Р03 должен быть табличным #7", L"Расчетный канал Р02 должен быть не табличным #7"}},
        {L"P2/2", {L"Расчетный канал Р02 должен быть не табличным #7"}},
        {L"P3*123456", {L"Значение константы число 123456 не должно превышать 5 цифр #7"}},
        {L"P3*W1.6", {L"Выход W1.06 не существует #7"}},
        {L"P3*W1.2", {L"Формула: Выход W1.02 отключен #7"}},
        {L"P4+P3", {L"Формула: Расчетный канал Р04 отключен #7", L"Расчетный канал Р04 отключен #7"}},
    };
    for (auto const& r : rows) {
        calc_input c = formula_channel(r.text);
        // The channel stands outside the list, so it gets the number that the list's first channel
        // has. The rows that parse refer only to other channels.
        c.unit::set_num(0);
        EXPECT_EQ(messages(d, c), r.messages) << testing::PrintToString(std::wstring(r.text));
    }
}

TEST(korda53_calc_inputs, formula_status_by_firmware)
{
    struct row {
        const wchar_t* text;
        firmware_version v;
        unsigned status;
    };
    using S = ::korda53_2ln::formula_status_definition;
    // The set of functions does not simply grow with the version: IF is accepted by 1.11 and not
    // by 1.10, LOG the other way round, and COS is accepted by 1.00 and 1.06 but not by 1.01. A
    // status therefore holds only for the firmware it was asked for.
    const row rows[] = {
        {L"   ", ::korda53_2ln::firmware::v1_11, S::empty},
        {L"if(P1;P2;P3)", ::korda53_2ln::firmware::v1_10, S::invalid},
        {L"if(P1;P2;P3)", ::korda53_2ln::firmware::v1_11, S::ok},
        {L"log(P1)", ::korda53_2ln::firmware::v1_11, S::invalid},
        {L"log(P1)", ::korda53_2ln::firmware::v1_10, S::ok},
        {L"Z3+P1", ::korda53_2ln::firmware::v1_05, S::ok},
        {L"Z3+P1", ::korda53_2ln::firmware::v1_04, S::invalid},
        {L"cos(P1)", ::korda53_2ln::firmware::v1_01, S::invalid},
        {L"cos(P1)", ::korda53_2ln::firmware::v1_00, S::ok},
        {L"cos(P1)", ::korda53_2ln::firmware::v1_06, S::ok},
    };
    for (auto const& r : rows)
        EXPECT_EQ(calc_formula(r.text).status(r.v).value(), r.status)
            << testing::PrintToString(std::wstring(r.text)) << " " << testing::PrintToString(r.v.str());

    // The memory figure: 9 for a channel, 5 for a constant, 1 for an operator.
    unsigned figure = 0;
    // P1 counts 9, the constant 2,5 counts 5 however many characters it has here, and the plus 1,
    // which makes 15.
    EXPECT_EQ(calc_formula(L"P1+2,5").status(::korda53_2ln::firmware::v1_11, figure), S::ok);
    EXPECT_EQ(figure, 15u);

    std::wstring long_text = L"P1";
    for (int i = 0; i < 79; ++i)
        long_text += L"+1"; // 160 codes
    unsigned memory = 0;
    // The figure is filled in for a formula that is too long as well, so a caller can still show
    // how much it takes.
    EXPECT_EQ(calc_formula(long_text).status(::korda53_2ln::firmware::v1_11, memory), S::toolong);
    EXPECT_GT(memory, 0u);
    EXPECT_TRUE(calc_formula(L"sin( p1 ;2,5)") == calc_formula(L"SIN(P1;2,5)"));
    // A word one firmware's table lacks still tells two formulas apart on the newest table.
    EXPECT_FALSE(calc_formula(L"cos(P1)") == calc_formula(L"(P1)"));
}

// A formula edit of one function word is a change; case and blanks are not.
TEST(korda53_calc_inputs, formula_function_words_are_compared)
{
    // The checks are a template over the device type, run here for this device.
    calc_compare53::expect_function_words_compared<korda53_2ln>();
}

} // namespace calc_inputs_test
} // namespace k53_test
