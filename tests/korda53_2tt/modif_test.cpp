// The modification of the compact layout: image, designation, the controller's answer, the version
// limit, the Modbus marker, the record's addresses and the document.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace modif_test {

namespace {

using in = input_module_definition;
using out = output_module_definition;
using ext = ext_input_module_definition;

// Reads a modification from a controller answering img; the error text, or "" when it reads.
std::string read_failure(bytes const& img, modif& m)
{
    memory_controller c;
    c.mod = img;
    try {
        // Only a read error is turned into text; an exception of another type leaves the function
        // and fails the test.
        m.read(c);
    } catch (unit::read_error const& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(korda53_2tt_modif, new_modification_image_and_designation)
{
    modif m;
    EXPECT_EQ(m.ver(), (firmware_version{0x70, 2, 2, 0x49}));
    EXPECT_EQ(m.ver().str(), L"2.08");
    // The image is four bytes of type and version, then three input boards, four output boards and
    // two external slots, 13 bytes in all. In a new modification the input boards hold 5, the
    // first output board 1 and the rest 0.
    EXPECT_EQ(m.raw(true), (bytes{0x70, 2, 2, 0x49, 5, 5, 5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.str(), L"КОРДА-53.2ТТ-555-000 0.0");

    // Input slot 1 and output slot 2 are left alone, so the expected texts also show that
    // untouched slots keep their defaults.
    m.set_int_inps(0, in::tc8);
    m.set_int_inps(2, in::dd16);
    m.set_int_outs(0, out::relay10);
    m.set_int_outs(1, out::relay2_triac8);
    m.set_int_outs(3, out::current8);
    m.set_ext_inps(0, ext::p2);
    m.set_ext_inps(1, ext::ta9);
    // The first output board is not shown.
    EXPECT_EQ(m.str(), L"КОРДА-53.2ТТ-251а-204 2.9а");
    // The bytes are not the signs of the designation: the third input board is 1 here but prints
    // as 1а, and the second external slot is 15 but prints as 9а. The first output board, 3,
    // appears in the image alone.
    EXPECT_EQ(m.raw(true), (bytes{0x70, 2, 2, 0x49, 2, 5, 1, 3, 2, 0, 4, 2, 15}));
    EXPECT_EQ(m.raw(false), m.raw(true));
}

TEST(korda53_2tt_modif, controller_answers)
{
    bytes const v108{0x70, 2, 1, 0x49};
    // Joins the version head and the nine board bytes, so a row can vary one part and also build
    // an answer that is too short.
    auto img = [](bytes head, bytes boards) {
        head.insert(head.end(), boards.begin(), boards.end());
        return head;
    };
    struct {
        bytes answer;
        std::string error;
        unsigned ext0, ext1;
        bool modbus;
    } const cases[] = {
        {img(v108, {5, 5, 5, 1, 0, 0, 0, 2, 3}), "", 2, 3, false},
        // Exactly 13 bytes are needed.
        {img(v108, {5, 5, 5, 1, 0, 0, 0, 2}), "Недопустимая модификация", 0, 0, false},
        {{0x70, 2, 1}, "Недопустимая модификация", 0, 0, false},
        {img({0x6F, 1, 1, 0x49}, {5, 5, 5, 1, 0, 0, 0, 0, 0}), "Несоответствие типа контроллера", 0, 0, false},
        {img({0x70, 1, 1, 0x49}, {5, 5, 5, 1, 0, 0, 0, 0, 0}), "Несоответствие типа контроллера", 0, 0, false},
        // Major and minor are each held to those of 2.08: 1.09 is refused although older.
        {img({0x70, 2, 1, 0x4A}, {5, 5, 5, 1, 0, 0, 0, 0, 0}), "Неподдерживаемая версия контроллера 1.09", 0, 0, false},
        {img({0x70, 2, 3, 0x41}, {5, 5, 5, 1, 0, 0, 0, 0, 0}), "Неподдерживаемая версия контроллера 3.00", 0, 0, false},
        {img({0x70, 2, 2, 0x49}, {5, 5, 5, 1, 0, 0, 0, 0, 0}), "", 0, 0, false},
        // The marker 0x63 on both bus slots: the bus runs Modbus from 1.02.
        {img({0x70, 2, 1, 0x42}, {5, 5, 5, 1, 0, 0, 0, 0x63, 0x63}), "", 0, 0, false},
        {img({0x70, 2, 1, 0x43}, {5, 5, 5, 1, 0, 0, 0, 0x63, 0x63}), "", 0, 0, true},
        {img(v108, {5, 5, 5, 1, 0, 0, 0, 0x63, 2}), "", 0, 2, false},
        // Only the low seven bits are the board.
        {img(v108, {0x85, 5, 5, 0x81, 0, 0, 0, 0x82, 0}), "", 2, 0, false},
    };
    for (auto const& c : cases) {
        modif m;
        std::string const error = read_failure(c.answer, m);
        // An empty expected text is found in any string, so this line proves nothing for the rows
        // that should read; the next one demands that they give no error at all.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        if (!c.error.empty())
            continue;
        EXPECT_EQ(unsigned(m.ext_inps(0).value()), c.ext0);
        EXPECT_EQ(unsigned(m.ext_inps(1).value()), c.ext1);
        EXPECT_EQ(m.is_ext_modbus(), c.modbus);
        // These hold for every row that reads, including the last, where 0x85 must come out as 5
        // and 0x81 as 1.
        EXPECT_EQ(unsigned(m.int_inps(0).value()), 5u);
        EXPECT_EQ(unsigned(m.int_outs(0).value()), 1u);
    }
}

TEST(korda53_2tt_modif, record_and_its_tail_move_at_1_05_and_1_08)
{
    // The tail does not keep a fixed distance from the record: it lies 12700 bytes after it up to
    // 1.07 but 12696 from 1.08, since the record moves by 36 there and the tail by 32. The two
    // addresses therefore have to be held separately.
    struct {
        firmware_version ver;
        unsigned record, tail;
    } const cases[] = {
        {::korda53_2tt::firmware::v1_04, 28000, 40700}, {::korda53_2tt::firmware::v1_05, 28096, 40796},
        {::korda53_2tt::firmware::v1_07, 28096, 40796}, {::korda53_2tt::firmware::v1_08, 28132, 40828},
        {::korda53_2tt::firmware::v2_08, 28132, 40828},
    };
    for (auto const& c : cases) {
        korda53_2tt d = of_version(c.ver);
        modif m = d.mod();
        // One output board and one external slot differ from their defaults, so their places in
        // the written record can be told.
        m.set_int_outs(1, out::relay10);
        m.set_ext_inps(1, ext::s4);
        memory_controller ctl;
        // The filler shows which bytes were written; with zeroed memory the two zero bytes of the
        // tail could not be told from untouched ones.
        std::fill(ctl.mem.begin(), ctl.mem.end(), 0xEE);
        ctl.set_dev(&d);
        m.write(ctl);
        // The whole log is compared, so one more write, or the two in another order, would also
        // fail.
        EXPECT_EQ((std::vector<std::string>{"write " + std::to_string(c.record) + " 9",
                                            "write " + std::to_string(c.tail) + " 2"}),
                  ctl.log)
            << c.ver.str();
        // Nine bytes are the seven internal boards and the two external slots; the version is not
        // among them. The tenth byte still holds the filler, so the write did not run over.
        EXPECT_EQ(bytes(ctl.mem.begin() + c.record, ctl.mem.begin() + c.record + 10),
                  (bytes{5, 5, 5, 1, 3, 0, 0, 0, 4, 0xEE}));
        EXPECT_EQ(ctl.mem[c.tail], 0);
        EXPECT_EQ(ctl.mem[c.tail + 1], 0);
    }
}

TEST(korda53_2tt_modif, document_holds_two_external_slots)
{
    modif m;
    m.set_ext_inps(0, ext::d1);
    m.set_ext_inps(1, ext::pn8);
    s11n::storage node(nullptr, L"modif");
    m.save(node);
    unsigned ext_count = 0;
    // Counting the children by name shows that exactly two external slots are saved, and that the
    // lists for other external devices do not appear at all.
    for (auto const& c : node) {
        EXPECT_NE(c.name(), L"ext_outs");
        EXPECT_NE(c.name(), L"ext_etu");
        ext_count += c.name() == L"ext_inps" ? 1 : 0;
    }
    EXPECT_EQ(ext_count, 2u);
    modif back;
    back.load(node);
    EXPECT_TRUE(back == m);
    EXPECT_EQ(back.str(), L"КОРДА-53.2ТТ-555-000 1.48");

    // The version is required.
    s11n::storage bare(nullptr, L"modif");
    // The object already holds a version from the load above, yet that does not stand in for the
    // one absent from the document.
    EXPECT_THROW(back.load(bare), unit::load_error);
}

} // namespace modif_test
} // namespace k53tt_test
