/*
 * Fills and reads the tables and menus of a cyclogram stage. Cells keep their number in a value
 * attribute, which is what the reading functions use. Rows must be made before jumps are shown,
 * and stage or parameter options built before their marks can be updated alone, because marking
 * finds options by position.
 */
#include "editors/stage_grids.hpp"

#include "common/window_utility.hpp"
#include "editors/enum_options.hpp"
#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "platform/win/ui.hpp"

namespace kit {

namespace {

// Column positions in a jump row; they must match the page's table.
enum jump_cell { number_cell, cause_cell, stage_cell };

int int_attr(const hl::element& cell)
{
    const hl::value v = get_value_attr(cell);
    return v.is_int() ? v.get(0) : 0;
}

} // namespace

// The template leaves the table before copying, so a count of 3 gives exactly rows 1, 2 and 3.
// Meant for one call per table: a second would take row 1 as its template and append after the
// rows left.
void make_numbered_rows(const hl::element& table, unsigned count)
{
    const auto rows = data_rows(table);
    if (rows.empty())
        return;
    hl::element templ = rows.front();
    // Taken before detach, after which the template has no parent to ask.
    hl::element holder = templ.parent();
    templ.detach();
    for (unsigned n = 1; n <= count; ++n) {
        hl::element row = templ.clone();
        holder.append(row);
        row.child(0).set_text(std::to_wstring(n));
    }
}

void show_jump(const hl::element& row, const jump_cells& j, const std::wstring& cause_fallback)
{
    set_menu_value(row.child(cause_cell), hl::value(j.cause), cause_fallback);
    set_menu_value(row.child(stage_cell), hl::value(j.stage), std::nullopt);
}

jump_cells read_jump(const hl::element& row)
{
    return {int_attr(row.child(cause_cell)), int_attr(row.child(stage_cell))};
}

void enable_jump_stages(const hl::element& table)
{
    // Only the usability changes; read_jump still returns the target of a greyed cell.
    for (const hl::element& row : data_rows(table))
        enable(row.child(stage_cell), int_attr(row.child(cause_cell)) > 0);
}

hl::element jump_cause_cell(const hl::element& table, unsigned row)
{
    return grid_cell(data_rows(table), row, cause_cell);
}

hl::element jump_stage_cell(const hl::element& table, unsigned row)
{
    return grid_cell(data_rows(table), row, stage_cell);
}

std::string action_menu(action_kind k)
{
    switch (k) {
    case action_kind::input: return "menu.popup[name='inp_act']";
    case action_kind::output: return "menu.popup[name='out_act']";
    case action_kind::loop: return "menu.popup[name='reg_act']";
    case action_kind::none: break;
    }
    return {};
}

// Turning to none resets nothing, and none to input keeps the actions, while none to output or
// loop resets them.
bool resets_actions(action_kind from, action_kind to)
{
    switch (to) {
    case action_kind::input: return from == action_kind::output || from == action_kind::loop;
    case action_kind::output:
    case action_kind::loop: return from != to;
    case action_kind::none: break;
    }
    return false;
}

void set_action_menus(const hl::element& table, action_kind k)
{
    const std::string menu = action_menu(k);
    if (menu.empty())
        return;
    // Plain widening of each character is enough, as the selectors are ASCII.
    for (hl::element cell : table.find_all("td.popupsel"))
        cell.set_attribute("menu", std::wstring(menu.begin(), menu.end()));
}

// Captions come from the menu a cell has now, so when the kind changes, set_action_menus has to
// run first.
void clear_actions(const hl::element& table)
{
    menus lookup;
    for (const hl::element& cell : table.find_all("td.popupsel"))
        set_menu_value(cell, hl::value(0), std::nullopt, lookup);
}

void show_stage_menus(std::initializer_list<hl::element> lists, unsigned count,
                      const std::function<std::wstring(unsigned)>& name, const std::function<bool(unsigned)>& enabled,
                      bool rebuild)
{
    if (rebuild)
        for (hl::element list : lists)
            list.clear();
    for (unsigned i = 0; i < count; ++i) {
        // Asked once per stage and used for all the lists.
        const bool on = enabled(i);
        for (const hl::element& list : lists) {
            if (rebuild)
                append_option(list, name(i), int(i), on, false);
            else if (hl::element option = list.child(i))
                option.set_attribute("active", on ? L"" : nullptr);
        }
    }
}

void fill_param_numbers(const hl::element& select, unsigned count)
{
    hl::element options = options_of(select);
    options.clear();
    // Parameter 0 is captioned "1"; options start unmarked until mark_param_numbers runs.
    for (unsigned i = 0; i < count; ++i)
        append_option(options, std::to_wstring(i + 1), int(i), false, false);
}

void mark_param_numbers(const hl::element& select, const std::function<bool(unsigned)>& has_channel)
{
    const hl::element options = options_of(select);
    for (unsigned i = 0, n = options.children_count(); i < n; ++i)
        options.child(i).set_attribute("active", has_channel(i) ? L"" : nullptr);
}

bool confirm_param_reset(const hl::element& button)
{
    // Only asks; the reset itself is left to the caller.
    return confirm(platform::win::window_of(button),
                   L"Установить значения по умолчанию для текущего параметра в стадии?");
}

bool confirm_stage_reset(const hl::element& button)
{
    return confirm(platform::win::window_of(button), L"Установить значения по умолчанию для текущей стадии?");
}

} // namespace kit
