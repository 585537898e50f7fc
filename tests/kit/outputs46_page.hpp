#pragma once
// What the outputs pages of the four-board КОРДА-46 layouts share: eight signal outputs numbered
// 38-45, each with one switching formula, and an output's records leading to its fields.

#include "editors/page_fields.hpp"
#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "kit/refused_leave.hpp"
#include "common/unit.hpp"
#include "model/output.hpp"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace outputs46_page {

inline constexpr int first_out = 38;

// The page lists outputs 38-45 and no more, offers the signal kind alone and has no second
// formula, no off formula and no second formula's state.
template <class Traits>
void expect_eight_signal_outputs(const page_fixture::page_driver<Traits>& p)
{
    std::vector<int> numbers;
    for (int i = first_out; i < first_out + 8; ++i)
        numbers.push_back(i);
    EXPECT_EQ(page_checks::values(p.find(".nav")), numbers);
    EXPECT_FALSE(p.option(first_out + 8));
    EXPECT_EQ(page_checks::options_of(p.named("type")), std::vector<std::wstring>{L"0=Сигнальный"});
    for (const char* absent : {"off_fml", "is_algo2", "br_type2", "formula2", "fedit2", "fstate2"})
        EXPECT_FALSE(p.named(absent)) << absent;
}

// The records of output W03 (number 40) open its page and focus the field they name: the button
// (cause 1), the formula (2-4), the position (255).
template <class Traits>
void expect_records_lead_to_fields(typename Traits::device& dev)
{
    using record = unit::validator::record;
    page_fixture::editor_window<Traits> w(dev);
    const htmlayout::element page = w.page_root("outputs");
    const struct {
        int cause;
        const wchar_t* field;
    } rows[] = {{1, L"butt"}, {2, L"formula1"}, {3, L"formula1"}, {4, L"formula1"}, {255, L"pos"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cause);
        EXPECT_TRUE(w.ed->navigate(record(record::error, L"", &dev.outs()[2], r.cause)));
        EXPECT_TRUE(w.tab("outputs").has_attribute("selected"));
        EXPECT_EQ(::kit::control_value(page.find_first(".nav")).get(-1), first_out + 2);
        EXPECT_TRUE(page.find_first("[name='" + std::string(r.field, r.field + std::wcslen(r.field)) + "']")
                        .get_state(htmlayout::STATE_FOCUS));
    }
}

// Another tab chosen while W01's formula does not parse (`bad`): W01 keeps the name and the delay
// typed, in the model and on the page with the refused text; emptied, the formula is stored with
// them.
template <class Traits>
void expect_a_refused_leave_keeps_the_edits(typename Traits::device& dev, const std::wstring& bad)
{
    const ::kit::output before = dev.outs()[0];
    ASSERT_FALSE(before.fml(0).empty());
    const refused_leave::leave_case c{
        "outputs",  "inputs", first_out, {{"pos", L"Насос", unit::korstr(L"Насос")}, {"on_val", L"5"}},
        "formula1", bad,      L""};
    refused_leave::expect_leaving_keeps_typed<Traits>(dev, c, [&](bool mended) {
        const ::kit::output& o = dev.outs()[0];
        EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
        EXPECT_EQ(o.del_on(), 5.0f);
        EXPECT_EQ(o.fml(0).empty(), mended);
        if (!mended) {
            EXPECT_EQ(o.fml(0), before.fml(0));
        }
    });
}

} // namespace outputs46_page
