// The КОРДА-77.ЛМ modification: its image, its record in the controller, the versions it takes,
// its document and the counts of boards it refuses.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace modif_test {

namespace {

// Checks how a modification turns into its 14-byte image and back, through an in-memory controller
// that stands in for the device. Setters build a modification whose raw image is compared byte by
// byte, then written to and read back from the controller. Images with wrong bytes or a wrong
// length go through the same read, and the error text is compared. Verification, the board limit
// and the saved document start from a default modification, which has two ex boards and no us
// boards.
modif read_from(bytes raw)
{
    memory_controller c(std::move(raw));
    c.set_dev(nullptr);
    modif m;
    m.read(c);
    return m;
}

TEST(korda77lm_modif, the_image_by_boards_and_bus)
{
    // Bytes 5-8 are the four slots: 1 for an ex board, 2 for a us board, 0 for empty, ex boards
    // first. So ex 1 and us 2 give 1, 2, 2, 0. Bytes 9-11 hold the three expansion codes.
    struct {
        unsigned ex, us;
        unsigned ext[3];
        bytes image;
        char const* name;
    } const cases[] = {
        {2, 0, {0, 0, 0}, {0x57, 1, 1, 0x44, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, "КОРДА-77.ЛМ-20"},
        {3, 0, {1, 2, 5}, {0x57, 1, 1, 0x44, 0, 1, 1, 1, 0, 1, 2, 5, 0, 0}, "КОРДА-77.ЛМ-30"},
        {1, 2, {25, 9, 48}, {0x57, 1, 1, 0x44, 0, 1, 2, 2, 0, 25, 9, 48, 0, 0}, "КОРДА-77.ЛМ-12"},
        {0, 4, {44, 0, 0}, {0x57, 1, 1, 0x44, 0, 2, 2, 2, 2, 44, 0, 0, 0, 0}, "КОРДА-77.ЛМ-04"},
    };
    for (auto const& c : cases) {
        modif m;
        // The default two ex boards are cleared first, because four us boards on top of them would
        // exceed the four slots and the setter would throw.
        m.set_ex_boards(0);
        m.set_us_boards(c.us);
        m.set_ex_boards(c.ex);
        for (unsigned i = 0; i < 3; ++i)
            m.set_ext_inp(i, ext_kind(c.ext[i]));
        EXPECT_EQ(m.raw(), c.image) << c.name;
        EXPECT_EQ(utf8(m.str()), c.name);
        EXPECT_EQ(m.input_count(), (c.ex + c.us) * 12);

        // The write sends bytes 5-13 to address 0 and two zero bytes after them at 129724.
        memory_controller ctl;
        // Filled with a non-zero pattern so that the zeros found later must come from the write.
        std::fill(ctl.mem.begin() + 129724, ctl.mem.begin() + 129726, 0xEE);
        m.write(ctl);
        EXPECT_EQ(mem(ctl, 0, 9), bytes(c.image.begin() + 5, c.image.end()));
        EXPECT_EQ(mem(ctl, 129724, 2), (bytes{0, 0}));
        modif back = read_from(c.image);
        EXPECT_EQ(back.raw(), c.image);
    }
}

TEST(korda77lm_modif, a_read_counts_boards_and_decodes_the_bus)
{
    // Slots 2, 1, 0, 3 count as one us and one ex board; the 3 adds to neither, so there are 2 *
    // 12 = 24 inputs. Code 0x63 reads as no module, and 0x2C is 44.
    modif const m = read_from({0x57, 1, 1, 0x42, 0, 2, 1, 0, 3, 0x63, 0x85, 0x2C, 0, 0});
    EXPECT_EQ(m.ex_boards(), 1u);
    EXPECT_EQ(m.us_boards(), 1u);
    EXPECT_EQ(m.input_count(), 24u);
    EXPECT_EQ(utf8(m.ver().str()), "1.01");
    EXPECT_EQ(m.ext_inp(0).value(), ext_input_module_definition::none);
    EXPECT_EQ(utf8(m.ext_inp(1).title()), "151 - 8 универсальных температурных");
    EXPECT_EQ(m.ext_inp(2).value(), ext_input_module_definition::m44);
    // An unknown code is no module.
    EXPECT_EQ(read_from({0x57, 1, 1, 0x41, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0}).ext_inp(0).value(),
              ext_input_module_definition::none);
}

TEST(korda77lm_modif, read_failures)
{
    // A reply shorter than 14 bytes, a wrong type in the first two bytes and an unsupported
    // version have separate messages. The minor version is the low digit of byte 3 less one: 0x45
    // gives 1.04.
    struct {
        bytes raw;
        char const* error;
    } const cases[] = {
        {{0x57, 1, 1}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x57, 1, 1, 0x44, 0, 1, 1, 0, 0, 0, 0, 0, 0},
         "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x56, 1, 1, 0x44, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
        {{0x57, 2, 1, 0x44, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
        {{0x57, 1, 1, 0x45, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         "Модификация: ошибка извлечения конфигурации. Неподдерживаемая версия контроллера 1.04"},
        {{0x57, 1, 2, 0x41, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
         "Модификация: ошибка извлечения конфигурации. Неподдерживаемая версия контроллера 2.00"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(error_of([&] { read_from(c.raw); }), c.error);
    // A short reply keeps the version it took.
    memory_controller ctl(bytes{0x57, 1, 1, 0x42, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    modif m;
    // The version is stored before the 13-byte length is refused, so a failed read can leave the
    // object partly changed.
    EXPECT_ANY_THROW(m.read(ctl));
    EXPECT_EQ(utf8(m.ver().str()), "1.01");
}

TEST(korda77lm_modif, a_verify_compares_version_and_bus_only)
{
    modif m;
    m.set_ext_inp(1, ext_kind(9));
    modif other_boards = m;
    // Lowered before the us boards are raised: 1 + 3 fills the four slots, while the default 2 + 3
    // would throw.
    other_boards.set_ex_boards(1);
    other_boards.set_us_boards(3);
    memory_controller boards(other_boards.raw());
    EXPECT_NO_THROW(m.verify(boards));

    modif other_bus = m;
    other_bus.set_ext_inp(1, ext_kind(25));
    memory_controller bus(other_bus.raw());
    EXPECT_EQ(error_of([&] { m.verify(bus); }), "Модификация: ошибка верификации. Несоответствие модификации");
    modif other_version = m;
    other_version.set_ver(v1_0);
    memory_controller version(other_version.raw());
    EXPECT_EQ(error_of([&] { m.verify(version); }), "Модификация: ошибка верификации. Несоответствие модификации");
}

TEST(korda77lm_modif, board_counts_beyond_the_four_slots_are_refused)
{
    modif m;
    EXPECT_ANY_THROW(m.set_us_boards(3));
    EXPECT_ANY_THROW(m.set_ex_boards(5));
    EXPECT_ANY_THROW(m.set_ex_boards(unsigned(-1)));
    // A plain 32-bit sum would wrap here, 2 + 4294967295 = 1, and pass a limit of 4, so the
    // refusal must hold without relying on that sum.
    EXPECT_EQ(error_of([&] { m.set_us_boards(unsigned(-1)); }), "Число входных плат не должно превышать 4");
    // Refused calls leave both counts as they were.
    EXPECT_EQ(m.ex_boards(), 2u);
    EXPECT_EQ(m.us_boards(), 0u);
    m.set_us_boards(2);
    // Two ex and two us boards give slots 1, 1, 2, 2, so the last slot holds a us board.
    EXPECT_EQ(m.raw()[8], 2);

    // A document that names more boards than slots does not load.
    korda77lm d;
    std::string text = document(d);
    auto const at = text.find("us_boards=\"0\"");
    ASSERT_NE(at, std::string::npos);
    // With the two ex boards already in the document this makes five, so loading must apply the
    // setters' limit. The 13 is the length of the text replaced.
    text.replace(at, 13, "us_boards=\"3\"");
    korda77lm back;
    EXPECT_EQ(error_of([&] { load_document(back, text); }),
              "Модификация: ошибка открытия конфигурации. Число входных плат не должно превышать 4");
}

TEST(korda77lm_modif, its_document)
{
    modif m;
    m.set_ver(v1_1);
    m.set_ex_boards(1);
    m.set_us_boards(1);
    m.set_ext_inp(0, ext_kind(2));
    m.set_ext_inp(2, ext_kind(48));
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    std::vector<std::string> keys;
    for (auto const& c : node)
        keys.push_back(utf8(c.name()) + "=" + utf8(c.value()));
    // The three expansion inputs share one key, so their order in the document is what tells them
    // apart.
    EXPECT_EQ(keys, (std::vector<std::string>{"version=", "ex_boards_=1", "us_boards=1", "ext_inp=2", "ext_inp=0",
                                              "ext_inp=48"}));
    modif back;
    back.load(node);
    // Comparing images also covers the version, whose node shows no value in the list above.
    EXPECT_EQ(back.raw(), m.raw());
}

} // namespace

} // namespace modif_test
} // namespace k77lm_test
