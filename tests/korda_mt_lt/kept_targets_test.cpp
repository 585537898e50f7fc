// Targets the pages' lists leave out, kept through the pages; a document only looked at saves as
// it was.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/looked_at.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {
namespace kept_targets_test {

namespace {

class kept_targets : public wintest::loop_test {};

TEST_F(kept_targets, a_document_only_looked_at_saves_as_it_was)
{
    looked_at::expect_looking_changes_nothing<traits>(korda_mt_lt());
}

} // namespace

} // namespace kept_targets_test
} // namespace kmtlt_test
