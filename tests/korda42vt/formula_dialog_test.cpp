// The output formula dialog of both types in their own numbering: the five kinds of sources with
// the timers, and a stored formula of a calculated channel, a timer and a network channel shown
// in its brackets and taken back on "OK".
#include "helpers.hpp"

#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace k42vt_test {
namespace formula_dialog_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using ::kit::family42::out_formula_editor;
using page_checks::named;
using page_checks::values;

// An option's value: channel × 5 + 0 at L, 1 at H, 4 the channel itself.
int code(int channel, int item)
{
    return channel * 5 + item;
}

class formula_dialog : public wintest::loop_test {};

template <class Device>
void check_dialog()
{
    Device dev;
    SCOPED_TRACE(platform::sys::wide_to_utf8(dev.name()));
    output const& out = dev.outs()[0][0];
    out_formula f = parse_out_formula(L"(расчетный канал р1 нп и таймер 3) или (сетевой 1 и выход w2)",
                                      formula_type(formula_type_definition::a), dev.profile().outputs_layout);
    std::vector<std::wstring> groups;
    std::map<int, std::vector<int>> sources;
    std::vector<int> br1, br2;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (const hl::element& o : named(top, "chan_sel").find_all("option"))
            groups.push_back(o.text());
        for (int g = 0; g < int(groups.size()); ++g) {
            top->document()->user_value(named(top, "chan_sel"), hl::value(g));
            sources[g] = values(named(top, "chans"));
        }
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
        top->document()->click(named(top, "OK"));
    });
    out_formula_editor d(nullptr, dev, f, out);
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"Входные каналы", L"Расчетные каналы", L"Дискретные выходы",
                                                 L"Сетевые параметры", L"Таймеры"}));
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_EQ(sources[1].front(), code(36, 0));
    EXPECT_EQ(sources[1].back(), code(41, 1));
    EXPECT_EQ(sources[2].size(), 19u);
    EXPECT_EQ(sources[2].front(), code(42, 4));
    EXPECT_EQ(sources[2].back(), code(60, 4));
    EXPECT_EQ(sources[3].front(), 364) << "network channel 1 is channel 72";
    std::vector<int> timers;
    for (int t = 0; t < 10; ++t)
        timers.push_back(code(61 + t, 4));
    EXPECT_EQ(sources[4], timers) << "timers are channels 61-70";
    EXPECT_EQ(br1, (std::vector<int>{code(36, 0), code(63, 4)}));
    EXPECT_EQ(br2, (std::vector<int>{code(43, 4), code(72, 4)}));
    EXPECT_EQ(d.formula().str(), f.str());
}

TEST_F(formula_dialog, sources_and_brackets_in_the_types_numbering)
{
    check_dialog<korda42vtm>();
    check_dialog<korda42vt>();
}

} // namespace

} // namespace formula_dialog_test
} // namespace k42vt_test
