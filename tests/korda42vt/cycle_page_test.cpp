// The cyclogram and trends pages of both types: the switches by firmware and mount, the stages'
// maps and menus in the type's own numbering, and the trends' channels and display limits.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "family42/cyclogram.hpp"
#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/cyclogram_editor.hpp"
#include "family42/pages/trends_editor.hpp"
#include "family42/trends.hpp"
#include "editors/enum_options.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42vt_test {
namespace cycle_page_test {

namespace {

// Output W01 switched on by a formula of inputs 1 and 2.
template <class Device>
void switch_on_first(Device& d)
{
    // The cyclogram page lists an output only once it is switched on, so the tests that expect W01
    // in the menus call this before they open the page.
    d.outs()[0][0].set_fml(parse_out_formula(L"(вход 1) или (вход 2)", formula_type(formula_type_definition::a),
                                             d.profile().outputs_layout),
                           0);
}

// Drives the cyclogram tab for either type. The helpers look the elements up again on each call,
// so what they return reflects the page after the last click or choice.
template <class Device>
struct cycle_page : page_driver<Device> {
    explicit cycle_page(Device& d) : page_driver<Device>(d, "cycle") {}
    cyclogram_editor& page() const { return this->w.template page<cyclogram_editor>("cycle"); }
    // The search stays inside the settings block because the stage's own block, "unit", also has
    // an element named "enabled".
    hl::element flag(const std::string& name) const { return this->find("[name='settings'] [name='" + name + "']"); }
    std::vector<hl::element> rows() const
    {
        std::vector<hl::element> out = this->named("map").find_all("tr");
        // With the header gone, row 0 is point 1 and row 3 is point 4. The table must have at
        // least its header row, since erase needs an element to remove.
        out.erase(out.begin()); // the header
        return out;
    }
    // Gives one string per point, the action's value and the selector of the menu it opens. "1
    // menu.popup[name='inp_act']" is thus "include" on an input, and one comparison covers both
    // the value and the menu.
    std::vector<std::wstring> actions() const
    {
        std::vector<std::wstring> out;
        for (const hl::element& r : rows())
            out.push_back(r.child(3).get_attribute("value") + L" " + r.child(3).get_attribute("menu"));
        return out;
    }
    std::vector<std::wstring> list(const std::string& name) const
    {
        return entries(::kit::options_of(this->named(name)));
    }
};

} // namespace

TEST(korda42vt_cycle_page, switches_follow_the_firmware_and_the_mount)
{
    // The flag "on" is the state stored in the model before the page opens; the last three columns
    // are what the user may then touch. With VT number 3 even an enabled cyclogram leaves
    // everything disabled, while with number 4 the switch is already usable. A cabinet takes away
    // the pause flag alone.
    const struct {
        bool vt;
        std::uint8_t number;
        unsigned mount;
        bool on, switch_usable, rest_usable, pause_usable;
    } cases[] = {
        {false, 1, mount_definition::board, true, true, true, true},
        {false, 1, mount_definition::board, false, true, false, false},
        {false, 0, mount_definition::board, true, true, true, true},
        {true, 5, mount_definition::board, true, true, true, true},
        {true, 5, mount_definition::box, true, true, true, false},
        {true, 4, mount_definition::box, false, true, false, false},
        {true, 3, mount_definition::board, true, false, false, false},
    };
    // The device comes by value, so a case can't leak its settings into the next. Firmware, mount
    // and switch are set before the page is built, and the checks see the state in which it opens.
    auto check = [](auto d, const auto& c) {
        set_firmware(d, c.number, c.mount);
        d.cycle().set_enabled(c.on);
        cycle_page<decltype(d)> p(d);
        const std::string at = std::string(c.vt ? "vt " : "vtm ") + std::to_string(c.number)
                               + (c.mount == mount_definition::box ? " box" : " panel") + (c.on ? " on" : " off");
        EXPECT_EQ(!p.disabled(p.flag("enabled")), c.switch_usable) << at;
        EXPECT_EQ(!p.disabled(p.flag("arch")), c.rest_usable) << at;
        EXPECT_EQ(!p.disabled(p.find(".expl")), c.rest_usable) << at;
        EXPECT_EQ(!p.disabled(p.flag("pause")), c.pause_usable) << at;
    };
    check_on_new_documents(cases, check);

    // Ticking the switch frees the pause flag but in a cabinet; the flag goes into the model.
    korda42vt box;
    // The mount has to be set before the page is built. The cyclogram of a new document is off, so
    // the click below turns it on.
    set_firmware(box, 5, mount_definition::box);
    cycle_page<korda42vt> b(box);
    b.click(b.flag("enabled"));
    EXPECT_FALSE(b.disabled(b.flag("arch")));
    EXPECT_TRUE(b.disabled(b.flag("pause")));
    korda42vtm vtm;
    cycle_page<korda42vtm> p(vtm);
    p.click(p.flag("enabled"));
    ASSERT_FALSE(p.disabled(p.flag("pause")));
    p.click(p.flag("pause"));
    // The clicks change the page; commit carries them into the device, where the last two checks
    // read them.
    p.page().commit();
    EXPECT_TRUE(vtm.cycle().is_enabled());
    EXPECT_TRUE(vtm.cycle().is_pause());
}

TEST(korda42vt_cycle_page, stage_menus_name_the_types_channels)
{
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        // W01, stage 2 and calculated channel 1 are switched on before the page opens, because the
        // menus below mark enabled items with "a". Stage 1 stays off and is listed without the
        // mark.
        switch_on_first(d);
        d.cycle().set_enabled(true);
        d.cycle()[2].set_enabled(true);
        d.calcs()[0].set_enabled(true);
        cycle_page<decltype(d)> p(d);
        p.select(1);
        // The names belong to loop settings, which these types don't have, so each lookup must
        // come back empty.
        for (const char* loop_field : {"map_func", "map_mode", "map_set_target", "map_target"})
            EXPECT_FALSE(p.named(loop_field)) << loop_field;
        EXPECT_EQ(p.find("[name='map_chan']").parent().child(0).text(), L"Канал");

        const auto chans = p.list("map_chan");
        EXPECT_EQ(chans.front(), L"0=нет");
        // Group headings are the entries that start with a bracket; gathering them in order checks
        // both which groups there are and their sequence.
        std::vector<std::wstring> groups;
        std::copy_if(chans.begin(), chans.end(), std::back_inserter(groups),
                     [](const std::wstring& e) { return e.starts_with(L"["); });
        EXPECT_EQ(groups, (std::vector<std::wstring>{L"[Входы]", L"[Расчетные каналы]", L"[Выходы]"})) << "no loops";
        const auto calc = std::find(chans.begin(), chans.end(), L"[Расчетные каналы]");
        // Has to stop the test on failure, since calc[1] below reads the entry after the heading
        // and would run past the end if the heading were missing.
        ASSERT_NE(calc, chans.end());
        EXPECT_TRUE(calc[1].starts_with(L"37=Расчетный канал Р1")) << platform::sys::wide_to_utf8(calc[1]);
        // The page's values are one above the channel index because 0 stands for "нет": W01 is
        // channel 42 and appears as 43.
        EXPECT_EQ(chans.back(), L"43=Выход W01 a d") << "the one output switched on, channel 42";

        // The condition menu offers outputs alone: the inputs and the calculated channel, present
        // in the map's channel list, must not show up here.
        const auto conditions = entries(p.find("menu.popup[name='chan_list']"));
        EXPECT_EQ(conditions, (std::vector<std::wstring>{L"0=нет", L"[Выходы]", L"43=Выход W01 a d"}));
        const auto stages = entries(p.find("menu.popup[name='stage_list']"));
        ASSERT_EQ(stages.size(), 5u);
        EXPECT_EQ(stages[0], L"0=Стадия ОЖ a");
        EXPECT_EQ(stages[1], L"1=Стадия 1");
        EXPECT_EQ(stages[2], L"2=Стадия 2 a");
    };
    check(korda42vtm());
    check(korda42vt());
}

TEST(korda42vt_cycle_page, maps_follow_their_channel_and_are_kept_per_map)
{
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        switch_on_first(d);
        d.cycle().set_enabled(true);
        cyclogram::stage& s = d.cycle()[1];
        s.set_enabled(true);
        auto& m = s.maps()[0];
        m.set_chan(1); // Вход 01
        // Point 1 gets a nonzero action and is active, so that the page has something to show at
        // first and to reset when the channel's kind changes. The other points stay inactive.
        m[0] = {cycle_point_definition::include, 3, true};
        cycle_page<decltype(d)> p(d);
        p.select(0);
        // Stage 0 is always on and never timed.
        EXPECT_TRUE(p.disabled(p.named("unit").find_first("[name='enabled']")));
        EXPECT_TRUE(p.disabled(p.named("durable")));
        EXPECT_TRUE(p.disabled(p.named("step_count")));

        p.select(1);
        EXPECT_EQ(p.actions()[0], L"1 menu.popup[name='inp_act']");
        EXPECT_FALSE(p.disabled(p.rows()[0].child(3)));
        EXPECT_TRUE(p.disabled(p.rows()[1].child(3))) << "a point not active";
        // An output after an input: every action back to 0, from the output's menu.
        p.choose("map_chan", 43);
        for (const std::wstring& a : p.actions())
            EXPECT_EQ(a, L"0 menu.popup[name='out_act']");
        // A map without a channel has no usable point.
        p.choose("map_num", 2);
        for (const hl::element& r : p.rows())
            EXPECT_TRUE(p.disabled(r.child(1).find_first("[name='active']")));
        p.choose("map_chan", 37); // Р1
        // Row 3 is point 4 of the third map. Ticking its box is what makes the action cell in the
        // same row usable.
        p.click(p.rows()[3].child(1).find_first("[name='active']"));
        EXPECT_FALSE(p.disabled(p.rows()[3].child(3)));
        // Going to map 0 and back before any commit shows that the page keeps the edits of each
        // map by itself: 43 stays with map 0, and 37 with its ticked point stays with map 2.
        p.choose("map_num", 0);
        EXPECT_EQ(p.text("map_chan"), L"43");
        p.choose("map_num", 2);
        EXPECT_EQ(p.text("map_chan"), L"37");
        EXPECT_TRUE(::kit::is_checked(p.rows()[3].child(1).find_first("[name='active']")));
        EXPECT_TRUE(p.named("map_num").find_first("option[value='2']").has_attribute("active"));

        p.page().commit();
        const auto& stored = d.cycle()[1];
        EXPECT_EQ(stored.maps()[0].chan(), 43u);
        // The point was stored as "include", 1, before the page opened; the reset caused by the
        // change of channel has to reach the model as 0.
        EXPECT_EQ(stored.maps()[0][0].type.value(), 0u);
        EXPECT_EQ(stored.maps()[2].chan(), 37u);
        EXPECT_TRUE(stored.maps()[2][3].active);
        // The maps the page stores keep the type's plain stage layout: the stage writes and verifies.
        sim::memory_controller ctl(d.raw_mod());
        EXPECT_NO_THROW(d.write(ctl));
        EXPECT_NO_THROW(d.verify(ctl));
    };
    check(korda42vtm());
    check(korda42vt());
}

TEST(korda42vt_trends_page, channels_and_display_limits)
{
    // The type and the mount vary here, and a cabinet is the one case in which the display limits
    // are locked.
    const struct {
        bool vt;
        unsigned mount;
        bool limits_usable;
    } cases[] = {
        {false, mount_definition::board, true},
        {true, mount_definition::board, true},
        {true, mount_definition::box, false},
    };
    auto check = [](auto d, const auto& c) {
        const std::string at = std::string(c.vt ? "vt" : "vtm") + (c.mount == mount_definition::box ? " box" : "");
        // The device's own version number is passed back, so a case changes nothing but the mount.
        set_firmware(d, d.mod().ver().number, c.mount);
        trend& t = d.trends()[1];
        t.set_enabled(true);
        // Trends count channels from 0 without an entry for "none", so Р1 is 36 here and 37 in the
        // cyclogram's maps.
        t.set_chan(36); // Расчетный канал Р1
        d.calcs()[0].set_enabled(true);
        page_driver<decltype(d)> p(d, "trends");
        p.select(1);
        EXPECT_TRUE(p.named("chan").text().starts_with(L"Расчетный канал Р1")) << at;
        EXPECT_FALSE(p.disabled(p.named("eu"))) << at << ": a calculated channel has its unit";
        // The names "low" and "high" also occur among the storage limits, so the display limits
        // are looked up inside their own fieldset.
        const hl::element disp = p.find("fieldset[name='disp_lim']");
        for (const char* name : {"low", "high", "low_val", "high_val"})
            EXPECT_EQ(!p.disabled(disp.find_first("[name='" + std::string(name) + "']")), c.limits_usable)
                << at << " " << name;
        EXPECT_EQ(!p.disabled(p.named("write_use")), c.limits_usable) << at;
        EXPECT_FALSE(p.disabled(p.find(".editor [name='low']"))) << at << ": the storage limits stay";

        const auto chans = entries(::kit::options_of(p.named("chan")));
        EXPECT_EQ(std::count_if(chans.begin(), chans.end(), [](const std::wstring& e) { return e.starts_with(L"["); }),
                  2)
            << at << ": inputs and calculated channels alone";
        EXPECT_NE(std::find(chans.begin(), chans.end(), L"36=Расчетный канал Р1 a"), chans.end()) << at;
    };
    check_on_new_documents(cases, check);
}

} // namespace cycle_page_test
} // namespace k42vt_test
