// The texts of the family's pages that keep words together with no-break spaces, and the page
// texts that must not have one.
#include "family53/pages/out_formula_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k53_test {
namespace page_titles_test {

namespace {

namespace win = platform::win;
using ::korda53_2ln::family53::out_formula_editor;

// One row of the table: elements are looked up by selector inside the page of tab, and their title
// attribute must equal title character for character. With index -1 the same text is expected on
// each match; with an index of 0 or more a single match is compared, so neighbours under the same
// selector may carry other texts.
struct titled {
    const char* tab;
    const char* selector;
    int index; // the one element of the selector's matches; -1 for every one of them
    const wchar_t* title;
};

const titled titles[] = {
    {"inputs", "div[name='discr'] [name='limit']", -1,
     L"Определяет тип уставки дискретного канала:\n\rLL — нижняя аварийная уставка;\n\rL — нижняя "
     L"предупредительная уставка;\n\rH — верхняя предупредительная уставка;\n\rHH — верхняя аварийная уставка. "
     L"Значение\n\rнастройки влияет только на тип сигнализации\n\rвыбранного канала\u00A0— предупредительный\n\rили "
     L"аварийный"},
    {"exts", "[name='inv']", -1,
     L"Для внешнего канала типа «Выход» задает\n\rинверсию, а для типа «Дискретный»\u00A0— нормальное\n\rсостояние "
     L"контактов Данное поле недоступно,\n\rесли в поле «Тип канала» задано значение «Аналоговый»"},
    {"calcs", "[name='low']", -1,
     L"Задает нижнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
    {"calcs", "[name='high']", -1,
     L"Задает верхнюю границу изменения значения\n\rканала. От —99\u00A0999 до 99\u00A0999, Ymin < Ymax"},
    {"general", "[name='time_wrap']", -1,
     L"Включает или отключает переход на\n\rлетнее\u00A0/\u00A0зимнее время. Переходы\n\rпроизводились в последнее "
     L"воскресенье\n\rмарта и октября в 3\u00A0часа ночи). Установлен,\n\rснят"},
    {"outputs", "[name='is_invers']", -1,
     L"Определяет, является ли данный канал\n\rпрямым или обратным: для прямого канала\n\rконтакты реле/ "
     L"симистора замыкаются,\n\rкогда он включается, а для\n\rобратного\u00A0— когда выключается"},
    {"outputs", "[name='is_alarm']", -1,
     L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала.\u00A0При установленном флаге\n\rстановятся "
     L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»"},
    {"params", "#read_mod", -1, L"Извлекает модификацию из\u00A0Контроллера"},
    {"params", "[name='inps'] widget[type='select-dropdown']", 2,
     L"Содержит вид и\u00A0количество каналов\n\rсобственного входного или выходного\n\rмодуля"},
    {"params", "[name='ext_etu'] widget[type='select-dropdown']", -1,
     L"Содержат признаки опроса входных модулей\n\rблоков ЗВМ-12Б/24Б на сетевых адресах с\u00A025 по 27"},
    {"cycle", "[name='next']", -1, L"Задает следующую исполняемую стадию.\n\rСтадия ОЖ, Стадия 1, …, Стадия\u00A012"},
    {"cycle", "[name='start']", -1,
     L"Задает длительность выбранной стадии.\n\r От 1 с до 23 ч 59 мин 59 с в\u00A0формате «чч:мм:сс»"},
    {"msch", "table.plan_props [name='digits']", -1,
     L"Определяет количество цифр\n\rв\u00A0выбранном элементе (без\n\rучета точки и знака)"},
    {"msch", "table.plan_props [name='dir']", -1, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
    {"msch", "table.plan_props [name='text']", -1, L"Ориентирует выбранную пиктограмму\n\rэлемента на\u00A0мнемосхеме"},
    {"msch", "table.plan_props [name='status']", -1,
     L"Задает состояние канала, в\u00A0котором\n\rбудет отображаться анимация"},
    {"msch", "table.plan_props [name='back_img']", -1,
     L"Определяет абсолютный путь к фоновому\n\rрисунку, заданный по правилам операционной\n\rсистемы. Фоновый "
     L"рисунок должен быть\n\rзаписан в формате png, tif, jpg,\n\rbmp или gif; цветность 1 или 8\u00A0бит;\n\rразмер "
     L"по\u00A0ширине\u00A0— 613\u00A0точек, размер\n\rпо\u00A0высоте — 471\u00A0точек. Если задан\n\rпуть к файлу "
     L"и\u00A0его наименование,\n\rто\u00A0недоступно поле «Цвет фона»"},
    {"net", "[name='list']", -1,
     L"Задает канал Контролера, который будет\n\rставиться в соответствие выбранному\n\rсетевому параметру. Нет "
     L"или номера\n\rвходных, расчетных, дискретных\n\rвыходных и\u00A0внешних каналов"},
};

// Hints on the pages are read from the title attribute without hovering. The formula hint needs
// its dialog opened, so it follows separately.
TEST(k53_page_titles, texts_keep_their_no_break_spaces)
{
    korda53_2ln dev = rich_config();
    editor_window w(dev);
    for (const titled& t : titles) {
        std::vector<hl::element> found = w.page_root(t.tab).find_all(t.selector);
        // Guards both uses of index. For -1 at least one match is required, otherwise the loop
        // below would check nothing and pass; for 2 the size must be above 2, so that found[2]
        // exists. ASSERT leaves the whole test at the first row that fails here.
        ASSERT_GT(found.size(), std::size_t(t.index < 0 ? 0 : t.index)) << t.tab << " " << t.selector;
        // Narrows the matches to the chosen one, so that a single loop serves both kinds of row.
        if (t.index >= 0)
            found = {found[std::size_t(t.index)]};
        for (const hl::element& e : found)
            EXPECT_EQ(e.get_attribute("title"), t.title) << t.tab << " " << t.selector;
    }

    // The output formula dialog.
    std::wstring sync;
    // The user's steps are queued before edit() is called, since they have to run while the dialog
    // is up.
    wintest::user u;
    u.then([&](win::HWND top) {
        ASSERT_NE(top, nullptr);
        // The hint is copied out while the dialog exists and compared after it has closed.
        sync = page_checks::named(top, "sync").get_attribute("title");
        top->document()->click(page_checks::named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
    // Runs the queued steps; the click on CANCEL ends the dialog, and edit() reports that as
    // false.
    EXPECT_FALSE(d.edit());
    // Confirms that the queued step was played; without it, a dialog that did not open would show
    // up only as an empty hint.
    EXPECT_TRUE(u.done());
    EXPECT_EQ(sync,
              L"Предназначен для синхронного добавления\n\r/удаления элементов в группы Скобка\n\r1 и Скобка\u00A02");
}

// Captions, legends and every other text of the pages use plain spaces, also between a caption
// and its unit ("Время стопа, с").
TEST(k53_page_titles, page_texts_have_no_no_break_space)
{
    korda53_2ln dev = rich_config();
    editor_window w(dev);
    for (const auto& tab : editor_tabs) {
        const hl::element root = w.page_root(tab);
        // Looks at element texts alone. The title attributes, where the test above demands
        // no-break spaces, are outside this check.
        for (const hl::element& e : root.find_all("label, legend, span, th, td, option, button, caption, h1, h2"))
            EXPECT_EQ(e.text().find(L'\u00A0'), std::wstring::npos) << tab << ": " << testing::PrintToString(e.text());
    }
    // Captions that end in a unit, compared in full. The scan above proves only that no-break
    // spaces are absent, and would also pass if a caption were missing or reworded.
    struct caption {
        const char* tab;
        const char* selector;
        const wchar_t* text;
    } const captions[] = {
        {"regs", "fieldset[name='int_loop'] label", L"Umin, %"},
        {"regs", "fieldset[name='int_loop'] label", L"Время фильтрации, с"},
        {"regs", "fieldset[name='dreg'] label", L"Время стопа, с"},
        {"regs", "fieldset[name='dreg'] label", L"Время хода клапана, с"},
        {"outputs", "legend", L"Задержка срабатывания, с"},
        {"outputs", "legend", L"Время принудительного отключения, с"},
        {"timers", "legend", L"Длительность, с"},
    };
    for (const caption& c : captions) {
        std::vector<std::wstring> texts;
        for (const hl::element& e : w.page_root(c.tab).find_all(c.selector))
            texts.push_back(e.text());
        // A selector such as "legend" matches many elements of a page, so it is enough that one of
        // them has exactly this text.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << c.tab << " " << c.selector;
    }
}

} // namespace

} // namespace page_titles_test
} // namespace k53_test
