// The КОРДА-42 modification: its image, board codes, firmware checks, designation and storage.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace modif_test {

namespace {

// Exercises the modification in its three forms, controller image, designation text and stored
// XML, and checks that they agree on the same boards. An image is four version bytes followed by
// the codes of slot 1, the expansion board and slot 2, then a variant byte for slot 1 and one for
// the expansion board. The helpers put an image or an XML text in front of modif and return the
// result by value, so the cases share no state. Reading, writing and verifying all go through a
// memory controller whose image, memory and log the tests set up or inspect.
modif read_image(bytes const& img)
{
    memory_controller c;
    c.mod = img;
    modif m(ntm);
    m.read(c);
    return m;
}

s11n::storage saved(modif const& m)
{
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    return node;
}

// Returns a copy of the first child of the outer element, as load() expects the "modif" node
// itself. The text must therefore hold at least one element inside the outer one.
s11n::storage parsed(std::string const& xml)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(xml);
    s11n::xml::read(in, root);
    return *root.begin();
}

} // namespace

// The top bit of a code is ignored and the variant byte refines the board: 0x87 with variant 7 is
// code 7, giving 40, while 7 with the unknown variant 5 stays plain 7. An unknown code falls back
// to 1 in slot 1 (99), slot 2 (5) and the expansion slot (77). An image of only four bytes gives
// zeros for all three.
TEST(modif42, decodes_boards_from_the_image)
{
    struct {
        bytes img;
        unsigned slot1, slot2, ext;
    } const cases[] = {
        {{0x4B, 1, 2, 0x62}, 0, 0, 0},
        {{0x4B, 1, 2, 0x62, 30, 0, 0, 0, 0}, 30, 0, 0},
        {{0x4B, 1, 2, 0x62, 0x87, 0, 0, 7, 0}, 40, 0, 0},
        {{0x4B, 1, 2, 0x62, 7, 0, 0, 5, 0}, 7, 0, 0},
        {{0x4B, 1, 2, 0x62, 99, 0, 0, 0, 0}, 1, 0, 0},
        {{0x4B, 1, 2, 0x62, 17, 0, 0, 0, 0}, 45, 0, 0},
        {{0x4B, 1, 1, 0x62, 6, 0x88, 0x81, 15, 1}, 39, 1, 54},
        {{0x4B, 1, 0, 0x62, 20, 7, 1, 0, 15}, 20, 1, 7},
        {{0x4B, 1, 2, 0x62, 1, 9, 5, 0, 0}, 1, 1, 9},
        {{0x4B, 1, 2, 0x62, 1, 77, 0, 0, 0}, 1, 0, 1},
    };
    for (auto const& c : cases) {
        modif const m = read_image(c.img);
        // The message names the slot 1 code of the failing case; the size check keeps the
        // four-byte image from being indexed past its end.
        EXPECT_EQ(m.int_inps(0), c.slot1) << int(c.img.size() > 4 ? c.img[4] : 0);
        EXPECT_EQ(m.int_inps(1), c.slot2);
        EXPECT_EQ(m.ext_inp(), c.ext);
        EXPECT_EQ(m.ver(), version(c.img[0], c.img[1], c.img[2], c.img[3]));
    }
}

// Walks both tables, so a row added with a code and variant that another row already uses fails
// here. Variants share a code: 41 packs to code 7 with variant 3, while the plain board 30 packs
// to itself with variant 0.
TEST(modif42, every_board_packs_to_a_code_that_reads_back)
{
    for (auto r = int_module::table().first; r != int_module::table().second; ++r)
        EXPECT_EQ(unpack_int(pack_int(r->value)), r->value) << r->value;
    for (auto r = ext_module::table().first; r != ext_module::table().second; ++r)
        EXPECT_EQ(unpack_ext(pack_ext(r->value)), r->value) << r->value;
    EXPECT_EQ(pack_int(41), (board_code{7, 3}));
    EXPECT_EQ(pack_ext(51), (board_code{7, 1}));
    EXPECT_EQ(pack_int(30), (board_code{30, 0}));
}

// Fewer than four bytes cannot hold a version and are refused as an invalid modification. Bytes 0,
// 1 and 3 identify the controller type, and byte 2 is the version within it, so only a wrong byte
// 2 is reported as an unsupported version.
TEST(modif42, refuses_controllers_it_cannot_serve)
{
    struct {
        bytes img;
        char const* text;
    } const cases[] = {
        {{0x4B, 1, 2}, "Недопустимая модификация"},
        {{}, "Недопустимая модификация"},
        {{0x4B, 1, 3, 0x62, 30, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 3.33"},
        {{0x4C, 1, 2, 0x62, 30, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{0x4B, 2, 2, 0x62, 30, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{0x4B, 1, 1, 0x63, 30, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(error_of([&] { read_image(c.img); }),
                  std::string("Модификация: ошибка извлечения конфигурации. ") + c.text);
}

TEST(modif42, versions)
{
    EXPECT_EQ(version_text(ntm, ::korda42ntm::v1_0), L"1.00");
    EXPECT_EQ(version_text(ntm, ::korda42ntm::v1_1), L"1.01");
    EXPECT_EQ(version_text(ntm, ::korda42ntm::v1_2), L"1.02");
    // A version's own text is built from its last two bytes, the final one counted from 65: 1 and
    // 0x43 (67) give 1.02, just as 3 and 0x62 (98) give the 3.33 in the refusals above. The row's
    // names from version_text are a separate numbering.
    EXPECT_EQ(version(0x4B, 1, 1, 0x43).str(), L"1.02");
    EXPECT_TRUE(::korda42ntm::v1_0 < ::korda42ntm::v1_1);
    EXPECT_FALSE(version(0x4B, 1, 1, 0x70) < ::korda42ntm::v1_1);

    struct {
        bytes raw;
        bool ok;
    } const cases[] = {
        {{0x4B, 1, 2}, false},       {{0x4B, 1, 0, 0x62}, true},  {{0x4B, 1, 2, 0x62, 30}, true},
        {{0x4B, 1, 3, 0x62}, false}, {{0x4B, 1, 0, 0x61}, false}, {{0x4B, 2, 0, 0x62}, false},
        {{0x4A, 1, 0, 0x62}, false},
    };
    // A version supports itself and the earlier ones: 1.02 accepts 0 and 2 in byte 2 but not 3,
    // and below 1.01 refuses 2. Bytes after the first four do not matter.
    for (auto const& c : cases)
        EXPECT_EQ(::korda42ntm::v1_2.is_supported(c.raw), c.ok) << int(c.raw.size());
    EXPECT_FALSE(::korda42ntm::v1_1.is_supported({0x4B, 1, 2, 0x62}));
}

// A new document holds the row's last version; one made without numbers is no version, which
// passes no controller's image and is none of the row's.
TEST(modif42, a_new_document_holds_the_rows_last_version_and_one_without_numbers_is_none)
{
    EXPECT_TRUE(modif(ntm).ver() == ntm.versions.back().ver);
    EXPECT_FALSE(modif(ntm).ver().is_none());

    version const none;
    EXPECT_TRUE(none.is_none());
    EXPECT_TRUE(no_version.is_none());
    EXPECT_FALSE(none.is_supported({0x4B, 1, 0, 0x62}));
    for (auto const& k : ntm.versions)
        EXPECT_FALSE(k.ver.is_none()) << platform::sys::wide_to_utf8(k.ver.str());
    // A single number other than zero is enough to make it a version.
    EXPECT_FALSE(version(0, 0, 0, 1).is_none());
}

// The designation joins the names of slot 1 and slot 2 and puts the expansion board after a space,
// so 30, 0 and 0 read "300 0". Board 44 is named 17а and packs to code 17 with variant 4, which
// lands three bytes after its code.
TEST(modif42, designation_and_image)
{
    modif m(ntm);
    EXPECT_EQ(m.str(), L"КОРДА-42.НТМ.300 0");
    EXPECT_EQ(m.raw(), (bytes{0x4B, 1, 2, 0x62, 30, 0, 0, 0, 0}));
    m.set_int_inps(0, 44);
    m.set_int_inps(1, 1);
    m.set_ext_inp(41);
    EXPECT_EQ(m.str(), L"КОРДА-42.НТМ.17а1 41");
    EXPECT_EQ(m.raw(), (bytes{0x4B, 1, 2, 0x62, 17, 41, 1, 4, 0}));
    m.set_ext_inp(52);
    EXPECT_EQ(m.raw(), (bytes{0x4B, 1, 2, 0x62, 17, 8, 1, 4, 7}));
    // A value outside the table is its first row.
    m.set_int_inps(1, 99);
    EXPECT_EQ(m.int_inps(1), 1u);
}

// The codes go out in image order, slot 1, expansion, slot 2, in one write of three bytes. The
// variant bytes are not sent: expansion board 50 leaves only its code 7.
TEST(modif42, writes_the_module_bytes_only_for_a_known_version)
{
    memory_controller c;
    modif m(ntm);
    m.write(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 2767 3"}));
    EXPECT_EQ(bytes(c.mem.begin() + 2767, c.mem.begin() + 2770), (bytes{30, 0, 0}));

    m.set_int_inps(0, 46);
    m.set_ext_inp(50);
    m.write(c);
    EXPECT_EQ(bytes(c.mem.begin() + 2767, c.mem.begin() + 2770), (bytes{18, 7, 0}));

    memory_controller other;
    // The version is checked before anything is sent, so a refused controller's log stays empty.
    m.set_ver(version(0x4B, 1, 3, 0x62));
    EXPECT_EQ(error_of([&] { m.write(other); }),
              "Модификация: ошибка загрузки конфигурации. Неподдерживаемая версия контроллера 3.33");
    EXPECT_TRUE(other.log.empty());
}

TEST(modif42, verify_compares_version_and_every_module)
{
    modif m(ntm);
    m.set_int_inps(0, 40);
    m.set_ext_inp(49);
    memory_controller c;
    c.mod = m.raw();
    EXPECT_NO_THROW(m.verify(c));
    for (unsigned byte : {2u, 4u, 5u, 6u, 7u, 8u}) {
        c.mod = m.raw();
        // Version byte 2 is flipped with 3 to become 1, which is still supported, so the failure
        // comes from the comparison. Flipping it with 1 would give 3 and the error about an
        // unsupported version instead. The image is restored on each pass, so one byte differs at
        // a time.
        c.mod[byte] ^= byte == 2 ? 3 : 1;
        EXPECT_EQ(error_of([&] { m.verify(c); }), "Модификация: ошибка верификации. Несоответствие модификации")
            << byte;
    }
}

TEST(modif42, saves_and_loads)
{
    modif m(ntm);
    m.set_ver(::korda42ntm::v1_0);
    m.set_int_inps(0, 39);
    m.set_ext_inp(54);
    s11n::storage const node = saved(m);
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name() + L"=" + c.value());
    // Boards are stored by name, not by number, and the two "int_inp" nodes are told apart by
    // order alone, slot 1 first. The version node has no value of its own because its numbers are
    // children.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"version=", L"int_inp=6б", L"int_inp=0", L"ext_inp=8в"}));

    modif back(ntm);
    back.load(node);
    EXPECT_EQ(back, m);

    // One "int_inp" child sets slot 1 only.
    modif partial(ntm);
    partial.set_int_inps(1, 1);
    partial.load(
        parsed("<ordik><modif><version><sign>75</sign><type>1</type><verpo>1</verpo><modpo>98</modpo>"
               "</version><int_inp>7а</int_inp></modif></ordik>"));
    EXPECT_EQ(partial.int_inps(0), 40u);
    EXPECT_EQ(partial.int_inps(1), 1u);
    EXPECT_EQ(partial.ext_inp(), 0u);
    // 75, 1, 1, 98 are the decimal forms of 0x4B, 1, 1, 0x62.
    EXPECT_EQ(partial.ver(), ::korda42ntm::v1_1);

    // The version and each of its numbers are required, unlike the board nodes, which the partial
    // document above leaves out. A board name outside the table is an error here, whereas
    // set_int_inps turns an unknown number into the first row.
    struct {
        char const* xml;
        char const* fault;
    } const bad[] = {
        {"<ordik><modif><int_inp>30</int_inp></modif></ordik>", "version"},
        {"<ordik><modif><version><sign>75</sign><type>1</type><verpo>1</verpo></version></modif></ordik>", "modpo"},
        {"<ordik><modif><version><sign>75</sign><type>1</type><verpo>1</verpo><modpo>98</modpo></version>"
         "<int_inp>31</int_inp></modif></ordik>",
         "modif.int_inp=31 должно быть одним из значений: 1, 6, 6б, 7, "},
    };
    for (auto const& b : bad) {
        modif x(ntm);
        std::string const e = error_of([&] { x.load(parsed(b.xml)); });
        EXPECT_NE(e, "no error") << b.xml;
        EXPECT_NE(e.find(b.fault), std::string::npos) << e;
    }
}

} // namespace modif_test
} // namespace k42_test
