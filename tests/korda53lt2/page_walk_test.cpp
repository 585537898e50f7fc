// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = page_walk::with(
    page_walk::scheme53_rows, {
                                  {"msch", "text", page_walk::check::shown, page_walk::why::icon_symbol},
                              });

PAGE_WALK_EVERY_ITEM_TESTS(lt_page_walk, traits, rich_config(gates.newest), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(lt_lowest_firmware_page_walk, traits, rich_config(gates.newest),
                                rich_config(gates.first), expected);

} // namespace

} // namespace page_walk_test
} // namespace lt_test
