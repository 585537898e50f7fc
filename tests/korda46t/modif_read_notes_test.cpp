// The modification read names an external module code its table lacks, which the read takes as
// the table's first row, and the page tells the user.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace modif_read_notes_test {

std::wstring note(wchar_t const* held)
{
    return std::wstring(L"Модификация, внешний модуль №0: в контроллере код ") + held + L", при записи будет 00";
}

// Version 1.05, intrinsically safe, board 63, no external module.
bytes const written{0x56, 2, 1, 0x46, 0, 63, 0, 0, 0, 0, 0};

TEST(modif_read_notes, an_external_module_past_its_table_is_named)
{
    mod_read_notes::expect_named(modif(), written,
                                 {
                                     {7, 17, note(L"17")},
                                     {7, 43, note(L"43")},
                                     {7, 0x81, note(L"01")},
                                     {7, 0xFF, note(L"127")},
                                 });
}

TEST(modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    bytes absent = written;
    absent[7] = 99;
    bytes status = written;
    // Bit 7 of a board byte is the board's state.
    status[5] |= 0x80;
    status[7] = 0x80 | 42;
    modif m;
    m.set_ext_inp(41);
    m.set_discr_inps(true);
    mod_read_notes::expect_quiet(modif(), {written, absent, status, m.raw(), rich_config().raw_mod()});
}

TEST(modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config(), 7, 17, note(L"17"));
}

class modif_read_page : public wintest::loop_test {};

TEST_F(modif_read_page, the_read_of_a_module_past_its_table_tells_the_user)
{
    bytes reply = written;
    reply[7] = 17;
    mod_read_notes::page_shows<traits>(korda46t(), reply, note(L"17"));
}

} // namespace modif_read_notes_test
} // namespace k46_test
