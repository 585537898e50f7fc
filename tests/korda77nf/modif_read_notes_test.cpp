// The modification read names an actuator type code its table lacks, which the read takes as the
// table's first row, and the page tells the user.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/mod_read_notes.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace modif_read_notes_test {

using mod_read_notes::held_code;

TEST(nf_modif_read_notes, an_actuator_type_past_its_table_is_named)
{
    std::wstring const held = L"Модификация, тип применямых исполнительных механизмов: в контроллере код ";
    // Version 1.06, pneumatic valves, one intrinsically safe board.
    mod_read_notes::expect_named(modif(), {134, 71, 0, 1, 0},
                                 {
                                     {2, 2, held + L"02, при записи будет 00"},
                                     {2, 7, held + L"07, при записи будет 00"},
                                     {2, 0x81, held + L"129, при записи будет 00"},
                                     {2, 0xFF, held + L"255, при записи будет 00"},
                                 });
}

TEST(nf_modif_read_notes, a_modification_this_program_wrote_reads_with_no_note)
{
    mod_read_notes::expect_quiet(modif(),
                                 {rich_config().raw_mod(), rich_config(modif_of(version::v1_6, 1, 2)).raw_mod(),
                                  rich_config(modif_of(version::v1_9, 3, 3, true)).raw_mod()});
}

TEST(nf_modif_read_notes, a_read_of_the_whole_controller_names_it_as_well)
{
    mod_read_notes::controller_read_names(
        rich_config(), 2, 5,
        L"Модификация, тип применямых исполнительных механизмов: в контроллере код 05, при записи будет 00");
}

class nf_modif_read_page : public wintest::loop_test {};

TEST_F(nf_modif_read_page, the_read_of_a_type_past_its_table_tells_the_user)
{
    mod_read_notes::page_shows<traits>(
        korda77nf(), {134, 71, 5, 1, 0},
        L"Модификация, тип применямых исполнительных механизмов: в контроллере код 05, при записи будет 00");
}

} // namespace modif_read_notes_test
} // namespace nf_test
