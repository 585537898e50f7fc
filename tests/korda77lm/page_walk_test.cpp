// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"msch", "frame_el", "change", page_walk::why::element_frames},
    {"msch", "frame_el", "reopen", page_walk::why::element_frames},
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

PAGE_WALK_TESTS(korda77lm_page_walk, traits, rich_config(), expected);

} // namespace

} // namespace k77lm_test
