// Every field of every unit with a field list, edited one at a time on a configuration that uses them.
#include "rich_config.hpp"

#include "kit/captions.hpp"
#include "kit/field_edits42.hpp"
#include "kit/field_edits_known.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace field_edits_test {

namespace {

// A board of contact inputs on the second bus position, some of them set, and a current channel
// of the own board that emulates a contact input.
template <class Device>
Device with_contacts()
{
    Device d = rich_config<Device>(mount_definition::board);
    modif m = d.mod();
    m.set_ext_inps(1, 1);
    d.set_mod(m);
    auto& contact = static_cast<discrete_input&>(d.inps()[2][0]);
    contact.set_enabled(true);
    contact.set_posit(L"Дверь");
    contact.set_nz(true);
    contact.set_del_on(2);
    auto& button = static_cast<discrete_input&>(d.inps()[2][4]);
    button.set_butt(5);
    field_edits::emulate_contact(static_cast<analog_input&>(d.inps()[0][1]));
    return d;
}

// An own board of universal inputs beside the rich configuration's boards: they take the kinds those
// lack (thermocouple, four-wire resistance thermometer), and a board of pneumatic inputs on the
// second bus position.
template <class Device>
Device with_universal_inputs()
{
    Device d = rich_config<Device>(mount_definition::board);
    modif m = d.mod();
    m.set_int_inps(0, 20);
    m.set_ext_inps(1, 48);
    d.set_mod(m);
    return d;
}

// An output of the first board beside the rich configuration's that an algorithm switches off as
// well as on.
template <class Device>
Device with_off_algorithm()
{
    Device d = rich_config<Device>(mount_definition::board);
    output o = d.outs()[0][5];
    o.set_type(out_type(out_type_definition::discrete));
    wchar_t const* const texts[] = {L"алг 1(вход 2 нп или не сет 5); алг рез(алг 1 т таймер 10)",
                                    L"алг 1(вход 5 вп и выход w3); алг рез(алг 1 или сет 7)"};
    for (unsigned k = 0; k < 2; ++k) {
        out_algo a = o.alg(k);
        a.set_str(texts[k]);
        o.set_alg(a, k);
        o.set_algo(true, k);
    }
    d.outs()[0][5] = o;
    return d;
}

// The configurations above, each given to `out` (the field edits' run, or the captions' check).
template <class Device>
void walk_all(auto& out)
{
    field_edits::walk_family42(out, with_off_algorithm<Device>());
    field_edits::walk_inputs42(out, with_contacts<Device>());
    field_edits::walk_inputs42(out, with_universal_inputs<Device>());
}

template <class Device>
void walk(char const* module)
{
    field_edits::run r(module, field_edits::known_failures, field_edits::derived_fields);
    walk_all<Device>(r);
    r.settle();
}

template <class Device>
void expect_named()
{
    captions::named_entries named;
    walk_all<Device>(named);
    named.expect_every_one_named();
}

} // namespace

TEST(korda42vt_field_edits, every_edit_is_a_change_kept_by_the_document_and_given_back_by_the_controller)
{
    walk<korda42vt>("korda42vt");
    walk<korda42vtm>("korda42vtm");
}

// A message about a file's value names the field as its page does: every entry of the units the
// walk reaches, on both modules, has a caption.
TEST(korda42vt_field_edits, every_entry_a_file_sets_has_its_caption)
{
    expect_named<korda42vt>();
    expect_named<korda42vtm>();
}

} // namespace field_edits_test
} // namespace k42vt_test
