/*
 * Presents the device's network settings as form fields and builds a new settings object from
 * them. show() spreads the settings over the controls, read() starts from the device's current
 * settings and overwrites what the controls hold, and store() hands the result to the device.
 * update_states() enables fields by firmware version, device profile, the two protocol choices and
 * the time synchronisation checkbox; it runs at the end of show() and again from on_event() when
 * one of those controls changes. The constructor must find the controls and fill their option
 * lists before any of this works.
 */
#include "family53/pages/network_editor.hpp"

#include "common/device.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/port_fields.hpp"
#include "editors/unit_page.hpp"
#include "family53/family_device.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

namespace {

constexpr int korbus = protocol_type_definition::korbus;
constexpr int modbus = protocol_type_definition::modbus;
// The table gets as many rows as link_list can hold, so a row's position serves directly as the
// link index in show() and read().
constexpr int link_rows = link_list::MAX_LINKS;

int byteorder_key(const protocol_byteorder_definition::entry& e)
{
    return int(e.value);
}

// The protocol type of a radio group; a value the table lacks gives its first entry.
protocol::params::type_t type_of(const hl::value& checked)
{
    // With no radio checked the number is -1. Looking it up in the table instead of casting it
    // keeps a number outside the table from becoming a protocol type.
    const int v = checked.is_int() ? checked.get(0) : -1;
    for (const auto& e : entries(protocol_type_definition::all()))
        if (int(e.value) == v)
            return protocol::params::type_t(e.value);
    return protocol::params::type_t(protocol_type_definition::all().first->value);
}

} // namespace

network_editor::network_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root), dev_(dev), fam_(family_of(dev))
{
    set_readonly(false);
    // Searched from the document root, since the tab lies outside this page's own panel. It may be
    // absent, so update_states() tests it before use.
    exts_tab_ = root.root().find_first("[panel='exts']");
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    net_type_ = field("net_type");
    net_number_ = field("net_number");
    net_mode_ = field("net_mode");
    net_baud_ = field("net_baud");
    net_parity_ = field("net_parity");
    net_stopbits_ = field("net_stopbits");
    net_byteorder_ = field("net_byteorder");
    ip_addr_ = field("ip_addr");
    ip_mask_ = field("ip_mask");
    ip_gate_ = field("ip_gate");
    mac_addr_ = field("mac_addr");
    sntp_fieldset_ = field("sntp_fieldset");
    // The time synchronisation controls are looked up through their containers, so the fieldset
    // and then the form must be found first.
    use_sntp_ = sntp_fieldset_.find_first("[name='use_sntp']");
    sntp_form_ = sntp_fieldset_.find_first("[name='sntp_form']");
    sntp_ip_ = sntp_form_.find_first("[name='sntp_ip']");
    time_zone_ = sntp_form_.find_first("[name='time_zone']");
    bus_type_ = field("bus_type");
    // The single Modbus button is kept apart from its group so that update_states() can disable it
    // on older firmware and leave the other choice usable.
    bus_modbus_ = bus_type_.find_first("[name='btype'][value='" + std::to_string(modbus) + "']");
    ack_net_devs_ = field("ack_net_devs");
    net_sync_ = field("net_sync");
    bus_baud_ = field("bus_baud");
    bus_parity_ = field("bus_parity");
    bus_stopbits_ = field("bus_stopbits");

    // The lists are filled before show() runs, because a value can be selected only among options
    // that exist.
    set_enum_options(network_mode_definition::all(), net_mode_);
    serial_fields{net_baud_, net_parity_, net_stopbits_}.fill();
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.fill();
    set_enum_options(protocol_byteorder_definition::normal(), net_byteorder_);
    fill_time_zones(time_zone_);
    for (const hl::element& e : {ip_addr_, ip_mask_, ip_gate_, sntp_ip_})
        set_ip_mask(e);
    init_mac_edit(mac_addr_);

    links_ = field("links");
    append_rows_impl(links_, {}, link_rows);
    for (const hl::element& row : links_.find_all("tr")) {
        // Rows without an address field, such as a heading, are skipped. They add nothing to
        // either vector, so link_ips_[i] and link_addrs_[i] belong to the same row.
        const hl::element ip = row.find_first("[name='ip']");
        if (!ip)
            continue;
        set_ip_mask(ip);
        attach_input_behavior(row.find_first("[name='addr']"));
        link_ips_.push_back(ip);
        link_addrs_.push_back(row.find_first("[name='addr']"));
        // The size is taken after the push, so the first link row is numbered 1.
        row.child(0).set_text(std::to_wstring(link_ips_.size()));
    }

    // These are the controls whose values update_states() reads to decide which other fields are
    // enabled.
    for (hl::element e : {net_type_, use_sntp_, bus_type_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {net_sync_, net_number_})
        attach_input_behavior(e);
    // Comes last because it walks link_ips_ and link_addrs_, which the loop above fills.
    set_titles();
}

network_editor::~network_editor()
{
    // The controls refer to this object as their handler until it is detached.
    for (hl::element e : {bus_type_, use_sntp_, net_type_})
        e.detach_event_handler(this);
}

const network_settings& network_editor::stored() const
{
    return fam_.net();
}

void network_editor::store(const network_settings& s)
{
    fam_.set_net(s);
}

bool network_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const network_settings*>(r.source()))
        return false;
    // The causes as the validation gives them; the time synchronisation only where the layout has it.
    const network_causes& c = fam_.profile().net_causes;
    // Cause numbers come from the device profile, so the table is built on each call. The first
    // entry with the record's cause wins.
    const std::pair<int, hl::element> fields[] = {
        {c.number, net_number_}, {c.tcp, ip_addr_},
        {c.mac, mac_addr_},      {c.mask, ip_mask_},
        {c.gate, ip_gate_},      {c.sntp, sntp_ip_},
        {c.zone, time_zone_},    {c.sync, fam_.profile().ack_and_sync ? net_sync_ : hl::element()}};
    for (const auto& [cause, field] : fields)
        if (cause == r.cause())
            return focus_field(field);
    return false;
}

void network_editor::show(const network_settings& s)
{
    const protocol::params& master = s.master();
    set_radio_value(net_type_, hl::value(checked_key<protocol_type_definition>(master.type().value())));
    set_control_value(net_number_, hl::value(int(master.addr())));
    serial_fields{net_baud_, net_parity_, net_stopbits_}.show(master);
    set_control_value(net_byteorder_, hl::value(checked_key<protocol_byteorder_definition>(
                                          entries(protocol_byteorder_definition::normal()), master.byteorder().value(),
                                          byteorder_key)));
    set_ip_value(ip_addr_, master.tcp_host());

    const protocol::params& bus = s.bus();
    // Firmware below this gate is shown with КОРБАС whatever type is stored, matching the Modbus
    // button that update_states() disables for it.
    const bool has_modbus_bus = fam_.ver().is_from(fam_.profile().gates.ext_modbus);
    set_radio_value(bus_type_,
                    hl::value(has_modbus_bus ? checked_key<protocol_type_definition>(bus.type().value()) : korbus));
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.show(bus);
    set_checked(ack_net_devs_, s.is_ack());
    set_control_value(net_sync_, hl::value(int(s.time_sync())));
    set_control_value(net_mode_, hl::value(int(s.mode().value())));

    for (std::size_t i = 0; i < link_ips_.size(); ++i) {
        set_ip_value(link_ips_[i], s.links()[unsigned(i)].ip());
        set_control_value(link_addrs_[i], hl::value(int(s.links()[unsigned(i)].addr())));
    }
    show_mac(mac_addr_, s.links().mac_addr());
    set_ip_value(ip_mask_, s.tcp_mask());
    set_ip_value(ip_gate_, s.tcp_gate());
    set_checked(use_sntp_, s.is_use_sntp());
    set_ip_value(sntp_ip_, s.sntp_ip());
    // The conversion back to int restores the sign: an offset of -3 is held as 4294967293 in a
    // 32-bit unsigned and comes out as -3.
    show_time_zone(time_zone_, int(s.time_zone()));
    // Must follow the assignments above: it reads the radio groups and the checkbox, and run
    // earlier it would enable fields for the previous settings.
    update_states();
}

network_settings network_editor::read() const
{
    // Starting from the device's settings keeps whatever this page does not write, including the
    // mode, acknowledgement and synchronisation period when the profile lacks them.
    network_settings s = fam_.net();
    // Edited as a copy and put back with set_master(), so parameters without a field here keep
    // their values. The bus parameters below go the same way.
    protocol::params master = s.master();
    master.set_type(type_of(get_radio_value(net_type_)));
    master.set_addr(static_cast<unsigned char>(field_int(net_number_)));
    serial_fields{net_baud_, net_parity_, net_stopbits_}.read(master);
    master.set_byteorder(enum_of_key<protocol_byteorder_definition>(net_byteorder_, byteorder_key));
    master.set_tcp_host(get_ip_value(ip_addr_));
    s.set_master(master);

    protocol::params bus = s.bus();
    bus.set_type(type_of(get_radio_value(bus_type_)));
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.read(bus);
    s.set_bus(bus);
    if (fam_.profile().network_mode)
        s.set_mode(tagged_enum<network_mode_definition>(
            network_mode_definition::value_type(std::max(0, field_int(net_mode_, 0)))));
    // The controls are read only where the profile has these settings; otherwise the values copied
    // at the start stay.
    if (fam_.profile().ack_and_sync) {
        s.set_ack(is_checked(ack_net_devs_));
        // Clamping comes before the conversion: -1 becomes 0, where a bare cast to unsigned would
        // give 4294967295. The mode above and the link addresses below are clamped for the same
        // reason.
        s.set_time_sync(unsigned(std::max(0, field_int(net_sync_))));
    }

    link_list links = s.links();
    for (std::size_t i = 0; i < link_ips_.size(); ++i) {
        links[unsigned(i)].set_ip(get_ip_value(link_ips_[i]));
        links[unsigned(i)].set_addr(unsigned(std::max(0, field_int(link_addrs_[i]))));
    }
    // The controller's MAC address is stored inside the link list, so it has to be set before the
    // list is handed back to the settings.
    links.set_mac_addr(read_mac(mac_addr_));
    s.set_links(links);
    s.set_tcp_mask(get_ip_value(ip_mask_));
    s.set_tcp_gate(get_ip_value(ip_gate_));
    s.set_use_sntp(is_checked(use_sntp_));
    s.set_sntp_ip(get_ip_value(sntp_ip_));
    // The zone is a signed hour offset held as unsigned.
    s.set_time_zone(unsigned(field_int(time_zone_)));
    return s;
}

bool network_editor::bus_is_modbus() const
{
    // Needs both the firmware gate and the checked button, so a Modbus choice has no effect on the
    // dependent fields when the firmware does not offer it.
    return fam_.ver().is_from(fam_.profile().gates.ext_modbus) && get_radio_value(bus_type_) == hl::value(modbus);
}

void network_editor::update_states()
{
    const firmware_version& v = fam_.ver();
    const bool sntp = fam_.is_sntp_supported();
    for (const hl::element& e : {ip_mask_, ip_gate_, sntp_fieldset_})
        enable(e, sntp);
    // The form lies inside the fieldset and needs two conditions. With support present but the box
    // cleared, the checkbox stays usable and just the form is disabled.
    enable(sntp_form_, sntp && is_checked(use_sntp_));
    enable(net_mode_, v.is_from(firmware_version::v1_4));
    // Taken from the control, not from the stored settings, so the fields follow a choice that has
    // not been saved yet.
    const bool master_korbus = get_radio_value(net_type_) == hl::value(korbus);
    for (const hl::element& e : {net_baud_, net_parity_, net_stopbits_})
        enable(e, !master_korbus);
    // Unlike the serial fields, the byte order stays enabled under КОРБАС once the firmware
    // reaches the TCP gate. Below that gate it needs another protocol.
    enable(net_byteorder_, !master_korbus || v.is_from(fam_.profile().gates.tcp));
    enable(ip_addr_, fam_.is_tcp_supported());
    enable(bus_modbus_, v.is_from(fam_.profile().gates.ext_modbus));
    // Splits the bus fields into two opposite sets: with Modbus the serial settings are enabled
    // and acknowledgement and synchronisation are disabled, and with КОРБАС the reverse.
    const bool bus_modbus = bus_is_modbus();
    for (const hl::element& e : {bus_baud_, bus_parity_, bus_stopbits_})
        enable(e, bus_modbus);
    enable(ack_net_devs_, !bus_modbus);
    enable(net_sync_, !bus_modbus);
    if (exts_tab_) {
        // The external channels are read over the bus only while it runs КОРБАС.
        set_element_state(exts_tab_, hl::STATE_DISABLED | hl::STATE_FOCUSABLE, bus_modbus);
    }
    // Without a device mode the IP devices are those of a Modbus bus, unless the controller polls them
    // on either bus.
    enable(links_, fam_.is_links_supported()
                       && (fam_.profile().network_mode || fam_.profile().pages.links_any_bus || bus_modbus));
    enable(mac_addr_, fam_.is_mac_supported());
}

bool network_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != hl::BUTTON_CLICK && cmd != hl::BUTTON_STATE_CHANGED)
        return false;
    // A radio group is the container of its buttons, so an event from any button inside it counts,
    // whereas the checkbox must itself be the target.
    if (he == net_type_ || he == bus_type_ || (he == use_sntp_ && target == use_sntp_))
        update_states();
    // Returned after an update too, so the event is not claimed and can go on to other handlers.
    return false;
}

// The helper of the same name is called with its namespace because this member hides it. Profiles
// without a network mode pass an empty element in the first entry, so the MAC field gets no hint
// there.
void network_editor::set_titles()
{
    ::kit::set_titles({
        {fam_.profile().network_mode ? mac_addr_ : hl::element(), L"Задает MAC-адрес контроллера."},
        {net_number_, L"Задает адрес устройства.\n\rОт 1 до 31"},
        {ip_addr_, L"Задает IP-адрес Контроллера.\n\rЧетыре целых числа от 0 до\n\r255, разделенных точкой"},
        {net_byteorder_,
         L"Задает порядок байт для значений\n\rтипа float при обмене с верхним\n\rуровнем по протоколу MODBUS"},
        {net_type_, L"Задает протокол обмена для разъема\n\rИНТЕРФ. Контроллера КОРБАС, MODBUS"},
        {net_mode_,
         L"Определяет, с каким устройством будет\n\rосуществляться связь через разъем ИНТЕРФ.:\n\rс компьютером или с "
         L"Мастер-контроллером серии\n\rКОРДА. Поле активно, если выбран протокол\n\r верхнего уровня КОРБАС. "
         L"Компьютер, Контроллер "},
        {net_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ИНТЕРФ. Поле активно, если выбран\n\rпротокол "
         L"верхнего уровня MODBUS\n\r"},
        {net_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ИНТЕРФ. Поле активно,\n\rесли выбран "
         L"протокол верхнего уровня MODBUS"},
        {net_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\r MODBUS через разъем ИНТЕРФ. Поле активно,\n\rесли выбран "
         L"протокол верхнего уровня MODBUS"},
        {bus_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ШИНА. Поле активно, если выбран\n\rпротокол "
         L"нижнего уровня MODBUS\n\r"},
        {bus_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле активно,\n\rесли выбран "
         L"протокол нижнего уровня MODBUS\n\r"},
        {bus_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле активно,\n\rесли выбран "
         L"протокол нижнего уровня MODBUS\n\r"},
        {ack_net_devs_,
         L"Дает возможность по протоколу КОРБАС через\n\rразъем ШИНА квитировать все подчиненные\n\rконтроллеры с "
         L"передней панели Контроллера.\n\rПоле активно, если выбран протокол нижнего\n\rуровня КОРБАС. Установлен, "
         L"снят"},
        {net_sync_,
         L"Задает периодичность синхронизации времени\n\rподчиненных контроллеров, производимых по\n\rпротоколу "
         L"КОРБАС через разъем ШИНА. Поле\n\rактивно, если выбран протокол нижнего уровня\n\rКОРБАС"},
    });
    // Only profiles with a network mode get this hint, as its text names the LAN connector along
    // with the bus.
    for (hl::element radio : bus_type_.find_all("[name='btype']"))
        if (fam_.profile().network_mode)
            radio.set_attribute("title", L"Задает протокол обмена для разъемов ШИНА, LAN контроллера.");
    // The link fields are repeated per row, so their hints are set in loops instead of in the
    // table above.
    for (hl::element e : link_ips_)
        e.set_attribute("title",
                        L"Определяют IP-адреса подчиненных\n\rконтроллеров. Четыре целых числа от\n\r0 до 255, "
                        L"разделенных точкой");
    for (hl::element e : link_addrs_)
        e.set_attribute("title", L"Определяют сетевые номера подчиненных\n\rконтроллеров. От 1 до 255");
}

} // namespace kit::family53
