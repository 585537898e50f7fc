#pragma once
// What the control pages of the КОРДА-46 family keep when they show a target their lists leave out:
// a command on an output made inactive, on a trend group past a lowered count or on a calculated
// channel turned into a table, and a stage point on a disabled command. Each is looked at through
// the pages as a user does; the document keeps the target, validation names what the controller
// would not take with a record that leads to the field, and the configuration written to a
// controller verifies there and reads back with the target.

#include "kit/page_fixture.hpp"
#include "sim/device_fakes.hpp"
#include "widgets/number_field.hpp"

#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/control_enums.hpp"
#include "model/cyclogram.hpp"
#include "model/scheme_refs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kept_targets46 {

namespace hl = ::htmlayout;
using ev = ::kit::cmd_event_type_definition;

template <class Traits>
struct pages {
    using device = typename Traits::device;

    explicit pages(device& d) : w(d) {}

    bool has(std::string_view tab) const
    {
        const auto& tabs = Traits::tabs();
        return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
    }
    hl::element field(std::string_view tab, const std::string& name) const
    {
        return w.page_root(tab).find_first("[name='" + name + "']");
    }
    // The tab shown and the item of key selected in its list.
    void select(std::string_view tab, int key) const
    {
        w.show(tab);
        const hl::element option = w.page_root(tab).find_first(".nav option[value='" + std::to_string(key) + "']");
        ASSERT_TRUE(option) << tab << " " << key;
        w.view().click(option);
    }
    void click(std::string_view tab, const std::string& name) const { w.view().click(field(tab, name)); }
    // The records of validating the whole configuration whose source is u.
    std::vector<unit::validator::record> records_of(const unit& u) const
    {
        unit::validator v(w.dev);
        w.dev.validate(v);
        std::vector<unit::validator::record> out;
        for (const auto& r : v)
            if (r.source() == &u)
                out.push_back(r);
        return out;
    }
    // The texts of those records, for a failure's message.
    std::string texts_of(const unit& u) const
    {
        std::string all;
        for (const auto& x : records_of(u))
            all += platform::sys::wide_to_utf8(x.descr()) + "; ";
        return all;
    }
    // The warning of u whose text is `text` leads to the element `target`.
    void expect_record_leads(const unit& u, const std::wstring& text, const hl::element& target) const
    {
        const auto records = records_of(u);
        const auto r = std::find_if(records.begin(), records.end(), [&](const auto& x) { return x.descr() == text; });
        ASSERT_NE(r, records.end()) << platform::sys::wide_to_utf8(text) << " among " << texts_of(u);
        EXPECT_EQ(r->type(), unit::validator::record::warning);
        EXPECT_TRUE(w.ed->navigate(*r));
        EXPECT_TRUE(target.get_state(hl::STATE_FOCUS));
    }

    page_fixture::editor_window<Traits> w;
};

// The configuration written to a controller verifies there; a read of it gives what get returns.
template <class Device, class Get>
void expect_written_and_read_back(const Device& d, Get get)
{
    sim::memory_controller ctl(d.raw_mod());
    d.write(ctl);
    EXPECT_NO_THROW(d.verify(ctl));
    Device back;
    sim::memory_controller again(ctl.mod);
    again.mem = ctl.mem;
    back.read(again);
    EXPECT_EQ(get(back), get(d));
}

// К001 switches output W05 on; К002 goes to trend group 4; К003 takes calculated channel 2 out of
// the outputs' logic. W05 made inactive, the trend groups cut to 3 and the channel made a table on
// their pages, each command looked at and left keeps its target.
template <class Traits>
void expect_commands_keep_their_targets(typename Traits::device dev)
{
    using ::kit::channel;
    const unsigned out = 4;
    dev.outs()[out].set_enabled(true);
    dev.outs()[out].set_type(::kit::out_type_definition::discrete);
    auto& cmds = dev.cmds();
    cmds[0].set_enabled(true);
    cmds[0].set_event_type(ev::output);
    cmds[0].set_detail_out_type(::kit::cmd_detail_out_definition::outson);
    cmds[0].set_ev_num(out);
    pages<Traits> p(dev);
    const bool calcs = p.has("calcs");
    bool trends = false;
    if constexpr (requires { dev.trend_group().resize(4u); }) {
        trends = p.has("trends_groups");
        dev.trend_group().resize(4u);
    }
    if (trends) {
        cmds[1].set_enabled(true);
        cmds[1].set_event_type(ev::screen);
        cmds[1].set_detail_scr_type(::kit::cmd_detail_scr_definition::totrend);
        cmds[1].set_ev_num(3);
    }
    const int calc = channel::as_calc(1).number();
    if (calcs) {
        cmds[2].set_enabled(true);
        cmds[2].set_event_type(ev::input);
        cmds[2].set_detail_inp_type(::kit::cmd_detail_inp_definition::outsoff);
        cmds[2].set_ev_num(unsigned(calc));
    }
    std::vector<unsigned> before;
    for (unsigned i = 0; i < 3; ++i)
        before.push_back(cmds[i].ev_num());
    auto unchanged = [&](const char* step) {
        SCOPED_TRACE(step);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(cmds[i].ev_num(), before[i]) << "К00" << i + 1;
    };
    p.w.ed->refresh();

    // a. The output made inactive on its page.
    p.select("outputs", channel::as_out(int(out)).number());
    p.click("outputs", "enabled");
    p.select("commands", 0);
    ASSERT_FALSE(dev.outs()[out].is_enabled());
    p.select("commands", 1);
    unchanged("output inactive");
    p.expect_record_leads(cmds[0], dev.outs()[out].name() + L" неактивен", p.field("commands", "out_ev_num"));

    // b. The trend groups cut below the target and raised again.
    if (trends) {
        const hl::element count = p.field("trends_groups", "group_count");
        auto set_count = [&](int n) {
            p.w.show("trends_groups");
            ::kit::set_control_value(count, hl::value(n));
            count.send_event(hl::EDIT_VALUE_CHANGED, count);
        };
        const auto screen = [&] { return p.field("commands", "scr_ev_num").find_first("caption").text(); };
        set_count(3);
        p.select("commands", 1);
        ASSERT_EQ(dev.trend_group().size(), 3u);
        EXPECT_EQ(screen(), L"Группа трендов 4 (нет в списке)");
        p.select("commands", 2);
        unchanged("trend groups cut");
        p.expect_record_leads(cmds[1], L"В поле \"Номер экрана\" не задано значение",
                              p.field("commands", "scr_ev_num"));
        set_count(4);
        p.select("commands", 1);
        p.select("commands", 0);
        unchanged("trend groups raised");
        EXPECT_EQ(p.texts_of(cmds[1]), "");
        p.select("commands", 1);
        EXPECT_EQ(screen(), L"Группа трендов 4");

        // A command whose scheme was deleted leads nowhere, and looking at it keeps it so.
        p.select("commands", 0);
        cmds[1].set_detail_scr_type(::kit::cmd_detail_scr_definition::tomnemo);
        cmds[1].set_ev_num(::kit::NO_SCHEME);
        p.w.ed->refresh();
        p.select("commands", 1);
        EXPECT_EQ(screen(), L"не задано");
        p.select("commands", 0);
        EXPECT_EQ(cmds[1].ev_num(), ::kit::NO_SCHEME);
        EXPECT_EQ(cmds[1].detail_scr_type().value(), ::kit::cmd_detail_scr_definition::tomnemo);
        cmds[1].set_detail_scr_type(::kit::cmd_detail_scr_definition::totrend);
        cmds[1].set_ev_num(3);
        p.w.ed->refresh();
    }

    // c. The calculated channel made a table.
    if (calcs) {
        p.select("calcs", 1);
        p.w.view().user_value(p.field("calcs", "type"), hl::value(int(::kit::calc_type_definition::tbl)));
        p.select("commands", 2);
        ASSERT_EQ(dev.calcs()[1].type().value(), ::kit::calc_type_definition::tbl);
        p.select("commands", 0);
        unchanged("channel a table");
    }
    p.w.ed->commit();
    unchanged("committed");
    expect_written_and_read_back(dev, [](const auto& d) {
        return std::vector<unsigned>{d.cmds()[0].ev_num(), d.cmds()[1].ev_num(), d.cmds()[2].ev_num()};
    });
}

// Стадия 1's first point runs К005. К005 disabled on its page, the stage looked at and left keeps
// the point's command, named by validation; К005 enabled again runs from it as before.
template <class Traits>
void expect_points_keep_disabled_commands(typename Traits::device dev)
{
    dev.cmds()[4].set_enabled(true);
    ::kit::stage& s = dev.cycle()[0];
    s.set_enabled(true);
    s.set_infinite(true);
    s.set_point_cnt(1);
    s[0].type = ::kit::enum_of<::kit::event_point_type_definition>(0);
    s[0].command_num = 5;
    pages<Traits> p(dev);
    p.w.ed->refresh();
    p.select("commands", 4);
    p.click("commands", "enabled");
    p.select("commands", 5);
    ASSERT_FALSE(dev.cmds()[4].is_enabled());
    p.select("cycle", 0);
    const hl::element cell = p.w.page_root("cycle").find_all("tbody tr").at(0).child(4);
    EXPECT_EQ(cell.text(), dev.cmds()[4].name());
    p.select("cycle", 1);
    EXPECT_EQ(dev.cycle()[0][0].command_num, 5u);
    p.expect_record_leads(dev.cycle()[0], L"В точке 1: " + dev.cmds()[4].name() + L" неактивна", cell);
    p.select("commands", 4);
    p.click("commands", "enabled");
    p.select("cycle", 0);
    p.select("cycle", 1);
    EXPECT_EQ(dev.cycle()[0][0].command_num, 5u);
    EXPECT_EQ(p.texts_of(dev.cycle()[0]).find("точке"), std::string::npos) << p.texts_of(dev.cycle()[0]);
    expect_written_and_read_back(dev, [](const auto& d) { return d.cycle()[0][0].command_num; });
}

// Стадия 1's points wait on W05 and on W06, a pulse-width output. W05 made inactive on its page,
// the stage looked at shows both outputs by name in their cells and keeps them, and validation
// names the inactive one with a warning that leads to its cell.
template <class Traits>
void expect_event_points_name_their_outputs(typename Traits::device dev)
{
    using ::kit::channel;
    using out_type = ::kit::out_type_definition;
    const unsigned outs[] = {4, 5};
    dev.outs()[outs[0]].set_enabled(true);
    dev.outs()[outs[0]].set_type(out_type::discrete);
    dev.outs()[outs[1]].set_enabled(true);
    dev.outs()[outs[1]].set_type(out_type::pwm);
    dev.cmds()[0].set_enabled(true);
    ::kit::stage& s = dev.cycle()[0];
    s.set_enabled(true);
    s.set_point_cnt(2);
    for (unsigned i = 0; i < 2; ++i) {
        s[i].type = ::kit::enum_of<::kit::event_point_type_definition>(::kit::event_point_type_definition::event);
        s[i].out_num = unsigned(channel::as_out(int(outs[i])).number());
        s[i].command_num = 1;
    }
    pages<Traits> p(dev);
    p.w.ed->refresh();
    p.select("outputs", channel::as_out(int(outs[0])).number());
    p.click("outputs", "enabled");
    p.select("outputs", channel::as_out(0).number());
    ASSERT_FALSE(dev.outs()[outs[0]].is_enabled());
    p.select("cycle", 1);
    p.select("cycle", 0);
    const auto rows = p.w.page_root("cycle").find_all("tbody tr");
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_EQ(rows.at(i).child(3).text(), dev.outs()[outs[i]].name()) << i;
    p.expect_record_leads(dev.cycle()[0], L"В точке 1: " + dev.outs()[outs[0]].name() + L" неактивен",
                          rows.at(0).child(3));
    p.select("cycle", 1);
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_EQ(dev.cycle()[0][i].out_num, unsigned(channel::as_out(int(outs[i])).number()));
    expect_written_and_read_back(dev, [](const auto& d) {
        return std::pair{d.cycle()[0][0].out_num, d.cycle()[0][1].out_num};
    });
}

// Р4's time task starts on W05 and stops on W06, a pulse-width output. W05 made inactive on its
// page, Р4 shown and left keeps both and names them in its fields; the configuration
// written reads back with them.
template <class Traits>
void expect_tasks_keep_their_start_and_stop(typename Traits::device dev)
{
    using ::kit::channel;
    using out_type = ::kit::out_type_definition;
    const unsigned start = 4, stop = 5;
    dev.outs()[start].set_enabled(true);
    dev.outs()[start].set_type(out_type::discrete);
    dev.outs()[stop].set_enabled(true);
    dev.outs()[stop].set_type(out_type::pwm);
    ::kit::calc_input& c = dev.calcs()[3];
    c.set_type(::kit::calc_type_definition::task);
    ::kit::calc_task t = c.task();
    t.set_start(unsigned(channel::as_out(int(start)).number() + 1));
    t.set_stop(unsigned(channel::as_out(int(stop)).number() + 1));
    c.set_task(t);
    pages<Traits> p(dev);
    ASSERT_TRUE(p.has("calcs"));
    p.w.ed->refresh();
    p.select("outputs", channel::as_out(int(start)).number());
    p.click("outputs", "enabled");
    p.select("outputs", channel::as_out(0).number());
    ASSERT_FALSE(dev.outs()[start].is_enabled());
    p.select("calcs", 3);
    EXPECT_EQ(p.field("calcs", "task_start").find_first("caption").text(), dev.outs()[start].name());
    EXPECT_EQ(p.field("calcs", "task_stop").find_first("caption").text(), dev.outs()[stop].name());
    p.select("calcs", 0);
    EXPECT_EQ(dev.calcs()[3].task().start(), t.start());
    EXPECT_EQ(dev.calcs()[3].task().stop(), t.stop());
    p.w.ed->commit();
    expect_written_and_read_back(dev, [](const auto& d) {
        return std::pair{d.calcs()[3].task().start(), d.calcs()[3].task().stop()};
    });
}

} // namespace kept_targets46
