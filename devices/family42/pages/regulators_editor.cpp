/*
 * Shows one control loop at a time and writes it back, together with its partner loop when the
 * schema or the task keeps settings there. show_item() leads to show_regulator(), which fills the
 * controls and ends in update_regulator(); that gathers the page into a regulator_choice, passes
 * it to regulator_rules() and greys or hides controls by the answer. apply_item() goes the other
 * way: it reads both loops into copies and stores them once both reads have succeeded. Events on
 * the controls the rules depend on run update_regulator() again, so the greying follows the page
 * and not the stored loop.
 */
#include "family42/pages/regulators_editor.hpp"

#include "common/device.hpp"
#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/channel_options.hpp"
#include "model/control_enums.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

using valve = regulator_valve_definition;
using schema = schema_type_definition;
using task_def = regulator_task_definition;

// The partner of a loop keeps its own settings on this flag of a record's cause.
constexpr int ext_cause = 0x10000;

// A channel select of channel numbers + 1, `none` when it holds no choice.
unsigned read_chan(const hl::element& select, unsigned none)
{
    // The value comes back unshifted, so 5 in the select reads as 5; a negative one becomes
    // `none`.
    const int v = get_int_value(select);
    return v < 0 ? none : unsigned(v);
}

// A channel select of plain channel numbers, `none` for "нет".
void show_code(const hl::element& select, unsigned code, unsigned none, const numbering& nb)
{
    if (select)
        set_select_value(select, int(code), code == none ? std::wstring(L"нет") : channel(int(code), nb).global_name());
}

// Empties a list so that its entries can be added anew. `none` is the value given to the entry for
// no channel; nullopt leaves that entry out, and the user then cannot choose "nothing" in the
// list.
void refill(const hl::element& select, std::optional<int> none)
{
    clear_options(select);
    if (none)
        append_none_option(options_of(select), *none);
}

} // namespace

regulators_editor::loop_panel::loop_panel(const hl::element& fs) : pid_loop_fields(fs)
{
    auto in = [&](const char* name) { return fs.find_first("[name='" + std::string(name) + "']"); };
    prec_cap = in("prec_cap");
    prec = in("prec");
    // Ko, Kp and Ti are also names in the SA block, so the search is held to the cgroups part. The
    // order of the fields matters: record_field() takes entry 0 for the first group and entry 1
    // for the second.
    for (const auto& [name, list] : {std::pair{"Ko", &Ko}, {"Kp", &Kp}, {"Ti", &Ti}, {"Td", &Td}})
        for (const hl::element& e : fs.find_all("[name='cgroups'] [name='" + std::string(name) + "'], .cgroups [name='"
                                                + std::string(name) + "']"))
            list->push_back(e);
    set_enum_options(regulator_value_definition::all(), prec);
    set_int(prec, 0);
    if (task)
        set_enum_options(task_def::all(), task);
}

// The channel lists are rebuilt on each call, while the task select is only trimmed. Its options
// come once, from the constructor, so a destroyed one does not return and a second call finds
// nothing to remove.
void regulators_editor::loop_panel::fill_lists(const device_model& dev)
{
    // A task from the cyclogram needs one.
    if (task && !dev.profile().has_cycle)
        for (hl::element o : task.find_all("option[value='" + std::to_string(int(task_def::cycle)) + "']"))
            o.destroy();
    refill(chan, 0);
    add_input_options(options_of(chan), dev, 1, is_analog_channel);
    add_calc_options(options_of(chan), dev, 1);
    if (task_chan) {
        refill(task_chan, std::nullopt);
        add_input_options(options_of(task_chan), dev, 0, is_analog_input);
        add_calc_options(options_of(task_chan), dev, 0);
    }
}

void regulators_editor::loop_panel::show(const regulator& r, const numbering& nb)
{
    show_settings(r);
    show_chan1<channel>(chan, r.chan());
    set_int(task, int(r.task().value()));
    show_code(task_chan, r.task_chan(), regulator::NO_CHAN, nb);
    set_int(prec, int(r.hand_prec().value()));
    // The page has two groups, 0 and 1, so a stored 3 is shown as 1. read() applies the same cap
    // before it compares, which is how an untouched select leaves the 3 in place.
    set_int(cgroup_num, int(std::min(r.cgroup_num(), 1u)));
}

// r must come in holding the stored loop: a control this panel lacks is skipped, and its setting
// stays as it was in r.
void regulators_editor::loop_panel::read(regulator& r) const
{
    read_settings(r);
    r.set_chan(read_chan1(chan));
    if (task)
        r.set_task(read_enum<task_def>(task));
    if (task_chan)
        r.set_task_chan(read_chan1(task_chan));
    r.set_hand_prec(read_enum<regulator_value_definition>(prec));
    // A group without a Td field (the outer loop has none) keeps the derivative time it holds.
    // A group the controller holds past the second shows as the second and stays until another is chosen.
    if (unsigned const group = int_value(cgroup_num, 1) == 0 ? 0u : 1u; group != std::min(r.cgroup_num(), 1u))
        r.set_cgroup_num(group);
}

// Blocks are looked up before the fields inside them, because names such as Ko and Kp occur in
// more than one block. The two panels must be built before the handlers are attached, since
// listened() and number_fields() hand out their elements.
regulators_editor::regulators_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"), device_(dev), dev_(model_of(dev)), unit_(root)
{
    const hl::element editor = root.find_first(".editor");
    auto in = [&](const hl::element& block, const char* name) {
        return block.find_first("[name='" + std::string(name) + "']");
    };
    enabled_ = in(editor, "enabled");
    schema_ = in(editor, "schema");
    restore_auto_ = in(editor, "restore_auto");
    pwm_ = in(editor, "pwm");
    out_ = in(editor, "out");
    trend_period_ = in(editor, "trend_period");
    const hl::element int_fs = in(editor, "int_loop");
    type_ = in(int_fs, "type");
    valve_ = in(int_fs, "valve");
    Km_ = in(editor, "Km");
    Kn_ = in(editor, "Kn");
    Fon_ = in(editor, "Fon");
    PVmin_ = in(editor, "PVmin");
    PVmax_ = in(editor, "PVmax");
    SA_ = in(editor, "SA");
    alg_ = in(SA_, "alg");
    D1_ = in(SA_, "D1");
    D2_ = in(SA_, "D2");
    sa_Ko_ = in(SA_, "Ko");
    sa_Kp_ = in(SA_, "Kp");
    sa_Ti_ = in(SA_, "Ti");
    dreg_ = in(editor, "dreg");
    out1_ = in(dreg_, "out1");
    out2_ = in(dreg_, "out2");
    lim1_ = in(dreg_, "lim1");
    lim2_ = in(dreg_, "lim2");
    pos_chan_ = in(dreg_, "pos_chan");
    stop_chan_ = in(dreg_, "stop_chan");
    stopt_ = in(dreg_, "stopt");
    Tx_ = in(dreg_, "Tx");
    valve_control_ = in(dreg_, "valve_control");
    valve_control_lb_ = in(dreg_, "valve_control_lb");
    ratio_task_ = in(editor, "ratio_task");
    ratio_chan_ = in(ratio_task_, "ratio_chan");
    ratio_rev_ = in(ratio_task_, "ratio_rev");
    ratio_dir_chan_ = in(ratio_task_, "ratio_dir_chan");
    ratio_hand_prec_ = in(ratio_task_, "ratio_hand_prec");
    ratio_restr_task_ = in(ratio_task_, "ratio_restr_task");
    ratio_is_restr_task_ = in(ratio_task_, "ratio_is_restr_task");
    ratio_min_task_ = in(ratio_task_, "ratio_min_task");
    ratio_max_task_ = in(ratio_task_, "ratio_max_task");
    save_task_gr_ = in(editor, "save_task_gr");
    is_restr_auto_ = in(save_task_gr_, "is_restr_auto");
    is_save_task_ = in(save_task_gr_, "is_save_task");

    // Where the profile asks for it, the line with Tf goes below the inner loop's restr_task
    // fieldset and the line with Fon goes below the ratio_task block.
    if (dev_.profile().filter_after_limits) {
        const auto move_after = [](hl::element line, const hl::element& anchor) {
            if (!line || !anchor)
                return;
            // The line is detached before the anchor's index is taken, so the index already allows
            // for the gap. With the line at 2 and the anchor at 5 under one parent, the anchor
            // moves to 4 and the line goes in at 5, right after it.
            line.detach();
            hl::element(anchor.parent()).insert(line, anchor.index() + 1);
        };
        move_after(in(int_fs, "Tf").parent(), int_fs.find_first("fieldset[name='restr_task']"));
        move_after(Fon_.parent(), ratio_task_);
    }

    set_enum_options(schema::all(), schema_);
    set_enum_options(regulator_type_definition::all(), type_);
    set_enum_options(valve::all(), valve_);
    set_enum_options(trend_period_definition::all(), trend_period_);
    set_enum_options(regulator_alg_definition::all(), alg_);
    set_enum_options(ratio_rever_definition::all(), ratio_rev_);
    set_enum_options(valve_control_definition::all(), valve_control_);
    set_enum_options(regulator_value_definition::all(), ratio_hand_prec_);
    set_int(ratio_hand_prec_, 0);
    show_rounded(ratio_min_task_, 0.f);
    show_rounded(ratio_max_task_, 0.f);
    int_loop_ = loop_panel(int_fs);
    ext_loop_ = loop_panel(in(editor, "ext_loop"));

    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    std::vector<hl::element> numbers{D1_, D2_, sa_Ko_, sa_Kp_, sa_Ti_,          Fon_,           PVmin_, PVmax_,
                                     Km_, Kn_, stopt_, Tx_,    ratio_min_task_, ratio_max_task_};
    for (const loop_panel* p : {&int_loop_, &ext_loop_})
        for (const hl::element& e : p->number_fields())
            numbers.push_back(e);
    for (const hl::element& e : numbers)
        if (e)
            attach_input_behavior(e);
}

// The handlers hold a bare `this`, so they must come off before the object goes. listened() builds
// its list afresh from the members, and it matches the constructor's list as long as those members
// are not reassigned in between.
regulators_editor::~regulators_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The controls whose change can alter the outcome of regulator_rules(). A new input of the rules
// that the user can change belongs here and in on_event(), or the greying stays stale until the
// next update. Empty elements are dropped at the end, so attaching and detaching meet only real
// ones.
std::vector<hl::element> regulators_editor::listened() const
{
    std::vector<hl::element> out{enabled_,
                                 schema_,
                                 pwm_,
                                 valve_,
                                 type_,
                                 alg_,
                                 stop_chan_,
                                 valve_control_,
                                 ratio_is_restr_task_,
                                 is_restr_auto_,
                                 int_loop_.is_restr_task,
                                 ext_loop_.is_restr_task};
    if (int_loop_.task)
        out.push_back(int_loop_.task);
    out.erase(std::remove_if(out.begin(), out.end(), [](const hl::element& e) { return !e; }), out.end());
    return out;
}

// The option values of the list are loop indices. A key that is not an integer or is out of range
// gives -1: with four loops, 3 is valid and 4 is not. Test for a negative result before indexing.
int regulators_editor::index_of(const hl::value& key) const
{
    return key.is_int() && key.get(0) >= 0 && key.get(0) < int(dev_.regs().size()) ? key.get(0) : -1;
}

// A negative index gives -1, so the result of index_of() can be passed in directly.
int regulators_editor::partner_of(int index) const
{
    return index < 0 ? -1 : int(dev_.regs()[unsigned(index)].pair_num());
}

// 0 is the entry for no output. Refill the list before setting a value in it, because the same
// number means a different output for each kind.
void regulators_editor::fill_out_list(const hl::element& select, bool pwm)
{
    refill(select, 0);
    const hl::element list = options_of(select);
    if (pwm) {
        add_output_options(1, is_pwm_output, list, dev_);
        if (hl::element caption = list.find_first("caption"))
            caption.destroy();
    } else {
        add_analog_output_options(list, dev_);
    }
}

// Serves a change of kind made on the page. The number chosen for the old kind means nothing in
// the new list, so the choice falls back to a default instead of being carried over.
// show_regulator() does not use this, as a loop brings its own output.
void regulators_editor::show_output_kind(bool pwm)
{
    set_control_value(pwm_, hl::value(pwm ? L"true" : L"false"));
    fill_out_list(out_, pwm);
    // Value 1 names input 1, the own board's analog output.
    set_int(out_, !pwm && dev_.profile().first_analog_out ? 1 : 0);
}

// Fills the page from r, which need not be the stored loop: paste() passes one of its own. The
// device's loops are not changed here.
void regulators_editor::show_regulator(const regulator& r)
{
    const int i = int(r.num());
    // choice() takes the loop's index from this unit, so it is set before update_regulator() runs
    // at the end. It points at the device's loop and not at r, because r may be a local of paste()
    // that is gone after the call.
    if (i >= 0 && i < int(dev_.regs().size()))
        unit_.set_unit(&dev_.regs()[unsigned(i)]);
    unit_.set_enabled(r.is_enabled(), false);
    set_int(schema_, int(r.schema().value()));
    const bool curr = output_modules::has_curr_out(dev_), pwm_out = output_modules::has_pwm_out(dev_);
    // The kind shown may differ from the stored flag. Tracking shows current. With boards of one
    // kind only, that kind is shown, so a loop stored as current on a device with PWM outputs
    // alone appears as PWM. With both kinds or neither, the stored flag decides.
    bool pwm = r.is_pwm();
    if (r.schema().value() == schema::track)
        pwm = false;
    else if (pwm_out != curr)
        pwm = pwm_out;
    set_control_value(pwm_, hl::value(pwm ? L"true" : L"false"));
    fill_out_list(out_, pwm);
    show_chan1<channel>(out_, pwm ? r.out1() : r.aout());
    set_checked(restore_auto_, r.is_restore_auto());
    set_int(type_, int(r.type().value()));
    set_int(valve_, int(r.valve().value()));
    set_int(trend_period_, int(r.trend_period().value()));
    int_loop_.show(r, dev_.profile().channels);
    // The outer panel is filled for a cascade only. Under another schema it keeps what an earlier
    // loop left there; read_partner() does not read it then, and on_event() refills it when the
    // cascade is chosen.
    const int partner = partner_of(i);
    if (r.schema().value() == schema::cascad && partner >= 0)
        ext_loop_.show(dev_.regs()[unsigned(partner)], dev_.profile().channels);
    set_int(Km_, r.Km());
    set_int(Kn_, r.Kn());
    set_int(alg_, int(r.alg().value()));
    sa_coeffs().show(r.alg_coeff());
    pulse_fields().show<channel>(r);
    show_code(lim1_, r.lim1(), regulator::NO_CHAN, dev_.profile().channels);
    show_code(lim2_, r.lim2(), regulator::NO_CHAN, dev_.profile().channels);
    show_code(pos_chan_, r.pos_chan(), regulator::NO_CHAN, dev_.profile().channels);
    set_int(Tx_, int(r.Tx()));
    set_checked(is_restr_auto_, r.is_restrict_auto());
    show_code(ratio_chan_, r.ratio_chan(), regulator::NO_CHAN, dev_.profile().channels);
    set_int(ratio_rev_, int(r.ratio_reversed().value()));
    // The ratio settings show the partner even while not in use, so that, coming into use, they hold
    // its values and no other loop's.
    if (partner >= 0)
        ratio_fields().show<channel>(dev_.regs()[unsigned(partner)]);
    set_checked(is_save_task_, r.is_save_task());
    // Comes last because it judges the controls filled above.
    update_regulator();
}

// Builds a loop from the page without touching the device. apply_item(), is_modified() and copy()
// all rest on it, so a change here affects what is saved, what counts as an edit and what is
// copied.
regulator regulators_editor::read_regulator() const
{
    const int i = index_of(current_key());
    // Starting from the stored loop keeps the settings that are not read below, such as Km while
    // the output is PWM. With no loop selected, a default one is the base.
    regulator r = i >= 0 ? dev_.regs()[unsigned(i)] : regulator();
    if (i >= 0)
        r.set_num(unsigned(i));
    r.set_enabled(unit_.is_enabled());
    r.set_schema(read_enum<schema>(schema_));
    const bool pwm = is_true(pwm_);
    // The page shows a tracking loop with a current output, and a loop whose output kind the
    // boards lack with the kind they have; the flag a controller's loop holds stays, with the
    // output byte it shares, until another output or schema is chosen.
    const bool track = r.schema().value() == schema::track;
    const bool forced = pwm ? !output_modules::has_curr_out(dev_) : !output_modules::has_pwm_out(dev_);
    // Take a tracking loop stored with the PWM flag: the page shows current, so pwm is false while
    // r.is_pwm() is true. If the schema is the stored one and the select still holds r.aout(),
    // flag and output stay as they are. Without this, merely opening such a loop would make
    // is_modified() true.
    const bool kept_flag = i >= 0 && pwm != r.is_pwm() && (track || forced)
                           && dev_.regs()[unsigned(i)].schema() == r.schema()
                           && read_chan1(out_) == (pwm ? r.out1() : r.aout());
    if (!kept_flag) {
        r.set_pwm(pwm);
        if (pwm)
            r.set_out1(read_chan1(out_));
        else
            r.set_aout(read_chan1(out_));
    }
    r.set_restore_auto(is_checked(restore_auto_));
    r.set_type(read_enum<regulator_type_definition>(type_));
    r.set_valve(read_enum<valve>(valve_));
    r.set_trend_period(read_enum<trend_period_definition>(trend_period_));
    int_loop_.read(r);
    // Only the settings of the chosen kind are read; those of the other kind keep their stored
    // values, so a change of kind does not wipe them.
    if (pwm) {
        pulse_fields().read(r);
        r.set_lim1(read_chan(lim1_, regulator::NO_CHAN));
        r.set_lim2(read_chan(lim2_, regulator::NO_CHAN));
        r.set_pos_chan(read_chan(pos_chan_, regulator::NO_CHAN));
        r.set_Tx(read_uint(Tx_));
    } else {
        r.set_Km(read_whole(Km_));
        r.set_Kn(read_whole(Kn_));
        // The special algorithm and its coefficients are taken from the page for the simple schema
        // only; under any other schema the stored ones stay.
        if (r.schema().value() == schema::simple) {
            r.set_alg(read_enum<regulator_alg_definition>(alg_));
            r.set_alg_coeff(sa_coeffs().read());
        }
    }
    r.set_restrict_auto(is_checked(is_restr_auto_));
    // This select has no entry for "no channel", so when nothing is chosen the stored channel is
    // kept.
    r.set_ratio_chan(read_chan(ratio_chan_, r.ratio_chan()));
    r.set_ratio_reversed(read_enum<ratio_rever_definition>(ratio_rev_));
    r.set_save_task(is_checked(is_save_task_));
    return r;
}

// Some settings of a loop live in its partner's record: the outer loop of a cascade, and the ratio
// fields of a ratio schema or an indirect task. nullopt means that the partner is not involved and
// must not be written.
std::optional<regulator> regulators_editor::read_partner() const
{
    const int partner = partner_of(index_of(current_key()));
    if (partner < 0)
        return std::nullopt;
    const auto s = read_enum<schema>(schema_).value();
    const bool indirect = int_loop_.task && read_enum<task_def>(int_loop_.task).value() == task_def::indirect;
    // The two flags exclude each other. A cascade whose task select still says indirect gives
    // outer and not second, so just one block of controls is written into the partner.
    const bool outer = s == schema::cascad, second = (indirect && !outer) || s == schema::ratio;
    if (!outer && !second)
        return std::nullopt;
    // Works on a copy, so settings outside the block that is read stay as stored.
    regulator p = dev_.regs()[unsigned(partner)];
    if (outer)
        ext_loop_.read(p);
    if (second)
        ratio_fields().read(p);
    return p;
}

// Gathers the controls as they stand, with edits not yet applied. A default of -1 stands for a
// select without a choice and equals none of the schema, task or valve values the rules test for.
regulator_choice regulators_editor::choice() const
{
    regulator_choice c;
    c.schema = int_value(schema_, -1);
    c.pwm = is_true(pwm_);
    c.task = int_value(int_loop_.task, -1);
    c.type = int_value(type_, 0);
    c.valve = int_value(valve_, -1);
    c.alg = int_value(alg_, 0);
    c.valve_control = int_value(valve_control_, 0);
    c.stop_chan = get_int_value(stop_chan_);
    // The loop on show: while the selection changes the list still names the loop left.
    const auto* shown = dynamic_cast<const regulator*>(unit_.get_unit());
    c.index = shown ? shown->num() : unsigned(std::max(0, index_of(current_key())));
    c.enabled = is_checked(enabled_);
    c.restr_task = is_checked(int_loop_.is_restr_task);
    c.ext_restr_task = is_checked(ext_loop_.is_restr_task);
    c.ratio_restr_task = is_checked(ratio_is_restr_task_);
    c.restr_auto = is_checked(is_restr_auto_);
    c.has_curr = output_modules::has_curr_out(dev_);
    c.has_pwm = output_modules::has_pwm_out(dev_);
    // The gates below are inclusive: a version equal to the gate has the feature, because only an
    // older one compares less. The cyclogram gate looks at the letter alone.
    const version& v = dev_.mod().ver();
    // The long loop records bring the task limits; the valve control comes later.
    c.v101 = !(v < dev_.profile().regulators_inner.gate);
    c.v102 = !(v < dev_.profile().valve_control);
    c.cycle_task = !(v.letter < dev_.profile().cycle_letter);
    return c;
}

// Applies the flags and leaves the values of the controls alone, so a greyed field still holds
// what it had and read_regulator() may still read it. Values that must change along with another,
// such as the type under PWM, are set in on_event().
void regulators_editor::update_regulator()
{
    const regulator_choice c = choice();
    const regulator_fields f = regulator_rules(c);
    enable(enabled_, f.enabled_box);
    enable(schema_, f.schema);
    enable_option(schema_, false, schema::cascad, f.schema_cascad);
    enable_option(schema_, false, schema::ratio, f.schema_ratio);
    // Tracking is offered only if both flags agree: the task must not be 3, and the device needs a
    // current output.
    enable_option(schema_, false, schema::track, f.schema_track && f.schema_track_usable);
    enable_text_option(pwm_, L"false", f.pwm_current);
    enable_text_option(pwm_, L"true", f.pwm_pwm);
    enable(pwm_, f.pwm);
    const int partner = partner_of(int(c.index));
    // The partner has an option only where the list includes partners, so finding none is normal.
    // An empty "disabled" attribute turns the option off, and a null value removes the attribute
    // again.
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(partner) + "']")) {
        option.set_attribute("disabled", f.partner_greyed ? L"" : nullptr);
        hl::element(nav_).update();
    }
    show_block(ext_loop_.fieldset, f.ext_loop_shown);
    show_block(dreg_, f.dreg_shown);
    show_block(SA_, f.sa_shown);
    enable(type_, f.type);
    enable(int_loop_.task, f.task);
    enable_option(int_loop_.task, false, task_def::indirect, f.task_indirect);
    enable_option(int_loop_.task, false, task_def::cycle, f.task_cycle);
    enable(int_loop_.task_chan, f.task_chan);
    enable(trend_period_, f.trend_period);
    enable(valve_, f.valve);
    enable(int_loop_.Umin, f.u_limits);
    enable(int_loop_.Umax, f.u_limits);
    enable(int_loop_.Tf, f.loop_coeffs);
    enable(int_loop_.cgroup_num, f.loop_coeffs);
    for (const auto* list : {&int_loop_.Ko, &int_loop_.Kp, &int_loop_.Ti})
        for (const hl::element& e : *list)
            enable(e, f.loop_coeffs);
    enable_option(valve_, false, valve::diff, f.valve_diff);
    enable(Km_, f.km_kn);
    enable(Kn_, f.km_kn);
    for (const hl::element& e : {Fon_, PVmin_, PVmax_})
        enable(e, f.fon_pv);
    enable(out_, f.out);
    for (const hl::element& e : {out1_, out2_, lim1_, lim2_, pos_chan_, stop_chan_})
        enable(e, f.dreg_chans);
    enable(stopt_, f.stopt);
    enable(Tx_, f.tx_valve_control);
    enable(valve_control_, f.tx_valve_control);
    show_block(valve_control_, f.valve_control_shown);
    show_block(valve_control_lb_, f.valve_control_shown);
    enable(SA_, f.sa);
    for (const hl::element& e : int_loop_.Td)
        enable(e, f.td);
    // Algorithms 1 and 2 use these four fields and algorithm 3 uses Ko, so with algorithm 0 all
    // five are greyed.
    for (const hl::element& e : {D1_, D2_, sa_Kp_, sa_Ti_})
        enable(e, f.alg_d);
    enable(sa_Ko_, f.alg_ko);
    // Both panels share these flags, while the min and max fields further down follow the
    // is_restr_task box of their own panel.
    for (const loop_panel* p : {&int_loop_, &ext_loop_}) {
        show_block(p->restr_task, f.v101_parts_shown);
        show_block(p->prec, f.v101_parts_shown);
        show_block(p->prec_cap, f.v101_parts_shown);
        enable(p->restr_task, f.restr_task_prec);
        enable(p->prec, f.restr_task_prec);
    }
    show_block(ratio_task_, f.v101_parts_shown);
    show_block(save_task_gr_, f.v101_parts_shown);
    enable(int_loop_.min_task, f.task_limits);
    enable(int_loop_.max_task, f.task_limits);
    enable(ext_loop_.min_task, f.ext_task_limits);
    enable(ext_loop_.max_task, f.ext_task_limits);
    enable(ratio_chan_, f.ratio_chan);
    enable(ratio_rev_, f.ratio_chan);
    enable(ratio_dir_chan_, f.ratio_dir_chan);
    enable(ratio_hand_prec_, f.ratio_prec);
    enable(ratio_is_restr_task_, f.ratio_prec);
    enable(ratio_min_task_, f.ratio_limits);
    enable(ratio_max_task_, f.ratio_limits);
    enable(is_restr_auto_, f.restr_auto);
    if (int_loop_.chan_cap)
        hl::element(int_loop_.chan_cap).set_text(f.chan_caption);
    enable(restore_auto_, f.restore_auto);
    show_block(restore_auto_, f.restore_auto_shown);
    enable(is_save_task_, f.save_task);
}

// The report is made from the stored loops, so edits that have not been applied do not appear in
// it.
void regulators_editor::show_report()
{
    show_unit_report(view_, device_, dev_.regs());
}

// Rebuilds the loop list and the channel selects from the device. Refilling drops the choices the
// selects held, so a loop has to be shown afterwards to set them again.
void regulators_editor::fill_list()
{
    const regulator_list& regs = dev_.regs();
    nav_.clear();
    for (unsigned i = 0; i < regs.size(); ++i) {
        // Each option carries the loop's index as its value, so a loop left out here does not
        // shift the keys that index_of() reads.
        if (!regs[i].can_casc() && !dev_.profile().partners_listed)
            continue;
        append_option(nav_, regs[i].name(), int(i), regs[i].is_enabled(), false);
        // This can be true only where partners are listed, since the check above skips such loops
        // otherwise. No loop has been left out in that case, so child i is the option just added
        // for loop i.
        if (!regs[i].can_casc() && regs[regs[i].pair_num()].schema().value() == schema::cascad)
            nav_.child(i).set_attribute("disabled", L"");
    }
    int_loop_.fill_lists(dev_);
    ext_loop_.fill_lists(dev_);
    for (const hl::element& e : {out1_, out2_, stop_chan_})
        fill_out_list(e, true);
    // These lists count channels from 0, so 0 is a real channel and NO_CHAN has to mark the empty
    // entry.
    for (const hl::element& e : {lim1_, lim2_}) {
        refill(e, int(regulator::NO_CHAN));
        add_input_options(options_of(e), dev_, 0, is_dsc_channel);
    }
    refill(pos_chan_, int(regulator::NO_CHAN));
    add_input_options(options_of(pos_chan_), dev_, 0, is_analog_channel);
    refill(ratio_chan_, std::nullopt);
    add_input_options(options_of(ratio_chan_), dev_, 0, is_analog_input);
    add_calc_options(options_of(ratio_chan_), dev_, 0);
    refill(ratio_dir_chan_, 0);
    add_input_options(options_of(ratio_dir_chan_), dev_, 1, is_analog_input);
    add_calc_options(options_of(ratio_dir_chan_), dev_, 1);
    set_int(ratio_dir_chan_, 0);
}

bool regulators_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

// Both loops are read before either is stored. A field that does not parse throws out of the block
// with the device unchanged, so a cascade is not saved by halves. A key that names no loop has
// nothing to apply and counts as success.
bool regulators_editor::apply_item(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0)
        return true;
    return run_or_show([&] {
        const regulator r = read_regulator();
        const std::optional<regulator> p = read_partner();
        dev_.regs()[unsigned(i)] = r;
        if (p)
            dev_.regs()[unsigned(partner_of(i))] = *p;
    });
}

// A key without a loop clears the unit, so that choice() stops taking its index from the loop
// shown before.
bool regulators_editor::show_item(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0) {
        unit_.set_unit(nullptr);
        return true;
    }
    return run_or_show([&] { show_regulator(dev_.regs()[unsigned(i)]); });
}

// The loop is applied first and the mark then follows the stored state. If applying fails, the
// list entry stays as it was.
void regulators_editor::update_item_option(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0 || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
        option.set_attribute("active", dev_.regs()[unsigned(i)].is_enabled() ? L"" : nullptr);
}

// Finds the list entry where a record's loop can be seen. A partner's settings appear in the outer
// panel of its main loop while that loop is an enabled cascade, so the main loop is opened then: a
// partner 2 of loop 0 gives key 0, but gives 2 if loop 0 is disabled or has another schema. A
// record that is not about a loop gives an empty value.
hl::value regulators_editor::record_key(const record& r)
{
    const auto* loop = dynamic_cast<const regulator*>(r.source());
    if (!loop)
        return {};
    const int i = int(loop->num());
    if (!loop->can_casc()) {
        const regulator& main = dev_.regs()[loop->pair_num()];
        if (main.is_enabled() && main.schema().value() == schema::cascad)
            return hl::value(int(loop->pair_num()));
    }
    return hl::value(i);
}

hl::element regulators_editor::record_field(const record& r)
{
    // The flag picks the panel and is masked off before the switch: 0x10002 becomes cause 2 on the
    // outer loop and leads to its chan field, while a plain 2 leads to the inner loop's.
    const int cause = r.cause() & ~ext_cause;
    const loop_panel& p = (r.cause() & ext_cause) ? ext_loop_ : int_loop_;
    switch (cause) {
    case 1: return out_;
    case 2: return p.chan;
    case 3: return p.Umin;
    case 4: return p.Umax;
    case 5: return p.Tf;
    case 6: return int_loop_.task_chan;
    case 7: return Km_;
    case 8: return Kn_;
    // Each coefficient has two causes in a row, one for each group: 9 gives Ko entry 0 and 10
    // gives entry 1. Kp, Ti and Td below work the same way.
    case 9:
    case 10: return nth_field(p.Ko, unsigned(cause - 9));
    case 11:
    case 12: return nth_field(p.Kp, unsigned(cause - 11));
    case 13:
    case 14: return nth_field(p.Ti, unsigned(cause - 13));
    case 15:
    case 16: return nth_field(p.Td, unsigned(cause - 15));
    case 17: return D1_;
    case 18: return D2_;
    case 19: return sa_Ko_;
    case 20: return sa_Kp_;
    case 21: return sa_Ti_;
    case 22: return Fon_;
    case 23: return PVmin_;
    case 24: return PVmax_;
    case 25: return out1_;
    case 26: return out2_;
    case 27: return lim1_;
    case 28: return pos_chan_;
    case 29: return stop_chan_;
    case 30: return stopt_;
    case 31: return Tx_;
    case 32: return valve_;
    case 33: {
        // The second variable of a ratio loop and the direct recalculation channel of an indirect
        // set point share the cause; a ratio loop has no indirect set point.
        const auto* loop = dynamic_cast<const regulator*>(r.source());
        return loop && loop->schema().value() == schema::ratio ? ratio_chan_ : ratio_dir_chan_;
    }
    default: return {};
    }
}

// Compares a fresh reading of the page, with the partner where it is involved, to the stored
// loops. The page must therefore read back what it was given: a setting altered between
// show_regulator() and read_regulator() would appear as an edit.
bool regulators_editor::is_modified()
{
    const int i = index_of(current_key());
    if (i < 0)
        return false;
    try {
        const std::optional<regulator> p = read_partner();
        return !(read_regulator() == dev_.regs()[unsigned(i)]) || (p && !(*p == dev_.regs()[unsigned(partner_of(i))]));
    } catch (const std::exception&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool regulators_editor::can_copy()
{
    return index_of(current_key()) >= 0;
}

// Copies what the page shows, including edits not yet applied. The partner's settings are not part
// of the copy.
std::unique_ptr<unit> regulators_editor::copy()
{
    return std::make_unique<regulator>(read_regulator());
}

bool regulators_editor::can_paste(const unit& u)
{
    return dynamic_cast<const regulator*>(&u) != nullptr;
}

// The pasted loop goes into the controls only; the device gets it when apply_item() next reads the
// page.
void regulators_editor::paste(const unit& u)
{
    if (const std::optional<regulator> shown = pasted_as<regulator>(u, index_of(current_key())))
        show_regulator(*shown);
}

bool regulators_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // Returning false leaves the click to other handlers as well, unlike the boxes below, whose
    // clicks end here.
    if (cmd == hl::BUTTON_CLICK && he == enabled_) {
        update_regulator();
        return false;
    }
    if (cmd == hl::BUTTON_CLICK
        && (he == int_loop_.is_restr_task || he == ext_loop_.is_restr_task || he == is_restr_auto_
            || he == ratio_is_restr_task_)) {
        update_regulator();
        return true;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return list_editor::on_event(he, target, cmd, reason);
    if (he == schema_) {
        const auto s = read_enum<schema>(schema_).value();
        const int partner = partner_of(index_of(current_key()));
        // The panel may still hold the values of another loop. Without this refill, read_partner()
        // would write them into this loop's partner.
        if (s == schema::cascad && partner >= 0)
            ext_loop_.show(dev_.regs()[unsigned(partner)], dev_.profile().channels);
        // True when PWM is the only kind the device can give: no current output boards and no
        // analog output on its own board.
        const bool pwm_only = !dev_.profile().first_analog_out && output_modules::has_pwm_out(dev_)
                              && !output_modules::has_curr_out(dev_);
        // Tracking works on a current output, so choosing it switches the kind to current. Where
        // PWM is the only kind, any other schema sets it to PWM, which also undoes the switch made
        // by tracking. Elsewhere the kind stays as chosen.
        if (s == schema::track || pwm_only)
            show_output_kind(s != schema::track);
        update_regulator();
        return true;
    }
    if (he == pwm_) {
        // PWM greys the type, so the type is set to PI first. A current output cannot drive a
        // valve of the diff kind, so that choice falls back to open. Both are set before
        // update_regulator(), which judges the new values.
        const bool pwm = is_true(pwm_);
        if (pwm)
            set_int(type_, regulator_type_definition::pi);
        else if (int_value(valve_, -1) == valve::diff)
            set_int(valve_, valve::open);
        show_output_kind(pwm);
        update_regulator();
        return true;
    }
    if (he == type_ || he == valve_ || he == alg_ || (int_loop_.task && he == int_loop_.task)) {
        update_regulator();
        // The rules close the special algorithm to a PID loop, so its select is put back to none
        // and an earlier choice is not stored with the loop.
        if (int_value(type_, 0) == regulator_type_definition::pid)
            set_int(alg_, regulator_alg_definition::none);
        return true;
    }
    if (he == stop_chan_ || he == valve_control_) {
        update_regulator();
        return true;
    }
    // Selects without a rule of their own here are left to the base class.
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family42
