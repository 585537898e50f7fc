// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace lt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = page_walk::with(
    page_walk::scheme53_rows,
    {
        {"exts", "type", "old verifies", "not traced: the controller holding the channel of the kind before verifies"},
        {"msch", "trend_chan4", "shown", page_walk::why::trend_channels},
        {"msch", "trend_chan4", "change", page_walk::why::trend_channels},
        {"trends", "max_trends", "old verifies", page_walk::why::trend_count},
    });

PAGE_WALK_TESTS(lt_page_walk, traits, rich_config(gates.newest), expected);

} // namespace

} // namespace lt_test
