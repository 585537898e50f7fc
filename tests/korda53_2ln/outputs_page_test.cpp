/*
 * Checks the page that edits discrete and analog outputs: the list by module, the fields each kind
 * of output allows, formulas and algorithms, delays, navigation, pasting and dialogs. The tests
 * share a prepared device and a page driver that opens on the first output. Selecting another
 * output applies the fields of the one being left, as commit does, and is refused when a text does
 * not parse. Many tests therefore select away and back to see what was stored and how it is shown
 * again.
 */
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/pages/outputs_editor.hpp"
#include "kit/refused_leave.hpp"
#include "helpers.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace outputs_page_test {

namespace {

using ::kit::control_value;
using ::kit::is_checked;
using ::kit::read_real;
using ::kit::set_checked;
using ::kit::family53::outputs_editor;
using T = out_type_definition;

// The number of an output's channel, which the page's list also uses as the value of its options.
// Both arguments count from 0, so key(0, 1) is output W1.02.
int key(unsigned module, unsigned n)
{
    return channel::as_out(module, n).number();
}

// A device with relay boards on the first two output modules, eight analog outputs on module 3
// and an external module; its first outputs in use.
korda53_2ln prepared()
{
    modif m;
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_int_outs(3, output_module_definition::current8);
    m.set_ext_outs(0, ext_output_module_definition::m2);
    korda53_2ln d;
    d.set_mod(m);
    for (unsigned n = 0; n < d.outs()[0].size(); ++n)
        d.outs()[0][n].set_enabled(true);
    return d;
}

// Opens the outputs tab and selects the first output, so each test begins with its fields shown.
// The device is held by reference: the caller keeps it alive, and what the page stores can be read
// straight from the test's own dev.
struct outputs_page : page_driver {
    explicit outputs_page(korda53_2ln& d) : page_driver(d, "outputs"), dev(d) { select(key(0, 0)); }
    outputs_editor& page() const { return w.page<outputs_editor>("outputs"); }
    std::wstring status(unsigned i) const { return named("fstate" + std::to_string(i)).text(); }
    bool enabled(const std::string& name) const { return !named(name).get_state(hl::STATE_DISABLED); }
    // Gives -1 when the field holds no integer, which can't be confused with the values the tests
    // choose.
    int int_of(const std::string& name) const { return control_value(named(name)).get(-1); }
    output& out(unsigned module, unsigned n) const { return dev.outs()[module][n]; }
    korda53_2ln& dev;
};

// The text of a formula with bracket 1 holding the state of output W1.02, bracket 2 that of W1.03.
std::wstring two_outputs(unsigned type)
{
    // The brackets stay the same whatever the type, so two texts made here for different types
    // differ through the type alone.
    out_formula f;
    f.set_type(formula_type_definition::value_type(type));
    f[0][unsigned(key(0, 1))] = PLAIN_BIT;
    f[1][unsigned(key(0, 2))] = PLAIN_BIT;
    return f.str();
}

TEST(outputs_page, lists_outputs_by_module_and_shows_the_selected_one)
{
    korda53_2ln dev = prepared();
    dev.outs()[0][2].set_posit(L"Насос");
    // Fifteen steps on the fine scale of 0.1 s, shown below as 1.5.
    dev.outs()[0][2].set_del_on(::korda53_2ln::basic_delay<::korda53_2ln::delay_traits>(15, false));
    out_formula f;
    // The formula is built from its text, so the page can be expected to show exactly f.str().
    f.set_str(two_outputs(0));
    dev.outs()[0][2].set_fml(f, 0);
    outputs_page p(dev);
    const hl::element nav = p.root().find_first(".nav");
    // Nine output module nodes, then the present analog module.
    ASSERT_EQ(nav.children_count(), 10u);
    EXPECT_EQ(nav.child(0).child(0).text(), dev.outs()[0].name());
    EXPECT_TRUE(nav.child(0).child(0).has_attribute("active"));
    EXPECT_FALSE(nav.child(1).child(0).has_attribute("active"));
    EXPECT_EQ(nav.child(9).child(0).text(), dev.outs().aout(0).name());
    EXPECT_EQ(nav.child(9).find_all("option").size(), 8u);
    // The last of the eight analog outputs has an option too, under its own channel number.
    EXPECT_TRUE(p.option(channel::as_aout(0, 7).number()));
    EXPECT_EQ(p.option(key(1, 0)).text(), dev.outs()[1][0].name());

    p.select(key(0, 2));
    EXPECT_EQ(p.text("pos"), ::unit::korstr(L"Насос"));
    EXPECT_FLOAT_EQ(read_real(p.named("on_val")), 1.5f);
    EXPECT_EQ(p.text("formula1"), f.str());
    EXPECT_EQ(p.status(1), L"");
    // Selecting an output opens the node of its module in the list.
    EXPECT_TRUE(nav.child(0).get_state(hl::STATE_EXPANDED));
    EXPECT_FALSE(p.page().is_modified());
    // Leaving the output applies its fields, and the formula has to come through the text
    // unchanged.
    p.select(key(0, 0));
    EXPECT_EQ(dev.outs()[0][2].fml(0), f);
}

TEST(outputs_page, the_kind_decides_what_is_editable)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    // The enabled state expected for each field once the kind is chosen: off_fml and off_delay,
    // for instance, are both open for a discrete output and both closed for a block.
    struct row {
        int type;
        bool doutz, memblock, signal_params, off_fml, off_delay;
    };
    const row rows[] = {
        {T::signal, true, false, true, false, true}, {T::discrete, true, false, false, true, true},
        {T::block, true, true, false, false, false}, {T::start, true, false, false, false, true},
        {T::pwm, false, false, false, false, true},
    };
    // The kinds are chosen one after another on the same output, so each change must also reopen
    // what the kind before it had closed.
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        p.choose("type", r.type);
        EXPECT_EQ(p.enabled("doutz"), r.doutz);
        EXPECT_EQ(p.enabled("is_memblock"), r.memblock);
        EXPECT_EQ(p.enabled("signal_params"), r.signal_params);
        EXPECT_EQ(p.enabled("off_fml"), r.off_fml);
        EXPECT_EQ(p.enabled("off_delay"), r.off_delay);
    }
    // "ШИМ" on the first four modules only.
    EXPECT_TRUE(p.named("type").find_first("option[value='4']"));
    // The first output of the fifth module, just past the four that offer the kind with value 4.
    p.select(key(4, 0));
    EXPECT_FALSE(p.named("type").find_first("option[value='4']"));
    // The light signal alone takes the one-press acknowledge.
    p.select(key(0, 1));
    p.choose("signal", 1);
    EXPECT_FALSE(p.enabled("is_confirm"));
    p.choose("signal", 0);
    EXPECT_TRUE(p.enabled("is_confirm"));
}

TEST(outputs_page, a_formula_type_the_kind_does_not_offer_falls_back_to_a)
{
    korda53_2ln dev = prepared();
    struct row {
        int kind_before, type, kind_after;
    };
    // A discrete output offers type e and a signal does not; a signal offers d and a discrete
    // output does not. Each row moves from the kind that has the type to the one that lacks it.
    const row rows[] = {{T::discrete, formula_type_definition::e, T::signal},
                        {T::signal, formula_type_definition::d, T::discrete}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        outputs_page p(dev);
        p.choose("type", r.kind_before);
        p.type("formula1", two_outputs(0));
        p.choose("br_type1", r.type);
        // Choosing a bracket type rewrites the text already in the slot, keeping its brackets.
        EXPECT_EQ(p.text("formula1"), two_outputs(unsigned(r.type)));
        p.choose("type", r.kind_after);
        // The type the new kind lacks is replaced by 0 in the box, and the text is rewritten with
        // it. The formula stays valid, so the status is empty, and the option of the old type is
        // gone from the list.
        EXPECT_EQ(p.int_of("br_type1"), 0);
        EXPECT_EQ(p.text("formula1"), two_outputs(0));
        EXPECT_FALSE(p.named("br_type1").find_first("option[value='" + std::to_string(r.type) + "']"));
        EXPECT_EQ(p.status(1), L"");
    }
}

// The kind set back, a slot the change turned to "а" takes back the type and text it had, also
// after the page was left and the output committed; a slot edited since keeps its edit.
TEST(outputs_page, a_formula_type_a_kind_took_comes_back_with_the_kind)
{
    using F = formula_type_definition;
    struct row {
        int kind_before, type, kind_after;
        bool edited;
    };
    // The third row repeats the first with an edit in between, so that edit is the one thing that
    // can account for the different result.
    const row rows[] = {{T::discrete, F::e, T::signal, false},
                        {T::signal, F::d, T::discrete, false},
                        {T::discrete, F::e, T::signal, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + (r.edited ? " edited" : ""));
        korda53_2ln dev = prepared();
        outputs_page p(dev);
        p.choose("type", r.kind_before);
        p.type("formula1", two_outputs(0));
        p.choose("br_type1", r.type);
        ASSERT_EQ(p.text("formula1"), two_outputs(unsigned(r.type)));
        p.choose("type", r.kind_after);
        ASSERT_EQ(p.int_of("br_type1"), 0);
        p.page().commit();
        // The commit stores the replaced type, so what comes back later can't be read from the
        // model and must be remembered by the page.
        EXPECT_EQ(p.out(0, 0).fml(0).type().value(), F::a);
        p.select(key(0, 1));
        p.select(key(0, 0));
        // A single trailing space is enough to count as an edit, and the slot then keeps type a
        // instead of taking back the earlier one.
        if (r.edited)
            p.type("formula1", two_outputs(0) + L" ");
        p.choose("type", r.kind_before);
        p.page().commit();
        output const& o = p.out(0, 0);
        EXPECT_EQ(o.type().value(), r.kind_before);
        if (r.edited) {
            EXPECT_EQ(o.fml(0).type().value(), F::a);
            continue;
        }
        EXPECT_EQ(p.int_of("br_type1"), r.type);
        // The restored type must be in the model as well as in the box, which is why the page is
        // committed before o is read.
        EXPECT_EQ(o.fml(0).type().value(), r.type);
        EXPECT_EQ(p.text("formula1"), two_outputs(unsigned(r.type)));
        EXPECT_EQ(p.status(1), L"");
    }
}

TEST(outputs_page, alarm_group_follows_the_display_type_and_an_empty_number_reads_as_none)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    p.choose("alarm_type", display_type_definition::none);
    EXPECT_FALSE(p.enabled("alarm_num"));
    p.choose("alarm_type", display_type_definition::mnemos);
    EXPECT_TRUE(p.enabled("alarm_num"));
    const unsigned mnemos = display_type_definition::count(dev, display_type_definition::mnemos);
    // The number field's upper limit follows the device's count of mnemonic displays but does not
    // fall below 1, even when there are none.
    EXPECT_EQ(p.named("alarm_num").get_attribute("maxvalue"), std::to_wstring(std::max(1u, mnemos)));
    // The first click closes both the display type and the number; the second brings them back
    // with the display type still chosen.
    p.click("is_alarm");
    EXPECT_FALSE(p.enabled("alarm_type"));
    EXPECT_FALSE(p.enabled("alarm_num"));
    p.click("is_alarm");
    p.type("alarm_num", L"");
    p.page().commit();
    // An empty number field is stored as unsigned(-1), the value for no number, and leaves the
    // display type alone.
    EXPECT_EQ(p.out(0, 0).alarm_num(), unsigned(-1));
    EXPECT_EQ(p.out(0, 0).alarm_type().value(), display_type_definition::mnemos);
}

TEST(outputs_page, a_delay_is_re_expressed_on_its_scale_and_limited_to_255_steps)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    struct row {
        const wchar_t* typed;
        double scale;
        float shown;
        unsigned count;
        bool coarse;
    };
    // A delay is a count of steps from 0 to 255 on a scale of 0.1 s or 5 s. On the coarse scale
    // 3.7 s is 0.74 of a step and becomes one step, shown as 5. 2000 s would take 400 steps and is
    // cut to 255 * 5 = 1275, and 30 s on the fine scale is cut to 25.5.
    const row rows[] = {
        {L"3,7", 5.0, 5.f, 1, true},     {L"1275", 5.0, 1275.f, 255, true}, {L"2000", 5.0, 1275.f, 255, true},
        {L"30", 0.1, 25.5f, 255, false}, {L"1,5", 0.1, 1.5f, 15, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.typed));
        // Every row returns to the fine scale before typing. The 1275 typed here is far beyond
        // that scale's 25.5 and still arrives whole on the coarse one, so the limit must not be
        // applied while typing.
        p.view().user_value(p.named("on_sc"), hl::value(0.1));
        p.type("on_val", r.typed);
        p.view().user_value(p.named("on_sc"), hl::value(r.scale));
        EXPECT_FLOAT_EQ(read_real(p.named("on_val")), r.shown);
        p.page().commit();
        EXPECT_EQ(p.out(0, 0).del_on().count(), r.count);
        EXPECT_EQ(p.out(0, 0).del_on().is_coarse(), r.coarse);
        // Shown again from the model, the pair reads back the same delay.
        p.select(key(0, 1));
        p.select(key(0, 0));
        EXPECT_FLOAT_EQ(read_real(p.named("on_val")), r.shown);
        EXPECT_FALSE(p.page().is_modified());
    }
}

TEST(outputs_page, a_slot_is_checked_as_typed_and_a_bad_one_is_refused)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    struct row {
        bool algo;
        std::wstring text, status;
    };
    // The status follows the box as well as the text: the same slot is read as a formula or as an
    // algorithm. An empty formula is no error. The last row leaves a bad algorithm in the slot for
    // the checks after the loop.
    const row rows[] = {
        {false, two_outputs(0), L""},
        {false, L"(Выход", L"ошибка"},
        {false, L"", L""},
        {true, L"Алг 1(" + dev.outs()[0][1].name() + L" или " + dev.outs()[0][2].name() + L")", L""},
        {true, L"Алг 1(", L"ошибка"},
    };
    for (const row& r : rows) {
        set_checked(p.named("is_algo1"), r.algo);
        p.type("formula1", r.text);
        EXPECT_EQ(p.status(1), r.status) << testing::PrintToString(r.text);
    }
    // Applying the bad algorithm shows the parser's error and keeps the list on the output.
    const std::wstring shown = message_of([&] { p.select(key(0, 1)); });
    EXPECT_FALSE(shown.empty());
    // The selection was refused, so the list must still point at the output whose fields are on
    // the page.
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key(0, 0));
    // What the page still shows is an edit the model does not hold.
    EXPECT_TRUE(p.page().is_modified());
}

TEST(outputs_page, switching_a_slot_stores_the_old_form_and_shows_the_new_one)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    p.type("formula1", two_outputs(0));
    p.click("is_algo1");
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_FALSE(p.enabled("br_type1"));
    // The slot holds no algorithm yet, so its other form starts out empty, and the bracket type is
    // closed since it belongs to formulas.
    EXPECT_EQ(p.text("formula1"), L"");
    out_formula f;
    f.set_str(two_outputs(0));
    EXPECT_EQ(p.out(0, 0).fml(0), f); // at once, before any apply
    const std::wstring algo = L"Алг 1(" + dev.outs()[0][3].name() + L" и " + dev.outs()[0][4].name() + L")";
    p.type("formula1", algo);
    // Switching back stores the algorithm and shows the formula kept from before: the output holds
    // both forms of a slot side by side, and the box says which one is in use.
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), f.str());
    EXPECT_TRUE(p.enabled("br_type1"));
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), p.out(0, 0).alg(0).str());
    p.page().commit();
    EXPECT_TRUE(p.out(0, 0).is_algo(0));
    // An algorithm's argument holds the channel number plus one.
    EXPECT_EQ(p.out(0, 0).alg(0)[0].args[0].value, unsigned(key(0, 3) + 1));

    // A text that does not parse keeps the box as it was.
    p.type("formula1", L"Алг 1(");
    // Switching would have to store the text being left. As that fails, the message is shown, and
    // both the box and the typed text stay for the user to mend.
    const std::wstring shown = message_of([&] { p.click("is_algo1"); });
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_EQ(p.text("formula1"), L"Алг 1(");
}

// An output read from a record whose algorithm holds what its text does not show: shown and left,
// it stays as read and packs its record again; a text typed over it is what the output then holds.
TEST(outputs_page, an_algorithm_read_with_what_its_text_does_not_show_is_kept_when_looked_at)
{
    korda53_2ln base = prepared();
    // The slot is put into algorithm form before packing, so the bytes patched in below are read
    // as algorithm blocks.
    base.outs()[0][1].set_algo(true, 0);
    bytes rec(output::RECORD_SIZE, 0);
    base.outs()[0][1].pack(rec.data(), rec.size(), base);
    // Offset of the slot's first block in the packed output; the five bytes of each case are
    // copied over it.
    std::size_t const first_block = 16;
    // Arguments are stored as the channel number plus one, split here into a low byte and the
    // upper bits that share their byte with the set points.
    unsigned const w = unsigned(key(0, 2) + 1); // the argument of output W1.03
    auto const lo = std::uint8_t(w & 0xFF), hi = std::uint8_t(w >> 8);
    struct {
        char const* what;
        // An argument takes a low byte and the low four bits of the next, so 0xFF, 0x0F reads as
        // 4095, and 0x30 in that second byte belongs to the set points. In the first byte 0x40
        // negates the first argument.
        bytes block; // kind and negations, then two arguments of 12 bits and set points
    } const cases[] = {
        {"a block of no arguments with a kind", {0x01, 0, 0, 0, 0}},
        {"a negated argument of none", {0x40, 0, 0, lo, hi}},
        {"set points on an argument of none", {0x00, 0, 0x30, lo, hi}},
        {"set points on an output's argument", {0x00, lo, std::uint8_t(hi | 0x30), lo, hi}},
        {"an argument past every channel", {0x00, 0xFF, 0x0F, lo, hi}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        bytes held = rec;
        std::copy(c.block.begin(), c.block.end(), held.begin() + first_block);
        korda53_2ln dev = base;
        dev.outs()[0][1].unpack(held.data(), held.size(), dev);
        output const read = dev.outs()[0][1];
        // Passing the algorithm through its text must lose something; otherwise the case would not
        // show that the page keeps what the text leaves out.
        out_algo text_alone = read.alg(0);
        text_alone.set_str(read.alg(0).str());
        ASSERT_FALSE(text_alone == read.alg(0));
        outputs_page p(dev);
        p.select(key(0, 1));
        EXPECT_FALSE(p.page().is_modified());
        // Leaving applies the page. An unedited slot must not be parsed again from its text, or
        // the hidden part would be lost here.
        p.select(key(0, 0));
        EXPECT_TRUE(p.out(0, 1) == read);
        bytes again(output::RECORD_SIZE, 0);
        p.out(0, 1).pack(again.data(), again.size(), dev);
        // The whole record is compared, so bytes outside the patched block are covered too.
        EXPECT_EQ(again, held);

        p.select(key(0, 1));
        p.type("formula1", L"Алг 1(" + dev.outs()[0][2].name() + L" или 0)");
        EXPECT_TRUE(p.page().is_modified());
        p.select(key(0, 0));
        out_algo::block const typed = p.out(0, 1).alg(0)[0];
        EXPECT_EQ(typed.type, ::kit::algo_type_definition::or_op);
        // Once text is typed, nothing hidden survives: the first argument is W1.03 without set
        // points or negation, and the typed 0 gives an argument equal to a default one.
        EXPECT_TRUE(typed.args[0] == (out_algo::block::argument{w, 0, false}));
        EXPECT_TRUE(typed.args[1] == out_algo::block::argument{});
    }
}

TEST(outputs_page, an_analog_output_edits_its_source_channel)
{
    korda53_2ln dev = prepared();
    // The calculated channel is put in use before the page is built, so that it can be chosen as a
    // source below.
    dev.calcs()[2].set_enabled(true);
    outputs_page p(dev);
    const int aout = channel::as_aout(0, 3).number();
    p.select(aout);
    EXPECT_TRUE(p.named("aout").visible());
    EXPECT_FALSE(p.named("dout").visible());
    // Inputs without the discrete ones, calculated channels without tables, analog external channels.
    std::vector<std::wstring> groups;
    for (const hl::element& c : p.named("chan").find_all("caption"))
        if (c.parent() != p.named("chan"))
            groups.push_back(c.text());
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Внешние каналы"}));
    p.click("enabled");
    p.choose("chan", channel::as_calc(2).number());
    EXPECT_TRUE(p.page().is_modified());
    // No commit is called: selecting a discrete output applies the analog one and swaps the
    // visible panel back.
    p.select(key(0, 0));
    const analog_output& a = dev.outs().aout(0)[3];
    EXPECT_TRUE(a.is_enabled());
    // An analog output stores the channel number as it is, without the plus one used by algorithm
    // arguments.
    EXPECT_EQ(a.chan(), unsigned(channel::as_calc(2).number()));
    EXPECT_TRUE(p.named("dout").visible());
}

TEST(outputs_page, records_lead_to_their_fields_and_paste_keeps_the_number)
{
    korda53_2ln dev = prepared();
    outputs_page p(dev);
    using record = unit::validator::record;
    // Causes paired with fields: 1 and 4 both lead to the first formula slot, 2 and 5 to the
    // second, and 0 to the alarm number.
    const std::pair<int, const char*> rows[] = {
        {0, "alarm_num"}, {1, "formula1"}, {4, "formula1"}, {2, "formula2"}, {5, "formula2"}};
    for (const auto& [cause, field] : rows) {
        // Each round starts on another module's output, so navigation has to select the record's
        // source itself before it can focus a field.
        p.select(key(0, 0));
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &p.out(1, 3), cause))) << cause;
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key(1, 3));
        EXPECT_TRUE(p.named(field).get_state(hl::STATE_FOCUS)) << cause;
    }
    p.select(key(0, 0));
    p.type("pos", L"Сирена");
    // The copy is taken without a commit and still carries the position just typed.
    auto copied = p.page().copy();
    p.select(key(1, 5));
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    p.page().commit();
    // Paste brings over the contents but not the place: the target keeps its own number and
    // module, since the output it was copied from is number 0 of module 0.
    EXPECT_EQ(p.out(1, 5).num(), 5u);
    EXPECT_EQ(p.out(1, 5).module(), 1u);
    EXPECT_EQ(p.out(1, 5).posit(), ::unit::korstr(L"Сирена"));
}

// Fixture for the tests that open dialogs and act in them while the page's click is still running.
class outputs_dialogs : public wintest::loop_test {};

TEST_F(outputs_dialogs, a_formula_built_in_the_dialog_reaches_the_page_not_the_model)
{
    korda53_2ln dev = prepared();
    {
        outputs_page p(dev);
        wintest::user u;
        // The user's actions are queued before the click that opens the dialog, because that click
        // comes back once the dialog has been closed.
        u.then([&](platform::win::HWND top) {
            ASSERT_NE(top, nullptr);
            hl::view& v = *top->document();
            const hl::element root = v.root();
            v.user_value(root.find_first("[name='chan_sel']"), hl::value(3));
            // An option stands for a channel together with one of its bits, as number * 5 + 4
            // here: a channel numbered 100 would have the value 504. The formula built from it
            // holds PLAIN_BIT for the output.
            v.click(root.find_first("[name='chans'] option[value='" + std::to_string(key(0, 1) * 5 + 4) + "']"));
            v.click(root.find_first("[name='add1']"));
            v.click(root.find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        out_formula f;
        // With chan_sel at 3, one press of "add1" puts the output into both brackets.
        f[0][unsigned(key(0, 1))] = PLAIN_BIT;
        f[1][unsigned(key(0, 1))] = PLAIN_BIT;
        EXPECT_EQ(p.text("formula1"), f.str());
        // OK in the dialog fills the page's text and goes no further; the model's formula is empty
        // until commit.
        EXPECT_TRUE(p.out(0, 0).fml(0).empty());
        p.page().commit();
        EXPECT_EQ(p.out(0, 0).fml(0), f);

        // The algorithm dialog opens on the slot's blocks once "Алгоблоки" is on.
        p.click("is_algo1");
        // Counted inside the callback, as the dialog and its document are gone by the time the
        // click returns.
        std::size_t rows = 0;
        wintest::user v;
        v.then([&](platform::win::HWND top) {
            rows = top->document()->root().find_all("#algos td[name]").size();
            // The dialog has to be closed here, or the click that opened it would not come back.
            top->document()->click(top->document()->root().find_first("[name='CANCEL']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(v.done());
        // Read from the model, since the number of blocks a slot can show is a property of the
        // output.
        EXPECT_EQ(rows, p.out(0, 0).alg_size(0));
    }
}

// Another tab chosen while the formula does not parse: the output keeps the name and the delay
// typed, in the model and on the page with the refused text; mended, it is stored with them.
TEST(outputs_page, a_refused_leave_keeps_the_other_edits)
{
    korda53_2ln dev = prepared();
    // The good text is written with the bracket type the output already has, so mending the slot
    // does not depend on choosing another type.
    const std::wstring good = two_outputs(unsigned(dev.outs()[0][0].fml(0).type().value()));
    // Describes the leave: from the outputs tab to the inputs tab on the first output, with a
    // position and a delay typed beside a formula that can't be parsed, and the text that mends
    // it.
    const refused_leave::leave_case c{
        "outputs",  "inputs", key(0, 0), {{"pos", L"Насос", unit::korstr(L"Насос")}, {"on_val", L"5"}},
        "formula1", L"((",    good};
    // The check serves both stages. The position and the delay of 5 s must be in the model each
    // time, while the formula is empty at the refusal and filled once mended.
    refused_leave::expect_leaving_keeps_typed<traits>(dev, c, [&](bool mended) {
        const output& o = dev.outs()[0][0];
        EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
        EXPECT_EQ(o.del_on().seconds(), 5.0f);
        EXPECT_EQ(o.fml(0).empty(), !mended);
    });
}

} // namespace

} // namespace outputs_page_test
} // namespace k53_test
