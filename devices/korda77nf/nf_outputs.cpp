#include "korda77nf/nf_outputs.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"

#include <vector>

namespace korda77nf {

using namespace ::kit;

namespace {

constexpr unsigned outputs_addr = 73;
constexpr unsigned block_size = nf_outputs::MAX_OUTPUTS * nf_output::record_size;

using ost = out_single_term_definition;

nf_modif::version version_of(nf_host const* host)
{
    return host ? host->mod().ver() : nf_modif::version::newest;
}

// A key, else its older name.
template <class T>
void get_either(s11n::storage const& node, std::wstring_view key, std::wstring_view older, T& out)
{
    if (!node.get(key, out) && !older.empty())
        node.get(older, out);
}

// An input reference is valid when it is 0 or names an enabled input in use.
bool names_enabled_input(nf_host const& host, input_ref n)
{
    nf_inputs const& ins = host.inps();
    return n == 0 || (n <= ins.size() && ins[n - 1].is_enabled());
}

} // namespace

std::pair<out_valve_pos_definition::entry const*, out_valve_pos_definition::entry const*>
out_valve_pos_definition::all()
{
    static entry const rows[] = {{opened, {L"opened", L"ОТКРЫТ"}}, {closed, {L"closed", L"ЗАКРЫТ"}}};
    return table_range(rows);
}

std::pair<out_single_term_definition::entry const*, out_single_term_definition::entry const*>
out_single_term_definition::all()
{
    static entry const rows[] = {
        {both, {L"both", L"Оба концевика"}},
        {opened, {L"opened", L"Концевик открытия"}},
        {closed, {L"closed", L"Концевик закрытия"}},
    };
    return table_range(rows);
}

std::array<unsigned char, nf_output::record_size> nf_output::pack(nf_modif::version const& v, nf_general const& g) const
{
    std::array<unsigned char, record_size> r{};
    put_bit(r[0], 0, enabled_);
    put_bit(r[0], 1, invers_);
    put_bit(r[0], 2, auto_single_chan_);
    put_bit(r[0], 3, auto_chan_inv_);
    put_bit(r[0], 4, valve_pos_ == out_valve_pos_definition::closed);
    put_bit(r[0], 5, auto_open_inv_);
    put_bit(r[0], 6, auto_close_inv_);
    if (g.local_permitted()) {
        r[1] = ref_byte(local_close_);
        r[2] = ref_byte(local_open_);
        r[3] = ref_byte(local_stop_);
    }
    if (v >= nf_modif::version::v1_5 && single_term_ != ost::both) {
        put_bit(r[0], 7, true);
        r[4] = single_term_ == ost::closed ? ref_byte(term_close_) : 0;
        r[5] = single_term_ == ost::opened ? ref_byte(term_open_) : 0;
    } else {
        r[4] = ref_byte(term_close_);
        r[5] = ref_byte(term_open_);
    }
    if (g.auto_inputs_travel()) {
        r[6] = ref_byte(auto_single_chan_ ? auto_chan_ : auto_close_);
        r[7] = ref_byte(auto_open_);
    }
    r[8] = ref_byte(error_);
    r[9] = (unsigned char)delay_alarm_;
    return r;
}

void nf_output::unpack(unsigned char const* r, nf_modif::version const& v)
{
    enabled_ = get_bit(r[0], 0);
    invers_ = get_bit(r[0], 1);
    auto_single_chan_ = get_bit(r[0], 2);
    auto_chan_inv_ = get_bit(r[0], 3);
    valve_pos_ = ::korda77nf::valve_pos(unsigned(get_bit(r[0], 4)));
    auto_open_inv_ = get_bit(r[0], 5);
    auto_close_inv_ = get_bit(r[0], 6);
    local_close_ = r[1];
    local_open_ = r[2];
    local_stop_ = r[3];
    term_close_ = r[4];
    term_open_ = r[5];
    single_term_ = ost::both;
    if (v >= nf_modif::version::v1_5 && get_bit(r[0], 7)) {
        if (term_close_ != 0)
            single_term_ = ost::closed;
        else if (term_open_ != 0)
            single_term_ = ost::opened;
    }
    if (auto_single_chan_) {
        auto_chan_ = r[6];
        auto_close_ = 0;
    } else {
        auto_close_ = r[6];
        auto_chan_ = 0;
    }
    auto_open_ = r[7];
    error_ = r[8];
    delay_alarm_ = r[9];
}

bool operator==(nf_output const& a, nf_output const& b)
{
    if (a.enabled_ != b.enabled_ || a.invers_ != b.invers_ || !(a.valve_pos_ == b.valve_pos_)
        || !(a.single_term_ == b.single_term_))
        return false;
    switch (a.single_term_.value()) {
    case ost::both:
        if (a.term_open_ != b.term_open_ || a.term_close_ != b.term_close_ || a.squeez_open_ != b.squeez_open_
            || a.squeez_close_ != b.squeez_close_)
            return false;
        break;
    case ost::opened:
        if (a.term_open_ != b.term_open_)
            return false;
        break;
    case ost::closed:
        if (a.term_close_ != b.term_close_)
            return false;
        break;
    }
    if (a.delay_alarm_ != b.delay_alarm_ || a.error_ != b.error_ || a.local_close_ != b.local_close_
        || a.local_open_ != b.local_open_ || a.local_stop_ != b.local_stop_
        || a.auto_single_chan_ != b.auto_single_chan_)
        return false;
    if (a.auto_single_chan_)
        return a.auto_chan_ == b.auto_chan_ && a.auto_chan_inv_ == b.auto_chan_inv_;
    return a.auto_close_ == b.auto_close_ && a.auto_open_ == b.auto_open_ && a.auto_close_inv_ == b.auto_close_inv_
           && a.auto_open_inv_ == b.auto_open_inv_;
}

// Only an enabled output; every record names the field by its cause.
void nf_output::do_validate(validator& v) const
{
    nf_host const* host = nf_host_of(&v.dev());
    if (!enabled_ || !host)
        return;
    auto ref = [&](input_ref n, wchar_t const* prefix, int cause) {
        check(v, names_enabled_input(*host, n), std::wstring(prefix) + L"неактивный вход", cause);
    };
    ref(local_open_, L"Режим местный->Открыть клапан: ", 4);
    ref(local_close_, L"Режим местный->Закрыть клапан: ", 3);
    if (host->mod().case_type() == case_type_definition::electric)
        ref(local_stop_, L"Режим местный->Стоп: ", 5);
    ref(term_open_, L"Концевик открытия: ", 2);
    ref(term_close_, L"Концевик закрытия: ", 1);
    nf_general const& g = host->gen();
    if (g.auto_inputs_travel()) {
        if (!auto_single_chan_) {
            ref(auto_open_, L"Режим автоматический->Открыть клапан: ", 7);
            ref(auto_close_, L"Режим автоматический->Закрыть клапан: ", 8);
        } else if (g.scen() == scen_type_definition::separate) {
            ref(auto_chan_, L"Режим автоматический->Канал управления: ", 6);
        }
    }
    ref(error_, L"Авария: ", 9);
    switch (single_term_.value()) {
    case ost::both:
        if (term_open_ && term_close_ && term_open_ == term_close_)
            check(v, false, L"Концевики открытия и закрытия совпадают", 10);
        else if (!term_open_ != !term_close_)
            check(v, false, L"Концевики открытия и закрытия должны быть оба заданы или не заданы", 10);
        if ((squeez_open_ || squeez_close_) && error_ == 0)
            check(v, false, L"Для Концевика с дожатием должно быть задано поле Авария", 9);
        break;
    case ost::opened: check(v, term_open_ != 0, L"Концевик открытия не задан", 2); break;
    case ost::closed: check(v, term_close_ != 0, L"Концевик закрытия не задан", 1); break;
    }
}

void nf_output::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"invers", invers_);
    put_enum(node, L"valve_pos", valve_pos_);
    put_enum(node, L"single_term", single_term_);
    node.put(L"term_close", term_close_);
    node.put(L"term_open", term_open_);
    node.put(L"delay_alarm", delay_alarm_);
    node.put(L"error", error_);
    node.put(L"local_close", local_close_);
    node.put(L"local_open", local_open_);
    node.put(L"local_stop", local_stop_);
    node.put(L"auto_single_chan", auto_single_chan_);
    node.put(L"auto_chan", auto_chan_);
    node.put(L"auto_chan_inv", auto_chan_inv_);
    node.put(L"auto_close", auto_close_);
    node.put(L"auto_open", auto_open_);
    node.put(L"auto_close_inv", auto_close_inv_);
    node.put(L"auto_open_inv", auto_open_inv_);
    node.put(L"is_squeez_open", squeez_open_);
    node.put(L"is_squeez_close", squeez_close_);
}

// Every key is optional; older documents kept some under other names, and the valve position
// as a flag (true: closed).
void nf_output::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"invers", invers_);
    if (auto it = node.find(L"valve_pos"); it != node.end()) {
        try {
            valve_pos_ = ::korda77nf::valve_pos::from_tag(it->value());
        } catch (std::out_of_range const&) {
            bool closed = false;
            node.get(L"valve_pos", closed);
            valve_pos_ = closed ? out_valve_pos_definition::closed : out_valve_pos_definition::opened;
        }
    }
    get_enum(node, L"single_term", single_term_);
    node.get(L"term_close", term_close_);
    node.get(L"term_open", term_open_);
    node.get(L"delay_alarm", delay_alarm_);
    node.get(L"error", error_);
    get_either(node, L"local_close", L"place_close", local_close_);
    get_either(node, L"local_open", L"place_open", local_open_);
    get_either(node, L"local_stop", L"stop", local_stop_);
    get_either(node, L"auto_single_chan", L"is_manage_chan", auto_single_chan_);
    get_either(node, L"auto_chan", L"channel", auto_chan_);
    get_either(node, L"auto_chan_inv", L"is_channel_inv", auto_chan_inv_);
    node.get(L"auto_close", auto_close_);
    node.get(L"auto_open", auto_open_);
    get_either(node, L"auto_close_inv", L"is_inv_auto_close", auto_close_inv_);
    get_either(node, L"auto_open_inv", L"is_inv_auto_open", auto_open_inv_);
    node.get(L"is_squeez_open", squeez_open_);
    node.get(L"is_squeez_close", squeez_close_);
}

nf_outputs::nf_outputs()
{
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        outputs_[i].set_num(i);
}

nf_outputs::nf_outputs(nf_outputs const& o) : unit(o), outputs_(o.outputs_)
{
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        outputs_[i].set_num(i);
}

nf_outputs& nf_outputs::operator=(nf_outputs const& o)
{
    outputs_ = o.outputs_;
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        outputs_[i].set_num(i);
    return *this;
}

bool const* nf_outputs::squeeze_of(unsigned k) const
{
    return const_cast<nf_outputs*>(this)->squeeze_of(k);
}

bool* nf_outputs::squeeze_of(unsigned k)
{
    for (nf_output& o : outputs_) {
        if (o.single_term_ != ost::both)
            continue;
        if (o.term_open_ == k + 1)
            return &o.squeez_open_;
        if (o.term_close_ == k + 1)
            return &o.squeez_close_;
    }
    return nullptr;
}

void nf_outputs::do_write(protocol& p) const
{
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    nf_general const g = host ? host->gen() : nf_general();
    unsigned char img[block_size];
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i) {
        auto const r = outputs_[i].pack(version_of(host), g);
        std::copy(r.begin(), r.end(), img + i * nf_output::record_size);
    }
    p.write_mem(outputs_addr, img, block_size);
}

void nf_outputs::do_read(protocol& p)
{
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    unsigned char img[block_size] = {};
    p.read_mem(outputs_addr, img, block_size);
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        outputs_[i].unpack(img + i * nf_output::record_size, version_of(host));
}

void nf_outputs::do_verify(protocol& p) const
{
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    nf_general const g = host ? host->gen() : nf_general();
    unsigned char img[block_size] = {};
    p.read_mem(outputs_addr, img, block_size);
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i) {
        auto const r = outputs_[i].pack(version_of(host), g);
        if (!std::equal(r.begin(), r.end(), img + i * nf_output::record_size))
            throw verify_error(*this, outputs_[i].name() + L" не совпадает");
    }
}

// Each output, then the terminal switches of the enabled ones used twice.
void nf_outputs::do_validate(validator& v) const
{
    std::vector<input_ref> used;
    auto taken = [&used](input_ref n) { return std::find(used.begin(), used.end(), n) != used.end(); };
    for (nf_output const& o : outputs_) {
        o.validate(v);
        if (!o.is_enabled())
            continue;
        if (o.term_open() != 0) {
            o.check(v, !taken(o.term_open()), L"Концевик открытия уже используется", 2);
            used.push_back(o.term_open());
        }
        if (o.term_close() != 0) {
            o.check(v, !taken(o.term_close()), L"Концевик закрытия уже используется", 1);
            used.push_back(o.term_close());
        }
    }
}

void nf_outputs::do_save(s11n::storage& node) const
{
    for (nf_output const& o : outputs_)
        o.save(node.put_child(L"output"));
}

void nf_outputs::do_load(s11n::storage const& node)
{
    unsigned i = 0;
    for (auto it = node.begin(); it != node.end() && i < MAX_OUTPUTS; ++it)
        if (it->name() == L"output")
            outputs_[i++].load(*it);
}

} // namespace korda77nf
