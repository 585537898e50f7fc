// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"exts", "type", "old verifies", "not traced: the controller holding the channel of the kind before verifies"},
    {"exts", "*", "paste", page_walk::why::pasted_kind},
    {"general", "net_slave", "change",
     "fault left: the general settings page counts as changed before any edit, so an untouched document asks to be "
     "saved"},
    {"general", "net_slave", "reopen", "fault left, not traced: the box ticked is not kept by the document"},
    {"trends", "max_trends", "old verifies", page_walk::why::trend_count},
};

PAGE_WALK_TESTS(korda53lt_page_walk, traits, rich_config(), expected);

} // namespace

} // namespace k53lt_test
