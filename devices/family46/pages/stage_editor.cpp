/*
 * Moves one stage of the cyclogram between the model and the page: show_stage puts a stage into
 * the fields and read_stage builds one back from them, so a field added to one has to be added to
 * the other. The table of points is built once in the constructor with stage::MAX_POINTS rows,
 * which are afterwards filled, hidden or disabled but not made anew. fill_list makes the popups of
 * outputs, commands and next stages that the fields pick from, so it belongs before the showing of
 * a stage. The event handler adjusts visibility and enabling in the panel and passes the rest to
 * the base list editor.
 */
#include "family46/pages/stage_editor.hpp"

#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/pages/control_options.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/channel.hpp"
#include "model/output.hpp"
#include "model/enums.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::family46 {

namespace {

// The values are the column positions of a row as the constructor's HTML lays them out, and
// cell_of uses them as child indexes. A column moved in the HTML has to move here and in the tips
// of set_titles too.
enum cell { number_cell, kind_cell, time_cell, output_cell, command_cell };

hl::element cell_of(const hl::element& row, cell c)
{
    return row.child(unsigned(c));
}

// A popup-selector cell's choice; def when it holds no integer.
int cell_value(const hl::element& e, int def = 0)
{
    const hl::value v = get_value_attr(e);
    return v.is_int() ? v.get(0) : def;
}

} // namespace

stage_editor::stage_editor(family_device& dev, const hl::element& root)
    : stage_editor(make_page_host(dev, pages_of(dev)), root)
{}

// The model is taken from host_ and not from the parameter, which is empty after the move. This
// relies on host_ being declared before dev_ in the class, since members are initialized in that
// order.
stage_editor::stage_editor(std::unique_ptr<page_host> host, const hl::element& root)
    : item_list_editor(root), host_(std::move(host)), dev_(host_->model())
{
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    enabled_ = field("enabled");
    arch_ = field("arch");
    infinite_ = field("infinite");
    next_ = field("next");
    step_count_ = field("step_count");
    duration_ = field("duration");
    stage_clear_ = field("stage_clear");
    point_cnt_ = field("point_cnt");
    tbody_ = field("point_tbl").find_first("tbody");
    out_list_ = panel_.find_first("menu.popup[name='out_list']");
    command_list_ = panel_.find_first("menu.popup[name='command_list']");
    event_type_list_ = panel_.find_first("menu.popup[name='event_type_list']");

    // The cells follow the order of enum cell. The menu attribute names the popup a cell opens,
    // and the name ev_type_td is what on_event recognizes a change of a point's type by.
    std::string html;
    for (unsigned r = 1; r <= stage::MAX_POINTS; ++r)
        html += (boost::format("<tr><th>%d</th><td name=\"ev_type_td\" class=\"popupsel\" "
                               "menu=\"menu.popup[name='event_type_list']\"></td><td name=\"time_td\" "
                               "class=\"input-time\" value=\"0:00:00\"></td><td class=\"popupsel\" "
                               "menu=\"menu.popup[name='out_list']\"></td><td class=\"popupsel\" "
                               "menu=\"menu.popup[name='command_list']\"></td></tr>")
                 % r)
                    .str();
    tbody_.set_html(html, hl::SIH_REPLACE_CONTENT);
    set_enum_options(event_point_type_definition::all(), event_type_list_);

    for (const hl::element& e : {point_cnt_, step_count_})
        attach_input_behavior(e);
    // Comes after the rows are made, because listened() also gathers the type cell of each row;
    // before that it would find none and a change of type would go unnoticed.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    set_titles();
}

stage_editor::~stage_editor()
{
    // The set is gathered again rather than stored. Dragging changes the order of the rows but not
    // the elements, so the handlers attached in the constructor are the ones removed.
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> stage_editor::listened() const
{
    std::vector<hl::element> out{enabled_, point_cnt_, stage_clear_, event_type_list_, infinite_};
    for (const hl::element& row : rows())
        out.push_back(cell_of(row, kind_cell));
    return out;
}

// Read from the table at each call, because dragging reorders the rows: the position in the result
// is the index of the point, whatever place the row was created at.
std::vector<hl::element> stage_editor::rows() const
{
    std::vector<hl::element> out;
    for (unsigned i = 0, n = tbody_.children_count(); i < n; ++i)
        if (hl::element r = tbody_.child(i); r.get_element_type() == "tr")
            out.push_back(r);
    return out;
}

void stage_editor::show_report()
{
    show_unit_report(view_, host_->device(), dev_.cycle());
}

void stage_editor::fill_list()
{
    nav_.clear();
    for (unsigned i = 0; i < dev_.cycle().size(); ++i)
        append_option(nav_, caption(dev_.cycle()[i]), int(i), dev_.cycle()[i].is_enabled(), false);
    // The popup is made anew here. Later calls with false rely on its layout, the empty choice
    // first and then the stages in order.
    fill_next_stages(true);
    // Where points keep what they name, the disabled outputs and commands are listed too, unmarked.
    const bool every = host_->pages().points_keep_disabled;
    out_list_.clear();
    if (every)
        add_output_options(out_list_, dev_, 0, false, [](const output&) { return true; });
    else
        add_output_options(out_list_, dev_, 0, false);
    command_list_.clear();
    append_none_option(command_list_);
    hl::element group = hl::element::create("caption", L"Команды");
    command_list_.append(group);
    // An option's value is the command's place in the device's list plus one, not its place in the
    // menu, since 0 stands for no command. With the second of three commands disabled and left
    // out, the menu still offers 1 and 3.
    for (unsigned i = 0; i < dev_.cmds().size(); ++i) {
        const command& c = dev_.cmds()[i];
        if (c.is_enabled() || every)
            append_option(command_list_, point_command_caption(i + 1), int(i) + 1, c.is_enabled(), false);
    }
}

// A number that names no command of the device gets a caption made from the number alone, so 7 in
// a list of five gives "Команда с007". A command without a position text is captioned by its name
// only.
std::wstring stage_editor::point_command_caption(unsigned number) const
{
    if (number == 0 || number > dev_.cmds().size())
        return (boost::wformat(L"Команда с%03d") % number).str();
    const command& c = dev_.cmds()[number - 1];
    return c.pos().empty() ? c.name() : c.name() + L" - " + c.pos();
}

// With rebuild the options are created again; without it the captions and active marks of the
// existing ones are renewed in place, which leaves the choice made in the field alone.
void stage_editor::fill_next_stages(bool rebuild)
{
    const int current = index_of(selected_key());
    const hl::element popup = next_.find_first("popup");
    if (rebuild) {
        hl::element(popup).clear();
        append_none_option(popup);
    }
    for (unsigned i = 0; i < dev_.cycle().size(); ++i) {
        const stage& s = dev_.cycle()[i];
        // The stage being edited goes by its checkbox, because a click there is not yet in the
        // model; the others go by the model.
        const bool active = int(i) == current ? is_checked(enabled_) : s.is_enabled();
        if (rebuild) {
            append_option(popup, caption(s), int(i) + 1, active, false);
        } else if (hl::element option = popup.child(i + 1)) {
            // Child 0 is the empty choice, so stage index i sits at child i + 1, the same number
            // that next() holds for it.
            option.set_text(caption(s));
            option.set_attribute("active", active ? L"" : nullptr);
        }
    }
}

unsigned stage_editor::item_count() const
{
    return dev_.cycle().size();
}

stage& stage_editor::item(unsigned i) const
{
    return host_->cycle()[i];
}

// Brings a single option of the next-stage popup up to date without a rebuild. The stage with
// num() 4 is child 5, as the empty choice comes first.
void stage_editor::renamed(const stage& s)
{
    if (hl::element option = next_.find_first("popup").child(s.num() + 1)) {
        option.set_text(caption(s));
        option.set_attribute("active", s.is_enabled() ? L"" : nullptr);
    }
}

// Maps the cause of a record to the control it concerns. After the three single fields come blocks
// of fifty, one number per point: times from 4, commands from 54, outputs from 104. Cause 57 is
// therefore the command cell of row index 3, the fourth point. Other causes give an empty element.
hl::element stage_editor::record_field(const record& r)
{
    const int c = r.cause();
    // at() throws std::out_of_range if the table has fewer rows than the cause asks for, instead
    // of reading past the end.
    const auto row = [this](int i) { return rows().at(std::size_t(i)); };
    if (c == 1)
        return next_;
    if (c == 2)
        return step_count_;
    if (c == 3)
        return duration_;
    if (c >= 4 && c < 54)
        return cell_of(row(c - 4), time_cell);
    if (c >= 54 && c < 104)
        return cell_of(row(c - 54), command_cell);
    if (c >= 104 && c < 154)
        return cell_of(row(c - 104), output_cell);
    return {};
}

// Order matters here: the fields are filled first, because the calls that follow read them back.
// fill_next_stages takes the state of enabled_, update_states that of infinite_, and
// update_point_states the type cells.
void stage_editor::show_stage(const stage& s)
{
    unit_.set_enabled(s.is_enabled(), true);
    set_control_value(pos_, hl::value(s.pos()));
    set_control_value(arch_, hl::value(s.is_arch()));
    set_control_value(infinite_, hl::value(s.is_infinite()));
    // A number past the list (the record's byte holds more) is shown by its name and kept.
    set_select_value(next_, int(s.next()), L"Стадия " + std::to_wstring(s.next()));
    set_control_value(step_count_, hl::value(int(s.step_count())));
    show_time(duration_, s.duration());
    // No control shows this flag, so it waits in the member until read_stage puts it into the
    // result; without that, reading the panel would lose it.
    length_held_ = s.is_length_held();
    set_control_value(point_cnt_, hl::value(int(s.point_cnt())));
    show_child_rows(int(s.point_cnt()));
    fill_next_stages(false);
    const auto all = rows();
    menus lookup;
    // Rows beyond the count are filled as well, though hidden, so that they don't keep the points
    // of the stage shown before.
    for (std::size_t r = 0; r < all.size() && r < stage::MAX_POINTS; ++r) {
        const stage::point& p = s[unsigned(r)];
        // Written again at each showing, because a dragged row takes its old number along to the
        // new place.
        cell_of(all[r], number_cell).set_text(std::to_wstring(r + 1));
        set_menu_value(cell_of(all[r], kind_cell), hl::value(int(checked(p.type))), std::nullopt, lookup);
        show_time(cell_of(all[r], time_cell), p.time);
        // An output the menu leaves out (inactive or pulse-width) is shown by its name and kept.
        set_menu_value(cell_of(all[r], output_cell), hl::value(int(p.out_num)),
                       p.out_num ? channel(int(p.out_num)).name(dev_) : std::wstring(), lookup);
        // A command the menu leaves out (a disabled one) is shown by its caption and kept.
        set_menu_value(cell_of(all[r], command_cell), hl::value(int(p.command_num)),
                       p.command_num ? std::optional(point_command_caption(p.command_num)) : std::nullopt, lookup);
    }
    update_states();
    update_point_states();
}

// The result gets no number of its own, so the caller has to know which stage it belongs to.
stage stage_editor::read_stage() const
{
    stage s;
    s.set_enabled(unit_.is_enabled());
    s.set_pos(control_value(pos_).get(L""));
    s.set_arch(is_checked(arch_));
    s.set_infinite(is_checked(infinite_));
    // Negative values are cut to 0 before the conversion to unsigned, where -1 would turn into
    // 4294967295. The same is done for the numbers below.
    s.set_next(unsigned(std::max(0, get_int_value(next_))));
    s.set_step_count(unsigned(std::max(0, int_value(step_count_, 0))));
    s.set_duration(read_time(duration_));
    s.set_length_held(length_held_);
    s.set_point_cnt(unsigned(std::max(0, int_value(point_cnt_, 0))));
    // Every row, those past the count too: a count lowered and raised again while the document is
    // open gives its points back. Neither a save nor a write holds the points past the count.
    const auto all = rows();
    for (std::size_t r = 0; r < all.size() && r < stage::MAX_POINTS; ++r) {
        stage::point& p = s[unsigned(r)];
        p.type = enum_of<event_point_type_definition>(unsigned(std::max(0, cell_value(cell_of(all[r], kind_cell)))));
        p.time = read_time(cell_of(all[r], time_cell));
        p.out_num = unsigned(std::max(0, cell_value(cell_of(all[r], output_cell))));
        p.command_num = unsigned(std::max(0, cell_value(cell_of(all[r], command_cell))));
    }
    return s;
}

// Changes the display style alone, so hidden rows keep their cells. A count of 3 leaves indexes 0
// to 2 visible; 0 hides the whole table body's rows.
void stage_editor::show_child_rows(int count)
{
    const auto all = rows();
    for (std::size_t r = 0; r < all.size(); ++r)
        hl::element(all[r]).set_style_attribute("display", int(r) < count ? nullptr : L"none");
}

// An infinite stage has no end, so its duration, repetitions and next stage can't be edited. The
// fields keep their values and read_stage still reads them.
void stage_editor::update_states()
{
    const bool limited = !is_checked(infinite_);
    for (const hl::element& e : {duration_, step_count_, next_})
        enable(e, limited);
}

// A point is triggered either by a time or by an output, so one of the two cells is enabled at
// most; for another type both are disabled. The command cell is left as it is.
void stage_editor::update_point_states()
{
    for (const hl::element& row : rows()) {
        const int kind = cell_value(cell_of(row, kind_cell));
        enable(cell_of(row, time_cell), kind == event_point_type_definition::time);
        enable(cell_of(row, output_cell), kind == event_point_type_definition::event);
    }
}

// Puts a default-constructed stage into the panel, which also resets length_held_. The model isn't
// touched here; the defaults are read from the fields like a user's edit.
void stage_editor::clear_stage()
{
    if (confirm(platform::win::window_of(root_), L"Установить значения по умолчанию для текущей стадии?"))
        show_stage(stage());
}

// Branches that return true end the handling. A click on enabled_ and a change of a point's type
// go on to list_editor::on_event after the local update.
bool stage_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && he == enabled_ && target == enabled_) {
        fill_next_stages(false);
    } else if (cmd == hl::BUTTON_CLICK && he == infinite_) {
        update_states();
        return true;
    } else if (cmd == hl::BUTTON_CLICK && he == stage_clear_) {
        clear_stage();
        return true;
    } else if (cmd == hl::BUTTON_STATE_CHANGED && he.get_attribute("name") == L"ev_type_td") {
        update_point_states();
    } else if (cmd == hl::EDIT_VALUE_CHANGED && he == point_cnt_) {
        // The typed number is held between 0 and MAX_POINTS for the display: 80 shows fifty rows,
        // an empty field none.
        show_child_rows(std::min(int(stage::MAX_POINTS), std::max(0, int_value(point_cnt_, 0))));
        tbody_.parent().update(hl::REDRAW_NOW);
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

void stage_editor::set_titles()
{
    ::kit::set_titles({
        {enabled_, L"Определяет, включена или нет выбранная стадия циклограммы"},
        {pos_, L"Задает наименование выбранной стадии циклограммы"},
        {arch_, L"Определяет, будут ли фиксироваться события по данной стадии в архиве Контроллера"},
        {infinite_, L"Определяет, будет ли выбранная стадия иметь неограниченную или конкретную длительность"},
        {duration_, L"Задает продолжительность выбранной стадии циклограммы"},
        {step_count_, L"Задает количество повторений при выполнении выбранной стадии циклограммы"},
        {next_, L"Определяет, будет ли запускаться другая стадия циклограммы после завершения по времени выбранной"},
        {point_cnt_, L"Задает количество точек управления на выбранной стадии"},
        {stage_clear_, L"Присваивает всем настройкам стадии значения по умол\u00adча\u00adнию"},
    });
    // Listed in the order of enum cell, since the index serves directly as the child number of the
    // row.
    const wchar_t* cells[] = {
        L"Отображает номера точек", L"Задает типы точек",
        L"Задает времена точек (с момента начала работы стадии),\n\r в которые будут запускаться указанные команды",
        L"Задает дискретные выходы, при срабатывании которых будут запускаться указанные команды",
        (L"Задает команды, которые будут запускаться по событию \n\r (срабатывание выхода, окончание работы стадии) "
         L"\n\r или в указанный момент времени")};
    for (const hl::element& row : rows())
        for (unsigned c = 0; c < std::size(cells); ++c)
            row.child(c).set_attribute("title", cells[c]);
}

} // namespace kit::family46
