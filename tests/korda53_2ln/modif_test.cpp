// The modification: designation, images, reading a controller's reply, board order and storage.
#include "helpers.hpp"
#include "korda53_2ln/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace modif_test {

namespace {

// Puts the bytes in place as the controller's modification reply and runs modif::read on them. An
// exception from read passes straight to the caller, and read_failure relies on that.
modif read_image(bytes const& img)
{
    memory_controller c;
    c.mod = img;
    modif m;
    m.read(c);
    return m;
}

// Returns the text of the unit::read_error that the read throws, or "no error" when it throws
// nothing. Another exception type is not caught here, so it fails the calling test instead of
// being compared as text.
std::string read_failure(bytes const& img)
{
    try {
        read_image(img);
    } catch (unit::read_error const& e) {
        return e.what();
    }
    return "no error";
}

using in = input_module_definition;
using out = output_module_definition;

// Starts from a default modif and replaces just the three input and four output boards, so the
// version and the external modules keep their defaults in the order and current tests.
modif with_boards(std::array<in::value_type, 3> inps, std::array<out::value_type, 4> outs)
{
    modif m;
    for (unsigned i = 0; i < 3; ++i)
        m.set_int_inps(i, inps[i]);
    for (unsigned i = 0; i < 4; ++i)
        m.set_int_outs(i, outs[i]);
    return m;
}

} // namespace

// The minor number is the last version byte less 0x41: 0x41 prints as 00 and 0x4C as 11.
TEST(modif53, version_prints_and_orders_by_major_then_minor)
{
    EXPECT_EQ(::korda53_2ln::firmware::v1_11.str(), L"1.11");
    EXPECT_EQ(::korda53_2ln::firmware::v2_11.str(), L"2.11");
    EXPECT_EQ(::korda53_2ln::firmware::v1_00.str(), L"1.00");
    EXPECT_TRUE(::korda53_2ln::firmware::v1_11 < ::korda53_2ln::firmware::v2_11);
    EXPECT_TRUE(::korda53_2ln::firmware::v1_09 < ::korda53_2ln::firmware::v1_10);
    EXPECT_TRUE(firmware_version(2, 0x41) < firmware_version(2, 0x42));
    // The minor byte 0x41 is below 0x4C, yet 3.00 is not older than 2.11, because the major number
    // decides first.
    EXPECT_FALSE(firmware_version(3, 0x41) < firmware_version(2, 0x4C));
    // Both sides are 1.03, since 0x44 less 0x41 is 3. They differ in the leading sign byte, so
    // equality has to look at more than major and minor.
    EXPECT_FALSE(::korda53_2ln::firmware::v1_03 == firmware_version(0x4E, 1, 1, 0x44));
}

TEST(modif53, is_supported_takes_this_sign_and_type_up_to_the_configuration_version)
{
    bytes const v105{0x6F, 1, 1, 0x46};
    EXPECT_FALSE(::korda53_2ln::firmware::v2_11.is_supported({0x6F, 1, 1}));
    EXPECT_TRUE(::korda53_2ln::firmware::v2_11.is_supported(v105));
    EXPECT_FALSE(::korda53_2ln::firmware::v1_04.is_supported(v105));
    EXPECT_TRUE(::korda53_2ln::firmware::v1_05.is_supported(v105));
    EXPECT_FALSE(::korda53_2ln::firmware::v2_11.is_supported({0x6E, 1, 1, 0x46}));
    EXPECT_FALSE(::korda53_2ln::firmware::v2_11.is_supported({0x6F, 2, 1, 0x46}));
}

// After the name come the input boards, output boards 1 to 3, external inputs 0 to 4 with dots,
// external inputs 5 to 7, external outputs and ETU modules. Output board 0 has no place in the
// string: a default modification holds code 1 there, yet its output group prints 000. Here 101
// stands for external inputs 5 and 7, 06000 for m6 in output slot 1, and 001 for the ETU module in
// slot 2.
TEST(modif53, designation_follows_every_slot)
{
    modif m;
    EXPECT_EQ(m.str(), L"КОРДА-53.2ЛН-555-000 0.0.0.0.0-000-00000-000");
    m.set_int_inps(0, in::dd16);
    m.set_int_inps(1, in::cur9n);
    m.set_int_inps(2, in::ex_vv);
    m.set_int_outs(0, out::relay10);
    m.set_int_outs(1, out::transistor10);
    m.set_int_outs(2, out::t9b);
    m.set_int_outs(3, out::current8);
    m.set_ext_inps(0, ext_input_module_definition::pn4);
    m.set_ext_inps(4, ext_input_module_definition::st8b);
    m.set_ext_inps(5, ext_input_module_definition::d1);
    m.set_ext_inps(7, ext_input_module_definition::d1);
    m.set_ext_outs(1, ext_output_module_definition::m6);
    m.set_ext_etu(2, ext_etu_module_definition::fitted);
    EXPECT_EQ(m.str(), L"КОРДА-53.2ЛН-1а9нVV-59б4 44.0.0.0.8б-101-06000-001");
}

TEST(modif53, images_put_etu_and_external_outputs_in_their_orders)
{
    modif m;
    m.set_ver(::korda53_2ln::firmware::v1_07);
    m.set_ext_inps(7, ext_input_module_definition::d1);
    m.set_ext_outs(0, ext_output_module_definition::m2);
    m.set_ext_outs(4, ext_output_module_definition::m5);
    m.set_ext_etu(0, ext_etu_module_definition::fitted);
    // The two images agree up to byte 18, the last external input. The reply then has three ETU
    // bytes and five external outputs (1,0,0 and 2,0,0,0,5), while the record has the outputs
    // first and the ETU bytes after them. Mixing up the orders would turn an ETU flag into an
    // output module code.
    bytes const reply{0x6F, 1, 1, 0x48, 5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
    bytes const record{0x6F, 1, 1, 0x48, 5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(m.raw(true), reply);
    EXPECT_EQ(m.raw(false), record);
    // Reading expects the reply order, so raw(true) is the image that read turns back into an
    // equal modification.
    EXPECT_EQ(read_image(reply), m);
}

TEST(modif53, reading_clears_bit_7_maps_unknown_codes_and_finds_a_modbus_bus)
{
    // The 16 bus bytes are eight external inputs, three ETU modules and five external outputs. A
    // 99 in a single slot reads as no module; 99 in all 16 marks the bus as Modbus.
    bytes bus99(16, 99);
    // 0x85 without bit 7 is 5, which is univ8. Code 6 has no row in the input board table and
    // reads as contact8.
    bytes boards{0x85, 6, 0, 1, 0, 0, 0};
    boards.insert(boards.end(), bus99.begin(), bus99.end());
    modif m = read_image(reply_image(::korda53_2ln::firmware::v1_01, boards));
    EXPECT_EQ(m.int_inps(0), in::univ8);
    EXPECT_EQ(m.int_inps(1), in::contact8);
    EXPECT_EQ(m.int_inps(1).tag(), L"1");
    EXPECT_EQ(m.ext_inps(0), ext_input_module_definition::none);
    EXPECT_EQ(m.ext_outs(4), ext_output_module_definition::none);
    EXPECT_TRUE(m.is_ext_modbus());

    // The same bytes mean no Modbus in 1.00, though they do in 1.01 above, so the version has to
    // be known before the bus is judged.
    EXPECT_FALSE(read_image(reply_image(::korda53_2ln::firmware::v1_00, boards)).is_ext_modbus());
    // One slot that differs from 99 is enough to make the bus an ordinary one, even in 2.11.
    boards.back() = 0;
    EXPECT_FALSE(read_image(reply_image(::korda53_2ln::firmware::v2_11, boards)).is_ext_modbus());
}

TEST(modif53, refuses_images_it_cannot_serve)
{
    // The first two images end too early: one lacks the minor version byte, the other stops after
    // the input boards. 0x4D less 0x41 is 12, so the third is 2.12, one minor past the 2.11 that
    // still reads in the test above. The last two differ in the sign byte and in the type byte,
    // and both give the same text.
    struct {
        bytes img;
        char const* text;
    } const cases[] = {
        {{0x6F, 1, 1}, "Недопустимая модификация"},
        {{0x6F, 1, 1, 0x44, 5, 5, 5}, "Недопустимая модификация"},
        {reply_image({0x6F, 1, 2, 0x4D}, {}), "Неподдерживаемая версия контроллера 2.12"},
        {reply_image({0x6F, 1, 3, 0x41}, {}), "Неподдерживаемая версия контроллера 3.00"},
        {reply_image({0x6E, 1, 1, 0x41}, {}), "Несоответствие типа контроллера"},
        {reply_image({0x6F, 2, 1, 0x41}, {}), "Несоответствие типа контроллера"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(read_failure(c.img), std::string("Модификация: ошибка извлечения конфигурации. ") + c.text) << c.text;
}

// A profile's version limit: the pair against the newest version, or major and minor each by itself,
// and a lowest major when the profile has one.
TEST(modif53, check_max_follows_the_profile_limit)
{
    // Works on copies, so the shared profile keeps its own limits for the other tests.
    family_profile apart = ::korda53_2ln::profile;
    apart.newest = {0x6F, 1, 2, 0x49};
    apart.parts_apart = true;
    apart.lowest_major = 1;
    family_profile paired = apart;
    paired.parts_apart = false;
    paired.lowest_major = 0;
    // The limit is 2.08, as 0x49 less 0x41 is 8. Version 1.11 passes as a pair, because 1 is below
    // 2, but fails by parts, because 11 is above 8. Version 0.00 passes as a pair and fails by
    // parts on the lowest major of 1.
    struct {
        firmware_version ver;
        bool paired_ok;
        bool apart_ok;
    } const cases[] = {
        {{0x6F, 1, 2, 0x49}, true, true},   {{0x6F, 1, 1, 0x4C}, true, false},  {{0x6F, 1, 1, 0x49}, true, true},
        {{0x6F, 1, 2, 0x4A}, false, false}, {{0x6F, 1, 3, 0x41}, false, false}, {{0x6F, 1, 0, 0x41}, true, false},
    };
    // Only unsupported_version counts as a refusal; another exception leaves the lambda and fails
    // the test.
    auto passes = [](family_profile const& p, firmware_version const& v) {
        modif m(p);
        m.set_ver(v);
        try {
            m.check_max();
        } catch (modif::unsupported_version const&) {
            return false;
        }
        return true;
    };
    for (auto const& c : cases) {
        auto const text = c.ver.str();
        // Narrows the wide text character by character, which loses nothing because a version is
        // digits and a dot.
        std::string const ver(text.begin(), text.end());
        EXPECT_EQ(passes(paired, c.ver), c.paired_ok) << "paired " << ver;
        EXPECT_EQ(passes(apart, c.ver), c.apart_ok) << "apart " << ver;
    }
}

TEST(modif53, board_order)
{
    // An empty input slot before a fitted board is an error, but ex_v and ex_vv may follow one.
    // dd16, pulse8, tc8 pass in that order, while pulse8 before dd16 or tc8 before pulse8 fails.
    // On the output side current8 is refused in slot 1 but accepted in slots 2 and 3, and relay10
    // may not stand before relay5 in slots 0 and 1. The last two cases differ just in output slot
    // 2: relay10 there does not fill the input gap as t9b does.
    struct {
        std::array<in::value_type, 3> inps;
        std::array<out::value_type, 4> outs;
        bool ok;
    } const cases[] = {
        {{in::univ8, in::univ8, in::none}, {out::relay5, out::none, out::none, out::none}, true},
        {{in::none, in::univ8, in::univ8}, {out::relay5, out::none, out::none, out::none}, false},
        {{in::none, in::ex_v, in::ex_vv}, {out::relay5, out::none, out::none, out::none}, true},
        {{in::pulse8, in::dd16, in::dd16}, {out::relay5, out::none, out::none, out::none}, false},
        {{in::dd16, in::pulse8, in::tc8}, {out::relay5, out::none, out::none, out::none}, true},
        {{in::tc8, in::pulse8, in::none}, {out::relay5, out::none, out::none, out::none}, false},
        {{in::univ8, in::univ8, in::univ8}, {out::relay5, out::current8, out::none, out::none}, false},
        {{in::univ8, in::univ8, in::univ8}, {out::relay5, out::relay2_triac8, out::current8, out::current8}, true},
        {{in::univ8, in::univ8, in::univ8}, {out::relay10, out::relay5, out::none, out::none}, false},
        // A board of current inputs in output slot 3 takes the place of input board 2.
        {{in::univ8, in::none, in::univ8}, {out::relay5, out::none, out::t9b, out::none}, true},
        {{in::tc8, in::none, in::univ8}, {out::relay10, out::none, out::t9b, out::relay5}, true},
        {{in::tc8, in::none, in::univ8}, {out::relay10, out::none, out::relay10, out::relay5}, false},
    };
    for (auto const& c : cases) {
        modif const m = with_boards(c.inps, c.outs);
        korda53_2ln const d;
        unit::validator v(d);
        m.validate(v);
        // Looks for this one record by type and text, because a correct order may still leave
        // other records: three univ8 boards also draw the warning about the case.
        bool const error = std::any_of(v.begin(), v.end(), [](auto const& r) {
            return r.type() == unit::validator::record::error && r.descr() == L"Модификация некорректна";
        });
        EXPECT_EQ(!error, c.ok) << m.str();
        EXPECT_EQ(m.check_modules_order(), c.ok) << m.str();
    }
}

TEST(modif53, passive_current_channels_above_16_ask_for_a_ventilated_case)
{
    // The count covers output slots too: two univ8 boards give 16, and t9b in an output slot
    // brings it to 24; one univ8 with current8 gives 16. The other rows fix the sums for boards
    // that contribute less than all their channels.
    struct {
        std::array<in::value_type, 3> inps;
        std::array<out::value_type, 4> outs;
        unsigned count;
    } const cases[] = {
        {{in::univ8, in::univ8, in::univ8}, {out::relay5, out::none, out::none, out::none}, 24},
        {{in::univ8, in::univ8, in::none}, {out::relay5, out::none, out::none, out::none}, 16},
        {{in::univ8, in::none, in::none}, {out::relay5, out::current8, out::none, out::none}, 16},
        {{in::univ8, in::univ8, in::none}, {out::relay5, out::none, out::t9b, out::none}, 24},
        {{in::pt7, in::pt7a, in::pt7b}, {out::relay5, out::none, out::none, out::none}, 9},
        {{in::st8c, in::ex_v, in::ex_vv}, {out::relay5, out::none, out::none, out::none}, 13},
        {{in::cur9, in::cur9n, in::tc8}, {out::relay5, out::none, out::none, out::none}, 16},
    };
    for (auto const& c : cases) {
        modif const m = with_boards(c.inps, c.outs);
        EXPECT_EQ(m.powered_inputs(), c.count) << m.str();
        korda53_2ln const d;
        unit::validator v(d);
        m.validate(v);
        bool const warned = std::any_of(v.begin(), v.end(), [](auto const& r) {
            return r.type() == unit::validator::record::warning && r.cause() == 0
                && r.descr()
                       == L"Если число пассивных токовых каналов превышает 16, то требуется корпус с "
                          L"вентиляционными отверстиями";
        });
        // Exactly 16 channels give no warning; the limit has to be exceeded.
        EXPECT_EQ(warned, c.count > 16) << m.str();
    }
}

TEST(modif53, record_address_moves_at_1_07_and_1_11)
{
    // The tail does not lie at a fixed distance from the record: it is 532 bytes on up to 1.10 and
    // 528 bytes on from 1.11. Both addresses therefore have to be chosen by version.
    struct {
        firmware_version ver;
        unsigned record, tail;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_06, 116300, 116832}, {::korda53_2ln::firmware::v1_07, 116396, 116928},
        {::korda53_2ln::firmware::v1_10, 116396, 116928}, {::korda53_2ln::firmware::v1_11, 116432, 116960},
        {::korda53_2ln::firmware::v2_11, 116432, 116960},
    };
    for (auto const& c : cases) {
        modif m;
        m.set_ver(c.ver);
        m.set_ext_outs(0, ext_output_module_definition::m3);
        m.set_ext_etu(1, ext_etu_module_definition::fitted);
        korda53_2ln d;
        d.set_mod(m);
        memory_controller ctl;
        ctl.set_dev(&d);
        // Fills the tail with a value other than zero, so the zeros checked below must come from
        // the write.
        ctl.mem[c.tail] = ctl.mem[c.tail + 1] = 0xEE;
        m.write(ctl);
        // The log fixes the order and the lengths as well: the 26-byte record first, then the two
        // tail bytes, and no further access.
        EXPECT_EQ(ctl.log, (std::vector<std::string>{"write " + std::to_string(c.record) + " 26",
                                                     "write " + std::to_string(c.tail) + " 2"}))
            << c.ver.str();
        // The record in memory is the raw(false) image without its four version bytes, 30 less 4.
        // External output 0 thus lands at byte 15 and ETU module 1 at byte 21.
        bytes const record(ctl.mem.begin() + c.record, ctl.mem.begin() + c.record + 26);
        EXPECT_EQ(record, (bytes{5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
        EXPECT_EQ(ctl.mem[c.tail], 0);
        EXPECT_EQ(ctl.mem[c.tail + 1], 0);
    }
}

TEST(modif53, storage_keeps_tags_in_slot_order)
{
    modif m;
    m.set_ver(::korda53_2ln::firmware::v1_10);
    m.set_int_outs(2, out::t9b);
    m.set_ext_inps(6, ext_input_module_definition::d1);
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    std::vector<std::wstring> seen;
    for (auto const& c : node)
        seen.push_back(c.name() + L"=" + c.value());
    // One version child and one child per slot: 1 + 3 + 4 + 8 + 5 + 3 = 24. Slots of a kind share
    // a name, so position alone tells them apart: output boards start at 4, which puts slot 2 at
    // 6, and external inputs start at 8, which puts slot 6 at 14.
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(seen[0], L"version=");
    EXPECT_EQ(seen[6], L"int_outs=9б");
    EXPECT_EQ(seen[14], L"ext_inps=1");
    // The stored minor number is the raw byte: 75 is 0x4B, which stands for 10.
    EXPECT_EQ(node.get_child(L"version").get_child(L"modpo").value(), L"75");
    modif back;
    back.load(node);
    EXPECT_EQ(back, m);
}

TEST(modif53, loading_fails_on_an_unknown_tag_or_a_missing_version)
{
    s11n::storage node(nullptr, L"modif");
    modif().save(node);
    // Adds a fourth int_inps child after the three saved ones. Its tag is unknown, but no slot is
    // left to read it, so the load succeeds.
    node.put(L"int_inps", L"6");
    modif m;
    m.load(node);
    EXPECT_EQ(m, modif()) << "surplus children are ignored";

    // The version child exists but has none of its parts, and that already fails the load.
    s11n::storage unknown(nullptr, L"modif");
    unknown.put_child(L"version");
    EXPECT_THROW(m.load(unknown), unit::load_error);

    s11n::storage tag(nullptr, L"modif");
    s11n::storage& v = tag.put_child(L"version");
    // 111, 1, 2 and 76 make a valid 2.11 version, so the exception below comes from tag 6, now in
    // the first input slot.
    v.put(L"sign", 111u);
    v.put(L"type", 1u);
    v.put(L"verpo", 2u);
    v.put(L"modpo", 76u);
    tag.put(L"int_inps", L"6");
    EXPECT_THROW(m.load(tag), unit::load_error);
}

TEST(modif53, positions_6_to_8_take_only_the_contact_module)
{
    // Slots count from zero, so these are positions 5, 6 and 8. The setter and save accept p2 in
    // each of them; the refusal comes when the storage is loaded.
    for (unsigned slot : {4u, 5u, 7u}) {
        modif m;
        m.set_ext_inps(slot, ext_input_module_definition::p2);
        s11n::storage node(nullptr, L"modif");
        m.save(node);
        modif back;
        if (slot < modif::EXT_INP_AMODULE_CNT) {
            EXPECT_NO_THROW(back.load(node));
            continue;
        }
        try {
            back.load(node);
            // Reached only if load returns normally, which would mean the module was accepted in a
            // position meant for contacts.
            ADD_FAILURE() << slot;
        } catch (unit::load_error const& e) {
            EXPECT_NE(std::string(e.what()).find("допускается только модуль \"1\", а не \"2\""), std::string::npos)
                << e.what();
        }
    }
}

} // namespace modif_test
} // namespace k53_test
