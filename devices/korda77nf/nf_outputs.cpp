#include "korda77nf/nf_outputs.hpp"
#include "korda77nf/kit_names.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_modif.hpp"
#include "korda77nf/nf_inputs.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <vector>

namespace korda77nf {

namespace {

constexpr unsigned block_size = nf_outputs::MAX_OUTPUTS * nf_output::record_size;

using ost = out_single_term_definition;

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

// What the read of a single switch's output keeps from the document, as a note: the other switch
// and the squeeze ticks have no place in its record.
std::wstring single_kept(nf_output const& o)
{
    bool const closing = o.single_term() == ost::closed;
    input_ref const other = closing ? o.term_open() : o.term_close();
    std::wstring const held = other == 0 ? L"нет" : nf_input::name(other - 1);
    bool const so = o.is_squeez_open(), sc = o.is_squeez_close();
    wchar_t const* const ticks = so && sc ? L"отмечено у обоих концевиков"
                                 : so     ? L"отмечено у концевика открытия"
                                 : sc     ? L"отмечено у концевика закрытия"
                                          : L"не отмечено";
    return o.name() + L": при управлении одним концевиком («" + o.single_term().title() + L"») контроллер не хранит "
           + (closing ? L"концевик открытия" : L"концевик закрытия")
           + L" и «Концевик с удержанием»; они оставлены, как были в документе: "
           + (closing ? L"концевик открытия «" : L"концевик закрытия «") + held + L"», удержание " + ticks;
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

// The fields of an output kept the regular way. The input references the record carries by the
// work modes and the terminal switch mode, and the squeeze flags, which travel with the inputs,
// are packed beside them; the read tells those bytes' numbers only. The work modes' inputs travel
// as the general settings send them.
struct nf_output_fields {
    static auto const& list()
    {
        using namespace fields;
        using O = nf_output;
        auto input_at = [](unsigned at) {
            return packed_by_unit([at](O const&) { return std::optional(untaken(u8{at})); });
        };
        auto local_at = [](unsigned at) {
            return packed_in<nf_general>([at](O const&, nf_general const& g) {
                return g.local_permitted() ? std::optional(untaken(u8{at})) : std::nullopt;
            });
        };
        // Byte 6 holds the channel of a single channel's control, else the closing input.
        auto auto_at = [](unsigned at, int single) {
            return packed_in<nf_general>([at, single](O const& o, nf_general const& g) {
                bool const here = g.auto_inputs_travel() && (single < 0 || o.auto_single_chan_ == (single != 0));
                return here ? std::optional(untaken(u8{at})) : std::nullopt;
            });
        };
        auto both = [](O const& o) { return o.single_term_ == ost::both; };
        auto opening = [](O const& o) { return o.single_term_ != ost::closed; };
        auto closing = [](O const& o) { return o.single_term_ != ost::opened; };
        auto single = [](O const& o) { return o.auto_single_chan_; };
        auto pair = [](O const& o) { return !o.auto_single_chan_; };
        // Older documents kept the position as a flag (true: closed).
        auto save_pos = [](s11n::storage& node, wchar_t const* key, valve_pos const& v) { put_enum(node, key, v); };
        auto load_pos = [](s11n::storage const& node, wchar_t const* key, valve_pos& v) {
            auto it = node.find(key);
            if (it == node.end())
                return;
            try {
                v = valve_pos::from_tag(it->value());
            } catch (std::out_of_range const&) {
                bool closed = false;
                node.get(key, closed);
                v = closed ? out_valve_pos_definition::closed : out_valve_pos_definition::opened;
            }
        };
        // A key, else its older name.
        auto older = [](wchar_t const* name) {
            return [name](s11n::storage const& node, wchar_t const* key, auto& v) { get_either(node, key, name, v); };
        };
        auto put = [](s11n::storage& node, wchar_t const* key, auto const& v) { node.put(key, v); };
        static auto const l = make(
            field(L"enabled", &O::enabled_).at(bits{0, 0}).named(L"Активен"),
            field(L"invers", &O::invers_).at(bits{0, 1}).named(L"Инверсия"),
            field(L"valve_pos", &O::valve_pos_).named(L"Положение клапана").at(bits{0, 4}).stored(save_pos, load_pos),
            field(L"single_term", &O::single_term_).named(L"Используемый концевик"),
            field(L"term_close", &O::term_close_).at(input_at(4)).named(L"Концевик закрытия").when(closing),
            field(L"term_open", &O::term_open_).at(input_at(5)).named(L"Концевик открытия").when(opening),
            field(L"delay_alarm", &O::delay_alarm_).named(L"Задержка аварии").at(u8{9}),
            field(L"error", &O::error_).at(input_at(8)).named(L"Вход аварии"),
            field(L"local_close", &O::local_close_)
                .at(local_at(1))
                .named(L"Режим местный: закрыть клапан")
                .stored(put, older(L"place_close")),
            field(L"local_open", &O::local_open_)
                .at(local_at(2))
                .named(L"Режим местный: открыть клапан")
                .stored(put, older(L"place_open")),
            field(L"local_stop", &O::local_stop_)
                .at(local_at(3))
                .named(L"Режим местный: стоп")
                .stored(put, older(L"stop")),
            field(L"auto_single_chan", &O::auto_single_chan_)
                .at(bits{0, 2})
                .named(L"Режим автоматический: управление одним каналом")
                .stored(put, older(L"is_manage_chan")),
            field(L"auto_chan", &O::auto_chan_)
                .at(auto_at(6, 1))
                .named(L"Вход автоматического режима")
                .stored(put, older(L"channel"))
                .when(single),
            field(L"auto_chan_inv", &O::auto_chan_inv_)
                .named(L"При срабатывании канала исполнительный механизм")
                .at(bits{0, 3})
                .stored(put, older(L"is_channel_inv"))
                .when(single),
            field(L"auto_close", &O::auto_close_).at(auto_at(6, 0)).named(L"Вход автоматического закрытия").when(pair),
            field(L"auto_open", &O::auto_open_).at(auto_at(7, -1)).named(L"Вход автоматического открытия").when(pair),
            field(L"auto_close_inv", &O::auto_close_inv_)
                .named(L"Закрыть исполнительный механизм: инверсия")
                .at(bits{0, 6})
                .stored(put, older(L"is_inv_auto_close"))
                .when(pair),
            field(L"auto_open_inv", &O::auto_open_inv_)
                .named(L"Открыть исполнительный механизм: инверсия")
                .at(bits{0, 5})
                .stored(put, older(L"is_inv_auto_open"))
                .when(pair),
            field(L"is_squeez_open", &O::squeez_open_).named(L"Концевик открытия с удержанием").when(both),
            field(L"is_squeez_close", &O::squeez_close_).named(L"Концевик закрытия с удержанием").when(both));
        return l;
    }
};

std::vector<fields::entry_view<nf_output>> nf_output::field_views()
{
    return fields::views<nf_output>(nf_output_fields::list());
}

std::array<unsigned char, nf_output::record_size> nf_output::pack(nf_modif::version const& v, nf_general const& g) const
{
    std::array<unsigned char, record_size> r{};
    nf_output_fields::list().pack(*this, r.data());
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
    return r;
}

void nf_output::unpack(unsigned char const* r, nf_modif::version const& v)
{
    nf_output_fields::list().unpack(*this, r);
    local_close_ = r[1];
    local_open_ = r[2];
    local_stop_ = r[3];
    term_close_ = r[4];
    term_open_ = r[5];
    single_term_ = ost::both;
    if (v >= nf_modif::version::v1_5 && get_bit(r[0], 7)) {
        // A single switch of neither number is kept as the opening one, for validation to name.
        single_term_ = term_close_ != 0 ? ost::closed : ost::opened;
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
}

bool operator==(nf_output const& a, nf_output const& b)
{
    return nf_output_fields::list().equal(a, b);
}

// Every record names the field by its cause. An output out of use is written all the same: its
// single switch is refused where the record cannot hold it.
void nf_output::do_validate(validator& v) const
{
    nf_host const* host = nf_host_of(&v.dev());
    if (!host)
        return;
    nf_modif::version const& ver = host->mod().ver();
    if (!enabled_) {
        check_single_held(v, ver);
        return;
    }
    // An input past the count, gone with its board, is named by its number.
    auto ref = [&](input_ref n, wchar_t const* prefix, int cause) {
        if (n > host->inps().size())
            check(v, false, std::wstring(prefix) + nf_input::name(n - 1) + L" не существует", cause);
        else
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
    check(v, delay_alarm_ <= 255, L"Значение \"Время ожидания срабатывания, с\" должно быть от 1 до 255", 11);
    // An electric actuator always watches its terminal switches, so it needs a wait.
    if (host->mod().case_type() == case_type_definition::electric)
        check(v, delay_alarm_ != 0, L"Значение \"Время ожидания срабатывания, с\" должно быть от 1 до 255", 11,
              validator::record::warning);
    // What the firmware's record cannot hold.
    if (!(ver >= nf_modif::version::v1_5) && single_term_ != ost::both)
        check(v, false, L"Один концевик не поддерживается версией ПО " + ver.str(), 10);
    if (!(ver >= nf_modif::version::v1_9) && (squeez_open_ || squeez_close_))
        check(v, false, L"Концевик с дожатием не поддерживается версией ПО " + ver.str(), 9);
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

// The record tells a single switch by its input alone: one of neither input is the opening one.
void nf_output::check_single_held(validator& v, nf_modif::version const& ver) const
{
    if (single_term_ == ost::both)
        return;
    if (!(ver >= nf_modif::version::v1_5))
        check(v, false, L"Один концевик не поддерживается версией ПО " + ver.str(), 10);
    else if (single_term_ == ost::closed)
        check(v, term_close_ != 0, L"Концевик закрытия не задан", 1);
}

void nf_output::do_save(s11n::storage& node) const
{
    nf_output_fields::list().save(*this, node);
}

// Every key is optional.
void nf_output::do_load(s11n::storage const& node)
{
    nf_output_fields::list().load(*this, node);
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

// An enabled output on the switch gives its flag before a switched-off one that names it too.
bool* nf_outputs::squeeze_of(unsigned k)
{
    bool* off = nullptr;
    for (nf_output& o : outputs_) {
        if (o.single_term_ != ost::both)
            continue;
        bool* flag = o.term_open_ == k + 1 ? &o.squeez_open_ : o.term_close_ == k + 1 ? &o.squeez_close_ : nullptr;
        if (flag && o.is_enabled())
            return flag;
        if (flag && !off)
            off = flag;
    }
    return off;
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
    p.write_mem(map.outputs_addr, img, block_size);
}

// The inputs of a work mode whose record bytes the controller does not use stay as they were.
void nf_outputs::do_read(protocol& p)
{
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    nf_general const g = host ? host->gen() : nf_general();
    unsigned char img[block_size] = {};
    p.read_mem(map.outputs_addr, img, block_size);
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i) {
        nf_output& o = outputs_[i];
        nf_output const was = o;
        o.unpack(img + i * nf_output::record_size, version_of(host));
        if (!g.local_permitted()) {
            o.local_close_ = was.local_close_;
            o.local_open_ = was.local_open_;
            o.local_stop_ = was.local_stop_;
        }
        if (!g.auto_inputs_travel()) {
            o.auto_chan_ = was.auto_chan_;
            o.auto_close_ = was.auto_close_;
            o.auto_open_ = was.auto_open_;
        }
        // A single switch's record carries that switch only: the other, greyed on the page, stays
        // as the output had it.
        if (o.single_term_ == ost::closed && o.term_open_ == 0)
            o.term_open_ = was.term_open_;
        else if (o.single_term_ == ost::opened && o.term_close_ == 0)
            o.term_close_ = was.term_close_;
        // Read into a document whose output had another switch mode, the greyed switch and ticks
        // are the document's, not the user's who wrote the controller: the read says so.
        if (o.single_term_ != ost::both && o.single_term_ != was.single_term_)
            p.add_read_note(single_kept(o));
        // The inputs' bytes, as far as the settings send them.
        fields::name_unkept_in(o, nf_output_fields::list(), o, g, img + i * nf_output::record_size,
                               nf_output::record_size, [&](byte_t* again) {
                                   auto const mine = o.pack(version_of(host), g);
                                   std::copy(mine.begin(), mine.end(), again);
                               });
    }
}

void nf_outputs::do_verify(protocol& p) const
{
    nf_host const* host = nf_host_of(static_cast<device const*>(p.dev()));
    nf_general const g = host ? host->gen() : nf_general();
    unsigned char img[block_size] = {};
    p.read_mem(map.outputs_addr, img, block_size);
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
    load_list(node, L"output", outputs_, MAX_OUTPUTS, *this);
}

} // namespace korda77nf
