// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace nf_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"general", "*", "change",
     "fault left: the general settings page counts as changed before any edit, so an untouched document asks to be "
     "saved"},
};

class korda77nf_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda77nf_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda77nf_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace nf_test
