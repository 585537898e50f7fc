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

INPUTS46_WRITTEN_TESTS(traits, boards)

} // namespace

} // namespace inputs_written_test
} // namespace k46_test
