// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77l_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"outputs", "del_on_sc#1", "change", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_on_sc#1", "old verifies", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_off_sc#1", "change", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_off_sc#1", "old verifies", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_on_sc#3", "change", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_on_sc#3", "old verifies", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_off_sc#3", "change", "not traced: the delay unit chosen is no change where the delay is 0"},
    {"outputs", "del_off_sc#3", "old verifies", "not traced: the delay unit chosen is no change where the delay is 0"},
};

PAGE_WALK_TESTS(korda77l_page_walk, traits, rich_config(), expected);

} // namespace

} // namespace k77l_test
