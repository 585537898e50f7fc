// The seven input board positions: the boards a modification fits, their inputs, names and channel
// ids, their records in controller memory, storage, verification and overlapping bus boards.
#include "helpers.hpp"

#include "channel.hpp"
#include "common/s11n/xml.hpp"
#include "family42/analog_input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace k77_test {
namespace inputs_test {

namespace {

using family42::analog_input_definition;
using ::korda77::channel;

// The kinds of a board's inputs: D for a contact input, else the analog type's tag.
std::string kinds(family42::input_module const& m)
{
    // An empty board gives an empty string. The cast yields null for a contact input, which is how
    // the two kinds are told apart.
    std::string out;
    for (unsigned i = 0; i < m.size(); ++i) {
        auto const* a = dynamic_cast<analog_input const*>(&m[i]);
        out += (out.empty() ? "" : " ") + (a ? utf8(a->type().tag()) : std::string("D"));
    }
    return out;
}

// Boards 0-3 are the device's own and 4-6 the three bus positions. A change of the modification
// rebuilds only boards whose kind changes; the others keep what was entered in their inputs.
TEST(korda77_inputs, a_modification_fits_the_boards_and_an_unchanged_board_keeps_its_inputs)
{
    korda77 d;
    EXPECT_EQ(d.inps().size(), 7u);
    for (unsigned n = 0; n < 7; ++n)
        EXPECT_EQ(d.inps()[n].size(), n < 2 ? 12u : 0u) << n;
    EXPECT_TRUE(d.inps()[1][11].is_enabled());
    EXPECT_TRUE(d.inps()[1][11].is_from_dsc_mod());

    // The kind sets both the number of inputs and the type of each, so a bus board may have four,
    // five, seven, eight or twelve inputs, and types may be mixed on one board.
    struct {
        unsigned kind;
        char const* inputs;
    } const boards[] = {
        {1, "D D D D D D D D D D D D"},
        {2, "tp tp tp tp tp tp tp tp"},
        {3, "tr3 tr3 tr3 tr3 tr3 tr3 tr3"},
        {4, "tr4 tr4 tr4 tr4 tr4"},
        {6, "cur cur D D D D D D"},
        {701, "cur cur cur tp tp tp tp tp"},
        {803, "cur tr3 tr3 tr3 tr3 tr3 tr3"},
        {9, "cur cur cur cur cur cur cur cur"},
        {44, "pn pn pn pn"},
    };
    for (auto const& b : boards) {
        korda77 one = with_mod([&](modif& m) { m.set_ext_inp(0, b.kind); });
        EXPECT_EQ(kinds(one.inps()[4]), b.inputs) << b.kind;
        EXPECT_EQ(one.inps()[4][0].is_from_dsc_mod(), b.kind == 1) << b.kind;
        // Skips kind 1, whose first input is a contact one. On the other boards the first input is
        // analog and must start switched off and not universal.
        if (auto const* a = dynamic_cast<analog_input const*>(&one.inps()[4][0])) {
            EXPECT_FALSE(a->enabled_flag());
            EXPECT_FALSE(a->is_uni());
        }
    }

    // Board 0 is not touched by the change of the bus position below, so its designation must
    // still be there afterwards.
    d.inps()[0][3].set_posit(L"Насос");
    modif m = d.mod();
    m.set_ext_inp(2, 7);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[0][3].posit(), unit::korstr(L"Насос"));
    // Input 1 is a current one under kind 7 and under kind 701 alike, yet its text is gone after
    // the change: a new kind makes all inputs of the board anew.
    d.inps()[6][1].set_posit(L"Котёл");
    m.set_ext_inp(2, 701);
    d.set_mod(m);
    EXPECT_EQ(kinds(d.inps()[6]), "cur cur cur tp tp tp tp tp");
    EXPECT_EQ(d.inps()[6][1].posit(), L"");
    // One ex board and int_dsc 2 together reach board 2 and leave board 3 empty.
    m.set_ex_boards(1);
    m.set_int_dsc(2);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[2].size(), 12u);
    EXPECT_EQ(d.inps()[3].size(), 0u);
}

TEST(korda77_inputs, names_and_channel_ids_at_the_edges_of_each_position)
{
    // A twelve-input board in bus position 0 takes ids 48-59 and so runs over the start of
    // position 1, which is 56.
    korda77 d = with_mod([](modif& m) {
        m.set_ex_boards(4);
        m.set_ext_inp(0, 1);
        m.set_ext_inp(2, 2);
    });
    struct {
        unsigned module, index;
        char const* name;
    } const names[] = {
        {0, 0, "Вход 01"},  {1, 2, "Вход 15"}, {3, 11, "Вход 48"}, {4, 0, "Вход 49"},
        {4, 11, "Вход 60"}, {6, 0, "Вход 65"}, {6, 7, "Вход 72"},
    };
    // The name shows the id plus one: board 6 starts at id 64, hence "Вход 65". Comparing
    // addresses proves that the id leads to this very input and not to an equal one.
    for (auto const& n : names) {
        input const& in = d.inps()[n.module][n.index];
        EXPECT_EQ(utf8(in.name()), n.name);
        // The id of an input leads back to it.
        EXPECT_EQ(channel(in).inp(d), &in) << n.name;
    }
    // Id 59 still belongs to the twelve-input board. Id 60 is past its end and falls to the next
    // position as 60 - 56 = 4, even though nothing is fitted there.
    EXPECT_EQ(channel(59).input_position(d), (std::pair{4u, 11u}));
    EXPECT_EQ(channel(60).input_position(d), (std::pair{5u, 4u}));
    EXPECT_EQ(channel(60).inp(d), nullptr); // position 2 is empty

    // A twelve-input board in the third position starts at id 60 instead of 64, so that its last
    // input is id 71, "Вход 72". It overlaps ids 60-62 of the seven-input board that starts at 56,
    // and the lookup of 60 gives the twelve-input one.
    korda77 other = with_mod([](modif& m) {
        m.set_ext_inp(1, 3);
        m.set_ext_inp(2, 1);
    });
    EXPECT_EQ(channel(56).input_position(other), (std::pair{5u, 0u}));
    EXPECT_EQ(channel(60).input_position(other), (std::pair{6u, 0u}));
    EXPECT_EQ(utf8(other.inps()[6][11].name()), "Вход 72");
    EXPECT_EQ(utf8(other.inps()[5][6].name()), "Вход 63");
    // The first bus position is empty in this device, so its id leads to no input.
    EXPECT_EQ(channel(48).inp(other), nullptr);
    EXPECT_EQ(utf8(channel(71).global_name()), "Вход 72");
}

// An own board is 12 records of 18 bytes, 216 in all, and these blocks follow each other from
// address 1. Bus records are 40 bytes and the bus area starts at 865, with position 2 at 865 + 16
// * 40 = 1505. Empty boards cause no transfer.
TEST(korda77_inputs, each_board_moves_its_records_as_one_block_at_its_address)
{
    korda77 d = with_mod([](modif& m) {
        m.set_ex_boards(2);
        m.set_us_boards(1);
        m.set_ext_inp(0, 1);
        // Position 1 stays empty because the twelve-input board before it needs 12 * 40 = 480
        // bytes, which reach into its block.
        m.set_ext_inp(1, 0);
        m.set_ext_inp(2, 4);
    });
    d.inps()[2][1].set_posit(L"Тест");
    d.inps()[6][4].set_enabled(true);
    memory_controller c(d.mod().raw());
    d.inps().write(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 1 216", "write 217 216", "write 433 216", "write 865 480",
                                               "write 1505 320"}));
    // The designation of input 1 of board 2 at 18 bytes in, in the controller's letters.
    EXPECT_EQ(mem(c, 433 + 18, 4), (bytes{0x54, 0x65, 0x63, 0xA3}));
    // Bit 0x20 of byte 10 says that the input is on, in contact and analog records alike. Contact
    // inputs made by a board are on from the start.
    EXPECT_EQ(c.mem[433 + 18 + 10] & 0x20, 0x20);
    // Board kind 4: five records of 40 bytes, the rest of its block zero.
    EXPECT_EQ(c.mem[1505 + 40 * 4 + 10] & 0x20, 0x20);
    // The upper three bits of byte 38 hold the analog type.
    EXPECT_EQ(c.mem[1505 + 40 * 4 + 38] >> 5, analog_input_definition::tr4);
    // Five records fill 200 of the 320 bytes, which leaves 120.
    EXPECT_EQ(mem(c, 1505 + 200, 120), bytes(120, 0));

    korda77 back = d;
    // Cleared so that the equality below can only come from what is read back.
    back.inps()[2][1].set_posit(L"");
    // The copy of the controller's log still holds the writes, which would spoil the comparison of
    // the reads.
    c.log.clear();
    back.inps().read(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"read 1 216", "read 217 216", "read 433 216", "read 865 480",
                                               "read 1505 320"}));
    EXPECT_EQ(back.inps(), d.inps());
    EXPECT_NO_THROW(d.inps().verify(c));

    // A board all of whose inputs are off on both sides is not compared; one the controller has on is.
    korda77 changed = d;
    // Input 4 of this board is on, but that does not bring its neighbour into the comparison:
    // input 0 is off on both sides, so its changed text passes.
    changed.inps()[6][0].set_posit(L"Другой");
    EXPECT_NO_THROW(changed.inps().verify(c));
    // Switches on the first input of the board at 1505 in the controller only. One side being on
    // is enough for verify to compare it and to name it in the message.
    c.mem[1505 + 10] |= 0x20;
    EXPECT_EQ(error_of([&] { d.inps().verify(c); }), "Входной модуль: ошибка верификации. Вход 65 не совпадает");
}

TEST(korda77_inputs, the_common_record_part_carries_the_alarm_led)
{
    korda77 d = with_mod([](modif& m) { m.set_ext_inp(0, 9); });
    // The cast is unchecked and holds only because each input of board kind 9 is a current one.
    auto& a = static_cast<analog_input&>(d.inps()[4][1]);
    a.set_enabled(true);
    a.set_led(2);
    a.set_lim(family42::limit_definition::L, limit(true, 5.f));
    unsigned char r[40] = {};
    a.pack(r);
    EXPECT_EQ(r[10], 0x80 | 0x20 | 0x10 | 0x01);
    analog_input back(analog_input_definition::cur);
    // This input was not made by a board, so the test itself turns on the handling of LEDs before
    // unpacking.
    back.set_leds(true);
    back.unpack(r);
    EXPECT_EQ(back.led(), 2u);

    // Off alarm signalling the LED does not count; on, it does.
    input& other = d.inps()[4][2];
    // Copies the settings of input 1 into input 2 of the same board; the name checked below shows
    // that the place is not copied.
    static_cast<analog_input&>(other) = a;
    EXPECT_TRUE(other == a);
    // With the alarm off on both, a different LED alone makes the inputs unequal. Once both have
    // the alarm on, the same difference is ignored.
    other.set_led(1);
    EXPECT_FALSE(other == a);
    other.set_alarm(true);
    a.set_alarm(true);
    EXPECT_TRUE(other == a);
    // The assigned input keeps its own place.
    EXPECT_EQ(utf8(other.name()), "Вход 51");

    s11n::storage node(nullptr, L"input");
    a.save(node);
    // The document keeps the LED inside the alarm node, not directly under the input.
    EXPECT_EQ(utf8(node.find(L"alarm")->find(L"led")->value()), "2");
    EXPECT_EQ(node.find(L"lim_change"), node.end());
}

TEST(korda77_inputs, an_emulated_contact_input_takes_type_code_4_and_a_pneumatic_input_keeps_it)
{
    korda77 d = with_mod([](modif& m) {
        m.set_ext_inp(0, 9);
        m.set_ext_inp(2, 44);
    });
    auto& cur = static_cast<analog_input&>(d.inps()[4][1]);
    cur.set_enabled(true);
    // The analog input takes over the contact input, so contact is empty after the move and must
    // not be used again.
    auto contact = std::make_unique<discrete_input>();
    contact->set_nz(true);
    cur.set_dsc(std::move(contact));
    auto& pn = static_cast<analog_input&>(d.inps()[6][0]);
    pn.set_enabled(true);
    memory_controller c(d.mod().raw());
    d.inps().write(c);
    // Byte 38 of input 2 of the board at 865 and of input 1 of the board at 1505: type code 4.
    EXPECT_EQ(c.mem[865 + 40 + 38], 0x80);
    // The code sits in the upper three bits: 4 << 5 is 0x80 and 3 << 5 is 0x60.
    EXPECT_EQ(c.mem[1505 + 38], 0x80);
    EXPECT_EQ(c.mem[865 + 38], 0x60) << "a plain current input, code 3";
    EXPECT_NO_THROW(d.inps().verify(c));

    // A controller's code 4 on a current input is an emulated contact input.
    c.mem[865 + 2 * 40 + 38] = 0x80;
    // Marks the input as on as well, as the controller would have it for an input in use.
    c.mem[865 + 2 * 40 + 10] |= 0x20;
    // The reading device needs the same boards, because code 4 alone does not tell the two cases
    // apart: on a board of current inputs it means emulation, on a pneumatic board the plain type.
    korda77 back = with_mod([](modif& m) {
        m.set_ext_inp(0, 9);
        m.set_ext_inp(2, 44);
    });
    back.inps().read(c);
    auto const& first = static_cast<analog_input const&>(back.inps()[4][1]);
    ASSERT_NE(first.dsc(), nullptr);
    EXPECT_TRUE(first.emulates_dsc());
    // The contact input's own setting has to survive the trip through the controller, not just the
    // fact of emulation.
    EXPECT_TRUE(first.dsc()->is_nz());
    EXPECT_TRUE(back.inps()[4][1] == d.inps()[4][1]);
    EXPECT_NE(static_cast<analog_input const&>(back.inps()[4][2]).dsc(), nullptr);
    auto const& gauge = static_cast<analog_input const&>(back.inps()[6][0]);
    EXPECT_EQ(gauge.type(), analog_input_definition::pn);
    EXPECT_EQ(gauge.dsc(), nullptr);
}

TEST(korda77_inputs, storage_writes_seven_modules_and_loads_what_the_file_has)
{
    korda77 d = with_mod([](modif& m) { m.set_ext_inp(1, 702); });
    d.inps()[5][2].set_posit(L"Печь");
    s11n::storage root(nullptr, L"inputs");
    d.inps().save(root);
    unsigned modules = 0;
    // Adds 1 for each child with that name. Empty positions are saved too, so a module's place in
    // the document equals its board number.
    for (auto const& c : root)
        modules += c.name() == L"module";
    EXPECT_EQ(modules, 7u);

    // Has the same boards but none of the entered texts, so equality after loading shows that the
    // texts came from the storage.
    korda77 back = with_mod([](modif& m) { m.set_ext_inp(1, 702); });
    back.inps().load(root);
    EXPECT_EQ(back.inps(), d.inps());
    EXPECT_EQ(back.inps()[5].kind(), 702u);

    // Fewer "input" children than inputs: the rest stay as the board made them.
    s11n::storage module(nullptr, L"module");
    // Type 6 differs from the 702 already in that position, so loading has to refit the board
    // before it reads the inputs.
    module.put(L"type", std::wstring(L"6"));
    s11n::storage& first = module.put_child(L"input");
    first.put(L"pos", std::wstring(L"Ток"));
    first.put_child(L"scale").put(L"low", 4);
    first.find(L"scale")->put(L"high", 20);
    first.put_child(L"limits");
    first.put_child(L"alarm");
    first.put(L"uni", false);
    first.put(L"type", std::wstring(L"cur"));
    // Starts from d, whose input 2 on this board still carries a designation. The board made for
    // type 6 replaces it, which is why that text is expected to be empty below.
    korda77 one = d;
    one.inps()[5].load(module);
    EXPECT_EQ(kinds(one.inps()[5]), "cur cur D D D D D D");
    EXPECT_EQ(one.inps()[5][0].posit(), L"Ток");
    EXPECT_EQ(one.inps()[5][2].posit(), L"");
}

TEST(korda77_inputs, overlapping_bus_boards_are_an_error_and_no_write_happens)
{
    struct {
        // Kinds by bus position counted from 0, while the messages count positions from 1.
        unsigned slots[3];
        // Null marks a valid set: twelve-input boards in the first and third positions take ids
        // 48-59 and 60-71 and just meet.
        char const* record;
    } const cases[] = {
        {{0, 1, 0}, "1 1 Модуль 12 двухпозиционных входов не может стоять во второй позиции шины расширения"},
        {{1, 2, 0},
         "1 1 Модуль 12 двухпозиционных входов в позиции 1 шины расширения занимает память модуля позиции 2"},
        {{0, 9, 1},
         "1 1 Модуль 12 двухпозиционных входов в позиции 3 шины расширения занимает память модуля позиции 2"},
        {{1, 0, 1}, nullptr},
    };
    for (auto const& c : cases) {
        korda77 d = with_mod([&](modif& m) {
            for (unsigned k = 0; k < 3; ++k)
                m.set_ext_inp(k, c.slots[k]);
        });
        // All records of the device are compared, so a valid set must give none and an overlap
        // exactly one.
        EXPECT_EQ(records(d), c.record ? std::vector<std::string>{c.record} : std::vector<std::string>{});
        memory_controller ctl(d.mod().raw());
        if (c.record) {
            // Validation comes before any transfer: the exception alone would not be enough, the
            // controller must also have received nothing.
            EXPECT_THROW(d.write(ctl), unit::write_error);
            EXPECT_FALSE(ctl.wrote());
        } else {
            EXPECT_NO_THROW(d.write(ctl));
        }
    }
}

// The index-th child named name.
s11n::storage& nth(s11n::storage& node, wchar_t const* name, unsigned index)
{
    // The name is tested first, so only children with that name count index down. For index 1 the
    // first match lowers it to 0 and the second is returned.
    for (auto& c : node)
        if (c.name() == name && index-- == 0)
            return c;
    // Too few matches are an error in the test's own path and end it, rather than leaving a wrong
    // node changed.
    throw std::runtime_error("no such child");
}

// What an input's record cannot keep, in a document: a LED past its two bits, a set point that is
// no number on an input out of use (the record holds every set point), the universal kind on an
// input its board makes of one kind. Validation refuses each naming the field; the input as made
// passes.
TEST(korda77_inputs, what_an_input_record_cannot_keep_is_refused_naming_its_field)
{
    // Copied for every case, so that one edit cannot leak into the next.
    korda77 const base = with_mod([](modif& m) { m.set_ext_inp(0, 9); });
    struct {
        char const* what;
        // Changes the device directly and so can set values that no record could hold, such as LED
        // 4, which needs a third bit.
        std::function<void(korda77&)> edit;
        // Text for the uni field of input 1 on board 4, put in by way of the document; null leaves
        // the document step out.
        wchar_t const* uni;
        std::vector<std::string> records;
    } const cases[] = {
        {"as made", [](korda77&) {}, nullptr, {}},
        {"the last LED", [](korda77& d) { d.inps()[4][1].set_led(3); }, nullptr, {}},
        {"a LED past its bits",
         [](korda77& d) { d.inps()[4][1].set_led(4); },
         nullptr,
         {"1 0 Значение поля \"Светодиод\" (4) должно быть в диапазоне [0 .. 3]"}},
        {"a LED of -1 in the document",
         [](korda77& d) { d.inps()[4][1].set_led(unsigned(-1)); },
         nullptr,
         {"1 0 Значение поля \"Светодиод\" (4294967295) должно быть в диапазоне [0 .. 3]"}},
        {"a set point past the single range on an input out of use",
         [](korda77& d) {
             // The input is off and the set point too, yet the infinite value must still be
             // refused.
             auto& a = static_cast<analog_input&>(d.inps()[4][1]);
             a.set_enabled(false);
             a.set_lim(family42::limit_definition::L, limit(false, std::numeric_limits<float>::infinity()));
         },
         nullptr,
         {"1 3 Значение поля \"Уставка L\" не является числом"}},
        {"a current input said to be universal",
         [](korda77&) {},
         L"1",
         {"1 0 Вход 50 не может быть универсальным: так задаёт его модуль"}},
    };
    for (auto const& c : cases) {
        korda77 d = base;
        c.edit(d);
        // Saves the device as XML, reads the text into nodes, replaces one value and loads the
        // result. The indexes count from 0: module 4 is the first bus position and input 1 its
        // second input, id 49, hence "Вход 50" in the message.
        if (c.uni) {
            s11n::storage root(nullptr, L"ordik");
            std::istringstream in(document(d));
            s11n::xml::read(in, root);
            nth(nth(nth(nth(root, L"inputs", 0), L"module", 4), L"input", 1), L"uni", 0).set_value(c.uni);
            d.load(root);
        }
        // Keeps only the records these cases are about, so others raised by the configuration do
        // not matter. A new case about another field needs its word added to the filter, or its
        // record is dropped.
        std::vector<std::string> mine;
        for (auto const& r : records(d))
            if (r.find("Светодиод") != std::string::npos || r.find("Уставка") != std::string::npos
                || r.find("универсальн") != std::string::npos)
                mine.push_back(r);
        EXPECT_EQ(mine, c.records) << c.what;
    }
}

} // namespace

} // namespace inputs_test
} // namespace k77_test
