// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/read_rule_probe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace k46_test {
namespace read_rule_test {

namespace {

// The fields the read still takes without a word: their units do not compare what they read yet.
std::vector<std::string> const not_yet = {
    "calculated channel/stat", "calculated channel/type",    "calculated channel/precision",
    "external channel/stat",   "external channel/precision", "output/type",
    "output/formula1/type",    "scheme element/type",        "scheme element/value/value_items/type",
    "general/net_params/baud", "general/net_params/parity",
};

} // namespace

TEST(korda46t_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto const base = std::make_unique<korda46t>(rich_config());
    std::vector<std::wstring> notes;
    held_image::read_from<korda46t>(held_image::written(*base), &notes);
    EXPECT_THAT(notes, testing::IsEmpty());

    read_rule_probe::prober<korda46t> p(*base);
    field_edits::walk_model(p, *base);
    std::cout << "values set past what the document keeps: " << p.probed << "\n";
    EXPECT_THAT(p.spoken, testing::IsEmpty());
    EXPECT_EQ(p.silent, not_yet);
}

} // namespace read_rule_test
} // namespace k46_test
