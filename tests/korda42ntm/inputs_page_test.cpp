/*
 * Drives the inputs page through its own controls and checks both what the page shows and what
 * arrives in the device behind it. A typical test builds a korda42ntm, opens inputs_page on it,
 * selects a channel by its key, then clicks or types. Edits stay in the page until another channel
 * is selected or commit() is called, so a test has to do one of these before it looks at the
 * device. Where the record matters, the device is packed before and after, or written to a
 * memory_controller and read into a second device.
 */
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/pages/inputs_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace k42_test {
namespace inputs_page_test {

namespace {

using A = analog_input_definition;
using record = unit::validator::record;
using ::kit::control_value;
using ::kit::is_checked;
using ::kit::family42::inputs_editor;

// A new configuration's board 30: 0 analog output, 1 input/output, 2-4 universal inputs; module 1
// the four contact inputs 20-23.
struct inputs_page : page_driver {
    // The page edits the caller's device in place, so the device has to outlive the page; tests
    // read their own object afterwards.
    explicit inputs_page(korda42ntm& d) : page_driver(d, "inputs") {}

    inputs_editor& page() const { return w.page<inputs_editor>("inputs"); }
    // Gives -1 when the control has no integer value, as the type list does on contact input 20.
    int value(const std::string& name) const { return control_value(named(name)).get(-1); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
    // The parameter hides the member function value() here: the selector is built from the option
    // asked about, whatever the list has selected at the moment.
    bool option_disabled(const std::string& select, int value) const
    {
        return named(select).find_first("option[value='" + std::to_string(value) + "']").has_attribute("disabled");
    }
    // A set point's box and its value field carry the same limit attribute, so only the tag,
    // button or input, tells them apart.
    hl::element limit_box(const char* tag) const { return find("button[limit='" + std::string(tag) + "']"); }
    hl::element limit_value(const char* tag) const { return find("input[limit='" + std::string(tag) + "']"); }
    // Keys come in the order of the list, so comparing them checks the order as well as the set.
    // An option without a numeric value makes std::stoi throw and fails the test.
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const hl::element& o : find(".nav").find_all("option"))
            out.push_back(std::stoi(o.get_attribute("value")));
        return out;
    }
};

// Here with_boards(7, 1, 0) gives eight inputs in module 0, keys 0 to 7, and twelve contact inputs
// in module 1, keys 12 to 23.
korda42ntm with_boards(unsigned io, unsigned discrete, unsigned external)
{
    korda42ntm d;
    // This is a copy: the device's boards change only when set_mod takes it back, with all three
    // settings at once.
    modif m = d.mod();
    m.set_int_inps(0, io);
    m.set_int_inps(1, discrete);
    m.set_ext_inp(external);
    d.set_mod(m);
    return d;
}

TEST(korda42ntm_inputs_page, lists_the_inputs_with_the_analog_output_first_and_no_fillers)
{
    {
        korda42ntm dev;
        // Only input 2 is switched on, so keys 1 and 3 must show as inactive, while the analog
        // output 0 and contact input 20 are active without being touched.
        dev.inps()[0][2].set_enabled(true);
        inputs_page p(dev);
        EXPECT_EQ(p.keys(), (std::vector<int>{0, 1, 2, 3, 4, 20, 21, 22, 23}));
        const struct {
            int key;
            bool active;
        } rows[] = {{0, true}, {1, false}, {2, true}, {3, false}, {20, true}};
        for (const auto& r : rows) {
            EXPECT_EQ(p.option(r.key).has_attribute("active"), r.active) << r.key;
            // A key is the module times twelve plus the place in it: 20 / 12 is module 1 and 20 %
            // 12 is place 8. Keys 12 to 19 are the fillers the list leaves out.
            EXPECT_EQ(p.option(r.key).text(), dev.inps()[unsigned(r.key) / 12][unsigned(r.key) % 12].descr());
        }
    }
    {
        // A board without an analog output: both modules in order.
        korda42ntm dev = with_boards(7, 1, 0);
        inputs_page p(dev);
        std::vector<int> all;
        for (int k = 0; k < 8; ++k)
            all.push_back(k);
        // Numbering jumps from 7 to 12 because a module takes up twelve keys however few inputs
        // its board has.
        for (int k = 12; k < 24; ++k)
            all.push_back(k);
        EXPECT_EQ(p.keys(), all);
    }
}

// The switch is visible, ticked and locked, whereas the input/output channel of the next test has
// it free. That difference tells a channel that is an output from one that can be either.
TEST(korda42ntm_inputs_page, an_analog_output_shows_as_current_with_only_its_locked_switch)
{
    korda42ntm dev;
    inputs_page p(dev);
    p.select(0);
    EXPECT_EQ(p.value("type"), int(A::cur));
    EXPECT_FALSE(p.enabled("type"));
    EXPECT_TRUE(p.shown(p.named("is_analog_out")));
    EXPECT_TRUE(is_checked(p.named("is_analog_out")));
    EXPECT_FALSE(p.enabled("is_analog_out"));
    EXPECT_FALSE(p.find("[name='unit'] .caption").enabled());
    EXPECT_FALSE(p.named("pos").enabled());
}

TEST(korda42ntm_inputs_page, the_output_switch_of_an_input_output_channel_greys_the_panel)
{
    korda42ntm dev;
    dev.inps()[0][1].set_enabled(true);
    inputs_page p(dev);
    p.select(1);
    ASSERT_TRUE(p.shown(p.named("is_analog_out")));
    EXPECT_TRUE(p.enabled("is_analog_out"));
    EXPECT_TRUE(p.named("pos").enabled());
    // The greying follows the click at once, before anything is stored. The switch itself has to
    // stay enabled, or the channel could not be turned back into an input.
    p.click("is_analog_out");
    EXPECT_TRUE(is_checked(p.named("is_analog_out")));
    EXPECT_TRUE(p.named("is_analog_out").enabled());
    EXPECT_FALSE(p.named("pos").enabled());
    EXPECT_FALSE(p.named("enabled").enabled());
    // The list renames the channel while it is still selected; names count from one, so key 1
    // reads 02.
    EXPECT_EQ(p.option(1).text(), L"Аналоговый выход 02");
    p.click("is_analog_out");
    EXPECT_TRUE(p.named("pos").enabled());
    EXPECT_TRUE(p.named("enabled").enabled());
}

// Contact emulation ticked, then the channel switched to output: the greyed box adds nothing, and
// the controller gets an analog output (kind 6 at byte 38 of the record) that verifies.
TEST(korda42ntm_inputs_page, an_input_output_channel_switched_to_output_emulates_nothing)
{
    korda42ntm dev;
    dev.inps()[0][1].set_enabled(true);
    {
        inputs_page p(dev);
        p.select(1);
        ASSERT_TRUE(p.enabled("dsc"));
        p.click("dsc");
        ASSERT_TRUE(is_checked(p.named("dsc")));
        p.click("is_analog_out");
        // Leaving channel 1 stores its edits in dev; without this step the checks below would see
        // the input as it was before the page opened.
        p.select(2);
    }
    const auto& a = dynamic_cast<const analog_input&>(dev.inps()[0][1]);
    EXPECT_TRUE(a.is_analog_out());
    // The emulation box was ticked when the output switch greyed it, so a page that stored greyed
    // boxes would leave a contact here.
    EXPECT_EQ(a.dsc(), nullptr);
    memory_controller ctl;
    // The controller starts with the modification of a new configuration; it is given this
    // device's own, so that both describe the same boards.
    ctl.mod = dev.raw_mod();
    dev.write(ctl);
    // The image starts at 1 and a record takes 40 bytes, so input 1 begins at 41 and its byte 38
    // is at 79. The kind is in the top three bits: 0xC0 >> 5 is 6.
    EXPECT_EQ(ctl.mem[1 + 40 + 38] >> 5, 6) << "input 02 of the first board's image at 1";
    EXPECT_NO_THROW(dev.verify(ctl));
    korda42ntm back;
    back.read(ctl);
    // Channel 1 of a new configuration is an input, so the output state found here can only have
    // come from the record.
    EXPECT_TRUE(dynamic_cast<const analog_input&>(back.inps()[0][1]).is_analog_out());
}

// An emulated contact input read from the controller stays on its input/output channel: the page
// still offers the output switch.
TEST(korda42ntm_inputs_page, an_emulated_contact_input_read_keeps_its_output_switch)
{
    korda42ntm dev;
    dev.inps()[0][1].set_enabled(true);
    {
        inputs_page p(dev);
        p.select(1);
        p.click("dsc");
        p.select(2);
    }
    // A precondition of the rest: with no contact stored, the read below would have nothing to
    // bring back.
    ASSERT_NE(dynamic_cast<const analog_input&>(dev.inps()[0][1]).dsc(), nullptr);
    memory_controller ctl;
    ctl.mod = dev.raw_mod();
    dev.write(ctl);
    korda42ntm back;
    back.read(ctl);
    // The second page is opened on the device that was read, not on the one edited, so it shows
    // what the record alone could restore.
    inputs_page p(back);
    p.select(1);
    EXPECT_TRUE(p.shown(p.named("is_analog_out")));
    EXPECT_TRUE(p.enabled("is_analog_out"));
    EXPECT_TRUE(is_checked(p.named("dsc")));
}

// The record of an emulated contact input holds no current range: ticking the emulation drops the
// range chosen, and the input written and read back into a new configuration is the one written.
TEST(korda42ntm_inputs_page, an_emulated_contact_input_drops_the_current_range_its_record_has_no_place_for)
{
    // Two ways to a current input: the input/output channel offers a range as it is, the universal
    // one has to be made current first.
    struct {
        const char* what;
        unsigned input;
        bool universal;
    } const cases[] = {{"input/output channel", 1, false}, {"universal input made current", 3, true}};
    for (const auto& c : cases) {
        korda42ntm dev;
        dev.inps()[0][c.input].set_enabled(true);
        {
            inputs_page p(dev);
            p.select(int(c.input));
            // The kind comes before the range and the emulation: a change of kind puts the
            // calibration list back to 0, and a thermocouple keeps the emulation box greyed.
            if (c.universal)
                p.choose("type", A::cur);
            p.choose("calibr", 2);
            p.click("dsc");
            p.select(2);
        }
        const auto& a = dynamic_cast<const analog_input&>(dev.inps()[0][c.input]);
        ASSERT_TRUE(a.emulates_dsc()) << c.what;
        EXPECT_EQ(a.curr_calibr(), curr_calibration()) << c.what;

        memory_controller ctl;
        ctl.mod = dev.raw_mod();
        dev.write(ctl);
        // Kind 5, range code 0, in byte 38 of the input's 40-byte record from address 1.
        EXPECT_EQ(ctl.mem[1 + 40 * c.input + 38], 0xA0) << c.what;
        korda42ntm back;
        back.read(ctl);
        const auto& r = dynamic_cast<const analog_input&>(back.inps()[0][c.input]);
        ASSERT_TRUE(r.emulates_dsc()) << c.what;
        EXPECT_EQ(r.curr_calibr(), a.curr_calibr()) << c.what;
        // The read may add notes on other matters, but none that names this input: a range dropped
        // before the write is no loss for the read to report.
        for (const std::wstring& note : ctl.read_notes())
            EXPECT_EQ(note.find(r.name()), std::wstring::npos) << c.what;

        // Unticked again, the input shows the range it holds.
        inputs_page p(dev);
        // This page is opened on dev, the device edited first. Unticking the emulation must bring
        // up the default range and not the 2 chosen earlier.
        p.select(int(c.input));
        p.click("dsc");
        EXPECT_EQ(p.value("calibr"), int(curr_calibration().value())) << c.what;
    }
}

TEST(korda42ntm_inputs_page, the_kind_decides_calibrations_and_the_emulated_contact_input)
{
    korda42ntm dev;
    dev.inps()[0][3].set_enabled(true);
    inputs_page p(dev);
    p.select(3);
    ASSERT_EQ(p.value("type"), int(A::tp));
    EXPECT_FALSE(p.enabled("dsc"));
    const auto tp_options = options_of(p.named("calibr"));
    // Calibration 3 is chosen so that the return to 0 after the change of kind can be seen.
    p.choose("calibr", 3);
    p.choose("type", A::tr3);
    EXPECT_NE(options_of(p.named("calibr")), tp_options);
    EXPECT_EQ(p.value("calibr"), 0);

    p.choose("type", A::cur);
    // The emulation opens with the current kind, and once ticked it locks the type list, so the
    // kind it depends on cannot be changed under it.
    EXPECT_TRUE(p.enabled("dsc"));
    p.click("dsc");
    EXPECT_TRUE(p.shown(p.named("discr")));
    EXPECT_FALSE(p.shown(p.named("analog")));
    EXPECT_FALSE(p.enabled("type"));
    EXPECT_NE(p.option(3).text().find(L"ТД"), std::wstring::npos);

    // Input 3 stays selected, so commit() does the storing that a change of selection does in
    // other tests.
    p.page().commit();
    const auto& a = dynamic_cast<const analog_input&>(dev.inps()[0][3]);
    EXPECT_EQ(a.type().value(), A::cur);
    ASSERT_NE(a.dsc(), nullptr);
    EXPECT_TRUE(a.emulates_dsc());
}

// Keys count from zero, so the fifth input of the board is key 4; key 3, universal as well, shows
// that the refusal belongs to the channel and not to the kind of input.
TEST(korda42ntm_inputs_page, the_fifth_universal_input_never_takes_the_current_kind)
{
    korda42ntm dev;
    inputs_page p(dev);
    for (const auto& [key, refused] : {std::pair{4, true}, std::pair{3, false}}) {
        p.select(key);
        EXPECT_EQ(p.option_disabled("type", A::cur), refused) << key;
    }
    // Nor by pasting: a universal current input goes onto input 3 but not onto input 4.
    analog_input current;
    // A default analog_input is universal, which is why its type can be set; one constructed with
    // a type refuses a change to another.
    current.set_type(A::cur);
    p.select(4);
    EXPECT_FALSE(p.page().can_paste(current));
    p.select(3);
    EXPECT_TRUE(p.page().can_paste(current));
}

TEST(korda42ntm_inputs_page, paste_takes_only_an_input_of_the_same_kind_and_shows_it_before_the_model)
{
    korda42ntm dev = with_boards(7, 1, 0); // 0-3 fixed current, 4-7 fixed thermocouple, 12-23 contacts
    inputs_page p(dev);
    analog_input thermo{analog_type(A::tp)};
    analog_input current{analog_type(A::cur)};
    current.set_posit(L"Давл");
    current.set_enabled(true);
    discrete_input contact;
    // The rows hold references to the units above, which therefore have to be declared first and
    // outlive the table.
    const struct {
        int key;
        const unit& pasted;
        bool allowed;
    } cases[] = {
        {0, thermo, false}, {0, current, true}, {0, contact, false}, {12, contact, true}, {12, current, false},
    };
    for (const auto& c : cases) {
        p.select(c.key);
        EXPECT_EQ(p.page().can_paste(c.pasted), c.allowed) << c.key;
    }
    p.select(0);
    p.page().paste(current);
    EXPECT_EQ(p.text("pos"), unit::korstr(L"Давл"));
    EXPECT_TRUE(is_checked(p.named("enabled")));
    // The paste has reached the controls only: the device still has an empty name until the
    // selection moves to key 1.
    EXPECT_EQ(dev.inps()[0][0].posit(), L"");
    p.select(1);
    EXPECT_EQ(dev.inps()[0][0].posit(), unit::korstr(L"Давл"));
    // The pasted input brings its contents, not its place: the channel is still number 0.
    EXPECT_EQ(dev.inps()[0][0].num(), 0u);
}

TEST(korda42ntm_inputs_page, a_contact_input_of_a_button_type_carries_no_alarm_fields)
{
    korda42ntm dev;
    inputs_page p(dev);
    p.select(20);
    EXPECT_TRUE(p.shown(p.named("discr")));
    EXPECT_FALSE(p.shown(p.named("analog")));
    EXPECT_EQ(p.value("type"), -1);
    EXPECT_FALSE(p.enabled("type"));
    // The border lies between 3, a set-point type, and 4, the first button. Going from 7 back to 3
    // also checks that the greying is lifted again.
    const struct {
        int butt;
        bool fields;
    } cases[] = {{4, false}, {7, false}, {3, true}, {0, true}};
    for (const auto& c : cases) {
        p.choose("butt", c.butt);
        for (const char* name : {"alarm_field", "limit_val", "moto", "eu"})
            EXPECT_EQ(p.enabled(name), c.fields) << c.butt << " " << name;
    }
}

TEST(korda42ntm_inputs_page, set_points_the_alarm_and_the_change_in_operation)
{
    // The firmware version decides whether the change-in-operation box is shown; whether it is
    // enabled depends on the set points alone, so that check is the same for both versions.
    for (const auto& [ver, shown] : {std::pair{::korda42ntm::v1_0, false}, std::pair{::korda42ntm::v1_2, true}}) {
        korda42ntm dev = with_version(ver);
        auto& a = dynamic_cast<analog_input&>(dev.inps()[0][2]);
        a.set_enabled(true);
        a.set_lim(limit_definition::L, ::korda42ntm::limit(true, 12.5f));
        // The low end has more digits than the page shows: 0.123456 appears as 0,12346. The last
        // check of the loop depends on this difference.
        a.set_sc(::korda42ntm::scale(0.123456f, 100.f));
        inputs_page p(dev);
        p.select(2);
        EXPECT_EQ(p.shown(p.named("lim_change")), shown) << ver.str();
        EXPECT_TRUE(p.enabled("lim_change"));
        EXPECT_EQ(p.text("low"), L"0,12346");
        EXPECT_TRUE(p.limit_value("L").enabled());
        EXPECT_FALSE(p.limit_value("H").enabled());
        // L is the only set point in use, so unticking it greys the change in operation as well;
        // ticking HH below brings it back.
        p.click(p.limit_box("L"));
        EXPECT_FALSE(p.limit_value("L").enabled());
        EXPECT_FALSE(p.enabled("lim_change"));
        p.click(p.limit_box("HH"));
        EXPECT_TRUE(p.limit_value("HH").enabled());
        EXPECT_TRUE(p.enabled("lim_change"));

        EXPECT_TRUE(p.enabled("self"));
        // The alarm is on at this point, so the first click turns it off and greys the two boxes
        // that depend on it.
        p.click("alarm");
        EXPECT_FALSE(p.enabled("self"));
        EXPECT_FALSE(p.enabled("arch"));
        p.click("alarm");
        EXPECT_TRUE(p.enabled("self"));
        // The scale left untouched keeps the document's finer value.
        p.select(1);
        // Selecting input 1 has stored input 2. A page that parsed its own text back would have
        // put 0.12346 here.
        EXPECT_EQ(float(dynamic_cast<const analog_input&>(dev.inps()[0][2]).sc().low()), 0.123456f) << ver.str();
    }
}

TEST(korda42ntm_inputs_page, edits_reach_the_model_when_another_input_is_selected)
{
    korda42ntm dev;
    inputs_page p(dev);
    p.select(2);
    p.click("enabled");
    p.type("pos", L"Котел");
    p.type("m", L"-12");
    // The value is typed before the box is ticked and must not be lost by that. The decimal comma
    // is read as such: 55,5 arrives as 55.5.
    p.type(p.limit_value("H"), L"55,5");
    p.click(p.limit_box("H"));
    EXPECT_TRUE(p.page().is_modified());
    // The page already counts as modified while the device is still untouched; only the next
    // selection carries the edits over.
    EXPECT_FALSE(dev.inps()[0][2].enabled_flag());
    p.select(3);
    const auto& a = dynamic_cast<const analog_input&>(dev.inps()[0][2]);
    EXPECT_TRUE(a.enabled_flag());
    EXPECT_EQ(a.posit(), unit::korstr(L"Котел"));
    EXPECT_EQ(a.m(), -12);
    EXPECT_TRUE(a.lim(limit_definition::H).is_enabled());
    EXPECT_FLOAT_EQ(a.lim(limit_definition::H).value(), 55.5f);
    EXPECT_TRUE(a.is_uni());
    EXPECT_TRUE(p.option(2).has_attribute("active"));
    EXPECT_FALSE(p.page().is_modified());
}

// The m and n coefficients take keys up to two digits with a sign; the keys are judged by the
// field's own pattern.
TEST(korda42ntm_inputs_page, a_coefficient_takes_keys_up_to_two_digits_with_a_sign)
{
    // The field drops a key that does not fit and takes the next: 123 loses its third digit, 1-2
    // its late minus, and -,5 its comma, which leaves -5.
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
        int stored;
    } cases[] = {{L"-12", L"-12", -12}, {L"7", L"7", 7}, {L"123", L"12", 12}, {L"1-2", L"12", 12}, {L"-,5", L"-5", -5}};
    for (const auto& c : cases) {
        korda42ntm dev;
        inputs_page p(dev);
        p.select(2);
        p.click("enabled");
        hl::element m = p.named("m");
        p.click(m);
        m.set_text(L"");
        // The caret is put at the start of the emptied field, and the keys then go through the
        // view to the focused control, so the field's filter sees each of them.
        m.xcall("setSelection", {hl::value(0), hl::value(0)});
        p.view().type_text(c.typed);
        EXPECT_EQ(m.text(), c.shown) << c.typed;
        p.select(3);
        EXPECT_EQ(dynamic_cast<const analog_input&>(dev.inps()[0][2]).m(), c.stored) << c.typed;
    }
}

// Coefficients set past every int (no key filter between) reach the input as the nearest int,
// which the input's range check refuses.
TEST(korda42ntm_inputs_page, coefficients_past_every_int_reach_the_input_as_the_nearest_int)
{
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // 2147483648 is one more than the largest 32-bit int, the nearest value that has to be cut
    // back; -1 shows that an ordinary number passes unchanged.
    const struct {
        const wchar_t* text;
        int stored;
    } cases[] = {{L"12345678901", most}, {L"2147483648", most}, {L"-12345678901", least}, {L"-1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        korda42ntm dev;
        inputs_page p(dev);
        p.select(2);
        p.click("enabled");
        // set_text puts the whole text in at once and goes round the key filter, which would have
        // stopped after two digits.
        hl::element(p.named("m")).set_text(c.text);
        hl::element(p.named("n")).set_text(c.text);
        p.select(3);
        const auto& a = dynamic_cast<const analog_input&>(dev.inps()[0][2]);
        EXPECT_EQ(a.m(), c.stored);
        EXPECT_EQ(a.n(), c.stored);
    }
}

// A contact input keeps, shown and left, every value its record holds, the fields its input type
// greys among them.
TEST(korda42ntm_inputs_page, a_contact_input_of_each_type_keeps_what_it_holds_when_only_looked_at)
{
    // Inputs 9..12 of the second module: the set-point types L and HH, the buttons КН1 and КН4.
    const unsigned types[] = {0u, 3u, 4u, 7u};
    korda42ntm dev;
    std::vector<bytes> held;
    for (unsigned i = 0; i < 4; ++i) {
        auto& d = dynamic_cast<discrete_input&>(dev.inps()[1][8 + i]);
        d.set_butt(types[i]);
        d.set_nz(true);
        // Only the first input counts motor hours, since validation reports a second counter on
        // the same device.
        d.set_moto(i == 0);
        d.set_limit_val(L"12,5");
        d.set_posit(L"Дверь");
        d.set_eu(3);
        d.set_del_on(2);
        d.set_del_off(3);
        d.set_arch(true);
        d.set_self(true);
        d.set_alarm(true);
        // The record is packed before the page exists, into a zeroed buffer, so bytes that pack()
        // leaves alone compare equal later.
        held.emplace_back(d.record_size(), 0);
        d.pack(held.back().data());
    }
    const std::string saved = document(dev);
    inputs_page p(dev);
    for (unsigned i = 0; i < 4; ++i) {
        p.select(20 + int(i));
        EXPECT_FALSE(p.page().is_modified()) << types[i];
    }
    // Each selection in the loop leaves the input before it; the last one, key 23, is left only by
    // this step.
    p.select(0);
    for (unsigned i = 0; i < 4; ++i) {
        bytes now(held[i].size(), 0);
        dev.inps()[1][8 + i].pack(now.data());
        EXPECT_EQ(now, held[i]) << types[i];
    }
    EXPECT_EQ(document(dev), saved);
}

// A unit or delay index past its list, as a stored file can hold, is kept by showing the input.
TEST(korda42ntm_inputs_page, a_unit_or_delay_past_its_list_is_kept)
{
    korda42ntm dev;
    dev.inps()[0][2].set_eu(30);
    dev.inps()[0][2].set_del_off(5);
    inputs_page p(dev);
    p.select(2);
    EXPECT_EQ(p.value("eu"), 30);
    EXPECT_EQ(p.value("delay_off"), 5);
    EXPECT_FALSE(p.page().is_modified());
    p.select(3);
    EXPECT_EQ(dev.inps()[0][2].eu(), 30u);
    EXPECT_EQ(dev.inps()[0][2].del_off(), 5u);
    // The stray 30 was shown for input 2 alone: with input 3 selected the list must not offer it.
    EXPECT_EQ(p.named("eu").find_all("option[value='30']").size(), 0u);
}

// The record's two bits of the ADC period hold a fourth code the list of 60, 120 and 180 ms does
// not offer: shown and left, the input keeps it and its bytes; the next input lists the three.
TEST(korda42ntm_inputs_page, an_adc_period_past_its_list_is_kept)
{
    korda42ntm dev;
    auto& a = dynamic_cast<analog_input&>(dev.inps()[0][2]);
    // Two bits hold the codes 0 to 3, so 3 is the one beyond the three periods listed.
    a.set_adc(3);
    bytes held(a.record_size(), 0);
    a.pack(held.data());
    const std::string saved = document(dev);
    inputs_page p(dev);
    p.select(2);
    EXPECT_EQ(p.value("adc"), 3);
    EXPECT_FALSE(p.page().is_modified());
    p.select(3);
    EXPECT_EQ(p.named("adc").find_all("option").size(), 3u);
    p.select(0);
    bytes now(held.size(), 0);
    dev.inps()[0][2].pack(now.data());
    EXPECT_EQ(now, held);
    EXPECT_EQ(document(dev), saved);
}

TEST(korda42ntm_inputs_page, a_second_motor_hours_counter_opens_its_input_and_focuses_the_box)
{
    korda42ntm dev;
    for (unsigned i : {8u, 9u}) {
        auto& d = dynamic_cast<discrete_input&>(dev.inps()[1][i]);
        d.set_moto(true);
    }
    const auto recs = records(dev);
    editor_window w(dev);
    // The record found below is a pointer into this validator, which therefore has to live until
    // navigate() has used it.
    unit::validator v(dev);
    dev.validate(v);
    const record* moto = nullptr;
    // The cause alone is not enough, as other kinds of source may use the same number; the cast
    // limits the match to contact inputs.
    for (const auto& r : v)
        if (r.cause() == 1 && dynamic_cast<const discrete_input*>(r.source()))
            moto = &r;
    ASSERT_NE(moto, nullptr) << testing::PrintToString(recs);
    ASSERT_TRUE(w.ed->navigate(*moto));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("inputs"));
    const auto* source = dynamic_cast<const input*>(moto->source());
    // The source knows its number within the module, so twelve is added to get the list key:
    // number 9 is key 21.
    EXPECT_EQ(control_value(w.page_root("inputs").find_first(".nav")).get(-1), 12 + int(source->num()));
    EXPECT_TRUE(w.page_root("inputs").find_first("[name='moto']").get_state(hl::STATE_FOCUS));
}

TEST(korda42ntm_inputs_page, read_only_shows_the_report_of_the_input_modules)
{
    korda42ntm dev;
    inputs_page p(dev);
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_TRUE(p.shown(p.find(".view")));
    // Input 2 was never switched on in this configuration, and the report names it all the same.
    EXPECT_NE(p.find(".view").text().find(dev.inps()[0][2].name()), std::wstring::npos);
}

} // namespace

} // namespace inputs_page_test
} // namespace k42_test
