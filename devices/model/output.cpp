#include "model/output.hpp"
#include "model/module_profile.hpp"
#include "model/checks.hpp"
#include "model/control_enums.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/extern_chan.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/input.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"
#include "model/storage.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <typeinfo>

namespace kit {

using record = unit::validator::record;
using O = out_type_definition;

auto out_type_definition::all() -> std::pair<entry const*, entry const*>
{
    return table_range(module_profile().enums.out_types);
}

auto output_module_definition::all() -> std::pair<entry const*, entry const*>
{
    return table_range(module_profile().enums.out_modules);
}

auto ext_output_module_definition::all() -> std::pair<entry const*, entry const*>
{
    return table_range(module_profile().enums.ext_out_modules);
}

auto signal_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {light, {L"light", L"Световой"}},
        {sound, {L"sound", L"Звуковой"}},
    };
    return table_range(rows);
}

auto stop_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                              tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {impulse, {L"impulse", L"Импульс 1 с"}},
        {alarm, {L"alarm", L"Аварийный"}},
        {block, {L"block", L"Блокировочный"}},
        {permanent, {L"permanent", L"Без прерывания"}},
    };
    return table_range(rows);
}

auto confirm_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                 tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {no, {L"no", L"Не квитировать"}},
        {kv1_on, {L"kv1_on", L"Квитировать первым нажатием (горит)"}},
        {kv2_on, {L"kv2_on", L"Квитировать вторым нажатием (горит)"}},
        {kv1_off, {L"kv1_off", L"Квитировать первым нажатием (гаснет)"}},
        {kv2_off, {L"kv2_off", L"Квитировать вторым нажатием (гаснет)"}},
    };
    return table_range(rows);
}

std::vector<formula_slot> formula_layout(model_device const& dev)
{
    return dev.formula_slots();
}

std::vector<formula_slot> model_device::formula_slots() const
{
    model_device const& dev = *this;
    std::vector<formula_module> modules;
    for (unsigned k = 0; k < input_modules::MODULE_COUNT; ++k) {
        input_module const& m = dev.inps()[k];
        // The twelve one-bit inputs of the discrete external module share the eight-place slots of
        // the external module's places, 88-151.
        bool const shared = m.kind() == 3 && m.ext_type().value() == ext_input_module_definition::d12;
        formula_module fm{m.kind(), {}, shared ? 8u : 0u, 88};
        for (unsigned i = 0; i < m.size(); ++i)
            if (input const* in = m[i])
                fm.inputs.emplace_back(channel(*in).number(), in->is_dsc(false) || m.is_butt());
        modules.push_back(std::move(fm));
    }
    channel_profile const& prof = dev.profile();
    std::vector<bool> ext;
    for (unsigned i = 0; i < extern_chans::MAX_CHANS && i < prof.ext_chans.count; ++i)
        ext.push_back(dev.exts()[i].is_dsc());
    channel_numbers const& num = prof.numbers;
    return formula_layout(modules, ext,
                          {.calc = num.calc,
                           .calcs = prof.calcs.count,
                           .extrn = num.extrn,
                           .out = num.out,
                           .outs = prof.outputs.count,
                           .net = num.net});
}

namespace {

wchar_t const* const action[] = {L"срабатывания", L"отключения"};

// What the record keeps of each entry: the state in a one-bit slot, the set points in an eight-bit
// one; nothing for an entry without a slot.
std::vector<std::uint16_t> held_operands(std::vector<formula_slot> const& layout, unsigned entries)
{
    std::vector<std::uint16_t> held(entries, 0);
    for (auto const& s : layout)
        if (s.channel >= 0 && unsigned(s.channel) < entries)
            held[unsigned(s.channel)] |= s.discrete ? out_formula::STATE_BIT : std::uint16_t(0xFF);
    return held;
}

// An algorithm or formula as its text, read into one of the same shape, gives it back.
template <class Condition>
bool reads_back(Condition const& held)
{
    try {
        Condition back = held;
        back.set_str(held.str());
        return back == held;
    } catch (typename Condition::error const&) {
        return false;
    }
}

// The kind of condition `slot`'s formula in two bits of byte 16. An algorithm has no formula kind:
// its bits are those of the first kind, as a document keeps it.
struct condition_kind {
    static constexpr bool placed = true;
    unsigned slot;
    bool algo;
    int first() const { return int(6 - 2 * slot); }
    fields::read_place place() const { return {16, first(), 2}; }
    template <class F>
    void pack(byte_t* r, F const& fml) const
    {
        put_bits(r[16], first(), 2, algo ? 0u : checked(fml[slot].type()));
    }
    template <class F>
    void unpack(byte_t const* r, F& fml) const
    {
        fml[slot].set_type(tagged_enum<formula_type_definition>(get_bits(r[16], first(), 2)));
    }
};

} // namespace

output::output()
{
    set_type(type_);
}

output::output(output const& o)
    : unit(o),
      enabled_(o.enabled_),
      posit_(o.posit_),
      arch_(o.arch_),
      invers_(o.invers_),
      alarm_(o.alarm_),
      mem_block_(o.mem_block_),
      type_(o.type_),
      del_on_(o.del_on_),
      del_off_(o.del_off_),
      on_text_(o.on_text_),
      off_text_(o.off_text_),
      signal_(o.signal_),
      stop_(o.stop_),
      butt_(o.butt_),
      confirm_(o.confirm_),
      confirm_kind_(o.confirm_kind_)
{
    for (unsigned i = 0; i < MAX_FLM; ++i) {
        algo_[i] = o.algo_[i];
        fml_[i] = o.fml_[i];
        alg_[i] = o.alg_[i];
        invalid_[i] = o.invalid_[i];
    }
}

output& output::operator=(output o)
{
    swap(o);
    return *this;
}

void output::swap(output& o)
{
    using std::swap;
    swap(enabled_, o.enabled_);
    swap(posit_, o.posit_);
    swap(arch_, o.arch_);
    swap(invers_, o.invers_);
    swap(alarm_, o.alarm_);
    swap(mem_block_, o.mem_block_);
    swap(type_, o.type_);
    swap(del_on_, o.del_on_);
    swap(del_off_, o.del_off_);
    swap(on_text_, o.on_text_);
    swap(off_text_, o.off_text_);
    swap(signal_, o.signal_);
    swap(stop_, o.stop_);
    swap(butt_, o.butt_);
    swap(confirm_, o.confirm_);
    swap(confirm_kind_, o.confirm_kind_);
    swap(algo_, o.algo_);
    swap(fml_, o.fml_);
    swap(alg_, o.alg_);
    swap(invalid_, o.invalid_);
}

std::wstring output::name(unsigned n)
{
    return output_name(n);
}

std::wstring output::full_name() const
{
    if (boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

void output::set_type(out_type t)
{
    type_ = t;
    for (auto& a : alg_)
        a.resize(out_algo::MAX_BLOCKS / conditions());
}

// An output's own fields in documents and in the first 35 bytes of its record; the signal, the
// texts and the conditions themselves are placed by hand, the conditions' formulas follow the list
// in documents and records.
auto const& output::field_list()
{
    using namespace fields;
    auto signal = [](output const& o) { return o.type_.value() == O::signal; };
    // A missing type is the first one.
    auto load_type = [](s11n::storage const& node, wchar_t const* key, out_type& t) {
        out_type v;
        node.get(key, v);
        t = v;
    };
    auto save_type = [](s11n::storage& node, wchar_t const* key, out_type const& t) { node.put(key, t); };
    auto has_mem_block = [] { return module_profile().mem_block; };
    auto choice = [] { return module_profile().out_record.confirm_choice; };
    auto flag = [] { return !module_profile().out_record.confirm_choice; };
    // A sound signal is not acknowledged.
    auto light = [](output const& o) {
        return o.type_.value() == O::signal && o.signal_.value() != signal_type_definition::sound;
    };
    auto blocking = [](output const& o) { return o.type_.value() == O::block; };
    // A type past the module's table is read as it is, and the write refuses it.
    auto const type_at = as(
        bits{16, 0, 3}, [](out_type const& t) { return checked(t); }, [](unsigned raw) { return out_type(raw); });
    auto const delay_at = [](unsigned at) {
        return as(
            u16{at}, [](float v) { return tenths(v, 0xFFFF); }, [](unsigned t) { return float(t / 10.0); });
    };
    // The button less one, in as many bits as the module's record gives it.
    auto const butt_at = as(
        moves([](output const&) {
            return std::optional(bits{22, 0, int(module_profile().out_record.butt_bits)});
        }),
        [](unsigned b) { return b - 1; }, [](unsigned raw) { return raw + 1; });
    // A code past the table is read as the first: the note tells the numbers only.
    auto const confirm_at = untaken(moves([](output const&) {
        return module_profile().out_record.confirm_choice ? std::optional(bits{23, 0, 3}) : std::nullopt;
    }));
    // A condition the output's type has no room for keeps no kind.
    auto const kind_at = [](unsigned slot) {
        return moves([slot](output const& o) {
            return slot < o.conditions() ? std::optional(condition_kind{slot, o.algo_[slot]}) : std::nullopt;
        });
    };
    static auto const list = make(
        field(L"enabled", &output::enabled_).named(L"Активен").at(bits{17, 5}),
        field(L"pos", &output::posit_).named(L"Наименование").at(text{0, 16, true}).eq(text_eq(16)),
        field(L"type", &output::type_).at(type_at).stored(save_type, load_type).named(L"Тип"),
        field(L"del_on", &output::del_on_).at(delay_at(18)).eq(tenths_eq(0xFFFF)).named(L"Задержка включения"),
        field(L"del_off", &output::del_off_).at(delay_at(20)).eq(tenths_eq(0xFFFF)).named(L"Задержка отключения"),
        field(L"arch", &output::arch_).named(L"Отключение от архива").at(bits{17, 7}),
        field(L"invers", &output::invers_).named(L"Инверсия").at(bits{17, 6}),
        field(L"signal", &output::signal_).named(L"Параметры сигнала").when(signal),
        field(L"stop", &output::stop_).at(bits{22, 5, 2}).named(L"Останов").when(signal),
        field(L"butt", &output::butt_).at(butt_at).named(L"Кнопка квитирования").when(signal),
        field(L"confirm", &output::confirm_)
            .named(L"Квитирование одним нажатием")
            .at(bits{22, 7})
            .kept_if(flag)
            .when(signal),
        field(L"confirm", &output::confirm_kind_).at(confirm_at).named(L"Подтверждение").kept_if(choice).when(light),
        field(L"alarm", &output::alarm_).named(L"Отключение от сигнализации").at(bits{17, 4}),
        field(L"mem_block", &output::mem_block_)
            .named(L"Блокировка с памятью")
            .at(bits{17, 1})
            .kept_if(has_mem_block)
            .when(blocking),
        field(L"off_text", &output::off_text_).named(L"Текст при отключении").eq(text_eq(6)),
        field(L"on_text", &output::on_text_).named(L"Текст при включении").eq(text_eq(6)),
        placed_only(&output::fml_, kind_at(0), L"Вид условия"), placed_only(&output::fml_, kind_at(1), L"Вид условия"));
    return list;
}

std::vector<fields::entry_view<output>> output::field_views()
{
    auto out = fields::views<output>(field_list());
    auto const used = [](output const& o, unsigned i) { return i < o.conditions(); };
    fields::add_condition_views<output>(
        out, MAX_FLM, [](output& o, unsigned i) -> bool& { return o.algo_[i]; },
        [](output& o, unsigned i) -> out_formula& { return o.fml_[i]; },
        [](output& o, unsigned i) -> out_algo& { return o.alg_[i]; }, used);
    // The text of a formula that did not read, kept where the module says.
    for (unsigned i = 0; i < MAX_FLM; ++i) {
        fields::entry_view<output> v;
        v.key = L"formula" + std::to_wstring(i + 1) + L"/invalid_formula";
        v.kind = fields::entry_kind::text;
        v.counts = [used, i](output const& o) { return used(o, i); };
        v.kept = [] { return module_profile().keeps_invalid_formula; };
        v.words = [i](output const& o) { return o.invalid_[i]; };
        v.set_words = [i](output& o, std::wstring const& t) { o.invalid_[i] = t; };
        out.push_back(std::move(v));
    }
    return out;
}

void output::pack(void* buf, unsigned, model_device const& dev, std::vector<formula_slot> const* given) const
{
    auto* b = static_cast<byte_t*>(buf);
    checked(type_);
    unsigned const sig = checked(signal_);
    checked(stop_);
    unsigned const n = conditions();
    for (unsigned i = 0; i < n; ++i)
        checked(fml_[i].type());
    std::vector<formula_slot> found;

    out_record_places const& at = dev.profile().out_record;
    checked(confirm_kind_);
    field_list().pack(*this, b);
    fields::text{at.on_text, 6, true}.pack(b, on_text_);
    fields::text{at.off_text, 6, true}.pack(b, off_text_);
    put_bit(b[22], 3, sig != 0);
    unsigned const half = at.trigger_bytes / 2;
    for (unsigned i = 0; i < n; ++i) {
        put_bit(b[17], int(2 + i), algo_[i]);
        if (algo_[i]) {
            out_algo a = alg_[i];
            a.resize(out_algo::MAX_BLOCKS / n);
            a.pack(b + at.triggers + i * at.trigger_bytes / n, at.trigger_bytes / n);
        } else {
            if (!given && found.empty())
                found = formula_layout(dev);
            fml_[i].pack(b + at.triggers + half * i, half, given ? *given : found);
        }
    }
}

void output::unpack(void const* buf, unsigned size, model_device const& dev, std::vector<formula_slot> const* given)
{
    auto const* b = static_cast<byte_t const*>(buf);
    std::vector<formula_slot> const found = given ? std::vector<formula_slot>() : formula_layout(dev);
    std::vector<formula_slot> const& layout = given ? *given : found;
    out_record_places const& at = dev.profile().out_record;
    field_list().unpack(*this, b);
    // A module without the memory block keeps no such flag in its files: cleared at the read.
    if (!dev.profile().mem_block)
        mem_block_ = false;
    // Nor does one whose acknowledgement is a choice keep the flag of the others.
    if (dev.profile().out_record.confirm_choice)
        confirm_ = false;
    fields::text{at.on_text, 6, true}.unpack(b, on_text_);
    fields::text{at.off_text, 6, true}.unpack(b, off_text_);
    // The type sizes the algorithms.
    set_type(type_);
    signal_ = tagged_enum<signal_type_definition>(get_bits(b[22], 3, 2));
    unsigned const n = conditions(), half = at.trigger_bytes / 2;
    for (unsigned i = 0; i < n; ++i) {
        algo_[i] = get_bit(b[17], int(2 + i));
        if (algo_[i])
            alg_[i].unpack(b + at.triggers + i * at.trigger_bytes / n, at.trigger_bytes / n);
        else
            fml_[i].unpack(b + at.triggers + half * i, half, layout);
    }
    invalid_[0].clear();
    invalid_[1].clear();
    // A document keeps each condition as text: it must read back as the record gave it.
    for (unsigned i = 0; i < n; ++i)
        if (!(algo_[i] ? reads_back(alg_[i]) : reads_back(fml_[i])))
            throw exception(boost::wformat(algo_[i]
                                               ? L"Алгоритм формулы %s ссылается на каналы или блоки, которых нет: "
                                                 L"сохранить его в документе нельзя"
                                               : L"Формула %s ссылается на каналы, которых нет: "
                                                 L"сохранить её в документе нельзя")
                            % action[i]);
    fields::name_unkept(*this, field_list(), *this, b, size, [&](byte_t* again) { pack(again, size, dev, &layout); });
}

bool operator==(output const& a, output const& b)
{
    if (typeid(a) != typeid(b) || !output::field_list().equal(a, b))
        return false;
    for (unsigned i = 0; i < a.conditions(); ++i) {
        if (a.algo_[i] != b.algo_[i])
            return false;
        if (a.algo_[i] ? !(a.alg_[i] == b.alg_[i]) : !(a.fml_[i] == b.fml_[i]))
            return false;
        if (a.invalid_[i] != b.invalid_[i])
            return false;
    }
    return true;
}

void output::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    // A module whose outputs have one condition keeps no second one.
    unsigned const kept = module_profile().two_conditions() ? MAX_FLM : 1;
    for (unsigned i = 0; i < kept; ++i) {
        auto& f = node.put_child(L"formula" + std::to_wstring(i + 1));
        f.put(L"is_algo", algo_[i]);
        if (algo_[i]) {
            f.put(L"alg", alg_[i].str(), true);
        } else {
            put_enum(f, L"type", fml_[i].type());
            f.put(L"fml", fml_[i].str(), true);
        }
        if (module_profile().keeps_invalid_formula)
            f.put(L"invalid_formula", invalid_[i], true);
    }
}

void output::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
    set_type(type_);
    // Every condition the document keeps reads back, the one the type does not use as well: it is
    // the output's again when its type changes back.
    unsigned const kept = module_profile().two_conditions() ? MAX_FLM : 1;
    for (unsigned i = 0; i < kept; ++i) {
        std::wstring const key = L"formula" + std::to_wstring(i + 1);
        if (i >= conditions() && node.find(key) == node.end())
            continue;
        auto const& f = node.get_child(key);
        bool is_algo = false;
        f.get(L"is_algo", is_algo);
        if (is_algo) {
            out_algo a;
            a.resize(alg_[i].size());
            std::wstring text;
            f.get(L"alg", text);
            a.set_str(text);
            alg_[i] = a;
        } else {
            out_formula x;
            tagged_enum<formula_type_definition> kind;
            get_enum(f, L"type", kind);
            x.set_type(kind);
            std::wstring text;
            f.get(L"fml", text);
            x.set_str(text);
            fml_[i] = x;
        }
        algo_[i] = is_algo;
        if (module_profile().keeps_invalid_formula)
            f.get(L"invalid_formula", invalid_[i]);
    }
}

bool output::out_in_cmd(model_device const& dev, unsigned number) const
{
    return dev.out_in_cmd(number);
}

void output::validate_fml(unsigned i, validator& v) const
{
    auto const& dev = model_of(v.dev());
    out_formula const& f = fml_[i];
    if (f.empty() && !out_in_cmd(dev, num()))
        check(v, false, (boost::wformat(L"Формула %s: Формула не задана") % action[i]).str(), int(i) + 2,
              record::warning);
    std::wstring const prefix = i == 0 ? L"Формула срабатывания: " : L"Формула отключения: ";
    input const* first = channel(0).inp(dev);
    bool const no_i01 = first && first->is_aout() && !dev.profile().i01_output;
    std::vector<std::uint16_t> const held = held_operands(formula_layout(dev), f.channel_count());
    for (unsigned j = 0; j < f.channel_count(); ++j) {
        std::uint16_t const m = f.get_chan(0, j).first;
        if (m == 0)
            continue;
        channel(int(j)).check(*this, v, int(i) + 2, prefix, record::warning, m);
        // A term its channel's slot cannot keep would reach the controller as no term.
        if (std::uint16_t const lost = m & ~held[j]; lost && held[j] && !(j == 0 && no_i01))
            check(v, false,
                  prefix + L"канал " + channel(int(j)).name(dev)
                      + (lost & out_formula::STATE_BIT ? L" без уставки" : L" с уставкой")
                      + L" не может храниться в контроллере",
                  int(i) + 2);
    }
    if (f.get_chan(0, 0).first != 0 && no_i01)
        check(v, false, i01_missing_text, int(i) + 2, record::error);
}

void output::validate_alg(unsigned i, validator& v) const
{
    auto const& dev = model_of(v.dev());
    out_algo const& a = alg_[i];
    if (a.str().empty())
        check(
            v, false,
            (boost::wformat(L"В %s не задан алгоблок РЕЗ") % (i == 0 ? L"формуле срабатывания" : L"формуле отключения"))
                .str(),
            0, record::warning);
    for (unsigned k = a.size(); k < out_algo::MAX_BLOCKS; ++k)
        for (auto const& arg : a[k].args)
            if (arg.channel != 0)
                check(v, false, L"Алгоблок " + out_algo::block::name(k, a.size()) + L": не существует", int(i) + 5,
                      record::error);
    input const* first = channel(0).inp(dev);
    for (unsigned k = 0; k < a.size(); ++k)
        for (auto const& arg : a[k].args) {
            if (arg.channel == 0)
                continue;
            int const c = int(arg.channel - 1);
            channel(c).check(*this, v, int(i) + 5, L"Алгоблок " + out_algo::block::name(k, a.size()) + L": ",
                             record::warning, arg.limits);
            if (c == 0 && first && first->is_aout() && !dev.profile().i01_output)
                check(v, false, i01_missing_text, int(i) + 5, record::error);
            calc_input const* calc = channel(c).calc(dev);
            if (calc && dev.profile().algo_table_calcs_refused && calc->type().value() == calc_type_definition::tbl)
                check(v, false, (boost::wformat(L"%s должен быть не табличным") % calc->name()).str(), int(i) + 5,
                      record::error);
        }
}

void output::do_validate(validator& v) const
{
    bool const finite = fields::check_reals(field_list(), *this, *this, v, 0);
    auto const& dev = model_of(v.dev());
    unsigned const boards = dev.profile().out_record.boards;
    auto const check_board = [&] {
        if (type_.value() == O::signal && boards == 2)
            check(v, butt_ == 1 || butt_ == 2, L"Значение поля \"Номер внешнего табло\" должно быть 1 или 2", 1,
                  record::error);
        else if (type_.value() == O::signal)
            check(v, butt_ >= 1 && butt_ <= boards,
                  (boost::wformat(L"Значение поля \"Номер внешнего табло\" должно быть от 1 до %d") % boards).str(), 1,
                  record::error);
    };
    // A signal's board is written and compared on an output out of use too.
    if (!enabled_)
        check_board();
    if (!finite || !enabled_)
        return;
    // The record keeps each delay in 16 bits of tenths of a second.
    check(v, del_on_ >= 0 && tenths(del_on_, 0x10000) <= 0xFFFF,
          L"Задержка включения должна быть в диапазоне [0 .. 6553,5] с", 0, record::error);
    check(v, del_off_ >= 0 && tenths(del_off_, 0x10000) <= 0xFFFF,
          L"Задержка отключения должна быть в диапазоне [0 .. 6553,5] с", 0, record::error);
    // A text that did not parse is in no record: an output that keeps one never verifies, whatever
    // its type.
    auto const unparsed = [&](unsigned i) {
        return !check(v, invalid_[i].empty(), (boost::wformat(L"Синтаксическая ошибка в формуле %s") % action[i]).str(),
                      int(i) + 2, record::error);
    };
    auto const unparsed_only = [&] {
        for (unsigned i = 0; i < conditions(); ++i)
            unparsed(i);
    };
    if (type_.value() == O::pwm) {
        unparsed_only();
        return;
    }
    check_board();
    // The sound channel is the output's channel number plus one; the shared numbering counts
    // from 54 whatever the module.
    int const own = dev.profile().sound_on_outputs ? dev.profile().numbers.out + int(num()) : int(num()) + 54;
    if (int(dev.sound_chan()) == own + 1) {
        unparsed_only();
        return;
    }
    for (unsigned i = 0; i < conditions(); ++i) {
        if (unparsed(i))
            continue;
        if (algo_[i])
            validate_alg(i, v);
        else
            validate_fml(i, v);
    }
}

outputs::outputs(outputs const& o) : unit(o)
{
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        o_[i] = o.o_[i];
    init();
}

outputs& outputs::operator=(outputs const& o)
{
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        o_[i] = o.o_[i];
    return *this;
}

void outputs::init()
{
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        o_[i].set_num(i);
}

bool outputs::has_pwm_out() const
{
    for (auto const& o : o_)
        if (o.is_enabled() && o.type().value() == O::pwm)
            return true;
    return false;
}

bool outputs::can_rim_reg() const
{
    unsigned n = 0;
    for (auto const& o : o_)
        if (o.is_enabled() && o.type().value() == O::pwm)
            ++n;
    return n >= 2;
}

bool outputs::has_curr_out(model_device const& dev)
{
    unsigned const b = dev.mod().int_inps(0);
    return dev.profile().curr_out_always || b == input_module_definition::UB46_31
           || b == input_module_definition::UB46_314;
}

bool outputs::has_active_out() const
{
    for (auto const& o : o_)
        if (o.is_enabled())
            return true;
    return false;
}

bool operator==(outputs const& a, outputs const& b)
{
    for (unsigned i = 0; i < outputs::MAX_OUTPUTS; ++i)
        if (!(a.o_[i] == b.o_[i]))
            return false;
    return true;
}

namespace {

// Outputs travel a module at a time where the module keeps them so, else all at once.
unsigned outputs_per_exchange(channel_profile const& prof)
{
    unsigned const count = std::min(prof.outputs.count, outputs::MAX_OUTPUTS);
    return prof.outputs_by_module ? std::min(prof.outputs_by_module, count) : count;
}

} // namespace

void outputs::do_write(protocol& p) const
{
    auto const& dev = model_of(p);
    record_block const& blk = dev.profile().outputs;
    unsigned const count = std::min(blk.count, MAX_OUTPUTS), step = outputs_per_exchange(dev.profile());
    std::vector<formula_slot> const layout = formula_layout(dev);
    for (unsigned first = 0; first < count; first += step) {
        std::vector<byte_t> buf(step * blk.record);
        for (unsigned j = 0; j < step; ++j)
            o_[first + j].pack(buf.data() + j * blk.record, blk.record, dev, &layout);
        p.write_mem(blk.addr(dev.is_new_firmware()) + first * blk.record, buf.data(), unsigned(buf.size()));
    }
}

void outputs::do_read(protocol& p)
{
    auto& dev = model_of(p);
    dev.exts().read_types(p);
    record_block const& blk = dev.profile().outputs;
    unsigned const count = std::min(blk.count, MAX_OUTPUTS), step = outputs_per_exchange(dev.profile());
    // The outputs' records do not change what the layout is made of.
    std::vector<formula_slot> const layout = formula_layout(dev);
    for (unsigned first = 0; first < count; first += step) {
        std::vector<byte_t> buf(step * blk.record);
        p.read_mem(blk.addr(dev.is_new_firmware()) + first * blk.record, buf.data(), unsigned(buf.size()));
        for (unsigned j = 0; j < step; ++j) {
            output& o = o_[first + j];
            unpack_item(o, [&] { o.unpack(buf.data() + j * blk.record, blk.record, dev, &layout); });
        }
    }
}

void outputs::do_verify(protocol& p) const
{
    outputs got(*this);
    got.read(p);
    bool const all = model_of(p).profile().verify_all_outputs;
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        if ((all || o_[i].is_enabled() || got.o_[i].is_enabled()) && !(o_[i] == got.o_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % o_[i].name()).str());
}

unsigned outputs::size() const
{
    unsigned const n = module_profile().outputs.count;
    return n < outputs::MAX_OUTPUTS ? n : outputs::MAX_OUTPUTS;
}

void outputs::do_save(s11n::storage& node) const
{
    unsigned const by = module_profile().outputs_by_module;
    if (!by) {
        for (unsigned i = 0; i < size(); ++i)
            o_[i].save(node.put_child(L"output"));
        return;
    }
    for (unsigned i = 0; i < size(); i += by) {
        s11n::storage& m = node.put_child(L"module");
        for (unsigned j = 0; j < by && i + j < size(); ++j)
            o_[i + j].save(m.put_child(L"output"));
    }
}

void outputs::do_load(s11n::storage const& node)
{
    unsigned const by = module_profile().outputs_by_module;
    unsigned i = 0;
    if (!by) {
        load_list(node, L"output", o_, size(), *this);
        return;
    }
    // Module m's children load its outputs; surplus ones are left out, missing ones left as they are,
    // and a file with another number of modules or of a module's outputs is told.
    note_list_count(node, L"module", (size() + by - 1) / by, L"Выходные каналы, модули");
    for (auto m = node.begin(); m != node.end() && i < size(); ++m) {
        if (m->name() != L"module")
            continue;
        output* const first = &o_[i];
        load_list(*m, L"output", first, std::min(by, size() - i),
                  [&] { return (boost::wformat(L"Выходной модуль %02d, выходы") % (i / by + 1)).str(); });
        i += by;
    }
}

void outputs::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        o_[i].validate(v);
}

} // namespace kit
