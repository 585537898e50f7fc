/*
 * Shows one input of the controller in a set of panels and builds a new input back from them. The
 * key of a list option is a channel number, which model_input turns into the model's input.
 * Showing goes through set_input, which hands the input to the common panel, the panels of its
 * kind and the Modbus block. Reading goes the other way through read_input, which applying,
 * copying and the check for changes share. Panel reads may throw, and the callers differ in how
 * they answer that.
 */
#include "family53/pages/inputs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/network.hpp"
#include "family53/pages/input_options.hpp"
#include "family53/pulse_input.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

namespace {

// Options built for the Ethernet link list, with indexes 0 to 7; the device's link list must hold
// at least that many.
constexpr unsigned link_count = 8;

// These three casts give null for a null unit or one of another kind, so callers can pass the
// result straight to a panel or test it.
const discrete_input* as_discrete(const unit* u)
{
    return dynamic_cast<const discrete_input*>(u);
}
const analog_input* as_analog(const unit* u)
{
    return dynamic_cast<const analog_input*>(u);
}
const pulse_input* as_pulse(const unit* u)
{
    return dynamic_cast<const pulse_input*>(u);
}

} // namespace

// The Modbus fields are searched inside modbus_, so it has to stay declared before them: members
// are initialised in declaration order.
inputs_editor::inputs_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      root_(root),
      base_(dev, root),
      discrete_(dev, root),
      analog_(dev, root),
      pulse_(dev, root),
      modbus_(root.find_first("[name='modbus']")),
      rs485_(modbus_.find_first("[name='net_type'][value='0']")),
      ethernet_(modbus_.find_first("[name='net_type'][value='1']")),
      net_addr_(modbus_.find_first("[name='net_addr']")),
      net_link_(modbus_.find_first("[name='net_link']")),
      addr_space_(modbus_.find_first("[name='addr_space']")),
      addr_(modbus_.find_first("[name='addr']")),
      analog_params_(modbus_.find_first("[name='analog_params']")),
      byteorder_(modbus_.find_first("[name='byteorder']")),
      data_type_(modbus_.find_first("[name='data_type']")),
      group_scan_(modbus_.find_first("[name='group_scan']"))
{
    // The data types are the same for each input, so they are filled once here. The address spaces
    // and byte orders depend on the input or the device and are filled by show_modbus.
    set_enum_options(modbus_data_type_definition::all(), data_type_);
    for (auto e : {rs485_, ethernet_, data_type_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const auto& e : {addr_space_, net_addr_})
        attach_input_behavior(e);
    set_titles();
}

// The handler attached to these elements is this object, so each attach in the constructor needs
// its detach here.
inputs_editor::~inputs_editor()
{
    for (auto e : {data_type_, ethernet_, rs485_})
        e.detach_event_handler(this);
}

void inputs_editor::set_titles()
{
    kit::set_titles({
        {rs485_, L"Определяет интерфейс связи с MODBUS\n\r-устройством. RS-495, Ethernet"},
        {ethernet_, L"Определяет интерфейс связи с MODBUS\n\r-устройством. RS-495, Ethernet"},
        {net_addr_,
         L"Определяет физический адрес MODBUS-устройства.\n\rДоступно только если в поле «Тип подключения»\n\r"
         L"выбрано значение «RS-485». От 1 до 255"},
        {net_link_,
         L"Определяет IP-адрес и сетевой номер IP-устройства в\n\rсети Ethernet (разъем LAN), заданные при "
         L"конфигурировании\n\rнастроек связи. Доступно только если в поле\n\r«Тип подключения» выбрано значение "
         L"«Ethernet». 8 IP-адресов"},
        {addr_space_, L"Определяет функцию протокола MODBUS.\n\r0x1, 0x2"},
        {addr_, L"Задает адрес канала MODBUS-устройства.\n\rОт 0x0000 до 0xFFFF"},
        {byteorder_,
         L"Задает порядок байт вещественного значения,\n\rотдаваемого MODBUS-устройством. Доступно только\r\n для "
         L"типа данных «Вещественный». 0-1-2-3, 2-3-0-1,\r\n 1-0-3-2, 3-2-1-0"},
        {data_type_, L"Определяет тип данных канала MODBUS-устройства.\n\rВещественный, Целый"},
        {group_scan_, L"Разрешает или запрещает групповой опрос\n\rканалов MODBUS-устройства. Установлен, снят"},
    });
}

// A key that is not an integer, such as the empty value record_key may return, gives null; callers
// treat that as no input.
input* inputs_editor::model_input(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(-1)).inp(dev_) : nullptr;
}

// The kind of the result follows from which panel yields a unit: analog is asked first, then
// pulse, with discrete as the fallback. The common values and the Modbus block are written last,
// onto whichever input was built.
std::unique_ptr<input> inputs_editor::read_input() const
{
    if (!base_.has_unit())
        return nullptr;
    std::unique_ptr<input> result;
    // An analog input can hold a discrete part of its own, which needs the common values too; the
    // later apply reaches only the analog input itself.
    if (auto a = analog_.read()) {
        if (discrete_input* part = a->dsc())
            base_.apply(*part);
        result = std::move(a);
    } else if (auto p = pulse_.read()) {
        result = std::move(p);
    } else {
        result = discrete_.read();
    }
    if (!result)
        return nullptr;
    base_.apply(*result);
    read_modbus(result->modbus());
    return result;
}

// Compares a freshly built input with the model's, so an edit that is undone by hand counts as no
// change.
bool inputs_editor::is_modified()
{
    const input* m = model_input(current_key());
    if (!m)
        return false;
    try {
        const auto built = read_input();
        return built && !(*built == *m);
    } catch (const std::exception&) {
        // Fields that cannot be read differ from anything the model holds, so they count as a
        // change.
        return true;
    }
}

bool inputs_editor::can_copy()
{
    return model_input(current_key()) != nullptr;
}

std::unique_ptr<unit> inputs_editor::copy()
{
    const input* m = model_input(current_key());
    if (!m)
        return nullptr;
    // Copies what the panels show, edits not yet applied included, and gives it the module and
    // input number of the model's input.
    auto built = read_input();
    if (built)
        built->set_num(m->mod_num(), m->num());
    return built;
}

// The unit is checked against the input as the panels show it, not as the model holds it. Panels
// that cannot be read refuse the paste.
bool inputs_editor::can_paste(const unit& u)
{
    try {
        const auto built = read_input();
        if (!built)
            return false;
        const unit& shown = *built;
        if (typeid(shown) != typeid(u))
            return false;
        const auto* a = as_analog(built.get());
        const auto* b = as_analog(&u);
        // The equal typeid above means b is set whenever a is. Two analog inputs match when both
        // are universal or when their types are equal; other kinds need no further check.
        return !a || (a->is_uni() && b->is_uni()) || a->type().value() == b->type().value();
    } catch (const std::exception&) {
        return false;
    }
}

void inputs_editor::paste(const unit& u)
{
    // The type is checked again, now against the model's input, because the static casts below
    // rely on it.
    input* m = model_input(current_key());
    if (!m || typeid(*m) != typeid(u))
        return;
    try {
        // The assignment goes through the concrete class so that the fields of the derived input
        // are copied as well. The object stays in place in the model, and m is still valid for
        // showing.
        if (auto* a = dynamic_cast<analog_input*>(m))
            *a = static_cast<const analog_input&>(u);
        else if (auto* p = dynamic_cast<pulse_input*>(m))
            *p = static_cast<const pulse_input&>(u);
        else if (auto* d = dynamic_cast<discrete_input*>(m))
            *d = static_cast<const discrete_input&>(u);
        set_input(m);
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
    }
}

void inputs_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.inps());
}

void inputs_editor::fill_list()
{
    nav_.clear();
    const input_modules& mods = dev_.inps();
    for (unsigned m = 0; m < mods.size(); ++m) {
        const input_module& module = mods[m];
        // A module without inputs gets no group in the tree.
        if (module.size() == 0)
            continue;
        hl::element group = hl::element::create("option");
        nav_.append(group);
        group.append(hl::element::create("caption", module.descr(dev_.mod())));
        group.set_state(hl::STATE_COLLAPSED);
        const unsigned t = unsigned(module.int_type().value());
        // The option's value is the channel number, from which model_input finds the input again.
        for (unsigned i = 0; i < module.size(); ++i)
            append_option(group, module[i].descr(t), channel(module[i]).number(), module[i].is_enabled(), false);
    }
    mark_active_groups();
}

bool inputs_editor::has_item(const hl::value& key)
{
    return model_input(key) != nullptr;
}

bool inputs_editor::apply_item(const hl::value& key)
{
    const input* m = model_input(key);
    // With no input behind the key there is nothing to apply, and true reports that as success.
    // False is returned only after an error has been shown.
    if (!m)
        return true;
    try {
        // Replaces the input in its slot: m gives only the module and input numbers, and the
        // module receives ownership of the new object.
        if (auto built = read_input())
            dev_.inps()[m->mod_num()].set_input(m->num(), std::move(built));
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

bool inputs_editor::show_item(const hl::value& key)
{
    try {
        const input* in = model_input(key);
        set_input(in);
        // fill_list leaves the groups collapsed, so the group of the current option is opened here
        // to make the selection visible.
        if (in)
            if (hl::element option = nav_.find_first("option:current"))
                option.parent().set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

void inputs_editor::update_item_option(const hl::value& key)
{
    const input* m = model_input(key);
    if (!m)
        return;
    // The description depends on the module's input type as well as on the input, as in fill_list.
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']")) {
        option.set_text(m->descr(unsigned(dev_.inps()[m->mod_num()].int_type().value())));
        option.set_attribute("active", m->is_enabled() ? L"" : nullptr);
    }
    mark_active_groups();
}

// With null only the common panel is told. The others keep their old contents, which read_input
// does not reach because it first asks whether the common panel has a unit.
void inputs_editor::set_input(const input* in)
{
    base_.show(in);
    if (!in)
        return;
    discrete_.show(as_discrete(in));
    analog_.show(as_analog(in));
    pulse_.show(as_pulse(in));
    show_modbus(in->modbus());
}

void inputs_editor::show_modbus(const modbus_chan* c)
{
    show_block(modbus_, c != nullptr);
    if (!c)
        return;
    // The links are listed anew on each show, so names changed in the network settings appear
    // here. This must precede setting the link's value, which selects among these options.
    if (hl::element list = options_target(net_link_)) {
        list.clear();
        const link_list& links = dev_.net().links();
        for (unsigned i = 0; i < link_count; ++i)
            append_enum_option(list, int(i), links[i].name().c_str());
    }
    set_radio_value(modbus_, hl::value(int(c->net_type())));
    set_control_value(net_link_, hl::value(int(c->net_link())));
    set_control_value(net_addr_, hl::value(int(c->net_addr())));
    // Discrete and analog channels have different address spaces, so the list is replaced before
    // the channel's value is set in it.
    if (c->is_dsc())
        set_enum_options(modbus_addr_space_definition::dsc(), addr_space_);
    else
        set_enum_options(modbus_addr_space_definition::an(), addr_space_);
    set_control_value(addr_space_, hl::value(int(c->addr_space().value())));
    hexnumber::set(addr_, hl::value(int(c->addr())));
    show_block(analog_params_, !c->is_dsc());
    set_control_value(data_type_, hl::value(int(c->data_type().value())));
    if (dev_.is_tcp_supported())
        set_enum_options(protocol_byteorder_definition::all(), byteorder_);
    else
        set_enum_options(protocol_byteorder_definition::normal(), byteorder_);
    set_control_value(byteorder_, hl::value(int(c->byteorder().value())));
    set_checked(group_scan_, c->group_scan_disabled());
    // Comes last because the states are worked out from the controls set above, not from the
    // channel.
    update_modbus_states();
}

void inputs_editor::read_modbus(modbus_chan* c) const
{
    if (!c)
        return;
    const hl::value type = get_radio_value(modbus_);
    // Only the radio value 1 means Ethernet; 0 or no selection gives RS-485.
    c->set_net_type(type.is_int() && type.get(0) == 1 ? modbus_chan::ethernet : modbus_chan::rs485);
    // The lower bound keeps a negative number from wrapping in the cast to a byte: -1 would become
    // 255, but is stored as 0.
    c->set_net_link(std::uint8_t(std::max(0, int_value(net_link_, 0))));
    c->set_net_addr(std::uint8_t(std::max(0, int_value(net_addr_, 0))));
    c->set_addr_space(tagged_enum<modbus_addr_space_definition>(int_value(addr_space_, -1)));
    const hl::value addr = hexnumber::get(addr_);
    c->set_addr(std::uint16_t(addr.is_int() ? addr.get(0) : 0));
    c->set_byteorder(tagged_enum<protocol_byteorder_definition>(int_value(byteorder_, -1)));
    c->set_data_type(tagged_enum<modbus_data_type_definition>(int_value(data_type_, -1)));
    c->set_group_scan_disabled(is_checked(group_scan_));
}

// The RS-485 address is open only with RS-485 chosen, and the link only with Ethernet chosen on a
// device that supports links. The byte order is closed for the integer type.
void inputs_editor::update_modbus_states()
{
    const bool links = dev_.is_links_supported();
    enable(ethernet_, links);
    enable(net_addr_, is_checked(rs485_));
    enable(net_link_, links && is_checked(ethernet_));
    const tagged_enum<modbus_data_type_definition> type(int_value(data_type_, -1));
    enable(byteorder_, type.value() != modbus_data_type_definition::integer);
}

hl::value inputs_editor::record_key(const record& r)
{
    // A null source fails all three casts and gives an empty key. Passing one of them is what
    // makes the static cast to input valid.
    const unit* u = r.source();
    if (!as_analog(u) && !as_discrete(u) && !as_pulse(u))
        return {};
    const int code = channel(static_cast<const input&>(*u)).number();
    // The key is returned only if the model still has an input at that number.
    return model_input(hl::value(code)) ? hl::value(code) : hl::value();
}

hl::element inputs_editor::record_field(const record& r)
{
    // Modbus causes are matched first, then the common panel is asked, and only then the panel of
    // the source's kind.
    if (r.cause() == input::LINK_CAUSE)
        return net_link_;
    if (r.cause() == input::BUS_ADDR_CAUSE)
        return net_addr_;
    if (r.cause() == input::BYTEORDER_CAUSE)
        return byteorder_;
    if (hl::element e = base_.field_for(r.cause()))
        return e;
    if (as_analog(r.source()))
        return analog_.field_for(r.cause());
    if (as_pulse(r.source()))
        return pulse_.field_for(r.cause());
    return discrete_.field_for(r.cause());
}

bool inputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    const bool radio = target == rs485_ || target == ethernet_;
    // A radio button may report its change through any of these three events; the update depends
    // only on current control values, so repeating it does no harm.
    if ((cmd == hl::BUTTON_CLICK && radio) || (cmd == hl::SELECT_SELECTION_CHANGED && (radio || target == data_type_))
        || (cmd == hl::BUTTON_STATE_CHANGED && radio)) {
        update_modbus_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family53
