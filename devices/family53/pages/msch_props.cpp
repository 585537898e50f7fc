/*
 * Ties the property table beside the plan to the element selected on it. Showing an element fills
 * the fields and enables those that suit its kind and channel; with nothing selected the table
 * shows the scheme itself. Events from the fields come back through one handler, which splits them
 * into clicks and value changes, writes them into the scheme or the element and then redraws.
 * Changes that can affect size are refitted against a copy taken beforehand, and the fields are
 * refilled where fitting or a new channel may alter them.
 */
#include "family53/pages/msch_props.hpp"

#include "common/error_display.hpp"
#include "editors/enum_options.hpp"
#include "editors/msch_page.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/calc_formula.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/regulators.hpp"
#include "family53/version.hpp"
#include "platform/dom/constants.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/number_in_range.hpp"

#include <regex>

namespace kit::family53 {

namespace {

using K = msch_element_definition;

bool is_out(family_device const& dev, int c)
{
    return is_output_chan(dev, c);
}

// A calculated channel whose formula is nothing but a reference to itself: one "P" and its own
// number; the controller lets the operator set such a channel from the scheme.
bool is_set_by_hand(calc_input const& calc)
{
    // The number in a formula counts from 1 and calc.num() from 0, so channel 4 has to refer to 5.
    // Removing the matched reference must leave nothing, which rules out any surrounding
    // arithmetic. The limit of three digits is tested before the conversion, so stoul never meets
    // a number too long for it.
    std::wstring const& text = calc.formula().text();
    std::wsmatch m;
    if (!std::regex_match(text, m, std::wregex(calc_formula::p_rx())))
        return false;
    std::wstring rest = text;
    rest.erase(rest.find(m[1].str()), m[1].length());
    return rest.empty() && m[3].length() < 4 && std::stoul(m[3].str()) - 1 == calc.num();
}

// Writes "false" out instead of removing the attribute, so the table carries a definite value
// either way. The element is copied because the parameter is const; the copy is a handle to the
// same node.
void set_flag(hl::element const& table, char const* name, bool on)
{
    hl::element(table).set_attribute(name, on ? L"true" : L"false");
}

} // namespace

// Looks up the fields by name, fills the fixed option lists, attaches itself to the named fields
// and sets the tooltips. The plan is kept by reference and has to outlive this object. Channel
// lists are not filled here, since they depend on the selected element; fill_chan_selects does
// that.
msch_props::msch_props(family_device& dev, hl::element const& page, plan_canvas& plan)
    : hl::event_handler(hl::HANDLE_BEHAVIOR_EVENT), dev_(dev), plan_(plan)
{
    table_ = page.find_first("table.plan_props");
    auto f = [&](char const* name) { return table_.find_first(std::string("[name='") + name + "']"); };
    chans_ = f("chans"), icon_ = f("icon"), pos_x_ = f("pos_x"), pos_y_ = f("pos_y"), size_x_ = f("size_x");
    size_y_ = f("size_y"), font_ = f("font"), digits_ = f("digits"), color_ = f("color"), back_ = f("back");
    transp_ = f("transp"), dir_ = f("dir"), text_ = f("text"), text_caption_ = f("text_caption");
    trend_period_ = f("trend_period"), trend_legend_ = f("trend_legend"), trend_thick_ = f("trend_thick");
    color_limits_ = f("color_limits"), status_ = f("status"), status_caption_ = f("status_caption");
    invers_ = f("invers"), use_back_img_ = f("use_back_img"), back_img_ = f("back_img");
    browse_back_img_ = f("browse_back_img"), save_back_img_ = f("save_back_img"), value_edit_ = f("value_edit");
    back_color_ = f("back_color"), frame_el_ = f("frame_el");
    // Limit boxes are named from lim0, but trend channels from trend_chan1, hence the added one in
    // the second loop.
    for (unsigned i = 0; i < limits_.size(); ++i)
        limits_[i] = f(("lim" + std::to_string(i)).c_str());
    for (unsigned i = 0; i < trend_chans_.size(); ++i)
        trend_chans_[i] = f(("trend_chan" + std::to_string(i + 1)).c_str());

    set_enum_options(msch_icon_definition::all(), icon_);
    set_enum_options(msch_dir_definition::all(), dir_);
    set_enum_options(msch_status_definition::all(), status_);
    set_enum_options(msch_invers_definition::all(), invers_);
    set_enum_options(trend_period_definition::all(), trend_period_);
    // Raw registration of this object with the fields: the destructor must undo it over the same
    // selector.
    for (hl::element e : table_.find_all("[name]"))
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (hl::element e : {pos_x_, pos_y_, size_x_, size_y_, font_, digits_})
        attach_input_behavior(e);
    std::wstring const limits_title =
        L"Задают причину изменения состояния\n\rвыбранного элемента. Доступны, когда\n\r"
        L"в поле «Канал» выбран аналоговый\n\rвходной, расчетный канал или внешний\n\r"
        L"канал типа «Аналоговый»";
    for (hl::element e : limits_)
        e.set_attribute("title", limits_title);
    std::wstring const chan_title = L"Ставит в соответствие канал\n\rконтроллера элементу мнемосхемы.";
    for (hl::element e : trend_chans_)
        e.set_attribute("title", chan_title);
    // The plan size quoted in the tooltips is the profile's own only if plan_in_titles asks for
    // it; otherwise the common constants are quoted, even when the plan differs.
    msch_page_profile const& page_profile = dev.profile().msch_page;
    std::wstring const width = std::to_wstring(page_profile.plan_in_titles ? page_profile.plan_width : PLAN_WIDTH);
    std::wstring const height = std::to_wstring(page_profile.plan_in_titles ? page_profile.plan_height : PLAN_HEIGHT);
    // These strings are named locals because the list below takes their c_str(); a temporary built
    // inside the list would not make the ownership visible, and the text must last until
    // set_titles returns.
    std::wstring const size_x_title = L"Задает размер выбранного элемента\n\rпо оси Х. От 1 до " + width + L" точек";
    std::wstring const size_y_title = L"Задает размер выбранного элемента\n\rпо оси Y. От 1 до " + height + L" точек";
    std::wstring const back_img_title =
        L"Определяет абсолютный путь к фоновому\n\rрисунку, заданный по правилам операционной\n\r"
        L"системы. Фоновый рисунок должен быть\n\rзаписан в формате png, tif, jpg,\n\rbmp или gif; "
        L"цветность 1 или 8\u00A0бит;\n\rразмер по\u00A0ширине\u00A0— "
        + width + L"\u00A0точек, размер\n\rпо\u00A0высоте — " + height
        + L"\u00A0точек. Если задан\n\rпуть к файлу и\u00A0его наименование,\n\rто\u00A0недоступно поле «Цвет фона»";
    set_titles({
        {chans_, L"Ставит в соответствие канал\n\rКонтроллера элементу мнемосхемы"},
        {pos_x_,
         L"Задает позицию верхнего левого\n\rугла элемента по оси Х (нуль по\n\rоси Х в левом верхнем углу "
         L"канвы\n\rмнемосхемы)"},
        {pos_y_,
         L"Задает позицию верхнего левого\n\rугла элемента по оси Y (нуль по\n\rоси Y в левом верхнем углу "
         L"канвы\n\rмнемосхемы)"},
        {size_x_, size_x_title.c_str()},
        {size_y_, size_y_title.c_str()},
        {font_, L"Задает размер шрифта цифр\n\rвыбранного элемента"},
        {digits_, L"Определяет количество цифр\n\rв\u00A0выбранном элементе (без\n\rучета точки и знака)"},
        {color_, L"Задает цвет элемента"},
        {back_,
         L"Определяет, будет ли использоваться\n\rфоновое изображение на выбранной\n\rмнемосхеме. Если "
         L"установлен, то доступно\n\rодноименное поле для задания местоположения\n\rфонового рисунка"},
        {transp_, L"Задает прозрачный фон элемента"},
        {dir_, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
        {text_, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
        {icon_,
         L"Задает вид пиктограммы элемента.\n\rДоступно, когда в поле «Канал»\n\rвыбран дискретный выходной "
         L"канал\n\rили внешний канал типа\n\r«Выход»"},
        {invers_,
         L"Задает тип клапана. Доступно,\n\rкогда в поле «Канал» выбран\n\rдискретный выходной канал или\n\r"
         L"внешний канал типа «Выход»,\n\rа в поле «Вид» выбрано значение\n\r«Клапан»"},
        {status_, L"Задает состояние канала, в\u00A0котором\n\rбудет отображаться анимация"},
        {color_limits_, L"Дает возможность отображения цветом\n\rсрабатывания уставок выбранного барграфа"},
        {trend_period_, L"Определяет дискретность трендов элемента."},
        {trend_legend_, L"Включает или отключает отображение\n\rлегенды под графиками трендов"},
        {trend_thick_, L"Включает или отключает отображение\n\rтрендов элемента толщиной в две точки."},
        {use_back_img_, L"Определяет, будет ли использоваться\n\rфоновое изображение на выбранной\n\rмнемосхеме"},
        {back_img_, back_img_title.c_str()},
        {browse_back_img_, L"Дает возможность выбрать путь\n\rи имя файла для фонового рисунка"},
        {save_back_img_, L"Сохранить фоновое изображение"},
        {back_color_, L"Задает цвет фона мнемосхемы"},
        {frame_el_, L"Определяет, будут ли отображаться\n\rграницы элементов выбранной\n\rмнемосхемы"},
        {value_edit_, L"Разрешает управление контуром регулирования."},
    });
    // Runs after set_titles and the trend loop on purpose: it takes away again what they have just
    // set.
    if (!dev.profile().msch_page.trend_titles)
        for (hl::element e : {trend_period_, trend_legend_, trend_thick_, value_edit_, trend_chans_[0], trend_chans_[1],
                              trend_chans_[2], trend_chans_[3]})
            e.remove_attribute("title");
}

// Without this the fields would keep sending events to an object that no longer exists.
msch_props::~msch_props()
{
    for (hl::element e : table_.find_all("[name]"))
        e.detach_event_handler(this);
}

void msch_props::refresh()
{
    plan_.refresh();
}

// A background picture and a background colour exclude each other: with a picture set its path and
// buttons are open and the colour is shut, and the other way round without one.
void msch_props::show_scheme()
{
    msch_canvas& c = plan_.canvas();
    table_.remove_attribute("type");
    bool const has = !c.scheme().back().empty();
    set_checked(use_back_img_, has);
    enable(back_img_, has);
    enable(browse_back_img_, has);
    enable(save_back_img_, has);
    enable(back_color_, !has);
    show_color(back_color_, c.scheme().color());
    set_checked(frame_el_, c.frames(c.scheme_index()));
    back_img_.set_value(hl::value(c.back_path(c.scheme_index())));
    table_.update(0x8012);
}

// Fills the table from the element without changing it. Null stands for no selection and shows the
// scheme's own properties. Call it again after a change of channel or icon, because those decide
// which fields are open.
void msch_props::show(msch::element const* e)
{
    if (!e) {
        show_scheme();
        return;
    }
    int const c = int(e->chan());
    auto const k = e->type().value();
    bool const out = is_out(dev_, c);
    bool const reg = channel::codes().regulators.has(c);
    // The picture of a start output has fixed colours, so neither colour can be chosen for it.
    bool const start = output_type(dev_, c) == out_type_definition::start;
    enable(color_, !start);
    // A transparent element has no background colour to choose.
    enable(back_, !start && !e->transparent());
    set_flag(table_, "has_chan", k != K::trend);
    table_.set_attribute("type", e->type().tag());
    set_flag(table_, "has_size", k != K::value && k != K::icon && k != K::control);
    bool has_font = false;
    switch (k) {
    case K::value: {
        // Operator control of a value is offered in two cases: a calculated channel that only
        // refers to itself, or a discrete output whose formulas are all empty. One filled formula
        // is enough to shut the box, since the output is then driven by it.
        calc_input const* calc = channel(c).calc(dev_);
        bool editable = calc && is_set_by_hand(*calc);
        if (output const* o = channel(c).out(dev_); o && o->type() == out_type_definition::discrete) {
            editable = true;
            for (unsigned i = 0; i < output::MAX_FLM; ++i)
                editable = editable && o->fml(i).empty();
        }
        enable(value_edit_, editable);
        has_font = e->is_analog(dev_) || reg;
        break;
    }
    case K::icon: {
        has_font = true;
        bool const pump = e->icon().value() == msch_icon_definition::pump;
        bool const valve = e->icon().value() == msch_icon_definition::valve;
        // A pump bound to an output has no state to choose, while a valve has; a regulator offers
        // the state, direction and valve type whatever the icon says.
        enable(status_, (out && !pump) || reg);
        enable(icon_, out);
        enable(dir_, out || reg);
        enable(invers_, (out && valve) || reg);
        break;
    }
    case K::banner:
        has_font = true;
        for (hl::element l : limits_)
            enable(l, e->is_analog(dev_));
        // A banner keeps no direction: its row stays hidden and shut.
        enable(dir_, false);
        enable(status_, true);
        break;
    case K::bar: enable(dir_, true); break;
    case K::stream:
        enable(dir_, true);
        enable(status_, true);
        break;
    case K::control:
        enable(value_edit_, true);
        has_font = true;
        break;
    default: break;
    }
    // The width of a gauge follows its height, see the handling of size_y_ in on_change, so only
    // the height is open to editing.
    enable(size_x_, k != K::gauge);
    // Least sizes, as fitting would give them.
    int min_w = 1, min_h = 1;
    msch_box cell{};
    // Same width rule as in draw_banner: five characters in a cell 6 wide need at least 38 pixels.
    // For a font that font_cell does not know the minimum stays 1 by 1.
    if (k == K::banner && font_cell(e->font(), cell)) {
        min_w = int(cell.width * e->text().size()) + 8 + (e->font() == 4 ? 4 : 0);
        min_h = int(cell.height);
    } else if (k == K::gauge) {
        min_w = 40, min_h = 60;
    } else if (k == K::trend) {
        // Counts up to the last line in use, gaps included: channels 3, 0, 5 and then none give
        // last = 3 and a least width of 210. A trend with no channels still counts as one line, 70
        // wide.
        int last = 1;
        for (unsigned i = 0; i < msch::trend::LINES; ++i)
            if (e->tr().chans[i] != 0)
                last = int(i) + 1;
        min_w = 70 * last, min_h = 75;
    }
    size_x_.set_attribute("minvalue", std::to_wstring(min_w));
    size_y_.set_attribute("minvalue", std::to_wstring(min_h));
    set_flag(table_, "has_digits", k == K::value);
    set_flag(table_, "has_edit", k == K::value || k == K::control);
    set_flag(table_, "has_font", has_font);
    set_flag(table_, "output", channel(c).is_out());
    set_select_value(chans_, c, chan_name(dev_, c));
    show_box(*e);
    // Five sizes are offered for numeric values and regulators, two otherwise. The field counts
    // from 1 and the element from 0, so stored font 0 is shown as 1.
    int const font_max = (k == K::value || k == K::control) && has_font ? 5 : 2;
    font_.set_attribute("maxvalue", std::to_wstring(font_max));
    font_.set_value(hl::value(int(e->font()) + 1));
    digits_.set_value(hl::value(int(e->digits())));
    set_checked(value_edit_, e->is_edit());
    show_color(color_, e->color());
    show_color(back_, e->back());
    set_checked(transp_, e->transparent());
    enable(transp_, !(k == K::icon && e->icon().value() == msch_icon_definition::valve));
    text_.set_value(hl::value(e->text()));
    text_.set_attribute("maxlength", k == K::icon ? L"1" : L"14");
    text_caption_.set_text(k == K::icon ? L"Символ" : L"Текст");
    status_caption_.set_text(k == K::icon || k == K::banner ? L"Отображать" : L"Анимировать");
    set_select_value(icon_, int(e->icon().value()), {});
    set_select_value(dir_, int(e->dir().value()), {});
    set_select_value(status_, int(e->status().value()), {});
    set_select_value(invers_, int(e->invers().value()), {});
    // One bit per box, the lowest for lim0: a stored 3 checks the first two boxes. on_change
    // writes the same bits back.
    for (unsigned i = 0; i < limits_.size(); ++i)
        set_checked(limits_[i], (e->limits() >> i) & 1);
    set_checked(color_limits_, e->color_limits());
    enable(color_limits_, !(k == K::bar && reg));
    set_select_value(trend_period_, int(e->tr().period.value()), {});
    set_checked(trend_legend_, e->tr().is_show_legend);
    set_checked(trend_thick_, e->tr().is_thick_trend);
    // Trend lists hold the channel number plus one so that 0 can mean no channel; the name is
    // therefore looked up with one less.
    for (unsigned i = 0; i < trend_chans_.size(); ++i)
        set_select_value(trend_chans_[i], int(e->tr().chans[i]), chan_name(dev_, int(e->tr().chans[i] - 1)));
    table_.update(0x8012);
}

// Kept apart from show so that a typed position or size can be shown again after fitting without
// refilling the whole table.
void msch_props::show_box(msch::element const& e)
{
    pos_x_.set_value(hl::value(e.left()));
    pos_y_.set_value(hl::value(e.top()));
    size_x_.set_value(hl::value(int(e.width())));
    size_y_.set_value(hl::value(int(e.height())));
}

// Rebuilds the channel lists for the kind of the selected element, offering only channels that
// kind can display. It has to run again when the selection moves to another kind. With nothing
// selected the unfiltered inputs, calculated channels and outputs are listed.
void msch_props::fill_chan_selects()
{
    msch::element const* e = plan_.canvas().selected_element();
    auto const k = e ? e->type().value() : K::none;
    // Loops in pairs: a scheme shows a regulator by its internal loop.
    regulator_filter internal_loops;
    // Keeps the even loop of each pair: of loops 0 to 3, numbers 0 and 2 are offered.
    if (dev_.profile().paired_loops)
        internal_loops = [](regulator const& r) { return r.num() % 2 == 0; };
    for (hl::element sel : {chans_, trend_chans_[0], trend_chans_[1], trend_chans_[2], trend_chans_[3]}) {
        // Trend lists are shifted by one to leave 0 for no channel; the element's own channel list
        // is not shifted.
        int const offset = sel == chans_ ? 0 : 1;
        hl::element list = options_of(sel);
        list.clear();
        if (k == K::control && sel == chans_) {
            // A regulator element stores the regulator's number, not its channel code, so the base
            // of the regulator codes is taken off. No other channels suit it, hence the early
            // continue.
            add_regulator_options(list, dev_, -channel::codes().regulators.first, false, internal_loops);
            continue;
        }
        bool const pict = k == K::icon || k == K::stream;
        bool const graph = k == K::gauge || k == K::bar;
        // An empty filter lets everything through. Icons and animated lines take discrete inputs,
        // gauges and bars the rest.
        input_filter in;
        if (pict)
            in = is_dsc_input;
        else if (graph)
            in = [](input const& i) { return !is_dsc_input(i); };
        add_input_options(list, dev_, offset, false, in);
        if (!pict)
            add_calc_options(list, dev_, offset, false, [](calc_input const&) { return true; });
        extern_filter ex;
        if (pict)
            ex = is_discrete_extern;
        else if (graph)
            ex = is_analog_extern;
        add_extern_options(list, dev_, offset, false, ex);
        if (!graph)
            add_output_options(list, dev_, offset, false, [](output const&) { return true; });
        // Regulators as channels depend on the same firmware version that opens the newer kinds in
        // the editor's toolbar.
        if ((k == K::icon || k == K::value || k == K::bar) && dev_.ver().is_from(dev_.profile().msch_regulators))
            add_regulator_options(list, dev_, offset, true, internal_loops);
    }
    // Clearing the lists lost their current choice; show puts it back from the element.
    if (e)
        show(e);
}

// An empty path means no picture, which is how unchecking the box removes the background.
void msch_props::set_background(std::wstring const& path)
{
    background_row<msch_canvas>{table_, back_img_, save_back_img_}.set(plan_.canvas(), path);
    refresh();
}

void msch_props::browse_background()
{
    background_row<msch_canvas>{table_, back_img_, save_back_img_}.browse(plan_.canvas());
    refresh();
}

void msch_props::save_background()
{
    background_row<msch_canvas>{table_, back_img_, save_back_img_}.save_as(plan_.canvas());
}

// True tells the sender that the event was dealt with; events outside these commands are passed on
// untouched.
bool msch_props::handle_event(hl::element, hl::behavior_event_params& p)
{
    if (p.cmd == hl::BUTTON_CLICK)
        return on_click(p.target);
    if (p.cmd == hl::BUTTON_STATE_CHANGED || p.cmd == hl::EDIT_VALUE_CHANGED || p.cmd == hl::SELECT_SELECTION_CHANGED)
        return on_change(p.target);
    return false;
}

// The scheme's own controls are tested first because they work with no element selected. Only past
// them is the selected element requested for editing. The limit boxes are not in this chain: their
// state changes arrive in on_change.
bool msch_props::on_click(hl::element src)
{
    msch_canvas& c = plan_.canvas();
    bool const checked = is_checked(src);
    if (src == frame_el_) {
        c.set_frames(c.scheme_index(), checked);
        refresh();
        return true;
    }
    if (src == use_back_img_) {
        enable(back_img_, checked);
        enable(browse_back_img_, checked);
        enable(back_color_, !checked);
        // The path stays in its field when the box is unchecked, so checking it again restores the
        // same picture.
        set_background(checked ? field_text(back_img_) : std::wstring());
        return true;
    }
    if (src == browse_back_img_) {
        browse_background();
        return true;
    }
    // With no background set there is nothing to save, yet the click still counts as handled.
    if (src == save_back_img_) {
        if (!c.scheme().back().empty())
            save_background();
        return true;
    }
    msch::element* e = c.edit_selected();
    if (!e)
        return false;
    if (src == transp_) {
        e->set_transparent(checked);
        // The same rule as in show: a background colour needs an opaque element and an output that
        // is not a start one.
        enable(back_, !checked && output_type(dev_, int(e->chan())) != out_type_definition::start);
    } else if (src == value_edit_)
        e->set_edit(checked);
    else if (src == trend_legend_)
        e->tr().is_show_legend = checked;
    else if (src == trend_thick_)
        e->tr().is_thick_trend = checked;
    else
        return false;
    refresh();
    return true;
}

// Writes a changed field into the scheme or the selected element. Most branches then refit and
// redraw; those that cannot affect the size skip the fitting.
bool msch_props::on_change(hl::element src)
{
    msch_canvas& c = plan_.canvas();
    if (src == back_color_) {
        c.edit_scheme().set_color(cell_color(back_color_));
        refresh();
        return true;
    }
    msch::element* e = c.edit_selected();
    if (!e)
        return false;
    // A copy, not a reference: fitting compares the element with its state before the edit, so
    // this must stand ahead of the first setter.
    msch::element const was = *e;
    // Refitted only where the field changed the element.
    auto refitted = [&] {
        c.refit_selected_from(was);
        refresh();
    };
    auto const k = e->type().value();
    // Shared path of the numeric fields. Input that is missing or out of range leaves the element
    // as it was but still counts as handled. After fitting, the box is shown again, since the
    // accepted values may differ from those typed.
    auto number = [&](hl::element const& f, auto set) {
        std::optional<int> const v = number_in_range(f);
        if (!v)
            return true;
        set(*v);
        refitted();
        show_box(*e);
        return true;
    };
    if (src == pos_x_)
        return number(src, [&](int v) { e->set_left(v); });
    if (src == pos_y_)
        return number(src, [&](int v) { e->set_top(v); });
    if (src == size_x_)
        return number(src, [&](int v) { e->set_width(unsigned(v)); });
    if (src == size_y_)
        return number(src, [&](int v) {
            // The width takes the same step as the height: a gauge of 40 by 60 given height 75
            // becomes 40 + 75 - 60 = 55 wide. The old height is read here, so the width has to be
            // set before the height, or the step would be zero.
            if (k == K::gauge)
                e->set_width(unsigned(int(e->width()) + v - int(e->height())));
            e->set_height(unsigned(v));
        });
    // Back from the field's count to the stored one: 1 becomes 0, and the lower bound keeps a 0
    // from wrapping round to 255.
    if (src == font_)
        return number(src, [&](int v) { e->set_font(std::uint8_t(std::max(v, 1) - 1)); });
    if (src == digits_)
        return number(src, [&](int v) { e->set_digits(unsigned(v)); });
    if (src == color_ || src == back_) {
        colorref const v = cell_color(src);
        src == color_ ? e->set_color(v) : e->set_back(v);
        refresh();
        return true;
    }
    if (src == text_) {
        e->set_text(field_text(text_));
        refitted();
        return true;
    }
    if (src == color_limits_) {
        e->set_color_limits(is_checked(src));
        return true;
    }
    for (unsigned i = 0; i < limits_.size(); ++i)
        if (src == limits_[i] && k == K::banner) {
            // Sets or clears a single bit and keeps the others: with limits at 5, checking box 1
            // gives 7 and unchecking box 0 gives 4.
            e->set_limits(std::uint8_t(is_checked(src) ? e->limits() | (1u << i) : e->limits() & ~(1u << i)));
            return true;
        }
    if (src == chans_) {
        int const v = get_int_value(chans_);
        if (v < 0)
            return true;
        // Limits apply to analog channels only, so moving to a discrete one drops them; otherwise
        // they would stay stored behind boxes that are shut.
        if (chan_is_dsc(dev_, v))
            e->set_limits(0);
        e->set_chan(unsigned(v));
        refitted();
        // A new channel can change which fields are open, so the whole table is shown again, not
        // just the box.
        show(e);
        return true;
    }
    for (unsigned i = 0; i < trend_chans_.size(); ++i)
        if (src == trend_chans_[i]) {
            // A negative value from the list is stored as 0, that is, no channel on this line.
            e->tr().chans[i] = unsigned(std::max(get_int_value(src), 0));
            refitted();
            show(e);
            return true;
        }
    if (src == icon_ && k == K::icon) {
        e->set_icon(get_int_value(src) == msch_icon_definition::valve ? msch_icon_definition::valve
                                                                      : msch_icon_definition::pump);
        refitted();
        show(e);
        return true;
    }
    // Turns a value outside the list into the first choice, so the casts below stay within the
    // counts given: four directions, two states and two valve types.
    auto pick = [&](int v, int count) { return v >= 0 && v < count ? v : 0; };
    if (src == dir_)
        e->set_dir(msch_dir_definition::value_type(pick(get_int_value(src), 4)));
    else if (src == status_)
        e->set_status(msch_status_definition::value_type(pick(get_int_value(src), 2)));
    else if (src == invers_)
        e->set_invers(msch_invers_definition::value_type(pick(get_int_value(src), 2)));
    else if (src == trend_period_)
        e->tr().period = trend_period_definition::value_type(std::max(get_int_value(src), 0));
    else
        return false;
    refitted();
    return true;
}

} // namespace kit::family53
