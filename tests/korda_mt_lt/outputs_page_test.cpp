// The КОРДА-МТ.ЛТ outputs page with its eight signal outputs, its formula dialog over the two input
// boards, and the trends page's channels and limits by their kind.
#include "editors/out_formula_editor.hpp"
#include "editors/page_fields.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "kit/outputs46_page.hpp"
#include "kit/pages46lt.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kmtlt_test {
namespace outputs_page_test {

namespace {

namespace win = platform::win;
using page_checks::values;

std::vector<int> range(int first, int last, int step = 1)
{
    std::vector<int> v;
    for (int i = first; i <= last; i += step)
        v.push_back(i);
    return v;
}

// Eight signal outputs by their numbers 38-45, each with one switching formula; the validation
// records of an output lead to its field.
TEST(outputs_page, eight_signal_outputs_and_their_records)
{
    korda_mt_lt dev = rich_config();
    {
        page_driver p(dev, "outputs");
        p.select(outputs46_page::first_out);
        outputs46_page::expect_eight_signal_outputs(p);
    }
    outputs46_page::expect_records_lead_to_fields<traits>(dev);
}

// Another tab chosen while the formula does not parse keeps the name and the delay typed.
TEST(outputs_page, a_refused_leave_keeps_the_other_edits)
{
    korda_mt_lt dev = rich_config();
    outputs46_page::expect_a_refused_leave_keeps_the_edits<traits>(dev, L"(Вход I01 и");
}

class formula_dialog : public wintest::loop_test {};

// The operand groups of the formula dialog: the pneumatic inputs 0-3 with their eight set points,
// the buttons 8-9 by their state alone, then calculated, external, outputs and network.
TEST_F(formula_dialog, groups_over_the_two_boards)
{
    korda_mt_lt dev = rich_config();
    std::vector<std::vector<int>> groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (int g = 0; g < 5; ++g) {
            top->document()->user_value(page_checks::named(top, "chan_sel"), hl::value(g));
            groups.push_back(values(page_checks::named(top, "chans")));
        }
        top->document()->click(page_checks::named(top, "CANCEL"));
    });
    ::kit::out_formula_editor d(nullptr, dev, dev.outs()[0].fml(0), L"Выход W01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    ASSERT_EQ(groups.size(), 5u);
    auto channels = [](const std::vector<int>& items) {
        std::vector<int> c;
        for (int v : items)
            if (c.empty() || c.back() != v / 9)
                c.push_back(v / 9);
        return c;
    };
    EXPECT_EQ(channels(groups[0]), (std::vector<int>{0, 1, 2, 3, 8, 9}));
    for (const auto& [chan, items] : {std::pair{0, 8}, {3, 8}, {8, 1}, {9, 1}})
        EXPECT_EQ(std::count_if(groups[0].begin(), groups[0].end(), [c = chan](int v) { return v / 9 == c; }), items)
            << chan;
    EXPECT_EQ(channels(groups[1]), range(30, 33));
    EXPECT_EQ(channels(groups[2]), range(34, 37));
    EXPECT_EQ(groups[3], range(38 * 9 + 8, 45 * 9 + 8, 9));
    EXPECT_EQ(groups[4], range(46 * 9 + 8, 173 * 9 + 8, 9));
}

struct trends_page : page_driver {
    explicit trends_page(korda_mt_lt& d) : page_driver(d, "trends") { select(0); }
    bool limits_off() const { return disabled(named("low")) && disabled(named("high")); }
};

// The trend's channels: the pneumatic inputs and the buttons, calculated 30-33 but the table,
// outputs 38-45, external 34-37. The limits close on a discrete channel.
TEST(trends_page, channels_and_the_limits_by_their_kind)
{
    korda_mt_lt dev = rich_config();
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        dev.outs()[i].set_enabled(true);
    dev.exts()[1].set_type(extern_chan_type_definition::discrete);
    trends_page p(dev);
    std::vector<int> expected{0, 1, 2, 3, 8, 9, 30, 32, 33};
    for (int v : range(38, 45))
        expected.push_back(v);
    for (int v : range(34, 37))
        expected.push_back(v);
    EXPECT_EQ(values(p.named("chan")), expected);

    const struct {
        int chan;
        bool off;
    } rows[] = {{40, true}, {31, false}, {35, true}, {34, false}, {9, true}, {3, false}, {0, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.chan);
        p.choose("chan", r.chan);
        EXPECT_EQ(p.limits_off(), r.off);
    }
}

// A new trend is named "Тренд n" as the controller keeps it (Latin T, p, e).
TEST(trends_page, a_new_trend_is_named_as_the_controller_keeps_it)
{
    pages46lt::expect_a_new_trend_named_as_the_controller_keeps_it<traits>(4488);
}

} // namespace

} // namespace outputs_page_test
} // namespace kmtlt_test
