/*
 * Edits one calculated channel at a time on a settings page, moving its data between the device's
 * channel list and the page's fields. Selecting a channel copies it into working_ and fills the
 * block of fields for its kind; applying reads those fields back over a copy of working_ and
 * stores the result in the device. The kind on display is kept in shown_, which decides both the
 * block that is visible and the fields that are read. Changing the kind therefore has to read the
 * old block before showing the new one. Typing in a field refreshes what depends on it, such as
 * grid rows, formula memory and enabled states, while the device's channel stays as it was until
 * an apply.
 */
#include "family46/pages/calcs_editor.hpp"

#include "common/error_display.hpp"
#include "common/exception.hpp"
#include "editors/calc_table_fields.hpp"
#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/pages/control_options.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/channel.hpp"
#include "model/real.hpp"
#include "platform/sys/module.hpp"
#include "platform/win/help.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>

namespace kit::family46 {

// Binds the page's fields and prepares them once, before any channel is shown. The base
// list_editor must be constructed first, because task_ is looked up inside the panel_ it provides.
calcs_editor::calcs_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      root_(root),
      base_(dev, root),
      scaled_(root),
      task_(panel_.find_first(".editor"))
{
    // Fields are looked up by their name attribute inside the editor block alone, so an equal name
    // elsewhere on the page is not picked up.
    const hl::element ed = panel_.find_first(".editor");
    auto in = [&ed](const std::string& name) { return ed.find_first("[name='" + name + "']"); };
    type_ = in("type");
    formula_set_ = in("formula_set");
    table_set_ = in("table_set");
    const_set_ = in("const_set");
    task_set_ = in("task_set");
    init_ = in("init");
    formula_ = in("formula");
    formula_state_ = in("formula_state");
    memory_state_ = in("memory_state");
    low_ = in("low");
    high_ = in("high");
    sc_out_ = in("sc_out");
    delay_on_ = in("delay_on");
    delay_off_ = in("delay_off");
    self_ = in("self");
    precision_ = in("precision");
    hyster_ = in("hyster");
    hyster_value_ = in("hyster_value");
    formula_nav_ = in("formula_nav");
    help_ref_ = ed.find_first("[href='#help_ref']");
    fml_legend_ = in("fml_legend");
    fml_descr_ = in("fml_descr");
    xmin_ = in("xmin");
    xmax_ = in("xmax");
    tbl_out_ = in("tbl_out");
    tbl_out_val_ = in("tbl_out_val");
    table_points_cnt_ = in("table_points_cnt");
    table_points_ = in("table_points");
    cxmin_ = in("cxmin");
    cxmax_ = in("cxmax");
    const_precision_ = in("const_precision");
    const_init_ = in("const_init");
    const_step_ = in("const_step");
    is_const_points_ = in("is_const_points");
    const_points_cnt_ = in("const_points_cnt");
    const_tbl_ = in("const_tbl");
    task_low_ = in("task_low");
    task_high_ = in("task_high");
    task_init_ = in("task_init");
    // The selects need their options before the first channel is shown, since showing one sets
    // their value to the number of an enum member. Both precision fields offer the same set: one
    // serves the formula kind, the other the constant kind.
    set_enum_options(calc_type_definition::all(), type_);
    set_enum_options(precision_definition::all(), precision_);
    set_enum_options(precision_definition::all(), const_precision_);

    // The point counts' fields are also told when left.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_FOCUS);
    // The function list is subscribed apart from listened() because it needs mouse events for the
    // double click and no focus events. The destructor has to detach it separately for the same
    // reason.
    formula_nav_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_MOUSE);

    // Both grids get their full number of rows here, and later code only changes how many are on
    // view. Cells past the count thus exist all the time and can hold values while the user
    // retypes the count. The rows must be in place before set_titles() and the input behaviours
    // below, as both walk them.
    append_rows_impl(table_points_, "<tr><th>1</th><td/><td .input-real .scale/></tr>", int(calc_table::MAX_POINTS));
    append_rows_impl(const_tbl_, "<tr><th>1</th><td .input-text maxlength=\"16\"/><td .input-real .scale/></tr>",
                     int(calc_const::MAX_POINTS));

    set_titles();
    fill_functions();
    for (const hl::element& e : {low_, high_, init_, xmin_, xmax_, tbl_out_val_, delay_on_, delay_off_, cxmin_, cxmax_,
                                 const_init_, const_step_, hyster_value_, task_low_, task_high_, task_init_})
        attach_input_behavior(e);
    // Column 2 is the numeric value in both grids. Column 1 is left out: it holds the computed x
    // in the table and free text in the constant list.
    for (const hl::element& table : {const_tbl_, table_points_})
        for (const hl::element& row : data_rows(table))
            attach_input_behavior(row.child(2));
}

// The elements hold a pointer to this editor as their handler, and they may live longer than it
// does. Without the detach a later event would call into a destroyed object.
calcs_editor::~calcs_editor()
{
    formula_nav_.detach_event_handler(this);
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

// One list serves both attaching and detaching, so the two cannot drift apart. A field added here
// gets its behaviour and focus events delivered to on_event() and on_focus() with no other change.
std::vector<hl::element> calcs_editor::listened() const
{
    return {type_,  table_points_cnt_, formula_,          xmin_,   xmax_,      tbl_out_, low_, help_ref_, cxmin_,
            cxmax_, is_const_points_,  const_points_cnt_, hyster_, task_.count};
}

// Turns a list key into the device's channel, or null when the key is not an integer or lies
// outside the list. With 8 channels the keys 0 to 7 are accepted. The negative check comes before
// the cast to unsigned, which would turn -1 into a huge index. The pointer leads into the device's
// own list, so writing through it changes the configuration.
calc_input* calcs_editor::model_calc(const hl::value& key) const
{
    if (!key.is_int() || key.get(0) < 0 || key.get(0) >= int(dev_.calcs().size()))
        return nullptr;
    return &dev_.calcs()[unsigned(key.get(0))];
}

// Fills the common fields and then just the block of the channel's kind; the fields of the other
// blocks keep their old contents and are hidden at the end. The channel passed in need not be the
// device's own: switch_kind() and paste() pass local copies.
void calcs_editor::show_input(const calc_input& c)
{
    base_.show(&c);
    // Has to be recorded on each showing, because read_input() is called with shown_ to choose the
    // fields to read. A stale value would read the block of another kind.
    shown_ = c.type();
    set_control_value(type_, hl::value(int(shown_.value())));
    switch (shown_.value()) {
    case calc_type_definition::fml:
        scaled_.show(&c);
        set_control_value(formula_, hl::value(c.formula().text()));
        show_real(init_, c.init_value());
        set_control_value(sc_out_, hl::value(int(c.sc_out())));
        show_real(delay_on_, c.del_on());
        show_real(delay_off_, c.del_off());
        set_checked(self_, c.is_self());
        set_control_value(precision_, hl::value(int(c.precision().value())));
        set_checked(hyster_, c.hyster());
        show_real(hyster_value_, c.hyster_value());
        // Works from the text in the formula field, not from c, so it must come after that field
        // is filled.
        update_formula_memory();
        break;
    case calc_type_definition::tbl:
        // The limits go in before the table, because show_table() computes its x column from what
        // these two fields hold.
        show_scale(xmin_, xmax_, c.sc());
        show_real(tbl_out_val_, c.init_value());
        set_radio_value(tbl_out_, hl::value(c.table().out_break()));
        show_table(c.table());
        break;
    case calc_type_definition::hand:
        show_scale(cxmin_, cxmax_, c.sc());
        show_real(const_init_, c.init_value());
        set_control_value(const_precision_, hl::value(int(c.precision().value())));
        show_params(c.c_const());
        break;
    case calc_type_definition::task:
        show_scale(task_low_, task_high_, c.sc());
        show_real(task_init_, c.init_value());
        task_.show(c.task());
        break;
    }
    show_block(formula_set_, shown_ == calc_type_definition::fml);
    show_block(table_set_, shown_ == calc_type_definition::tbl);
    show_block(const_set_, shown_ == calc_type_definition::hand);
    show_block(task_set_, shown_ == calc_type_definition::task);
    // Comes last, since the enabled states follow from the check boxes and radio buttons set
    // above.
    update_states();
}

// Builds a channel of kind k from the page without touching the device. It starts from working_,
// so data that has no field in the block of kind k is carried over instead of being reset. Scale,
// initial value and precision are shared by several kinds but typed into different fields, hence
// the separate reads in each case. A read may throw; callers that store or compare the result
// catch it.
calc_input calcs_editor::read_input(calc_type k) const
{
    calc_input r = working_;
    base_.apply(r);
    r.set_type(k);
    switch (k.value()) {
    case calc_type_definition::fml:
        scaled_.apply(r);
        r.set_formula(calc_formula(field_text(formula_)));
        r.set_init_value(read_real(init_));
        // A negative selection is raised to 0 before the cast, since -1 as unsigned would become a
        // very large number.
        r.set_sc_out(unsigned(std::max(0, int_value(sc_out_, 0))));
        r.set_del_on(read_real(delay_on_));
        r.set_del_off(read_real(delay_off_));
        r.set_self(is_checked(self_));
        r.set_precision(tagged_enum<precision_definition>(int_value(precision_, -1)));
        r.set_hyster(is_checked(hyster_));
        r.set_hyster_value(hyster_step(read_real(hyster_value_)));
        break;
    case calc_type_definition::tbl:
        r.set_sc(scale(read_real(xmin_), read_real(xmax_)));
        r.set_init_value(read_real(tbl_out_val_));
        r.set_table(get_table());
        break;
    case calc_type_definition::hand:
        r.set_sc(scale(read_real(cxmin_), read_real(cxmax_)));
        r.set_init_value(read_real(const_init_));
        r.set_precision(tagged_enum<precision_definition>(int_value(const_precision_, -1)));
        r.set_const(read_params());
        break;
    case calc_type_definition::task:
        r.set_sc(scale(read_real(task_low_), read_real(task_high_)));
        r.set_init_value(read_real(task_init_));
        r.set_task(task_.read());
        break;
    }
    return r;
}

// Runs after the user picks another kind, when type_ already holds the new kind but shown_ and the
// visible block still belong to the old one. Reading with shown_ saves what was typed there into
// working_, and a copy with the new kind is then shown. Going from formula to table and back thus
// starts from the typed formula, not from the one stored in the device. The device's channel is
// untouched here.
void calcs_editor::switch_kind()
{
    working_ = read_input(shown_);
    calc_input copy = working_;
    const hl::value key = selected_key();
    // The copy takes its number from the selected list entry. With no integer key selected, -1
    // converts to the largest unsigned value.
    copy.set_num(unsigned(key.is_int() ? key.get(0) : -1));
    const int v = int_value(type_, 0);
    // A value outside the range from fml to task falls back to fml, so that the cast to the enum
    // cannot produce a kind the switches do not handle.
    const bool known = v >= int(calc_type_definition::fml) && v <= int(calc_type_definition::task);
    copy.set_type(calc_type(known ? calc_type_definition::value_type(v) : calc_type_definition::fml));
    show_input(copy);
}

// Derives which fields accept input from the choices on the page. The value used outside the table
// is editable unless the break choice is selected, and also when no radio button is selected. The
// list check box swaps two ways of giving a constant: its point count and grid when set, its step
// when cleared. It must be called after each change of these choices, by code or by the user.
void calcs_editor::update_states()
{
    const hl::value out = get_radio_value(tbl_out_);
    enable(tbl_out_val_, out.is_undefined() || !is_break_checked(tbl_out_));
    const bool list = is_checked(is_const_points_);
    enable(const_points_cnt_, list);
    enable(const_tbl_, list);
    enable(const_step_, !list);
    enable(hyster_value_, is_checked(hyster_));
}

// Judges the formula as it stands in the field, so it can run on each keystroke, before anything
// is applied. The controller's version takes part because both the status and the packed form
// depend on it.
void calcs_editor::update_formula_memory()
{
    const calc_formula f(field_text(formula_));
    const modif::version v = dev_.mod().ver();
    unsigned memory = 0;
    std::wstring message;
    const formula_status s = f.status(v, memory, message);
    const std::wstring text = s.title() + message;
    formula_state_.set_text(text);
    // An invalid formula repeats its full message as the tooltip; any other status gets the
    // general caption back, which also clears the message of an earlier error.
    formula_state_.set_attribute("title", s == formula_status_definition::invalid ? text : L"Статус формулы");
    // The larger of the two measures counts. If the status reports 40 and the packed form takes
    // 52, then 52 is shown against the limit; if packing throws, 40 stays.
    std::size_t used = memory;
    try {
        used = std::max(used, f.pack(v).size());
    } catch (const std::exception&) {
        // A text that does not compile counts by its reverse Polish form alone.
    }
    show_formula_memory(memory_state_, used, calc_formula::MAX_SYMBOLS_COUNT);
}

// With with_hidden set, the rows past the count are read as well. Redrawing while the count is
// being typed relies on this: otherwise changing 12 to 15 by way of 1 would lose the values of
// rows 2 to 12.
calc_table calcs_editor::get_table(bool with_hidden) const
{
    return read_calc_table<calc_table>(table_points_cnt_, table_points_, tbl_out_, with_hidden);
}

// Used when a whole channel is shown: it sets the count field too, raised to the minimum if the
// table has fewer points.
void calcs_editor::show_table(const calc_table& t)
{
    set_control_value(table_points_cnt_, hl::value(int(std::max(t.size(), calc_table::MIN_POINTS))));
    show_table_rows(t);
}

// The rows alone: while the count is being typed, its field keeps what the user typed.
void calcs_editor::show_table_rows(const calc_table& t)
{
    const int size = int(std::max(t.size(), calc_table::MIN_POINTS));
    show_rows(table_points_, size);
    const float lo = rounded(read_real(xmin_)), hi = rounded(read_real(xmax_));
    // There is one interval fewer than there are points. Limits 0 and 100 with 5 points give a
    // step of 25 and the x values 0, 25, 50, 75 and 100. The minimum applied to size also keeps
    // this divisor from dropping to -1 for an empty table.
    const float step = rounded((hi - lo) / float(size - 1));
    const std::wstring separator = decimal_separator(xmin_);
    const auto rows = data_rows(table_points_);
    for (unsigned r = 0; r < rows.size() && r < calc_table::MAX_POINTS; ++r) {
        grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
        wchar_t x[48];
        std::swprintf(x, std::size(x), L"%6.4f", double(rounded(lo + step * float(r))));
        // The number is formatted with a point, which is then replaced by the separator that the
        // page's own number fields use, so that both columns look alike.
        std::wstring text = x;
        if (const auto dot = text.find(L'.'); dot != std::wstring::npos)
            text.replace(dot, 1, separator);
        grid_cell(rows, r, 1).set_text(text);
        show_real(grid_cell(rows, r, 2), t[r]);
    }
}

// The rows past the count are the page's own while the item is shown (with_hidden reads them too).
calc_const calcs_editor::read_params(bool with_hidden) const
{
    calc_const c;
    c.set_step_val(read_real(const_step_));
    c.set_list_only(is_checked(is_const_points_));
    // The typed count is limited to the allowed range before it sizes the list, so a half-typed or
    // oversized number cannot do so.
    c.resize(unsigned(clamped_count(const_points_cnt_, calc_const::MIN_POINTS, calc_const::MAX_POINTS)));
    const auto rows = data_rows(const_tbl_);
    for (unsigned r = 0; r < (with_hidden ? calc_const::MAX_POINTS : c.size()); ++r) {
        c[r].title = control_value(grid_cell(rows, r, 1)).get(L"");
        c[r].value = read_real(grid_cell(rows, r, 2));
    }
    return c;
}

void calcs_editor::show_params(const calc_const& c)
{
    show_real(const_step_, c.step_val());
    set_checked(is_const_points_, c.list_only());
    set_control_value(const_points_cnt_, hl::value(int(std::max(c.size(), calc_const::MIN_POINTS))));
    show_const_rows(c);
}

// Redraws the rows without touching the count field, so it can run while the user is typing there.
// Titles and values past the count are written to their hidden cells too and reappear when the
// count grows.
void calcs_editor::show_const_rows(const calc_const& c)
{
    const int size = int(std::max(c.size(), calc_const::MIN_POINTS));
    show_rows(const_tbl_, size);
    const auto rows = data_rows(const_tbl_);
    for (unsigned r = 0; r < rows.size() && r < calc_const::MAX_POINTS; ++r) {
        grid_cell(rows, r, 0).set_text(std::to_wstring(r + 1));
        show_real(grid_cell(rows, r, 2), c[r].value);
        set_control_value(grid_cell(rows, r, 1), hl::value(c[r].title));
    }
}

int task_traits::channel_value(const hl::element& e)
{
    // A channel the list leaves out (an output made inactive, an input of another kind) stays as shown.
    return get_int_value(e);
}

// Channel values count from 1 here while the channel itself counts from 0: value 1 names channel
// 0. Zero and negative values give an empty name.
std::wstring task_traits::channel_name(int value)
{
    return value > 0 ? channel(value - 1).global_name() : std::wstring();
}

// Offers the functions that the controller's version has. Each option carries its keyword,
// description and argument count as attributes, which show_description() and show_function_help()
// read back later. When there is no information for the version, the list is left as it was.
void calcs_editor::fill_functions()
{
    const auto info = calc_formula::formulas_info(dev_.mod().ver());
    if (info.empty())
        return;
    formula_nav_.clear();
    for (const auto& [keyword, entry] : info) {
        hl::element option = hl::element::create("option", keyword);
        formula_nav_.append(option);
        option.set_attribute("value", keyword);
        option.set_attribute("descr", entry.first);
        option.set_attribute("args", std::to_wstring(entry.second));
    }
}

// Offers an empty choice, then the inputs that pass is_dsc_input, then the outputs. The popup is
// cleared first because fill_list() calls this again on each refill, and the options would
// otherwise pile up.
void calcs_editor::fill_input_menu(const hl::element& list)
{
    hl::element popup = options_of(list);
    popup.clear();
    append_none_option(popup);
    add_input_options(popup, dev_, 1, false, is_dsc_input);
    add_output_options(popup, dev_, 1, false);
}

// Describes the function selected in the list, and keeps the previous description when none is.
// The name is put in upper case for display only; the option's attribute is left alone, since the
// help topic is built from it.
void calcs_editor::show_description()
{
    const hl::element o = formula_nav_.find_first(":current");
    if (!o)
        return;
    std::wstring name = o.get_attribute("value");
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return wchar_t(std::towupper(c)); });
    hl::element p1 = hl::element::create("p", L"Имя функции: ");
    fml_descr_.clear();
    fml_descr_.append(p1);
    hl::element caption = hl::element::create("a", name);
    p1.append(caption);
    caption.set_attribute("class", L"caption");
    fml_descr_.append(hl::element::create("p", L"Тип: " + o.get_attribute("descr")));
    fml_descr_.append(hl::element::create("p", L"Аргументы: " + o.get_attribute("args")));
}

// A point count left shows what its grid holds.
bool calcs_editor::on_focus(hl::element he, hl::element target, unsigned cmd)
{
    if (cmd == (hl::FOCUS_LOST | hl::SINKING)) {
        if (target == table_points_cnt_)
            settle_count(target, calc_table::MIN_POINTS, calc_table::MAX_POINTS);
        else if (target == const_points_cnt_)
            settle_count(target, calc_const::MIN_POINTS, calc_const::MAX_POINTS);
        else if (target == task_.count)
            task_.settle_count();
    }
    return list_editor::on_focus(he, target, cmd);
}

// Returning true ends the handling here, while everything else goes on to list_editor, including a
// selection in the function list after its description is shown.
bool calcs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    switch (cmd) {
    case hl::BUTTON_CLICK:
        // A click on a radio button has that button as its target, so the group is recognised by
        // he, the element the handler is attached to. The two check boxes are themselves the
        // target.
        if (he == tbl_out_ || target == is_const_points_ || target == hyster_) {
            update_states();
            return true;
        }
        break;
    case hl::EDIT_VALUE_CHANGED:
        if (target == table_points_cnt_ || target == xmin_ || target == xmax_) {
            // The grid is read in full, hidden rows included, before it is redrawn. A change of
            // either limit needs the redraw as well, since the x column is computed from them.
            show_table_rows(get_table(true));
            follow_count_field(table_points_cnt_, calc_table::MIN_POINTS, calc_table::MAX_POINTS);
            return true;
        }
        if (target == formula_) {
            update_formula_memory();
            update_states();
            return true;
        }
        if (target == const_points_cnt_ || target == cxmin_ || target == cxmax_) {
            show_const_rows(read_params(true));
            follow_count_field(const_points_cnt_, calc_const::MIN_POINTS, calc_const::MAX_POINTS);
            return true;
        }
        if (target == task_.count) {
            task_.follow_count();
            return true;
        }
        break;
    case hl::SELECT_SELECTION_CHANGED:
        if (target == type_) {
            switch_kind();
            return true;
        }
        if (target == formula_nav_)
            show_description();
        break;
    case hl::HYPERLINK_CLICK:
        if (target == help_ref_) {
            show_function_help();
            return true;
        }
        break;
    default: break;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

// The help file is looked for beside the executable, so the current directory does not matter.
// With no function selected, the general topic opens.
void calcs_editor::show_function_help() const
{
    // The program's help file beside it; the topic of the function chosen in the page's list.
    const auto file = platform::sys::executable_path().parent_path() / "ordik.chm";
    std::wstring topic = L"::/count_std_func.htm";
    if (const hl::element o = formula_nav_.find_first(":current"))
        topic = L"::/count_func_" + o.get_attribute("value") + L".htm";
    platform::win::show_help(file, topic);
}

// A double click on an option appends its function with empty parentheses to the end of the
// formula, wherever the caret is: "A+" and an option "f" give "A+f()". The test of target rules
// out clicks on the list's own area. It returns false even then, so the list still gets its click.
bool calcs_editor::on_mouse(hl::element he, hl::element target, unsigned cmd, hl::point, unsigned buttons, unsigned)
{
    if (cmd == (hl::MOUSE_DCLICK | hl::SINKING) && buttons == hl::MAIN_MOUSE_BUTTON && he == formula_nav_
        && target != formula_nav_ && target) {
        set_control_value(formula_, hl::value(field_text(formula_) + target.text() + L"()"));
        update_formula_memory();
    }
    return false;
}

void calcs_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.calcs());
}

// Options are keyed by position in the device's list, which model_calc() takes as an index.
// update_item_option() and record_key() use the channel's num() for the same key, so number and
// position must agree. The start and stop menus are rebuilt here too, to follow the current inputs
// and outputs.
void calcs_editor::fill_list()
{
    nav_.clear();
    for (unsigned n = 0; n < dev_.calcs().size(); ++n) {
        const calc_input& c = dev_.calcs()[n];
        append_option(nav_, c.full_name(), int(n), c.is_enabled(), false);
    }
    fill_input_menu(task_.start);
    fill_input_menu(task_.stop);
}

bool calcs_editor::has_item(const hl::value& key)
{
    return model_calc(key) != nullptr;
}

// Stores the page into the channel. A key without a channel counts as success, as there is nothing
// to store; false means the fields could not be read and the error was shown. The page is read
// completely before the assignment, so a failed read leaves the channel unchanged.
bool calcs_editor::apply_item(const hl::value& key)
{
    calc_input* target = model_calc(key);
    if (!target)
        return true;
    try {
        // A formula that does not parse is stored as typed; validation reports it.
        const unsigned number = target->num();
        *target = read_input(shown_);
        // The assignment brings in the number held by working_, so the channel's own number is put
        // back to keep it in step with its place in the list.
        target->set_num(number);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

bool calcs_editor::show_item(const hl::value& key)
{
    try {
        if (const calc_input* c = model_calc(key)) {
            // The data the page does not show come from this channel, never from one shown before.
            working_ = *c;
            show_input(*c);
        } else {
            base_.show(nullptr);
        }
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return false;
    }
}

// Applies the page first, so that the list shows the new name; if that fails, the old caption
// stays. The pointer c remains valid because the channel is overwritten in place.
void calcs_editor::update_item_option(const hl::value& key)
{
    const calc_input* c = model_calc(key);
    if (!c || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(c->num()) + "']"))
        option.set_text(c->full_name());
}

hl::value calcs_editor::record_key(const record& r)
{
    if (const auto* c = dynamic_cast<const calc_input*>(r.source()))
        return hl::value(int(c->num()));
    return {};
}

// Finds the field a validation record refers to, asking the shared groups of fields first and then
// this page's own causes. An empty element means that the page has no field for it.
hl::element calcs_editor::record_field(const record& r)
{
    if (hl::element e = base_.field_for(r))
        return e;
    if (hl::element e = named_scaled_field(panel_, r))
        return e;
    const int c = r.cause();
    if (hl::element e = scaled_.field_for(c))
        return e;
    switch (c) {
    case 4: return hyster_value_;
    case 11: return formula_;
    case 12: return init_;
    case 13: return xmin_;
    case 14: return xmax_;
    case 15: return const_step_;
    case 16: return tbl_out_val_;
    case 17: return task_.start;
    default: break;
    }
    // Points and list items count on from the module's first causes, in the grid of the channel's kind.
    const channel_causes& causes = dev_.profile().chan_causes;
    // Maps a run of causes to the value column of a grid: the cause first + 2 leads to the third
    // row. Causes outside the run give an empty element.
    const auto row_of = [c](const hl::element& grid, int first, unsigned count) {
        return c >= first && c < first + int(count) ? grid_cell(data_rows(grid), unsigned(c - first), 2)
                                                    : hl::element();
    };
    const auto* in = dynamic_cast<const calc_input*>(r.source());
    // The kind decides which grid the cause counts in, so it is taken from the record's channel,
    // not from the one on display. A record from another source is treated as a formula, which has
    // no grid.
    switch (in ? in->type().value() : calc_type_definition::fml) {
    case calc_type_definition::tbl: return row_of(table_points_, causes.first_point, calc_table::MAX_POINTS);
    case calc_type_definition::hand: return row_of(const_tbl_, causes.first_item, calc_const::MAX_POINTS);
    case calc_type_definition::task: return task_.cell_for(c, 18, 378);
    default: return {};
    }
}

// Compares the page with the device's channel, so edits and a changed kind both count until they
// are applied. Fields that cannot be read count as a change too, because the page then holds
// something the channel does not.
bool calcs_editor::is_modified()
{
    const calc_input* c = model_calc(selected_key());
    if (!c)
        return false;
    try {
        return !(read_input(shown_) == *c);
    } catch (const std::exception&) {
        return true;
    }
}

bool calcs_editor::can_copy()
{
    return model_calc(selected_key()) != nullptr;
}

// Copies what the page shows, including edits not yet applied, instead of the stored channel. Null
// is returned after an error has been shown.
std::unique_ptr<unit> calcs_editor::copy()
{
    try {
        return std::make_unique<calc_input>(read_input(shown_));
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
        return nullptr;
    }
}

bool calcs_editor::can_paste(const unit& u)
{
    return dynamic_cast<const calc_input*>(&u) != nullptr;
}

// Replaces the selected channel's contents but gives the pasted data the selected channel's
// number. Unlike a change of kind, a paste is stored in the device at once.
void calcs_editor::paste(const unit& u)
{
    const auto* pasted = dynamic_cast<const calc_input*>(&u);
    if (!pasted)
        return;
    try {
        calc_input c = *pasted;
        const hl::value key = selected_key();
        c.set_num(unsigned(key.is_int() ? key.get(0) : -1));
        // working_ must be replaced before the page is read again, or the data without fields
        // would come from the previous channel. The fields must be filled before
        // update_item_option(), which applies what they show.
        working_ = c;
        show_input(c);
        update_item_option(key);
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
    }
}

// The qualified call reaches the library function, which this member's name would otherwise hide.
// The loops at the end give tips to grid cells, so the constructor adds the rows first.
void calcs_editor::set_titles()
{
    ::kit::set_titles({
        {type_, pages_of(dev_).calc_kind_title},
        {init_, L"Задает значение канала\n\rв начальный момент времени"},
        {sc_out_,
         L"Определяет, какое значение будет иметь канал при выходе \n\r за пределы шкалы: соответствующий "
         L"предел шкалы \n\rили недостоверное значение "},
        {precision_, L"Определяет точность отображения значения переменной."},
        {low_, L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
        {high_, L"Задает верхнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
        {formula_, L"Задаёт формулу канала"},
        {formula_state_, L"Статус формулы"},
        {xmin_, L"Задает нижнюю границу области определения канала"},
        {xmax_, L"Задает верхнюю границу области определения канала"},
        {const_init_, L"Задает начальное значение канала"},
        {const_precision_, L"Определяет точность отображения значения канала"},
        {const_step_, L"Задает шаг изменения значений канала. Поле активно, если снят флаг «Выбор из списка»"},
        {cxmin_, L"Задает нижнюю границу области определения канала"},
        {cxmax_, L"Задает верхнюю границу области определения канала"},
        {is_const_points_,
         L"Определяет, будет ли  данный канал определяться значениями \n\r из предопределенного списка или нет"},
        {const_points_cnt_, L"Задает общее количество пунктов в списке"},
        {hyster_,
         L"Определяет тип используемого гистерезиса: ручной или стандартный.\n\r(Стандартный гистерезис — 1% "
         L"от размера шкалы.)"},
        {hyster_value_, L"Задает процент от размера шкалы для ручного гистерезиса"},
        {task_init_,
         L"Задает значение канала в начальный момент времени.\n\rВ пределах области значений (поля «Ymin» "
         L"и «Ymax»)"},
        {task_.count,
         L"Задает количество точек, задействованных\n\rво временной кусочно-линейной функции.\n\rОт "
         L"1 до 32"},
        {task_.start,
         L"Определяет номер дискретного канала,\n\rсрабатывание которого запускает\n\rвычисление "
         L"выбранного расчетного канала"},
        {task_.stop,
         L"Определяет номер дискретного канала,\n\rсрабатывание которого останавливает\n\rвычисление "
         L"выбранного расчетного канала"},
        {task_.loop,
         L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться\n\rциклически (до "
         L"прихода сигнала останова)"},
        {task_set_,
         L"Определяет, будет ли выбранный расчетный\n\rканал после запуска вычисляться "
         L"циклически\n\r(до прихода сигнала останова)"},
        {task_low_, L"Задает нижнюю границу изменения значения канала"},
        {task_high_, L"Задает верхнюю границу изменения значения канала"},
        {table_points_cnt_, L"Отображает номера точек.\n\rОт 1 до значения поля «Активных точек»"},
        {tbl_out_, L"Отображает номера точек"},
        {tbl_out_val_, L"Задает продолжительности соответствующих отрезков времени"},
    });
    for (const hl::element& row : table_points_.find_all("tr")) {
        row.child(0).set_attribute("title", L"Отображает номер строки таблицы");
        row.child(1).set_attribute("title",
                                   L"Отображает возрастающие значения в области определения \n\r равными "
                                   L"частями  от значения «Xmin» до значения «Xmax»");
        row.child(2).set_attribute("title", L"Задает значения, соответствующие значениям из области определения ");
    }
    for (const hl::element& row : const_tbl_.find_all("tr")) {
        row.child(0).set_attribute("title", L"Отображает номера пунктов по порядку");
        row.child(1).set_attribute("title", L"Задает наименования для соответствующих пунктов списка");
        row.child(2).set_attribute("title", L"Задает значения для соответствующих пунктов списка");
    }
}

} // namespace kit::family46
