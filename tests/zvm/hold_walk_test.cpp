// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_zvm.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace hold_walk_test {

namespace {

// A lamp's algorithm read from a record of every value names a network input by two marks
// («Сеть 2LL H»), a text its parser refuses.
constexpr const char* two_marks =
    "an algorithm term of a network input holding two set-point marks has a text («Сеть 2LL H») the algorithm "
    "parser refuses: the document cannot reopen it and the page refuses it; the other bytes are not traced in time";

std::vector<hold_walk::known> const rows = {
    {"the document as read, saved and reopened, is another", two_marks, "of every record's values"},
    {"written as read, the document gives the controller other bytes", two_marks, "of every record's values"},
    {"«outputs», left Лампа", two_marks, "of every record's values"},
    {"written after looking, the document gives the controller other bytes", two_marks, "of every record's values"},
};

auto const units = [](auto& out, zvm2 const& d) { field_edits::walk_zvm(out, d); };

HOLD_WALK_TESTS(zvm_hold_walk, traits, rich_config(net_mode_definition::master), units,
                std::vector<hold_walk::held_case<zvm2>>{}, std::vector<hold_walk::held_case<zvm2>>{}, rows)

} // namespace

} // namespace hold_walk_test
} // namespace zvm_test
