// The КОРДА-77 modification: its image, designation, versions, controller reads and storage.
#include "helpers.hpp"

#include "family77/modif_errors.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace modif_test {

namespace {

TEST(korda77_modif, the_image_holds_every_field_at_its_byte)
{
    // Bytes 0-3 identify the controller and its version, 4 is the case, 5 and 6 are board counts,
    // 7-9 the own output modules 1-3, 10-12 the bus input modules, 13 and 14 the КОРДА-83 flags
    // and 15-18 the bus output modules.
    EXPECT_EQ(modif().raw(), (bytes{0x4A, 0x01, 0x04, 0x45, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    modif m;
    m.set_mount(mount_type_definition::box);
    m.set_case_kind(case_type_definition::small);
    m.set_ex_boards(1);
    m.set_us_boards(1);
    m.set_int_dsc(2);
    m.set_int_out(1, 2);
    m.set_int_out(3, 3);
    // A three-digit input module code is stored as its hundreds only: 701 becomes 7 and 803
    // becomes 8, while 48 goes in as it is. What the last digits tell has to be found again on a
    // read from the input records.
    m.set_ext_inp(0, 701);
    m.set_ext_inp(1, 803);
    m.set_ext_inp(2, 48);
    m.set_ext_out(0, 4);
    m.set_ext_out(3, 6);
    // The box mount is bit 7 of byte 1, which turns 0x01 into 0x81. Two КОРДА-83 boards set both
    // flags, and one board sets byte 14 only, as the next check shows.
    EXPECT_EQ(m.raw(), (bytes{0x4A, 0x81, 0x04, 0x45, 1, 1, 1, 2, 0, 3, 7, 8, 48, 1, 1, 4, 0, 0, 6}));
    m.set_int_dsc(1);
    EXPECT_EQ(m.raw()[13], 0);
    EXPECT_EQ(m.raw()[14], 1);
}

TEST(korda77_modif, designation_by_case_and_mount)
{
    modif m;
    EXPECT_EQ(utf8(m.str()), "КОРДА-77.20-000");
    // The three digits are own output modules 1, 2 and 3, so 3, none and 2 give 302. The small
    // case prints the first of them only and drops the mount suffix, although the mount is still
    // the box.
    m.set_int_out(1, 3);
    m.set_int_out(3, 2);
    m.set_mount(mount_type_definition::box);
    EXPECT_EQ(utf8(m.str()), "КОРДА-77.20-302-Ш");
    m.set_case_kind(case_type_definition::small);
    EXPECT_EQ(utf8(m.str()), "КОРДА-77.У-20-3");
}

TEST(korda77_modif, version_texts_and_supported_images)
{
    // The letter gives the digits after the point: 'A' is 00, 'B' stands for 01 and 02 together,
    // and so the sixth letter 'F' is 06.
    struct {
        modif::version v;
        char const* text;
    } const cases[] = {
        {v3_00, "3.00"}, {v3_01and2, "3.01/3.02"}, {v3_03, "3.03"}, {v3_05, "3.05"}, {{3, 'F'}, "3.06"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(utf8(c.v.str()), c.text);

    // An image passes when its sign and type match and its version is within the range taken. The
    // refusals vary one thing at a time: the letter, the major number, the sign, and an image of
    // three bytes that ends before the letter.
    modif::version const v = v3_05;
    EXPECT_TRUE(v.is_supported({0x4A, 0x01, 3, 'A'}));
    EXPECT_TRUE(v.is_supported({0x4A, 0x81, 4, 'E'})); // the mount bit is not the type
    EXPECT_FALSE(v.is_supported({0x4A, 0x01, 4, 'F'}));
    EXPECT_FALSE(v.is_supported({0x4A, 0x01, 5, 'A'}));
    EXPECT_FALSE(v.is_supported({0x4B, 0x01, 3, 'A'}));
    EXPECT_FALSE(v.is_supported({0x4A, 0x01, 3}));
    EXPECT_TRUE(v3_04 < v3_05);
}

// A new document holds the row's last version; one made without numbers is no version, which
// passes no controller's image and is none of the row's.
TEST(korda77_modif, a_new_document_holds_the_rows_last_version_and_one_without_numbers_is_none)
{
    EXPECT_TRUE(korda77().mod().ver() == std::end(versions)[-1]);
    EXPECT_TRUE(modif().ver() == std::end(versions)[-1]);

    modif::version const none;
    EXPECT_TRUE(none.is_none());
    EXPECT_FALSE(none.is_supported({0x4A, 0x01, 3, 'A'}));
    // Each version of the table carries the same sign and type, so these two tell the controller
    // apart from others and never one version from another.
    for (modif::version const& v : versions) {
        EXPECT_FALSE(v.is_none()) << utf8(v.str());
        EXPECT_EQ(v.sign, 0x4A);
        EXPECT_EQ(v.type, 1);
    }
}

TEST(korda77_modif, a_read_takes_the_record_and_refuses_other_controllers)
{
    // Only four bytes are given. The read must still replace every field checked here: the 2 set
    // in own module 1 beforehand becomes 0, while module 0 comes out as 1, the one the case always
    // has.
    memory_controller c({0x4A, 0x81, 3, 'B'});
    modif m;
    m.set_int_out(1, 2);
    m.read(c);
    EXPECT_EQ(m.ver(), v3_01and2);
    EXPECT_EQ(m.mount(), mount_type_definition::box);
    EXPECT_EQ(m.case_kind(), case_type_definition::large);
    EXPECT_EQ(m.own_boards(), 0u);
    EXPECT_EQ(m.int_out(0), 1u);
    EXPECT_EQ(m.int_out(1), 0u);

    // A record too short to judge gets a text of its own. A wrong sign and a wrong type share one
    // text, and the version is named only for a controller of the right type.
    struct {
        bytes raw;
        char const* error;
    } const refused[] = {
        {{0x4A, 0x01, 4}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x4B, 0x01, 3, 'A'}, "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
        {{0x4A, 0x02, 3, 'A'}, "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
        {{0x4A, 0x01, 5, 'A'}, "Модификация: ошибка извлечения конфигурации. Неподдерживаемая версия контроллера 5.00"},
        {{0x4A, 0x01, 3, 'F'}, "Модификация: ошибка извлечения конфигурации. Неподдерживаемая версия контроллера 3.06"},
    };
    for (auto const& r : refused) {
        memory_controller other(r.raw);
        EXPECT_EQ(error_of([&] { modif().read(other); }), r.error);
    }
}

TEST(korda77_modif, bus_modules_7_and_8_are_told_apart_by_their_input_records)
{
    // Slot 0 reported as 7 with six thermocouples, slot 1 as 7 with four, slot 2 as 8 with five
    // three-wire thermometers.
    bytes raw = modif().raw();
    raw[10] = 7;
    raw[11] = 7;
    raw[12] = 8;
    memory_controller c(raw);
    // Each slot has eight input records of 40 bytes, hence the step of 320: record 2 of slot 1
    // lies at 903 + 320 + 80 = 1303. The input kind is in the top three bits, so code 1 gives 0x31
    // and the filler kind 3 gives 0x71. The low bits 0x11 must not affect the result.
    auto kinds = [&](unsigned slot, unsigned code, unsigned count) {
        for (unsigned i = 0; i < 8; ++i)
            c.mem[903 + 320 * slot + 40 * i] = (unsigned char)((i < count ? code : 3) << 5 | 0x11);
    };
    kinds(0, 0, 6);
    kinds(1, 0, 4);
    kinds(2, 1, 5);
    modif m;
    m.read(c);
    // Six thermocouples make a reported 7 into 702, four leave it a plain 7, and five three-wire
    // thermometers make an 8 into 802. The image built from the result still holds 7, so writing
    // it back changes nothing in the controller.
    EXPECT_EQ(m.ext_inp(0), 702u);
    EXPECT_EQ(m.ext_inp(1), 7u);
    EXPECT_EQ(m.ext_inp(2), 802u);
    EXPECT_EQ(m.raw()[10], 7);
}

TEST(korda77_modif, a_write_sends_bytes_4_to_18_and_verify_compares_every_field)
{
    modif m;
    m.set_ext_inp(0, 9);
    m.set_ext_out(1, 5);
    memory_controller c(m.raw());
    m.write(c);
    // The record is 19 bytes, and the first four, which identify the controller, are not sent: 19
    // - 4 = 15. One write carries the rest.
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 1916 15"}));
    bytes const raw = m.raw();
    EXPECT_EQ(mem(c, 1916, 15), bytes(raw.begin() + 4, raw.end()));
    EXPECT_NO_THROW(m.verify(c));
    m.set_ext_out(3, 1);
    EXPECT_EQ(error_of([&] { m.verify(c); }), "Модификация: ошибка верификации. Несоответствие модификации");

    // The write itself refuses a document whose version is past the table, with the same wording
    // of the reason as a read.
    modif newer;
    newer.set_ver({4, 'F'});
    EXPECT_EQ(error_of([&] { newer.write(c); }),
              "Модификация: ошибка загрузки конфигурации. Неподдерживаемая версия контроллера 4.06");
}

TEST(korda77_modif, output_totals_warn_or_fail_past_45)
{
    struct {
        unsigned own[3];
        unsigned ext[4];
        unsigned warn, total;
        char const* record;
    } const cases[] = {
        {{3, 3, 3}, {4, 4, 0, 0}, 55, 75, "1 0 Общее число выходов должно быть в диапазоне [0..45]"},
        {{3, 3, 3}, {4, 0, 0, 0}, 55, 55, "0 0 Общее число выходов должно быть в диапазоне [0..45]"},
        {{3, 3, 3}, {2, 0, 0, 0}, 0, 45, nullptr},
    };
    // The own modules are equal in all rows, so outputs_count(2) stays 15 whatever the bus holds.
    // One bus module 4 brings the total to 55, which only warns, and a second adds 20 more and
    // makes it an error. Exactly 45 gives no record.
    for (auto const& c : cases) {
        korda77 d = with_mod([&](modif& m) {
            // Own modules are set from index 1, as index 0 is the one the case always has.
            for (unsigned i = 0; i < 3; ++i)
                m.set_int_out(i + 1, c.own[i]);
            for (unsigned i = 0; i < 4; ++i)
                m.set_ext_out(i, c.ext[i]);
        });
        EXPECT_EQ(d.mod().warn_count(), c.warn);
        EXPECT_EQ(d.mod().outputs_count(~0u), c.total);
        EXPECT_EQ(d.mod().outputs_count(2), 15u);
        EXPECT_EQ(records(d), c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{});
    }
}

TEST(korda77_modif, storage_keeps_every_field_and_reads_tags_in_any_case)
{
    modif m;
    m.set_ver(v3_03);
    m.set_case_kind(case_type_definition::small);
    m.set_int_dsc(1);
    m.set_ext_inp(2, 703);
    m.set_ext_out(0, 6);
    s11n::storage root(nullptr, L"modif");
    m.save(root);
    modif back;
    back.load(root);
    EXPECT_EQ(back, m);

    // Repeated ext_inp tags fill the positions in order: "0" goes to 0 and "7c" to 1, where the
    // letter stands for the last digits, 703. Position 2 has no tag and stays 0.
    s11n::storage node(nullptr, L"modif");
    node.put(L"ext_inp", std::wstring(L"0"));
    node.put(L"ext_inp", std::wstring(L"7c"));
    node.put(L"case_type", std::wstring(L"SMALL"));
    modif loaded;
    loaded.load(node);
    EXPECT_EQ(loaded.ext_inp(1), 703u);
    EXPECT_EQ(loaded.ext_inp(2), 0u);
    EXPECT_EQ(loaded.case_kind(), case_type_definition::small);

    // A version node with only a sign is refused by an exception, not filled in with defaults.
    s11n::storage partial(nullptr, L"modif");
    partial.put_child(L"version").put(L"sign", 74u);
    EXPECT_THROW(modif().load(partial), unit::load_error);
}

// A document may hold board counts the controller's record cannot: more own input boards than the
// case has places for, more КОРДА-83 boards than its two flags tell, another first output module
// than the case always has. Validation refuses each naming it; the edges pass.
TEST(korda77_modif, board_counts_the_record_cannot_keep_are_refused)
{
    std::string const first = "1 0 Собственный выходной модуль №0 должен быть «" + utf8(out_module(1u).title()) + "»";
    // The limit is on the sum of the three counts: 2 + 2 passes, 2 + 1 + 2 does not. Three
    // КОРДА-83 boards break two rules and give two records in this order. The largest 32-bit count
    // must be printed whole and not taken for a negative number.
    struct {
        unsigned ex, us, dsc, first_out;
        std::vector<std::string> records;
    } const cases[] = {
        {2, 2, 0, 1, {}},
        {2, 0, 2, 1, {}},
        {4, 0, 0, 1, {}},
        {3, 2, 0, 1, {"1 0 Число собственных входных модулей (5) должно быть не больше 4"}},
        {2, 1, 2, 1, {"1 0 Число собственных входных модулей (5) должно быть не больше 4"}},
        {99, 0, 0, 1, {"1 0 Число собственных входных модулей (99) должно быть не больше 4"}},
        {4294967295u, 0, 0, 1, {"1 0 Число собственных входных модулей (4294967295) должно быть не больше 4"}},
        {2,
         0,
         3,
         1,
         {"1 0 Значение поля \"Число модулей КОРДА-83, установленных вместо собственных\" (3) должно быть в "
          "диапазоне [0 .. 2]",
          "1 0 Число собственных входных модулей (5) должно быть не больше 4"}},
        {2, 0, 0, 0, {first}},
    };
    for (auto const& c : cases) {
        korda77 d = with_mod([&](modif& m) {
            m.set_ex_boards(c.ex);
            m.set_us_boards(c.us);
            m.set_int_dsc(c.dsc);
            m.set_int_out(0, c.first_out);
        });
        // Other rules may add records for the same document, so only those whose text speaks of
        // modules are compared.
        std::vector<std::string> mine;
        for (auto const& r : records(d))
            if (r.find("модул") != std::string::npos)
                mine.push_back(r);
        EXPECT_EQ(mine, c.records) << c.ex << " " << c.us << " " << c.dsc << " " << c.first_out;
    }
}

} // namespace

} // namespace modif_test
} // namespace k77_test
