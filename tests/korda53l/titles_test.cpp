// The КОРДА-53.Л pages' tooltips where this controller's texts differ from the family's, and the
// modification page's own input boards, which keep one list whatever the version.
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace titles_test {

namespace {

// Both members are plain pointers to text owned elsewhere. The cases below use string literals,
// which last for the whole run; text built at run time would have to outlive the call to
// expect_titles.
struct title_case {
    const char* selector;
    const wchar_t* title; // null: no tooltip
};

// Each selector is checked on all the elements it matches, so a case passes when every one of them
// carries the same text, or when none of them has a title if the case holds null.
void expect_titles(const editor_window& w, std::initializer_list<title_case> cases)
{
    for (const title_case& c : cases) {
        // The prefix ties the selector to a page: "div[name='net'] [name='reset']" becomes ".tabs
        // > div[name='net'] [name='reset']", so the first div must be a direct child of the tabs
        // and a like-named field on another page is not taken.
        const std::vector<hl::element> found = w.root().find_all(std::string(".tabs > ") + c.selector);
        // Without this check a misspelt selector would pass, since the loop over no elements
        // checks nothing; the null cases need it most. A failure leaves this function, so the
        // remaining cases of the list are not tried.
        ASSERT_FALSE(found.empty()) << c.selector;
        for (const hl::element& e : found) {
            // Null asks for the attribute to be absent, so an empty title would fail too. The
            // branch also keeps the null pointer out of the text comparison.
            if (c.title)
                EXPECT_EQ(e.get_attribute("title"), c.title) << c.selector;
            else
                EXPECT_FALSE(e.has_attribute("title")) << c.selector;
        }
    }
}

TEST(korda53l_titles, texts_of_this_controller)
{
    korda53l dev;
    editor_window w(dev);
    expect_titles(
        w, {
               {"div[name='params'] [name='ext_k83'] widget[type='select-dropdown']",
                L"Содержат виды и количество каналов\n\rсоответствующих входных модулей\n\rпреобразователей "
                L"КОРДА-83 или\n\rавтономных модулей контроллера\n\rКОРДА-300"},
               {"div[name='params'] [name='ext_k84'] widget[type='select-dropdown']",
                L"Содержат виды и количество выходных каналов\n\rсоответствующих преобразователей КОРДА-84\n\rили "
                L"блоков КОРДА-77.НФ"},
               {"div[name='net'] [name='default']", L"Устанавливает значения сетевых\n\rпараметров по умолчанию"},
               {"div[name='net'] [name='list']",
                L"Задает канал Контролера, который будет\n\rставиться в соответствие выбранному\n\rсетевому параметру. "
                L"Нет или номера входных,\n\rрасчетных, дискретных выходных\n\rи\u00A0внешних каналов"},
               {"div[name='net'] [name='reset']", nullptr},
               {"div[name='cycle'] [name='settings'] [name='enabled']", nullptr},
               {"div[name='cycle'] [name='settings'] [name='control']", nullptr},
               {"div[name='cycle'] [name='settings'] [name='pause']", nullptr},
               {"div[name='inputs'] [name='analog'] [name='m']", L"Поправочный коэффициент m — см. формулу (1)"},
               {"div[name='inputs'] [name='analog'] [name='hyster_value']",
                L"Задает значение \n\r пользовательского гистерезиса"},
               {"div[name='inputs'] [name='analog'] [name='oversize_high']",
                L"Задает «допуск» для верхнего предела\n\r шкалы — обеспечивают совместимость с новыми\n\r "
                L"датчиками.\n\rДоступно только для токовых каналов с градуировкой 4—20 мА. \n\r"},
               {"div[name='inputs'] [name='alarm_type']",
                L"Определяет, будет ли осуществляться\n\rавтоматический переход при срабатывании\n\rканала в заданный "
                L"тип интерфейсной\n\rгруппы. Номер группы задается в поле\n\r«Номер группы» "},
               {"div[name='general'] [name='delays'] [name='off']",
                L"Задают четыре пары задержек на\n\rвключение и отключение входных\n\rи расчетных каналов"},
               {"div[name='general'] [name='blocks']", L"Включает или отключает режим\n\rЗАПРЕТ БЛОКИРОВОК"},
               {"div[name='general'] [name='net_type']", nullptr},
               {"div[name='general'] [name='net_sync']", nullptr},
               {"div[name='iface'] [name='sc']",
                L"Задает масштаб отображения трендов в группе.\n\rЗначение не может быть больше чем выражение:\n\r100% "
                L"за вычетом значения поля «Сдвиг по вертикали»"},
               // The family's texts where this controller keeps them.
               {"div[name='calcs'] [name='formula']", L"Задаёт формулу канала"},
               {"div[name='exts'] [name='pos']", L"Задает наименование канала. До 9 символов"},
           });
}

// The own input boards offer every board of the table but "1" in each slot, and a version change
// leaves them as they are; only the external output boards follow the version.
TEST(korda53l_params_page, own_input_boards_keep_one_list)
{
    korda53l dev;
    modif m = dev.mod();
    // The board is set in a copy and given back to the device before the page is built, so the
    // page opens on it. The copy stays unchanged after that and serves below as the state before
    // the commit.
    m.set_int_inps(0, input_module_kind(input_module_definition::cur9));
    dev.set_mod(m);
    page_driver p(dev, "params");
    const std::vector<hl::element> slots = p.find("[name='inps']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(slots.size(), 3u);
    // The expected list is taken from the board table itself, in table order, so a board added
    // there is expected here without an edit. Comparing whole vectors makes order, count and
    // duplicates matter.
    std::vector<std::wstring> boards;
    for (auto [row, end] = input_module_definition::all(); row != end; ++row)
        if (row->value != input_module_definition::contact8)
            boards.push_back(std::to_wstring(int(row->value)));
    auto values_of = [](const hl::element& s) {
        std::vector<std::wstring> out;
        for (const hl::element& o : s.find_all("option"))
            out.push_back(o.get_attribute("value"));
        return out;
    };
    for (const hl::element& s : slots)
        EXPECT_EQ(values_of(s), boards);
    EXPECT_EQ(p.text(slots[0]), L"15");
    p.view().user_value(slots[1], hl::value(int(input_module_definition::tc8)));
    // The versions are set one after another on the same page, and slot 1 keeps the board chosen
    // before the loop. The slot elements found at the start are used again without a new search.
    for (const wchar_t* v : {L"0D", L"0E", L"0F"}) {
        p.view().user_value(p.find("#ver_po"), hl::value(v));
        EXPECT_EQ(p.text(slots[0]), L"15") << v;
        EXPECT_EQ(p.text(slots[1]), L"2") << v;
        EXPECT_EQ(values_of(slots[1]), boards) << v;
    }
    // A board change shows the new designation at once and reaches the device on commit.
    const std::wstring before = p.find("#mod_str").text();
    // The designation was read after the version changes, so the difference checked next comes
    // from this board and not from them.
    p.view().user_value(slots[2], hl::value(int(input_module_definition::rtd3)));
    EXPECT_NE(p.find("#mod_str").text(), before);
    // Until the commit the device still has the board it had in m, although the page already shows
    // the new one.
    EXPECT_EQ(int(dev.mod().int_inps(2)), int(m.int_inps(2)));
    // One commit has to carry all three slots: the untouched cur9, the tc8 chosen before the
    // version changes and the rtd3 chosen last.
    p.w.page_at("params").commit();
    EXPECT_EQ(int(dev.mod().int_inps(0)), int(input_module_definition::cur9));
    EXPECT_EQ(int(dev.mod().int_inps(1)), int(input_module_definition::tc8));
    EXPECT_EQ(int(dev.mod().int_inps(2)), int(input_module_definition::rtd3));
}

} // namespace

} // namespace titles_test
} // namespace k53old_test
