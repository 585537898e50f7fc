// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/channel_rows.hpp"
#include "kit/walk/hold_walk46.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows46.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
namespace reach_ledger_test {

namespace {

// What no walk reaches yet on this module beside the rows its family shares, and why.
std::vector<reach_ledger::rows_for> const own_rows = {
    {reach_ledger::why::no_option,
     {
         "control «outputs» type",
     }},
    {reach_ledger::why::derived,
     {
         "field analog input/cur/oversize_/high",
         "field analog input/cur/oversize_/low",
         "field analog input/cur/square",
         "field analog input/vlt/square",
         "field calculated channel/task/last point/time/hour",
         "field calculated channel/task/last point/time/minute",
         "field calculated channel/task/last point/time/second",
         "field calculated channel/task/last point/value",
         "field calculated channel/task/loop",
         "field calculated channel/task/point count",
         "field calculated channel/task/point/time/hour",
         "field calculated channel/task/point/time/minute",
         "field calculated channel/task/point/time/second",
         "field calculated channel/task/point/value",
         "field calculated channel/task/start",
         "field calculated channel/task/stop",
         "field command/chan_on",
         "field command/lim_val",
         "field command/value_chan",
         "field discrete input/nz",
         "field output/formula2/alg",
         "field output/formula2/fml",
         "field output/formula2/invalid_formula",
         "field output/formula2/is_algo",
         "field output/type",
         "field scheme element/chan_param/font",
         "field scheme element/chan_param/height",
         "field scheme element/chan_param/width",
         "field scheme element/control/font",
         "field scheme element/control/is_edit",
         "field scheme element/state/font",
         "field scheme element/state/is_edit",
         "field scheme element/states/3/back_color",
         "field scheme element/states/3/color",
         "field scheme element/states/4/back_color",
         "field scheme element/states/4/color",
         "field stage/last point/command_num",
         "field stage/last point/out_num",
         "field stage/last point/time/hour",
         "field stage/last point/time/minute",
         "field stage/last point/time/second",
         "field stage/point/command_num",
         "field stage/point/out_num",
         "field stage/point/time/hour",
         "field stage/point/time/minute",
         "field stage/point/time/second",
     }},
    {reach_ledger::why::by_hand,
     {
         "field regulator/pwm_params/lim1",
         "field regulator/pwm_params/lim2",
         "field regulator/pwm_params/out1",
     }},
    {reach_ledger::why::no_item,
     {
         "field analog output/aout/analog_out_chan",
         "field analog output/aout/analog_out_leak",
         "field analog output/aout/analog_out_sens",
         "field analog output/m",
         "field analog output/n",
         "field carried contact input/alarm",
         "field carried contact input/arch",
         "field carried contact input/butt",
         "field carried contact input/del_off",
         "field carried contact input/del_on",
         "field carried contact input/dtype",
         "field carried contact input/enabled",
         "field carried contact input/is_tumbler",
         "field carried contact input/limit",
         "field carried contact input/limit_val",
         "field carried contact input/meas",
         "field carried contact input/moto",
         "field carried contact input/nz",
         "field carried contact input/off_text",
         "field carried contact input/on_text",
         "field carried contact input/pos",
         "field carried contact input/self",
         "field carried contact input/sensor_type",
         "unit analog output",
         "unit carried contact input",
     }},
    {reach_ledger::why::not_kept,
     {
         "field command/coeff_gr",
         "field command/cont_coeff_type",
         "field command/cont_loop_type",
         "field command/cont_mode_type",
         "field command/detail_cont_type",
         "field general/ack_chan",
         "field general/sound_chan_",
         "field output/formula1/invalid_formula",
         "field output/mem_block",
     }},
    {reach_ledger::why::names_nothing,
     {
         "reference mschs/msch/element/block_chan",
         "reference mschs/msch/element/butt_move_num",
         "reference mschs/msch/element/chans",
     }},
};
// Joins the two shared row lists, passed by address, with this module's own_rows into the one list
// the test takes. Both vectors are namespace-scope objects of this file, initialised in the order
// they are defined, so own_rows is complete when rows_of reads it. An own entry pairs one reason
// with a list of row names, and a name opens with its sort: control, field, unit or reference. A
// unit has a row apart from its fields: "unit analog output" stands beside "field analog output/m"
// under no_item, so a change to such a unit may touch both sorts of row.
std::vector<reach_ledger::row> const rows =
    reach_ledger::rows_of({&ledger_rows46::every, &ledger_rows46::kit46}, own_rows);

// The parentheses around the with_channels46 argument are needed: the preprocessor splits macro
// arguments at commas and does not treat angle brackets as grouping, so without them the comma
// between the two template types would cut it in two. The comma in
// with_every_element(rich_config(), 0) is already inside the call's own parentheses. Calls to
// rich_config() return by value, so the configurations share no state, and with no argument they
// take firmware korda_mt_lt_v1_1: the ledger describes 1.01, not 1.00. Only the first
// configuration gets the added scheme elements; the two after it are the plain rich one.
REACH_LEDGER_TEST(korda_mt_lt_reach_ledger, traits, hold_walk46::with_every_element(rich_config(), 0),
                  hold_walk46::units, rich_config(), rich_config(),
                  (reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46)),
                  rows)

} // namespace

} // namespace reach_ledger_test
} // namespace kmtlt_test
