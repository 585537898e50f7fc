/*
 * Drives the outputs page as a user would and checks what it shows and what reaches the device
 * model. Each test opens the page on a fresh device and clicks, types or chooses; edits reach the
 * model when another output is selected, when the form is switched or on commit(). The dialog
 * tests queue steps on a wintest::user before they click "fedit1", since the steps run while that
 * dialog is up. Conditions count from 1 in field names (formula1, br_type1) and from 0 in the
 * model (fml(0), alg(0)).
 */
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "model/channel.hpp"
#include "model/scaled_input.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace k46_test {
namespace outputs_page_test {

namespace {

using ::kit::control_value;
using ::kit::get_int_value;
using ::kit::is_checked;
using ::kit::out_formula;
using ::kit::set_checked;
using ::kit::set_control_value;
using ::kit::family46::outputs_editor;
using ::korda46t::out_algo;
using ::korda46t::output;
namespace win = platform::win;
using T = ::korda46t::out_type_definition;

// List keys are channel numbers: output n has key 54 + n, so W03 (n = 2) is 56. An operand in an
// algorithm is one higher, because 0 there means no channel; W02 therefore has key 55 but operand
// 56.
constexpr int key0 = 54; // output 0 in the list

// The outputs page with every output enabled; output 0 selected.
struct outputs_page : list_page_driver {
    // enabled(d) runs as an argument of the base constructor, so the outputs are switched on
    // before the editor window is built on the device.
    explicit outputs_page(korda46t& d) : list_page_driver(enabled(d), "outputs") { select(key0); }
    static korda46t& enabled(korda46t& d)
    {
        // A condition that does not parse stops the user from leaving an enabled output but not a
        // disabled one, so the tests that expect a message depend on this loop.
        for (unsigned n = 0; n < 64; ++n)
            d.outs()[n].set_enabled(true);
        return d;
    }
    outputs_editor& page() const { return w->page<outputs_editor>("outputs"); }
    // i counts from 1 like the field names: fstate1 belongs to condition 0 of the model and
    // fstate2 to condition 1. The text is empty for a condition that parses or is blank, and
    // "ошибка" for one that does not parse.
    std::wstring status(unsigned i) const { return named("fstate" + std::to_string(i)).text(); }
    bool disabled(const std::string& name) const { return !named(name).enabled(); }
    output& out(unsigned n) const { return dev.outs()[n]; }
};

TEST(outputs_page, lists_the_64_outputs_and_shows_the_selected_one)
{
    korda46t dev;
    dev.outs()[2].set_posit(L"Насос");
    dev.outs()[2].set_del_on(1.5f);
    // The second argument of parse_out_formula is the kind of the formula, 0 for «и» and 1 for
    // «или». It is the same number that br_type1 shows for this output below.
    dev.outs()[2].set_fml(::korda46t::parse_out_formula(L"(Выход W1 или не Выход W2)", 1), 0);
    outputs_page p(dev);
    const auto options = options_of(p.root().find_first(".nav"));
    ASSERT_EQ(options.size(), 64u);
    EXPECT_EQ(options[0], L"54=Выход W01");
    EXPECT_EQ(options[2], L"56=Выход W03 - " + ::unit::korstr(L"Насос"));
    p.select(key0 + 2);
    EXPECT_EQ(p.text("pos"), ::unit::korstr(L"Насос"));
    EXPECT_FLOAT_EQ(::korda46t::read_real(p.named("on_val")), 1.5f);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 1);
    EXPECT_EQ(p.text("formula1"), dev.outs()[2].fml(0).str());
    EXPECT_EQ(p.status(1), L"");
    // Leaving it unchanged writes the same output back.
    EXPECT_FALSE(p.page().is_modified());
    p.select(key0);
    EXPECT_EQ(dev.outs()[2].fml(0), ::korda46t::parse_out_formula(L"(Выход W1 или не Выход W2)", 1));
}

TEST(outputs_page, the_kind_and_the_signal_decide_what_is_editable)
{
    korda46t dev;
    outputs_page p(dev);
    struct row {
        int type, signal;
        bool doutz, signal_params, off_fml, confirm, k_option;
    };
    // The second row differs from the first just in the signal, which closes the confirmation
    // block. The switch-off condition opens for the discrete kind alone, so a test that types into
    // formula2 has to choose that kind first.
    const row rows[] = {
        {T::signal, 0, true, true, false, true, true},
        {T::signal, 1, true, true, false, false, true},
        {T::discrete, 0, true, false, true, true, false},
        {T::pwm, 0, false, false, false, true, false},
    };
    for (const row& r : rows) {
        // The signal is chosen while the kind of the previous row is still set. The checks come
        // after both choices, so they see the pair of this row and not a mixture.
        p.choose("signal", r.signal);
        p.choose("type", r.type);
        SCOPED_TRACE(r.type);
        EXPECT_EQ(!p.disabled("doutz"), r.doutz);
        EXPECT_EQ(!p.named("signal_params").get_state(hl::STATE_DISABLED), r.signal_params);
        EXPECT_EQ(!p.named("off_fml").get_state(hl::STATE_DISABLED), r.off_fml);
        EXPECT_EQ(!p.named("is_confirm").get_state(hl::STATE_DISABLED), r.confirm);
        // «к» is the option with value 2. It is barred through the option's own attribute, whereas
        // the blocks above are read by their disabled state.
        const hl::element k = p.named("br_type1").find_first("option[value='2']");
        EXPECT_EQ(!k.has_attribute("disabled"), r.k_option);
        EXPECT_FALSE(p.disabled("pos"));
        EXPECT_FALSE(p.disabled("type"));
    }
    // "к" falls back to "и" once the kind is not "Сигнальный".
    p.choose("type", T::signal);
    p.choose("br_type1", 2);
    p.choose("type", T::discrete);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 0);
}

// A controller may hold a condition of kind «к» on an output of another kind than «Сигнальный»:
// shown, the condition keeps it; only choosing a kind turns it to «и».
TEST(outputs_page, a_held_condition_of_kind_k_off_a_signal_output_stays_as_shown)
{
    korda46t src;
    src.outs()[1].set_enabled(true);
    src.outs()[1].set_type(T::discrete);
    out_formula k;
    k.set_type(::kit::formula_type_definition::c);
    src.outs()[1].set_fml(k, 0);
    // The condition travels through controller memory: src writes its records and dev reads them
    // back. The unusual pair of type and kind thus reaches the page's device as stored bytes,
    // without any choice made on the page.
    memory_controller ctl;
    ctl.mod = src.mod().raw();
    src.write(ctl);
    korda46t dev;
    dev.read(ctl);
    // dev is captured by reference and packed anew at each call, so the same byte can be compared
    // before the page opens and after the output has been shown and left.
    const auto record = [&dev] {
        std::array<byte_t, output::RECORD_SIZE> r{};
        dev.outs()[1].pack(r.data(), output::RECORD_SIZE, dev);
        return r;
    };
    // Byte 16: the type in bits 0-2, the kind of condition 0 in bits 6-7.
    ASSERT_EQ(record()[16] & 0x07, 1);
    // Kind 2 is «к». With bits 3 to 5 clear, type 1 and kind 2 would give the byte 0x81: 2 << 6 is
    // 0x80, plus 1.
    ASSERT_EQ(record()[16] >> 6, 2);

    outputs_page p(dev);
    // This must be a copy: a reference would follow the model and the comparison after leaving the
    // output would then hold whatever the page had written.
    const output held = dev.outs()[1];
    p.select(key0 + 1);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 2);
    EXPECT_FALSE(p.page().is_modified());
    p.select(key0);
    EXPECT_TRUE(dev.outs()[1] == held);
    EXPECT_EQ(record()[16] >> 6, 2);

    p.select(key0 + 1);
    // Here the user picks a kind, and that is what replaces «к» with «и» (0). Showing the output
    // above left the 2 alone.
    p.choose("type", T::pwm);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 0);
}

TEST(outputs_page, a_condition_is_checked_as_it_is_typed)
{
    korda46t dev;
    outputs_page p(dev);
    struct row {
        bool algo;
        const wchar_t* text;
        const wchar_t* status;
    };
    // Each form gets a complete text, one cut off before its closing bracket and an empty one.
    // Empty counts as "no condition" and gives no error in either form.
    const row rows[] = {
        {false, L"(Выход W1 и Вход Д1)", L""},      {false, L"(Выход W1 и", L"ошибка"},      {false, L"", L""},
        {true, L"Алг 1(Вход I1 или Вход I2)", L""}, {true, L"Алг 1(Вход I1 или", L"ошибка"}, {true, L"", L""},
    };
    for (const row& r : rows) {
        set_checked(p.named("is_algo1"), r.algo);
        p.type("formula1", r.text);
        EXPECT_EQ(p.status(1), r.status) << r.text;
        // A text that does not parse is an edit all the same.
        if (*r.status) {
            EXPECT_TRUE(p.page().is_modified()) << r.text;
        }
    }
    // Discrete regulation counts 20 blocks of each condition: a 21st block is kept, not refused
    // (validation reports it).
    set_checked(p.named("is_algo1"), true);
    // The text is typed while the output is still of the signal kind, whose algorithm has 40
    // blocks, and the status is read again after the change to discrete regulation. Both the
    // typing and the change of kind are covered this way.
    p.type("formula1", L"Алг 21(Вход I1 или Вход I2)");
    EXPECT_EQ(p.status(1), L"");
    p.choose("type", T::discrete);
    EXPECT_EQ(p.status(1), L"");
}

TEST(outputs_page, a_bad_condition_is_kept_as_text_and_refused_on_an_enabled_output)
{
    korda46t dev;
    outputs_page p(dev);
    p.choose("type", T::discrete);
    p.type("formula2", L"(Выход W2 и");
    // Selecting another output makes the page apply the current one first. The text does not
    // parse, so a message appears and the list stays on output 0, as the next check shows.
    const std::wstring shown = message_of([&] { p.select(key0 + 1); });
    EXPECT_EQ(shown, L"Синтаксическая ошибка в формуле отключения: \"(Выход W2 и\"");
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0);
    // Index 1 is the switch-off condition, shown in formula2. The model keeps the raw text apart
    // from the parsed formula, which is what lets refresh() bring the broken text back.
    EXPECT_EQ(p.out(0).invalid_formula(1), L"(Выход W2 и");
    // Shown again from the model after a refresh.
    p.page().refresh();
    EXPECT_EQ(p.text("formula2"), L"(Выход W2 и");
    EXPECT_EQ(p.status(2), L"ошибка");
    // A disabled output keeps it without a word.
    p.click("enabled");
    // The same move was refused above. Now it goes through, and the text that does not parse stays
    // with output 0.
    p.select(key0 + 1);
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0 + 1);
    EXPECT_EQ(p.out(0).invalid_formula(1), L"(Выход W2 и");
    EXPECT_FALSE(p.out(0).is_enabled());
}

TEST(outputs_page, switching_the_form_keeps_both_and_applies_the_checked_one)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("formula1", L"(Выход W2 и Выход W3)");
    // The click first stores the formula in the model and then shows the algorithm, which is still
    // empty. The list of formula kinds is disabled while the algorithm is shown.
    p.click("is_algo1");
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_TRUE(p.disabled("br_type1"));
    EXPECT_EQ(p.text("formula1"), L"");
    EXPECT_EQ(p.out(0).fml(0), ::korda46t::parse_out_formula(L"(Выход W2 и Выход W3)", 0));
    p.type("formula1", L"Алг 1(Выход W5 и Выход W6)");
    // Switching back stores the algorithm and brings the formula back from the model, so neither
    // form is lost while the user goes to and fro.
    p.click("is_algo1");
    EXPECT_FALSE(is_checked(p.named("is_algo1")));
    EXPECT_EQ(p.text("formula1"), p.out(0).fml(0).str());
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), p.out(0).alg(0).str());
    // The commit settles which form counts: the box is checked, so the algorithm stays and the
    // formula held beside it is emptied.
    p.page().commit();
    EXPECT_TRUE(p.out(0).is_algo(0));
    EXPECT_TRUE(p.out(0).fml(0).empty());
    // W5 is output 4 with channel number 58, and the operand is one more: 59, written here as 54 +
    // 5.
    EXPECT_EQ(p.out(0).alg(0)[0].args[0].channel, 54u + 5u);

    // A text that does not parse in the shown form keeps the box as it was.
    p.type("formula1", L"Алг 1(");
    const std::wstring shown = message_of([&] { p.click("is_algo1"); });
    EXPECT_NE(shown.find(L"Синтаксическая ошибка в алгоритме"), std::wstring::npos) << shown;
    // The shown text must be stored before the other form can replace it. When it cannot be parsed
    // the switch is undone, and both the box and the text stay as they were.
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_EQ(p.text("formula1"), L"Алг 1(");
}

TEST(outputs_page, a_new_formula_kind_rewrites_the_operators)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("formula1", L"(Выход W2 и Выход W3)");
    // The text is read under the old kind and written out under the new one, so «и» between the
    // operands turns into «или» while the operands stay.
    p.choose("br_type1", 1);
    EXPECT_EQ(p.text("formula1"), ::korda46t::parse_out_formula(L"(Выход W2 или Выход W3)", 1).str());
    EXPECT_EQ(p.status(1), L"");
    // Under a kind it does not parse in, the text stays.
    p.type("formula1", L"(Выход W2 или");
    const std::wstring shown = message_of([&] { p.choose("br_type1", 0); });
    EXPECT_NE(shown.find(L"Синтаксическая ошибка в формуле"), std::wstring::npos) << shown;
    EXPECT_EQ(p.text("formula1"), L"(Выход W2 или");
    // Unlike the switch of form, the choice of kind is not undone after the message: the list
    // stays on 0 while the text still has «или».
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 0);
}

TEST(outputs_page, paste_keeps_the_number_and_records_lead_to_their_fields)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("pos", L"Сирена");
    auto copied = p.page().copy();
    // The copy was taken while output 0 was shown. Selecting output 5 makes it the target of the
    // paste.
    p.select(key0 + 5);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    // The number belongs to the place in the device and is not taken from the copy; only so can
    // W06 stay W06 while it gets the name of W01.
    EXPECT_EQ(p.out(5).num(), 5u);
    EXPECT_EQ(p.out(5).posit(), ::unit::korstr(L"Сирена"));
    EXPECT_EQ(p.option(key0 + 5).text(), L"Выход W06 - " + ::unit::korstr(L"Сирена"));

    using record = unit::validator::record;
    // Maps the cause of a validation record to the field that should get the focus. Two causes
    // lead to each condition, 2 and 5 to formula1, 3 and 6 to formula2.
    const std::pair<int, const char*> rows[] = {{1, "butt"},     {2, "formula1"}, {5, "formula1"},
                                                {3, "formula2"}, {6, "formula2"}, {255, "pos"}};
    for (const auto& [cause, field] : rows) {
        // Going back to output 0 makes each row prove that navigate() itself selects output 7;
        // otherwise the selection left by the previous row would satisfy the check.
        p.select(key0);
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &p.out(7), cause))) << cause;
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0 + 7);
        EXPECT_TRUE(p.named(field).get_state(hl::STATE_FOCUS)) << cause;
    }
}

} // namespace

} // namespace outputs_page_test
} // namespace k46_test

namespace k46_test {
namespace outputs_page_test {

namespace {

// The outputs page of a device with four analog inputs (board 60) and the discrete board, the
// first analog input and the first discrete input enabled.
struct dialog_page : outputs_page {
    static korda46t& prepared(korda46t& d)
    {
        ::korda46t::modif m = d.mod();
        // m is a copy of the device's modification, so the board changes take effect with
        // set_mod(). The inputs are touched after that, because the boards decide which of them
        // exist.
        m.set_int_inps(0, 60);
        m.set_discr_inps(true);
        d.set_mod(m);
        d.inps()[0][0]->set_enabled(true);
        d.inps()[2][0]->set_enabled(true);
        return d;
    }
    // prepared() runs first and outputs_page then enables the outputs, all before the window is
    // built. The dialogs therefore open on a device whose boards are already set.
    explicit dialog_page(korda46t& d) : outputs_page(prepared(d)) {}
};

// The root of the dialog the step runs in.
hl::element top_root(win::HWND top)
{
    return top->document()->root();
}

class algo_dialog : public wintest::loop_test {
protected:
    // Picks the operand of value in the popup of cell.
    static void pick(win::HWND top, const hl::element& cell, int value)
    {
        // A click on the cell opens the popup #op_list, which is looked up from the root of the
        // dialog and not inside the cell.
        top->document()->click(cell);
        const hl::element item = top_root(top).find_first("#op_list [value='" + std::to_string(value) + "']");
        // A fatal assertion leaves pick() alone: the calling step goes on with its next line.
        ASSERT_TRUE(item) << value;
        top->document()->choose(item);
    }
    static hl::element row(win::HWND top, unsigned j)
    {
        // Child 0 of the table is skipped, so block j is child j + 1: j = 0 is "Алг 1" and j = 39
        // is the result block of a 40-block algorithm.
        return top_root(top).find_first("#algos tr").parent().child(j + 1);
    }
    static hl::element in_row(win::HWND top, unsigned j, const std::string& sel) { return row(top, j).find_first(sel); }
};

TEST_F(algo_dialog, rows_follow_the_block_count_and_operands_enable_their_cells)
{
    korda46t dev;
    {
        dialog_page p(dev);
        // With the box checked "fedit1" opens the algorithm dialog; unchecked, it opens the
        // formula dialog used by the tests further down.
        p.click("is_algo1");
        struct seen {
            std::vector<std::wstring> names;
            std::wstring caption;
            // after choosing: analog input, discrete input, block result, none
            std::vector<std::pair<bool, bool>> cells;
        } s;
        wintest::user u;
        // The step is queued before the click because the click on "fedit1" returns after the
        // dialog has closed. What the step sees is copied into s, since the dialog's elements are
        // gone by the time it is checked.
        u.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            s.caption = top->text();
            for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
                s.names.push_back(r.text());
            const auto lims = in_row(top, 0, "td[lims='0']");
            const auto inv = in_row(top, 0, "td[inv='0']");
            // The operands in turn: 1 is the first analog input, 11 the first discrete input, 250
            // the result of block 4 (blocks start at 247) and 0 none. Set points go with the
            // analog input alone; inversion goes with all but none.
            for (int value : {1, 11, 247 + 3, 0}) {
                pick(top, in_row(top, 0, "td[arg='0']"), value);
                s.cells.emplace_back(lims.enabled(), inv.enabled());
            }
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        EXPECT_EQ(s.caption, L"Редактирование алгоритма выхода \"Выход W01\"");
        ASSERT_EQ(s.names.size(), 40u);
        EXPECT_EQ(s.names[0], L"Алг 1");
        EXPECT_EQ(s.names[38], L"Алг 39");
        EXPECT_EQ(s.names[39], L"Алг РЕЗ");
        EXPECT_EQ(s.cells,
                  (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, true}, {false, false}}));
        EXPECT_EQ(p.text("formula1"), L""); // cancelled

        // Discrete regulation gives each condition 20 blocks.
        p.choose("type", T::discrete);
        std::size_t rows = 0;
        wintest::user v;
        v.then([&](win::HWND top) {
            rows = top_root(top).find_all("#algos td[name]").size();
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(v.done());
        EXPECT_EQ(rows, 20u);
        // Closes the editor window while the device and the test's message loop still exist.
        p.w.reset();
    }
}

TEST_F(algo_dialog, the_popups_offer_channels_networks_and_blocks_and_each_input_its_set_points)
{
    korda46t dev;
    {
        dialog_page p(dev);
        // A stored operand naming an input the boards do not have.
        std::set<int> present;
        for (unsigned m = 0; m < dev.inps().size(); ++m)
            for (unsigned i = 0; i < dev.inps()[m].size(); ++i)
                if (const auto* in = dev.inps()[m][i])
                    present.insert(::korda46t::channel(*in).number());
        // Finds the lowest channel number that no input of the fitted boards has; the assertion
        // then keeps it below 30.
        int absent = 0;
        while (present.count(absent))
            ++absent;
        ASSERT_LT(absent, 30);
        output& o = p.out(0);
        o.set_type(T::discrete);
        o.set_algo(true, 0);
        out_algo a = o.alg(0);
        // The operand is the channel number plus one: if the first gap were number 4, 5 would be
        // stored. The algorithm is edited in a copy and handed back with set_alg().
        a[2].args[1].channel = std::uint32_t(absent + 1);
        o.set_alg(a, 0);
        // The model was changed behind the page, so the page has to read it again before the
        // dialog is opened from it.
        p.page().refresh();

        struct seen {
            std::vector<std::wstring> groups, kinds, limits;
            std::wstring none, stored;
            int nets = 0, dsc_nets = 0;
            std::vector<std::wstring> blocks;
            int stored_value = -1;
        } s;
        wintest::user u;
        u.then([&](win::HWND top) {
            const hl::element ops = top_root(top).find_first("#op_list");
            for (const hl::element& c : ops.find_all("caption"))
                s.groups.push_back(c.text());
            s.none = ops.find_first("[value='0']").text();
            for (const hl::element& o : ops.find_all("[value]")) {
                const int v = o.get_attribute_int("value", -1);
                // Operands 119 to 246 are the 128 network channels, and from 247 on come the
                // algorithm blocks. The sum counts the network operands that also carry the "dsc"
                // attribute.
                if (v >= 119 && v < 247) {
                    ++s.nets;
                    s.dsc_nets += o.has_attribute("dsc");
                }
                if (v >= 247)
                    s.blocks.push_back(o.text());
            }
            for (const hl::element& k : top_root(top).find_all("#algo_type [value]"))
                s.kinds.push_back(k.text());
            // The order of these buttons is the order of the set point bits: LL is 0, HH is 5 and
            // V+ is 7.
            for (const hl::element& b : in_row(top, 0, "td[lims='1']").find_all("[lim]"))
                s.limits.push_back(b.text());
            const hl::element cell = in_row(top, 2, "td[arg='1']");
            s.stored = cell.text();
            s.stored_value = cell.get_attribute_int("value", -1);
            // OK and not CANCEL, so that the operand of the absent input has to survive the whole
            // way through the dialog and back to the page.
            top->document()->click(top_root(top).find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        EXPECT_EQ(s.groups, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы",
                                                       L"Сетевые", L"Алгоблоки"}));
        EXPECT_EQ(s.none, L"нет");
        EXPECT_EQ(s.nets, 128);
        EXPECT_EQ(s.dsc_nets, 128);
        ASSERT_EQ(s.blocks.size(), 20u);
        EXPECT_EQ(s.blocks.front(), L"Алг 1");
        EXPECT_EQ(s.blocks[18], L"Алг 19");
        EXPECT_EQ(s.blocks.back(), L"Алг РЕЗ");
        EXPECT_EQ(s.kinds, (std::vector<std::wstring>{L"или", L"и", L"искл. или", L"триггер"}));
        EXPECT_EQ(s.limits, (std::vector<std::wstring>{L"LL", L"L", L"LT", L"HT", L"H", L"HH", L"V-", L"V+"}));
        // It keeps its value, shown by the channel's name, and comes back as it went.
        EXPECT_EQ(s.stored, ::korda46t::channel(absent).global_name());
        EXPECT_EQ(s.stored_value, absent + 1);
        p.page().commit();
        EXPECT_EQ(p.out(0).alg(0)[2].args[1].channel, std::uint32_t(absent + 1));
        p.w.reset();
    }
}

TEST_F(algo_dialog, a_two_block_algorithm_built_in_the_dialog_reaches_the_page)
{
    korda46t dev;
    {
        dialog_page p(dev);
        p.click("is_algo1");
        wintest::user u;
        u.then([&](win::HWND top) {
            // Алг 1: input I1 [HH] or input Д1; Алг РЕЗ: not Алг 1 and output W02.
            pick(top, in_row(top, 0, "td[arg='0']"), 1);
            // Set point 5 is HH, stored as bit 5 of the operand's limits: 1 << 5 = 0x20, the value
            // expected below.
            top->document()->click(in_row(top, 0, "td[lims='0'] [lim='5']"));
            pick(top, in_row(top, 0, "td[arg='1']"), 11);
            // Row 39 is the result block. The kinds in the popup are 0 «или», 1 «и», 2 «искл. или»
            // and 3 «триггер», so the next line makes it an «и» block.
            top->document()->click(in_row(top, 39, "td[type]"));
            top->document()->choose(top_root(top).find_first("#algo_type [value='1']"));
            pick(top, in_row(top, 39, "td[arg='0']"), 247);
            top->document()->click(in_row(top, 39, "td[inv='0'] button"));
            pick(top, in_row(top, 39, "td[arg='1']"), 56);
            // Every block kind, in rows 2-5, each with one input so that it stays in the text.
            for (unsigned kind = 0; kind < 4; ++kind) {
                top->document()->click(in_row(top, 1 + kind, "td[type]"));
                top->document()->choose(top_root(top).find_first("#algo_type [value='" + std::to_string(kind) + "']"));
                pick(top, in_row(top, 1 + kind, "td[arg='0']"), 119 + int(kind));
            }
            top->document()->click(top_root(top).find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        // The commit comes before the algorithm is read, because the dialog hands its result to
        // the page and not straight to the model.
        const out_algo& shown = [&]() -> const out_algo& {
            p.page().commit();
            return p.out(0).alg(0);
        }();
        EXPECT_EQ(shown[0].args[0].channel, 1u);
        EXPECT_EQ(shown[0].args[0].limits, 0x20);
        EXPECT_EQ(shown[0].args[1].channel, 11u);
        EXPECT_EQ(shown[39].type.value(), 1u);
        EXPECT_EQ(shown[39].args[0].channel, 247u);
        EXPECT_TRUE(shown[39].args[0].inverted);
        EXPECT_EQ(shown[39].args[1].channel, 56u);
        for (unsigned kind = 0; kind < 4; ++kind) {
            EXPECT_EQ(shown[1 + kind].type.value(), kind);
            EXPECT_EQ(shown[1 + kind].args[0].channel, 119u + kind);
        }
        EXPECT_EQ(p.text("formula1"), shown.str());
        EXPECT_EQ(p.status(1), L"");

        // "Очистить алгоритм": No keeps the rows, Yes clears them; OK then gives no blocks.
        std::vector<unsigned> kept;
        wintest::user v;
        // Each click on "#clear_all" brings up a question. The click() queued after the step
        // answers it, and the next then() runs back in the dialog, so the order of these calls is
        // the order of events.
        v.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("#clear_all")); });
        v.click(win::IDNO);
        v.then([&](win::HWND top) {
            kept.push_back(unsigned(get_int_value(in_row(top, 0, "td[arg='0']"))));
            top->document()->click(top_root(top).find_first("#clear_all"));
        });
        v.click(win::IDYES);
        v.then([&](win::HWND top) {
            kept.push_back(unsigned(get_int_value(in_row(top, 0, "td[arg='0']"))));
            kept.push_back(unsigned(top_root(top).find_all("#algos td[name]").size()));
            top->document()->click(top_root(top).find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(v.done());
        // Operand 1 is still there after No and is 0 after Yes; the 40 rows remain, since clearing
        // empties the blocks without removing them.
        EXPECT_EQ(kept, (std::vector<unsigned>{1, 0, 40}));
        EXPECT_EQ(p.text("formula1"), L"");
        p.w.reset();
    }
}

class formula_dialog : public wintest::loop_test {
protected:
    static hl::element chans(win::HWND top) { return top_root(top).find_first("[name='chans']"); }
    static hl::element br1(win::HWND top) { return top_root(top).find_first("[name='br1']"); }
    static hl::element item(const hl::element& list, int value)
    {
        return list.find_first("option[value='" + std::to_string(value) + "']");
    }
    static std::vector<std::wstring> values(const hl::element& list)
    {
        // Gives the values in list order and marks the current item with "!", so one comparison
        // covers content, order and selection.
        std::vector<std::wstring> out;
        for (const hl::element& o : list.find_all("option"))
            out.push_back(o.get_attribute("value") + (o.get_state(hl::STATE_CHECKED) ? L"!" : L""));
        return out;
    }
};

TEST_F(formula_dialog, operands_are_added_by_button_double_click_and_drop_once_each)
{
    korda46t dev;
    {
        dialog_page p(dev);
        // Set point HH of the first analog input switched on.
        auto lim = dynamic_cast<::korda46t::scaled_input&>(*dev.inps()[0][0]).lim(::korda46t::limit_kind(5));
        // lim is a copy, so switching it on changes nothing in the input until set_lim() puts it
        // back.
        lim.set_enabled(true);
        dynamic_cast<::korda46t::scaled_input&>(*dev.inps()[0][0]).set_lim(::korda46t::limit_kind(5), lim);
        struct seen {
            std::wstring caption;
            std::vector<std::wstring> analog, discrete;
            std::vector<bool> bold; // the analog input's set points LL and HH
            // Starts as true so that a step that never ran cannot pass the EXPECT_FALSE below.
            bool add_after = true;
            std::vector<std::wstring> bracket, after_drop_back;
        } s;
        wintest::user u;
        u.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            s.caption = top->text();
            hl::view& v = *top->document();
            for (const hl::element& o : chans(top).find_all("option")) {
                // An item's value is the channel number times 9 plus a set point from 0 to 7, or
                // plus 8 for the channel as a whole. Value 5 is HH of channel 0; the first
                // discrete input, channel 10, is 10 * 9 + 8 = 98.
                const int value = o.get_attribute_int("value", -1);
                if (value / 9 == 0)
                    s.analog.push_back(o.text());
                if (value / 9 == 10)
                    s.discrete.push_back(o.text());
            }
            // An item without "normal_font" stands out in bold. HH was switched on above and LL
            // was not, hence false and true.
            s.bold = {!item(chans(top), 0).has_attribute("normal_font"),
                      !item(chans(top), 5).has_attribute("normal_font")};
            // Button: analog input I1 HH.
            v.click(item(chans(top), 5));
            v.click(top_root(top).find_first("[name='add1']"));
            s.add_after = top_root(top).find_first("[name='add1']").enabled();
            // The operand is already in the bracket and the button is disabled, so this second
            // click must add nothing.
            v.click(top_root(top).find_first("[name='add1']"));
            // Double click: discrete input Д1, twice.
            v.double_click(item(chans(top), 10 * 9 + 8));
            v.double_click(item(chans(top), 10 * 9 + 8));
            // Drop: output W02 from its group, twice.
            v.user_value(top_root(top).find_first("[name='chan_sel']"), hl::value(3));
            v.drag(item(chans(top), 55 * 9 + 8), br1(top));
            v.drag(item(chans(top), 55 * 9 + 8), br1(top));
            // The discrete input inverted.
            v.click(item(br1(top), 10 * 9 + 8));
            s.bracket = values(br1(top));
            // Dragging the output back removes it; "Удалить" removes the current one.
            v.drag(item(br1(top), 55 * 9 + 8), chans(top));
            s.after_drop_back = values(br1(top));
            v.click(top_root(top).find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        EXPECT_EQ(s.caption, L"Редактирование формулы выхода \"Выход W01\"");
        ASSERT_EQ(s.analog.size(), 8u);
        EXPECT_NE(s.analog[5].find(L" - HH"), std::wstring::npos) << s.analog[5];
        EXPECT_EQ(s.discrete.size(), 1u);
        EXPECT_EQ(s.bold, (std::vector<bool>{false, true}));
        EXPECT_FALSE(s.add_after);
        EXPECT_EQ(s.bracket, (std::vector<std::wstring>{L"5", L"98!", L"503"}));
        EXPECT_EQ(s.after_drop_back, (std::vector<std::wstring>{L"5", L"98!"}));
        p.page().commit();
        const out_formula& f = p.out(0).fml(0);
        // A chan holds two bit masks, the operands present and those inverted. HH of channel 0 is
        // bit 5, 0x20; a channel as a whole is bit 8, 0x100, so the inverted discrete input has
        // that bit in both masks.
        EXPECT_EQ(f.get_chan(0, 0), (out_formula::chan{0x20, 0}));
        EXPECT_EQ(f.get_chan(0, 10), (out_formula::chan{0x100, 0x100}));
        EXPECT_EQ(f.get_chan(0, 55), (out_formula::chan{}));
        EXPECT_EQ(p.text("formula1"), f.str());
        p.w.reset();
    }
}

TEST_F(formula_dialog, cancel_hands_nothing_back_and_clearing_keeps_the_kind)
{
    korda46t dev;
    {
        dialog_page p(dev);
        p.out(0).set_fml(::korda46t::parse_out_formula(L"(Выход W2 или не Сетевой 3)", 1), 0);
        p.page().refresh();
        std::vector<std::wstring> shown;
        wintest::user u;
        u.then([&](win::HWND top) {
            for (const hl::element& o : br1(top).find_all("option"))
                shown.push_back(o.text() + (o.get_state(hl::STATE_CHECKED) ? L"!" : L""));
            // The deletion happens in the dialog's own copy. CANCEL drops it, so the page's text
            // must still equal the formula in the model.
            top->document()->click(top_root(top).find_first("[name='del1']"));
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(u.done());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], p.out(1).full_name());
        // The dialog opens with the last operand current, so that is the one "del1" takes out.
        EXPECT_EQ(shown[1].back(), L'!');
        EXPECT_EQ(p.text("formula1"), p.out(0).fml(0).str());

        wintest::user v;
        v.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("[name='clear']")); });
        v.click(win::IDYES);
        v.then([&](win::HWND top) {
            EXPECT_EQ(br1(top).children_count(), 0u);
            top->document()->click(top_root(top).find_first("[name='OK']"));
        });
        p.click("fedit1");
        EXPECT_TRUE(v.done());
        EXPECT_EQ(p.text("formula1"), L"");
        // Clearing removes the operands but leaves kind 1, «или», both in the list on the page and
        // in the committed formula.
        EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 1);
        p.page().commit();
        EXPECT_TRUE(p.out(0).fml(0).empty());
        EXPECT_EQ(p.out(0).fml(0).type().value(), 1u);
        p.w.reset();
    }
}

} // namespace

} // namespace outputs_page_test
} // namespace k46_test
