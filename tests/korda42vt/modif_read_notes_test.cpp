// The modification read names each board and module code its table lacks, and each mask its
// board has not, which the read takes as the table's first row or the type's base board; the
// page tells the user.
#include "helpers.hpp"
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace modif_read_notes_test {

using mod_read_notes::note;

// КОРДА-42.ВТ 1.03: board 20 on the own position, nothing outside.
bytes const vt_written{0x4B, 1, 5, 0x43, 20, 0, 0, 0, 0, 0, 0};
// КОРДА-42.ВТМ 1.01: board 20 on the first own position.
bytes const vtm_written{0x4B, 1, 1, 0x63, 20, 0, 0, 0, 0, 0, 0, 0};

TEST(korda42vt_modif_read_notes, each_code_past_its_table_is_named)
{
    mod_read_notes::expect_named(modif(::korda42vt::profile), vt_written,
                                 {
                                     {4, 9, note(L"ВХ", L"09 (маска 00)", L"01 (маска 00)")},
                                     {4, 0x89, note(L"ВХ", L"09 (маска 00)", L"01 (маска 00)")},
                                     {8, 5, note(L"ВХ", L"20 (маска 05)", L"20 (маска 00)")},
                                     {5, 12, note(L"внешний входной модуль №0", L"12 (маска 00)", L"01 (маска 00)")},
                                     {6, 41, note(L"внешний входной модуль №1", L"41 (маска 00)", L"01 (маска 00)")},
                                     {7, 9, note(L"внешний выходной модуль №0", L"09", L"01")},
                                 });
    mod_read_notes::expect_named(modif(::korda42vtm::profile), vtm_written,
                                 {
                                     {4, 17, note(L"ВХ/ВЫХ", L"17 (маска 00)", L"01 (маска 00)")},
                                     {8, 7, note(L"ВХ/ВЫХ", L"20 (маска 07)", L"20 (маска 00)")},
                                     {7, 9, note(L"ДИСКР.ВХОДЫ", L"09", L"01")},
                                     {5, 12, note(L"внешний входной модуль №0", L"12", L"01")},
                                     {6, 0xFF, note(L"внешний входной модуль №1", L"127 (маска 00)", L"01 (маска 00)")},
                                 });
}

TEST(korda42vt_modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    // A box-mounted КОРДА-42.ВТ with variants on every position, each board byte with its state bit.
    bytes const variants{0x4B, 0x81, 5, 0x43, 0x88, 0x87, 0x81, 0x84, 3, 7, 0};
    mod_read_notes::expect_quiet(modif(::korda42vt::profile),
                                 {vt_written, variants, rich_config<korda42vt>(mount_definition::box).raw_mod()});
    bytes const vtm_variants{0x4B, 1, 1, 0x63, 0x87, 0x81, 0x88, 0x81, 7, 0, 1, 0};
    mod_read_notes::expect_quiet(
        modif(::korda42vtm::profile),
        {vtm_written, vtm_variants, rich_config<korda42vtm>(mount_definition::board).raw_mod()});
}

TEST(korda42vt_modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(rich_config<korda42vt>(mount_definition::box), 7, 9,
                                          note(L"внешний выходной модуль №0", L"09", L"01"));
}

class korda42vt_modif_read_page : public wintest::loop_test {};

TEST_F(korda42vt_modif_read_page, the_read_of_a_board_past_its_table_tells_the_user)
{
    bytes reply = vt_written;
    reply[4] = 9;
    mod_read_notes::page_shows<page_traits<korda42vt>>(korda42vt(), reply,
                                                       note(L"ВХ", L"09 (маска 00)", L"01 (маска 00)"));
}

} // namespace modif_read_notes_test
} // namespace k42vt_test
