// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", "change", "«Карта» chooses which map of the stage the page shows: no setting of its own"},
    {"msch", "use_back_img", "change",
     "ticked with no picture chosen the scheme has no background to keep until a file is chosen"},
    {"msch", "frame_el", "change",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"msch", "frame_el", "reopen",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"msch", "pos_x", "shown",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "pos_x", "change",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "pos_y", "shown",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "size_x", "shown",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "size_x", "change",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "size_y", "shown",
     "the page keeps the element on the screen: a place or size past its edge is cut back to what fits"},
    {"msch", "trend_chan3", "shown",
     "not traced: the further channels of a trend element take no choice the walk makes"},
    {"msch", "trend_chan3", "change",
     "not traced: the further channels of a trend element take no choice the walk makes"},
    {"trends", "max_trends", "old verifies",
     "not traced: the verify compares the trends the controller holds, not how many the list keeps"},
};

class korda53l2_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda53l2_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(::korda53l2::firmware::v3_03), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda53l2_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k53l2_test
