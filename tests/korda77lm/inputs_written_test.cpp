// The inputs page writes what it shows: an acknowledge button greys «Отключение от сигнализации»
// ticked as the record holds it, and a kind chosen writes alike before and after a save.
#include "helpers.hpp"
#include "kit/inputs46_written.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace inputs_written_test {

namespace {

// A universal bus module first (Вход Ш1.01..), a current one second (Вход Ш2.01..).
void bus_modules(korda77lm& d)
{
    modif m = d.mod();
    m.set_ext_inp(0, ext_kind(5));
    m.set_ext_inp(1, ext_kind(9));
    d.set_mod(m);
}

TEST(inputs_page, an_acknowledge_button_is_off_the_alarm_as_written)
{
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>(bus_modules, L"Вход Ф02");
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>(bus_modules, L"Вход Ш2.02", true);
}

TEST(inputs_page, a_kind_chosen_writes_alike_after_a_save)
{
    inputs46_written::expect_kind_changes_written_alike_after_a_save<traits>(bus_modules);
}

} // namespace

} // namespace inputs_written_test
} // namespace k77lm_test
