// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace sequence_test {

namespace {

// A command that goes to a scheme follows it when an earlier scheme is deleted, so its saved text
// (the walk's mark of it) changes while the stage's point still runs it.
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "scheme 1 deleted («Удалить мнемосхему», «Да»)",
     .what = "cycle/stage/point/command_num",
     .check = sequence_walk::check::reference_named,
     .reason = "the command the point runs follows its scheme: the same command",
     .when =
         [](const sequence_walk::finding& f) {
             return f.now.value == f.was.value && f.now.target == f.was.target
                    && f.was.identity.find("tomnemo") != std::string::npos;
         }},
};

TEST(korda77lm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(
        rich_config(),
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46_lamps), kept);
}

} // namespace

} // namespace sequence_test
} // namespace k77lm_test
