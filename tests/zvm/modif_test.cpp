// The ЗВМ-12/24 modification: its image, designations, the unit's answers it refuses and its
// document keys.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace modif_test {

namespace {

// Checks the modification record as a value, as a six-byte image, as unit memory and as document
// keys. The expected objects come from modif_of, which takes the lamp type first and the board
// count second, while the image holds the boards before the type. Refusals are compared by message
// through error_of, which gives "no error" when nothing is thrown.
TEST(zvm_modif, image_and_designation_by_lamp_type_and_boards)
{
    struct row {
        unsigned type, boards;
        char const* designation;
        unsigned inputs, lamps;
    };
    // Inputs come 12 to a board, so row {2, 2} has 24; lamps follow the type alone, 24 for type 1
    // and 12 for types 0 and 2.
    for (row r : {row{0, 1, "ЗВМ-12Б.Ж-1", 12, 12}, row{1, 0, "ЗВМ-24Б.Ж-0", 0, 24}, row{2, 2, "ЗВМ-12Б.Ж-2-Ф", 24, 12},
                  row{1, 2, "ЗВМ-24Б.Ж-2", 24, 24}}) {
        modif const m = modif_of(r.type, r.boards);
        EXPECT_EQ(utf8(m.str()), r.designation);
        EXPECT_EQ(m.raw(), (bytes{0x58, 0x00, 0x01, 0x42, (unsigned char)r.boards, (unsigned char)r.type}));
        EXPECT_EQ(m.input_count(), r.inputs);
        EXPECT_EQ(m.lamp_count(), r.lamps);
    }
    EXPECT_EQ(modif().raw(), (bytes{0x58, 0x00, 0x01, 0x42, 0x01, 0x00}));
}

TEST(zvm_modif, setters_refuse_what_the_unit_cannot_have)
{
    modif m = modif_of(2, 2);
    EXPECT_EQ(error_of([&] { m.set_lamp_type(3); }), "Недопустимая модификация");
    EXPECT_EQ(error_of([&] { m.set_inp_boards(3); }), "Недопустимая модификация");
    // Both refused setters must leave the earlier type and board count in place.
    EXPECT_TRUE(m == modif_of(2, 2));
}

TEST(zvm_modif, reading_the_units_answer)
{
    struct row {
        bytes image;
        char const* error;
    };
    // Images cut to 3, 4 or 5 bytes give the same message as type 3 or 3 boards; a different
    // header gives the controller mismatch instead.
    for (row const& r : {
             row{{0x58, 0x00, 0x01, 0x42, 0x02, 0x01}, "no error"},
             row{{0x58, 0x00, 0x01}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
             row{{0x58, 0x00, 0x01, 0x42}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
             row{{0x58, 0x00, 0x01, 0x42, 0x01},
                 "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
             row{{0x52, 0x01, 0x00, 0x41, 0x01, 0x00},
                 "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
             row{{0x58, 0x00, 0x01, 0x42, 0x01, 0x03},
                 "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
             row{{0x58, 0x00, 0x01, 0x42, 0x03, 0x00},
                 "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
         }) {
        memory_controller c(r.image);
        modif m;
        EXPECT_EQ(error_of([&] { m.read(c); }), r.error);
    }
    // The loop only proves that this image is accepted; here its last bytes 0x02, 0x01 must become
    // 2 boards and type 1.
    memory_controller c(bytes{0x58, 0x00, 0x01, 0x42, 0x02, 0x01});
    modif m;
    m.read(c);
    EXPECT_TRUE(m == modif_of(1, 2));
}

TEST(zvm_modif, write_puts_boards_then_type_at_1_and_verify_compares)
{
    memory_controller c;
    modif_of(2, 0).write(c);
    // Boards 0 land at address 1 and type 2 at address 2, with the bytes on either side still
    // zero.
    EXPECT_EQ(mem(c, 0, 4), (bytes{0, 0x00, 0x02, 0}));
    memory_controller other(modif_of(1, 1).raw());
    EXPECT_EQ(error_of([&] { modif().verify(other); }), "Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(error_of([&] { modif_of(1, 1).verify(other); }), "no error");
}

TEST(zvm_modif, document_keys_both_required)
{
    s11n::storage node(nullptr, L"modif");
    modif_of(2, 2).save(node);
    modif back;
    back.load(node);
    EXPECT_TRUE(back == modif_of(2, 2));

    s11n::storage no_type(nullptr, L"modif");
    no_type.put(L"inp_boards", 1u);
    EXPECT_NE(error_of([&] { back.load(no_type); }).find("lamp_type"), std::string::npos);
    s11n::storage bad(nullptr, L"modif");
    bad.put(L"inp_boards", 1u);
    bad.put(L"lamp_type", 3u);
    EXPECT_EQ(error_of([&] { back.load(bad); }), "Модификация: ошибка открытия конфигурации. Недопустимая модификация");
    // The board count 1 in the refused node was valid, yet the object keeps its 2 boards: a failed
    // load changes nothing.
    EXPECT_TRUE(back == modif_of(2, 2));
}

} // namespace

} // namespace modif_test
} // namespace zvm_test
