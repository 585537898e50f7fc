// The modification read names each case and module code its table lacks, which the read takes as
// the table's first row, and the page tells the user.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace modif_read_notes_test {

using mod_read_notes::note;

TEST(korda77_modif_read_notes, each_case_and_module_code_past_its_table_is_named)
{
    // Version 3.04, a wide case, two boards without intrinsic safety, no modules fitted.
    bytes const written{0x4A, 0x01, 0x04, 0x45, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    mod_read_notes::expect_named(modif(), written,
                                 {
                                     {4, 2, note(L"тип корпуса", L"02", L"00")},
                                     {4, 0x80, note(L"тип корпуса", L"128", L"00")},
                                     {7, 4, note(L"собственный выходной модуль №1", L"04", L"01")},
                                     {8, 0x84, note(L"собственный выходной модуль №2", L"04", L"01")},
                                     {9, 99, note(L"собственный выходной модуль №3", L"99", L"01")},
                                     {10, 5, note(L"внешний входной модуль №0", L"05", L"01")},
                                     {12, 99, note(L"внешний входной модуль №2", L"99", L"01")},
                                     {15, 7, note(L"внешний выходной модуль №0", L"07", L"01")},
                                     {18, 0xFF, note(L"внешний выходной модуль №3", L"127", L"01")},
                                 });
}

TEST(korda77_modif_read_notes, korda83_flags_written_back_otherwise_are_named)
{
    // The two flags are read as a count of boards; the write sets the first flag for one board and
    // both for two.
    auto const with = [](unsigned char second, unsigned char first) {
        bytes r{0x4A, 0x01, 0x04, 0x45, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        r[13] = second;
        r[14] = first;
        return r;
    };
    wchar_t const* const second = L"ШР 83.1 (Д1), второй модуль";
    wchar_t const* const first = L"ШР 83.1 (Д1), первый модуль";
    mod_read_notes::expect_named_replies(modif(),
                                         {
                                             {with(1, 0), {note(second, L"01", L"00"), note(first, L"00", L"01")}},
                                             {with(2, 0), {note(second, L"02", L"01"), note(first, L"00", L"01")}},
                                             {with(0, 2), {note(second, L"00", L"01"), note(first, L"02", L"01")}},
                                             {with(1, 3), {note(first, L"03", L"01")}},
                                         });
    // One board and two, as the write sets them.
    mod_read_notes::expect_quiet(modif(), {with(0, 1), with(1, 1)});
}

TEST(korda77_modif_read_notes, board_counts_are_written_back_as_read)
{
    // More boards than the case has places for is told by the check before a write, not by the
    // read: the write gives the counts as the controller holds them.
    bytes r = modif().raw();
    r[5] = 4;
    r[6] = 3;
    bytes status = modif().raw();
    status[5] = 0x82;
    mod_read_notes::expect_quiet(modif(), {r, status});
}

TEST(korda77_modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    modif m;
    m.set_mount(mount_type_definition::box);
    m.set_case_kind(case_type_definition::small);
    m.set_ex_boards(1);
    m.set_us_boards(1);
    m.set_int_out(1, 2);
    m.set_int_out(3, 3);
    m.set_ext_inp(1, 9);
    m.set_ext_inp(2, 48);
    m.set_ext_out(0, 4);
    m.set_ext_out(3, 6);
    bytes status = m.raw();
    // Bit 7 of a module byte is the module's state, not its code.
    for (unsigned at : {7u, 9u, 11u, 12u, 15u, 18u})
        status[at] |= 0x80;
    modif two = m;
    two.set_int_dsc(2);
    modif one = m;
    one.set_int_dsc(1);
    mod_read_notes::expect_quiet(modif(),
                                 {modif().raw(), m.raw(), status, one.raw(), two.raw(), rich_config().raw_mod()});
}

TEST(korda77_modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config(), 10, 5, note(L"внешний входной модуль №0", L"05", L"01"));
}

class korda77_modif_read_page : public wintest::loop_test {};

TEST_F(korda77_modif_read_page, the_read_of_a_code_past_its_table_tells_the_user)
{
    bytes reply = modif().raw();
    reply[10] = 5;
    mod_read_notes::page_shows<traits>(korda77(), reply, note(L"внешний входной модуль №0", L"05", L"01"));
}

} // namespace modif_read_notes_test
} // namespace k77_test
