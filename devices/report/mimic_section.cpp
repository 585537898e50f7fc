/*
 * Writes the mimic schemes of a control device: a heading and background for each scheme, then a
 * block for each element in use. An element block begins with what it is bound to and its
 * geometry, and the element type then selects the remaining rows. Colours are shown as HTML
 * swatches, so text that contains them takes another way to the stream than plain text does.
 * Scheme elements hold colours as colorref values, whereas their trend lines hold palette indexes,
 * and each kind has its own conversion.
 */
#include "report/mimic_section.hpp"
#include "model/module_profile.hpp"
#include "report/control_sections.hpp"
#include "report/report.hpp"

#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/output.hpp"
#include "model/mimic.hpp"
#include "platform/sys/utf8.hpp"
#include "common/utility.hpp"

#include <cstdio>

namespace kit {

namespace {

using K = msch_element_definition;

// Returns HTML, not plain text, with the code used both as the background of the sample and as its
// label. The result has to go out through markup_row or directly to the stream.
std::wstring swatch(std::wstring const& code)
{
    return fmt(L"<span style='background-color: %1%'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> %1%", code);
}

std::wstring back_cell(bool transparent, colorref back)
{
    return transparent ? std::wstring(L"прозрачный") : color_cell(back);
}

void font_row(std::ostream& out, msch_element const& e)
{
    // Font sizes are kept from zero and shown from one.
    row(out, L"Размер шрифта: %1%", unsigned(e.font()) + 1);
}
void color_row(std::ostream& out, colorref c)
{
    // The text holds a swatch, hence markup_row instead of row.
    markup_row(out, fmt(L"Цвет: %1%", color_cell(c)));
}
void back_row(std::ostream& out, bool transparent, colorref back)
{
    markup_row(out, fmt(L"Фон : %1%", back_cell(transparent, back)));
}
void color_back_rows(std::ostream& out, msch_element const& e)
{
    color_row(out, e.color());
    back_row(out, e.transparent(), e.back());
}

// A blocking channel is a plain id with 0 for none, so nothing is subtracted, unlike the channels
// of a trend element.
std::wstring block_chan_text(unsigned c)
{
    return c ? chan_name(int(c)) : std::wstring(L"Нет");
}

bool is_output(unsigned c)
{
    return channel(int(c)).is_out();
}

// Prints the look of a value and, where the operator may change the channel, the editing rules.
// Digits and font size belong to analog values only. Editing applies to calculated channels of the
// hand type and to discrete outputs; for any other channel the function ends early.
void export_value(std::ostream& out, control_device const& dev, msch_element const& e)
{
    if (e.is_analog(dev)) {
        font_row(out, e);
        row(out, L"Количество цифр: %1%", e.digits());
    }
    color_back_rows(out, e);
    int const c = int(e.chan());
    bool editable;
    if (channel(c).is_calc())
        editable = dev.calc_type(c) == calc_type_definition::hand;
    else
        editable = is_output(e.chan())
                   && dev.out_type(unsigned(c - dev.profile().numbers.out)) == out_type_definition::discrete;
    if (!editable)
        return;
    row(out, L"Редактировать: %s", exporter::boolstr(e.is_edit()));
    if (!e.is_edit())
        return;
    // The restrictions on how a value is entered are shown only if the profile has value lists;
    // the blocking channel below does not depend on it.
    if (dev.profile().report.value_lists) {
        row(out, L"Запретить редактирование вводом значения: %s", exporter::boolstr(e.vitems().ban_hand_inp));
        row(out, L"Запретить редактирование кнопками +/-: %s", exporter::boolstr(e.vitems().ban_arrow_inp));
        row(out, L"Тип списка: %s", e.vitems().type.title());
    }
    row(out, L"Блокировка редактирования: %1%", block_chan_text(e.block_chan()));
}

void export_icon(std::ostream& out, msch_element const& e)
{
    font_row(out, e);
    color_back_rows(out, e);
    // An icon uses just the first character of its text, and an empty text gives an empty symbol.
    row(out, L"Символ: %s", e.text().substr(0, 1));
    // The picture kind and direction have a meaning for outputs only, and the valve rows for the
    // valve picture only.
    if (!is_output(e.chan()))
        return;
    row(out, L"Вид: %1%", e.icon().title());
    row(out, L"Направление: %1%", e.dir().title());
    if (e.icon().value() == msch_icon_definition::valve) {
        row(out, L"Отображать: %1%", e.status().title());
        row(out, L"Тип клапана: %1%", e.invers().title());
    }
}

void export_banner(std::ostream& out, control_device const& dev, msch_element const& e)
{
    static wchar_t const* const captions[] = {L"I приоритет", L"II приоритет", L"III приоритет", L"IV приоритет"};
    // Items are ordered by priority, and w also picks the caption, so an element can have at most
    // four of them.
    for (unsigned w = 0; w < e.bitems().size(); ++w) {
        msch_banner_item const& b = e.bitems()[w];
        row(out, L"%1%", captions[w]);
        indent block(out);
        color_row(out, b.color);
        back_row(out, b.is_transparent, b.back_color);
        row(out, L"Размер шрифта: %1%", unsigned(b.font) + 1);
        row(out, L"Сообщение (строка 1): %1%", b.text1);
        row(out, L"Сообщение (строка 2): %1%", b.text2);
        row(out, L"Отображать: %1%", b.status_type.title());
        // Gets the element and the index rather than the item, because the labels depend on the
        // element's channel.
        row(out, L"Формула: %1%", banner_formula_text(dev, e, w));
    }
}

void export_trend_element(std::ostream& out, msch_element const& e)
{
    color_back_rows(out, e);
    msch_trend const& t = e.tr();
    row(out, L"Тренды увеличенной толщины: %s", exporter::boolstr(t.is_thick_trend));
    row(out, L"Показывать легенду: %s", exporter::boolstr(t.is_show_legend));
    row(out, L"Дискретность: %1%", t.period.title());
    for (unsigned n = 0; n < msch_trend::LINES; ++n) {
        // Line channels are stored as id plus one with 0 for none, so a stored 5 names channel id
        // 4.
        unsigned const c = t.chans[n];
        row(out, L"Канал %1%: %2%", n + 1, c ? chan_name(int(c - 1)) : std::wstring(L"Нет"));
        exporter::open_tag(out, "p style='margin-left: 1em;'");
        // Written straight to the stream because the cell contains markup, which means the
        // conversion to UTF-8 has to be done here.
        out << platform::sys::wide_to_utf8(fmt(L"Цвет: %1%", palette_color_cell(t.colors[n])));
        exporter::close_tag(out, "p");
    }
}

// Shows the normal state and, unless the button moves to another scheme group, the pressed state
// with its own colours and text. A transparent button has no background row in either state.
void export_button(std::ostream& out, msch_element const& e)
{
    font_row(out, e);
    row(out, L"Прозрачность: %s", exporter::boolstr(e.transparent()));
    row(out, L"Внешний вид: %1%", e.button_type().title());
    if (e.button_type().value() == msch_button_type_definition::button) {
        row(out, L"Редактировать: %s", exporter::boolstr(e.is_edit()));
        row(out, L"Кнопка перехода: %s", exporter::boolstr(e.move_button()));
        if (e.move_button()) {
            row(out, L"Режим перехода: %1%", e.butt_move_mode().title());
            row(out, L"Номер группы перехода: %s", e.butt_move_num());
        }
    }
    row(out, L"Состояние норма");
    {
        indent block(out);
        color_row(out, e.color());
        if (!e.transparent())
            back_row(out, false, e.back());
        row(out, L"Текст: %1%", e.text());
    }
    if (!e.move_button()) {
        row(out, L"Состояние сработано");
        indent block(out);
        color_row(out, e.push_color());
        if (!e.transparent())
            back_row(out, false, e.push_back());
        row(out, L"Текст: %1%", e.push_text());
    }
    if (e.is_edit())
        row(out, L"Блокировка редактирования: %1%", block_chan_text(e.block_chan()));
}

// Shared by stage and command elements, which have one item per state. The caller passes the
// number of states, which must match the captions in msch_item_caption: 4 for a stage and 3 for a
// command. Transparency is taken from the element and applies to all states, whereas a banner
// keeps it in each item.
void export_states(std::ostream& out, msch_element const& e, unsigned count)
{
    font_row(out, e);
    row(out, L"Прозрачность: %s", exporter::boolstr(e.transparent()));
    row(out, L"Разрешить управление: %s", exporter::boolstr(e.is_edit()));
    for (unsigned i = 0; i < count; ++i) {
        msch_banner_item const& b = e.bitems()[i];
        row(out, L"%1%", msch_item_caption(e, i));
        indent block(out);
        color_row(out, b.color);
        if (!e.transparent())
            back_row(out, false, b.back_color);
    }
}

// Prints what the element is bound to. A case that leaves value empty falls back to the channel
// name, so only elements bound to something other than a channel fill it in.
void export_label_row(std::ostream& out, msch_element const& e)
{
    std::wstring label = L"Канал";
    std::wstring value;
    switch (e.type().value()) {
    case K::value:
    case K::icon:
        // Values and icons may show a regulator where the module has regulators.
        if (module_profile().regulators != 0)
            label = L"Канал / Контур";
        break;
    case K::control:
        label = L"Контур";
        value = L"Регулятор 1";
        break;
    case K::cyclestage:
        label = L"Стадия";
        // Stages and commands reuse the channel field as an index from zero: 2 is shown as stage
        // 3, and for a command 4 becomes "Команда с005".
        value = fmt(L"Стадия %1%", e.chan() + 1);
        break;
    case K::command:
        label = L"Команда";
        value = fmt(L"Команда с%03d", e.chan() + 1);
        break;
    default: break;
    }
    if (value.empty())
        value = chan_name(int(e.chan()));
    row(out, L"%1%: %2%", label, value);
}

} // namespace

// A colorref holds red in the low byte, then green, then blue, so the bytes are taken from the
// bottom up: 0x102030 gives "#302010". The buffer fits the hash sign, six digits and the
// terminator exactly.
std::wstring color_cell(colorref c)
{
    wchar_t code[8];
    std::swprintf(code, 8, L"#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF), unsigned((c >> 16) & 0xFF));
    return swatch(code);
}

// Palette values are already in the order HTML expects, so no bytes are swapped: index 2 gives
// "#0000ff". An index outside the palette is shown as black.
std::wstring palette_color_cell(unsigned index)
{
    return swatch(L"#" + hex_str(index < PALETTE_SIZE ? palette[index].rgb : 0, 6));
}

// Gives the name of state i of a stage or command element, and an empty string for other types or
// a state out of range.
std::wstring msch_item_caption(msch_element const& e, unsigned i)
{
    static wchar_t const* const stage_states[] = {L"Неактивна", L"Остановлена", L"В работе", L"На паузе"};
    static wchar_t const* const command_states[] = {L"Обычное состояние", L"Идет обратный отсчет", L"Неактивна"};
    if (e.type().value() == K::cyclestage && i < 4)
        return stage_states[i];
    if (e.type().value() == K::command && i < 3)
        return command_states[i];
    return {};
}

// Lists the conditions that make banner item w appear. Bit i of lims belongs to label i, and the
// kind of channel selects the label set: two for outputs, two for discrete channels, eight limits
// for the rest. With the limit labels, for instance, a lims of 0x21 has bits 0 and 5 set, which
// marks LL and HH.
std::wstring banner_formula_text(control_device const& dev, msch_element const& e, unsigned w)
{
    static wchar_t const* const limits[] = {L"LL", L"L", L"LT", L"HT", L"H", L"HH", L"V-", L"V+"};
    static wchar_t const* const discrete[] = {L"Сработала уставка", L"Не сработала уставка"};
    static wchar_t const* const outputs[] = {L"Сработал", L"Не сработал"};
    int const c = int(e.chan());
    bool const dsc = dev.is_dsc(c);
    wchar_t const* const* labels = limits;
    unsigned count = 8;
    // Outputs are tested before the discrete flag, so a discrete output gets the output labels.
    if (channel(c).is_out()) {
        labels = outputs;
        count = 2;
    } else if (dsc) {
        labels = discrete;
        count = 2;
    }
    msch_banner_item const& b = e.bitems()[w];
    std::wstring s;
    for (unsigned i = 0; i < count; ++i)
        s += fmt(L" %1%: %2%;", labels[i], exporter::boolstr((b.lims >> i) & 1));
    // The break condition is added for analog and discrete channels, and is kept in a flag of its
    // own outside lims.
    if (e.is_analog(dev) || dsc)
        s += fmt(L" Обрыв: %1%;", exporter::boolstr(b.is_break));
    return s;
}

void export_msch_element(std::ostream& out, control_device const& dev, msch_element const& e)
{
    h4(out, e.name());
    indent block(out);
    auto const k = e.type().value();
    // A trend element has several channels and lists them itself, so the common row is left out.
    if (k != K::trend)
        export_label_row(out, e);
    row(out, L"X: %4d; Y: %4d", e.left(), e.top());
    row(out, L"Ширина: %4d; Высота: %4d", e.width(), e.height());
    switch (k) {
    case K::value: export_value(out, dev, e); break;
    case K::icon: export_icon(out, e); break;
    case K::banner: export_banner(out, dev, e); break;
    case K::bar:
        color_back_rows(out, e);
        row(out, L"Направление: %1%", e.dir().title());
        row(out, L"Показывать срабатывание уставок цветом: %s", exporter::boolstr(e.color_limits()));
        break;
    case K::gauge: color_back_rows(out, e); break;
    case K::stream:
        color_back_rows(out, e);
        row(out, L"Направление: %1%", e.dir().title());
        row(out, L"Анимировать: %1%", e.status().title());
        break;
    case K::trend: export_trend_element(out, e); break;
    case K::control:
        font_row(out, e);
        color_back_rows(out, e);
        row(out, L"Разрешить управление: %s", exporter::boolstr(e.is_edit()));
        break;
    case K::status:
        color_back_rows(out, e);
        row(out, L"Вид интерфейса: %1%", e.size_mode().title());
        break;
    case K::complex_bar:
        color_back_rows(out, e);
        markup_row(out, fmt(L"Цвет легенды: %1%", color_cell(e.legend_color())));
        row(out, L"Направление: %1%", e.dir_ex().title());
        break;
    case K::button: export_button(out, e); break;
    case K::chan_param:
        color_back_rows(out, e);
        row(out, L"Тип параметра: %1%", e.chan_param().title());
        break;
    // The counts are the numbers of states that have captions for these two types.
    case K::cyclestage: export_states(out, e, 4); break;
    case K::command: export_states(out, e, 3); break;
    default: break;
    }
}

void export_msch(std::ostream& out, control_device const& dev, msch const& scheme)
{
    h3(out, quoted_caption(scheme.name(), scheme.pos()));
    row(out, L"Фоновое изображение: %1%", exporter::boolstr(!scheme.back().empty()));
    markup_row(out, fmt(L"Цвет фона: %1%", color_cell(scheme.color())));
    // A scheme can contain unused slots of type none, which are passed over without a heading.
    for (unsigned i = 0; i < scheme.size(); ++i)
        if (scheme[i].type().value() != K::none)
            export_msch_element(out, dev, scheme[i]);
}

void export_mschs(std::ostream& out, control_device const& dev)
{
    msch_list const& list = dev.mschs();
    // An empty list gets one line saying so, under the name the list itself provides.
    if (list.size() == 0) {
        row(out, L"%1% отсутствуют", list.name());
        return;
    }
    for (unsigned i = 0; i < list.size(); ++i)
        export_msch(out, dev, list[i]);
}

} // namespace kit
