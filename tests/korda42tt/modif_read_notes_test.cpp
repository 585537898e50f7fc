// The modification read names an external output module its table lacks, which the read takes as
// the table's first row, and a mask the own board has not; the page tells the user. Own and
// external input boards the tables lack are refused with a message.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace modif_read_notes_test {

using mod_read_notes::note;

// Version 1.05: board 30 of its own, no external modules.
bytes const written{0x4B, 0x01, 0x08, 0x42, 30, 0, 0, 0, 0};

TEST(korda42tt_modif_read_notes, an_output_module_past_its_table_and_a_mask_the_board_has_not_are_named)
{
    mod_read_notes::expect_named(korda42tt().mod(), written,
                                 {
                                     {6, 9, note(L"внешний выходной модуль №0", L"09", L"01")},
                                     {6, 0xFF, note(L"внешний выходной модуль №0", L"127", L"01")},
                                     {7, 5, note(L"ВХ/ВЫХ", L"30 (маска 05)", L"30 (маска 00)")},
                                 });
    for (unsigned at : {4u, 5u}) {
        bytes unknown = written;
        unknown[at] = 5;
        EXPECT_FALSE(mod_read_notes::notes_of(korda42tt().mod(), unknown)) << "byte " << at << " is refused";
    }
}

TEST(korda42tt_modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    bytes status = written;
    // Bit 7 of a board byte is the board's state.
    status[4] |= 0x80;
    status[6] = 0x80 | 2;
    mod_read_notes::expect_quiet(korda42tt().mod(),
                                 {written, status, rich_config(8).raw_mod(), rich_config(2).raw_mod()});
}

TEST(korda42tt_modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config(8), 6, 9, note(L"внешний выходной модуль №0", L"09", L"01"));
}

class korda42tt_modif_read_page : public wintest::loop_test {};

TEST_F(korda42tt_modif_read_page, the_read_of_a_module_past_its_table_tells_the_user)
{
    bytes reply = written;
    reply[6] = 9;
    mod_read_notes::page_shows<page_traits>(korda42tt(), reply, note(L"внешний выходной модуль №0", L"09", L"01"));
}

} // namespace modif_read_notes_test
} // namespace k42tt_test
