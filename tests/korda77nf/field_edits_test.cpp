// Every field of every unit with a field list, edited one at a time on configurations that use them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits77nf.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace field_edits_test {

namespace {

using ost = out_single_term_definition;

// The rich configuration on a firmware before the single terminal switches: those outputs get
// both switches, so that every output is valid there.
korda77nf both_switches(modif const& m)
{
    korda77nf d = rich_config(m);
    d.outs()[1].set_single_term(ost::both);
    d.outs()[1].set_term_close(14);
    d.outs()[2].set_single_term(ost::both);
    d.outs()[2].set_term_open(25);
    return d;
}

// The interface controls the valves and the local mode is off: the records carry neither mode's
// inputs.
korda77nf no_mode_inputs(modif const& m)
{
    korda77nf d = rich_config(m);
    general g = d.gen();
    g.set_ctrl_enabled(true);
    g.set_mode(work_mode_definition::local, false);
    d.set_gen(g);
    return d;
}

} // namespace

// The newest firmware with electric valves, one without the squeeze flags with pneumatic ones,
// one without the single terminal switches, and one whose records carry no mode's inputs.
TEST(korda77nf_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    // One run over the four: a known failure is found in one of them.
    field_edits::run r("korda77nf", field_edits::known_failures, field_edits::derived_fields);
    for (korda77nf const& d :
         {rich_config(modif_of(version::v1_9, 2, 1, true)), rich_config(modif_of(version::v1_6, 1, 2)),
          both_switches(modif_of(version::v1_4, 2, 1)), no_mode_inputs(modif_of(version::v1_9, 2, 1))}) {
        SCOPED_TRACE(utf8(d.mod().str()) + " " + utf8(d.mod().ver().str()));
        field_edits::walk_korda77nf(r, d);
    }
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda77nf_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_korda77nf(named, rich_config(modif_of(version::v1_9, 2, 1, true)));
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace nf_test
