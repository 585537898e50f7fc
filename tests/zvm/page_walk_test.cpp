// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"extern_chans", "dsc", "greyed",
     "fault left: what the greyed «Дискретный» holds reaches the lamps' record, which then fails verification"},
    {"extern_chans", "*", "paste",
     "fault left: a pasted channel leaves a lamp on it that its record cannot hold; the lamps fail verification"},
};

class zvm_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(zvm_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(net_mode_definition::master), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, zvm_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()), page_walk::tab_name);

} // namespace

} // namespace zvm_test
