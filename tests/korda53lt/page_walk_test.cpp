// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {};

PAGE_WALK_EVERY_ITEM_TESTS(korda53lt_page_walk, traits, rich_config(), expected);

} // namespace

} // namespace page_walk_test
} // namespace k53lt_test
