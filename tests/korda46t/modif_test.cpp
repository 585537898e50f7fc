// The controller's modification: its image, firmware checks, equality, storage and record.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace modif_test {

namespace {

// Decoding is reached through read() on a memory_controller whose mod holds the bytes. An image
// that read() refuses leaves this helper as the exception read() throws.
modif read_image(bytes const& img)
{
    memory_controller c;
    c.mod = img;
    modif m;
    m.read(c);
    return m;
}

// Only unit::read_error is turned into text; another type of exception would fail the calling
// test. An image that is accepted gives "no error", which matches none of the expected messages.
std::string read_failure(bytes const& img)
{
    try {
        read_image(img);
    } catch (unit::read_error const& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(modif, decodes_the_identification_image)
{
    // Bit 7 of the board and module bytes is dropped: 0xBC is 0x80 + 60 and 0xA9 is 0x80 + 41,
    // which give board 60 and module 41. The fifth byte is 1 here and makes is_ex() false, while a
    // 0 there reads as true in the last check.
    modif m = read_image({0x56, 2, 1, 0x44, 1, 0xBC, 3, 0xA9, 7, 7, 7});
    EXPECT_EQ(m.ver(), ::korda46t::v1_3);
    EXPECT_FALSE(m.is_ex());
    EXPECT_EQ(m.int_inps(0), 60u);
    EXPECT_TRUE(m.is_discr_inps());
    EXPECT_EQ(m.ext_inp(), 41u);

    EXPECT_EQ(read_image({0x56, 2, 1, 0x41, 0, 63, 0, 99, 0, 0, 0}).ext_inp(), 0u);
    EXPECT_EQ(read_image({0x56, 2, 1, 0x41, 0, 63, 0, 17, 0, 0, 0}).ext_inp(), 0u);
    EXPECT_TRUE(read_image({0x56, 2, 1, 0x41, 0, 63, 0, 0, 0, 0, 0}).is_ex());
}

TEST(modif, refuses_images_it_cannot_serve)
{
    // The fourth byte counts from 0x41 for .00, so 0x47 gives 1.06. Length is checked before
    // version: {0x56, 2, 2, 0x41} carries an unsupported 2.00 but, being short, is refused as an
    // invalid modification.
    struct {
        bytes img;
        char const* text;
    } const cases[] = {
        {{0x56, 2, 1, 0x44}, "Недопустимая модификация"},
        {{0x56, 2, 1, 0x44, 0, 63, 0, 0}, "Недопустимая модификация"},
        {{0x56, 2, 1, 0x47, 0, 63, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.06"},
        {{0x56, 2, 2, 0x41, 0, 63, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 2.00"},
        {{0x56, 2, 2, 0x41}, "Недопустимая модификация"},
        {{0x57, 2, 1, 0x41, 0, 63, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{0x56, 3, 1, 0x41, 0, 63, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{0x56, 2, 1, 0x41, 0, 59, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(read_failure(c.img), std::string("Модификация: ошибка извлечения конфигурации. ") + c.text);
}

TEST(modif, designation_and_image)
{
    modif m;
    EXPECT_EQ(m.str(), L"КОРДА-46.Т-32Ex");
    EXPECT_EQ(m.raw(), (bytes{0x56, 2, 1, 0x46, 0, 63, 0, 0, 0, 0, 0}));
    m.set_int_inps(0, 60);
    m.set_ex(false);
    m.set_discr_inps(true);
    EXPECT_EQ(m.str(), L"КОРДА-46.Т-22-Д");
    m.set_int_inps(0, 1);
    EXPECT_EQ(m.str(), L"КОРДА-46.Т-Д");
    m.set_ext_inp(42);
    EXPECT_EQ(m.raw(), (bytes{0x56, 2, 1, 0x46, 1, 1, 1, 42, 0, 0, 0}));
}

TEST(modif, expansion_module_counts_only_on_boards_that_carry_it)
{
    for (unsigned board : {60u, 61u, 62u, 1u, 0u, 63u, 64u}) {
        // The two differ in the external module alone, and of the boards tried only 63 and 64 make
        // that difference count.
        modif a, b;
        a.set_int_inps(0, board);
        b.set_int_inps(0, board);
        b.set_ext_inp(41);
        EXPECT_EQ(a == b, board != 63 && board != 64) << board;
    }
    modif a, b;
    b.set_ex(false);
    EXPECT_FALSE(a == b);
    b = a;
    b.set_ver(::korda46t::v1_4);
    EXPECT_FALSE(a == b);
}

TEST(modif, supported_versions)
{
    auto const& v = ::korda46t::v1_5;
    EXPECT_TRUE(v.is_supported({0x56, 2, 1, 0x44, 0}));
    EXPECT_TRUE(v.is_supported({0x56, 2, 1, 0x46, 0}));
    // With a major number of 0 the fourth byte may go past 0x46, as 0x50 does here. Four bytes are
    // too few even for a supported version.
    EXPECT_TRUE(v.is_supported({0x56, 2, 0, 0x50, 0}));
    EXPECT_FALSE(v.is_supported({0x56, 2, 1, 0x47, 0}));
    EXPECT_FALSE(v.is_supported({0x56, 2, 1, 0x44}));
    EXPECT_FALSE(v.is_supported({0x6F, 2, 1, 0x44, 0}));
    EXPECT_FALSE(v.is_supported({0x56, 1, 1, 0x44, 0}));
    EXPECT_TRUE(::korda46t::v1_3 < ::korda46t::v1_4);
    // The first two bytes do not make a version lower: 0x11 is below 0x56, yet with 1 and 0x44
    // equal the result is not less.
    EXPECT_FALSE(modif::version(0x11, 9, 1, 0x44) < ::korda46t::v1_3);
    EXPECT_EQ(::korda46t::v1_3.str(), L"1.03");
}

TEST(modif, storage_round_trip_and_errors)
{
    modif m;
    m.set_ver(::korda46t::v1_2);
    // Board 64 makes equality look at the external module, so back == m below would notice a
    // module lost in storage.
    m.set_int_inps(0, 64);
    m.set_ex(false);
    m.set_discr_inps(true);
    m.set_ext_inp(42);
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"version", L"int_inps", L"is_ex", L"is_discr_inps", L"ext_inp"}));
    EXPECT_EQ(node.get_child(L"int_inps").value(), L"UB46_314");
    EXPECT_EQ(node.get_child(L"version").get_child(L"modpo").value(), L"67");

    modif back;
    back.load(node);
    EXPECT_TRUE(back == m);
    EXPECT_EQ(back.ext_inp(), 42u);

    // Tags are read ignoring case; absent flags keep their values.
    s11n::storage lean(nullptr, L"modif");
    s11n::storage& v = lean.put_child(L"version");
    for (auto const& c : node.get_child(L"version"))
        v.put(c.name(), c.value(), true);
    lean.put(L"int_inps", std::wstring(L"ub46_4"), true);
    modif l;
    l.load(lean);
    EXPECT_EQ(l.int_inps(0), 60u);
    EXPECT_TRUE(l.is_ex());

    s11n::storage bad(lean);
    bad.put(L"ext_inp", std::wstring(L"43"), true);
    EXPECT_THROW(modif().load(bad), unit::load_error);
    s11n::storage no_version(nullptr, L"modif");
    try {
        modif().load(no_version);
        FAIL();
    } catch (unit::load_error const& e) {
        EXPECT_NE(std::string(e.what()).find("Не найдено значение с именем"), std::string::npos) << e.what();
    }
}

TEST(modif, record_and_extra_word_by_firmware)
{
    // The extra word lies at 124704 for v1_3 and 16 bytes further for v1_4. It is filled with 0xEE
    // first, so the zero found afterwards proves that write() reached it.
    for (auto const& [ver, word] : {std::pair{::korda46t::v1_3, 124704u}, std::pair{::korda46t::v1_4, 124720u}}) {
        memory_controller c;
        modif m;
        m.set_ver(ver);
        m.set_int_inps(0, 64);
        m.set_ext_inp(41);
        c.mem[word] = 0xEE;
        m.write(c);
        EXPECT_EQ(c.log, (std::vector<std::string>{"write 0 6", "write " + std::to_string(word) + " 2"}));
        EXPECT_EQ(bytes(c.mem.begin(), c.mem.begin() + 6), (bytes{64, 0, 41, 0, 0, 0}));
        EXPECT_EQ(c.mem[word], 0);
    }
    memory_controller c;
    modif m;
    m.set_ver(modif::version(0x56, 2, 1, 0x47));
    // The version is refused before the first write, so the log stays empty and the controller is
    // not left half written.
    EXPECT_THROW(m.write(c), unit::write_error);
    EXPECT_TRUE(c.log.empty());
}

TEST(modif, verification_compares_with_the_controller)
{
    memory_controller c;
    modif m;
    // A fresh memory_controller and a default modif agree, so the single flag changed next is the
    // whole cause of the mismatch.
    EXPECT_NO_THROW(m.verify(c));
    m.set_discr_inps(true);
    try {
        m.verify(c);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Модификация: ошибка верификации. Несоответствие модификации");
    }
}

} // namespace modif_test
} // namespace k46_test
