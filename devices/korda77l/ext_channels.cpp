/*
 * Keeps the external channels of a signalling controller and moves them between the model, the
 * controller's memory, saved documents and the report. One field list in ext_channel_fields drives
 * saving, loading and the switch and archive bits, while pack and unpack handle by hand the bits
 * and bytes whose meaning follows the bus protocol. ext_channels turns its channels in use into
 * one block of records for a read or a write, and finds the protocol through host_of. The device's
 * bus settings must therefore be in place before channels are read, written, verified or
 * validated.
 */
#include "korda77l/ext_channels.hpp"
#include "korda77l/kit_names.hpp"

#include "common/exporter.hpp"
#include "common/protocol.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/signal_host.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "report/report.hpp"

#include <boost/format.hpp>

#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace korda77l {

signal_host const& host_of(device const* dev)
{
    // A null pointer casts to null as well, so it ends in the same exception as a device of
    // another kind.
    auto const* host = dynamic_cast<signal_host const*>(dev);
    if (!host)
        throw std::logic_error("no signalling controller");
    return *host;
}

// The fields of a channel and of its slave settings in document order. The switch and the archive
// bit lie alike under both protocols; the rest of the record follows the bus and is packed by
// hand. A disabled channel compares by its switch alone.
struct ext_channel_fields {
    // Gives an enum field its own save and load functions, so that the document goes through
    // put_enum and get_enum for that enum type.
    template <class E>
    static auto tag_form()
    {
        auto save = [](s11n::storage& node, wchar_t const* key, E const& e) { put_enum(node, key, e); };
        auto load = [](s11n::storage const& node, wchar_t const* key, E& e) { get_enum(node, key, e); };
        return std::pair{save, load};
    }

    static auto const& params()
    {
        using namespace fields;
        auto const [save_type, load_type] = tag_form<chan_type>();
        auto const [save_group, load_group] = tag_form<group_type>();
        static auto const l =
            make(field(L"devpos", &ext_params::devpos_).named(L"Номер канала в устройстве"),
                 field(L"type", &ext_params::type_).stored(save_type, load_type).named(L"Тип канала"),
                 field(L"group_type", &ext_params::egt_).stored(save_group, load_group).named(L"Номер функции"),
                 field(L"addr", &ext_params::addr_).named(L"Адрес регистра"),
                 field(L"group_scan", &ext_params::group_scan_disabled_).named(L"Отключить групповой опрос"));
        return l;
    }

    static auto const& list()
    {
        using namespace fields;
        auto on = [](ext_channel const& c) { return c.enabled_; };
        // An enabled channel meets exactly one of rs and ip, and a disabled one neither, so the
        // device number and the IP device are never both in force.
        auto rs = [](ext_channel const& c) { return c.enabled_ && c.rs_; };
        auto ip = [](ext_channel const& c) { return c.enabled_ && !c.rs_; };
        auto const& p = params();
        // Spreads the shared parameter list into a part of the channel's list, so the korbus and
        // modbus blocks get the same fields and both depend on the channel being enabled.
        auto slave = [&](wchar_t const* key, ext_params ext_channel::*ptr) {
            return std::apply([&](auto const&... f) { return part(key, ptr, 0, f...); }, p.items).when(on);
        };
        // The bus decides the rest of the record, packed by hand: under КОРБАС the channel's type
        // and its channel in the device, under Modbus the slave's number in byte 1 as it is (under
        // КОРБАС a byte of 0 names none, and the address stays as it was). The read tells their
        // numbers only.
        auto const on_bus = [](bool korbus, auto codec) {
            // The inner lambda must capture by value: the list below is static and outlives the
            // korbus and codec arguments. It gives the codec only when the bus matches, so on
            // Modbus the КОРБАС places come back as nullopt.
            return packed_in<comm_settings>([=](ext_channel const&, comm_settings const& comm) {
                return comm.is_korbus_bus() == korbus ? std::optional(untaken(codec)) : std::nullopt;
            });
        };
        auto dev_num_at = on_bus(false, u8{1});
        dev_num_at.high = 0xFF;
        static auto const l =
            make(field(L"enabled", &ext_channel::enabled_).at(bits{0, 0}).named(L"Активен"),
                 field(L"arch", &ext_channel::arch_).at(bits{0, 1}).named(L"Архив").when(on),
                 field(L"is_rs", &ext_channel::rs_).named(L"Интерфейс").when(on),
                 field(L"dev_num", &ext_channel::devnum_).at(dev_num_at).named(L"Номер устройства", 4).when(rs),
                 field(L"ip", &ext_channel::ip_).named(L"IP-адрес").when(ip), slave(L"korbus", &ext_channel::kor_),
                 slave(L"modbus", &ext_channel::mod_),
                 placed_only(&ext_channel::kor_, on_bus(true, bits{0, 3, 2}), L"Тип канала"),
                 placed_only(&ext_channel::kor_, on_bus(true, u16{2}), L"Канал внешнего устройства"));
        return l;
    }
};

std::vector<fields::entry_view<ext_channel>> ext_channel::field_views()
{
    return fields::views<ext_channel>(ext_channel_fields::list());
}

// Slave settings ----------------------------------------------------------------------------------

void ext_params::save(s11n::storage& node) const
{
    ext_channel_fields::params().save(*this, node);
}

void ext_params::load(s11n::storage const& node)
{
    ext_channel_fields::params().load(*this, node);
}

// External channels -------------------------------------------------------------------------------

std::wstring ext_channel::name(unsigned index)
{
    return L"Внешний канал В" + std::to_wstring(index + 1);
}

// Byte 1 names the slave: under КОРБАС a disabled channel names none, an RS-485 slave its
// address + 1 and an IP device 32 + its index; under Modbus the address or the index itself.
void ext_channel::pack(comm_settings const& comm, std::uint8_t* r) const
{
    // Zeroing must come first: the calls below set single bits, and those the current protocol
    // does not use have to stay 0.
    std::fill(r, r + RECORD_SIZE, 0);
    ext_channel_fields::list().pack(*this, r);
    put_bit(r[0], 7, !rs_);
    if (comm.is_korbus_bus()) {
        put_bits(r[0], 3, 2, checked(kor_.type()));
        // Device number 4 on RS-485 gives byte 5, and ip_ 256 gives 32. The switch is tested
        // first, so a disabled channel stores 0 whatever address it still holds.
        r[1] = !enabled_ ? 0 : rs_ ? byte_t(devnum_ + 1) : byte_t(ip_ - 224);
        // Positions count from 1 in the model and from 0 in the record: 1 is stored as 0 and 256
        // as 255.
        pack_u16(r + 2, kor_.devpos() - 1);
    } else {
        // A single bit holds the group, so a nonzero code is written as 1, and unpack turns the
        // bit back into code 1 or 0.
        put_bit(r[0], 2, checked(mod_.egt()) != 0);
        put_bit(r[0], 5, mod_.group_scan_disabled());
        r[1] = rs_ ? byte_t(devnum_) : byte_t(ip_ - DEVNUM_IP);
        pack_u16(r + 2, mod_.addr());
    }
}

void ext_channel::unpack(comm_settings const& comm, std::uint8_t const* r)
{
    ext_channel_fields::list().unpack(*this, r);
    // Bit 7 marks an IP device, the reverse of rs_. It must be decoded before byte 1, because rs_
    // decides which address that byte fills.
    rs_ = !get_bit(r[0], 7);
    if (comm.is_korbus_bus()) {
        // A byte of 0 names no slave (a disabled channel): the address stays as it was.
        if (rs_ && r[1] != 0)
            devnum_ = unsigned(r[1]) - 1;
        else if (!rs_ && r[1] != 0)
            ip_ = r[1] + 224u;
        kor_.set_type(enum_of<extern_chan_type_definition>(get_bits(r[0], 3, 2)));
        kor_.set_devpos(unpack_u16(r + 2) + 1);
    } else {
        // Under Modbus 0 is a real address or index, so byte 1 is taken without the zero test of
        // the КОРБАС branch.
        if (rs_)
            devnum_ = r[1];
        else
            ip_ = r[1] + DEVNUM_IP;
        mod_.set_egt(enum_of<extern_group_type_definition>(get_bit(r[0], 2) ? 1u : 0u));
        mod_.set_addr(unpack_u16(r + 2));
        mod_.set_group_scan_disabled(get_bit(r[0], 5));
    }
    // Comes last because the lambda packs this channel again from the fields just decoded, so all
    // of them must be set by now.
    fields::name_unkept_in(*this, ext_channel_fields::list(), *this, comm, r, RECORD_SIZE,
                           [&](byte_t* again) { pack(comm, again); });
}

bool ext_channel::same_source(ext_channel const& o) const
{
    // Only the address of the interface in use counts: two RS-485 channels with the same devnum_
    // are alike here even if their ip_ differs.
    return enabled_ == o.enabled_ && arch_ == o.arch_ && rs_ == o.rs_ && (rs_ ? devnum_ == o.devnum_ : ip_ == o.ip_);
}

bool ext_channel::same_in_controller(ext_channel const& o, comm_settings const& comm) const
{
    // Two disabled channels match whatever else they hold. Under КОРБАС pack writes no address for
    // a disabled channel, so a comparison of addresses read back could fail for no reason.
    if (!enabled_ && !o.enabled_)
        return true;
    // Only what the bus protocol's record holds: the other settings are the document's.
    if (comm.is_korbus_bus())
        return same_source(o) && kor_.devpos() == o.kor_.devpos() && kor_.type() == o.kor_.type();
    return same_source(o) && mod_.egt() == o.mod_.egt() && mod_.addr() == o.mod_.addr()
           && mod_.group_scan_disabled() == o.mod_.group_scan_disabled();
}

bool operator==(ext_channel const& a, ext_channel const& b)
{
    if (!a.enabled_ && !b.enabled_)
        return true;
    // Both settings blocks count here, unlike in same_in_controller, because the document keeps
    // the two whichever bus is chosen.
    return a.same_source(b) && a.kor_ == b.kor_ && a.mod_ == b.mod_;
}

// An enabled channel prints its settings for both protocols, as the method is given no
// comm_settings to choose by. A disabled one prints its heading only.
void ext_channel::report(std::ostream& os) const
{
    h3(os, exporter::channel_caption(name(), L"", L"", enabled_));
    if (!enabled_)
        return;
    row(os, L"Отключен от архива: %s", exporter::boolstr(arch_));
    row(os, L"Интерфейс: %s", rs_ ? L"RS485" : L"Ethernet");
    row(os, L"IP-адрес: %s", ip_);
    row(os, L"Номер устройства: %s", devnum_ + 1);
    h4(os, L"Настройки протокола КОРБАС подчиненного устройства");
    row(os, L"Номер канала в устройстве: %s", kor_.devpos());
    row(os, L"Тип канала: %s", kor_.type().title());
    h4(os, L"Настройки протокола MODBUS подчиненного устройства");
    row(os, L"Группа: %s", mod_.egt().title());
    row(os, L"Адрес регистра: %s", mod_.addr());
}

void ext_channel::do_save(s11n::storage& node) const
{
    ext_channel_fields::list().save(*this, node);
}

void ext_channel::do_load(s11n::storage const& node)
{
    ext_channel_fields::list().load(*this, node);
}

// The last number of each check is the cause that ext_chans_editor::record_field turns into a
// control, so the two must change together.
void ext_channel::do_validate(validator& v) const
{
    if (!enabled_)
        return;
    comm_settings const& comm = host_of(&v.dev()).comm();
    if (!rs_)
        comm.links().check(*this, v, true, ip_ - DEVNUM_IP, 3);
    if (!comm.is_korbus_bus()) {
        fields::check_held(ext_channel_fields::list(), *this, *this, v, 0);
        // The record holds the register address in two bytes.
        v.check(mod_.addr() <= 0xFFFF,
                boost::wformat(L"Значение поля \"Адрес регистра\" должно быть в диапазоне от %d до %d") % 0 % 0xFFFF,
                this, 5);
        return;
    }
    // The limit of 30 keeps devnum_ + 1 at 31 or less, below 32, where the IP devices begin in
    // byte 1.
    v.check(devnum_ <= 30, boost::wformat(L"Адрес устройства превышен для %s") % comm.bus().type().title(), this, 4);
    v.check(
        kor_.devpos() >= 1 && kor_.devpos() <= 256,
        boost::wformat(L"Значение поля \"Номер канала в устройстве\" должно быть в диапазоне от %d до %d") % 1 % 256,
        this, 0);
}

// The count is cut to the size of the array, so a profile with more channels cannot lead past
// chans_. The profile is kept by address and must outlive this object.
ext_channels::ext_channels(signal_profile const& p) : profile_(&p), count_(std::min(p.ext_chans, MAX_CHANS))
{
    number();
}

ext_channels::ext_channels(ext_channels const& o) : unit(o), profile_(o.profile_), chans_(o.chans_), count_(o.count_)
{
    number();
}

ext_channels& ext_channels::operator=(ext_channels const& o)
{
    // Slots beyond count_ are copied too, so settings in spare slots go along with the ones in
    // use.
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        chans_[i] = o.chans_[i];
    count_ = o.count_;
    return *this;
}

void ext_channels::number()
{
    // Numbers the spare slots as well, since a channel's name is made from its number.
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        chans_[i].set_num(i);
}

bool operator==(ext_channels const& a, ext_channels const& b)
{
    // Spare slots beyond count_ do not affect equality.
    return a.count_ == b.count_ && std::equal(a.chans_.begin(), a.chans_.begin() + a.count_, b.chans_.begin());
}

void ext_channels::do_write(protocol& p) const
{
    comm_settings const& comm = host_of(p.dev()).comm();
    // Records lie one after another: at 4 bytes each, the channel with index 2 starts at byte 8.
    // The whole block goes out in one write.
    std::vector<unsigned char> img(count_ * ext_channel::RECORD_SIZE, 0);
    for (unsigned i = 0; i < count_; ++i)
        chans_[i].pack(comm, &img[ext_channel::RECORD_SIZE * i]);
    p.write_mem(profile_->ext_chans_addr, img);
}

void ext_channels::do_read(protocol& p)
{
    comm_settings const& comm = host_of(p.dev()).comm();
    std::vector<unsigned char> img(count_ * ext_channel::RECORD_SIZE, 0);
    p.read_mem(profile_->ext_chans_addr, img);
    for (unsigned i = 0; i < count_; ++i)
        chans_[i].unpack(comm, &img[ext_channel::RECORD_SIZE * i]);
}

void ext_channels::do_verify(protocol& p) const
{
    comm_settings const& comm = host_of(p.dev()).comm();
    // The controller is read into a separate object, so the channels being verified stay
    // unchanged. The first mismatch throws, and later channels are then not compared.
    ext_channels ctrl(*profile_);
    ctrl.read(p);
    for (unsigned i = 0; i < count_; ++i)
        if (!chans_[i].same_in_controller(ctrl.chans_[i], comm))
            throw verify_error(*this, chans_[i].name() + L" не совпадает");
}

void ext_channels::do_save(s11n::storage& node) const
{
    // do_load looks for the same extern_chan key, so the two strings must stay alike or saved
    // channels will not be found.
    for (unsigned i = 0; i < count_; ++i)
        chans_[i].save(node.put_child(L"extern_chan"));
}

void ext_channels::do_load(s11n::storage const& node)
{
    load_list(node, L"extern_chan", chans_, count_, *this);
}

void ext_channels::do_validate(validator& v) const
{
    for (unsigned i = 0; i < count_; ++i)
        chans_[i].validate(v);
}

} // namespace korda77l
