// Every record of the КОРДА-77 model's own validation, made by a small document, walked through the
// editor window as the validation list does on a double click.
#include "channel.hpp"
#include "family42/analog_input.hpp"
#include "kit/navigate_walk.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace k77_test {
namespace navigate_test {

namespace {

using A = family42::analog_input_definition;
using L = family42::limit_definition;
using family42::analog_type;
using step = navigate_walk::step<korda77>;

// A new configuration: two own boards of contact inputs (ids 0-23); module 9 in bus position №0
// gives current inputs 48-55, module 7 current inputs 48-51 and thermocouples 52-55; outputs are
// keyed 72 and on: W01 97, the output of index 40 (W16) 112.
constexpr int w16 = 112;

// The modification is changed in a copy and handed back through set_mod; a change to the copy
// alone would not reach the document.
void bus(korda77& d, unsigned module)
{
    modif m = d.mod();
    m.set_ext_inp(0, module);
    d.set_mod(m);
}

// Analog input `id` of a bus board, enabled.
analog_input& analog(korda77& d, unsigned module, int id)
{
    // The board has to be fitted first, since the cast below is unchecked and holds only when bus
    // position 0 carries analog inputs. The position is board 4 of the inputs and begins at id 48,
    // so id 50 is its element 2.
    bus(d, module);
    auto& a = static_cast<analog_input&>(d.inps()[4][unsigned(id - 48)]);
    a.set_enabled(true);
    return a;
}

// Always fits module 9, so it suits current inputs only. Fitting the same module again keeps what
// the inputs already hold, which lets a step set several points in turn.
void set_point(korda77& d, int id, unsigned kind, float value)
{
    analog(d, 9, id).set_lim(kind, limit(true, value));
}

output& w16_output(korda77& d)
{
    return d.outs()[40];
}

// Trigger 0 is the on formula and 1 the off formula, shown on the page as formula1 and formula2.
// The text is parsed just as it is written in the steps.
void fml(korda77& d, unsigned trigger, wchar_t const* text, unsigned type = formula_type_definition::a)
{
    w16_output(d).set_fml(parse_out_formula(text, formula_type(type)), trigger);
}

// The output is first switched to an algorithm for this trigger. The text is then set in a copy of
// the algorithm, which the output gets back by set_alg.
void algo(korda77& d, unsigned trigger, wchar_t const* text)
{
    output& o = w16_output(d);
    o.set_algo(true, trigger);
    out_algo a = o.alg(trigger);
    a.set_str(text);
    o.set_alg(a, trigger);
}

// A discrete output has an off formula as well. The on formula is filled with both brackets here,
// so the record a step looks for comes from trigger 1.
void discrete_w16(korda77& d)
{
    w16_output(d).set_type(out_type(out_type_definition::discrete));
    fml(d, 0, L"(в1) или (в2)");
}

// Changes the fourth timer, which the records name as item 3. The channel is an id counted from 0:
// 39 is reported as «Вход 40».
family77::timer& timer_on(korda77& d, unsigned chnum)
{
    family77::timer& t = d.timers()[3];
    t.set_enabled(true);
    t.set_chnum(chnum);
    return t;
}

// Lets a step change only the general settings: navigate_walk::with_general turns f into a change
// of the whole document.
template <class F>
std::function<void(korda77&)> general_change(F f)
{
    return navigate_walk::with_general<korda77>(f);
}

// Each row gives a name, the change that causes the fault in a new document, a piece of the
// record's text, and the page, item and field the record must lead to. An empty page means that
// the record leads nowhere. The names are also keys: the browser document below picks its rows by
// them.
std::vector<step> steps()
{
    return {
        // The modification page leads to no field.
        {"outputs beyond 45",
         [](korda77& d) {
             // Own modules 3, 3 and 3 with one bus module 4 make 55 outputs, past the 45 allowed.
             // Index 0 is left out because the case always has that module.
             modif m = d.mod();
             for (unsigned i = 1; i < 4; ++i)
                 m.set_int_out(i, 3);
             m.set_ext_out(0, 4);
             d.set_mod(m);
         },
         L"Общее число выходов", ""},
        {"an overlapping bus board",
         [](korda77& d) {
             modif m = d.mod();
             m.set_ext_inp(1, 1);
             d.set_mod(m);
         },
         L"Модуль 12 двухпозиционных входов не может стоять", ""},

        {"network number", general_change([](general& g) {
             // The parameters are changed in a copy and put back, so the rest of the network
             // settings stay as they were and the address 0 is the only fault.
             protocol::params p = g.net_params();
             p.set_addr(0);
             g.set_net_params(p);
         }),
         L"Значение сетевого номера", "general", navigate_walk::any_item, L"net_number"},
        {"contrast", general_change([](general& g) { g.set_light_level(3); }), L"Значение контрастности", "general",
         navigate_walk::any_item, L"light_level"},
        {"brightness", general_change([](general& g) { g.set_light_value(256); }), L"Значение яркости", "general",
         navigate_walk::any_item, L"light_value"},
        {"backlight time", general_change([](general& g) { g.set_light_delay(1300); }), L"Время отключения подсветки",
         "general", navigate_walk::any_item, L"light_delay"},

        {"scale bounds crossed", [](korda77& d) { analog(d, 9, 50).set_sc(scale(10.f, 5.f)); },
         L"Нижний предел шкалы должен быть меньше верхнего", "inputs", 50, L"low"},
        {"too many digits low", [](korda77& d) { analog(d, 9, 50).set_sc(scale(-123456.f, 5.f)); },
         L"Значение нижнего предела шкалы", "inputs", 50, L"low"},
        {"too many digits high", [](korda77& d) { analog(d, 9, 50).set_sc(scale(0.f, 123456.f)); },
         L"Значение верхнего предела шкалы", "inputs", 50, L"high"},
        {"equal bounds", [](korda77& d) { analog(d, 9, 50).set_sc(scale(5.f, 5.f)); },
         L"Нижний предел шкалы не должен совпадать", "inputs", 50, L"low"},
        {"set point L outside the scale", [](korda77& d) { set_point(d, 50, L::L, 500.f); }, L"Уставка L 500", "inputs",
         50, L"limit=L"},
        {"set point H outside the scale", [](korda77& d) { set_point(d, 50, L::H, 500.f); }, L"Уставка H 500", "inputs",
         50, L"limit=H"},
        {"set point LL outside the scale", [](korda77& d) { set_point(d, 50, L::LL, -5.f); }, L"Уставка LL -5",
         "inputs", 50, L"limit=LL"},
        {"set point HH not above H",
         [](korda77& d) {
             // Both points lie within the scale, so the only fault left is their order, HH 40
             // below H 50. The second call must not lose the point set by the first.
             set_point(d, 50, L::H, 50.f);
             set_point(d, 50, L::HH, 40.f);
         },
         L"Уставка HH должна быть больше уставки H", "inputs", 50, L"limit=HH"},
        {"coefficient m", [](korda77& d) { analog(d, 9, 50).set_m(120); }, L"Поправочный коэффициент m", "inputs", 50,
         L"m"},
        {"coefficient n", [](korda77& d) { analog(d, 9, 50).set_n(-120); }, L"Поправочный коэффициент n", "inputs", 50,
         L"n"},
        {"a unit of measurement beyond the table", [](korda77& d) { analog(d, 9, 50).set_eu(99); },
         L"Недопустимая единица измерения", "inputs", 50, L"eu"},
        {"below absolute zero", [](korda77& d) { analog(d, 7, 52).set_sc(scale(-300.f, 100.f)); },
         L"Значение нижнего предела шкалы должно быть больше -273,15", "inputs", 52, L"low"},
        {"low bound beyond the grading", [](korda77& d) { analog(d, 7, 52).set_sc(scale(-250.f, 100.f)); },
         L"Нижний предел шкалы должен быть в пределах градуировки", "inputs", 52, L"low"},
        {"high bound beyond the grading", [](korda77& d) { analog(d, 7, 52).set_sc(scale(0.f, 5000.f)); },
         L"Верхний предел шкалы должен быть в пределах градуировки", "inputs", 52, L"high"},
        {"a second motor-hours counter",
         [](korda77& d) {
             // A contact board has 12 inputs, so element 4 of board 1 is id 12 + 4 = 16. The
             // record names the later of the two counters, not the first one found.
             static_cast<discrete_input&>(d.inps()[0][2]).set_moto(true);
             static_cast<discrete_input&>(d.inps()[1][4]).set_moto(true);
         },
         L"Счетчик моточасов уже задан", "inputs", 16, L"moto"},
        {"a second motor-hours counter on a current input that emulates a contact",
         [](korda77& d) {
             // Input 50 takes over a contact object that holds the counter. It comes after id 2,
             // so it is again the second counter that is named, this time on the analog input.
             static_cast<discrete_input&>(d.inps()[0][2]).set_moto(true);
             auto dsc = std::make_unique<discrete_input>();
             dsc->set_moto(true);
             analog(d, 9, 50).set_dsc(std::move(dsc));
         },
         L"Счетчик моточасов уже задан", "inputs", 50, L"moto"},

        {"a bracket not given", [](korda77& d) { fml(d, 0, L"(Вход 01)"); }, L"Формула включения: Скобка 2 не задана",
         "outputs", w16, L"formula1"},
        {"an off bracket not given",
         [](korda77& d) {
             // The output must be made discrete before the off formula is set, and the on formula
             // that discrete_w16 gives stays valid.
             discrete_w16(d);
             fml(d, 1, L"(Вход 01)");
         },
         L"Формула отключения: Скобка 2 не задана", "outputs", w16, L"formula2"},
        {"an input that does not exist", [](korda77& d) { fml(d, 0, L"(Вход 40) или (Вход 01)"); },
         L"Скобка 1: Вход 40 не существует", "outputs", w16, L"formula1"},
        {"a disabled input",
         [](korda77& d) {
             // The board is fitted but its inputs are left disabled, so Вход 50 exists and is
             // refused as off. In the row above no board carries Вход 40, which gives the other
             // text.
             bus(d, 9);
             fml(d, 0, L"(Вход 01) или (Вход 50)");
         },
         L"Скобка 2: Вход 50 отключен", "outputs", w16, L"formula1"},
        {"a set point that is off",
         [](korda77& d) {
             // Enabling id 50 sets no points. The arrow ↑ asks for H or HH of «Вход 51», and both
             // are off.
             analog(d, 9, 50);
             fml(d, 0, L"(Вход 51↑) или (Вход 01)");
         },
         L"Скобка 1: Вход 51 Уставка H или HH отключена", "outputs", w16, L"formula1"},
        {"an analog input without a set point",
         [](korda77& d) {
             // An analog input named without an arrow needs some set point to be compared with,
             // and this one has none.
             analog(d, 9, 50);
             fml(d, 0, L"(Вход 01) или (Вход 51)");
         },
         L"Скобка 2: Вход 51 без уставки", "outputs", w16, L"formula1"},
        {"a type for another kind", [](korda77& d) { fml(d, 0, L"(в1) или (в2)", formula_type_definition::e); },
         L"Формула включения: тип", "outputs", w16, L"formula1"},
        {"a signal output's type on trigger 2",
         [](korda77& d) {
             // Type d belongs to a signal output, so the discrete output's off formula may not
             // have it, though the text itself parses.
             discrete_w16(d);
             fml(d, 1, L"(в1) л (в2)", formula_type_definition::d);
         },
         L"Формула отключения: тип", "outputs", w16, L"formula2"},
        {"a disabled timer in trigger 2",
         [](korda77& d) {
             // The timers of a new document are disabled, so naming one is enough to cause the
             // record.
             discrete_w16(d);
             fml(d, 1, L"(Таймер 1) или (Вход 01)");
         },
         L"Скобка 1: Таймер 1 отключен", "outputs", w16, L"formula2"},
        {"a block beyond the count",
         [](korda77& d) {
             // A discrete output has 18 blocks, so Алг 20 is set by the text but does not exist
             // for it. The off formula gets both brackets to keep it free of records.
             discrete_w16(d);
             algo(d, 0, L"Алг 20(Вход 01 и 0); Алг РЕЗ(Алг 20 или Алг 1)");
             fml(d, 1, L"(в1) или (в2)");
         },
         L"Алгоблок Алг 20: не существует", "outputs", w16, L"formula1"},
        {"an algorithm's set point that is off",
         [](korda77& d) {
             // The same set point rules apply within an algorithm, but the record names the block,
             // and it leads to the formula field of the trigger the algorithm replaces.
             analog(d, 9, 50);
             algo(d, 0, L"Алг РЕЗ(Вход 51↓ или Вход 01)");
         },
         L"Алгоблок Алг РЕЗ: Вход 51 Уставка L или LL отключена", "outputs", w16, L"formula1"},
        {"an algorithm's analog input without a set point",
         [](korda77& d) {
             analog(d, 9, 50);
             algo(d, 0, L"Алг РЕЗ(Вход 51 или Вход 01)");
         },
         L"Алгоблок Алг РЕЗ: Вход 51 без уставки", "outputs", w16, L"formula1"},
        {"an off algorithm's disabled output",
         [](korda77& d) {
             // The algorithm stands on trigger 1, so the record must lead to formula2. W20 is
             // disabled in a new document.
             discrete_w16(d);
             algo(d, 1, L"Алг РЕЗ(Выход W20 или Вход 01)");
         },
         L"Алгоблок Алг РЕЗ: Выход W20 отключен", "outputs", w16, L"formula2"},

        {"a timer's channel that does not exist", [](korda77& d) { timer_on(d, 39); }, L"Вход 40 не существует",
         "timers", 3, L"chnum"},
        {"a timer's disabled channel",
         [](korda77& d) {
             bus(d, 9);
             timer_on(d, 49);
         },
         L"Вход 50 отключен", "timers", 3, L"chnum"},
        {"a timer's set point that is off",
         [](korda77& d) {
             // The input is enabled, so only its set point is at fault. A timer names one exact
             // point, and its record therefore speaks of H alone where a formula's speaks of H or
             // HH.
             analog(d, 9, 50);
             timer_on(d, 50).set_chlim(family42::limit_kind(L::H));
         },
         L"Вход 51 Уставка H отключена", "timers", 3, L"chnum"},
    };
}

// The walk runs in parts of a few steps each.
class korda77_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

// Every record of the module's validation leads to the field it names, on the unit's page.
TEST_P(korda77_navigate, every_record_leads_to_its_field)
{
    // The factory gives a new document, so that no step sees the faults of another.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77(); });
}

// The parts are cut from the same steps() list that the test walks, so a row added there is walked
// without any change here.
INSTANTIATE_TEST_SUITE_P(page, korda77_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77>(steps())),
                         navigate_walk::part_name);

// The document of the browser walk: the records of these rows on every page at once, saved as the
// module saves it.
TEST(navigate, the_browser_walk_s_document_is_the_reviewed_one)
{
    // Rows are picked that can stand together in one document: no change undoes another, though
    // three of them touch input 50.
    char const* const rows[] = {"brightness",
                                "scale bounds crossed",
                                "set point L outside the scale",
                                "coefficient m",
                                "a second motor-hours counter",
                                "a bracket not given",
                                "a timer's channel that does not exist"};
    korda77 d;
    // The changes run in the order of steps(), not of the names above. The names are compared as
    // strings, since two literals with equal text may have different addresses.
    for (step const& s : steps())
        if (std::find_if(std::begin(rows), std::end(rows), [&](char const* w) { return std::string(w) == s.what; })
            != std::end(rows))
            s.make(d);
    // Both files are opened as binary, so line ends are compared and written as they are. A file
    // that cannot be read gives an empty text and fails the comparison.
    std::string const path = std::string(K77_REPORTS_DIR) + "/faults.oxf";
    std::ifstream in(path, std::ios::binary);
    std::string const reviewed{std::istreambuf_iterator<char>(in), {}};
    std::string const text = document(d);
    // On a difference the new text goes to a file beside the stored one, which is left untouched,
    // so that the two can be compared by hand.
    if (text != reviewed) {
        ADD_FAILURE() << "faults.oxf differs from the reviewed file";
        std::ofstream(path + ".new", std::ios::binary) << text;
    }
    // One record for each row.
    EXPECT_EQ(records(d).size(), std::size(rows));
}

} // namespace

} // namespace navigate_test
} // namespace k77_test
