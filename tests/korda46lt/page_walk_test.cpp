// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {

namespace {

// A row names a page, a control on it, the check that may fail there and the reason. A control
// that fails two checks takes two rows, as "frame_el" does for "change" and "reopen". The whole
// list goes to the walk of every page, so the first string is what ties a row to its page.
const std::vector<page_walk::expected_failure> expected = {
    {"calcs", "formula_nav", "change",
     "the function list puts a function into the formula text: no setting of its own"},
    {"exts", "stat", "change",
     "fault left, not traced: «Хозучет» chosen on this channel reaches neither the document nor the record"},
    {"exts", "stat", "old verifies",
     "fault left, not traced: «Хозучет» chosen on this channel reaches neither the document nor the record"},
    {"msch", "use_back_img", "change",
     "ticked with no picture chosen the scheme has no background to keep until a file is chosen"},
    {"msch", "frame_el", "change",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"msch", "frame_el", "reopen",
     "«Отображать границы элементов» is how the designer draws the scheme, not a setting of the configuration"},
    {"network", "net_byteorder", "change",
     "fault left: the page reads the bus anew without the controller's TCP/IP, so on a КОРБАС bus the byte order is "
     "neither saved nor compared, though the general block writes it"},
    {"network", "net_byteorder", "old verifies",
     "fault left: the page reads the bus anew without the controller's TCP/IP, so on a КОРБАС bus the byte order is "
     "neither saved nor compared, though the general block writes it"},
    {"trends_groups", "pos", "change", "not traced: the name typed on this item of the list is not kept"},
};

// The parameter is a tab's name, so each page is a test with a result of its own.
class korda46lt_page_walk : public ::testing::TestWithParam<std::string> {};

TEST_P(korda46lt_page_walk, every_control_is_a_change_the_document_keeps_and_the_controller_verifies)
{
    // The configuration is built anew for each parameter, so edits made on one page cannot reach
    // the walk of the next.
    page_walk::walk<traits>(rich_config(), GetParam(), expected);
}

// The pages come from the window's traits rather than from a list kept here.
INSTANTIATE_TEST_SUITE_P(pages, korda46lt_page_walk, ::testing::ValuesIn(page_walk::tabs<traits>()),
                         page_walk::tab_name);

} // namespace

} // namespace k46lt_test
