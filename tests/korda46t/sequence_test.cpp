// Edits that reach past their item, in turn on the configuration that uses every unit: each
// reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/model_device.hpp"
#include "kit/walk/sequence_walk.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace sequence_test {

namespace {

// A command that goes to a scheme follows it when an earlier scheme is deleted, so its saved text
// (the walk's mark of it) changes while the stage's point still runs it; a button to the deleted
// scheme holds no scheme, and the walk does not yet find the record that names it. A board of
// another input type holds new inputs: an analog output's channel starts as none, and a board
// without a current output has no analog output to name one; chosen back, the board gives back its
// inputs.
std::vector<sequence_walk::expected_failure> kept_rows()
{
    std::vector<sequence_walk::expected_failure> out = {
        {.where = "scheme 1 deleted («Удалить мнемосхему», «Да»)",
         .what = "cycle/stage/point/command_num",
         .check = sequence_walk::check::reference_named,
         .reason = "the command the point runs follows its scheme: the same command",
         .when =
             [](const sequence_walk::finding& f) {
                 return f.now.value == f.was.value && f.now.target == f.was.target
                        && f.was.identity.find("tomnemo") != std::string::npos;
             }},
        {.where = "scheme 1 deleted («Удалить мнемосхему», «Да»)",
         .what = "mschs/msch/element/butt_move_num",
         .check = sequence_walk::check::reference_named,
         .reason = "a button to the deleted scheme is set to no scheme",
         .when =
             [](const sequence_walk::finding& f) {
                 return f.was.target == "mschs/msch 1" && f.now.target.starts_with("none");
             }},
        {.where = "params: itype → 63",
         .what = "inputs/module 1/input/analog_out_chan",
         .check = sequence_walk::check::reference_named,
         .reason =
             "the board's inputs are made anew for its type: the whole input, its channel among them, is a new one",
         .when = [](const sequence_walk::finding& f) { return f.now.value == L"0" && f.now.key != f.was.key; }},
    };
    for (const char* board : {"params: itype → 60", "params: itype → 61", "params: itype → 62"})
        out.push_back({.where = board,
                       .what = "inputs/module 1/input/analog_out_chan",
                       .check = sequence_walk::check::reference_named,
                       .reason = "a board of another type takes new inputs, and one without a current output has no "
                                 "analog output to name a channel",
                       .when = [](const sequence_walk::finding& f) { return f.now.off; }});
    for (const auto& e : time_task::channel_taken({"params: itype → 60", "params: itype → 61", "params: itype → 62"}))
        out.push_back(e);
    return out;
}

const std::vector<sequence_walk::expected_failure> kept = kept_rows();

// The rich configuration with a command that shows a trend group.
korda46t with_trend_command()
{
    korda46t d = rich_config();
    if (d.trend_group().size() < 2)
        d.trend_group().resize(2);
    kit::command& c = d.cmds()[d.cmds().size() - 1];
    c.set_enabled(true);
    c.set_event_type(kit::cmd_event_type_definition::screen);
    c.set_detail_scr_type(kit::cmd_detail_scr_definition::totrend);
    c.set_ev_num(1);
    return d;
}

// Rows the configuration walked gives nothing to find yet.
const std::vector<sequence_walk::empty_row> empty = {
    {"outputs/output, formula1/alg", "no output of the configuration is on an algorithm by its first condition"},
    {"regulators/regulator, ratio_chan enabled=1", "no regulator of the configuration is in use with a ratio"},
};

TEST(korda46t_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    const reference_rows::family rows =
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46);
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(with_trend_command(), rows.channels, ::kit::calc_type_definition::task), rows,
        kept, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k46_test
