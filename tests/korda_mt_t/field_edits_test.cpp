// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits_model.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace kmtt_test {
namespace field_edits_test {

namespace {

// The rich configuration with the items it leaves out: an output switched off by a formula of its
// own, so that the walk has a second condition's text to change; a scheme of every element kind; a
// manual channel with a list; an external channel checking all its set points; commands on a
// button and setting values and coefficients.
std::unique_ptr<korda_mt_t> with_every_kind()
{
    auto d = std::make_unique<korda_mt_t>(rich_config());
    output& o = d->outs()[2];
    o.set_enabled(true);
    o.set_type(out_type_definition::discrete);
    o.set_fml(d->outs()[0].fml(0), 1);
    field_edits::add_every_element(*d, 1);
    field_edits::hand_with_constants(d->calcs()[2]);
    field_edits::check_every_limit(d->exts()[1]);
    int const button = kit::channel(*d->inps()[1][1]).number();
    field_edits::add_every_command(*d, 2, unsigned(button), 1, unsigned(kit::channel::as_calc(2).number()));
    return d;
}

} // namespace

TEST(korda_mt_t_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda_mt_t", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_model(r, *with_every_kind());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda_mt_t_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_model(named, *with_every_kind());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace kmtt_test
