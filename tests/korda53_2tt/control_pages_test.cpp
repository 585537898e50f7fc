/*
 * Drives the editor pages and logic dialogs of one controller model and checks them against its
 * document. A test builds a document at a chosen firmware version, opens it in a page_driver or an
 * editor_window, and looks at which fields are present, enabled, visible or focused. Edits typed
 * on a page are checked in the document after another page is shown or the page is committed, so
 * that step has to come before the document is read. Validation records passed to navigate must
 * carry a pointer into the very document the window shows. Dialog tests queue their user steps
 * first and then call edit().
 */
#include "family53/channel.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace k53tt_test {
namespace control_pages_test {

namespace {

namespace win = platform::win;
using record = unit::validator::record;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

// Tells only that the element is not disabled; whether it can be seen is a separate question,
// answered by shown().
bool on(const hl::element& e)
{
    return !e.get_state(hl::STATE_DISABLED);
}

// Looks at the display of this element alone. A field hidden together with its container has to be
// asked about through the container, as the regulators test does with valve_control and its
// parent().
bool shown(const hl::element& e)
{
    return e.get_style_attribute("display") != L"none";
}

// Returns the group headings of a channel list in document order.
std::vector<std::wstring> captions_of(const hl::element& list)
{
    std::vector<std::wstring> c;
    // A caption directly under the list is skipped, so what remains are the captions nested
    // deeper, one per group. The algorithm dialog's list keeps its group captions directly under
    // itself, and its test therefore collects them with its own selector.
    for (const hl::element& e : list.find_all("caption"))
        if (!(e.parent() == list))
            c.push_back(e.text());
    return c;
}

// Fields the module lacks must be missing from the page, while fields its firmware does not have
// yet are present but disabled; the two are checked differently.
TEST(korda53_2tt_inputs_page, has_no_led_or_statistics_and_gates_ethernet_and_scheme_display_by_firmware)
{
    // Rows 1.02 and 1.03 stand on the two sides of the gate that both features share; 1.07 and
    // 2.08 show that it stays open later.
    const struct {
        firmware_version v;
        bool ethernet, schemes;
    } cases[] = {{::korda53_2tt::firmware::v1_02, false, false},
                 {::korda53_2tt::firmware::v1_03, true, true},
                 {::korda53_2tt::firmware::v1_07, true, true},
                 {::korda53_2tt::firmware::v2_08, true, true}};
    for (const auto& c : cases) {
        // An input of the first external module, polled over Modbus.
        korda53_2tt dev = of_version(c.v);
        modif m = dev.mod();
        // The external module must be switched to Modbus before its input has a Modbus record:
        // modbus() is tested for null below and then dereferenced.
        m.set_ext_modbus(true);
        dev.set_mod(m);
        ASSERT_TRUE(dev.inps()[4][0].modbus()) << c.v.str();
        dev.inps()[4][0].set_enabled(true);
        dev.inps()[4][0].modbus()->set_net_type(modbus_chan::ethernet);
        page_driver p(dev, "inputs");
        // The page selects by channel number, not by slot and index. Slot 4 is the first external
        // one, and as_inp(4, 0) has the number 56.
        p.select(channel(dev.inps()[4][0]).number());
        EXPECT_FALSE(p.named("led")) << c.v.str();
        EXPECT_FALSE(p.named("stat")) << c.v.str();
        EXPECT_TRUE(shown(p.named("modbus"))) << c.v.str();
        EXPECT_EQ(on(p.find("[name='net_type'][value='1']")), c.ethernet) << c.v.str();
        EXPECT_EQ(on(p.named("net_link")), c.ethernet) << c.v.str();
        // An option inside a drop-down is judged by its disabled attribute, where the fields above
        // are judged by their state.
        const hl::element mnemos = p.named("alarm_type").find_first("option[value='1']");
        EXPECT_EQ(!mnemos.has_attribute("disabled"), c.schemes) << c.v.str();
    }
}

// A record with cause 2 on a contact input must open the inputs page and put the focus in the moto
// field.
TEST(korda53_2tt_inputs_page, the_moto_hours_record_leads_to_its_field)
{
    korda53_2tt dev = boards_config(::korda53_2tt::firmware::v1_08);
    // A contact input of the built-in board.
    discrete_input* in = nullptr;
    // Both loops also stop on a non-null pointer, so the search ends at the first contact input.
    // The pointer form of dynamic_cast gives null for inputs of other kinds, which lets the search
    // go on.
    for (unsigned m = 0; m < dev.inps().size() && !in; ++m)
        for (unsigned i = 0; i < dev.inps()[m].size() && !in; ++i)
            in = dynamic_cast<discrete_input*>(&dev.inps()[m][i]);
    ASSERT_NE(in, nullptr);
    editor_window w(dev);
    // The record's source is the input inside dev itself; a copy of the input would have another
    // address.
    ASSERT_TRUE(w.ed->navigate(record(record::error, L"", in, 2)));
    EXPECT_EQ(w.frame().current_page(), &w.page_at("inputs"));
    EXPECT_TRUE(w.page_root("inputs").find_first("[name='moto']").get_state(hl::STATE_FOCUS));
}

// Two conditions meet here: the firmware version and the stored bus type. The rows vary one while
// holding the other, as the two for 1.03 do.
TEST(korda53_2tt_network_page, field_states_follow_the_firmware_and_the_bus)
{
    // At 1.01 the stored bus is 2, yet the bus fields stay off because that choice is not
    // available. At 1.03 with bus 1 the choice is available, but the baud rate and the links table
    // stay off until the bus is MODBUS.
    const struct {
        firmware_version v;
        int bus;
        bool bus_modbus, bus_fields, links, ip_addr, mac, sntp;
    } cases[] = {
        {::korda53_2tt::firmware::v1_01, 2, false, false, false, false, false, false},
        {::korda53_2tt::firmware::v1_02, 2, true, true, false, false, false, false},
        {::korda53_2tt::firmware::v1_03, 1, true, false, false, true, false, false},
        {::korda53_2tt::firmware::v1_03, 2, true, true, true, true, false, false},
        {::korda53_2tt::firmware::v1_07, 2, true, true, true, true, true, false},
        {::korda53_2tt::firmware::v1_08, 2, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        korda53_2tt dev = of_version(c.v);
        set_bus(dev, c.bus);
        page_driver p(dev, "network");
        const std::wstring version = c.v.str();
        // Narrows the version text character by character, which is enough for digits and dots, to
        // build a failure message with both the version and the bus.
        const std::string at = std::string(version.begin(), version.end()) + " bus " + std::to_string(c.bus);
        EXPECT_EQ(on(p.find("[name='btype'][value='2']")), c.bus_modbus) << at;
        EXPECT_EQ(on(p.named("bus_baud")), c.bus_fields) << at;
        EXPECT_EQ(on(p.named("links")), c.links) << at;
        EXPECT_EQ(on(p.named("ip_addr")), c.ip_addr) << at;
        EXPECT_EQ(on(p.named("mac_addr")), c.mac) << at;
        // The mask is expected together with the SNTP group, from 1.08, and not with the IP
        // address, which is already on from 1.03.
        EXPECT_EQ(on(p.named("ip_mask")), c.sntp) << at;
        EXPECT_EQ(on(p.named("sntp_fieldset")), c.sntp) << at;
        // These names must not exist on the page at all, at any version in the table; a disabled
        // field would fail.
        for (const char* absent : {"net_mode", "ack_net_devs", "net_sync"})
            EXPECT_FALSE(p.named(absent)) << absent;
        EXPECT_EQ(p.named("mac_addr").get_attribute("title"), L"");
    }
    // Below 1.02 the bus shows КОРБАС whatever is stored; choosing MODBUS at 1.03 opens the table.
    korda53_2tt dev = of_version(::korda53_2tt::firmware::v1_03);
    // Starts from the state of the 1.03 row with bus 1, where links and bus_baud are off, so the
    // click alone must turn them on, without leaving the page.
    set_bus(dev, 1);
    page_driver p(dev, "network");
    p.click(p.find("[name='btype'][value='2']"));
    EXPECT_TRUE(on(p.named("links")));
    EXPECT_TRUE(on(p.named("bus_baud")));
}

// A time zone west of UTC travels as a signed byte (2079 from 1.08); extracted from the controller
// it is shown on the network page, which keeps it through a commit into the saved document.
TEST(korda53_2tt_network_page, a_zone_west_of_utc_survives_extraction_and_the_page)
{
    // The bytes are two's complement: −2 is 256 − 2 = 254, or 0xFE, and −12 is 244, or 0xF4. The
    // positive zone 7 shows that the sign handling leaves ordinary values alone.
    const struct {
        int zone;
        unsigned char byte;
        const wchar_t* shown;
    } cases[] = {{-2, 0xFE, L"-02"}, {-12, 0xF4, L"-12"}, {7, 0x07, L"+07"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The version must be at least 1.08 for the zone to have its place in the controller's
        // memory.
        korda53_2tt d = rich_config(::korda53_2tt::firmware::v2_08);
        network_settings n = d.net();
        // The setter is given an unsigned value, so −2 goes in as a very large number; the checks
        // convert back to int to compare signed zones.
        n.set_time_zone(unsigned(c.zone));
        d.set_net(n);
        memory_controller ctl;
        ctl.mod = d.mod().raw(true);
        d.write(ctl);
        EXPECT_EQ(ctl.mem[2079], c.byte);

        // A separate default document, so a right zone here can come only from the controller's
        // memory and not from d.
        korda53_2tt extracted;
        extracted.read(ctl);
        EXPECT_EQ(int(extracted.net().time_zone()), c.zone);
        {
            // The block ends the page's life before the document is saved. Inside it both the
            // control's value and the option's caption are checked, since a right value could
            // still have a wrong text.
            page_driver p(extracted, "network");
            EXPECT_EQ(::kit::control_value(p.named("time_zone")).get(0), c.zone);
            EXPECT_EQ(p.named("time_zone").find_first("option[value='" + std::to_string(c.zone) + "']").text(),
                      c.shown);
            // Leaving the page commits its fields, so a zone that the control had misread would
            // now overwrite the right one in the document.
            p.w.show("general");
        }
        // The last leg goes through the saved text into one more document, which covers saving and
        // loading a negative zone.
        korda53_2tt loaded;
        load_document(loaded, document(extracted));
        EXPECT_EQ(int(loaded.net().time_zone()), c.zone);
    }
}

// Ties the cause numbers of network records to fields. Renumbering the causes in validation
// without changing the page's table would send the user to the wrong field.
TEST(korda53_2tt_network_page, validation_records_lead_to_the_module_fields)
{
    // Cause 7 is one past the last known cause and has no field.
    const struct {
        int cause;
        const char* field;
    } cases[] = {{1, "net_number"}, {2, "ip_addr"}, {3, "mac_addr"}, {4, "ip_mask"},
                 {5, "ip_gate"},    {6, "sntp_ip"}, {7, nullptr}};
    for (const auto& c : cases) {
        korda53_2tt dev = of_version(::korda53_2tt::firmware::v1_08);
        editor_window w(dev);
        const bool taken = w.ed->navigate(record(record::error, L"", &dev.net(), c.cause));
        if (!c.field) {
            // Either outcome is accepted for the unknown cause: navigation refused, or taken
            // without any field getting the focus.
            EXPECT_FALSE(taken && w.root().find_first(":focus")) << c.cause;
            continue;
        }
        ASSERT_TRUE(taken) << c.cause;
        EXPECT_TRUE(
            w.page_root("network").find_first("[name='" + std::string(c.field) + "']").get_state(hl::STATE_FOCUS))
            << c.cause;
    }
}

// Each gate is checked from both sides: manual precision opens between 1.03 and 1.04, the valve
// control between 1.05 and 1.06, and the other four between 1.04 and 1.05.
TEST(korda53_2tt_regulators_page, thresholds_are_the_module_own)
{
    const struct {
        firmware_version v;
        bool hand_prec, restr_task, ratio, save_task, valve_control, indirect_even;
    } cases[] = {
        {::korda53_2tt::firmware::v1_03, false, false, false, false, false, false},
        {::korda53_2tt::firmware::v1_04, true, false, false, false, false, false},
        {::korda53_2tt::firmware::v1_05, true, true, true, true, false, true},
        {::korda53_2tt::firmware::v1_06, true, true, true, true, true, true},
        {::korda53_2tt::firmware::v1_08, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        korda53_2tt dev = of_version(c.v);
        page_driver p(dev, "regs");
        const std::wstring at = c.v.str();
        p.select(0);
        EXPECT_EQ(on(p.find("[name='int_loop'] [name='hand_prec']")), c.hand_prec) << at;
        EXPECT_EQ(shown(p.find("[name='int_loop'] [name='restr_task']")), c.restr_task) << at;
        EXPECT_EQ(shown(p.named("ratio_task")), c.ratio) << at;
        EXPECT_EQ(shown(p.named("save_task_gr")), c.save_task) << at;
        EXPECT_EQ(shown(p.named("valve_control").parent()), c.valve_control) << at;
        // Below 1.05 the task list has no indirect task at all.
        const auto offered = [&p] {
            // A missing option and a disabled one both count as not offered. The lambda looks the
            // option up anew at each call, so it follows the loop selected at that moment.
            const hl::element o = p.find("[name='int_loop'] [name='task'] option[value='3']");
            return o && !o.has_attribute("disabled");
        };
        EXPECT_EQ(offered(), c.indirect_even) << at;
        EXPECT_FALSE(p.named("net_num")) << at;
        // The ratio task on a loop of an odd index too; the indirect task never there.
        p.select(1);
        // The second loop, index 1, separates the two rules: the ratio task depends on the version
        // alone, while the indirect task also needs an even index.
        EXPECT_EQ(shown(p.named("ratio_task")), c.ratio) << at;
        EXPECT_FALSE(offered()) << at;
    }
}

// A loop carries its own number, so pasting must take over the settings but not the number;
// otherwise two loops of the document would claim the same place.
TEST(korda53_2tt_regulators_page, a_pasted_loop_takes_the_number_of_the_selected_one)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    // Loop 5 a cascade over loop 6; each loop its own filter time.
    for (unsigned i = 0; i < 8; ++i)
        dev.regs()[i].set_Tf(10 + i);
    // Index 4 is loop 5 and has the filter time 10 + 4 = 14, a value no other of the eight loops
    // has. That makes the pasted settings recognisable wherever they land.
    dev.regs()[4].set_casc(true);
    const regulator copied = dev.regs()[4];
    // own is the 14 of the copy in every row; next is the filter time of the loop after the
    // selected one, so selecting index 2 expects 10 + 3 = 13. Index 4 pastes the loop onto itself.
    const struct {
        int selected;
        const wchar_t *own, *next;
    } cases[] = {{0, L"14", L"11"}, {2, L"14", L"13"}, {4, L"14", L"15"}};
    for (const auto& c : cases) {
        // Every row works on a fresh copy, since a paste changes the loops that later rows compare
        // with.
        korda53_2tt d = dev;
        page_driver p(d, "regs");
        p.select(c.selected);
        editor& page = p.w.page_at("regs");
        ASSERT_TRUE(page.can_paste(copied));
        page.paste(copied);
        // The internal panel shows the copy, the external one the loop after the selected one.
        EXPECT_EQ(p.text(p.find("[name='int_loop'] [name='Tf']")), c.own) << c.selected;
        EXPECT_TRUE(shown(p.named("ext_loop"))) << c.selected;
        EXPECT_EQ(p.text(p.find("[name='ext_loop'] [name='Tf']")), c.next) << c.selected;
        // Commits the pasted loop; the checks after this line read the document and no longer the
        // fields.
        p.w.show("general");
        const regulator& r = d.regs()[unsigned(c.selected)];
        EXPECT_EQ(r.num(), unsigned(c.selected));
        EXPECT_EQ(r.Tf(), 14u) << c.selected;
        EXPECT_TRUE(r.is_casc()) << c.selected;
        // The loop after the selected one is shown in the external panel and is committed with the
        // page, so it must come out with its own filter time.
        EXPECT_EQ(d.regs()[unsigned(c.selected) + 1].Tf(), 10u + unsigned(c.selected) + 1) << c.selected;
    }
}

// The ratio limits of a loop are stored as the task limits of the loop after it. Index 1 therefore
// reads and writes the min_task and max_task of index 2, which is a working loop with settings of
// its own.
TEST(korda53_2tt_regulators_page, an_odd_loop_ratio_keeps_its_settings_in_the_loop_after_it)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    regulator& odd = dev.regs()[1];
    odd.set_enabled(true);
    odd.set_casc(false);
    odd.set_task(tagged_enum<regulator_task_definition>(regulator_task_definition::manual));
    odd.set_ratio_task(false);
    regulator& next = dev.regs()[2];
    next.set_restrict_task(true);
    next.set_min_task(2.f);
    next.set_max_task(7.f);
    next.set_enabled(true);
    // The next loop gets the indirect task, which an even index may have, so it is in full use
    // while it also holds the limits of the loop before it.
    next.set_task(tagged_enum<regulator_task_definition>(regulator_task_definition::inderect));
    const unsigned next_chan = next.chan();
    // Index 3 holds the limits shown for index 2. Its 9 and 11 differ from the 2 and 7 in index 2,
    // so a field left over from the wrong loop is noticed.
    regulator& third = dev.regs()[3];
    third.set_restrict_task(true);
    third.set_min_task(9.f);
    third.set_max_task(11.f);
    page_driver p(dev, "regs");
    // A loop with ratio settings shown first, so that the fields hold another loop's.
    p.select(2);
    EXPECT_EQ(p.text("ratio_min_task"), L"9");
    p.select(1);
    p.click("is_ratio_task");
    // Coming into use, the ratio settings show the loop after the odd one.
    ASSERT_FALSE(p.disabled(p.named("ratio_min_task")));
    EXPECT_EQ(p.text("ratio_min_task"), L"2");
    EXPECT_EQ(p.text("ratio_max_task"), L"7");
    // Only the minimum is changed. The maximum must stay 7, which shows that the untouched field
    // was filled from the right loop before the commit wrote both.
    p.type("ratio_min_task", L"3");
    p.w.show("general");
    EXPECT_TRUE(dev.regs()[1].is_ratio_task());
    EXPECT_FLOAT_EQ(float(dev.regs()[2].min_task()), 3.f);
    EXPECT_FLOAT_EQ(float(dev.regs()[2].max_task()), 7.f);
    // The commit must write the limits into the next loop and leave the rest of it, such as its
    // channel, as it was.
    EXPECT_EQ(dev.regs()[2].chan(), next_chan);
}

// The lists do not count alike: the cyclogram's channel list holds the channel number plus one,
// with 0 at its head, while the trend list holds the plain number.
TEST(korda53_2tt_channel_lists, pages_offer_the_module_codes_with_their_offsets)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    // The first input, calculated channel, output and regulator of the configuration in use.
    const int first_in = channel(dev.inps()[0][0]).number();
    page_driver p(dev, "cycle");
    p.select(0);
    const hl::element chans = p.named("map_chan");
    const std::vector<int> v = values_of(chans);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v[1], first_in + 1);
    EXPECT_EQ(captions_of(chans), (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Регуляторы"}));
    // With the offset of one, the last regulator, number 161, becomes 162. The cyclogram itself
    // would be 163 and the first block 164, so 162 is the highest code this list may hold.
    for (const int code : v) {
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 162) << "a parameter is no cyclogram or block";
    }
    page_driver t_page(dev, "trends");
    t_page.select(0);
    const std::vector<int> t = values_of(t_page.named("chan"));
    ASSERT_FALSE(t.empty());
    // The minimum is taken instead of the first item, so this check does not depend on the order
    // of the list. A list with the offset would give first_in + 1.
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), first_in) << "the trend list has no offset";
    EXPECT_EQ(captions_of(t_page.named("chan")), (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы"}));
}

TEST(korda53_2tt_interface_groups, items_are_numbered_by_the_module_display_types)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    // Two screens are needed, because the record below points at the second one.
    dev.ifaces().analog_screens.resize(2);
    editor_window w(dev);
    w.show("iface");
    const hl::element nav = w.page_root("iface").find_first(".nav");
    for (const int list : {3000, 1000, 4000})
        EXPECT_TRUE(nav.find_first("option[value='" + std::to_string(list) + "']")) << list;
    // This module has no list 2000, and its absence must not shift the numbers of the others.
    EXPECT_FALSE(nav.find_first("option[value='2000']"));
    ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.ifaces().analog_screens[1], 0)));
    // An item's value is its list's base plus its place counted from one: the screen at index 1 is
    // 4000 + 1 + 1 = 4002.
    EXPECT_EQ(::kit::control_value(nav).get(0), 4002);
}

// Causes 0 and 1 belong to the alarm fields, so the first formula starts at cause 2. The second
// half checks which output kinds the page offers, and in which order.
TEST(korda53_2tt_outputs_page, the_alarm_check_causes_come_first)
{
    const struct {
        int cause;
        const char* field;
    } cases[] = {{0, "alarm_type"}, {1, "alarm_num"}, {2, "formula1"}};
    for (const auto& c : cases) {
        korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
        editor_window w(dev);
        ASSERT_TRUE(w.ed->navigate(record(record::error, L"", &dev.outs()[0][0], c.cause))) << c.cause;
        EXPECT_TRUE(
            w.page_root("outputs").find_first("[name='" + std::string(c.field) + "']").get_state(hl::STATE_FOCUS))
            << c.cause;
    }
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    page_driver p(dev, "outputs");
    p.select(channel(dev.outs()[0][0]).number());
    EXPECT_FALSE(p.named("is_memblock"));
    std::vector<std::wstring> kinds;
    for (const hl::element& o : p.named("type").find_all("option"))
        kinds.push_back(o.text());
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"Сигнальный", L"Дискретное регулирование", L"ШИМ"}));
}

// A discrete-regulation output given another type keeps its switch-off formula, which the
// document saves: the document reopens as saved, validation names the formula's channels as it
// did before saving, its record leads to the formula, and the formula is there when the output
// is a discrete-regulation output again.
TEST(korda53_2tt_outputs_page, the_program_a_new_type_leaves_reopens_with_the_document)
{
    using O = out_type_definition;
    // Both other types are tried, because each must leave the hidden switch-off formula in place.
    for (const O::value_type type : {O::pwm, O::signal}) {
        SCOPED_TRACE(type);
        // Reopened once: the load fits the schemes' elements to their least sizes.
        korda53_2tt dev;
        load_document(dev, document(rich_config(::korda53_2tt::firmware::v2_08)));
        // A reference into dev, so after the page commits it shows the new type without being
        // fetched again.
        const output& pump = dev.outs()[0][0];
        ASSERT_EQ(pump.type().value(), O::discrete);
        // The switch-off formula names the second output, off.
        dev.outs()[0][1].set_enabled(false);
        // The text is taken before any edit and compared at the very end with the reopened
        // document.
        const std::wstring off = pump.fml(1).str();
        // A precondition of the rest: unless the formula names the disabled output, validation has
        // no channel to name and the search below proves nothing.
        ASSERT_NE(off.find(dev.outs()[0][1].name()), std::wstring::npos);
        {
            page_driver p(dev, "outputs");
            p.select(channel(pump).number());
            p.type("pos", L"НАСОС2");
            p.choose("type", int(type));
            // Moves the page off the edited output before the commit, so the edit has to survive a
            // change of selection as well.
            p.select(channel(dev.outs()[0][1]).number());
            p.w.page_at("outputs").commit();
        }
        ASSERT_EQ(pump.type().value(), type);
        const std::string saved = document(dev);
        korda53_2tt back;
        ASSERT_NO_THROW(load_document(back, saved));
        // Saving the reopened document must give the same text, so nothing of the formula may be
        // dropped or rewritten while loading.
        EXPECT_EQ(document(back), saved);
        EXPECT_EQ(test_doubles::records(back), test_doubles::records(dev));
        // The step from record to field is made for the signal type; for PWM the comparison of
        // records above stands alone.
        if (type == O::signal) {
            unit::validator v(back);
            back.validate(v);
            const auto named = std::find_if(v.begin(), v.end(), [&](const record& r) {
                return r.descr().find(back.outs()[0][1].name()) != std::wstring::npos;
            });
            ASSERT_NE(named, v.end());
            editor_window w(back);
            // The record comes from validating back, and the window is opened on back too, so the
            // record's source belongs to the document shown.
            ASSERT_TRUE(w.ed->navigate(*named));
            EXPECT_TRUE(w.page_root("outputs").find_first("[name='formula2']").get_state(hl::STATE_FOCUS));
        }
        output& o = back.outs()[0][0];
        // Setting the type directly, without a page, shows that the formula was kept in the output
        // itself and not in the page's fields.
        o.set_type(O::discrete);
        EXPECT_FALSE(o.is_algo(1));
        EXPECT_EQ(o.fml(1).str(), off);
    }
}

// Selecting a regulator in a cyclogram stage sets the states of four controls from the mode, the
// cascade flag and the regulator's task; the text beside the target gives it in the channel's
// units.
TEST(korda53_2tt_stage_editor, the_regulator_mode_sets_function_target_box_and_text)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    // Regulator 1 measures a scaled input of −50..150; regulator 3 a cascade over 4; 5 on the cyclogram.
    // A scaled input of −50..150 for the regulators that measure it.
    dev.inps()[0][0].set_enabled(true);
    // The reference form of dynamic_cast throws if the first input is not a scaled one, which
    // stops the test at once. On this scale 25 percent is −50 + 0.25 · 200 = 0 and 50 percent is
    // 50.
    dynamic_cast<scaled_input&>(dev.inps()[0][0]).set_sc(::kit::scale(-50.f, 150.f));
    // Modes 0 and 1 show no text. Mode 3 is offered only for a cascade or a regulator on the
    // cyclogram, and the scaled rows put channel code 1 on the regulator or, for mode 3, on the
    // loop after it.
    const struct {
        unsigned reg;
        int mode;
        bool casc, cycle, scaled;
        const wchar_t* target;
        bool func, box, kp_offered;
        const wchar_t* text;
    } cases[] = {
        {2, 0, false, false, false, L"25", false, false, false, L""},
        {2, 1, false, false, false, L"25", false, true, false, L""},
        {2, 2, false, false, false, L"25", false, true, false, L"(25.00)"},
        {2, 2, false, false, true, L"25", false, true, false, L"(0.00)"},
        {4, 3, false, true, false, L"25", true, false, true, L"(25.00)"},
        {6, 3, true, false, false, L"50", false, true, true, L"(50.00)"},
        {6, 3, true, false, true, L"50", false, true, true, L"(50.00)"},
    };
    for (const auto& c : cases) {
        korda53_2tt d = dev;
        regulator& r = d.regs()[c.reg];
        r.set_enabled(true);
        r.set_casc(c.casc);
        r.set_task(c.cycle ? regulator_task_definition::cycle : regulator_task_definition::manual);
        // A cascade's target is in the units of the next loop's channel.
        if (c.scaled)
            d.regs()[c.reg + (c.mode == 3 ? 1 : 0)].set_chan(1);
        page_driver p(d, "cycle");
        p.select(0);
        // The list holds channel numbers plus one: regulator index 2 is channel 156, so its item
        // is 157. The channel is chosen before the mode because the choice of modes depends on it.
        p.choose("map_chan", channel::as_reg(c.reg).number() + 1);
        p.choose("map_mode", c.mode);
        // The box has to be ticked before a target is typed, so that the typed value counts as a
        // set target.
        p.click("map_set_target");
        p.type("map_target", c.target);
        const std::wstring at = L"reg " + std::to_wstring(c.reg) + L" mode " + std::to_wstring(c.mode);
        EXPECT_EQ(on(p.named("map_func")), c.func) << at;
        EXPECT_EQ(on(p.named("map_set_target")), c.box) << at;
        EXPECT_EQ(on(p.named("map_target")), c.box) << at;
        EXPECT_TRUE(on(p.named("map_mode"))) << at;
        EXPECT_EQ(!p.named("map_mode").find_first("option[value='3']").has_attribute("disabled"), c.kp_offered) << at;
        EXPECT_EQ(p.named("map_target_value").text(), c.text) << at;
    }
}

// Follows one parameter of a stage through three page drivers on the same document: written by the
// first, reached through a record by the second, and replaced by an input in the third.
TEST(korda53_2tt_stage_editor, a_parameter_reads_back_its_mode_and_target_and_an_input_drops_them)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    dev.regs()[2].set_enabled(true);
    page_driver p(dev, "cycle");
    p.select(0);
    p.choose("map_num", 6);
    p.choose("map_chan", channel::as_reg(2).number() + 1);
    p.choose("map_mode", 1);
    p.click("map_set_target");
    // Typed with a decimal comma, as the page takes it, and compared as 12.5, a value a float
    // holds exactly.
    p.type("map_target", L"12,5");
    p.w.show("general");
    const auto& m = dev.cycle()[0].maps()[6];
    EXPECT_EQ(m.chan(), unsigned(channel::as_reg(2).number() + 1));
    EXPECT_EQ(m.mode().value(), reg_mode_definition::hand);
    EXPECT_TRUE(m.has_target());
    EXPECT_FLOAT_EQ(float(m.target()), 12.5f);
    // A record on the seventh target leads there.
    page_driver n(dev, "cycle");
    // Cause 57 has to select the parameter at index 6 and focus its target: the fields show one
    // parameter at a time, so the focus alone would not be enough.
    ASSERT_TRUE(n.w.page_at("cycle").navigate(record(record::error, L"", &dev.cycle()[0], 57)));
    EXPECT_EQ(::kit::int_value(n.named("map_num"), -1), 6);
    EXPECT_TRUE(n.named("map_target").get_state(hl::STATE_FOCUS));
    // An input as the channel: the mode and the target are not kept.
    page_driver q(dev, "cycle");
    q.select(0);
    q.choose("map_num", 6);
    q.choose("map_chan", channel(dev.inps()[0][0]).number() + 1);
    EXPECT_FALSE(on(q.named("map_mode")));
    // Mode and target are cleared in the document by the commit, not just greyed out on the page,
    // so a later return to a regulator would not find the old values.
    q.w.show("general");
    EXPECT_EQ(dev.cycle()[0].maps()[6].mode().value(), reg_mode_definition::none);
    EXPECT_FALSE(dev.cycle()[0].maps()[6].has_target());
}

class logic_dialogs : public wintest::loop_test {};

TEST_F(logic_dialogs, the_formula_dialog_offers_three_kinds)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    std::vector<std::wstring> groups;
    std::map<int, std::vector<int>> lists;
    wintest::user u;
    // The steps are queued before edit() is called, because edit() returns only when the dialog
    // has closed.
    u.then([&](win::HWND top) {
        ASSERT_NE(top, nullptr);
        for (const hl::element& o : named(top, "chan_sel").find_all("option"))
            groups.push_back(o.text());
        // Each group replaces the contents of the channel list, so the values are read right after
        // the group is chosen and kept for checking after the dialog is gone.
        for (int g = 0; g < 3; ++g) {
            top->document()->user_value(named(top, "chan_sel"), hl::value(g));
            lists[g] = values(named(top, "chans"));
        }
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
    EXPECT_FALSE(d.edit());
    // Confirms that the queued steps really ran; without it, empty results could not be told from
    // steps that never happened.
    EXPECT_TRUE(u.done());
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"Входные каналы", L"Расчетные каналы", L"Дискретные выходы"}));
    ASSERT_FALSE(lists[1].empty());
    // An item packs the channel number times five plus a remainder for the condition: the first
    // calculated channel is 80 · 5 = 400.
    EXPECT_EQ(lists[1].front(), channel::as_calc(0).number() * 5);
    ASSERT_FALSE(lists[2].empty());
    for (const int item : lists[2]) {
        // Outputs come with the remainder 4 alone, so output 104 is the item 104 · 5 + 4 = 524,
        // and dividing by five gives the channel number back.
        EXPECT_EQ(item % 5, 4);
        EXPECT_TRUE(channel::codes().outputs.has(item / 5)) << item;
    }
}

TEST_F(logic_dialogs, a_press_in_a_bracket_changes_only_its_selection)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    out_formula f;
    const int first = channel(dev.outs()[0][0]).number(), second = channel(dev.outs()[0][1]).number();
    // Both brackets get the same two outputs, so a press that added or removed something in either
    // would show as a difference between the lists.
    for (unsigned b = 0; b < out_formula::BR_COUNT; ++b) {
        f[b][unsigned(first)] = PLAIN_BIT;
        f[b][unsigned(second)] = PLAIN_BIT;
    }
    std::vector<int> before[2], after[2];
    std::wstring current1, current2;
    bool remove_on = false;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        const hl::element br1 = named(top, "br1"), br2 = named(top, "br2");
        before[0] = values(br1);
        before[1] = values(br2);
        // Sync is on: a press is no add or remove in either bracket.
        v.mouse(br1.find_all("option").at(1), hl::MOUSE_DOWN);
        v.mouse(br1.find_all("option").at(1), hl::MOUSE_UP);
        after[0] = values(br1);
        after[1] = values(br2);
        if (const hl::element o = br1.find_first("option:current"))
            current1 = o.get_attribute("value");
        if (const hl::element o = br2.find_first("option:current"))
            current2 = o.get_attribute("value");
        // The press selects an item, and that selection is what must enable the remove button of
        // the first bracket.
        remove_on = !named(top, "del1").get_state(hl::STATE_DISABLED);
        v.click(named(top, "OK"));
    });
    out_formula_editor d(nullptr, dev, f, L"Выход W1.01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    // With the first two outputs at 104 and 105 the items are 524 and 529. The press was on the
    // second, so 529 becomes current in the first bracket while the other bracket has no current
    // item.
    const std::vector<int> both{first * 5 + 4, second * 5 + 4};
    EXPECT_EQ(before[0], both);
    EXPECT_EQ(after[0], both);
    EXPECT_EQ(after[1], both);
    EXPECT_EQ(current1, std::to_wstring(second * 5 + 4));
    EXPECT_EQ(current2, L"");
    EXPECT_TRUE(remove_on);
    // The formula comes back as it went in.
    EXPECT_TRUE(d.formula() == f);
}

TEST_F(logic_dialogs, the_algorithm_dialog_has_thirty_blocks)
{
    korda53_2tt dev = rich_config(::korda53_2tt::firmware::v1_08);
    out_algo a;
    // The algorithm is brought to its full number of blocks before the dialog gets it.
    a.resize(out_algo::blocks());
    std::vector<std::wstring> names, captions;
    std::vector<int> blocks;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
            names.push_back(r.text());
        for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
            captions.push_back(c.text());
        // Items hold the channel number plus one, so regulators end at 162. A cyclogram item would
        // be 163 and would pass this filter, so the count of 30 also shows that none is listed.
        for (const hl::element& o : top_root(top).find_all("#op_list > option"))
            if (const int v = o.get_attribute_int("value", -1); v > 162)
                blocks.push_back(v);
        top->document()->click(top_root(top).find_first("[name='CANCEL']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W1.01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), L"Алг 1");
    EXPECT_EQ(names[28], L"Алг 29");
    EXPECT_EQ(names.back(), L"Алг РЕЗ");
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Алгоблоки"}));
    ASSERT_EQ(blocks.size(), 30u);
    // The first block is channel 163 and the spare one, named last, is channel 192, which gives
    // the items 164 and 193.
    EXPECT_EQ(blocks.front(), 164);
    EXPECT_EQ(blocks.back(), 193);
}

} // namespace

} // namespace control_pages_test
} // namespace k53tt_test

namespace k53tt_test {
namespace control_pages_test {

namespace {

TEST(korda53_2tt_regulators_page, the_output_kind_left_keeps_its_settings)
{
    // The steps and expectations are a template shared with other modules; this test supplies its
    // own page driver and device type, so a change to the template affects each module that uses
    // it.
    kinds53_page::expect_the_output_kind_left_keeps_its_settings<page_driver, korda53_2tt>();
}

TEST(korda53_2tt_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, korda53_2tt>();
}

TEST(korda53_2tt_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, korda53_2tt>();
}

} // namespace

} // namespace control_pages_test
} // namespace k53tt_test
