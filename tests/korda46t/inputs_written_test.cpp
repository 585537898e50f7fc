// The inputs page writes what it shows: an acknowledge button greys «Отключение от сигнализации»
// ticked as the record holds it, and a kind chosen writes alike before and after a save.
#include "helpers.hpp"
#include "kit/inputs46_written.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace inputs_written_test {

namespace {

// Board 60 (four universal inputs), the discrete board and the two user buttons.
void boards(korda46t& d)
{
    ::korda46t::modif m = d.mod();
    m.set_int_inps(0, 60);
    m.set_discr_inps(true);
    d.set_mod(m);
}

TEST(inputs_page, an_acknowledge_button_is_off_the_alarm_as_written)
{
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>(boards, L"Вход Д02");
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>(boards, L"Вход Ф02");
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>(boards, L"Вход I02", true);
}

TEST(inputs_page, a_kind_chosen_writes_alike_after_a_save)
{
    inputs46_written::expect_kind_changes_written_alike_after_a_save<traits>(boards);
}

} // namespace

} // namespace inputs_written_test
} // namespace k46_test
