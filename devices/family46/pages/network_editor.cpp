/*
 * Moves the controller's network settings between a device and the form, and enables the fields
 * that suit the chosen protocols. All access to the device goes through a network_host: the
 * constructor that takes a family_device wraps it in the family_host below, the other accepts a
 * ready host. show fills the form from a settings object and ends by working out the field states;
 * read starts from the host's settings and lays the fields over them. Clicks on the listened
 * elements arrive in on_event, which recomputes the states and can change the device's
 * modification at once, ahead of any store.
 */
#include "family46/pages/network_editor.hpp"

#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/port_fields.hpp"
#include "editors/unit_page.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/messages.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

namespace {

namespace win = platform::win;

// An int, because it is compared both with a protocol type converted to int and, wrapped in
// hl::value, with the value of a radio group.
constexpr int modbus = protocol_type_definition::modbus;

// The bus byte order is one the page's list offers.
bool listed_byte_order(const protocol::params& bus)
{
    // Searched in the same entries that fill the page's list, so the answer follows the list if
    // its entries change.
    for (const auto& e : entries(protocol_byteorder_definition::normal()))
        if (e.value == bus.byteorder().value())
            return true;
    return false;
}

// New default parameters of a connector with the type checked among radios and the serial
// settings of the fields; the address is the network number of the chosen protocol.
protocol::params read_serial(const serial_fields& f, const hl::value& type, int korbus_number, int modbus_number)
{
    // Begins with default parameters and not the stored ones: whatever neither the type, the
    // address nor the serial fields set comes out at its default, and the caller has to put back
    // what must survive.
    protocol::params p;
    // A value that is not an integer leaves the default type, and the address below then follows
    // that default.
    if (type.is_int())
        p.set_type(protocol::params::type_t(type.get(0)));
    // Has to come after set_type, since the address is picked by the type p holds by now. With
    // КОРБАС number 5 and MODBUS number 17, a MODBUS connector gets 17 and a connector of another
    // type gets 5.
    p.set_addr(static_cast<unsigned char>(int(p.type().value()) == modbus ? modbus_number : korbus_number));
    f.read(p);
    return p;
}

// Adapts family_device to what the page asks. It holds only a reference, so the device must
// outlive the editor that owns the host. keeps_unlisted_byte_order stays at the base's false, so
// with this host show passes every bus byte order through checked_key.
class family_host : public network_host {
public:
    explicit family_host(family_device& dev) : dev_(dev) {}

    const ::device& device() const override { return dev_; }
    const network_settings& net() const override { return dev_.net(); }
    void set_net(const network_settings& s) override { dev_.set_net(s); }
    // The mask is decided by a threshold in the device's profile, while SNTP below is decided by
    // the module's version against the page profile, so one may be present without the other.
    bool has_net_mask() const override { return dev_.at_least(dev_.profile().net_mask_from); }
    bool has_sntp() const override { return pages_of(dev_).sntp.newer(dev_.mod().ver()); }
    bool has_bus_inputs() const override { return dev_.mod().ext_inp() != 0; }
    wchar_t const* ack_net_title() const override { return pages_of(dev_).ack_net_title; }
    void drop_bus_inputs() override
    {
        // The modification is copied, changed and handed back whole, so the device learns of the
        // change through set_mod.
        modif m = dev_.mod();
        m.set_ext_inp(0);
        dev_.set_mod(m);
    }

private:
    family_device& dev_;
};

} // namespace

network_editor::network_editor(family_device& dev, const hl::element& root)
    : network_editor(std::make_unique<family_host>(dev), root)
{}

// The base is built first, so panel_ is ready when ext_ is built from it. host_ must be in place
// before the body ends, because set_titles asks it for a tooltip.
network_editor::network_editor(std::unique_ptr<network_host> host, const hl::element& root)
    : unit_settings_editor(root), host_(std::move(host)), ext_(panel_)
{
    set_readonly(false);
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    net_number_korbus_ = field("net_number_korbus");
    net_number_modbus_ = field("net_number_modbus");
    ip_addr_ = field("ip_addr");
    ip_mask_ = field("ip_mask");
    ip_gate_ = field("ip_gate");
    mac_addr_ = field("mac_addr");
    net_byteorder_ = field("net_byteorder");
    sntp_fieldset_ = field("sntp_fieldset");
    use_sntp_ = field("use_sntp");
    sntp_form_ = field("sntp_form");
    sntp_ip_ = field("sntp_ip");
    time_zone_ = field("time_zone");
    slave_type_ = field("slave_type");
    slave_baud_ = field("slave_baud");
    slave_parity_ = field("slave_parity");
    slave_stopbits_ = field("slave_stopbits");
    master_type_ = field("master_type");
    ack_net_devs_ = field("ack_net_devs");
    net_sync_ = field("net_sync");
    master_baud_ = field("master_baud");
    master_parity_ = field("master_parity");
    master_stopbits_ = field("master_stopbits");
    // The captions, the mask and the gateway are gathered in one list, so that update_states
    // switches them together by the single has_net_mask answer.
    ip_caps_ = panel_.find_all("[name='ip_cap']");
    ip_caps_.push_back(ip_mask_);
    ip_caps_.push_back(ip_gate_);

    // The lists are filled once here, before show can select a value in them.
    set_enum_options(protocol_byteorder_definition::normal(), net_byteorder_);
    serial_fields{slave_baud_, slave_parity_, slave_stopbits_}.fill();
    serial_fields{master_baud_, master_parity_, master_stopbits_}.fill();
    fill_time_zones(time_zone_);

    for (const hl::element& e : {ip_addr_, ip_mask_, ip_gate_, sntp_ip_})
        set_ip_mask(e);
    init_mac_edit(mac_addr_);
    // The editor itself is the handler, so each element attached here has to be detached in the
    // destructor. Both walk listened(), which must therefore give the same elements each time.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {net_sync_, net_number_korbus_, net_number_modbus_})
        attach_input_behavior(e);
    set_titles();
}

network_editor::~network_editor()
{
    // The elements can outlive the editor and would otherwise go on calling a destroyed handler.
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> network_editor::listened() const
{
    // A field whose change must alter the states at once has to be in this list, or its events
    // never reach on_event.
    std::vector<hl::element> out{use_sntp_, slave_type_, master_type_};
    const std::vector<hl::element> devices = ext_.listened();
    out.insert(out.end(), devices.begin(), devices.end());
    return out;
}

const ::device& network_editor::device() const
{
    return host_->device();
}

const network_settings& network_editor::stored() const
{
    return host_->net();
}

void network_editor::store(const network_settings& s)
{
    host_->set_net(s);
}

bool network_editor::navigate(const unit::validator::record& r)
{
    // Cause numbers have a meaning only together with the type of the source, so the type is
    // tested first: cause 7 is the mask when it comes from the network settings, but the second
    // external device when it comes from an extern_device.
    if (dynamic_cast<const network_settings*>(r.source())) {
        switch (r.cause()) {
        case 1: return focus_field(net_number_korbus_);
        case 2: return focus_field(net_number_modbus_);
        case 3: return focus_field(net_sync_);
        case 4: return focus_field(ip_addr_);
        case 5: return focus_field(mac_addr_);
        case 7: return focus_field(ip_mask_);
        case 8: return focus_field(ip_gate_);
        case 9: return focus_field(sntp_ip_);
        case 11: return focus_field(time_zone_);
        // Causes with no field of their own, 6 and 10 among them, end here and nothing gets the
        // focus.
        default: return false;
        }
    }
    // The cause is the device's index plus 6: cause 6 gives index 0 and cause 9 index 3. The lower
    // bound is tested before the cast, since a negative difference would become a huge index.
    if (dynamic_cast<const extern_device*>(r.source()) && r.cause() >= 6 && std::size_t(r.cause() - 6) < ext_.size())
        return focus_field(ext_.number(std::size_t(r.cause() - 6)));
    return false;
}

void network_editor::show(const network_settings& s)
{
    const protocol::params& bus = s.master();
    const protocol::params& upper = s.slave();
    set_control_value(net_number_korbus_, int(s.netnum_kor()));
    set_control_value(net_number_modbus_, int(s.netnum_mod()));
    // The empty value is a mark for read, which finds nothing chosen in the list and takes the
    // byte order back from the stored bus.
    if (host_->keeps_unlisted_byte_order() && !listed_byte_order(bus))
        set_control_value(net_byteorder_, hl::value());
    else
        set_control_value(net_byteorder_, checked_key<protocol_byteorder_definition>(
                                              entries(protocol_byteorder_definition::normal()), bus.byteorder().value(),
                                              [](const auto& e) { return int(e.value); }));
    // The controller's own IP address is kept in the bus parameters, while the mask and gateway
    // belong to the settings themselves; read puts each back in the same place.
    set_ip_value(ip_addr_, bus.tcp_host());
    set_ip_value(ip_mask_, s.tcp_mask());
    set_ip_value(ip_gate_, s.tcp_gate());
    show_mac(mac_addr_, s.mac_addr());
    set_control_value(use_sntp_, s.is_use_sntp());
    set_ip_value(sntp_ip_, s.sntp_ip());
    show_time_zone(time_zone_, int(s.time_zone()));
    set_radio_value(master_type_, checked_key<protocol_type_definition>(bus.type().value()));
    serial_fields{master_baud_, master_parity_, master_stopbits_}.show(bus);
    set_control_value(ack_net_devs_, s.is_ack());
    set_control_value(net_sync_, int(s.time_sync()));
    set_radio_value(slave_type_, checked_key<protocol_type_definition>(upper.type().value()));
    serial_fields{slave_baud_, slave_parity_, slave_stopbits_}.show(upper);
    ext_.show(s.ext_dev());
    // Comes last because it reads back the radio buttons and the SNTP box set above.
    update_states();
}

network_settings network_editor::read() const
{
    // A copy of the stored settings, so that whatever the page has no field for is carried over
    // unchanged.
    network_settings s = host_->net();
    const int korbus_number = field_int(net_number_korbus_), modbus_number = field_int(net_number_modbus_);
    s.set_netnum_kor(static_cast<std::uint8_t>(korbus_number));
    s.set_netnum_mod(static_cast<std::uint8_t>(modbus_number));

    protocol::params bus = read_serial({master_baud_, master_parity_, master_stopbits_}, get_radio_value(master_type_),
                                       korbus_number, modbus_number);
    // Whether the controller offers TCP/IP is no field of the page: without it the byte order of a
    // КОРБАС bus would be neither kept nor compared, though the general block carries it.
    bus.set_tcp_avail(host_->net().master().is_tcp_avail());
    // Counterpart of the empty value in show: with nothing chosen field_int gives its fallback of
    // -1 and the stored order is kept. As soon as the user picks an entry, that entry is read.
    if (host_->keeps_unlisted_byte_order() && field_int(net_byteorder_, -1) < 0)
        bus.set_byteorder(host_->net().master().byteorder());
    else
        bus.set_byteorder(
            enum_of_key<protocol_byteorder_definition>(net_byteorder_, [](const auto& e) { return int(e.value); }));
    bus.set_tcp_host(get_ip_value(ip_addr_));
    // bus is a separate object, so it is handed over only after its last change, the TCP address
    // included.
    s.set_master(bus);

    s.set_tcp_mask(get_ip_value(ip_mask_));
    s.set_tcp_gate(get_ip_value(ip_gate_));
    s.set_mac_addr(read_mac(mac_addr_));
    s.set_use_sntp(field_int(use_sntp_) != 0);
    s.set_sntp_ip(get_ip_value(sntp_ip_));
    s.set_time_zone(unsigned(field_int(time_zone_)));

    // Both connectors are given the same two numbers and each picks by its own protocol, so the
    // bus may use the КОРБАС number while this one uses the MODBUS number.
    s.set_slave(read_serial({slave_baud_, slave_parity_, slave_stopbits_}, get_radio_value(slave_type_), korbus_number,
                            modbus_number));
    s.set_ack(field_int(ack_net_devs_) != 0);
    s.set_time_sync(unsigned(field_int(net_sync_)));

    // The external devices are written straight into the copy made above, not into the device.
    ext_.read(s.ext_dev());
    return s;
}

void network_editor::update_states()
{
    // The states are derived from the host and the present field values, not from the event that
    // occurred, so this can be called after any change and repeated without harm.
    const bool has_mask = host_->has_net_mask();
    for (const hl::element& e : ip_caps_)
        enable(e, has_mask);
    const bool has_sntp = host_->has_sntp();
    enable(sntp_fieldset_, has_sntp);
    // The form needs both the SNTP support and the checked box, while the fieldset needs the
    // support alone and so stays enabled when the box is cleared.
    enable(sntp_form_, has_sntp && field_int(use_sntp_) != 0);
    // The serial settings can be edited for MODBUS only. Disabling them does not clear them, and
    // read still takes their values.
    const bool slave_modbus = get_radio_value(slave_type_) == hl::value(modbus);
    for (const hl::element& e : {slave_baud_, slave_parity_, slave_stopbits_})
        enable(e, slave_modbus);
    const bool master_modbus = get_radio_value(master_type_) == hl::value(modbus);
    for (const hl::element& e : {master_baud_, master_parity_, master_stopbits_})
        enable(e, master_modbus);
    // Acknowledgement and time synchronisation go over the bus by КОРБАС, so these two are enabled
    // exactly when the bus's serial fields are not.
    enable(ack_net_devs_, !master_modbus);
    enable(net_sync_, !master_modbus);
    ext_.update_states();
}

bool network_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    // Selection changes matter only for the external devices' lists; those of other elements fall
    // through to the next test and are left unhandled.
    if (cmd == hl::SELECT_SELECTION_CHANGED && ext_.listens(he)) {
        update_states();
        return true;
    }
    if (cmd != hl::BUTTON_CLICK)
        return false;
    // The SNTP box must itself be the target of the click, whereas a radio group also accepts a
    // click that comes up from a button inside it.
    if (he == slave_type_ || (he == use_sntp_ && target == use_sntp_) || ext_.listens(he)) {
        update_states();
        return true;
    }
    if (!(he == master_type_))
        return false;
    // The group already shows MODBUS at this point, so a refusal has to set it back. Consent drops
    // the input modules from the device immediately, not when the page is stored, and choosing
    // MODBUS again then raises no question.
    if (get_radio_value(master_type_) == hl::value(modbus) && host_->has_bus_inputs()) {
        const int answer = win::message_box(
            win::window_of(panel_),
            L"В протоколе MODBUS не может быть Внешнего входного модуля. При выборе протокола MODBUS Внешний входной "
            L"модуль сбросится, продолжить?",
            L"Предупреждение", win::MB_OKCANCEL | win::MB_ICONWARNING);
        if (answer == win::IDOK) {
            host_->drop_bus_inputs();
        } else {
            set_radio_value(master_type_, hl::value(int(protocol_type_definition::korbus)));
        }
    }
    // Runs after either answer, so the states match the protocol finally left in the group.
    update_states();
    return true;
}

// A null title from the host selects the general acknowledgement text given here.
void network_editor::set_titles()
{
    ::kit::set_titles({
        {net_number_korbus_, L"Задает адрес устройства в протоколах КОРБАС.\n\rОт 1 до 31"},
        {net_number_modbus_, L"Задает адрес устройства в протоколах MODBUS.\n\rОт 1 до 255"},
        {ip_addr_, L"Задает IP-адрес Контроллера для сети Ethernet разъема LAN"},
        {ip_mask_, L"Задает маску подсети для Контроллера"},
        {ip_gate_, L"Задает шлюз по умолчанию для Контроллера"},
        {mac_addr_, L"Задает МАС-адрес Контроллера"},
        {net_byteorder_,
         L"Задает порядок байт для значений\n\rтипа float при обмене с верхним\n\rуровнем по протоколу MODBUS"},
        {use_sntp_, L"Определяет, будет ли использоваться sntp-сервер для синхронизации времени в Контроллере"},
        {sntp_ip_, L"Задает IP-адрес sntp-сервера"},
        {time_zone_, L"Задает часовой пояс, используемый в Контроллере"},
        {slave_type_, L"Задает протокол обмена для разъема\n\rИНТЕРФ. Контроллера КОРБАС, MODBUS"},
        {slave_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ИНТЕРФ. Поле активно, если "
         L"выбран\n\rпротокол верхнего уровня MODBUS\n\r"},
        {slave_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ИНТЕРФ. Поле "
         L"активно,\n\rесли выбран протокол верхнего уровня MODBUS"},
        {slave_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\r MODBUS через разъем ИНТЕРФ. Поле "
         L"активно,\n\rесли выбран протокол верхнего уровня MODBUS"},
        {master_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ШИНА. Поле активно, если "
         L"выбран\n\rпротокол нижнего уровня MODBUS\n\r"},
        {master_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле "
         L"активно,\n\rесли выбран протокол нижнего уровня MODBUS\n\r"},
        {master_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле "
         L"активно,\n\rесли выбран протокол нижнего уровня MODBUS\n\r"},
        {ack_net_devs_, host_->ack_net_title()
                            ? host_->ack_net_title()
                            : L"Дает возможность по протоколу КОРБАС через\n\rразъем ШИНА квитировать все "
                              L"подчиненные\n\rконтроллеры с передней панели Контроллера.\n\rПоле активно, если "
                              L"выбран протокол нижнего уровня КОРБАС."},
        {net_sync_,
         L"Задает периодичность синхронизации времени\n\rподчиненных контроллеров, производимых "
         L"по\n\rпротоколу КОРБАС через разъем ШИНА. Поле\n\rактивно, если выбран протокол нижнего "
         L"уровня\n\rКОРБАС"},
    });
    // The bus protocol's tooltip is put on each radio button, as the group itself is not in the
    // table above.
    for (hl::element radio : master_type_.find_all("[name='mtype']"))
        radio.set_attribute("title", L"Задает протокол обмена для разъема ШИНА");
}

} // namespace kit::family46
