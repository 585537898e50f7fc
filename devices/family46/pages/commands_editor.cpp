/*
 * Shows one command of the device in a panel of fields, reads the fields back into a command, and
 * keeps lists, blocks and enabled states in step with the user's choices. show_command also notes
 * the cause, channel, discrete flag and value it was given, and read_command falls back on these
 * notes, so a command has to be shown before the panel is read. Handlers refill a dependent list
 * first and call update_states last, because update_states works from what the widgets hold at
 * that moment and not from the model.
 */
#include "family46/pages/commands_editor.hpp"

#include "common/error_display.hpp"
#include "editors/loop_fields.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/pages/control_options.hpp"
#include "family46/family_device.hpp"
#include "model/control_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/channel.hpp"
#include "model/enums.hpp"
#include "model/scheme_refs.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::family46 {

namespace {

// The channel number of the module's first output.
int out_base()
{
    return channel::as_out(0).number();
}

hl::element popup_of(const hl::element& e)
{
    return e.find_first("popup");
}

bool contains_element(const std::vector<hl::element>& list, const hl::element& e)
{
    return std::find(list.begin(), list.end(), e) != list.end();
}

} // namespace

// Builds the page host from the device and its page set, then hands over to the constructor below,
// which does the real set-up.
commands_editor::commands_editor(family_device& dev, const hl::element& root)
    : commands_editor(make_page_host(dev, pages_of(dev)), root)
{}

// Takes ownership of the host. The model is taken through host_, because the parameter is empty
// once it has been moved from; host_ therefore has to be initialised before dev_.
commands_editor::commands_editor(std::unique_ptr<page_host> host, const hl::element& root)
    : item_list_editor(root), host_(std::move(host)), dev_(host_->model())
{
    // Looks a field up by its name attribute anywhere in the panel. The blocks found this way are
    // then searched for the fields inside them.
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    enabled_ = field("enabled");
    event_arch_ = field("event_arch");
    delay_start_ = field("delay_start");
    next_cmd_ = field("next_cmd");
    startup_run_ = field("startup_run");
    timed_ = field("timed");
    start_ = field("start");
    week_days_ = field("week_days");
    cause_type_ = field("cause_type");
    cs_chan_ = field("cs_chan");
    lim_form_ = field("lim_form");
    limits_ = field("limits");
    chan_set_on_ = field("chan_set_on");
    break_ = field("break");
    event_type_ = field("event_type");
    detail_inp_ = field("detail_inp");
    detail_out_ = field("detail_out");
    detail_scr_ = field("detail_scr");
    detail_cycl_ = field("detail_cycl");
    detail_cont_ = field("detail_cont");
    detail_lamp_ = field("detail_lamp");
    // Searches within one detail block only, so the field found belongs to that block.
    auto in = [](const hl::element& block, const char* name) {
        return block.find_first("[name='" + std::string(name) + "']");
    };
    detail_inp_type_ = in(detail_inp_, "detail_inp_type");
    inp_ev_num_ = in(detail_inp_, "inp_ev_num");
    inp_lim_ = in(detail_inp_, "inp_lim");
    inp_val_source_ = in(detail_inp_, "inp_val_source");
    lim_val_ = in(detail_inp_, "lim_val");
    inp_val_chan_ = in(detail_inp_, "inp_val_chan");
    detail_out_type_ = in(detail_out_, "detail_out_type");
    out_ev_num_ = in(detail_out_, "out_ev_num");
    detail_scr_type_ = in(detail_scr_, "detail_scr_type");
    scr_ev_num_ = in(detail_scr_, "scr_ev_num");
    detail_cycl_type_ = in(detail_cycl_, "detail_cycl_type");
    cycl_ev_num_ = in(detail_cycl_, "cycl_ev_num");
    detail_lamp_type_ = in(detail_lamp_, "detail_lamp_type");
    lamp_ev_num_ = in(detail_lamp_, "lamp_ev_num");
    prior_ = in(detail_lamp_, "prior");
    detail_cont_type_ = in(detail_cont_, "detail_cont_type");
    cont_mode_ = in(detail_cont_, "cont_mode");
    cont_loop_ = in(detail_cont_, "cont_loop");
    cont_coeff_ = in(detail_cont_, "cont_coeff");
    cont_ev_num_ = in(detail_cont_, "cont_ev_num");
    cgroup_num_ = in(detail_cont_, "cgroup_num");
    cont_val_source_ = in(detail_cont_, "cont_val_source");
    cont_ev_value_ = in(detail_cont_, "cont_ev_value");
    cont_val_chan_ = in(detail_cont_, "cont_val_chan");
    // The order in which the page holds these buttons matters: position i is day bit i of the
    // command, and in the next list position i is limit i.
    days_ = week_days_.find_all("button[type='checkbox']");
    limit_buttons_ = limits_.find_all("button[type='checkbox']");

    set_enum_options(cmd_cause_type_definition::all(), cause_type_);
    set_enum_options(cmd_event_type_definition::all(), event_type_);
    set_enum_options(cmd_detail_inp_definition::all(), detail_inp_type_);
    set_enum_options(cmd_detail_out_definition::all(), detail_out_type_);
    set_enum_options(cmd_detail_scr_definition::all(), detail_scr_type_);
    set_enum_options(cmd_detail_cycl_definition::all(), detail_cycl_type_);
    set_enum_options(cmd_detail_cont_definition::all(), detail_cont_type_);
    set_enum_options(cmd_cont_mode_definition::all(), cont_mode_);
    set_enum_options(cmd_cont_loop_definition::all(), cont_loop_);
    set_enum_options(cmd_cont_coeff_definition::all(), cont_coeff_);
    set_enum_options(cmd_value_source_definition::all(), inp_val_source_);
    set_enum_options(cmd_value_source_definition::all(), cont_val_source_);
    set_enum_options(limit_definition::all(), inp_lim_);
    // The lamp block is optional, so its two lists are filled only when the page has it.
    if (detail_lamp_) {
        set_enum_options(cmd_detail_out_definition::all(), detail_lamp_type_);
        set_enum_options(cmd_lamp_prior_definition::all(), prior_);
    }
    // The coefficient group is stored from zero but shown from one: a command with group 0 selects
    // the option "1", and group 1 selects "2".
    append_option(popup_of(cgroup_num_), L"1", 0, false, false);
    append_option(popup_of(cgroup_num_), L"2", 1, false, false);

    // The elements keep a plain pointer to this editor, so the destructor has to detach from the
    // same set of elements.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // These three hold typed numbers, which show_real fills and read_real reads back.
    for (const hl::element& e : {delay_start_, lim_val_, cont_ev_value_})
        attach_input_behavior(e);
    set_titles();
}

// Detaches before the editor's memory goes away, since an event delivered later would call into a
// destroyed object.
commands_editor::~commands_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The single list of elements whose events the editor takes, used both for attaching and for
// detaching. It is rebuilt from the fields on each call, so those fields must keep their elements
// for the editor's whole life.
std::vector<hl::element> commands_editor::listened() const
{
    std::vector<hl::element> out{enabled_,          timed_,        event_type_,     detail_inp_type_, cause_type_,
                                 cs_chan_,          inp_ev_num_,   out_ev_num_,     cont_ev_num_,     detail_scr_type_,
                                 detail_cont_type_, inp_val_chan_, inp_val_source_, cont_val_source_, cont_val_chan_};
    if (lamp_ev_num_)
        out.push_back(lamp_ev_num_);
    // Each day button is listened to separately, because a click on one can change which other
    // days may be cleared.
    out.insert(out.end(), days_.begin(), days_.end());
    return out;
}

void commands_editor::show_report()
{
    show_unit_report(view_, host_->device(), dev_.cmds());
}

// Rebuilds the navigation list and the list of next commands together, so that names and enabled
// marks agree in both. The channel lists are rebuilt at the end.
void commands_editor::fill_list()
{
    nav_.clear();
    next_cmd_.set_attribute("novalue", L"text");
    const hl::element next = popup_of(next_cmd_);
    // The const handle is copied to get one that can be modified; both refer to the same popup, so
    // the popup itself is emptied.
    hl::element(next).clear();
    // Value 0 means that no command follows, which is why the commands in this list are numbered
    // from 1.
    append_option(next, L"Нет", 0, false, false);
    hl::element group = hl::element::create("caption", L"Команды");
    hl::element(next).append(group);
    for (unsigned i = 0; i < dev_.cmds().size(); ++i) {
        const command& c = dev_.cmds()[i];
        // The navigation key is the plain index while the next-command value is one higher: the
        // command at index 4 has key 4 here and value 5 in the list below.
        append_option(nav_, caption(c), int(i), c.is_enabled(), false);
        append_option(next, caption(c), int(i) + 1, c.is_enabled(), false);
    }
    fill_channel_lists();
}

// Fills the list of channels whose events can start the command: inputs, calculated channels,
// external channels and outputs. The lists for the action's target follow, as they depend on the
// same channels.
void commands_editor::fill_channel_lists()
{
    const hl::element list = popup_of(cs_chan_);
    hl::element(list).clear();
    add_input_options(list, dev_, 0, false);
    add_calcs(list);
    add_extern_options(list, dev_, 0, false);
    add_output_options(list, dev_, 0, false);
    fill_action_lists();
}

// Fills every list from which the target of an action or the source of its value is chosen.
// Options are rebuilt from the current model, so this has to run again when channels, lamps or
// screens change.
void commands_editor::fill_action_lists()
{
    // Outputs are left out of these two lists; they are offered in a list of their own below.
    for (const hl::element& e : {inp_ev_num_, cont_ev_num_}) {
        const hl::element list = popup_of(e);
        hl::element(list).clear();
        add_input_options(list, dev_, 0, false);
        add_calcs(list);
        add_extern_options(list, dev_, 0, false);
    }
    hl::element outs = popup_of(out_ev_num_);
    outs.clear();
    add_output_options(outs, dev_, 0, false);
    // What the screen list holds depends on the screen action chosen, so the action field is read
    // here, with 0 taken when it has no value.
    fill_screen_options(popup_of(scr_ev_num_), dev_, int_value(detail_scr_type_, 0));
    fill_stage_options(popup_of(cycl_ev_num_), dev_);
    // "Лампы": each signal lamp, then the sound.
    if (const hl::element lamps = popup_of(lamp_ev_num_)) {
        hl::element(lamps).clear();
        append_group_caption(lamps, L"Лампы");
        // The option value is the lamp's index, the same number that read_command stores as the
        // event number.
        for (unsigned i = 0; i < dev_.lamp_count(); ++i) {
            const auto lamp = dev_.lamp_at(i);
            append_option(lamps, lamp.name, int(i), lamp.enabled, false);
        }
    }
    // A value can be taken only from a channel that has a number to give, so inputs are limited to
    // analog ones and external channels to enabled analog ones. The filter for calculated channels
    // accepts each of them.
    for (const hl::element& e : {inp_val_chan_, cont_val_chan_}) {
        const hl::element list = popup_of(e);
        hl::element(list).clear();
        add_input_options(list, dev_, 0, false, is_analog_input);
        add_calcs(list, [](const calc_input&) { return true; });
        add_extern_options(list, dev_, 0, false, is_enabled_analog_extern);
    }
}

unsigned commands_editor::item_count() const
{
    return dev_.cmds().size();
}

// The reference leads to the host's own command, so a write through it changes that command and
// not a copy.
command& commands_editor::item(unsigned i) const
{
    return host_->cmds()[i];
}

// Adds nothing when the device has no calculated channels, so callers can use it without asking
// first.
void commands_editor::add_calcs(const hl::element& list, const calc_filter& filter) const
{
    if (has_calc_channels())
        add_calc_options(list, dev_, 0, false, filter);
}

// Brings the command's option in the next-command list up to date without rebuilding the list,
// which leaves the current selection alone. The value is the number plus one, so command number 2
// is found as "3".
void commands_editor::renamed(const command& c)
{
    if (hl::element option = popup_of(next_cmd_).find_first("option[value='" + std::to_string(c.num() + 1) + "']")) {
        option.set_text(caption(c));
        option.set_attribute("active", c.is_enabled() ? L"" : nullptr);
    }
}

// Finds the field that a report record points at. An empty element is returned when the record's
// cause has no field on this page.
hl::element commands_editor::record_field(const record& r)
{
    // Input I01 as the cause channel: its record shares its cause with the stage of a cycle event.
    if (r.descr() == i01_missing_text)
        return cs_chan_;
    // The coefficient group has a cause outside the page's table, so it is handled before the
    // table is used.
    if (r.cause() == command::CGROUP_CAUSE)
        return panel_.find_first("[name='cgroup_num']");
    const auto names = host_->pages().command_causes;
    // The table of field names starts at cause 2: cause 2 reads entry 0 and cause 5 reads entry 3.
    // Causes 0 and 1 give a negative index, which the next check turns into an empty result, as it
    // does for an index past the end or an entry without a name.
    const int i = r.cause() - 2;
    if (i < 0 || i >= int(names.size()) || names[std::size_t(i)].empty())
        return {};
    return panel_.find_first("[name='" + std::string(names[std::size_t(i)]) + "']");
}

// Puts a command into the fields. The order matters: the action types are set before the lists
// that depend on them are refilled, the targets are selected after that, and the states are worked
// out at the very end.
void commands_editor::show_command(const command& c)
{
    unit_.set_enabled(c.is_enabled(), true);
    set_control_value(pos_, hl::value(c.pos()));
    set_control_value(event_arch_, hl::value(c.event_arch()));
    set_control_value(startup_run_, hl::value(c.startup_run()));
    set_control_value(timed_, hl::value(c.is_timed()));
    show_real(delay_start_, c.delay());
    // A number past the list (the record's byte holds more) is shown by its name and kept.
    set_select_value(next_cmd_, int(c.next_cmd()), command::name(c.next_cmd() - 1u));
    show_time(start_, c.start());
    for (std::size_t i = 0; i < days_.size() && i < c.days().size(); ++i)
        set_control_value(days_[i], hl::value(bool(c.days()[i])));
    // Has to follow the loop over the days, because it counts the buttons that are checked.
    update_timed_states(c.is_timed());

    set_int(cause_type_, int(checked(c.cause_type())));
    set_select_value(cs_chan_, int(c.cs_chan()), channel(int(c.cs_chan())).global_name());
    // These three notes let written_dsc tell whether the user has changed the condition. They must
    // be in place before update_states runs at the end of this method, as it asks written_dsc.
    shown_cause_ = int(c.cause_type().value());
    shown_cs_chan_ = int(c.cs_chan());
    shown_dsc_ = c.is_dsc();
    set_control_value(break_, hl::value(c.is_break()));
    set_control_value(chan_set_on_, hl::value(c.is_chan_on()));
    for (std::size_t i = 0; i < limit_buttons_.size(); ++i)
        set_control_value(limit_buttons_[i], hl::value(c.lim(unsigned(i)).is_enabled()));

    set_int(event_type_, int(checked(c.event_type())));
    set_int(detail_inp_type_, int(checked(c.detail_inp_type())));
    set_int(detail_out_type_, int(checked(c.detail_out_type())));
    set_int(detail_scr_type_, int(checked(c.detail_scr_type())));
    set_int(detail_cycl_type_, int(checked(c.detail_cycl_type())));
    set_int(detail_cont_type_, int(checked(c.detail_cont_type())));
    set_int(detail_lamp_type_, int(checked(c.detail_lamp_type())));
    set_int(prior_, int(checked(c.lamp_prior())));
    set_int(inp_lim_, int(checked(c.inp_lim())));
    set_int(cont_mode_, int(checked(c.cont_mode_type())));
    set_int(cont_loop_, int(checked(c.cont_loop_type())));
    set_int(cont_coeff_, int(checked(c.cont_coeff_type())));
    set_int(cgroup_num_, int(c.cgroup()));
    // A command has a single value, so the number appears in both the channel block and the
    // regulator block; read_command later takes it from the block of the chosen event type.
    show_real(lim_val_, c.ev_val());
    show_real(cont_ev_value_, c.ev_val());
    // The list of channels depends on the action set above, so it is refilled before the channel
    // is selected in it.
    if (c.event_type().value() == cmd_event_type_definition::input)
        refill_action_channels();

    // A target the lists leave out (a disabled output, a table channel, a screen past the count) is
    // shown by its name and read back as it is.
    const int number = int(c.ev_num());
    // The one event number is offered to the lists of all target kinds, though it has a meaning
    // only in the list of the command's own event type. The others merely receive a starting
    // value.
    set_channel_select(inp_ev_num_, channel(number));
    set_select_value(cycl_ev_num_, number, (boost::wformat(L"Стадия %d") % (number + 1)).str());
    set_channel_select(cont_ev_num_, channel(number));
    set_select_value(lamp_ev_num_, number, (boost::wformat(L"Лампа %d") % (number + 1)).str());
    // Outputs are stored counting from zero but listed by channel number. If the first output had
    // channel number 100, event number 3 would select 103, and read_command would turn 103 back
    // into 3.
    set_channel_select(out_ev_num_, channel(number + out_base()));
    const int screen = int(checked(c.detail_scr_type()));
    // Refilled for this command's own screen action, since the list may still hold the screens of
    // the command shown before.
    fill_screen_options(popup_of(scr_ev_num_), dev_, screen);
    set_select_value(scr_ev_num_, number, kept_screen_caption(screen, number));
    // Kept for pages that lack some of the value fields; read_value returns these parts unchanged.
    shown_value_ = {c.ev_val(), c.value_source(), c.value_chan()};
    set_channel_select(inp_val_chan_, channel(int(c.value_chan())));
    set_channel_select(cont_val_chan_, channel(int(c.value_chan())));
    set_int(inp_val_source_, int(checked(c.value_source())));
    set_int(cont_val_source_, int(checked(c.value_source())));
    // Both calls read the widgets, so they come after every field has been set.
    show_detail_panel();
    update_states();
}

// Gives the caption for a screen number that may be missing from the list. With 4 trend groups the
// numbers 0 to 3 get their plain caption, while 4 gets the note that it is not in the list.
// Actions other than the trend and scheme ones count as having one screen, so only number 0 is
// plain.
std::wstring commands_editor::kept_screen_caption(int detail, int number) const
{
    // A command whose scheme was deleted leads nowhere; a screen past the count is kept as it is.
    if (detail == cmd_detail_scr_definition::tomnemo && unsigned(number) == NO_SCHEME)
        return L"не задано";
    const unsigned count = detail == cmd_detail_scr_definition::totrend   ? unsigned(dev_.trend_group().size())
                           : detail == cmd_detail_scr_definition::tomnemo ? unsigned(dev_.mschs().size())
                                                                          : 1u;
    const std::wstring caption = screen_caption(detail, number);
    // The sign is tested first, because a negative number cast to unsigned would become a huge
    // one.
    return number >= 0 && unsigned(number) < count ? caption : caption + L" (нет в списке)";
}

// Builds a new command from the fields and leaves the model untouched. The event type decides
// which target and value fields are read; the action types are read whatever the event type is, so
// choices made in hidden blocks are kept.
command commands_editor::read_command() const
{
    command c;
    c.set_enabled(unit_.is_enabled());
    c.set_pos(control_value(pos_).get(L""));
    c.set_event_arch(is_checked(event_arch_));
    c.set_delay(read_real(delay_start_));
    // A negative reading becomes 0, which in this list stands for no next command.
    c.set_next_cmd(unsigned(std::max(0, get_int_value(next_cmd_))));
    c.set_startup(is_checked(startup_run_));
    c.set_timed(is_checked(timed_));
    c.set_start(read_time(start_));
    std::bitset<7> days;
    for (std::size_t i = 0; i < days_.size() && i < days.size(); ++i)
        days[i] = is_checked(days_[i]);
    c.set_days(days);
    c.set_cause_type(read_enum<cmd_cause_type_definition>(cause_type_));
    const int condition = get_int_value(cs_chan_);
    // Without a chosen channel the field reads negative, and 0xFFFF is stored in its place.
    c.set_cs_chan(condition < 0 ? 0xFFFFu : unsigned(condition));
    c.set_break(is_checked(break_));
    // Uses the cause type already written to the command, so it has to come after set_cause_type.
    c.set_dsc(written_dsc(int(c.cause_type().value()), condition));
    c.set_chan_on(is_checked(chan_set_on_));
    for (std::size_t i = 0; i < limit_buttons_.size() && i < command::LIMIT_COUNT; ++i)
        c.set_lim(unsigned(i), is_checked(limit_buttons_[i]));
    c.set_event_type(enum_of<cmd_event_type_definition>(unsigned(std::max(0, int_value(event_type_, 0)))));
    c.set_detail_inp_type(read_enum<cmd_detail_inp_definition>(detail_inp_type_));
    c.set_detail_out_type(read_enum<cmd_detail_out_definition>(detail_out_type_));
    c.set_detail_scr_type(read_enum<cmd_detail_scr_definition>(detail_scr_type_));
    c.set_detail_cycl_type(read_enum<cmd_detail_cycl_definition>(detail_cycl_type_));
    c.set_detail_cont_type(read_enum<cmd_detail_cont_definition>(detail_cont_type_));
    // Without a lamp block these settings stay as a newly built command has them.
    if (detail_lamp_) {
        c.set_detail_lamp_type(read_enum<cmd_detail_out_definition>(detail_lamp_type_));
        c.set_lamp_prior(read_enum<cmd_lamp_prior_definition>(prior_));
    }
    c.set_inp_lim(read_enum<limit_definition>(inp_lim_));
    c.set_cont_mode_type(read_enum<cmd_cont_mode_definition>(cont_mode_));
    c.set_cont_loop_type(read_enum<cmd_cont_loop_definition>(cont_loop_));
    c.set_cont_coeff_type(read_enum<cmd_cont_coeff_definition>(cont_coeff_));
    c.set_cgroup(unsigned(std::max(0, int_value(cgroup_num_, 0))));
    // The number and value fields are shared by all event types in the command, so only the fields
    // of the chosen type may write them.
    switch (c.event_type().value()) {
    case cmd_event_type_definition::input:
        c.set_ev_num(unsigned(std::max(0, get_int_value(inp_ev_num_))));
        read_value(c, lim_val_, inp_val_source_, inp_val_chan_);
        break;
    case cmd_event_type_definition::output: {
        const int out = get_int_value(out_ev_num_);
        // Channel numbers become output numbers counted from zero. A reading below the first
        // output, such as the negative one for no choice, is stored as 0 because the unsigned
        // subtraction would wrap around.
        c.set_ev_num(out < out_base() ? 0u : unsigned(out - out_base()));
        break;
    }
    case cmd_event_type_definition::screen:
    case cmd_event_type_definition::cycle: {
        // Screens and cycle stages are stored alike, as the plain option value, and differ only in
        // the list that is read.
        const bool screen = c.event_type().value() == cmd_event_type_definition::screen;
        const int number = get_int_value(screen ? scr_ev_num_ : cycl_ev_num_);
        c.set_ev_num(number < 0 ? 0u : unsigned(number));
        break;
    }
    case cmd_event_type_definition::lamp: c.set_ev_num(unsigned(std::max(0, get_int_value(lamp_ev_num_)))); break;
    case cmd_event_type_definition::cont:
        c.set_ev_num(unsigned(std::max(0, get_int_value(cont_ev_num_))));
        read_value(c, cont_ev_value_, cont_val_source_, cont_val_chan_);
        break;
    default: break;
    }
    return c;
}

// Reads the value part of an action: the number, where the value comes from, and the channel it
// may come from. The channel and regulator blocks both use it, each passing its own fields.
void commands_editor::read_value(command& c, const hl::element& value, const hl::element& source,
                                 const hl::element& chan) const
{
    // A page without the value's fields keeps what the command shown holds.
    c.set_ev_value(value ? read_real(value) : shown_value_.value);
    c.set_value_source(source ? read_enum<cmd_value_source_definition>(source) : shown_value_.source);
    // The cast keeps the number within 16 bits, so a reading of -1 for no channel is stored as
    // 65535.
    c.set_value_chan(chan ? unsigned(std::uint16_t(get_int_value(chan))) : shown_value_.chan);
}

// Shows the block that matches the event type and hides the others. Blocks that the page does not
// have are skipped.
void commands_editor::show_detail_panel()
{
    using ev = cmd_event_type_definition;
    const int type = int_value(event_type_, 0);
    const std::pair<hl::element, int> blocks[] = {{detail_inp_, ev::input},  {detail_out_, ev::output},
                                                  {detail_scr_, ev::screen}, {detail_cycl_, ev::cycle},
                                                  {detail_cont_, ev::cont},  {detail_lamp_, ev::lamp}};
    for (const auto& [block, kind] : blocks)
        if (block)
            show_block(block, type == kind);
}

// Works out which fields and options apply to the current choices. It only reads widgets and the
// model and sets states, so it can be called after any change, provided the lists are already
// filled.
void commands_editor::update_states()
{
    // Setting a value by hand needs at least one channel that takes hand input; without one,
    // action 5 below is not offered.
    bool hand_exists = false;
    for (unsigned i = 0; i < dev_.calcs().size(); ++i)
        hand_exists = hand_exists || is_hand_calc(dev_.calcs()[i]);
    const int type = int_value(event_type_, 0);
    if (type == cmd_event_type_definition::input) {
        const int d = int_value(detail_inp_type_, 0);
        // Actions 2 to 4 concern a limit, so the choice of limit is open only for them.
        enable(inp_lim_, d >= 2 && d <= 4);
        enable_option(detail_inp_type_, false, 5, hand_exists);
        const channel ch(get_int_value(inp_ev_num_));
        const extern_chan* ext = ch.is_extrn() ? ch.extrn(dev_) : nullptr;
        // Limits exist for a channel that is present and not discrete; an external channel must in
        // addition have limits of its own.
        const bool limits = ch.is_exists(dev_) && !ch.is_dsc(dev_) && (!ch.is_extrn() || (ext && ext->is_self_lim()));
        for (int v : {2, 3, 4})
            enable_option(detail_inp_type_, false, v, limits);
        // Actions 4 and 5 need a value. With a constant as its source the number field is open and
        // the channel field is closed; with a channel as its source it is the other way round.
        const bool source = d == 4 || (d == 5 && hand_exists);
        const int from = int_value(inp_val_source_, 0);
        enable(inp_val_source_, source);
        enable(lim_val_, source && from != cmd_value_source_definition::chan);
        enable(inp_val_chan_, source && from != cmd_value_source_definition::const_value);
    } else if (type == cmd_event_type_definition::cont) {
        const int d = int_value(detail_cont_type_, 0);
        // Each regulator action opens only the fields it uses. Action 7, for example, opens the
        // loop, the coefficient and the value source, and closes the mode, the target function and
        // the coefficient group.
        enable(cont_mode_, d <= 2);
        // The first mode can be chosen only with action 0; actions 1 and 2 use the remaining
        // modes.
        enable_option(cont_mode_, false, 0, d == 0);
        enable(cont_loop_, d == 4 || d == 6 || d == 7);
        enable(cont_ev_num_, d == 5);
        enable(cgroup_num_, d == 6);
        enable(cont_coeff_, d == 7);
        const bool source = d == 3 || d == 4 || d == 7;
        const int from = int_value(cont_val_source_, 0);
        enable(cont_val_source_, source);
        enable(cont_ev_value_, source && from != cmd_value_source_definition::chan);
        enable(cont_val_chan_, source && from != cmd_value_source_definition::const_value);
    } else if (type == cmd_event_type_definition::screen) {
        // Without the regulator block there is no action "Перейти в регулятор" to rule.
        const int d = int_value(detail_scr_type_, 0);
        if (detail_cont_) {
            enable(scr_ev_num_, d != cmd_detail_scr_definition::toreg);
            // The switch to the regulator is offered only from the device level that the page
            // profile names.
            enable_option(detail_scr_type_, false, 2, dev_.at_least(host_->profile().toreg_from));
        } else {
            // The alarm panel is only one.
            enable(scr_ev_num_, d != cmd_detail_scr_definition::toalarm);
        }
    }
    const int cause = int_value(cause_type_, 0);
    // Causes 1 and 2 are the ones tied to a channel; for others the channel field is closed and
    // the condition blocks are hidden.
    const bool on_channel = cause == 1 || cause == 2;
    enable(cs_chan_, on_channel);
    const int condition = get_int_value(cs_chan_);
    // An output can be chosen as the cause channel, but it has neither limits, a switch-on flag
    // nor a break to set.
    const bool watched = on_channel && !channel(condition).is_out();
    // The limits or the switch-on flag, as the command is written.
    const bool dsc = written_dsc(cause, condition);
    // The limits and the switch-on flag exclude each other, while the break option goes with both.
    show_block(lim_form_, watched && !dsc);
    show_block(chan_set_on_, watched && dsc);
    show_block(break_, watched);
}

// Keeps the stored discrete flag as long as cause and channel equal those shown, even if the
// device now describes the channel differently. If cause 1 with channel 7 was shown as discrete,
// choosing channel 8 asks the device, and going back to 7 gives the stored answer again.
bool commands_editor::written_dsc(int cause, int condition) const
{
    return condition == shown_cs_chan_ && cause == shown_cause_ ? shown_dsc_ : channel(condition).is_dsc(dev_);
}

// Opens the start time and the days for a timed command and makes sure the last checked day cannot
// be cleared. It counts the checked buttons, so the days must be set before the call.
void commands_editor::update_timed_states(bool timed)
{
    enable(start_, timed);
    for (const hl::element& d : days_)
        enable(d, timed);
    const auto checked_days =
        std::count_if(days_.begin(), days_.end(), [](const hl::element& d) { return is_checked(d); });
    // With one day left its button is locked: if Monday and Friday are checked and Monday is
    // cleared, the count falls to 1 and Friday is disabled. Checking another day raises the count
    // to 2 and frees both.
    for (const hl::element& d : days_)
        if (is_checked(d))
            enable(d, timed && checked_days > 1);
}

// Rebuilds the target channels for the current action and then puts the earlier selection back,
// since emptying the list would otherwise lose it.
void commands_editor::refill_action_channels()
{
    const hl::value kept = control_value(inp_ev_num_);
    hl::element list = popup_of(inp_ev_num_);
    list.clear();
    // A value can be set only in calculated channels with hand input, so the other channels are
    // not offered for this action.
    if (int_value(detail_inp_type_, 0) == cmd_detail_inp_definition::setval) {
        add_calcs(list, is_hand_calc);
    } else {
        add_input_options(list, dev_, 0, false);
        add_calcs(list);
        add_extern_options(list, dev_, 0, false);
    }
    set_control_value(inp_ev_num_, kept);
}

// Reacts to choices that affect other fields. Branches that return true end the handling here; the
// rest go on to the base class at the end, which sees the change as well.
bool commands_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (he == cause_type_ || he == detail_cont_type_ || he == inp_val_source_ || he == cont_val_source_) {
            update_states();
            return true;
        }
        if (he == event_type_) {
            // The block of the new type is shown first, then the fields in it get their states.
            show_detail_panel();
            update_states();
            return true;
        }
        if (he == cs_chan_) {
            cs_chan_.remove_attribute("value");
            show_detail_panel();
            update_states();
        } else if (he == detail_inp_type_) {
            // The refill comes first, because update_states decides about the limit actions from
            // the channel selected in this list.
            refill_action_channels();
            show_detail_panel();
            update_states();
        } else if (he == detail_scr_type_) {
            // Numbers from the former action's list mean nothing in the new one, so the selection
            // starts again at 0.
            fill_screen_options(popup_of(scr_ev_num_), dev_, int_value(detail_scr_type_, 0));
            scr_ev_num_.remove_attribute("value");
            set_int(scr_ev_num_, 0);
            update_states();
        } else if (he == inp_ev_num_) {
            update_states();
        } else if (he == inp_val_chan_ || he == cont_val_chan_) {
            he.remove_attribute("value");
        }
    } else if (cmd == hl::BUTTON_CLICK) {
        if (he == enabled_ && target == enabled_) {
            // The index is negative when no command is selected, and then there is no option to
            // mark.
            const int n = index_of(selected_key());
            if (n >= 0)
                if (hl::element option =
                        popup_of(next_cmd_).find_first("option[value='" + std::to_string(n + 1) + "']"))
                    option.set_attribute("active", is_checked(enabled_) ? L"" : nullptr);
        } else if (he == timed_ || contains_element(days_, he)) {
            // A click on a day matters as much as one on the switch itself, because it changes how
            // many days are checked.
            update_timed_states(is_checked(timed_));
            return true;
        }
    }
    // Reached by unhandled events and by the branches above that do not return, such as a click on
    // the enabling switch.
    return list_editor::on_event(he, target, cmd, reason);
}

// Attaches the hints to the fields. The free function is called with its full name because this
// method has the same name and would hide it.
void commands_editor::set_titles()
{
    ::kit::set_titles({
        {enabled_, L"Предназначен для активации команды"},
        {pos_, L"Задает наименование канала. До 16 символов"},
        {event_arch_, L"Включает или отключает архивирование событий"},
        {delay_start_, L"Задает длительность задержки включения команды"},
        {next_cmd_, L"Задает следующую исполняемую команду"},
        {startup_run_, L"Определяет, будет ли выбранная команда запускаться при инициализации Контроллера"},
        {timed_,
         L"Определяет, имеет ли запуск выбранной стадии привязку\n\rк астроно\u00adми\u00adческому времени. Если "
         L"флаг установлен, то\n\rстановятся доступными поле «Время» и флаги «Пн»—«Вс»"},
        {start_, L"Задает длительность выбранной стадии.\n\r От 1 с до 23 ч 59 мин 59 с в\u00a0формате «чч:мм:сс»"},
        {cause_type_, L"Определяет событие, при возникновении которой\n\rбудет инициировано исполнение команды"},
        {cs_chan_, L"Канал, чьи события будут отслеживаться"},
        {chan_set_on_,
         L"Активирует выбранное событие у дискретного входного канала \n\r (для возможности "
         L"комбинирования его по ИЛИ с недостоверным значением)"},
        {break_, L"Задает выполнение команды при обрыве канала"},
        {event_type_, L"Тип операции"},
        {detail_inp_, L"Задает действие над каналом"},
        {inp_ev_num_, L"Задает канал для выбранного действия"},
        {out_ev_num_, L"Задает канал для выбранного действия"},
        {inp_lim_, L"Задает уставку для заданного канала"},
        {inp_val_source_,
         L"При установке значения определяет, как оно задается: константой или текущим значением "
         L"канала"},
        {lim_val_, L"Задает число для установки значения"},
        {inp_val_chan_, L"Задает канал, из которого будет браться значение"},
        {detail_out_type_, L"Задает действие над каналом"},
        {detail_scr_type_,
         L"Определяет, куда будет осуществляться переход в мнемосхемы,\n\r группы трендов или контур "
         L"регулирования"},
        {scr_ev_num_, L"Задает номер мнемосхемы или группы трендов,\n\r в которую будет осуществляться переход"},
        {detail_cycl_type_, L"Задает действие над стадией циклограммы"},
        {cycl_ev_num_, L"Задает стадию циклограммы для выбранного действия"},
        {detail_cont_type_, L"Задает действие над контуром регулирования"},
        {cont_mode_, L"Определяет устанавливаемый или запрещаемый режим"},
        {cont_loop_, L"Определяет, для какого контура производится действие"},
        {cont_coeff_, L"Определяет, какому коэффициенту устанавливается значение"},
        {cont_ev_num_, L"Задает устанавливаемый программный задатчик или функцию задания"},
        {cgroup_num_, L"Устанавливает активную группу коэффициентов"},
        {cont_val_source_,
         L"При установке значения задания, клапана или коэффициента определяет, \n\r как оно "
         L"задается: константой или текущим значением канала"},
        {cont_ev_value_, L"Задает число для установки значения задания, клапана или коэффициента"},
        {cont_val_chan_, L"Задает канал, из которого будет браться значение задания, клапана или коэффициента"},
    });
    for (hl::element d : days_)
        d.set_attribute("title", L"Задаёт дни недели запуска команды");
    // The order must follow the limit buttons of the page, whose positions are also the limit
    // numbers in the command: button 0 is the lower alarm limit and button 5 the upper alarm one.
    const wchar_t* limits[] = {L"нижнюю аварийную уставку",
                               L"нижнюю предупредительную  уставку",
                               L"нижнюю технологическую уставку",
                               L"верхнюю технологическую уставку",
                               L"верхнюю предупредительную уставку",
                               L"верхнюю аварийную уставку",
                               L"уставку по убыванию",
                               L"уставку по возрастанию"};
    // Bounded by both the buttons found and the names above, so a page with fewer buttons is
    // handled too.
    for (std::size_t i = 0; i < limit_buttons_.size() && i < std::size(limits); ++i)
        limit_buttons_[i].set_attribute(
            "title", (boost::wformat(L"Задает %s назначенного аналогового или расчетного канала,\n\r при срабатывании "
                                     L"или отключении которой запускается команда")
                      % limits[i])
                         .str());
}

} // namespace kit::family46
