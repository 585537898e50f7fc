// The КОРДА-53.Л pages from firmware 3.00: the thirteen tabs, the tooltips where this controller's
// texts differ from the family's, and the mimic schemes on the 640 x 452 plan.
#include "family53/msch_list.hpp"
#include "family53/pages/msch_canvas.hpp"
#include "kit/scheme53_canvas.hpp"
#include "kit/kinds53_page.hpp"
#include "kit/out_types53_page.hpp"
#include "page_fixture.hpp"
#include "platform/dom/graphics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53l2_test {
namespace pages_test {

namespace {

using element = msch::element;
using K = msch_element_definition;
using ::kit::family53::msch_canvas;
using ::kit::family53::msch_plan_profile;
using scheme53_canvas::recording_host;

// The captions are compared as a whole list, so an added tab, a missing one or a changed order
// fails.
TEST(korda53l2_editor, thirteen_tabs_without_regulators)
{
    korda53l2 d;
    editor_window w(d);
    std::vector<std::wstring> captions;
    for (const hl::element& t : w.root().find_all(".tabs > .strip > div"))
        captions.push_back(t.text());
    EXPECT_EQ(captions,
              (std::vector<std::wstring>{L"Модификация", L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы",
                                         L"Таймеры", L"Тренды", L"Циклограмма", L"Сетевые параметры",
                                         L"Интерфейсные группы", L"Мнемосхемы", L"Настройки связи", L"Общие"}));
}

// One expected tooltip: a selector below the tabs, which of the elements found it concerns, and
// the text.
struct title_case {
    const char* selector;
    int index;            // -1: every element found
    const wchar_t* title; // null: no tooltip
};

// Opens the editor on a default device and checks the tooltips in place on its pages, with their
// line breaks and no-break spaces compared exactly.
TEST(korda53l2_titles, texts_of_this_controller)
{
    korda53l2 dev;
    editor_window w(dev);
    // Where one selector finds several fields with different texts, index picks one: the second
    // and the third input module lists have a tooltip each. With -1 the text must stand on every
    // element found.
    const title_case cases[] = {
        {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 1,
         L"Содержат виды и количество каналов\n\rсоответствующих собственных входных модулей"},
        {"div[name='params'] [name='inps'] widget[type='select-dropdown']", 2,
         L"Содержит вид и\u00A0количество каналов\n\rсобственного входного или выходного модуля"},
        {"div[name='params'] [name='outs'] widget[type='select-dropdown']", -1,
         L"Содержат виды и количество каналов соответствующих\n\rсобственных выходных или входных модулей. "
         L"Значение\n\r«9б – 8 токовых активных входов» поля «ВЫХ 5» доступно\n\rтолько если в поле «ВХ2» выбрано "
         L"значение «0 – нет модуля»\n\r"},
        {"div[name='params'] [name='ext_etu'] widget[type='select-dropdown']", -1,
         L"Содержат признаки опроса входных модулей\n\rблоков ЗВМ-12Б/24Б на сетевых адресах с\u00A025 по 27"},
        {"div[name='inputs'] [name='analog'] [name='lim_butt']", 0, L"Определяет значение\n\rнижней аварийной уставки"},
        {"div[name='calcs'] [name='lim_butt']", 0, L"Определяет значение\n\rнижней аварийной уставки"},
        {"div[name='inputs'] [name='analog'] [name='lim_butt']", 1,
         L"Определяет значение нижней\n\rпредупредительной уставки"},
        {"div[name='inputs'] [name='analog'] [name='m']", -1,
         L"Поправочный коэффициент m — см. формулу (1) в РЭ книга 3, часть 4"},
        {"div[name='inputs'] [name='analog'] [name='filter_time']", -1,
         L"Задает время, в течение которого будет\n\r происходить усреднение значения"},
        // The pulse input's filter keeps the family's text.
        {"div[name='inputs'] [name='pulse'] [name='filter_time']", -1,
         L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
        {"div[name='inputs'] [name='modbus'] [name='byteorder']", -1,
         L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно "
         L"только\r\nдля типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
        {"div[name='cycle'] [name='settings'] [name='pause']", -1, nullptr},
        {"div[name='net'] [name='default']", -1, L"Устанавливает значения сетевых\n\rпараметров по умолчанию."},
        {"div[name='net'] [name='list']", -1,
         L"Задает канал Контролера, который будет\n\rставиться в соответствие выбранному сетевому\n\rпараметру. "
         L"Нет или номера входных,\n\rрасчетных, дискретных выходных\n\rи\u00A0внешних каналов"},
        {"div[name='net'] [name='reset']", -1, nullptr},
        {"div[name='iface'] [name='period']", -1,
         L"Задает дискретность отображения трендов в\n\rгруппе. Значение не может быть меньше, чем\n\rмаксимальная "
         L"дискретность трендов в группе"},
        {"div[name='iface'] [name='bar_orient']", -1,
         L"Задает ориентацию барграфов и их\n\rмаксимальное количество в группе"},
        {"div[name='general'] [name='light_delay']", -1, nullptr},
        {"div[name='general'] [name='clear_archive']", -1, nullptr},
        {"div[name='msch'] [name='pos']", -1, L"Задает наименование мнемосхемы.\n\rДо 19 символов"},
        // The element's size and the background picture in the 640 x 452 of this display.
        {"div[name='msch'] [name='size_x']", -1, L"Задает размер выбранного элемента\n\rпо оси Х. От 1 до 640 точек"},
        {"div[name='msch'] [name='size_y']", -1, L"Задает размер выбранного элемента\n\rпо оси Y. От 1 до 452 точек"},
        {"div[name='msch'] [name='back_img']", -1,
         L"Определяет абсолютный путь к фоновому\n\rрисунку, заданный по правилам операционной\n\rсистемы. "
         L"Фоновый рисунок должен быть\n\rзаписан в формате png, tif, jpg,\n\rbmp или gif; цветность 1 или "
         L"8\u00A0бит;\n\rразмер по\u00A0ширине\u00A0— 640\u00A0точек, размер\n\rпо\u00A0высоте — 452\u00A0точек. "
         L"Если задан\n\rпуть к файлу и\u00A0его наименование,\n\rто\u00A0недоступно поле «Цвет фона»"},
        {"div[name='exts'] [name='pos']", -1, L"Задает наименование канала. До 9 символов"},
    };
    for (const title_case& c : cases) {
        const std::vector<hl::element> found = w.root().find_all(std::string(".tabs > ") + c.selector);
        // Without this check a selector that finds nothing would pass, as the loop below would not
        // run, and a row expecting no tooltip would pass wrongly. Index 2 asks for at least three
        // elements, -1 for at least one.
        ASSERT_GT(found.size(), std::size_t(c.index < 0 ? 0 : c.index)) << c.selector;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (c.index >= 0 && i != std::size_t(c.index))
                continue;
            // A null title asks that the attribute be absent; an empty tooltip would fail.
            if (c.title)
                EXPECT_EQ(found[i].get_attribute("title"), c.title) << c.selector << " " << i;
            else
                EXPECT_FALSE(found[i].has_attribute("title")) << c.selector << " " << i;
        }
    }
    // Goes further than the two rows for this page above: no element inside it may have a tooltip.
    EXPECT_TRUE(w.root().find_all(".tabs > div[name='general'] [title]").empty());
}

// An element of 40 by 30 unless told otherwise, so the tests can see what a refit changes.
element make(K::value_type kind, unsigned chan, int left, int top, unsigned w = 40, unsigned h = 30)
{
    element e;
    e.set_type(kind);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(top);
    e.set_width(w);
    e.set_height(h);
    return e;
}

// A canvas with its host and a picture the size of the plan. The host is declared before the
// canvas because the canvas is built with it.
struct korda53l2_canvas : ::testing::Test {
    korda53l2 d = of_version({4, 0x44});
    recording_host host;
    msch_canvas c{msch_plan_profile(), host};
    hl::image picture{640, 452};

    // Replaces the scheme on the canvas and paints it at once, so picture holds the drawing when
    // the call returns.
    void show(std::vector<element> const& elements)
    {
        msch s;
        for (auto const& e : elements)
            s.push_back(e);
        c.set_scheme(d, s, 0);
        c.paint(picture);
    }
    // Reads the element from the scheme the canvas holds, so it shows what a drag or a refit made
    // of it, not what was passed to show().
    element const& at(unsigned i) const { return c.scheme()[i]; }
};

// Elements stay inside 640 x 452: a drag past the right edge, a gauge too large, values by channel.
TEST_F(korda53l2_canvas, elements_fitted_to_640_by_452)
{
    // The press is 5 points inside the element. The pointer then goes from 505 to 720, which would
    // carry the left edge from 500 to 715, far past the plan.
    show({make(K::bar, 0, 500, 100)});
    c.press({505, 105}, true, false);
    c.move({515, 105});
    c.move({720, 105});
    c.release();
    // The left edge stops where the right one meets 640: 600 for a width of 40. The width is read
    // back, so the check holds for whatever width the bar has.
    EXPECT_EQ(at(0).left(), 640 - int(at(0).width()));

    // At 500 by 460 the gauge is taller than the plan. The refit brings it to 432 by 452, and as
    // that fills the height, its top has to move from 100 to 0.
    show({make(K::gauge, 0, 100, 100, 500, 460)});
    c.refit();
    EXPECT_EQ(at(0).width(), 432u);
    EXPECT_EQ(at(0).height(), 452u);
    EXPECT_EQ(at(0).top(), 0);

    // The modification is changed in a copy and takes effect when it is set back.
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::dd16);
    d.set_mod(m);
    struct row {
        unsigned chan;
        unsigned width;
    } const rows[] = {{340, 74}, {474, 74}, {0, 101}};
    // Each channel gets a fresh element 40 wide. The refit widens it to 74 or 101 depending on the
    // channel and leaves the height at 30.
    for (row const& r : rows) {
        show({make(K::value, r.chan, 10, 10)});
        c.refit();
        EXPECT_EQ(at(0).width(), r.width) << r.chan;
        EXPECT_EQ(at(0).height(), 30u) << r.chan;
    }
}

// A bar graph in the plan's bottom right corner is drawn there, whole: its background and its fill
// up to the 640th column and the 452nd row.
TEST_F(korda53l2_canvas, a_bar_drawn_in_the_corner_of_640_by_452)
{
    // The corner is at 600, 412 and the size is 40 by 40, so the box ends exactly at 640, 452, the
    // plan's own limits.
    show({scheme53_canvas::opaque(scheme53_canvas::scheme_element(K::bar, 0, 600, 412, 40, 40))});
    EXPECT_EQ(c.box(0), (::kit::canvas_box{600, 412, 640, 452}));
    EXPECT_EQ(picture.pixel(620, 414), scheme53_canvas::blue);
    // Columns count from zero, so 639 is the last one of the plan and of the bar.
    EXPECT_EQ(picture.pixel(639, 450), scheme53_canvas::red);
    // Two columns to the left of the bar, where nothing may be drawn.
    EXPECT_EQ(picture.pixel(598, 440), scheme53_canvas::none);
}

// The page's plan takes the controller's display area.
TEST(korda53l2_msch_page, plan_of_640_by_452)
{
    // The page must show the same limits as the canvas tests: the plan's size in its style and 640
    // as the largest value of the horizontal position.
    korda53l2 d = of_version({4, 0x44});
    page_driver p(d, "msch");
    hl::element const plan = p.named("plan");
    EXPECT_EQ(plan.get_style_attribute("width"), L"640px");
    EXPECT_EQ(plan.get_style_attribute("height"), L"452px");
    EXPECT_EQ(p.named("pos_x").get_attribute("maxvalue"), L"640");
}

} // namespace

} // namespace pages_test
} // namespace k53l2_test

namespace k53l2_test {
namespace pages_test {

namespace {

TEST(korda53l2_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    // The steps are shared by the family; the template arguments run them on this module's pages
    // and device.
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53l2>();
}

TEST(korda53l2_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    // Differs from the test above in that the page is left before the kind is set back.
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53l2>();
}

// The four output types of this controller, without ШИМ, each held by its two bits.
TEST(korda53l2_outputs_page, offers_the_types_its_record_holds)
{
    // Two bits hold the values 0 to 3, so these four types use up the field and a fifth could not
    // be stored.
    out_types53_page::expect_offered_types_are_held<page_driver, korda53l2>(
        {L"Сигнальный", L"Дискретное регулирование", L"Блокировочный", L"Разрешение пуска"});
}

} // namespace

} // namespace pages_test
} // namespace k53l2_test
