// The КОРДА-42.Т editor: seven tabs, the modification page with one own board, the regulators page
// of one loop and its partner, the trends page's memory label, and navigation from records.
#include "page_driver.hpp"

#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "family42/pages/trends_editor.hpp"
#include "kit/page_checks.hpp"
#include "sim/server.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace k42t_test {
namespace pages_test {

namespace {

namespace hl = ::htmlayout;
using ::kit::get_int_value;
using record = unit::validator::record;

// Loop 0 is selected in the constructor, so a test works on its fields at once. The configuration
// is held by reference and must outlive the driver. What a test sets in the model before building
// this is what the page first shows.
struct regs_page : page_driver {
    explicit regs_page(korda42t& d) : page_driver(d, "regs"), dev(d) { select(0); }
    regulators_editor& page() const { return w.page<regulators_editor>("regs"); }
    bool enabled(const std::string& name) const { return !disabled(named(name)); }
    // The same field names, Tf and chan among them, occur in both int_loop and ext_loop, so a name
    // alone does not say which loop is meant. The search starts from the fieldset to settle that.
    hl::element in(const std::string& fieldset, const std::string& name) const
    {
        return named(fieldset).find_first("[name='" + name + "']");
    }
    // False both when the option is missing from the list and when it is there but greyed, so a
    // test of a rule need not care which way the page withholds a choice.
    bool offers(const std::string& select, int value) const
    {
        hl::element o = named(select).find_first("option[value='" + std::to_string(value) + "']");
        return o && !o.get_state(hl::STATE_DISABLED);
    }
    // The output kind is a pair of strings, not a boolean: "true" is pulse-width and "false" is
    // current. Tests read it back as the same strings through text("pwm").
    void choose_pwm(bool on) const { view().user_value(named("pwm"), hl::value(on ? L"true" : L"false")); }
    korda42t& dev;
};

// Outputs W06 and W07 pulse-width, so a loop may take either output kind.
korda42t with_pwm_outputs(unsigned firmware = 2)
{
    // The kinds are set in the model before a page is built on it. Indices count from zero, so 5
    // and 6 are W06 and W07.
    korda42t d = with_firmware(firmware);
    d.outs()[0][5].set_type(out_type_definition::pwm);
    d.outs()[0][6].set_type(out_type_definition::pwm);
    return d;
}

// No trend is selected on opening, since the memory label is read for the whole page. Tests that
// need a trend's fields call select themselves.
struct trends_page : page_driver {
    explicit trends_page(korda42t& d) : page_driver(d, "trends") {}
    trends_editor& page() const { return w.page<trends_editor>("trends"); }
    std::wstring memory() const { return named("trends_mem").text(); }
    // An overrun is marked by the invalid attribute on the caption lbl_trends_mem, a separate
    // element from trends_mem, which holds the number.
    bool memory_over() const { return named("lbl_trends_mem").has_attribute("invalid"); }
};

} // namespace

TEST(korda42t_pages, seven_tabs_and_one_own_board)
{
    korda42t dev;
    page_driver p(dev, "params");
    std::vector<std::wstring> tabs;
    // The selector takes only direct children of the strip that carry a panel attribute, and the
    // comparison is of whole vectors, so an extra, missing or reordered tab fails.
    for (hl::element t : p.view().root().find_all(".tabs > .strip > [panel]"))
        tabs.push_back(t.text());
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Модификация", L"Входы", L"Расчетные каналы", L"Выходы", L"Регуляторы",
                                               L"Тренды", L"Общие"}));
    // The own board is a list with a single value, 30, and is disabled as well. The ext_k83 slot
    // can be empty, as its value 0 shows.
    hl::element const own = p.find("[name='inps'] widget");
    EXPECT_EQ(page_checks::option_values(own), std::vector<int>{30});
    EXPECT_TRUE(page_driver::disabled(own)) << "the own board cannot change";
    EXPECT_EQ(page_checks::option_values(p.find("[name='ext_k83'] widget")), (std::vector<int>{0, 41, 42}));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 0");
    EXPECT_FALSE(p.find("[name='ext_k84']"));
    // A second driver on the same configuration, because a driver is opened on one named page. The
    // blocks fields exist in the page but are hidden, whereas buttons is absent altogether, hence
    // the different checks.
    page_driver g(dev, "general");
    EXPECT_FALSE(g.shown(g.named("blocks")));
    EXPECT_FALSE(g.shown(g.named("blocks_confirm")));
    EXPECT_FALSE(g.named("buttons")) << "no user buttons on this controller";
    EXPECT_TRUE(g.shown(g.named("reg_setup")));
    std::vector<std::wstring> modes;
    for (hl::element o : g.named("mode").find_all("option"))
        modes.push_back(o.text());
    EXPECT_EQ(modes, (std::vector<std::wstring>{L"Контур - Цифровой", L"Контур - Барграфы", L"Контур - Барграфы 2",
                                                L"Контур - ПВ"}));
}

TEST(korda42t_pages, three_calculated_channels)
{
    korda42t dev;
    page_driver p(dev, "calcs");
    EXPECT_EQ(page_checks::option_values(p.find(".nav")), (std::vector<int>{0, 1, 2}));
}

TEST(korda42t_pages, nine_outputs_without_blocking)
{
    korda42t dev = rich_config(2);
    page_driver p(dev, "outputs");
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 9u);
    // The box's line is not on the page, before an output is chosen and for every kind.
    auto box_shown = [&] {
        // All three parts must hold: the box exists, is itself shown, and so is its parent, the
        // line around it. A hidden line is therefore enough for false.
        const hl::element box = p.named("is_memblock");
        return box && p.shown(box) && p.shown(box.parent());
    };
    EXPECT_FALSE(box_shown());
    for (unsigned i = 0; i < 9; ++i) {
        // Outputs are selected by channel number rather than by their index from zero, so the
        // index goes through as_out first.
        p.select(channel::as_out(0, i).number());
        EXPECT_FALSE(p.named("type").find_first("option[value='1']")) << "no kind Блокировочный";
        EXPECT_FALSE(box_shown()) << i;
    }
    p.select(channel::as_out(0, 1).number());
    EXPECT_TRUE(p.named("type").find_first("option[value='4']"));
    // The kind is changed by hand here, as the loop above saw only the kinds that the
    // configuration came with. The line must stay hidden after a change on the page too.
    p.choose("type", out_type_definition::discrete);
    EXPECT_FALSE(box_shown());
}

// A controller's W03 of the blocking kind this type does not offer: shown, its formula dialog
// closed with OK and left, it keeps the kind, greyed in the list, and the document is unchanged.
TEST(korda42t_pages, an_output_of_a_kind_the_type_lacks_keeps_it_when_shown)
{
    korda42t dev = rich_config(2);
    // The kind is put straight into the model, as the page would not offer it. The snapshot is
    // taken after this and before the page exists, so any later difference comes from the page.
    dev.outs()[0][2].set_type(out_type_definition::block);
    const std::string saved = sim::document(dev);
    page_driver p(dev, "outputs");
    p.select(channel::as_out(0, 2).number());
    const hl::element kind = p.named("type").find_first("option[value='1']");
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind.has_attribute("disabled"));
    // The answer is queued before the click that opens the dialog, because the dialog has to be
    // closed from within while it is open. done() then proves that the dialog really came up and
    // was answered.
    wintest::user u;
    u.then([](platform::win::HWND top) {
        hl::view& v = *top->document();
        v.click(v.root().find_first("[name='OK']"));
    });
    p.click("fedit1");
    EXPECT_TRUE(u.done());
    // Going to another output makes the page leave W03, the moment at which an unwanted write to
    // the model would show.
    p.select(channel::as_out(0, 0).number());
    EXPECT_EQ(dev.outs()[0][2].type().value(), out_type_definition::block);
    EXPECT_EQ(sim::document(dev), saved);
    // W03 is shown again so that its greyed option is back in the list, then W02 is chosen. The
    // option must go with the output it belongs to and not linger for the next one.
    p.select(channel::as_out(0, 2).number());
    p.select(channel::as_out(0, 1).number());
    EXPECT_FALSE(p.named("type").find_first("option[value='1']")) << "another output is offered no such kind";
}

// The display mode's record holds «Контур - Цифровой 2», which this type's list leaves out: the
// general page shows it under its caption and, left, keeps it.
TEST(korda42t_pages, a_display_mode_the_type_lacks_is_kept_when_shown)
{
    korda42t dev;
    // g is a copy, so the mode reaches the configuration only through set_gen.
    general g = dev.gen();
    g.set_mode(display_mode_definition::dig2);
    dev.set_gen(g);
    const std::string saved = sim::document(dev);
    page_driver p(dev, "general");
    // The list has no option 2, yet the control's value is still 2. Were the page to fall back to
    // a listed mode, leaving it would overwrite the record.
    EXPECT_FALSE(p.named("mode").find_first("option[value='2']"));
    EXPECT_EQ(get_int_value(p.named("mode")), 2);
    EXPECT_FALSE(p.w.ed->is_modified());
    // Switching to another page makes the general page give up its fields, so the checks below
    // cover leaving and not only showing.
    p.w.show("params");
    EXPECT_EQ(dev.gen().mode().value(), display_mode_definition::dig2);
    EXPECT_EQ(sim::document(dev), saved);
}

TEST(korda42t_pages, the_regulators_page_lists_one_loop_and_edits_its_partner_as_the_outer_loop)
{
    korda42t dev = rich_config(2);
    regs_page p(dev);
    // The controller has two loop records, but the list has one entry: regs()[1] is reached only
    // through the page of regs()[0].
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 1u);
    EXPECT_TRUE(p.shown(p.named("ext_loop")));
    EXPECT_EQ(get_int_value(p.in("ext_loop", "chan")), int(dev.regs()[1].chan()));
    EXPECT_FALSE(p.offers("task", int(regulator_task_definition::cycle))) << "no cyclogram";

    // The outer loop's fields reach the partner only on commit.
    p.type(p.in("ext_loop", "Tf"), L"7");
    // The edit is in the page alone at this point: Tf reads 7 there and still 2 in the model.
    // commit() moves it over and clears the modified state.
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(dev.regs()[1].Tf(), 2u);
    p.page().commit();
    EXPECT_EQ(dev.regs()[1].Tf(), 7u);
    EXPECT_FALSE(p.page().is_modified());

    // A record of the partner leads to the loop's page and its outer-loop field.
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.regs()[1], 0x10000 | 5)));
    // The record points at regs()[1], but the page's key is 0, the loop that owns the outer-loop
    // fieldset. Focus must land in ext_loop, as int_loop has a Tf of its own.
    EXPECT_EQ(p.page().current_key().get(-1), 0);
    EXPECT_TRUE(p.in("ext_loop", "Tf").get_state(hl::STATE_FOCUS));
}

// Each row sets a fresh page by firmware, scheme, output kind and valve, then checks what is
// shown, offered or enabled. Rows four and five differ in firmware alone, 2 against 1, and only
// valve_control changes. Rows one and six, firmware 2 against 0, differ in valve_control,
// restore_auto and the ratio scheme.
TEST(korda42t_pages, regulators_page_rules_by_scheme_output_valve_and_firmware)
{
    struct row {
        unsigned firmware;
        int schema;
        bool pwm, diff;
        // what the rules then give
        bool ext_loop, dreg, valve_control, restore_auto_shown, ratio_offered, indirect_offered, type_on, Umin_on;
    } const rows[] = {
        {2, schema_type_definition::simple, false, false, false, false, true, true, true, true, true, true},
        {2, schema_type_definition::cascad, false, false, true, false, true, true, true, true, true, true},
        {2, schema_type_definition::track, false, false, false, false, true, true, true, true, false, false},
        {2, schema_type_definition::simple, true, true, false, true, true, true, true, true, false, true},
        {1, schema_type_definition::simple, true, true, false, true, false, true, true, true, false, true},
        {0, schema_type_definition::simple, false, false, false, false, false, false, false, false, true, true},
    };
    for (auto const& r : rows) {
        // A new configuration and page for each row, so that choices made for one row cannot
        // affect the next.
        korda42t dev = with_pwm_outputs(r.firmware);
        regs_page p(dev);
        // The click toggles the box, so it turns the loop on only because the loop starts off.
        p.click(p.named("enabled"));
        p.choose("schema", r.schema);
        // The output kind comes before the valve, and no row asks for the differential valve
        // without pulse-width. A row with neither keeps the page's starting values.
        if (r.pwm)
            p.choose_pwm(true);
        if (r.diff)
            p.choose("valve", int(regulator_valve_definition::diff));
        // The inputs of the row, joined as firmware, scheme and the two flags, so a failed check
        // tells which combination broke: the fourth row ends in "11".
        std::string const at = std::to_string(r.firmware) + " " + std::to_string(r.schema) + " " + std::to_string(r.pwm)
                               + std::to_string(r.diff);
        EXPECT_EQ(p.shown(p.named("ext_loop")), r.ext_loop) << at;
        EXPECT_EQ(p.shown(p.named("dreg")), r.dreg) << at;
        EXPECT_EQ(p.shown(p.named("valve_control")), r.valve_control) << at;
        EXPECT_EQ(p.shown(p.named("restore_auto")), r.restore_auto_shown) << at;
        EXPECT_EQ(p.offers("schema", schema_type_definition::ratio), r.ratio_offered) << at;
        EXPECT_EQ(p.offers("task", regulator_task_definition::indirect), r.indirect_offered) << at;
        EXPECT_EQ(p.enabled("type"), r.type_on) << at;
        // Umin exists in the inner loop's fieldset and is looked up there. It stays usable for the
        // pulse-width loop with a differential valve, because this test leaves valve_control as it
        // is; turning that off is covered by the valve test.
        EXPECT_EQ(!page_driver::disabled(p.in("int_loop", "Umin")), r.Umin_on) << at;
        // What 1.01 brings comes and goes with the restoring of the automatic mode.
        for (hl::element const& e :
             {p.named("save_task_gr"), p.named("ratio_task"), p.in("int_loop", "restr_task"),
              p.in("ext_loop", "restr_task"), p.in("int_loop", "prec"), p.in("ext_loop", "prec")})
            EXPECT_EQ(p.shown(e), r.restore_auto_shown) << at << " " << text(e.get_attribute("name"));
    }
}

TEST(korda42t_pages, the_inner_filter_follows_the_task_limits_and_fon_the_ratio_fieldset)
{
    korda42t dev;
    regs_page p(dev);
    // Gives the name of the first named control in the element right after the given one, or an
    // empty string if that element has none. It checks the layout in the document, so moving Tf or
    // Fon elsewhere in the page fails here.
    auto field_after = [&](const std::string& fieldset) {
        hl::element const next = p.in("int_loop", fieldset).next_sibling();
        hl::element const field = next.find_first("[name]");
        return field ? text(field.get_attribute("name")) : std::string();
    };
    EXPECT_EQ(field_after("restr_task"), "Tf");
    EXPECT_EQ(field_after("ratio_task"), "Fon");
}

// A controller's loop on W06 as a PWM output while its outputs hold no PWM kind: the page shows it
// current, as it must, and shown and left the loop keeps its flag and its record's bytes.
TEST(korda42t_pages, a_loop_of_an_output_kind_the_boards_lack_keeps_it_when_shown)
{
    korda42t dev;
    // The case exists only while no output is pulse-width. If the default outputs ever gained one,
    // the test would stop here rather than pass without checking anything.
    ASSERT_FALSE(output_modules::has_pwm_out(dev));
    regulator& r = dev.regs()[0];
    r.set_enabled(true);
    r.set_schema(schema_type_definition::simple);
    r.set_pwm(true);
    // The stored output is the channel number plus one, since 0 stands for no output.
    r.set_out1(unsigned(channel::as_out(0, 5).number() + 1));
    // One pack and unpack leaves the loop holding just what its record can carry, as if read from
    // a controller. The bytes and the document saved next then describe the same state, and a
    // later difference is the page's doing.
    bytes held(r.record_size(false), 0);
    r.pack(held.data(), false);
    r.unpack(held.data(), false);
    const std::string saved = sim::document(dev);
    regs_page p(dev);
    // The page shows "false" while the model's flag is true. It must not count this as an edit, or
    // leaving the page would write the shown kind over the loop's own.
    EXPECT_EQ(p.text("pwm"), L"false");
    EXPECT_FALSE(p.page().is_modified());
    p.w.show("params");
    bytes now(held.size(), 0);
    dev.regs()[0].pack(now.data(), false);
    EXPECT_EQ(now, held);
    EXPECT_EQ(sim::document(dev), saved);
}

// Each row plays a list of user steps on a fresh page and compares the output kind, the chosen
// output and whether the kind can still be changed. The second part then takes a track loop
// through commit to the model.
TEST(korda42t_pages, the_output_kind_follows_the_track_scheme_and_the_output_select)
{
    using schema = schema_type_definition;
    enum step { to_pwm, pick, to_current, to_track, to_cascad };
    // The out list holds channel number plus one, the same form as the model's out1, so the value
    // can be compared with both.
    int const pwm_out = channel::as_out(0, 5).number() + 1;
    struct row {
        std::vector<step> steps;
        bool pwm;    // the output kind then shown
        int out;     // the output chosen
        bool pwm_on; // the output kind can be changed
    } const rows[] = {
        // A current loop starts at the own board's analog output, a PWM loop at "нет".
        {{to_pwm}, true, 0, true},
        {{to_pwm, pick, to_current}, false, 1, true},
        // "Следящий" needs a current output and holds the kind there.
        {{to_pwm, pick, to_track}, false, 1, false},
        // No other scheme touches the kind or the output.
        {{to_pwm, pick, to_cascad}, true, pwm_out, true},
    };
    for (auto const& r : rows) {
        korda42t dev = with_pwm_outputs();
        regs_page p(dev);
        p.click(p.named("enabled"));
        std::string at;
        for (step const s : r.steps) {
            // Adds the step's number to the message: to_pwm, pick, to_track gives "013". The text
            // therefore shows how far the sequence had come.
            at += std::to_string(s);
            switch (s) {
            case to_pwm: p.choose_pwm(true); break;
            case pick: p.choose("out", pwm_out); break;
            case to_current: p.choose_pwm(false); break;
            case to_track: p.choose("schema", schema::track); break;
            case to_cascad: p.choose("schema", schema::cascad); break;
            }
        }
        EXPECT_EQ(p.text("pwm"), r.pwm ? L"true" : L"false") << at;
        EXPECT_EQ(get_int_value(p.named("out")), r.out) << at;
        EXPECT_EQ(p.enabled("pwm"), r.pwm_on) << at;
        // read_regulator builds a loop from the controls without a commit. Its output sits in out1
        // for a pulse-width loop and in aout for a current one, so the field compared depends on
        // the kind. After to_pwm, pick, to_current it is aout that must be 1, and the picked W06
        // is dropped.
        regulator const shown = p.page().read_regulator();
        EXPECT_EQ(shown.is_pwm(), r.pwm) << at;
        EXPECT_EQ(r.pwm ? shown.out1() : shown.aout(), unsigned(r.out)) << at;
    }

    // A track loop: its output kind, regulator, valve, trend period, limits, filter, coefficients,
    // Km, Kn and the task keeping are fixed; it reaches the model as a current loop on input 1.
    korda42t dev = with_pwm_outputs();
    regs_page p(dev);
    p.click(p.named("enabled"));
    // Pulse-width is chosen first so that the track scheme has something to undo. After commit the
    // loop must be a current one on aout 1.
    p.choose_pwm(true);
    p.choose("schema", schema::track);
    for (hl::element const& e :
         {p.named("pwm"), p.named("type"), p.named("valve"), p.named("trend_period"), p.in("int_loop", "Umin"),
          p.in("int_loop", "Umax"), p.in("int_loop", "Tf"), p.in("int_loop", "cgroup_num"), p.in("int_loop", "Ko"),
          p.in("int_loop", "Kp"), p.in("int_loop", "Ti"), p.named("Km"), p.named("Kn"), p.named("is_save_task")})
        EXPECT_TRUE(page_driver::disabled(e)) << text(e.get_attribute("name"));
    p.page().commit();
    EXPECT_EQ(dev.regs()[0].schema().value(), schema::track);
    EXPECT_FALSE(dev.regs()[0].is_pwm());
    EXPECT_EQ(dev.regs()[0].aout(), 1u);
    EXPECT_TRUE(dev.regs()[0].is_enabled());
}

TEST(korda42t_pages, choosing_the_cascade_shows_the_partner_as_the_outer_loop)
{
    korda42t dev;
    // The partner is filled in before the page opens and is not enabled. The outer-loop fields
    // must show these values, 9 and 3, as soon as the cascade is chosen, and not blanks or
    // defaults.
    dev.regs()[1].set_Tf(9);
    dev.regs()[1].set_chan(3);
    regs_page p(dev);
    p.click(p.named("enabled"));
    EXPECT_FALSE(p.shown(p.named("ext_loop")));
    p.choose("schema", schema_type_definition::cascad);
    EXPECT_TRUE(p.shown(p.named("ext_loop")));
    EXPECT_EQ(p.text(p.in("ext_loop", "Tf")), L"9");
    EXPECT_EQ(get_int_value(p.in("ext_loop", "chan")), 3);
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 1u) << "the partner gets no entry";
}

// The ratio scheme shows the partner's task limits in fields of its own, ratio_min_task and
// ratio_max_task, instead of the ext_loop fieldset. A commit writes the loop and must give the
// partner back what was read from it.
TEST(korda42t_pages, choosing_the_ratio_shows_and_keeps_the_partner_settings)
{
    korda42t dev;
    regulator& partner = dev.regs()[1];
    partner.set_restrict_task(true);
    partner.set_min_task(2.f);
    partner.set_max_task(7.f);
    // A copy, not a reference, taken after the limits are set. The comparison at the end covers
    // the whole partner, so a change to a setting the page does not show is caught as well.
    const regulator before = partner;
    regs_page p(dev);
    p.click(p.named("enabled"));
    p.choose("schema", schema_type_definition::ratio);
    EXPECT_EQ(p.text("ratio_min_task"), L"2");
    EXPECT_EQ(p.text("ratio_max_task"), L"7");
    EXPECT_TRUE(p.enabled("ratio_max_task"));
    p.page().commit();
    EXPECT_EQ(dev.regs()[0].schema(), schema_type_definition::ratio);
    EXPECT_TRUE(dev.regs()[1] == before) << "the partner as it was";
}

TEST(korda42t_pages, a_record_of_the_partner_outside_a_cascade_keeps_the_loop_shown)
{
    // The partner's own number, which the list does not offer: the page stays where it is.
    korda42t dev;
    // The partner is enabled, so the record concerns a loop in use, but loop 0 is no cascade and
    // has no outer-loop field to lead to.
    dev.regs()[1].set_enabled(true);
    regs_page p(dev);
    EXPECT_FALSE(p.option(1));
    // navigate still returns true. The checks after it prove that the list gained no entry for the
    // partner, that the caption is still the first loop's and that nothing was marked as edited.
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.regs()[1], 2)));
    EXPECT_FALSE(p.option(1));
    EXPECT_EQ(p.find("h1.caption").text(), L"Регулятор 1");
    EXPECT_FALSE(p.page().is_modified());
}

TEST(korda42t_pages, regulators_page_valve_and_algorithm_fields)
{
    using alg = regulator_alg_definition;
    using valve = regulator_valve_definition;
    // act makes the user's choices on an enabled loop, and usable lists which fields must then be
    // enabled or disabled. Fields not named in a row are not checked.
    struct row {
        unsigned firmware;
        std::function<void(regs_page&)> act;
        std::vector<std::pair<std::string, bool>> usable; // "fieldset/name" or "name"
    } const rows[] = {
        // A PWM loop on a differential valve without limits at 1.02 has no output limits.
        {2,
         [](regs_page& p) {
             // Umin and Umax go only when all three choices meet firmware 2. The stop time stays
             // disabled because no stop channel is chosen.
             p.choose_pwm(true);
             p.choose("valve", int(valve::diff));
             p.choose("valve_control", int(valve_control_definition::off));
         },
         {{"int_loop/Umin", false}, {"int_loop/Umax", false}, {"stopt", false}, {"out1", true}}},
        {1,
         [](regs_page& p) {
             // The same loop and valve one firmware lower: there is no valve_control to turn off,
             // and Umin stays usable.
             p.choose_pwm(true);
             p.choose("valve", int(valve::diff));
         },
         {{"int_loop/Umin", true}, {"stopt", false}}},
        {2,
         [](regs_page& p) {
             // Choosing a stop channel, here W07 as number plus one, is what enables stopt, which
             // the rows above expect disabled.
             p.choose_pwm(true);
             p.choose("valve", int(valve::diff));
             p.choose("stop_chan", channel::as_out(0, 6).number() + 1);
         },
         {{"stopt", true}}},
        {2,
         [](regs_page& p) { p.choose("alg", int(alg::sa3)); },
         {{"SA/Ko", true}, {"SA/D1", false}, {"SA/D2", false}, {"SA/Kp", false}, {"SA/Ti", false}}},
        {2,
         [](regs_page& p) { p.choose("alg", int(alg::none)); },
         {{"SA/Ko", false}, {"SA/D1", false}, {"SA/D2", false}, {"SA/Kp", false}, {"SA/Ti", false}}},
        {2, [](regs_page& p) { p.choose("alg", int(alg::sa1)); }, {{"SA/Ko", false}, {"SA/D1", true}, {"SA/Ti", true}}},
        {2,
         [](regs_page& p) { p.choose("type", int(regulator_type_definition::pid)); },
         {{"SA", false}, {"int_loop/Td", true}}},
    };
    for (auto const& r : rows) {
        korda42t dev = with_pwm_outputs(r.firmware);
        regs_page p(dev);
        p.click(p.named("enabled"));
        r.act(p);
        for (auto const& [where, usable] : r.usable) {
            // Every field of the name in the fieldset: both groups' Td.
            auto const slash = where.find('/');
            // "int_loop/Umin" splits at the slash into the fieldset int_loop and the selector
            // [name='Umin']. A name without a slash, such as "stopt" or the whole fieldset "SA",
            // is looked up on the page directly.
            std::vector<hl::element> const all =
                slash == std::string::npos
                    ? std::vector<hl::element>{p.named(where)}
                    : p.named(where.substr(0, slash)).find_all("[name='" + where.substr(slash + 1) + "']");
            // Without this a misspelt field would give an empty list, and the loop below would
            // pass with nothing checked.
            ASSERT_FALSE(all.empty()) << where;
            for (hl::element const& e : all)
                EXPECT_EQ(!page_driver::disabled(e), usable) << r.firmware << " " << where;
        }
    }
    // The caption is numbered only while the ratio scheme needs two variables. The scheme is
    // switched back on the same page to show that the number goes away again.
    korda42t dev;
    regs_page p(dev);
    p.click(p.named("enabled"));
    p.choose("schema", schema_type_definition::ratio);
    EXPECT_EQ(p.in("int_loop", "chan_cap").text(), L"Переменная 1");
    p.choose("schema", schema_type_definition::simple);
    EXPECT_EQ(p.in("int_loop", "chan_cap").text(), L"Переменная");
}

TEST(korda42t_pages, the_trends_memory_label)
{
    // trends is how many of the six get the row's period and length; the rest get period 6 and
    // length 0. In the second row a single trend of length 9 at period 0 is over the memory by
    // itself. In the third all six are at the smallest setting and take 0.1.
    struct row {
        unsigned period, length, trends;
        std::wstring shown;
        bool over;
    } const rows[] = {{0, 4, 6, L"47.5", false}, {0, 9, 1, L"294.4", true}, {6, 0, 0, L"0.1", false}};
    for (auto const& r : rows) {
        korda42t dev;
        for (unsigned i = 0; i < 6; ++i) {
            // Set in the model and not by the page, because period 0 offers only five lengths and
            // length 9 could not be chosen there.
            dev.trends()[i].set_period(trend_period(i < r.trends ? r.period : 6u));
            dev.trends()[i].set_length(trend_length(i < r.trends ? r.length : 0u));
        }
        trends_page p(dev);
        EXPECT_EQ(p.memory(), r.shown) << r.period << " " << r.length;
        EXPECT_EQ(p.memory_over(), r.over) << r.period << " " << r.length;
    }
    // Six trends and no count to choose; the lengths offered follow the period alone.
    korda42t dev;
    trends_page p(dev);
    EXPECT_FALSE(p.shown(p.named("max_trends").parent()));
    p.select(0);
    struct offer {
        int period;
        unsigned lengths;
    } const offers[] = {{0, 5}, {1, 6}, {6, 10}};
    // One page goes through all the periods, so the list of lengths has to be rebuilt on each
    // change: 5 options, then 6, then 10.
    for (auto const& o : offers) {
        p.choose("period", o.period);
        EXPECT_EQ(p.named("length").find_all("option").size(), o.lengths) << o.period;
    }
}

// Copying takes from the channel what its kind has and leaves the trend's own value for the rest.
// The limits and unit fields are enabled or disabled by the same kind.
TEST(korda42t_pages, the_trends_page_copies_the_channel_settings_and_follows_the_channel_kind)
{
    // Input 2 measures, input 3 emulates a contact input, calculated channel 1 and output W03
    // carry their own texts; a loop has no settings to give.
    auto configured = [] {
        korda42t d;
        // A cast to a reference throws if the slot holds another kind of input, so a changed
        // default configuration stops the test at once.
        auto& measured = dynamic_cast<analog_input&>(d.inps()[0][1]);
        measured.set_posit(L"TI-2");
        measured.set_eu(5);
        measured.set_sc(::kit::scale(-20.5f, 250.5f));
        auto& contact = dynamic_cast<analog_input&>(d.inps()[0][2]);
        contact.set_type(analog_input_definition::cur);
        // Input 3 has two sets of texts: its own, "own", and those of the discrete input it takes
        // over here. The copy must give KL-3 and unit 7, so "own" in a result means the wrong set
        // was read.
        auto dsc = std::make_unique<discrete_input>();
        dsc->set_posit(L"KL-3");
        dsc->set_eu(7);
        contact.set_dsc(std::move(dsc));
        contact.set_posit(L"own");
        d.calcs()[0].set_posit(L"P-1");
        d.calcs()[0].set_eu(9);
        d.calcs()[0].set_sc(::kit::scale(0.f, 16.f));
        d.outs()[0][2].set_posit(L"PUMP-3");
        d.regs()[0].set_enabled(true);
        d.trends()[0].set_enabled(true);
        // The limits 1 to 2 and the text T-1 are the trend's own. They differ from those of every
        // channel, so finding them after a copy shows that the channel gave nothing for that
        // field, as with the loop.
        d.trends()[0].set_sc(::kit::scale(1.f, 2.f));
        d.trends()[0].set_pos(L"T-1");
        return d;
    };
    struct row {
        channel chan;
        std::wstring pos;
        unsigned eu;
        float low, high;
        bool limits_on, eu_on;
    } const rows[] = {
        {channel::as_inp(0, 1), L"TI-2", 5, -20.5f, 250.5f, true, true},
        {channel::as_calc(0), L"P-1", 9, 0.f, 16.f, true, true},
        {channel::as_inp(0, 2), L"KL-3", 7, 1.f, 2.f, false, true},
        {channel::as_out(0, 2), L"PUMP-3", 0, 1.f, 2.f, false, false},
        {channel::as_reg(0), L"T-1", 0, 1.f, 2.f, true, true},
    };
    for (auto const& r : rows) {
        korda42t dev = configured();
        dev.trends()[0].set_chan(unsigned(r.chan.number()));
        trends_page p(dev);
        p.select(0);
        p.click(p.find("#copy_settings"));
        // Read from the controls with no commit, so the results are what the button put on the
        // page, not what the model holds.
        trend const t = p.page().read_trend();
        EXPECT_EQ(t.pos(), r.pos) << r.chan.number();
        EXPECT_EQ(t.eu(), r.eu) << r.chan.number();
        EXPECT_FLOAT_EQ(float(t.sc().low()), r.low) << r.chan.number();
        EXPECT_FLOAT_EQ(float(t.sc().high()), r.high) << r.chan.number();
        EXPECT_EQ(!page_driver::disabled(p.named("low")), r.limits_on) << r.chan.number();
        EXPECT_EQ(!page_driver::disabled(p.named("low_val")), r.limits_on) << r.chan.number();
        EXPECT_EQ(!page_driver::disabled(p.named("eu")), r.eu_on) << r.chan.number();
    }

    // The unit follows a channel chosen on the page; the indication values follow the limits.
    korda42t dev = configured();
    trends_page p(dev);
    p.select(0);
    // Here the channel is chosen on the page rather than set beforehand, so the fields have to
    // react to the choice itself.
    p.choose("chan", channel::as_inp(0, 1).number());
    EXPECT_FALSE(page_driver::disabled(p.named("eu")));
    EXPECT_FALSE(page_driver::disabled(p.named("low")));
    p.type("low", L"0");
    p.type("high", L"200");
    // The fieldset disp_lim has a low and a high of its own, in percent of the trend's limits.
    // With limits 0 and 200, 10 gives 0 + 200 * 10 / 100 = 20.00 and 90 gives 180.00.
    hl::element const disp = p.find("fieldset[name='disp_lim']");
    p.type(disp.find_first("[name='low']"), L"10");
    p.type(disp.find_first("[name='high']"), L"90");
    EXPECT_EQ(p.named("low_val").text(), L"20.00");
    EXPECT_EQ(p.named("high_val").text(), L"180.00");
    EXPECT_EQ(page_checks::option_values(p.named("eu")).size(), 22u);
}

TEST(korda42t_pages, a_length_the_new_period_lacks_becomes_its_longest)
{
    korda42t dev;
    trends_page p(dev);
    p.select(0);
    // Period 6 comes first because length 9 is the last of its ten. Period 0 has five, numbered 0
    // to 4, so 9 no longer fits and becomes 4.
    p.choose("period", 6);
    p.choose("length", 9);
    p.choose("period", 0);
    EXPECT_EQ(get_int_value(p.named("length")), 4) << "the longest length the period offers";
}

// A contrast past its range in a file is named as the general page labels the field.
TEST(korda42t_pages, a_contrast_past_its_range_is_named_by_its_label)
{
    korda42t dev;
    sim::load_document(dev,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ordik device=\"korda42t\"><modif "
                       "int_inp=\"31\" ext_inp=\"41\"><version sign=\"107\" type=\"1\" verpo=\"2\" "
                       "modpo=\"66\"/></modif><general light_level=\"16\"/></ordik>");
    // Loading has to keep 16 as it is. Were it cut to the range, there would be no record to look
    // for and the next check would mislead.
    ASSERT_EQ(dev.gen().light_level(), 16u);
    EXPECT_TRUE(has_record(dev, "1 2 Значение контрастности индикатора должно быть в диапазоне [0 .. 15]"));
    page_driver g(dev, "general");
    const hl::element field = g.named("light_level");
    // The label is the element just before the field in the same parent. The word it holds is the
    // one the message uses, in another grammatical case, so renaming one calls for the other.
    EXPECT_EQ(field.parent().child(field.index() - 1).text(), L"Контрастность");
}

TEST(korda42t_pages, records_lead_to_their_fields)
{
    korda42t dev = rich_config(2);
    dev.trends()[3].set_enabled(true);
    dev.trends()[3].set_chan(unsigned(channel::as_out(0, 2).number()));
    trends_page t(dev);
    // The page has no trend selected when the record comes. navigate has to select trend 3 by the
    // address of the object in the record and then focus the field that the code 1 means.
    EXPECT_TRUE(t.page().navigate(record(record::error, L"", &dev.trends()[3], 1)));
    EXPECT_EQ(t.page().current_key().get(-1), 3);
    EXPECT_TRUE(t.named("chan").get_state(hl::STATE_FOCUS));
}

namespace {

namespace win = platform::win;

// Adds nothing to loop_test; it only gives these tests a suite name of their own.
class korda42t_general_commands : public wintest::loop_test {};

} // namespace

TEST_F(korda42t_general_commands, run_on_a_controller_of_the_sign_and_refuse_another)
{
    // The modification the controller answers: this configuration's, or the same with another
    // sign byte.
    struct row {
        unsigned char sign_flip;
        std::size_t commands;
    } const rows[] = {{0x00, 2u}, {0x01, 0u}};
    for (auto const& r : rows) {
        // The controller is declared before the server that works on it, so it is destroyed after
        // it.
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
        korda42t dev;
        page_checks::use_simulator(dev, srv);
        auto raw = dev.raw_mod();
        ASSERT_EQ(raw.size(), 8u);
        // Flipping the lowest bit gives a sign that differs whatever the byte was, while 0x00
        // leaves it equal. The size is asserted first, as the byte is reached by index.
        raw[0] ^= r.sign_flip;
        ctl.set_mod(raw);
        page_driver p(dev, "general");
        // The list holds the button pressed in each box, in order. Clearing the archive asks
        // first, so there is a Yes in both cases, and on another sign an OK for the refusal that
        // follows.
        std::vector<std::wstring> texts = page_checks::answer_boxes(
            [&] { p.click("clear_archive"); },
            r.commands ? std::vector<int>{win::IDYES} : std::vector<int>{win::IDYES, win::IDOK});
        // This command asks nothing: no box on a matching controller, one refusal on another.
        auto const modif_texts = page_checks::answer_boxes(
            [&] { p.click("set_contr_modif"); }, r.commands ? std::vector<int>{} : std::vector<int>{win::IDOK});
        texts.insert(texts.end(), modif_texts.begin(), modif_texts.end());
        EXPECT_EQ(ctl.commands().size(), r.commands) << int(r.sign_flip);
        // For a matching sign only the question is left. Otherwise texts[0] is the question and
        // texts[1] and texts[2] are the refusals of the two commands, both of which must name the
        // type mismatch, with no command having reached the controller.
        ASSERT_EQ(texts.size(), r.commands ? 1u : 3u) << "the question, then the refusals";
        if (!r.commands) {
            for (std::wstring const& refused : {texts[1], texts[2]})
                EXPECT_NE(refused.find(L"Несоответствие типа контроллера"), std::wstring::npos) << text(refused);
        }
    }
}

} // namespace pages_test
} // namespace k42t_test
