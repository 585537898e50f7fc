// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"calcs", "formula_nav", "change", page_walk::why::function_list},
    {"exts", "stat", "change", page_walk::why::accounting},
    {"exts", "stat", "old verifies", page_walk::why::accounting},
    {"msch", "use_back_img", "change", page_walk::why::no_picture},
    {"msch", "frame_el", "change", page_walk::why::element_frames},
    {"msch", "frame_el", "reopen", page_walk::why::element_frames},
    {"network", "net_byteorder", "change", page_walk::why::bus_byte_order},
    {"network", "net_byteorder", "old verifies", page_walk::why::bus_byte_order},
    {"trends_groups", "pos", "change", page_walk::why::name_not_kept},
};

PAGE_WALK_TESTS(korda_mt_lt_page_walk, traits, rich_config(), expected);

} // namespace

} // namespace kmtlt_test
