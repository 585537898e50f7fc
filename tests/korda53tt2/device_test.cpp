// The КОРДА-53.ТТ device: its identity, the versions it takes and claims, its modification with
// the addresses by gate, the regulator names and its documents.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53tt2_test {
namespace device_test {

namespace {

using in = input_module_definition;
using out = output_module_definition;
using ext = ext_input_module_definition;

// Joins the four identity bytes and the nine board bytes into a controller's answer: three own
// input boards, four output boards, two external boards. The name's digits leave out the first
// output byte, the 1.
bytes image(bytes head, bytes boards = {5, 5, 5, 1, 0, 0, 0, 0, 0})
{
    head.insert(head.end(), boards.begin(), boards.end());
    return head;
}

// Reads a modification from a controller answering img; the error text, or "" when it reads.
std::string read_failure(bytes const& img, modif& m)
{
    // The memory controller answers from the bytes given, so a modification can be read without a
    // device behind it. Only a read_error becomes text; another exception leaves the function and
    // fails the test.
    memory_controller c;
    c.mod = img;
    try {
        m.read(c);
    } catch (unit::read_error const& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Walks through what a new device says of itself, then changes three boards and reads the name
// again.
TEST(korda53tt2_device, identity_and_new_configuration)
{
    korda53tt2 d;
    EXPECT_EQ(d.class_name(), L"korda53tt2");
    EXPECT_EQ(d.descr(), L"КОРДА-53.ТТ");
    EXPECT_EQ(d.name(), L"КОРДА-53.ТТ-555-000 0.0");
    EXPECT_EQ(d.mod().ver().str(), L"4.06");
    // The fourth byte is the minor version counted from 65: 71 - 65 = 6, and with the 4 before it
    // this is 4.06.
    EXPECT_EQ(d.raw_mod(), (bytes{80, 2, 4, 71, 5, 5, 5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    ASSERT_NE(d.imp(), nullptr);
    // Two separate devices give the same pointer, so the importer is shared and not owned by one
    // device.
    EXPECT_EQ(d.imp(), korda53tt2().imp());
    // The filter holds zero characters inside, so the expected string is joined piece by piece; a
    // single literal passed as a pointer would end at the first zero.
    EXPECT_EQ(d.imp()->file_filter(),
              std::wstring(L"Файлы конфигурации КОРДА-53.ТТ версии ПО 1.00") + L'\0' + L"*.oxf" + L'\0');

    modif m = d.mod();
    m.set_int_inps(0, in::tc8);
    m.set_int_inps(2, in::none);
    m.set_int_outs(1, out::current8);
    d.set_mod(m);
    EXPECT_EQ(d.name(), L"КОРДА-53.ТТ-250-400 0.0");
    // Six input modules, no external channels, timers or network parameters in documents.
    s11n::storage root(nullptr, L"ordik");
    // The check is made on the saved document, where an absent part must leave no node at all, not
    // an empty one.
    d.save(root);
    for (wchar_t const* absent : {L"extern_chans", L"timers", L"net_params"})
        EXPECT_EQ(root.find(absent), root.end()) << utf16_to_utf8(absent);
    EXPECT_EQ(d.inps().size(), 6u);
}

// Versions 3.00 to 4.06, major and minor each held by itself; below 3.00 is the older device type.
TEST(korda53tt2_device, versions_accepted_and_refused)
{
    // The minor byte is checked within its major version: 71 passes and 72 does not, both for 3
    // and for 4, although 3.07 lies between 3.00 and 4.06.
    struct row {
        bytes head;
        std::string error;
    } const rows[] = {
        {{80, 2, 3, 65}, ""},
        {{80, 2, 3, 71}, ""},
        {{80, 2, 4, 65}, ""},
        {{80, 2, 4, 71}, ""},
        {{80, 2, 2, 73}, "Неподдерживаемая версия контроллера 2.08"},
        {{80, 2, 1, 65}, "Неподдерживаемая версия контроллера 1.00"},
        {{80, 2, 3, 72}, "Неподдерживаемая версия контроллера 3.07"},
        {{80, 2, 4, 72}, "Неподдерживаемая версия контроллера 4.07"},
        {{80, 2, 5, 65}, "Неподдерживаемая версия контроллера 5.00"},
        {{112, 2, 1, 66}, "Несоответствие типа контроллера"},
        {{80, 1, 3, 65}, "Несоответствие типа контроллера"},
    };
    for (row const& r : rows) {
        modif m;
        std::string const error = read_failure(image(r.head), m);
        EXPECT_NE(error.find(r.error), std::string::npos) << error;
        // Needed beside the search above, because an empty expected text is found in every string:
        // without this line an accepted version could fail with some error unnoticed.
        EXPECT_EQ(error.empty(), r.error.empty()) << error;
        // A write refuses the same versions.
        modif w;
        w.set_ver({r.head[0], r.head[1], r.head[2], r.head[3]});
        memory_controller ctl;
        EXPECT_EQ(error_of([&] { w.write(ctl); }) == "no error", r.error.empty()) << int(r.head[2]);
    }
}

// The prototype claims images of its line only: a controller of firmware 1.00 of the same sign
// and type belongs to the older device type, whatever the order the modules load in.
TEST(korda53tt2_device, claims_only_its_firmware_line)
{
    // Rows hold the four identity bytes alone, a full image, or three bytes, which are too few to
    // tell the minor version and are not claimed.
    korda53tt2 const proto;
    struct row {
        bytes raw;
        bool claimed;
    } const rows[] = {
        {{80, 2, 4, 70}, true},        {{80, 2, 4, 71}, true},  {{80, 2, 3, 65}, true},
        {image({80, 2, 3, 68}), true}, {{80, 2, 4, 72}, false}, {{80, 2, 1, 65}, false},
        {{80, 2, 2, 73}, false},       {{80, 2, 4}, false},     {{112, 2, 4, 70}, false},
    };
    for (row const& r : rows)
        EXPECT_EQ(proto.is_same(r.raw), r.claimed) << int(r.raw[2]) << "." << int(r.raw.size() > 3 ? r.raw[3] : 0);
    // A document of 3.02 claims what is not newer than itself.
    korda53tt2 const d = of_version(::korda53tt2::firmware::v3_02);
    // 67 is minor version 2 and 68 is minor version 3, so the limit is the document's own 3.02,
    // inclusive.
    EXPECT_TRUE(d.is_same({80, 2, 3, 67}));
    EXPECT_FALSE(d.is_same({80, 2, 3, 68}));
}

// The external board bytes carry a marker as well: 0x63 in both means Modbus, and both boards read
// as 0. A single 0x63 also reads as no board but does not switch Modbus on. In the last row the
// high bit is dropped: 0x85 reads as 5 and 0x81 as 1.
TEST(korda53tt2_device, controller_answers_boards_and_marker)
{
    struct row {
        bytes answer;
        unsigned int0, ext0, ext1;
        bool modbus;
    } const rows[] = {
        {image({80, 2, 3, 65}, {5, 5, 5, 1, 0, 0, 0, 0x63, 0x63}), 5, 0, 0, true},
        {image({80, 2, 3, 65}, {5, 5, 5, 1, 0, 0, 0, 0x63, 2}), 5, 0, 2, false},
        // A board the table lacks reads as its first entry: "VV" as "1".
        {image({80, 2, 4, 71}, {82, 5, 5, 1, 0, 0, 0, 3, 0}), 99, 3, 0, false},
        {image({80, 2, 4, 71}, {0x85, 5, 5, 1, 0, 0, 0, 0x81, 0}), 5, 1, 0, false},
    };
    for (row const& r : rows) {
        modif m;
        ASSERT_EQ(read_failure(r.answer, m), "");
        EXPECT_EQ(unsigned(m.int_inps(0).value()), r.int0);
        EXPECT_EQ(unsigned(m.ext_inps(0).value()), r.ext0);
        EXPECT_EQ(unsigned(m.ext_inps(1).value()), r.ext1);
        EXPECT_EQ(m.is_ext_modbus(), r.modbus);
    }
    // No "VV" board among the own input boards.
    auto const [first, last] = input_module_definition::all();
    EXPECT_EQ(last - first, 19);
    for (auto p = first; p != last; ++p)
        EXPECT_NE(p->value, input_module_definition::ex_vv);
}

// The three addresses do not move together. The record goes up by 96 at 3.02 and by 36 at 3.06,
// the tail by 96 and then only 32, and the passwords by 36 at 3.06 alone. None can be worked out
// from another by a fixed distance, so each has its own column, with versions on both sides of
// each step.
TEST(korda53tt2_device, modification_record_moves_at_3_02_and_3_06)
{
    struct row {
        firmware_version ver;
        unsigned record, tail, passwords;
    } const rows[] = {
        {::korda53tt2::firmware::v3_00, 28000, 40700, 2076}, {::korda53tt2::firmware::v3_01, 28000, 40700, 2076},
        {::korda53tt2::firmware::v3_02, 28096, 40796, 2076}, {::korda53tt2::firmware::v3_05, 28096, 40796, 2076},
        {::korda53tt2::firmware::v3_06, 28132, 40828, 2112}, {::korda53tt2::firmware::v4_06, 28132, 40828, 2112},
    };
    for (row const& r : rows) {
        korda53tt2 d = of_version(r.ver);
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
        d.mod().write(ctl);
        EXPECT_EQ((std::vector<std::string>{"write " + std::to_string(r.record) + " 9",
                                            "write " + std::to_string(r.tail) + " 2"}),
                  ctl.log)
            << utf16_to_utf8(r.ver.str());
        // The log still holds the two writes; it is emptied so that only the reads of the
        // passwords are searched.
        ctl.log.clear();
        device::passwords pw;
        d.read_passwords(ctl, pw);
        // The space after the address ends the number, so 2076 cannot match a longer address. The
        // length is left open, and other reads may stand around it.
        bool const at = std::any_of(ctl.log.begin(), ctl.log.end(), [&](std::string const& l) {
            return l.rfind("read " + std::to_string(r.passwords) + " ", 0) == 0;
        });
        EXPECT_TRUE(at) << utf16_to_utf8(r.ver.str());
    }
}

TEST(korda53tt2_device, passive_current_channels_warn_above_16)
{
    korda53tt2 d;
    modif m = d.mod();
    m.set_int_outs(2, out::current8);
    m.set_int_outs(3, out::current8);
    d.set_mod(m);
    EXPECT_EQ(d.mod().powered_inputs(), 40u);
    unit::validator v(d);
    // The modification is validated by itself, so the count of one below is not disturbed by
    // records from other units.
    d.mod().validate(v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(),
              L"Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями");
}

TEST(korda53tt2_device, channel_codes_at_module_edges)
{
    // Numbers count from zero and run on across boards: 55 ends module 3 and 56 starts module 4,
    // the first external one, named 11. Likewise 107 is the last output of W1 and 108 the first of
    // W2. Past the last channel the name is empty, while -1 has a name of its own.
    struct row {
        channel code;
        int number;
        std::wstring name;
    } const rows[] = {
        {channel::as_inp(3, 7), 55, L"Вход 04.08"},
        {channel::as_inp(4, 0), 56, L"Вход 11.01"},
        {channel::as_out(0, 3), 107, L"Выход W1.04"},
        {channel::as_out(1, 0), 108, L"Выход W2.01"},
        {channel::as_reg(1), 155, L"Регулятор 1 Внешний контур"},
        {channel::as_alg(29), 192, L"Алг РЕЗ"},
        {channel(193), 193, L""},
        {channel(-1), -1, L"нет"},
    };
    for (row const& r : rows) {
        EXPECT_EQ(r.code.number(), r.number);
        EXPECT_EQ(r.code.global_name(), r.name) << r.number;
    }
}

// The eight loops are four regulators of an internal and an external loop.
TEST(korda53tt2_device, regulator_names_and_verify_texts)
{
    // Two slots make one regulator: index 6 gives 6 / 2 + 1 = 4, and the odd index after it is the
    // external loop of the same regulator.
    struct row {
        unsigned index;
        std::wstring name;
    } const rows[] = {
        {0, L"Регулятор 1"}, {1, L"Регулятор 1 Внешний контур"},
        {2, L"Регулятор 2"}, {3, L"Регулятор 2 Внешний контур"},
        {6, L"Регулятор 4"}, {7, L"Регулятор 4 Внешний контур"},
    };
    for (row const& r : rows) {
        EXPECT_EQ(regulator::name(r.index), r.name);
        EXPECT_EQ(channel(154 + int(r.index)).global_name(), r.name);
    }

    // Loop 3 differs: as the external loop of an enabled cascade it is named by loop 2.
    for (bool casc : {true, false}) {
        korda53tt2 d = of_version(::korda53tt2::firmware::v3_06);
        d.regs()[2].set_enabled(true);
        d.regs()[2].set_casc(casc);
        // Both loops are enabled in both passes, so the cascade flag alone decides which name the
        // error carries.
        d.regs()[3].set_enabled(true);
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
        d.regs().write(ctl);
        // The controller already holds the original loops; the copy differs from them in one field
        // of slot 3, so that is the only mismatch verify can meet.
        korda53tt2 changed = d;
        changed.regs()[3].set_Umax(42.5f);
        std::string const want =
            casc ? "Регулятор 2 внешний контур не совпадает" : "Регулятор 2 Внешний контур не совпадает";
        EXPECT_NE(error_of([&] { changed.regs().verify(ctl); }).find(want), std::string::npos) << casc;
    }
}

// The task "Косвенное" from 3.02; below it an internal loop with it is an error of cause 6.
TEST(korda53tt2_device, indirect_task_from_3_02)
{
    // The two versions stand on either side of the step, and the list of tasks and the validation
    // have to agree: a task that is not offered is also reported.
    for (auto v : {::korda53tt2::firmware::v3_01, ::korda53tt2::firmware::v3_02}) {
        bool const listed = v.is_from(::korda53tt2::firmware::v3_02);
        auto const [first, last] = regulator_task_definition::all(tt2(v));
        EXPECT_EQ(last - first, listed ? 4 : 3);
        korda53tt2 d = of_version(v);
        d.regs()[0].set_enabled(true);
        // The setter takes the task for 3.01 too; it is the validation that refuses it.
        d.regs()[0].set_task(regulator_task_definition::inderect);
        unit::validator val(d);
        d.regs()[0].validate(val);
        // Other records of the loop are allowed, so the one with this cause and text is searched
        // for.
        bool found = false;
        for (auto const& r : val)
            found =
                found
                || (r.cause() == 6 && r.descr() == L"Для версии процессора младше 3.02 косвенное задание отсутствует");
        EXPECT_EQ(found, !listed) << utf16_to_utf8(v.str());
    }
}

} // namespace device_test
} // namespace k53tt2_test
