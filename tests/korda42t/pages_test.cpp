// The КОРДА-42.Т editor: seven tabs, the modification page with one own board, the regulators page
// of one loop and its partner, the trends page's memory label, and navigation from records.
#include "page_driver.hpp"

#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "family42/pages/trends_editor.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42t_test {
namespace {

namespace hl = ::htmlayout;
using ::kit::get_int_value;
using record = unit::validator::record;

struct regs_page : page_driver {
    explicit regs_page(korda42t& d) : page_driver(d, "regs"), dev(d) { select(0); }
    regulators_editor& page() const { return w.page<regulators_editor>("regs"); }
    bool enabled(const std::string& name) const { return !disabled(named(name)); }
    hl::element in(const std::string& fieldset, const std::string& name) const
    {
        return named(fieldset).find_first("[name='" + name + "']");
    }
    bool offers(const std::string& select, int value) const
    {
        hl::element o = named(select).find_first("option[value='" + std::to_string(value) + "']");
        return o && !o.get_state(hl::STATE_DISABLED);
    }
    void choose_pwm(bool on) const { view().user_value(named("pwm"), hl::value(on ? L"true" : L"false")); }
    korda42t& dev;
};

struct trends_page : page_driver {
    explicit trends_page(korda42t& d) : page_driver(d, "trends") {}
    trends_editor& page() const { return w.page<trends_editor>("trends"); }
    std::wstring memory() const { return named("trends_mem").text(); }
    bool memory_over() const { return named("lbl_trends_mem").has_attribute("invalid"); }
};

} // namespace

TEST(korda42t_pages, seven_tabs_and_one_own_board)
{
    korda42t dev;
    page_driver p(dev, "params");
    std::vector<std::wstring> tabs;
    for (hl::element t : p.view().root().find_all(".tabs > .strip > [panel]"))
        tabs.push_back(t.text());
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"Модификация", L"Входы", L"Расчетные каналы", L"Выходы", L"Регуляторы",
                                               L"Тренды", L"Общие"}));
    hl::element const own = p.find("[name='inps'] widget");
    EXPECT_EQ(page_checks::option_values(own), std::vector<int>{30});
    EXPECT_TRUE(page_driver::disabled(own)) << "the own board cannot change";
    EXPECT_EQ(page_checks::option_values(p.find("[name='ext_k83'] widget")), (std::vector<int>{0, 41, 42}));
    EXPECT_EQ(p.find("#mod_str").text(), L"КОРДА-42.Т-31 0");
    EXPECT_FALSE(p.find("[name='ext_k84']"));
    page_driver g(dev, "general");
    EXPECT_FALSE(g.shown(g.named("blocks")));
    EXPECT_FALSE(g.shown(g.named("blocks_confirm")));
    EXPECT_FALSE(g.named("buttons")) << "no user buttons on this controller";
    EXPECT_TRUE(g.shown(g.named("reg_setup")));
    std::vector<std::wstring> modes;
    for (hl::element o : g.named("mode").find_all("option"))
        modes.push_back(o.text());
    EXPECT_EQ(modes, (std::vector<std::wstring>{L"Контур - Цифровой", L"Контур - Барграфы", L"Контур - Барграфы 2",
                                                L"Контур - ПВ"}));
}

TEST(korda42t_pages, three_calculated_channels)
{
    korda42t dev;
    page_driver p(dev, "calcs");
    EXPECT_EQ(page_checks::option_values(p.find(".nav")), (std::vector<int>{0, 1, 2}));
}

TEST(korda42t_pages, nine_outputs_without_blocking)
{
    korda42t dev;
    page_driver p(dev, "outputs");
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 9u);
    p.select(channel::as_out(0, 0).number());
    EXPECT_FALSE(p.named("type").find_first("option[value='1']")) << "no kind Блокировочный";
    EXPECT_TRUE(p.named("type").find_first("option[value='4']"));
    EXPECT_FALSE(p.shown(p.named("is_memblock")));
}

TEST(korda42t_pages, the_regulators_page_lists_one_loop_and_edits_its_partner_as_the_outer_loop)
{
    korda42t dev = rich_config(2);
    regs_page p(dev);
    EXPECT_EQ(p.find(".nav").find_all("option").size(), 1u);
    EXPECT_TRUE(p.shown(p.named("ext_loop")));
    EXPECT_EQ(get_int_value(p.in("ext_loop", "chan")), int(dev.regs()[1].chan()));
    EXPECT_FALSE(p.offers("task", int(regulator_task_definition::cycle))) << "no cyclogram";

    // The outer loop's fields reach the partner only on commit.
    p.type(p.in("ext_loop", "Tf"), L"7");
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(dev.regs()[1].Tf(), 2u);
    p.page().commit();
    EXPECT_EQ(dev.regs()[1].Tf(), 7u);
    EXPECT_FALSE(p.page().is_modified());

    // A record of the partner leads to the loop's page and its outer-loop field.
    EXPECT_TRUE(p.page().navigate(record(record::error, L"", &dev.regs()[1], 0x10000 | 5)));
    EXPECT_EQ(p.page().current_key().get(-1), 0);
    EXPECT_TRUE(p.in("ext_loop", "Tf").get_state(hl::STATE_FOCUS));
}

TEST(korda42t_pages, regulators_page_rules_by_scheme_output_valve_and_firmware)
{
    struct row {
        unsigned firmware;
        int schema;
        bool pwm, diff;
        // what the rules then give
        bool ext_loop, dreg, valve_control, restore_auto_shown, ratio_offered, indirect_offered, type_on, Umin_on;
    } const rows[] = {
        {2, schema_type_definition::simple, false, false, false, false, true, true, true, true, true, true},
        {2, schema_type_definition::cascad, false, false, true, false, true, true, true, true, true, true},
        {2, schema_type_definition::track, false, false, false, false, true, true, true, true, false, false},
        {2, schema_type_definition::simple, true, true, false, true, true, true, true, true, false, true},
        {1, schema_type_definition::simple, true, true, false, true, false, true, true, true, false, true},
        {0, schema_type_definition::simple, false, false, false, false, false, false, false, false, true, true},
    };
    for (auto const& r : rows) {
        korda42t dev = with_firmware(r.firmware);
        dev.outs()[0][5].set_type(out_type_definition::pwm);
        dev.outs()[0][6].set_type(out_type_definition::pwm);
        regs_page p(dev);
        p.click(p.named("enabled"));
        p.choose("schema", r.schema);
        if (r.pwm)
            p.choose_pwm(true);
        if (r.diff)
            p.choose("valve", int(regulator_valve_definition::diff));
        std::string const at = std::to_string(r.firmware) + " " + std::to_string(r.schema) + " " + std::to_string(r.pwm)
                               + std::to_string(r.diff);
        EXPECT_EQ(p.shown(p.named("ext_loop")), r.ext_loop) << at;
        EXPECT_EQ(p.shown(p.named("dreg")), r.dreg) << at;
        EXPECT_EQ(p.shown(p.named("valve_control")), r.valve_control) << at;
        EXPECT_EQ(p.shown(p.named("restore_auto")), r.restore_auto_shown) << at;
        EXPECT_EQ(p.offers("schema", schema_type_definition::ratio), r.ratio_offered) << at;
        EXPECT_EQ(p.offers("task", regulator_task_definition::indirect), r.indirect_offered) << at;
        EXPECT_EQ(p.enabled("type"), r.type_on) << at;
        EXPECT_EQ(!page_driver::disabled(p.in("int_loop", "Umin")), r.Umin_on) << at;
    }
}

TEST(korda42t_pages, the_trends_memory_label)
{
    struct row {
        unsigned period, length, trends;
        std::wstring shown;
        bool over;
    } const rows[] = {{0, 4, 6, L"47.5", false}, {0, 9, 1, L"294.4", true}, {6, 0, 0, L"0.1", false}};
    for (auto const& r : rows) {
        korda42t dev;
        for (unsigned i = 0; i < 6; ++i) {
            dev.trends()[i].set_period(trend_period(i < r.trends ? r.period : 6u));
            dev.trends()[i].set_length(trend_length(i < r.trends ? r.length : 0u));
        }
        trends_page p(dev);
        EXPECT_EQ(p.memory(), r.shown) << r.period << " " << r.length;
        EXPECT_EQ(p.memory_over(), r.over) << r.period << " " << r.length;
    }
    // Six trends and no count to choose; the lengths offered follow the period alone.
    korda42t dev;
    trends_page p(dev);
    EXPECT_FALSE(p.shown(p.named("max_trends").parent()));
    p.select(0);
    struct offer {
        int period;
        unsigned lengths;
    } const offers[] = {{0, 5}, {1, 6}, {6, 10}};
    for (auto const& o : offers) {
        p.choose("period", o.period);
        EXPECT_EQ(p.named("length").find_all("option").size(), o.lengths) << o.period;
    }
}

TEST(korda42t_pages, records_lead_to_their_fields)
{
    korda42t dev = rich_config(2);
    dev.trends()[3].set_enabled(true);
    dev.trends()[3].set_chan(unsigned(channel::as_out(0, 2).number()));
    trends_page t(dev);
    EXPECT_TRUE(t.page().navigate(record(record::error, L"", &dev.trends()[3], 1)));
    EXPECT_EQ(t.page().current_key().get(-1), 3);
    EXPECT_TRUE(t.named("chan").get_state(hl::STATE_FOCUS));
}

} // namespace k42t_test
