// Every record of the КОРДА-77.НФ model's own validation walked through the editor window as the
// validation list does on a double click: the page, the output and the field it names.
#include "kit/navigate_walk.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace navigate_test {

namespace {

using step = navigate_walk::step<korda77nf>;
using ost = ::korda77nf::out_single_term_definition;
using wm = ::korda77nf::work_mode_definition;

// Output n enabled; inputs 1-6 enabled, the others not.
output& valve(korda77nf& d, unsigned n)
{
    // The array counts inputs from 0 while an output names them from 1, so indexes 0 to 5 are the
    // inputs 1 to 6. A case gets its inactive input by naming 7 or above; calling this again for a
    // second output just repeats the same enabling.
    for (unsigned i = 0; i < 6; ++i)
        d.inps()[i].set_enabled(true);
    // The reference points into the device, so what a case sets through it is set in the document
    // itself.
    output& o = d.outs()[n];
    o.set_enabled(true);
    return o;
}

// Turns an edit of one output into the setup function a step takes. The index and the edit are
// captured by value because the function runs later, on a device that does not exist yet when the
// list is built.
template <class F>
std::function<void(korda77nf&)> on_valve(unsigned n, F f)
{
    return [n, f](korda77nf& d) { f(valve(d, n)); };
}

// Each step holds a name, the setup that provokes the record, wording from the record, the page,
// the item and the field. The item is the output's index from 0, or any_item for the general page,
// which has no list.
std::vector<step> steps()
{
    return {
        {"a local open input", on_valve(0, [](output& o) { o.set_local_open(9); }), L"Режим местный->Открыть клапан",
         "outputs", 0, L"local_open"},
        {"a local close input", on_valve(1, [](output& o) { o.set_local_close(12); }), L"Режим местный->Закрыть клапан",
         "outputs", 1, L"local_close"},
        {"a stop input of an electric valve",
         [](korda77nf& d) {
             // A new device has a valve type whose stop field is greyed, so this case switches to
             // the electric one. It has 12 inputs, which puts 40 past the last.
             d.set_mod(modif_of(version::v1_9, 1, 0, true));
             valve(d, 2).set_local_stop(40);
         },
         L"Режим местный->Стоп", "outputs", 2, L"local_stop"},
        {"an opening switch of a disabled input",
         on_valve(3,
                  [](output& o) {
                      // Only the opening switch is at fault: input 8 is disabled, while 2 is
                      // enabled and differs from it, so the pair is complete.
                      o.set_term_open(8);
                      o.set_term_close(2);
                  }),
         L"Концевик открытия: неактивный вход", "outputs", 3, L"term_open"},
        {"a closing switch of a disabled input",
         on_valve(4,
                  [](output& o) {
                      // The mirror of the case before, with the good input on the opening switch.
                      o.set_term_open(1);
                      o.set_term_close(8);
                  }),
         L"Концевик закрытия: неактивный вход", "outputs", 4, L"term_close"},
        {"a control channel",
         on_valve(5,
                  [](output& o) {
                      // The single channel flag comes with the channel because auto_chan is the
                      // field in use only under it.
                      o.set_auto_single_chan(true);
                      o.set_auto_chan(10);
                  }),
         L"Режим автоматический->Канал управления", "outputs", 5, L"auto_chan"},
        {"an automatic open input", on_valve(0, [](output& o) { o.set_auto_open(7); }),
         L"Режим автоматический->Открыть клапан", "outputs", 0, L"auto_open"},
        {"an automatic close input", on_valve(0, [](output& o) { o.set_auto_close(7); }),
         L"Режим автоматический->Закрыть клапан", "outputs", 0, L"auto_close"},
        {"an alarm input", on_valve(1, [](output& o) { o.set_error(11); }), L"Авария: неактивный вход", "outputs", 1,
         L"error"},
        {"switches equal",
         on_valve(2,
                  [](output& o) {
                      // Input 3 is enabled, so the one thing wrong is that both switches name it.
                      // The record leads to the opening switch.
                      o.set_term_open(3);
                      o.set_term_close(3);
                  }),
         L"Концевики открытия и закрытия совпадают", "outputs", 2, L"term_open"},
        {"one switch of two", on_valve(3, [](output& o) { o.set_term_close(3); }),
         L"Концевики открытия и закрытия должны быть", "outputs", 3, L"term_open"},
        {"a squeeze switch without its alarm",
         on_valve(4,
                  [](output& o) {
                      // The switches are a valid pair, so the record is about the alarm input left
                      // unset, and it leads to that field and not to the squeeze box.
                      o.set_term_open(1);
                      o.set_term_close(2);
                      o.set_squeez_open(true);
                  }),
         L"Для Концевика с дожатием", "outputs", 4, L"error"},
        {"a single opening switch unset", on_valve(5, [](output& o) { o.set_single_term(ost::opened); }),
         L"Концевик открытия не задан", "outputs", 5, L"term_open"},
        {"a single closing switch unset", on_valve(0, [](output& o) { o.set_single_term(ost::closed); }),
         L"Концевик закрытия не задан", "outputs", 0, L"term_close"},
        {"an opening switch used twice",
         [](korda77nf& d) {
             // Both outputs open on input 1 but close on different ones, 2 for index 1 and 5 for
             // index 4. The clash is reported at the later output, index 4.
             for (unsigned n : {1u, 4u}) {
                 valve(d, n).set_term_open(1);
                 valve(d, n).set_term_close(n + 1);
             }
         },
         L"Концевик открытия уже используется", "outputs", 4, L"term_open"},
        {"a closing switch used twice",
         [](korda77nf& d) {
             // The opening switches 1 and 3 differ, so only the shared closing input 2 clashes,
             // again reported at the later output.
             valve(d, 0).set_term_open(1);
             valve(d, 0).set_term_close(2);
             valve(d, 5).set_term_open(3);
             valve(d, 5).set_term_close(2);
         },
         L"Концевик закрытия уже используется", "outputs", 5, L"term_close"},
        {"a network number of 0", navigate_walk::with_general<korda77nf>([](general& g) {
             // The port parameters are a copy, so the changed address has to be put back into the
             // settings.
             protocol::params p = g.net_params();
             p.set_addr(0);
             g.set_net_params(p);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"a sound time of 256", navigate_walk::with_general<korda77nf>([](general& g) { g.set_sound_time(256); }),
         L"Значение \"Продолжительность, с\"", "general", navigate_walk::any_item, L"sound_time"},
        {"a mode channel past the inputs",
         navigate_walk::with_general<korda77nf>([](general& g) { g.set_mode_chan(wm::automatic, 13); }),
         L"Режим Автоматический->Включение", "general", navigate_walk::any_item, L"chan_auto"},
    };
}

class nf_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(nf_navigate, every_record_leads_to_its_field)
{
    // The whole list goes in together with the part to walk, and the last argument builds a new
    // device on request, so no step needs to inherit the edits of another.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77nf(); });
}

// The parts are worked out here from one call of steps() and walked in the test body from another,
// so steps() must return the same list in the same order on each call.
INSTANTIATE_TEST_SUITE_P(page, nf_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77nf>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace nf_test
