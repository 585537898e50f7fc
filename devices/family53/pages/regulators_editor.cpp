/*
 * Edits the device's regulators on one page, with a list of loops beside the fields of the loop
 * chosen in it. show_item loads a loop into the fields and keeps a copy in held_; apply_item reads
 * the fields back over that copy and writes the result to the device. A cascade, a ratio or an
 * indirect task keeps settings in the record of the next loop, so reading and writing may touch
 * two neighbouring records. update_states follows each load and the edits other fields depend on.
 * shown_ ties the fields to a record, and -1 means that none is shown.
 */
#include "family53/pages/regulators_editor.hpp"

#include "common/device.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/modif.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <utility>

namespace kit::family53 {

namespace {

using task_def = regulator_task_definition;

// The first code + 1 of the external channels in a list whose 0 is "нет".
constexpr int FIRST_EXTERN_VALUE = 213;
// With the first value above, external channels take the select values 213 to 340; update_states
// tests the chosen variable against this span.
constexpr int EXTERN_COUNT = 128;

// Names such as type, Ko and Kp occur in more than one block, so a field is looked up from the
// block that owns it and not from the page root.
hl::element named_in(const hl::element& block, const char* name)
{
    return block.find_first("[name='" + std::string(name) + "']");
}

// A channel select of plain codes.
void show_code(const hl::element& select, unsigned code)
{
    // The lists shown this way have no none entry, so 0 is a channel here. In the lists that begin
    // with "нет", 0 is no channel and the codes are shifted by one.
    if (select)
        set_select_value(select, int(code), channel(int(code)).global_name());
}

bool enabled_calc(const calc_input& c)
{
    return c.is_enabled();
}

// Inputs that are not discrete, enabled calculated channels and, when asked, the enabled analog
// external channels.
void add_variable_options(const hl::element& list, const family_device& dev, int offset, bool externs)
{
    // The offset is added to a channel code to make the option's value: 1 where the list keeps 0
    // for none, 0 where plain codes are stored. It has to agree with the way the same field is
    // shown and read, or the selection would land on the neighbouring channel.
    add_input_options(list, dev, offset, false, is_analog_input);
    add_calc_options(list, dev, offset, false, enabled_calc);
    if (externs)
        add_extern_options(list, dev, offset, false, is_analog_extern);
}

void refill(const hl::element& select, bool none)
{
    // Clearing comes first and the none entry goes in ahead of the channels the caller adds. With
    // none false the list is left empty, and the value 0 is free for a channel.
    hl::element(options_target(select)).clear();
    if (none)
        append_none_option(options_target(select));
}

} // namespace

// Loop panel.

regulators_editor::loop_panel::loop_panel(const hl::element& fs) : pid_loop_fields(fs)
{
    // The same class serves the inner and the outer loop. A field that a block lacks stays an
    // empty element, which is why the methods below test task, task_chan and net_num before they
    // use them.
    net_num = named_in(fs, "net_num");
    hand_prec = named_in(fs, "hand_prec");
    // The fields come in page order, and record_field picks the first or the second of them by
    // index, so their order in the layout matters.
    Ko = fs.find_all("[name='Ko']");
    Kp = fs.find_all("[name='Kp']");
    Ti = fs.find_all("[name='Ti']");
    Td = fs.find_all("[name='Td']");
    set_enum_options(regulator_value_definition::all(), hand_prec);
    ::kit::set_titles({
        {Umin, L"Задает минимальное значение управляющего\n\rвоздействия. От 0 до 100 %, Umin < Umax"},
        {Umax, L"Задает максимальное значение управляющего\n\rвоздействия. От 0 до 100 %, Umin < Umax"},
        {chan, L"Задает переменную (регулируемый параметр) контура"},
        {net_num,
         L"Задает номер контура регулирования сетевого\n\rконтроллера. Доступно только для внешней переменной"},
        {hand_prec, L"Задает точность ручного значения задания"},
        {task, L"Задает вид задания: ручное, функция, циклограмма\n\rили косвенное"},
        {task_chan, L"Задает канал задания"},
        {Tf, L"Задает время усреднения значения переменной.\n\r От 0 до 25 c"},
        {cgroup_num, L"Задает активную группу коэффициентов"},
        {is_restr_task, L"Определяет, будет ли ограничиваться значение задания контура."},
        {min_task, L"Устанавливает минимально допустимое значение задания."},
        {max_task, L"Устанавливает максимально допустимое значение задания."},
    });
    for (const auto& [list_of, title] : {std::pair{&Ko, L"Задает коэффициент усиления объекта"},
                                         std::pair{&Kp, L"Задает коэффициент пропорциональной составляющей"},
                                         std::pair{&Ti, L"Задает коэффициент интегральной составляющей"},
                                         std::pair{&Td, L"Задает коэффициент дифференциальной составляющей"}})
        for (hl::element e : *list_of)
            e.set_attribute("title", title);
}

void regulators_editor::loop_panel::fill_options(const family_device& dev)
{
    // The variable has a none entry and holds code + 1, with external channels offered from one
    // firmware version on. The task channel below has no none entry, holds the plain code and is
    // offered external channels under any version.
    refill(chan, true);
    add_variable_options(options_target(chan), dev, 1, dev.ver().is_from(firmware_version::v1_2));
    if (task_chan) {
        refill(task_chan, false);
        add_variable_options(options_target(task_chan), dev, 0, true);
    }
    if (task)
        set_enum_options(task_def::all(dev.ver()), task);
}

// The firmware's tasks, and the loop's own where the firmware's leave it out (a controller's), so
// that looking keeps it.
void regulators_editor::loop_panel::offer_tasks(const family_device& dev, const regulator& r)
{
    if (!task)
        return;
    const auto offered = task_def::all(dev.ver());
    // The list is set again for each loop shown, so that a task added below for one loop is not
    // left on offer for the next.
    set_enum_options(offered, task);
    const auto held = [&r](const task_def::entry& e) { return e.value == r.task().value(); };
    if (std::any_of(offered.first, offered.second, held))
        return;
    const auto table = task_def::all();
    // The full table gives the title of a task that the version's own table lacks. The entry is
    // appended after the offered ones and the count grows by one: with 4 tasks offered,
    // finish_enum_options is told 5.
    if (const auto* e = std::find_if(table.first, table.second, held); e != table.second) {
        const hl::element popup = task.find_first("popup");
        append_enum_option(popup ? popup : task, int(e->value), e->record.title);
        finish_enum_options(task, unsigned(offered.second - offered.first) + 1);
    }
}

void regulators_editor::loop_panel::show(const regulator& r)
{
    show_settings(r);
    show_chan1<channel>(chan, r.chan());
    set_int(hand_prec, int(r.hand_prec().value()));
    set_int(task, int(r.task().value()));
    set_int(net_num, int(r.net_num()));
    show_code(task_chan, r.task_chan());
    // A held group of 3 shows as 1. read then finds the select's 1 equal to min(3, 1) and leaves
    // the 3 in the record; only choosing group 0 replaces it.
    set_int(cgroup_num, int(std::min(r.cgroup_num(), 1u)));
}

// The record comes in already filled. A field the block lacks is skipped, and the record keeps the
// value it came with.
void regulators_editor::loop_panel::read(regulator& r) const
{
    read_settings(r);
    r.set_chan(read_chan1(chan));
    r.set_hand_prec(read_enum<regulator_value_definition>(hand_prec));
    if (task)
        r.set_task(read_enum<task_def>(task));
    if (net_num)
        r.set_net_num(read_uint(net_num));
    if (task_chan)
        r.set_task_chan(read_chan1(task_chan));
    // A group held past the second shows as the second and stays until another is chosen.
    if (unsigned const group = std::min(read_uint(cgroup_num), 1u); group != std::min(r.cgroup_num(), 1u))
        r.set_cgroup_num(group);
}

// Lists the controls of the panel whose change affects other fields. The page adds them to its own
// list, so that on_event hears both loops.
std::vector<hl::element> regulators_editor::loop_panel::listened() const
{
    std::vector<hl::element> out{chan, is_restr_task};
    if (task)
        out.push_back(task);
    if (task_chan)
        out.push_back(task_chan);
    return out;
}

// The page.

regulators_editor::regulators_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"), dev_(dev), root_(root), unit_(root)
{
    auto field = [&root](const char* name) { return named_in(root, name); };
    enabled_ = field("enabled");
    casc_ = field("casc");
    restore_auto_ = field("restore_auto");
    pwm_ = field("pwm");
    out_ = field("out");
    trend_period_ = field("trend_period");
    // The blocks have to be found before the fields inside them: int_fs_ and ext_fs_ here, and
    // ratio_task_, SA_ and dreg_ further down.
    int_fs_ = field("int_loop");
    ext_fs_ = field("ext_loop");
    type_ = named_in(int_fs_, "type");
    valve_ = named_in(int_fs_, "valve");
    valve_ind_ = named_in(int_fs_, "valve_ind");
    save_task_gr_ = named_in(int_fs_, "save_task_gr");
    is_save_task_ = named_in(int_fs_, "is_save_task");
    is_restr_auto_ = named_in(int_fs_, "is_restr_auto");
    is_ratio_task_ = named_in(int_fs_, "is_ratio_task");
    ratio_task_ = named_in(int_fs_, "ratio_task");
    ratio_chan_ = named_in(ratio_task_, "ratio_chan");
    ratio_rev_ = named_in(ratio_task_, "ratio_rev");
    ratio_dir_chan_ = named_in(ratio_task_, "ratio_dir_chan");
    ratio_hand_prec_ = named_in(ratio_task_, "ratio_hand_prec");
    ratio_restr_task_ = named_in(ratio_task_, "ratio_restr_task");
    ratio_is_restr_task_ = named_in(ratio_task_, "ratio_is_restr_task");
    ratio_min_task_ = named_in(ratio_task_, "ratio_min_task");
    ratio_max_task_ = named_in(ratio_task_, "ratio_max_task");
    Fon_ = named_in(int_fs_, "Fon");
    PVmin_ = named_in(int_fs_, "PVmin");
    PVmax_ = named_in(int_fs_, "PVmax");
    Km_ = named_in(int_fs_, "Km");
    Kn_ = named_in(int_fs_, "Kn");
    SA_ = field("SA");
    alg_ = named_in(SA_, "alg");
    D1_ = named_in(SA_, "D1");
    D2_ = named_in(SA_, "D2");
    sa_Ko_ = named_in(SA_, "Ko");
    sa_Kp_ = named_in(SA_, "Kp");
    sa_Ti_ = named_in(SA_, "Ti");
    dreg_ = field("dreg");
    out1_ = named_in(dreg_, "out1");
    out2_ = named_in(dreg_, "out2");
    lim1_ = named_in(dreg_, "lim1");
    lim2_ = named_in(dreg_, "lim2");
    pos_chan_ = named_in(dreg_, "pos_chan");
    valve_control_ = named_in(dreg_, "valve_control");
    valve_control_lb_ = named_in(dreg_, "valve_control_lb");
    stop_chan_ = named_in(dreg_, "stop_chan");
    stopt_ = named_in(dreg_, "stopt");
    tx_val_ = named_in(dreg_, "tx_val");
    tx_sc_ = named_in(dreg_, "tx_sc");

    set_enum_options(regulator_valve_definition::all(), valve_);
    set_enum_options(regulator_valve_ind_definition::all(), valve_ind_);
    set_enum_options(trend_period_definition::all(), trend_period_);
    set_enum_options(regulator_type_definition::all(), type_);
    set_enum_options(regulator_alg_definition::all(), alg_);
    set_enum_options(ratio_rever_definition::all(), ratio_rev_);
    set_enum_options(regulator_value_definition::all(), ratio_hand_prec_);
    // The ratio fields need values of their own from the start, because show_regulator fills them
    // only when another loop follows the one shown. For the last loop they would otherwise be
    // blank.
    set_int(ratio_hand_prec_, 0);
    set_enum_options(valve_control_definition::all(), valve_control_);
    show_real(ratio_min_task_, 0.f);
    show_real(ratio_max_task_, 0.f);
    // The outer loop is always PI.
    enable(named_in(ext_fs_, "type"), false);
    // Both panels are built before the loops below, which attach behaviors and events to the
    // elements the panels have found.
    int_loop_ = loop_panel(int_fs_);
    ext_loop_ = loop_panel(ext_fs_);
    set_titles();
    for (const hl::element& e : {D1_, D2_, sa_Ko_, sa_Kp_, sa_Ti_, Fon_, PVmin_, PVmax_, Km_, Kn_, tx_val_, stopt_,
                                 ratio_min_task_, ratio_max_task_})
        attach_input_behavior(e);
    for (const loop_panel* p : {&int_loop_, &ext_loop_})
        for (const hl::element& e : p->number_fields())
            attach_input_behavior(e);
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

regulators_editor::~regulators_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The constructor attaches and the destructor detaches by this one list, so a control added here
// is covered at both ends. It has to give the same elements each time, which holds as long as the
// members are not reassigned after construction.
std::vector<hl::element> regulators_editor::listened() const
{
    std::vector<hl::element> out{enabled_,       casc_,          pwm_,      valve_,         type_,
                                 alg_,           stop_chan_,     tx_sc_,    is_ratio_task_, ratio_is_restr_task_,
                                 is_restr_auto_, valve_control_, out_,      out1_,          out2_,
                                 lim1_,          lim2_,          pos_chan_, ratio_chan_,    ratio_dir_chan_};
    for (const loop_panel* p : {&int_loop_, &ext_loop_})
        for (const hl::element& e : p->listened())
            out.push_back(e);
    return out;
}

int regulators_editor::index_of(const hl::value& key) const
{
    // The sign is tested before the cast to unsigned. With 8 loops the keys 0 to 7 pass, while 8,
    // -1 and a key that is no integer all give -1.
    return key.is_int() && key.get(0) >= 0 && unsigned(key.get(0)) < dev_.regs().size() ? key.get(0) : -1;
}

bool regulators_editor::shown_pwm() const
{
    // The output kind is a select whose options have the text values true and false, so it is read
    // as a truth value and not as an index.
    return is_true(pwm_);
}

void regulators_editor::fill_output_select(const hl::element& select, bool pwm)
{
    refill(select, true);
    const hl::element list = options_target(select);
    if (pwm) {
        // For PWM only enabled outputs configured as PWM qualify. An output whose type is changed
        // elsewhere therefore drops out of the list at the next refill.
        add_output_options(list, dev_, 1, false, [](const output& o) {
            return o.is_enabled() && o.type().value() == out_type_definition::pwm;
        });
        if (hl::element caption = list.find_first("caption"))
            caption.destroy();
    } else {
        add_analog_output_options(list, dev_);
    }
}

void regulators_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.regs());
}

void regulators_editor::fill_list()
{
    const regulator_list& regs = dev_.regs();
    // The keys of the entries are loop numbers, not positions. With paired loops the odd ones are
    // skipped, so 8 loops give 4 entries with the keys 0, 2, 4 and 6.
    nav_.clear();
    // Loops in pairs: the external loop of a regulator is edited on its internal loop's entry.
    const bool paired = dev_.profile().paired_loops;
    for (unsigned i = 0; i < regs.size(); ++i) {
        if (paired && i % 2 == 1)
            continue;
        append_option(nav_, regs[i].name(), int(i), regs[i].is_enabled(), false);
        // Reached for an odd loop only when the loops are not paired, so entry i is loop i and
        // regs[i - 1] exists. The entry is disabled while the loop before it keeps its own
        // settings in this record.
        if (i % 2 == 1) {
            const regulator& inner = regs[i - 1];
            if (inner.is_casc() || inner.is_ratio_task() || inner.task().value() == task_def::inderect)
                nav_.child(i).set_attribute("disabled", L"");
        }
    }
    int_loop_.fill_options(dev_);
    ext_loop_.fill_options(dev_);
    // A differential valve exists only for PWM loops, so these lists take PWM outputs whatever
    // kind the page shows. out_ is not among them: its list depends on the loop and is filled in
    // show_regulator.
    for (const hl::element& e : {out1_, out2_, stop_chan_})
        fill_output_select(e, true);
    for (const hl::element& e : {lim1_, lim2_}) {
        refill(e, true);
        add_input_options(options_target(e), dev_, 1, false, is_dsc_input);
    }
    refill(pos_chan_, true);
    add_variable_options(options_target(pos_chan_), dev_, 1, false);
    // Like the task channel, the second variable of a ratio has no none entry and holds a plain
    // code. The direct channel below does have one, hence its offset of 1.
    refill(ratio_chan_, false);
    add_variable_options(options_target(ratio_chan_), dev_, 0, true);
    refill(ratio_dir_chan_, true);
    add_variable_options(options_target(ratio_dir_chan_), dev_, 1, dev_.ver().is_from(firmware_version::v1_2));
    set_int(ratio_dir_chan_, 0);
}

bool regulators_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

void regulators_editor::show_travel(const regulator::travel& t)
{
    // The count is kept in steps of 1 or 5, and the field shows the product: a count of 30 shows
    // as 150 when coarse and as 30 when fine. The select holds the step itself, which is what
    // read_travel tests.
    hl::element field = tx_val_;
    field.set_attribute("class", t.is_coarse() ? L"reg_delay2 short-text" : L"reg_delay1 short-text");
    set_int(tx_sc_, t.is_coarse() ? 5 : 1);
    set_int(tx_val_, int(t.count()) * (t.is_coarse() ? 5 : 1));
}

regulator::travel regulators_editor::read_travel() const
{
    // The division comes before the clamp, so the limit of 255 applies to steps. An entry of 152
    // in steps of 5 becomes a count of 30 and shows again as 150; 300 becomes 60 in steps of 5 but
    // 255 in steps of 1.
    const bool coarse = int_value(tx_sc_, 1) == 5;
    const int count = read_whole(tx_val_) / (coarse ? 5 : 1);
    return regulator::travel(std::uint8_t(std::clamp(count, 0, 255)), coarse);
}

void regulators_editor::show_regulator(const regulator& r)
{
    // The record's own number, not the list key, becomes shown_, so the two must agree; apply_item
    // sets the number again on each write. held_ takes the whole record, from which read_regulator
    // supplies whatever the page does not read.
    shown_ = int(r.num());
    held_ = r;
    const unsigned i = r.num();
    const regulator_list& regs = dev_.regs();
    unit_.set_enabled(r.is_enabled(), false);

    // Where the boards give just one kind of output, a loop in use is shown with that kind
    // whatever it holds: with PWM outputs alone, a loop set to a current output comes up as PWM.
    // With both kinds, or with neither, the loop's own kind stands.
    const bool has_pwm = has_pwm_out(dev_), has_cur = has_current_outs(dev_);
    // A loop out of use shows the output kind it holds, which the boards may not give.
    const bool pwm = has_pwm == has_cur || !r.is_enabled() ? r.is_pwm() : has_pwm;
    set_control_value(pwm_, hl::value(pwm ? L"true" : L"false"));
    // Refilling empties the list, so it has to come before the output is selected.
    fill_output_select(out_, pwm && has_pwm);
    show_chan1<channel>(out_, pwm ? r.out1() : r.aout());

    set_checked(casc_, r.is_casc());
    set_checked(restore_auto_, r.is_restore_auto());
    set_int(type_, int(r.type().value()));
    set_int(valve_, int(r.valve().value()));
    set_int(valve_ind_, int(r.valve_ind().value()));
    set_int(trend_period_, int(r.trend_period().value()));

    // A task has to be on offer before it can be selected, so this goes ahead of show.
    int_loop_.offer_tasks(dev_, r);
    int_loop_.show(r);
    // Without a cascade the outer panel keeps the values of whatever it showed last. They go
    // nowhere, since read_partner reads that panel only for a cascade, and on_event loads it when
    // a cascade is switched on.
    if (r.is_casc() && i + 1 < regs.size())
        ext_loop_.show(regs[i + 1]);

    set_int(Km_, r.Km());
    set_int(Kn_, r.Kn());
    set_int(alg_, int(r.alg().value()));
    sa_coeffs().show(r.alg_coeff());

    pulse_fields().show<channel>(r);
    show_chan1<channel>(lim1_, r.lim1());
    show_chan1<channel>(lim2_, r.lim2());
    show_chan1<channel>(pos_chan_, r.pos_chan());
    show_travel(r.Tx());

    set_checked(is_restr_auto_, r.is_restrict_auto());
    set_checked(is_ratio_task_, r.is_ratio_task());
    show_code(ratio_chan_, r.ratio_chan());
    set_int(ratio_rev_, int(r.ratio_reversed().value()));
    // The ratio settings show the loop after this one even while not in use, so that, coming into
    // use, they hold its values and no other loop's.
    if (i + 1 < regs.size())
        ratio_fields().show<channel>(regs[i + 1]);

    set_checked(is_save_task_, r.is_save_task());
    // Comes last because it judges by the controls just filled and not by the record.
    update_states();
}

regulator regulators_editor::read_regulator() const
{
    // What the page does not read keeps the shown loop's value: the settings of the output kind not
    // in use among them.
    regulator r = held_;
    r.set_num(unsigned(shown_));
    r.set_enabled(unit_.is_enabled());
    r.set_casc(is_checked(casc_));
    const bool pwm = shown_pwm();
    r.set_pwm(pwm);
    r.set_restore_auto(is_checked(restore_auto_));
    if (pwm)
        r.set_out1(read_chan1(out_));
    else
        r.set_aout(read_chan1(out_));
    r.set_type(read_enum<regulator_type_definition>(type_));
    r.set_valve(read_enum<regulator_valve_definition>(valve_));
    r.set_valve_ind(read_enum<regulator_valve_ind_definition>(valve_ind_));
    r.set_trend_period(read_enum<trend_period_definition>(trend_period_));
    int_loop_.read(r);
    if (pwm) {
        pulse_fields().read(r);
        r.set_lim1(read_chan1(lim1_));
        r.set_lim2(read_chan1(lim2_));
        r.set_pos_chan(read_chan1(pos_chan_));
        r.set_Tx(read_travel());
    } else {
        r.set_Km(read_whole(Km_));
        r.set_Kn(read_whole(Kn_));
        // The special algorithm shows only on an even loop without a cascade: a cascade keeps its
        // own.
        if (!r.is_casc() && r.can_casc()) {
            // This condition mirrors the one under which update_states shows the SA block. If only
            // one of them changed, the page would read fields the user cannot see or ignore ones
            // that are visible.
            r.set_alg(read_enum<regulator_alg_definition>(alg_));
            r.set_alg_coeff(sa_coeffs().read());
        }
    }
    // An odd loop, whose record has no special algorithm, takes "Нет".
    if (!r.can_casc()) {
        // A default regulator supplies the values, so they stay in step with the class without
        // being repeated here.
        const regulator none;
        r.set_alg(none.alg());
        r.set_alg_coeff(none.alg_coeff());
    }
    r.set_restrict_auto(is_checked(is_restr_auto_));
    r.set_ratio_task(is_checked(is_ratio_task_));
    r.set_ratio_chan(unsigned(get_int_value(ratio_chan_)));
    r.set_ratio_reversed(read_enum<ratio_rever_definition>(ratio_rev_));
    r.set_save_task(is_checked(is_save_task_));
    return r;
}

std::optional<regulator> regulators_editor::read_partner() const
{
    // An even loop's partner is the odd one after it; where every loop offers a ratio, an odd loop's
    // ratio settings are kept by the loop after it too.
    const regulator_list& regs = dev_.regs();
    // shown_ is tested for -1 before the cast. With 8 loops the last one, 7, has no partner, since
    // 7 + 1 reaches the size.
    if (shown_ < 0 || unsigned(shown_) + 1 >= regs.size())
        return std::nullopt;
    const bool even = shown_ % 2 == 0;
    if (!even && !dev_.profile().pages.ratio_every_loop)
        return std::nullopt;
    // A copy of the device's record, so that the fields the page does not read keep their values
    // and its number stays its own. Nothing is written here; apply_item does that.
    regulator partner = regs[unsigned(shown_) + 1];
    const bool casc = even && is_checked(casc_);
    const bool ratio = is_checked(is_ratio_task_);
    const bool indirect = int_value(int_loop_.task, 0) == task_def::inderect;
    if (casc)
        ext_loop_.read(partner);
    // The ratio fields serve a ratio, and also an indirect task unless a cascade has already
    // claimed the record. An even loop with a manual task and neither box ticked ends in nullopt,
    // which leaves the next loop untouched.
    if ((indirect && !casc) || ratio) {
        ratio_fields().read(partner);
    } else if (!casc) {
        return std::nullopt;
    }
    return partner;
}

// Works out the states anew from what the controls show, so it can run after any change without
// being told which one it was. The record itself is not consulted, because edits on the page may
// not have been applied yet.
void regulators_editor::update_states()
{
    const int i = shown_;
    const bool even = i >= 0 && i % 2 == 0;
    const firmware_version& ver = dev_.ver();
    const auto from = [&ver](const firmware_version& v) { return ver.is_from(v); };
    const page_profile& gates = dev_.profile().pages;
    // A setting of a later firmware shows disabled; one the module never has is not shown at all.
    const auto ever = [](const firmware_version& v) { return v != never_version; };
    const bool has_cur = has_current_outs(dev_), has_pwm = has_pwm_out(dev_);
    const bool has_ext = dev_.exts().has_analog_inputs(dev_);
    const bool any_out = has_cur || has_pwm || has_ext;
    const bool casc = is_checked(casc_);
    const bool pwm = shown_pwm();
    const bool diff = int_value(valve_, -1) == regulator_valve_definition::diff;
    const int task = int_value(int_loop_.task, 0);
    const int type = int_value(type_, 0);
    const int alg = int_value(alg_, 0);
    // The select holds code + 1: 213 is the first external channel and 340 the last, while 212 and
    // 341 fall outside. An external variable hands the loop to a network controller, so ext greys
    // many of the local settings below and opens net_num.
    const int chan = get_int_value(int_loop_.chan);
    const bool ext = chan - FIRST_EXTERN_VALUE >= 0 && chan - FIRST_EXTERN_VALUE < EXTERN_COUNT;
    const bool R = is_checked(is_ratio_task_);

    // Without outputs the box is greyed: a loop keeps its state, and validation names its output.
    enable(enabled_, any_out);
    for (const loop_panel* p : {&int_loop_, &ext_loop_}) {
        enable(p->hand_prec, from(gates.reg_hand_prec));
        if (p->hand_prec)
            show_block(p->hand_prec.parent(), ever(gates.reg_hand_prec));
    }
    // A cascade needs an even loop that is in use and some output to drive. It is barred by a
    // ratio, which would claim the same following record.
    enable(casc_, !R && any_out && even && is_checked(enabled_));
    enable_text_option(pwm_, L"false", has_cur);
    enable_text_option(pwm_, L"true", has_pwm);
    // All the conditions are needed: a control mode left over in its select must not grey the
    // limits once the valve is no longer differential or the output no longer PWM.
    const bool free_valve = from(gates.reg_valve_control) && pwm && diff && int_value(valve_control_, 0) == 1;
    enable(int_loop_.Umin, !free_valve);
    enable(int_loop_.Umax, !free_valve);
    // Only an even loop keeps settings in the loop after it: an odd loop's held settings grey none.
    if (even && unsigned(i) + 1 < nav_.children_count() && !dev_.profile().paired_loops) {
        // The next entry stays disabled while this loop uses its record; a null value takes the
        // attribute away. The position equals the loop number only when the loops are not paired,
        // which is why the condition above leaves paired lists out.
        nav_.child(unsigned(i) + 1).set_attribute("disabled", casc || R || task == task_def::inderect ? L"" : nullptr);
        nav_.update();
    }
    show_block(ext_fs_, casc);
    show_block(dreg_, pwm && diff);
    show_block(SA_, !pwm && !casc && even);
    enable(pwm_, !ext);
    enable(valve_, !ext);
    // Below the version in reg_pwm_type a PWM loop cannot change its type here; on_event puts PI
    // there when PWM is chosen.
    enable(type_, !ext && !(pwm && !from(gates.reg_pwm_type)));
    // The second half keeps an indication other than 0 editable under a firmware that lacks the
    // setting, so that it can be put back to 0.
    enable(valve_ind_, !diff && (from(gates.reg_valve_ind) || int_value(valve_ind_, 0) != 0));
    if (valve_ind_)
        show_block(valve_ind_.parent(), ever(gates.reg_valve_ind));
    // The indirect task stays offered while a loop holds it, where the page would grey it.
    enable_option(int_loop_.task, false, task_def::inderect,
                  (from(gates.reg_task_extras) && even) || task == task_def::inderect);
    // A cascade, a cycle and a manual task of a local variable take no task channel. A manual task
    // with an external variable still does.
    enable(int_loop_.task_chan, !(casc || task == task_def::cycle || (task == task_def::manual && !ext)));
    for (const loop_panel* p : {&int_loop_, &ext_loop_}) {
        enable(p->net_num, ext);
        enable(p->cgroup_num, !ext);
        enable(p->Tf, !ext);
    }
    // The differential valve is offered for PWM only. When the output kind turns to current,
    // on_event has already replaced such a valve with an opening one before this runs.
    enable_option(valve_, false, regulator_valve_definition::diff, pwm);
    enable(Km_, !(pwm || ext));
    enable(Kn_, !(pwm || ext));
    for (const hl::element& e : {Fon_, PVmin_, PVmax_})
        enable(e, pwm && !ext);
    enable(out_, !((pwm && diff) || ext));
    for (const hl::element& e : {out1_, out2_, lim1_, lim2_, pos_chan_, stop_chan_, tx_val_, tx_sc_, valve_control_})
        enable(e, diff);
    // The stop time has a meaning only with a stop output chosen, and 0 is the none entry.
    enable(stopt_, diff && get_int_value(stop_chan_) > 0);
    // Reading the travel time and showing it again fits the number to the step now chosen: 152
    // becomes 150 on a change to steps of 5, and 1000 becomes 255 on a change to steps of 1.
    show_travel(read_travel());
    enable(SA_, !(type == regulator_type_definition::pid || ext));
    enable(dreg_, !ext);
    for (const hl::element& e : int_loop_.Td)
        enable(e, type == regulator_type_definition::pid && !ext);
    for (const loop_panel* p : {&int_loop_, &ext_loop_})
        for (const auto* list : {&p->Ko, &p->Kp, &p->Ti})
            for (const hl::element& e : *list)
                enable(e, !ext);
    const bool sa12 = alg == regulator_alg_definition::sa1 || alg == regulator_alg_definition::sa2;
    for (const hl::element& e : {D1_, D2_, sa_Kp_, sa_Ti_})
        enable(e, sa12);
    enable(sa_Ko_, alg == regulator_alg_definition::sa3);
    for (const loop_panel* p : {&int_loop_, &ext_loop_}) {
        // A setting a lowered firmware lacks stays shown while it is set, so that it can be cleared.
        show_block(p->restr_task, from(gates.reg_task_extras) || is_checked(p->is_restr_task));
        enable(p->min_task, is_checked(p->is_restr_task));
        enable(p->max_task, is_checked(p->is_restr_task));
    }
    const bool ratio_shown =
        (from(gates.reg_task_extras) || is_checked(is_ratio_task_)) && (even || gates.ratio_every_loop);
    show_block(is_ratio_task_.parent(), ratio_shown);
    show_block(ratio_task_, ratio_shown);
    show_block(save_task_gr_, from(gates.reg_task_extras) || is_checked(is_save_task_));
    // RD marks the loops that cannot be a ratio: those in a cascade, and those with a local
    // variable whose task is not manual. The exclusion works from both sides, since a ratio in
    // turn greys the cascade box and the task select. A ratio tick left standing under RD does not
    // open the ratio's fields.
    const bool RD = (even && casc) || (!ext && task != task_def::manual);
    enable(is_ratio_task_, !RD);
    enable(int_loop_.task, !(casc || ext || R));
    enable(ratio_chan_, R && !RD);
    enable(ratio_rev_, R && !RD);
    // An indirect task borrows the precision and limit fields from the ratio block and has the
    // direct channel to itself. The second variable and the formula stay with the ratio.
    const bool indirect = !casc && !ext && !R && task == task_def::inderect;
    const bool active = (R && !RD) || indirect;
    enable(ratio_dir_chan_, indirect);
    enable(ratio_hand_prec_, active);
    enable(ratio_is_restr_task_, active);
    enable(ratio_min_task_, active && is_checked(ratio_is_restr_task_));
    enable(ratio_max_task_, active && is_checked(ratio_is_restr_task_));
    show_block(valve_control_.parent(), from(gates.reg_valve_control) || int_value(valve_control_, 0) != 0);
    const bool restr_auto = (even && casc) || R || task == task_def::inderect || task == task_def::function;
    enable(is_restr_auto_, restr_auto);
    if (int_loop_.chan_cap)
        hl::element(int_loop_.chan_cap).set_text(R ? L"Переменная 1" : L"Переменная");
    // Restoring the automatic mode is pointless while the switch to automatic is forbidden. The
    // tick that forbids it counts only where its own box is enabled, so one left in a greyed box
    // does not block this setting.
    enable(restore_auto_, from(gates.reg_hand_prec) && !(restr_auto && is_checked(is_restr_auto_)));
    if (restore_auto_)
        show_block(restore_auto_.parent(), ever(gates.reg_hand_prec));
}

bool regulators_editor::apply_item(const hl::value& key)
{
    // The fields belong to shown_ alone. For any other key there is nothing to write, and the call
    // counts as done.
    const int i = index_of(key);
    if (i < 0 || i != shown_)
        return true;
    return run_or_show([&] {
        // Both records are read before either is written. A field that does not parse throws out
        // of the reading, and the device then still holds both loops as they were.
        regulator_list& regs = dev_.regs();
        const regulator r = read_regulator();
        const std::optional<regulator> partner = read_partner();
        regs[unsigned(i)] = r;
        regs[unsigned(i)].set_num(unsigned(i));
        if (partner)
            regs[unsigned(i) + 1] = *partner;
        // The loop drives its analog output: the output repeats no channel of its own.
        if (r.is_enabled() && !r.is_pwm() && r.aout() != 0)
            if (analog_output* a = channel(int(r.aout() - 1)).aout(dev_))
                a->set_enabled(false);
    });
}

bool regulators_editor::show_item(const hl::value& key)
{
    // With shown_ at -1, apply_item and is_modified find no match for any key until a loop is
    // shown again.
    const int i = index_of(key);
    if (i < 0) {
        shown_ = -1;
        unit_.set_unit(nullptr);
        return true;
    }
    return run_or_show([&] {
        const regulator& r = dev_.regs()[unsigned(i)];
        unit_.set_unit(&r);
        show_regulator(r);
    });
}

void regulators_editor::update_item_option(const hl::value& key)
{
    // The edits are applied first, because the mark is taken from the device's record; if that
    // fails, the entry keeps its old mark. The option is found by its value, since positions
    // differ from loop numbers in a paired list.
    const int i = index_of(key);
    if (i < 0 || !apply_item(key))
        return;
    const regulator_list& regs = dev_.regs();
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
        option.set_attribute("active", regs[unsigned(i)].is_enabled() ? L"" : nullptr);
}

hl::value regulators_editor::record_key(const record& r)
{
    const auto* reg = dynamic_cast<const regulator*>(r.source());
    if (!reg)
        return {};
    const unsigned i = reg->num();
    const regulator_list& regs = dev_.regs();
    // A message about an odd loop leads to the entry where its fields can be seen. With loop 2
    // enabled and in a cascade, a message about loop 3 gives the key 2; without the cascade it
    // gives 3, unless the loops are paired.
    if (i % 2 == 1 && (dev_.profile().paired_loops || (regs[i - 1].is_enabled() && regs[i - 1].is_casc())))
        return hl::value(int(i - 1));
    return hl::value(int(i));
}

hl::element regulators_editor::record_field(const record& r)
{
    if (!dynamic_cast<const regulator*>(r.source()))
        return {};
    const int cause = r.cause();
    // Bit 0x10000 of the cause selects the outer panel and the low 16 bits name the field: 3 is
    // Umin of the inner loop and 0x10003 that of the outer. Fields that exist once on the page
    // ignore the bit.
    const loop_panel& loop = (cause & 0x10000) ? ext_loop_ : int_loop_;
    switch (cause & 0xffff) {
    case 1: return out_;
    case 2: return loop.chan;
    case 3: return loop.Umin;
    case 4: return loop.Umax;
    case 5: return loop.Tf;
    case 6: return loop.task_chan;
    case 7: return Km_;
    case 8: return Kn_;
    // Each coefficient has two causes in a row, one for each of its fields: 9 - 9 gives index 0,
    // the first Ko, and 10 - 9 gives index 1, the second.
    case 9:
    case 10: return nth_field(loop.Ko, unsigned(cause & 0xffff) - 9);
    case 11:
    case 12: return nth_field(loop.Kp, unsigned(cause & 0xffff) - 11);
    case 13:
    case 14: return nth_field(loop.Ti, unsigned(cause & 0xffff) - 13);
    case 15:
    case 16: return nth_field(loop.Td, unsigned(cause & 0xffff) - 15);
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
    case 28: return lim2_;
    case 29: return pos_chan_;
    case 30: return stop_chan_;
    case 31: return stopt_;
    case 32: return tx_val_;
    case 33: return valve_;
    case 34: return ratio_chan_;
    case 35: return ratio_dir_chan_;
    case regulator::MIN_TASK_CAUSE:
    case regulator::MIN_TASK_CAUSE + 1: return loop.min_task;
    case regulator::MAX_TASK_CAUSE:
    case regulator::MAX_TASK_CAUSE + 1: return loop.max_task;
    case regulator::RESTRICT_TASK_CAUSE: return loop.is_restr_task;
    case regulator::SAVE_TASK_CAUSE: return is_save_task_;
    case regulator::RATIO_TASK_CAUSE: return is_ratio_task_;
    case regulator::RESTRICT_AUTO_CAUSE: return is_restr_auto_;
    case regulator::VALVE_IND_CAUSE: return valve_ind_;
    case regulator::VALVE_CONTROL_CAUSE: return valve_control_;
    default: return {};
    }
}

bool regulators_editor::is_modified()
{
    const int i = index_of(current_key());
    if (i < 0 || i != shown_)
        return false;
    try {
        const regulator_list& regs = dev_.regs();
        // Compares exactly what apply_item would write, the partner included. A partner is
        // returned only when a loop follows the shown one, so the index i + 1 below stays within
        // the list.
        if (!(read_regulator() == regs[unsigned(i)]))
            return true;
        const std::optional<regulator> partner = read_partner();
        return partner && !(*partner == regs[unsigned(i) + 1]);
    } catch (const std::exception&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool regulators_editor::can_copy()
{
    return index_of(current_key()) >= 0;
}

std::unique_ptr<unit> regulators_editor::copy()
{
    // Taken from the fields and not from the device, so edits not yet applied go along. The record
    // of the next loop is not part of the copy.
    return std::make_unique<regulator>(read_regulator());
}

bool regulators_editor::can_paste(const unit& u)
{
    return dynamic_cast<const regulator*>(&u) != nullptr;
}

void regulators_editor::paste(const unit& u)
{
    const int i = index_of(current_key());
    // Pasting changes the page only; the device follows when the entry is applied, and until then
    // is_modified compares the pasted loop with the stored one. show_regulator also makes the
    // pasted record the new held_, so its settings that the page does not read are taken over as
    // well.
    if (const std::optional<regulator> shown = pasted_as<regulator>(u, i)) {
        show_regulator(*shown);
        unit_.set_unit(&dev_.regs()[unsigned(i)]);
    }
}

bool regulators_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    const regulator_list& regs = dev_.regs();
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        // The type and the valve are first moved to values the new kind allows. The output list is
        // then refilled and put back to none, because the same number would name a different
        // channel in the other list.
        if (he == pwm_) {
            const bool pwm = shown_pwm();
            if (pwm)
                set_int(type_, regulator_type_definition::pi);
            else if (int_value(valve_, -1) == regulator_valve_definition::diff)
                set_int(valve_, regulator_valve_definition::open);
            fill_output_select(out_, pwm);
            set_int(out_, 0);
            update_states();
            return true;
        }
        // The output and the valve's first output are one setting of a PWM loop: a valve made
        // differential takes the output chosen, and the output, greyed then, shows the first
        // output the valve takes.
        const bool diff_valve = shown_pwm() && int_value(valve_, -1) == regulator_valve_definition::diff;
        if (he == valve_ && diff_valve)
            show_chan1<channel>(out1_, read_chan1(out_));
        if (he == out1_ && diff_valve)
            show_chan1<channel>(out_, read_chan1(out1_));
        if (he == type_ || he == valve_ || he == int_loop_.task || he == alg_ || he == tx_sc_) {
            update_states();
            // PID and a special algorithm exclude each other. After the reset the states are
            // worked out once more, because the algorithm's fields depend on the value just
            // changed.
            if (int_value(type_, 0) == regulator_type_definition::pid && int_value(alg_, 0) != 0) {
                set_int(alg_, regulator_alg_definition::none);
                update_states();
            }
            return true;
        }
        if (he == int_loop_.chan || he == ext_loop_.chan || he == stop_chan_ || he == valve_control_) {
            update_states();
            return true;
        }
    }
    if (cmd == hl::BUTTON_CLICK) {
        if (he == enabled_) {
            // False leaves this click to the other handlers as well, unlike the boxes below.
            update_states();
            return false;
        }
        if (he == casc_) {
            // The outer panel may still show some other loop, so the next loop is loaded before
            // the block comes into view. Without this, read_partner would write that other loop's
            // values into the next record.
            if (is_checked(casc_) && shown_ >= 0 && unsigned(shown_) + 1 < regs.size())
                ext_loop_.show(regs[unsigned(shown_) + 1]);
            update_states();
            return true;
        }
        if (he == int_loop_.is_restr_task || he == ext_loop_.is_restr_task || he == is_restr_auto_
            || he == is_ratio_task_ || he == ratio_is_restr_task_) {
            update_states();
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

// Inside the class this name hides the free function, so the call below has to be qualified with
// ::kit.
void regulators_editor::set_titles()
{
    // A layout whose page has only the loop panels' tooltips.
    if (!dev_.profile().pages.reg_page_titles)
        return;
    ::kit::set_titles({
        {casc_,
         L"Объединяет контуры 2k+1 и 2k+2 в каскад: нечетный\n\rконтур - внутренний, четный - внешний.\n\rНедоступно "
         L"для четных контуров"},
        {restore_auto_, L"Восстанавливать автоматический режим\n\rпосле включения питания"},
        {pwm_,
         L"Задает тип выхода регулятора: токовый\n\r(аналоговый выход) или ШИМ (дискретные\n\rвыходы с "
         L"широтно-импульсной модуляцией)"},
        {out_, L"Задает выход регулятора"},
        {trend_period_, L"Задает дискретность трендов контура"},
        {type_, L"Задает вид регулятора. «ПИ» делает недоступным\n\rТд, «ПИД» - специальный алгоритм"},
        {valve_, L"Задает вид клапана: открывающий, закрывающий\n\rили дифференциальный (только для ШИМ)"},
        {valve_ind_, L"Задает индикацию положения клапана"},
        {is_save_task_, L"Сохранять задание при переходе\n\rв режим автомат"},
        {is_restr_auto_, L"Запрещает перевод контура\n\rв режим автомат"},
        {is_ratio_task_, L"Задание контура - соотношение\n\rПеременной 1 и Переменной 2"},
        {ratio_chan_, L"Задает Переменную 2 соотношения"},
        {ratio_rev_, L"Задает формулу соотношения"},
        {ratio_dir_chan_, L"Задает канал прямого пересчета задания"},
        {ratio_hand_prec_, L"Задает точность ручного значения задания"},
        {ratio_is_restr_task_, L"Определяет, будет ли ограничиваться значение задания контура."},
        {ratio_min_task_, L"Устанавливает минимально допустимое значение задания."},
        {ratio_max_task_, L"Устанавливает максимально допустимое значение задания."},
        {Fon_, L"Задает частоту включений выхода\n\r(количество включений в час)"},
        {PVmin_, L"Задает минимальную длительность включения\n\rв процентах периода 1/Fвкл"},
        {PVmax_, L"Задает максимальную длительность включения\n\rв процентах периода 1/Fвкл"},
        {Km_, L"Задает корректирующий коэффициент Km.\n\rОт -99 до 99"},
        {Kn_, L"Задает корректирующий коэффициент Kn.\n\rОт -99 до 99"},
        {alg_, L"Задает специальный алгоритм. «СА-1» и «СА-2»\n\rделают недоступным Ко, «СА-3» - D1, D2, Кп и Ти"},
        {D1_, L"Задает параметр D1 специального алгоритма.\n\rD1 ≤ D2, от 0 до 9999"},
        {D2_, L"Задает параметр D2 специального алгоритма.\n\rD1 ≤ D2, от 0 до 9999"},
        {sa_Ko_, L"Задает коэффициент усиления объекта"},
        {sa_Kp_, L"Задает коэффициент пропорциональной составляющей"},
        {sa_Ti_, L"Задает коэффициент интегральной составляющей"},
        {out1_, L"Задает выход открытия клапана"},
        {out2_, L"Задает выход закрытия клапана"},
        {lim1_, L"Задает вход верхнего концевика клапана"},
        {lim2_, L"Задает вход нижнего концевика клапана"},
        {pos_chan_, L"Задает канал положения клапана: токовый\n\rвход или расчетный канал со шкалой от 0 до 100"},
        {valve_control_, L"Задает режим управления клапаном"},
        {stop_chan_, L"Задает выход «Стоп»"},
        {stopt_, L"Задает время стопа.\n\rОт 0,1 до 25,5 с (шаг — 0,1 с)"},
    });
}

} // namespace kit::family53
