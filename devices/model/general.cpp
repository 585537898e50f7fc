#include "model/general.hpp"
#include "model/module_profile.hpp"
#include "model/checks.hpp"

#include "model/control_device.hpp"
#include "model/control_enums.hpp"
#include "model/fields.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"
#include "model/net_fields.hpp"
#include "model/scale.hpp"
#include "common/text.hpp"

#include "common/device.hpp"

#include <boost/format.hpp>

#include <array>
#include <stdexcept>

namespace kit {

namespace {

using address = boost::asio::ip::address_v4;
using type = unit::validator::record::type_t;

protocol::params port_params()
{
    protocol::params p;
    p.set_addr(1);
    return p;
}

} // namespace

// Network settings -------------------------------------------------------------------------------

network_settings::network_settings()
    : slave_(port_params()),
      // Alike: the defaults name this computer's first port, looked up once.
      master_(slave_),
      tcp_gate_(default_lan()),
      sntp_ip_(default_lan())
{}

network_settings::network_settings(unsigned ext_devices) : network_settings()
{
    ext_dev_ = extern_devices(ext_devices);
}

// The settings in documents; the general block holds the network numbers and the acknowledge flag
// where they always lie, the rest by firmware (general::pack).
auto const& network_settings::field_list()
{
    using namespace fields;
    static auto const list =
        make(port(L"net_params", &network_settings::slave_), port(L"bus_params", &network_settings::master_),
             own_host(&network_settings::master_), held_byteorder(&network_settings::master_),
             field(L"ack_net", &network_settings::ack_).named(L"Квитирование сетевых устройств").at(bits{10, 1}),
             field(L"time_sync", &network_settings::time_sync_).named(L"Синхронизация времени устройств"),
             field(L"netnum_kor", &network_settings::netnum_kor_).at(biased8{0, 1}).named(L"Сетевой номер"),
             field(L"netnum_mod_", &network_settings::netnum_mod_).at(biased8{1, 1}).named(L"Сетевой номер Modbus"),
             field(L"mac_addr", &network_settings::mac_).named(L"MAC-адрес").stored(put_mac, get_mac),
             object(L"ext_devs", &network_settings::ext_dev_),
             field(L"tcp_mask", &network_settings::tcp_mask_).named(L"Маска").stored(put_address, get_address),
             field(L"tcp_gate", &network_settings::tcp_gate_).named(L"Шлюз").stored(put_address, get_address),
             field(L"use_sntp", &network_settings::use_sntp_).named(L"Использовать sntp"),
             field(L"sntp_ip", &network_settings::sntp_ip_).named(L"IP-адрес сервера").stored(put_address, get_address),
             field(L"time_zone", &network_settings::time_zone_).named(L"Часовой пояс (UTC)"));
    return list;
}

std::vector<fields::entry_view<network_settings>> network_settings::field_views()
{
    std::vector<fields::entry_view<network_settings>> out;
    auto all = fields::views<network_settings>(field_list());
    see_own_host(all, L"bus_params");
    see_held_byteorder(all, L"bus_params");
    for (auto& v : all) {
        if (v.key != L"ext_devs") {
            out.push_back(std::move(v));
            continue;
        }
        // The external devices keep themselves by their own list; they are seen through the first.
        for (auto const& e : extern_device::field_views())
            out.push_back(fields::view_detail::lift<network_settings, extern_device>(
                e, [](network_settings& n) -> extern_device& { return n.ext_dev_[0]; }, L"ext_devs/extern_device", {}));
    }
    return out;
}

bool operator==(network_settings const& a, network_settings const& b)
{
    return network_settings::field_list().equal(a, b);
}

void network_settings::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void network_settings::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void network_settings::do_validate(validator& v) const
{
    control_device const& dev = control_of(v.dev());
    scale(1, 31).check(*this, v, float(netnum_kor_), L"Значение сетевого номера протокола КОРБАС", 1, type::error);
    scale(1, 255).check(*this, v, float(netnum_mod_), L"Значение сетевого номера протокола MODBUS", 2, type::error);
    scale(0, 75).check(*this, v, float(time_sync_), L"Период синхронизации времени устройств", 3, type::error);
    // The general block keeps the period in fives on either protocol.
    check(v, time_sync_ % 5 == 0, L"Синхронизация времени устройств должна быть кратна 5 мин", 3);
    check_mac(mac_, *this, v, 5);
    check_port_type(slave_, *this, v, 1);
    check_port_type(master_, *this, v, 1);
    protocol::params const& own = v.dev().params();
    if (own.is_tcp_avail() && own.use_tcp())
        check(v, own.tcp_host() == master_.tcp_host(), L"Изменяется IP-адрес контроллера", 4, type::warning);
    check(v, !master_.tcp_host().is_unspecified(), L"Не задан TCP/IP адрес", 4, type::warning);
    check(v, !tcp_mask_.is_unspecified(), L"Не задана маска", 7, type::warning);
    check(v, !tcp_gate_.is_unspecified(), L"Не задан шлюз", 8, type::warning);
    if (dev.profile().general_newer(dev.version()) && use_sntp_)
        check(v, !sntp_ip_.is_unspecified(), L"Не задан sntp сервер", 9, type::warning);
    // The general block keeps the time zone in a signed byte.
    check_range(int(time_zone_), -128, 127, *this, v, L"Часовой пояс (UTC)", 11);
    ext_dev_.validate(v);
}

// General settings -------------------------------------------------------------------------------

namespace {

// The sound channel's byte: the channel less the first output's number, 0 for none.
struct sound8 {
    static constexpr bool placed = true;
    unsigned at;
    template <class M>
    void pack(byte_t* r, M const& v) const
    {
        fields::chan8{at, unsigned(module_profile().numbers.out)}.pack(r, v);
    }
    template <class M>
    void unpack(byte_t const* r, M& v) const
    {
        fields::chan8{at, unsigned(module_profile().numbers.out)}.unpack(r, v);
    }
};

// The shift's length in hours as its two bits keep it.
unsigned shift_code(unsigned len)
{
    return len == 6 ? 0 : len == 8 ? 1 : len == 12 ? 2 : 3;
}
unsigned shift_of(unsigned code)
{
    static unsigned const lens[] = {6, 8, 12, 0};
    return lens[code & 3];
}

} // namespace

// Settings of the block that lie where they always lie, the ports' lines among them; the ports'
// numbers, the addresses and the external devices are placed by hand (general::pack).
auto const& general::field_list()
{
    using namespace fields;
    // A module without regulators keeps no regulator setup.
    auto const has_regs = [] { return module_profile().regulators != 0 || module_profile().reg_setup_document_only; };
    // Nor one without alarm-duplicating channels those channels; their bytes stay 0.
    auto const has_alarm = [] { return module_profile().alarm_channels; };
    auto const alarm_compared = [](general const&) { return module_profile().alarm_channels; };
    // The ports' lines: the upper level's in byte 2, the bus's in byte 3. They are read with the
    // controller's numbers, by hand.
    auto const upper = [](network_settings const& n) { return port_byte(n.slave()); };
    auto const bus = [](network_settings const& n) { return port_byte(n.master()); };
    auto const with_numbers = [](byte_t, network_settings&) {};
    static auto const list =
        make(field(L"shift_start", &general::shift_start_).at(u8{9}).named(L"Начало смены"),
             field(L"shift_len", &general::shift_len_)
                 .at(as(bits{4, 5, 2}, shift_code, shift_of))
                 .named(L"Длительность смены"),
             field(L"time_wrap", &general::time_wrap_)
                 .named(L"Автоматический переход на зимнее/летнее время")
                 .at(bits{4, 7}),
             field(L"stat_recalc", &general::stat_recalc_)
                 .named(L"Автоматический пересчёт значений хозучета")
                 .at(bits{10, 0}),
             field(L"key_sound_off", &general::key_sound_off_).named(L"Отключить звук клавиатуры").at(bits{10, 2}),
             field(L"light_level", &general::light_level_).at(u8{6}).named(L"Яркость подсветки"),
             field(L"light_delay", &general::light_delay_).at(biased8{5, 1}).named(L"Задержка подсветки"),
             field(L"blocks", &general::blocks_).named(L"Разрешить блокировки"),
             field(L"blocks_confirm", &general::blocks_confirm_).named(L"Снятие блокировок без пароля"),
             field(L"reg_setup", &general::reg_setup_)
                 .named(L"Изменение настроек регуляторов в рабочем режиме")
                 .at(bits{4, 2})
                 .kept_if(has_regs),
             field(L"real_measure", &general::real_measure_)
                 .named(L"Отображать барграфы и тренды в реальных единицах измерения"),
             field(L"double_msch", &general::double_msch_).named(L"Удвоенное количество элементов на мнемосхеме"),
             field(L"ack_chan", &general::ack_chan_)
                 .at(u8{11})
                 .named(L"Канал квитирования")
                 .kept_if(has_alarm)
                 .when(alarm_compared),
             field(L"sound_chan_", &general::sound_chan_)
                 .named(L"Пьезоизлучатель")
                 .at(sound8{13})
                 .kept_if(has_alarm)
                 .when(alarm_compared),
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
    return general::field_list().equal(a, b);
}

std::vector<byte_t> general::pack(channel_profile const& prof, modif::version const& ver, bool tcp_avail) const
{
    bool const wide = prof.general_newer(ver);
    std::vector<byte_t> b(size(prof, ver), 0);
    network_settings const& n = net_;
    field_list().pack(*this, b.data());
    if (!prof.alarm_channels)
        b[11] = b[13] = 0;
    network_settings::field_list().pack(n, b.data());
    put_bit(b[4], 3, wide && n.use_sntp_);
    if (prof.general_locks) {
        put_bit(b[4], 0, blocks_);
        put_bit(b[4], 1, blocks_confirm_);
        put_bit(b[4], 2, false);
    }
    if (prof.reg_setup_document_only)
        put_bit(b[4], 2, false);
    put_bit(b[10], 3, n.master_.byteorder().value() != 0);
    put_bits(b[10], 4, 4, n.time_sync_ / 5);
    if (tcp_avail)
        put_ip(&b[14], n.master_.tcp_host());
    if (!(ver < prof.net_mask_from)) {
        put_ip(&b[18], n.tcp_mask_);
        put_ip(&b[22], n.tcp_gate_);
    }
    auto const mac = n.mac_.to_bytes();
    unsigned const mac_at = wide ? 30 : 26;
    for (unsigned i = 0; i < mac.size(); ++i)
        b[mac_at + i] = mac[i];
    if (wide) {
        put_ip(&b[26], n.sntp_ip_);
        b[36] = byte_t(n.time_zone_);
    }
    unsigned const dev_at = wide ? 48 : 32;
    for (unsigned i = 0; i < extern_devices::MAX_EXT_DEVICES; ++i)
        n.ext_dev_[i].pack(&b[dev_at + extern_device::RECORD_SIZE * i]);
    return b;
}

void general::unpack(std::vector<byte_t> const& b, channel_profile const& prof, modif::version const& ver,
                     bool tcp_avail, bool keep)
{
    if (b.size() < size(prof, ver))
        throw std::length_error("general block");
    bool const wide = prof.general_newer(ver);
    network_settings& n = net_;
    bool const reg_setup = reg_setup_;
    unsigned const ack = ack_chan_, sound = sound_chan_;
    field_list().unpack(*this, b.data());
    if (!prof.alarm_channels) {
        ack_chan_ = ack;
        sound_chan_ = sound;
    }
    if (prof.general_locks) {
        blocks_ = get_bit(b[4], 0);
        blocks_confirm_ = get_bit(b[4], 1);
        reg_setup_ = reg_setup;
    }
    if (prof.reg_setup_document_only)
        reg_setup_ = reg_setup;
    network_settings::field_list().unpack(n, b.data());

    // A port's address is the network number of its protocol, which the block holds once and which
    // the numbers above carry; kept, the ports keep their own. What the block does not hold (port
    // names, time-outs) stays as the configuration has it.
    protocol::params master = n.master_;
    port_from(master, b[3], b[0], b[1]);
    if (keep)
        master.set_addr(n.master_.addr());
    // The block tells only whether the byte order is the plain one.
    bool const swapped = get_bit(b[10], 3);
    if (!keep || swapped != (master.byteorder().value() != 0))
        master.set_byteorder(enum_of<protocol_byteorder_definition>(swapped ? 1u : 0u));
    if (!keep)
        master.set_tcp_avail(tcp_avail);
    if (tcp_avail)
        master.set_tcp_host(get_ip(&b[14]));
    n.master_ = master;
    protocol::params slave = n.slave_;
    port_from(slave, b[2], b[0], b[1]);
    if (keep)
        slave.set_addr(n.slave_.addr());
    n.slave_ = slave;

    unsigned const mac_at = wide ? 30 : 26;
    std::array<unsigned char, s_mac_address::BYTE_CNT> mac{};
    for (unsigned i = 0; i < mac.size(); ++i)
        mac[i] = b[mac_at + i];
    n.mac_ = s_mac_address(mac);
    n.time_sync_ = get_bits(b[10], 4, 4) * 5;

    unsigned const dev_at = wide ? 48 : 32;
    for (unsigned i = 0; i < extern_devices::MAX_EXT_DEVICES; ++i)
        n.ext_dev_[i].unpack(&b[dev_at + extern_device::RECORD_SIZE * i]);
    if (!(ver < prof.net_mask_from)) {
        n.tcp_mask_ = get_ip(&b[18]);
        n.tcp_gate_ = get_ip(&b[22]);
    }
    if (wide) {
        n.use_sntp_ = get_bit(b[4], 3);
        n.sntp_ip_ = get_ip(&b[26]);
        n.time_zone_ = unsigned(int(std::int8_t(b[36])));
    }
    if (keep)
        return;
    auto const again = [&](byte_t* a) {
        std::vector<byte_t> const packed = pack(prof, ver, tcp_avail);
        std::copy(packed.begin(), packed.end(), a);
    };
    unsigned const len = unsigned(size(prof, ver));
    fields::name_unkept(*this, field_list(), *this, b.data(), len, again);
    fields::name_unkept(*this, network_settings::field_list(), n, b.data(), len, again);
}

namespace {

bool offers_tcp(protocol const& p)
{
    return p.dev() && p.dev()->params().is_tcp_avail();
}

} // namespace

void general::do_write(protocol& p) const
{
    control_device const& dev = control_of(p);
    p.write_mem(ADDR, pack(dev.profile(), dev.version(), offers_tcp(p)));
}

void general::do_read(protocol& p)
{
    control_device const& dev = control_of(p);
    std::vector<byte_t> block(size(dev.profile(), dev.version()), 0);
    p.read_mem(ADDR, block);
    unpack(block, dev.profile(), dev.version(), offers_tcp(p));
}

void general::do_verify(protocol& p) const
{
    // The controller's block is read over a copy of this configuration, so that what the block
    // does not hold (port names, time-outs, the flags kept in files, the time server of older
    // firmware) is not taken for a difference.
    control_device const& dev = control_of(p);
    std::vector<byte_t> block(size(dev.profile(), dev.version()), 0);
    p.read_mem(ADDR, block);
    general ctrl(*this);
    ctrl.unpack(block, dev.profile(), dev.version(), offers_tcp(p), true);
    for (unsigned i = 0; i < net_.ext_dev_.size(); ++i)
        if (!(ctrl.net_.ext_dev_[i] == net_.ext_dev_[i]))
            throw verify_error(net_.ext_dev_, net_.ext_dev_[i].name() + L" не совпадает");
    if (!(ctrl.net_ == net_))
        throw verify_error(net_, L"");
    if (!(ctrl == *this))
        throw verify_error(*this, L"");
    if (!(ctrl.net_.ext_dev_ == net_.ext_dev_))
        throw verify_error(net_.ext_dev_, L"");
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
    control_device const& dev = control_of(v.dev());
    scale(0, 12).check(*this, v, float(light_level_), L"Значение яркости индикатора", 0, type::error);
    // 0 would reach the controller as 255 minutes.
    scale(1, 60).check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", 1, type::error);
    // Each of these is one byte of the record; sound_chan is kept less the first output's number.
    check_range(shift_start_, 0, 144, *this, v, L"Время начала смены", 4);
    // The record keeps a code for 6, 8 and 12 hours; any other length reads back as 0.
    check(v, shift_len_ == 0 || shift_code(shift_len_) != 3,
          (boost::wformat(L"Продолжительность смены %d ч не может храниться в контроллере: допустимы 6, 8 и 12 ч")
           % shift_len_)
              .str(),
          5);
    if (!dev.profile().alarm_channels) {
        net_.validate(v);
        return;
    }
    bool const ack_ok = check_range(ack_chan_, 0, 255, *this, v, L"Кнопка квитирования", 2);
    // A module that keeps the output number has no byte for any other channel.
    unsigned const first_out = unsigned(dev.profile().numbers.out), outs = dev.profile().outputs.count;
    unsigned const sound_top = dev.profile().sound_on_outputs ? first_out + outs : 255 + first_out;
    bool const sound_ok =
        sound_chan_ == 0 || check_range(sound_chan_, first_out + 1, sound_top, *this, v, L"Пьезоизлучаетель", 3);
    net_.validate(v);
    check_alarm_channels(*this, v, ack_ok ? ack_chan_ : 0, sound_ok ? sound_chan_ : 0);
}

void check_alarm_channels(unit const& owner, unit::validator& v, unsigned ack_chan, unsigned sound_chan)
{
    control_device const& dev = control_of(v.dev());
    unsigned const first_out = unsigned(dev.profile().numbers.out), outs = dev.profile().outputs.count;
    if (ack_chan != 0) {
        int const c = int(ack_chan - 1);
        // Of the inputs and external channels, what the page offers: a discrete input (or a current
        // input carrying one) or a discrete external channel; one gone with its board, or of
        // another kind, is named.
        bool const external = dev.extern_type(c) >= 0;
        bool const offered = external ? dev.is_dsc(c) : dev.is_dsc_input(c);
        if ((external || c < dev.profile().numbers.calc) && !offered)
            owner.check(v, false,
                        boost::wformat(L"Канал %s, дублирующий кнопку квитирования, не является дискретным входом")
                            % dev.channel_name(c),
                        2, unit::validator::record::warning);
        if (c < dev.profile().numbers.calc && dev.is_dsc_input(c) && dev.is_self(c))
            owner.check(
                v, false,
                boost::wformat(L"Для канала %s, дублирующего кнопку квитирования, установлен флаг \"Самоотключение от "
                               L"опроса\"")
                    % dev.channel_name(c),
                2);
    }
    if (sound_chan > first_out && sound_chan <= first_out + outs) {
        unsigned const out = sound_chan - first_out - 1;
        if (dev.out_type(out) != 4) {
            std::wstring const prefix = (boost::wformat(L"Для канала %s, дублирующего пьезоизлучатель, ")
                                         % dev.channel_name(int(first_out + out)))
                                            .str();
            if (dev.out_invers(out))
                owner.check(v, false, prefix + L"установлен флаг \"Инверсия\"", 3);
            if (dev.out_type(out) == 1)
                owner.check(v, false, prefix + L"в поле \"Вид канала\" выбрано значение \"Дискретное регулирование\"",
                            3);
            if (dev.out_has_formula(out))
                owner.check(v, false, prefix + L"задано поле \"Формула\"", 3);
        }
    }
}

} // namespace kit
