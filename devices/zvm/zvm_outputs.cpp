#include "zvm/zvm_outputs.hpp"
#include "zvm/kit_names.hpp"

#include "common/device.hpp"
#include "common/protocol.hpp"
#include "model/fields/record_places.hpp"
#include "family77/trigger_views.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <iterator>
#include <optional>
#include <stdexcept>

namespace zvm {

std::pair<zvm_alarm_type_definition::entry const*, zvm_alarm_type_definition::entry const*>
zvm_alarm_type_definition::all()
{
    using a = alarm_type_definition;
    static entry const rows[] = {
        {a::constant, {L"const", L"Постоянная"}},
        {a::pred, {L"pred", L"Предупредительная"}},
        {a::avar, {L"avar", L"Аварийная"}},
        {a::blok, {L"blok", L"Блокировочная"}},
    };
    return table_range(rows);
}

zvm_output::zvm_output() : fml_(zvm_triggers), alg_(zvm_triggers)
{}

std::wstring zvm_output::name() const
{
    if (is_sound())
        return L"Звук";
    static wchar_t const cols[] = L"АБВ";
    return std::wstring(L"Лампа ") + cols[num() / 8 % 3] + std::to_wstring(num() % 8 + 1);
}

void zvm_output::set_master_mode(bool m)
{
    fml_.set_master_mode(m);
    alg_.set_master_mode(m);
}

// The flags and the alarm kind in the first byte, with the delays' scales and the formula type;
// the delays' counts and the trigger follow, handled beside the list.
struct zvm_output_fields {
    static auto const& list()
    {
        using namespace fields;
        using O = zvm_output;
        // An algorithm has no formula type: its bits are those of the first type.
        auto const kind_place = [](O const& o) {
            return o.algo_ ? std::nullopt : std::optional(kind_at(bits{0, 0, 2}));
        };
        static auto const l =
            make(field(L"enabled", &O::enabled_).at(bits{0, 3}).named(L"Активен"),
                 field(L"alarm", &O::alarm_).at(bits{0, 6, 2}).named(L"Вид сигнализации"),
                 object(L"del_on", &O::del_on_), object(L"del_off", &O::del_off_), placed_only(&O::algo_, bits{0, 2}),
                 placed_only(&O::fml_, moves(kind_place), L"Вид условия"));
        return l;
    }
};

// The trigger kept by hand: the formula's type and text, or the algorithm's text. A text is
// changed to the empty one.
std::vector<fields::entry_view<zvm_output>> zvm_output::field_views()
{
    using O = zvm_output;
    auto out = fields::views<O>(zvm_output_fields::list());
    auto trigger = family77::trigger_views<O>([](O const&) { return true; }, [](O const& o) { return bool(o.algo_); },
                                              [](O& o) -> zvm_formula& { return o.fml_; },
                                              [](O& o) -> signal_algo& { return o.alg_; });
    std::move(trigger.begin(), trigger.end(), std::back_inserter(out));
    return out;
}

bool operator==(zvm_output const& a, zvm_output const& b)
{
    if (!zvm_output_fields::list().equal(a, b) || a.algo_ != b.algo_)
        return false;
    return a.algo_ ? a.alg_ == b.alg_ : a.fml_ == b.fml_;
}

void zvm_output::pack(std::uint8_t* r) const
{
    std::fill(r, r + record_size, std::uint8_t(0));
    zvm_output_fields::list().pack(*this, r);
    put_bit(r[0], 4, del_on_.is_coarse());
    put_bit(r[0], 5, del_off_.is_coarse());
    r[1] = del_on_.count();
    r[2] = del_off_.count();
    if (algo_) {
        alg_.pack(r + 3);
        return;
    }
    std::vector<std::uint8_t> const image = fml_.pack();
    std::copy(image.begin(), image.end(), r + 3);
}

void zvm_output::unpack(std::uint8_t const* r, zvm_host const& host, bool* dropped)
{
    zvm_output_fields::list().unpack(*this, r);
    del_on_ = delay(r[1], get_bit(r[0], 4));
    del_off_ = delay(r[2], get_bit(r[0], 5));
    net_mode_definition::value_type const mode = host.mode().value();
    bool const master = mode == net_mode_definition::master;
    if (algo_) {
        signal_algo a(zvm_triggers);
        a.set_master_mode(master);
        a.unpack(r + 3);
        alg_ = a;
        fields::name_unkept(*this, zvm_output_fields::list(), *this, r, record_size,
                            [&](byte_t* again) { pack(again); });
        return;
    }
    zvm_formula f(zvm_triggers);
    f.set_type(fml_.type());
    f.set_master_mode(master);
    zvm_net_inputs const& list = host.net_inps();
    f.unpack(
        r + 3,
        [&](unsigned n, bool, bool first_bit) {
            using kind = formula_core::entry_kind;
            if (mode == net_mode_definition::single)
                return kind::skip;
            return first_bit && n < list.size() && list[n].is_dsc() ? kind::discrete : kind::analog;
        },
        dropped);
    fml_ = f;
    fields::name_unkept(*this, zvm_output_fields::list(), *this, r, record_size, [&](byte_t* again) { pack(again); });
}

std::optional<unsigned> zvm_output::input_past(unsigned inputs) const
{
    if (algo_) {
        for (unsigned i = 0; i < alg_.size(); ++i)
            for (auto const& a : alg_[i].args)
                if (a.kind.value() == algo_arg_definition::input && a.number >= inputs)
                    return a.number;
        return std::nullopt;
    }
    for (unsigned n = inputs; n < zvm_triggers.inputs; ++n)
        for (unsigned b = 0; b < zvm_triggers.brackets; ++b)
            if (!(fml_.inp(b, n) == zvm_formula::chan{}))
                return n;
    return std::nullopt;
}

// A network term is held by the input's kind: a discrete input by its state, an analog one by
// its set points; another term reads back as something else.
void zvm_output::do_validate(validator& v) const
{
    auto const* host = dynamic_cast<zvm_host const*>(&v.dev());
    if (!host)
        return;
    // An input past the boards: the controller has none to take the term.
    unsigned const inputs = host->input_count();
    std::optional<unsigned> const past = enabled_ ? input_past(inputs) : std::nullopt;
    if (past)
        check(v, false,
              (boost::wformat(L"Задан Вход %d, которого нет в модификации (входов: %d)") % (*past + 1) % inputs).str(),
              0, validator::record::warning);
    // The record keeps the formula of a lamp out of use too: a term it cannot hold is refused either way.
    if (algo_ || host->mode().value() == net_mode_definition::single)
        return;
    std::uint8_t r[record_size] = {};
    pack(r);
    zvm_output held(*this);
    held.unpack(r, *host);
    for (unsigned b = 0; b < zvm_triggers.brackets; ++b)
        for (unsigned n = 0; n < zvm_triggers.nets; ++n)
            if (!(fml_.net(b, n) == held.fml_.net(b, n)))
                check(
                    v, false,
                    (boost::wformat(L"Скобка %d: канал %s %d%s не может храниться в контроллере") % (b + 1)
                     % (fml_.is_master_mode() ? L"Внеш" : L"Сеть") % (n + 1)
                     % (n < host->net_inps().size() && host->net_inps()[n].is_dsc() ? L" с уставкой" : L" без уставки"))
                        .str(),
                    0);
}

void zvm_output::do_save(s11n::storage& node) const
{
    zvm_output_fields::list().save(*this, node);
    if (algo_) {
        node.put(L"alg", alg_.str(), true);
        return;
    }
    put_enum(node, L"fml_type", fml_.type());
    node.put(L"fml", fml_.str(), true);
}

// Every key may be missing; the child "alg" makes the output an algorithm output.
void zvm_output::do_load(s11n::storage const& node)
{
    zvm_output_fields::list().load(*this, node);
    algo_ = node.find(L"alg") != node.end();
    std::wstring text;
    if (algo_) {
        signal_algo a = alg_;
        node.get(L"alg", text);
        a.set_str(text);
        alg_ = a;
        return;
    }
    zvm_formula f = fml_;
    tagged_enum<zvm_formula_type_definition> t;
    get_enum(node, L"fml_type", t);
    f.set_type(t);
    node.get(L"fml", text);
    f.set_str(text);
    fml_ = f;
}

zvm_output_records::context_t zvm_output_records::context(protocol& p)
{
    auto const* host = dynamic_cast<zvm_host const*>(p.dev());
    if (!host)
        throw std::logic_error("zvm_outputs: the device has no connection mode");
    return {host, &p};
}

// Mode single has no network entries: a trigger's terms on them go, as they go from a document
// loaded, and the read names them.
void zvm_output_records::unpack(zvm_output& o, std::uint8_t const* r, context_t const& c)
{
    bool dropped = false;
    o.unpack(r, *c.host, &dropped);
    if (dropped)
        c.p->add_read_note((boost::wformat(L"%s: в формуле у дискретного сетевого входа заданы уставки, которых "
                                           L"он не имеет; формула считана как «%s»")
                            % o.name() % o.fml().str())
                               .str());
    if (c.host->mode().value() != net_mode_definition::single)
        return;
    if (!o.is_algo()) {
        zvm_formula held(zvm_triggers);
        held.set_type(o.fml().type());
        held.unpack(r + 3, [](unsigned, bool, bool) { return formula_core::entry_kind::analog; });
        if (held.str() != o.fml().str())
            c.p->add_read_note(
                (boost::wformat(L"%s: в одиночном режиме сетевых входов нет, формула «%s» считана как «%s»") % o.name()
                 % held.str() % o.fml().str())
                    .str());
        return;
    }
    signal_algo a = o.alg();
    a.set_master_mode(true);
    a.set_master_mode(false);
    if (a == o.alg())
        return;
    c.p->add_read_note((boost::wformat(L"%s: в одиночном режиме сетевых входов нет, алгоритм «%s» считан как «%s»")
                        % o.name() % o.alg().str() % a.str())
                           .str());
    o.set_alg(a);
}

zvm_outputs::zvm_outputs(signal_profile const& p) : lamp_set(p.lamps_addr, p.sound_addr)
{
    init(0);
}

void zvm_outputs::setup(unsigned input_count, unsigned lamps)
{
    set_count(lamps);
    init(input_count);
}

namespace {

// Every setting of the outputs, both triggers among them.
bool same(zvm_output const& a, zvm_output const& b)
{
    return a == b && a.is_enabled() == b.is_enabled() && a.is_algo() == b.is_algo() && a.fml() == b.fml()
           && a.alg() == b.alg();
}

// Lamp i lights for its own input, the sound for any.
zvm_formula lamp_formula(unsigned i, unsigned input_count)
{
    zvm_formula f(zvm_triggers);
    if (i < input_count)
        for (unsigned b = 0; b < 2; ++b)
            f.set_inp(b, i, true);
    return f;
}

zvm_formula sound_formula(unsigned input_count)
{
    zvm_formula f(zvm_triggers);
    f.set_type(zvm_formula_type_definition::k);
    for (unsigned i = 0; i < input_count && i < zvm_triggers.inputs; ++i)
        for (unsigned b = 0; b < 2; ++b)
            f.set_inp(b, i, true);
    return f;
}

// A lamp coming into use is switched on by its formula; one in use keeps the user's switch, off
// where its formula is empty.
void reset(zvm_output& o, zvm_formula const& f, bool in_use)
{
    bool const on = !in_use || o.is_enabled();
    o.set_fml(f);
    o.set_enabled(on && !f.empty());
}

// The formula names an input at or past input_count.
bool names_past(zvm_formula const& f, unsigned input_count)
{
    for (unsigned n = input_count; n < zvm_triggers.inputs; ++n)
        for (unsigned b = 0; b < 2; ++b)
            if (!(f.inp(b, n) == zvm_formula::chan{}))
                return true;
    return false;
}

} // namespace

// A formula the boards gave (the default for the inputs there were, empty for a lamp past them)
// follows the boards, and one naming an input they no longer give takes its default; one the user
// edited otherwise stays. A lamp that had no formula (none for want of inputs) is switched on by
// the one it takes; a lamp with a formula, or on its algorithm, keeps the user's switch.
void zvm_outputs::refit(unsigned was_inputs, unsigned input_count, unsigned lamps)
{
    std::array<zvm_output, MAX_LAMPS + 1> was;
    for (unsigned s = 0; s < was.size(); ++s)
        was[s] = slot(s);
    unsigned const before = lamp_count();
    set_count(lamps);
    number();
    for (unsigned i = 0; i < lamp_count(); ++i) {
        zvm_output& l = lamps_[i];
        bool const given = i < before && l.fml() == lamp_formula(i, was_inputs);
        if (i >= before || given || names_past(l.fml(), input_count))
            reset(l, lamp_formula(i, input_count), i < before && (l.is_algo() || !l.fml().empty()));
    }
    if (sound_.fml() == sound_formula(was_inputs) || names_past(sound_.fml(), input_count))
        reset(sound_, sound_formula(input_count), sound_.is_algo() || !sound_.fml().empty());
    give_back(was, before, input_count);
}

std::vector<std::wstring> zvm_outputs::formulas_replaced(unsigned was_inputs, unsigned input_count) const
{
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < lamp_count(); ++i)
        if (!(lamps_[i].fml() == lamp_formula(i, was_inputs)) && names_past(lamps_[i].fml(), input_count))
            out.push_back(lamps_[i].name());
    if (!(sound_.fml() == sound_formula(was_inputs)) && names_past(sound_.fml(), input_count))
        out.push_back(sound_.name());
    return out;
}

// An output the change took from (changed, or out of use) keeps what it held before; one as an
// earlier change left it, in use again and naming no input past the boards, takes that back. One
// the user changed since keeps the user's.
void zvm_outputs::give_back(std::array<zvm_output, MAX_LAMPS + 1> const& was, unsigned before, unsigned input_count)
{
    for (unsigned s = 0; s < was.size(); ++s) {
        bool const sound = s == MAX_LAMPS, was_used = sound || s < before, used = sound || s < lamp_count();
        zvm_output& now = slot(s);
        auto& t = taken_[s];
        if (t && !same(was[s], t->left))
            t.reset();
        if (t && used && !t->before.input_past(input_count)) {
            unsigned const num = now.num();
            now = t->before;
            now.set_num(num);
            t.reset();
        } else if (t) {
            t->left = now;
        } else if (was_used && (!used || !same(was[s], now))) {
            t = taken{was[s], now};
        }
    }
}

auto zvm_outputs::held() const -> outputs_held
{
    outputs_held out;
    for (unsigned s = 0; s < out.size(); ++s)
        out[s] = s < MAX_LAMPS ? lamps_[s] : sound_;
    return out;
}

void zvm_outputs::give_back_mode(outputs_held const& was, int from, int to)
{
    auto const same_all = [](outputs_held const& a, outputs_held const& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
    };
    if (mode_taken_ && !same_all(was, mode_taken_->left))
        mode_taken_.reset();
    if (mode_taken_ && mode_taken_->mode == to) {
        for (unsigned s = 0; s < was.size(); ++s) {
            zvm_output& now = slot(s);
            unsigned const num = now.num();
            now = mode_taken_->before[s];
            now.set_num(num);
        }
        mode_taken_.reset();
    } else if (mode_taken_) {
        mode_taken_->left = held();
    } else if (outputs_held const now = held(); !same_all(was, now)) {
        mode_taken_ = mode_taken{was, from, now};
    }
}

// Lamp i of c per column is column i ÷ c, row i mod c.
void zvm_outputs::number()
{
    unsigned const count = lamp_count(), per_col = std::max(1u, count / MAX_LAMP_COLS);
    for (unsigned i = 0; i < count; ++i)
        lamps_[i].set_num(i % per_col + MAX_LAMP_ROWS * (i / per_col));
    for (unsigned i = count; i < MAX_LAMPS; ++i)
        lamps_[i].set_num(i);
    sound_.set_num(zvm_output::SOUND);
}

void zvm_outputs::init(unsigned input_count)
{
    forget_taken();
    number();
    for (unsigned i = 0; i < lamp_count(); ++i)
        reset(lamps_[i], lamp_formula(i, input_count), false);
    reset(sound_, sound_formula(input_count), false);
}

void zvm_outputs::set_master_mode(bool m)
{
    for (unsigned i = 0; i < size(); ++i)
        (*this)[i].set_master_mode(m);
}

} // namespace zvm
