// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53old_test {

namespace {

korda53l with_channels()
{
    korda53l d;
    add_channels(d);
    return d;
}

const std::vector<page_walk::expected_failure> expected = {
    {"iface", "pos", "change", page_walk::why::unused_group},
    {"iface", "orient", "change", page_walk::why::unused_group},
    {"iface", "pos", "reopen", page_walk::why::unused_group},
    {"iface", "orient", "reopen", page_walk::why::unused_group},
    {"trends", "max_trends", "old verifies", page_walk::why::trend_count},
};

PAGE_WALK_TESTS(korda53l_page_walk, traits, with_channels(), expected);

} // namespace

} // namespace k53old_test
