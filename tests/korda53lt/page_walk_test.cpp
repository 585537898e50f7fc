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
    {"exts", "*", "paste",
     "fault left: a pasted channel of another kind leaves an output's formula term on it that its record cannot hold; "
     "validation does not refuse it and the output fails verification"},
    {"general", "net_slave", "change",
     "fault left: the general settings page counts as changed before any edit, so an untouched document asks to be "
     "saved"},
    {"general", "net_slave", "reopen", "fault left, not traced: the box ticked is not kept by the document"},
    {"trends", "max_trends", "old verifies",
     "not traced: the verify compares the trends the controller holds, not how many the list keeps"},
};

class korda53lt_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda53lt_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda53lt_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k53lt_test
