/*
 * Drives the outputs page of the editor through its controls and compares what the page shows with
 * what the configuration holds. Each test builds a device, opens a page driver on it, selects an
 * output by its channel key and then types, clicks or pastes. Edits stay on the page while the
 * output is selected and reach the model when another one is chosen, so many tests select a second
 * output before they look at the model. The last two work through the whole editor window, where a
 * validation record opens the page and a formula that does not parse holds back a change of tab.
 */
#include "channel.hpp"
#include "editors/panel_fields.hpp"
#include "outputs_editor.hpp"
#include "kit/refused_leave.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77_test {
namespace outputs_page_test {

namespace {

using ::kit::control_value;
using ::kit::is_checked;
using ::korda77::channel;
using ::korda77::outputs_editor;
using record = unit::validator::record;

// A new configuration: wide case, 24 lamps (keys 72-95), the sound output (96), W01-W45 (97-141).
constexpr int lamp = 72, sound = 96, w01 = 97;

// The driver keeps a reference to the caller's device, so a test can look at the model while the
// page is open. Lists are read from the option elements by their numeric value, and a disabled
// option is listed like the others.
struct outputs_page : page_driver {
    explicit outputs_page(korda77& d) : page_driver(d, "outputs") {}

    outputs_editor& page() const { return w.page<outputs_editor>("outputs"); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const hl::element& o : find(".nav").find_all("option"))
            out.push_back(std::stoi(o.get_attribute("value")));
        return out;
    }
    std::vector<int> offered(const std::string& select) const
    {
        std::vector<int> out;
        for (const hl::element& o : named(select).find_all("option"))
            out.push_back(std::stoi(o.get_attribute("value")));
        return out;
    }
};

// Turns a channel key into a position in this device's output list, which depends on the case: key
// 97 is position 25 in a wide case and 9 in a narrow one. The result is dereferenced unchecked, so
// the key must belong to an output the device has.
output& model(korda77& dev, int key)
{
    return dev.outs()[*channel(key).output_index(dev)];
}

TEST(korda77_outputs_page, lists_the_outputs_the_case_and_mount_have)
{
    // The counts are lamps plus the sound output plus 45 module outputs: 24 + 1 + 45 = 70 for the
    // wide case and 8 + 1 + 45 = 54 for the narrow one. In a box only the 45 module outputs are
    // listed.
    const struct {
        case_type_definition::value_type case_type;
        mount_type_definition::value_type mount;
        std::size_t count;
        int first, after_lamps;
    } cases[] = {
        {case_type_definition::large, mount_type_definition::board, 70, lamp, sound},
        {case_type_definition::small, mount_type_definition::board, 54, lamp, 79},
        {case_type_definition::large, mount_type_definition::box, 45, w01, w01 + 1},
    };
    for (const auto& c : cases) {
        korda77 dev = with_mod([&](modif& m) {
            m.set_case_kind(case_type(c.case_type));
            m.set_mount(mount_type(c.mount));
        });
        outputs_page p(dev);
        const auto keys = p.keys();
        ASSERT_EQ(keys.size(), c.count) << c.case_type << c.mount;
        EXPECT_EQ(keys.front(), c.first);
        // With lamps in the list the eighth entry must be key 79, the last lamp both cases share.
        // Without lamps the second entry must be W02.
        EXPECT_EQ(keys[1] == lamp + 1 ? keys[7] : keys[1], c.first == lamp ? lamp + 7 : w01 + 1);
        // Keys keep their wide-case numbers, so a narrow case jumps from lamp 79 straight to the
        // sound output at 96.
        if (c.case_type == case_type_definition::small) {
            EXPECT_EQ(keys[8], sound);
        }
        EXPECT_EQ(keys.back(), 141);
        EXPECT_EQ(p.option(keys.back()).text(), L"Выход W45");
    }
}

TEST(korda77_outputs_page, lamps_and_the_sound_output_keep_their_name_kind_and_signal)
{
    korda77 dev;
    outputs_page p(dev);
    // Lamps are named in rows of eight: position 9 is the second lamp of the second row, Б02.
    p.select(lamp + 9);
    EXPECT_EQ(p.text("pos"), L"ЛАМПА Б02");
    EXPECT_FALSE(p.enabled("pos"));
    EXPECT_FALSE(p.enabled("type"));
    EXPECT_TRUE(p.enabled("signal"));
    // A lamp's signal list stays usable, but the choice with value 1 is disabled in it. For W01
    // below the same choice is open.
    EXPECT_TRUE(p.named("signal").find_first("option[value='1']").has_attribute("disabled"));
    p.select(sound);
    EXPECT_EQ(p.text("pos"), L"Выход ЗВ");
    EXPECT_FALSE(p.enabled("signal"));
    EXPECT_FALSE(p.enabled("front_confirm"));
    p.select(w01);
    EXPECT_TRUE(p.enabled("pos"));
    EXPECT_TRUE(p.enabled("type"));
    EXPECT_FALSE(p.named("signal").find_first("option[value='1']").has_attribute("disabled"));
}

TEST(korda77_outputs_page, the_signal_decides_board_number_stop_and_front_confirmation)
{
    // Signal 1 appears twice because the mount matters for it: front confirmation is open on the
    // default mount and closed in a box. Board number and stop open together, with signal 2.
    const struct {
        int signal;
        bool box;
        bool butt, stop, front;
    } cases[] = {
        {0, false, false, false, false},
        {1, false, false, false, true},
        {1, true, false, false, false},
        {2, false, true, true, false},
    };
    for (const auto& c : cases) {
        korda77 dev =
            with_mod([&](modif& m) { m.set_mount(c.box ? mount_type(mount_type_definition::box) : mount_type()); });
        outputs_page p(dev);
        p.select(w01 + 2);
        p.choose("signal", c.signal);
        EXPECT_EQ(p.enabled("butt"), c.butt) << c.signal << c.box;
        EXPECT_EQ(p.enabled("stop"), c.stop) << c.signal << c.box;
        EXPECT_EQ(p.enabled("front_confirm"), c.front) << c.signal << c.box;
    }
}

TEST(korda77_outputs_page, permanent_stop_only_with_firmware_3_05)
{
    for (const auto& [version, offered] : {std::pair{v3_05, true}, std::pair{v3_04, false}}) {
        korda77 dev = with_mod([&](modif& m) { m.set_ver(version); });
        outputs_page p(dev);
        p.select(w01);
        // Value 3 is the permanent stop. Counting it, rather than searching for it, also catches
        // the choice being listed twice.
        const auto stops = p.offered("stop");
        EXPECT_EQ(std::count(stops.begin(), stops.end(), 3) == 1, offered) << version.str();
    }
}

// Under 3.04 an output holding «Постоянный» (a controller's), greyed behind a light signal, is
// shown with it and left with it; the other outputs are not offered it.
TEST(korda77_outputs_page, a_permanent_stop_held_under_another_firmware_is_kept_when_shown)
{
    korda77 dev = with_mod([&](modif& m) { m.set_ver(v3_04); });
    model(dev, w01 + 2).set_stop(stop_type(stop_type_definition::permanent));
    outputs_page p(dev);
    // The second pass shows that the extra choice is added for this output and taken away again on
    // each visit, not left behind in the shared list.
    for (int pass = 0; pass < 2; ++pass) {
        p.select(w01 + 2);
        EXPECT_FALSE(p.enabled("stop"));
        EXPECT_EQ(control_value(p.named("stop")).get(-1), 3) << pass;
        p.select(w01);
        const auto stops = p.offered("stop");
        EXPECT_EQ(std::count(stops.begin(), stops.end(), 3), 0) << pass;
    }
    // Looking at an output the list does not normally fit must not count as an edit, nor replace
    // the stored stop on leaving.
    EXPECT_FALSE(p.page().is_modified());
    EXPECT_EQ(model(dev, w01 + 2).stop().value(), stop_type_definition::permanent);
}

TEST(korda77_outputs_page, the_kind_offers_formula_types_and_a_slot_leaves_a_type_no_longer_offered)
{
    korda77 dev;
    out_formula f;
    f.set_type(formula_type(formula_type_definition::d));
    model(dev, w01).set_fml(f, 0);
    outputs_page p(dev);
    p.select(w01);
    // Values 0 to 2 are offered for both kinds. The last one differs: 3, type d, belongs to a
    // signal output and 4 to a blocking one, so changing the kind leaves the stored 3 without a
    // choice and the slot falls back to 0.
    EXPECT_EQ(p.offered("br_type1"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(int_of(p.named("br_type1")), 3);
    p.choose("type", out_type_definition::block);
    EXPECT_EQ(p.offered("br_type1"), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(int_of(p.named("br_type1")), 0) << "a type the kind does not offer turns to а";
}

TEST(korda77_outputs_page, the_set_point_words_follow_the_kind_and_never_double)
{
    korda77 dev;
    outputs_page p(dev);
    p.select(w01);
    p.type("formula1", L"Вход 01 L и Вход 02 HH");
    // A blocking output uses the words LL and HH where the others use L and H. Only the single L
    // is turned into LL here; the HH already typed has to stay as it is.
    p.choose("type", out_type_definition::block);
    const std::wstring block = p.text("formula1");
    EXPECT_EQ(block, L"Вход 01 LL и Вход 02 HH");
    // The delay scale and the signal run the conversion again: nothing doubles.
    p.view().user_value(p.named("on_sc"), hl::value(L"5"));
    p.choose("type", out_type_definition::block);
    EXPECT_EQ(p.text("formula1"), block);
    p.choose("type", out_type_definition::start);
    EXPECT_EQ(p.text("formula1"), L"Вход 01 L и Вход 02 H");
    // Matching whole words is what lets the conversion run repeatedly: LL becomes L, while HHH is
    // no set point word and stays untouched.
    EXPECT_EQ(::kit::swap_limit_words(L"W01 LL HHH", true, false), L"W01 L HHH") << "only whole words";
}

TEST(korda77_outputs_page, a_delay_snaps_to_its_scale)
{
    korda77 dev;
    outputs_page p(dev);
    p.select(w01);
    // The value is typed first and the scale chosen after it, so the change of scale itself has to
    // adjust the text: 7,3 becomes 5 on scale 5.
    p.type("on_val", L"7,3");
    p.view().user_value(p.named("on_sc"), hl::value(L"5"));
    EXPECT_EQ(p.text("on_val"), L"5");
}

TEST(korda77_outputs_page, an_edited_output_reaches_the_model_when_left)
{
    korda77 dev;
    outputs_page p(dev);
    p.select(w01 + 1);
    p.type("pos", L"Насос");
    p.click("is_invers");
    p.type("formula1", L"(Вход 01) или (Вход 02)");
    EXPECT_EQ(p.named("fstate1").text(), L"");
    EXPECT_TRUE(p.page().is_modified());
    // The page knows it is modified while the model still holds the old values; selecting W03 is
    // what applies them.
    EXPECT_FALSE(model(dev, w01 + 1).is_invers());
    p.select(w01 + 2);
    const output& o = model(dev, w01 + 1);
    // The expected text goes through korstr as well, because the position is compared in that
    // stored form.
    EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
    EXPECT_TRUE(o.is_invers());
    EXPECT_FALSE(o.fml(0).empty());
    EXPECT_TRUE(p.option(w01 + 1).has_attribute("active"));
}

TEST(korda77_outputs_page, a_text_that_does_not_parse_is_marked_and_keeps_the_box)
{
    korda77 dev;
    outputs_page p(dev);
    p.select(w01);
    p.type("formula1", L"(Вход 01 и");
    EXPECT_EQ(p.named("fstate1").text(), L"ошибка");
    EXPECT_TRUE(p.page().is_modified()) << "a text that does not parse is an edit";
    // Switching the trigger to an algorithm would discard the broken text, so the click is
    // answered with a message and the box stays unchecked. Once the text is cleared the same click
    // works, and the formula type is greyed because an algorithm has none.
    const auto shown = message_of([&p] { p.click("is_algo1"); });
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(is_checked(p.named("is_algo1")));
    p.type("formula1", L"");
    EXPECT_EQ(p.named("fstate1").text(), L"");
    p.click("is_algo1");
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_FALSE(p.enabled("br_type1"));
}

TEST(korda77_outputs_page, a_type_chosen_for_a_text_that_does_not_parse_goes_back_to_the_stored_one)
{
    korda77 dev;
    outputs_page p(dev);
    p.select(w01);
    p.type("formula1", L"(Вход 01 и");
    // The refused choice returns to the stored type 0, and the broken text stays in the field for
    // mending.
    EXPECT_FALSE(message_of([&p] { p.choose("br_type1", 1); }).empty());
    EXPECT_EQ(int_of(p.named("br_type1")), 0);
    EXPECT_EQ(p.text("formula1"), L"(Вход 01 и");
    EXPECT_EQ(p.named("fstate1").text(), L"ошибка");
    // A text that parses is rewritten in the type chosen.
    p.type("formula1", L"(Вход 01 и Вход 02) или (Вход 03)");
    p.choose("br_type1", 1);
    EXPECT_EQ(int_of(p.named("br_type1")), 1);
    EXPECT_EQ(p.named("fstate1").text(), L"");
}

TEST(korda77_outputs_page, paste_keeps_the_signal_a_lamp_or_the_sound_output_can_give)
{
    korda77 dev;
    // This is a detached copy of W01, so changing its kind and signal does not touch the device's
    // own output.
    output pasted = model(dev, w01);
    pasted.set_type(out_type(out_type_definition::block));
    pasted.set_signal(signal_type(signal_type_definition::sound));
    outputs_page p(dev);
    // A lamp and the sound output keep their own kind and signal whatever is pasted, whereas W05
    // takes both from the copy.
    const struct {
        int key, type, signal;
    } cases[] = {
        {lamp, out_type_definition::signal, signal_type_definition::light},
        {sound, out_type_definition::signal, signal_type_definition::sound},
        {w01 + 4, out_type_definition::block, signal_type_definition::sound},
    };
    for (const auto& c : cases) {
        p.select(c.key);
        ASSERT_TRUE(p.page().can_paste(pasted));
        p.page().paste(pasted);
        EXPECT_EQ(int_of(p.named("type")), c.type) << c.key;
        EXPECT_EQ(int_of(p.named("signal")), c.signal) << c.key;
    }
    // W05 is still selected here, so its pasted kind is on the page only.
    EXPECT_EQ(model(dev, w01 + 4).type().value(), out_type_definition::signal) << "the model takes it when applied";
    EXPECT_FALSE(p.page().can_paste(dev.gen()));
}

TEST(korda77_outputs_page, a_pasted_output_keeps_its_position_text_and_a_lamp_its_name)
{
    korda77 dev;
    model(dev, w01).set_posit(L"Насос");
    model(dev, w01).set_invers(true);
    outputs_page p(dev);
    p.select(w01);
    const std::unique_ptr<unit> copied = p.page().copy();
    // Lamp position 15 is Б08. It and the sound output go on showing their fixed names, and no
    // position text is stored for them.
    const struct {
        int key;
        std::wstring shown, kept;
    } cases[] = {
        {w01 + 4, unit::korstr(L"Насос"), unit::korstr(L"Насос")},
        {lamp + 15, L"ЛАМПА Б08", L""},
        {sound, L"Выход ЗВ", L""},
    };
    for (const auto& c : cases) {
        p.select(c.key);
        p.page().paste(*copied);
        EXPECT_EQ(p.text("pos"), c.shown) << c.key;
    }
    // Leaving the sound output applies the last paste; without this step the saved document would
    // lack it.
    p.select(w01 + 6);
    korda77 back;
    load_document(back, document(dev));
    for (const auto& c : cases) {
        EXPECT_EQ(model(back, c.key).posit(), c.kept) << c.key;
        // The inversion does arrive on all three, so the paste drops just the text a lamp or the
        // sound output cannot take.
        EXPECT_TRUE(model(back, c.key).is_invers()) << c.key;
    }
}

TEST(korda77_outputs_page, a_record_opens_its_output_at_the_text_of_its_slot)
{
    korda77 dev;
    editor_window w(dev);
    // Causes 0 and 3 lead to the same field because the formula and the algorithm of a trigger
    // share one text box; cause 4 belongs to the second trigger.
    const struct {
        int cause;
        const char* field;
    } cases[] = {{0, "formula1"}, {4, "formula2"}, {3, "formula1"}};
    for (const auto& c : cases) {
        unit::validator v(dev);
        // The record points at the output object itself, so it must be made from the same device
        // the window edits.
        v.add(record(record::error, L"", &model(dev, w01 + 3), c.cause));
        ASSERT_TRUE(w.ed->navigate(*v.begin()));
        EXPECT_EQ(w.frame().current_page(), w.frame().pages()[2].get());
        EXPECT_TRUE(
            w.page_root("outputs").find_first("[name='" + std::string(c.field) + "']").get_state(hl::STATE_FOCUS))
            << c.cause;
    }
}

// Another tab chosen while the formula does not parse: W02 keeps the name and the delay typed, in
// the model and on the page with the refused text; mended, the formula joins them.
TEST(korda77_outputs_page, a_refused_leave_keeps_the_other_edits)
{
    korda77 dev;
    const refused_leave::leave_case c{"outputs",
                                      "inputs",
                                      w01 + 1,
                                      {{"pos", L"Насос", unit::korstr(L"Насос")}, {"on_val", L"5"}},
                                      "formula1",
                                      L"(Вход 01 и",
                                      L"(Вход 01) или (Вход 02)"};
    // The callback sees the model in both stages. Name and delay are there each time, while the
    // formula stays empty until the text is mended.
    refused_leave::expect_leaving_keeps_typed<traits>(dev, c, [&](bool mended) {
        const output& o = model(dev, w01 + 1);
        EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
        EXPECT_EQ(o.del_on().seconds(), 5.0f);
        EXPECT_EQ(o.fml(0).empty(), !mended);
    });
}

} // namespace

} // namespace outputs_page_test
} // namespace k77_test
