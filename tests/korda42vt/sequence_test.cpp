// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configurations walked from, of either mount.
const std::vector<sequence_walk::empty_row> empty = {
    {"calcs/calc_input, task/start enabled=1 type=task",
     "this module's calculated channels are formulas only: none is a function of time"},
    {"calcs/calc_input, task/stop enabled=1 type=task",
     "this module's calculated channels are formulas only: none is a function of time"},
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, formula2/alg", "the configuration walked from holds no such reference yet"},
};

TEST(korda42vt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    const reference_rows::family rows = reference_rows::with_channels42(reference_rows::family42);
    sequence_walk::walk<page_traits<korda42vt>>(rich_config<korda42vt>(mount_definition::board), rows, {}, empty);
    sequence_walk::walk<page_traits<korda42vtm>>(rich_config<korda42vtm>(mount_definition::board), rows, {}, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k42vt_test
