// The modification read names each board and module code its table lacks, which the read takes as
// the table's first row, and the page tells the user.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace modif_read_notes_test {

using mod_read_notes::note;

// Version 1.07: three universal boards, relays on output 1, a contact module on bus position 7, the
// first ETU module, modules 2 and 5 on the expansion outputs.
bytes const written{0x6F, 1, 1, 0x48, 5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};

TEST(modif53_read_notes, each_board_and_module_code_past_its_table_is_named)
{
    mod_read_notes::expect_named(modif(), written,
                                 {
                                     {4, 6, note(L"ВХ1", L"06", L"99")},
                                     {6, 0x86, note(L"ВХ3", L"06", L"99")},
                                     {7, 9, note(L"ВЫХ1", L"09", L"01")},
                                     {10, 0x7F, note(L"ВЫХ6", L"127", L"01")},
                                     {11, 50, note(L"внешний входной модуль №0", L"50", L"01")},
                                     {19, 5, note(L"сетевой №25", L"05", L"01")},
                                     {26, 9, note(L"внешний выходной модуль №4", L"09", L"01")},
                                 });
}

TEST(modif53_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    bytes status = written;
    // Bit 7 of a board byte is the board's state; 99 on the bus is no module.
    for (unsigned at : {4u, 7u, 18u, 22u})
        status[at] |= 0x80;
    bytes absent = written;
    absent[11] = absent[20] = absent[25] = 99;
    bytes modbus = written;
    std::fill(modbus.begin() + 11, modbus.begin() + 27, 99);
    mod_read_notes::expect_quiet(modif(), {written, status, absent, modbus, rich_config().raw_mod()});
}

TEST(modif53_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config(), 5, 6, note(L"ВХ2", L"06", L"99"));
}

class modif53_read_page : public wintest::loop_test {};

TEST_F(modif53_read_page, the_read_of_a_code_past_its_table_tells_the_user)
{
    bytes reply = written;
    reply[5] = 6;
    mod_read_notes::page_shows<traits>(korda53_2ln(), reply, note(L"ВХ2", L"06", L"99"));
}

} // namespace modif_read_notes_test
} // namespace k53_test
