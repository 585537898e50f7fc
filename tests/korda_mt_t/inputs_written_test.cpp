// The inputs page writes what it shows: an acknowledge button greys «Отключение от сигнализации»
// ticked as the record holds it.
#include "helpers.hpp"
#include "kit/inputs46_written.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace inputs_written_test {

namespace {

// The discrete inputs this controller has are its two user buttons.
TEST(inputs_page, an_acknowledge_button_is_off_the_alarm_as_written)
{
    inputs46_written::expect_a_button_is_off_the_alarm_as_written<traits>([](korda_mt_t&) {}, L"Вход Ф02");
}

} // namespace

} // namespace inputs_written_test
} // namespace kmtt_test
