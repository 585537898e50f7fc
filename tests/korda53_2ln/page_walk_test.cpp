// Every page of the editor window walked by the controls it shows, on a configuration that uses
// every unit.
#include "page_fixture.hpp"
#include "report_helpers.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"calcs", "task_start", "change", "not traced: item 1, option 0: the document does not count as changed"},
    {"cycle", "map_num", "change", page_walk::why::map_shown},
    {"msch", "use_back_img", "change", page_walk::why::no_picture},
    {"msch", "frame_el", "change", page_walk::why::element_frames},
    {"msch", "frame_el", "reopen", page_walk::why::element_frames},
    {"msch", "text", "shown", "not traced: item 1002, typed \"Ж7\": shows \"Ж\""},
    {"msch", "size_x", "shown", page_walk::why::cut_to_screen},
    {"msch", "size_y", "shown", page_walk::why::cut_to_screen},
    {"msch", "size_y", "change", page_walk::why::cut_to_screen},
    {"msch", "trend_chan3", "shown", page_walk::why::trend_channels},
    {"msch", "trend_chan3", "change", page_walk::why::trend_channels},
    {"regs", "is_save_task", "change",
     "fault left: on an even loop in a cascade the box is offered and the record carries its bit, but the loop keeps "
     "and compares it only off a cascade"},
    {"regs", "is_save_task", "old verifies",
     "fault left: on an even loop in a cascade the box is offered and the record carries its bit, but the loop keeps "
     "and compares it only off a cascade"},
    {"trends", "max_trends", "old verifies", page_walk::why::trend_count},
};

PAGE_WALK_TESTS(korda53_2ln_page_walk, traits, whole_config(), expected);

} // namespace

} // namespace k53_test
