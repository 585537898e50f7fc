// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53l_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows the configuration walked from gives nothing to find yet.
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=mnemos",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/stop enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=status", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
};

// The walk starts from the same configuration that other tests compare, so a new kind of reference
// in rich_config also concerns this test: a row of the empty list may then find something.
TEST(korda53_2l_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    forced_display53::walk<traits>(rich_config(::korda53_2l::firmware::v2_07), {}, empty);
}

// A scheme element on an input whose board is taken is named by its scheme's record, though the
// document now holds the element's size apart, which the scheme's own text does not.
TEST(korda53_2l_sequences, a_scheme_element_on_an_input_whose_board_is_taken_is_named_by_its_schemes_record)
{
    // The configuration puts scheme elements on channels 0 and 1, among them the value, the
    // banner, the gauge and the trend window. These are the references expected to lose their item
    // when the first input board goes.
    korda53_2l d = rich_config(::korda53_2l::firmware::v2_07);
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::none);
    // The edit is made on a copy of the modification and reaches the device here. Validation and
    // the reading of references both follow, so they see the same device without the board.
    d.set_mod(m);
    // The table says which fields are references and which of them name channels. It is kept in a
    // local because the loop below uses three of its members.
    const auto rows = reference_rows::with_channels53<channel, family_device>(reference_rows::family53);
    unit::validator v(d);
    // The whole device is validated, not just the schemes, so v may hold records of other units
    // too. That is why each reference is matched to a record by references::names and not by the
    // number of records.
    d.validate(v);
    unsigned gone = 0, held_apart = 0;
    for (const references::reference& r : references::read(d, rows.rows, rows.channels, rows.held_channels)) {
        // What passes is the channel of a scheme element that is in use and whose target no longer
        // exists. References of other units, other fields and those switched off are skipped.
        if (!r.unit.starts_with("mschs/") || r.field != "chan" || r.off || !r.target.starts_with("none"))
            continue;
        ++gone;
        // Counts the lost references whose text carries the element's size held apart, the form in
        // which the document's text differs from the scheme's own.
        held_apart += r.text.find("held_width") != std::string::npos ? 1 : 0;
        // One matching record is enough for each lost reference, and a failure prints the unit
        // that was not named.
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const auto& rec) { return references::names(rec, r); }))
            << r.unit;
    }
    // Without this the test would pass when the filter let nothing through, since the loop would
    // then check nothing.
    EXPECT_GT(gone, 0u);
    // At least one lost element must have its size held apart, or the match would have been tried
    // on just the plain form.
    EXPECT_GT(held_apart, 0u);
}

} // namespace

} // namespace sequence_test
} // namespace k53l_test
