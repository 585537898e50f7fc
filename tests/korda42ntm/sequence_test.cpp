// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/sequence_walk.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows the configuration walked from gives nothing to find yet.
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/out2 enabled=1 pwm=1",
     "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/stop_chan enabled=1 pwm=1",
     "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/pos_chan enabled=1 pwm=1",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, formula2/alg", "the configuration walked from holds no such reference yet"},
};

TEST(korda42ntm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    const reference_rows::family rows = reference_rows::with_channels42(reference_rows::family42);
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(rich_config(), rows.channels, calc_type_definition::task), rows,
        time_task::channel_taken(
            {"params: inps 46 → 1", "params: inps 46 → 8", "params: inps 46 → 17", "params: inps 46 → 38"}),
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace k42_test
