// Every page of the editor window walked by the controls it shows, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace page_walk_test {

namespace {

PAGE_WALK_EVERY_ITEM_TESTS(korda46t_page_walk, traits, full_config(), page_walk::family46_rows);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda46t_lowest_firmware_page_walk, traits, full_config(),
                                page_walk::on_firmware(full_config(), ::korda46t::v1_0), page_walk::family46_rows);

} // namespace

} // namespace page_walk_test
} // namespace k46_test
