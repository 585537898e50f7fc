// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_driver.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"calcs", "formula", "change",
     "fault left: a formula with a letter outside the code table compares equal by its codes, so the change test "
     "misses it until the item is left; the КОРДА-46 mend of this case has no КОРДА-42 counterpart"},
    {"calcs", "formula", "old verifies",
     "fault left: a formula with a letter outside the code table compares equal by its codes, so the change test "
     "misses it until the item is left; the КОРДА-46 mend of this case has no КОРДА-42 counterpart"},
    {"cycle", "map_num", "change", "«Карта» chooses which map of the stage the page shows: no setting of its own"},
    {"cycle", "step_len", "old verifies", "not traced: a step length of 0 is written as the 1 a read gives back"},
    {"outputs", "signal", "old verifies",
     "not traced: on this output the record does not tell the alarm settings apart"},
    {"outputs", "stop", "old verifies", "not traced: on this output the record does not tell the alarm settings apart"},
    {"outputs", "butt", "old verifies", "not traced: on this output the record does not tell the alarm settings apart"},
    {"trends", "max_trends", "old verifies",
     "not traced: the verify compares the trends the controller holds, not how many the list keeps"},
    {"trends", "write_use", "old verifies",
     "«Использовать при загрузке» says whether a load writes the trend: the document keeps it, the controller has no "
     "place for it"},
};

class korda42tt_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda42tt_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<page_traits>(rich_config(8), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda42tt_page_walk, ::testing::ValuesIn(page_walk::tabs<page_traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k42tt_test
