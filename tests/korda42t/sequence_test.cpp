// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "family42/regulators.hpp"
#include "kit/walk/channel_rows42.hpp"
#include "kit/walk/errors.hpp"
#include "kit/walk/sequence_walk.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace sequence_test {

namespace {

// The rich configuration with a reference by each channel row: the pulse loop keeps its valve's
// position and stop channels, loop 2 keeps a ratio to the pressure, and the lamp's second
// condition is an algorithm.
korda42t with_channel_references()
{
    korda42t d = rich_config(2);
    const unsigned pressure = unsigned(channel::as_inp(0, 1).number()),
                   temperature = unsigned(channel::as_inp(0, 2).number());
    // The valve's position comes from a current input of its own.
    auto& position = static_cast<analog_input&>(d.inps()[0][3]);
    position.set_enabled(true);
    position.set_type(analog_input_definition::cur);
    regulator& inner = d.regs()[0];
    inner.set_pos_chan(unsigned(channel::as_inp(0, 3).number()));
    inner.set_stop_chan(unsigned(channel::as_out(0, 2).number() + 1));
    regulator& ratio = d.regs()[1];
    ratio.set_enabled(true);
    ratio.set_schema(schema_type_definition::ratio);
    ratio.set_chan(temperature + 1);
    ratio.set_ratio_chan(pressure);
    output& lamp = d.outs()[0][3];
    lamp.set_alg(d.outs()[0][0].alg(0), 1);
    lamp.set_algo(true, 1);
    for (const auto& e : validation_errors::errors_of(d))
        ADD_FAILURE() << test_text::narrow(e);
    return d;
}

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    {"regulators/regulator, task_chan enabled=1 task=function",
     "the configuration walked from holds no such reference yet"},
};

TEST(korda42t_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    const reference_rows::family rows = reference_rows::with_channels42(reference_rows::family42);
    sequence_walk::walk<page_traits>(
        time_task::started_and_stopped(with_channel_references(), rows.channels, calc_type_definition::task), rows, {},
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace k42t_test
