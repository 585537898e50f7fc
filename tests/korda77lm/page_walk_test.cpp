// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"msch", "frame_el", "change",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"msch", "frame_el", "reopen",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"network", "ip_addr", "change",
     "fault left: the controller's IP address typed alone is no change on this type (the mend of the shared network "
     "page does not reach this page)"},
    {"params", "ex_board", "verify",
     "fault left: boards changed on the modification page leave a lamp on a channel the boards no longer give; "
     "validation is silent and the lamps fail verification"},
    {"params", "us_board", "verify",
     "fault left: boards changed on the modification page leave a lamp on a channel the boards no longer give; "
     "validation is silent and the lamps fail verification"},
    {"params", "widget:select-dropdown#4", "verify",
     "fault left: boards changed on the modification page leave a lamp on a channel the boards no longer give; "
     "validation is silent and the lamps fail verification"},
};

class korda77lm_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda77lm_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    page_walk::walk<traits>(rich_config(), GetParam(), expected);
}

INSTANTIATE_TEST_SUITE_P(pages, korda77lm_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k77lm_test
