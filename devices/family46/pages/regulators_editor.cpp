/*
 * Edits one control loop at a time: show_regulator puts a loop into the controls, read_loops
 * builds it back from them, and update_states greys or hides what the chosen scheme, output type
 * and device leave without use. Under the cascade, ratio and indirect schemes part of the page
 * belongs to the loop with the next number, so reading can give two loops and apply_item stores
 * both. Edits live in the controls alone until apply_item writes them to the device. A page may
 * lack some controls; their elements then stay empty, and the helpers test for that before acting.
 */
#include "family46/pages/regulators_editor.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "model/enums.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

namespace {

using schema = schema_type_definition;
using out_kind = regulator_out_type_definition;

// A control the page lacks is an empty element, which is skipped here.
void set_bool(const hl::element& e, bool on)
{
    if (e)
        set_control_value(e, hl::value(on));
}

// Gives the number that set_int selects in an enum list; the stored value passes through checked()
// first.
template <class X>
int shown(tagged_enum<X> v)
{
    return int(checked(v));
}

// Greying takes nothing out of a save: read_loops does not look at this state, so a greyed control
// is still read.
void enable_if(const hl::element& e, bool on)
{
    if (e)
        enable(e, on);
}

// Hiding a group does not drop its values either. Fon_, for one, is read even while its group is
// hidden for a current output, because read_loops goes by the scheme and not by what is visible.
void show_if(const hl::element& e, bool on)
{
    if (e)
        show_block(e, on);
}

// Only empties the popup, where the options live; the caller adds the new ones. Without it a
// second fill_list would append every option again.
void refill(const hl::element& select)
{
    if (select)
        hl::element(select.find_first("popup")).clear();
}

// An absent list gives an empty element, on which fill_output_select returns at once.
hl::element select_popup(const hl::element& select)
{
    return select ? select.find_first("popup") : hl::element();
}

} // namespace

// Groups are looked up before their fields, because a field is searched for inside its group. The
// enum lists get their options and the panels are built before the hints and input behaviors are
// set, which go over the finished fields.
regulators_editor::regulators_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"), dev_(dev), root_(root), unit_(root)
{
    editor_ = root.find_first(".editor");
    // A missing group yields missing fields, so the search never runs on an empty element.
    auto field = [](const hl::element& in, const char* name) {
        return in ? in.find_first("[name='" + std::string(name) + "']") : hl::element();
    };
    auto top = [&](const char* name) { return field(editor_, name); };
    schema_ = top("schema");
    trend_period_ = top("trend_period");
    enabled_ = top("enabled");
    out_params_ = top("out_params");
    out_type_ = field(out_params_, "out_type");
    out_ = field(out_params_, "out");
    out1_ = field(out_params_, "out1");
    out2_ = field(out_params_, "out2");
    dsc_out_ = field(out_params_, "dsc_out");
    Fon_ = field(dsc_out_, "Fon");
    PVmin_ = field(dsc_out_, "PVmin");
    PVmax_ = field(dsc_out_, "PVmax");
    dreg_ = field(out_params_, "dreg");
    tx_val_ = field(dreg_, "tx_val");
    lim1_ = field(dreg_, "lim1");
    lim2_ = field(dreg_, "lim2");
    pos_chan_ = field(dreg_, "pos_chan");
    stop_chan_ = field(dreg_, "stop_chan");
    stopt_ = field(dreg_, "stopt");
    valve_params_ = top("valve_params");
    valve_ = field(valve_params_, "valve");
    valve_ind_ = field(valve_params_, "valve_ind");
    valve_control_ = field(valve_params_, "valve_control");
    restore_auto_ = top("restore_auto");
    SA_ = top("SA");
    alg_ = field(SA_, "alg");
    alg_q_ = field(SA_, "alg_q");
    alg_D_ = field(SA_, "alg_D");
    ray_plus_ = field(SA_, "ray_plus");
    ray_minus_ = field(SA_, "ray_minus");
    lev_lim_ = field(SA_, "lev_lim");
    ratio_task_ = top("ratio_task");
    ratio_hand_chan_ = top("ratio_hand_chan");
    ratio_chan_ = top("ratio_chan");
    ratio_rev_ = top("ratio_rev");
    ratio_dir_chan_ = top("ratio_dir_chan");
    ratio_ref_chan_ = top("ratio_ref_chan");
    ratio_hand_prec_ = top("ratio_hand_prec");
    ratio_is_restr_task_ = top("ratio_is_restr_task");
    ratio_min_task_ = top("ratio_min_task");
    ratio_max_task_ = top("ratio_max_task");
    is_restr_auto_ = top("is_restr_auto");
    is_save_task_ = top("is_save_task");
    task_chan_ = top("task_chan");

    // These lists hold fixed options and are filled once. Lists that depend on the device's
    // channels are rebuilt by fill_list, and the one for out_ also follows the output type.
    set_enum_options(schema_type_definition::all(), schema_);
    set_enum_options(trend_period_definition::all(), trend_period_);
    set_enum_options(regulator_out_type_definition::all(), out_type_);
    set_enum_options(regulator_valve_definition::all(), valve_);
    set_enum_options(regulator_valve_ind_definition::all(), valve_ind_);
    set_enum_options(valve_control_definition::all(), valve_control_);
    set_enum_options(regulator_alg_definition::all(), alg_);
    set_enum_options(ratio_rever_definition::all(), ratio_rev_);
    set_enum_options(regulator_value_definition::all(), ratio_hand_prec_);
    // show_regulator fills these three only when a loop with the next number exists, so they get a
    // starting value here.
    set_int(ratio_hand_prec_, 0);
    show_rounded(ratio_min_task_, 0);
    show_rounded(ratio_max_task_, 0);

    // Both panels have the same set of fields for one loop each, which lets later code run over
    // the pair. They are built with this as their handler, and the destructor detaches them with
    // the same pointer.
    inner_ = loop_panel(this, root.find_first("[name='int_loop']"));
    outer_ = loop_panel(this, root.find_first("[name='ext_loop']"));

    // Changing one of these alters the state or contents of other controls, so their events are
    // needed at once. The other fields are simply read when the page is compared or saved.
    for (hl::element e :
         {enabled_, schema_, out_type_, stop_chan_, valve_, valve_control_, alg_, ratio_is_restr_task_, is_restr_auto_})
        if (e)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    set_titles();
    attach_input_behaviors();
}

// The document holds its own references to the elements and can outlive the editor, so a handler
// left attached would be called on a destroyed object.
regulators_editor::~regulators_editor()
{
    for (hl::element e :
         {is_restr_auto_, ratio_is_restr_task_, alg_, valve_control_, valve_, stop_chan_, out_type_, schema_, enabled_})
        if (e)
            e.detach_event_handler(this);
    outer_.detach(this);
    inner_.detach(this);
}

// Gives -1 for a key that is not an integer, is negative or lies past the last loop. Callers rely
// on this and index regs() without a further test: with two loops, keys 0 and 1 pass and 2 gives
// -1.
int regulators_editor::number_of(const hl::value& key) const
{
    return key.is_int() && key.get(-1) >= 0 && unsigned(key.get(-1)) < dev_.regs().size() ? key.get(-1) : -1;
}

// Compares what a save would store with what the device holds, so setting a control back to its
// old value makes the page unmodified again.
bool regulators_editor::is_modified()
{
    const int n = number_of(current_key());
    if (n < 0)
        return false;
    const loops l = read_loops();
    if (!l.shown.do_eq(dev_.regs()[unsigned(n)], nullptr))
        return true;
    // The next loop counts only when read_loops filled it in, and it does so only after checking
    // that n + 1 exists.
    return l.second && !l.second->do_eq(dev_.regs()[unsigned(n) + 1], nullptr);
}

bool regulators_editor::can_copy()
{
    return number_of(current_key()) >= 0;
}

// The copy is a single loop, so the next loop's object does not travel with it. The number is
// floored at 0 because number_of gives -1 without a valid key, which would turn into a huge
// unsigned number.
std::unique_ptr<unit> regulators_editor::copy()
{
    auto r = std::make_unique<regulator>(read_regulator());
    r->set_num(unsigned(std::max(number_of(current_key()), 0)));
    return r;
}

bool regulators_editor::can_paste(const unit& u)
{
    return dynamic_cast<const regulator*>(&u) != nullptr;
}

// Only refills the controls; the device keeps its loop until the page is applied. A unit that does
// not convert to a loop changes nothing.
void regulators_editor::paste(const unit& u)
{
    if (const std::optional<regulator> r = pasted_as<regulator>(u, number_of(current_key())))
        show_regulator(*r);
}

// fill_list leaves loop 1 out of the list unless it is current, so its option has to be added
// before the base class can select it.
bool regulators_editor::navigate(const record& r)
{
    if (record_key(r) == hl::value(1))
        add_second_item();
    return list_editor::navigate(r);
}

// The search keeps the option single, since both navigate and fill_list come here and may do so
// repeatedly.
void regulators_editor::add_second_item()
{
    if (!nav_.find_first("option[value='1']"))
        append_option(nav_, dev_.regs()[1].name(), 1, dev_.regs()[1].is_enabled(), false);
}

void regulators_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.regs());
}

// Rebuilds the loop list and the channel lists from the device's present state. Loop 0 is always
// listed, loop 1 only while it is the current one, so that a rebuild does not lose the selection.
void regulators_editor::fill_list()
{
    nav_.clear();
    append_option(nav_, dev_.regs()[0].name(), 0, dev_.regs()[0].is_enabled(), false);
    if (number_of(current_key()) == 1)
        add_second_item();
    inner_.fill_lists(dev_);
    outer_.fill_lists(dev_);
    // out_ is not among these: its options depend on the output type, so show_regulator and
    // on_event fill it.
    for (const hl::element& e : {out1_, out2_, stop_chan_})
        fill_output_select(select_popup(e), true);
    // Channels are counted from 1 here, which leaves 0 for "none". The base must agree with the
    // one show_regulator passes to set_channel_value for the same field: 1 for these, 0 for the
    // ratio and task channels below.
    for (const hl::element& e : {lim1_, lim2_}) {
        if (!e)
            continue;
        refill(e);
        append_none_option(select_popup(e));
        add_input_options(select_popup(e), dev_, 1, false, is_dsc_input);
    }
    if (pos_chan_) {
        refill(pos_chan_);
        append_none_option(select_popup(pos_chan_));
        add_input_options(select_popup(pos_chan_), dev_, 1, false, is_analog_input);
        add_calc_options(select_popup(pos_chan_), dev_, 1, false, {});
    }
    for (const hl::element& e : {ratio_chan_, ratio_dir_chan_, ratio_ref_chan_, task_chan_})
        fill_analog_channels(e, dev_, 0);
    if (ratio_hand_chan_) {
        refill(ratio_hand_chan_);
        append_none_option(select_popup(ratio_hand_chan_));
        add_calc_options(select_popup(ratio_hand_chan_), dev_, 1, false, is_list_hand_calc);
    }
    for (const hl::element& e : {ray_plus_, ray_minus_})
        fill_analog_channels(e, dev_, 1);
}

// The "none" option goes first for either kind of output, so a loop with output 0 has something to
// show.
void regulators_editor::fill_output_select(const hl::element& list, bool pwm)
{
    if (!list)
        return;
    // The list arrives as const; the copied handle refers to the same document element and allows
    // the change.
    hl::element(list).clear();
    append_none_option(list);
    if (pwm) {
        add_output_options(list, dev_, 1, false, is_enabled_pwm_output);
        // The outputs stand without their group title.
        for (hl::element title : list.find_all("caption"))
            title.destroy();
    } else {
        add_aout_options(list, dev_);
    }
}

bool regulators_editor::has_item(const hl::value& key)
{
    return number_of(key) >= 0;
}

// A key that names no loop reports success, since there is nothing to save.
bool regulators_editor::apply_item(const hl::value& key)
{
    const int n = number_of(key);
    if (n < 0)
        return true;
    return run_or_show([&] {
        // The controls are read in full before the device is touched, so a read that throws leaves
        // both loops as they were.
        loops l = read_loops();
        // Kept because release_analog_output must know whether the loop already drove its output
        // before this save.
        const regulator was = dev_.regs()[unsigned(n)];
        dev_.regs()[unsigned(n)] = l.shown;
        if (l.second)
            dev_.regs()[unsigned(n) + 1] = *l.second;
        release_analog_output(was, l.shown);
    });
}

// Without a loop only the unit is dropped and the other controls keep their contents.
bool regulators_editor::show_item(const hl::value& key)
{
    const int n = number_of(key);
    if (n < 0) {
        unit_.set_unit(nullptr);
        return true;
    }
    return run_or_show([&] { show_regulator(dev_.regs()[unsigned(n)]); });
}

// Fills the controls from r, which may be a loop of the device or one being pasted. The parts that
// belong to the next loop come from the device in both cases. update_states runs last because it
// goes by the values just set.
void regulators_editor::show_regulator(const regulator& r)
{
    const unsigned n = r.num();
    // A pasted r lasts only until paste returns, so the device's own loop of that number is handed
    // over whenever there is one.
    unit_.set_unit(n < dev_.regs().size() ? &dev_.regs()[n] : &r);
    unit_.set_enabled(r.is_enabled(), true);

    // Decides which outputs out_ offers. If the device has one kind only, that kind is listed
    // whatever type the loop stores: a loop set to a current output on a device with just PWM
    // outputs gets the PWM list. With both kinds or neither, the stored type decides.
    const bool has_pwm = dev_.outs().has_pwm_out();
    const bool has_curr = outputs::has_curr_out(dev_);
    const bool is_pwm = r.out_type().value() == out_kind::pwm;
    // A pneumatic loop drives an analog output only.
    const bool pwm = dev_.profile().pneumatic_loops ? false
                     : has_pwm && has_curr          ? is_pwm
                     : has_pwm                      ? true
                     : has_curr                     ? false
                                                    : is_pwm;

    set_int(schema_, shown(r.schema()));
    set_int(out_type_, shown(r.out_type()));
    // The options must be in place before the output is selected, or there would be nothing for
    // the number to match.
    fill_output_select(select_popup(out_), pwm);
    set_channel_value(out_, r.out(), 1);

    set_bool(restore_auto_, r.is_restore_auto());
    set_int(valve_, shown(r.valve()));
    set_int(valve_ind_, shown(r.valve_ind()));
    set_int(trend_period_, shown(r.trend_period()));

    inner_.show(r);
    inner_.update_dead_zone(dev_, true);
    // The outer panel shows the next loop, and only under cascade. If the user picks cascade
    // later, on_event fills the panel at that moment.
    if (r.schema().value() == schema::cascad && n + 1 < dev_.regs().size()) {
        outer_.show(dev_.regs()[n + 1]);
        outer_.update_dead_zone(dev_, true);
    }

    set_int(alg_, shown(r.alg()));
    const regulator::alg_coeff_group& a = r.alg_coeff();
    show_rounded(alg_q_, a.q);
    show_rounded(alg_D_, a.d);
    show_rounded(lev_lim_, a.lev_lim);
    set_channel_value(ray_plus_, a.ray_plus, 1);
    set_channel_value(ray_minus_, a.ray_minus, 1);

    set_channel_value(out1_, r.out1(), 1);
    set_channel_value(out2_, r.out2(), 1);
    set_channel_value(lim1_, r.lim1(), 1);
    set_channel_value(lim2_, r.lim2(), 1);
    set_channel_value(pos_chan_, r.pos_chan(), 1);
    set_channel_value(stop_chan_, r.stop_chan(), 1);
    show_rounded(stopt_, r.stopt());
    show_rounded(Fon_, r.Fon());
    set_int(PVmin_, int(r.PVmin()));
    set_int(PVmax_, int(r.PVmax()));
    set_int(tx_val_, int(r.Tx()));
    set_int(valve_control_, shown(r.val_control()));
    set_bool(is_restr_auto_, r.is_restrict_auto());
    set_int(ratio_rev_, shown(r.ratio_reversed()));
    set_channel_value(task_chan_, r.task_chan(), 0);
    set_channel_value(ratio_chan_, r.ratio_chan(), 0);
    set_channel_value(ratio_ref_chan_, r.ratio_ref_chan(), 0);

    // These controls edit the next loop, while ratio_chan_ and ratio_ref_chan_ above belong to r
    // itself. They are filled under any scheme, so that switching to ratio or indirect brings up
    // stored values and not those of a loop shown earlier.
    if (n + 1 < dev_.regs().size()) {
        const regulator& s = dev_.regs()[n + 1];
        set_int(ratio_hand_prec_, shown(s.hand_prec()));
        set_bool(ratio_is_restr_task_, s.is_restrict_task());
        show_rounded(ratio_max_task_, s.max_task());
        show_rounded(ratio_min_task_, s.min_task());
        set_channel_value(ratio_dir_chan_, s.ratio_dir_chan(), 0);
        set_channel_value(ratio_hand_chan_, s.hand_chan(), 1);
    }
    set_bool(is_save_task_, r.is_save_task());
    update_states();
}

// Builds loops from the controls without changing the device. The shown loop starts as a new
// object, so a setting not written here keeps its default. The second starts as a copy of the
// device's next loop, so what the current scheme does not edit survives a save.
regulators_editor::loops regulators_editor::read_loops() const
{
    loops l;
    regulator& r = l.shown;
    const hl::value key = current_key();
    // The key is not checked against the number of loops here. With no selection n is -1, and the
    // tests below then leave the second loop out.
    const int n = key.is_int() ? key.get(-1) : -1;
    r.set_num(unsigned(n));
    r.set_enabled(unit_.is_enabled());
    r.set_schema(read_enum<schema_type_definition>(schema_));
    r.set_out_type(read_enum<regulator_out_type_definition>(out_type_));
    r.set_restore_auto(is_checked(restore_auto_));
    r.set_out(read_uint(out_));
    r.set_valve(read_enum<regulator_valve_definition>(valve_));
    r.set_valve_ind(read_enum<regulator_valve_ind_definition>(valve_ind_));
    r.set_trend_period(read_enum<trend_period_definition>(trend_period_));
    inner_.read(r);

    const auto kind = r.schema().value();
    // The sign is tested first because unsigned(-1) + 1 wraps to 0 and would pass the size test.
    // With two loops only n = 0 qualifies: for n = 1 the sum is 2, which is not below 2.
    const bool first = n >= 0 && unsigned(n) + 1 < dev_.regs().size();
    if (first && (kind == schema::cascad || kind == schema::ratio || kind == schema::indirect)) {
        regulator s = dev_.regs()[unsigned(n) + 1];
        // Cascade takes the next loop's settings from the outer panel. Ratio and indirect take a
        // few from the ratio group and leave the rest as the device has them.
        if (kind == schema::cascad) {
            outer_.read(s);
        } else {
            s.set_hand_prec(read_enum<regulator_value_definition>(ratio_hand_prec_));
            s.set_restrict_task(is_checked(ratio_is_restr_task_));
            s.set_min_task(read_float(ratio_min_task_));
            s.set_max_task(read_float(ratio_max_task_));
            s.set_ratio_dir_chan(read_uint(ratio_dir_chan_));
            s.set_hand_chan(read_uint(ratio_hand_chan_));
        }
        // Under the other schemes this stays empty, which tells is_modified and apply_item to
        // leave the next loop alone.
        l.second = s;
    }

    r.set_out1(read_uint(out1_));
    r.set_out2(read_uint(out2_));
    r.set_lim1(read_uint(lim1_));
    r.set_lim2(read_uint(lim2_));
    r.set_pos_chan(read_uint(pos_chan_));
    r.set_stop_chan(read_uint(stop_chan_));
    r.set_stopt(read_float(stopt_));
    r.set_Fon(read_float(Fon_));
    r.set_PVmin(read_uint(PVmin_));
    r.set_PVmax(read_uint(PVmax_));
    r.set_Tx(read_uint(tx_val_));
    r.set_val_control(read_enum<valve_control_definition>(valve_control_));
    // Under cascade the special algorithm is not read and stays at a new loop's defaults. Under
    // ratio and indirect its group is hidden but still read.
    if (kind != schema::cascad) {
        r.set_alg(read_enum<regulator_alg_definition>(alg_));
        regulator::alg_coeff_group a;
        a.q = read_float(alg_q_);
        a.d = read_float(alg_D_);
        a.lev_lim = read_float(lev_lim_);
        a.ray_plus = std::uint16_t(read_uint(ray_plus_));
        a.ray_minus = std::uint16_t(read_uint(ray_minus_));
        r.set_alg_coeff(a);
    }
    r.set_restrict_auto(is_checked(is_restr_auto_));
    r.set_ratio_reversed(read_enum<ratio_rever_definition>(ratio_rev_));
    r.set_task_chan(read_uint(task_chan_));
    r.set_ratio_ref_chan(read_uint(ratio_ref_chan_));
    r.set_ratio_chan(read_uint(ratio_chan_));
    r.set_save_task(is_checked(is_save_task_));
    return l;
}

// When a loop comes to drive a current output, the analog input behind that output has its own
// output channel set to 0. The loop and the input then do not both claim it.
void regulators_editor::release_analog_output(const regulator& was, const regulator& r)
{
    // A loop that is off, has another output type or has output 0 takes nothing.
    const auto drives = [](const regulator& x) {
        return x.is_enabled() && x.out_type().value() == out_kind::curr && x.out() != 0;
    };
    // Only a loop that comes to drive the output takes it: looking at a loop changes nothing.
    if (!drives(r) || (drives(was) && was.out() == r.out()))
        return;
    // Loop outputs count from 1 and channel() from 0, so output 3 is channel(2). The subtraction
    // cannot wrap, as drives has ruled out 0. The cast gives null when the channel is not an
    // analog input, and then nothing is released.
    if (auto* a = dynamic_cast<analog_input*>(channel(int(r.out() - 1)).inp(dev_)); a && a->is_aout())
        a->set_analog_out_chan(0);
}

// Goes by the values in the controls and not by the stored loop, so the page follows a choice
// before it is applied. It sets no values itself and can be run after any change.
void regulators_editor::update_states()
{
    const bool pwm = dev_.outs().has_pwm_out();
    const bool curr = outputs::has_curr_out(dev_);
    const bool analog = dev_.exts().has_analog_inputs();
    const bool rim = dev_.outs().can_rim_reg();
    // A pneumatic loop always has its output.
    const bool pneumatic = dev_.profile().pneumatic_loops;
    const bool any = pneumatic || curr || pwm || analog;
    // Without outputs the box is greyed: a loop keeps its state, and validation names its output.
    enable_if(enabled_, any);

    const int n = number_of(current_key());
    // The scheme can be changed only where can_casc() holds, and then only while the loop is on
    // and the device has some output. With no loop selected the can_casc() test is passed over.
    const bool even = n < 0 ? true : dev_.regs()[unsigned(n)].can_casc();
    enable_if(schema_, any && even && is_checked(enabled_));

    if (out_type_) {
        if (pneumatic) {
            enable_option(out_type_, false, out_kind::curr, true);
        } else {
            enable_option(out_type_, false, out_kind::pwm, pwm);
            enable_option(out_type_, false, out_kind::rim, rim);
            enable_option(out_type_, false, out_kind::curr, curr);
        }
        // The option states changed inside the popup, so the styles are reset through the whole
        // list to make them show.
        out_type_.update(hl::RESET_STYLE_DEEP);
    }
    const int S = int_value(schema_, -1);
    const int T = int_value(out_type_, -1);
    const bool is_rim = T == out_kind::rim;
    // With rim the pair out1_ and out2_ stands in for out_, and valve_control_ for the two valve
    // lists. The pulse settings serve both pwm and rim, so they are hidden for a current output.
    enable_if(out_, !is_rim);
    enable_if(out1_, is_rim);
    enable_if(out2_, is_rim);
    show_if(dsc_out_, T == out_kind::pwm || is_rim);
    show_if(dreg_, is_rim);
    // The duration matters only once a stop channel is chosen; 0 is "none".
    enable_if(stopt_, int_value(stop_chan_, 0) != 0);
    enable_if(valve_control_, is_rim);
    enable_if(valve_, !is_rim);
    enable_if(valve_ind_, !is_rim);

    // The ban on automatic mode counts only while its box is active. A ticked but greyed box
    // leaves restore_auto_ and is_save_task_ usable.
    const bool no_auto = is_restr_auto_ && !is_restr_auto_.get_state(hl::STATE_DISABLED) && is_checked(is_restr_auto_);
    enable_if(restore_auto_, !no_auto);
    enable_if(is_save_task_, !no_auto);

    const bool hand = dev_.calcs().has_hand_inp(true, true);
    const bool colors = dev_.at_least(dev_.profile().loop_color_from);
    enable_if(task_chan_, S == schema::prog);
    // Each limit follows its own tick box in its own panel, so the inner loop can be restricted
    // while the outer is not.
    for (loop_panel* p : {&inner_, &outer_}) {
        enable_if(p->hand_chan_, hand);
        const bool restricted = is_checked(p->is_restr_task_);
        enable_if(p->min_task_, restricted);
        enable_if(p->max_task_, restricted);
        enable_if(p->max_delta_, is_checked(p->max_delta_butt_));
        enable_if(p->chan_color_, colors);
    }

    show_if(SA_, S == schema::simple || S == schema::prog);
    // With sa1 the fields q, D and lev_lim are active; with sa2 q, D and the two ray channels;
    // with none all five are greyed.
    const int A = int(read_enum<regulator_alg_definition>(alg_).value());
    enable_if(alg_q_, A != regulator_alg_definition::none);
    enable_if(alg_D_, A != regulator_alg_definition::none);
    enable_if(lev_lim_, A == regulator_alg_definition::sa1);
    enable_if(ray_plus_, A == regulator_alg_definition::sa2);
    enable_if(ray_minus_, A == regulator_alg_definition::sa2);

    // The same split as in read_loops: the outer panel is on view when it supplies the next loop,
    // the ratio group when that one does. Within the group, ratio and indirect each have their own
    // two channel settings.
    show_if(outer_.fieldset_, S == schema::cascad);
    show_if(ratio_task_, S == schema::indirect || S == schema::ratio);
    enable_if(ratio_chan_, S == schema::ratio);
    enable_if(ratio_rev_, S == schema::ratio);
    enable_if(ratio_dir_chan_, S == schema::indirect);
    enable_if(ratio_ref_chan_, S == schema::indirect);
    const bool ratio_restricted = is_checked(ratio_is_restr_task_);
    enable_if(ratio_min_task_, ratio_restricted);
    enable_if(ratio_max_task_, ratio_restricted);
    enable_if(ratio_hand_chan_, hand);

    // Devices below the profile's dead_zone_from version have the dead zone hidden in both panels.
    const bool dead_zone = dev_.at_least(dev_.profile().dead_zone_from);
    for (loop_panel* p : {&inner_, &outer_}) {
        if (!*p)
            continue;
        show_if(p->dead_space_, dead_zone);
        // The enclosing element is hidden and not just the field, so that whatever stands beside
        // the field goes with it.
        for (const hl::element& e : {p->dead_meas_, p->dead_perc_})
            if (e)
                show_if(e.parent(), dead_zone);
    }
}

// Finds which list item shows the loop a record is about. When loop 0 is enabled and set to
// cascade, a record for loop 1 gives key 0, because its settings are then on the outer panel;
// otherwise it gives key 1. A record from another kind of unit gives an empty key.
hl::value regulators_editor::record_key(const record& r)
{
    const auto* reg = dynamic_cast<const regulator*>(r.source());
    if (!reg)
        return {};
    const unsigned n = reg->num();
    if (n % 2 == 1) {
        const regulator& lead = dev_.regs()[n - 1];
        if (lead.is_enabled() && lead.schema().value() == schema::cascad)
            return hl::value(int(n - 1));
    }
    return hl::value(int(n));
}

// Turns a record's cause into the control to go to. The bit 0x10000 picks the outer panel and the
// rest is the code: 0x10003 leads to Umin_ of the outer loop, plain 3 to that of the inner. The
// codes must stay in step with those that loop records carry.
hl::element regulators_editor::record_field(const record& r)
{
    if (!dynamic_cast<const regulator*>(r.source()))
        return {};
    constexpr int outer_bit = 0x10000;
    const bool outer = (r.cause() & outer_bit) != 0;
    const loop_panel& loop = outer ? outer_ : inner_;
    switch (const int code = r.cause() & ~outer_bit) {
    case 1: return out_;
    case 2: return loop.chan_;
    case 3: return loop.Umin_;
    case 4: return loop.Umax_;
    case 5: return loop.dead_space_;
    case 6: return loop.Tf_;
    case 7: return task_chan_;
    // Paired codes stand for the two values of one coefficient: 8 gives index 0 in Ko_ and 9 gives
    // index 1. The next pairs work the same way from their own first code.
    case 8:
    case 9: return nth_field(loop.Ko_, unsigned(code - 8));
    case 10:
    case 11: return nth_field(loop.Kp_, unsigned(code - 10));
    case 12:
    case 13: return nth_field(loop.Ti_, unsigned(code - 12));
    case 14:
    case 15: return nth_field(inner_.Td_, unsigned(code - 14));
    case 21: return Fon_;
    case 22: return loop.max_delta_;
    case 23: return PVmin_;
    case 24: return PVmax_;
    case 25: return out1_;
    case 26: return out2_;
    case 27: return lim1_;
    case 28: return lim2_;
    case 29: return pos_chan_;
    case 30: return stop_chan_;
    case 31: return stopt_;
    case 32: return tx_val_;
    case 33: return valve_;
    case 34: return ratio_chan_;
    case 35: return ratio_ref_chan_;
    case 36: return ratio_dir_chan_;
    case 38:
    case 39: return loop.min_task_;
    case 40:
    case 41: return loop.max_task_;
    case 42: return ratio_min_task_;
    case 44: return ratio_max_task_;
    // A code without a control gives an empty element.
    default: return {};
    }
}

// Returns true for what is dealt with here; events that match nothing go on to list_editor.
bool regulators_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (he == schema_) {
            const int n = number_of(current_key());
            // show_regulator fills the outer panel under cascade only, so until now it may have
            // held nothing or an earlier loop. It is loaded from the device before update_states
            // brings it into view.
            if (int_value(schema_, -1) == schema::cascad && n >= 0 && unsigned(n) + 1 < dev_.regs().size()) {
                outer_.show(dev_.regs()[unsigned(n) + 1]);
                outer_.update_dead_zone(dev_, true);
            }
            update_states();
            return true;
        }
        if (he == out_type_) {
            // The list is rebuilt for the new type; pneumatic loops get the analog outputs
            // whatever the type.
            fill_output_select(select_popup(out_),
                               !dev_.profile().pneumatic_loops && int_value(out_type_, -1) == out_kind::pwm);
            // The old number would now point at an output of another kind, so the choice goes back
            // to "none".
            set_int(out_, 0);
            update_states();
            return true;
        }
        if (he == valve_ || he == alg_ || he == stop_chan_ || he == valve_control_) {
            update_states();
            return true;
        }
        for (loop_panel* p : {&inner_, &outer_})
            if (*p && he == p->chan_) {
                update_states();
                // Where the dead zone's share is checked, a new variable starts from 0.2 % of its scale.
                p->update_dead_zone(dev_, true, dev_.profile().dead_zone_share);
                return true;
            }
    }
    // Handled on every edit, so the panel follows the typing without waiting for the field to lose
    // focus.
    if (cmd == hl::EDIT_VALUE_CHANGED)
        for (loop_panel* p : {&inner_, &outer_})
            if (*p && he == p->dead_space_) {
                p->update_dead_zone(dev_, false);
                return true;
            }
    if (cmd == hl::BUTTON_CLICK) {
        // Whether the device has outputs need not be tested again: without them update_states
        // greys this box. Returning false lets the click go on to other handlers.
        if (he == enabled_) {
            const int n = number_of(current_key());
            const bool even = n < 0 || dev_.regs()[unsigned(n)].can_casc();
            enable_if(schema_, is_checked(enabled_) && even);
            return false;
        }
        // These tick boxes each open or close other fields, so one pass of update_states serves
        // them all.
        bool rules = he == is_restr_auto_ || he == ratio_is_restr_task_;
        for (loop_panel* p : {&inner_, &outer_})
            rules = rules || (*p && (he == p->is_restr_task_ || he == p->max_delta_butt_));
        if (rules) {
            update_states();
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

// Must run after both panels are built, since their number fields are included. Fields the page
// lacks are skipped.
void regulators_editor::attach_input_behaviors()
{
    for (const hl::element& e : {alg_q_, alg_D_, lev_lim_, Fon_, PVmin_, PVmax_, tx_val_, stopt_})
        if (e)
            attach_input_behavior(e);
    for (const loop_panel* p : {&inner_, &outer_})
        for (const hl::element& e : p->number_fields())
            if (e)
                attach_input_behavior(e);
    for (const hl::element& e :
         {inner_.min_task_, outer_.min_task_, inner_.max_task_, outer_.max_task_, ratio_min_task_, ratio_max_task_})
        if (e)
            attach_input_behavior(e);
}

// Pairs elements with their hints, so the elements must already have been looked up. The last text
// is taken from pages_of(dev_) and so can vary with the device.
void regulators_editor::set_titles()
{
    const std::pair<hl::element, const wchar_t*> titles[] = {
        {enabled_,
         L"Предназначен для включения или отключения\n\rконтура регулирования (отключенный контур считается\n\r"
         L"отсутствующим и не индицируется в рабочих\n\r режимах).\u00A0Если флаг снят, то становятся\n\r недоступны "
         L"все "
         L"остальные настройки и признаки.\n\r Флаг активен если в Контроллере присутствуют\n\r токовые выходные "
         L"каналы, активны дискретные\n\r выходные каналы типа «ШИМ» или внешние\n\r каналы типа «Аналоговый»"},
        {schema_, L"Задает вид схемы регулирования"},
        {trend_period_, L"Задает дискретность отображаемых (неархивных)\n\r трендов переменной и\u00A0клапана"},
        {out_type_,
         L"Задает тип выходного канала. Если задано значение «Токовый», то:\n\rв поле «Выход» присутствуют только "
         L"аналоговые выходные каналы;\n\rстановятся недоступными поля «Fвкл», «ПВmin» и «ПВmax»; в поле\n\r«Вид "
         L"клапана» становится недоступным значение «Дифференциальный»;\n\rотображается группа Специальный "
         L"алгоритм. Если задано значение «ШИМ»,\n\rто: в поле «Выход» присутствуют только дискретные выходные "
         L"канаты типа\n\rШИМ; становятся недоступными поля «Вид регулятора», «Km» и «Kn»,\n\rа также «Тд» в "
         L"группах Группа коэффициентов 1 и Группа коэффициентов\u00A02;\n\rне отображается группа Специальный "
         L"алгоритм"},
        {out_, L"Задает номер выходного канала, выдающего\n\rвоздействие на исполнительный механизм"},
        {out1_,
         L"Задает номер дискретного выходного канала,\n\rдающего положительное воздействие.\n\rНет или "
         L"дискретные выходные каналы вида «ШИМ» "},
        {out2_,
         L"Задает номер дискретного выходного канала,\n\rдающего отрицательное воздействие.\n\rНет или "
         L"дискретные выходные каналы вида «ШИМ»"},
        {Fon_, L"Задает количество включений\n\rза один час выходного ШИМ-канала"},
        {PVmin_,
         L"Задает минимальную продолжительность включения\n\rвыходного ШИМ-канала (в % от его периода "
         L"включения, 1/Fвкл)"},
        {PVmax_,
         L"Задает максимальную продолжительность включения\n\rвыходного ШИМ-канала (в % от его периода "
         L"включения, 1/Fвкл)"},
        {dreg_, L"Настройка контура с РИМ"},
        {tx_val_,
         L"Задает поправочный коэффициент Km, аналогичный\n\rкоэффициенту m у аналоговых входных каналов — "
         L"см.\u00A0формулу (1) на с. 33"},
        {pos_chan_,
         L"Задает номер токового входного или\n\rрасчетного канала, определяющего положение\n\r"
         L"исполнительного механизма. Нет или токовые\n\r входные, расчетные каналы со шкалой 0—100"},
        {lim1_,
         L"Задает номер дискретного входного канала,\n\rопределяющего верхнее предельное положение.\n\rНет "
         L"или дискретные входные каналы"},
        {lim2_,
         L"Задает номер дискретного входного канала,\n\rопределяющего нижнее предельное положение.\n\rНет "
         L"или дискретные входные каналы"},
        {stop_chan_,
         L"Задает номер дискретного выходного канала,\n\rвыдающего сигнал «стоп». Если задан\n\rномер "
         L"канала, то становится активным\n\rполе «t» Нет или дискретные выходные каналы типа «ШИМ»"},
        {stopt_, L"Задает продолжительность сигнала «стоп».\n\rОт 0,1 до 25,5 с (шаг — 0,1 с)"},
        {valve_,
         L"Задает тип клапана выбранного контура регулирования.\n\rЕсли задано значение «Открывающий» или "
         L"«Закрывающий», то\n\rне\u00A0отображается группа Настройки контура с РИМ.\n\rЕсли задано значение "
         L"«Дифференциальный», то: становятся недоступным\n\rполе «Выход»; отображается группа Настройки "
         L"контура с\u00A0РИМ"},
        {valve_ind_,
         L"Определяет, какое значение будет отображаться у клапана:\n\r процент его открытия или "
         L"закрытия"},
        {is_restr_auto_, L"Запрещает переход в режим автомат для каскадных и программных контуров"},
        {restore_auto_,
         L"Определяет, будет ли контур регулирования принудительно восстанавливать \n\r "
         L"автоматический режим после инициализации Контроллера"},
        {is_save_task_,
         L"Определяет, будет ли контур регулирования восстанавливать значение задания \n\r при "
         L"переходе из ручного режима в автоматический"},
        {task_chan_, L"Задает канал-источник для программного задания "},
        {alg_, L"Задает специальный алгоритм регулирования"},
        {alg_q_,
         L"Задает значение настройки q специального алгоритма СА-1 или СА-2 (см. книгу 2, часть 1, "
         L"подраздел 8.7 РЭ)"},
        {alg_D_,
         L"Задает значение настройки D специального алгоритма СА-1 или СА-2 (см. книгу 2, часть 1, "
         L"подраздел 8.7 РЭ)"},
        {ray_plus_,
         L"Определяет положительный корректирующий параметр специального алгоритма СА-2,\n\r "
         L"измеряемый на объекте (см. книгу 2, часть 1, пункт 8.7.2 РЭ)"},
        {ray_minus_,
         L"Определяет отрицательный корректирующий параметр специального алгоритма СА-2,\n\r "
         L"измеряемый на объекте (см. книгу 2, часть 1, пункт 8.7.2 РЭ)"},
        {lev_lim_,
         L"Задает значение максимального импульса специального алгоритма СА-1 (см. книгу 2, часть 1, "
         L"пункт 8.7.1 РЭ)"},
        {ratio_dir_chan_,
         L"Задает канал для пересчета значения переменной в единицы измерения «косвенного» "
         L"задания"},
        {ratio_ref_chan_,
         L"Задает номер канала-источника для канала пересчета «косвенного» задания в единицы "
         L"измерения переменной"},
        {ratio_chan_, L"Задает вторую переменную для регулирования соотношения"},
        {ratio_rev_, L"Задает расположение второй переменной в соотношении"},
        {ratio_hand_chan_,
         L"Задает посредством расчетного канала перечень доступных значений задания внешнего "
         L"контура"},
        {ratio_is_restr_task_, L"Определяет, будет ли ограничиваться значение задания внешнего контура"},
        {ratio_min_task_, L"Определяет минимальное значение ручного задания внешнего контура"},
        {ratio_max_task_, L"Определяет максимальное значение ручного задания внешнего контура"},
        {ratio_hand_prec_, pages_of(dev_).ratio_hand_prec_title},
    };
    // The pair is const; the copied handle still refers to the same document element, so the
    // attribute lands on the page.
    for (const auto& [e, text] : titles)
        if (e)
            hl::element(e).set_attribute("title", text);
}

} // namespace kit::family46
