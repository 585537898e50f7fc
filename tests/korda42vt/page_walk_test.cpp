// Every page of the editor window of either type walked by the controls it shows, on a configuration
// that uses its units.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", "change", "«Карта» chooses which map of the stage the page shows: no setting of its own"},
    {"inputs", "led", "change", "not traced: the choice reaches neither the page's change test nor the document"},
    {"outputs", "br_type1", "old verifies",
     "not traced: the break type of an algorithm slot is not told apart by the output's verify"},
    {"trends", "max_trends", "old verifies",
     "not traced: the verify compares the trends the controller holds, not how many the list keeps"},
    {"trends", "write_use", "old verifies",
     "«Использовать при загрузке» says whether a load writes the trend: the document keeps it, the controller has no "
     "place for it"},
};

class korda42vt_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda42vt_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<page_traits<korda42vt>>(rich_config<korda42vt>(mount_definition::board), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda42vt_page_walk, ::testing::ValuesIn(page_walk::tabs<page_traits<korda42vt>>()),
                         page_walk::tab_name);

class korda42vtm_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda42vtm_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<page_traits<korda42vtm>>(rich_config<korda42vtm>(mount_definition::board), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda42vtm_page_walk, ::testing::ValuesIn(page_walk::tabs<page_traits<korda42vtm>>()),
                         page_walk::tab_name);

} // namespace

} // namespace k42vt_test
