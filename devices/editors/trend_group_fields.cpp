/*
 * Supplies the trend colours and keeps two pairs of page controls in step: shift against scale,
 * and a count field against the items listed under its header. The header markup built here
 * carries the largest count in "maxvalue", and showing the items reads it back from there.
 */
#include "editors/trend_group_fields.hpp"

#include "editors/panel_fields.hpp"
#include "widgets/number_field.hpp"

namespace kit {

const named_color trend_colors[12] = {
    {0x000000, L"Чёрный"},      {0xa07040, L"Коричневый"},  {0x0000ff, L"Синий"},     {0x00b000, L"Зелёный"},
    {0xff8000, L"Оранжевый"},   {0xff00ff, L"  Пурпурный"}, {0xb0b088, L"Хаки"},      {0x00b8b8, L"Лазурный"},
    {0x004090, L"Тёмно-синий"}, {0x800030, L"Рубиновый"},   {0xaca828, L"Оливковый"}, {0x906890, L"Виноградный"},
};

void clamp_shift_scale(const hl::element& off, const hl::element& sc, const hl::element& edited)
{
    // With a scale of 70, a shift moved to 50 goes back to 30.
    const int s = int_value(sc, 0), o = int_value(off, 0);
    if (s + o <= 100)
        return;
    if (edited == off)
        set_control_value(off, hl::value(100 - s));
    else
        set_control_value(sc, hl::value(100 - o));
}

std::wstring group_header_html(int key, const std::wstring& caption, int most)
{
    return L"<option value=\"" + std::to_wstring(key) + L"\"><span class=\"group-count\">" + caption
           + L"  <input type=\"number\" name=\"group_count\" size=\"3\" step=\"1\" minvalue=\"0\" maxvalue=\""
           + std::to_wstring(most) + L"\"></span>";
}

void set_row_count(const hl::element& count, const hl::element& header, int n)
{
    set_control_value(count, hl::value(n));
    show_group_items(count, header, n);
}

void show_group_items(const hl::element& count, const hl::element& header, int n)
{
    // Child 0 is the caption with the count field, so items start at child 1: for n = 2 of 4,
    // children 1 and 2 show.
    const int m = count.get_attribute_int("maxvalue", 0);
    for (int i = 0; i < m; ++i)
        if (hl::element item = header.child(unsigned(i) + 1))
            item.set_style_attribute("display", i < n ? L"block" : L"none");
}

} // namespace kit
