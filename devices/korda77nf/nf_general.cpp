/*
 * Converts the general settings between their members, the controller's record and the document's
 * storage, and checks them. One field list drives the regular members for packing, storage and
 * comparison, while the mode switches and delay steps are added beside it in pack and unpack.
 * Writing sends what pack builds; reading hands the received bytes to unpack, which changes this
 * object in place. Verification reads into a copy and relies on operator==, so whatever that
 * operator passes over can differ in the controller without an error. The check of the mode
 * channels needs the device as host, since only it knows how many inputs are in use.
 */
#include "korda77nf/nf_general.hpp"
#include "korda77nf/kit_names.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/record_places.hpp"

#include "common/protocol.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_outputs.hpp"
#include "common/s11n/storage.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"

#include <boost/format.hpp>

namespace korda77nf {

namespace {

// Steps 7-10 and 11-14, the scales of both sets in byte 15.
void pack_delays(delays const& d, unsigned char* counts, unsigned char& scales, int first_bit)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        counts[i] = d[i].count();
        // Both sets share one scale byte, and first_bit keeps them apart. For the switch-off set
        // it is 4, so step 2 of that set has its count in byte 11 + 2 = 13 and its coarse flag in
        // bit 4 + 2 = 6 of byte 15.
        put_bit(scales, first_bit + int(i), d[i].is_coarse());
    }
}

void unpack_delays(delays& d, unsigned char const* counts, unsigned char scales, int first_bit)
{
    // A count has no meaning without its scale, so each step is built anew from both and nothing
    // of the old step stays.
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i)
        d[i] = basic_delay<delay_traits>(counts[i], get_bit(scales, first_bit + int(i)));
}

// The input that switches mode `m` on: byte 4 + m.
struct mode_chan_byte {
    static constexpr bool placed = true;
    static constexpr bool converted = true;
    unsigned m;
    fields::read_place place() const { return {4 + m}; }
    template <class A>
    void pack(byte_t* r, A const& chans) const
    {
        // The channel is held in 32 bits but has one byte in the record, so the narrowing is left
        // to ref_byte.
        r[4 + m] = ref_byte(chans[m]);
    }
    template <class A>
    void unpack(byte_t const* r, A& chans) const
    {
        // The byte is taken as it is, even when it names an input the controller does not have;
        // do_validate compares it with the inputs in use later.
        chans[m] = r[4 + m];
    }
};

// Besides being a caption, this text is a key: unpack finds the notes about mode channels by
// comparing captions with it. The list entries and that comparison must go on sharing this one
// constant.
constexpr wchar_t const* MODE_CHAN = L"Вход включения режима";

} // namespace

std::pair<sound_type_definition::entry const*, sound_type_definition::entry const*> sound_type_definition::all()
{
    // The table is static because callers keep pointers into it after the call has returned.
    static entry const rows[] = {
        {continuos, {L"continuos", L"Постоянный"}},
        {impulse05, {L"impulse05", L"Импульс 0,5 с"}},
        {impulse10, {L"impulse10", L"Импульс 1 с"}},
    };
    return table_range(rows);
}

std::pair<work_mode_definition::entry const*, work_mode_definition::entry const*> work_mode_definition::all()
{
    // The values 0 to 2 also index mode_on_ and mode_chan_ and choose the mode's bit and byte in
    // the record, so another row needs nf_general::modes to grow with it. The tags are storage
    // keys under "modes": after a change of tag, documents saved with the old one no longer have
    // the child that loading requires.
    static entry const rows[] = {
        {local, {L"local", L"Местный"}},
        {dist, {L"dist", L"Дистанционый"}},
        {automatic, {L"auto", L"Автоматический"}},
    };
    return table_range(rows);
}

// The first letter of the second title is the Latin C, as the controller's own software shows it.
std::pair<scen_type_definition::entry const*, scen_type_definition::entry const*> scen_type_definition::all()
{
    static entry const rows[] = {
        {separate, {L"separate", L"Разделенный"}},
        {combined, {L"combined", L"Совмещенный"}},
    };
    return table_range(rows);
}

nf_general::nf_general()
{
    // A new object starts at address 16, inside the range 1 to 31 that do_validate accepts.
    net_params_.set_addr(16);
}

// The fields of the general settings kept the regular way; the network parameters' bytes, the
// modes, their inputs and the delays' steps are handled beside them.
struct nf_general_fields {
    static auto const& list()
    {
        using namespace fields;
        using G = nf_general;
        auto save_modes = [](G const& g, s11n::storage& node) {
            // Each mode is stored under its tag, for example modes/auto/channel, so a stored
            // document does not depend on the numeric values of the modes.
            s11n::storage& m = node.put_child(L"modes");
            for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
                s11n::storage& one = m.put_child(e->record.tag);
                one.put(L"enabled", g.mode_on_[unsigned(e->value)]);
                one.put(L"channel", g.mode_chan_[unsigned(e->value)]);
            }
        };
        // "modes" and its three modes are required.
        auto load_modes = [](G& g, s11n::storage const& node) {
            s11n::storage const& m = node.get_child(L"modes");
            for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
                s11n::storage const& one = m.get_child(e->record.tag);
                one.get(L"enabled", g.mode_on_[unsigned(e->value)]);
                one.get(L"channel", g.mode_chan_[unsigned(e->value)]);
            }
        };
        // The number passes through int because std::uint8_t is normally an unsigned char, which
        // stream output treats as a character: 7 would come out as a control code and not as a
        // digit.
        auto save_num = [](s11n::storage& node, wchar_t const* key, std::uint8_t n) { node.put(key, int(n)); };
        auto load_num = [](s11n::storage const& node, wchar_t const* key, std::uint8_t& n) {
            // Starting from the present number and assigning only after a successful get leaves
            // the member unchanged when the key is absent.
            int v = n;
            if (node.get(key, v))
                n = std::uint8_t(v);
        };
        // With the extra sound alarm on, byte 3 carries no time, so the sound time is tied to this
        // condition.
        auto timed = [](G const& g) { return !g.extra_sound_alarm_; };
        // The port's line in byte 1; the settings' number in byte 0.
        auto const line_of = [](protocol::params const& p) {
            // Bit 0 is the protocol, bits 1 to 4 the baud code, bits 5 and 6 the parity code and
            // bit 7 the stop bits. Modbus with baud code 3, parity code 1 and two stop bits gives
            // 1 + 6 + 32 + 128 = 167.
            byte_t b = 0;
            put_bit(b, 0, p.type() == protocol_type_definition::modbus);
            put_bits(b, 1, 4, unsigned(p.baud().value()));
            put_bits(b, 5, 2, unsigned(p.parity().value()));
            put_bit(b, 7, p.stopbits() == protocol_stopbits_definition::two);
            return b;
        };
        auto const line_from = [](byte_t b, protocol::params& p) {
            // One bit tells only modbus from the rest, so a port of another type is packed as 0
            // and reads back as korbus.
            p.set_type(get_bit(b, 0) ? protocol_type_definition::modbus : protocol_type_definition::korbus);
            p.set_baud(protocol::params::baud_t(get_bits(b, 1, 4)));
            p.set_parity(protocol::params::parity_t(get_bits(b, 5, 2)));
            p.set_stopbits(protocol::params::stopbits_t(unsigned(get_bit(b, 7))));
        };
        auto const addr_of = [](protocol::params const& p) { return p.addr(); };
        auto const addr_from = [](byte_t b, protocol::params& p) { p.set_addr(b); };
        // The list below spells out one mode_chan_byte entry for each of three modes. If the
        // number of modes changes, the build stops here until the entries are brought into line.
        static_assert(G::modes == 3);
        // The list is built on the first call and shared by all objects, so its entries name
        // members by pointer and get the object passed in. Two bytes are divided among several
        // fields. Byte 2 has bit 0 for interface control, bits 1 to 3 for the mode switches set in
        // pack, bit 4 for the mode change flag and bits 5 and 6 for the sound type. Byte 16 has
        // the scenario in bit 0, the КОРДА-83 flag in bit 1, its number in bits 2 to 4,
        // is_prev_valves in bit 5 and the extra sound alarm in bit 6.
        static auto const l = make(
            object(L"dels_on", &G::delays_on_), object(L"dels_off", &G::delays_off_),
            port(L"net_params", &G::net_params_),
            field(L"use_as_korda83", &G::as_korda83_).at(bits{16, 1}).named(L"Передавать концевики на верхний уровень"),
            field(L"korda83_num", &G::korda83_num_)
                .at(bits{16, 2, 3})
                .stored(save_num, load_num)
                .named(L"Номер в КОРДА-83"),
            field(L"extra_sound_alarm", &G::extra_sound_alarm_)
                .at(bits{16, 6})
                .named(L"Звуковая сигнализация при ошибках концевиков"),
            field(L"sound_time", &G::sound_time_).at(u8{3}).named(L"Время звучания").when(timed),
            field(L"sound_type", &G::sound_).at(bits{2, 5, 2}).named(L"Звуковой сигнал"),
            field(L"scen", &G::scen_).at(bits{16, 0}).named(L"Сценарий работы"),
            field(L"is_ctrl_enabled", &G::ctrl_enabled_).at(bits{2, 0}).named(L"Управление по интерфейсу"),
            field(L"is_mode_change_enabled", &G::mode_change_enabled_)
                .at(bits{2, 4})
                .named(L"Запрет переключения режимов с передней панели"),
            field(L"is_prev_valves", &G::prev_valves_)
                .at(bits{16, 5})
                .named(L"Положение исполнительного механизма при включении"),
            by_hand(save_modes, load_modes),
            placed_only(&G::net_params_, port_whole(0, addr_of, addr_from), L"Сетевой номер"),
            port_line(&G::net_params_, 1, line_of, line_from, L"Скорость обмена", L"Контроль чётности"),
            placed_only(&G::mode_chan_, mode_chan_byte{0}, MODE_CHAN),
            placed_only(&G::mode_chan_, mode_chan_byte{1}, MODE_CHAN),
            placed_only(&G::mode_chan_, mode_chan_byte{2}, MODE_CHAN));
        return l;
    }
};

std::vector<fields::entry_view<nf_general>> nf_general::field_views()
{
    auto out = fields::views<nf_general>(nf_general_fields::list());
    // The modes, kept by hand: each mode's switch and the input that switches it on, a byte of the
    // record.
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        unsigned const m = unsigned(e->value);
        // The key follows the path that save_modes writes, such as modes/local/enabled, so both
        // name a setting alike.
        std::wstring const at = std::wstring(L"modes/") + e->record.tag + L"/";
        fields::entry_view<nf_general> on;
        on.key = at + L"enabled";
        on.kind = fields::entry_kind::flag;
        on.high = 1;
        // The index is captured by value because the accessors are called after this loop has
        // ended.
        on.number = [m](nf_general const& g) { return g.mode_on_[m] ? 1.0 : 0.0; };
        on.set_number = [m](nf_general& g, double v) { g.mode_on_[m] = v != 0; };
        out.push_back(std::move(on));
        fields::entry_view<nf_general> chan;
        chan.key = at + L"channel";
        chan.kind = fields::entry_kind::whole;
        // The limit is that of the record's byte; do_validate sets the narrower one, the number of
        // inputs in use.
        chan.high = 255;
        chan.placed = true;
        chan.number = [m](nf_general const& g) { return double(g.mode_chan_[m]); };
        chan.set_number = [m](nf_general& g, double v) { g.mode_chan_[m] = std::uint32_t(v); };
        out.push_back(std::move(chan));
    }
    return out;
}

bool operator==(nf_general const& a, nf_general const& b)
{
    // The modes are kept by hand, so they are compared in full here; do_verify depends on this to
    // notice a controller whose modes differ.
    return nf_general_fields::list().equal(a, b) && a.mode_on_ == b.mode_on_ && a.mode_chan_ == b.mode_chan_;
}

std::array<unsigned char, nf_general::record_size> nf_general::pack() const
{
    // The record starts zeroed, so bits that no field claims go out as 0.
    std::array<unsigned char, record_size> r{};
    nf_general_fields::list().pack(*this, r.data());
    // The mode switches follow the interface control bit in byte 2: local in bit 1, dist in bit 2,
    // automatic in bit 3.
    for (unsigned m = 0; m < modes; ++m)
        put_bit(r[2], int(m) + 1, mode_on_[m]);
    // The extra sound alarm sounds without a time.
    if (extra_sound_alarm_)
        r[3] = 0;
    pack_delays(delays_on_, &r[7], r[15], 0);
    pack_delays(delays_off_, &r[11], r[15], 4);
    return r;
}

// A code outside its table gives the table's first row; the network parameters' other members stay.
void nf_general::unpack(unsigned char const* r)
{
    // The time is taken before the list runs, because unpacking may replace it with the record's
    // byte 3.
    std::uint32_t const timed = sound_time_;
    nf_general_fields::list().unpack(*this, r);
    // The extra sound alarm's record carries no sound time: the settings keep theirs, and the
    // warning the alarm needs is on (1 s, as the page ticks it) where they have none.
    if (extra_sound_alarm_)
        sound_time_ = timed != 0 ? timed : 1;
    for (unsigned m = 0; m < modes; ++m)
        mode_on_[m] = get_bit(r[2], int(m) + 1);
    unpack_delays(delays_on_, &r[7], r[15], 0);
    unpack_delays(delays_off_, &r[11], r[15], 4);
    // The members are complete at this point. What follows only gathers notes, and is skipped
    // unless a reading is under way.
    if (!fields::reading())
        return;
    // The new members are packed again so that the received record can be held against what this
    // object would send.
    auto found = fields::unkept(nf_general_fields::list(), *this, r, record_size, [&](byte_t* again) {
        auto const mine = pack();
        std::copy(mine.begin(), mine.end(), again);
    });
    // Each mode's input by the mode's number.
    for (auto& d : found)
        if (d.caption == MODE_CHAN)
            d.index = int(d.place.at) - 4;
    // The notes on mode channels now carry a mode number: one placed at byte 6 got 6 - 4 = 2, the
    // automatic mode.
    fields::add_read_notes(*this, found);
}

void nf_general::do_write(protocol& p) const
{
    auto const r = pack();
    p.write_mem(map.general_addr, r.data(), record_size);
}

void nf_general::do_read(protocol& p)
{
    // The bytes go to a local buffer first, so an exception from read_mem leaves the settings as
    // they were.
    unsigned char r[record_size] = {};
    p.read_mem(map.general_addr, r, record_size);
    unpack(r);
}

// Read over a copy, so that what the record does not carry of the network parameters (the port,
// the timeout) is this document's own.
void nf_general::do_verify(protocol& p) const
{
    nf_general ctrl(*this);
    ctrl.read(p);
    // The sound time is compared only while the extra sound alarm is off, so the time that unpack
    // keeps or sets to 1 for the alarm cannot fail this check.
    if (!(ctrl == *this))
        throw verify_error(*this, L"");
}

void nf_general::do_validate(validator& v) const
{
    unsigned const addr = net_params_.addr();
    check(v, addr >= 1 && addr <= 31, L"Значение сетевого номера должно быть в диапазоне [1..31]", 1);
    check_port_type(net_params_, *this, v, 1);
    check(v, sound_time_ <= 255, L"Значение \"Продолжительность, с\" должно быть от 1 до 255", 2);
    // The causes 3 to 5 belong to the mode channels below, which is why this one is 6 although it
    // is checked earlier.
    check(v, korda83_num_ <= 7, L"Значение \"Дополнительный номер\" должно быть от 0 до 7", korda83_num_cause);
    // A mode channel beyond the inputs in use names no input of the controller.
    nf_host const* host = nf_host_of(&v.dev());
    // Without a host of this kind the number of inputs is unknown, so the channels are not
    // checked.
    if (!host)
        return;
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        // With 24 inputs in use, channel 24 passes and 25 is reported. Channel 0 means no input
        // and passes even when the controller has none.
        std::uint32_t const n = mode_chan_[unsigned(e->value)];
        check(v, n <= host->inps().size(), boost::wformat(L"Режим %s->Включение: нет входа %u") % e->record.title % n,
              mode_chan_cause(e->value));
    }
}

void nf_general::do_save(s11n::storage& node) const
{
    nf_general_fields::list().save(*this, node);
}

// Every key is optional but "modes" and its three modes.
void nf_general::do_load(s11n::storage const& node)
{
    nf_general_fields::list().load(*this, node);
}

} // namespace korda77nf
