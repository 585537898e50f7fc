/*
 * Carries a calculated channel between the device's list and the panel. On the way in, show_item
 * hands the model's channel to show_input, which keeps a copy in shown_, fills the controls of its
 * kind and shows that kind's block alone. On the way out, read_input starts from that copy and
 * overwrites it with what the current block holds. Applying, copying, the check for edits and a
 * kind switch all read through it, while a paste and a kind switch end in show_input. The model is
 * written in apply_item alone, so the change handlers work on controls and on the editor's own
 * state.
 */
#include "family53/pages/calcs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/calc_table_fields.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "model/real.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit::family53 {

namespace {

using calc_kind = tagged_enum<calc_type_definition>;

// Validation causes of the grid cells: a task point's value and time, a table point's X past the
// layout's table cause; of a coded task, a point's duration and its scale.
constexpr int task_value_cause = 13;
constexpr int task_time_cause = 416;
constexpr int coded_time_cause = 12;
constexpr int coded_scale_cause = 384;

// The default -1 makes a key without a number fail the range test. Past this check a key can be
// cast to unsigned and used as an index into the list.
bool is_key(const hl::value& key)
{
    return key.is_int() && key.get(-1) >= 0 && key.get(-1) < int(calc_inputs::count());
}

// The points read, with those past both the count read and the count shown as `shown` holds them:
// the page never showed them as points, and the record keeps them.
template <class Points>
Points kept_past_counts(Points read, const Points& shown, unsigned max)
{
    // With 3 points read and 5 shown, the copy starts at index 5, so indexes 3 and 4 stay as the
    // read left them. Starting at the smaller count would bring back points the user has just cut
    // off.
    for (unsigned k = std::max(read.size(), shown.size()); k < max; ++k)
        read[k] = shown[k];
    return read;
}

} // namespace

// dev_ is declared before base_ in the class and so is bound first, which base_ needs because its
// constructor takes dev_.
calcs_editor::calcs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      device_(dev),
      dev_(family_of(dev)),
      base_(dev_, root),
      scaled_(root.find_first("[name='formula_set']"), family_scale_titles()),
      task_(root.find_first(".editor"))
{
    const hl::element ed = root.find_first(".editor");
    const auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    type_ = in(ed, "type");
    formula_set_ = in(ed, "formula_set");
    task_set_ = in(ed, "task_set");
    table_set_ = in(ed, "table_set");
    table_points_ = in(ed, "table_points");
    if (dev_.profile().pages.calc_header_titles) {
        point_ = ed.find_first("#point");
        value_x_ = ed.find_first("#valueX");
        value_y_ = ed.find_first("#valueY");
    } else {
        for (const char* id : {"#point", "#valueX", "#valueY"})
            if (hl::element cell = table_points_.find_first(id))
                cell.remove_attribute("id");
    }
    init_ = in(formula_set_, "init");
    formula_ = in(formula_set_, "formula");
    formula_state_ = in(formula_set_, "formula_state");
    memory_state_ = in(formula_set_, "memory_state");
    if (!dev_.profile().pages.calc_memory_line && memory_state_) {
        memory_state_.destroy();
        // The handle is emptied along with the node, so update_formula_status passes on an empty
        // element and not one taken out of the page.
        memory_state_ = hl::element();
    }
    low_ = in(formula_set_, "low");
    high_ = in(formula_set_, "high");
    task_low_ = in(task_set_, "task_low");
    task_high_ = in(task_set_, "task_high");
    task_init_ = in(task_set_, "task_init");
    xmin_ = in(table_set_, "xmin");
    xmax_ = in(table_set_, "xmax");
    tbl_out_ = in(table_set_, "tbl_out");
    tbl_out_val_ = in(table_set_, "tbl_out_val");
    table_points_cnt_ = in(table_set_, "table_points_cnt");
    // The options have to be in the list before the task option can be looked up and removed from
    // it below.
    set_enum_options(calc_type_definition::all(), type_);
    // The two-kind record holds a formula or a table only.
    if (dev_.profile().calc_two_types)
        if (hl::element task =
                type_.find_first("option[value='" + std::to_string(int(calc_type_definition::task)) + "']"))
            task.destroy();
    // The point counts' fields are also told when left.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_FOCUS);
    set_titles();
    // All rows are made once, up to the largest table; show_table_rows later picks how many of
    // them are shown. They must exist before the loop below gives the third cell of each, the only
    // one that is edited, its input behavior.
    append_rows_impl(table_points_, "<tr><th>1</th><td/><td .input-real .scale/></tr>", int(calc_table::MAX_POINTS));
    for (const hl::element& e : {low_, high_, init_, task_low_, task_high_, task_init_, xmin_, xmax_, tbl_out_val_})
        attach_input_behavior(e);
    for (const hl::element& row : data_rows(table_points_))
        attach_input_behavior(row.child(2));
}

// The elements hold a plain pointer to this object, so they have to let go of it before it is
// gone. listened() builds its list anew here, which works as long as the handles it reads are
// still those the constructor attached to.
calcs_editor::~calcs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// The start and stop lists can be missing from the task block, hence the test. A control that
// on_event or on_focus has to hear from belongs in this list.
std::vector<hl::element> calcs_editor::listened() const
{
    std::vector<hl::element> v{type_, task_.count, table_points_cnt_, formula_, xmin_, xmax_, tbl_out_, low_};
    for (const hl::element& cell : task_.scale_cells())
        v.push_back(cell);
    for (const hl::element& list : {task_.start, task_.stop})
        if (list)
            v.push_back(list);
    return v;
}

// Null means that the key names no channel, and the callers take it as nothing to do. The pointer
// leads into the device's own list, so writing through it changes the model.
calc_input* calcs_editor::model_calc(const hl::value& key) const
{
    return is_key(key) ? &dev_.calcs()[unsigned(key.get(0))] : nullptr;
}

void calcs_editor::show_input(const calc_input& c)
{
    shown_ = c;
    base_.show(&c);
    // kind_ follows the channel and not the type list. The list changes as soon as the user picks
    // an entry, while read_input must still know which block holds the data.
    kind_ = c.type();
    set_control_value(type_, hl::value(int(kind_.value())));
    // Only the controls of this kind are filled. Those of the other blocks keep older contents,
    // which read_input does not look at.
    switch (kind_.value()) {
    case calc_type_definition::fml:
        scaled_.show_values(scale_values_of(c));
        set_control_value(formula_, hl::value(c.formula().text()));
        show_real(init_, c.init_value());
        // The status is worked out from the text in the field, so the field is set first.
        update_formula_status();
        break;
    case calc_type_definition::task:
        show_scale(task_low_, task_high_, c.sc());
        show_real(task_init_, c.init_value());
        task_.show(c.task());
        break;
    case calc_type_definition::tbl:
        // The limits go in before the table, because show_table_rows reads them back from the
        // fields to work out the X column.
        show_scale(xmin_, xmax_, c.sc());
        show_real(tbl_out_val_, c.init_value());
        set_radio_value(tbl_out_, hl::value(c.table().out_break()));
        show_table(c.table());
        break;
    }
    show_block(formula_set_, kind_ == calc_type_definition::fml);
    show_block(task_set_, kind_ == calc_type_definition::task);
    show_block(table_set_, kind_ == calc_type_definition::tbl);
    update_states();
}

// Throws when a field does not read, so a caller that must go on catches it, as apply_item and
// is_modified do.
calc_input calcs_editor::read_input() const
{
    calc_input r = shown_;
    base_.apply(r);
    // The number is set after base_.apply, so the current key has the last word on it. Without a
    // valid key the channel gets INVALID_NUM. The qualified call picks the set_num of unit itself.
    r.unit::set_num(is_key(current_key()) ? unsigned(current_key().get(0)) : unit::INVALID_NUM);
    r.set_type(kind_);
    switch (kind_.value()) {
    case calc_type_definition::fml:
        apply_scale_values(scaled_.read_values(), r);
        r.set_formula(calc_formula(field_text(formula_)));
        r.set_init_value(read_real(init_));
        break;
    case calc_type_definition::task:
        r.set_sc(scale(read_real(task_low_), read_real(task_high_)));
        r.set_init_value(read_real(task_init_));
        r.set_task(kept_past_counts(task_.read(), shown_.task(), calc_task::MAX_POINTS));
        break;
    case calc_type_definition::tbl:
        r.set_sc(scale(read_real(xmin_), read_real(xmax_)));
        r.set_init_value(read_real(tbl_out_val_));
        r.set_table(kept_past_counts(read_table(), shown_.table(), calc_table::MAX_POINTS));
        break;
    }
    return r;
}

int task_traits::channel_value(const hl::element& e)
{
    return get_int_value(e);
}

// Menu values lie one above the channel number, as fill_input_menu passes offset 1: value 5 names
// channel 4. The two have to change together.
std::wstring task_traits::channel_name(int value)
{
    return channel(value - 1).global_name();
}

timestamp::time task_traits::time_of(const calc_task::point& p)
{
    return {int(p.hours), int(p.minutes), int(p.seconds)};
}

void task_traits::set_time(calc_task::point& p, const timestamp::time& t)
{
    p.hours = unsigned(t.hour);
    p.minutes = unsigned(t.minute);
    p.seconds = unsigned(t.second);
}

calc_table calcs_editor::read_table(bool with_hidden) const
{
    return read_calc_table<calc_table>(table_points_cnt_, table_points_, tbl_out_, with_hidden);
}

void calcs_editor::show_table(const calc_table& t)
{
    // A stored count out of range is shown as the nearest limit, so an empty table comes up with
    // MIN_POINTS rows.
    set_control_value(table_points_cnt_,
                      hl::value(int(std::clamp(t.size(), calc_table::MIN_POINTS, calc_table::MAX_POINTS))));
    show_table_rows(t);
}

// The rows alone: while the count is being typed, its field keeps what the user typed.
void calcs_editor::show_table_rows(const calc_table& t)
{
    const int size = int(std::clamp(t.size(), calc_table::MIN_POINTS, calc_table::MAX_POINTS));
    show_rows(table_points_, size);
    // X depends on the number of points, so it is taken from a copy resized to the count shown.
    // The Y values below come from t itself, which the resize does not touch, so rows past the
    // count are written with their own values too.
    calc_table spaced = t;
    spaced.resize(unsigned(size));
    const real low = read_real(xmin_), high = read_real(xmax_);
    const auto rows = data_rows(table_points_);
    for (unsigned r = 0; r < rows.size() && r < calc_table::MAX_POINTS; ++r) {
        grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
        wchar_t x[48];
        // The cast to float bounds the length: at most 39 digits before the point, which with the
        // sign, the point, one decimal and the end mark take 43 of the 48 places.
        std::swprintf(x, std::size(x), L"%6.1f", double(float(spaced.x(r, low, high))));
        grid_cell(rows, r, 1).set_text(x);
        show_real(grid_cell(rows, r, 2), t[r]);
    }
}

// Runs on each edit of the formula. The share of memory is based on the larger of two figures, the
// symbol count and the packed size: 40 symbols that pack into 55 count as 55.
void calcs_editor::update_formula_status()
{
    const calc_formula f(field_text(formula_));
    const firmware_version version = dev_.mod().ver();
    unsigned symbols = 0;
    const formula_status s = f.status(version, symbols, dev_.mod().box());
    hl::element(formula_state_).set_text(s.title());
    std::size_t used = symbols;
    try {
        used = std::max(used, f.pack(version).size());
    } catch (const std::exception&) {
        // A text that does not compile counts by its symbols alone.
    }
    show_formula_memory(memory_state_, used, calc_formula::MAX_SYMBOLS_COUNT);
}

// The value outside the domain can be edited only while the table is not set to a break there.
// This has to run again whenever tbl_out_ changes.
void calcs_editor::update_states()
{
    enable(tbl_out_val_, !is_break_checked(tbl_out_));
}

void calcs_editor::switch_kind()
{
    // The list already shows the new kind, but kind_ is still the old one, so this reads the block
    // the user was typing in.
    calc_input moved = read_input();
    const int v = int_value(type_, 0);
    // The range test relies on tbl being the highest kind; a number outside it falls back to a
    // formula.
    moved.set_type(calc_kind(v >= 0 && v <= int(calc_type_definition::tbl) ? calc_type_definition::value_type(v)
                                                                           : calc_type_definition::fml));
    // A kind the channel has held while shown comes back as typed; another starts afresh.
    if (!held_.take(unsigned(moved.type().value()))) {
        const calc_input fresh;
        // Through shown_, moved may still carry a part of the new kind that was stored in the
        // channel earlier. It is replaced with a fresh one, while the parts of the other kinds
        // stay.
        switch (moved.type().value()) {
        case calc_type_definition::fml: moved.set_formula(fresh.formula()); break;
        case calc_type_definition::task: moved.set_task(fresh.task()); break;
        case calc_type_definition::tbl: moved.set_table(fresh.table()); break;
        }
    }
    // Sets kind_ and shown_ to the new kind, so the next read_input takes the newly shown block.
    show_input(moved);
}

// Lists the inputs that act as discrete and, with no filter given, the outputs that
// add_output_options takes by default. The menu is cleared first because fill_list runs this again
// on every refill.
void calcs_editor::fill_input_menu(const hl::element& list)
{
    const hl::element popup = options_target(list);
    hl::element(popup).clear();
    append_none_option(popup);
    add_input_options(popup, dev_, 1, false, is_dsc_input);
    add_output_options(popup, dev_, 1, false);
}

void calcs_editor::show_report()
{
    show_unit_report(view_, device_, dev_.calcs());
}

void calcs_editor::fill_list()
{
    nav_.clear();
    for (unsigned n = 0; n < calc_inputs::count(); ++n) {
        const calc_input& c = dev_.calcs()[n];
        // The option's value is the zero-based index, the same number is_key checks and record_key
        // returns.
        append_option(nav_, c.name(), int(n), c.is_enabled(), false);
    }
    if (task_.start)
        fill_input_menu(task_.start);
    if (task_.stop)
        fill_input_menu(task_.stop);
}

bool calcs_editor::has_item(const hl::value& key)
{
    return is_key(key);
}

// A key without a channel counts as success, so it does not hold the caller up. False means that
// the panel did not read and the user has been told.
bool calcs_editor::apply_item(const hl::value& key)
{
    calc_input* m = model_calc(key);
    if (!m)
        return true;
    try {
        *m = read_input();
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

bool calcs_editor::show_item(const hl::value& key)
{
    const calc_input* m = model_calc(key);
    if (!m) {
        base_.show(nullptr);
        return true;
    }
    try {
        // held_ learns the channel and its stored kind before anything can be switched, so that
        // going to another kind and back finds this one as typed.
        held_.show(key.get(0), unsigned(m->type().value()));
        show_input(*m);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

// Applies the panel first, since the mark in the list follows the model. m points into the model,
// so is_enabled() below already gives the new state; when applying fails, the mark is left alone.
void calcs_editor::update_item_option(const hl::value& key)
{
    const calc_input* m = model_calc(key);
    if (!m || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
        option.set_attribute("active", m->is_enabled() ? L"" : nullptr);
}

// Records that come from something other than a calculated channel give an empty key.
hl::value calcs_editor::record_key(const record& r)
{
    if (const auto* c = dynamic_cast<const calc_input*>(r.source()))
        return hl::value(int(c->num()));
    return {};
}

// The first match wins: common fields, then the scale, then the single fields, the task's points
// and the table's X cells. A cause that none of them knows gives an empty element.
hl::element calcs_editor::record_field(const record& r)
{
    const int c = r.cause();
    if (hl::element e = base_.field_for(c))
        return e;
    if (hl::element e = scaled_.field_for(c))
        return e;
    switch (c) {
    case calc_formula::CAUSE: return formula_;
    case 8: return init_;
    case 9: return xmin_;
    case 10: return xmax_;
    case 11: return tbl_out_val_;
    default: break;
    }
    // Cause 12 depends on the layout: in a coded task it is the base for the points' durations, in
    // a plain one it is the start list, with the point values following from 13.
    if (task_.coded()) {
        // A point's value and time both lead to its duration.
        if (hl::element e = task_.time_for(c, coded_time_cause))
            return e;
        if (hl::element e = task_.scale_for(c, coded_scale_cause))
            return e;
    } else {
        if (c == 12)
            return task_.start;
        if (hl::element e = task_.cell_for(c, task_value_cause, task_time_cause))
            return e;
    }
    // Were calc_table_cause 100, the first X would be cause 101, and cause 103 would lead to row
    // index 2, the third point. The upper bound keeps the index within the rows made in the
    // constructor.
    const int table_x_cause = dev_.profile().calc_table_cause + 1;
    if (c >= table_x_cause && c < table_x_cause + int(calc_table::MAX_POINTS))
        return grid_cell(data_rows(table_points_), unsigned(c - table_x_cause), 1);
    return {};
}

// Compares the whole record with the model. A kind switch or a paste changes the panel but not the
// model, so it shows up here as an edit until it is applied.
bool calcs_editor::is_modified()
{
    const calc_input* m = model_calc(current_key());
    if (!m)
        return false;
    try {
        return !(read_input() == *m);
    } catch (const std::exception&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool calcs_editor::can_copy()
{
    return is_key(current_key());
}

// Copies the panel and not the model, so edits not yet applied go along. The caller owns the
// result.
std::unique_ptr<unit> calcs_editor::copy()
{
    return std::make_unique<calc_input>(read_input());
}

bool calcs_editor::can_paste(const unit& u)
{
    return dynamic_cast<const calc_input*>(&u) != nullptr;
}

void calcs_editor::paste(const unit& u)
{
    const auto* c = dynamic_cast<const calc_input*>(&u);
    if (!c || !is_key(current_key()))
        return;
    calc_input shown(*c);
    // The pasted channel takes the number of the current one. held_ is then restarted with the
    // pasted kind, so that kinds typed before the paste do not come back on a later switch.
    shown.unit::set_num(unsigned(current_key().get(0)));
    held_.reset(current_key().get(0), unsigned(shown.type().value()));
    show_input(shown);
}

// A point count left shows what its grid holds.
bool calcs_editor::on_focus(hl::element he, hl::element target, unsigned cmd)
{
    // The comparison is exact, so only the sinking pass settles the count; the bubbling pass of
    // the same event comes without the flag. Both go on to list_editor.
    if (cmd == (hl::FOCUS_LOST | hl::SINKING)) {
        if (target == table_points_cnt_)
            settle_count(target, calc_table::MIN_POINTS, calc_table::MAX_POINTS);
        else if (target == task_.count)
            task_.settle_count();
    }
    return list_editor::on_focus(he, target, cmd);
}

// he is the element the handler is attached to, so a click on a button inside tbl_out_ still
// arrives with he equal to tbl_out_. What is handled here returns true and does not reach
// list_editor.
bool calcs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    switch (cmd) {
    case hl::BUTTON_CLICK:
        if (he == tbl_out_) {
            update_states();
            return true;
        }
        break;
    case hl::BUTTON_STATE_CHANGED:
        if (task_.follow_scale(he))
            return true;
        break;
    case hl::EDIT_VALUE_CHANGED:
        if (he == task_.count) {
            task_.follow_count();
            return true;
        }
        if (he == table_points_cnt_ || he == xmin_ || he == xmax_) {
            // show_table_rows writes all rows back, those past the count as well, so the hidden
            // ones are read too. Without them, typing 1 on the way to 12 would overwrite the rows
            // that drop out of view for a moment.
            show_table_rows(read_table(true));
            follow_count_field(table_points_cnt_, calc_table::MIN_POINTS, calc_table::MAX_POINTS);
            return true;
        }
        if (he == formula_) {
            update_formula_status();
            update_states();
            return true;
        }
        break;
    case hl::SELECT_SELECTION_CHANGED:
        if (he == type_) {
            switch_kind();
            return true;
        }
        break;
    default: break;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

// The list copies the handles as they stand, so this runs after the constructor has looked them
// up.
void calcs_editor::set_titles()
{
    kit::set_titles({
        {type_, L"Определяет вид канала: задаваемый формулой,\n\rкусочно-линейной функцией или задающий таблицу"},
        {init_, L"Задает значение канала\n\rв начальный момент времени"},
        {low_, L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
        {high_, L"Задает верхнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
        {task_init_,
         L"Задает значение канала в начальный момент времени.\n\rВ пределах области значений (поля «Ymin» и "
         L"«Ymax»)"},
        {task_.count,
         L"Задает количество точек, задействованных\n\rво временной кусочно-линейной функции.\n\rОт 1 до 32"},
        {task_.start,
         L"Определяет номер дискретного канала,\n\rсрабатывание которого запускает\n\rвычисление выбранного "
         L"расчетного канала"},
        {task_.stop,
         L"Определяет номер дискретного канала,\n\rсрабатывание которого останавливает\n\rвычисление выбранного "
         L"расчетного канала"},
        {task_.loop,
         L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться\n\rциклически (до прихода "
         L"сигнала останова)"},
        {formula_, L"Задаёт формулу канала"},
        {xmin_, L"Задает нижнюю границу области определения канала"},
        {xmax_, L"Задает верхнюю границу области определения канала"},
        {task_low_, L"Задает нижнюю границу изменения значения канала"},
        {task_high_, L"Задает верхнюю границу изменения значения канала"},
        {point_, L"Отображает номера точек."},
        {value_x_, L"Отображает значение канала\n\rпо оси абсцисс."},
        {value_y_, L"Отображает значение канала\n\rпо оси ординат в заданной точке."},
        {table_points_cnt_, L"Задает количество точек таблицы.\n\rОт 2 до 41"},
        {tbl_out_val_, L"Задает значение канала вне области определения"},
    });
}

} // namespace kit::family53
