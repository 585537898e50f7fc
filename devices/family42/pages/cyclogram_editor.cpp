/*
 * Puts a cyclogram's flags and stages on the page and reads them back. One of a stage's maps is on
 * screen at a time; the others wait in working_, and shown_map_ tells which one the controls hold.
 * show_stage loads working_ and the controls, select_map stores the visible map before it shows
 * another, and read_stage stores it again before copying working_. Channel values in the selects
 * are the channel number + 1, with 0 for none. Changes of channel, mode or target end in
 * update_channel, which greys out what the map cannot use.
 */
#include "family42/pages/cyclogram_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/enum_options.hpp"
#include "editors/grid_fields.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "family42/modif.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/profile.hpp"
#include "model/real.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace kit::family42 {

namespace {

using stage = cyclogram::stage;
using points_map = stage::points_map;
using mode = reg_mode_definition;

// Positions of the cells in a row of map_, passed to row.child(), so their order must match the
// columns of the page.
enum map_cell { number_cell, active_cell, step_cell, action_cell };

// A missing or non-integer value reads as 0, so store_map always gets a number for a point's
// action.
int int_attr(const hl::element& cell)
{
    const hl::value v = get_value_attr(cell);
    return v.is_int() ? v.get(0) : 0;
}

} // namespace

// The page
// ---------------------------------------------------------------------------------------------

cyclogram_editor::cyclogram_editor(::device& dev, const hl::element& root)
    : cyclogram_page(dev, model_of(dev).cycle(), std::make_unique<stage_editor>(model_of(dev), root), root),
      arch_(flag(root, "arch")),
      dev_(model_of(dev))
{
    // The pause flag belongs to plain stages alone.
    if (dev_.profile().plain_stages)
        pause_ = flag(root, "pause");
    else if (hl::element pause = flag(root, "pause"))
        pause.destroy();
}

void cyclogram_editor::do_show_flags(const cyclogram& c)
{
    set_checked(arch_, c.is_arch());
    if (pause_)
        set_checked(pause_, c.is_pause());
}

void cyclogram_editor::do_read_flags(cyclogram& c) const
{
    c.set_arch(is_checked(arch_));
    if (pause_)
        c.set_pause(is_checked(pause_));
}

void cyclogram_editor::do_enable_flags(bool enabled)
{
    enable(arch_, enabled);
    // Without a front panel there is no pause key.
    if (pause_)
        enable(pause_, enabled && !dev_.in_cabinet());
}

// The letter and the number must each reach the profile's minimum; they are compared separately.
bool cyclogram_editor::do_allowed() const
{
    const version& v = dev_.mod().ver();
    return !(v.letter < dev_.profile().cycle_letter) && !(v.number < dev_.profile().cycle_number);
}

// The stage panel
// ---------------------------------------------------------------------------------------------

stage_editor::stage_editor(device_model& dev, const hl::element& root)
    : item_list_editor(root, ".expl", false), dev_(dev), plain_(dev.profile().plain_stages)
{
    const hl::element panel = panel_.find_first(".editor");
    const auto field = [&panel](const char* name) { return panel.find_first("[name='" + std::string(name) + "']"); };
    unit_enabled_ = panel.find_first("[name='unit'] [name='enabled']");
    durable_ = field("durable");
    step_count_ = field("step_count");
    step_len_ = field("step_len");
    next_ = field("next");
    jumps_ = field("jumps");
    map_num_ = field("map_num");
    map_chan_ = field("map_chan");
    // Plain maps drive channels alone: the loops' rows go.
    if (plain_) {
        for (hl::element row : panel.find_all("[loops]"))
            row.destroy();
        if (hl::element label = field("chan_label"))
            label.set_text(L"Канал");
    } else {
        // These elements stay empty on a plain page, so every later use of them has to be guarded
        // by plain_ or by a loop check that fails there.
        map_func_ = field("map_func");
        map_mode_ = field("map_mode");
        map_set_target_ = field("map_set_target");
        map_target_ = field("map_target");
        map_target_value_ = field("map_target_value");
    }
    map_ = field("map");
    stage_clear_ = field("stage_clear");
    param_clear_ = field("param_clear");
    stage_list_ = panel.find_first("menu.popup[name='stage_list']");
    chan_list_ = panel.find_first("menu.popup[name='chan_list']");

    for (const hl::element& e : {step_count_, step_len_, jumps_})
        attach_input_behavior(e);
    if (!plain_)
        attach_input_behavior(map_target_);
    // The rows must exist before the loops below: point_rows() finds the step fields to prepare
    // and the active boxes that listened() reports.
    make_numbered_rows(jumps_, stage::MAX_JUMPS);
    make_numbered_rows(map_, points_map::MAX_POINTS);
    for (const hl::element& row : point_rows())
        attach_input_behavior(row.child(step_cell).find_first("[name='step']"));
    fill_param_numbers(map_num_, stage::MAX_MAP_PARAMS);
    if (!plain_)
        set_enum_options(mode::all(), map_mode_);

    fill_stage_nav(nav_, dev_.cycle());
    fill_action_menus<cycle_point_definition>(panel);
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

stage_editor::~stage_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The constructor attaches to this list and the destructor detaches from it, so both must see the
// same elements: the rows of map_ have to stay in place for the editor's lifetime.
std::vector<hl::element> stage_editor::listened() const
{
    std::vector<hl::element> out{durable_, unit_enabled_, jumps_, map_num_, map_chan_, stage_clear_, param_clear_};
    if (!plain_)
        out.insert(out.end(), {map_set_target_, map_target_, map_mode_, map_func_});
    for (const hl::element& row : point_rows())
        out.push_back(row.child(active_cell).find_first("[name='active']"));
    return out;
}

std::vector<hl::element> stage_editor::point_rows() const
{
    return data_rows(map_);
}

cyclogram::stage& stage_editor::item(unsigned i) const
{
    return dev_.cycle()[i];
}

std::wstring stage_editor::global_name(int value) const
{
    return channel(value - 1, dev_.profile().channels).global_name();
}

bool stage_editor::is_loop(int value) const
{
    return value > 0 && channel(value - 1, dev_.profile().channels).is_reg();
}

// Input and calculated channels both count as inputs. A channel that names nothing in the present
// configuration, such as an input of a module the device lacks, gives none, and update_points then
// greys its actions and steps.
action_kind stage_editor::kind_of(int value) const
{
    const channel ch(value - 1, dev_.profile().channels);
    if (value <= 0)
        return action_kind::none;
    if (ch.is_inp()) {
        // Input numbers run on across the modules. With 8 inputs a board, number 10 is module 1,
        // index 2.
        const unsigned per_board = unsigned(dev_.profile().channels.board_inputs);
        const unsigned module = unsigned(ch.number()) / per_board, index = unsigned(ch.number()) % per_board;
        return module < dev_.inps().size() && index < dev_.inps()[module].size() ? action_kind::input
                                                                                 : action_kind::none;
    }
    if (ch.is_calc())
        return action_kind::input;
    if (ch.out(dev_))
        return action_kind::output;
    if (is_loop(value))
        return action_kind::loop;
    return action_kind::none;
}

// The shown stage's number and the state of its unit box are passed along with the cyclogram,
// because the box may already differ from what the cyclogram holds.
void stage_editor::fill_stage_lists(bool rebuild)
{
    show_stage_menus(
        {options_of(next_), stage_list_}, dev_.cycle(), [](const stage& s) { return s.name(); }, working_.num(),
        unit_.is_enabled(), rebuild);
}

// Runs at each show_stage, so the lists are emptied before they are filled. The offset of 1 keeps
// 0 free for the none option. The popup chan_list_ offers outputs alone, while a map's channel may
// also be an input, a calculated channel or a regulator; a function can only be an analog input or
// a calculated channel.
void stage_editor::fill_list()
{
    fill_stage_lists(true);

    hl::element(chan_list_).clear();
    append_none_option(chan_list_);
    add_output_options(1, {}, chan_list_, dev_);

    hl::element chans = options_of(map_chan_);
    chans.clear();
    append_none_option(chans);
    add_input_options(chans, dev_, 1);
    add_calc_options(chans, dev_, 1);
    add_output_options(1, {}, chans, dev_);
    add_regulator_options(chans, dev_, 1);

    if (plain_)
        return;
    hl::element funcs = options_of(map_func_);
    funcs.clear();
    append_none_option(funcs);
    add_input_options(funcs, dev_, 1, is_analog_input);
    add_calc_options(funcs, dev_, 1);
}

// Stage 0 cannot be given a duration: its box is greyed, and so are the step fields and the next
// stage, whatever the box says.
void stage_editor::update_duration()
{
    const bool first = working_.num() == 0;
    enable(durable_, !first);
    const bool on = !first && is_checked(durable_);
    for (const hl::element& e : {step_count_, step_len_, next_})
        enable(e, on);
}

// The order matters: fill_list needs the number in working_, and the selects need their options
// before next_ and the maps are set. shown_map_ and shown_chan_ are reset before show_map, so that
// the previous stage's channel plays no part in the new one.
void stage_editor::show_stage(const stage& s)
{
    show_working_stage(unit_, working_, s, unit_enabled_);
    fill_list();
    set_checked(durable_, !s.is_infinite());
    set_int(step_count_, int(s.step_count()));
    set_int(step_len_, int(s.step_len()));
    set_int(next_, int(s.next()));
    show_jumps(jumps_, s.jumps(), [this](int value) { return global_name(value); });
    enable_jump_stages(jumps_);
    shown_map_ = 0;
    shown_chan_ = 0;
    set_int(map_num_, 0);
    show_map(working_.maps()[0]);
    update_duration();
}

// The visible map exists only in the controls until store_map puts it into working_, so that comes
// before the copy. This is why working_ is mutable.
cyclogram::stage stage_editor::read_stage() const
{
    store_map(shown_map_);
    stage s = working_;
    s.set_num(working_.num());
    s.set_enabled(unit_.is_enabled());
    s.set_infinite(!is_checked(durable_));
    s.set_step_count(read_uint(step_count_));
    s.set_step_len(read_uint(step_len_));
    s.set_next(read_uint(next_));
    stage::jumps_t jumps{};
    read_jumps(jumps_, jumps);
    s.set_jumps(jumps);
    return s;
}

// update_channel runs first because a change of channel kind may clear the actions, which are
// written further down.
void stage_editor::show_map(const points_map& m)
{
    update_channel(int(m.chan()));
    shown_chan_ = int(m.chan());
    if (!plain_) {
        set_int(map_mode_, int(m.mode().value()));
        set_checked(map_set_target_, m.has_target());
        set_select_value(map_func_, int(m.func()), global_name(int(m.func())));
        show_real(map_target_, round_to_step(float(m.target()), 0.001f));
        // The first call still saw the previous map's mode, target box and target. They decide
        // which fields are enabled and what the converted target reads, so the work is repeated
        // with this map's values.
        update_channel(shown_chan_);
    }
    const auto rows = point_rows();
    menus lookup;
    for (std::size_t r = 0; r < rows.size() && r < points_map::MAX_POINTS; ++r) {
        const points_map::point& p = m[unsigned(r)];
        set_menu_value(rows[r].child(action_cell), hl::value(int(p.type.value())), std::nullopt, lookup);
        set_int(rows[r].child(step_cell).find_first("[name='step']"), int(p.step));
        set_checked(rows[r].child(active_cell).find_first("[name='active']"), p.active);
    }
    // The active boxes have just been set, and the action and step of a row are enabled by its
    // box.
    update_points(shown_chan_);
    mark_maps();
}

// Builds the map from scratch, so a field that is not copied below keeps the default of a new map.
// An index out of range, as left by an empty parameter choice, stores nothing.
void stage_editor::store_map(int i) const
{
    if (i < 0 || i >= int(stage::MAX_MAP_PARAMS))
        return;
    points_map m;
    // The map keeps the layout of the profile's stages.
    m.set_plain(plain_);
    const int chan = get_int_value(map_chan_);
    m.set_chan(unsigned(std::max(0, chan)));
    // What the page greys out is none of the map's.
    const auto [func, set_target] = loop_fields(chan);
    if (func)
        m.set_func(unsigned(std::max(0, get_int_value(map_func_))));
    // The mode and target box of the held map survive only while its channel is unchanged; after a
    // switch to another channel that is no loop, the defaults stand.
    if (!plain_ && is_loop(chan)) {
        const bool target = set_target && is_checked(map_set_target_);
        if (target)
            m.set_target(read_real(map_target_));
        m.set_has_target(target);
        m.set_mode(read_enum<mode>(map_mode_));
    } else if (const points_map& held = working_.maps()[unsigned(i)]; !plain_ && m.chan() == held.chan()) {
        // Off a loop the mode and the target's box are greyed, and the record keeps them as held.
        m.set_mode(held.mode());
        m.set_has_target(held.has_target());
    }
    const auto rows = point_rows();
    for (std::size_t r = 0; r < rows.size() && r < points_map::MAX_POINTS; ++r) {
        points_map::point& p = m[unsigned(r)];
        p.type = enum_of<cycle_point_definition>(unsigned(int_attr(rows[r].child(action_cell))));
        const hl::element step = rows[r].child(step_cell).find_first("[name='step']");
        // The step keeps its low eight bits: 255 stays 255, while 300 would become 44.
        p.step = unsigned(read_whole(step)) & 0xFFu;
        p.active = is_checked(rows[r].child(active_cell).find_first("[name='active']"));
    }
    working_.maps()[unsigned(i)] = m;
}

// shown_map_ must still be the old index when store_map runs, or the controls would overwrite the
// map about to be shown. With an index out of range the controls stay as they are, and nothing is
// stored from them until a valid map is selected.
void stage_editor::select_map(int i)
{
    store_map(shown_map_);
    shown_map_ = i;
    if (i >= 0 && i < int(stage::MAX_MAP_PARAMS))
        show_map(working_.maps()[unsigned(i)]);
}

// Returns whether the function and then the target box apply. The mode comes from the select, so a
// choice not yet stored counts. In the mode casc_prog, a simple loop with the cycle task gives
// {true, false} and a cascade loop {false, true}; hand and automatic give {false, true} for any
// loop.
std::pair<bool, bool> stage_editor::loop_fields(int value) const
{
    if (plain_ || kind_of(value) != action_kind::loop)
        return {false, false};
    const regulator& loop = dev_.regs()[channel(value - 1, dev_.profile().channels).index()];
    const int schema = int(loop.schema().value()), task = int(loop.task().value());
    const int m = int_value(map_mode_, 0);
    const bool func =
        schema == schema_type_definition::simple && task == regulator_task_definition::cycle && m == mode::casc_prog;
    const bool set_target =
        m == mode::hand || m == mode::automatic || (m == mode::casc_prog && schema == schema_type_definition::cascad);
    return {func, set_target};
}

// Compares the new channel's kind with that of shown_chan_ to decide whether the chosen actions
// still make sense. A caller switching channels must therefore change shown_chan_ after this call,
// not before.
void stage_editor::update_channel(int value)
{
    set_select_value(map_chan_, value, global_name(value));
    const action_kind kind = kind_of(value);
    if (resets_actions(kind_of(shown_chan_), kind))
        clear_actions(map_);
    if (plain_) {
        set_action_menus(map_, kind);
        update_points(value);
        return;
    }
    const auto [func, set_target] = loop_fields(value);
    std::wstring in_units;
    if (kind == action_kind::loop) {
        const regulator& loop = dev_.regs()[channel(value - 1, dev_.profile().channels).index()];
        const int schema = int(loop.schema().value()), task = int(loop.task().value());
        const int m = int_value(map_mode_, 0);
        const bool casc_prog = schema == schema_type_definition::cascad || task == regulator_task_definition::cycle
                               || task == regulator_task_definition::function;
        enable_option(map_mode_, false, mode::casc_prog, casc_prog);
        // The target is a percentage of the loop's scale and is also shown in units. On a scale of
        // 50 to 150, a target of 40 gives 40 * 100 / 100 + 50, shown as (90.00). A negative target
        // counts as 0. In hand mode the text stays empty.
        if (m == mode::automatic || m == mode::casc_prog) {
            const scale s = loop.chan_scale(enum_of<mode>(unsigned(m)), dev_);
            const double lo = round_to_step(float(s.low()), 0.00001f);
            const double hi = round_to_step(float(s.high()), 0.00001f);
            const double t = round_to_step(std::max(0.f, read_real(map_target_)), 0.00001f);
            in_units = platform::sys::utf8_to_wide((boost::format("(%.2f)") % (t * (hi - lo) / 100 + lo)).str());
        }
    }
    enable(map_func_, func);
    enable(map_set_target_, set_target);
    enable(map_mode_, kind == action_kind::loop);
    // The target needs both a mode that takes one and a ticked box, the same condition under which
    // store_map saves it.
    const bool target = set_target && is_checked(map_set_target_);
    enable(map_target_, target);
    hl::element(map_target_value_).set_text(in_units);
    enable(map_target_value_, target);
    set_action_menus(map_, kind);
    update_points(value);
}

void stage_editor::update_points(int value)
{
    const bool usable = kind_of(value) != action_kind::none;
    for (const hl::element& row : point_rows()) {
        const hl::element active = row.child(active_cell).find_first("[name='active']");
        // The box follows the value and not the kind, so a map whose channel no longer names
        // anything can still have its points switched off. The action and the step need a usable
        // channel and a ticked box.
        enable(active, value != 0);
        const bool on = usable && is_checked(active);
        enable(row.child(action_cell), on);
        enable(row.child(step_cell).find_first("[name='step']"), on);
    }
}

void stage_editor::mark_maps()
{
    mark_stage_params(map_num_, working_, shown_map_, map_chan_);
}

// Only the controls are emptied here; the map in working_ changes when store_map next runs.
void stage_editor::reset_map()
{
    if (confirm_param_reset(param_clear_))
        show_map(points_map());
}

// A reset stage 0 comes out enabled and infinite, any other stage disabled and finite. With no
// current item, index -1 is taken as 0.
void stage_editor::reset_stage()
{
    if (!confirm_stage_reset(stage_clear_))
        return;
    stage s;
    const int i = std::max(0, current_index());
    s.set_num(unsigned(i));
    s.set_infinite(i == 0);
    s.set_enabled(i == 0);
    show_stage(s);
}

bool stage_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == unit_enabled_) {
            // The names stay and only the stage menus are refreshed; returning false lets the
            // click go on to other handlers.
            fill_stage_lists(false);
            return false;
        }
        if (target == durable_) {
            update_duration();
            return true;
        }
        if (target == stage_clear_) {
            reset_stage();
            return true;
        }
        if (target == param_clear_) {
            reset_map();
            return true;
        }
        // Each point row has its own active box, so these are recognised by name and not by
        // element.
        if (target == map_set_target_ || target.get_attribute("name") == L"active")
            update_channel(shown_chan_);
    } else if (cmd == hl::BUTTON_STATE_CHANGED && he == jumps_) {
        enable_jump_stages(jumps_);
    } else if (cmd == hl::EDIT_VALUE_CHANGED && target == map_target_) {
        update_channel(shown_chan_);
    } else if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (target == map_num_) {
            // An empty choice gives -1, which select_map accepts without showing anything.
            select_map(int_value(map_num_, -1));
            return list_editor::on_event(he, target, cmd, reason);
        }
        if (target == map_chan_) {
            map_chan_.remove_attribute("value");
            const int value = int_value(map_chan_, -1);
            update_channel(value);
            shown_chan_ = value;
            mark_maps();
        } else if (target == map_mode_) {
            update_channel(shown_chan_);
        } else if (target == map_func_) {
            map_func_.remove_attribute("value");
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

// Causes are numbered in runs: 2 to 5 and 6 to 9 are the cause and stage of the four jumps, 10 to
// 14 and 15 to 19 the channel and target of the five maps. Cause 17 is the target of map 2. That
// map is brought on screen first, since its field may be showing another map's value. An unknown
// cause gives an empty element.
hl::element stage_editor::record_field(const record& r)
{
    const int c = r.cause();
    const auto parameter = [this](int i) {
        set_int(map_num_, i);
        select_map(i);
        update_channel(shown_chan_);
    };
    if (c == 1)
        return next_;
    if (c >= 2 && c <= 5)
        return jump_cause_cell(jumps_, unsigned(c - 2));
    if (c >= 6 && c <= 9)
        return jump_stage_cell(jumps_, unsigned(c - 6));
    if (c >= 10 && c <= 14) {
        parameter(c - 10);
        return map_chan_;
    }
    if (c >= 15 && c <= 19) {
        parameter(c - 15);
        return map_target_;
    }
    if (c == stage::STEP_COUNT_CAUSE)
        return step_count_;
    if (c == stage::STEP_LEN_CAUSE)
        return step_len_;
    return {};
}

} // namespace kit::family42
