// What a controller holds that the document cannot keep is named by the read.
#include "helpers.hpp"
#include "rich_channels.hpp"

#include "kit/field_edits53.hpp"
#include "kit/read_rule_probe.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace k53old_test {
namespace read_rule_test {

namespace {

// The fields the read still takes without a word: their units do not compare what they read yet.
std::vector<std::string> const not_yet = {
    "analog input/alarm/type",
    "analog input/stat",
    "discrete input/alarm/type",
    "output/alarm/type",
    "calculated channel/alarm/type",
    "calculated channel/stat",
    "calculated channel/type",
    "external channel/type",
    "output/alarm/type",
};

} // namespace

TEST(korda53l_read_rule, a_value_the_document_cannot_keep_is_named_and_a_written_controller_reads_without_a_word)
{
    auto base = std::make_unique<korda53l>();
    add_channels(*base);
    std::vector<std::wstring> notes;
    held_image::read_from<korda53l>(held_image::written(*base), &notes);
    EXPECT_THAT(notes, testing::IsEmpty());

    read_rule_probe::prober<korda53l> p(*base);
    field_edits::walk_family53(p, *base);
    std::cout << "values set past what the document keeps: " << p.probed << "\n";
    EXPECT_THAT(p.spoken, testing::IsEmpty());
    EXPECT_EQ(p.silent, not_yet);
}

} // namespace read_rule_test
} // namespace k53old_test
