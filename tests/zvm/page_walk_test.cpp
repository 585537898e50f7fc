// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {};

PAGE_WALK_EVERY_ITEM_TESTS(zvm_page_walk, traits, rich_config(net_mode_definition::master), expected);
// A slave's network list and the formula terms over it. Made autonomous, the unit writes the empty
// list its document reopens with, the slave's list kept only while the document is open.
const std::vector<page_walk::expected_failure> slave_expected = {};

PAGE_WALK_EVERY_ITEM_TESTS(zvm_slave_page_walk, traits, rich_config(net_mode_definition::slave), slave_expected);
// An autonomous controller: no network list, formulas over the inputs only.
PAGE_WALK_EVERY_ITEM_TESTS(zvm_single_page_walk, traits, rich_config(net_mode_definition::single), expected);

} // namespace

} // namespace page_walk_test
} // namespace zvm_test
