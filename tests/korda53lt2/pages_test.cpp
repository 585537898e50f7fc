// The КОРДА-53.ЛТ and КОРДА-53.2ЛТ pages by firmware version: the ten tabs, the fields the general,
// network, modification and input pages enable, the boards the modification page offers, the output
// list by the boards in use, the external channels' device numbers and the Modbus panel.
#include "common/text.hpp"
#include "family53/calc_formula.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/input_modules.hpp"
#include "family53/msch_list.hpp"
#include "family53/network.hpp"
#include "family53/out_formula.hpp"
#include "kit/kinds53_page.hpp"
#include "page_fixture.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lt_test {
namespace pages_test {

namespace {

using in = input_module_definition;
using out = output_module_definition;
using texts = std::vector<std::wstring>;
using ints = std::vector<int>;

// A device of version v whose lower bus speaks the protocol given.
device_t with_bus(fv v, protocol_type_definition::value_type type)
{
    device_t d = of_version(v);
    network_settings n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(type);
    n.set_bus(bus);
    d.set_net(n);
    return d;
}

// The versions that matter to the gates: each gate and the newest.
std::vector<fv> gate_versions()
{
    std::vector<fv> v{gates.first, gates.bus, gates.tcp,        gates.links, gates.trend_elements,
                      gates.wide,  gates.mac, gates.long_block, gates.newest};
    v.erase(std::unique(v.begin(), v.end(), [](fv a, fv b) { return a == b; }), v.end());
    return v;
}

TEST(lt_editor, ten_tabs_opening_on_the_modification)
{
    device_t d;
    editor_window w(d);
    texts captions;
    std::vector<std::string> panels;
    for (const hl::element& t : w.root().find_all(".tabs > .strip > [panel]")) {
        captions.push_back(t.text());
        panels.push_back(utf16_to_utf8(t.get_attribute("panel")));
    }
    EXPECT_EQ(captions, (texts{L"Модификация", L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы", L"Тренды",
                               L"Интерфейсные группы", L"Мнемосхемы", L"Настройки связи", L"Общие"}));
    EXPECT_EQ(panels, (std::vector<std::string>{"params", "inputs", "calcs", "outputs", "exts", "trends", "iface",
                                                "msch", "network", "general"}));
    EXPECT_TRUE(w.tab("params").get_state(hl::STATE_CURRENT) || w.tab("params").has_attribute("selected"));
    for (const char* gone : {"regs", "timers", "cycle", "net"})
        EXPECT_FALSE(w.page_root(gone)) << gone;
    // The modification page is filled from the device.
    EXPECT_EQ(w.page_root("params").find_first("#mod_str").text(), d.mod().str());
}

// The scheme switches need the double-scheme gate, the alarm doubling channels the long block.
TEST(lt_general_page, the_firmware_enables_its_fields)
{
    const names gated = {"real_measure", "double_msch", "ack_chan", "sound_chan"};
    for (const fv v : gate_versions()) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        page_driver p(d, "general");
        names off;
        if (!v.is_from(gates.tcp))
            off = {"real_measure", "double_msch"};
        if (!v.is_from(gates.long_block))
            off.insert(off.end(), {"ack_chan", "sound_chan"});
        EXPECT_EQ(disabled_of(p, gated), off);
        for (const char* gone : {"reg_setup", "buttons", "mode", "blocks", "blocks_confirm"})
            EXPECT_FALSE(p.named(gone)) << gone;
    }
}

// The own address from the TCP gate, the links from theirs, the MAC address from its gate; mask,
// gateway and SNTP with the long block; the lower bus's MODBUS from the lower-bus gate.
TEST(lt_network_page, the_firmware_enables_its_fields)
{
    const names gated = {"ip_addr", "ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links"};
    for (const fv v : gate_versions()) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        page_driver p(d, "network");
        names off;
        if (!v.is_from(gates.tcp))
            off.push_back("ip_addr");
        if (!v.is_from(gates.long_block))
            off.insert(off.end(), {"ip_mask", "ip_gate", "sntp_fieldset"});
        if (!v.is_from(gates.mac))
            off.push_back("mac_addr");
        if (!v.is_from(gates.links))
            off.push_back("links");
        EXPECT_EQ(disabled_of(p, gated), off);
        EXPECT_EQ(page_driver::disabled(p.find("[name='btype'][value='2']")), !v.is_from(gates.bus));
        EXPECT_FALSE(p.named("net_mode"));
        EXPECT_EQ(p.named("links").find_all("input[name='ip']").size()
                      + p.named("links").find_all("widget[name='ip']").size(),
                  8u);
    }
}

// Choosing MODBUS for the lower bus takes the КОРБАС fields away and gives the bus's line settings.
TEST(lt_network_page, the_lower_bus_protocol_switches_its_fields)
{
    device_t d = of_version(gates.newest);
    page_driver p(d, "network");
    const names fields = {"ack_net_devs", "net_sync", "bus_baud", "bus_parity", "bus_stopbits"};
    EXPECT_EQ(disabled_of(p, fields), (names{"bus_baud", "bus_parity", "bus_stopbits"}));
    p.click(p.find("[name='btype'][value='2']"));
    EXPECT_EQ(disabled_of(p, fields), (names{"ack_net_devs", "net_sync"}));
    p.w.page_at("network").commit();
    EXPECT_EQ(int(d.net().bus().type()), 2);
}

// The general block holds the byte order whatever protocol the upper port runs: choosing it on the
// page is an edit the window counts, on КОРБАС as on MODBUS, and the commit keeps it.
TEST(lt_network_page, choosing_the_byte_order_is_an_edit_on_either_protocol)
{
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        device_t d = of_version(gates.newest);
        page_driver p(d, "network");
        p.click(p.find("[name='ntype'][value='" + std::to_string(type) + "']"));
        p.w.page_at("network").commit();
        ASSERT_FALSE(page_driver::disabled(p.named("net_byteorder")));
        const int other = d.net().master().byteorder().value() == 0 ? 1 : 0;
        p.choose("net_byteorder", other);
        EXPECT_TRUE(p.w.ed->is_modified());
        p.w.page_at("network").commit();
        EXPECT_EQ(int(d.net().master().byteorder().value()), other);
        EXPECT_FALSE(p.w.ed->is_modified());
    }
}

// The modification page offers the module's versions, value the major digit and the minor letter.
TEST(lt_params_page, the_versions_offered)
{
    device_t d;
    page_driver p(d, "params");
    const bool lt2 = std::wstring(module_class) == L"korda53lt2";
    const texts shown = lt2 ? texts{L"3.00", L"3.01", L"3.02", L"3.03", L"3.04", L"4.04"}
                            : texts{L"1.00", L"1.01", L"1.02", L"1.03", L"1.04", L"1.05", L"1.06", L"1.07", L"2.07"};
    const texts values = lt2 ? texts{L"3A", L"3B", L"3C", L"3D", L"3E", L"4E"}
                             : texts{L"0A", L"0B", L"0C", L"0D", L"0E", L"0F", L"0G", L"0H", L"2H"};
    EXPECT_EQ(texts_of(p.find("#ver_po")), shown);
    texts got;
    for (const hl::element& o : p.find("#ver_po").find_all("option"))
        got.push_back(o.get_attribute("value"));
    EXPECT_EQ(got, values);
    EXPECT_EQ(p.root().find_all("[name='inps'] widget[type='select-dropdown']").size(), 3u);
    EXPECT_EQ(p.root().find_all("[name='outs'] widget[type='select-dropdown']").size(), 3u);
    EXPECT_EQ(p.root().find_all("[name='ext_k83'] widget[type='select-dropdown']").size(), 5u);
    for (const char* gone : {"ext_k84", "ext_etu", "mount"})
        EXPECT_FALSE(p.named(gone)) << gone;
}

struct page_selects {
    std::vector<hl::element> inps, outs, exts;
    explicit page_selects(const page_driver& p)
        : inps(p.find("[name='inps']").find_all("widget[type='select-dropdown']")),
          outs(p.find("[name='outs']").find_all("widget[type='select-dropdown']")),
          exts(p.find("[name='ext_k83']").find_all("widget[type='select-dropdown']"))
    {}
};

// The own output slots offer the boards of the version chosen on the page: below the wide-outputs
// gate the second and third slots keep only the five relays and the current outputs; a version
// change takes a board the version lacks away.
TEST(lt_params_page, output_boards_by_the_version_chosen)
{
    const ints old_first = {out::none, out::relay5};
    const ints new_first = {out::none, out::relay5, out::relay2_triac8, out::relay10, out::transistor10};
    const ints old_second = {out::none, out::relay5, out::t9b};
    const ints new_second = {out::none, out::relay5, out::relay2_triac8, out::relay10, out::t9b, out::transistor10};
    const ints old_third = {out::none, out::current8};
    const ints new_third = {out::none, out::relay5, out::relay2_triac8, out::relay10, out::current8, out::transistor10};
    for (const fv v : gate_versions()) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(gates.newest);
        page_driver p(d, "params");
        const page_selects s(p);
        ASSERT_EQ(s.outs.size(), 3u);
        p.choose(s.outs[0], out::relay10);
        p.choose(s.outs[2], out::relay5);
        p.view().user_value(p.find("#ver_po"), hl::value(std::wstring{wchar_t(L'0' + v.major), wchar_t(v.minor)}));
        const bool old = !v.is_from(gates.wide);
        auto sorted = [](ints x) {
            std::sort(x.begin(), x.end());
            return x;
        };
        EXPECT_EQ(sorted(values_of(s.outs[0])), old ? old_first : new_first);
        EXPECT_EQ(sorted(values_of(s.outs[1])), old ? old_second : new_second);
        EXPECT_EQ(sorted(values_of(s.outs[2])), old ? old_third : new_third);
        EXPECT_EQ(::kit::control_value(s.outs[0]).get(-1), old ? int(out::none) : int(out::relay10));
        EXPECT_EQ(::kit::control_value(s.outs[2]).get(-1), old ? int(out::none) : int(out::relay5));
        p.w.page_at("params").commit();
        EXPECT_TRUE(d.mod().ver() == of(v));
        EXPECT_EQ(int(d.mod().int_outs(1)), old ? int(out::none) : int(out::relay10));
    }
}

// Board "9б" in the second output slot takes the place of the second input board.
TEST(lt_params_page, the_second_input_board_excludes_9b)
{
    device_t d = of_version(gates.newest);
    modif m = d.mod();
    m.set_int_inps(1, in::none);
    d.set_mod(m);
    page_driver p(d, "params");
    const page_selects s(p);
    p.choose(s.outs[1], out::t9b);
    EXPECT_EQ(::kit::control_value(s.outs[1]).get(-1), int(out::t9b));
    p.choose(s.inps[1], in::dd16);
    EXPECT_EQ(::kit::control_value(s.outs[1]).get(-1), int(out::none));
    EXPECT_TRUE(page_driver::disabled(s.outs[1].find_first("option[value='5']")));
    p.choose(s.inps[1], in::none);
    EXPECT_FALSE(page_driver::disabled(s.outs[1].find_first("option[value='5']")));
}

// The input slots offer no contact board 99; the pulse board from the lower-bus gate of the
// modification page's version.
TEST(lt_params_page, input_boards_by_the_version_chosen)
{
    for (const fv v : gate_versions()) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        page_driver p(d, "params");
        const page_selects s(p);
        for (const hl::element& sel : s.inps) {
            EXPECT_FALSE(sel.find_first("option[value='99']"));
            EXPECT_EQ(bool(sel.find_first("option[value='21']")), v.is_from(gates.bus));
        }
    }
}

// A MODBUS lower bus polls no external modules of its own, from the lower-bus gate.
TEST(lt_params_page, a_modbus_bus_disables_the_external_modules)
{
    for (const auto& [v, type, off] : {std::tuple{gates.newest, protocol_type_definition::modbus, true},
                                       std::tuple{gates.bus, protocol_type_definition::modbus, true},
                                       std::tuple{gates.newest, protocol_type_definition::korbus, false}}) {
        SCOPED_TRACE(vs(v) + (off ? " modbus" : " korbus"));
        device_t d = with_bus(v, type);
        modif m = d.mod();
        m.set_ext_modbus(type == protocol_type_definition::modbus);
        d.set_mod(m);
        page_driver p(d, "params");
        const page_selects s(p);
        ASSERT_EQ(s.exts.size(), 5u);
        for (const hl::element& e : s.exts)
            EXPECT_EQ(page_driver::disabled(e), off);
    }
}

// The list of outputs: a group per board in use, values from 164, 169, 179 and 189; the analog
// outputs 199-206 with their board only.
TEST(lt_outputs_page, the_list_follows_the_boards_in_use)
{
    for (const auto& [v, aouts] : {std::pair{gates.trend_elements, false}, std::pair{gates.trend_elements, true},
                                   std::pair{gates.wide, true}, std::pair{gates.newest, false}}) {
        SCOPED_TRACE(vs(v) + (aouts ? " with analog outputs" : ""));
        device_t d = of_version(v);
        if (aouts) {
            modif m = d.mod();
            m.set_int_outs(3, out::current8);
            d.set_mod(m);
        }
        page_driver p(d, "outputs");
        const hl::element nav = p.find(".nav");
        std::vector<ints> groups;
        for (unsigned k = 0; k < nav.children_count(); ++k) {
            const hl::element g = nav.child(k);
            ints values;
            for (const hl::element& o : g.find_all("option"))
                values.push_back(std::stoi(o.get_attribute("value")));
            if (!values.empty())
                groups.push_back(values);
        }
        const bool old = !v.is_from(gates.wide);
        std::vector<int> firsts, sizes;
        for (const ints& g : groups) {
            firsts.push_back(g.front());
            sizes.push_back(int(g.size()));
        }
        ints want_firsts = old ? ints{164, 169, 179} : ints{164, 169, 179, 189};
        ints want_sizes = old ? ints{5, 5, 5} : ints{5, 10, 10, 10};
        if (aouts) {
            want_firsts.push_back(199);
            want_sizes.push_back(8);
        }
        EXPECT_EQ(firsts, want_firsts);
        EXPECT_EQ(sizes, want_sizes);
        // One kind of output, one formula slot.
        EXPECT_FALSE(p.named("is_memblock"));
        EXPECT_FALSE(page_driver::shown(p.named("off_fml")));
        p.select(164);
        EXPECT_EQ(texts_of(p.named("type")), texts{L"Сигнальный"});
    }
}

// A stored group number 0 shows as group 1; the formula slot reaches the model when applied.
TEST(lt_outputs_page, an_output_edited_and_applied)
{
    device_t d = of_version(gates.newest);
    const int first = channel::as_out(0, 0).number();
    page_driver p(d, "outputs");
    p.select(first);
    EXPECT_EQ(p.text("alarm_num"), L"1");
    // Input 01.01 above its set point H or the first calculated channel below L, and input 01.02
    // above HH.
    out_formula f;
    f[0][unsigned(channel::as_inp(0, 0).number())] = 1u << limit_definition::H;
    f[0][unsigned(channel::as_calc(0).number())] = 1u << limit_definition::L;
    f[1][unsigned(channel::as_inp(0, 1).number())] = 1u << limit_definition::HH;
    p.click("enabled");
    p.type("pos", L"P-12");
    p.type("formula1", f.str());
    EXPECT_EQ(p.named("fstate1").text(), L"");
    p.select(first + 1);
    const output& o = d.outs()[0][0];
    EXPECT_TRUE(o.is_enabled());
    EXPECT_EQ(o.posit(), L"P-12");
    EXPECT_EQ(o.fml(0).str(), f.str());
    // What the page applied is written to a controller and verified there.
    for (unsigned i = 0; i < d.calcs().size(); ++i)
        d.calcs()[i].set_enabled(false);
    memory_controller ctl;
    write_into(d, ctl);
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
    // A text that does not parse is marked and kept from the model.
    p.select(first + 1);
    p.type("formula1", L"(Вход 99.99");
    EXPECT_EQ(p.named("fstate1").text(), L"ошибка");
}

// The external channels' device numbers: 1-7 and 22-30, and the links from the links gate.
TEST(lt_exts_page, device_numbers_by_the_links_gate)
{
    for (const fv v : gate_versions()) {
        SCOPED_TRACE(vs(v));
        device_t d = of_version(v);
        page_driver p(d, "exts");
        p.select(0);
        ints want = {1, 2, 3, 4, 5, 6, 7, 22, 23, 24, 25, 26, 27, 28, 29, 30};
        if (v.is_from(gates.links))
            for (int i = 0; i < 8; ++i)
                want.push_back(256 + i);
        EXPECT_EQ(values_of(p.named("devnum")), want);
    }
}

// The list holds the layout's 24 channels; one is marked in use once it has a device number.
TEST(lt_exts_page, a_device_number_marks_the_channel)
{
    device_t d = of_version(gates.newest);
    page_driver p(d, "exts");
    ASSERT_EQ(p.find(".nav").children_count(), 24u);
    EXPECT_FALSE(p.option(3).has_attribute("active"));
    p.select(3);
    p.click("enabled");
    p.choose("devnum", 5);
    p.select(4);
    EXPECT_EQ(d.exts()[3].devnum(), 5u);
    EXPECT_TRUE(p.option(3).has_attribute("active"));
}

// The memory line of the formula: the share of the 159 bytes the controller gives a formula that the
// model's program of the text takes, in tenths of a percent rounded up, red once it no longer fits.
std::size_t program_size(const std::wstring& text, const device_t& d)
{
    const calc_formula f(text);
    unsigned symbols = 0;
    f.status(d.mod().ver(), symbols, d.mod().box());
    std::size_t used = symbols;
    try {
        used = std::max(used, f.pack(d.mod().ver()).size());
    } catch (const std::exception&) {}
    return used;
}

std::wstring memory_text(std::size_t used)
{
    const std::size_t tenths = (used * 1000 + 158) / 159;
    return L"Использовано памяти формулы: " + std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L"%";
}

// A sum of channel terms whose program takes exactly `size` bytes, or an empty text when none does.
std::wstring formula_of_size(std::size_t size, const device_t& d)
{
    for (int ones = 0; ones < 4; ++ones) {
        std::wstring text = L"P2";
        for (int i = 0; i < ones; ++i)
            text += L"+1";
        while (program_size(text, d) < size)
            text += L"+P2";
        if (program_size(text, d) == size)
            return text;
    }
    return L"";
}

TEST(lt_calcs_page, the_memory_line_of_the_formula)
{
    device_t d = rich_config(gates.newest);
    const std::wstring own = d.calcs()[0].formula().text();
    page_driver p(d, "calcs");
    p.select(0);
    const hl::element line = p.named("memory_state");
    ASSERT_TRUE(line);
    // The channel's own formula, as the page opens on it.
    EXPECT_EQ(line.text(), memory_text(program_size(own, d)));
    EXPECT_EQ(line.get_style_attribute("color"), L"");

    // Channel terms take ten bytes and constants six: 159 fits, six bytes more do not.
    const std::wstring full = formula_of_size(159, d), over = full + L"+1";
    ASSERT_FALSE(full.empty());
    ASSERT_EQ(program_size(over, d), 165u);
    struct memory_case {
        std::wstring formula, shown;
        bool red;
    };
    for (const memory_case& c : {
             memory_case{L"", L"Использовано памяти формулы: 0.0%", false},
             memory_case{own, memory_text(program_size(own, d)), false},
             memory_case{L"P2*P3+(P4-1)/2", memory_text(program_size(L"P2*P3+(P4-1)/2", d)), false},
             memory_case{full, L"Использовано памяти формулы: 100.0%", false},
             memory_case{over, L"Использовано памяти формулы: 103.8%", true},
             memory_case{full + L"+P2", L"Использовано памяти формулы: 106.3%", true},
         }) {
        p.type("formula", c.formula);
        EXPECT_EQ(line.text(), c.shown) << platform::sys::wide_to_utf8(c.formula);
        EXPECT_EQ(line.get_style_attribute("color"), c.red ? L"red" : L"") << platform::sys::wide_to_utf8(c.formula);
    }
    // Back under the limit, the line loses its colour.
    p.type("formula", own);
    EXPECT_EQ(line.get_style_attribute("color"), L"");
}

} // namespace

} // namespace pages_test
} // namespace lt_test

namespace lt_test {
namespace pages_test {

namespace {

TEST(lt_calcs_page, a_kind_switched_back_keeps_what_was_typed)
{
    kinds53_page::expect_a_kind_switched_back_keeps_what_was_typed<page_driver, device_t>();
}

TEST(lt_calcs_page, a_kind_set_back_after_the_page_was_left_gives_back_what_it_held)
{
    kinds53_page::expect_a_kind_set_back_after_the_page_was_left_gives_back_what_it_held<page_driver, device_t>();
}

} // namespace

} // namespace pages_test
} // namespace lt_test
