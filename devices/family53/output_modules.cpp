#include "family53/output_modules.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "family53/record_text.hpp"
#include "model/names.hpp"
#include "model/text.hpp"
#include "model/bytes.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"

namespace kit::family53 {

using record = unit::validator::record;
using O = out_type_definition;

namespace {

bool layout_has_out_type(unsigned type)
{
    return module_profile().has_out_type(type);
}

// A type value's code in the record; all ones of the type bits when the layout has no such type.
unsigned out_type_code(unsigned type)
{
    const family_profile& prof = module_profile();
    return layout_has_out_type(type) ? prof.out_type_codes[type] : (1u << prof.out_type_bits) - 1;
}

// The type of the layout a record's code names; a code no type of the layout has (a type the
// layout lacks is written as all ones) reads as the first type, and the read names it.
tagged_enum<out_type_definition> out_type_of_code(unsigned code)
{
    for (auto [it, end] = out_type_definition::all(); it != end; ++it)
        if (layout_has_out_type(it->value) && out_type_code(it->value) == code)
            return it->value;
    return out_type_definition::signal;
}

// The type bits of byte 9, as wide as the layout keeps them.
struct out_type_place {
    static constexpr bool placed = true;
    fields::read_place place() const { return {9, 0, int(module_profile().out_type_bits)}; }
    void pack(byte_t* r, unsigned code) const { put_bits(r[9], 0, place().width, code); }
    void unpack(const byte_t* r, unsigned& code) const { code = get_bits(r[9], 0, place().width); }
};

} // namespace

std::pair<const out_type_definition::entry*, const out_type_definition::entry*> out_type_definition::all()
{
    static const entry rows[] = {
        {signal, {L"signal", L"Сигнальный"}},
        {discrete, {L"discrete", L"Дискретное регулирование"}},
        {block, {L"block", L"Блокировочный"}},
        {start, {L"start", L"Разрешение пуска"}},
        {pwm, {L"pwm", L"ШИМ"}},
    };
    // The types of a layout without the blocking and start types.
    static const entry short_rows[] = {rows[0], rows[1], rows[4]};
    if (!layout_has_out_type(pwm))
        return {rows, rows + 4};
    if (layout_has_out_type(block))
        return table_range(rows);
    return table_range(short_rows);
}

std::pair<const signal_type_definition::entry*, const signal_type_definition::entry*> signal_type_definition::all()
{
    static const entry rows[] = {{light, {L"light", L"Световой"}}, {sound, {L"sound", L"Звуковой"}}};
    return table_range(rows);
}

std::pair<const stop_type_definition::entry*, const stop_type_definition::entry*> stop_type_definition::all()
{
    static const entry rows[] = {
        {impulse, {L"impulse", L"Импульс 1с"}},
        {alarm, {L"alarm", L"Аварийный"}},
        {block, {L"block", L"Блокировочный"}},
        {permanent, {L"permanent", L"Постоянный"}},
    };
    return table_range(rows);
}

std::pair<const display_type_definition::entry*, const display_type_definition::entry*> display_type_definition::all()
{
    static const entry rows[] = {
        {none, {L"none", L"Нет"}},      {mnemos, {L"mnemos", L"Мнемосхемы"}},   {trends, {L"trends", L"Тренды"}},
        {bars, {L"bars", L"Барграфы"}}, {values, {L"values", L"Сигнализация"}},
    };
    // Without schemes: the analog-value screens in their place, in the order of the record's codes.
    static const entry analog_rows[] = {
        rows[0], rows[2], rows[3], {analog, {L"analog", L"Аналоговые значения"}}, rows[4],
    };
    // Neither schemes nor analog-value screens.
    static const entry plain_rows[] = {rows[0], rows[2], rows[3], rows[4]};
    if (module_profile().analog_displays)
        return table_range(analog_rows);
    if (module_profile().plain_displays)
        return table_range(plain_rows);
    return table_range(rows);
}

unsigned display_type_definition::count(const family_device& dev, value_type code)
{
    const iface_groups& groups = dev.ifaces();
    switch (code) {
    case none: return 0;
    case mnemos: return dev.is_msch_supported() ? dev.mschs().size() : 0;
    case trends: return groups.trend_screens.size();
    case bars: return groups.bar_screens.size();
    case values: return groups.analog_screens.size();
    case analog: return module_profile().analog_displays ? groups.value_screens.size() : 0;
    }
    return 0;
}

namespace {
// The record code of the table's row `at`.
static unsigned code_at(std::size_t at)
{
    const family_profile& p = module_profile();
    return p.plain_displays && !p.analog_displays ? p.plain_display_codes.at(at) : unsigned(at);
}
} // namespace

unsigned display_type_definition::code(value_type v)
{
    if (!module_profile().analog_displays && !module_profile().plain_displays)
        return module_profile().display_codes.at(v);
    const auto [first, last] = all();
    for (auto it = first; it != last; ++it)
        if (it->value == v)
            return code_at(std::size_t(it - first));
    return 0;
}

tagged_enum<display_type_definition> display_type_definition::of_code(unsigned code)
{
    if (!module_profile().analog_displays && !module_profile().plain_displays) {
        const auto& codes = module_profile().display_codes;
        const auto it = std::find(codes.begin(), codes.end(), code);
        return tagged_enum<display_type_definition>(it != codes.end() ? unsigned(it - codes.begin()) : code);
    }
    const auto [first, last] = all();
    for (auto it = first; it != last; ++it)
        if (code_at(std::size_t(it - first)) == code)
            return it->value;
    return none;
}

// Output ------------------------------------------------------------------------------------------

namespace {

// The slots follow the 16 bytes of the output's own settings.
constexpr std::size_t SLOTS_AT = 16;

// Whether an algorithm's text gives its blocks back: one a controller held with what no text shows
// (an argument of none negated or with set points, a kind on a block of no arguments, an argument
// past every channel) keeps its blocks beside the text.
bool text_gives_back(const out_algo& a)
{
    out_algo back = a;
    try {
        back.set_str(a.str());
    } catch (const std::exception&) {
        return false;
    }
    return back == a;
}

void save_held_blocks(s11n::storage& node, const out_algo& a)
{
    auto& held = node.put_child(L"held_blocks");
    for (unsigned k = 0; k < a.size(); ++k) {
        const out_algo::block& b = a[k];
        auto& one = held.put_child(L"block");
        one.put(L"type", unsigned(checked(b.type)));
        for (unsigned j = 0; j < 2; ++j) {
            auto& arg = one.put_child(L"arg");
            arg.put(L"value", unsigned(b.args[j].value));
            arg.put(L"limits", unsigned(b.args[j].limits));
            arg.put(L"negated", b.args[j].negated);
        }
    }
}

bool load_held_blocks(const s11n::storage& node, out_algo& a)
{
    auto const held = node.find(L"held_blocks");
    if (held == node.end())
        return false;
    unsigned k = 0;
    for (auto it = held->begin(); it != held->end() && k < a.size(); ++it) {
        if (it->name() != L"block")
            continue;
        out_algo::block b;
        unsigned type = 0;
        it->get(L"type", type);
        b.type = enum_of<algo_type_definition>(type);
        unsigned j = 0;
        for (auto at = it->begin(); at != it->end() && j < 2; ++at) {
            if (at->name() != L"arg")
                continue;
            unsigned value = 0, limits = 0;
            at->get(L"value", value);
            at->get(L"limits", limits);
            at->get(L"negated", b.args[j].negated);
            b.args[j].value = value;
            b.args[j].limits = std::uint8_t(limits & 0x0F);
            ++j;
        }
        a[k++] = b;
    }
    return true;
}

// The delays as child nodes of their own.
void save_delay(s11n::storage& node, const wchar_t* key, const basic_delay<delay_traits>& d)
{
    d.save(node.put_child(key));
}

void load_delay(const s11n::storage& node, const wchar_t* key, basic_delay<delay_traits>& d)
{
    auto it = node.find(key);
    if (it != node.end())
        d.load(*it);
}

bool same_delay(const basic_delay<delay_traits>& a, const basic_delay<delay_traits>& b)
{
    return a.count() == b.count() && a.is_coarse() == b.is_coarse();
}

// The memory-block flag under the module's key; a document that holds the other one keeps its flag.
void save_memblock(s11n::storage& node, const wchar_t*, const bool& v)
{
    node.put(module_profile().memblock_key, v);
}

void load_memblock(const s11n::storage& node, const wchar_t* key, bool& v)
{
    if (!node.get(module_profile().memblock_key, v) && !node.get(key, v))
        node.get(L"is_memblock", v);
}

// Below the layout's gate the record keeps a display type other than none one lower.
bool shifts_alarm_type(const family_device& dev)
{
    return dev.ver() < dev.profile().alarm_shift_below;
}

// Those records have no code for the schemes: the codes above it are one lower, the scheme's
// own is none.
unsigned without_schemes(unsigned code)
{
    const unsigned schemes = display_type_definition::code(display_type_definition::mnemos);
    return code > schemes ? code - 1 : code == schemes ? 0 : code;
}
unsigned with_schemes(unsigned code)
{
    const unsigned schemes = display_type_definition::code(display_type_definition::mnemos);
    return code != 0 && code >= schemes ? code + 1 : code;
}

// The device a record is packed for and read from.
const family_device& packed_for()
{
    const family_device* dev = fields::packing_context<family_device>();
    if (!dev)
        throw std::logic_error("an output packed outside the pack of its record");
    return *dev;
}

// The forced display's type in bits 0-2 of byte 15 by its code on the device the record is packed
// for.
struct alarm_type_place {
    static constexpr bool placed = true;
    fields::read_place place() const { return {15, 0, 3}; }
    unsigned to(const tagged_enum<display_type_definition>& t) const
    {
        const unsigned code = display_type_definition::code(display_type_definition::value_type(checked(t)));
        return shifts_alarm_type(packed_for()) ? without_schemes(code) : code;
    }
    void pack(byte_t* r, const tagged_enum<display_type_definition>& t) const { put_bits(r[15], 0, 3, to(t)); }
    void unpack(const byte_t* r, tagged_enum<display_type_definition>& t) const
    {
        const unsigned code = get_bits(r[15], 0, 3);
        t = display_type_definition::of_code(shifts_alarm_type(packed_for()) ? with_schemes(code) : code);
    }
};

// The kind of condition `slot` in two bits of byte 9; the kind "e" has no code of its own in the
// record and is written as "d", which reads back as the kind the output's type takes. An algorithm
// has no formula kind: its bits are those of the first kind, as a document keeps it.
struct condition_kind {
    static constexpr bool placed = true;
    unsigned slot;
    bool algo;
    out_type_definition::value_type type;
    int first() const { return slot == 0 ? 6 : 4; }
    fields::read_place place() const { return {9, first(), 2}; }
    template <class F>
    void pack(byte_t* r, const F& formulas) const
    {
        const unsigned kind = checked(formulas[slot].type());
        put_bits(r[9], first(), 2, algo ? 0 : kind == formula_type_definition::e ? 3 : kind);
    }
    template <class F>
    void unpack(const byte_t* r, F& formulas) const
    {
        const unsigned code = get_bits(r[9], first(), 2);
        formulas[slot].set_type(tagged_enum<formula_type_definition>(
            code == 3 ? unsigned(output::shared_kind(type, packed_for().profile())) : code));
    }
};

} // namespace

// The fields of an output kept the regular way, and the places of the forced display and of the
// conditions' kinds; the alarm node in documents, the delays' record bits, the panel number and the
// slots' bodies are handled beside them.
struct output_fields {
    static const auto& list()
    {
        using namespace fields;
        auto is_signal = [](const output& o) { return o.type_ == O::signal; };
        // A condition the output's type has no slot for keeps no kind.
        auto condition_at = [](unsigned slot) {
            return moves([slot](const output& o) {
                return slot < o.slots() ? std::optional(condition_kind{slot, o.is_algo_[slot], o.type_.value()})
                                        : std::nullopt;
            });
        };
        static const auto l = make(
            field(L"enabled", &output::enabled_).named(L"Активен").at(bits{11, 1}),
            field(L"pos", &output::posit_).named(L"Наименование").at(text{0, 9, true}),
            field(L"type", &output::type_)
                .at(fields::as(
                    out_type_place{},
                    [](const tagged_enum<out_type_definition>& t) { return out_type_code(checked(t)); },
                    out_type_of_code))
                .named(L"Тип"),
            field(L"del_on", &output::del_on_).stored(save_delay, load_delay).eq(same_delay),
            field(L"del_off", &output::del_off_).stored(save_delay, load_delay).eq(same_delay),
            field(L"arch", &output::arch_).named(L"Отключение от архива").at(bits{10, 7}),
            field(L"invers", &output::invers_).named(L"Инверсия").at(bits{10, 6}),
            field(L"signal", &output::signal_).at(bits{14, 3, 2}).named(L"Сигнализация").when(is_signal),
            field(L"stop", &output::stop_).at(bits{14, 5, 2}).named(L"Останов").when(is_signal),
            // The button's number less one.
            field(L"butt", &output::butt_)
                .at(untaken(fields::as(
                    bits{14, 0, 3}, [](unsigned b) { return b > 0 ? b - 1 : 0; },
                    [](unsigned raw) { return raw + 1; })))
                .named(L"Кнопка квитирования")
                .when(is_signal),
            field(L"confirm", &output::confirm_).named(L"Квитирование одним нажатием").at(bits{14, 7}).when(is_signal),
            field(L"mem_block", &output::memblock_)
                .named(L"Блокировка с памятью")
                .stored(save_memblock, load_memblock)
                .at(bits{10, 1})
                .kept_if([] { return layout_has_out_type(O::block); })
                .when([](const output& o) { return o.type_ == O::block; }),
            field(nullptr, &output::alarm_).at(bits{11, 0}),
            placed_only(&output::alarm_type_, untaken(alarm_type_place{}), L"Принудительная индикация"),
            placed_only(&output::alarm_num_, untaken(bits{15, 3, 5}), L"Номер группы"),
            placed_only(&output::formulas_, condition_at(0), L"Вид условия"),
            placed_only(&output::formulas_, condition_at(1), L"Вид условия"));
        return l;
    }
};

std::vector<fields::entry_view<output>> output::field_views()
{
    auto out = fields::views<output>(output_fields::list());
    fields::add_condition_views<output>(
        out, MAX_FLM, [](output& o, unsigned i) -> bool& { return o.is_algo_[i]; },
        [](output& o, unsigned i) -> out_formula& { return o.formulas_[i]; },
        [](output& o, unsigned i) -> out_algo& { return o.algos_[i]; },
        [](output const& o, unsigned i) { return i < o.slots() && (i == 0 || module_profile().second_program); });
    // The alarm part: switched on where the flag is off; its display and number count there only.
    using fields::entry_view;
    entry_view<output> on;
    on.key = L"alarm/enabled";
    on.kind = fields::entry_kind::flag;
    on.high = 1;
    on.number = [](output const& o) { return o.alarm_ ? 0.0 : 1.0; };
    on.set_number = [](output& o, double v) { o.alarm_ = v == 0; };
    out.push_back(std::move(on));
    auto const shown = [](output const& o) { return !o.alarm_; };
    entry_view<output> type;
    type.key = L"alarm/type";
    type.kind = fields::entry_kind::choice;
    type.counts = shown;
    fields::view_detail::value_access<tagged_enum<display_type_definition>>(
        type, [](output const& o) { return o.alarm_type_; },
        [](output& o, tagged_enum<display_type_definition> const& t) { o.alarm_type_ = t; });
    out.push_back(std::move(type));
    entry_view<output> num;
    num.key = L"alarm/num";
    num.kind = fields::entry_kind::whole;
    num.counts = shown;
    fields::view_detail::value_access<unsigned>(
        num, [](output const& o) { return o.alarm_num_; }, [](output& o, unsigned const& n) { o.alarm_num_ = n; });
    out.push_back(std::move(num));
    return out;
}

std::wstring output::name(unsigned module, unsigned number)
{
    return (boost::wformat(L"Выход W%d.%02d") % (module + 1) % (number + 1)).str();
}

std::wstring output::full_name() const
{
    if (boost::algorithm::trim_copy(posit_).empty())
        return name();
    return name() + L" - " + posit_;
}

void output::set_posit(const std::wstring& v)
{
    posit_ = korstr(v);
}

void output::set_type(tagged_enum<out_type_definition> t)
{
    type_ = t;
    for (auto& a : algos_)
        a.resize(out_algo::blocks() / slots());
}

bool operator==(const output& a, const output& b)
{
    if (typeid(a) != typeid(b) || a.type_ != b.type_ || !output_fields::list().equal(a, b))
        return false;
    if (!a.alarm_ && (a.alarm_type_ != b.alarm_type_ || a.alarm_num_ != b.alarm_num_))
        return false;
    for (unsigned i = 0; i < a.slots(); ++i) {
        if (a.is_algo_[i] != b.is_algo_[i])
            return false;
        if (a.is_algo_[i] ? !(a.algos_[i] == b.algos_[i]) : !(a.formulas_[i] == b.formulas_[i]))
            return false;
    }
    return true;
}

std::size_t output::record_size()
{
    return module_profile().output_record;
}

void output::pack(std::uint8_t* r, std::size_t size, const family_device& dev) const
{
    const std::size_t rec = dev.profile().output_record_of(dev.ver());
    if (size < rec)
        throw exception(boost::wformat(L"%s: запись выхода короче %d байт") % name() % rec);
    std::fill(r, r + rec, 0);
    fields::packing_scope<family_device> const on(dev);
    output_fields::list().pack(*this, r);
    if (dev.profile().output_ctext)
        protocol::encode_str(posit_, r, 9);
    put_bit(r[10], 4, del_on_.is_coarse());
    put_bit(r[10], 5, del_off_.is_coarse());
    r[12] = del_on_.count();
    r[13] = del_off_.count();
    const formula_layout layout = layout_of(dev);
    const std::size_t image = dev.profile().formula_image_of(dev.ver());
    const std::size_t slot_bytes = rec - SLOTS_AT;
    const unsigned n = slots();
    for (unsigned i = 0; i < n; ++i) {
        put_bit(r[10], 2 + static_cast<int>(i), is_algo_[i]);
        if (is_algo_[i])
            algos_[i].pack(r + SLOTS_AT + slot_bytes / n * i, slot_bytes / n, dev);
        else if (image * (i + 1) <= slot_bytes) // a record with room for one formula only
            formulas_[i].pack(r + SLOTS_AT + image * i, image, layout);
    }
}

void output::unpack(const std::uint8_t* r, std::size_t size, const family_device& dev)
{
    const std::size_t rec = dev.profile().output_record_of(dev.ver());
    if (size < rec)
        throw exception(boost::wformat(L"%s: запись выхода короче %d байт") % name() % rec);
    fields::packing_scope<family_device> const on(dev);
    output_fields::list().unpack(*this, r);
    // A layout with no blocking outputs keeps no blocking switch in its documents: the read takes
    // none, and its notes name the bit.
    if (!layout_has_out_type(O::block))
        memblock_ = false;
    if (dev.profile().output_ctext)
        posit_ = korstr(boost::algorithm::trim_right_copy(protocol::decode_str(r, 9)));
    set_type(type_);
    del_on_ = basic_delay<delay_traits>(r[12], get_bit(r[10], 4));
    del_off_ = basic_delay<delay_traits>(r[13], get_bit(r[10], 5));
    unpack_slots({get_bit(r[10], 2), get_bit(r[10], 3)}, r + SLOTS_AT, rec - SLOTS_AT, dev);
    fields::name_unkept(*this, output_fields::list(), *this, r, unsigned(rec),
                        [&](byte_t* again) { pack(again, rec, dev); });
}

formula_type_definition::value_type output::shared_kind(out_type_definition::value_type type,
                                                        const family_profile& prof)
{
    const bool reads_e = prof.formula_e_discrete_only ? type == O::discrete : type != O::signal;
    return reads_e ? formula_type_definition::e : formula_type_definition::d;
}

tagged_enum<formula_type_definition> output::formula_kind_of(unsigned code, const family_profile& prof) const
{
    // The record codes "d" and "e" alike; the output's type decides which one it reads back.
    if (code == 3)
        return shared_kind(type_.value(), prof);
    return tagged_enum<formula_type_definition>(code);
}

output output::held(const family_profile& prof) const
{
    output o(*this);
    o.posit_ = prof.output_ctext ? held_ctext(posit_, 9) : record_text(posit_, 9);
    for (unsigned i = 0; i < slots(); ++i) {
        const auto kind = formulas_[i].type().value();
        if (!is_algo_[i] && (kind == formula_type_definition::d || kind == formula_type_definition::e))
            o.formulas_[i].set_type(formula_kind_of(3, prof));
    }
    return o;
}

void output::unpack_formulas(const std::array<unsigned, MAX_FLM>& types, const std::array<bool, MAX_FLM>& algo,
                             const std::uint8_t* data, std::size_t size, const family_device& dev)
{
    for (unsigned i = 0; i < slots(); ++i)
        formulas_[i].set_type(formula_kind_of(types[i], dev.profile()));
    unpack_slots(algo, data, size, dev);
}

void output::unpack_slots(const std::array<bool, MAX_FLM>& algo, const std::uint8_t* data, std::size_t size,
                          const family_device& dev)
{
    const std::size_t slot_bytes = dev.profile().output_record_of(dev.ver()) - SLOTS_AT;
    std::vector<std::uint8_t> area(slot_bytes, 0);
    std::copy_n(data, std::min(size, slot_bytes), area.begin());
    const formula_layout layout = layout_of(dev);
    const std::size_t image = dev.profile().formula_image_of(dev.ver());
    const unsigned n = slots();
    for (unsigned i = 0; i < n; ++i) {
        is_algo_[i] = algo[i];
        held_algo_[i] = false;
        if (is_algo_[i]) {
            algos_[i].unpack(area.data() + slot_bytes / n * i, slot_bytes / n, dev);
            // Only a controller's read holds what the text does not show; an imported file's
            // algorithm is its text.
            held_algo_[i] = fields::reading() && !text_gives_back(algos_[i]);
        } else if (image * (i + 1) <= slot_bytes)
            formulas_[i].unpack(area.data() + image * i, image, layout);
        else
            formulas_[i].clear();
    }
}

void output::do_save(s11n::storage& node) const
{
    output_fields::list().save(*this, node);
    auto& alarm = node.put_child(L"alarm");
    alarm.put(L"enabled", !alarm_);
    put_enum(alarm, L"type", alarm_type_);
    alarm.put(L"num", alarm_num_);
    const unsigned programs = module_profile().second_program ? MAX_FLM : 1;
    for (unsigned i = 0; i < programs; ++i) {
        auto& f = node.put_child(i == 0 ? L"formula1" : L"formula2");
        f.put(L"is_algo", is_algo_[i]);
        if (is_algo_[i]) {
            f.put(L"alg", algos_[i].str(), true);
            if (held_algo_[i] && !text_gives_back(algos_[i]))
                save_held_blocks(f, algos_[i]);
        } else {
            put_enum(f, L"type", formulas_[i].type());
            f.put(L"fml", formulas_[i].str(), true);
        }
    }
}

void output::do_load(const s11n::storage& node)
{
    output_fields::list().load(*this, node);
    set_posit(posit_);
    set_type(type_);
    const auto& alarm = node.get_child(L"alarm");
    alarm.get(L"enabled", alarm_);
    get_enum(alarm, L"type", alarm_type_);
    alarm.get(L"num", alarm_num_);
    alarm_ = !alarm_;
    // Every program the document keeps reads back, the one the type does not use as well: it is
    // the output's again when its type changes back.
    const unsigned programs = module_profile().second_program ? MAX_FLM : 1;
    for (unsigned i = 0; i < programs; ++i) {
        const wchar_t* const key = i == 0 ? L"formula1" : L"formula2";
        if (i >= slots() && node.find(key) == node.end())
            continue;
        const auto& f = node.get_child(key);
        f.get(L"is_algo", is_algo_[i]);
        if (is_algo_[i]) {
            std::wstring text;
            f.get(L"alg", text);
            algos_[i].set_str(text);
            held_algo_[i] = load_held_blocks(f, algos_[i]);
        } else {
            out_formula formula;
            tagged_enum<formula_type_definition> kind = formula.type();
            get_enum(f, L"type", kind);
            formula.set_type(kind);
            std::wstring text;
            f.get(L"fml", text);
            formula.set_str(text);
            formulas_[i] = formula;
        }
    }
}

bool output::check_alarm(const unit& src, validator& v, tagged_enum<display_type_definition> type, unsigned num,
                         int cause, int type_cause)
{
    if (type == display_type_definition::none)
        return true;
    const auto& dev = family_of(v.dev());
    if (type == display_type_definition::mnemos && !dev.is_msch_supported())
        return v.check(false,
                       boost::wformat(L"Принудительная индикация на Мнемосхемы не поддерживается в версии ПО %s")
                           % dev.ver().str(),
                       &src, type_cause, record::error);
    const unsigned count = display_type_definition::count(dev, type.value());
    return v.check(num < count,
                   boost::wformat(L"Недопустимый номер группы индикации: %s %d") % type.title() % (num + 1), &src,
                   cause, record::error);
}

void output::do_validate(validator& v) const
{
    // The layout's record has no code for this kind, and room for one formula only.
    check(v, layout_has_out_type(type_.value()),
          boost::wformat(L"Тип выхода «%s» не может храниться в контроллере") % type_.title(), TYPE_CAUSE,
          record::error);
    // The record holds the group number in five bits wherever the alarm is on, a disabled output's
    // and one with no display too.
    const bool num_held =
        alarm_ || check_range(alarm_num_, 0, 31, *this, v, L"Номер группы", module_profile().out_causes.group_number);
    // The record holds 1..8, a disabled output's too; another number reads back as one of them.
    if (type_ == O::signal)
        check(v, butt_ >= 1 && butt_ <= 8,
              boost::wformat(L"Номер внешнего табло должен быть в диапазоне от %d до %d") % 1 % 8, BUTT_CAUSE,
              record::error);
    // The record codes "d" and "e" alike, in use or not: the output's type decides which one it
    // reads back.
    const auto& prof = family_of(v.dev()).profile();
    for (unsigned slot = 0; slot < slots(); ++slot) {
        const auto kind = formulas_[slot].type();
        if (!is_algo_[slot] && (kind == formula_type_definition::d || kind == formula_type_definition::e))
            check(v, formula_kind_of(3, prof) == kind,
                  boost::wformat(L"Формула %s: вид «%s» не может храниться в контроллере для выхода типа «%s»")
                      % (slot == 0 ? L"включения" : L"отключения") % kind.title() % type_.title(),
                  module_profile().out_causes.formulas + static_cast<int>(slot), record::error);
    }
    if (!enabled_ || type_ == O::pwm)
        return;
    if (!alarm_ && num_held)
        check_alarm(*this, v, alarm_type_, alarm_num_, module_profile().out_causes.group_number);
    const auto& dev = family_of(v.dev());
    if (dev.ver().is_from(dev.profile().new_gate)
        && dev.gen().sound_chan() == static_cast<unsigned>(channel(*this).number() + 1))
        return;
    for (unsigned slot = 0; slot < MAX_FLM; ++slot) {
        if (is_algo_[slot])
            validate_alg(slot, v);
        else
            validate_fml(slot, v);
    }
}

void output::validate_fml(unsigned slot, validator& v) const
{
    const wchar_t* which = slot == 0 ? L"включения" : L"отключения";
    const int cause = module_profile().out_causes.formulas + static_cast<int>(slot);
    const family_device& dev = family_of(v.dev());
    const formula_layout layout = layout_of(dev);
    for (unsigned b = 0; b < out_formula::BR_COUNT; ++b) {
        const auto& br = formulas_[slot][b];
        if (type_ == O::discrete || slot == 0)
            check(v, std::any_of(br.begin(), br.end(), [](auto c) { return c != 0; }),
                  boost::wformat(L"Формула %s: Скобка %d не задана") % which % (b + 1), cause, record::warning);
        const std::wstring prefix = (boost::wformat(L"Скобка %d: ") % (b + 1)).str();
        for (unsigned c = 0; c < br.size(); ++c)
            if (br[c])
                channel(static_cast<int>(c)).check(*this, v, cause, prefix, record::warning, br[c]);
        // The image keeps a channel either by its set points or by its state, never both.
        for (const auto& l : formulas_[slot].lost(b, layout))
            check(v, false,
                  prefix + L"канал " + channel(l.channel).global_name()
                      + (l.held == PLAIN_BIT ? L" с уставкой" : L" без уставки") + L" не может храниться в контроллере",
                  cause, record::error);
    }
}

void output::validate_alg(unsigned slot, validator& v) const
{
    const out_algo& a = algos_[slot];
    const unsigned capacity = a.size();
    const output_causes& causes = module_profile().out_causes;
    const int cause = causes.algos + static_cast<int>(slot);
    const bool nets = family_of(v.dev()).can_nets();
    if (type_ == O::discrete || (slot == 0 && (type_ == O::signal || type_ == O::block || type_ == O::start)))
        check(v, !a.str().empty(),
              boost::wformat(L"В %s не задан алгоблок РЕЗ")
                  % (slot == 0 ? L"формуле срабатывания" : L"формуле отключения"),
              causes.no_result < 0 ? cause : causes.no_result, record::warning);
    for (unsigned k = capacity; k < out_algo::blocks(); ++k)
        for (const auto& arg : a[k].args)
            if (arg.value)
                check(v, false, L"Алгоблок " + channel::as_alg(static_cast<int>(k)).global_name() + L": не существует",
                      cause, record::error);
    for (unsigned i = 0; i < capacity; ++i)
        for (const auto& arg : a[i].args)
            if (out_algo::reads_as_block(arg.value, nets))
                check(v, false,
                      L"Алгоблок " + kit::algo_block_name(i, capacity) + L": канал "
                          + channel(static_cast<int>(arg.value - 1)).global_name()
                          + L" не может храниться в контроллере",
                      cause, record::error);
            else if (arg.value)
                channel(static_cast<int>(arg.value - 1))
                    .check(*this, v, cause, L"Алгоблок " + kit::algo_block_name(i, capacity) + L": ", record::warning,
                           arg.limits);
}

// Output module -------------------------------------------------------------------------------------

output_module::output_module(const output_module& other)
    : unit(other), int_type_(other.int_type_), ext_type_(other.ext_type_), size_(other.size_)
{
    set_num(other.num());
    std::copy(std::begin(other.outputs_), std::end(other.outputs_), std::begin(outputs_));
    resize(size_);
}

output_module& output_module::operator=(const output_module& other)
{
    output_module copy(other);
    std::swap(int_type_, copy.int_type_);
    std::swap(ext_type_, copy.ext_type_);
    std::swap(size_, copy.size_);
    for (unsigned i = 0; i < MAX_OUTPUTS; ++i)
        outputs_[i] = copy.outputs_[i];
    resize(size_);
    return *this;
}

std::wstring output_module::name() const
{
    return (boost::wformat(L"Выходной модуль %02d") % (num() + 1)).str();
}

void output_module::resize(unsigned n)
{
    size_ = std::min(n, MAX_OUTPUTS);
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].set_num(num(), i);
}

bool operator==(const output_module& a, const output_module& b)
{
    if (a.is_ext())
        return a.ext_type_ == b.ext_type_;
    if (a.int_type_ != b.int_type_ || a.size_ != b.size_)
        return false;
    for (unsigned i = 0; i < a.size_; ++i)
        if (!(a.outputs_[i] == b.outputs_[i]))
            return false;
    return true;
}

unsigned output_module::ee_addr(const family_device& dev) const
{
    // The records of all modules lie back to back, in the order of the output channel numbers.
    // Below the middle gate of a layout with the older numbering, in that numbering.
    const unsigned number = to_old_chan(unsigned(channel::as_out(num(), 0).number()), dev);
    const auto first = number - static_cast<unsigned>(channel::codes().outputs.first);
    return dev.addr(dev.profile().memory.outputs) + first * dev.profile().output_record_of(dev.ver());
}

void output_module::do_write(protocol& p) const
{
    if (empty())
        return;
    const auto& dev = family_of(p);
    const unsigned size = dev.profile().output_record_of(dev.ver());
    std::vector<std::uint8_t> buffer(size_ * size);
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].pack(buffer.data() + i * size, size, dev);
    p.write_mem(ee_addr(dev), buffer.data(), static_cast<unsigned>(buffer.size()));
}

void output_module::do_read(protocol& p)
{
    if (empty())
        return;
    auto& dev = family_of(p);
    // The formula images read external channels by their kind: the controller's kinds first.
    dev.exts().read_types(p);
    const unsigned size = dev.profile().output_record_of(dev.ver());
    std::vector<std::uint8_t> buffer(size_ * size);
    p.read_mem(ee_addr(dev), buffer.data(), static_cast<unsigned>(buffer.size()));
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].unpack(buffer.data() + i * size, size, dev);
}

void output_module::do_verify(protocol& p) const
{
    if (empty())
        return;
    // The read takes the controller's kinds of the external channels for its formula images; the
    // configuration keeps its own, which the external channels' verify compares.
    family_device& dev = family_of(p);
    struct kinds_kept {
        extern_chans& exts;
        std::vector<extern_chan_type> kinds;
        ~kinds_kept()
        {
            for (unsigned i = 0; i < kinds.size(); ++i)
                exts[i].set_type(kinds[i]);
        }
    } kept{dev.exts(), {}};
    for (unsigned i = 0; i < kept.exts.size(); ++i)
        kept.kinds.push_back(kept.exts[i].type());
    output_module read(*this);
    read.unit::read(p);
    const family_profile& prof = dev.profile();
    for (unsigned i = 0; i < size_; ++i) {
        const output& mine = outputs_[i];
        const output& theirs = read.outputs_[i];
        if ((mine.is_enabled() || theirs.is_enabled()) && !(mine.held(prof) == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % theirs.name()).str());
    }
}

void output_module::do_save(s11n::storage& node) const
{
    if (is_int())
        put_enum(node, L"type", int_type_);
    else
        put_enum(node, L"type", ext_type_);
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].save(node.put_child(L"output"));
}

void output_module::do_load(const s11n::storage& node)
{
    if (is_int())
        get_enum(node, L"type", int_type_);
    else
        get_enum(node, L"type", ext_type_);
    load_list(node, L"output", outputs_, size_, *this);
}

void output_module::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size_; ++i)
        outputs_[i].validate(v);
}

// Output modules ------------------------------------------------------------------------------------

output_modules::output_modules()
    : count_(std::min(module_profile().output_modules, MAX_MODULES)),
      acount_(std::min(module_profile().aout_modules, MAX_ANALOG_MODULES))
{
    const auto& codes = channel::codes();
    for (unsigned m = 0; m < MAX_MODULES; ++m) {
        modules_[m].set_num(m);
        modules_[m].resize(m == 0                      ? codes.first_module_outputs
                           : m <= codes.middle_modules ? codes.middle_module_outputs
                                                       : codes.last_module_outputs);
    }
    for (auto& m : modules_) {
        m.set_int_type(output_module_definition::none);
        m.set_ext_type(ext_output_module_definition::none);
    }
    modules_[0].set_int_type(output_module_definition::relay5);
    for (unsigned m = 0; m < MAX_ANALOG_MODULES; ++m)
        aouts_[m].set_num(m);
}

output_modules& output_modules::operator=(const output_modules& other)
{
    output_modules copy(other);
    for (unsigned m = 0; m < MAX_MODULES; ++m)
        modules_[m] = copy.modules_[m];
    count_ = copy.count_;
    acount_ = copy.acount_;
    for (unsigned m = 0; m < MAX_ANALOG_MODULES; ++m)
        aouts_[m] = copy.aouts_[m];
    return *this;
}

void output_modules::init(const family_device& dev)
{
    using A = analog_output_module_definition;
    const modif& mod = dev.mod();
    // Fewer and shorter boards below the middle gate, where the profile has them; the outputs past a
    // board's size keep their settings.
    const family_profile& prof = dev.profile();
    if (prof.old_output_modules != 0) {
        const code_map& codes = prof.codes;
        const bool old = !dev.ver().is_from(prof.mid_gate);
        count_ = std::min(old ? prof.old_output_modules : prof.output_modules, MAX_MODULES);
        for (unsigned m = 1; m <= codes.middle_modules && m < MAX_MODULES; ++m)
            modules_[m].resize(old ? codes.first_module_outputs : codes.middle_module_outputs);
    }
    const bool board = mod.int_outs(3) == output_module_definition::current8;
    if (prof.aouts_fresh && !board)
        for (unsigned i = 0; i < analog_output_module::MAX_OUTPUTS; ++i) {
            aouts_[0][i].set_enabled(false);
            aouts_[0][i].set_chan(0);
        }
    aouts_[0].set_type(board ? A::v8 : A::none);
    const auto third = mod.int_inps(2).value();
    aouts_[1].set_type(third == input_module_definition::ex_v    ? A::v
                       : third == input_module_definition::ex_vv ? A::vv
                                                                 : A::none);
}

bool output_modules::has_curr_out(const family_device& dev) const
{
    const modif& mod = dev.mod();
    const auto third = mod.int_inps(2).value();
    return mod.int_outs(3) == output_module_definition::current8 || third == input_module_definition::ex_v
           || third == input_module_definition::ex_vv;
}

bool output_modules::has_pwm_out(const family_device& dev) const
{
    for (const auto& m : dev.outs().used())
        for (unsigned i = 0; i < m.size(); ++i)
            if (m[i].is_enabled() && m[i].type() == O::pwm)
                return true;
    return false;
}

bool operator==(const output_modules& a, const output_modules& b)
{
    return a.count_ == b.count_ && std::equal(a.modules_, a.modules_ + a.count_, b.modules_) && a.acount_ == b.acount_
           && std::equal(a.aouts_, a.aouts_ + a.acount_, b.aouts_);
}

void output_modules::do_read(protocol& p)
{
    for (auto& m : used())
        m.read(p);
    for (auto& m : aused())
        m.read(p);
}

void output_modules::do_write(protocol& p) const
{
    for (const auto& m : used())
        m.write(p);
    for (const auto& m : aused())
        m.write(p);
}

void output_modules::do_verify(protocol& p) const
{
    for (const auto& m : used())
        m.verify(p);
    for (const auto& m : aused())
        m.verify(p);
}

void output_modules::do_save(s11n::storage& node) const
{
    for (const auto& m : used())
        m.save(node.put_child(L"module"));
    for (const auto& m : aused())
        if (!(module_profile().aouts_fresh && m.empty()))
            m.save(node.put_child(L"amodule"));
}

void output_modules::do_load(const s11n::storage& node)
{
    load_list(node, L"module", modules_, count_, *this);
    // An empty analog module may be left out of the file: only more than the controller holds is told.
    if (module_profile().aouts_fresh)
        load_children(node, L"amodule", aouts_, acount_, *this);
    else
        load_list(node, L"amodule", aouts_, acount_, *this);
}

void output_modules::do_validate(validator& v) const
{
    for (const auto& m : used())
        m.validate(v);
    for (const auto& m : aused())
        m.validate(v);
}

} // namespace kit::family53
