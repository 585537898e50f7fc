// A configuration's file whose texts are longer than their records, end with a blank or hold letters
// the controller shows as others opens, and validation refuses it or it writes and verifies.
#include "helpers.hpp"

#include "kit/file_texts.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace file_texts_test {

TEST(korda77l_file_texts, each_text_written_otherwise_is_refused_or_verifies)
{
    file_texts::expect_texts_held(rich_config());
}

} // namespace file_texts_test
} // namespace k77l_test
