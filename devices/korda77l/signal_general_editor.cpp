/*
 * Edits the communication settings: the line to the upper level, the lower bus, the linked
 * controllers and the switching delays. The constructor gathers and fills the controls, show()
 * puts a comm_settings into them, and read() builds one back for store() to write to the host. The
 * type selectors drive update_states(), which opens or closes the serial fields of each line. The
 * buttons work on the controller itself through run_controller_action, two of them with a
 * signature check and the КОРБАС one over a temporary line setup.
 */
#include "korda77l/signal_general_editor.hpp"
#include "korda77l/kit_names.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "editors/controller_action.hpp"
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/port_fields.hpp"
#include "editors/unit_page.hpp"
#include "family77/modif_errors.hpp"
#include "korda77l/pages.hpp"
#include "korda77l/signal_modif.hpp"
#include "widgets/behaviors.hpp"

#include <algorithm>

namespace korda77l {

namespace {

constexpr unsigned upper_types = map.upper_types;

// Drops the options of the markup first, so both selectors offer the same list. An option's value
// is the number of its type, which type_of turns back into the enum.
void fill_types(const hl::element& select)
{
    hl::element options = options_of(select);
    options.clear();
    for (const auto& e : protocol_type_definition::serial(upper_types))
        append_option(options, e.record.title, int(e.value), false, false);
}

protocol::params::type_t type_of(const hl::element& select)
{
    return enum_of<protocol_type_definition>(unsigned(int_value(select, 0)));
}

// Compares elements by identity, which tells an event handler the list its sender belongs to.
bool in(const std::vector<hl::element>& list, const hl::element& e)
{
    return std::find(list.begin(), list.end(), e) != list.end();
}

// Puts the document's exchange parameters back when it leaves.
class params_restore {
public:
    // Keeps the parameters by value as they are at construction, so the guard has to be created
    // before the first set_params. The destructor puts them back on an exception too.
    explicit params_restore(::device& dev) : dev_(dev), kept_(dev.params()) {}
    ~params_restore() { dev_.set_params(kept_); }
    params_restore(const params_restore&) = delete;
    params_restore& operator=(const params_restore&) = delete;

private:
    ::device& dev_;
    protocol::params kept_;
};

} // namespace

// Compares the first four bytes read from the controller with the signature of the profile. The
// length comes first because std::equal would otherwise read past a short answer: three bytes give
// bad_mod, while 52 01 00 42 against 52 01 00 41 gives invalid_sign.
void verify_modif_sign(protocol& p, const signal_modif& m)
{
    const std::vector<unsigned char> raw = p.read_mod();
    if (raw.size() < 4)
        throw bad_mod();
    if (!std::equal(m.profile().signature.begin(), m.profile().signature.end(), raw.begin()))
        throw invalid_sign();
}

signal_general_editor::signal_general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root), dev_(dev), host_(editable_of(dev))
{
    // The delay inputs and their scale widgets are kept in separate lists that are always handed
    // to the delay helpers as a pair, so neither list may be filtered or reordered alone.
    on_ = panel_.find_all("fieldset[name='delays_on'] input[name='on']");
    on_scale_ = panel_.find_all("fieldset[name='delays_on'] widget[name='on']");
    off_ = panel_.find_all("fieldset[name='delays_off'] input[name='off']");
    off_scale_ = panel_.find_all("fieldset[name='delays_off'] widget[name='off']");
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    net_type_ = field("net_type");
    net_number_ = field("net_number");
    net_baud_ = field("net_baud");
    net_parity_ = field("net_parity");
    net_stopbits_ = field("net_stopbits");
    ip_addr_ = field("ip_addr");
    bus_type_ = field("bus_type");
    bus_baud_ = field("bus_baud");
    bus_parity_ = field("bus_parity");
    bus_stopbits_ = field("bus_stopbits");
    links_ = field("links");
    set_modif_ = field("set_modif");
    set_korbus_ = field("set_korbus");
    clear_arch_ = field("clear_arch");

    fill_types(net_type_);
    fill_types(bus_type_);
    serial_fields{net_baud_, net_parity_, net_stopbits_}.fill();
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.fill();
    set_ip_mask(ip_addr_);

    // The resource's last row is the first of the eight.
    append_rows_impl(links_, {}, int(link_list::MAX_LINKS));
    // Rows without an IP field are skipped. The two link lists grow together, so index i in both
    // is link i of the settings, and the number shown is taken after the push and starts at 1.
    for (hl::element row : links_.find_all("tr")) {
        const hl::element ip = row.find_first("[name='ip']");
        if (!ip)
            continue;
        set_ip_mask(ip);
        link_ips_.push_back(ip);
        link_addrs_.push_back(row.find_first("[name='addr']"));
        row.child(0).set_text(std::to_wstring(link_ips_.size()));
        attach_input_behavior(link_addrs_.back());
    }

    for (auto* list : {&on_scale_, &off_scale_})
        for (hl::element e : *list)
            e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // Delay inputs need the focus events, as on_focus reformats a value when its field is left.
    for (auto* list : {&on_, &off_})
        for (hl::element e : *list) {
            e.attach_event_handler(this, hl::HANDLE_FOCUS);
            attach_input_behavior(e);
        }
    for (hl::element e : {net_type_, bus_type_, set_modif_, set_korbus_, clear_arch_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(net_number_);

    const wchar_t* const link_ip_title =
        L"Определяют IP-адреса подчиненных\n\rконтроллеров. Четыре целых числа от\n\r0 до "
        L"255, разделенных точкой";
    const wchar_t* const link_addr_title = L"Определяют сетевые номера подчиненных\n\rконтроллеров. От 1 до 255";
    set_titles({
        {net_number_, L"Задает адрес устройства.\n\rОт 1 до 31"},
        {ip_addr_, L"Задает IP-адрес Контроллера.\n\rЧетыре целых числа от 0 до\n\r255, разделенных точкой"},
        {net_type_, L"Задает протокол обмена для разъема\n\rИНТЕРФ. Контроллера КОРБАС, MODBUS"},
        {net_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ИНТЕРФ. Поле активно, если выбран\n\r"
         L"протокол верхнего уровня MODBUS\n\r"},
        {net_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ИНТЕРФ. Поле активно,\n\rесли "
         L"выбран протокол верхнего уровня MODBUS"},
        {net_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\r MODBUS через разъем ИНТЕРФ. Поле "
         L"активно,\n\rесли выбран протокол верхнего уровня MODBUS"},
        {bus_baud_,
         L"Задает скорость обмена по протоколу MODBUS\n\rчерез разъем ШИНА. Поле активно, если выбран\n\r"
         L"протокол нижнего уровня MODBUS\n\r"},
        {bus_parity_,
         L"Задает четность при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле активно,\n\rесли "
         L"выбран протокол нижнего уровня MODBUS\n\r"},
        {bus_stopbits_,
         L"Задает стоповые биты при обмене по протоколу\n\rMODBUS через разъем ШИНА. Поле "
         L"активно,\n\rесли выбран протокол нижнего уровня MODBUS\n\r"},
    });
    for (unsigned i = 0; i < link_ips_.size(); ++i)
        set_titles({{link_ips_[i], link_ip_title}, {link_addrs_[i], link_addr_title}});
}

// The page's elements can outlive this object and hold a pointer to it as their handler, so each
// element attached with this in the constructor is detached here. A control newly attached there
// needs its detach here.
signal_general_editor::~signal_general_editor()
{
    for (hl::element e : {clear_arch_, set_korbus_, set_modif_, bus_type_, net_type_})
        e.detach_event_handler(this);
    for (auto* list : {&off_, &on_, &off_scale_, &on_scale_})
        for (hl::element e : *list)
            e.detach_event_handler(this);
}

const comm_settings& signal_general_editor::stored() const
{
    return host_.gen();
}

// Assigns only on a difference, so applying an untouched page leaves the device's settings alone.
void signal_general_editor::store(const comm_settings& g)
{
    if (!(g == host_.gen()))
        host_.gen() = g;
}

// Fills the controls from g and not from the host. The states are updated at the end because they
// are worked out from the types just selected.
void signal_general_editor::show(const comm_settings& g)
{
    const protocol::params& master = g.master();
    set_control_value(net_type_, hl::value(int(master.type().value())));
    set_control_value(net_number_, hl::value(int(master.addr())));
    serial_fields{net_baud_, net_parity_, net_stopbits_}.show(master);
    set_ip_value(ip_addr_, master.tcp_host());
    const protocol::params& bus = g.bus();
    set_control_value(bus_type_, hl::value(int(bus.type().value())));
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.show(bus);
    for (unsigned i = 0; i < link_ips_.size(); ++i) {
        set_ip_value(link_ips_[i], g.links()[i].ip());
        set_control_value(link_addrs_[i], hl::value(int(g.links()[i].addr())));
    }
    show_delays(on_, on_scale_, g.delays_on());
    show_delays(off_, off_scale_, g.delays_off());
    update_states();
}

// Starts from the host's settings and overwrites what the page shows, so values without a control,
// such as the bus's own address, survive. The master, bus and links are each copied, changed and
// set back whole. Nothing is stored here.
comm_settings signal_general_editor::read() const
{
    comm_settings g = host_.gen();
    g.set_delays_on(read_delays(on_, on_scale_, g.delays_on()));
    g.set_delays_off(read_delays(off_, off_scale_, g.delays_off()));
    protocol::params master = g.master();
    master.set_type(type_of(net_type_));
    master.set_addr((unsigned char)int_value(net_number_, 0));
    serial_fields{net_baud_, net_parity_, net_stopbits_}.read(master);
    master.set_tcp_host(get_ip_value(ip_addr_));
    g.set_master(master);
    protocol::params bus = g.bus();
    bus.set_type(type_of(bus_type_));
    serial_fields{bus_baud_, bus_parity_, bus_stopbits_}.read(bus);
    g.set_bus(bus);
    link_list links = g.links();
    // Bounded by both the rows on the page and the links in the settings.
    for (unsigned i = 0; i < link_ips_.size() && i < links.size(); ++i) {
        links[i].set_ip(get_ip_value(link_ips_[i]));
        // A negative entry becomes 0; without the max, -1 would turn into a huge unsigned number.
        links[i].set_addr(unsigned(std::max(0, int_value(link_addrs_[i], 0))));
    }
    g.set_links(links);
    return g;
}

// Works from the selectors and not from the stored settings, so it follows a choice that has not
// been applied yet.
void signal_general_editor::update_states()
{
    // The two lines differ in their rule: the upper level closes its serial fields for КОРБАС
    // alone, while the bus opens them for Modbus alone. The IP address and the links stay open for
    // every type.
    const bool net_line = type_of(net_type_).value() != protocol_type_definition::korbus;
    for (const hl::element& e : {net_baud_, net_parity_, net_stopbits_})
        enable(e, net_line);
    enable(ip_addr_, true);
    const bool bus_line = type_of(bus_type_).value() == protocol_type_definition::modbus;
    for (const hl::element& e : {bus_baud_, bus_parity_, bus_stopbits_})
        enable(e, bus_line);
    enable(links_, true);
    reshow_delays(on_, on_scale_);
    reshow_delays(off_, off_scale_);
}

// Takes the user to the field behind a validation record. A record from another unit is refused
// with false.
bool signal_general_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const comm_settings*>(r.source()))
        return false;
    // Link causes are numbered from LINK_CAUSE, so LINK_CAUSE + 2 focuses the address in the third
    // row. A smaller cause gives a negative number and falls through to the fields below, where an
    // empty element marks a place without a field of its own.
    const int link = r.cause() - comm_settings::LINK_CAUSE;
    if (link >= 0 && std::size_t(link) < link_addrs_.size())
        return focus_field(link_addrs_[std::size_t(link)]);
    return focus_field_of(r.cause(), {hl::element(), net_number_, hl::element(), ip_addr_});
}

// Switches the controller to КОРБАС by talking to it over serial Modbus, with the number and line
// settings taken from the page. The protocol chosen in the selector plays no part here.
void signal_general_editor::set_korbus()
{
    // The commit precedes the guard, so the guard keeps the parameters as they stand after it.
    commit();
    const params_restore restore(dev_);
    protocol::params line = dev_.params();
    line.set_use_tcp(false);
    line.set_type(protocol_type_definition::modbus);
    line.set_addr((unsigned char)int_value(net_number_, 0));
    serial_fields{net_baud_, net_parity_, net_stopbits_}.read(line);
    dev_.set_params(line);
    const signal_modif& mod = host_.mod();
    // The action holds a reference to the host's modification, and the read goes into a copy, so
    // the document's own modification is not overwritten by the controller's. It runs before
    // set_korbus, so an exception from it leaves the protocol unswitched.
    const controller_action action{std::nullopt,
                                   {},
                                   L"Установка протокола КОРБАС",
                                   [&mod](protocol& p) {
                                       signal_modif m = mod;
                                       m.read(p);
                                       p.set_korbus();
                                   },
                                   false};
    run_controller_action(set_korbus_, dev_, action);
}

bool signal_general_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK) {
        const signal_modif& mod = host_.mod();
        // Given to the save and clear actions; set_korbus goes without it and reads the
        // modification itself.
        const controller_check check = [&mod](protocol& p) { verify_modif_sign(p, mod); };
        if (he == set_modif_)
            run_controller_action(set_modif_, dev_, save_modification_action(check));
        else if (he == clear_arch_)
            run_controller_action(clear_arch_, dev_, clear_archive_action(check));
        else if (he == set_korbus_)
            set_korbus();
        return false;
    }
    // The type selectors are recognised by the element the handler sits on, the scales by the
    // event's target. A new scale changes how its delay is shown, so it needs the same update as a
    // new type.
    if (cmd == hl::SELECT_SELECTION_CHANGED
        && (he == net_type_ || he == bus_type_ || in(on_scale_, target) || in(off_scale_, target))) {
        update_states();
        return true;
    }
    return false;
}

// Reacts to the sinking pass alone; the exact comparison leaves out the bubbling pass of the same
// loss of focus, so a delay is reformatted once. The list holding the field also picks the
// matching scales. Returning false lets the event go on to the field's own behavior.
bool signal_general_editor::on_focus(hl::element he, hl::element, unsigned cmd)
{
    if (cmd == (hl::FOCUS_LOST | hl::SINKING) && (in(on_, he) || in(off_, he)))
        reshow_left_delay(he, in(on_, he) ? on_ : off_, in(on_, he) ? on_scale_ : off_scale_);
    return false;
}

} // namespace korda77l
