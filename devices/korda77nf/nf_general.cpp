#include "korda77nf/nf_general.hpp"

#include "common/protocol.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "korda77nf/nf_outputs.hpp"
#include "common/s11n/storage.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"

#include <boost/format.hpp>

namespace korda77nf {

using namespace ::kit;

namespace {

constexpr unsigned general_addr = 133;

// Steps 7-10 and 11-14, the scales of both sets in byte 15.
void pack_delays(delays const& d, unsigned char* counts, unsigned char& scales, int first_bit)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        counts[i] = d[i].count();
        put_bit(scales, first_bit + int(i), d[i].is_coarse());
    }
}

void unpack_delays(delays& d, unsigned char const* counts, unsigned char scales, int first_bit)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i)
        d[i] = basic_delay<delay_traits>(counts[i], get_bit(scales, first_bit + int(i)));
}

} // namespace

std::pair<sound_type_definition::entry const*, sound_type_definition::entry const*> sound_type_definition::all()
{
    static entry const rows[] = {
        {continuos, {L"continuos", L"Постоянный"}},
        {impulse05, {L"impulse05", L"Импульс 0,5 с"}},
        {impulse10, {L"impulse10", L"Импульс 1 с"}},
    };
    return table_range(rows);
}

std::pair<work_mode_definition::entry const*, work_mode_definition::entry const*> work_mode_definition::all()
{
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
    net_params_.set_addr(16);
}

bool operator==(nf_general const& a, nf_general const& b)
{
    return a.delays_on_ == b.delays_on_ && a.delays_off_ == b.delays_off_
           && a.extra_sound_alarm_ == b.extra_sound_alarm_ && (a.extra_sound_alarm_ || a.sound_time_ == b.sound_time_)
           && a.sound_ == b.sound_ && a.mode_on_ == b.mode_on_ && a.mode_chan_ == b.mode_chan_ && a.scen_ == b.scen_
           && a.ctrl_enabled_ == b.ctrl_enabled_ && a.mode_change_enabled_ == b.mode_change_enabled_
           && a.prev_valves_ == b.prev_valves_ && a.net_params_ == b.net_params_ && a.as_korda83_ == b.as_korda83_
           && a.korda83_num_ == b.korda83_num_;
}

std::array<unsigned char, nf_general::record_size> nf_general::pack() const
{
    std::array<unsigned char, record_size> r{};
    r[0] = net_params_.addr();
    put_bit(r[1], 0, net_params_.type() == protocol_type_definition::modbus);
    put_bits(r[1], 1, 4, unsigned(net_params_.baud().value()));
    put_bits(r[1], 5, 2, unsigned(net_params_.parity().value()));
    put_bit(r[1], 7, net_params_.stopbits() == protocol_stopbits_definition::two);
    put_bit(r[2], 0, ctrl_enabled_);
    for (unsigned m = 0; m < modes; ++m)
        put_bit(r[2], int(m) + 1, mode_on_[m]);
    put_bit(r[2], 4, mode_change_enabled_);
    put_bits(r[2], 5, 2, unsigned(sound_.value()));
    r[3] = extra_sound_alarm_ ? 0 : (unsigned char)sound_time_;
    for (unsigned m = 0; m < modes; ++m)
        r[4 + m] = ref_byte(mode_chan_[m]);
    pack_delays(delays_on_, &r[7], r[15], 0);
    pack_delays(delays_off_, &r[11], r[15], 4);
    put_bit(r[16], 0, scen_ == scen_type_definition::combined);
    put_bit(r[16], 1, as_korda83_);
    put_bits(r[16], 2, 3, korda83_num_);
    put_bit(r[16], 5, prev_valves_);
    put_bit(r[16], 6, extra_sound_alarm_);
    return r;
}

// A code outside its table gives the table's first row; the network parameters' other members stay.
void nf_general::unpack(unsigned char const* r)
{
    net_params_.set_addr(r[0]);
    net_params_.set_type(get_bit(r[1], 0) ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    net_params_.set_baud(protocol::params::baud_t(get_bits(r[1], 1, 4)));
    net_params_.set_parity(protocol::params::parity_t(get_bits(r[1], 5, 2)));
    net_params_.set_stopbits(protocol::params::stopbits_t(unsigned(get_bit(r[1], 7))));
    ctrl_enabled_ = get_bit(r[2], 0);
    for (unsigned m = 0; m < modes; ++m)
        mode_on_[m] = get_bit(r[2], int(m) + 1);
    mode_change_enabled_ = get_bit(r[2], 4);
    sound_ = sound_type(get_bits(r[2], 5, 2));
    sound_time_ = r[3];
    for (unsigned m = 0; m < modes; ++m)
        mode_chan_[m] = r[4 + m];
    unpack_delays(delays_on_, &r[7], r[15], 0);
    unpack_delays(delays_off_, &r[11], r[15], 4);
    scen_ = scen_type(unsigned(get_bit(r[16], 0)));
    as_korda83_ = get_bit(r[16], 1);
    korda83_num_ = std::uint8_t(get_bits(r[16], 2, 3));
    prev_valves_ = get_bit(r[16], 5);
    extra_sound_alarm_ = get_bit(r[16], 6);
}

void nf_general::do_write(protocol& p) const
{
    auto const r = pack();
    p.write_mem(general_addr, r.data(), record_size);
}

void nf_general::do_read(protocol& p)
{
    unsigned char r[record_size] = {};
    p.read_mem(general_addr, r, record_size);
    unpack(r);
}

// Read over a copy, so that what the record does not carry of the network parameters (the port,
// the timeout) is this document's own.
void nf_general::do_verify(protocol& p) const
{
    nf_general ctrl(*this);
    ctrl.read(p);
    if (!(ctrl == *this))
        throw verify_error(*this, L"");
}

void nf_general::do_validate(validator& v) const
{
    unsigned const addr = net_params_.addr();
    check(v, addr >= 1 && addr <= 31, L"Значение сетевого номера должно быть в диапазоне [1..31]", 1);
    check(v, sound_time_ <= 255, L"Значение \"Продолжительность, с\" должно быть от 1 до 255", 2);
    // A mode channel beyond the inputs in use names no input of the controller.
    nf_host const* host = nf_host_of(&v.dev());
    if (!host)
        return;
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        std::uint32_t const n = mode_chan_[unsigned(e->value)];
        check(v, n <= host->inps().size(), boost::wformat(L"Режим %s->Включение: нет входа %u") % e->record.title % n,
              mode_chan_cause(e->value));
    }
}

void nf_general::do_save(s11n::storage& node) const
{
    delays_on_.save(node.put_child(L"dels_on"));
    delays_off_.save(node.put_child(L"dels_off"));
    net_params_.save(node.put_child(L"net_params"));
    node.put(L"use_as_korda83", as_korda83_);
    node.put(L"korda83_num", int(korda83_num_));
    node.put(L"extra_sound_alarm", extra_sound_alarm_);
    node.put(L"sound_time", sound_time_);
    put_enum(node, L"sound_type", sound_);
    put_enum(node, L"scen", scen_);
    node.put(L"is_ctrl_enabled", ctrl_enabled_);
    node.put(L"is_mode_change_enabled", mode_change_enabled_);
    node.put(L"is_prev_valves", prev_valves_);
    s11n::storage& m = node.put_child(L"modes");
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        s11n::storage& one = m.put_child(e->record.tag);
        one.put(L"enabled", mode_on_[unsigned(e->value)]);
        one.put(L"channel", mode_chan_[unsigned(e->value)]);
    }
}

// Every key is optional but "modes" and its three modes.
void nf_general::do_load(s11n::storage const& node)
{
    if (auto it = node.find(L"dels_on"); it != node.end())
        delays_on_.load(*it);
    if (auto it = node.find(L"dels_off"); it != node.end())
        delays_off_.load(*it);
    if (auto it = node.find(L"net_params"); it != node.end())
        net_params_.load(*it);
    node.get(L"use_as_korda83", as_korda83_);
    int num = korda83_num_;
    if (node.get(L"korda83_num", num))
        korda83_num_ = std::uint8_t(num);
    node.get(L"extra_sound_alarm", extra_sound_alarm_);
    node.get(L"sound_time", sound_time_);
    get_enum(node, L"sound_type", sound_);
    get_enum(node, L"scen", scen_);
    node.get(L"is_ctrl_enabled", ctrl_enabled_);
    node.get(L"is_mode_change_enabled", mode_change_enabled_);
    node.get(L"is_prev_valves", prev_valves_);
    s11n::storage const& m = node.get_child(L"modes");
    for (auto e = work_mode::table().first; e != work_mode::table().second; ++e) {
        s11n::storage const& one = m.get_child(e->record.tag);
        one.get(L"enabled", mode_on_[unsigned(e->value)]);
        one.get(L"channel", mode_chan_[unsigned(e->value)]);
    }
}

} // namespace korda77nf
