/*
 * Edits calculated channels through a panel whose contents are a draft until apply_item() stores
 * them. show_calc() spreads a channel over the fields and read_calc() gathers them again, starting
 * from the channel shown so that hidden data survives. That channel is pasted_ when a paste or a
 * kind switch has put one there, otherwise the model's entry at the current key. kind_ records the
 * kind the panel was last filled for, and held_ tracks the kinds a channel has had while shown.
 */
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

namespace kit::family42 {

namespace {

// Validation causes of the grid cells: a task point's value and time.
constexpr int task_value_cause = 10;
constexpr int task_time_cause = 60;

// A calculated channel of a controller of `count` of them.
bool is_key(const hl::value& key, unsigned count)
{
    // The default of -1 makes a key without a number fail the range test. With a count of 6, keys
    // 0 to 5 pass.
    return key.is_int() && key.get(-1) >= 0 && key.get(-1) < int(count);
}

} // namespace

// base_ and scaled_ take a reference to the object host_ owns, so host_ has to stay declared
// before them in the class.
calcs_editor::calcs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      model_(model_of(dev)),
      host_(input_page_host_of(model_)),
      base_(*host_, root),
      scaled_(*host_, root.find_first("[name='formula_set']")),
      task_(root.find_first(".editor"))
{
    const hl::element ed = root.find_first(".editor");
    const auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    type_ = in(ed, "type");
    formula_set_ = in(ed, "formula_set");
    task_set_ = in(ed, "task_set");
    init_ = in(formula_set_, "init");
    formula_ = in(formula_set_, "formula");
    formula_state_ = in(formula_set_, "formula_state");
    memory_state_ = in(formula_set_, "memory_state");
    low_ = in(formula_set_, "low");
    high_ = in(formula_set_, "high");
    task_low_ = in(task_set_, "task_low");
    task_high_ = in(task_set_, "task_high");
    task_init_ = in(task_set_, "task_init");
    set_enum_options(calc_type_definition::all(), type_);
    // Formula channels alone: no kind to choose.
    if (!model_.profile().calc_tasks)
        show_block(type_.parent(), false);
    // The point counts' fields are also told when left.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_FOCUS);
    for (const hl::element& e : {init_, task_low_, task_high_, task_init_})
        attach_input_behavior(e);
}

// Uses the same list as the constructor, so each handler attached there is detached before this
// object goes away.
calcs_editor::~calcs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> calcs_editor::listened() const
{
    return {type_, task_.count, formula_};
}

calc_input* calcs_editor::model_calc(const hl::value& key) const
{
    // Callers test the result, as an empty or out-of-range key gives null.
    return is_key(key, model_.calcs().size()) ? &model_.calcs()[unsigned(key.get(0))] : nullptr;
}

void calcs_editor::show_calc(const calc_input& c)
{
    base_.show(&c);
    // Kept apart from the type list: when the user picks another kind the list has already
    // changed, but the fields still hold this one.
    kind_ = c.type();
    set_control_value(type_, hl::value(int(kind_.value())));
    switch (kind_.value()) {
    case calc_type_definition::fml:
        scaled_.show(&c);
        set_control_value(formula_, hl::value(c.formula().text()));
        show_real(init_, c.init_value());
        // Reads the formula back from its field, so the text must be set first.
        update_formula_memory();
        break;
    case calc_type_definition::task:
        show_real(task_low_, c.sc().low());
        show_real(task_high_, c.sc().high());
        show_real(task_init_, c.init_value());
        task_.show(c.task());
        break;
    }
    show_block(formula_set_, kind_.value() == calc_type_definition::fml);
    show_block(task_set_, kind_.value() == calc_type_definition::task);
}

// Builds a full channel from the panel without touching the model. Only the block of the given
// kind is read: for a time program the formula text is carried over from the channel shown, and
// for a formula the task is.
calc_input calcs_editor::read_calc(calc_type kind) const
{
    // What the page does not show for the kind (a time program's set points, a formula's
    // program) stays as the channel shown holds it.
    const calc_input* shown = pasted_ ? pasted_.get() : model_calc(current_key());
    calc_input r = shown ? *shown : calc_input();
    model_.calcs().fit(r);
    base_.apply(r);
    // The number comes from the current key, not from the copied channel, and is INVALID_NUM when
    // the key names none.
    r.unit::set_num(is_key(current_key(), model_.calcs().size()) ? unsigned(current_key().get(0)) : unit::INVALID_NUM);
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
        r.set_task(task_.read());
        break;
    }
    return r;
}

int task_traits::channel_value(const hl::element& e)
{
    // A channel the list leaves out (an output made inactive, an input of another kind) stays as shown.
    return get_int_value(e);
}

std::wstring task_traits::channel_name(int value)
{
    // Values in the task lists are channel numbers plus one, with 0 for none, so value 5 names
    // channel 4.
    return channel(value - 1).global_name();
}

// Works on the typed text rather than on the model, so the status follows each edit. The status
// and the size use the same version and strictness and therefore judge the text by the same rules.
void calcs_editor::update_formula_memory()
{
    calc_formula f;
    f.set_tokens(model_.profile().calc_tokens);
    f.set_text(field_text(formula_));
    const version v = token_generation(model_.profile(), model_.mod().ver());
    const bool strict = model_.profile().refuses_missing_tokens;
    const formula_status s = f.status(v, strict);
    hl::element(formula_state_).set_text(s.title());
    std::size_t used = 0;
    try {
        used = f.pack(v, strict).size();
    } catch (const std::exception&) {
        // A text that does not compile takes no memory.
    }
    show_formula_memory(memory_state_, used, calc_formula::MAX_SIZE);
}

void calcs_editor::fill_task_channels(const hl::element& list)
{
    const hl::element popup = options_of(list);
    hl::element(popup).clear();
    // Value 0 is taken by "none", hence the offset of 1 for the inputs and outputs below.
    append_none_option(popup, 0);
    add_input_options(popup, model_, 1, is_dsc_channel);
    // The empty filter selects the default set: enabled outputs that are not PWM.
    add_output_options(1, {}, popup, model_);
}

void calcs_editor::show_report()
{
    show_unit_report(view_, dev_, model_.calcs());
}

void calcs_editor::fill_list()
{
    hl::element(nav_).clear();
    for (unsigned n = 0; n < model_.calcs().size(); ++n) {
        const calc_input& c = model_.calcs()[n];
        append_option(nav_, c.name(), int(n), c.enabled_flag(), false);
    }
    fill_task_channels(task_.start);
    fill_task_channels(task_.stop);
}

bool calcs_editor::has_item(const hl::value& key)
{
    return is_key(key, model_.calcs().size());
}

bool calcs_editor::apply_item(const hl::value& key)
{
    calc_input* m = model_calc(key);
    if (!m)
        return true;
    // The panel is read completely before the assignment, so a field that throws leaves the
    // model's channel as it was. A key without a channel has nothing to store and returns true
    // above.
    return run_or_show([&] { *m = read_calc(kind_); });
}

bool calcs_editor::show_item(const hl::value& key)
{
    const calc_input* m = model_calc(key);
    return run_or_show([&] {
        if (m) {
            held_.show(key.get(0), unsigned(m->type().value()));
            show_calc(*m);
        } else
            base_.show(nullptr);
        // Dropped only after the panel has been filled. From here read_calc() starts from the
        // model's channel again.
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

// The channel's own number serves as the list key, matching the indexes fill_list() gives the
// options. Records from other sources get an empty key.
hl::value calcs_editor::record_key(const record& r)
{
    if (const auto* c = dynamic_cast<const calc_input*>(r.source()))
        return hl::value(int(c->num()));
    return {};
}

// The order decides who gets a cause: the scale fields first, then the common ones, then this
// page's own. Cause 9 reaches the task's start field only if neither earlier editor claims it, and
// the remaining causes go to the point grid.
hl::element calcs_editor::record_field(const record& r)
{
    const int c = r.cause();
    if (hl::element e = scaled_.field_for(c))
        return e;
    if (hl::element e = base_.field_for(c))
        return e;
    switch (c) {
    case 7: return formula_;
    case 8: return init_;
    case 9: return task_.start;
    default: break;
    }
    return task_.cell_for(c, task_value_cause, task_time_cause);
}

// Compares a fresh reading of the panel with the model, so a paste or a kind switch counts as a
// change only if some value differs.
bool calcs_editor::is_modified()
{
    const calc_input* m = model_calc(selected_key());
    return m && !(read_calc(kind_) == *m);
}

bool calcs_editor::can_copy()
{
    return is_key(selected_key(), model_.calcs().size());
}

// Copies the panel as it stands, including edits not yet applied.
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
    if (!c || !is_key(current_key(), model_.calcs().size()))
        return;
    auto shown = std::make_unique<calc_input>(*c);
    // The pasted channel takes the number of the place it lands in, otherwise it would keep that
    // of its source.
    shown->unit::set_num(unsigned(current_key().get(0)));
    held_.reset(current_key().get(0), unsigned(shown->type().value()));
    show_calc(*shown);
    pasted_ = std::move(shown);
}

// A point count left shows what its grid holds.
bool calcs_editor::on_focus(hl::element he, hl::element target, unsigned cmd)
{
    // SINKING picks the phase in which the event travels down to its target, so this runs before
    // the field's own handling.
    if (cmd == (hl::FOCUS_LOST | hl::SINKING) && target == task_.count)
        task_.settle_count();
    return list_editor::on_focus(he, target, cmd);
}

bool calcs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    switch (cmd) {
    case hl::EDIT_VALUE_CHANGED:
        if (he == task_.count) {
            task_.follow_count();
            return true;
        }
        if (he == formula_) {
            update_formula_memory();
            return true;
        }
        break;
    case hl::SELECT_SELECTION_CHANGED:
        if (he == type_) {
            // May point into pasted_, so it is used only before pasted_ is replaced at the end of
            // this branch.
            const calc_input* before = pasted_ ? pasted_.get() : model_calc(current_key());
            // Read with the old kind_, since the fields still hold that kind; the new type is set
            // afterwards. Switching from formula to task thus first saves the typed formula in the
            // draft.
            auto moved = std::make_unique<calc_input>(read_calc(kind_));
            // A list without a choice, or with a negative one, falls back to kind 0.
            moved->set_type(calc_type(unsigned(std::max(0, int_value(type_, 0)))));
            // A kind the channel has held while shown comes back as typed; another starts afresh.
            if (held_.take(unsigned(moved->type().value())) && before) {
                if (moved->type().value() == calc_type_definition::fml)
                    moved->set_formula(before->formula().text());
                else
                    moved->set_task(before->task());
            }
            show_calc(*moved);
            pasted_ = std::move(moved);
            return true;
        }
        break;
    default: break;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family42
