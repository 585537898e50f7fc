// The modification read names a board byte of neither kind, which the read takes as no board, and
// a bus module code its table lacks, which it takes as no module; the page tells the user.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77lm_test {
namespace modif_read_notes_test {

using mod_read_notes::note;

// Version 1.03: one intrinsically safe board and two without, modules 181, 191 and 48 on the bus.
bytes const written{0x57, 1, 1, 0x44, 0, 1, 2, 2, 0, 25, 9, 48, 0, 0};

TEST(korda77lm_modif_read_notes, a_board_of_neither_kind_and_a_module_past_its_table_are_named)
{
    mod_read_notes::expect_named(modif(), written,
                                 {
                                     {8, 3, note(L"собственный входной модуль №3", L"03", L"00")},
                                     {9, 7, note(L"внешний автономный модуль №0", L"07", L"00")},
                                     {11, 0xFF, note(L"внешний автономный модуль №2", L"127", L"00")},
                                 });
}

TEST(korda77lm_modif_read_notes, boards_written_back_in_another_order_are_named)
{
    // The write gives the intrinsically safe boards first, then the others, with no gap.
    auto const boards = [](unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3) {
        bytes r = written;
        r[5] = b0;
        r[6] = b1;
        r[7] = b2;
        r[8] = b3;
        return r;
    };
    auto const board = [](unsigned i, wchar_t const* held, wchar_t const* again) {
        return note((L"собственный входной модуль №" + std::to_wstring(i)).c_str(), held, again);
    };
    mod_read_notes::expect_named_replies(
        modif(), {
                     {boards(2, 1, 0, 0), {board(0, L"02", L"01"), board(1, L"01", L"02")}},
                     {boards(1, 0, 2, 0), {board(1, L"00", L"02"), board(2, L"02", L"00")}},
                     {boards(0, 2, 1, 2), {board(0, L"00", L"01"), board(2, L"01", L"02"), board(3, L"02", L"00")}},
                     {boards(0x81, 2, 2, 0), {board(0, L"129", L"02"), board(2, L"02", L"00")}},
                 });
    mod_read_notes::expect_quiet(modif(), {boards(1, 1, 2, 2), boards(2, 2, 0, 0), boards(0, 0, 0, 0)});
}

TEST(korda77lm_modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    bytes absent = written;
    absent[10] = 99;
    bytes status = written;
    // Bit 7 of a bus byte is the module's state.
    status[9] |= 0x80;
    status[11] |= 0x80;
    mod_read_notes::expect_quiet(modif(), {written, absent, status, modif().raw(), rich_config().raw_mod()});
}

TEST(korda77lm_modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config(), 10, 7, note(L"внешний автономный модуль №1", L"07", L"00"));
}

class korda77lm_modif_read_page : public wintest::loop_test {};

TEST_F(korda77lm_modif_read_page, the_read_of_a_module_past_its_table_tells_the_user)
{
    bytes reply = written;
    reply[10] = 7;
    mod_read_notes::page_shows<traits>(korda77lm(), reply, note(L"внешний автономный модуль №1", L"07", L"00"));
}

} // namespace modif_read_notes_test
} // namespace k77lm_test
