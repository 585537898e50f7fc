// The documents of the rich and of the fullest configuration keep their bytes, and read back they
// save the same bytes again.
#include "helpers.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace {

std::string reopened(std::string const& text)
{
    korda46t d;
    load_document(d, text);
    return document(d);
}

TEST(korda46t_saved_documents, rich_and_fullest_keep_their_bytes)
{
    std::string const rich = document(rich_config());
    report_checks::expect_reviewed(ORDIK_TEST_DATA, rich, "rich.oxf");
    EXPECT_EQ(reopened(rich), rich);
    std::string const full = document(full_config());
    EXPECT_EQ(full.size(), 709888u);
    EXPECT_EQ(report_checks::digest(full), 0x17FC8105B4CEB76Dull);
    EXPECT_EQ(reopened(full), full);
}

} // namespace
} // namespace k46_test
