/*
 * Opens the editor of a `korda46t` device and inspects the document it has loaded: the tab strip
 * with its pages, the context menu resource and the tooltips. Each test makes its own device and
 * editor, casts the editor's window handle to the platform window and searches the element tree
 * from there with CSS selectors. The tests click and edit nothing and pass nothing to one another,
 * so their order is free. Expected captions and tooltips are spelled out literally, so a text
 * changed on a page has to be changed here too.
 */
#include "editors/device_editor.hpp"
#include "korda46t.hpp"
#include "family46/pages/editor_pages.hpp"
#include "platform/win/window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k46_test {
namespace editor_test {

namespace {

namespace hl = ::htmlayout;
using ::korda46t::korda46t;

TEST(korda46t_editor, shows_thirteen_tabs_in_order_each_with_its_page)
{
    // The device is declared before its editor, so it is destroyed after it and outlives the
    // editor made from it.
    korda46t dev;
    auto ed = dev.make_editor(nullptr);
    ASSERT_EQ(dev.get_editor(), ed.get());
    // The handle is the address of the platform window object itself, which is why a plain
    // static_cast is enough to reach the document.
    const hl::element root = static_cast<platform::win::window*>(ed->hwnd())->document()->root();
    // Listed in strip order. The loop below takes its bound from the strip and indexes this array
    // with it, so a tab added to `editor_tabs` needs its caption added here at the same position.
    const wchar_t* captions[] = {
        L"Модификация", L"Входы",  L"Расчетные каналы", L"Выходы",     L"Внешние каналы",  L"Регуляторы", L"Команды",
        L"Циклограмма", L"Тренды", L"Группы трендов",   L"Мнемосхемы", L"Настройки связи", L"Общие"};
    const hl::element strip = root.find_first(".tabs > .strip");
    // A fatal check, because the loop uses the same index for the strip, the table of names and
    // the captions.
    ASSERT_EQ(strip.children_count(), ::kit::family46::editor_tabs.size());
    for (unsigned i = 0; i < strip.children_count(); ++i) {
        const hl::element header = strip.child(i);
        const std::string name(::kit::family46::editor_tabs[i]);
        EXPECT_EQ(header.text(), captions[i]) << i;
        // The name is widened character by character, which is right for plain ASCII names such as
        // "exts" or "outputs".
        EXPECT_EQ(header.get_attribute("panel"), std::wstring(name.begin(), name.end())) << i;
        // Each page resource came in, under the name its tab shows.
        const hl::element page = root.find_first(".tabs > div[name='" + name + "']");
        // Stops the test when the page is absent, since the next checks look inside it.
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page.find_first(".page-title").text(), captions[i]) << i;
        // Just the first page starts expanded; the other pages are already in the document but
        // collapsed.
        EXPECT_EQ(page.get_state(hl::STATE_EXPANDED), i == 0) << i;
    }
    EXPECT_TRUE(strip.child(0).has_attribute("selected"));
    // The styles of the kit and of the module reached the page.
    EXPECT_EQ(root.find_first(".tabs").get_style_attribute("behavior"), L"tabs");
    EXPECT_EQ(root.find_first("menu[name='chan_list']").get_style_attribute("max-height"), L"36em");
    for (const char* popup : {"#msch_colors", "#trend_colors", "menu[name='plan_context_menu']"})
        EXPECT_TRUE(root.find_first(popup)) << popup;
}

TEST(korda46t_editor, the_formula_fields_context_menu_comes_from_the_editor_kit)
{
    korda46t dev;
    auto ed = dev.make_editor(nullptr);
    hl::view& view = *static_cast<platform::win::window*>(ed->hwnd())->document();
    const hl::element menu = view.load_menu(L"res:plaintext-menu.html");
    ASSERT_TRUE(menu);
    // `test` matches the returned element itself against the selector, so the root of the resource
    // has to be the menu.
    EXPECT_TRUE(menu.test("menu.plaintext-context"));
    std::wstring items;
    // Joining command and caption into one string lets a single comparison cover the number of
    // items, their order and the pairing of command with text.
    for (const hl::element& li : menu.find_all("li"))
        items += li.get_attribute("command") + L"=" + li.text() + L";";
    EXPECT_EQ(items,
              L"richtext:undo=Отменить;richtext:cut=Вырезать;richtext:copy=Копировать;richtext:paste=Вставить;"
              L"richtext:selectall=Выделить все;");
    // The separators are not `li` elements and so are missing from the joined string; they are
    // counted apart.
    EXPECT_EQ(menu.find_all("hr").size(), 2u);
}

// Tooltips that hold no-break spaces (and soft hyphens) keep them on every page.
TEST(korda46t_editor, tooltips_keep_their_no_break_spaces)
{
    korda46t dev;
    auto ed = dev.make_editor(nullptr);
    const hl::element root = static_cast<platform::win::window*>(ed->hwnd())->document()->root();
    std::vector<std::wstring> titles;
    // Searching from the root collects tooltips from collapsed pages too, so no tab has to be
    // opened first.
    for (const hl::element& e : root.find_all("[title]"))
        titles.push_back(e.get_attribute("title"));
    // The no-break spaces and soft hyphens are written as escapes because they can't be told from
    // ordinary text in an editor. The rest must match the page exactly as well, including the
    // order of "\n\r" and the blanks that follow some of these pairs.
    const wchar_t* const expected[] = {
        L"Извлекает модификацию из\u00A0Контрол\u00ADлера",
        L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax",
        L"Задает верхнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax",
        L"Определяет, является ли данный канал\n\rпрямым или обратным: для прямого канала\n\rконтакты реле/ симистора "
        L"замыкаются,\n\rкогда он включается, а для\n\rобратного\u00A0— когда выключается",
        L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала.\u00A0При установленном флаге\n\rстановятся "
        L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»",
        L"Для внешнего канала типа «Выход» задает\n\rинверсию, а для типа «Дискретный»\u00A0— нормальное\n\rсостояние "
        L"контактов Данное поле недоступно,\n\rесли в поле «Тип канала» задано значение «Аналоговый»",
        L"Задает длительность выбранной стадии.\n\r От 1 с до 23 ч 59 мин 59 с в\u00A0формате «чч:мм:сс»",
        L"Предназначен для включения или отключения\n\rконтура регулирования (отключенный контур "
        L"считается\n\rотсутствующим и не индицируется в рабочих\n\r режимах).\u00A0Если флаг снят, то становятся\n\r "
        L"недоступны все остальные настройки и признаки.\n\r Флаг активен если в Контроллере присутствуют\n\r токовые "
        L"выходные каналы, активны дискретные\n\r выходные каналы типа «ШИМ» или внешние\n\r каналы типа «Аналоговый»",
        L"Задает дискретность отображаемых (неархивных)\n\r трендов переменной и\u00A0клапана",
        L"Задает тип выходного канала. Если задано значение «Токовый», то:\n\rв поле «Выход» присутствуют только "
        L"аналоговые выходные каналы;\n\rстановятся недоступными поля «Fвкл», «ПВmin» и «ПВmax»; в поле\n\r«Вид "
        L"клапана» становится недоступным значение «Дифференциальный»;\n\rотображается группа Специальный алгоритм. "
        L"Если задано значение «ШИМ»,\n\rто: в поле «Выход» присутствуют только дискретные выходные канаты "
        L"типа\n\rШИМ; становятся недоступными поля «Вид регулятора», «Km» и «Kn»,\n\rа также «Тд» в группах Группа "
        L"коэффициентов 1 и Группа коэффициентов\u00A02;\n\rне отображается группа Специальный алгоритм",
        L"Задает поправочный коэффициент Km, аналогичный\n\rкоэффициенту m у аналоговых входных каналов — "
        L"см.\u00A0формулу (1) на с. 33",
        L"Задает тип клапана выбранного контура регулирования.\n\rЕсли задано значение «Открывающий» или "
        L"«Закрывающий», то\n\rне\u00A0отображается группа Настройки контура с РИМ.\n\rЕсли задано значение "
        L"«Дифференциальный», то: становятся недоступным\n\rполе «Выход»; отображается группа Настройки контура "
        L"с\u00A0РИМ",
        L"Копирует наименование, единицу измерения\n\rи\u00A0шкалу из настроек выбранного канала",
        L"Задает переменную, снимаемую с объекта регулирования.\n\r Если выбран внешний канал, то для изменения "
        L"доступны\n\r только следующие настройки: поле «N контура\n\r регулирования сетевого контроллера»; поля\n\r "
        L"«Umin» и\u00A0«Umax»; поле «ДискрТрендов» поле «Канал»",
        L"Определяет абсолютный путь к фоновому\n\rрисунку, заданный по правилам операционной\n\rсистемы. Фоновый "
        L"рисунок должен быть\n\rзаписан в формате png, tif, jpg,\n\rbmp или gif; цветность 1 или "
        L"8\u00A0бит;\n\rразмер по\u00A0ширине\u00A0— 272\u00A0точек, размер\n\rпо\u00A0высоте — 452\u00A0точек. Если "
        L"задан\n\rпуть к файлу и\u00A0его наименование,\n\rто\u00A0недоступно поле «Цвет фона»",
        L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме",
        L"Определяет количество цифр\n\rв\u00A0выбранном элементе (без\n\rучета точки и знака)",
        L"Задает состояние канала, в\u00A0котором\n\rбудет отображаться анимация",
    };
    for (const wchar_t* text : expected) {
        // A title that differs only in its spaces is named, to tell which one lost them.
        std::wstring plain = text, near;
        // Just the no-break spaces are levelled. A title that has lost its soft hyphen still
        // differs from `plain` and is reported as "none alike".
        std::replace(plain.begin(), plain.end(), L'\u00A0', L' ');
        for (const std::wstring& t : titles) {
            std::wstring p = t;
            std::replace(p.begin(), p.end(), L'\u00A0', L' ');
            if (p == plain)
                near = t;
        }
        // The comparison is with the untouched text, and one element carrying it is enough. The
        // message shows the first 40 characters, and `near` decides which of the two endings it
        // gets.
        EXPECT_NE(std::find(titles.begin(), titles.end(), std::wstring(text)), titles.end())
            << std::wstring(text).substr(0, 40) << (near.empty() ? " (none alike)" : " (spaces differ)");
    }
}

} // namespace

} // namespace editor_test
} // namespace k46_test
