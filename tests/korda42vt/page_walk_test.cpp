// Every page of the editor window of either type walked by the controls it shows, on a configuration
// that uses its units.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected =
    page_walk::with(page_walk::on_later_items(page_walk::unused_output42_rows), page_walk::cycle42_rows,
                    {{"outputs", "br_type1", page_walk::check::old_verifies, page_walk::why::unused_output}});

PAGE_WALK_EVERY_ITEM_TESTS(korda42vt_page_walk, page_traits<korda42vt>, rich_config<korda42vt>(mount_definition::board),
                           expected);
PAGE_WALK_EVERY_ITEM_TESTS(korda42vtm_page_walk, page_traits<korda42vtm>,
                           rich_config<korda42vtm>(mount_definition::board), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(
    korda42vt_lowest_firmware_page_walk, page_traits<korda42vt>, rich_config<korda42vt>(mount_definition::board),
    page_walk::on_firmware(rich_config<korda42vt>(mount_definition::board), ::korda42vt::v1_2), expected);
PAGE_WALK_LOWEST_FIRMWARE_TESTS(
    korda42vtm_lowest_firmware_page_walk, page_traits<korda42vtm>, rich_config<korda42vtm>(mount_definition::board),
    page_walk::on_firmware(rich_config<korda42vtm>(mount_definition::board), ::korda42vtm::v1_0), expected);

} // namespace

} // namespace page_walk_test
} // namespace k42vt_test
