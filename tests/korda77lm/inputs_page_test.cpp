// The page "Входы" of a КОРДА-77.ЛМ configuration with its discrete and analog panels, driven as
// the user does.
#include "family46/pages/inputs_editor.hpp"
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace inputs_page_test {

namespace {

using kit::family46::inputs_editor;

// Keys passed to select and option number the inputs of all slots in one row. Slots 0 to 3 take 12
// keys each, so key 15 is input 3 of slot 1. The two buttons of slot 4 have 48 and 49, and the
// expansion slots 5, 6 and 7 start at 50, 66 and 82, 16 keys apart, whatever the module holds.
struct inputs_page : page_driver {
    explicit inputs_page(korda77lm& d) : page_driver(d, "inputs") {}

    inputs_editor& page() const { return w.page<inputs_editor>("inputs"); }
    hl::element nav() const { return find(".nav"); }
    // The values of the type options a user can choose.
    std::vector<int> offered_types() const
    {
        // Options marked disabled stay in the list but can't be chosen, so they are left out.
        // std::stoi throws on a value that isn't a number, which fails the test.
        std::vector<int> values;
        for (hl::element const& o : named("type").find_all("option"))
            if (!o.has_attribute("disabled"))
                values.push_back(std::stoi(o.get_attribute("value")));
        return values;
    }
};

// Expansion slot `slot` of the modification is slot 5 + `slot` of inps(). The modification is
// changed in a copy, and set_mod then gives the slot its inputs.
korda77lm with_bus(unsigned slot, unsigned kind)
{
    korda77lm d;
    modif m = d.mod();
    m.set_ext_inp(slot, ext_kind(kind));
    d.set_mod(m);
    return d;
}

// The cast to a reference throws std::bad_cast when the slot holds discrete inputs, so a wrong
// slot ends the test at once. `slot` counts all eight slots, not just the expansion ones.
analog_input& analog(korda77lm& d, unsigned slot, unsigned i)
{
    return dynamic_cast<analog_input&>(*d.inps()[slot][i]);
}

TEST(korda77lm_inputs_page, the_tree_groups_the_boards_and_bus_modules_around_the_buttons)
{
    korda77lm d = with_bus(0, ext_input_module_definition::d12);
    // One board has no enabled input and the other has just one, so the marks checked at the end
    // can come from input 3 of slot 1 alone.
    for (unsigned i = 0; i < 12; ++i) {
        d.inps()[0][i]->set_enabled(false);
        d.inps()[1][i]->set_enabled(i == 3);
    }
    d.inps()[1][3]->set_posit(L"насос");
    inputs_page p(d);
    hl::element const nav = p.nav();
    // Two boards, two buttons and one bus module make five items; slots without inputs get none.
    ASSERT_EQ(nav.children_count(), 5u);
    struct {
        std::wstring caption;
        // A count of 0 stands for an item that is itself an input, as a button is, and carries its
        // key as its own value.
        int first, count;
    } const groups[] = {
        {L"Входной модуль 01", 0, 12}, {L"Входной модуль 02", 12, 12},         {L"Вход Ф01", 48, 0},
        {L"Вход Ф02", 49, 0},          {L"Внешний входной модуль 01", 50, 16},
    };
    for (unsigned g = 0; g < 5; ++g) {
        hl::element const item = nav.child(g);
        SCOPED_TRACE(utf8(groups[g].caption));
        if (groups[g].count == 0) {
            EXPECT_EQ(item.text(), groups[g].caption);
            EXPECT_EQ(item.get_attribute("value"), std::to_wstring(groups[g].first));
            continue;
        }
        EXPECT_EQ(item.find_first("caption").text(), groups[g].caption);
        auto const options = item.find_all("option");
        ASSERT_EQ(int(options.size()), groups[g].count);
        for (int i = 0; i < groups[g].count; ++i)
            EXPECT_EQ(options[i].get_attribute("value"), std::to_wstring(groups[g].first + i));
    }
    // Its name, its position, and the mark of an enabled input on it and its group.
    EXPECT_EQ(p.option(15).text(), L"Вход Д2.04 - " + d.inps()[1][3]->posit());
    // Key 16 is the next input, which has no position, so its text ends after the name without a
    // dash.
    EXPECT_EQ(p.option(16).text(), L"Вход Д2.05");
    EXPECT_TRUE(p.option(15).has_attribute("active"));
    EXPECT_TRUE(nav.child(1).child(0).has_attribute("active"));
    EXPECT_FALSE(nav.child(0).child(0).has_attribute("active"));
}

TEST(korda77lm_inputs_page, a_current_input_offers_emulation_tolerances_and_square_scale)
{
    // Expansion slot 1 is slot 6 of inps(), whose first input has key 50 + 16 = 66.
    korda77lm d = with_bus(1, 9);
    d.inps()[6][0]->set_enabled(true);
    inputs_page p(d);
    p.select(66);
    ASSERT_EQ(analog(d, 6, 0).type().value(), analog_input_definition::cur);
    EXPECT_EQ(p.option(66).text(), L"Вход Ш2.01") << "the shown input keeps its own name";
    EXPECT_TRUE(p.shown(p.named("dsc")));
    EXPECT_TRUE(p.shown(p.named("oversize_set")));
    EXPECT_TRUE(p.shown(p.named("square")));
    EXPECT_TRUE(p.shown(p.named("analog")));
    EXPECT_FALSE(p.shown(p.named("discr")));
    // The tolerances only for 4-20 mA.
    p.choose("calibr", 0);
    EXPECT_FALSE(p.disabled(p.named("oversize_set")));
    p.choose("calibr", 1);
    EXPECT_TRUE(p.disabled(p.named("oversize_set")));

    // The click swaps the panels at once. The model is looked at only after another input is
    // selected, as that is when the page applies its edits.
    p.click("dsc");
    EXPECT_FALSE(p.shown(p.named("analog")));
    EXPECT_TRUE(p.shown(p.named("discr")));
    p.select(67);
    ASSERT_NE(analog(d, 6, 0).dsc(), nullptr) << "leaving the input applies the emulation";
}

TEST(korda77lm_inputs_page, the_type_list_opens_only_for_universal_inputs)
{
    // Kind 2 makes inputs of a fixed type in slot 7, first key 82; kind 5 makes universal ones in
    // slot 5, first key 50.
    korda77lm d = with_bus(2, 2);
    modif m = d.mod();
    m.set_ext_inp(0, ext_kind(5));
    d.set_mod(m);
    ASSERT_FALSE(analog(d, 7, 0).is_uni());
    ASSERT_TRUE(analog(d, 5, 0).is_uni());
    // Both inputs offer the same three types, so only the disabled state of the list tells them
    // apart.
    struct {
        int key;
        bool type_disabled;
        std::vector<int> offered;
    } const cases[] = {
        {82, true, {0, 1, 2}},
        {50, false, {0, 1, 2}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        // Picks the slot for the two keys of the table: 50 gives slot 5, 82 gives slot 7.
        d.inps()[c.key < 66 ? 5 : 7][0]->set_enabled(true);
        inputs_page p(d);
        p.select(c.key);
        EXPECT_EQ(p.disabled(p.named("type")), c.type_disabled);
        EXPECT_EQ(p.offered_types(), c.offered);
        EXPECT_FALSE(p.shown(p.named("dsc"))) << "emulation is for current inputs";
        EXPECT_FALSE(p.shown(p.named("oversize_set")));
        EXPECT_FALSE(p.shown(p.named("square")));
    }
}

// The analog panel has no accounting statistics and no coefficient dialog; what the input holds
// of them passes through an edit unchanged.
TEST(korda77lm_inputs_page, the_analog_panel_has_no_statistics_nor_coefficient_dialog)
{
    korda77lm d = with_bus(1, 9);
    modif m = d.mod();
    m.set_ext_inp(2, ext_kind(2));
    d.set_mod(m);
    struct {
        char const* what;
        unsigned slot, index;
        int key;
    } const cases[] = {
        {"a current input", 6, 0, 66},
        {"a thermocouple input", 7, 1, 83},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        analog_input& in = analog(d, c.slot, c.index);
        in.set_enabled(true);
        // The statistics and the coefficient point are set in the model because the panel has no
        // control for them.
        in.set_stat(tagged_enum<stat_definition>(stat_definition::summ));
        in.set_coeff_point(1, {2.5f, 7.25f});
        inputs_page p(d);
        p.select(c.key);
        ASSERT_TRUE(p.shown(p.named("analog")));
        // The element must be absent, not just hidden. The text searches below also catch a label
        // left without its control.
        EXPECT_FALSE(p.named("stat"));
        EXPECT_FALSE(p.find("#calc_coeffs"));
        EXPECT_EQ(p.root().text().find(L"Статистика"), std::wstring::npos);
        EXPECT_EQ(p.root().text().find(L"Рассчитать"), std::wstring::npos);
        p.type("pos", L"PECH");
        p.type("m", L"3");
        // Moving to the next input applies the typed position and coefficient, and with them
        // everything the panel writes back. A panel that rebuilt the input from its controls would
        // lose the two values set above.
        p.select(c.key + 1);
        analog_input const& got = analog(d, c.slot, c.index);
        EXPECT_EQ(got.posit(), L"PECH");
        EXPECT_EQ(got.m(), 3);
        EXPECT_EQ(got.stat().value(), stat_definition::summ);
        // Exact comparison works here because 2.5 and 7.25 have exact binary forms.
        EXPECT_EQ(got.coeff_point(1), (std::pair<real, real>{2.5f, 7.25f}));
    }
}

TEST(korda77lm_inputs_page, an_unchecked_filter_is_stored_as_none)
{
    korda77lm d = with_bus(0, 5);
    for (unsigned i : {1u, 2u})
        d.inps()[5][i]->set_enabled(true);
    // A stored 0 means no filter. The page then shows 1 in a disabled field, while a stored 7
    // appears as it is.
    analog(d, 5, 1).set_filter(0);
    analog(d, 5, 2).set_filter(7);
    inputs_page p(d);
    p.select(51);
    EXPECT_EQ(p.text("filter_time"), L"1");
    EXPECT_TRUE(p.disabled(p.named("filter_time")));
    p.select(52);
    EXPECT_EQ(p.text("filter_time"), L"7");
    p.click("filter");
    EXPECT_TRUE(p.disabled(p.named("filter_time")));
    // Leaving input 2 must store 0, not the 7 that was in the field before the filter was switched
    // off.
    p.select(53);
    EXPECT_EQ(analog(d, 5, 2).filter(), 0u);
}

TEST(korda77lm_inputs_page, a_pasted_input_of_another_kind_changes_nothing)
{
    korda77lm d = with_bus(0, 5);
    d.inps()[0][0]->set_posit(L"дверь");
    analog(d, 5, 0).set_posit(L"печь");
    // The positions are read back from the model, so the comparisons hold in whatever form the
    // setter keeps the text.
    std::wstring const oven = d.inps()[5][0]->posit(), door = d.inps()[0][0]->posit();
    inputs_page p(d);
    p.select(0);
    auto const discrete = p.page().copy();
    ASSERT_NE(discrete, nullptr);
    p.select(50);
    EXPECT_FALSE(p.page().can_paste(*discrete));
    // paste is called although can_paste has just refused, so it must reject a foreign kind by
    // itself. The next select would carry a wrongly pasted value into the model.
    p.page().paste(*discrete);
    p.select(51);
    EXPECT_EQ(d.inps()[5][0]->posit(), oven);
    EXPECT_NE(dynamic_cast<analog_input const*>(d.inps()[5][0]), nullptr);
    // Another input of the same board takes it.
    p.select(1);
    ASSERT_TRUE(p.page().can_paste(*discrete));
    p.page().paste(*discrete);
    p.select(2);
    EXPECT_EQ(d.inps()[0][1]->posit(), door);
    // The paste takes the position of input 0 but leaves the target its own zero-based number, 1.
    EXPECT_EQ(d.inps()[0][1]->num(), 1u);
}

TEST(korda77lm_inputs_page, the_discrete_panel_shows_the_fields_of_the_input_s_kind)
{
    korda77lm d = with_bus(0, ext_input_module_definition::d12);
    // The flags say whether the sensor fields, the contact type and the switch are shown; `type`
    // is the value in the locked type list.
    struct {
        const char* what;
        int key;
        bool sensor, contacts, tumbler;
        int type;
    } const cases[] = {
        {"a discrete input of an internal board", 0, false, true, false, 6},
        {"a front-panel button", 48, false, false, true, 6},
        {"an input of a 111 module", 50, true, true, false, 7},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a page of its own, so nothing shown for the previous input carries over.
        inputs_page p(d);
        p.select(c.key);
        EXPECT_TRUE(p.shown(p.named("discr")));
        EXPECT_FALSE(p.shown(p.named("analog")));
        EXPECT_FALSE(p.shown(p.named("dsc")));
        EXPECT_EQ(p.shown(p.named("nz_sensor_div")), c.sensor);
        EXPECT_EQ(p.shown(p.named("nz")), c.contacts);
        EXPECT_EQ(p.shown(p.named("tumbler")), c.tumbler);
        EXPECT_EQ(p.text("type"), std::to_wstring(c.type));
        EXPECT_TRUE(p.disabled(p.named("type")));
    }
}

TEST(korda77lm_inputs_page, a_button_reads_back_its_switch_and_acknowledgement)
{
    korda77lm d;
    inputs_page p(d);
    // Key 49 is the second button, input 1 of slot 4.
    p.select(49);
    p.click("tumbler");
    p.choose("butt", 1);
    EXPECT_TRUE(p.disabled(p.named("alarm")));
    // The switch and the acknowledgement reach the model when the button is left.
    p.select(48);
    auto const& b = dynamic_cast<discrete_input const&>(*d.inps()[4][1]);
    EXPECT_TRUE(b.is_tumbler());
    EXPECT_EQ(unsigned(b.butt().value()), 1u);
    // The button's panel doesn't show the sensor and contact fields, so applying it must leave
    // them at the values of a new discrete input.
    EXPECT_EQ(b.sensor_type(), discrete_input().sensor_type());
    EXPECT_EQ(b.is_nz(), discrete_input().is_nz());
}

} // namespace

} // namespace inputs_page_test
} // namespace k77lm_test
