/*
 * Edits the on-screen groups of a controller through a list of kinds and groups, and one form with
 * one table that is redrawn for the kind of the selected group. An item's number carries kind and
 * index; show_item() unpacks it and fills the form from the model. read_groups() does the reverse,
 * laying the form over a copy of the model that apply_item() stores and is_modified() compares.
 * Group counts and pastes go straight into the model, so written_ reports them on layouts that ask
 * for it. The cells share one popup menu, refilled whenever a group is shown.
 */
#include "family53/pages/ifaces_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/trend_group_fields.hpp"
#include "editors/unit_page.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/pages/editor_pages.hpp"
#include "family53/family_device.hpp"
#include "family53/modif.hpp"
#include "family53/iface_groups.hpp"
#include "family53/input.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/regulators.hpp"
#include "family53/trends.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <optional>
#include <span>

namespace kit::family53 {

namespace {

// The numbers must stay consecutive from trends_kind: kind - trends_kind is the index into
// counts_, into the name list of fill_list() and into the local count arrays, which hold trends,
// bars, analogs and values in this order. 0 is left free to mean "no kind".
enum kind : int { trends_kind = 2, bars_kind = 3, analogs_kind = 4, values_kind = 5 };
// The bars a vertical group of a layout with an orientation flag shows.
constexpr std::size_t vertical_bars = 8;
// Paired by index with the profile's group_types: entry i here is shown under type number
// group_types[i]. kind_of() and type_of() walk the pair from opposite sides, so both must have the
// same length and order.
constexpr int kinds_typed[] = {trends_kind, bars_kind, analogs_kind};
// The kinds of the list in its order: the groups of analog values, on layouts that have them, before
// the signalling groups.
std::span<const int> page_kinds()
{
    // Static because the returned span only points at the array, which has to outlive the call.
    // The order here is that of the list on the page and differs from the numeric order of the
    // kinds, so a position in it must not be used as an index into counts_.
    static constexpr int with_values[] = {trends_kind, bars_kind, values_kind, analogs_kind};
    if (module_profile().value_groups)
        return with_values;
    return kinds_typed;
}
// The kind of the page's items of a value: the module numbers them by its display types.
int kind_of(int value)
{
    // The thousands of an item's value are its type number. The sign is tested before dividing,
    // since -1 / 1000 is 0 in C++ and a negative value could otherwise match a type numbered 0.
    const page_profile& p = module_profile().pages;
    for (std::size_t i = 0; i < p.group_types.size(); ++i)
        if (value >= 0 && value / 1000 == p.group_types[i])
            return kinds_typed[i];
    // A value group's number is recognised only on layouts that have such groups; elsewhere the
    // value falls through to 0, and value_of() then rejects it.
    if (module_profile().value_groups && value >= 0 && value / 1000 == p.value_group_type)
        return values_kind;
    return 0;
}

// The rows and columns of a signalling group's table: 4 columns of 6 on the layouts whose record
// keeps at most 24 cells, else the model's 10 x 5.
std::pair<unsigned, unsigned> signal_grid(const family_profile& p)
{
    constexpr unsigned rows = 6, columns = 4;
    if (signal_cells(p) <= rows * columns)
        return {rows, columns};
    return {analog_group::ROW_COUNT, analog_group::COL_COUNT};
}

// The inverse of kind_of(): the type number that goes into the thousands of an item's value.
int type_of(int kind)
{
    if (kind == values_kind)
        return module_profile().pages.value_group_type;
    for (std::size_t i = 0; i < std::size(kinds_typed); ++i)
        if (kinds_typed[i] == kind)
            return module_profile().pages.group_types[i];
    return kind;
}

// The capacity of a kind's list, not the count in use. The 0 for an unknown kind is what lets
// value_of() refuse a foreign number, and it also makes the clamp in read_groups() give 0.
int most_groups(int kind)
{
    switch (kind) {
    case trends_kind: return int(trend_ifaces::MAX_GROUPS);
    case bars_kind: return int(bar_ifaces::MAX_GROUPS);
    case analogs_kind: return int(analog_ifaces::MAX_GROUPS);
    case values_kind: return int(value_ifaces::MAX_GROUPS);
    default: return 0;
    }
}

// A cell's element value; 0 when it holds none.
unsigned cell_value(const hl::element& cell)
{
    const hl::value v = get_value_attr(cell);
    return v.is_int() && v.get(0) > 0 ? unsigned(v.get(0)) : 0u;
}

// A cell stores the channel number plus 1, so that 0 can stand for an empty cell. A cell holding 5
// therefore shows the name of channel 4. Trend cells do not go through here: they hold a trend's
// number, counted from 1.
void show_cell(const hl::element& cell, unsigned value)
{
    set_menu_value(cell, hl::value(int(value)), channel(int(value - 1)).global_name());
}

// Each such cell refers to the same popup by its id, so the choices offered depend on which
// fill_*_menu() ran last. The class is also what focus_row() looks for in a trend or bar row.
std::string selector_cell()
{
    return "<td class=\"popupsel\" menu=\"menu.popup#iface_elem_sel\"></td>";
}

// The count set by the user, from the count `from`: the groups a lower count leaves are new ones,
// as a document saves none of them; they wait in `past` and come back, when the count is raised
// again, to the slots nothing has written since.
template <class List>
void recount(List& list, unsigned from, unsigned n,
             std::array<std::optional<typename List::group>, List::MAX_GROUPS>& past)
{
    // A default list supplies the blank group for each index. Comparing a slot with the blank of
    // the same index, and not with one common blank, leaves room for groups that differ by their
    // place.
    const List fresh;
    // With a count going from 5 to 3, slots 3 and 4 are parked and blanked. The caller has already
    // resized the list to 3 by then, so this relies on the slots beyond the size still being
    // readable and writable.
    for (unsigned i = n; i < from; ++i) {
        past[i] = list[i];
        list[i] = fresh[i];
    }
    // Going back from 3 to 5, slots 3 and 4 get their parked groups if they are still blank. A
    // slot that was filled meanwhile, for example by a pasted list, keeps its new content.
    for (unsigned i = from; i < n; ++i) {
        if (past[i] && list[i] == fresh[i])
            list[i] = *past[i];
        // Dropped whether it was restored or not, so a parked group can come back once at most and
        // an old copy cannot reappear after later edits.
        past[i].reset();
    }
    list.resize(n);
}

} // namespace

// Packs kind and index into one number, with the index moved up by 1 so that -1 gives the kind's
// header. If a kind had type number 7, its header would be 7000, its first group 7001 and its
// third 7003. Readers undo this with value % 1000 - 1, which holds as long as a kind has fewer
// than 1000 groups.
int iface_item_value(int kind, int index)
{
    return type_of(kind) * 1000 + index + 1;
}

ifaces_editor::ifaces_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      fam_(family_of(dev)),
      root_(root),
      past_(std::make_unique<past_groups>())
{
    editor_ = panel_.find_first(".editor");
    auto field = [this](const char* name) { return editor_.find_first("[name='" + std::string(name) + "']"); };
    // A layout without the 12-trend mode or bar orientations has no form for them.
    if (fam_.profile().trend_group_full) {
        trend_mode_data_ = field("trend_mode_data");
        trend_mode_ = field("trend_mode");
    } else if (hl::element form = field("trend_mode_data")) {
        // With the form gone, trend_mode_ stays an empty element. read_trend_group() and
        // update_states() test for that, so the flag of the group being read keeps its default and
        // no rows are switched off.
        form.destroy();
    }
    if (fam_.profile().bar_orientation) {
        bar_orientation_data_ = field("bar_orientation_data");
        bar_orient_ = field("bar_orient");
    } else if (hl::element form = field("bar_orientation_data")) {
        form.destroy();
    }
    // Where only trend groups carry the flag, only they show it.
    bars_horz_ = fam_.profile().group_horz;
    // The orientation form is shared by trends and bars. It is kept if either layout flag asks for
    // it, and bars_horz_ then decides whether bar groups may use it, so a filled orient_ alone
    // says nothing about bars.
    if (fam_.profile().group_horz || fam_.profile().trend_horz) {
        orientation_ = field("orientation");
        orient_ = field("orient");
        tr_dir1_ = field("tr_dir1");
        tr_dir2_ = field("tr_dir2");
    } else if (hl::element form = field("orientation")) {
        form.destroy();
    }
    // Signalling groups of plain cells have no enlarged view.
    if (fam_.profile().signal_large) {
        analog_mode_data_ = field("analog_mode_data");
        analog_mode_ = field("analog_mode");
    } else if (hl::element form = field("analog_mode_data")) {
        form.destroy();
    }
    placement_ = field("placement");
    off_ = placement_.find_first("[name='off']");
    sc_ = placement_.find_first("[name='sc']");
    period_ = placement_.find_first("[name='period']");
    data_ = field("data");
    menu_ = editor_.find_first("menu.popup#iface_elem_sel");

    set_enum_options(bar_orientation_definition::all(), bar_orient_);
    const auto periods = trend_period_definition::all();
    period_.set_attribute("min", std::to_wstring(int(periods.first->value)));
    // The definition range is half-open, hence the step back to its last entry. The slider's
    // limits come from the first and last entries, which suits a table whose values ascend.
    period_.set_attribute("max", std::to_wstring(int((periods.second - 1)->value)));
    // The text beside the slider is found through the slider's own buddy attribute, and searched
    // from the root because it is named by id. update_states() and show_group_period() write the
    // period's title into it.
    period_buddy_ = root.find_first(L"#" + period_.get_attribute("buddy"));
    // The wheel steps a cell's channel through its menu; the cell keeps its menu clicks.
    attach_input_behavior(data_);
    set_titles();
    // The handler is this object itself, so each element listed here has to be detached in the
    // destructor. An element added to one of the two lists belongs in the other as well.
    for (hl::element e : {off_, sc_, period_, bar_orient_, trend_mode_, analog_mode_, data_, orient_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

// Groups removed by lowering a count, each at the index it had in its list. An empty entry means
// that nothing waits for that slot. The arrays have the full capacity of their lists, so an index
// valid for the list is valid here too. The contents live as long as the editor and are no part of
// the model.
struct ifaces_editor::past_groups {
    std::array<std::optional<trend_group>, trend_ifaces::MAX_GROUPS> trends;
    std::array<std::optional<bar_group>, bar_ifaces::MAX_GROUPS> bars;
    std::array<std::optional<analog_group>, analog_ifaces::MAX_GROUPS> analogs;
    std::array<std::optional<value_group>, value_ifaces::MAX_GROUPS> values;
};

ifaces_editor::~ifaces_editor()
{
    // The count fields come into being in the first fill_list(), so an editor closed before that
    // still holds empty elements here.
    for (hl::element e : counts_)
        if (e)
            e.detach_event_handler(this);
    for (hl::element e : {orient_, data_, analog_mode_, trend_mode_, bar_orient_, period_, sc_, off_})
        e.detach_event_handler(this);
}

void ifaces_editor::set_titles()
{
    ::kit::set_titles({
        {pos_, L"Задает наименование группы.\n\rДо 19 символов"},
        {off_, L"Задает сдвиг трендов в группе по вертикали."},
        {sc_, L"Задает масштаб отображения трендов в группе."},
        {period_, L"Задает дискретность отображения трендов в\n\rгруппе."},
        {bar_orient_, L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе"},
        {analog_mode_, L"Задает количество и размер элементов\n\rсигнализации в группе. Обычный, Увеличенный"},
        {trend_mode_, L"Задает максимальное количество трендов в группе"},
    });
}

// The gate for keys coming from the list: returns the key's number if it names a header or a group
// within the kind's capacity, else -1. It does not look at the count in use; has_item() does that.
// Callers may rely on a result of 0 or more having a known kind and an index from -1 up.
int ifaces_editor::value_of(const hl::value& key) const
{
    if (!key.is_int())
        return -1;
    const int v = key.get(-1), kind = kind_of(v), index = v % 1000 - 1;
    if (v < 0 || most_groups(kind) == 0 || index >= most_groups(kind))
        return -1;
    return v;
}

// Finds the header by its packed value with index -1. The list has to be filled first, as its
// options do not exist before.
hl::element ifaces_editor::header(int kind) const
{
    return nav_.find_first("option[value='" + std::to_string(iface_item_value(kind, -1)) + "']");
}

// Takes one of the four kinds only, since there is no check of the index. On a layout without
// value groups the entry for values_kind stays empty.
hl::element ifaces_editor::count_field(int kind) const
{
    return counts_[std::size_t(kind - trends_kind)];
}

void ifaces_editor::show_report()
{
    show_unit_report(view_, dev_, fam_.ifaces());
}

void ifaces_editor::fill_list()
{
    const iface_groups& model = fam_.ifaces();
    // The options are built once, up to each kind's capacity, with the groups hidden. Later calls
    // change only the counts below, so the count fields and the handlers attached to them survive
    // a refill.
    if (nav_.children_count() == 0) {
        std::wstring html;
        // In the numeric order of the kinds, as it is indexed by kind - trends_kind, although the
        // loop runs in the order of the page.
        const std::wstring names[] = {model.trend_screens.name(), model.bar_screens.name(), model.analog_screens.name(),
                                      model.value_screens.name()};
        for (const int kind : page_kinds()) {
            html += group_header_html(iface_item_value(kind, -1), names[kind - trends_kind], most_groups(kind));
            for (int i = 0; i < most_groups(kind); ++i) {
                std::wstring name;
                switch (kind) {
                case trends_kind: name = model.trend_screens[unsigned(i)].name(); break;
                case bars_kind: name = model.bar_screens[unsigned(i)].name(); break;
                case values_kind: name = model.value_screens[unsigned(i)].name(); break;
                default: name = model.analog_screens[unsigned(i)].name(); break;
                }
                html += L"<option value=\"" + std::to_wstring(iface_item_value(kind, i))
                        + L"\" style=\"display: none\">" + name + L"</option>";
            }
            // Closes the header's option only after its groups, which makes them children that
            // expand and collapse with it.
            html += L"</option>";
        }
        nav_.set_html(platform::sys::wide_to_utf8(html), hl::SIH_REPLACE_CONTENT);
        // A second pass, because the count fields can be looked up only after the markup has been
        // set.
        for (const int kind : page_kinds()) {
            hl::element count = header(kind).find_first("input[name='group_count']");
            counts_[std::size_t(kind - trends_kind)] = count;
            attach_input_behavior(count);
            count.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
        }
        // The counts exist only from here: the module's tooltips on them.
        set_module_titles(fam_.profile().pages, nav_.root(), nav_);
    }
    set_row_count(count_field(trends_kind), header(trends_kind), int(model.trend_screens.size()));
    set_row_count(count_field(bars_kind), header(bars_kind), int(model.bar_screens.size()));
    set_row_count(count_field(analogs_kind), header(analogs_kind), int(model.analog_screens.size()));
    if (fam_.profile().value_groups)
        set_row_count(count_field(values_kind), header(values_kind), int(model.value_screens.size()));
}

bool ifaces_editor::has_item(const hl::value& key)
{
    // A header, or a group in use: the hidden items beyond a count are none.
    const int v = value_of(key);
    if (v < 0)
        return false;
    const iface_groups& g = fam_.ifaces();
    const unsigned counts[] = {g.trend_screens.size(), g.bar_screens.size(), g.analog_screens.size(),
                               g.value_screens.size()};
    // The count is cast to int for the header's sake: its index is -1, and in an unsigned
    // comparison it would become a huge number and the header would be refused. With 3 groups in
    // use, indexes -1 to 2 pass and 3 does not.
    return v % 1000 - 1 < int(counts[kind_of(v) - trends_kind]);
}

// A key that is no item of this page counts as shown, so it does not hold up the selection. A
// failure is reported to the user here and passed on as false, not thrown.
bool ifaces_editor::show_item(const hl::value& key)
{
    const int v = value_of(key);
    if (v < 0)
        return true;
    try {
        show_groups(fam_.ifaces(), v);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

bool ifaces_editor::apply_item(const hl::value& key)
{
    const int v = value_of(key);
    if (v < 0)
        return true;
    try {
        // read_groups() works on a copy, so if it throws while reading the form, the assignment
        // does not take place and the model stays as it was.
        fam_.ifaces() = read_groups(v);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

void ifaces_editor::commit()
{
    // Cleared before the base class commits, so a count or paste made earlier no longer makes
    // is_modified() answer true by itself.
    written_ = false;
    list_editor::commit();
}

bool ifaces_editor::has_content() const
{
    return !(fam_.profile().pages.box_pages && fam_.mod().box());
}

// Not a pure query: a true that comes from written_ clears the flag, and a second call in a row
// answers from the form alone.
bool ifaces_editor::is_modified()
{
    // What a count or a paste wrote into the model is a change of the document, reported once.
    if (written_) {
        written_ = false;
        return true;
    }
    const int v = value_of(current_key());
    // The copy from read_groups() differs from the model only in the selected kind's count and the
    // selected group, so comparing the whole set detects exactly what the form can change.
    return v >= 0 && !(read_groups(v) == fam_.ifaces());
}

bool ifaces_editor::can_copy()
{
    return value_of(current_key()) >= 0;
}

// Copies what the form shows, including edits not yet applied, because it goes through
// read_groups() and not the model. On a header it returns the whole list of the kind, on a group
// just that group; can_paste() expects the same pairing.
std::unique_ptr<unit> ifaces_editor::copy()
{
    const int v = value_of(current_key());
    if (v < 0)
        return nullptr;
    const iface_groups g = read_groups(v);
    const int index = v % 1000 - 1;
    switch (kind_of(v)) {
    case trends_kind:
        if (index < 0)
            return std::make_unique<trend_ifaces>(g.trend_screens);
        return std::make_unique<trend_group>(g.trend_screens[unsigned(index)]);
    case bars_kind:
        if (index < 0)
            return std::make_unique<bar_ifaces>(g.bar_screens);
        return std::make_unique<bar_group>(g.bar_screens[unsigned(index)]);
    case values_kind:
        if (index < 0)
            return std::make_unique<value_ifaces>(g.value_screens);
        return std::make_unique<value_group>(g.value_screens[unsigned(index)]);
    default:
        if (index < 0)
            return std::make_unique<analog_ifaces>(g.analog_screens);
        return std::make_unique<analog_group>(g.analog_screens[unsigned(index)]);
    }
}

// Both the kind and the level must match: a single group goes onto a group, a whole list onto a
// header. paste() depends on this, since it picks its target by the type of the unit alone.
bool ifaces_editor::can_paste(const unit& u)
{
    const int v = value_of(current_key());
    if (v < 0)
        return false;
    const bool group = v % 1000 > 0;
    switch (kind_of(v)) {
    case trends_kind:
        return group ? dynamic_cast<const trend_group*>(&u) != nullptr
                     : dynamic_cast<const trend_ifaces*>(&u) != nullptr;
    case bars_kind:
        return group ? dynamic_cast<const bar_group*>(&u) != nullptr : dynamic_cast<const bar_ifaces*>(&u) != nullptr;
    case values_kind:
        return group ? dynamic_cast<const value_group*>(&u) != nullptr
                     : dynamic_cast<const value_ifaces*>(&u) != nullptr;
    default:
        return group ? dynamic_cast<const analog_group*>(&u) != nullptr
                     : dynamic_cast<const analog_ifaces*>(&u) != nullptr;
    }
}

namespace {

// The group takes the pasted one's settings and keeps its place.
template <class Group>
void paste_group(Group& target, const Group& pasted)
{
    // Saved first because the assignment overwrites the number along with the settings.
    // read_groups() needs this as well: the groups it reads from the form are newly made and do
    // not know their place.
    const unsigned place = target.num();
    target = pasted;
    target.set_num(place);
}

} // namespace

// Writes to the model at once. After can_paste() the index is 0 or more in the four branches for
// single groups; in the list branches it is -1 and is not used.
void ifaces_editor::paste(const unit& u)
{
    if (!can_paste(u))
        return;
    const int v = value_of(current_key());
    const int index = v % 1000 - 1;
    iface_groups& model = fam_.ifaces();
    if (const auto* g = dynamic_cast<const trend_group*>(&u))
        paste_group(model.trend_screens[unsigned(index)], *g);
    else if (const auto* b = dynamic_cast<const bar_group*>(&u))
        paste_group(model.bar_screens[unsigned(index)], *b);
    else if (const auto* a = dynamic_cast<const analog_group*>(&u))
        paste_group(model.analog_screens[unsigned(index)], *a);
    else if (const auto* vg = dynamic_cast<const value_group*>(&u))
        paste_group(model.value_screens[unsigned(index)], *vg);
    else if (const auto* tl = dynamic_cast<const trend_ifaces*>(&u))
        model.trend_screens = *tl;
    else if (const auto* bl = dynamic_cast<const bar_ifaces*>(&u))
        model.bar_screens = *bl;
    else if (const auto* al = dynamic_cast<const analog_ifaces*>(&u))
        model.analog_screens = *al;
    else if (const auto* vl = dynamic_cast<const value_ifaces*>(&u))
        model.value_screens = *vl;
    // The form is reloaded from the model in the next step, so the comparison in is_modified()
    // would find no difference. This flag is what makes the paste count as a change.
    written_ = fam_.profile().pages.mark_written;
    show_groups(model, v);
}

// Setting the value is followed by a selection event sent by hand, so the page reacts as it does
// to a choice made by the user.
void ifaces_editor::select_value(int value)
{
    set_control_value(nav_, hl::value(value));
    nav_.send_event(hl::SELECT_SELECTION_CHANGED, nav_);
}

// Opens the group a validation record is about and puts the focus on its cause. A record whose
// source is not one of the four group types returns false and leaves the page alone.
bool ifaces_editor::navigate(const unit::validator::record& r)
{
    int kind = 0;
    if (dynamic_cast<const trend_group*>(r.source()))
        kind = trends_kind;
    else if (dynamic_cast<const bar_group*>(r.source()))
        kind = bars_kind;
    else if (dynamic_cast<const analog_group*>(r.source()))
        kind = analogs_kind;
    else if (dynamic_cast<const value_group*>(r.source()))
        kind = values_kind;
    else
        return false;
    const int v = iface_item_value(kind, int(r.source()->num()));
    select_value(v);
    // The selection may not have moved, for example when apply_item() failed on the group being
    // left, so the group is shown only if the list really stands on it. It is shown from
    // read_groups(), which keeps edits not yet in the model.
    if (value_of(current_key()) == v)
        show_groups(read_groups(v), v);
    // A positive cause is the number of an element counted from 1; otherwise the record is about
    // the group as a whole and the focus goes to its name.
    if (r.cause() > 0)
        focus_row(kind, r.cause());
    else
        focus_field(pos_);
    return true;
}

// Puts the focus on element n, counted from 1. Row 0 of the table is its heading, so in a trend or
// bar table element n sits in row n.
void ifaces_editor::focus_row(int kind, int n)
{
    const auto rows = data_.find_all("tr");
    hl::element cell;
    // A table of columns: cell s lies in column s / rows and row s % rows.
    const auto cell_of = [&rows](int s, int row_count, int col_count) {
        // The 1 added to each skips the heading row and the column of row numbers. In a table of 6
        // rows, element 8 has s = 7, so row 7 % 6 + 1 = 2 and column 7 / 6 + 1 = 2. A number
        // outside the table gives an empty element.
        const int row = s % row_count + 1, column = s / row_count + 1;
        return std::size_t(row) < rows.size() && column <= col_count ? rows[std::size_t(row)].child(unsigned(column))
                                                                     : hl::element();
    };
    if (kind == analogs_kind) {
        const auto [row_count, col_count] = signal_grid(fam_.profile());
        cell = cell_of(n - 1, int(row_count), int(col_count));
    } else if (kind == values_kind)
        cell = cell_of(n - 1, int(value_group::ROW_COUNT), int(value_group::COL_COUNT));
    else if (std::size_t(n) < rows.size()) {
        // Found by class because the cell's position differs: a trend row has a colour sample
        // before it, a bar row does not.
        cell = rows[std::size_t(n)].find_first("td.popupsel");
    }
    focus_field(cell);
}

// Starts from the full model, so the kinds and groups that are not on the form come back
// unchanged. With a header selected only the count is read.
iface_groups ifaces_editor::read_groups(int value) const
{
    iface_groups g = fam_.ifaces();
    const int kind = kind_of(value), index = value % 1000 - 1;
    // Limits what was typed to the kind's capacity; an unreadable field counts as 0. The selected
    // index may lie beyond this count: that happens while a count is being lowered, when the group
    // on the form is written back to its slot before recount() parks it.
    const int count = std::clamp(int_value(count_field(kind), 0), 0, most_groups(kind));
    switch (kind) {
    case trends_kind:
        g.trend_screens.resize(unsigned(count));
        if (index >= 0)
            paste_group(g.trend_screens[unsigned(index)], read_trend_group());
        break;
    case bars_kind:
        g.bar_screens.resize(unsigned(count));
        if (index >= 0)
            paste_group(g.bar_screens[unsigned(index)], read_bar_group());
        break;
    case analogs_kind:
        g.analog_screens.resize(unsigned(count));
        if (index >= 0)
            paste_group(g.analog_screens[unsigned(index)], read_analog_group());
        break;
    case values_kind:
        g.value_screens.resize(unsigned(count));
        if (index >= 0)
            paste_group(g.value_screens[unsigned(index)], read_value_group());
        break;
    default: break;
    }
    return g;
}

// Switches the form to the item's kind and fills it. The blocks are shown or hidden before
// update_states(), which leaves at once if the editor is hidden.
void ifaces_editor::show_groups(const iface_groups& g, int value)
{
    const int kind = kind_of(value), index = value % 1000 - 1;
    show_block(editor_, index >= 0);
    show_block(trend_mode_data_, kind == trends_kind);
    show_block(placement_, kind == trends_kind);
    show_block(bar_orientation_data_, kind == bars_kind);
    show_block(orientation_, kind == trends_kind || (kind == bars_kind && bars_horz_));
    show_block(analog_mode_data_, kind == analogs_kind);
    if (index >= 0) {
        header(kind).set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        switch (kind) {
        case trends_kind: show_trend_group(g.trend_screens[unsigned(index)]); break;
        case bars_kind: show_bar_group(g.bar_screens[unsigned(index)]); break;
        case values_kind: show_value_group(g.value_screens[unsigned(index)]); break;
        default: show_analog_group(g.analog_screens[unsigned(index)]); break;
        }
    } else {
        const unsigned counts[] = {g.trend_screens.size(), g.bar_screens.size(), g.analog_screens.size(),
                                   g.value_screens.size()};
        set_row_count(count_field(kind), header(kind), int(counts[kind - trends_kind]));
    }
    // true keeps a trend group's period as stored. Raising it here would alter the form merely by
    // opening the group, and is_modified() would then report a change the user had not made.
    update_states(true);
}

void ifaces_editor::set_table_title(const wchar_t* text)
{
    if (fam_.profile().pages.group_table_titles)
        data_.set_attribute("title", text);
}

// Rebuilds the table only if its markup differs from the last one. The markup holds no values, so
// groups of one kind share it, and callers must fill the cells afterwards in either case. The test
// for children covers a table that is still empty.
void ifaces_editor::set_table(const std::string& html)
{
    if (html == table_html_ && data_.children_count() > 0)
        return;
    data_.set_html(html, hl::SIH_REPLACE_CONTENT);
    table_html_ = html;
}

void ifaces_editor::show_trend_group(const trend_group& g)
{
    set_control_value(pos_, hl::value(g.pos()));
    set_control_value(trend_mode_, hl::value(g.is_full()));
    set_control_value(orient_, hl::value(g.is_horz()));
    set_control_value(off_, hl::value(int(g.offset())));
    set_control_value(sc_, hl::value(int(g.scale())));
    set_control_value(period_, hl::value(int(g.period().value())));
    set_table_title(L"Ставит в соответствие тренды Контроллера элементам в группе.");
    fill_trend_menu();
    std::string html = "<tr><th>№</th><th></th><th>Тренд</th></tr>";
    for (unsigned r = 0; r < trend_group::slots(); ++r)
        html += (boost::format("<tr><td class=\"num\">%d</td><td><img style=\"width:11px;background-color: "
                               "#%06x;\"></td>%s</tr>")
                 % (r + 1) % trend_colors[r].rgb % selector_cell())
                    .str();
    set_table(html);
    const auto rows = data_.find_all("tr");
    // Child 2, since the row number and the colour sample come first. read_trend_group() uses the
    // same position, so a new column means changing both.
    for (unsigned r = 0; r < trend_group::slots() && r + 1 < rows.size(); ++r)
        set_menu_value(rows[r + 1].child(2), hl::value(int(g[r])), (boost::wformat(L"Тренд %02d") % g[r]).str());
}

// Builds a new group from the form. Settings whose field is absent on this layout keep the
// defaults of trend_group, and its place is set later by paste_group().
trend_group ifaces_editor::read_trend_group() const
{
    trend_group g;
    g.set_pos(field_text(pos_));
    if (trend_mode_)
        g.set_full(flag_of(trend_mode_));
    if (orient_)
        g.set_horz(flag_of(orient_));
    // Negative numbers are cut to 0 before the conversion; as unsigned they would turn into very
    // large ones.
    g.set_offset(unsigned(std::max(0, int_value(off_, 0))));
    g.set_scale(unsigned(std::max(0, int_value(sc_, 0))));
    g.set_period(
        tagged_enum<trend_period_definition>(trend_period_definition::value_type(std::max(0, int_value(period_, 0)))));
    const auto rows = data_.find_all("tr");
    // The cells are read only if the table has one row per slot plus the heading. Otherwise the
    // slots stay at their defaults, so a table of another size is not read as trends.
    if (rows.size() == trend_group::slots() + 1)
        for (unsigned r = 0; r < trend_group::slots(); ++r)
            g[r] = cell_value(rows[r + 1].child(2));
    return g;
}

void ifaces_editor::show_bar_group(const bar_group& g)
{
    set_control_value(pos_, hl::value(g.pos()));
    set_control_value(bar_orient_, hl::value(int(g.orientation().value())));
    if (bars_horz_)
        set_control_value(orient_, hl::value(g.is_horz()));
    set_table_title(L"Ставит в соответствие каналы Контроллера элементам в группе.");
    // Must come after the orientation has been set above, because fill_bar_menu() reads that field
    // to decide whether to offer regulators.
    fill_bar_menu();
    std::string html = "<tr><th>№</th><th>Канал</th></tr>";
    for (unsigned r = 0; r < bar_group::slots(); ++r)
        html += "<tr><td class=\"num\">" + std::to_string(r + 1) + "</td>" + selector_cell() + "</tr>";
    set_table(html);
    const auto rows = data_.find_all("tr");
    for (unsigned r = 0; r < bar_group::slots() && r + 1 < rows.size(); ++r)
        show_cell(rows[r + 1].child(1), g[r]);
}

bar_group ifaces_editor::read_bar_group() const
{
    bar_group g;
    g.set_pos(field_text(pos_));
    if (bar_orient_)
        g.set_orientation(tagged_enum<bar_orientation_definition>(
            bar_orientation_definition::value_type(std::max(0, int_value(bar_orient_, 0)))));
    // orient_ may exist for the sake of trend groups alone; the second test keeps its state from
    // being read into a bar group then.
    if (orient_ && bars_horz_)
        g.set_horz(flag_of(orient_));
    const auto rows = data_.find_all("tr");
    if (rows.size() == bar_group::slots() + 1)
        for (unsigned r = 0; r < bar_group::slots(); ++r)
            g[r] = cell_value(rows[r + 1].child(1));
    return g;
}

void ifaces_editor::show_analog_group(const analog_group& g)
{
    set_control_value(pos_, hl::value(g.pos()));
    set_control_value(analog_mode_, hl::value(g.is_large()));
    set_table_title(L"Ставит в соответствие каналы, таймеры или\n\rциклограмму Контроллера элементам в группе  .");
    fill_analog_menu();
    const auto [row_count, col_count] = signal_grid(fam_.profile());
    show_columns(g, row_count, col_count);
}

// Draws a table whose elements run down the columns, and serves both signalling and value groups.
// The element at row r and column c, counted from 0, is g[c * row_count + r]: with 10 rows, the
// third row of the second column is g[12]. read_columns() and focus_row() use the same numbering
// and have to change with it.
template <class Group>
void ifaces_editor::show_columns(const Group& g, unsigned row_count, unsigned col_count)
{
    std::string html = "<tr><th></th>";
    for (unsigned c = 0; c < col_count; ++c)
        html += "<th>" + std::to_string(c + 1) + "</th>";
    html += "</tr>";
    for (unsigned r = 0; r < row_count; ++r) {
        html += "<tr><td class=\"num\">" + std::to_string(r + 1) + "</td>";
        for (unsigned c = 0; c < col_count; ++c)
            html += selector_cell();
        html += "</tr>";
    }
    set_table(html);
    const auto rows = data_.find_all("tr");
    for (unsigned r = 0; r < row_count && r + 1 < rows.size(); ++r)
        for (unsigned c = 0; c < col_count; ++c)
            show_cell(rows[r + 1].child(c + 1), g[c * row_count + r]);
}

// The inverse of show_columns(), to be called with the same row and column counts. If the table
// does not have row_count rows below its heading, g is left as the caller passed it.
template <class Group>
void ifaces_editor::read_columns(Group& g, unsigned row_count, unsigned col_count) const
{
    const auto rows = data_.find_all("tr");
    if (rows.size() == row_count + 1)
        for (unsigned r = 0; r < row_count; ++r)
            for (unsigned c = 0; c < col_count; ++c)
                g[c * row_count + r] = cell_value(rows[r + 1].child(c + 1));
}

analog_group ifaces_editor::read_analog_group() const
{
    analog_group g;
    g.set_pos(field_text(pos_));
    g.set_large(flag_of(analog_mode_));
    const auto [row_count, col_count] = signal_grid(fam_.profile());
    read_columns(g, row_count, col_count);
    return g;
}

void ifaces_editor::show_value_group(const value_group& g)
{
    set_control_value(pos_, hl::value(g.pos()));
    set_table_title(L"Ставит в соответствие каналы Контроллера элементам в группе.");
    fill_value_menu();
    show_columns(g, value_group::ROW_COUNT, value_group::COL_COUNT);
}

value_group ifaces_editor::read_value_group() const
{
    value_group g;
    g.set_pos(field_text(pos_));
    read_columns(g, value_group::ROW_COUNT, value_group::COL_COUNT);
    return g;
}

// Analog values: inputs that are not discrete, calculated and external channels.
void ifaces_editor::fill_value_menu()
{
    menu_.clear();
    append_none_option(menu_);
    add_input_options(menu_, fam_, 1, false, [](const input& in) { return !is_dsc_input(in); });
    add_calc_options(menu_, fam_, 1, false);
    add_extern_options(menu_, fam_, 1, false);
}

void ifaces_editor::fill_trend_menu()
{
    // The list starts from empty because the menu may still hold another kind's choices. Trends
    // are numbered from 1 here, leaving 0 for "none", so option c stands for trends[c - 1].
    menu_.clear();
    append_none_option(menu_);
    const trend_list& trends = fam_.trends();
    for (unsigned c = 1; c <= trends.size(); ++c) {
        const trend& t = trends[c - 1];
        append_option(menu_, (boost::wformat(L"№%02d - %s") % c % t.pos()).str(), int(c), t.is_enabled(), false);
    }
}

void ifaces_editor::fill_bar_menu()
{
    menu_.clear();
    append_none_option(menu_);
    add_input_options(menu_, fam_, 1, false, [](const input& in) { return !is_dsc_input(in); });
    add_calc_options(menu_, fam_, 1, false, [](const calc_input& c) { return c.is_enabled(); });
    add_extern_options(menu_, fam_, 1, false,
                       [](const extern_chan& e) { return e.is_enabled() && is_analog_extern(e); });
    // Regulators are left out only for the horz12 orientation. A layout without the orientation
    // field offers them in each bar group.
    if (!bar_orient_ || int_value(bar_orient_, 0) != bar_orientation_definition::horz12)
        add_regulator_options(menu_, fam_, 1, true);
}

void ifaces_editor::fill_analog_menu()
{
    menu_.clear();
    append_none_option(menu_);
    add_input_options(menu_, fam_, 1, false, [](const input&) { return true; });
    add_calc_options(menu_, fam_, 1, false);
    add_output_options(menu_, fam_, 1, false);
    add_extern_options(menu_, fam_, 1, false);
    add_timer_options(menu_, fam_);
    add_cyclogram_option(menu_);
}

// Brings the enabled rows, the captions and, for bars, the menu in line with the fields. Disabling
// a row does not empty it: the read functions still take its cells, so a group keeps them when the
// mode is switched back. as_held is true when a group has just been loaded, false after a change
// by the user.
void ifaces_editor::update_states(bool as_held)
{
    // With a header selected the form is hidden and there is no group to adjust.
    if (editor_.get_style_attribute("display") == L"none")
        return;
    const hl::value key = selected_key();
    const int kind = key.is_int() ? kind_of(key.get(0)) : 0;
    const auto rows = data_.find_all("tr");
    switch (kind) {
    case trends_kind: {
        if (trend_mode_) {
            const bool full = flag_of(trend_mode_);
            // Enables the last four rows only in full mode. With 12 slots the table has 13 rows,
            // so r + 4 >= 13 picks rows 9 to 12 and leaves rows 1 to 8 alone.
            for (std::size_t r = 1; r < rows.size(); ++r)
                if (r + 4 >= rows.size())
                    enable(rows[r], full);
        }
        // A group is shown with the period it holds: raised to its trends' only when the user
        // changes the group.
        if (as_held)
            set_control_value(period_buddy_,
                              hl::value(tagged_enum<trend_period_definition>(
                                            trend_period_definition::value_type(std::max(0, int_value(period_, 0))))
                                            .title()));
        else
            show_group_period();
        // The sliders move the trends across the orientation, or along it where the layout says so.
        if (orient_) {
            // The layout flag inverts the meaning: a horizontal group normally moves its trends
            // vertically, but horizontally where shift_along_orientation is set, and a vertical
            // group the other way round.
            const bool vertical = flag_of(orient_) != fam_.profile().pages.shift_along_orientation;
            const wchar_t* across = vertical ? L"вертикали" : L"горизонтали";
            hl::element(tr_dir1_).set_text(across);
            hl::element(tr_dir2_).set_text(across);
        }
        break;
    }
    case bars_kind: {
        // A vertical group shows its first 8 bars.
        if (orient_ && bars_horz_) {
            const bool horz = flag_of(orient_);
            for (std::size_t r = 1; r < rows.size(); ++r)
                enable(rows[r], horz || r <= vertical_bars);
        }
        if (!bar_orient_) {
            fill_bar_menu();
            break;
        }
        const tagged_enum<bar_orientation_definition> orient(
            bar_orientation_definition::value_type(std::max(0, int_value(bar_orient_, 0))));
        const unsigned bars = orient.record().bars;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // Row r shows bar r - 1, so an orientation with 8 bars leaves rows 1 to 8 enabled
            // before the check of the bar above.
            bool on = r - 1 < bars;
            if (r >= 2) {
                const int prev = int(cell_value(rows[r - 1].child(1)));
                // The regulators' elements are their channel numbers + 1.
                const code_range& regs = channel::codes().regulators;
                // The row after a regulator with is_casc() set is disabled even within the number
                // of bars. If regulators began at channel 100, a cell holding 103 would mean
                // channel 102 and so regs()[2]. The range is tested first because for other
                // channels that index would be meaningless.
                if (regs.has(prev - 1) && fam_.regs()[unsigned(prev - 1 - regs.first)].is_casc())
                    on = false;
            }
            enable(rows[r], on);
        }
        // Refilled here too, as a change of orientation can add the regulators to the menu or take
        // them out.
        fill_bar_menu();
        break;
    }
    case analogs_kind: {
        const bool large = flag_of(analog_mode_);
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // The enlarged view uses the top left corner of the table. Rows below it are switched
            // whole, while rows within it lose just the cells to the right; the column count
            // starts one further on because child 0 is the row number.
            if (r > analog_group::LARGE_ROW_COUNT) {
                enable(rows[r], !large);
                continue;
            }
            for (unsigned c = analog_group::LARGE_COL_COUNT + 1; c < rows[r].children_count(); ++c)
                enable(rows[r].child(c), !large);
        }
        break;
    }
    default: break;
    }
}

// Raises the group's period to the largest among its own and those of its trends, so moving the
// slider below that makes it jump back. For a group at value 1 with trends at 2 and 4 the result
// is 4. It reads the form, not the model, so a trend just chosen already counts.
void ifaces_editor::show_group_period()
{
    const trend_group g = read_trend_group();
    auto p = g.period().value();
    const trend_list& trends = fam_.trends();
    for (unsigned r = 0; r < g.size(); ++r)
        if (const unsigned t = g[r]; t != 0 && t <= trends.size())
            p = std::max(p, trends[t - 1].period().value());
    set_control_value(period_, hl::value(int(p)));
    set_control_value(period_buddy_, hl::value(tagged_enum<trend_period_definition>(p).title()));
}

bool ifaces_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED
        && (he == trend_mode_ || he == bar_orient_ || he == analog_mode_ || (orient_ && he == orient_))) {
        update_states();
        return true;
    }
    if (cmd == hl::EDIT_VALUE_CHANGED) {
        for (const int kind : page_kinds()) {
            const hl::element count = count_field(kind);
            if (!count || !(he == count))
                continue;
            const int typed = int_value(count, 0), n = std::clamp(typed, 0, most_groups(kind));
            // A number beyond the range shows as its limit; a field being cleared stays as it is.
            if (typed != n)
                set_control_value(count, hl::value(n));
            show_group_items(count, header(kind), n);
            iface_groups& model = fam_.ifaces();
            const unsigned stored[] = {model.trend_screens.size(), model.bar_screens.size(),
                                       model.analog_screens.size(), model.value_screens.size()};
            // The old count has to be taken before the list is resized below; recount() needs it
            // to know which slots were dropped or added.
            const unsigned from = stored[kind - trends_kind];
            const auto of_kind = [&](auto&& f) {
                switch (kind) {
                case trends_kind: f(model.trend_screens, past_->trends); break;
                case bars_kind: f(model.bar_screens, past_->bars); break;
                case values_kind: f(model.value_screens, past_->values); break;
                default: f(model.analog_screens, past_->analogs); break;
                }
            };
            // Done before the selection moves, so the model already has the new count when the
            // handlers of that change look at it.
            of_kind([&](auto& list, auto&) { list.resize(unsigned(n)); });
            if (fam_.profile().pages.mark_written && unsigned(n) != from)
                written_ = true;
            // Fewer groups: the list moves to the header, the shown group written back first.
            if (unsigned(n) < from)
                select_value(iface_item_value(kind, -1));
            // Comes after the move to the header, so that edits on the form are part of what gets
            // parked. This also makes typing harmless: replacing 6 with 12 passes through 1, which
            // parks groups 2 to 6, and the second digit brings them back.
            of_kind([&](auto& list, auto& past) { recount(list, from, unsigned(n), past); });
            return true;
        }
    }
    if (cmd == hl::BUTTON_STATE_CHANGED) {
        if (target == off_ || target == sc_) {
            clamp_shift_scale(off_, sc_, target);
            return true;
        }
        if (target == period_) {
            show_group_period();
            return true;
        }
        // A new choice in a cell can change more than that cell: it may raise a trend group's
        // period or switch off the row after a bar.
        if (he == data_) {
            update_states();
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family53
