// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "widgets/number_field.hpp"

#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = page_walk::with(
    page_walk::family46_rows, {
                                  {"msch", "use_back_img", page_walk::check::change, page_walk::why::no_picture},
                              });

PAGE_WALK_EVERY_ITEM_TESTS(korda46vt_page_walk, traits, rich_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda46vt_lowest_firmware_page_walk, traits, rich_config(), rich_config(korda46vt_v1_0),
                                expected);

} // namespace

} // namespace page_walk_test
} // namespace k46vt_test
