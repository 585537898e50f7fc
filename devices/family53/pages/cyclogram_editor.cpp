/*
 * Edits a device's cyclogram: the page class handles the flags of the whole cyclogram, and the
 * stage editor it creates handles the stage picked in the list. Showing a stage copies it from the
 * device into a working copy and then into the controls; applying reads the controls back and
 * overwrites the device's stage. The panel has room for one parameter map at a time, so the maps
 * live in the working copy, and the visible one must be read back before another is shown.
 * Clearing and pasting change the panel, and the device follows when the item is applied.
 */
#include "family53/pages/cyclogram_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/enum_options.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/basechan_editor.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/regulators.hpp"
#include "family53/scaled_input.hpp"
#include "family53/modif.hpp"
#include "model/control_enums.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <cmath>
#include <stdexcept>

namespace kit::family53 {

namespace {

using stage = cyclogram::stage;
using points_map = stage::points_map;

// Column positions in a row of the map table, used as child indexes when rows are shown and read.
// They must follow the order of the cells in the markup.
enum map_cell { number_cell, action_cell, time_cell };

// A stage index of the list, or -1.
int stage_index(const hl::value& key)
{
    // A key that is not an integer becomes -1 and fails the range test like any other bad index,
    // so callers need to check just for a negative result. A key equal to cyclogram::count() is
    // already out of range.
    const int i = key.is_int() ? key.get(-1) : -1;
    return i >= 0 && i < int(cyclogram::count()) ? i : -1;
}

// Takes an option's value, not a channel number: the lists here are filled with an offset of 1 to
// leave 0 for "нет", so option 5 names channel 4.
std::wstring global_name(int value)
{
    return channel(value - 1).global_name();
}

void check(const hl::element& box, bool on)
{
    set_control_value(box, hl::value(on));
}

// The action of a cell's number, compared as a number; one the table does not hold is refused.
tagged_enum<cycle_point_definition> action_of(int number)
{
    // The search compares plain integers, so a number is not turned into the enum before it is
    // known to be in the table. The exception ends the reading of a stage; apply_item catches it
    // and shows it to the user.
    const auto all = cycle_point_definition::all();
    for (auto p = all.first; p != all.second; ++p)
        if (int(p->value) == number)
            return p->value;
    throw std::out_of_range(tagged_enum_traits<cycle_point_definition>::out_of_range_text());
}

} // namespace

// The page
// ---------------------------------------------------------------------------------------------

cyclogram_editor::cyclogram_editor(family_device& dev, const hl::element& root)
    : cyclogram_page(dynamic_cast<const ::device&>(dev), dev.cycle(), std::make_unique<stage_editor>(dev, root), root),
      dev_(dev),
      control_(flag(root, "control")),
      pause_(flag(root, "pause"))
{
    // The stage editor is already built at this point, since it is passed to the base class, and
    // it sets the tooltips of its own controls. The cast to ::device in the initialiser is to a
    // reference, so it throws std::bad_cast if the object is not one.
    set_titles({
        {enabled_flag(),
         L"Включает или отключает циклограмму.\n\rЕсли флаг снят, то становятся недоступны\n\rвсе "
         L"остальные настройки и признаки"},
        {control_,
         L"Разрешает или запрещает запускать или\n\rостанавливать стадии с передней панели\n\rКонтроллера. "
         L"Если флаг установлен, то\n\rстановится доступным флаг «Разрешить\n\rрежим ПАУЗА»"},
        {pause_,
         L"Разрешает или запрещает приостановку\n\rработы циклограммы в рабочем режиме\n\rКонтроллера. "
         L"Установлен, снят"},
    });
    control_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

cyclogram_editor::~cyclogram_editor()
{
    // The control was given a pointer to this object, and it can outlive the editor, so the
    // handler has to come off before the object is gone.
    control_.detach_event_handler(this);
}

void cyclogram_editor::do_show_flags(const cyclogram& c)
{
    check(control_, c.can_control());
    check(pause_, c.can_pause());
    // A box controller has no front panel to run stages from.
    const bool box = dev_.profile().pages.box_pages && dev_.mod().box();
    // Hidden by visibility rather than display, so the two boxes keep their place in the layout.
    // Both branches are written each time because the modification can change between calls and
    // the boxes must then come back.
    for (const hl::element& e : {control_, pause_})
        hl::element(e).set_style_attribute("visibility", box ? L"hidden" : L"visible");
}

void cyclogram_editor::do_read_flags(cyclogram& c) const
{
    c.set_control(is_checked(control_));
    c.set_pause(is_checked(pause_));
}

// The pause box depends on two things: the cyclogram being enabled and the control box being
// ticked. Its own tick is not touched when it is greyed, so do_read_flags still returns it.
void cyclogram_editor::do_enable_flags(bool enabled)
{
    enable(control_, enabled);
    enable(pause_, enabled && is_checked(control_));
}

// Compares the three flags and then the stages. A new setting of the cyclogram that lies outside
// the stages has to be added here as well, or a change to it goes unnoticed.
bool cyclogram_editor::do_differs(const cyclogram& shown, const cyclogram& model) const
{
    return shown.is_enabled() != model.is_enabled() || shown.can_control() != model.can_control()
           || shown.can_pause() != model.can_pause() || !cyclogram::stages_equal(shown, model);
}

// The stage panel
// ---------------------------------------------------------------------------------------------

stage_editor::stage_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"), dev_(dev), root_(root), unit_(root, enabled_title)
{
    // Fields are looked up inside the .editor block, not the whole panel, so equal names elsewhere
    // on the page are not picked up.
    const hl::element panel = panel_.find_first(".editor");
    const auto field = [&panel](const char* name) { return panel.find_first("[name='" + std::string(name) + "']"); };
    unit_enabled_ = panel.find_first("[name='unit'] [name='enabled']");
    arch_ = field("arch");
    timed_ = field("timed");
    start_ = field("start");
    durable_ = field("durable");
    length_ = field("length");
    next_ = field("next");
    jumps_ = field("jumps");
    map_num_ = field("map_num");
    map_chan_ = field("map_chan");
    map_func_ = field("map_func");
    // Profiles without map modes leave these four handles empty and lose the matching lines of the
    // markup. The rest of the class tests map_mode_, map_target_ or map_set_target_ to learn which
    // of the two forms it works with.
    if (dev_.profile().map_modes) {
        map_mode_ = field("map_mode");
        map_set_target_ = field("map_set_target");
        map_target_ = field("map_target");
        map_target_value_ = field("map_target_value");
        set_enum_options(reg_mode_definition::all(), map_mode_);
        attach_input_behavior(map_target_);
    } else {
        for (hl::element line : panel.find_all(".map-mode"))
            line.destroy();
    }
    map_ = field("map");
    param_clear_ = field("param_clear");
    stage_clear_ = field("stage_clear");
    // The order of the day boxes in the markup matters: box k is shown from and read into bit k of
    // the stage's days.
    week_days_ = panel.find_all("[name='week_days'] button[type='checkbox']");
    stage_list_ = panel.find_first("menu.popup[name='stage_list']");
    chan_list_ = panel.find_first("menu.popup[name='chan_list']");

    attach_input_behavior(jumps_);
    attach_input_behavior(map_);
    // The row counts come from the model's limits, so row r of a table stands for entry r of the
    // stage's jumps or of a map's points.
    make_numbered_rows(jumps_, stage::MAX_JUMPS);
    fill_param_numbers(map_num_, points_map::MAX_POINTS);
    make_numbered_rows(map_, points_map::MAX_POINTS);

    fill_stage_nav(nav_, dev_.cycle());
    fill_action_menus<cycle_point_definition>(panel);
    set_titles();
    // Attached last, when the handles are resolved and the tables are built.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

stage_editor::~stage_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The constructor and the destructor both walk this list, so a control added here is attached and
// detached together. The last three handles are empty in profiles without map modes.
std::vector<hl::element> stage_editor::listened() const
{
    return {unit_enabled_, map_num_,     map_chan_,       map_func_,   durable_, timed_,
            stage_clear_,  param_clear_, map_set_target_, map_target_, map_mode_};
}

void stage_editor::set_titles()
{
    kit::set_titles({
        {pos_, L"Задает наименование выбранной стадии"},
        {arch_, L"Включает или отключает архивирование\n\rмоментов запуска выбранной стадии"},
        {durable_,
         L"Определяет, имеет ли выбранная стадия\n\rконкретную длину. Если флаг установлен,\n\rто становятся "
         L"доступными поля «Длительность» \n\rи «Следующая стадия»"},
        {timed_,
         L"Определяет, имеет ли запуск выбранной стадии привязку\n\rк астрономическому времени. Если флаг "
         L"установлен, то\n\rстановятся доступными поле «Время» и флаги «Пн»—«Вс»"},
        {length_,
         L"Определяет, имеет ли выбранная стадия\n\rконкретную длину. Если флаг установлен,\n\rто становятся "
         L"доступными поля «Длительность»\n\rи «Следующая стадия». Установлен, снят"},
        {next_, L"Задает следующую исполняемую стадию.\n\rСтадия ОЖ, Стадия 1, …, Стадия\u00A012"},
        {start_, L"Задает длительность выбранной стадии.\n\r От 1 с до 23 ч 59 мин 59 с в\u00A0формате «чч:мм:сс»"},
        {jumps_, L"Отображает номер перехода"},
        {stage_clear_, L"Присваивает всем настройкам\n\rстадии значения по умолчанию"},
        {param_clear_, L"Сбрасывает все настройки у\n\rвыбранного параметра"},
        {map_,
         L"Задает действия над параметром в точках,\n\rзаданных полем «Время». Для выходных каналов:\n\r«Ничего "
         L"не делать», «Установить в 0»,\n\r«Установить в 1», «Инвертировать». Для входных,\n\rрасчетных и "
         L"внешних каналов: «Ничего не\n\rделать», «Исключить из блокировок», «Исключить из\n\rвсех "
         L"выходов», «Включить в логику». Для\n\rконтуров регулирования: «Ничего не делать», "
         L"«Установить\n\rгруппу 1», «Установить группу 2»"},
        {stage_list_, L"Сбрасывает все настройки у выбранного параметра"},
        {map_num_, L"Задает номер параметра, задействованного на\n\rвыбранной стадии циклограммы. От 1 до 12"},
        {map_chan_,
         L"Задает номер канала или контура, соответствующий\n\rвыбранному параметру. Если выбран "
         L"контур\n\rрегулирования, то становится доступным поле «Функция».\n\r Нет или номера входных, "
         L"расчетных, внешних,\n\rвыходных каналов или контуров регулирования"},
        {map_func_,
         L"Задает канал-источник программного задания,\n\rсоответствующий выбранному контуру.Если "
         L"выбрано\n\rзначение «Нет», то при запуске данной\n\r стадии режим контура, выбранного в поле "
         L"«Канал»,\n\rне изменится. Нет или номера аналоговых\n\rвходных, расчетных или внешних каналов "
         L"типа «Аналоговый» "},
    });
    for (hl::element day : week_days_)
        day.set_attribute("title", L" Задают дни недели запуска выбранной стадии.\n\rУстановлены, сняты");
}

// Index of the stage selected in the list, or -1 when the selection is not a stage.
int stage_editor::current_index() const
{
    return stage_index(current_key());
}

// Sorts an option's value by what can be done to the channel. Physical, calculated and external
// channels count as inputs, then come outputs and regulators; 0, negative values and channels of
// other sorts give none. The result decides which action menu the map offers and which fields are
// enabled.
action_kind stage_editor::kind_of(int value) const
{
    const channel ch(value - 1);
    const code_map& codes = channel::codes();
    if (value <= 0)
        return action_kind::none;
    if (ch.inp(dev_) || codes.calcs.has(ch.number()) || codes.ext_chans.has(ch.number()))
        return action_kind::input;
    if (ch.out(dev_))
        return action_kind::output;
    if (ch.reg(dev_))
        return action_kind::loop;
    return action_kind::none;
}

// Refreshes the stage menus from the device's cyclogram, with the number and the enabled state of
// the stage on the panel passed separately, because the latter may not be applied yet. Ticking the
// stage's box calls it with rebuild false; fill_list passes true.
void stage_editor::update_stage_menus(bool rebuild)
{
    show_stage_menus(
        {options_of(next_), stage_list_}, dev_.cycle(), [](const stage& s) { return s.full_name(); }, working_.num(),
        unit_.is_enabled(), rebuild);
}

// Rebuilds every list that depends on the device's channels, so a stage is shown against the
// current configuration. The lists are emptied first, which is why show_stage calls this before it
// selects anything in them. An offset of 1 is used throughout: 0 stays the empty choice, and
// channel 4 gets value 5. kind_of and global_name subtract the same 1.
void stage_editor::fill_list()
{
    update_stage_menus(true);

    hl::element(chan_list_).clear();
    append_none_option(chan_list_);
    add_output_options(chan_list_, dev_, 1, false);

    hl::element chans = options_of(map_chan_);
    chans.clear();
    append_none_option(chans);
    add_input_options(chans, dev_, 1, false);
    add_calc_options(chans, dev_, 1, false);
    add_output_options(chans, dev_, 1, false);
    add_extern_options(chans, dev_, 1, false);
    // A map with a regulator's mode drives any regulator; without, only one on the cyclogram.
    if (dev_.profile().map_modes)
        add_regulator_options(chans, dev_, 1, true, nullptr);
    else
        add_regulator_options(chans, dev_, 1, true,
                              [](const regulator& r) { return r.task().value() == regulator_task_definition::cycle; });

    // The source of a programmed task has to be an analog value, so discrete inputs and non-analog
    // external channels are filtered out, and outputs and regulators are not added.
    hl::element funcs = options_of(map_func_);
    funcs.clear();
    append_none_option(funcs);
    add_input_options(funcs, dev_, 1, false, [](const input& in) { return !is_dsc_input(in); });
    add_calc_options(funcs, dev_, 1, false);
    add_extern_options(funcs, dev_, 1, false, is_analog_extern);
}

void stage_editor::enable_fields(bool on)
{
    enable(start_, on);
    for (const hl::element& day : week_days_)
        enable(day, on);
}

void stage_editor::enable_duration(bool on)
{
    enable(length_, on);
    enable(next_, on);
}

// Loads a stage into the working copy and the controls. The order matters: the working copy comes
// first because the menus use its number and enabled state, and the lists are filled before a
// value is selected in them. Stage 0 has its duration, timing and day fields locked, whatever its
// flags say.
void stage_editor::show_stage(const stage& s)
{
    const bool first = s.num() == 0;
    show_working_stage(unit_, working_, s, unit_enabled_);
    fill_list();
    set_control_value(pos_, hl::value(s.pos()));
    check(arch_, s.is_arch());
    enable_duration(!first && !s.is_infinite());
    enable_fields(!first && s.is_timed());
    // The first stage's boxes are locked: they show what the stage holds and give it back.
    check(durable_, !s.is_infinite());
    enable(durable_, !first);
    show_time(length_, s.length());
    set_control_value(next_, hl::value(int(s.next())));
    check(timed_, s.is_timed());
    enable(timed_, !first);
    show_time(start_, s.start());
    for (std::size_t k = 0; k < week_days_.size(); ++k)
        check(week_days_[k], s.days().test(k));
    show_jumps(jumps_, s.jumps(), global_name);
    // Parameter 0 is opened without reading the table back, since the rows still show the previous
    // stage and would end up in the new working copy. With shown_chan_ at 0, its kind is none, so
    // the old stage's channel plays no part in deciding whether actions are reset.
    shown_map_ = 0;
    shown_chan_ = 0;
    set_control_value(map_num_, hl::value(0));
    show_map_at(0);
}

// Builds a stage from the controls, starting from the working copy so that what has no control
// here is carried over. It is not a pure read: the visible map is first stored in the working
// copy, which holds the other maps. It can throw on an action number the table lacks.
cyclogram::stage stage_editor::read_stage()
{
    read_map(shown_map_);
    stage s = working_;
    s.set_num(working_.num());
    s.set_enabled(unit_.is_enabled());
    s.set_pos(field_text(pos_));
    s.set_arch(is_checked(arch_));
    s.set_infinite(!is_checked(durable_));
    s.set_length(read_time(length_));
    // A list without a choice keeps the stage's own.
    if (const int next = int_value(next_, -1); next >= 0)
        s.set_next(unsigned(next));
    s.set_timed(is_checked(timed_));
    s.set_start(read_time(start_));
    std::bitset<7> days;
    // The loop is bounded by both sizes, because bitset::set throws for a position past its seven
    // bits.
    for (std::size_t k = 0; k < week_days_.size() && k < days.size(); ++k)
        days.set(k, is_checked(week_days_[k]));
    s.set_days(days);
    read_jumps(jumps_, s.jumps());
    return s;
}

void stage_editor::show_map_at(int i)
{
    if (i >= 0 && i < int(stage::MAX_MAP_PARAMS))
        show_map(working_.maps()[unsigned(i)]);
}

void stage_editor::show_map(const points_map& m)
{
    // The mode and the target go into their controls before the channel is set, because
    // set_map_channel ends in update_map_fields, which reads both. The target is rounded to two
    // decimals, halves up: 12.346 becomes 1234.6 + 0.5, is floored to 1235 and shown as 12.35.
    if (map_mode_) {
        set_control_value(map_mode_, hl::value(int(m.mode().value())));
        set_checked(map_set_target_, m.has_target());
        show_real(map_target_, float(std::floor(float(m.target()) * 100.f + 0.5f) / 100.f));
    }
    // set_map_channel still sees the previous channel in shown_chan_ and may clear the action
    // column, so shown_chan_ is updated after it and the points are filled in later still. Filling
    // them earlier could lose the map's actions.
    set_map_channel(int(m.chan()));
    shown_chan_ = int(m.chan());
    set_select_value(map_func_, int(m.func()), global_name(int(m.func())));
    const auto rows = data_rows(map_);
    menus lookup;
    for (std::size_t r = 0; r < rows.size() && r < points_map::MAX_POINTS; ++r) {
        const points_map::point& p = m[unsigned(r)];
        // A code the channel's menu lacks (a controller's) stays as its number until the user picks one.
        const int code = int(p.type.value());
        set_menu_value(rows[r].child(action_cell), hl::value(code), std::to_wstring(code), lookup);
        show_time(rows[r].child(time_cell), p.time);
    }
    mark_maps();
}

// Stores the visible table in map i of the working copy. An index outside the maps is ignored,
// which covers the -1 that shown_map_ takes when the number list has no choice.
void stage_editor::read_map(int i)
{
    if (i < 0 || i >= int(stage::MAX_MAP_PARAMS))
        return;
    points_map& m = working_.maps()[unsigned(i)];
    // Taken before the channel is overwritten, to tell a map that stayed on its channel from one
    // that was moved. A map moved from a regulator to an input loses its mode and target below;
    // one that was on that input all along keeps what it held.
    const unsigned held_chan = m.chan();
    // A select holding no number keeps the parameter's own.
    if (const int chan = get_int_value(map_chan_); chan >= 0)
        m.set_chan(unsigned(chan));
    if (const int func = get_int_value(map_func_); func >= 0)
        m.set_func(unsigned(func));
    // Off a regulator the mode and the target are greyed: a map left on its channel keeps them.
    const bool greyed_kept = kind_of(int(m.chan())) != action_kind::loop && m.chan() == held_chan;
    if (map_mode_ && !greyed_kept) {
        // Only a regulator's map keeps a mode and a target.
        const bool loop = kind_of(int(m.chan())) == action_kind::loop;
        const int mode = int_value(map_mode_, 0);
        m.set_mode(reg_mode(loop && mode >= 0 && mode <= int(reg_mode_definition::casc_prog)
                                ? reg_mode_definition::value_type(mode)
                                : reg_mode_definition::none));
        m.set_has_target(loop && is_checked(map_set_target_));
        m.set_target(loop ? read_real(map_target_) : 0.f);
        // The record holds a function only where the mode takes one: elsewhere the map has none.
        if (!m.takes_func(&dev_))
            m.set_func(0);
    }
    const auto rows = data_rows(map_);
    for (std::size_t r = 0; r < rows.size() && r < points_map::MAX_POINTS; ++r) {
        // A cell without an integer value is read as action number 0. Any other number has to be
        // in the action table, or action_of throws and the remaining rows are not read.
        const hl::value type = get_value_attr(rows[r].child(action_cell));
        m[unsigned(r)].type = action_of(type.is_int() ? type.get(0) : 0);
        m[unsigned(r)].time = read_time(rows[r].child(time_cell));
    }
}

// Selects a channel by its option value and adapts the table to its kind. The caller must update
// shown_chan_ afterwards, not before, because the old kind is compared with the new one to decide
// whether the chosen actions still apply. Where map modes exist, update_map_fields then has the
// final say on the function field, so it must stay the last call.
void stage_editor::set_map_channel(int value)
{
    set_select_value(map_chan_, value, global_name(value));
    const action_kind kind = kind_of(value);
    set_action_menus(map_, kind);
    if (resets_actions(kind_of(shown_chan_), kind))
        clear_actions(map_);
    enable(map_func_, kind == action_kind::loop);
    enable(map_, kind != action_kind::none);
    update_map_fields(value);
}

// Decides which regulator fields are open for the current mode and shows the target in the units
// of the scale. It runs after a change of channel, mode, target or target box, and leaves the
// stored map alone. Off a regulator, r is null and all of these fields are greyed.
void stage_editor::update_map_fields(int value)
{
    if (!map_mode_)
        return;
    using M = reg_mode_definition;
    const regulator* r = kind_of(value) == action_kind::loop ? channel(value - 1).reg(dev_) : nullptr;
    int m = int_value(map_mode_, 0);
    if (m < int(M::none) || m > int(M::casc_prog))
        m = M::none;
    bool func = false, box = false;
    std::wstring text;
    if (r) {
        const bool casc = r->is_casc(), cycle = r->task().value() == regulator_task_definition::cycle;
        // The casc_prog mode can be chosen just for a cascade or a regulator whose task comes from
        // the cyclogram.
        enable_option(map_mode_, false, M::casc_prog, casc || cycle);
        // The function and the target exclude each other. In casc_prog mode a plain regulator on
        // the cyclogram takes a source channel, while a cascade takes a target; the hand and
        // automatic modes take a target.
        func = cycle && !casc && m == M::casc_prog;
        box = m == M::hand || m == M::automatic || (m == M::casc_prog && casc);
        if (m == M::automatic || m == M::casc_prog) {
            // The scale of the scaled input the regulator measures, or the next one for a cascade.
            float bottom = 0.f, top = 100.f;
            const regulator_list& regs = dev_.regs();
            const unsigned n = r->num() + (m == M::casc_prog ? 1 : 0);
            // The index is checked because the next regulator may lie past the end of the list. A
            // channel of 0 means none, and other values are one above the channel number, hence
            // the subtraction. If no scaled input is found the scale stays 0 to 100, and the text
            // repeats the percentage.
            if (n < regs.size() && regs[n].chan() != 0)
                if (const scaled_input* in = channel(int(regs[n].chan() - 1)).scaled(dev_)) {
                    bottom = in->sc().low();
                    top = in->sc().high();
                }
            const auto round5 = [](float v) { return float(std::floor(double(v) * 1e5 + 0.5) / 1e5); };
            const float t = round5(read_real(map_target_));
            bottom = round5(bottom);
            top = round5(top);
            // The target is a percentage of the scale. On a scale from 50 to 250 a target of 40
            // gives 40 * 200 / 100 + 50 = 130.
            const float shown = t * (top - bottom) / 100.f + bottom;
            text = (boost::wformat(L"(%.2f)") % shown).str();
        }
    }
    enable(map_func_, r && func);
    enable(map_set_target_, r && box);
    const bool target = r && box && is_checked(map_set_target_);
    enable(map_target_, target);
    map_target_value_.set_text(text);
    enable(map_target_value_, target);
    enable(map_mode_, r != nullptr);
}

void stage_editor::mark_maps()
{
    mark_stage_params(map_num_, working_, shown_map_, map_chan_);
}

// Shows an empty map once the user confirms. The working copy takes it over when the table is next
// read back.
void stage_editor::clear_map()
{
    if (confirm_param_reset(param_clear_))
        show_map(points_map());
}

void stage_editor::clear_stage()
{
    if (!confirm_stage_reset(stage_clear_))
        return;
    // The number is set before the stage is shown, because show_stage locks fields by it. Of the
    // default stages just stage 0 comes up enabled. The device keeps its stage until the item is
    // applied.
    stage s;
    const int i = current_index();
    s.set_num(unsigned(i < 0 ? 0 : i));
    s.set_enabled(i == 0);
    show_stage(s);
}

// Returns true for events dealt with here and passes the rest to the list editor. The click on the
// stage's enabled box refreshes the menus but returns false, so that others can still handle it.
bool stage_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == unit_enabled_) {
            update_stage_menus(false);
            return false;
        }
        if (target == durable_) {
            enable_duration(is_checked(durable_));
            return true;
        }
        if (target == timed_) {
            enable_fields(is_checked(timed_));
            return true;
        }
        if (target == stage_clear_) {
            clear_stage();
            return true;
        }
        if (target == param_clear_) {
            clear_map();
            return true;
        }
        if (map_set_target_ && target == map_set_target_) {
            update_map_fields(shown_chan_);
            return true;
        }
    } else if (cmd == hl::EDIT_VALUE_CHANGED && map_target_ && target == map_target_) {
        update_map_fields(shown_chan_);
        return true;
    } else if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (target == map_num_) {
            // The table still shows the old parameter although the list already holds the new
            // number, so it is saved under shown_map_ before that index moves on.
            read_map(shown_map_);
            shown_map_ = int_value(map_num_, -1);
            show_map_at(shown_map_);
            return true;
        }
        if (target == map_chan_) {
            map_chan_.remove_attribute("value");
            const int value = int_value(map_chan_, -1);
            // shown_chan_ has to keep the old channel during this call, which compares the two
            // kinds.
            set_map_channel(value);
            shown_chan_ = value;
            mark_maps();
            return true;
        }
        if (target == map_func_) {
            map_func_.remove_attribute("value");
            return true;
        }
        if (target == map_mode_) {
            update_map_fields(shown_chan_);
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

bool stage_editor::has_item(const hl::value& key)
{
    return stage_index(key) >= 0;
}

// Writes the panel to the device. The stage is read in full before it is assigned, so a failed
// reading leaves the device's stage as it was; the error is shown and false returned. A key that
// is no stage has nothing to save and counts as success.
bool stage_editor::apply_item(const hl::value& key)
{
    const int i = stage_index(key);
    if (i < 0)
        return true;
    try {
        dev_.cycle()[unsigned(i)] = read_stage();
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

bool stage_editor::show_item(const hl::value& key)
{
    const int i = stage_index(key);
    if (i < 0) {
        // An item that is not a stage detaches the panel from any unit and is no failure.
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        show_stage(dev_.cycle()[unsigned(i)]);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

// Finds the list item for a record. The cast gives null for a source of another type, and the
// result is then an empty value, as it is for a stage number out of range.
hl::value stage_editor::record_key(const record& r)
{
    const auto* s = dynamic_cast<const stage*>(r.source());
    return s && s->num() < cyclogram::count() ? hl::value(int(s->num())) : hl::value();
}

// Turns a record's cause number into the control it concerns. Causes come in runs of twelve, one
// number per jump or parameter: 29 is 29 - 27 = 2, the channel of parameter 2, and 41 is that
// parameter's function. For a cause inside a map the matching parameter is opened first, so the
// returned control shows the right data. An unknown cause gives an empty element.
hl::element stage_editor::record_field(const record& r)
{
    const int c = r.cause();
    const auto parameter = [this](int i) {
        // Saves the table's edits to the parameter on view before the jump to another, in the same
        // order as a choice made in the number list.
        read_map(shown_map_);
        set_control_value(map_num_, hl::value(i));
        shown_map_ = i;
        show_map_at(i);
        set_map_channel(int(working_.maps()[unsigned(i)].chan()));
    };
    if (c == 1)
        return length_;
    if (c == 2)
        return next_;
    if (c >= 3 && c <= 14)
        return jump_cause_cell(jumps_, unsigned(c - 3));
    if (c >= 15 && c <= 26)
        return jump_stage_cell(jumps_, unsigned(c - 15));
    if (c >= 27 && c <= 38) {
        parameter(c - 27);
        return map_chan_;
    }
    if (c >= 39 && c <= 50) {
        parameter(c - 39);
        return map_func_;
    }
    if (map_target_ && c >= 51 && c <= 62) {
        parameter(c - 51);
        return map_target_;
    }
    if (c == stage::START_CAUSE)
        return start_;
    constexpr int points = int(points_map::MAX_POINTS);
    if (c >= stage::POINT_TIME_CAUSE && c < stage::POINT_TIME_CAUSE + int(stage::MAX_MAP_PARAMS) * points) {
        // Point causes run parameter by parameter, one per point: an offset of 2 * points + 1 is
        // parameter 2, row 1.
        const int at = c - stage::POINT_TIME_CAUSE;
        parameter(at / points);
        return grid_cell(data_rows(map_), std::size_t(at % points), time_cell);
    }
    return {};
}

// Compares the panel with the device's stage. Through read_stage this also stores the visible map
// in the working copy.
bool stage_editor::is_modified()
{
    const int i = current_index();
    return i >= 0 && !(read_stage() == dev_.cycle()[unsigned(i)]);
}

bool stage_editor::can_copy()
{
    return current_index() >= 0;
}

// Copies what the panel shows, including edits not yet applied, under the number of the stage on
// view.
std::unique_ptr<unit> stage_editor::copy()
{
    auto s = std::make_unique<stage>(read_stage());
    s->set_num(working_.num());
    return s;
}

bool stage_editor::can_paste(const unit& u)
{
    return dynamic_cast<const stage*>(&u) != nullptr;
}

void stage_editor::paste(const unit& u)
{
    const auto* src = dynamic_cast<const stage*>(&u);
    const int i = current_index();
    if (!src || i < 0)
        return;
    // The pasted stage takes the number of the selected place, set before showing because stage 0
    // is treated differently. It goes into the panel alone, and is_modified then compares it with
    // the device's stage.
    stage shown = *src;
    shown.set_num(unsigned(i));
    show_stage(shown);
}

} // namespace kit::family53
