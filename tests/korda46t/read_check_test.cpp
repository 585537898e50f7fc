// A read names every byte the next write would change.
#include "helpers.hpp"

#include "editors/controller_action.hpp"
#include "kit/read_rows46.hpp"
#include "kit/on_firmware.hpp"
#include "kit/record_letters.hpp"
#include "kit/walk/held_image.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace k46_test {
namespace read_check_test {

namespace {

// What a read of the rich configuration's controller says, once `plant` changed its memory.
template <class Plant>
std::vector<std::wstring> notes_after(Plant plant)
{
    held_image::image held = held_image::written(rich_config());
    plant(held.mem);
    std::vector<std::wstring> notes;
    held_image::read_from<korda46t>(held, &notes);
    return notes;
}

} // namespace

// A count past its list is cut to the list; the write gives the count it keeps (and, for the
// schemes, the records it read past the controller's own, as it writes them).
TEST(korda46t_read_check, count_bytes_past_their_lists_are_named)
{
    struct {
        const char* what;
        unsigned addr;
        unsigned char held;
        std::wstring first;
    } const rows[] = {
        {"schemes", 15, 0xFF, L"Мнемосхемы: байт 0 — в контроллере FF, при записи будет 08"},
        {"trend groups", 16, 0x09, L"Группы трендов: байт 0 — в контроллере 09, при записи будет 04"},
    };
    for (auto const& r : rows) {
        auto const notes = notes_after([&](bytes& m) { m[r.addr] = r.held; });
        ASSERT_FALSE(notes.empty()) << r.what;
        EXPECT_EQ(notes.front(), r.first) << r.what;
    }
    EXPECT_EQ(notes_after([](bytes& m) { m[16] = 0x09; }).size(), 1u);
}

// A spare byte of a scheme element, which every write gives as zero, is told by the scheme and the
// element, at its place in the element's record.
TEST(korda46t_read_check, a_spare_byte_of_a_scheme_element_is_named_by_its_element)
{
    korda46t const rich = rich_config();
    ASSERT_FALSE(rich.mschs().empty());
    unsigned const element = rich.addr(rich.profile().mschs) + 18 + 3;
    auto const notes = notes_after([&](bytes& m) { m[element] = 0x07; });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], testing::StartsWith(L"Мнемосхема 1, "));
    EXPECT_THAT(notes[0], testing::EndsWith(L" 1: байт 3 — в контроллере 07, при записи будет 00"));
}

// A byte a field places is named by the field alone; the bytes the element's new kind writes
// otherwise are told beside it.
TEST(korda46t_read_check, a_byte_a_field_places_is_named_once)
{
    korda46t const rich = rich_config();
    unsigned const kind = rich.addr(rich.profile().mschs) + 18 + 2;
    auto const notes = notes_after([&](bytes& m) { m[kind] = 0xEE; });
    EXPECT_THAT(notes, testing::Contains(testing::HasSubstr(L"в контроллере поле")));
    EXPECT_THAT(notes, testing::Not(testing::Contains(testing::HasSubstr(L": байт 2 —"))));
}

// A current input carrying a contact keeps its calibration and coefficients beside the contact:
// codes the document cannot keep there are named by their fields.
TEST(korda46t_read_check, a_carried_contact_names_its_inputs_codes_past_their_tables)
{
    read_rows46::carried_contact_codes_are_named(rich_config());
}

// «Извлечь модификацию» and the other reads of a page run the same comparison.
TEST(korda46t_read_check, a_page_read_names_the_bytes_too)
{
    held_image::image held = held_image::written(rich_config());
    held.mem[16] = 0x09;
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    korda46t read;
    kit::read_action(L"Чтение", read).run(ctl);
    EXPECT_THAT(ctl.read_notes(),
                testing::ElementsAre(L"Группы трендов: байт 0 — в контроллере 09, при записи будет 04"));
    EXPECT_FALSE(ctl.wrote());
}

// A command's and a trend group's names held in letters the page types as their Latin twins.
TEST(korda46t_read_check, a_name_held_in_other_letters_reads_in_those_the_page_keeps_and_is_told)
{
    record_letters::read_in_page_letters<korda46t>(
        rich_config(), [](korda46t& d, std::wstring const& t) { d.cmds()[0].set_pos(t); },
        [](korda46t const& d) { return d.cmds()[0].pos(); });
    record_letters::read_in_page_letters<korda46t>(
        rich_config(), [](korda46t& d, std::wstring const& t) { d.trend_group()[0].set_pos(t); },
        [](korda46t const& d) { return d.trend_group()[0].pos(); });
}

// Under the older element layout a fan keeps the element's own colours in its record, which the
// document does not keep for a fan: the read names them, and the write gives a new fan's, after a
// save and reopen too.
TEST(korda46t_read_check, a_fans_own_colours_under_the_older_layout_are_named_and_written_as_a_new_fans)
{
    korda46t const old = test_config::on_firmware(rich_config(), ::korda46t::v1_0);
    unsigned at = 0;
    for (unsigned s = 0; s < old.mschs().size() && !at; ++s)
        for (unsigned k = 0; k < old.mschs()[s].size() && !at; ++k)
            if (old.mschs()[s][k].type() == msch_element_definition::icon
                && old.mschs()[s][k].icon() == msch_icon_definition::fan)
                at = old.addr(old.profile().mschs) + s * msch::RECORD_SIZE + 18 + k * msch_element::RECORD_SIZE;
    ASSERT_NE(at, 0u) << "the configuration has a fan";
    held_image::image held = held_image::written(old);
    ASSERT_EQ(held.mem[at + 24], 0xFF) << "a new fan's background";
    held.mem[at + 24] = held.mem[at + 25] = 0x00;
    std::vector<std::wstring> notes;
    auto const read = held_image::read_from<korda46t>(held, &notes);
    EXPECT_THAT(notes, testing::Contains(testing::HasSubstr(L"байт 24 — в контроллере 00, при записи будет FF")));
    held_image::image const now = held_image::written(*read, &held);
    EXPECT_EQ(now.mem[at + 24], 0xFF);
    EXPECT_EQ(now.mem, held_image::written(*sim::reopened(*read), &held).mem);
}

} // namespace read_check_test
} // namespace k46_test
