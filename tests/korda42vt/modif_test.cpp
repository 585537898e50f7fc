// The КОРДА-42.ВТМ and КОРДА-42.ВТ modification: identification images, variant masks, firmware
// checks, designations and storage.
#include "korda42vt/profile.hpp"
#include "korda42vtm/profile.hpp"
#include "family42/modif.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace modif_test {

namespace {

using namespace ::kit::family42;
using bytes = std::vector<unsigned char>;
using test_doubles::error_of;

profile const& vtm = ::korda42vtm::profile;
profile const& vt = ::korda42vt::profile;

// The fake controller answers with `img` as its identification image. An image that `read` refuses
// makes it throw straight through this helper, which the refusal test relies on to catch the
// message.
modif read_image(profile const& prof, bytes const& img)
{
    sim::memory_controller c(img, 0x1000);
    modif m(prof);
    m.read(c);
    return m;
}

// The text's outer `ordik` element belongs to `root`, so its first child is the `modif` node that
// `load` expects. It is returned by value because `root` ends with this function. The text must
// hold at least one child, as `begin()` is dereferenced unchecked.
s11n::storage parsed(std::string const& xml)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(xml);
    s11n::xml::read(in, root);
    return *root.begin();
}

// Flattens a saved modification to "name=value" strings in the order `save` adds them, so a test
// pins both the names and their order. Nested content is not followed: the version keeps its
// numbers in child elements and therefore shows up as a bare "version=".
std::vector<std::wstring> children(modif const& m)
{
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    std::vector<std::wstring> out;
    for (auto const& c : node)
        out.push_back(c.name() + L"=" + c.value());
    return out;
}

// Values of the variants: "6б" and the others fold their mask into a value of their own.
constexpr unsigned int_6b = 39, int_7a = 40, int_7b = 41, int_8a = 42, int_8b = 43;
// External modules number their variants apart from the own boards: 7а is 40 on the own position
// but 49 here, so a value of one table must not be passed to the setter of the other. The two
// variants with mask 1 exist in this table alone.
constexpr unsigned ext_7a = 49, ext_7b = 50, ext_7v = 51, ext_8a = 52, ext_8b = 53, ext_8v = 54;

} // namespace

TEST(korda42vt_modif, new_configurations)
{
    modif const m(vtm);
    EXPECT_EQ(m.str(), L"КОРДА-42.ВТМ.200 0.0");
    // The КОРДА-42.ВТМ image is twelve bytes: four of version, four board types and four masks.
    // The КОРДА-42.ВТ image below has eleven, because its last type byte is the external output
    // module, which has no mask.
    EXPECT_EQ(m.raw(), (bytes{0x4B, 1, 1, 0x63, 20, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.ver_str(), L"1.01");
    modif const t(vt);
    EXPECT_EQ(t.str(), L"КОРДА-42.ВТ.20 0.0-0");
    EXPECT_EQ(t.raw(), (bytes{0x4B, 1, 5, 0x43, 20, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.ver_str(), L"1.03");
    EXPECT_EQ(t.mount(), mount_definition::board);
}

TEST(korda42vt_modif, variant_masks_both_ways)
{
    // The type and mask bytes of each variant, as the own board of either module and as an
    // external module of the КОРДА-42.ВТ.
    struct {
        // `value` is what the setters and getters use, `type` and `mask` what the image holds. For
        // example 6б is value 39 in the program, but type 6 with mask 15 in the image, while plain
        // 6 is type 6 with mask 3.
        unsigned value, type, mask;
    } const internal[] =
        {
            {6, 6, 3},      {int_6b, 6, 15}, {7, 7, 15},  {int_7a, 7, 7}, {int_7b, 7, 3}, {8, 8, 15}, {int_8a, 8, 7},
            {int_8b, 8, 3}, {1, 1, 0},       {20, 20, 0}, {27, 27, 0},    {28, 28, 0},    {0, 0, 0},
        },
            external[] = {
                {7, 7, 15},     {ext_7a, 7, 7}, {ext_7b, 7, 3}, {ext_7v, 7, 1}, {8, 8, 15},  {ext_8a, 8, 7},
                {ext_8b, 8, 3}, {ext_8v, 8, 1}, {1, 1, 0},      {9, 9, 0},      {44, 44, 0}, {48, 48, 0},
            };
    // Each value goes out through `raw` and comes back through `read_image`, so a variant whose
    // mask is written right but looked up wrong still fails. Both types keep the first own board
    // in byte 4 and its mask in byte 8.
    for (auto const& c : internal) {
        modif m(vt);
        m.set_int_inps(0, c.value);
        bytes const img = m.raw();
        EXPECT_EQ(img[4], c.type) << c.value;
        EXPECT_EQ(img[8], c.mask) << c.value;
        EXPECT_EQ(read_image(vt, img).int_inps(0), c.value);
        modif v(vtm);
        v.set_int_inps(0, c.value);
        EXPECT_EQ(v.raw()[4], c.type) << c.value;
        EXPECT_EQ(v.raw()[8], c.mask) << c.value;
        EXPECT_EQ(read_image(vtm, v.raw()).int_inps(0), c.value);
    }
    for (auto const& c : external) {
        modif m(vt);
        m.set_ext_inps(0, c.value);
        // Both external modules get the same value, so one comparison covers their type bytes 5
        // and 6 together with their mask bytes 9 and 10.
        m.set_ext_inps(1, c.value);
        bytes const img = m.raw();
        EXPECT_EQ((std::vector<unsigned>{img[5], img[6], img[9], img[10]}),
                  (std::vector<unsigned>{c.type, c.type, c.mask, c.mask}))
            << c.value;
        modif const back = read_image(vt, img);
        EXPECT_EQ(back.ext_inps(0), c.value);
        EXPECT_EQ(back.ext_inps(1), c.value);
    }
}

TEST(korda42vt_modif, reads_identification_images)
{
    struct {
        profile const* prof;
        bytes img;
        wchar_t const* ver;
        // For the КОРДА-42.ВТМ, bytes 4 to 7 are own board 0, external module 0, external module 1
        // and own board 1, in that order. In the first row 0x14, 0, 7, 1 therefore gives `int0`
        // 20, `ext0` 0, type 7 for `ext1` and `int1` 1; mask 7 in byte 10 then makes `ext1` the
        // variant 7а.
        unsigned int0, int1, ext0, ext1, ext_out, mount;
    } const cases[] = {
        {&vtm, {0x4B, 1, 1, 0x63, 0x14, 0, 7, 1, 0, 0, 7, 0}, L"1.01", 20, 1, 0, ext_7a, 0, 0},
        // Missing bytes count as zeros.
        {&vtm, {0x4B, 1, 0, 0x63}, L"1.00", 0, 0, 0, 0, 0, 0},
        // Bit 7 of a board's byte is dropped; the first external module names no variant.
        {&vtm, {0x4B, 1, 1, 0x63, 0x87, 0x81, 0x88, 0x81, 7, 0, 1, 0}, L"1.01", int_7a, 1, 1, ext_8v, 0, 0},
        // A mask the table lacks is the base board; a type byte of no board the first row.
        {&vtm, {0x4B, 1, 1, 0x63, 6, 0, 8, 0, 7, 0, 5, 0}, L"1.01", 6, 0, 0, 8, 0, 0},
        {&vtm, {0x4B, 1, 1, 0x63, 9, 0, 0, 0, 0, 0, 0, 0}, L"1.01", 1, 0, 0, 0, 0, 0},
        {&vtm, {0x4B, 1, 1, 0x63, 17, 0, 41, 0, 12, 0, 0, 0}, L"1.01", 1, 0, 0, 1, 0, 0},
        {&vtm, {0x4B, 1, 1, 0x63, 39, 0, 0, 0, 0, 0, 0, 0}, L"1.01", 1, 0, 0, 0, 0, 0},
        {&vt, {0x4B, 0x81, 5, 0x43, 8, 7, 1, 4, 3, 7, 0}, L"1.03", int_8b, 0, ext_7a, 1, 4, mount_definition::box},
        {&vt, {0x4B, 1, 4, 0x43, 20, 8, 9, 6, 0, 1, 0}, L"1.02", 20, 0, ext_8v, 9, 6, mount_definition::board},
        {&vt, {0x4B, 0x81, 4, 0x43}, L"1.02", 0, 0, 0, 0, 0, mount_definition::box},
    };
    for (auto const& c : cases) {
        modif const m = read_image(*c.prof, c.img);
        // Names the failing row by image size and board byte. The size test is needed because some
        // rows stop after the four version bytes and have no byte 4 to index.
        std::string const at = std::to_string(c.img.size()) + " " + std::to_string(c.img.size() > 4 ? c.img[4] : 0);
        EXPECT_EQ(m.ver_str(), c.ver) << at;
        EXPECT_EQ(m.int_inps(0), c.int0) << at;
        EXPECT_EQ(m.int_inps(1), c.int1) << at;
        EXPECT_EQ(m.ext_inps(0), c.ext0) << at;
        EXPECT_EQ(m.ext_inps(1), c.ext1) << at;
        EXPECT_EQ(m.ext_out(), c.ext_out) << at;
        EXPECT_EQ(m.mount(), c.mount) << at;
    }
    // The mount goes back into the type byte.
    modif const box = read_image(vt, {0x4B, 0x81, 5, 0x43, 20, 0, 0, 0, 0, 0, 0});
    // Reading splits byte 1: 0x81 becomes type 1 in the version plus a mount of its own, and `raw`
    // joins them to 0x81 again. The designation does not show the mount, so it equals that of a
    // board-mounted controller.
    EXPECT_EQ(box.ver(), (version{0x4B, 1, 5, 0x43}));
    EXPECT_EQ(box.raw(), (bytes{0x4B, 0x81, 5, 0x43, 20, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(box.str(), L"КОРДА-42.ВТ.20 0.0-0");
}

TEST(korda42vt_modif, recognises_controller_images)
{
    struct {
        profile const* prof;
        bytes raw;
        bool own;
    } const cases[] = {
        {&vtm, {0x4B, 1, 1, 0x63}, true},    {&vtm, {0x4B, 1, 0, 0x63, 20}, true}, {&vtm, {0x4B, 0x81, 1, 0x63}, false},
        {&vtm, {0x4B, 1, 2, 0x63}, false},   {&vtm, {0x4B, 1, 1, 0x43}, false},    {&vtm, {0x4B, 1, 1}, false},
        {&vt, {0x4B, 0x81, 5, 0x43}, true},  {&vt, {0x4B, 1, 4, 0x43, 20}, true},  {&vt, {0x4B, 0x82, 5, 0x43}, false},
        {&vt, {0x4B, 0x81, 6, 0x43}, false}, {&vt, {0x4C, 0x81, 5, 0x43}, false},  {&vt, {0x4B, 0x81}, false},
    };
    // `supports` answers from the four version bytes and gives false, not an exception, for a
    // shorter image. The mount bit is accepted for the КОРДА-42.ВТ alone: 0x81 in byte 1 is
    // refused for the КОРДА-42.ВТМ.
    for (auto const& c : cases)
        EXPECT_EQ(modif(*c.prof).supports(c.raw), c.own) << int(c.raw[1]) << " " << c.raw.size();
}

TEST(korda42vt_modif, refuses_controllers_it_cannot_serve)
{
    struct {
        profile const* prof;
        bytes img;
        // The end of the message, after the prefix that the loop adds. An unsupported version is
        // reported when the third byte alone is out of range; a mismatch in another version byte
        // gives the type message, and fewer than four bytes are refused as a modification.
        char const* text;
    } const cases[] = {
        {&vtm, {0x4B, 1, 1}, "Недопустимая модификация"},
        {&vtm, {0x4B, 1, 2, 0x63, 20}, "Неподдерживаемая версия контроллера 2.34"},
        {&vtm, {0x4C, 1, 1, 0x63, 20}, "Несоответствие типа контроллера"},
        {&vtm, {0x4B, 0x81, 1, 0x63, 20}, "Несоответствие типа контроллера"},
        {&vtm, {0x4B, 1, 1, 0x43, 20}, "Несоответствие типа контроллера"},
        {&vt, {0x4B, 1, 6, 0x43, 20}, "Неподдерживаемая версия контроллера 6.02"},
        {&vt, {0x4B, 0x82, 5, 0x43, 20}, "Несоответствие типа контроллера"},
        {&vt, {0x4B, 1, 5, 0x63, 20}, "Несоответствие типа контроллера"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(error_of([&] { read_image(*c.prof, c.img); }),
                  std::string("Модификация: ошибка извлечения конфигурации. ") + c.text);
}

TEST(korda42vt_modif, writes_the_module_bytes)
{
    sim::memory_controller c(modif(vtm).raw(), 0x1000);
    modif m(vtm);
    m.write(c);
    // A single write of the four type bytes is expected. Masks are not part of it, so 7б and 8а
    // further down go out as plain 7 and 8.
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 3273 4"}));
    EXPECT_EQ(bytes(c.mem.begin() + 3273, c.mem.begin() + 3277), (bytes{0x14, 0, 0, 0}));
    m.set_int_inps(0, int_7b);
    m.set_int_inps(1, 1);
    m.set_ext_inps(0, 1);
    m.set_ext_inps(1, ext_8a);
    m.write(c);
    // The order is that of the image, not of the setters: own board 0, external 0, external 1, own
    // board 1.
    EXPECT_EQ(bytes(c.mem.begin() + 3273, c.mem.begin() + 3277), (bytes{7, 1, 8, 1}));

    sim::memory_controller d(modif(vt).raw(), 0x1000);
    modif t(vt);
    t.set_mount(mount_definition::box);
    t.set_int_inps(0, int_6b);
    t.set_ext_inps(0, 2);
    t.set_ext_inps(1, ext_7v);
    t.set_ext_out(3);
    t.write(d);
    EXPECT_EQ(d.log, (std::vector<std::string>{"write 3271 4"}));
    EXPECT_EQ(bytes(d.mem.begin() + 3271, d.mem.begin() + 3275), (bytes{6, 2, 7, 3}));
    // The image of the same object shows what the four written bytes leave out: the box mount as
    // 0x81 and the masks 15 for 6б and 1 for 7в.
    EXPECT_EQ(t.raw(), (bytes{0x4B, 0x81, 5, 0x43, 6, 2, 7, 3, 15, 0, 1}));

    // The controller here is a supported one; it is the modification's own version that is
    // refused. The empty log shows that the check comes before the first write.
    t.set_ver(version(0x4B, 1, 6, 0x43));
    sim::memory_controller other(modif(vt).raw(), 0x1000);
    EXPECT_EQ(error_of([&] { t.write(other); }),
              "Модификация: ошибка загрузки конфигурации. Неподдерживаемая версия контроллера 6.02");
    EXPECT_TRUE(other.log.empty());
}

TEST(korda42vt_modif, verify_compares_every_board_and_the_mount)
{
    modif t(vt);
    t.set_int_inps(0, int_7a);
    t.set_ext_inps(0, ext_8b);
    t.set_ext_inps(1, 4);
    t.set_ext_out(2);
    sim::memory_controller c(t.raw(), 0x1000);
    EXPECT_NO_THROW(t.verify(c));
    for (unsigned byte : {1u, 2u, 4u, 5u, 6u, 7u, 8u, 9u}) {
        // The image is restored on each pass so that a single byte differs at a time.
        c.mod = t.raw();
        // Byte 1 flips the mount bit. Byte 2 turns 5 into 4, which is still a supported version,
        // so the failure is a mismatch and not a refused version. In the masks, 3 becomes 1,
        // making 8б into 8в, and 7 becomes 5, which names no variant and falls back to plain 7.
        c.mod[byte] ^= byte == 1 ? 0x80 : byte == 2 ? 1 : 2;
        EXPECT_EQ(error_of([&] { t.verify(c); }), "Модификация: ошибка верификации. Несоответствие модификации")
            << byte;
    }
}

TEST(korda42vt_modif, saves_and_loads)
{
    modif m(vtm);
    m.set_ver(::korda42vtm::versions[0].ver);
    m.set_int_inps(0, int_6b);
    m.set_int_inps(1, 1);
    m.set_ext_inps(1, ext_7b);
    // Variants are saved by their tag, "6б", and not by the program's value 39. The own boards of
    // this type are stored as `int_inps`, while the КОРДА-42.ВТ uses `int_inp` and adds `mount`
    // and `ext_out`.
    EXPECT_EQ(children(m),
              (std::vector<std::wstring>{L"version=", L"int_inps=6б", L"int_inps=1", L"ext_inp=0", L"ext_inp=7б"}));
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    modif back(vtm);
    back.load(node);
    EXPECT_EQ(back, m);

    modif t(vt);
    t.set_mount(mount_definition::box);
    t.set_ext_inps(0, 48);
    t.set_ext_out(5);
    EXPECT_EQ(children(t), (std::vector<std::wstring>{L"version=", L"mount=box", L"int_inp=20", L"ext_inp=48",
                                                      L"ext_inp=0", L"ext_out=5"}));
    s11n::storage tnode(nullptr, L"modif");
    t.save(tnode);
    modif tback(vt);
    tback.load(tnode);
    EXPECT_EQ(tback, t);

    // One "int_inps" child sets board 0 only.
    modif partial(vtm);
    // Set before the load so that the test can tell a board left alone from one reset to its
    // default.
    partial.set_int_inps(1, 1);
    partial.load(
        parsed("<ordik><modif><version><sign>75</sign><type>1</type><verpo>0</verpo><modpo>99</modpo>"
               "</version><int_inps>7а</int_inps></modif></ordik>"));
    EXPECT_EQ(partial.int_inps(0), int_7a);
    EXPECT_EQ(partial.int_inps(1), 1u);
    EXPECT_EQ(partial.ver_str(), L"1.00");

    struct {
        profile const* prof;
        char const* xml;
        char const* fault;
    } const bad[] = {
        {&vtm, "<ordik><modif><int_inps>20</int_inps></modif></ordik>", "version"},
        {&vt,
         "<ordik><modif><version><sign>75</sign><type>1</type><verpo>5</verpo><modpo>67</modpo></version>"
         "<int_inp>20</int_inp></modif></ordik>",
         "mount"},
        // Boards of the family the КОРДА-42.ВТ does not take.
        {&vt,
         "<ordik><modif><version><sign>75</sign><type>1</type><verpo>5</verpo><modpo>67</modpo></version>"
         "<mount>board</mount><int_inp>30</int_inp></modif></ordik>",
         "modif.int_inp=30 должно быть одним из значений: 1, 6, 6б, 7, "},
        {&vt,
         "<ordik><modif><version><sign>75</sign><type>1</type><verpo>5</verpo><modpo>67</modpo></version>"
         "<mount>board</mount><ext_inp>41</ext_inp></modif></ordik>",
         "modif.ext_inp=41"},
        {&vt,
         "<ordik><modif><version><sign>75</sign><type>1</type><verpo>5</verpo><modpo>67</modpo></version>"
         "<mount>wall</mount></modif></ordik>",
         "modif.mount=wall"},
    };
    for (auto const& b : bad) {
        modif x(*b.prof);
        // Parsing and loading share one lambda, and the search is for a fragment, so the list of
        // permitted values in a message may grow without touching the test.
        std::string const e = error_of([&] { x.load(parsed(b.xml)); });
        EXPECT_NE(e.find(b.fault), std::string::npos) << e;
    }
}

} // namespace modif_test
