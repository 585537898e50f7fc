#include "family53/general.hpp"
#include "family53/layout_fields.hpp"

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/measure_units.hpp"
#include "model/net_fields.hpp"
#include "model/port_fields.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "common/device.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "model/scale.hpp"
#include "family53/family_device.hpp"
#include "family53/output_modules.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace kit::family53 {

namespace {

using bmd = button_mode_definition;
bmd::entry const button_mode_rows[] = {
    {bmd::dscreen, {L"dscreen", L"Двойной экран"}},
    {bmd::custom, {L"custom", L"Пользовательский"}},
};

using record_type = unit::validator::record::type_t;

// Where the buttons А, Б, В keep their flags in byte 51 and their texts.
struct button_place {
    int enabled, tumbler;
    unsigned text;
};
button_place const button_places[general::BUTTONS] = {{4, 6, 100}, {2, 3, 76}, {0, 1, 52}};

unsigned const shift_lengths[] = {6, 8, 12};

unsigned shift_code(unsigned len)
{
    for (unsigned i = 0; i < std::size(shift_lengths); ++i)
        if (shift_lengths[i] == len)
            return i;
    return 3;
}

// A block byte holding a delay table's steps at `at` and its scale flags at bits first..first+3 of `flags`.
void pack_delays(byte_t* b, delays const& d, unsigned at, byte_t& flags, int first)
{
    for (unsigned i = 0; i < d.size(); ++i) {
        b[at + i] = d[i].count();
        put_bit(flags, first + int(i), d[i].is_coarse());
    }
}

void unpack_delays(byte_t const* b, delays& d, unsigned at, byte_t flags, int first)
{
    for (unsigned i = 0; i < d.size(); ++i)
        d[i] = basic_delay<delay_traits>(b[at + i], get_bit(flags, first + int(i)));
}

} // namespace

std::pair<bmd::entry const*, bmd::entry const*> button_mode_definition::all()
{
    return {button_mode_rows, button_mode_rows + std::size(button_mode_rows)};
}

std::wstring button_text(std::wstring const& text)
{
    std::wstring out;
    unsigned breaks = 0;
    for (wchar_t c : text) {
        if (c != L'\r' && c != L'\n') {
            breaks = 0;
            out += c;
            continue;
        }
        if (++breaks >= 4) {
            out += L"    ";
            breaks -= 2;
        }
    }
    return out;
}

// Buttons -----------------------------------------------------------------------------------------

void general::button::save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    if (mode_ != button_mode_definition::custom)
        node.put(L"mode", mode_);
    node.put(L"tumbler", tumbler_);
    node.put(L"text", button_text(text_), true);
}

void general::button::load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    mode_ = button_mode_definition::custom;
    node.get(L"mode", mode_);
    node.get(L"tumbler", tumbler_);
    node.get(L"text", text_);
}

// General settings --------------------------------------------------------------------------------

general::general()
{
    buttons_[0].set_mode(button_mode_definition::dscreen);
}

std::wstring const& general::eu(unsigned i) const
{
    if (i >= FIRST_USER_EU && i < EU_COUNT)
        return user_eu_[i - FIRST_USER_EU];
    return fixed_eu(i);
}

void general::set_eu(unsigned i, std::wstring const& text)
{
    if (i < FIRST_USER_EU || i >= EU_COUNT)
        throw std::invalid_argument("set_eu idx");
    user_eu_[i - FIRST_USER_EU] = own_eu(text);
}

namespace {

// The acknowledgement channel in the tail's byte or word, as the layout keeps it (packed by hand).
struct ack_place {
    static constexpr bool placed = false;
    fields::held_range held() const { return {0, module_profile().ack_chan_byte ? 0xFF : 0xFFFF}; }
};

} // namespace

// The settings in documents and where the block keeps those that lie in one place; the ports,
// delays, buttons, shift length and the network's share of the block are placed by hand.
auto const& general::field_list()
{
    using namespace fields;
    // The shift, blocking and statistics settings, on layouts that keep them.
    constexpr layout_feature extra = &family_profile::shift_and_blocks;
    auto const [extra_save, extra_load] = stored_where(extra);
    auto const kept = [](general const&) { return has(extra); };
    // The blocking switches, on layouts with the shift settings that keep them.
    constexpr layout_feature blocks = &family_profile::block_switches;
    auto const [blocks_save, blocks_load] = stored_where(blocks);
    auto const blocks_kept = [](general const&) { return has(extra) && has(blocks); };
    // The regulator setup flag, on layouts with regulators; without it the real measurement moves
    // to its bit.
    constexpr layout_feature setup = &family_profile::reg_setup;
    auto const [setup_save, setup_load] = stored_where(setup);
    auto const setup_kept = [](general const&) { return has(setup); };
    static auto const list = make(
        object(L"delays_on", &general::delays_on_), object(L"delays_off", &general::delays_off_),
        repeated(L"ext_eu", &general::user_eu_)
            .texts(EU_WIDTH)
            .named(L"Дополнительные единицы измерения")
            .listed(L"дополнительные единицы измерения"),
        field(L"shift_start", &general::shift_start_)
            .at(where<u8>{{48}, extra})
            .named(L"Время начала смены", SHIFT_START_CAUSE)
            .stored(extra_save, extra_load)
            .when(kept),
        field(L"shift_len", &general::shift_len_)
            .named(L"Продолжительность смены")
            .stored(extra_save, extra_load)
            .when(kept),
        field(L"time_wrap", &general::time_wrap_)
            .named(L"Автоматический переход на зимнее/летнее время")
            .at(bits{2, 7}),
        field(L"stat_recalc", &general::stat_recalc_)
            .named(L"Автоматический пересчёт значений хозучета")
            .at(where<bits>{{49, 0}, extra})
            .stored(extra_save, extra_load)
            .when(kept),
        field(L"light_level", &general::light_level_).at(u8{4}).named(L"Яркость").apart(),
        field(L"light_delay", &general::light_delay_).named(L"Время отключения подсветки"),
        field(L"blocks", &general::blocks_)
            .named(L"Разрешить блокировки")
            .at(where<bits>{{2, 0}, blocks})
            .stored(blocks_save, blocks_load)
            .when(blocks_kept),
        field(L"blocks_confirm", &general::blocks_confirm_)
            .named(L"Снятие блокировок без пароля")
            .at(where<bits>{{2, 1}, blocks})
            .stored(blocks_save, blocks_load)
            .when(blocks_kept),
        field(L"thick_trends", &general::thick_trends_).named(L"Отображать тренды увеличенной толщины").at(bits{49, 2}),
        field(L"reg_setup", &general::reg_setup_)
            .named(L"Изменение настроек регуляторов в рабочем режиме")
            .at(where<bits>{{50, 5}, setup})
            .stored(setup_save, setup_load)
            .when(setup_kept),
        field(L"real_measure", &general::real_measure_)
            .named(L"Отображать барграфы и тренды в реальных единицах измерения")
            .at(where<bits>{{50, 1}, setup}),
        field(L"double_msch", &general::double_msch_)
            .named(L"Удвоенное количество элементов на мнемосхеме")
            .at(bits{50, 6}),
        by_hand(
            [](general const& g, s11n::storage& node) {
                if (has(&family_profile::user_buttons))
                    g.save_buttons(node);
            },
            [](general& g, s11n::storage const& node) {
                if (has(&family_profile::user_buttons))
                    g.load_buttons(node);
            }),
        field(L"ack_chan", &general::ack_chan_).at(ack_place{}).named(L"Кнопка квитирования", 2),
        field(L"sound_chan_", &general::sound_chan_).named(L"Пьезоизлучаетель"), object(nullptr, &general::net_));
    return list;
}

std::vector<fields::entry_view<general>> general::field_views()
{
    auto out = fields::views<general>(field_list());
    // The buttons, kept by hand where the layout has them: the first and the last, each by its
    // switch, mode, latch and text.
    auto const kept = [] { return has(&family_profile::user_buttons); };
    for (unsigned b : {0u, BUTTONS - 1}) {
        std::wstring const at = L"button/" + std::to_wstring(b + 1) + L"/";
        auto add = [&]<class M>(wchar_t const* key, auto get, auto set) {
            fields::entry_view<general> v;
            v.key = at + key;
            v.kind = fields::view_detail::kind_of<M>();
            v.kept = kept;
            fields::view_detail::value_access<M>(
                v, [b, get](general const& g) { return get(g.buttons_[b]); },
                [b, set](general& g, M const& m) { set(g.buttons_[b], m); });
            out.push_back(std::move(v));
        };
        add.template operator()<bool>(
            L"enabled", [](button const& x) { return x.is_enabled(); }, [](button& x, bool on) { x.set_enabled(on); });
        add.template operator()<tagged_enum<button_mode_definition>>(
            L"mode", [](button const& x) { return x.mode(); },
            [](button& x, tagged_enum<button_mode_definition> m) { x.set_mode(m); });
        add.template operator()<bool>(
            L"tumbler", [](button const& x) { return x.is_tumbler(); }, [](button& x, bool on) { x.set_tumbler(on); });
        add.template operator()<std::wstring>(
            L"text", [](button const& x) { return x.text(); }, [](button& x, std::wstring const& t) { x.set_text(t); });
    }
    return out;
}

bool operator==(general const& a, general const& b)
{
    return general::field_list().equal(a, b) && (!has(&family_profile::user_buttons) || a.buttons_ == b.buttons_);
}

bool general::has_bus_byte(general_layout const& lay) const
{
    return lay.bus_modbus() && net_.bus().type().value() == protocol_type_definition::modbus;
}

namespace {

// The long block's channels, time zone, TCP/IP settings and MAC address: from byte 124, or from
// byte 52 of the 88-byte block.
unsigned tail_at(general_layout const& lay)
{
    return lay.prof.lt_general ? 52 : 124;
}

// Room for the fields at byte 50 and on, which the 50-byte block keeps in byte 4.
constexpr std::size_t packed_room = 51;

} // namespace

std::vector<byte_t> general::pack(general_layout const& lay) const
{
    std::vector<byte_t> b(std::max<std::size_t>(lay.size(), packed_room), 0);
    field_list().pack(*this, b.data());
    protocol::params const& master = net_.master();
    b[0] = byte_t(master.addr() - 1);
    b[1] = port_byte(master);
    bool const extra = lay.prof.shift_and_blocks, mode = lay.prof.network_mode;
    if (extra)
        put_bits(b[2], 5, 2, shift_code(shift_len_));
    b[3] = byte_t(light_delay_ / 5);
    pack_delays(b.data(), delays_on_, 9, b[17], 0);
    pack_delays(b.data(), delays_off_, 13, b[17], 4);
    for (unsigned i = 0; i < USER_EU_COUNT; ++i)
        protocol::encode_str(user_eu_[i], &b[18 + EU_WIDTH * i], EU_WIDTH);
    put_bit(b[49], 3, (unsigned(master.byteorder().value()) & 1u) != 0);
    if (lay.prof.ack_and_sync) {
        put_bit(b[49], 1, net_.is_ack());
        put_bits(b[49], 4, 4, net_.time_sync() / 5);
    }
    if (mode && b.size() > 51)
        put_bit(b[51], 7, net_.mode().value() != 0);
    put_bit(b[50], 0, lay.wide() && net_.is_use_sntp());
    put_bit(b[50], 7, has_bus_byte(lay));
    if (!lay.prof.reg_setup)
        put_bit(b[50], 5, real_measure_);
    for (unsigned i = 0; i < BUTTONS && lay.prof.user_buttons; ++i) {
        button const& butt = buttons_[i];
        button_place const& at = button_places[i];
        put_bit(b[51], at.enabled, butt.enabled_);
        put_bit(b[51], at.tumbler, butt.tumbler_);
        protocol::encode_str(button_text(butt.text_), &b[at.text], button::TEXT_WIDTH);
    }
    if (lay.prof.user_buttons)
        put_bit(b[51], 5, buttons_[0].mode_.value() != 0);
    if (lay.prof.flat_reg_setup) {
        // Byte 49 bit 2 is the regulator setup flag; byte 50 is the cyclogram's.
        put_bit(b[49], 2, reg_setup_);
        b[50] = 0;
    }
    if (lay.wide()) {
        unsigned const t = tail_at(lay);
        if (lay.prof.ack_chan_byte)
            b[t] = byte_t(ack_chan_);
        else
            pack_u16(&b[t], ack_chan_);
        // A channel that is no output has no place in the byte: none.
        unsigned const first_output = unsigned(channel::codes().outputs.first);
        bool const output = sound_chan_ > first_output && sound_chan_ - first_output <= 255;
        b[t + 2] = byte_t(output ? sound_chan_ - first_output : 0);
        b[t + 3] = byte_t(net_.time_zone());
        put_ip(&b[t + 4], master.tcp_host());
        put_ip(&b[t + 8], net_.tcp_mask());
        put_ip(&b[t + 12], net_.tcp_gate());
        put_ip(&b[t + 16], net_.sntp_ip());
        auto const mac = net_.links().mac_addr().to_bytes();
        for (unsigned i = 0; i < mac.size(); ++i)
            b[t + 20 + i] = mac[i];
    }
    if (lay.prof.lt_general) {
        if (lay.wide()) {
            b[4] = byte_t(light_level_);
            put_bit(b[50], 1, real_measure_);
            put_bit(b[50], 5, false);
        } else {
            // The short block keeps the level and the switches of byte 50 in byte 4.
            b[4] = byte_t((light_level_ & 0x0Fu) | (real_measure_ ? 0x20u : 0u) | (double_msch_ ? 0x40u : 0u)
                          | (has_bus_byte(lay) ? 0x80u : 0u));
        }
    }
    b.resize(lay.size());
    return b;
}

void general::unpack(std::vector<byte_t> const& block, general_layout const& lay, byte_t bus_byte)
{
    if (block.size() < lay.size())
        throw std::length_error("general block");
    std::vector<byte_t> b(block.begin(), block.begin() + lay.size());
    if (lay.prof.lt_general && !lay.wide()) {
        // The short block's byte 4 as the long block keeps it.
        b.resize(packed_room, 0);
        byte_t const flags = b[4];
        b[4] = byte_t(flags & 0x0Fu);
        put_bit(b[50], 1, get_bit(flags, 5));
        put_bit(b[50], 6, get_bit(flags, 6));
        put_bit(b[50], 7, get_bit(flags, 7));
    }
    field_list().unpack(*this, b.data());
    if (lay.prof.lt_general)
        real_measure_ = get_bit(b[50], 1);
    else if (!lay.prof.reg_setup)
        real_measure_ = get_bit(b[50], 5);
    if (lay.prof.flat_reg_setup) {
        reg_setup_ = get_bit(b[49], 2);
        thick_trends_ = real_measure_ = double_msch_ = false;
    }

    // The 51-byte block keeps the port's other settings (name, time-out) as they are.
    protocol::params master = lay.prof.flat_general ? net_.master() : protocol::params();
    master.set_type(get_bit(b[1], 0) ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    master.set_addr(static_cast<unsigned char>(b[0] + 1));
    port_line_from(master, b[1]);
    master.set_byteorder(enum_of<protocol_byteorder_definition>(get_bit(b[49], 3) ? 1u : 0u));
    master.set_tcp_avail(lay.tcp());
    protocol::params bus;
    if (lay.bus_modbus() && get_bit(b[50], 7)) {
        bus.set_type(protocol_type_definition::modbus);
        port_line_from(bus, bus_byte);
    }

    network_settings n = net_;
    if (lay.prof.flat_general)
        double_msch_ = false;
    if (lay.prof.network_mode && b.size() > 51)
        n.set_mode(enum_of<network_mode_definition>(get_bit(b[51], 7) ? 1u : 0u));
    if (lay.prof.ack_and_sync) {
        n.set_ack(get_bit(b[49], 1));
        n.set_time_sync(get_bits(b[49], 4, 4) * 5);
    }

    // Code 3 names no length: the length stays.
    unsigned const code = get_bits(b[2], 5, 2);
    if (lay.prof.shift_and_blocks && code < std::size(shift_lengths))
        shift_len_ = shift_lengths[code];
    light_delay_ = b[3] * 5u;
    for (unsigned i = 0; i < BUTTONS && lay.prof.user_buttons; ++i) {
        button& butt = buttons_[i];
        button_place const& at = button_places[i];
        butt.enabled_ = get_bit(b[51], at.enabled);
        butt.tumbler_ = get_bit(b[51], at.tumbler);
        butt.mode_ = i == 0 ? enum_of<button_mode_definition>(get_bit(b[51], 5) ? 1u : 0u)
                            : tagged_enum<button_mode_definition>(button_mode_definition::custom);
        // A switch keeps the text its page keeps; the write gives blanks past it.
        butt.text_ =
            korstr(protocol::decode_str(&b[at.text], butt.tumbler_ ? button::TUMBLER_TEXT_WIDTH : button::TEXT_WIDTH));
    }
    unpack_delays(b.data(), delays_on_, 9, b[17], 0);
    unpack_delays(b.data(), delays_off_, 13, b[17], 4);
    for (unsigned i = 0; i < USER_EU_COUNT; ++i)
        user_eu_[i] = own_eu(protocol::decode_str(&b[18 + EU_WIDTH * i], EU_WIDTH));

    if (lay.wide()) {
        unsigned const t = tail_at(lay);
        master.set_tcp_host(get_ip(&b[t + 4]));
        n.set_tcp_mask(get_ip(&b[t + 8]));
        n.set_tcp_gate(get_ip(&b[t + 12]));
        n.set_use_sntp(get_bit(b[50], 0));
        n.set_sntp_ip(get_ip(&b[t + 16]));
        n.set_time_zone(unsigned(int(std::int8_t(b[t + 3]))));
        std::array<unsigned char, s_mac_address::BYTE_CNT> mac{};
        for (unsigned i = 0; i < mac.size(); ++i)
            mac[i] = b[t + 20 + i];
        n.links().set_mac_addr(s_mac_address(mac));
        ack_chan_ = lay.prof.ack_chan_byte ? b[t] : unpack_u16(&b[t]);
        sound_chan_ = b[t + 2] ? b[t + 2] + unsigned(channel::codes().outputs.first) : 0;
    }
    n.set_master(master);
    n.set_bus(bus);
    net_ = n;
}

namespace {

general_layout block_layout(family_device const& d)
{
    return {d.profile(), d.ver()};
}

} // namespace

void general::do_read(protocol& p)
{
    family_device& d = family_of(p);
    general_layout const lay = block_layout(d);
    protocol::params own = p.dev()->params();
    own.set_tcp_avail(lay.tcp());
    p.dev()->set_params(own);

    std::vector<byte_t> block(lay.size(), 0);
    p.read_mem(d.addr(d.profile().memory.general), block);
    byte_t bus_byte = 0;
    // The 50-byte block keeps the bus's Modbus flag in byte 4.
    bool const bus_flag = lay.size() > 50 ? get_bit(block[50], 7) : get_bit(block[4], 7);
    if (lay.bus_modbus() && bus_flag)
        p.read_mem(lay.bus_addr(), &bus_byte, 1);
    if (lay.links()) {
        link_list links = net_.links();
        links.read(p);
        net_.set_links(links);
    }
    unpack(block, lay, bus_byte);
    if (lay.prof.flat_general && lay.prof.slave_flag)
        d.set_slave(get_bit(block[50], 6));
    if (lay.ip_record()) {
        byte_t ip[4] = {};
        p.read_mem(lay.ip_addr(), ip, 4);
        protocol::params master = net_.master();
        master.set_tcp_host(get_ip(ip));
        net_.set_master(master);
    }
}

void general::do_write(protocol& p) const
{
    family_device const& d = family_of(p);
    general_layout const lay = block_layout(d);
    if (has_bus_byte(lay)) {
        byte_t const bus_byte = port_byte(net_.bus(), false);
        p.write_mem(lay.bus_addr(), &bus_byte, 1);
    }
    std::vector<byte_t> block = pack(lay);
    if (lay.prof.flat_general && lay.prof.slave_flag)
        put_bit(block[50], 6, d.can_nets());
    p.write_mem(d.addr(d.profile().memory.general), block);
    if (lay.links())
        net_.links().write(p);
    if (lay.ip_record()) {
        byte_t ip[4];
        put_ip(ip, net_.master().tcp_host());
        p.write_mem(lay.ip_addr(), ip, 4);
    }
}

general general::held(general_layout const& lay) const
{
    general g(*this);
    if (lay.links()) {
        byte_t links[link_list::RECORD_SIZE] = {};
        net_.links().pack(links, lay.prof, lay.ver);
        g.net_.links().unpack(links, lay.prof, lay.ver);
    }
    g.unpack(pack(lay), lay, port_byte(net_.bus(), false));
    if (lay.ip_record()) {
        protocol::params master = g.net_.master();
        master.set_tcp_host(net_.master().tcp_host());
        g.net_.set_master(master);
    }
    return g;
}

void general::do_verify(protocol& p) const
{
    // The controller's settings are read over a copy of this configuration and compared with
    // this configuration as the controller keeps it, so that what the firmware's layout does not
    // carry, and what it keeps in its own form (button texts, units cut to 6 characters, the
    // backlight time in steps of 5 s), is no difference.
    general_layout const lay = block_layout(family_of(p));
    general const mine = held(lay);
    general ctrl(*this);
    // The slave flag the controller holds is compared, not taken.
    family_device& d = family_of(p);
    bool const slave = d.is_slave(), nets = d.can_nets();
    ctrl.read(p);
    bool const theirs = d.is_slave();
    d.set_slave(slave);
    if (lay.prof.flat_general && theirs != nets)
        throw verify_error(*this, L"");
    // The settings' equality holds the controller's IP address.
    if (!(ctrl.net_ == mine.net_))
        throw verify_error(net_, L"");
    if (!(ctrl == mine))
        throw verify_error(*this, L"");
}

void general::save_buttons(s11n::storage& node) const
{
    for (button const& b : buttons_)
        b.save(node.put_child(L"button"));
}

void general::load_buttons(s11n::storage const& node)
{
    if (node.find(L"button") == node.end()) {
        load_old_buttons(node);
        return;
    }
    load_list(node, L"button", buttons_, BUTTONS, L"Общие настройки, кнопки");
}

void general::load_old_buttons(s11n::storage const& node)
{
    // Flags without a value keep theirs; a text without one is empty.
    unsigned enabled = 0, tumbler = 0, texts = 0;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it->name() == L"butts_enabled" && enabled < BUTTONS)
            s11n::storage::get(it, buttons_[enabled++].enabled_);
        else if (it->name() == L"butts_switch" && tumbler < BUTTONS)
            s11n::storage::get(it, buttons_[tumbler++].tumbler_);
        else if (it->name() == L"butts_texts" && texts < BUTTONS) {
            std::wstring text;
            s11n::storage::get(it, text);
            buttons_[texts++].set_text(text);
        }
    }
    for (; texts < BUTTONS; ++texts)
        buttons_[texts].text_.clear();
    tagged_enum<button_mode_definition> mode;
    node.get(L"butt1_mode", mode);
    buttons_[0].mode_ = mode;
}

void general::save_flat(s11n::storage& node) const
{
    save_port(net_.master(), node.put_child(L"net_params"));
    delays_on_.save(node.put_child(L"delays_on"));
    delays_off_.save(node.put_child(L"delays_off"));
    for (std::wstring const& eu : user_eu_)
        node.put(L"ext_eu", std::wstring_view(eu), true);
    if (module_profile().flat_reg_setup) {
        node.put(L"time_wrap", time_wrap_);
        node.put(L"reg_setup", reg_setup_);
        node.put(L"light_level", light_level_);
        node.put(L"light_delay", light_delay_);
        return;
    }
    node.put(L"shift_start", shift_start_);
    node.put(L"shift_len", shift_len_);
    node.put(L"time_wrap", time_wrap_);
    node.put(L"stat_recalc", stat_recalc_);
    node.put(L"light_level", light_level_);
    node.put(L"light_delay", light_delay_);
    // Thick trend lines and the real measurement, only where a controller held them on.
    if (thick_trends_)
        node.put(L"thick_trends", thick_trends_);
    if (real_measure_)
        node.put(L"real_measure", real_measure_);
    if (module_profile().block_switches) {
        node.put(L"blocks", blocks_);
        node.put(L"blocks_confirm", blocks_confirm_);
    }
    node.put(L"ack_net", net_.is_ack());
    node.put(L"time_sync", net_.time_sync());
}

void general::load_flat(s11n::storage const& node)
{
    // A missing key keeps its setting; a value that does not convert is told by its entry's caption.
    auto const views = field_views();
    auto const get = [&](wchar_t const* key, auto& v) {
        auto const it = std::ranges::find(views, std::wstring_view(key), &fields::entry_view<general>::key);
        if (it == views.end() || it->caption.empty())
            node.get(key, v);
        else
            fields::load_named(it->caption.c_str(), [&] { node.get(key, v); });
    };
    if (auto it = node.find(L"net_params"); it != node.end()) {
        protocol::params master = net_.master();
        load_port(master, *it);
        net_.set_master(master);
    }
    if (auto it = node.find(L"delays_on"); it != node.end())
        delays_on_.load(*it);
    if (auto it = node.find(L"delays_off"); it != node.end())
        delays_off_.load(*it);
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < USER_EU_COUNT; ++it)
        if (it->name() == L"ext_eu")
            s11n::storage::get(it, user_eu_[n++]);
    if (module_profile().flat_reg_setup) {
        get(L"time_wrap", time_wrap_);
        get(L"reg_setup", reg_setup_);
        get(L"light_level", light_level_);
        get(L"light_delay", light_delay_);
        return;
    }
    get(L"shift_start", shift_start_);
    get(L"shift_len", shift_len_);
    get(L"time_wrap", time_wrap_);
    get(L"stat_recalc", stat_recalc_);
    get(L"light_level", light_level_);
    get(L"light_delay", light_delay_);
    get(L"thick_trends", thick_trends_);
    get(L"real_measure", real_measure_);
    if (module_profile().block_switches) {
        get(L"blocks", blocks_);
        get(L"blocks_confirm", blocks_confirm_);
    }
    bool ack = net_.is_ack();
    get(L"ack_net", ack);
    net_.set_ack(ack);
    unsigned sync = net_.time_sync();
    get(L"time_sync", sync);
    net_.set_time_sync(sync);
}

void general::validate_flat(validator& v) const
{
    auto const error = record_type::error;
    scale(1, 31).check(*this, v, float(net_.master().addr()), L"Значение сетевого номера", 1, error);
    // The block keeps the period and the backlight time in steps of 5.
    if (!module_profile().flat_reg_setup) {
        scale(0, 75).check(*this, v, float(net_.time_sync()), L"Период синхронизации времени устройств", 2, error);
        check(v, net_.time_sync() % 5 == 0, L"Синхронизация времени устройств должна быть кратна 5 мин", 2);
    }
    scale(0, 15).check(*this, v, float(light_level_), L"Значение яркости индикатора", 3, error);
    check_light_delay(v, 4);
}

void general::check_light_delay(validator& v, int cause) const
{
    scale(0, 1275).check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", cause,
                         record_type::error);
    check(v, light_delay_ % 5 == 0, L"Время отключения подсветки индикатора должно быть кратно 5 с", cause);
}

void general::do_save(s11n::storage& node) const
{
    if (module_profile().flat_general)
        save_flat(node);
    else
        field_list().save(*this, node);
}

void general::do_load(s11n::storage const& node)
{
    if (module_profile().flat_general)
        load_flat(node);
    else
        field_list().load(*this, node);
}

void general::do_validate(validator& v) const
{
    family_device const& d = family_of(v.dev());
    bool const flat = d.profile().flat_general;
    if (flat) {
        validate_flat(v);
    } else {
        scale(0, 15).check(*this, v, float(light_level_), L"Значение яркости индикатора", 0, record_type::error);
        check_light_delay(v, 1);
    }
    // The flat settings pack into the same record.
    fields::check_held(field_list(), *this, *this, v, 0);
    // The block codes the lengths 6, 8 and 12 only; another reads back as the length kept before.
    // The record leads to the shift's settings.
    if (d.profile().shift_and_blocks)
        check(v, shift_code(shift_len_) < std::size(shift_lengths),
              boost::wformat(L"Продолжительность смены %d ч не может храниться в контроллере: допустимы 6, 8 и 12 ч")
                  % shift_len_,
              SHIFT_START_CAUSE);
    if (flat)
        return;
    net_.validate(v);
    if (!d.ver().is_from(d.profile().new_gate))
        return;
    validate_ack_chan(v);
    validate_sound_chan(v);
}

void general::validate_ack_chan(validator& v) const
{
    if (ack_chan_ == 0)
        return;
    channel const ch(int(ack_chan_ - 1));
    input const* in = ch.inp(family_of(v.dev()));
    bool contact = dynamic_cast<discrete_input const*>(in) != nullptr;
    if (auto const* a = dynamic_cast<analog_input const*>(in))
        contact = a->type() == analog_input_definition::cur && a->dsc() != nullptr;
    // What the page offers: a contact or a discrete external channel; a channel gone with its
    // board, or of another kind, is named.
    extern_chan const* e = ch.extrn(family_of(v.dev()));
    if (!contact && !(e && e->is_dsc()))
        check(v, false,
              boost::wformat(L"Канал %s, дублирующий кнопку квитирования, не является дискретным входом")
                  % ch.global_name(),
              2, record_type::warning);
    if (contact && in->is_self())
        check(v, false,
              boost::wformat(L"Для канала %s, дублирующего кнопку квитирования, установлен флаг \"Самоотключение от "
                             L"опроса\"")
                  % in->name(),
              2);
}

void general::validate_sound_chan(validator& v) const
{
    if (sound_chan_ == 0)
        return;
    output const* out = channel(int(sound_chan_ - 1)).out(family_of(v.dev()));
    if (!out || out->type() == out_type_definition::pwm)
        return;
    std::wstring const prefix = (boost::wformat(L"Для канала %s, дублирующего пьезоизлучатель, ") % out->name()).str();
    check(v, !out->is_invers(), prefix + L"установлен флаг \"Инверсия\"", 3);
    check(v, out->type() != out_type_definition::discrete,
          prefix + L"в поле \"Вид канала\" выбрано значение \"Дискретное регулирование\"", 3);
    bool const rule = out->is_algo(0) ? !out->alg(0).str().empty() : !out->fml(0).empty();
    check(v, !rule, prefix + L"задано поле \"Формула\"", 3);
}

} // namespace kit::family53
