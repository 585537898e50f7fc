// The documents of the rich and of the fullest configuration keep their bytes, and read back they
// save the same bytes again.
#include "helpers.hpp"

#include "kit/report_checks.hpp"
#include "kit/output_reopen.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace saved_documents_test {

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
    EXPECT_EQ(report_checks::digest(full), 0x31FF1554D1FDFF42ull);
    EXPECT_EQ(reopened(full), full);
}

// Blocks 21-40 of an output switched to discrete regulation are saved and read back.
TEST(korda46t_saved_documents, blocks_beyond_a_discrete_outputs_count_reopen)
{
    output_reopen::expect_blocks_beyond_the_count_reopen<korda46t>(
        L"Алг 21(Вход I1 [H] или Сетевой 2); Алг РЕЗ(Алг 21 и не Выход W3)");
}

} // namespace

} // namespace saved_documents_test
} // namespace k46_test
