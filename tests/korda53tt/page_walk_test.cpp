// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", "change", "«Карта» chooses which map of the stage the page shows: no setting of its own"},
    {"outputs", "chan", "change", "not traced: item 140, option 16: the document does not count as changed"},
    {"regs", "task_chan", "change", "not traced: item 2, option 16: the document does not count as changed"},
    {"trends", "max_trends", "old verifies",
     "not traced: the verify compares the trends the controller holds, not how many the list keeps"},
};

class korda53tt_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda53tt_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda53tt_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k53tt_test
