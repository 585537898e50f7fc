/*
 * Edits groups of trends, with their number set in the list's parent row and their content in the
 * panel beside it. A new count changes the device's list at once in on_event, whereas a group's
 * content waits in the panel until apply_item stores what read_group gives. shown_ holds the index
 * of the group in the panel, so an edit still has an owner while the parent row is selected.
 * past_count_ holds the groups cut off by a lowered count, for the case that it is raised again.
 * An edit of the places or the period also lifts the period to that of the slowest trend in the
 * group.
 */
#include "family46/pages/trends_groups_editor.hpp"

#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/trend_group_fields.hpp"
#include "family46/family_device.hpp"
#include "model/enums.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::family46 {

namespace {

int int_of(const hl::element& e)
{
    return int_value(e, 0);
}

} // namespace

trends_groups_editor::trends_groups_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"), dev_(dev), root_(root)
{
    editor_ = panel_.find_first(".editor");
    caption_ = editor_.find_first(".caption");
    hint_ = root.find_first("[name='add_hint']");
    placement_ = editor_.find_first("[name='placement']");
    off_ = placement_.find_first("[name='off']");
    sc_ = placement_.find_first("[name='sc']");
    period_ = placement_.find_first("[name='period']");
    // The pair marks the first entry and the one past the last, hence the - 1. Taking the ends as
    // the slider's bounds relies on the entries being in ascending order of value.
    const auto periods = trend_period_definition::all();
    period_.set_attribute("min", std::to_wstring(int(periods.first->value)));
    period_.set_attribute("max", std::to_wstring(int((periods.second - 1)->value)));
    // The slider names in its buddy attribute the id of the element that shows the period as text.
    // set_control_value on the slider doesn't serve that text, so both are set wherever the period
    // changes.
    period_buddy_ = root.find_first(L"#" + period_.get_attribute("buddy"));
    data_ = editor_.find_first("[name='data']");
    attach_input_behavior(data_);
    data_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    trend_menu_ = editor_.find_first("menu.popup#iface_elem_sel");
    color_menu_ = editor_.find_first("#trend-colors");

    pos_.set_attribute("title", L"Задает наименование группы.\n\rДо 19 символов");
    off_.set_attribute("title",
                       L"Задает сдвиг трендов в группе по вертикали.\n\rЗначение не может быть больше чем "
                       L"выражение:\n\r100% за вычетом  значения поля «Масштаб по вертикали»");
    sc_.set_attribute("title",
                      L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем "
                      L"выражение:\n\r100% за вычетом значения поля «Сдвиг по вертикали»");
    period_.set_attribute("title",
                          L"Задает дискретность отображения трендов в\n\rгруппе. Значение не может быть "
                          L"меньше, чем\n\rмаксимальная дискретность трендов в группе");
    for (hl::element e : {off_, sc_, period_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    fill_trend_colors();
}

trends_groups_editor::~trends_groups_editor()
{
    // The count field is created by fill_list, not by the constructor, so it is missing if the
    // list was never filled.
    if (count_)
        count_.detach_event_handler(this);
    for (hl::element e : {period_, sc_, off_, data_})
        e.detach_event_handler(this);
}

// Gives the 0-based index, or -1 for a key that names no group in use. The cast to unsigned
// rejects negative keys with the same comparison: -1 becomes 4294967295, which is beyond any size.
int trends_groups_editor::index_of(const hl::value& key) const
{
    return key.is_int() && unsigned(key.get(0)) < dev_.trend_group().size() ? key.get(0) : -1;
}

// The parent row has a negative key. Selecting it leaves the last group in the panel, so the group
// meant is then the one in shown_; with none shown that is -1 and the result is -1 too.
int trends_groups_editor::edited(const hl::value& key) const
{
    const bool parent = key.is_int() && key.get(0) < 0;
    return index_of(parent ? hl::value(shown_) : key);
}

// A record of a group beyond the present count gives an empty key, as there is no row to go to.
hl::value trends_groups_editor::record_key(const record& r)
{
    if (const auto* g = dynamic_cast<const trend_group*>(r.source()); g && index_of(hl::value(int(g->num()))) >= 0)
        return hl::value(int(g->num()));
    return {};
}

hl::element trends_groups_editor::record_field(const record& r)
{
    // The records of a group's places carry the place's number from 1; the trend cell of its row.
    const auto rows = data_.find_all("tr");
    const int place = r.cause();
    // Colour records use the same cause number shifted by COLOR_CAUSE, so they are tested first;
    // otherwise they would be taken for places. COLOR_CAUSE + 2 gives the colour cell of the
    // second place. Row 0 is the header, which is why numbers from 1 index the rows directly.
    const int colour = place - trend_group::COLOR_CAUSE;
    if (colour >= 1 && std::size_t(colour) < rows.size())
        return rows[std::size_t(colour)].child(2);
    return place >= 1 && std::size_t(place) < rows.size() ? rows[std::size_t(place)].child(1) : hl::element();
}

bool trends_groups_editor::is_modified()
{
    // Uses edited(), so a change in the panel is still noticed after the user has moved to the
    // parent row.
    const int i = edited(selected_key());
    return i >= 0 && !(read_group() == dev_.trend_group()[unsigned(i)]);
}

bool trends_groups_editor::can_copy()
{
    // index_of is used here and not edited(): on the parent row no group is selected, so there is
    // nothing to copy even if the panel shows one.
    return index_of(selected_key()) >= 0;
}

std::unique_ptr<unit> trends_groups_editor::copy()
{
    return std::make_unique<trend_group>(read_group());
}

bool trends_groups_editor::can_paste(const unit& u)
{
    return index_of(selected_key()) >= 0 && dynamic_cast<const trend_group*>(&u) != nullptr;
}

void trends_groups_editor::paste(const unit& u)
{
    const auto* g = dynamic_cast<const trend_group*>(&u);
    const int i = index_of(selected_key());
    if (!g || i < 0)
        return;
    trend_group shown = *g;
    // The pasted group brings the number of its source; it takes that of the selected slot, so the
    // caption names the right group. The result goes to the panel and reaches the device when
    // applied.
    shown.set_num(unsigned(i));
    show_group(shown);
}

void trends_groups_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.trend_group());
}

// The rows for MAX_GROUPS groups are made once and hidden, and set_row_count then shows as many as
// are in use. Rebuilding them at each call would drop count_ together with its handler.
void trends_groups_editor::fill_list()
{
    if (nav_.children_count() == 0) {
        std::wstring html = group_header_html(-1, dev_.trend_group().name(), int(trend_groups::MAX_GROUPS));
        for (unsigned i = 0; i < trend_groups::MAX_GROUPS; ++i) {
            // A scratch group, needed for the name that belongs to the number.
            trend_group g;
            g.set_num(i);
            html += L"<option value=\"" + std::to_wstring(i) + L"\" style=\"display: none\">" + g.name() + L"</option>";
        }
        html += L"</option>";
        nav_.set_html(platform::sys::wide_to_utf8(html), hl::SIH_REPLACE_CONTENT);
        count_ = nav_.find_first("input[name='group_count']");
        attach_input_behavior(count_);
        count_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        nav_.child(0).set_state(hl::STATE_EXPANDED);
    }
    // Runs at each call, because the device may hold another number of groups than when the rows
    // were made.
    set_row_count(count_, nav_.child(0), int(dev_.trend_group().size()));
}

bool trends_groups_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

bool trends_groups_editor::apply_item(const hl::value& key)
{
    const int i = edited(key);
    if (i < 0)
        return true;
    try {
        trend_group& target = dev_.trend_group()[unsigned(i)];
        // read_group sets no number and the assignment replaces the whole group, so the slot's
        // number is saved and put back.
        const unsigned number = target.num();
        target = read_group();
        target.set_num(number);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

bool trends_groups_editor::show_item(const hl::value& key)
{
    const int i = index_of(key);
    // The parent row ends here without touching the panel or shown_, which is what edited()
    // depends on.
    if (i < 0)
        return true;
    try {
        show_group(dev_.trend_group()[unsigned(i)]);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

// Visibility follows the list's selection, not the group passed in: with no group selected the
// panel is filled but hidden, and shown_ becomes -1.
void trends_groups_editor::show_group(const trend_group& g)
{
    const hl::value key = selected_key();
    const bool shown = key.is_int() && key.get(0) >= 0;
    shown_ = shown ? key.get(0) : -1;
    editor_.set_style_attribute("display", shown ? L"block" : L"none");
    // How to add a group is told while none is shown.
    hint_.set_style_attribute("display", shown ? L"none" : L"block");
    caption_.set_text(g.name());
    set_control_value(pos_, hl::value(g.pos()));
    set_control_value(off_, hl::value(int(g.offset())));
    set_control_value(sc_, hl::value(int(g.scale())));
    set_control_value(period_, hl::value(int(checked(g.period()))));
    // Has to precede the filling of the cells, which take their captions from this menu. It is
    // remade at each showing, since trends may have been renamed or switched off.
    fill_trend_options();
    // The rows are made anew only when their count changes, so a cell keeps its focus.
    if (data_.find_all("tr").size() != std::size_t(g.size()) + 1) {
        data_.clear();
        std::string html = "<tr><th>№</th><th>Тренд</th><th>Цвет</th></tr>";
        for (unsigned i = 0; i < g.size(); ++i)
            html += "<tr><th>" + std::to_string(i + 1) +
                    "</th><td class=\"popupsel\" menu=\"menu.popup#iface_elem_sel\"></td><td class=\"colors "
                    "popupsel\" menu=\"#trend-colors\" style=\"min-width: 120px; text-align: left;\"></td></tr>";
        data_.set_html(html, hl::SIH_REPLACE_CONTENT);
    }
    const auto rows = data_.find_all("tr");
    // Row 0 is the header, so place i is in row i + 1; the second condition covers a table with
    // fewer rows than places. A trend the menu doesn't list, say number 7, gets the text "Тренд
    // 07".
    for (unsigned i = 0; i < g.size() && i + 1 < rows.size(); ++i) {
        const hl::element& row = rows[i + 1];
        set_menu_value(row.child(1), hl::value(int(g[i])), (boost::wformat(L"Тренд %02d") % g[i]).str());
        set_control_value(row.child(2), hl::value(int(g.color(i))));
    }
    for (const hl::element& row : rows) {
        row.child(0).set_attribute("title", L"Отображает номер тренда в группе");
        row.child(1).set_attribute("title", L"Задает тренды");
        row.child(2).set_attribute("title", L"Задает цвета трендов");
    }
    // The period as the group holds it: raised to its trends' only when the user changes the group.
    if (shown)
        set_control_value(period_buddy_, hl::value(g.period().title()));
}

// The number of places is that of a default group. Places without a row keep their defaults.
trend_group trends_groups_editor::read_group() const
{
    trend_group g;
    g.set_pos(control_value(pos_).get(L""));
    g.set_offset(unsigned(std::max(0, int_of(off_))));
    g.set_scale(unsigned(std::max(0, int_of(sc_))));
    g.set_period(enum_of<trend_period_definition>(unsigned(int_value(period_, -1))));
    const auto rows = data_.find_all("tr");
    for (unsigned i = 0; i < g.size() && i + 1 < rows.size(); ++i) {
        const hl::element& row = rows[i + 1];
        const hl::value t = get_value_attr(row.child(1));
        // 0 means an empty place; a cell that holds no integer or a negative one is read as that.
        g[i] = t.is_int() && t.get(0) >= 0 ? unsigned(t.get(0)) : 0;
        g.set_color(i, unsigned(std::max(0, int_value(row.child(2), 0))));
    }
    return g;
}

// Raises the period to the largest among the group's own and its trends', and doesn't lower it:
// with 2 chosen and trends at 1 and 4, the result is 4. Trends are numbered from 1, hence t - 1,
// and 0 is an empty place.
void trends_groups_editor::update_period()
{
    const trend_group g = read_group();
    auto p = g.period().value();
    for (unsigned i = 0; i < g.size(); ++i)
        if (const unsigned t = g[i]; t != 0 && t <= trend_list::MAX_TRENDS)
            p = std::max(p, dev_.trends()[t - 1].period().value());
    set_control_value(period_, hl::value(int(p)));
    set_control_value(period_buddy_, hl::value(tagged_enum<trend_period_definition>(p).title()));
}

void trends_groups_editor::fill_trend_options()
{
    trend_menu_.clear();
    append_none_option(trend_menu_);
    // The value is the number from 1, the form in which a group stores its trends; 0 is left for
    // the empty choice.
    for (unsigned t = 1; t <= dev_.trends().size(); ++t) {
        const trend& tr = dev_.trends()[t - 1];
        append_option(trend_menu_, (boost::wformat(L"№%02d - %s") % t % tr.pos()).str(), int(t), tr.is_enabled(),
                      false);
    }
}

void trends_groups_editor::fill_trend_colors()
{
    fill_color_options(color_menu_, trend_colors);
}

// With the panel hidden there is no group to adjust, so the period is left alone. The style text
// is lowered first so that the comparison doesn't depend on its case.
void trends_groups_editor::refresh_if_shown()
{
    std::wstring display = editor_.get_style_attribute("display");
    std::transform(display.begin(), display.end(), display.begin(), ::towlower);
    if (display != L"none")
        update_period();
}

bool trends_groups_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_STATE_CHANGED) {
        if (target == off_ || target == sc_) {
            // target tells which of the two the user moved, since the shift and the scale limit
            // each other.
            clamp_shift_scale(off_, sc_, target);
            return true;
        }
        if (target == period_) {
            // A period dragged below that of a trend in the group is brought back up by this call.
            update_period();
            return true;
        }
        if (he == data_) {
            refresh_if_shown();
            return true;
        }
    }
    if (cmd == hl::EDIT_VALUE_CHANGED && count_ && he == count_) {
        const int n = std::clamp(int_of(count_), 0, int(trend_groups::MAX_GROUPS));
        set_row_count(count_, nav_.child(0), n);
        // Groups added are shown in the list, even when a click on the count folded it.
        if (unsigned(n) > dev_.trend_group().size())
            nav_.child(0).set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        const trend_groups fresh;
        if (unsigned(n) < dev_.trend_group().size()) {
            // The selection is dropped and the current item forgotten before any slot is cleared,
            // so the panel's content isn't tied to a group about to go. show_group then finds no
            // selection, hides the panel and sets shown_ to -1.
            set_control_value(nav_, hl::value());
            forget_current();
            show_group(read_group());
            refresh_if_shown();
            for (unsigned i = unsigned(n); i < dev_.trend_group().size(); ++i) {
                // Going from 5 groups to 3 saves and blanks slots 3 and 4, leaving the slots past
                // the count in their default state. The restoring loop below recognizes an unused
                // slot by that.
                past_count_[i] = dev_.trend_group()[i];
                dev_.trend_group()[i] = fresh[i];
            }
        }
        // A group given back only to a slot nothing has written since (a read fills them all).
        for (unsigned i = dev_.trend_group().size(); i < unsigned(n); ++i)
            if (past_count_[i] && dev_.trend_group()[i] == fresh[i])
                dev_.trend_group()[i] = *past_count_[i];
        // Saved copies in the raised range are dropped whether or not they were used, so an old
        // one can't come back at a later change of the count.
        for (unsigned i = dev_.trend_group().size(); i < unsigned(n); ++i)
            past_count_[i].reset();
        // Comes last, because the loops above take size() as the count before the change.
        dev_.trend_group().resize(unsigned(n));
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family46
