// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "helpers.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits77.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace field_edits_test {

namespace {

// The rich configuration with a current channel of the bus board that emulates a contact input, and
// a valve output switched off by an algorithm.
korda77 with_emulated_contact()
{
    korda77 d = rich_config();
    field_edits::emulate_contact(static_cast<analog_input&>(d.inps()[6][1]));
    namespace k = ::korda77;
    k::output& valve = d.outs()[d.outs().pure_outs_start() + 3];
    valve.set_type(k::out_type(k::out_type_definition::discrete));
    valve.set_fml(k::parse_out_formula(L"(Вход 01 и Вход 02)", k::formula_type(k::formula_type_definition::a)), 0);
    valve.set_algo(true, 1);
    k::out_algo a = valve.alg(1);
    a.set_str(L"Алг РЕЗ(Вход 49 и не Таймер 3)");
    valve.set_alg(a, 1);
    return d;
}

// The bus boards of the measuring kinds the rich configuration lacks: thermocouples with current
// inputs, four-wire resistance thermometers, pneumatic inputs.
korda77 with_measuring_boards()
{
    return with_mod([](::korda77::modif& m) {
        m.set_ver(v3_04);
        m.set_us_boards(1);
        m.set_ext_inp(0, 7);
        m.set_ext_inp(1, 4);
        m.set_ext_inp(2, 44);
    });
}

} // namespace

TEST(korda77_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    field_edits::run r("korda77", field_edits::known_failures, field_edits::derived_fields);
    field_edits::walk_korda77(r, with_emulated_contact());
    field_edits::walk_inputs42(r, with_measuring_boards());
    r.settle();
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches has a caption.
TEST(korda77_field_edits, every_entry_a_file_sets_has_its_caption)
{
    captions::named_entries named;
    field_edits::walk_korda77(named, with_emulated_contact());
    field_edits::walk_inputs42(named, with_measuring_boards());
    named.expect_every_one_named();
}

} // namespace field_edits_test
} // namespace k77_test
