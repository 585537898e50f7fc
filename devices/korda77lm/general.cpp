/*
 * Turns the general settings into the controller's fixed-size block and back. The field list
 * places the plain settings and also drives comparison, saving and loading; pack and unpack then
 * add by hand what depends on firmware, TCP or the port numbers. Writing and reading take the
 * version and the TCP offer from the exchange parameters, so both sides agree on the layout.
 * Verification unpacks the controller's block over a copy of these settings and compares the two.
 */
#include "general.hpp"
#include "korda77lm/kit_names.hpp"

#include "profile.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/record_places.hpp"
#include "common/device.hpp"
#include "model/control_device.hpp"
#include "model/control_enums.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/module_profile.hpp"
#include "model/net_fields.hpp"
#include "model/scale.hpp"

#include <boost/format.hpp>

#include <array>

namespace korda77lm {

namespace {

using type = unit::validator::record::type_t;

// Without a device behind the exchange TCP counts as not offered, and pack leaves the host bytes
// zero.
bool offers_tcp(protocol const& p)
{
    return p.dev() && p.dev()->params().is_tcp_avail();
}

// The mask and gateway travel from 1.01 on, the time server and zone above it.
bool has_mask(modif::version const& v)
{
    return !(v < v1_1);
}
bool has_sntp(modif::version const& v)
{
    return v1_1 < v;
}

// The byte orders the block's one bit holds.
bool plain_order(protocol::params const& p)
{
    return p.byteorder().value() == 0;
}
// Only 0 and 1 survive the trip through one bit; validation refuses the rest.
bool carried_order(protocol::params const& p)
{
    return p.byteorder().value() <= 1;
}

} // namespace

// The devices are created here because pack and unpack index all EXT_DEVICES of them.
general::general() : net_(EXT_DEVICES)
{}

// The settings of the block that lie where they always lie; the ports, the network values by
// firmware and the external devices are placed by hand (general::pack).
auto const& general::field_list()
{
    using namespace fields;
    // The ports' lines: the upper level's in byte 2, the bus's in byte 3. They are read with the
    // controller's numbers, by hand.
    auto const upper = [](network_settings const& n) { return port_byte(n.slave()); };
    auto const bus = [](network_settings const& n) { return port_byte(n.master()); };
    auto const with_numbers = [](byte_t, network_settings&) {};
    static auto const list =
        make(field(L"time_wrap", &general::time_wrap_)
                 .named(L"Автоматический переход на зимнее/летнее время")
                 .at(bits{4, 7}),
             field(L"key_sound_off", &general::key_sound_off_).named(L"Отключить звук клавиатуры").at(bits{8, 2}),
             field(L"light_level", &general::light_level_).at(u8{6}).named(L"Яркость подсветки"),
             field(L"light_delay", &general::light_delay_).at(biased8{5, 1}).named(L"Задержка подсветки"),
             field(L"blocks", &general::blocks_).named(L"Разрешить блокировки").at(bits{4, 0}),
             field(L"blocks_confirm", &general::blocks_confirm_).named(L"Снятие блокировок без пароля").at(bits{4, 1}),
             field(L"real_measure", &general::real_measure_)
                 .named(L"Отображать барграфы и тренды в реальных единицах измерения"),
             field(L"double_msch", &general::double_msch_).named(L"Удвоенное количество элементов на мнемосхеме"),
             field(L"ack_chan", &general::ack_chan_).at(u8{10}).named(L"Канал квитирования"),
             field(L"sound_chan_", &general::sound_chan_).at(chan8{9, 122}).named(L"Канал звукового сигнала"),
             object(nullptr, &general::net_),
             port_line(&general::net_, 2, upper, with_numbers, L"Скорость обмена верхнего уровня",
                       L"Контроль чётности верхнего уровня"),
             port_line(&general::net_, 3, bus, with_numbers, L"Скорость обмена по шине", L"Контроль чётности по шине"));
    return list;
}

std::vector<fields::entry_view<general>> general::field_views()
{
    return fields::views<general>(field_list());
}

bool operator==(general const& a, general const& b)
{
    // Equality is what the field list finds, so a setting left out of the list escapes comparison
    // as well as saving and loading.
    return general::field_list().equal(a, b);
}

void general::set_net(network_settings const& n)
{
    // Copied before the assignment, which replaces the devices along with everything else.
    extern_devices const devices = net_.ext_dev();
    net_ = n;
    net_.set_ext_dev(devices);
}

std::vector<byte_t> general::pack(modif::version const& ver, bool tcp_avail) const
{
    std::vector<byte_t> b(SIZE, 0);
    // The list goes first: the bits set by hand below share bytes 4 and 8 with its fields.
    field_list().pack(*this, b.data());
    network_settings const& n = net_;
    // Numbers are stored less one: 1 goes out as 0, and 0 wraps to 255, which unpack turns back
    // into 0.
    b[0] = byte_t(n.netnum_kor() - 1);
    b[1] = byte_t(n.netnum_mod() - 1);
    put_bit(b[4], 3, has_sntp(ver) && n.is_use_sntp());
    put_bit(b[8], 1, n.is_ack());
    // Any order but 0 sets the bit, so 2 would go out just like 1.
    put_bit(b[8], 3, !plain_order(n.master()));
    // Four bits of five-unit steps: 0 to 75 fits, and 12 is stored as 2 and comes back as 10.
    put_bits(b[8], 4, 4, n.time_sync() / 5);
    if (tcp_avail)
        put_ip(&b[12], n.master().tcp_host());
    if (has_mask(ver)) {
        put_ip(&b[16], n.tcp_mask());
        put_ip(&b[20], n.tcp_gate());
    }
    auto const mac = n.mac_addr().to_bytes();
    std::copy(mac.begin(), mac.end(), b.begin() + 24);
    if (has_sntp(ver)) {
        put_ip(&b[30], n.sntp_ip());
        b[34] = byte_t(n.time_zone());
    }
    for (unsigned i = 0; i < EXT_DEVICES; ++i)
        n.ext_dev()[i].pack(&b[DEVICES_AT + extern_device::RECORD_SIZE * i]);
    return b;
}

void general::unpack(std::vector<byte_t> const& b, modif::version const& ver, bool tcp_avail, bool keep)
{
    // Everything below indexes the block directly; a longer block is accepted and its tail
    // ignored.
    if (b.size() < SIZE)
        throw std::length_error("general block");
    field_list().unpack(*this, b.data());
    // Replaces the single byte the list has just read with sixteen bits, so it must follow the
    // list. A value above 255 is then caught by validation.
    ack_chan_ = unpack_u16(&b[10]);
    // Collected in a copy that replaces the network settings only once every part has been taken.
    network_settings n = net_;
    n.set_netnum_kor(byte_t(b[0] + 1));
    n.set_netnum_mod(byte_t(b[1] + 1));

    // What the block does not hold of a port (its name, its time-out) stays as the configuration
    // has it.
    protocol::params master = n.master();
    port_from(master, b[3], b[0], b[1]);
    if (keep)
        master.set_addr(n.master().addr());
    bool const swapped = get_bit(b[8], 3);
    // With keep, an order the bit cannot tell apart is no difference: a present 2 stays when the
    // bit is 1, but becomes 0 when the bit is 0.
    if (!keep || swapped != !plain_order(master))
        master.set_byteorder(enum_of<protocol_byteorder_definition>(swapped ? 1u : 0u));
    if (!keep)
        master.set_tcp_avail(tcp_avail);
    if (tcp_avail)
        master.set_tcp_host(get_ip(&b[12]));
    n.set_master(master);
    protocol::params slave = n.slave();
    port_from(slave, b[2], b[0], b[1]);
    if (keep)
        slave.set_addr(n.slave().addr());
    n.set_slave(slave);

    std::array<unsigned char, s_mac_address::BYTE_CNT> mac{};
    std::copy(b.begin() + 24, b.begin() + 24 + mac.size(), mac.begin());
    n.set_mac_addr(s_mac_address(mac));
    n.set_ack(get_bit(b[8], 1));
    n.set_time_sync(get_bits(b[8], 4, 4) * 5);
    for (unsigned i = 0; i < EXT_DEVICES; ++i)
        n.ext_dev()[i].unpack(&b[DEVICES_AT + extern_device::RECORD_SIZE * i]);
    // On firmware without these bytes the present values stay, with or without keep.
    if (has_mask(ver)) {
        n.set_tcp_mask(get_ip(&b[16]));
        n.set_tcp_gate(get_ip(&b[20]));
    }
    if (has_sntp(ver)) {
        n.set_use_sntp(get_bit(b[4], 3));
        n.set_sntp_ip(get_ip(&b[30]));
        // The byte is signed: 253 means -3, and going through int keeps the sign in the unsigned
        // setter's argument.
        n.set_time_zone(unsigned(int(std::int8_t(b[34]))));
    }
    net_ = n;
    if (keep)
        return;
    // Packs the settings just taken for comparison with the block as read, so it must come after
    // net_ is assigned.
    fields::name_unkept(*this, field_list(), *this, b.data(), SIZE, [&](byte_t* again) {
        std::vector<byte_t> const mine = pack(ver, tcp_avail);
        std::copy(mine.begin(), mine.end(), again);
    });
}

void general::do_write(protocol& p) const
{
    p.write_mem(ADDR, pack(control_of(p).version(), offers_tcp(p)));
}

void general::do_read(protocol& p)
{
    std::vector<byte_t> block(SIZE, 0);
    p.read_mem(ADDR, block);
    unpack(block, control_of(p).version(), offers_tcp(p));
}

// The controller's block is read over a copy of this configuration, so that what the block does
// not hold (port names and time-outs, the flags kept in documents only) is no difference.
void general::do_verify(protocol& p) const
{
    std::vector<byte_t> block(SIZE, 0);
    p.read_mem(ADDR, block);
    general ctrl(*this);
    ctrl.unpack(block, control_of(p).version(), offers_tcp(p), true);
    network_settings ctrl_net = ctrl.net_;
    // The external devices are levelled out first, so a difference in them is not put down to the
    // network settings. The TCP host is compared in its own right.
    ctrl_net.set_ext_dev(net_.ext_dev());
    if (!(ctrl_net == net_) || !(ctrl.net_.master().tcp_host() == net_.master().tcp_host()))
        throw verify_error(net_, L"");
    if (!(ctrl == *this))
        throw verify_error(*this, L"");
}

void general::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void general::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void general::do_validate(validator& v) const
{
    scale(0, 12).check(*this, v, float(light_level_), L"Значение яркости индикатора", 0, type::error);
    // 0 would reach the controller as 256 minutes.
    scale(1, 60).check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", 1, type::error);
    net_.validate(v);
    // The block keeps the bus's byte order in one bit.
    net_.check(
        v, carried_order(net_.master()),
        boost::wformat(L"Порядок байтов \"%s\" не поддерживается контроллером") % net_.master().byteorder().title(),
        10);
    // The record keeps the button's channel in one byte and the buzzer's as an output number.
    bool const ack_ok = check_range(ack_chan_, 0, 255, *this, v, L"Кнопка квитирования", 2);
    // Output channels are numbered from one past the profile's base: with 123 first and 48
    // outputs, the last is 170.
    auto const& profile = module_profile();
    unsigned const first_out = unsigned(profile.numbers.out) + 1;
    // 0 means no channel and skips the range check.
    bool const sound_ok =
        sound_chan_ == 0
        || check_range(sound_chan_, first_out, first_out + profile.outputs.count - 1, *this, v, L"Пьезоизлучатель", 3);
    // A channel that failed its range check is passed as 0, so the alarm check does not work on an
    // impossible number.
    check_alarm_channels(*this, v, ack_ok ? ack_chan_ : 0, sound_ok ? sound_chan_ : 0);
}

} // namespace korda77lm
