#pragma once
// What the cyclogram pages of the families share: the numbered rows of a stage's tables, the jump
// table (a number, the condition cell and the target stage cell per row), the parameter shown of
// a stage, whose action cells take the menu of the kind of channel it acts on, and the stage menus.

#include "editors/grid_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_editor.hpp"
#include "platform/dom/element.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace kit {

namespace hl = ::htmlayout;

// The table's first row after the header is a template: it is taken out and count copies of it,
// numbered 1..count in their first cell, follow the header.
void make_numbered_rows(const hl::element& table, unsigned count);

// A jump as its row shows it: the condition (a channel value, 0 for none) and the target stage.
struct jump_cells {
    int cause = 0;
    int stage = 0;
    friend bool operator==(const jump_cells&, const jump_cells&) = default;
};
// The condition cell shows the fallback caption for a condition its menu does not offer; the
// stage cell shows the stage's item, or item 0 for a stage its menu does not offer.
void show_jump(const hl::element& row, const jump_cells& j, const std::wstring& cause_fallback);
// A cell holding no number reads as 0.
jump_cells read_jump(const hl::element& row);

// The jumps of a stage into the table's rows, a row a jump; cause_name gives the caption of a
// condition the menu does not offer.
template <class Jumps, class Name>
void show_jumps(const hl::element& table, const Jumps& jumps, const Name& cause_name)
{
    const auto rows = data_rows(table);
    for (std::size_t r = 0; r < rows.size() && r < jumps.size(); ++r)
        show_jump(rows[r], {int(jumps[r].cause), int(jumps[r].stage)}, cause_name(int(jumps[r].cause)));
}
// The jumps the table's rows hold; a jump past the rows keeps its value.
template <class Jumps>
void read_jumps(const hl::element& table, Jumps& jumps)
{
    const auto rows = data_rows(table);
    for (std::size_t r = 0; r < rows.size() && r < jumps.size(); ++r) {
        const jump_cells j = read_jump(rows[r]);
        jumps[r] = {unsigned(std::max(0, j.cause)), unsigned(std::max(0, j.stage))};
    }
}
// Each row's target stage usable only with a condition, for a record that holds no target
// without one; a greyed stage keeps what it shows.
void enable_jump_stages(const hl::element& table);
// The condition and the target stage cells of jump row; null past the rows.
hl::element jump_cause_cell(const hl::element& table, unsigned row);
hl::element jump_stage_cell(const hl::element& table, unsigned row);

// The kinds of channel a stage parameter acts on; each has its own menu of actions.
enum class action_kind { none, input, output, loop };
// The selector of the kind's action menu; empty for none.
std::string action_menu(action_kind k);
// A parameter whose channel turns from one kind into another starts its actions afresh: an input
// after an output or a loop, an output or a loop after any other kind.
bool resets_actions(action_kind from, action_kind to);
// Every action cell ("td.popupsel") of the table opens the kind's menu; none leaves them as they are.
void set_action_menus(const hl::element& table, action_kind k);
// Every action cell back to action 0, captioned from its present menu.
void clear_actions(const hl::element& table);
// The action menus of the kinds of channel, from the family's actions.
template <class Actions>
void fill_action_menus(const hl::element& panel)
{
    set_enum_options(Actions::inp_all(), panel.find_first(action_menu(action_kind::input)));
    set_enum_options(Actions::out_all(), panel.find_first(action_menu(action_kind::output)));
    set_enum_options(Actions::reg_all(), panel.find_first(action_menu(action_kind::loop)));
}

// The panel takes a working copy of stage s; its enabled box is open for every stage but the first.
template <class Stage>
void show_working_stage(unit_editor& unit, Stage& working, const Stage& s, const hl::element& unit_enabled)
{
    working = s;
    working.set_num(s.num());
    unit.set_unit(&working);
    unit.set_enabled(s.is_enabled(), true);
    enable(unit_enabled, s.num() != 0);
}

// Option i is marked "active" while parameter i of the stage has a channel; the parameter shown
// is marked from its channel field.
template <class Stage>
void mark_stage_params(const hl::element& select, const Stage& stage, int shown, const hl::element& shown_chan)
{
    mark_param_numbers(select, [&](unsigned i) {
        if (int(i) == shown)
            return get_int_value(shown_chan) > 0;
        return i < Stage::MAX_MAP_PARAMS && stage.maps()[i].chan() != 0;
    });
}

// Whether the parameter shown or the whole stage goes back to its defaults: the user is asked in
// the window of the button.
bool confirm_param_reset(const hl::element& button);
bool confirm_stage_reset(const hl::element& button);

// The stage menus (the next stage's list, the jump targets' list): one option a stage, "active"
// while the stage is enabled; without rebuild only the marks change.
void show_stage_menus(std::initializer_list<hl::element> lists, unsigned count,
                      const std::function<std::wstring(unsigned)>& name, const std::function<bool(unsigned)>& enabled,
                      bool rebuild);
// The stage menus of the cyclogram's stages, the stage shown marked from its panel.
template <class Cyclogram, class Name>
void show_stage_menus(std::initializer_list<hl::element> lists, const Cyclogram& c, const Name& name, unsigned shown,
                      bool shown_enabled, bool rebuild)
{
    show_stage_menus(
        lists, c.size(), [&](unsigned i) { return name(c[i]); },
        [&](unsigned i) { return i == shown ? shown_enabled : c[i].is_enabled(); }, rebuild);
}
// The list of the cyclogram's stages: one option a stage, "active" while the stage is enabled.
template <class Cyclogram>
void fill_stage_nav(hl::element list, const Cyclogram& c)
{
    list.clear();
    for (unsigned i = 0; i < c.size(); ++i)
        append_option(list, c[i].name(), int(i), c[i].is_enabled(), false);
}

// The parameter numbers: options "1".."count" of values 0..count - 1.
void fill_param_numbers(const hl::element& select, unsigned count);
// Option i is marked "active" while parameter i has a channel.
void mark_param_numbers(const hl::element& select, const std::function<bool(unsigned)>& has_channel);

} // namespace kit
