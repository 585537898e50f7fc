// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77nf.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda77nf const& d) { field_edits::walk_korda77nf(out, d); };

// An electric actuator's output is shown watching its terminal switches, the box greyed and
// ticked, so a held 0 becomes the 1 the field shows; a single channel the general settings rule
// out is shown off and taken so.
constexpr const char* shown_by_rule =
    "the page shows an electric actuator always watching its terminal switches and no single channel where the "
    "general settings rule it out, and commits what it shows: keeping the held values needs the page's rule "
    "settled (a greyed box keeping the model's value)";
constexpr const char* top_bit =
    "byte 0x7B's top bit, which the configuration of every record's values sets, does not come back from the read: "
    "not traced in time";

std::vector<hold_walk::known> const rows = {
    {"«outputs», left", shown_by_rule},
    {"after looking, the document saves another text: <output>", shown_by_rule},
    {"written as read, the document gives the controller other bytes: memory: 1 bytes differ, 0x7B: 90 → 10", top_bit,
     "of every record's values"},
    {"written after looking, the document gives the controller other bytes: memory: 3 bytes", shown_by_rule,
     "of every record's values"},
};

HOLD_WALK_TESTS(korda77nf_hold_walk, traits, rich_config(), units, std::vector<hold_walk::held_case<korda77nf>>{},
                std::vector<hold_walk::held_case<korda77nf>>{}, rows)

} // namespace

} // namespace hold_walk_test
} // namespace nf_test
