// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::expected_failure> const rows = {
    // Validation refuses an element of no kind, so no write gives a controller its record: the
    // case exists to be refused.
    {"a scheme element of a kind the module does not number", "*", hold_walk::check::bytes_back,
     "an element of no kind is refused by validation"},
};

HOLD_WALK46_TESTS(korda_mt_t_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 1), rows)

} // namespace

} // namespace hold_walk_test
} // namespace kmtt_test
