/*
 * Runs the page on which the external channels are shown and edited one at a time. show_fields
 * fills the controls from a channel, read_item builds a channel back from them, and is_modified
 * compares that result with the model's item. update_states makes controls usable according to the
 * interface chosen and the bus protocol, so it runs after each fill and each change of interface.
 * The choice lists carry model values rather than labels: in the device number list, label 1
 * stands for value 0.
 */
#include "korda77l/ext_chans_editor.hpp"
#include "korda77l/kit_names.hpp"

#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/pages.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace korda77l {

namespace {

constexpr unsigned devnum_options = map.first_ip_device, korbus_devnums = map.korbus_devices;

bool same_fields(const ext_channel& a, const ext_channel& b)
{
    // The channel's own operator== takes two disabled channels as equal and would hide an edit to
    // their fields, so each field is compared here.
    return a.is_enabled() == b.is_enabled() && a.is_arch() == b.is_arch() && a.is_rs() == b.is_rs()
           && a.devnum() == b.devnum() && a.ip() == b.ip() && a.kor() == b.kor() && a.mod() == b.mod();
}

} // namespace

ext_chans_editor::ext_chans_editor(::device& dev, const hl::element& root) : signal_list_page(dev, root)
{
    const hl::element panel = root.find_first(".editor");
    // The search starts from the .editor element, so a control of the same name elsewhere on the
    // page is not picked up.
    enabled_ = panel.find_first("[name='enabled']");
    arch_ = panel.find_first("[name='arch']");
    auto field = [&root](const char* name) { return root.find_first("[name='" + std::string(name) + "']"); };
    itype_ = field("itype");
    ip_addr_ = field("ip_addr");
    devnum_ = field("devnum");
    bus_korbus_ = field("bus_korbus");
    kor_devpos_ = field("kor_devpos");
    kor_type_ = field("kor_type");
    bus_modbus_ = field("bus_modbus");
    mod_group_ = field("mod_group");
    mod_addr_ = field("mod_addr");
    group_scan_ = field("group_scan");

    hl::element numbers = options_of(devnum_);
    numbers.clear();
    for (unsigned n = 0; n < devnum_options; ++n)
        append_option(numbers, std::to_wstring(n + 1), int(n), false, false);
    set_enum_options(extern_chan_type_definition::all(), kor_type_);
    itype_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(kor_devpos_);
}

ext_chans_editor::~ext_chans_editor()
{
    // The constructor attached this object as the handler; without detaching it, a later event
    // could reach a destroyed page.
    itype_.detach_event_handler(this);
}

void ext_chans_editor::fill_ip_list()
{
    hl::element options = options_of(ip_addr_);
    options.clear();
    const link_list& links = host_.gen().links();
    // The values are those ip_ holds: the third link gets DEVNUM_IP + 2, and ext_channel takes
    // DEVNUM_IP off again to find the link's index.
    for (unsigned i = 0; i < links.size(); ++i)
        append_option(options, links[i].name(), int(ext_channel::DEVNUM_IP + i), false, false);
}

void ext_chans_editor::show_fields(const ext_channel& c)
{
    unit_.set_enabled(c.is_enabled());
    // Must precede the choice of the IP device below, as clearing the list would drop it.
    // Refilling at each showing also picks up links changed since.
    fill_ip_list();
    set_checked(arch_, c.is_arch());
    set_control_value(itype_, hl::value(c.is_rs() ? 1 : 0));
    set_kept_choice(devnum_, int(c.devnum()));
    set_kept_choice(ip_addr_, int(c.ip()));
    set_control_value(kor_devpos_, hl::value(int(c.kor().devpos())));
    set_control_value(kor_type_, hl::value(int(c.kor().type().value())));
    set_control_value(mod_group_, hl::value(int(c.mod().egt().value())));
    set_control_value(mod_addr_, hl::value(int(c.mod().addr())));
    set_checked(group_scan_, c.mod().group_scan_disabled());
    // Comes last because it reads the interface control set above.
    update_states();
}

ext_channel ext_chans_editor::read_item() const
{
    const int i = index_of(current_key());
    // With no current channel the fields start from the defaults of a new one.
    ext_channel c = i >= 0 ? item(unsigned(i)) : ext_channel();
    c.set_enabled(is_checked(enabled_));
    c.set_arch(is_checked(arch_));
    // An interface control with no choice reads as -1 and so counts as Ethernet.
    c.set_rs(int_value(itype_, -1) == 1);
    c.set_devnum(unsigned(get_int_value(devnum_)));
    c.set_ip(unsigned(get_int_value(ip_addr_)));
    // A number field left empty keeps the channel's value.
    c.kor().set_devpos(unsigned(int_value(kor_devpos_, int(c.kor().devpos()))));
    c.kor().set_type(read_enum<extern_chan_type_definition>(kor_type_));
    c.mod().set_egt(read_enum<extern_group_type_definition>(mod_group_));
    c.mod().set_addr(unsigned(int_value(mod_addr_, int(c.mod().addr()))));
    c.mod().set_group_scan_disabled(is_checked(group_scan_));
    return c;
}

bool ext_chans_editor::is_modified()
{
    const int i = index_of(current_key());
    // No current channel counts as unmodified, and testing i first keeps a negative index from
    // being cast to a huge unsigned one.
    return i >= 0 && !same_fields(read_item(), item(unsigned(i)));
}

void ext_chans_editor::update_states()
{
    const bool rs = int_value(itype_, -1) == 1;
    enable(ip_addr_, !rs);
    enable(devnum_, rs);
    const auto bus = host_.gen().bus().type().value();
    // A bus protocol that is neither КОРБАС nor Modbus leaves both blocks enabled.
    enable(bus_modbus_, bus != protocol_type_definition::korbus);
    enable(bus_korbus_, bus != protocol_type_definition::modbus);
    // Options n hold the addresses n + 1: past 31 none is a КОРБАС address.
    const hl::element numbers = options_of(devnum_);
    const bool all = bus != protocol_type_definition::korbus;
    // Child n is the option with value n, because the constructor appends them in order from 0.
    // Options below korbus_devnums are left alone, being usable under either protocol.
    for (unsigned n = korbus_devnums, count = numbers.children_count(); n < count; ++n) {
        hl::element option = numbers.child(n);
        // Skips an option already in the wanted state: with all false, a disabled option is passed
        // over and an enabled one goes on to be disabled.
        if (all == !option.get_state(hl::STATE_DISABLED))
            continue;
        if (all) {
            option.remove_attribute("disabled");
            option.set_state(0, hl::STATE_DISABLED);
        } else {
            option.set_attribute("disabled", L"");
            option.set_state(hl::STATE_DISABLED, 0);
        }
    }
}

hl::element ext_chans_editor::record_field(const record& r)
{
    // The causes are the numbers ext_channel::do_validate gives its checks; 0, the channel's
    // position in the device, falls to the default.
    switch (r.cause()) {
    case 3: return ip_addr_;
    case 4: return devnum_;
    case 5: return mod_addr_;
    default: return kor_devpos_;
    }
}

bool ext_chans_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && he == itype_) {
        update_states();
        return true;
    }
    // Events other than a change of interface must still reach the base page, which handles them
    // for the list.
    return signal_list_page::on_event(he, target, cmd, reason);
}

} // namespace korda77l
