#include "family53/pages/editor_pages.hpp"

#include "editors/tab_pages.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/calcs_editor.hpp"
#include "family53/pages/cyclogram_editor.hpp"
#include "family53/pages/extern_chans_editor.hpp"
#include "family53/pages/general_editor.hpp"
#include "family53/pages/inputs_editor.hpp"
#include "family53/pages/msch_editor.hpp"
#include "family53/pages/outputs_editor.hpp"
#include "family53/pages/regulators_editor.hpp"
#include "family53/pages/timers_editor.hpp"
#include "family53/pages/trends_editor.hpp"
#include "platform/sys/utf8.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/input_behavior.hpp"
#include "family53/pages/params_editor.hpp"
#include "family53/pages/net_params_editor.hpp"
#include "family53/pages/network_editor.hpp"
#include "family53/pages/ifaces_editor.hpp"

#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <string>

// One include and one line in the table below for each page.

namespace kit::family53 {

namespace {

// Pages that see the device only through its family side.
template <class Page>
std::unique_ptr<editor> make_family_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<Page>(family_of(dev), root);
}

// The page editor of each tab that has one, by the tab's root name.
const std::map<std::string_view, page_maker> page_makers = {
    {"params", make_page<params_editor>},
    {"inputs", make_family_page<inputs_editor>},
    {"calcs", make_page<calcs_editor>},
    {"outputs", make_page<outputs_editor>},
    {"exts", make_family_page<extern_chans_editor>},
    {"cycle", make_family_page<cyclogram_editor>},
    {"general", make_page<general_editor>},
    {"net", make_page<net_params_editor>},
    {"network", make_page<network_editor>},
    {"iface", make_page<ifaces_editor>},
    {"msch", make_family_page<msch_editor>},
    {"regs", make_family_page<regulators_editor>},
    {"trends", make_family_page<trends_editor>},
    {"timers", make_family_page<timers_editor>},
};

// Takes the tabs the profile has not out of the strip, with their pages, so that a tab's index in
// the strip stays the index of its page editor.
void drop_other_tabs(std::span<std::string_view const> tabs, const htmlayout::element& root)
{
    const htmlayout::element box = root.find_first(".tabs");
    for (htmlayout::element header : box.find_all(".strip > [panel]")) {
        const std::string name = platform::sys::wide_to_utf8(header.get_attribute("panel"));
        if (std::find(tabs.begin(), tabs.end(), name) != tabs.end())
            continue;
        if (htmlayout::element page = box.find_first(".tabs > div[name='" + name + "']"))
            page.destroy();
        header.destroy();
    }
}

// Takes out the line of each field whose setting the profile's units do not keep: the inputs' LED,
// the scaled inputs' statistics kind, the outputs' memory lock, the regulators' network loop and
// the network's device mode, acknowledgement and time synchronisation.
void drop_absent_fields(const family_profile& p, const htmlayout::element& root)
{
    const bool memblock = p.has_out_type(2);
    for (const auto& [name, kept] : {std::pair{"led", p.input_leds},
                                     {"stat", p.scaled_stat},
                                     {"is_memblock", memblock},
                                     {"net_num", p.has_ext_chans()},
                                     {"net_mode", p.network_mode},
                                     {"ack_net_devs", p.ack_and_sync},
                                     {"net_sync", p.ack_and_sync},
                                     {"reg_setup", p.reg_setup},
                                     {"task_start", !p.calc_time_codes},
                                     {"task_stop", !p.calc_time_codes},
                                     {"task_loop", !p.calc_time_codes}}) {
        if (kept)
            continue;
        for (htmlayout::element field : root.find_all(std::string(".tabs [name='") + name + "']")) {
            htmlayout::element line = field.parent();
            if (line && line.get_attribute("class").find(L"line") != std::wstring::npos) {
                line.destroy();
                continue;
            }
            // A field of a form grid goes with its caption.
            if (htmlayout::element caption = field.prev_sibling(); caption && caption.get_element_type() == "label")
                caption.destroy();
            field.destroy();
        }
    }
}

// The inputs page without the kinds of input the layout has not: pulse inputs, voltage inputs and
// inputs read over Modbus.
void drop_absent_inputs(const family_profile& p, const htmlayout::element& root)
{
    const htmlayout::element page = root.find_first(".tabs > div[name='inputs']");
    auto drop = [&page](const char* selector) {
        if (htmlayout::element e = page.find_first(selector))
            e.destroy();
    };
    if (!p.pulse_board) {
        drop("[name='type'] option[value='5']");
        drop("div[name='pulse']");
    }
    if (!p.voltage_inputs)
        drop("[name='type'] option[value='7']");
    if (p.gates.ext_modbus == never_version)
        drop("div[name='modbus']");
}

// The notice that the external channels, network parameters and display groups pages show in
// place of their editor for a box or slave controller, before each page's report view.
void add_box_notices(const htmlayout::element& root)
{
    for (const char* name : {"exts", "net", "iface"}) {
        htmlayout::element page = root.find_first(std::string(".tabs > div[name='") + name + "']");
        htmlayout::element view = page.find_first(".view");
        if (!view)
            continue;
        htmlayout::element notice = htmlayout::element::create(
            "span", L"Недоступно для подчиненных контроллеров и контроллеров шкафного исполнения");
        notice.set_attribute("name", L"only_box");
        notice.set_attribute("class", L"notice");
        notice.set_style_attribute("display", L"none");
        view.parent().insert(notice, view.index());
    }
}

// A layout whose outputs are signals alone shows no switch-off slot.
void hide_absent_slots(const family_profile& p, const htmlayout::element& root)
{
    if (!p.pages.signal_outputs_only)
        return;
    if (htmlayout::element e = root.find_first(".tabs > div[name='outputs'] [name='off_fml']"))
        e.set_style_attribute("display", L"none");
}

} // namespace

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root)
{
    drop_other_tabs(family_of(dev).profile().editor_tabs, root);
    drop_absent_fields(family_of(dev).profile(), root);
    drop_absent_inputs(family_of(dev).profile(), root);
    hide_absent_slots(family_of(dev).profile(), root);
    if (family_of(dev).profile().pages.box_pages)
        add_box_notices(root);
    // A number field is marked also for a text its digits cannot hold.
    module_input_behavior().range_only_marking = false;
    std::vector<std::unique_ptr<editor>> pages =
        make_tab_pages(family_of(dev).profile().editor_tabs, page_makers, dev, root);
    // The module's tooltips over those the pages set.
    set_module_titles(family_of(dev).profile().pages, root);
    return pages;
}

namespace {

bool is_within(htmlayout::element e, const htmlayout::element& within)
{
    for (; e; e = e.parent())
        if (e == within)
            return true;
    return false;
}

} // namespace

void set_module_titles(const page_profile& p, const htmlayout::element& root, const htmlayout::element& within)
{
    if (!p.titles)
        return;
    for (const page_title& t : p.titles()) {
        const std::vector<htmlayout::element> found = root.find_all(std::string(".tabs > ") + t.selector);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if ((t.index >= 0 && i != std::size_t(t.index)) || (within && !is_within(found[i], within)))
                continue;
            htmlayout::element e = found[i];
            if (t.text)
                e.set_attribute("title", t.text);
            else
                e.remove_attribute("title");
        }
    }
}

} // namespace kit::family53
