/*
 * Runs the property table beside the scheme canvas: it shows the selected element, or the scheme
 * itself when nothing is selected, and writes the user's changes back into the model. The
 * constructor binds the fields and hooks them to this object; on_event then sends clicks, selector
 * changes and typed text to on_click, on_change and on_edit. These change the element in place and
 * pick the follow-up it needs: a redraw, a new fit of the box, or a full show. One table serves
 * all kinds, so showing an element must also undo what the previous one left disabled, captioned
 * or hidden.
 */
#include "family46/pages/msch_props.hpp"

#include "common/converter.hpp"
#include "common/error_display.hpp"
#include "editors/loop_fields.hpp"
#include "editors/channel_options.hpp"
#include "editors/msch_channel_menus.hpp"
#include "editors/msch_page.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/scaled_input.hpp"
#include "platform/win/file_dialog.hpp"
#include "platform/win/ui.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/number_field.hpp"
#include "widgets/number_in_range.hpp"
#include "widgets/plan.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cwchar>

namespace kit::family46 {

using K = msch_element_definition;
using icon_kind = msch_icon_definition;

namespace {

// An output by the module's numbering.
bool is_output(int c)
{
    // Goes by the channel number alone, without asking the device.
    return channel(c).is_out();
}

unsigned output_index(int c)
{
    // Gives the output's index from 0 by taking off the number of the first output. It holds for
    // outputs only: any lower channel would wrap round to a huge unsigned value, so callers test
    // is_output first.
    return unsigned(c - channel::as_out(0).number());
}
// A regulator's channel by the module's numbering.
bool is_reg(control_device const& dev, int c)
{
    return dev.profile().is_reg(c);
}

// The highest group a button jumps to, by its target.
unsigned move_group_limit(page_profile const& pages, tagged_enum<msch_button_move_mode_definition> mode)
{
    auto const& groups = pages.move_groups;
    switch (mode.value()) {
    case msch_button_move_mode_definition::reg: return groups.reg;
    case msch_button_move_mode_definition::trend: return groups.trend;
    case msch_button_move_mode_definition::alarm: return groups.alarm;
    // Targets without a case of their own fall back to the limit for schemes.
    default: return groups.mnemo;
    }
}

// A checkbox of the table reads "Да" when checked and "Нет" otherwise.
void show_check(hl::element box, bool on)
{
    // State and caption are set together, since changing the state here does not change the words.
    // on_click does the same for boxes the user toggles.
    set_checked(box, on);
    box.set_text(on ? L"Да" : L"Нет");
}

void set_limits(hl::element field, int lo, int hi)
{
    if (!field)
        return;
    // The limits live in the field's attributes, so they must be up to date before the user types:
    // on_edit drops a number that number_in_range refuses.
    field.set_attribute("minvalue", std::to_wstring(lo));
    field.set_attribute("maxvalue", std::to_wstring(hi));
}

void set_max(hl::element field, int hi)
{
    if (field)
        field.set_attribute("maxvalue", std::to_wstring(hi));
}

void set_caption_text(hl::element e, wchar_t const* text)
{
    if (e)
        e.set_text(text);
}

hl::element first_cell(hl::element table, char const* row)
{
    hl::element r = table.find_first(row);
    // A row the module's page does not have yields an empty element, which set_caption_text then
    // skips.
    return r ? r.find_first("td") : hl::element();
}

// Every shown row from the second on: white and light shadow in turn.
void stripe_rows(hl::element table)
{
    // The update comes first so that the display values read below reflect the attributes just
    // changed on the table. Hidden rows do not advance the colour: with rows 1 and 3 shown and row
    // 2 hidden, row 1 is white and row 3 shadowed, so the stripes still alternate on screen.
    table.update(true);
    bool white = true;
    auto const rows = table.find_all("tr");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        hl::element row = rows[i];
        if (row.get_style_attribute("display") == L"none")
            continue;
        row.set_style_attribute("background-color", white ? L"white" : L"threedlightshadow");
        white = !white;
    }
}

// The rows of the four banner states: heading, colours, font, two lines, display, the eight
// conditions and the break.
std::string banner_rows()
{
    // Placeholder 1 is the state's number, 2 its heading and 3 the finished condition rows. The
    // field names built here, such as color_bs1, are the ones the constructor looks up, so a name
    // has to be changed in both places.
    static char const* const group =
        "<tr id=\"msch_props_banner_state%1%\" expanded><td name=\"bs_cap%1%\" colspan=\"2\">%2%</td></tr>"
        "<tr id=\"msch_props_banner_state%1%\" level=\"2\"><td>Цвет</td>"
        "<td name=\"color_bs%1%\" class=\"colors popupsel\" menu=\"#msch_colors\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td>Прозрачность</td>"
        "<td><button type=\"checkbox\" name=\"transp_bs%1%\">Нет</button></td></tr>"
        "<tr id=\"msch_props_banner_state%1%\" level=\"2\"><td>Фон</td>"
        "<td name=\"back_bs%1%\" class=\"colors popupsel\" menu=\"#msch_colors\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td>Размер шрифта</td>"
        "<td name=\"font_bs%1%\" class=\"msch_font save_old\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td>Сообщение (строка 1)</td>"
        "<td name=\"text1_bs%1%\" class=\"td-input\" maxlength=\"17\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td>Сообщение (строка 2)</td>"
        "<td name=\"text2_bs%1%\" class=\"td-input\" maxlength=\"17\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td>Отображать</td>"
        "<td name=\"status_bs%1%\" class=\"popupsel\" menu=\"menu.popup[name='banner_state_menu']\"></td></tr>"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"2\"><td colspan=\"2\">Формула</td></tr>"
        "%3%"
        "<tr id=\"msch_props_bs%1%_prop\" level=\"3\"><td>Обрыв</td>"
        "<td><button type=\"checkbox\" name=\"break_bs%1%\">Нет</button></td></tr>";
    // The eight boxes of a state share one name and are told apart by position alone.
    static char const* const condition =
        "<tr id=\"msch_props_bs%1%_prop\" level=\"3\"><td name=\"lim_cap%1%\">%2%</td>"
        "<td><button type=\"checkbox\" name=\"lim_bs%1%\">Нет</button></td></tr>";
    static char const* const headings[] = {"I приоритет", "II приоритет", "III приоритет", "IV приоритет"};
    // The order is part of the data format: a condition's position is its bit in the banner item's
    // lims. LL is bit 0 and H is bit 4, so H alone is stored as 16. The limits array in
    // show_element must keep the same order.
    static char const* const conditions[] = {"LL", "L", "LT", "HT", "H", "HH", "V-", "V+"};
    std::string out;
    for (int n = 1; n <= 4; ++n) {
        std::string lims;
        for (char const* c : conditions)
            lims += (boost::format(condition) % n % c).str();
        out += (boost::format(group) % n % headings[n - 1] % lims).str();
    }
    return out;
}

std::wstring format_scale(float low, float high)
{
    // Uses the shortest general notation, so limits of 0 and 100 read "0 : 100" without trailing
    // zeros.
    return (boost::wformat(L"%g : %g") % double(low) % double(high)).str();
}

} // namespace

msch_page_profile const& msch_page_of(family_device const& dev)
{
    return pages_of(dev).msch_page;
}

msch_props::msch_props(model_host& dev, hl::element const& page, plan_canvas& plan, page_profile const& pages,
                       msch_page_profile const& msch_page)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT), dev_(dev), plan_(plan), pages_(pages), msch_page_(msch_page)
{
    // All later lookups of fields start from this table; the popup menus lie outside it and are
    // searched from the page's root.
    table_ = page.find_first("[name='props']");
    // The banner rows must be in place before the lookups below, or the fields of the four states
    // would not be found. The generated rows replace the slot element itself.
    if (hl::element slot = table_.find_first("#msch_props_banner_states"))
        slot.set_html(banner_rows(), hl::SOH_REPLACE);
    hl::element root = page.root();
    // Finds a field and also notes it in bound_, the list of elements that get this object as
    // their handler. Captions and the background path are looked up directly instead, because no
    // events are taken from them. A field the module's page lacks is not noted and stays empty.
    auto f = [&](std::string const& name) {
        hl::element e = table_.find_first("[name='" + name + "']");
        if (e)
            bound_.push_back(e);
        return e;
    };
    chans_ = f("chans");
    chan_caption_ = table_.find_first("[name='chan_caption']");
    block_chan_ = f("block_chan");
    pos_x_ = f("pos_x"), pos_y_ = f("pos_y"), size_x_ = f("size_x"), size_y_ = f("size_y");
    font_ = f("font");
    font_caption_ = table_.find_first("[name='font_size_caption']");
    digits_ = f("digits");
    color_ = f("color"), legend_color_ = f("legend_color"), back_ = f("back");
    back_caption_ = table_.find_first("[name='back_caption']");
    transp_ = f("transp"), text_ = f("text");
    text_caption_ = first_cell(table_, "#msch_props_text");
    icon_ = f("icon"), dir_ = f("dir"), size_mode_ = f("size_mode"), chan_param_ = f("chan_param");
    compl_dir_ = f("compl_dir"), value_edit_ = f("value_edit");
    edit_caption_ = table_.find_first("[name='edit_caption']");
    trend_period_ = f("trend_period"), trend_legend_ = f("trend_legend"), trend_thick_ = f("trend_thick");
    for (unsigned i = 0; i < 4; ++i) {
        trend_chans_[i] = f("trend_chan" + std::to_string(i + 1));
        trend_colors_[i] = f("trend_color" + std::to_string(i + 1));
    }
    color_limits_ = f("color_limits"), status_ = f("status"), static_transparent_ = f("static_transparent");
    status_caption_ = first_cell(table_, "#msch_props_status");
    invers_ = f("invers"), button_type_ = f("button_type"), clockwise_ = f("clockwise");
    use_back_img_ = f("use_back_img"), back_img_ = table_.find_first("[name='back_img']");
    browse_back_img_ = f("browse_back_img"), save_back_img_ = f("save_back_img");
    back_color_ = f("back_color"), frame_el_ = f("frame_el");
    for (unsigned n = 0; n < 4; ++n) {
        std::string const s = std::to_string(n + 1);
        banner_fields& b = banners_[n];
        b.cap = table_.find_first("[name='bs_cap" + s + "']");
        b.color = f("color_bs" + s), b.back = f("back_bs" + s), b.transp = f("transp_bs" + s);
        b.font = f("font_bs" + s), b.text1 = f("text1_bs" + s), b.text2 = f("text2_bs" + s);
        b.status = f("status_bs" + s), b.brk = f("break_bs" + s);
        // Found as lists because the boxes share a name; the index in each list is the condition's
        // bit number.
        b.lims = table_.find_all("button[name='lim_bs" + s + "']");
        b.lim_caps = table_.find_all("td[name='lim_cap" + s + "']");
        // These boxes bypassed the helper above, so they are added to bound_ by hand; otherwise
        // their clicks would not reach on_click.
        bound_.insert(bound_.end(), b.lims.begin(), b.lims.end());
    }
    ban_hand_ = f("value_ban_hand_edit"), ban_arrow_ = f("value_ban_arrow_edit"), list_type_ = f("value_list_type");
    move_butt_ = f("move_butt"), move_mode_ = f("move_mode"), move_num_ = f("move_num");
    for (unsigned n = 0; n < 2; ++n) {
        std::string const s = std::to_string(n + 1);
        buttons_[n] = {f("color_butt" + s), f("back_butt" + s), f("text_butt" + s)};
    }
    chan_menu_ = root.find_first("menu.popup[name='chan_list']");
    trend_menu_ = root.find_first("menu.popup[name='trend_chan_list']");
    // Menus are filled before the handlers go on, so events start reaching this object when its
    // fields and menus are complete.
    fill_menus();
    for (hl::element e : bound_)
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    set_titles();
}

msch_props::~msch_props()
{
    // Takes the handler off exactly the elements it was attached to, in reverse order, so that the
    // page keeps no pointer to a destroyed object.
    for (auto it = bound_.rbegin(); it != bound_.rend(); ++it)
        it->detach_event_handler(this);
}

void msch_props::fill_menus()
{
    hl::element root = table_.root();
    // A field's menu attribute is itself a selector for its popup, so a menu can be shared or
    // moved in the page without a change here.
    auto menu_of = [&](hl::element field) { return root.find_first(field.get_attribute("menu")); };
    set_enum_options(msch_icon_definition::all(), menu_of(icon_));
    set_enum_options(msch_dir_definition::all(), menu_of(dir_));
    set_enum_options(msch_status_size_mode::all(), menu_of(size_mode_));
    set_enum_options(msch_chan_param_type_definition::all(), menu_of(chan_param_));
    set_enum_options(msch_compl_dir_definition::all(), menu_of(compl_dir_));
    set_enum_options(trend_period_definition::all(), menu_of(trend_period_));
    set_enum_options(msch_status_definition::all(), menu_of(status_));
    set_enum_options(msch_invers_definition::all(), menu_of(invers_));
    set_enum_options(msch_button_type_definition::all(), menu_of(button_type_));
    set_enum_options(msch_clockwise_definition::all(), menu_of(clockwise_));
    if (!list_type_) {
        // The module's page has no list types.
    } else if (msch_page_.offers_no_list_type) {
        // The full list is filled in and its "none" entry is then disabled, so the entry stays
        // visible but cannot be chosen.
        set_enum_options(msch_list_type_definition::all(), menu_of(list_type_));
        enable_option(menu_of(list_type_), true, msch_list_type_definition::none, false);
    } else {
        set_enum_options(msch_list_type_definition::name_val(), menu_of(list_type_));
    }
    set_enum_options(msch_button_move_mode_definition::all(), menu_of(move_mode_));
    // Looked up by name rather than through a field, because the status fields of all four banner
    // states share this one menu.
    set_enum_options(msch_banner_state_definition::all(), root.find_first("menu.popup[name='banner_state_menu']"));
}

void msch_props::retitle_by_kind(K::value_type k)
{
    // Captions and tooltips are written for any kind, with a default where nothing special
    // applies. That way the wording of the element shown before does not linger on the shared row.
    set_caption_text(chan_caption_, k == K::value || k == K::icon ? L"Канал / Контур"
                                    : k == K::cyclestage          ? L"Стадия"
                                    : k == K::command             ? L"Команда"
                                                                  : L"Канал");
    chans_.set_attribute("title", k == K::cyclestage
                                      ? L"Ставит в соответствие стадию циклограммы Контроллера элементу мнемосхемы"
                                  : k == K::command ? L"Ставит в соответствие команду Контроллера элементу мнемосхемы"
                                                    : L"Ставит в соответствие канал Контроллера элементу мнемосхемы");
    value_edit_.set_attribute(
        "title", k == K::value || k == K::button
                     ? L"Определяет, разрешено ли изменение состояния элемента"
                     : L"Определяет, будет ли возможность управлять данным элементом с выбранной мнемосхемы");
    // The same colour fields serve banner states, icon states, cycle stages and commands, so their
    // tooltips depend on the kind and are set here, not in set_titles.
    for (banner_fields& b : banners_) {
        b.color.set_attribute(
            "title", k == K::banner ? L"Задает цвет текста выбранного приоритета транспаранта" : L"Задает цвет текста");
        b.back.set_attribute(
            "title", k == K::banner ? L"Задает цвет фона выбранного приоритета транспаранта" : L"Задает цвет фона");
    }
}

void msch_props::set_titles()
{
    ::kit::set_titles({
        {use_back_img_, L"Определяет, будет ли использоваться\n\rфоновое изображение на выбранной\n\rмнемосхеме"},
        {save_back_img_, L"Сохранить фоновое изображение"},
        {frame_el_, L"Определяет, будут ли отображаться границы элементов выбранной мнемосхемы"},
        {back_img_,
         L"Определяет абсолютный путь к фоновому\n\rрисунку, заданный по правилам операционной\n\r"
         L"системы. Фоновый рисунок должен быть\n\rзаписан в формате png, tif, jpg,\n\rbmp или gif; "
         L"цветность 1 или 8\u00A0бит;\n\rразмер по\u00A0ширине\u00A0— 272\u00A0точек, размер\n\rпо\u00A0высоте — "
         L"452\u00A0точек. "
         L"Если задан\n\rпуть к файлу и\u00A0его наименование,\n\rто\u00A0недоступно поле «Цвет фона»"},
        {browse_back_img_, L"Дает возможность выбрать путь\n\rи имя файла для фонового рисунка"},
        {chans_, pages_.scheme_chan_title ? pages_.scheme_chan_title
                                          : L"Ставит в соответствие канал Контроллера элементу мнемосхемы"},
        {pos_x_,
         L"Задает позицию верхнего левого\n\rугла элемента по оси Х (нуль по\n\rоси Х в левом верхнем углу "
         L"канвы\n\rмнемосхемы)"},
        {pos_y_,
         L"Задает позицию верхнего левого\n\rугла элемента по оси Y (нуль по\n\rоси Y в левом верхнем углу "
         L"канвы\n\rмнемосхемы)"},
        {color_, L"Задает цвет элемента"},
        {legend_color_, L"Задает цвета надписей и шкалы"},
        {back_color_, L"Задает цвет фона мнемосхемы"},
        {back_, L"Задает цвет фона"},
        {text_, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
        {dir_, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
        {font_, L"Задает размер шрифта цифр\n\rвыбранного элемента"},
        {invers_,
         L"Задает тип клапана. Доступно,\n\rкогда в поле «Канал» выбран\n\rдискретный выходной канал "
         L"или\n\rвнешний канал типа «Выход»,\n\rа в поле «Вид» выбрано значение\n\r«Клапан»"},
        {icon_,
         L"Задает вид пиктограммы элемента.\n\rДоступно, когда в поле «Канал»\n\rвыбран дискретный выходной "
         L"канал\n\rили внешний канал типа\n\r«Выход»"},
        {digits_, L"Определяет количество цифр\n\rв\u00A0выбранном элементе (без\n\rучета точки и знака)"},
        {size_x_, L"Задает размер выбранного элемента\n\rпо оси Х. От 1 до 272 точек"},
        {size_y_, L"Задает размер выбранного элемента\n\rпо оси Y. От 1 до 452 точек"},
        {status_, L"Задает состояние канала, в\u00A0котором\n\rбудет отображаться анимация"},
        {transp_, L"Задает прозрачный фон элемента"},
        {color_limits_, L"Дает возможность отображения цветом\n\rсрабатывания уставок выбранного барграфа"},
        {trend_thick_, L"Определяет, какой толщиной будут отображаться тренды"},
        {trend_legend_, L"Определяет, будет ли отображаться легенда под графиками трендов"},
        {trend_period_, L"Задает дискретность трендов"},
        {size_mode_, L"Задает внешний вид элемента"},
        {compl_dir_, L"Задает вид элемента: горизонтальный или вертикальный"},
        {button_type_, L"Определяет внешний вид элемента"},
        {value_edit_, L"Определяет, разрешено ли изменение состояния элемента"},
        {move_butt_, L"Определяет, является ли данный элемент кнопкой перехода"},
        {move_num_, L"Задает номер пользовательской интерфейсной группы для перехода"},
        {move_mode_, L"Задает тип пользовательской интерфейсной группы для перехода"},
        {buttons_[0].color, L"Задает цвет текста, который будет отображаться в нормальном состоянии"},
        {buttons_[0].back, L"Задает цвет фона элемента, который будет отображаться в нормальном состоянии"},
        {buttons_[0].text, L"Задает текст, который будет отображаться в нормальном состоянии"},
        {buttons_[1].color, L"Задает цвет текста, который будет отображаться в сработанном состоянии"},
        {buttons_[1].back, L"Задает цвет фона элемента, который будет отображаться в сработанном состоянии"},
        {buttons_[1].text, L"Задает текст, который будет отображаться в сработанном состоянии"},
        {block_chan_,
         L"Дает возможность временно блокировать изменение состояния/значения элемента,\n\r если "
         L"выбранный дискретный выходной канал имеет состояние равное логической единице"},
        {chan_param_, L"Задает тип параметра выбранного канала"},
        {static_transparent_, L"Определяет, будел ли отображаться линия в статическом состоянии (без анимации)"},
    });
    // The banner colour and background fields are left out of this loop because retitle_by_kind
    // gives them their text.
    for (unsigned i = 0; i < 4; ++i) {
        trend_chans_[i].set_attribute("title", L"Определяют каналы, по которым строится тренд");
        trend_colors_[i].set_attribute("title", L"Задают цвета трендов");
        banner_fields& b = banners_[i];
        ::kit::set_titles({
            {b.transp, L"Определяет, будет ли фон прозрачным у выбранного приоритета транспаранта"},
            {b.font, L"Задает размер шрифта для текста выбранного приоритета транспаранта"},
            {b.text1, L"Задает верхнюю строку текста для выбранного приоритета транспаранта"},
            {b.text2, L"Задает нижнюю строку текста для выбранного приоритета транспаранта"},
            {b.status, L"Определяет, в каком случае будет отображаться выбранный приоритет транспаранта"},
            {b.brk, L"Задают формулу для отображения выбранного приоритета транспаранта"},
        });
        for (hl::element l : b.lims)
            l.set_attribute("title", L"Задают формулу для отображения выбранного приоритета транспаранта");
    }
}

msch_element* msch_props::element()
{
    // May return null, which means that nothing is selected. The event handlers then deal with the
    // scheme's own fields at most, and show turns to the scheme.
    return plan_.canvas().edit_selected();
}

void msch_props::refresh()
{
    plan_.refresh();
}

void msch_props::fit_shown()
{
    plan_.canvas().refit_selected();
}

void msch_props::show_box(msch_element const& e)
{
    // Rewrites the four box fields alone. on_edit uses it after a font, digits or text change,
    // where the box may have a new size but the field being typed in should be left as it is.
    set_int(pos_x_, e.left());
    set_int(pos_y_, e.top());
    set_int(size_x_, int(e.width()));
    set_int(size_y_, int(e.height()));
}

void msch_props::reshow()
{
    // Fitted first, so that the size fields show the element's new box.
    fit_shown();
    // The element is fetched again after the fitting instead of being passed in, and the redraw
    // comes last, when model and panel agree.
    show(element());
    refresh();
}

void msch_props::show(msch_element const* e)
{
    if (!table_)
        return;
    if (e)
        show_element(*e);
    else
        show_scheme();
}

void msch_props::enable_back_fields(bool use_image)
{
    // The image and the plain colour exclude each other: the path and its button are open exactly
    // while the colour is closed.
    enable(back_img_, use_image);
    enable(browse_back_img_, use_image);
    enable(back_color_, !use_image);
}

void msch_props::show_scheme()
{
    msch_canvas const& c = plan_.canvas();
    // Both attributes still describe the element shown last, so they are removed to bring the
    // table back to the scheme's own rows.
    table_.remove_attribute("type");
    table_.remove_attribute("icon_type");
    bool const has = c.has_background();
    show_check(use_back_img_, has);
    enable_back_fields(has);
    // Saving needs more than a ticked box: the scheme must really hold image data.
    enable(save_back_img_, has && !c.scheme().back().empty());
    show_color(back_color_, c.scheme().color());
    show_check(frame_el_, c.frames(c.scheme_index()));
    set_control_value(back_img_, hl::value(c.back_path(c.scheme_index())));
    stripe_rows(table_);
}

void msch_props::show_element(msch_element const& e)
{
    int const c = int(e.chan());
    K::value_type const k = e.type().value();
    // True when the device is below the level from which the newer element layouts exist. It then
    // disables the fan icon and the static transparency box, and raises the smallest gauge height
    // from 40 to 60.
    bool const old_firmware = !dev_.at_least(static_cast<control_device const&>(dev_).profile().element_layouts_from);
    channel const ch(c);
    // Null for any channel that is not calculated, so each use of calc below is guarded by a test
    // of the pointer.
    calc_input const* calc = ch.is_calc() ? ch.calc(dev_) : nullptr;
    bool const hand_calc = calc && is_hand_calc(*calc);
    // The output test has to stand first: it stops the evaluation before output_index is used with
    // a channel that is no output.
    bool const discrete_reg = is_output(c) && dev_.out_type(output_index(c)) == out_type_definition::discrete;
    bool const valve = k == K::icon && e.icon().value() == icon_kind::valve;
    bool const fan = k == K::icon && e.icon().value() == icon_kind::fan;

    // 1-2: kind attributes, captions and tooltips.
    table_.set_attribute("has_chan", k == K::trend ? L"false" : L"true");
    // A trend has four channel fields of its own, hence the "false" for the common channel row
    // above. The type tag written here tells the table which kind it is showing.
    table_.set_attribute("type", e.type().tag());
    // Removed for all kinds and set again in the icon branch, so that an icon's tag does not stay
    // behind on another kind.
    table_.remove_attribute("icon_type");
    if (pages_.plain_scheme_panel) {
        // The channel row is always a channel's, and the fields keep their tooltips.
        set_caption_text(chan_caption_, L"Канал");
    } else {
        retitle_by_kind(k);
    }

    // 3: what is enabled, by kind.
    enable(chans_, true);
    // The channel and text fields are switched back on before the branches run, because the
    // control, button and icon branches can turn them off and the same fields serve the next
    // element.
    enable(text_, true);
    bool has_font = false;
    switch (k) {
    case K::value: {
        // Editing makes sense for a hand-set calculated channel or a discrete output. The fields
        // below also ask for the element's own edit mark, which is why a click on that mark shows
        // the whole panel again.
        bool const controllable = hand_calc || discrete_reg;
        bool const listed = (calc && is_list_hand_calc(*calc)) || !ch.is_calc();
        bool const editing = controllable && e.is_edit();
        enable(value_edit_, controllable);
        // The two bans exclude each other: while input by arrows is banned the hand ban cannot be
        // ticked, and the reverse. So the user cannot close both ways of entering a value.
        enable(ban_hand_, editing && !e.vitems().ban_arrow_inp);
        enable(ban_arrow_, editing && !e.vitems().ban_hand_inp);
        enable(list_type_, editing && listed);
        enable(block_chan_, editing);
        has_font = e.is_analog(dev_) || is_reg(dev_, c);
        break;
    }
    case K::icon: {
        // Three cases follow from the channel: an output can be switched and animated, a regulator
        // gets a direction but no symbol text, and anything else is plain and may only be drawn as
        // a sensor.
        bool const controllable = is_output(c) || dev_.is_ext_out(c);
        bool const regulator = is_reg(dev_, c);
        bool const plain = !controllable && !regulator;
        auto const t = e.icon().value();
        enable(status_, t != icon_kind::pump && controllable);
        enable(invers_, t == icon_kind::valve && controllable);
        enable(icon_, controllable);
        enable(dir_, controllable || regulator);
        enable(clockwise_, controllable);
        enable(text_, !regulator);
        for (banner_fields& b : banners_)
            enable(b.back, !e.transparent());
        table_.set_attribute("icon_type", e.icon().tag());
        // The options depend on the channel, so the menu is refilled whenever an icon is shown.
        // Refilling comes before the fan entry is disabled, as that applies to the options just
        // made.
        hl::element menu = table_.root().find_first(icon_.get_attribute("menu"));
        set_enum_options(plain ? msch_icon_definition::sensor_only() : msch_icon_definition::pump_val_fan(), menu);
        if (!plain && old_firmware)
            enable_option(menu, true, icon_kind::fan, false);
        has_font = true;
        break;
    }
    case K::banner: {
        has_font = true;
        enable(status_, true);
        // The captions for an analog channel, in bit order. An output or a discrete channel has
        // just two conditions, tripped and not tripped, which reuse bits 0 and 1; the other six
        // captions are emptied and their boxes disabled.
        static wchar_t const* const limits[] = {L"LL", L"L", L"LT", L"HT", L"H", L"HH", L"V-", L"V+"};
        bool const out = is_output(c);
        bool const dsc = !out && dev_.is_dsc(c);
        for (banner_fields& b : banners_) {
            for (unsigned i = 0; i < b.lim_caps.size() && i < 8; ++i) {
                wchar_t const* text = out   ? (i == 0   ? L"Сработал"
                                               : i == 1 ? L"Не сработал"
                                                        : L"")
                                      : dsc ? (i == 0   ? L"Сработала уставка"
                                               : i == 1 ? L"Не сработала уставка"
                                                        : L"")
                                            : limits[i];
                b.lim_caps[i].set_text(text);
                // For an analog channel all eight stay open. For the two-condition channels index
                // 0 and 1 pass and 2 to 7 do not.
                enable(b.lim_caps[i], i < 2 || !(out || dsc));
                if (i < b.lims.size())
                    enable(b.lims[i], i < 2 || !(out || dsc));
            }
            enable(b.brk, !out);
        }
        break;
    }
    case K::bar:
        enable(dir_, true);
        enable(color_limits_, !ch.is_alarm_off(dev_));
        break;
    case K::stream:
        enable(dir_, true);
        enable(status_, true);
        enable(static_transparent_, !old_firmware);
        break;
    case K::control:
        has_font = true;
        enable(value_edit_, true);
        // Overrides the general enabling above the switch: the channel of this kind cannot be
        // chosen in the panel.
        enable(chans_, false);
        break;
    case K::complex_bar: enable(compl_dir_, true); break;
    case K::button: {
        has_font = true;
        bool const tumbler = e.button_type().value() == msch_button_type_definition::tumbler;
        bool const mover = e.move_button();
        // The type is set before the rows that depend on it. Only the plain button type can be
        // made a jump button, so the box is closed for the other types.
        set_menu_value(button_type_, hl::value(int(e.button_type().value())), std::nullopt);
        enable(move_butt_, e.button_type().value() == msch_button_type_definition::button);
        // A jump button needs a target instead of a channel, so the channel field and the target
        // fields are open in turn.
        enable(chans_, !mover);
        enable(move_mode_, mover);
        // The alarm panel has one group.
        enable(move_num_, mover && e.butt_move_mode().value() != msch_button_move_mode_definition::alarm);
        // Open only if the button is not a jump button and its channel is a discrete output.
        enable(value_edit_, !(mover || !discrete_reg));
        // Transparency closes the background except on a tumbler, which keeps its background
        // colours whatever the mark says.
        enable(buttons_[0].back, !(e.transparent() && !tumbler));
        enable(buttons_[1].color, !mover);
        enable(buttons_[1].text, !mover);
        enable(buttons_[1].back, !((e.transparent() && !tumbler) || mover));
        enable(block_chan_, e.is_edit());
        break;
    }
    case K::chan_param: {
        has_font = true;
        set_menu_value(chan_param_, hl::value(int(e.chan_param().value())), std::nullopt);
        hl::element menu = table_.root().find_first(chan_param_.get_attribute("menu"));
        // A discrete channel has no scale to print, and outputs have no unit, so those entries are
        // disabled for them while the name stays available.
        enable_option(menu, true, msch_chan_param_type_definition::scale, !dev_.is_dsc(c));
        enable_option(menu, true, msch_chan_param_type_definition::eu, !is_output(c) && !dev_.is_ext_out(c));
        break;
    }
    case K::cyclestage:
    case K::command:
        has_font = true;
        enable(value_edit_, true);
        for (banner_fields& b : banners_)
            enable(b.back, !e.transparent());
        break;
    default: break;
    }

    // 4: sizes set by hand, and their minimums.
    bool const auto_width = k == K::value || k == K::icon || k == K::control || k == K::status || k == K::complex_bar
                            || k == K::cyclestage || k == K::command || k == K::gauge;
    // A gauge is the mixed case: its width field is closed but its height is typed, and edit_box
    // works out the width from that height. The other kinds in the list have both sizes closed.
    bool const auto_height = auto_width && k != K::gauge;
    enable(size_x_, !auto_width);
    enable(size_y_, !auto_height);
    int min_w = 1, min_h = 1;
    switch (k) {
    case K::banner:
        // The box must hold the longest line of all four states, so the width is the largest of
        // the eight text widths. The height only has to fit the tallest single line. A state whose
        // text cannot be measured is passed over, and the minimum of 1 remains if none can.
        for (msch_banner_item const& b : e.bitems()) {
            msch_element::size s1, s2;
            if (msch_text_size(b.font, unsigned(b.text1.size()), s1)
                && msch_text_size(b.font, unsigned(b.text2.size()), s2))
                min_w = std::max({min_w, int(s1.width), int(s2.width)}), min_h = std::max(min_h, int(s1.height));
        }
        break;
    case K::gauge:
        min_w = 40;
        min_h = old_firmware ? 60 : 40;
        break;
    case K::trend: {
        auto const& t = e.tr().chans;
        // Trend channels are stored with 0 for none. A trend without channels may shrink to any
        // width, while one channel is enough to require 220.
        bool const none = std::all_of(t.begin(), t.end(), [](unsigned v) { return v == 0; });
        min_w = none ? 0 : 220;
        min_h = 120;
        break;
    }
    // Grows by 8 for a font step and stops at font 2: fonts 0, 1, 2 and 3 give 16, 24, 32 and 32.
    case K::button: min_w = min_h = 16 + 8 * std::min(int(e.font()), 2); break;
    case K::chan_param: {
        msch_element::size s;
        // Room for six characters in the current font; if the size is not known the minimum stays
        // at 1 by 1.
        if (msch_text_size(e.font(), 6, s))
            min_w = int(s.width), min_h = int(s.height);
        break;
    }
    default: break;
    }
    // The upper limits are the canvas size, 272 by 452 points, and apply to all kinds.
    set_limits(size_x_, min_w, 272);
    set_limits(size_y_, min_h, 452);

    // 5-6: font limit and the table's row switches.
    if (k != K::banner) {
        // Limits are in the numbers the user sees, one more than the stored font. A value allows
        // 7, but 3 when it shows the names of a hand-set channel; a control allows 5. Banners are
        // left out because each of their states has its own font field and limit.
        int font_max = 2;
        if (k == K::value)
            font_max =
                has_font ? (hand_calc && e.vitems().type.value() == msch_list_type_definition::names ? 3 : 7) : 2;
        else if (k == K::control && has_font)
            font_max = 5;
        else if ((k == K::button || k == K::chan_param || k == K::cyclestage || k == K::command) && has_font)
            font_max = 3;
        set_max(font_, font_max);
    }
    // Strings rather than bare attributes, so the table can tell "false" from a switch that was
    // not set.
    table_.set_attribute("has_digits", k == K::value || k == K::status ? L"true" : L"false");
    table_.set_attribute("has_font", has_font ? L"true" : L"false");

    // 7: channel, box and digits.
    set_menu_value(chans_, hl::value(c), channel(c).global_name());
    set_int(pos_x_, e.left());
    set_int(pos_y_, e.top());
    set_int(size_x_, int(e.width()));
    set_int(size_y_, int(e.height()));
    // The field counts from the smallest format: 3 stored digits are shown as 1 and 4 as 2.
    // on_edit adds the 2 back.
    set_int(digits_, int(e.digits()) - 2);
    if (k == K::button || k == K::value)
        set_menu_value(block_chan_, hl::value(int(e.block_chan())), channel(int(e.block_chan())).global_name());

    // 8: the kind's own fields.
    switch (k) {
    case K::value:
        show_check(value_edit_, e.is_edit());
        show_check(ban_hand_, e.vitems().ban_hand_inp);
        show_check(ban_arrow_, e.vitems().ban_arrow_inp);
        set_menu_value(list_type_, hl::value(int(e.vitems().type.value())), std::nullopt);
        break;
    case K::icon:
    case K::cyclestage:
    case K::command:
        // Icons, cycle stages and commands have no banners, yet they keep their state colours in
        // the same four items, so the banner colour fields show them.
        for (unsigned n = 0; n < 4; ++n) {
            show_color(banners_[n].color, e.bitems()[n].color);
            show_color(banners_[n].back, e.bitems()[n].back_color);
        }
        if (k == K::icon)
            set_menu_value(clockwise_, hl::value(int(e.clockwise().value())), std::nullopt);
        else
            show_check(value_edit_, e.is_edit());
        break;
    case K::banner:
        for (unsigned n = 0; n < 4; ++n) {
            banner_fields& b = banners_[n];
            msch_banner_item const& item = e.bitems()[n];
            // The limit is set before the number, which is again one more than the stored font.
            set_max(b.font, 3);
            set_int(b.font, item.font + 1);
            show_color(b.color, item.color);
            show_color(b.back, item.back_color);
            // Per state, unlike the icon and command branches, where the element's one
            // transparency mark rules all four backgrounds.
            enable(b.back, !item.is_transparent);
            show_check(b.transp, item.is_transparent);
            set_maxlength(b.text1, int(MSCH_BANNER_LEN));
            set_maxlength(b.text2, int(MSCH_BANNER_LEN));
            set_control_value(b.text1, hl::value(item.text1));
            set_control_value(b.text2, hl::value(item.text2));
            // Box i shows bit i: a lims of 5 ticks boxes 0 and 2, the LL and LT conditions of an
            // analog channel. The bound of 8 matches the number of conditions.
            for (unsigned i = 0; i < b.lims.size() && i < 8; ++i)
                show_check(b.lims[i], (item.lims >> i) & 1);
            set_menu_value(b.status, hl::value(int(item.status_type.value())), std::nullopt);
            show_check(b.brk, item.is_break);
        }
        break;
    case K::stream: show_check(static_transparent_, e.static_transparent()); break;
    case K::trend:
        set_menu_value(trend_period_, hl::value(int(e.tr().period.value())), std::nullopt);
        show_check(trend_legend_, e.tr().is_show_legend);
        show_check(trend_thick_, e.tr().is_thick_trend);
        for (unsigned i = 0; i < 4; ++i) {
            unsigned const v = e.tr().chans[i];
            // The stored number is the channel plus 1, so 3 is captioned with channel 2. Zero has
            // no channel behind it and is captioned by hand.
            set_menu_value(trend_chans_[i], hl::value(int(v)),
                           v == 0 ? std::wstring(L"нет") : channel(int(v - 1)).global_name());
            set_control_value(trend_colors_[i], hl::value(int(e.tr().colors[i])));
        }
        break;
    case K::control: show_check(value_edit_, e.is_edit()); break;
    case K::complex_bar: show_color(legend_color_, e.legend_color()); break;
    case K::button: {
        auto const mode = e.butt_move_mode().value();
        // The highest number depends on what the button jumps to, so it is taken from the mode
        // being shown.
        set_max(move_num_, int(move_group_limit(pages_, mode)));
        set_menu_value(move_mode_, hl::value(int(mode)), std::nullopt);
        show_check(move_butt_, e.move_button());
        set_int(move_num_, int(e.butt_move_num()));
        show_check(value_edit_, e.is_edit());
        // Row 0 is the normal state and uses the element's common colours and text; row 1 is the
        // pressed state with its separate push values.
        show_color(buttons_[0].color, e.color());
        show_color(buttons_[0].back, e.back());
        show_color(buttons_[1].color, e.push_color());
        show_color(buttons_[1].back, e.push_back());
        set_maxlength(buttons_[0].text, int(MSCH_BANNER_LEN));
        set_maxlength(buttons_[1].text, int(MSCH_BANNER_LEN));
        set_control_value(buttons_[0].text, hl::value(e.text()));
        set_control_value(buttons_[1].text, hl::value(e.push_text()));
        break;
    }
    default: break;
    }

    // 9: the fields every kind but the banner shares.
    if (k != K::banner) {
        set_int(font_, e.font() + 1);
        show_color(color_, e.color());
        show_color(back_, e.back());
        // A valve draws its sign in the background colour, so the field stays open even when the
        // element is transparent. For the same reason the transparency box is closed for a valve.
        enable(back_, !e.transparent() || valve);
        enable(color_, k != K::control);
        show_check(transp_, e.transparent());
        enable(transp_, !valve && !(k == K::button && e.button_type().value() == msch_button_type_definition::tumbler));
        // An icon's text is a single symbol.
        set_maxlength(text_, k == K::icon ? 1 : int(MSCH_BANNER_LEN));
        set_control_value(text_, hl::value(e.text()));
        set_menu_value(status_, hl::value(int(e.status().value())), std::nullopt);
    }

    // 10-11: captions.
    set_caption_text(text_caption_, k == K::icon ? L"Символ" : L"Текст");
    // A fan is an icon but is animated and sized rather than displayed and lettered, so it takes
    // the wording of the moving kinds here.
    set_caption_text(status_caption_, k == K::icon && !fan ? L"Отображать" : L"Анимировать");
    set_caption_text(edit_caption_, k == K::value || k == K::button ? L"Редактировать" : L"Разрешить управление");
    set_caption_text(font_caption_, fan ? L"Размер" : L"Размер шрифта");
    set_caption_text(back_caption_, valve ? L"Цвет знака клапана" : L"Фон");
    // One row per kind that uses the four state headings, in the order of the heading index below.
    // Empty strings stand for states the kind does not have.
    static wchar_t const* const headings[4][4] = {
        {L"I приоритет", L"II приоритет", L"III приоритет", L"IV приоритет"},
        {L"Неактивна", L"Остановлена", L"В работе", L"На паузе"},
        {L"Обычное состояние", L"Идет обратный отсчет", L"Неактивна", L""},
        {L"Состояние статическое", L"Состояние анимированное", L"", L""},
    };
    int const heading = k == K::banner ? 0 : k == K::cyclestage ? 1 : k == K::command ? 2 : k == K::icon ? 3 : -1;
    // Kinds without states get -1 and leave the headings as they were.
    if (heading >= 0)
        for (unsigned n = 0; n < 4; ++n)
            set_caption_text(banners_[n].cap, headings[heading][n]);

    // 12: the remaining selectors.
    set_menu_value(icon_, hl::value(int(e.icon().value())), std::nullopt);
    set_menu_value(dir_, hl::value(int(e.dir().value())), std::nullopt);
    set_menu_value(compl_dir_, hl::value(int(e.dir_ex().value())), std::nullopt);
    show_check(color_limits_, e.color_limits());
    set_menu_value(invers_, hl::value(int(e.invers().value())), std::nullopt);
    set_menu_value(size_mode_, hl::value(int(e.size_mode().value())), std::nullopt);
    // Must stay last: the attributes set above decide which rows are visible, and the stripes
    // count visible rows.
    stripe_rows(table_);
}

void msch_props::fill_chan_selects()
{
    // The choice of channels depends on the selected element, so the menus have to be filled again
    // when the selection changes.
    fill_channel_menus(dev_, dev_, plan_.canvas().selected_element(),
                       {chan_menu_, trend_menu_, table_.root().find_first(block_chan_.get_attribute("menu"))});
}

bool msch_props::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    // An event passes through the handler twice, on its way down to the target and on its way up
    // again. Acting on the way up alone keeps a change from being applied twice.
    if (cmd & hl::SINKING)
        return false;
    switch (cmd) {
    case hl::BUTTON_CLICK: return on_click(target);
    case hl::BUTTON_STATE_CHANGED: return on_change(target);
    case hl::EDIT_VALUE_CHANGED: return on_edit(target);
    default: return false;
    }
}

bool msch_props::on_click(hl::element src)
{
    std::wstring const name = src.get_attribute("name");
    bool const checked = is_checked(src);
    // Done before any branch, so the words follow the box even for a click that no branch below
    // handles.
    if (src.get_attribute("type") == L"checkbox")
        src.set_text(checked ? L"Да" : L"Нет");
    msch_canvas& canvas = plan_.canvas();
    if (name == L"frame_el") {
        canvas.set_frames(canvas.scheme_index(), checked);
        refresh();
        return true;
    }
    if (name == L"use_back_img") {
        enable_back_fields(checked);
        // Ticking the box takes up the path already in the field; clearing it passes an empty
        // path. False is returned so that the click goes on to the page.
        set_background(checked ? field_text(back_img_) : std::wstring());
        return false;
    }
    if (name == L"browse_back_img") {
        browse_background();
        return true;
    }
    if (name == L"save_back_img") {
        if (!canvas.scheme().back().empty())
            save_background();
        return false;
    }
    msch_element* e = element();
    // The scheme's own buttons were dealt with above and work without a selection; all that follow
    // need an element.
    if (!e)
        return false;
    K::value_type const k = e->type().value();
    if (name == L"transp") {
        e->set_transparent(checked);
        // On a button the mark affects several fields, depending on type and jump mark, so the
        // whole panel is shown again instead of switching single fields.
        if (k == K::button)
            show(e);
        bool const fan = k == K::icon && e->icon().value() == icon_kind::fan;
        // Keeps the open fields in step with show_element: stages, commands and fans use the four
        // state backgrounds, most others the common one. A valve is skipped because its background
        // field stays open.
        if (k == K::cyclestage || k == K::command || fan)
            for (banner_fields& b : banners_)
                enable(b.back, !checked);
        else if (!(k == K::icon && e->icon().value() == icon_kind::valve))
            enable(back_, !checked);
        refresh();
        return true;
    }
    if (name == L"value_edit") {
        e->set_edit(checked);
        // The edit mark decides whether the bans, the list type and the blocking channel are open,
        // so the panel is shown again.
        show(e);
        refresh();
        return true;
    }
    if (name == L"trend_legend" || name == L"trend_thick") {
        (name == L"trend_legend" ? e->tr().is_show_legend : e->tr().is_thick_trend) = checked;
        refresh();
        return true;
    }
    if (name == L"value_ban_hand_edit") {
        e->vitems().ban_hand_inp = checked;
        // Closes the opposite ban at once, the same rule show_element applies.
        enable(ban_arrow_, !checked);
        refresh();
        return true;
    }
    if (name == L"value_ban_arrow_edit") {
        e->vitems().ban_arrow_inp = checked;
        enable(ban_hand_, !checked);
        refresh();
        return true;
    }
    if (name == L"move_butt") {
        e->set_move_button(checked);
        int const c = int(e->chan());
        bool const discrete_reg = is_output(c) && dev_.out_type(output_index(c)) == out_type_definition::discrete;
        // A jump button has to react to a press, so making one also marks it editable. Taking the
        // jump off removes the mark too, unless the channel is a discrete output: such a button
        // can be editable in its own right and keeps its mark.
        if (checked || !discrete_reg) {
            show_check(value_edit_, checked);
            e->set_edit(checked);
        }
        show(e);
        refresh();
        return true;
    }
    if (name == L"static_transparent") {
        e->set_static_transparent(checked);
        return true;
    }
    if (k == K::banner)
        for (unsigned n = 0; n < 4; ++n) {
            banner_fields& b = banners_[n];
            msch_banner_item& item = e->bitems()[n];
            // The element itself is compared, not the name, as the name differs between the four
            // states and is the same for the boxes within one.
            if (src == b.transp) {
                item.is_transparent = checked;
                enable(b.back, !checked);
                refresh();
                return true;
            }
            if (src == b.brk) {
                item.is_break = checked;
                refresh();
                return true;
            }
            for (unsigned i = 0; i < b.lims.size() && i < 8; ++i)
                if (src == b.lims[i]) {
                    // Changes one bit and keeps the others: with lims at 1, ticking box 2 gives 5,
                    // and clearing it gives 1 again.
                    item.lims = checked ? item.lims | (1 << i) : item.lims & ~(1 << i);
                    return true;
                }
        }
    return false;
}

namespace {

// Selectors whose choice goes into the element as it is, the panel then shown again.
struct choice {
    // The name attribute of the field, compared with the source of the event.
    wchar_t const* name;
    void (*set)(msch_element&, unsigned);
};

// A selector belongs here if storing the value is all it needs. Those with further effects, such
// as the channel or the button type, have branches of their own in on_change. None of the lambdas
// captures anything, so they convert to plain function pointers.
choice const choices[] = {
    {L"icon", [](msch_element& e, unsigned v) { e.set_icon(enum_of<msch_icon_definition>(v)); }},
    {L"dir", [](msch_element& e, unsigned v) { e.set_dir(enum_of<msch_dir_definition>(v)); }},
    {L"compl_dir", [](msch_element& e, unsigned v) { e.set_dir_ex(enum_of<msch_compl_dir_definition>(v)); }},
    {L"trend_period", [](msch_element& e, unsigned v) { e.tr().period = enum_of<trend_period_definition>(v); }},
    {L"size_mode", [](msch_element& e, unsigned v) { e.set_size_mode(enum_of<msch_status_size_mode>(v)); }},
    {L"status", [](msch_element& e, unsigned v) { e.set_status(enum_of<msch_status_definition>(v)); }},
    {L"invers", [](msch_element& e, unsigned v) { e.set_invers(enum_of<msch_invers_definition>(v)); }},
};

} // namespace

bool msch_props::on_change(hl::element src)
{
    std::wstring const name = src.get_attribute("name");
    // A source without a number gives -1. The branches raise it to 0 before it is stored, since a
    // direct conversion to unsigned would turn it into a huge value.
    int const v = int_value(src, -1);
    if (name == L"back_color") {
        // The scheme's colour is handled before the selection is checked, because it is changed
        // when no element is selected.
        plan_.canvas().edit_scheme().set_color(cell_color(src));
        refresh();
        return true;
    }
    msch_element* e = element();
    if (!e)
        return false;
    K::value_type const k = e->type().value();
    // Used where the change can alter the element's size or the set of open fields: it fits, shows
    // and redraws. The second helper below only redraws, for changes the panel already displays.
    auto reshown = [this] {
        reshow();
        return true;
    };
    auto refreshed = [this] {
        refresh();
        return true;
    };
    if (name == L"chans") {
        // The old channel is read before it is overwritten, as the icon rule below compares the
        // two.
        int const old = int(e->chan());
        e->set_chan(unsigned(std::max(v, 0)));
        // The colouring by limits is dropped when the new channel has its alarm off, matching the
        // field that show_element then closes.
        if (k == K::bar && channel(v).is_alarm_off(dev_))
            e->set_color_limits(false);
        if (k == K::icon) {
            auto controllable = [this](int c) { return is_output(c) || is_reg(dev_, c) || dev_.is_ext_out(c); };
            // The icon changes only when the channel crosses between the two groups. From an input
            // to an output a sensor becomes a pump, and back again a sensor; from one output to
            // another a chosen valve stays a valve.
            if (controllable(v) != controllable(old))
                e->set_icon(controllable(v) ? icon_kind::pump : icon_kind::sensor);
        }
        return reshown();
    }
    if (name == L"block_chan") {
        e->set_block_chan(unsigned(std::max(v, 0)));
        return refreshed();
    }
    for (unsigned i = 0; i < 4; ++i) {
        if (src == trend_chans_[i]) {
            // Needs the full reshow because the smallest width depends on whether a trend has any
            // channel.
            e->tr().chans[i] = unsigned(std::max(v, 0));
            return reshown();
        }
        if (src == trend_colors_[i]) {
            e->tr().colors[i] = unsigned(std::max(v, 0));
            return true;
        }
    }
    if (name == L"value_list_type") {
        e->vitems().type = enum_of<msch_list_type_definition>(unsigned(std::max(v, 0)));
        // A list of names limits the font to 3, so a larger one is brought down. Stored font 2 is
        // the one shown as 3.
        if (v == msch_list_type_definition::names && int_value(font_, 0) > 3)
            e->set_font(2);
        show(e);
        return refreshed();
    }
    for (choice const& c : choices)
        if (name == c.name) {
            // Stored before the reshow, which reads the new value back from the element.
            c.set(*e, unsigned(std::max(v, 0)));
            return reshown();
        }
    if (name == L"chan_param") {
        e->set_chan_param(enum_of<msch_chan_param_type_definition>(unsigned(std::max(v, 0))));
        // The chosen parameter is copied into the element's text at this moment: the channel's
        // name, its unit, or its scale as text.
        chan_info const info = get_chan_info(dev_, *e);
        switch (e->chan_param().value()) {
        case msch_chan_param_type_definition::name: e->set_text(info.name); break;
        case msch_chan_param_type_definition::eu: e->set_text(info.units); break;
        case msch_chan_param_type_definition::scale: e->set_text(format_scale(info.low, info.high)); break;
        }
        return refreshed();
    }
    if (name == L"button_type") {
        // Tests the type being left, so it must run before the new one is stored. Only the plain
        // type can jump, and the mark would otherwise remain on a type whose jump box is closed.
        if (e->button_type().value() == msch_button_type_definition::button)
            e->set_move_button(false);
        e->set_button_type(enum_of<msch_button_type_definition>(unsigned(std::max(v, 0))));
        return reshown();
    }
    if (name == L"clockwise") {
        e->set_clockwise(enum_of<msch_clockwise_definition>(unsigned(std::max(v, 0))));
        return true;
    }
    if (name == L"move_mode") {
        auto const mode = enum_of<msch_button_move_mode_definition>(unsigned(std::max(v, 0)));
        e->set_butt_move_mode(mode);
        unsigned const top = move_group_limit(pages_, mode);
        // A number too high for the new target starts again at 1, in the element and in the field:
        // with a limit of 5, group 8 becomes 1 and group 5 stays. The field's new maximum is set
        // after that.
        if (e->butt_move_num() > top) {
            e->set_butt_move_num(1);
            set_int(move_num_, 1);
        }
        set_max(move_num_, int(top));
        enable(move_num_, mode.value() != msch_button_move_mode_definition::alarm);
        return refreshed();
    }
    if (name == L"color" || name == L"back" || name == L"legend_color") {
        colorref const c = cell_color(src);
        if (name == L"color")
            e->set_color(c);
        else if (name == L"back")
            e->set_back(c);
        else
            e->set_legend_color(c);
        return refreshed();
    }
    if (name == L"color_limits") {
        e->set_color_limits(is_checked(src));
        return true;
    }
    for (unsigned n = 0; n < 4; ++n) {
        banner_fields& b = banners_[n];
        msch_banner_item& item = e->bitems()[n];
        // The four kinds that keep state colours in the banner items; for other kinds the fields
        // are ignored.
        if (k == K::banner || k == K::cyclestage || k == K::command || k == K::icon) {
            if (src == b.color) {
                item.color = cell_color(src);
                return refreshed();
            }
            if (src == b.back) {
                item.back_color = cell_color(src);
                return refreshed();
            }
        }
        if (k == K::banner && src == b.status) {
            item.status_type = enum_of<msch_banner_state_definition>(unsigned(std::max(v, 0)));
            return refreshed();
        }
    }
    // A button's two states: the colour is handled, the background goes on to the page.
    if (k == K::button)
        for (unsigned n = 0; n < 2; ++n) {
            // Index 1 is the pressed state, which has setters of its own; index 0 writes the
            // element's common colours.
            bool const push = n == 1;
            colorref const c = cell_color(src);
            if (src == buttons_[n].color) {
                push ? e->set_push_color(c) : e->set_color(c);
                return refreshed();
            }
            if (src == buttons_[n].back) {
                push ? e->set_push_back(c) : e->set_back(c);
                refresh();
                return false;
            }
        }
    return false;
}

void msch_props::edit_box(hl::element src, msch_element& e, int value)
{
    // The caller has checked the range and passes one of the four box fields, so the last branch
    // can only be the height.
    if (src == pos_x_)
        e.set_left(value);
    else if (src == pos_y_)
        e.set_top(value);
    else if (src == size_x_)
        e.set_width(unsigned(value));
    else {
        if (e.type().value() == K::gauge) {
            // Keeps the difference between width and height: a gauge of 100 by 80 given a height
            // of 90 becomes 110 wide. The old height is needed for this, so the width is set
            // first.
            e.set_width(unsigned(value + int(e.width()) - int(e.height())));
            set_int(size_x_, int(e.width()));
        }
        e.set_height(unsigned(value));
    }
    std::wstring const typed = field_text(src);
    // Fitting may change the box again, so the values shown below are read from the element
    // afterwards and not taken from the typed number.
    plan_.canvas().refit_selected();
    plan_.refresh(true);
    // This array and the next are read by the same index, so their order must match.
    hl::element const fields[] = {pos_x_, pos_y_, size_x_, size_y_};
    int const shown[] = {e.left(), e.top(), int(e.width()), int(e.height())};
    for (unsigned i = 0; i < 4; ++i) {
        if (fields[i] == src) {
            // The field keeps what is typed while it has the focus; the fitted value comes back
            // when it loses it.
            std::wstring const fitted = std::to_wstring(shown[i]);
            if (fitted != typed)
                src.set_attribute("oldvalue", fitted);
        } else {
            set_int(fields[i], shown[i]);
        }
    }
}

bool msch_props::on_edit(hl::element src)
{
    msch_element* e = element();
    if (!e)
        return false;
    // A copy from before the change, because e is modified in place and refit_selected_from needs
    // the earlier state to compare with.
    msch_element const was = *e;
    std::wstring const name = src.get_attribute("name");
    // Lists the fields that hold numbers. Texts leave value at 0, so the branches for them must
    // not use it.
    bool const number =
        src == pos_x_ || src == pos_y_ || src == size_x_ || src == size_y_ || src == font_ || src == digits_
        || src == move_num_
        || std::any_of(banners_.begin(), banners_.end(), [&](banner_fields& b) { return src == b.font; });
    int value = 0;
    if (number) {
        std::optional<int> const v = number_in_range(src);
        // A number that is unfinished or out of range leaves the element as it was; the event
        // counts as handled.
        if (!v)
            return true;
        value = *v;
    }
    if (src == pos_x_ || src == pos_y_ || src == size_x_ || src == size_y_) {
        std::wstring const typed = field_text(src);
        edit_box(src, *e, value);
        // Compares text with text: true means that fitting changed the number, or that it was
        // typed in another form, such as "07" for 7.
        return std::to_wstring(src == pos_x_    ? e->left()
                               : src == pos_y_  ? e->top()
                               : src == size_x_ ? int(e->width())
                                                : int(e->height()))
               != typed;
    }
    if (src == font_ || src == digits_) {
        if (src == font_)
            e->set_font(std::uint8_t(value - 1));
        else
            e->set_digits(unsigned(value + 2));
        plan_.canvas().refit_selected_from(was);
        show_box(*e);
        refresh();
        return false;
    }
    if (src == text_) {
        e->set_text(field_text(src));
        // The text can change the size of the element, so it is fitted and its box fields are
        // rewritten before the redraw.
        plan_.canvas().refit_selected_from(was);
        show_box(*e);
        refresh();
        return true;
    }
    if (src == move_num_) {
        e->set_butt_move_num(unsigned(value));
        refresh();
        return false;
    }
    K::value_type const k = e->type().value();
    if (k == K::banner)
        for (unsigned n = 0; n < 4; ++n) {
            banner_fields& b = banners_[n];
            msch_banner_item& item = e->bitems()[n];
            // The three fields of a state share one ending, since any of them can change the room
            // the banner needs.
            if (src == b.text1 || src == b.text2 || src == b.font) {
                if (src == b.text1)
                    item.text1 = field_text(src);
                else if (src == b.text2)
                    item.text2 = field_text(src);
                else
                    item.font = std::uint8_t(value - 1);
                plan_.canvas().refit_selected_from(was);
                show_box(*e);
                refresh();
                return true;
            }
        }
    if (k == K::button && (src == buttons_[0].text || src == buttons_[1].text)) {
        std::wstring const text = field_text(src);
        // At the font shown as 3 a tumbler takes up to 18 characters. A longer text is not stored,
        // so the element keeps its previous one.
        if (e->button_type().value() == msch_button_type_definition::tumbler && e->font() == 2 && text.size() >= 19)
            return true;
        if (src == buttons_[0].text)
            e->set_text(text);
        else
            e->set_push_text(text);
        plan_.canvas().refit_selected_from(was);
        show_box(*e);
        refresh();
        return true;
    }
    return false;
}

void msch_props::set_background(std::wstring const& path)
{
    // The row helper is built for the call from the fields it works on and keeps no state between
    // calls; the redraw follows once the canvas has its new background.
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

} // namespace kit::family46
