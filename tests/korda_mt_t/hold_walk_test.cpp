// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"<element> width: \"104\" → \"110\"", hold_walk46::why::fitted_on_load, "every record"},
    {"0xA482: 20 → 00",
     "the document saves the same text after looking, yet written it gives zeros for two spaces in the scheme list: "
     "not traced in time",
     "every record"},
};

HOLD_WALK46_TESTS(korda_mt_t_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 1), rows)

} // namespace

} // namespace hold_walk_test
} // namespace kmtt_test
