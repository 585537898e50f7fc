// The inputs page of both types: the common panel by mount and alarm switch, the set points'
// change in operation by firmware, and the panels by input type and role.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "family42/analog_input.hpp"
#include "family42/input.hpp"
#include "family42/input_module.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace k42vt_test {
namespace inputs_page_test {

namespace {

// The key of the first input of the kind the test takes.
template <class Input, class Device>
int first_key(Device& d, bool (*take)(const Input&) = nullptr)
{
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            if (const auto* in = dynamic_cast<const Input*>(d.inps()[m].at(i));
                in && !in->is_fake() && (!take || take(*in)))
                return int(in->index());
    return -1;
}

} // namespace

TEST(korda42vt_inputs_page, the_common_panel_follows_the_mount_and_the_alarm_switch)
{
    const struct {
        bool vt;
        unsigned mount;
        bool alarm;
        bool alarm_usable, self_usable, arch_usable, led_usable;
    } cases[] = {
        {false, mount_definition::board, false, true, true, true, true},
        {false, mount_definition::board, true, true, false, false, false},
        {true, mount_definition::board, false, true, true, true, true},
        {true, mount_definition::board, true, true, false, false, false},
        {true, mount_definition::box, false, false, false, true, false},
        {true, mount_definition::box, true, false, false, false, false},
    };
    auto check = [](auto d, const auto& c) {
        const std::string at = std::string(c.vt ? "vt" : "vtm") + (c.mount == mount_definition::box ? " box" : "")
                               + (c.alarm ? " alarm" : "");
        set_firmware(d, d.mod().ver().number, c.mount);
        const int key = first_key<input>(d);
        ASSERT_GE(key, 0);
        d.inps()[unsigned(key) / 12][unsigned(key) % 12].set_alarm(c.alarm);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(key);
        EXPECT_EQ(!p.disabled(p.named("alarm")), c.alarm_usable) << at;
        EXPECT_EQ(!p.disabled(p.named("self")), c.self_usable) << at;
        EXPECT_EQ(!p.disabled(p.named("arch")), c.arch_usable) << at;
        EXPECT_EQ(!p.disabled(p.named("led")), c.led_usable) << at;
    };
    check_on_new_documents(cases, check);
}

// An input's LED chosen on the page is a change at once, before the input is left.
TEST(korda42vt_inputs_page, a_chosen_led_is_a_change)
{
    auto check = [](auto d) {
        const int key = first_key<analog_input>(d);
        ASSERT_GE(key, 0);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(key);
        ASSERT_FALSE(p.w.ed->is_modified());
        p.choose("led", 1);
        EXPECT_TRUE(p.w.ed->is_modified());
    };
    check(korda42vt());
    check(korda42vtm());
}

TEST(korda42vt_inputs_page, set_points_change_in_operation_after_the_first_firmware)
{
    const struct {
        bool vt;
        std::uint8_t number;
        bool shown;
    } cases[] = {{false, 0, false}, {false, 1, true}, {true, 4, false}, {true, 5, true}};
    auto check = [](auto d, const auto& c) {
        set_firmware(d, c.number, mount_definition::board);
        const int key = first_key<analog_input>(d);
        ASSERT_GE(key, 0);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(key);
        EXPECT_EQ(p.shown(p.named("lim_change")), c.shown) << (c.vt ? "vt " : "vtm ") << int(c.number);
    };
    check_on_new_documents(cases, check);
}

TEST(korda42vt_inputs_page, panels_by_type_and_role)
{
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        // External module №0 of twelve contact inputs.
        modif m = d.mod();
        m.set_ext_inps(0, 1);
        d.set_mod(m);
        // A contact input in the role "КН1": no alarm, set-point text, motor hours or unit.
        const int contact = first_key<discrete_input>(d);
        ASSERT_GE(contact, 0);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(contact);
        ASSERT_TRUE(p.shown(p.find("div[name='discr']")));
        for (const char* f : {"alarm_field", "limit_val", "moto", "eu"})
            EXPECT_FALSE(p.disabled(p.named(f))) << f;
        p.choose("butt", 4);
        for (const char* f : {"alarm_field", "limit_val", "moto", "eu"})
            EXPECT_TRUE(p.disabled(p.named(f))) << "КН1 " << f;

        // A universal input made a current one emulating a contact: "ТД" once applied.
        const int uni = first_key<analog_input>(d, [](const analog_input& a) { return a.is_uni(); });
        ASSERT_GE(uni, 0);
        p.select(uni);
        p.click("enabled");
        p.choose("type", int(analog_input_definition::cur));
        EXPECT_FALSE(p.disabled(p.named("dsc")));
        p.click("dsc");
        EXPECT_TRUE(p.shown(p.find("div[name='discr']")));
        EXPECT_FALSE(p.shown(p.find("[name='analog']")));
        p.select(contact);
        const auto& applied = dynamic_cast<const analog_input&>(d.inps()[unsigned(uni) / 12][unsigned(uni) % 12]);
        EXPECT_EQ(applied.type().value(), analog_input_definition::cur);
        EXPECT_TRUE(applied.dsc());
        EXPECT_NE(p.option(uni).text().find(L"ТД"), std::wstring::npos)
            << platform::sys::wide_to_utf8(p.option(uni).text());
    };
    check(korda42vtm());
    check(korda42vt());
}

// The alarm fields, set-point text, motor hours and unit of a contact input are greyed while the
// input is switched off or is a button, whichever way the page comes to show it.
TEST(korda42vt_inputs_page, a_switched_off_or_button_contact_input_keeps_its_alarm_fields_greyed)
{
    // clicks: how many times «Активен» is clicked once the input is shown.
    const struct {
        const char* what;
        bool enabled;
        unsigned butt;
        int clicks;
        bool usable;
    } cases[] = {
        {"in use, role L", true, 0, 0, true},
        {"switched off in the document", false, 0, 0, false},
        {"switched off in the document, then on", false, 0, 1, true},
        {"switched off on the page", true, 0, 1, false},
        {"switched off and on again", true, 3, 2, true},
        {"a button", true, 4, 0, false},
        {"a button switched off and on again", true, 7, 2, false},
        {"a button switched off in the document, then on", false, 5, 1, false},
    };
    auto check = [](auto d, const auto& c) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()) + ", " + c.what);
        set_firmware(d, d.mod().ver().number, mount_definition::board);
        modif m = d.mod();
        m.set_ext_inps(0, 1);
        d.set_mod(m);
        const int key = first_key<discrete_input>(d);
        ASSERT_GE(key, 0);
        auto& in = dynamic_cast<discrete_input&>(d.inps()[unsigned(key) / 12][unsigned(key) % 12]);
        in.set_enabled(c.enabled);
        in.set_butt(c.butt);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(key);
        for (int n = 0; n < c.clicks; ++n)
            p.click("enabled");
        for (const char* f : {"alarm", "self", "led", "arch", "limit_val", "moto", "eu"})
            EXPECT_EQ(p.named(f).enabled(), c.usable) << f;
    };
    for (const auto& c : cases) {
        check(korda42vtm(), c);
        check(korda42vt(), c);
    }
}

// A current input emulating a contact input in the role of a button keeps its alarm fields greyed,
// as a contact input does.
TEST(korda42vt_inputs_page, an_emulated_button_keeps_its_alarm_fields_greyed)
{
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        const int uni = first_key<analog_input>(d, [](const analog_input& a) { return a.is_uni(); });
        ASSERT_GE(uni, 0);
        auto& a = dynamic_cast<analog_input&>(d.inps()[unsigned(uni) / 12][unsigned(uni) % 12]);
        a.set_enabled(true);
        a.set_type(analog_type(analog_input_definition::cur));
        auto button = std::make_unique<discrete_input>();
        button->set_butt(4);
        a.set_dsc(std::move(button));
        page_driver<decltype(d)> p(d, "inputs");
        p.select(uni);
        ASSERT_TRUE(p.shown(p.find("div[name='discr']")));
        for (const char* f : {"alarm", "self", "led", "arch", "limit_val", "moto", "eu"})
            EXPECT_FALSE(p.named(f).enabled()) << f;
        p.choose("butt", 1);
        for (const char* f : {"alarm", "limit_val", "moto", "eu"})
            EXPECT_TRUE(p.named(f).enabled()) << "role H " << f;
    };
    check(korda42vtm());
    check(korda42vt());
}

TEST(korda42vt_inputs_page, the_list_and_the_fifth_universal_input)
{
    // The КОРДА-42.ВТМ's fixed board lists its last four alone until a contact board is fitted.
    korda42vtm vtm;
    {
        page_driver<korda42vtm> p(vtm, "inputs");
        for (int key = 12; key < 20; ++key)
            EXPECT_FALSE(p.option(key)) << key;
        EXPECT_EQ(p.option(20).text().substr(0, 7), L"Вход 21");
        EXPECT_TRUE(p.option(23));
    }
    modif m = vtm.mod();
    m.set_int_inps(1, 1);
    vtm.set_mod(m);
    {
        page_driver<korda42vtm> p(vtm, "inputs");
        EXPECT_EQ(p.option(12).text().substr(0, 7), L"Вход 13");
    }

    // The fifth input of board 0 may not be a current input, nor take one pasted.
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        const auto* fifth = dynamic_cast<const analog_input*>(d.inps()[0].at(4));
        ASSERT_TRUE(fifth && fifth->is_uni());
        const int other =
            first_key<analog_input>(d, [](const analog_input& a) { return a.is_uni() && a.index() != 4; });
        ASSERT_GE(other, 0);
        dynamic_cast<analog_input&>(d.inps()[0][unsigned(other)]).set_type(analog_input_definition::cur);
        page_driver<decltype(d)> p(d, "inputs");
        p.select(other);
        EXPECT_FALSE(p.named("type").find_first("option[value='3']").has_attribute("disabled"));
        const std::unique_ptr<unit> current = p.w.page_at("inputs").copy();
        p.select(4);
        EXPECT_TRUE(p.named("type").find_first("option[value='3']").has_attribute("disabled"));
        EXPECT_FALSE(p.w.page_at("inputs").can_paste(*current));
        p.select(other);
        EXPECT_TRUE(p.w.page_at("inputs").can_paste(*current));
    };
    check(korda42vtm());
    check(korda42vt());
}

// A universal thermocouple of calibration K made a resistance thermometer on the page, then a
// thermocouple again, the tab left each time: the kind new to it takes its first calibration, the
// kind chosen back the one it had.
TEST(korda42vt_inputs_page, a_kind_chosen_back_gives_back_its_calibration)
{
    using kinds = analog_input_definition;
    auto check = [](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        const int key = first_key<analog_input>(d, [](const analog_input& a) { return a.is_uni() && a.index() != 4; });
        ASSERT_GE(key, 0);
        const auto now = [&] { return dynamic_cast<const analog_input*>(d.inps()[0].at(unsigned(key))); };
        auto& in = dynamic_cast<analog_input&>(d.inps()[0][unsigned(key)]);
        in.set_type(kinds::tp);
        in.set_tp_calibr(tp_calibration(::kit::calibration::tp_calibr_definition::K));
        page_driver<decltype(d)> p(d, "inputs");
        const auto choose = [&](int kind) {
            p.select(key);
            p.choose("type", kind);
            p.w.show("general");
            p.w.show("inputs");
        };
        choose(kinds::tr3);
        ASSERT_EQ(now()->type().value(), kinds::tr3);
        EXPECT_EQ(now()->tr3_calibr(), tr_calibration());
        choose(kinds::tp);
        ASSERT_EQ(now()->type().value(), kinds::tp);
        EXPECT_EQ(now()->tp_calibr().value(), ::kit::calibration::tp_calibr_definition::K);
    };
    check(korda42vtm());
    check(korda42vt());
}

} // namespace inputs_page_test
} // namespace k42vt_test

namespace k42vt_test {
namespace inputs_page_test {

// The current ranges of a current input read "мА" with a Cyrillic А, on the page and in the report.
TEST(korda42vt_inputs_page, current_ranges_in_cyrillic)
{
    const std::vector<std::wstring> expected{L"4-20 мА", L"0-20 мА", L"1-5 мА", L"0-5 мА"};
    auto check = [&](auto d) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        d.inps()[0][0].set_enabled(true); // a current input of board 0
        page_driver<decltype(d)> p(d, "inputs");
        p.select(0);
        std::vector<std::wstring> shown;
        for (const hl::element& o : p.named("calibr").find_all("option"))
            shown.push_back(o.text());
        EXPECT_EQ(shown, expected);
        EXPECT_NE(report_of(d, &d.inps()).find("Градуировка: 4-20 мА"), std::string::npos);
    };
    check(korda42vtm());
    check(korda42vt());
}

} // namespace inputs_page_test
} // namespace k42vt_test
