/*
 * Drives the inputs page through a hosted view and checks it against the controller model in both
 * directions: what an input makes the page show, grey or hide, and what the fields write back.
 * Items are keyed by channel number, 16 to a module for the modules fitted here, so 44 is input 12
 * of module 2. Edits wait in the fields until another item is selected, so tests move to a
 * neighbour before they read p.dev. Several tests first change the board of module 0, because the
 * one in the rich configuration fixes the kind of its inputs.
 */
#include "editors/panel_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pages/inputs_editor.hpp"
#include "family53/pulse_input.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

namespace k53_test {
namespace inputs_page_test {

namespace {

using A = analog_input_definition;
using record = unit::validator::record;

// Expected literals pass through unit::korstr before they are compared with stored names, so that
// a conversion made there is not taken for a failed edit.
std::wstring kor(const std::wstring& s)
{
    return unit::korstr(s);
}

// The rich configuration's inputs page: module 0 (board 8) holds analog inputs 0-6 (0 current,
// 1 current used as discrete, 5 thermocouple), module 1 pulse inputs 16-23, module 2 discrete
// inputs 32-47.
struct inputs_page {
    // The page edits dev in place. Whatever was passed in has been copied or moved, so results
    // have to be read from p.dev.
    explicit inputs_page(korda53_2ln d = rich_config()) : dev(std::move(d))
    {
        host = page_host::make<inputs_editor>(dev, "inputs");
    }
    inputs_editor& page() const { return host->as<inputs_editor>(); }
    hl::element named(const std::string& name) const { return host->named(name); }
    // Names such as filter and filter_time occur in both the analog and the pulse block, so the
    // block's name has to narrow the search.
    hl::element in(const std::string& block, const std::string& name) const
    {
        return host->field("[name='" + block + "'] [name='" + name + "']");
    }
    input& model(unsigned module, unsigned i) { return dev.inps()[module][i]; }
    template <class T>
    T& model_as(unsigned module, unsigned i)
    {
        // The cast is to a reference, so an input of another class throws std::bad_cast here
        // instead of giving a null pointer to work on.
        return dynamic_cast<T&>(model(module, i));
    }

    // The model must outlive the page built on it; members are destroyed in reverse order, so host
    // has to stay below dev.
    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

TEST(inputs_page, the_tree_holds_a_group_per_fitted_module_with_its_inputs_and_activity_marks)
{
    // With every input of module 2 disabled, its caption has to lose the activity mark while the
    // caption of module 0 keeps its own.
    korda53_2ln d = rich_config();
    for (unsigned i = 0; i < d.inps()[2].size(); ++i)
        d.inps()[2][i].set_enabled(false);
    inputs_page p(std::move(d));
    const hl::element nav = p.host->field(".nav");
    std::vector<std::wstring> groups;
    for (unsigned i = 0; i < nav.children_count(); ++i)
        groups.push_back(nav.child(i).child(0).text());
    // Modules without inputs get no group, so the expected captions are gathered from the modules
    // that have some, in module order.
    std::vector<std::wstring> expected;
    for (unsigned m = 0; m < p.dev.inps().size(); ++m)
        if (p.dev.inps()[m].size() > 0)
            expected.push_back(p.dev.inps()[m].descr(p.dev.mod()));
    EXPECT_EQ(groups, expected);
    ASSERT_EQ(nav.child(0).find_all("option").size(), p.dev.inps()[0].size());

    // Each input shows its name and its kind; the group caption is marked while one is active.
    const struct {
        // Keys count 16 to a module: 55 = 3 * 16 + 7 is the eighth input of the fourth module,
        // which the page writes as 04.08.
        int key;
        std::wstring text;
        bool active;
    } rows[] = {
        {0, L"Вход 01.01 Т, ТА", true}, {1, L"Вход 01.02 ТД", true},  {5, L"Вход 01.06 П", true},
        {18, L"Вход 02.03 И", true},    {44, L"Вход 03.13 Д", false}, {55, L"Вход 04.08 Д", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ASSERT_TRUE(p.host->option(r.key));
        EXPECT_EQ(p.host->option(r.key).text(), r.text);
        EXPECT_EQ(p.host->option(r.key).has_attribute("active"), r.active);
    }
    EXPECT_TRUE(nav.child(0).child(0).has_attribute("active"));
    EXPECT_FALSE(nav.child(2).child(0).has_attribute("active"));
}

TEST(inputs_page, unchecking_the_last_active_input_of_a_module_clears_its_marks_and_fields)
{
    korda53_2ln d = rich_config();
    // Input 12, key 44, is the only one left active, so a single click takes the whole module from
    // active to inactive.
    for (unsigned i = 0; i < d.inps()[2].size(); ++i)
        d.inps()[2][i].set_enabled(i == 12);
    inputs_page p(std::move(d));
    p.host->select(44);
    const hl::element group = p.host->option(44).parent();
    const hl::element group_caption = group.child(0);
    // The group of the shown input is open, and only open.
    EXPECT_TRUE(group.get_state(hl::STATE_EXPANDED));
    EXPECT_FALSE(group.get_state(hl::STATE_COLLAPSED));
    ASSERT_TRUE(group_caption.has_attribute("active"));
    // The marks follow the box at once, before the input is stored. The box is clicked three times
    // in all and ends unticked, and the move to 45 is what brings that into the model.
    p.host->click("enabled");
    EXPECT_FALSE(p.host->option(44).has_attribute("active"));
    EXPECT_FALSE(group_caption.has_attribute("active"));
    for (const char* name : {"common", "discr"})
        EXPECT_TRUE(page_host::disabled(p.named(name))) << name;
    EXPECT_TRUE(page_host::disabled(p.host->field(".editor > .columns")));
    EXPECT_FALSE(page_host::disabled(p.named("unit")));
    p.host->click("enabled");
    EXPECT_TRUE(group_caption.has_attribute("active"));
    EXPECT_FALSE(page_host::disabled(p.named("common")));
    p.host->click("enabled");
    p.host->select(45);
    EXPECT_FALSE(p.model(2, 12).is_enabled());
}

TEST(inputs_page, each_kind_of_input_shows_its_own_block_and_kind)
{
    inputs_page p;
    const struct {
        int key;
        bool discr, analog, pulse;
        int type;
        bool type_disabled;
    } rows[] = {
        {0, false, true, false, A::cur, true}, // fixed current input
        {1, true, false, false, A::cur, true}, // current input working as discrete
        {5, false, true, false, A::tp, true},  // fixed thermocouple
        {18, false, false, true, 5, true},     // pulse
        {44, true, false, false, -1, true},    // discrete
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // One page serves all the rows, so each step also checks that the block of the kind shown
        // before is hidden again.
        p.host->select(r.key);
        EXPECT_EQ(p.page().current_key(), hl::value(r.key));
        EXPECT_EQ(page_host::shown(p.named("discr")), r.discr);
        EXPECT_EQ(page_host::shown(p.named("analog")), r.analog);
        EXPECT_EQ(page_host::shown(p.named("pulse")), r.pulse);
        EXPECT_FALSE(page_host::shown(p.named("modbus")));
        EXPECT_EQ(int_value(p.named("type"), -2), r.type);
        EXPECT_EQ(page_host::disabled(p.named("type")), r.type_disabled);
        // The key splits back into module and place: 18 / 16 = 1 and 18 % 16 = 2.
        EXPECT_EQ(p.host->field(".caption").text(), p.dev.inps()[unsigned(r.key) / 16][unsigned(r.key) % 16].name());
    }
}

TEST(inputs_page, an_edited_analog_input_reaches_the_model_when_another_input_is_selected)
{
    inputs_page p;
    p.host->select(5);
    p.host->type("pos", L"Печь 2");
    p.host->choose(p.in("analog", "calibr"), int(tp_calibr_definition::J));
    p.host->choose(p.in("analog", "adc"), 2);
    // Numbers are typed with a decimal comma, so -12,5 has to arrive as -12.5 and not be cut at
    // the comma.
    p.host->type(p.in("analog", "low"), L"-12,5");
    p.host->type(p.in("analog", "high"), L"900");
    // The four limit boxes share one name, and so do their values, so they are told apart by
    // position. Index 2 is the limit H that is read from the model below.
    const auto boxes = p.host->root().find_all("[name='analog'] [name='limits'] [name='lim_butt']");
    const auto values = p.host->root().find_all("[name='analog'] [name='limits'] [name='lim']");
    ASSERT_EQ(boxes.size(), 4u);
    ASSERT_EQ(values.size(), 4u);
    p.host->click(boxes[2]);
    p.host->type(values[2], L"850");
    // The boxes toggle from what the input holds: the filter starts off, and this click opens its
    // time field, while hysteresis starts on and is switched off.
    p.host->click(p.in("analog", "filter"));
    p.host->type(p.in("analog", "filter_time"), L"7");
    p.host->click(p.in("analog", "hyster"));
    EXPECT_TRUE(p.page().is_modified());
    p.host->select(0);

    const auto& tc = p.model_as<analog_input>(0, 5);
    EXPECT_EQ(tc.posit(), kor(L"Печь 2"));
    EXPECT_EQ(tc.tp_calibr().value(), tp_calibr_definition::J);
    EXPECT_EQ(tc.adc(), 2u);
    EXPECT_FLOAT_EQ(tc.sc().low(), -12.5f);
    EXPECT_FLOAT_EQ(tc.sc().high(), 900.f);
    EXPECT_TRUE(tc.lim(limit_definition::H).is_enabled());
    EXPECT_FLOAT_EQ(tc.lim(limit_definition::H).value(), 850.f);
    EXPECT_EQ(tc.filter(), 7u);
    EXPECT_FALSE(tc.hyster());
    // What the page did not touch stays.
    EXPECT_EQ(tc.m(), -12);
    EXPECT_EQ(tc.n(), 33);
    EXPECT_TRUE(tc.is_arch());
    EXPECT_EQ(tc.led(), 3u);
    EXPECT_EQ(p.host->option(5).text(), L"Вход 01.06 П");
}

TEST(inputs_page, reading_an_input_back_unchanged_gives_the_model_input)
{
    inputs_page p;
    for (int key : {0, 1, 5, 18, 44}) {
        SCOPED_TRACE(key);
        p.host->select(key);
        EXPECT_FALSE(p.page().is_modified());
        // read_input builds an input from the fields without storing it. Comparing it with the
        // channel's own input shows whether a value is lost or rounded on its way through the
        // page, for one input of each kind.
        const auto built = p.page().read_input();
        ASSERT_TRUE(built);
        EXPECT_TRUE(*built == *channel(key).inp(p.dev));
    }
}

TEST(inputs_page, the_filter_box_shows_the_time_and_reads_back_zero_when_unchecked)
{
    inputs_page p;
    // Zero means no filter, but the time field still shows 1, so filters 0 and 1 look alike there
    // and the box alone tells them apart. The model is changed after the page was built, hence the
    // refresh before selecting.
    p.model_as<analog_input>(0, 3).set_filter(0);
    p.model_as<analog_input>(0, 4).set_filter(1);
    p.page().refresh();
    p.host->select(3);
    EXPECT_FALSE(is_checked(p.in("analog", "filter")));
    EXPECT_EQ(int_value(p.in("analog", "filter_time"), 0), 1);
    EXPECT_TRUE(page_host::disabled(p.in("analog", "filter_time")));
    // Ticking the box takes the shown 1 as it stands, so the input gets filter 1 with nothing
    // typed.
    p.host->click(p.in("analog", "filter"));
    EXPECT_FALSE(page_host::disabled(p.in("analog", "filter_time")));
    p.host->select(4);
    EXPECT_EQ(p.model_as<analog_input>(0, 3).filter(), 1u);
    EXPECT_TRUE(is_checked(p.in("analog", "filter")));
    EXPECT_EQ(int_value(p.in("analog", "filter_time"), 0), 1);
}

TEST(inputs_page, a_current_input_used_as_discrete_takes_the_common_settings_into_its_discrete_part)
{
    korda53_2ln d = rich_config();
    // On the board of the rich configuration the kind list is disabled; cur9n opens it, which the
    // rest of this test depends on. The change is made on a copy of the modification and takes
    // effect through set_mod.
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::cur9n);
    d.set_mod(m);
    inputs_page p(std::move(d));
    p.host->select(2);
    ASSERT_FALSE(page_host::disabled(p.named("type")));
    // While a current input works as discrete its kind is locked, and the discrete block takes the
    // place of the analog one.
    p.host->click("dsc");
    EXPECT_TRUE(page_host::shown(p.named("discr")));
    EXPECT_FALSE(page_host::shown(p.named("analog")));
    EXPECT_TRUE(page_host::disabled(p.named("type")));
    p.host->type("pos", L"Клапан");
    p.host->choose("eu", 4);
    p.host->choose("delay_on", 2);
    p.host->view().user_value(p.in("discr", "nz"), hl::value(L"true"));
    p.host->type(p.in("discr", "limit_val"), L"ОТКР");
    p.host->select(3);

    // The name is one field on the page but is held twice in the model, by the analog input and by
    // its discrete part, so both copies have to be written and agree. The part can be absent, so
    // it is tested before it is used.
    const auto& a = p.model_as<analog_input>(0, 2);
    ASSERT_TRUE(a.dsc());
    EXPECT_EQ(a.dsc()->posit(), a.posit());
    EXPECT_EQ(a.posit(), kor(L"Клапан"));
    EXPECT_EQ(a.dsc()->eu(), 4u);
    EXPECT_EQ(a.dsc()->del_on(), 2u);
    EXPECT_TRUE(a.dsc()->is_nz());
    EXPECT_EQ(a.dsc()->limit_val(), kor(L"ОТКР"));
    EXPECT_EQ(p.host->option(2).text(), L"Вход 01.03 ТД");

    // Another kind disables the switch, and the discrete part goes.
    p.host->select(2);
    ASSERT_TRUE(is_checked(p.named("dsc")));
    // The order is forced: dsc must be unticked before the kind list opens, and choosing voltage
    // then disables dsc in turn. Once the input is left, it has no discrete part at all.
    p.host->click("dsc");
    EXPECT_FALSE(page_host::disabled(p.named("type")));
    p.host->choose("type", A::vlt);
    EXPECT_TRUE(page_host::disabled(p.named("dsc")));
    EXPECT_TRUE(page_host::shown(p.named("analog")));
    p.host->select(3);
    EXPECT_FALSE(p.model_as<analog_input>(0, 2).dsc());
    EXPECT_EQ(p.model_as<analog_input>(0, 2).type().value(), A::vlt);
}

TEST(inputs_page, the_kind_list_offers_what_the_board_takes)
{
    // cur9n takes voltage but no temperature sensors, and univ8 the other way round; current is
    // open on both.
    const struct {
        input_module_definition::value_type board;
        bool temperature, voltage;
    } rows[] = {
        {input_module_definition::cur9n, false, true},
        {input_module_definition::univ8, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.board));
        korda53_2ln d = rich_config();
        modif m = d.mod();
        m.set_int_inps(0, r.board);
        d.set_mod(m);
        inputs_page p(std::move(d));
        p.host->select(0);
        // A kind the board cannot take stays in the list as a disabled option, so the test reads
        // the attribute and does not look for a missing entry.
        const auto option_on = [&](int v) {
            return !p.host->field("[name='type'] option[value='" + std::to_string(v) + "']").has_attribute("disabled");
        };
        for (int v : {A::tp, A::tr3, A::tr4})
            EXPECT_EQ(option_on(v), r.temperature) << v;
        EXPECT_EQ(option_on(A::vlt), r.voltage);
        EXPECT_TRUE(option_on(A::cur));
        EXPECT_EQ(p.named("type").get_attribute("enabled"), L"true");
    }
}

TEST(inputs_page, the_analog_block_follows_kind_calibration_and_boxes)
{
    korda53_2ln d = rich_config();
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::cur9n);
    d.set_mod(m);
    inputs_page p(std::move(d));
    p.host->select(0);
    // This handle is reused after changes of range and kind, so it also relies on the page keeping
    // the element and merely showing, hiding or greying it.
    const hl::element oversize = p.in("analog", "oversize_set");
    EXPECT_TRUE(page_host::shown(oversize));
    EXPECT_FALSE(page_host::disabled(oversize));
    // The margins belong to the 4-20 mA range, so 0-20 mA greys them but leaves them visible,
    // while the change to voltage further down hides them.
    p.host->choose(p.in("analog", "calibr"), int(curr_calibr_definition::m0_20));
    EXPECT_TRUE(page_host::disabled(oversize));
    EXPECT_EQ(oversize.find_first("legend span").text(), L"мА");

    EXPECT_FALSE(page_host::disabled(p.in("analog", "square")));
    // Ticking square greys m; the change to a voltage input opens m again without a click on the
    // box.
    p.host->click(p.in("analog", "square"));
    EXPECT_TRUE(page_host::disabled(p.in("analog", "m")));
    p.host->choose("type", A::vlt);
    EXPECT_FALSE(page_host::shown(oversize));
    EXPECT_FALSE(page_host::disabled(p.in("analog", "m")));
    // Each kind has its own calibrations, so a change of kind refills the list and starts again at
    // entry 0. all() gives a half-open range, so the difference of its ends is the length of the
    // list.
    EXPECT_EQ(int_value(p.in("analog", "calibr"), -1), 0);
    const auto volts = volt_calibr_definition::all();
    EXPECT_EQ(options_of(p.in("analog", "calibr")).size(), std::size_t(volts.second - volts.first));
    EXPECT_EQ(p.host->option(0).text(), L"Вход 01.01 Н");

    EXPECT_TRUE(page_host::disabled(p.in("analog", "hyster_value")));
    p.host->click(p.in("analog", "hyster"));
    EXPECT_FALSE(page_host::disabled(p.in("analog", "hyster_value")));

    // The enable box turns the kind list at once.
    p.host->click("enabled");
    EXPECT_TRUE(page_host::disabled(p.named("type")));
    p.host->click("enabled");
    EXPECT_FALSE(page_host::disabled(p.named("type")));
}

TEST(inputs_page, common_fields_follow_the_alarm_box_and_keep_the_group_number_one_based)
{
    inputs_page p;
    p.model(0, 5).set_alarm_type(display_type_definition::trends);
    // The model counts groups from 0 and the page from 1: the stored 0 is shown as 1, and the 3
    // typed below is stored as 2.
    p.model(0, 5).set_alarm_num(0);
    p.page().refresh();
    p.host->select(5);
    EXPECT_EQ(int_value(p.named("alarm_num"), 0), 1);
    EXPECT_EQ(p.named("alarm_num").get_attribute("maxvalue"),
              std::to_wstring(display_type_definition::count(p.dev, display_type_definition::trends)));
    EXPECT_FALSE(page_host::disabled(p.named("alarm_num")));
    p.host->type("alarm_num", L"3");
    // The alarm box greys all four fields, while the display type none greys the number alone. A
    // greyed number is not lost: the page still shows 3, and 2 is written to the model.
    p.host->click("alarm");
    for (const char* name : {"self", "led", "alarm_type", "alarm_num"})
        EXPECT_TRUE(page_host::disabled(p.named(name))) << name;
    p.host->click("alarm");
    p.host->choose("alarm_type", display_type_definition::none);
    EXPECT_TRUE(page_host::disabled(p.named("alarm_num")));
    EXPECT_FALSE(page_host::disabled(p.named("led")));
    EXPECT_EQ(int_value(p.named("alarm_num"), 0), 3);
    p.host->select(0);
    EXPECT_EQ(p.model(0, 5).alarm_num(), 2u);
    EXPECT_EQ(p.model(0, 5).alarm_type().value(), display_type_definition::none);
}

// A group number past a lowered count is kept as it is and marked on the page, also when the
// field opens after an item whose field was greyed.
TEST(inputs_page, a_group_number_past_the_count_is_kept_and_marked)
{
    inputs_page p;
    // One trend group is left, so the field's maximum is 1 while the stored 2 is shown as 3.
    // Clamping it for display would change the input merely because it was looked at.
    p.dev.ifaces().trend_screens.resize(1);
    p.model(0, 5).set_alarm_type(display_type_definition::trends);
    p.model(0, 5).set_alarm_num(2);
    p.model(0, 4).set_alarm_type(display_type_definition::none);
    p.page().refresh();
    p.host->select(4);
    ASSERT_TRUE(page_host::disabled(p.named("alarm_num")));
    p.host->select(5);
    EXPECT_FALSE(page_host::disabled(p.named("alarm_num")));
    EXPECT_EQ(p.named("alarm_num").get_attribute("maxvalue"), L"1");
    EXPECT_EQ(int_value(p.named("alarm_num"), 0), 3);
    EXPECT_TRUE(p.named("alarm_num").has_attribute("invalid"));
    p.host->select(4);
    EXPECT_EQ(p.model(0, 5).alarm_num(), 2u);
    EXPECT_FALSE(p.named("alarm_num").has_attribute("invalid"));
}

TEST(inputs_page, unit_delay_and_statistics_lists_are_the_family_ones)
{
    inputs_page p;
    p.host->select(44);
    const auto units = options_of(p.named("eu"));
    ASSERT_EQ(units.size(), 22u);
    EXPECT_EQ(units[3], L"3=" + p.dev.gen().eu(3));
    // The delays in seconds, with the decimal comma of the pages.
    const auto on = options_of(p.named("delay_on"));
    ASSERT_EQ(on.size(), 4u);
    // The expected entries come from the configured delays. The stream writes a decimal point,
    // which is then replaced, so a delay of 0.3 at index 0 gives 0=0,3.
    for (unsigned i = 0; i < 4; ++i) {
        std::wostringstream s;
        s << i << L"=" << p.dev.gen().delays_on()[i].seconds();
        std::wstring want = s.str();
        std::replace(want.begin(), want.end(), L'.', L',');
        EXPECT_EQ(on[i], want);
    }
    EXPECT_EQ(on[0], L"0=0,3");
    p.host->select(5);
    const auto stats = options_of(p.host->field("[name='analog'] [name='stat']"));
    ASSERT_EQ(stats.size(), 5u);
    EXPECT_EQ(stats[4], L"4=Сумма, час");
}

// A unit or delay index past its list, as a stored file can hold, is shown as an empty entry of
// its own and read back unchanged, so showing the input neither changes it nor hides the error.
TEST(inputs_page, a_unit_or_delay_past_its_list_is_kept)
{
    inputs_page p;
    p.model(2, 12).set_eu(30);
    p.model(2, 12).set_del_on(6);
    p.host->select(44);
    EXPECT_FALSE(p.page().is_modified());
    const auto built = p.page().read_input();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->eu(), 30u);
    EXPECT_EQ(built->del_on(), 6u);
    EXPECT_EQ(options_of(p.named("eu")).back(), L"30=");
    // The extra entries belong to the input that needed them: at the next one the lists are back
    // to 22 units and 4 delays.
    p.host->select(45);
    EXPECT_EQ(options_of(p.named("eu")).size(), 22u);
    EXPECT_EQ(options_of(p.named("delay_on")).size(), 4u);
}

TEST(inputs_page, an_acknowledgement_button_disables_the_signalling_of_a_discrete_input)
{
    inputs_page p;
    p.host->select(44);
    EXPECT_TRUE(is_checked(p.in("discr", "moto")));
    EXPECT_EQ(p.host->text(p.in("discr", "nz")), L"true");
    // Choosing a button greys these fields without clearing them: is_moto is still true after the
    // input has been written, and going back to button 0 opens the field again.
    p.host->choose(p.in("discr", "butt"), 3);
    for (const char* name : {"alarm_field", "limit", "limit_val", "moto", "eu"})
        EXPECT_TRUE(page_host::disabled(p.named(name))) << name;
    p.host->choose(p.in("discr", "limit"), int(limit_definition::HH));
    p.host->select(0);
    const auto& d = p.model_as<discrete_input>(2, 12);
    EXPECT_EQ(d.butt(), 3u);
    EXPECT_TRUE(d.is_moto());
    EXPECT_EQ(d.posit(), kor(L"Мотор"));
    p.host->select(44);
    p.host->choose(p.in("discr", "butt"), 0);
    EXPECT_FALSE(page_host::disabled(p.named("moto")));
}

// A contact whose button greys its signalling, set point and motor-hours fields, and the contact part
// of a current input used as discrete, each holding what its greyed fields show: shown and left,
// both are as the document held them.
TEST(inputs_page, a_contact_keeps_what_its_greyed_fields_hold_when_shown_and_left)
{
    // Both arguments may be the same object. A plain contact is its own common part, while a
    // current input holds the common values itself and once more in its discrete part, so it is
    // filled by two calls that leave the two copies equal.
    const auto held = [](input& common, discrete_input& contact) {
        common.set_eu(7);
        common.set_alarm(true);
        common.set_self(true);
        common.set_led(3);
        common.set_alarm_type(display_type_definition::trends);
        common.set_alarm_num(2);
        contact.set_nz(true);
        contact.set_limit(limit_definition::HH);
        contact.set_limit_val(L"12,5");
        contact.set_moto(true);
    };
    const struct {
        const char* what;
        int key;
        std::function<void(korda53_2ln&)> set;
    } rows[] = {
        {"a contact with a button", 44,
         [&](korda53_2ln& d) {
             auto& c = dynamic_cast<discrete_input&>(d.inps()[2][12]);
             held(c, c);
             c.set_butt(5);
         }},
        {"the contact part of a current input", 1,
         [&](korda53_2ln& d) {
             auto& a = dynamic_cast<analog_input&>(d.inps()[0][1]);
             // A failed assertion returns from this lambda alone, which is enough to keep the
             // missing part from being dereferenced below.
             ASSERT_TRUE(a.dsc());
             held(a, *a.dsc());
             held(*a.dsc(), *a.dsc());
             a.dsc()->set_butt(8);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        korda53_2ln d = rich_config();
        r.set(d);
        // The document has to be taken before d is moved into the page. Comparing whole documents
        // also catches a change in fields this test did not set.
        const std::string before = sim::document(d);
        inputs_page p(std::move(d));
        p.host->select(r.key);
        EXPECT_TRUE(page_host::disabled(p.in("discr", "limit")));
        EXPECT_FALSE(p.page().is_modified());
        p.host->select(0);
        EXPECT_EQ(sim::document(p.dev), before);
    }
}

TEST(inputs_page, a_pulse_input_enables_its_total_and_filter_fields_by_their_boxes)
{
    korda53_2ln d = rich_config();
    auto& pulse = dynamic_cast<pulse_input&>(d.inps()[1][0]);
    pulse.set_total(false);
    pulse.set_filter(0);
    // A reference the reset list does not offer: a disabled output.
    d.outs()[1][0].set_enabled(true);
    d.outs()[1][3].set_enabled(false);
    // The reset reference is a channel number plus one, which keeps 0 from naming a channel. That
    // is why the caption is compared with channel(hidden - 1) and the option is looked up by
    // hidden itself.
    const int hidden = channel(d.outs()[1][3]).number() + 1;
    pulse.set_clear_chan(unsigned(hidden));
    inputs_page p(std::move(d));
    p.host->select(16);
    const hl::element lim = p.host->field("[name='special'] [name='lim']");
    const hl::element reset = p.in("pulse", "clear_chan");
    EXPECT_TRUE(page_host::disabled(lim));
    EXPECT_TRUE(page_host::disabled(reset));
    EXPECT_FALSE(is_checked(p.in("pulse", "filter")));
    EXPECT_EQ(int_value(p.in("pulse", "filter_time"), 0), 1);
    EXPECT_TRUE(page_host::disabled(p.in("pulse", "filter_time")));
    // The disabled output has no option to be selected, so the caption is the one place where the
    // user sees which channel is held.
    EXPECT_EQ(reset.find_first("caption").text(), channel(hidden - 1).global_name());
    EXPECT_FALSE(reset.find_first("option[value='" + std::to_string(hidden) + "']"));
    EXPECT_TRUE(reset.find_first("option[value='0']"));

    p.host->click(p.in("pulse", "total"));
    EXPECT_FALSE(page_host::disabled(lim));
    EXPECT_FALSE(page_host::disabled(reset));
    p.host->type(lim, L"250");
    p.host->type(p.in("pulse", "freq"), L"12,5");
    p.host->select(17);
    const auto& in = p.model_as<pulse_input>(1, 0);
    EXPECT_TRUE(in.is_total());
    EXPECT_EQ(in.lim(), 250u);
    EXPECT_FLOAT_EQ(in.freq(), 12.5f);
    // Opening the list by the total box and leaving the input must not drop a reference that no
    // option stands for.
    EXPECT_EQ(in.clear_chan(), unsigned(hidden));
    // The time field shows 1, but with its box unticked the filter is written as 0 and not as the
    // number shown.
    EXPECT_EQ(in.filter(), 0u);

    // Choosing a listed output replaces the kept reference.
    p.host->select(16);
    const int offered = channel(p.dev.outs()[1][0]).number() + 1;
    p.host->choose(reset, offered);
    p.host->select(17);
    EXPECT_EQ(p.model_as<pulse_input>(1, 0).clear_chan(), unsigned(offered));
}

TEST(inputs_page, modbus_inputs_show_their_address_block_by_kind_and_firmware)
{
    // The input is stored as Ethernet in each row. Under v1_01 there are no links, so the Ethernet
    // button and the link field are greyed, and the address is greyed as well because it goes with
    // RS-485.
    const struct {
        firmware_version ver;
        unsigned module, input;
        bool analog_params, links;
    } rows[] = {
        {::korda53_2ln::firmware::v2_11, 4, 0, true, true},
        {::korda53_2ln::firmware::v2_11, 9, 0, false, true},
        {::korda53_2ln::firmware::v1_01, 4, 0, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.ver.str() << " " << r.module);
        korda53_2ln d;
        modif m = d.mod();
        m.set_ver(r.ver);
        m.set_ext_modbus(true);
        d.set_mod(m);
        // The extended Modbus setting has to be applied before this part can be expected. The
        // lines below dereference it, so the test must stop here if it is absent.
        ASSERT_TRUE(d.inps()[r.module][r.input].modbus());
        d.inps()[r.module][r.input].set_enabled(true);
        d.inps()[r.module][r.input].modbus()->set_net_type(modbus_chan::ethernet);
        inputs_page p(std::move(d));
        const int key = channel(p.dev.inps()[r.module][r.input]).number();
        p.host->select(key);
        EXPECT_TRUE(page_host::shown(p.named("modbus")));
        EXPECT_EQ(page_host::shown(p.named("analog_params")), r.analog_params);
        EXPECT_EQ(page_host::disabled(p.host->field("[name='net_type'][value='1']")), !r.links);
        EXPECT_EQ(page_host::disabled(p.named("net_link")), !r.links);
        EXPECT_TRUE(page_host::disabled(p.named("net_addr")));
        // Module 9 holds discrete inputs: they show no analog parameters and offer their own set
        // of address spaces, so the expected length is taken from the matching range.
        const bool dsc = !r.analog_params;
        const auto spaces = dsc ? modbus_addr_space_definition::dsc() : modbus_addr_space_definition::an();
        EXPECT_EQ(options_of(p.named("addr_space")).size(), std::size_t(spaces.second - spaces.first));
        if (r.analog_params) {
            EXPECT_FALSE(page_host::shown(p.named("dsc")));
            EXPECT_FALSE(page_host::shown(p.in("analog", "calibr_block")));
        }
        // Switching to RS-485 opens the address field at once, and the move to the next key stores
        // the network type together with the address.
        p.host->click(p.host->field("[name='net_type'][value='0']"));
        EXPECT_FALSE(page_host::disabled(p.named("net_addr")));
        p.host->type("net_addr", L"17");
        p.host->select(key + 1);
        const modbus_chan& c = *p.dev.inps()[r.module][r.input].modbus();
        EXPECT_EQ(c.net_type(), modbus_chan::rs485);
        EXPECT_EQ(c.net_addr(), 17);
    }
}

// Values the records hold, typed key by key with a decimal comma and left with Tab: the field
// shows them and the input takes them.
TEST(inputs_page, number_fields_take_what_their_records_hold_typed_key_by_key)
{
    struct {
        const char* what;
        int key;
        const char* block;
        const char* box; // ticked first, or none
        const char* field;
        const wchar_t* typed;
        float held;
        // Each row brings its own reader, because the fields belong to different classes and
        // getters; all results are compared as float.
        std::function<float(const korda53_2ln&)> value;
    } const cases[] = {
        {"hysteresis", 0, "analog", "hyster", "hyster_value", L"2,5", 2.5f,
         [](const korda53_2ln& d) { return float(dynamic_cast<const analog_input&>(d.inps()[0][0]).hyster_value()); }},
        {"lower tolerance", 0, "analog", nullptr, "oversize_low", L"1,5", 1.5f,
         [](const korda53_2ln& d) {
             return float(dynamic_cast<const analog_input&>(d.inps()[0][0]).oversize().low());
         }},
        {"upper tolerance", 0, "analog", nullptr, "oversize_high", L"0,7", 0.7f,
         [](const korda53_2ln& d) {
             return float(dynamic_cast<const analog_input&>(d.inps()[0][0]).oversize().high());
         }},
        {"frequency", 16, "pulse", nullptr, "freq", L"99,99", 99.99f,
         [](const korda53_2ln& d) { return float(dynamic_cast<const pulse_input&>(d.inps()[1][0]).freq()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korda53_2ln d = rich_config();
        modif m = d.mod();
        m.set_int_inps(0, input_module_definition::cur9n);
        d.set_mod(m);
        inputs_page p(std::move(d));
        p.host->select(c.key);
        // The hysteresis value is greyed until its box is ticked, while the other fields are open
        // from the start.
        if (c.box)
            p.host->click(p.in(c.block, c.box));
        const hl::element field = p.in(c.block, c.field);
        ASSERT_FALSE(page_host::disabled(field));
        // The text goes in as key presses, so the field's own handling of each character is part
        // of the test. Selecting everything first makes the new number replace the old one instead
        // of being inserted into it, and leaving with Tab must not alter the text.
        p.host->view().set_focus(field);
        field.xcall("selectAll", {hl::value(true)});
        p.host->view().type_text(c.typed);
        p.host->view().press(hl::VK_TAB);
        EXPECT_EQ(field.text(), c.typed);
        p.host->select(c.key + 1);
        EXPECT_FLOAT_EQ(c.value(p.dev), c.held);
    }
}

TEST(inputs_page, a_range_chosen_off_4_20_drops_the_margins_and_a_range_only_looked_at_keeps_them)
{
    // Byte 44 of the 45-byte record: the lower margin in tenths in bits 0-3, the upper in 4-7.
    // The record keeps margins for every range; the document saves them for 4-20 mA alone.
    struct {
        const char* what;
        curr_calibr_definition::value_type held;
        const char* control; // chosen on the page, or none
        int chosen;
        ::kit::byte_t written;
        bool saved_alike;
    } const cases[] = {
        {"0-20 mA chosen", curr_calibr_definition::m4_20, "[name='analog'] [name='calibr']",
         int(curr_calibr_definition::m0_20), 0, true},
        {"a voltage input chosen", curr_calibr_definition::m4_20, "[name='type']", int(A::vlt), 0, true},
        {"0-20 mA as the controller held it, looked at", curr_calibr_definition::m0_20, nullptr, 0, 0xA5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korda53_2ln d = rich_config();
        modif m = d.mod();
        m.set_int_inps(0, input_module_definition::cur9n);
        d.set_mod(m);
        auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
        a.set_curr_calibr(c.held);
        // 0.5 is 5 tenths and 1.0 is 10 tenths, so with the upper margin in the high half byte 44
        // becomes 0xA5.
        a.set_oversize(scale(0.5f, 1.f));
        // What a read of that controller gives.
        memory_controller ctrl;
        ctrl.set_dev(&d);
        d.inps().write(ctrl);
        // The record is written to controller memory and read into a copy, so held has the margins
        // even for a 0-20 mA input. A saved document could not serve here, as it drops them for
        // that range.
        korda53_2ln held = d;
        held.inps().read(ctrl);
        std::vector<::kit::byte_t> before(45), record(45), again(45);
        held.inps()[0][0].pack(before.data(), 45);
        // Checked first, since a byte that was zero from the start would make the zeros expected
        // after a change of range prove nothing.
        ASSERT_EQ(before[44], 0xA5);

        inputs_page p(std::move(held));
        p.host->select(0);
        if (c.control)
            p.host->choose(p.host->field(c.control), c.chosen);
        p.host->select(1);
        p.model(0, 0).pack(record.data(), 45);
        EXPECT_EQ(record[44], c.written);
        // Where nothing was chosen, all 45 bytes must come back and not just the margins.
        if (!c.control) {
            EXPECT_EQ(record, before);
        }
        // The input that was only looked at is left out: it keeps 0xA5 in its record, while its
        // reopened document would have no margins.
        if (c.saved_alike) {
            korda53_2ln reopened;
            load_document(reopened, document(p.dev));
            reopened.inps()[0][0].pack(again.data(), 45);
            EXPECT_EQ(record, again);
        }
    }
}

TEST(inputs_page, a_real_modbus_value_offers_the_byte_order_and_an_integer_one_does_not)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_ext_modbus(true);
    d.set_mod(m);
    inputs_page p(std::move(d));
    p.host->select(channel(p.dev.inps()[4][0]).number());
    p.host->choose("data_type", modbus_data_type_definition::integer);
    EXPECT_TRUE(page_host::disabled(p.named("byteorder")));
    p.host->choose("data_type", modbus_data_type_definition::real);
    EXPECT_FALSE(page_host::disabled(p.named("byteorder")));
    EXPECT_EQ(options_of(p.named("byteorder")).size(), 4u);
    // A Modbus input gives its margins in percent, where a current input has them in mA.
    EXPECT_EQ(p.in("analog", "oversize_set").find_first("legend span").text(), L"%");
}

TEST(inputs_page, a_validation_record_focuses_the_field_of_its_cause)
{
    inputs_page p;
    // A record finds its input by address, so the sources are references into p.dev. What a cause
    // means depends on the class: 8 is the field m of an analog input but the frequency of a pulse
    // one, and 1 is the low end of a scale or the motor-hours box.
    const input& tc = p.model(0, 5);
    const input& pulse = p.model(1, 2);
    const input& contact = p.model(2, 12);
    const auto analog_limits = p.host->root().find_all("[name='analog'] [name='limits'] [name='lim']");
    ASSERT_EQ(analog_limits.size(), 4u);
    const struct {
        const input* source;
        int cause;
        hl::element field;
    } rows[] = {
        {&tc, 0, p.named("alarm_num")},
        {&tc, 1, p.in("analog", "low")},
        {&tc, 5, analog_limits[2]},
        {&tc, 8, p.in("analog", "m")},
        {&tc, 13, p.in("analog", "hyster_value")},
        {&pulse, 8, p.in("pulse", "freq")},
        {&pulse, 11, p.in("pulse", "clear_chan")},
        {&contact, 1, p.in("discr", "moto")},
        {&contact, input::LINK_CAUSE, p.named("net_link")},
    };
    // Nothing is selected by hand between the rows, so navigate itself has to change the item and
    // show its block before the focus can land on the field.
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << channel(*r.source).number() << " cause " << r.cause);
        ASSERT_TRUE(p.page().navigate(record(record::error, L"", r.source, r.cause)));
        EXPECT_EQ(p.page().current_key(), hl::value(channel(*r.source).number()));
        ASSERT_TRUE(r.field);
        EXPECT_TRUE(r.field.get_state(hl::STATE_FOCUS));
    }
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &p.dev.exts()[0], 1)));
}

TEST(inputs_page, copy_and_paste_go_between_inputs_of_one_kind)
{
    inputs_page p;
    p.host->select(44);
    ASSERT_TRUE(p.page().can_copy());
    p.host->type("pos", L"Копия");
    // The copy is built from the fields, not from the model: it has the name just typed although
    // input 44 has not been left yet.
    const auto copied = p.page().copy();
    ASSERT_TRUE(copied);
    EXPECT_EQ(static_cast<const input&>(*copied).posit(), kor(L"Копия"));
    p.host->select(45);
    EXPECT_TRUE(p.page().can_paste(*copied));
    // Pasting changes the model and the fields at once, with no change of item. The target keeps
    // its own number 13 instead of taking the 12 of the source.
    p.page().paste(*copied);
    EXPECT_EQ(p.model(2, 13).posit(), kor(L"Копия"));
    EXPECT_EQ(p.host->text("pos"), kor(L"Копия"));
    EXPECT_EQ(p.model(2, 13).num(), 13u);

    // An analog input of another kind is refused unless both are universal.
    p.host->select(5);
    EXPECT_FALSE(p.page().can_paste(*copied));
    // A thermocouple input is offered to a current one here: both are analog inputs, yet the kinds
    // differ and the paste is refused.
    const auto thermo = p.page().copy();
    p.host->select(0);
    EXPECT_FALSE(p.page().can_paste(*thermo));
}

TEST(inputs_page, a_read_only_document_shows_the_report_of_the_inputs)
{
    inputs_page p;
    // The refresh after the switch is what puts the report in place of the tree and editor; the
    // name of the first input serves as a sign that the report has content.
    p.page().set_readonly(true);
    p.page().refresh();
    EXPECT_FALSE(page_host::shown(p.host->field(".expl")));
    EXPECT_TRUE(page_host::shown(p.host->field(".view")));
    EXPECT_NE(p.host->field(".view").text().find(p.dev.inps()[0][0].name()), std::wstring::npos);
}

// Km and Kn set past every int in their fields (no paste filter between) reach the input as the
// nearest int, which the input's range check refuses.
TEST(inputs_page, coefficients_past_every_int_reach_the_input_as_the_nearest_int)
{
    struct row {
        const wchar_t* text;
        int taken;
    };
    // 2147483648 is one past the greatest 32-bit int, the smallest number that has to be cut back,
    // and -1 shows that a value within range passes unchanged.
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const row rows[] = {{L"12345678901", most}, {L"2147483648", most}, {L"-12345678901", least}, {L"-1", -1}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(r.text)));
        inputs_page p;
        p.host->select(5);
        for (const char* field : {"m", "n"})
            hl::element(p.in("analog", field)).set_text(r.text);
        p.host->select(0);
        const auto& tc = p.model_as<analog_input>(0, 5);
        EXPECT_EQ(tc.m(), r.taken);
        EXPECT_EQ(tc.n(), r.taken);
    }
}

} // namespace

} // namespace inputs_page_test
} // namespace k53_test
