// The page "Циклограмма" of a КОРДА-77.ЛМ configuration driven as the user does: a point keeps the
// command and the output it names, enabled or not.
#include "family46/pages/stage_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace stage_page_test {

namespace {

using kit::control_value;
using kit::family46::stage_editor;
using point_kind = event_point_type_definition;

struct stage_page : page_driver {
    explicit stage_page(korda77lm& d, int n = 0) : page_driver(d, "cycle") { select(n); }

    stage_editor& page() const { return w.page<stage_editor>("cycle"); }
    hl::element cell(unsigned row, unsigned c) const { return page().rows().at(row).child(c); }
};

stage::point point(point_kind::value_type kind, unsigned command, unsigned out)
{
    stage::point p;
    p.type = kind;
    p.command_num = command;
    p.out_num = out;
    return p;
}

// Stage 2 "Нагрев": a time point on command 1 (enabled), event points on output W2.01 (disabled)
// with command 3 (disabled) and on output W1.02 (enabled), a finish point without a command.
korda77lm with_points()
{
    korda77lm d;
    d.cmds()[0].set_enabled(true);
    d.cmds()[0].set_pos(L"Пуск");
    d.cmds()[2].set_pos(L"Стоп");
    d.outs()[1].set_enabled(true);
    stage& s = d.cycle()[1];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.set_point_cnt(4);
    s[0] = point(point_kind::time, 1, 0);
    s[1] = point(point_kind::event, 3, 130);
    s[2] = point(point_kind::event, 1, 123);
    s[3] = point(point_kind::finish, 0, 0);
    return d;
}

class stage_page_test : public wintest::loop_test {};

TEST_F(stage_page_test, a_point_on_a_disabled_command_or_output_keeps_it)
{
    korda77lm d = with_points();
    stage_page p(d, 1);
    struct {
        unsigned row;
        std::wstring output, command;
    } const rows[] = {
        {0, L"", L"Команда с001 - " + unit::korstr(L"Пуск")},
        {1, L"Выход W2.01", L"Команда с003 - " + unit::korstr(L"Стоп")},
        {2, L"Выход W1.02", L"Команда с001 - " + unit::korstr(L"Пуск")},
        {3, L"", L"нет"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(p.cell(r.row, 3).text(), r.output);
        EXPECT_EQ(p.cell(r.row, 4).text(), r.command);
    }
    // Both lists name every entry; the enabled ones alone are marked.
    hl::element const commands = p.find("menu.popup[name='command_list']");
    EXPECT_EQ(commands.find_all("option").size(), 201u);
    EXPECT_TRUE(commands.find_first("option[value='1']").has_attribute("active"));
    EXPECT_FALSE(commands.find_first("option[value='3']").has_attribute("active"));
    hl::element const outs = p.find("menu.popup[name='out_list']");
    EXPECT_EQ(outs.find_all("option").size(), 48u);
    EXPECT_TRUE(outs.find_first("option[value='123']").has_attribute("active"));
    EXPECT_FALSE(outs.find_first("option[value='130']").has_attribute("active"));

    EXPECT_FALSE(p.page().is_modified());
    p.type("pos", L"Нагрев 2");
    p.select(0);
    stage const& s = d.cycle()[1];
    stage typed;
    typed.set_pos(L"Нагрев 2");
    EXPECT_EQ(s.pos(), typed.pos());
    EXPECT_EQ(s[1].command_num, 3u);
    EXPECT_EQ(s[1].out_num, 130u);
    EXPECT_EQ(s[2].out_num, 123u);
    EXPECT_EQ(s[3].command_num, 0u);
    // The record holds the output's index.
    bytes r(224);
    s.pack(r.data(), 224, &d);
    EXPECT_EQ(slice(r, 16 + 4, 3), (bytes{3, 0x40, 8}));
}

TEST_F(stage_page_test, names_rows_and_fields_follow_the_stage)
{
    korda77lm d = with_points();
    stage_page p(d, 1);
    EXPECT_EQ(p.option(0).text(), L"Стадия 1");
    // The name as the controller shows it: Н, а, р and е as their Latin look-alikes.
    EXPECT_EQ(p.option(1).text(), L"Стадия 2 - Haгpeв");
    EXPECT_TRUE(p.option(1).has_attribute("active"));
    auto const rows = p.page().rows();
    for (unsigned i = 0; i < rows.size(); ++i)
        EXPECT_EQ(p.shown(rows[i]), i < 4) << i;
    struct {
        unsigned row;
        bool time, output;
    } const states[] = {{0, true, false}, {1, false, true}, {3, false, false}};
    for (auto const& s : states) {
        EXPECT_EQ(!p.disabled(p.cell(s.row, 2)), s.time) << s.row;
        EXPECT_EQ(!p.disabled(p.cell(s.row, 3)), s.output) << s.row;
    }
    p.click("infinite");
    for (char const* f : {"duration", "step_count", "next"})
        EXPECT_TRUE(p.disabled(p.named(f))) << f;
    p.select(0);
    for (unsigned i = 0; i < rows.size(); ++i)
        EXPECT_FALSE(p.shown(rows[i])) << i;
    EXPECT_TRUE(d.cycle()[1].is_infinite());
}

} // namespace

} // namespace stage_page_test
} // namespace k77lm_test
