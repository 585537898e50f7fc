// A configuration's file whose texts are longer than their records, end with a blank or hold letters
// the controller shows as others opens, and validation refuses it or it writes and verifies.
#include "helpers.hpp"

#include "kit/file_texts.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace file_texts_test {

TEST(korda53_2tt_file_texts, each_text_written_otherwise_is_refused_or_verifies)
{
    file_texts::expect_texts_held(rich_config(::korda53_2tt::firmware::v2_08));
}

TEST(korda53_2tt_file_texts, extra_units_from_a_file_write_and_verify_as_the_controller_keeps_them)
{
    file_texts::expect_units_held(rich_config(::korda53_2tt::firmware::v2_08), [](korda53_2tt const& d, unsigned i) {
        return d.gen().eu(general::FIRST_USER_EU + i);
    });
}

} // namespace file_texts_test
} // namespace k53tt_test
