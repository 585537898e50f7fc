/*
 * Drives the inputs page of the editor as a user would and checks what the panel shows or greys
 * and what ends up in the device. Each test first prepares a korda77, mostly through its
 * modification, and then opens the page on it, because the modification decides which inputs
 * exist. Inputs are selected by channel id, and fields are reached by their name or limit
 * attribute. Edits stay in the page until another input is selected, so tests that check the saved
 * result select a neighbour before they look at the model.
 */
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/pages/inputs_editor.hpp"
#include "channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77_test {
namespace inputs_page_test {

namespace {

using A = family42::analog_input_definition;
using record = unit::validator::record;
using family42::analog_type;
using ::kit::control_value;
using ::kit::is_checked;
using ::kit::family42::inputs_editor;
using ::korda77::channel;

// A new configuration: two own boards of twelve contact inputs, ids 0-23; with eight current
// inputs on the bus (module 9 in position №0) ids 48-55, with module 7 four current and four
// thermocouple inputs.
struct inputs_page : page_driver {
    // The page works on the caller's d, not on a copy: tests read the saved values from the same
    // object, which must therefore outlive the driver.
    explicit inputs_page(korda77& d) : page_driver(d, "inputs") {}

    inputs_editor& page() const { return w.page<inputs_editor>("inputs"); }
    // -1 stands for a control without a number to give, such as the type list of a contact input.
    int value(const std::string& name) const { return control_value(named(name)).get(-1); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
    // The check box and the value field of a set point carry the same limit attribute and differ
    // only in their element, button or input.
    hl::element limit_box(const char* tag) const { return find("button[limit='" + std::string(tag) + "']"); }
    hl::element limit_value(const char* tag) const { return find("input[limit='" + std::string(tag) + "']"); }
    std::vector<int> keys() const
    {
        // Keeps the order of the list, so comparing the result checks order as well as content. A
        // value that is no number makes stoi throw and fails the test.
        std::vector<int> out;
        for (const hl::element& o : find(".nav").find_all("option"))
            out.push_back(std::stoi(o.get_attribute("value")));
        return out;
    }
};

// pos counts bus positions from 0; position 0 is board 4 of inps(), since the first four places
// belong to the device's own boards.
korda77 with_bus(unsigned module, unsigned pos = 0)
{
    return with_mod([&](modif& m) { m.set_ext_inp(pos, module); });
}

// The id must belong to a fitted input: inp gives a null pointer for an empty position, and it is
// dereferenced here unchecked.
const input& model_input(const korda77& dev, int id)
{
    return *channel(id).inp(dev);
}

// Both ends are included: ids(0, 11) gives the twelve ids of one contact board.
std::vector<int> ids(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// Ids depend on the place, not on how many boards are fitted. Own boards take twelve ids each from
// 0, and bus positions start at 48, 56 and 64, so absent boards leave gaps in the list.
TEST(korda77_inputs_page, lists_the_inputs_of_the_boards_in_order_with_their_marks)
{
    const struct {
        unsigned own, bus0, bus2;
        std::vector<int> keys;
    } cases[] = {
        {2, 0, 0, ids(0, 23)},
        {1, 0, 0, ids(0, 11)},
        {2, 9, 0,
         [] {
             // Two own boards end at id 23 and the bus starts at 48; ids 24-47 belong to own
             // boards that are not fitted.
             auto k = ids(0, 23);
             for (int i = 48; i < 56; ++i)
                 k.push_back(i);
             return k;
         }()},
        {1, 0, 2,
         [] {
             // Bus position 2 starts at 48 + 2 * 8 = 64, and module 2 has eight inputs, which
             // gives 64-71.
             auto k = ids(0, 11);
             for (int i = 64; i < 72; ++i)
                 k.push_back(i);
             return k;
         }()},
    };
    for (const auto& c : cases) {
        korda77 dev = with_mod([&](modif& m) {
            m.set_ex_boards(c.own);
            m.set_ext_inp(0, c.bus0);
            m.set_ext_inp(2, c.bus2);
        });
        inputs_page p(dev);
        EXPECT_EQ(p.keys(), c.keys) << c.own << " " << c.bus0 << " " << c.bus2;
    }
    korda77 dev;
    // Board 1, index 1 is id 12 + 1 = 13. Its neighbour 14 stays on and shows that the mark
    // belongs to a single input.
    dev.inps()[1][1].set_enabled(false);
    inputs_page p(dev);
    EXPECT_TRUE(p.option(14).has_attribute("active"));
    EXPECT_FALSE(p.option(13).has_attribute("active"));
    EXPECT_EQ(p.option(14).text(), model_input(dev, 14).descr());
}

TEST(korda77_inputs_page, an_edited_input_reaches_the_model_only_when_it_is_left)
{
    korda77 dev;
    // Switched off first, so that the click on the box below turns the input on and the change can
    // be seen in the model.
    dev.inps()[0][3].set_enabled(false);
    inputs_page p(dev);
    p.select(3);
    p.click("enabled");
    p.type("pos", L"Насос");
    p.choose("led", 2);
    p.choose("butt", 1);
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_FALSE(model_input(dev, 3).is_enabled()) << "reading the page leaves the model";
    // Leaving input 3 is what stores its panel; before this step only the page holds the edits.
    p.select(4);
    const auto& in = dynamic_cast<const discrete_input&>(model_input(dev, 3));
    EXPECT_TRUE(in.is_enabled());
    EXPECT_EQ(in.posit(), unit::korstr(L"Насос"));
    EXPECT_EQ(in.led(), 2u);
    EXPECT_EQ(in.butt(), 1u);
    // The input's number has no field in the panel and must survive the saving of the others.
    EXPECT_EQ(in.num(), 3u);
    EXPECT_TRUE(p.option(3).has_attribute("active"));
}

// Two rules overlap. An input with its alarm on locks self, led and arch. A box mount locks alarm,
// self and led whatever the alarm is, but leaves arch to the first rule.
TEST(korda77_inputs_page, alarm_and_cabinet_mount_lock_the_alarm_settings)
{
    const struct {
        bool box, alarm;
        bool alarm_on, self_on, led_on, arch_on;
    } cases[] = {
        {false, false, true, true, true, true},
        {false, true, true, false, false, false},
        {true, false, false, false, false, true},
        {true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        korda77 dev =
            with_mod([&](modif& m) { m.set_mount(c.box ? mount_type(mount_type_definition::box) : mount_type()); });
        // The input has to be on, because a switched off one greys these fields for a reason of
        // its own.
        dev.inps()[0][0].set_enabled(true);
        dev.inps()[0][0].set_alarm(c.alarm);
        inputs_page p(dev);
        p.select(0);
        EXPECT_EQ(p.enabled("alarm"), c.alarm_on) << c.box << c.alarm;
        EXPECT_EQ(p.enabled("self"), c.self_on) << c.box << c.alarm;
        EXPECT_EQ(p.enabled("led"), c.led_on) << c.box << c.alarm;
        EXPECT_EQ(p.enabled("arch"), c.arch_on) << c.box << c.alarm;
    }
}

TEST(korda77_inputs_page, a_button_input_carries_no_alarm_set_point_motor_hours_or_unit)
{
    korda77 dev;
    dev.inps()[0][5].set_enabled(true);
    inputs_page p(dev);
    p.select(5);
    // A contact input has no analog type, so the list shows no selection and cannot be used.
    EXPECT_EQ(p.value("type"), -1);
    EXPECT_FALSE(p.enabled("type"));
    // 3 is the last value tested that leaves the fields usable, and 4 the first that greys them.
    // The choice acts at once, without leaving the input.
    for (const auto& [butt, on] : {std::pair{3, true}, std::pair{4, false}, std::pair{11, false}}) {
        p.choose("butt", butt);
        for (const char* name : {"alarm_field", "limit_val", "moto", "eu"})
            EXPECT_EQ(p.enabled(name), on) << butt << " " << name;
    }
}

// A contact input switched off keeps its alarm fields, set-point text, motor hours and unit greyed
// as the rest of its panel; a button keeps them greyed when «Активен» is ticked again.
TEST(korda77_inputs_page, a_switched_off_or_button_contact_input_keeps_its_alarm_fields_greyed)
{
    // clicks: how many times «Активен» is clicked once the input is shown.
    const struct {
        // enabled and butt are the state in the model before the page opens. The input ends up on
        // when enabled is true and clicks even, or enabled false and clicks odd; the fields are
        // usable only if it is on and butt is no button. {true, 4, 2} ends on but is a button, so
        // they stay grey.
        bool enabled;
        unsigned butt;
        int clicks;
        bool usable;
    } cases[] = {
        {true, 0, 0, true},  {false, 0, 0, false}, {false, 0, 1, true},
        {true, 0, 1, false}, {true, 4, 2, false},  {false, 11, 1, false},
    };
    for (const auto& c : cases) {
        korda77 dev;
        auto& in = dynamic_cast<discrete_input&>(dev.inps()[0][5]);
        in.set_enabled(c.enabled);
        in.set_butt(c.butt);
        inputs_page p(dev);
        p.select(5);
        for (int n = 0; n < c.clicks; ++n)
            p.click("enabled");
        for (const char* name : {"alarm", "self", "led", "arch", "limit_val", "moto", "eu"})
            EXPECT_EQ(p.enabled(name), c.usable) << c.enabled << " " << c.butt << " " << c.clicks << " " << name;
    }
}

TEST(korda77_inputs_page, the_delay_lists_show_the_general_delays_in_seconds)
{
    korda77 dev;
    general g = dev.gen();
    // gen() and delays_on() are copied here, so the changed list goes back into g and g back into
    // the device before the page is opened.
    delays on = g.delays_on();
    // The flag selects the step of the delay: 3 with true is shown as 15 seconds, 25 with false as
    // 2,5. The label puts the index of the delay in front.
    on[0] = basic_delay<delay_traits>(3, true);
    on[1] = basic_delay<delay_traits>(25, false);
    g.set_delays_on(on);
    dev.set_gen(g);
    inputs_page p(dev);
    p.select(0);
    const auto shown = options_of(p.named("delay_on"));
    // Stops the test here if the list is too short, as the two lines below index it.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"0=15");
    EXPECT_EQ(shown[1], L"1=2,5");
    EXPECT_EQ(options_of(p.named("eu")).size(), general::MAX_EU);
}

TEST(korda77_inputs_page, the_current_input_emulates_a_contact_input_and_takes_the_square_root)
{
    korda77 dev = with_bus(9);
    dev.inps()[4][0].set_enabled(true);
    inputs_page p(dev);
    p.select(48);
    ASSERT_TRUE(p.shown(p.named("analog")));
    EXPECT_EQ(p.value("type"), int(A::cur));
    EXPECT_TRUE(p.enabled("square"));
    // Taking the square root locks field m; a second click on the box gives it back.
    p.click("square");
    EXPECT_FALSE(p.enabled("m"));
    p.click("square");
    EXPECT_TRUE(p.enabled("m"));

    // Emulation swaps the analog panel for the contact one and locks the type, and the second
    // click undoes all of it.
    p.click("dsc");
    EXPECT_TRUE(p.shown(p.named("discr")));
    EXPECT_FALSE(p.shown(p.named("analog")));
    EXPECT_FALSE(p.enabled("type"));
    p.click("dsc");
    EXPECT_FALSE(p.shown(p.named("discr")));
    EXPECT_TRUE(p.shown(p.named("analog")));

    // The third click leaves emulation on, and selecting 49 saves it into input 48. The contact
    // input inside must then carry the number of the analog one that holds it.
    p.click("dsc");
    p.select(49);
    const auto& a = dynamic_cast<const analog_input&>(model_input(dev, 48));
    ASSERT_NE(a.dsc(), nullptr);
    EXPECT_EQ(a.dsc()->num(), a.num());
}

TEST(korda77_inputs_page, a_set_point_box_unchecked_greys_its_value_which_is_still_saved)
{
    korda77 dev = with_bus(9);
    dev.inps()[4][1].set_enabled(true);
    inputs_page p(dev);
    p.select(49);
    // The set point starts switched off, so the first click makes its field usable for typing and
    // the second greys it again.
    p.view().click(p.limit_box("H"));
    EXPECT_TRUE(p.limit_value("H").enabled());
    p.type(p.limit_value("H"), L"12,5");
    p.view().click(p.limit_box("H"));
    EXPECT_FALSE(p.limit_value("H").enabled());
    p.select(50);
    const auto& a = dynamic_cast<const analog_input&>(model_input(dev, 49));
    const auto h = a.lim(family42::limit_definition::H);
    // Flag and value are saved separately: H is off but still holds the 12.5 typed with a decimal
    // comma.
    EXPECT_FALSE(h.is_enabled());
    EXPECT_FLOAT_EQ(float(h.value()), 12.5f);
}

TEST(korda77_inputs_page, paste_takes_only_an_input_of_the_same_kind)
{
    korda77 dev = with_bus(7); // 48-51 current, 52-55 thermocouple
    inputs_page p(dev);
    analog_input thermo{analog_type(A::tp)};
    analog_input current{analog_type(A::cur)};
    discrete_input contact;
    const struct {
        int key;
        // Refers to the local inputs above, which must live as long as the table.
        const unit& pasted;
        bool allowed;
    } cases[] = {
        {48, current, true}, {48, thermo, false}, {48, contact, false},
        {52, thermo, true},  {0, contact, true},  {0, current, false},
    };
    for (const auto& c : cases) {
        // The answer depends on the input selected now: an analog one takes only its own analog
        // type, a contact one only a contact input.
        p.select(c.key);
        EXPECT_EQ(p.page().can_paste(c.pasted), c.allowed) << c.key;
    }
}

TEST(korda77_inputs_page, a_record_opens_its_input_and_focuses_the_field_of_its_cause)
{
    korda77 dev = with_bus(9);
    // Opened without the page driver, because navigate itself has to bring up the inputs page.
    editor_window w(dev);
    const struct {
        // A cause is read according to the kind of input: 1 leads to moto on contact input 7 but
        // to low on current input 50.
        int id, cause;
        const char* field;
    } cases[] = {{7, 1, "moto"}, {50, 8, "m"}, {50, 1, "low"}};
    for (const auto& c : cases) {
        unit::validator v(dev);
        v.add(record(record::error, L"", channel(c.id).inp(dev), c.cause));
        ASSERT_TRUE(w.ed->navigate(*v.begin())) << c.id;
        EXPECT_EQ(w.frame().current_page(), w.frame().pages()[1].get());
        EXPECT_EQ(::kit::control_value(w.page_root("inputs").find_first(".nav")).get(-1), c.id);
        EXPECT_TRUE(
            w.page_root("inputs").find_first("[name='" + std::string(c.field) + "']").get_state(hl::STATE_FOCUS))
            << c.field;
    }
}

TEST(korda77_inputs_page, read_only_shows_the_report_of_the_inputs)
{
    korda77 dev;
    inputs_page p(dev);
    // The editor is refreshed after the switch, before the report is looked for; the editing panel
    // must then be hidden and the report filled.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_TRUE(p.shown(p.find(".view")));
    EXPECT_FALSE(p.find(".view").text().empty());
}

} // namespace

} // namespace inputs_page_test
} // namespace k77_test
