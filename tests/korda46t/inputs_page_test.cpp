/*
 * Drives the inputs page of an editor window with clicks, typed texts and list choices, and
 * compares its controls with the inputs of the device behind it. A test declares the device first,
 * then the fixture, which changes the device's modification before the window opens. A change made
 * straight in the model needs refresh() to show on the page. Edits go the other way: they wait in
 * the controls until another input is selected or commit() is called, so model values are read
 * after one of these. Tests that meet a dialog or a message box queue the user's steps before the
 * click that opens it.
 */
#include "editors/page_fields.hpp"
#include "platform/sys/utf8.hpp"
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "page_fixture.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace k46_test {
namespace inputs_page_test {

namespace {

using ::kit::analog_input;
using ::kit::analog_input_definition;
using ::kit::control_value;
using ::kit::discrete_input;
using ::kit::set_control_value;
using ::kit::family46::inputs_editor;
using ::korda46t::analog_type;
namespace win = platform::win;
using A = analog_input_definition;

// A text as the controller's character set keeps it.
std::wstring kor(const std::wstring& s)
{
    // Stored texts are compared through this conversion, so an expectation doesn't depend on which
    // letters the set replaces. Texts read from a control are compared with what was typed.
    return ::unit::korstr(s);
}

// The inputs page of a device with board 60 (four universal inputs), the discrete board and
// the two user buttons; channels 0-3 analog, 8-9 buttons, 10-17 discrete.
struct inputs_page {
    // Changes the caller's device. It starts from the device's present modification and sets three
    // things in it, so a test that needs more, such as an external module, sets that before
    // building the fixture. The modification goes in before the inputs are enabled and the window
    // opens, because the boards decide which inputs exist.
    explicit inputs_page(korda46t& d, unsigned board = 60, bool ex = false) : dev(d)
    {
        ::korda46t::modif m = dev.mod();
        // The tests use three boards here: 60 gives universal inputs, 62 makes key 4 a NAMUR
        // input, and 63 makes key 0 an analog output.
        m.set_int_inps(0, board);
        m.set_discr_inps(true);
        m.set_ex(ex);
        dev.set_mod(m);
        // Every input active, so that its fields take clicks.
        for (unsigned k = 0; k < dev.inps().size(); ++k)
            for (unsigned i = 0; i < dev.inps()[k].size(); ++i)
                dev.inps()[k][i]->set_enabled(true);
        // Built after the device is prepared, so the list opens on the final inputs. The click on
        // the panel's entry then brings up the page whose fields the helpers look up.
        w = std::make_unique<editor_window>(dev);
        view().click(w->root().find_first("div[panel='inputs']"));
    }
    // The lookups below and the user's actions go through w, so they can't be used after
    // w.reset(), which some of the dialog tests call at their end.
    hl::view& view() const { return *static_cast<win::window*>(w->ed->hwnd())->document(); }
    inputs_editor& page() const { return w->page<inputs_editor>("inputs"); }
    hl::element root() const { return w->page_root("inputs"); }
    // Takes the first match on the page. Some names, such as "self", stand in both the analog and
    // the discrete block, so a test reaches those through their block and not by the bare name.
    hl::element field(const std::string& selector) const { return root().find_first(selector); }
    hl::element named(const std::string& name) const { return field("[name='" + name + "']"); }
    hl::element analog_field(const std::string& name) const { return field("[name='analog'] [name='" + name + "']"); }
    // The key is the option's value, not its row: with board 60 the fifth row has key 8, the first
    // button, and the seventh has key 10, the first discrete input.
    hl::element option(int key) const { return field(".nav option[value='" + std::to_string(key) + "']"); }
    // Besides showing the new input, this makes the page hand over the edits of the one shown
    // before. Tests use it as the user's way of storing them.
    void select(int key) const { view().click(option(key)); }
    // A choice the user makes in a list; the list's change event follows.
    void choose(const hl::element& list, int value) const { view().user_value(list, hl::value(value)); }
    void click(const hl::element& e) const { view().click(e); }
    bool disabled(const hl::element& e) const { return e.get_state(hl::STATE_DISABLED); }
    bool shown(const hl::element& e) const { return e.get_style_attribute("display") != L"none"; }
    // Puts the whole text in at once, without keystrokes, so it also reaches a disabled field.
    // Tests where the caret or the keys matter use set_focus() with press() or type_text()
    // instead.
    void type(const hl::element& field, const std::wstring& text) const { set_control_value(field, hl::value(text)); }
    // The cast to a reference throws if the input is of another class. Ask again after a commit
    // and don't keep the reference, as storing the page's edits can put a new object in the
    // input's place.
    analog_input& analog(unsigned i) const { return dynamic_cast<analog_input&>(*dev.inps()[0][i]); }
    // The kind is the index of the input group and i the number within it. Kind 2 is the discrete
    // board, so discrete(2, 0) is shown under key 10 and discrete(2, 1) under key 11.
    discrete_input& discrete(unsigned kind, unsigned i) const
    {
        return dynamic_cast<discrete_input&>(*dev.inps()[kind][i]);
    }

    // A reference, so the device must outlive the fixture. The tests declare it first, which makes
    // the window go before the device it shows.
    korda46t& dev;
    std::unique_ptr<editor_window> w;
};

// A row reads "key=description", with " - " and the position added when one is set: input 0 has
// none and ends after its description, while input 1 shows its own. The switched-off input 2 stays
// in the list and just lacks the "active" mark.
TEST(inputs_page, lists_every_input_with_its_name_and_activity)
{
    korda46t dev;
    inputs_page p(dev);
    p.analog(1).set_posit(L"Котёл");
    p.analog(2).set_enabled(false);
    // The position and the activity were set behind the page's back, so the list has to be read
    // again.
    p.page().refresh();
    const auto options = options_of(p.field(".nav"));
    ASSERT_EQ(options.size(), 4u + 2u + 8u);
    EXPECT_EQ(options[0], L"0=" + p.analog(0).descr(false));
    EXPECT_EQ(options[1], L"1=" + p.analog(1).descr(false) + L" - " + kor(L"Котёл"));
    EXPECT_EQ(options[4].substr(0, 2), L"8=");
    EXPECT_EQ(options[6].substr(0, 3), L"10=");
    EXPECT_TRUE(p.option(1).has_attribute("active"));
    EXPECT_FALSE(p.option(2).has_attribute("active"));
}

// The order of the edits matters: the type goes first because it refills the calibration list, and
// a set point's button is pressed before its value is typed.
TEST(inputs_page, an_edited_analog_input_reaches_the_model_when_another_is_selected)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    p.type(p.named("pos"), L"Печь 2");
    p.choose(p.named("type"), A::cur);
    p.choose(p.analog_field("calibr"), 1);
    p.type(p.named("low"), L"0,123456");
    p.type(p.named("high"), L"250");
    p.choose(p.analog_field("stat"), kit::stat_definition::summ);
    p.click(p.field("[name='limits'] button[name='lim_butt']"));
    p.type(p.field("[name='limits'] [name='lim']"), L"12,5");
    // A copy, not a reference, so that it keeps the input as it was while the edits are still
    // waiting in the controls.
    const analog_input before = p.analog(1);
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_TRUE(p.analog(1) == before); // asking changes nothing
    p.select(2);
    // Taken after the selection has stored the edits, so it refers to the input as it is now.
    const analog_input& in = p.analog(1);
    EXPECT_EQ(in.posit(), kor(L"Печь 2"));
    EXPECT_EQ(in.type().value(), A::cur);
    EXPECT_EQ(in.curr_calibr().value(), 1);
    // The field holds five decimals, so 0,123456 arrives as 0.12346.
    EXPECT_FLOAT_EQ(in.sc().low(), 0.12346f);
    EXPECT_FLOAT_EQ(in.sc().high(), 250.f);
    EXPECT_EQ(in.stat().value(), kit::stat_definition::summ);
    // The first button and the first value of the block belong to limit_kind(0).
    EXPECT_TRUE(in.lim(::korda46t::limit_kind(0)).is_enabled());
    EXPECT_FLOAT_EQ(in.lim(::korda46t::limit_kind(0)).value(), 12.5f);
    // The list row takes the new position as part of storing it, without a refresh().
    EXPECT_EQ(p.option(1).text(), in.descr(false) + L" - " + kor(L"Печь 2"));
    // The shared controls now hold input 2: its own position stands in the field, not the one just
    // typed for input 1.
    EXPECT_EQ(p.named("pos").get_value().get(L""), p.analog(2).posit());
}

// A unit typed in letters the controller holds alike the shown one (its Latin look-alikes of
// Cyrillic letters) is no change: the input keeps the letters shown and the window counts nothing.
// Another unit is a change, kept in the controller's letters.
TEST(inputs_page, a_unit_typed_as_a_look_alike_keeps_the_shown_letters)
{
    // The flag decides three expectations at once: whether the window reports a change, which
    // letters the input keeps, and whether the document differs.
    struct unit_case {
        A::value_type type;
        const wchar_t* shown; // the program's own unit of the type, in Cyrillic letters
        const wchar_t* typed;
        bool change;
    };
    // The first three rows count as the unit already shown: two differ by one look-alike letter
    // and the third by a trailing space. The last two are other units and must be taken.
    const unit_case cases[] = {
        {A::tp, L"\u00B0\u0421", L"\u00B0C", false}, // a Latin C after the degree sign
        {A::cur, L"\u0410", L"A", false},            // a Latin A
        {A::tp, L"\u00B0\u0421", L"\u00B0\u0421 ", false},
        {A::tp, L"\u00B0\u0421", L"кПа", true},
        {A::cur, L"\u0410", L"мА", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(c.typed));
        korda46t dev;
        inputs_page p(dev);
        p.analog(1).set_type(c.type);
        p.analog(1).assign_meas(c.shown);
        // The whole document is kept, not just the unit, so a change the page makes anywhere else
        // would show as well.
        const std::string before = sim::document(dev);
        p.page().refresh();
        p.select(1);
        hl::view& v = p.view();
        // The unit control is made of parts; the keys have to go to its caption, the part that
        // holds the text.
        const hl::element caption = p.named("meas").find_first("caption");
        v.set_focus(caption);
        v.press(hl::VK_END);
        // Six deletions from the end clear the old unit, which has at most two characters here;
        // the extra ones find nothing to delete.
        for (int i = 0; i < 6; ++i)
            v.press(hl::VK_BACK);
        v.type_text(c.typed);
        v.press(hl::VK_TAB);
        // The caption keeps the letters as typed even in the rows that count as no change, so the
        // control's text alone doesn't tell whether the unit was edited. It is an assertion
        // because the checks below mean nothing if the keys didn't arrive.
        ASSERT_EQ(::korda46t::get_meas_caption(p.named("meas")), c.typed);
        EXPECT_EQ(p.w->ed->is_modified(), c.change);
        p.select(2);
        // An unchanged unit is compared with the plain shown text, without kor(), since the point
        // is that its Cyrillic letters were left alone.
        EXPECT_EQ(p.analog(1).meas(), c.change ? kor(c.typed) : std::wstring(c.shown));
        EXPECT_EQ(sim::document(dev) != before, c.change);
    }
}

// An input of a type without calibrations (a discrete one) offers none, not those of the input
// shown before it, whose choice would change nothing the input keeps.
TEST(inputs_page, a_type_without_calibrations_offers_none)
{
    korda46t dev;
    inputs_page p(dev);
    p.analog(1).set_type(A::cur);
    p.analog(2).set_type(A::dsc);
    p.page().refresh();
    p.select(1);
    // One element serves all the selections below: the page refills the same list for the input it
    // shows, so a leftover from input 1 would be seen on input 2.
    const hl::element calibr = p.analog_field("calibr");
    EXPECT_EQ(calibr.find_all("option").size(), 4u);
    EXPECT_FALSE(p.disabled(calibr));
    p.select(2);
    EXPECT_TRUE(calibr.find_all("option").empty());
    EXPECT_TRUE(p.disabled(calibr));
    // Going back must bring back both the four entries and the input's own choice among them;
    // having passed through an empty list must not lose it.
    p.select(1);
    EXPECT_EQ(calibr.find_all("option").size(), 4u);
    EXPECT_EQ(control_value(calibr).get(-1), int(p.analog(1).curr_calibr().value()));
}

TEST(inputs_page, stored_reals_show_rounded_and_go_back_as_shown)
{
    korda46t dev;
    inputs_page p(dev);
    auto& in = p.analog(1);
    // Set in the model directly, so the scale is finer than the page can show: 0.123456 is
    // displayed as 0,12346.
    in.set_sc(::korda46t::scale(0.123456f, 100.f));
    // A stored time of 0 means the filter is off. The page then clears the box and shows 1 in the
    // disabled time field, so that 1 must not be taken for the stored value.
    in.set_filter(0);
    p.page().refresh();
    p.select(1);
    EXPECT_EQ(control_value(p.named("low")).to_string(), L"0,12346");
    EXPECT_FALSE(::korda46t::is_checked(p.analog_field("filter")));
    EXPECT_EQ(control_value(p.analog_field("filter_time")).get(0), 1);
    EXPECT_TRUE(p.disabled(p.analog_field("filter_time")));
    p.type(p.analog_field("filter_time"), L"9"); // ignored while the filter is off
    struct row {
        const wchar_t* typed;
        int m;
    };
    // The fraction is cut towards zero, not rounded or floored: 12,7 gives 12 and -12,7 gives -12.
    for (const row& r : {row{L"12,7", 12}, row{L"-12,7", -12}}) {
        p.type(p.analog_field("m"), r.typed);
        p.page().commit();
        EXPECT_EQ(p.analog(1).m(), r.m) << r.typed;
    }
    // Still 0 after two commits, although the time field shows the 9 typed above: with the box
    // off, that field is not what gets stored.
    EXPECT_EQ(p.analog(1).filter(), 0u);
    // Left untouched, the scale keeps the document's finer value; typed, it takes the field's step.
    EXPECT_EQ(float(p.analog(1).sc().low()), 0.123456f);
    // Typing makes the field count as edited, so this time its rounded value, 0.65432, replaces
    // the finer one.
    p.type(p.named("low"), L"0,654321");
    p.page().commit();
    EXPECT_FLOAT_EQ(p.analog(1).sc().low(), 0.65432f);
}

TEST(inputs_page, choosing_a_sensor_type_sets_its_calibrations_and_precision)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    const hl::element calibr = p.analog_field("calibr"), precision = p.analog_field("precision");
    // A new type refills the calibration list, selects its first entry and sets the type's default
    // precision. Nothing is committed in this test, so all of it happens in the controls alone.
    p.choose(p.named("type"), A::tp);
    const auto tp = options_of(calibr);
    ASSERT_EQ(tp.size(), 12u);
    EXPECT_EQ(tp[0], L"0=L(XK)");
    EXPECT_EQ(control_value(calibr).get(-1), 0);
    EXPECT_EQ(control_value(precision).get(-1), 2);
    EXPECT_TRUE(p.shown(p.analog_field("break")));
    EXPECT_EQ(p.analog_field("break").text(), L"Определение обрыва линии");

    // Now the shorter calibration list must replace the thermocouple's, the precision must follow
    // to 0, and the line break field must disappear.
    p.choose(p.named("type"), A::cur);
    EXPECT_EQ(options_of(calibr).size(), 4u);
    EXPECT_EQ(control_value(precision).get(-1), 0);
    EXPECT_FALSE(p.disabled(p.analog_field("oversize_set")));
    EXPECT_FALSE(p.shown(p.analog_field("break")));
    // The calibration alone also switches a field: the 0-20 mA range disables the oversize
    // setting, and going back to entry 0 enables it without choosing the type again.
    p.choose(calibr, 1); // 0-20 mA
    EXPECT_TRUE(p.disabled(p.analog_field("oversize_set")));
    p.choose(calibr, 0);
    EXPECT_FALSE(p.disabled(p.analog_field("oversize_set")));

    // The break field comes back under another caption, so the page has to set its text with the
    // type and not just show or hide it.
    p.choose(p.named("type"), A::tr3);
    EXPECT_EQ(options_of(calibr).size(), 10u);
    EXPECT_EQ(p.analog_field("break").text(), L"Фиксировать обрыв при больших скачках");
}

// A sensor type chosen away and back gives the input its own precision again; another type takes
// its own default.
TEST(inputs_page, a_sensor_type_chosen_back_takes_back_the_inputs_precision)
{
    using P = kit::precision_definition;
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    const hl::element precision = p.analog_field("precision");
    p.choose(p.named("type"), A::cur);
    // Gives the input a precision that is not the default of the types chosen below, so getting p1
    // back can't be mistaken for a default.
    p.choose(precision, P::p1);
    // Leaving and returning stores p1 in the model, which makes it the input's own precision and
    // not just a pending choice.
    p.select(2);
    p.select(1);
    ASSERT_EQ(p.analog(1).precision().value(), P::p1);
    // Each type away, the input left between (the model takes the type) or not.
    for (const bool left : {false, true})
        for (const int away : {int(A::tp), int(A::vlt), int(A::tr3)}) {
            // There are six rounds, three types each with and without leaving the input. Voltage
            // brings P::max as its default, the other two P::p01.
            p.choose(p.named("type"), away);
            EXPECT_EQ(control_value(precision).get(-1), away == A::vlt ? P::max : P::p01) << away;
            // With the input left in between, the model itself holds the other type, and the
            // precision tied to the current type must still be found again.
            if (left) {
                p.select(2);
                ASSERT_EQ(int(p.analog(1).type().value()), away);
                p.select(1);
            }
            // Ends the round where the next one starts: current type, precision p1.
            p.choose(p.named("type"), A::cur);
            EXPECT_EQ(control_value(precision).get(-1), P::p1) << away << " left " << left;
        }
    p.select(2);
    EXPECT_EQ(p.analog(1).precision().value(), P::p1);
}

TEST(inputs_page, a_range_chosen_off_4_20_drops_the_margins_and_a_range_only_looked_at_keeps_them)
{
    // Byte 85 of the 88-byte record: the lower margin in tenths in bits 0-3, the upper in 4-7.
    // The record keeps margins for every range; the document saves them for 4-20 mA alone.
    using C = ::kit::curr_calibr_definition;
    // Two rows make a choice that drops the margins, so byte 85 becomes 0; the third makes none,
    // so it stays. The last flag tells whether the saved document, opened again, must give the
    // same record.
    struct {
        const char* what;
        C::value_type held;
        const char* control; // chosen on the page, or none
        int chosen;
        std::uint8_t written;
        bool saved_alike;
    } const cases[] = {
        {"0-20 mA chosen", C::m4_20, "[name='analog'] [name='calibr']", int(C::m0_20), 0, true},
        {"a thermocouple chosen", C::m4_20, "[name='type']", int(A::tp), 0, true},
        {"0-20 mA as the controller held it, looked at", C::m0_20, nullptr, 0, 0xA5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korda46t dev;
        inputs_page p(dev);
        analog_input& a = p.analog(1);
        a.set_type(A::cur);
        a.set_curr_calibr(c.held);
        // In tenths these margins are 5 and 10. With the lower in bits 0-3 and the upper in bits
        // 4-7 that makes 0xA5, the value asserted below.
        a.set_oversize(::kit::scale(0.5f, 1.f));
        // What a read of that controller gives.
        std::vector<std::uint8_t> before(88), record(88), again(88);
        // Packing, unpacking and packing again leaves the input with just what a record can carry.
        // Without this, a difference made by the setup could be taken for one made by the page.
        a.pack(before.data(), 88);
        a.unpack(before.data(), 88);
        a.pack(before.data(), 88);
        ASSERT_EQ(before[85], 0xA5);
        p.page().refresh();

        p.select(1);
        // A row without a control just selects the input and leaves it, which is what looking at
        // it means here.
        if (c.control)
            p.choose(p.field(c.control), c.chosen);
        p.select(2);
        p.analog(1).pack(record.data(), 88);
        EXPECT_EQ(record[85], c.written);
        // When the input was only looked at, all 88 bytes must match, not just the margins.
        if (!c.control) {
            EXPECT_EQ(record, before);
        }
        // The 0-20 mA row is left out because its margins are in the record but not in the
        // document, so a reopened device can't give them back.
        if (c.saved_alike) {
            korda46t reopened;
            load_document(reopened, document(dev));
            reopened.inps()[0][1]->pack(again.data(), 88);
            EXPECT_EQ(record, again);
        }
    }
}

TEST(inputs_page, type_list_follows_the_execution)
{
    // The flag goes into the modification; it changes the caption of the current type and whether
    // voltage may be chosen.
    struct row {
        bool ex;
        std::wstring current;
        bool voltage_enabled;
    };
    for (const row& r : {row{true, L"Токовый", false}, row{false, L"Токовый, Токовый активный", true}}) {
        korda46t dev;
        inputs_page p(dev, 60, r.ex);
        p.select(1);
        const hl::element type = p.named("type");
        EXPECT_EQ(type.find_first("option[value='3']").text(), r.current);
        EXPECT_EQ(!type.find_first("option[value='4']").has_attribute("disabled"), r.voltage_enabled);
        // These three types are in the list but can't be chosen under either execution.
        for (int v : {5, 6, 7})
            EXPECT_TRUE(type.find_first("option[value='" + std::to_string(v) + "']").has_attribute("disabled"));
    }
}

// The analog panel's enabling rules: a state of the page, then what is enabled or shown.
TEST(inputs_page, analog_panel_enabling_rules)
{
    // The action runs on a prepared page, and the last flag is the state expected of the field
    // afterwards. The flag before it picks the lookup, since the block's fields and the page's own
    // are found differently.
    struct row {
        const char* name;
        std::function<void(inputs_page&)> act;
        const char* field;
        bool in_analog; // the field is inside the analog block
        bool enabled;
    };
    // These build actions for the table: they hold the type or the field name by value and get the
    // page when the row runs.
    const auto type = [](int t) { return [t](inputs_page& p) { p.choose(p.named("type"), t); }; };
    const auto check = [](const char* f) { return [f](inputs_page& p) { p.click(p.analog_field(f)); }; };
    // Rows with an empty action check the starting state, an active thermocouple input with filter
    // and hysteresis off. "square" clicked on a thermocouple hits a disabled control, so "m" must
    // stay enabled, while on a current input the same click disables it.
    const row rows[] = {
        {"current: square offered", type(A::cur), "square", true, true},
        {"voltage: square offered", type(A::vlt), "square", true, true},
        {"thermocouple: no square", type(A::tp), "square", true, false},
        {"square on current: no m",
         [&](inputs_page& p) {
             type(A::cur)(p);
             check("square")(p);
         },
         "m", true, false},
        {"square on thermocouple input keeps m", check("square"), "m", true, true},
        {"filter on: time", check("filter"), "filter_time", true, true},
        {"filter off: no time", [](inputs_page&) {}, "filter_time", true, false},
        {"hysteresis on: value", check("hyster"), "hyster_value", true, true},
        {"hysteresis off: no value", [](inputs_page&) {}, "hyster_value", true, false},
        {"current: emulation offered", type(A::cur), "dsc", false, true},
        {"thermocouple: no emulation", type(A::tp), "dsc", false, false},
        {"inactive: no type", [](inputs_page& p) { p.click(p.named("enabled")); }, "type", false, false},
        {"active: type", [](inputs_page&) {}, "type", false, true},
        {"emulating: no type",
         [&](inputs_page& p) {
             type(A::cur)(p);
             p.click(p.named("dsc"));
         },
         "type", false, false},
    };
    for (const row& r : rows) {
        // A new device and page for each row keeps one row's clicks from becoming the next one's
        // starting state.
        korda46t dev;
        inputs_page p(dev);
        p.analog(1).set_type(analog_type(A::tp));
        p.analog(1).set_enabled(true);
        p.page().refresh();
        p.select(1);
        r.act(p);
        const hl::element f = r.in_analog ? p.analog_field(r.field) : p.named(r.field);
        // A wrong field name stops the test here, before the state of an element that doesn't
        // exist is taken for a result.
        ASSERT_TRUE(f) << r.name;
        EXPECT_EQ(!p.disabled(f), r.enabled) << r.name;
    }
}

TEST(inputs_page, emulating_a_discrete_input_swaps_the_blocks_and_the_model_follows_the_box)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    p.choose(p.named("type"), A::cur);
    p.click(p.named("dsc"));
    // The box swaps the blocks at once on the page; the model gets its contact input at the commit
    // below.
    EXPECT_FALSE(p.shown(p.field("div[name='analog']")));
    EXPECT_TRUE(p.shown(p.field("div[name='discr']")));
    p.type(p.named("pos"), L"Насос");
    p.page().commit();
    ASSERT_NE(p.analog(1).dsc(), nullptr);
    // The position field is shared by both blocks, and what is typed there while emulating also
    // reaches the carried contact input.
    EXPECT_EQ(p.analog(1).dsc()->posit(), kor(L"Насос"));
    p.click(p.named("dsc"));
    EXPECT_TRUE(p.shown(p.field("div[name='analog']")));
    EXPECT_FALSE(p.shown(p.field("div[name='discr']")));
    // Storing with the box cleared removes the contact input, so dsc() goes back to null.
    p.page().commit();
    EXPECT_EQ(p.analog(1).dsc(), nullptr);
}

TEST(inputs_page, discrete_panel_shows_the_fields_of_each_kind)
{
    // The four flags say which fields are visible for the key, and the number is the value the
    // type list shows: 6 for these inputs, 7 for the NAMUR one checked at the end.
    struct row {
        int key;
        bool tumbler, contacts, sensor, moto;
        int type;
    };
    // A user button, an input of the discrete board, and a NAMUR input of board 62.
    const row rows[] = {{8, true, false, false, false, 6}, {10, false, true, false, true, 6}};
    korda46t dev;
    inputs_page p(dev);
    for (const row& r : rows) {
        p.select(r.key);
        EXPECT_EQ(p.shown(p.named("tumbler")), r.tumbler) << r.key;
        EXPECT_EQ(p.shown(p.named("nz")), r.contacts) << r.key;
        EXPECT_EQ(p.shown(p.named("nz_sensor_div")), r.sensor) << r.key;
        EXPECT_EQ(p.shown(p.field("div[name='discr'] [name='moto']")), r.moto) << r.key;
        EXPECT_EQ(control_value(p.named("type")).get(-1), r.type) << r.key;
        EXPECT_TRUE(p.disabled(p.named("type")));
        // The kind stays fixed whatever the box does.
        p.click(p.named("enabled"));
        // The second click makes the input active again. Being active is what enables the type of
        // a universal input, so this is where a discrete one could wrongly become changeable.
        p.click(p.named("enabled"));
        EXPECT_TRUE(p.disabled(p.named("type"))) << r.key;
    }
    // Another board needs another device and window. Its NAMUR input shows the contact choice and
    // the sensor part together, unlike both rows above.
    korda46t dev62;
    inputs_page q(dev62, 62);
    q.select(4);
    EXPECT_TRUE(q.shown(q.named("nz_sensor_div")));
    EXPECT_TRUE(q.shown(q.named("nz")));
    EXPECT_EQ(control_value(q.named("type")).get(-1), 7);
}

TEST(inputs_page, an_acknowledge_button_clears_and_disables_the_alarm_fields)
{
    korda46t dev;
    inputs_page p(dev);
    auto& d = p.discrete(2, 0);
    // The alarm starts off so that the single click further down turns it on. The other fields get
    // values so that their clearing can be seen.
    d.set_alarm(false);
    d.set_meas(L"кг");
    d.set_limit_val(L"5");
    d.set_on_text(L"ВКЛ");
    d.set_off_text(L"ОТКЛ");
    d.set_moto(true);
    p.page().refresh();
    p.select(10);
    const hl::element discr = p.field("div[name='discr']");
    const char* dependent[] = {"limit", "limit_val", "on_text", "off_text", "moto", "self"};
    // Choosing the button function empties the fields as well as disabling them; the unit's
    // caption is already blank before anything is stored.
    p.choose(p.named("butt"), 1);
    for (const char* f : dependent)
        EXPECT_TRUE(p.disabled(discr.find_first("[name='" + std::string(f) + "']"))) << f;
    EXPECT_TRUE(p.disabled(p.named("alarm")));
    EXPECT_EQ(::korda46t::get_meas_caption(p.named("meas")), L"");
    p.choose(p.named("butt"), 0);
    for (const char* f : dependent) {
        // "self" is left out because it has a condition of its own, the alarm box, which is
        // checked below.
        if (std::string(f) != "self") {
            EXPECT_FALSE(p.disabled(discr.find_first("[name='" + std::string(f) + "']"))) << f;
        }
    }
    // Choosing the function away enables the fields again but doesn't bring back their old texts.
    EXPECT_EQ(control_value(discr.find_first("[name='on_text']")).to_string(), L"");
    p.click(p.named("alarm"));
    EXPECT_TRUE(p.disabled(discr.find_first("[name='self']")));
    // The cleared values are now stored: the text "ВКЛ" and the moto flag set at the start are
    // gone from the model, and the alarm clicked since is there.
    p.page().commit();
    EXPECT_EQ(p.discrete(2, 0).on_text(), L"");
    EXPECT_FALSE(p.discrete(2, 0).is_moto());
    EXPECT_TRUE(p.discrete(2, 0).is_alarm());
}

TEST(inputs_page, scaled_panel_rules_for_set_points_delays_and_self_disconnection)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    // Buttons and values come in the same order, so one index serves both: 1 is L and 7 is V+.
    const auto boxes = p.field("[name='analog']").find_all("[name='limits'] button[name='lim_butt']");
    const auto values = p.field("[name='analog']").find_all("[name='limits'] [name='lim']");
    ASSERT_EQ(boxes.size(), 8u);
    const hl::element self = p.analog_field("self"), delay_on = p.analog_field("delay_on");
    EXPECT_TRUE(p.disabled(delay_on));
    EXPECT_TRUE(p.disabled(self));
    // One set point of any kind seems enough for the delay, but V+ also enables its own value and
    // "speed_up", and it leaves "self" disabled.
    p.click(boxes[7]); // V+
    EXPECT_FALSE(p.disabled(values[7]));
    EXPECT_FALSE(p.disabled(p.analog_field("speed_up")));
    EXPECT_FALSE(p.disabled(delay_on));
    EXPECT_TRUE(p.disabled(self)); // only L and H allow it
    p.click(boxes[1]);             // L
    EXPECT_FALSE(p.disabled(self));
    // The alarm overrides the set points: "self" is disabled again although L is still on.
    p.click(p.named("alarm"));
    EXPECT_TRUE(p.disabled(self));
    // Switching V+ off takes back what it enabled, even with L still on.
    p.click(boxes[7]);
    EXPECT_TRUE(p.disabled(values[7]));
    EXPECT_TRUE(p.disabled(p.analog_field("speed_up")));
}

TEST(inputs_page, the_ll_value_holds_eight_characters_and_takes_deletions)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    const auto boxes = p.field("[name='analog']").find_all("[name='limits'] button[name='lim_butt']");
    const auto values = p.field("[name='analog']").find_all("[name='limits'] [name='lim']");
    // Index 0 is "LL" and index 5 is "HH"; the same keys go to both to show the difference.
    for (std::size_t i : {std::size_t(0), std::size_t(5)}) {
        p.click(boxes[i]);
        p.view().set_focus(values[i]);
        // The text is exactly eight characters long, counting the sign and the comma, and the
        // caret is then put after the last one.
        hl::element(values[i]).set_text(L"-12345,6");
        values[i].xcall("setSelection", {hl::value(8), hl::value(8)});
        // At eight characters the arrow keys do not reach "LL"; backspace still deletes (the
        // last character, as the caret stayed at the end). "HH" moves its caret and deletes
        // before it.
        p.view().press(0x25);
        // From "-12345,6" the "LL" field loses the 6, as its caret hasn't moved. In "HH" the caret
        // stands before the 6, so the comma goes and "-123456" is left.
        p.view().press(8);
        EXPECT_EQ(values[i].text(), i == 0 ? L"-12345," : L"-123456") << i;
        if (i == 0) {
            // Below eight the arrows move the caret again.
            p.view().press(0x25);
            // With seven characters left the arrow works: the caret goes before the comma and the
            // 5 is deleted, which turns "-12345," into "-1234,".
            p.view().press(8);
            EXPECT_EQ(values[i].text(), L"-1234,");
        }
    }
}

// Coefficients typed past every int (no paste filter between) reach the input as the nearest int,
// which the input's range check refuses; on an analog output too.
TEST(inputs_page, coefficients_past_every_int_reach_the_input_as_the_nearest_int)
{
    // The second value is what m() and n() must give after the commit, so a limited value is
    // stored as it is and not turned down by the page.
    struct row {
        const wchar_t* typed;
        int taken;
    };
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // 2147483648 is one more than the largest 32-bit int, the closest case that has to be limited;
    // -1 fits and must pass unchanged.
    const row rows[] = {{L"12345678901", most}, {L"2147483648", most}, {L"-12345678901", least}, {L"-1", -1}};
    struct panel {
        unsigned board;
        const char* m;
        const char* n;
    };
    // An analog input and an analog output have their coefficients in different fields, but both
    // end in m() and n() of input 0, so the same rows serve both.
    for (const panel& at : {panel{60, "[name='analog'] [name='m']", "[name='analog'] [name='n']"},
                            panel{63, "[name='Km']", "[name='Kn']"}})
        for (const row& r : rows) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(r.typed)) + " on board " + std::to_string(at.board));
            korda46t dev;
            inputs_page p(dev, at.board);
            p.select(0);
            p.type(p.field(at.m), r.typed);
            p.type(p.field(at.n), r.typed);
            p.page().commit();
            EXPECT_EQ(p.analog(0).m(), r.taken);
            EXPECT_EQ(p.analog(0).n(), r.taken);
        }
}

TEST(inputs_page, an_analog_output_shows_its_source_and_coefficients_only)
{
    korda46t dev;
    inputs_page p(dev, 63);
    p.select(0);
    // The output has a block of its own, and the parts meant for inputs must be hidden, not merely
    // disabled.
    EXPECT_TRUE(p.shown(p.named("aout")));
    EXPECT_FALSE(p.shown(p.named("inp_set")));
    EXPECT_FALSE(p.shown(p.named("ebl_div")));
    EXPECT_FALSE(p.shown(p.field("div[name='analog']")));
    const hl::element chan = p.named("chan");
    EXPECT_EQ(options_of(chan)[0], L"0=нет");
    p.choose(chan, 2); // input 1
    // Having a source is what makes an output active, and the list shows it as soon as the source
    // is chosen, before any commit.
    EXPECT_TRUE(p.option(0).has_attribute("active"));
    p.type(p.named("Km"), L"-5");
    p.choose(chan, 0);
    EXPECT_FALSE(p.option(0).has_attribute("active"));
    // Turning the source off and on again must not touch the coefficient: the -5 typed under
    // source 2 is stored together with source 3.
    p.choose(chan, 3);
    p.page().commit();
    EXPECT_EQ(p.analog(0).analog_out_chan(), 3u);
    EXPECT_EQ(p.analog(0).m(), -5);
}

TEST(inputs_page, copy_and_paste_only_between_inputs_of_one_kind)
{
    korda46t dev;
    inputs_page p(dev);
    p.analog(1).set_type(analog_type(A::cur));
    p.analog(1).set_posit(L"Давление");
    p.analog(2).set_type(analog_type(A::tp));
    p.discrete(2, 0).set_on_text(L"ВКЛ");
    p.page().refresh();

    p.select(1);
    // The copies are owned by the test and stay valid while other inputs are selected and changed.
    const auto analog = p.page().copy();
    p.select(10);
    const auto board = p.page().copy();
    p.select(8);
    const auto button = p.page().copy();

    struct row {
        // The table refers to the copies and doesn't own them, so they must outlive it.
        int target;
        const std::unique_ptr<unit>& pasted;
        bool accepted;
    };
    // A copy is accepted by an input of the same kind and refused elsewhere. A button and an input
    // of the discrete board don't mix, although both are discrete.
    const row rows[] = {{2, analog, true}, {10, analog, false}, {11, board, true},
                        {8, board, false}, {9, button, true},   {2, board, false}};
    for (const row& r : rows) {
        p.select(r.target);
        EXPECT_EQ(p.page().can_paste(*r.pasted), r.accepted) << r.target;
    }
    p.select(2);
    // A paste goes straight to the model, with no commit, and updates the list row. The target
    // keeps its own number: input 2 stays 2 although the copy came from input 1.
    p.page().paste(*analog);
    EXPECT_EQ(p.analog(2).type().value(), A::cur);
    EXPECT_EQ(p.analog(2).posit(), kor(L"Давление"));
    EXPECT_EQ(p.analog(2).num(), 2u);
    EXPECT_EQ(p.option(2).text(), p.analog(2).descr(false) + L" - " + kor(L"Давление"));
    p.select(11);
    p.page().paste(*board);
    EXPECT_EQ(p.discrete(2, 1).on_text(), kor(L"ВКЛ"));
    EXPECT_EQ(p.discrete(2, 1).num(), 1u);
}

// The record gives a carried contact input its carrier's state, names and signalling: a document
// whose carried contact holds copies of its own keeps them while the input is only shown, and an
// edit of the carrier's name reaches both.
TEST(inputs_page, a_carried_contact_keeps_its_copies_until_the_carriers_fields_change)
{
    korda46t dev;
    inputs_page p(dev);
    // The contact is attached before the carrier gets its position and keeps its own empty one.
    // That difference between the two is what the page must not level out, and the assertion below
    // makes sure it exists.
    p.analog(1).set_type(analog_type(A::cur));
    p.analog(1).set_dsc(std::make_unique<discrete_input>(0));
    p.analog(1).set_posit(L"Давление");
    p.page().refresh();
    ASSERT_EQ(p.analog(1).dsc()->posit(), L"");
    const std::string saved = document(dev);
    p.select(1);
    EXPECT_FALSE(p.page().is_modified());
    // Leaving the input is the moment the page would store something, so the document is compared
    // after it and not just after showing the input.
    p.select(0);
    EXPECT_EQ(document(dev), saved);
    p.select(1);
    // A real edit of the shared field ends the difference: the new position is given to the
    // carrier and its contact alike.
    p.type(p.named("pos"), L"Уровень");
    p.select(0);
    EXPECT_EQ(p.analog(1).posit(), kor(L"Уровень"));
    EXPECT_EQ(p.analog(1).dsc()->posit(), kor(L"Уровень"));
}

TEST(inputs_page, a_refused_input_stays_selected_with_its_values)
{
    korda46t dev;
    ::korda46t::modif m = dev.mod();
    // Must be done before the fixture is built: the fixture takes over the device's modification,
    // and the page lists the inputs found then.
    m.set_ext_inp(42);
    dev.set_mod(m);
    inputs_page p(dev, 63);
    p.select(18); // the pneumatic input of the external module, not universal
    EXPECT_TRUE(p.disabled(p.named("type")));
    p.type(p.named("pos"), L"Клапан");
    // The list is disabled, so a user couldn't make this choice; setting the value directly gives
    // the input a type it must refuse.
    set_control_value(p.named("type"), hl::value(int(A::cur)));
    wintest::user u;
    std::wstring shown;
    // The steps run in the order they are queued: the text is read while the message is open, then
    // OK closes it. Both must be in place before the selection below brings the message up.
    u.then([&shown](win::HWND box) { shown = box->element().find_first("p.text").text(); });
    u.click(win::IDOK);
    p.select(1);
    EXPECT_TRUE(u.done());
    EXPECT_NE(shown.find(L"не поддерживается"), std::wstring::npos) << shown;
    // The refusal cancels the move to input 1: the selection stays on 18 and the typed position is
    // still in its field, while the model keeps the empty one.
    EXPECT_EQ(control_value(p.field(".nav")).get(-1), 18);
    EXPECT_EQ(control_value(p.named("pos")).to_string(), L"Клапан");
    EXPECT_EQ(dev.inps()[3][0]->posit(), L"");
}

TEST(inputs_page, validation_records_lead_to_their_fields)
{
    korda46t dev;
    inputs_page p(dev);
    using record = unit::validator::record;
    struct row {
        unsigned kind, number; // the record's source, taken afresh: applying replaces inputs
        int cause;
        int key;
        std::string field;
    };
    // The same cause can mean different fields: 1 leads to "moto" on a discrete input but to "low"
    // on an analog one, while 255 leads to the position on both.
    const row rows[] = {
        {2, 3, 1, 13, "div[name='discr'] [name='moto']"},
        {2, 3, 255, 13, "[name='pos']"},
        {0, 2, 255, 2, "[name='pos']"},
        {0, 2, 1, 2, "[name='analog'] [name='low']"},
        {0, 2, 12, 2, "[name='analog'] [name='m']"},
        {0, 2, 16, 2, "[name='analog'] [name='filter_time']"},
    };
    for (const row& r : rows) {
        const unit* source = dev.inps()[r.kind][r.number];
        // Navigation has to select the input first, as the controls are shared, and then put the
        // focus in the field that belongs to the cause.
        ASSERT_TRUE(p.w->ed->navigate(record(record::error, L"", source, r.cause))) << r.field;
        EXPECT_EQ(control_value(p.field(".nav")).get(-1), r.key) << r.field;
        EXPECT_TRUE(p.field(r.field).get_state(hl::STATE_FOCUS)) << r.field;
    }
    // A record whose source is not an input is declined by the page.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &dev.gen(), 1)));
}

} // namespace

} // namespace inputs_page_test
} // namespace k46_test

namespace k46_test {
namespace inputs_page_test {

namespace {

// The coefficient dialog run from "Рассчитать" of an analog input, the user acting in it.
class coefficient_dialog : public wintest::loop_test {
protected:
    // The first four texts are read when the dialog opens, the new coefficients after the
    // calculation. The starting flag begins as true, so an expectation of false fails if the step
    // that reads it didn't run.
    struct seen {
        std::wstring real1, shown1, real2, shown2, new_m, new_n;
        bool apply_enabled_at_start = true, apply_enabled = false;
        std::vector<bool> editable; // the four point fields
    };

    // Opens the dialog; in it the user types the points given (empty: leaves them), presses
    // "Рассчитать" when asked, and ends with the button named.
    seen run(inputs_page& p, const std::vector<std::wstring>& typed, bool calculate, const char* end)
    {
        // Filled by the steps through references, which is sound because they run inside the click
        // at the end of this function, while s is still alive.
        seen s;
        wintest::user u;
        const char* names[] = {"real_value1", "relative_value1", "real_value2", "relative_value2"};
        u.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            const hl::element root = top->document()->root();
            EXPECT_EQ(top->text(), L"Расчет коэффициентов");
            s.real1 = root.find_first("[name='real_value1']").text();
            s.shown1 = root.find_first("[name='relative_value1']").text();
            s.real2 = root.find_first("[name='real_value2']").text();
            s.shown2 = root.find_first("[name='relative_value2']").text();
            for (const char* n : names)
                s.editable.push_back(!root.find_first("[name='" + std::string(n) + "']").get_state(hl::STATE_DISABLED));
            // Read before anything is typed or calculated, as a calculation may enable the button.
            s.apply_enabled_at_start = !root.find_first("[name='OK']").get_state(hl::STATE_DISABLED);
            // The texts match the field names by position, so at most four may be given.
            for (std::size_t i = 0; i < typed.size(); ++i)
                if (!typed[i].empty())
                    set_control_value(root.find_first("[name='" + std::string(names[i]) + "']"), hl::value(typed[i]));
            if (calculate)
                top->document()->click(root.find_first("[name='calc']"));
        });
        u.then([&, end](win::HWND top) {
            ASSERT_NE(top, nullptr);
            const hl::element root = top->document()->root();
            s.new_m = root.find_first("[name='new_m']").text();
            s.new_n = root.find_first("[name='new_n']").text();
            s.apply_enabled = !root.find_first("[name='OK']").get_state(hl::STATE_DISABLED);
            // Pressing the named button ends the dialog, which lets the click that opened it
            // return.
            top->document()->click(root.find_first("[name='" + std::string(end) + "']"));
        });
        // Comes after both steps are queued, because it returns when the dialog has closed.
        p.click(p.field("#calc_coeffs"));
        EXPECT_TRUE(u.done());
        return s;
    }
};

TEST_F(coefficient_dialog, computes_from_the_points_and_applies_to_the_page_only)
{
    korda46t dev;
    {
        inputs_page p(dev);
        p.select(1);
        // Without stored points the scale ends are the points; unchanged they give nothing new.
        seen s = run(p, {}, true, "CANCEL");
        EXPECT_EQ(s.real1, L"0");
        EXPECT_EQ(s.shown2, L"100");
        EXPECT_EQ(s.editable, (std::vector<bool>{true, true, true, true}));
        EXPECT_FALSE(s.apply_enabled_at_start);
        EXPECT_FALSE(s.apply_enabled);

        // The example: (0; 0,1) and (100; 100,2) on 0..100 give m = -2, n = -2.
        s = run(p, {L"0", L"0,1", L"100", L"100,2"}, true, "CANCEL");
        EXPECT_EQ(s.new_m, L"-2");
        EXPECT_EQ(s.new_n, L"-2");
        EXPECT_TRUE(s.apply_enabled);
        EXPECT_EQ(control_value(p.analog_field("m")).to_string(), L"0"); // cancelled

        // The points are typed again because the cancelled run kept nothing.
        s = run(p, {L"0", L"0,1", L"100", L"100,2"}, true, "OK");
        EXPECT_EQ(control_value(p.analog_field("m")).to_string(), L"-2");
        EXPECT_EQ(control_value(p.analog_field("n")).to_string(), L"-2");
        EXPECT_EQ(p.analog(1).m(), 0); // the model waits for the page
        // The points are stored along with the coefficients: after this the input holds 0,1 and
        // 100,2 as the second values of its two points.
        p.page().commit();
        EXPECT_EQ(p.analog(1).m(), -2);
        EXPECT_EQ(p.analog(1).n(), -2);
        EXPECT_FLOAT_EQ(p.analog(1).coeff_point(0).second, 0.1f);
        EXPECT_FLOAT_EQ(p.analog(1).coeff_point(1).second, 100.2f);
        p.w.reset();
    }
}

TEST_F(coefficient_dialog, stored_points_come_back_and_a_square_scale_edits_one_field)
{
    korda46t dev;
    inputs_page p(dev);
    auto& in = p.analog(1);
    in.set_type(analog_type(A::cur));
    in.set_square(true);
    // A point is a pair of the real value and the shown one, so 10 and 10,5 appear in the first
    // two fields and 90 and 91 in the other two.
    in.set_coeff_point(0, {10.f, 10.5f});
    in.set_coeff_point(1, {90.f, 91.f});
    p.page().refresh();
    p.select(1);
    const seen s = run(p, {}, false, "CANCEL");
    EXPECT_EQ(s.real1, L"10");
    EXPECT_EQ(s.shown1, L"10,5");
    EXPECT_EQ(s.shown2, L"91");
    // In the order of the field names, the first point's shown value is the one field that can be
    // edited.
    EXPECT_EQ(s.editable, (std::vector<bool>{false, true, false, false}));
    p.w.reset();
}

TEST_F(coefficient_dialog, equal_real_values_are_refused_and_keep_the_points)
{
    korda46t dev;
    inputs_page p(dev);
    p.select(1);
    std::wstring error;
    wintest::user u;
    u.then([](win::HWND top) {
        const hl::element root = top->document()->root();
        // The first real value stands at 0, the lower end of the scale, so a 0 here makes both
        // points equal.
        set_control_value(root.find_first("[name='real_value2']"), hl::value(L"0"));
        top->document()->click(root.find_first("[name='calc']"));
    });
    // The message comes up from the click on "calc" in the step before. It has to be read and
    // closed before the dialog can take the last step.
    u.then([&error](win::HWND box) { error = box->element().find_first("p.text").text(); });
    u.click(win::IDOK);
    u.then([](win::HWND top) {
        const hl::element root = top->document()->root();
        EXPECT_TRUE(root.find_first("[name='OK']").get_state(hl::STATE_DISABLED));
        top->document()->click(root.find_first("[name='OK']")); // disabled: nothing
        top->document()->click(root.find_first("[name='CANCEL']"));
    });
    p.click(p.field("#calc_coeffs"));
    EXPECT_TRUE(u.done());
    EXPECT_EQ(error, L"Реальные значения точек не должны совпадать");
    p.page().commit();
    EXPECT_FLOAT_EQ(p.analog(1).coeff_point(0).first, 0.f);
    // The dialog offered 100, the end of the scale, for the second point, but neither that nor the
    // refused value was stored: both points still have the 0 of an input without points.
    EXPECT_FLOAT_EQ(p.analog(1).coeff_point(1).first, 0.f);
    p.w.reset();
}

} // namespace

} // namespace inputs_page_test
} // namespace k46_test
