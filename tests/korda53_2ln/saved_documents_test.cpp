// The document of the fullest configuration keeps its bytes, and read back it saves the same bytes
// again.
#include "report_helpers.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace saved_documents_test {

namespace {

TEST(korda53_saved_documents, the_fullest_keeps_its_bytes)
{
    std::string const text = document(whole_config());
    EXPECT_EQ(text.size(), 254511u);
    EXPECT_EQ(report_checks::digest(text), 0x127F12707C0D7313ull);
    korda53_2ln back;
    load_document(back, text);
    EXPECT_EQ(document(back), text);
}

} // namespace

} // namespace saved_documents_test
} // namespace k53_test
