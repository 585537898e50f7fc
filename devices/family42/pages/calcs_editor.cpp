#include "family42/pages/calcs_editor.hpp"

#include "common/device.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/modif.hpp"
#include "family42/pages/channel_options.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace ORDIK_MODULE_NS::family42 {

namespace {

// Validation causes of the grid cells: a task point's value and time.
constexpr int task_value_cause = 10;
constexpr int task_time_cause = 60;

bool is_key(const hl::value& key)
{
    return key.is_int() && key.get(-1) >= 0 && key.get(-1) < int(calc_inputs::MAX_CALC);
}

} // namespace

calcs_editor::calcs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      model_(model_of(dev)),
      base_(model_, root),
      scaled_(model_, root.find_first("[name='formula_set']"))
{
    const hl::element ed = root.find_first(".editor");
    const auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    type_ = in(ed, "type");
    formula_set_ = in(ed, "formula_set");
    task_set_ = in(ed, "task_set");
    task_points_ = in(ed, "task_points");
    init_ = in(formula_set_, "init");
    formula_ = in(formula_set_, "formula");
    formula_state_ = in(formula_set_, "formula_state");
    memory_state_ = in(formula_set_, "memory_state");
    low_ = in(formula_set_, "low");
    high_ = in(formula_set_, "high");
    task_low_ = in(task_set_, "task_low");
    task_high_ = in(task_set_, "task_high");
    task_init_ = in(task_set_, "task_init");
    task_start_ = in(task_set_, "task_start");
    task_stop_ = in(task_set_, "task_stop");
    task_loop_ = in(task_set_, "task_loop");
    task_points_cnt_ = in(task_set_, "task_points_cnt");
    set_enum_options(calc_type_definition::all(), type_);
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    append_rows_impl(task_points_, "<tr><th>1</th><td .input-time value='0:00:00'/><td .input-real .scale/></tr>",
                     int(calc_task::MAX_POINTS));
    for (const hl::element& e : {init_, task_low_, task_high_, task_init_})
        attach_input_behavior(e);
    for (const hl::element& row : data_rows(task_points_))
        attach_input_behavior(row.child(2));
}

calcs_editor::~calcs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> calcs_editor::listened() const
{
    return {type_, task_points_cnt_, formula_};
}

calc_input* calcs_editor::model_calc(const hl::value& key) const
{
    return is_key(key) ? &model_.calcs()[unsigned(key.get(0))] : nullptr;
}

void calcs_editor::show_calc(const calc_input& c)
{
    base_.show(&c);
    kind_ = c.type();
    set_control_value(type_, hl::value(int(kind_.value())));
    switch (kind_.value()) {
    case calc_type_definition::fml:
        scaled_.show(&c);
        set_control_value(formula_, hl::value(c.formula().text()));
        show_real(init_, rounded(c.init_value()));
        update_formula_memory();
        break;
    case calc_type_definition::task:
        show_real(task_low_, rounded(c.sc().low()));
        show_real(task_high_, rounded(c.sc().high()));
        show_real(task_init_, rounded(c.init_value()));
        show_task(c.task());
        break;
    }
    show_block(formula_set_, kind_.value() == calc_type_definition::fml);
    show_block(task_set_, kind_.value() == calc_type_definition::task);
}

calc_input calcs_editor::read_calc(calc_type kind) const
{
    calc_input r;
    base_.apply(r);
    r.unit::set_num(is_key(current_key()) ? unsigned(current_key().get(0)) : unit::INVALID_NUM);
    r.set_type(kind);
    switch (kind.value()) {
    case calc_type_definition::fml:
        scaled_.read(r);
        r.set_formula(field_text(formula_));
        r.set_init_value(read_real(init_));
        break;
    case calc_type_definition::task:
        r.set_sc(scale(read_real(task_low_), read_real(task_high_)));
        r.set_init_value(read_real(task_init_));
        r.set_task(read_task());
        break;
    }
    return r;
}

calc_task calcs_editor::read_task() const
{
    calc_task t;
    t.set_start(unsigned(std::max(0, int_value(task_start_, 0))));
    t.set_stop(unsigned(std::max(0, int_value(task_stop_, 0))));
    t.set_loop(is_checked(task_loop_));
    t.resize(unsigned(clamped_count(task_points_cnt_, calc_task::MIN_POINTS, calc_task::MAX_POINTS)));
    const auto rows = data_rows(task_points_);
    for (unsigned r = 0; r < calc_task::MAX_POINTS; ++r) {
        t[r].time = read_time(grid_cell(rows, r, 1));
        t[r].value = read_real(grid_cell(rows, r, 2));
    }
    return t;
}

void calcs_editor::show_task(const calc_task& t)
{
    set_select_value(task_start_, int(t.start()), channel(int(t.start()) - 1).global_name());
    set_select_value(task_stop_, int(t.stop()), channel(int(t.stop()) - 1).global_name());
    set_checked(task_loop_, t.is_loop());
    const int size = int(std::clamp(t.size(), calc_task::MIN_POINTS, calc_task::MAX_POINTS));
    set_control_value(task_points_cnt_, hl::value(size));
    show_rows(task_points_, size);
    const auto rows = data_rows(task_points_);
    for (unsigned r = 0; r < rows.size() && r < calc_task::MAX_POINTS; ++r) {
        grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
        set_control_value(grid_cell(rows, r, 1), time_value(t[r].time));
        show_real(grid_cell(rows, r, 2), rounded(t[r].value));
    }
}

void calcs_editor::update_formula_memory()
{
    calc_formula f;
    f.set_text(field_text(formula_));
    const version v = model_.mod().ver();
    const formula_status s = f.status(v);
    hl::element(formula_state_).set_text(s.title());
    std::size_t used = 0;
    try {
        used = f.pack(v).size();
    } catch (const std::exception&) {
        // A text that does not compile takes no memory.
    }
    show_formula_memory(memory_state_, used, calc_formula::MAX_SIZE);
}

void calcs_editor::fill_task_channels(const hl::element& list)
{
    const hl::element popup = options_of(list);
    hl::element(popup).clear();
    append_none_option(popup, 0);
    add_input_options(popup, model_, 1, is_dsc_channel);
    add_output_options(1, {}, popup, model_);
}

void calcs_editor::show_report()
{
    show_unit_report(view_, dev_, model_.calcs());
}

void calcs_editor::fill_list()
{
    hl::element(nav_).clear();
    for (unsigned n = 0; n < calc_inputs::MAX_CALC; ++n) {
        const calc_input& c = model_.calcs()[n];
        append_option(nav_, c.name(), int(n), c.enabled_flag(), false);
    }
    fill_task_channels(task_start_);
    fill_task_channels(task_stop_);
}

bool calcs_editor::has_item(const hl::value& key)
{
    return is_key(key);
}

bool calcs_editor::apply_item(const hl::value& key)
{
    calc_input* m = model_calc(key);
    if (!m)
        return true;
    return run_or_show([&] { *m = read_calc(kind_); });
}

bool calcs_editor::show_item(const hl::value& key)
{
    const calc_input* m = model_calc(key);
    return run_or_show([&] {
        if (m)
            show_calc(*m);
        else
            base_.show(nullptr);
        pasted_.reset();
    });
}

void calcs_editor::update_item_option(const hl::value& key)
{
    const calc_input* m = model_calc(key);
    if (!m)
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
        option.set_attribute("active", m->enabled_flag() ? L"" : nullptr);
}

hl::value calcs_editor::record_key(const record& r)
{
    if (const auto* c = dynamic_cast<const calc_input*>(r.source()))
        return hl::value(int(c->num()));
    return {};
}

hl::element calcs_editor::record_field(const record& r)
{
    const int c = r.cause();
    if (hl::element e = scaled_.field_for(c))
        return e;
    switch (c) {
    case 7: return formula_;
    case 8: return init_;
    case 9: return task_start_;
    default: break;
    }
    const auto rows = data_rows(task_points_);
    if (c >= task_time_cause && c < task_time_cause + int(calc_task::MAX_POINTS))
        return grid_cell(rows, unsigned(c - task_time_cause), 1);
    if (c >= task_value_cause && c < task_value_cause + int(calc_task::MAX_POINTS))
        return grid_cell(rows, unsigned(c - task_value_cause), 2);
    return {};
}

bool calcs_editor::is_modified()
{
    const calc_input* m = model_calc(selected_key());
    return m && !(read_calc(kind_) == *m);
}

bool calcs_editor::can_copy()
{
    return is_key(selected_key());
}

std::unique_ptr<unit> calcs_editor::copy()
{
    return std::make_unique<calc_input>(read_calc(kind_));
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
    auto shown = std::make_unique<calc_input>(*c);
    shown->unit::set_num(unsigned(current_key().get(0)));
    show_calc(*shown);
    pasted_ = std::move(shown);
}

bool calcs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    switch (cmd) {
    case hl::EDIT_VALUE_CHANGED:
        if (he == task_points_cnt_) {
            show_rows(task_points_, clamped_count(task_points_cnt_, calc_task::MIN_POINTS, calc_task::MAX_POINTS));
            show_task(read_task());
            return true;
        }
        if (he == formula_) {
            update_formula_memory();
            return true;
        }
        break;
    case hl::SELECT_SELECTION_CHANGED:
        if (he == type_) {
            auto moved = std::make_unique<calc_input>(read_calc(kind_));
            moved->set_type(calc_type(unsigned(std::max(0, int_value(type_, 0)))));
            show_calc(*moved);
            pasted_ = std::move(moved);
            return true;
        }
        break;
    default: break;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace ORDIK_MODULE_NS::family42
