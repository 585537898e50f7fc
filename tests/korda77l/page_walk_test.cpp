// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"outputs", "del_on_sc#1", page_walk::check::old_verifies, page_walk::why::delay_unit_at_zero},
    {"outputs", "del_off_sc#1", page_walk::check::old_verifies, page_walk::why::delay_unit_at_zero},
    {"outputs", "del_on_sc#2", page_walk::check::old_verifies, page_walk::why::delay_unit_at_zero},
    {"outputs", "del_off_sc#2", page_walk::check::old_verifies, page_walk::why::delay_unit_at_zero},
};

PAGE_WALK_EVERY_ITEM_TESTS(korda77l_page_walk, traits, rich_config(), expected);

// Under the lower bus MODBUS the external channels' Modbus settings are in use.
TEST(korda77l_modbus_page_walk, extern_chans)
{
    page_walk::walk<traits>(rich_config(modif_of(1, 1, 1), true), "extern_chans", expected);
}

} // namespace

} // namespace page_walk_test
} // namespace k77l_test
