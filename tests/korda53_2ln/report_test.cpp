#include "report_helpers.hpp"

#include "family53/report_sections.hpp"
#include "platform/sys/utf8.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace k53_test {
namespace report_test {

namespace {

using report_checks::count_of;

void expect_reviewed(std::string const& text, std::string const& name)
{
    report_checks::expect_reviewed(K53_REPORTS_DIR, text, name);
}

std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

bool contains(std::string const& text, std::string const& part)
{
    return text.find(part) != std::string::npos;
}

// The units of the device in the order of the report.
std::vector<unit const*> report_units(korda53_2ln const& d)
{
    return {&d.mod(),  &d.net(),    &d.gen(),    &d.inps(), &d.outs(),  &d.calcs(),  &d.exts(),
            &d.regs(), &d.timers(), &d.trends(), &d.nets(), &d.cycle(), &d.ifaces(), &d.mschs()};
}

TEST(korda53_report, default_and_rich_configurations_match_their_reviewed_files)
{
    expect_reviewed(report_of(korda53_2ln()), "default.html");
    expect_reviewed(report_of(report_config()), "rich.html");
    // The browser test prints the report of this document in the program.
    expect_reviewed(document(report_config()), "rich.oxf");
}

// A new configuration as a user makes it loadable: its calculated channels, enabled without a
// formula, get one or are switched off. The browser test loads this document into the
// controller simulator; only warnings may stand in the way.
TEST(korda53_report, a_loadable_document_has_no_validation_errors)
{
    korda53_2ln d;
    d.calcs()[0].set_posit(L"Сумма");
    d.calcs()[0].set_formula(calc_formula(L"P1+2,5"));
    d.calcs()[1].set_formula(calc_formula(L"P1*2-1"));
    for (unsigned i = 2; i < d.calcs().size(); ++i)
        d.calcs()[i].set_enabled(false);
    unit::validator v(d);
    d.validate(v);
    for (auto const& r : v)
        EXPECT_NE(r.type(), unit::validator::record::error) << utf8(r.descr());
    expect_reviewed(document(d), "loadable.oxf");
}

TEST(korda53_report, frame_holds_fourteen_units_in_order_and_each_unit_alone_is_its_section)
{
    korda53_2ln const d = report_config();
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u : report_units(d))
        units.emplace_back(utf8(u->name()), report_of(d, u));
    EXPECT_EQ(units.size(), 14u);
    report_checks::expect_frame(report_of(d), utf8(d.name()), units);
    // A unit that has no section of its own, such as one input module, gives nothing.
    EXPECT_EQ(report_of(d, &d.inps()[0]), "");
}

TEST(korda53_report, texts_of_the_configuration_are_escaped)
{
    std::wstring const markup = L"<b>&";
    std::string const escaped = "&lt;b&gt;&amp;";
    korda53_2ln d = report_config();
    d.inps()[0][0].set_posit(markup);
    dynamic_cast<discrete_input&>(d.inps()[2][12]).set_limit_val(L"<i>");
    d.outs()[0][0].set_posit(markup);
    d.calcs()[0].set_posit(markup);
    d.exts()[0].set_pos(markup);
    d.trends()[0].set_pos(markup);
    d.cycle()[1].set_pos(markup);
    d.mschs()[0].set_pos(markup);
    d.ifaces().bar_screens[0].set_pos(markup);
    general g = d.gen();
    g.set_eu(18, L"<u>");
    general::button b = g.butt(1);
    b.set_text(markup);
    g.set_butt(1, b);
    d.set_gen(g);

    struct text_case {
        unit const* part;
        std::string shown;
    };
    for (text_case const& c : std::vector<text_case>{{&d.inps(), escaped},
                                                     {&d.inps(), "&lt;i&gt;"},
                                                     {&d.outs(), escaped},
                                                     {&d.calcs(), escaped},
                                                     {&d.exts(), escaped},
                                                     {&d.trends(), escaped},
                                                     {&d.cycle(), escaped},
                                                     {&d.mschs(), escaped},
                                                     {&d.ifaces(), escaped},
                                                     {&d.gen(), "&lt;u&gt;"},
                                                     {&d.gen(), escaped}}) {
        std::string const section = report_of(d, c.part);
        EXPECT_TRUE(contains(section, c.shown)) << utf8(c.part->name()) << " " << c.shown;
        for (char const* raw : {"<b>", "<i>", "<u>"})
            EXPECT_FALSE(contains(section, raw)) << utf8(c.part->name()) << " " << raw;
    }
}

} // namespace

} // namespace report_test
} // namespace k53_test
