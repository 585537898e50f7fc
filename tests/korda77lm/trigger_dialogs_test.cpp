// The algorithm and formula dialogs opened from the lamps page, driven as the user does.
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k77lm_test {
namespace trigger_dialogs_test {

namespace {

namespace win = platform::win;
using kit::is_checked;
using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

// The captions of a list's groups, in order.
std::vector<std::wstring> captions(hl::element const& list)
{
    std::vector<std::wstring> out;
    for (hl::element const& c : list.find_all("caption"))
        out.push_back(c.text());
    return out;
}

bool has(std::vector<int> const& v, int x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

struct lamp_dialog : wintest::loop_test {
    korda77lm d;

    lamp_dialog()
    {
        d.lmps()[0].set_fenabled(0, true);
        d.outs()[2].set_enabled(true);
    }
    // Field `name` of the first priority on the page.
    static hl::element first(page_driver const& p, std::string const& name)
    {
        return p.root().find_first("[name='prior_group']").find_first("[name='" + name + "']");
    }
};

TEST_F(lamp_dialog, the_algorithm_dialog_shows_the_lamps_twenty_blocks_and_this_builds_operands)
{
    page_driver p(d, "lamps");
    p.select(0);
    p.click(first(p, "algo"));
    ASSERT_TRUE(is_checked(first(p, "algo")));
    std::size_t rows = 0;
    std::wstring last, title;
    std::vector<int> operands;
    std::vector<std::wstring> groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        auto const names = top_root(top).find_all("#algos td[name]");
        rows = names.size();
        last = names.back().text();
        title = top_root(top).find_first("title").text();
        hl::element const menu = top_root(top).find_first("#op_list");
        operands = values(menu);
        groups = captions(menu);
        top->document()->click(named(top, "CANCEL"));
    });
    p.click(first(p, "fedit"));
    EXPECT_TRUE(u.done());
    EXPECT_EQ(rows, 20u);
    EXPECT_EQ(last, L"Алг РЕЗ");
    EXPECT_NE(title.find(L"\"Лампа 01\""), std::wstring::npos) << platform::sys::wide_to_utf8(title);
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"Входы", L"Выходы", L"Внешние каналы", L"Сетевые", L"Алгоблоки"}));
    // "нет", the first input, the first external channel, output 2 (the only one enabled), the
    // network parameters and the twenty blocks.
    for (int v : {0, 1, 99, 125, 171, 298, 299, 318})
        EXPECT_TRUE(has(operands, v)) << v;
    for (int v : {123, 319})
        EXPECT_FALSE(has(operands, v)) << v;
}

TEST_F(lamp_dialog, an_item_added_twice_is_one_term_and_its_check_negates_it)
{
    page_driver p(d, "lamps");
    p.select(0);
    int const state = 9 * 1 + 8; // input Д1.02 as a whole
    std::vector<int> added;
    std::vector<std::wstring> groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        for (hl::element const& o : named(top, "chan_sel").find_all("option"))
            groups.push_back(o.get_attribute("value") + L"=" + o.text());
        v.click(item(named(top, "chans"), state));
        v.click(named(top, "add1"));
        v.click(item(named(top, "chans"), state));
        v.click(named(top, "add1"));
        added = values(named(top, "br1"));
        hl::element(item(named(top, "br1"), state)).set_state(hl::STATE_CHECKED);
        v.click(named(top, "OK"));
    });
    p.click(first(p, "fedit"));
    EXPECT_TRUE(u.done());
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"0=Входные каналы", L"2=Внешние каналы", L"3=Дискретные выходы",
                                                 L"4=Сетевые параметры"}));
    EXPECT_EQ(added, std::vector<int>{state});
    // The page shows the dialog's formula; the lamp takes it when it is left.
    std::wstring const shown = p.text(first(p, "formula"));
    EXPECT_NE(shown.find(L"не Вход Д1.02"), std::wstring::npos) << platform::sys::wide_to_utf8(shown);
    p.select(1);
    auto const t = d.lmps()[0].fml(0).get_chan(0, 1);
    EXPECT_EQ(t.first, 0x100);
    EXPECT_EQ(t.second, 0x100);
}

} // namespace

} // namespace trigger_dialogs_test
} // namespace k77lm_test
