// A read names every byte the next write would change.
#include "helpers.hpp"

#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace read_check_test {

// A priority lit by an algorithm keeps no formula kind: a kind the controller holds there is named
// by its field. A scheme count past the list's eight reads as eight and is named with both values.
TEST(korda77lm_read_check, a_formula_kind_under_an_algorithm_and_a_scheme_count_past_the_list_are_named)
{
    korda77lm const d = rich_config();
    ASSERT_TRUE(d.lmps()[1].is_algo(0));
    // Byte 156 of the lamp's first priority: its archive bit; byte 157 beside it holds the kind.
    unsigned const flags = read_rows::moved_at(d, [](korda77lm& m) {
        lamp& l = m.lmps()[1];
        l.set_arch(0, !l.is_arch(0));
    });
    unsigned const count = d.profile().msch_count;
    read_rows::expect_named(
        d, {
               {"kind 2 under an algorithm",
                [&](read_rows::bytes& m) { m[flags + 1] = (unsigned char)((m[flags + 1] & ~3) | 2); },
                {d.lmps()[1].name() + L": в контроллере поле «Вид условия» (1) задано числом 2; при записи будет 0"}},
               {"scheme count FF",
                [&](read_rows::bytes& m) { m[count] = 0xFF; },
                {L"Мнемосхемы: байт 0 — в контроллере FF, при записи будет 08"}},
           });
}

// What the document keeps none of, the read drops: a command's value where no action sets one, an
// output's acknowledgement flag where the acknowledgement is a choice, the kind of an algorithm
// block of two "0", set points of an argument on an output or a network parameter. The write
// straight after the read gives the configuration's own bytes, and so does the document saved and
// reopened; the read names the command's value and channel by their fields.
TEST(korda77lm_read_check, what_the_document_keeps_none_of_is_dropped_at_the_read)
{
    korda77lm const d = rich_config();
    // Command 3 (an input action): its archive bit in byte 42.
    unsigned const cmd = read_rows::moved_at(d, [](korda77lm& m) { m.cmds()[2].set_event_arch(true); }) - 42;
    // Output 1: its archive bit in byte 17.
    unsigned const out =
        read_rows::moved_at(d, [](korda77lm& m) { m.outs()[0].set_arch(!m.outs()[0].is_arch()); }) - 17;
    // Lamp 02's first priority, an algorithm of seven-byte blocks: its archive bit in byte 156.
    ASSERT_TRUE(d.lmps()[1].is_algo(0));
    unsigned const prior = read_rows::moved_at(d,
                                               [](korda77lm& m) {
                                                   lamp& l = m.lmps()[1];
                                                   l.set_arch(0, !l.is_arch(0));
                                               })
                           - 156;
    unsigned const empty_block = prior + 7, last_block = prior + 7 * (lamp::ALGO_BLOCKS - 1);
    unsigned const network = unsigned(d.profile().numbers.net) + 1;
    struct {
        char const* what;
        std::vector<std::pair<unsigned, unsigned char>> put;
        // The bytes that read as the configuration's own.
        std::vector<unsigned> dropped;
    } const cases[] = {
        {"a command's value", {{cmd + 16, 0x41}, {cmd + 19, 0x40}}, {cmd + 16, cmd + 19}},
        {"a command's value channel", {{cmd + 26, 0x05}}, {cmd + 26}},
        {"an output's acknowledgement flag", {{out + 22, 0x80}}, {out + 22}},
        {"the kind «и» of a block of two 0", {{empty_block, 0x01}}, {empty_block}},
        {"set points of the output of block РЕЗ", {{last_block + 6, 0x12}}, {last_block + 6}},
        {"set points of a network parameter",
         {{empty_block + 1, (unsigned char)network},
          {empty_block + 2, (unsigned char)(network >> 8)},
          {empty_block + 3, 0x12}},
         {empty_block + 3}},
    };
    held_image::image const base = held_image::written(d);
    for (auto const& c : cases) {
        held_image::image held = base;
        for (auto const& [at, v] : c.put)
            held.mem[at] = (unsigned char)(held.mem[at] | v);
        auto const read = held_image::read_from<korda77lm>(held);
        held_image::image const now = held_image::written(*read, &held);
        for (unsigned at : c.dropped)
            EXPECT_EQ(now.mem[at], base.mem[at]) << c.what << " at " << at - c.dropped.front();
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
    std::wstring const named = d.cmds()[2].name() + L": в контроллере поле ";
    read_rows::expect_named(d, {
                                   {"a command's value",
                                    [&](read_rows::bytes& m) { m[cmd + 19] = 0x40; },
                                    {named + L"«Устанавливаемое значение» задано числом 2; при записи будет 0"}},
                                   {"a command's value channel",
                                    [&](read_rows::bytes& m) { m[cmd + 26] = 0x05; },
                                    {named + L"«Канал значения» задано числом"}},
                               });
}

// A discrete channel has no set points: those an algorithm's argument holds on one are dropped at
// the read, which says so, and the controller written from the document read reads with no such
// note.
TEST(korda77lm_read_check, set_points_an_algorithm_holds_on_a_discrete_channel_are_named_and_dropped)
{
    korda77lm d = rich_config();
    ASSERT_NE(d.lmps()[1].alg(0)[0].args[0].limits, 0);
    d.exts()[0].set_type(extern_chan_type_definition::discrete);
    held_image::image const held = held_image::written(d);
    std::wstring const note = d.lmps()[1].name()
                              + L", приоритет 1: в алгоритме у дискретного канала заданы уставки, которых он не "
                                L"имеет; алгоритм считан без них";
    std::vector<std::wstring> notes;
    auto const read = held_image::read_from<korda77lm>(held, &notes);
    EXPECT_THAT(notes, testing::Contains(note));
    out_algo without = d.lmps()[1].alg(0);
    without[0].args[0].limits = 0;
    EXPECT_EQ(read->lmps()[1].alg(0).str(), without.str());
    held_image::image const now = held_image::written(*read, &held);
    EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "");
    notes.clear();
    held_image::read_from<korda77lm>(now, &notes);
    EXPECT_THAT(notes, testing::Not(testing::Contains(note)));
}

} // namespace read_check_test
} // namespace k77lm_test
