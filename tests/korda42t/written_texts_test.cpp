// A configuration's file whose texts are longer than their records, end with a blank or hold letters
// the controller shows as others opens, and validation refuses it or it writes and verifies.
#include "helpers.hpp"

#include "kit/file_texts.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace file_texts_test {

TEST(k42t_file_texts, each_text_written_otherwise_is_refused_or_verifies)
{
    file_texts::expect_texts_held(rich_config(2));
}

TEST(k42t_file_texts, extra_units_from_a_file_write_and_verify_as_the_controller_keeps_them)
{
    file_texts::expect_units_held(rich_config(2), [](korda42t const& d, unsigned i) {
        return d.gen().eu(kit::family42::general::MAX_STD_EU + i);
    });
}

} // namespace file_texts_test
} // namespace k42t_test
