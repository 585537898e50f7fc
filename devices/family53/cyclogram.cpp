#include "family53/cyclogram.hpp"
#include "common/read_check.hpp"

#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/regulators.hpp"
#include "family53/record_text.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/scale.hpp"
#include "model/storage.hpp"
#include "model/time_value.hpp"
#include "model/unpack_item.hpp"

#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <cmath>
#include <boost/format.hpp>

#include <iterator>
#include <vector>

namespace kit::family53 {

namespace {

using cpd = cycle_point_definition;

cpd::entry const inp_rows[] = {
    {cpd::none, {L"none", L"Ничего не делать"}},
    {cpd::zero_blk, {L"zero_blk", L"Исключить из блокировок"}},
    {cpd::one_all, {L"one_all", L"Исключить из всех выходов"}},
    {cpd::inv_rest, {L"inv_rest", L"Включить в логику"}},
};
cpd::entry const out_rows[] = {
    {cpd::none, {L"none", L"Ничего не делать"}},
    {cpd::zero_blk, {L"zero_blk", L"Установить в 0"}},
    {cpd::one_all, {L"one_all", L"Установить в 1"}},
    {cpd::inv_rest, {L"inv_rest", L"Инвертировать"}},
};
cpd::entry const reg_rows[] = {
    {cpd::none, {L"none", L"Ничего не делать"}},
    {cpd::zero_blk, {L"zero_blk", L"Установить группу 1"}},
    {cpd::one_all, {L"one_all", L"Установить группу 2"}},
};

template <std::size_t N>
cpd::range rows(cpd::entry const (&t)[N])
{
    return {t, t + N};
}

// The channel number of the first output: jump causes are kept relative to it.
unsigned first_output_chan()
{
    return unsigned(channel::codes().outputs.first);
}

// The jump cause byte: the cause less the first output's channel value; 0 when the byte cannot hold it.
byte_t cause_byte(unsigned cause)
{
    return cause > first_output_chan() && cause - first_output_chan() <= 255 ? byte_t(cause - first_output_chan()) : 0;
}

// Regulator channels (+ 1) are kept in a map record lower by the layout's shift.
bool is_reg_ref(unsigned chan)
{
    return chan > 0 && channel::codes().regulators.has(int(chan - 1));
}
unsigned map_chan_out(unsigned chan)
{
    return is_reg_ref(chan) ? chan - module_profile().map_reg_shift : chan;
}
unsigned map_chan_in(unsigned raw)
{
    unsigned const shifted = raw + module_profile().map_reg_shift;
    return is_reg_ref(shifted) ? shifted : raw;
}

// The regulator a channel value + 1 names, or none.
regulator const* reg_of(family_device const* dev, unsigned chan)
{
    if (!dev || !is_reg_ref(chan))
        return nullptr;
    return &dev->regs()[chan - 1 - unsigned(channel::codes().regulators.first)];
}

// A map's target in hundredths, as the word at 39 keeps it.
unsigned target_word(float t)
{
    long const c = std::lround(double(round_to_step(t, 0.01f)) * 100);
    return unsigned(c) & 0xFFFFu;
}

void pack_time(byte_t* p, timestamp::time const& t)
{
    put_bits(p[0], 0, 6, unsigned(t.hour));
    p[1] = byte_t(t.minute);
    p[2] = byte_t(t.second);
}
timestamp::time unpack_time(byte_t const* p)
{
    return {long(get_bits(p[0], 0, 6)), long(p[1]), long(p[2])};
}

// Records of owner for each part of t that its record cannot hold: the hours in six bits, the
// minutes and seconds in a byte each. True when it holds them all.
bool check_time_held(timestamp::time const& t, unit const& owner, unit::validator& v, std::wstring const& label,
                     int cause)
{
    bool ok = check_range(t.hour, 0, 63, owner, v, label + L" (часы)", cause);
    ok = check_range(t.minute, 0, 255, owner, v, label + L" (минуты)", cause) && ok;
    return check_range(t.second, 0, 255, owner, v, label + L" (секунды)", cause) && ok;
}

} // namespace

cpd::range cycle_point_definition::all()
{
    return rows(inp_rows);
}
cpd::range cycle_point_definition::inp_all()
{
    return rows(inp_rows);
}
cpd::range cycle_point_definition::out_all()
{
    return rows(out_rows);
}
cpd::range cycle_point_definition::reg_all()
{
    return rows(reg_rows);
}

// Points maps
// ----------------------------------------------------------------------------------------

using stage = cyclogram::stage;
using points_map = stage::points_map;

bool points_map::empty() const
{
    for (point const& p : points_)
        if (p.type.value() != cpd::none)
            return false;
    return true;
}

bool points_map::takes_func(family_device const* dev) const
{
    // A cascade in К/П takes its outer loop's set point as the map's target.
    regulator const* reg = reg_of(dev, chan_);
    return reg && reg->task().value() == regulator_task_definition::cycle && !reg->is_casc()
           && mode_.value() == reg_mode_definition::casc_prog;
}

points_map points_map::held(family_device const* dev) const
{
    points_map m = *this;
    bool const func = module_profile().map_functions && (!module_profile().map_modes || takes_func(dev));
    if (!func)
        m.func_ = 0;
    else if (module_profile().map_modes)
        m.target_ = 0.f;
    return m;
}

unsigned points_map::record_size()
{
    return module_profile().map_functions ? RECORD_SIZE : RECORD_SIZE - 2;
}

namespace {

// A map's channel in two bytes; a regulator's channel travels lower by the layout's shift, which
// takes it no further.
struct map_chan {
    static constexpr bool placed = true;
    static fields::held_range held() { return {0, 0xFFFF}; }
    void pack(byte_t* r, unsigned v) const { pack_u16(r, map_chan_out(v)); }
    void unpack(byte_t const* r, unsigned& v) const { v = map_chan_in(unpack_u16(r)); }
};

} // namespace

// The channel and the function channel of a map, in documents and its record; the function is
// packed by hand into the word at 39, where the layout keeps it. Map n leads to its fields with
// causes n further.
auto const& points_map::field_list()
{
    using namespace fields;
    auto const functions = [] { return module_profile().map_functions; };
    static auto const list = make(
        field(L"chan", &points_map::chan_).at(map_chan{}).named(L"Канал/контур", 26),
        field(L"func", &points_map::func_).at(hand{0, 0xFFFF}).named(L"Функция", 38).kept_if(functions).uncompared());
    return list;
}

void points_map::pack(byte_t* r, family_device const* dev) const
{
    field_list().pack(*this, r);
    r[2] = 0;
    for (unsigned i = 0; i < MAX_POINTS; ++i) {
        byte_t* p = r + 3 + 3 * i;
        pack_time(p, points_[i].time);
        put_bits(p[0], 6, 2, checked(points_[i].type));
    }
    if (!module_profile().map_functions)
        return;
    if (!module_profile().map_modes) {
        pack_u16(r + 39, func_);
        return;
    }
    put_bits(r[2], 1, 2, checked(mode_));
    put_bit(r[2], 3, has_target_);
    pack_u16(r + 39, takes_func(dev) ? func_ : target_word(target_));
}

void points_map::unpack(byte_t const* r, family_device const* dev)
{
    field_list().unpack(*this, r);
    for (unsigned i = 0; i < MAX_POINTS; ++i) {
        byte_t const* p = r + 3 + 3 * i;
        points_[i].time = unpack_time(p);
        points_[i].type = enum_of<cpd>(get_bits(p[0], 6, 2));
    }
    if (!module_profile().map_functions)
        return;
    unsigned const word = unpack_u16(r + 39);
    if (!module_profile().map_modes) {
        func_ = word;
        return;
    }
    mode_ = enum_of<reg_mode_definition>(get_bits(r[2], 1, 2));
    has_target_ = get_bit(r[2], 3);
    bool const func = takes_func(dev);
    func_ = func ? word : 0;
    target_ = func ? 0.f : float(word / 100.0);
}

bool points_map::check_held(unit const& owner, unit::validator& v, family_device const& dev, int n,
                            fields::held_scope scope) const
{
    // Where the word at 39 keeps the target, the function is not written: the map as its record
    // gives it back.
    points_map const written = held(&dev);
    bool ok = fields::check_held(field_list(), written, owner, v, 0, scope, n);
    // The target in hundredths in the word at 39, in every mode, a map's without a target too: the
    // record keeps it and reads it back.
    if (module_profile().map_modes && !takes_func(&dev))
        ok = scale(0, 655.35f)
                 .check(owner, v, target_.rounded(), (boost::wformat(L"Параметр %d: значение регулятора") % n).str(),
                        n + 50, unit::validator::record::error)
             && ok;
    return ok;
}

bool operator==(points_map const& a, points_map const& b)
{
    if (a.chan_ != b.chan_ || a.points_ != b.points_)
        return false;
    if (!module_profile().map_modes)
        return a.func_ == b.func_;
    if (a.mode_ != b.mode_ || a.has_target_ != b.has_target_)
        return false;
    return a.has_target_ ? a.target_ == b.target_ : a.func_ == b.func_;
}

void points_map::save(s11n::storage& node) const
{
    field_list().save(*this, node);
    if (module_profile().map_modes) {
        node.put(L"mode", mode_);
        node.put(L"has_target", has_target_);
        put_real(node, L"target", target_.rounded());
    }
    for (point const& p : points_) {
        s11n::storage& n = node.put_child(L"point");
        n.put(L"type", p.type);
        put_time(n, L"time", p.time);
    }
}

void points_map::load(s11n::storage const& node)
{
    field_list().load(*this, node);
    if (module_profile().map_modes) {
        node.get(L"mode", mode_);
        node.get(L"has_target", has_target_);
        float t = target_;
        if (node.get(L"target", t))
            target_ = t;
    }
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end() && n < MAX_POINTS; ++it)
        if (it->name() == L"point") {
            point& p = points_[n++];
            it->get(L"type", p.type);
            get_time(*it, L"time", p.time);
        }
}

// Stages
// ---------------------------------------------------------------------------------------------

std::wstring stage::name() const
{
    return num() == 0 ? L"Стадия ОЖ" : L"Стадия " + std::to_wstring(num());
}

std::wstring stage::full_name() const
{
    std::wstring const own = boost::algorithm::trim_copy(pos_);
    return own.empty() ? name() : name() + L" - " + pos_;
}

stage stage::held(family_device const* dev) const
{
    stage s = *this;
    s.set_num(num());
    for (points_map& m : s.maps_)
        m = m.held(dev);
    return s;
}

bool stage::is_jumps_empty() const
{
    for (jump const& j : jumps_)
        if (j.cause != 0)
            return false;
    return true;
}

auto const& stage::field_list()
{
    using namespace fields;
    using S = stage;
    auto time_form = [](s11n::storage& node, wchar_t const* key, timestamp::time const& t) { put_time(node, key, t); };
    auto time_load = [](s11n::storage const& node, wchar_t const* key, timestamp::time& t) { get_time(node, key, t); };
    // Gates as the stage's equality compares: the first stage always runs.
    auto const not_first = [](S const& s) { return s.num() != 0; };
    static auto const list = make(
        field(L"enabled", &S::enabled_).named(L"Включена").when(not_first),
        field(L"pos", &S::pos_).named(L"Наименование"), field(L"arch", &S::arch_).named(L"Включить архив"),
        field(L"infinite", &S::infinite_).named(L"Длительность стадии"),
        field(L"length", &S::length_).named(L"Длительность").stored(time_form, time_load),
        field(L"next", &S::next_).named(L"Следующая стадия"), field(L"timed", &S::timed_).named(L"Запуск по времени"),
        field(L"start", &S::start_).named(L"Время").stored(time_form, time_load),
        field(L"days", &S::days_)
            .named(L"Дни недели")
            .stored([](s11n::storage& node, wchar_t const* key,
                       std::bitset<7> const& d) { node.put(key, d.to_string<wchar_t>(), true); },
                    [](s11n::storage const& node, wchar_t const* key, std::bitset<7>& d) { node.get(key, d); }),
        child(L"jumps", true,
              items(L"jump", &S::jumps_, 0, 0, field(L"cause", &jump::cause).named(L"Таблица переходов: Условие"),
                    field(L"stage", &jump::stage).named(L"Таблица переходов: Стадия"))
                  .listed(L"переходы")),
        by_hand(
            [](S const& s, s11n::storage& node) {
                s11n::storage& maps = node.put_child(L"maps");
                for (points_map const& m : s.maps_)
                    m.save(maps.put_child(L"map"));
            },
            [](S& s, s11n::storage const& node) {
                s11n::storage const& maps = node.get_child(L"maps");
                load_list(maps, L"map", s.maps_, MAX_MAP_PARAMS, [&] { return s.name() + L", карты"; });
                // Each map holds its points in order, with no number of their own.
                unsigned m = 0;
                for (auto it = maps.begin(); it != maps.end() && m < MAX_MAP_PARAMS; ++it)
                    if (it->name_view() == L"map") {
                        ++m;
                        note_list_count(*it, L"point", points_map::MAX_POINTS,
                                        [&] { return s.name() + L", карта " + std::to_wstring(m) + L", точки"; });
                    }
            }));
    return list;
}

std::vector<fields::entry_view<stage>> stage::field_views()
{
    using map = points_map;
    auto out = fields::views<stage>(field_list());
    // The maps, kept by hand: the first and the last, each by its channel, function, mode and
    // target where the layout keeps them, and its first and last points.
    auto add = [&out]<class M>(std::wstring key, std::function<bool(stage const&)> counts, std::function<bool()> kept,
                               auto get, auto set) {
        fields::entry_view<stage> v;
        v.key = std::move(key);
        v.kind = fields::view_detail::kind_of<M>();
        v.counts = std::move(counts);
        v.kept = std::move(kept);
        fields::view_detail::value_access<M>(v, get, set);
        out.push_back(std::move(v));
    };
    auto const modes = [] { return module_profile().map_modes; };
    auto const functions = [] { return module_profile().map_functions; };
    for (unsigned m : {0u, MAX_MAP_PARAMS - 1}) {
        std::wstring const at = L"maps/" + std::to_wstring(m + 1) + L"/";
        auto const of = [m](stage& s) -> map& { return s.maps_[m]; };
        auto const in = [m](stage const& s) -> map const& { return s.maps_[m]; };
        add.template operator()<unsigned>(
            at + L"chan", {}, {}, [in](stage const& s) { return in(s).chan(); },
            [of](stage& s, unsigned v) { of(s).set_chan(v); });
        add.template operator()<unsigned>(
            at + L"func", [in](stage const& s) { return !module_profile().map_modes || !in(s).has_target(); },
            functions, [in](stage const& s) { return in(s).func(); },
            [of](stage& s, unsigned v) { of(s).set_func(v); });
        add.template operator()<reg_mode>(
            at + L"mode", {}, modes, [in](stage const& s) { return in(s).mode(); },
            [of](stage& s, reg_mode const& v) { of(s).set_mode(v); });
        add.template operator()<bool>(
            at + L"has_target", {}, modes, [in](stage const& s) { return in(s).has_target(); },
            [of](stage& s, bool v) { of(s).set_has_target(v); });
        add.template operator()<basic_real<float, 2>>(
            at + L"target", [in](stage const& s) { return in(s).has_target(); }, modes,
            [in](stage const& s) { return in(s).target(); },
            [of](stage& s, basic_real<float, 2> v) { of(s).set_target(v); });
        for (unsigned p : {0u, map::MAX_POINTS - 1}) {
            std::wstring const pt = at + L"point/" + std::to_wstring(p + 1) + L"/";
            using kind = tagged_enum<cycle_point_definition>;
            add.template operator()<kind>(
                pt + L"type", {}, {}, [in, p](stage const& s) { return in(s)[p].type; },
                [of, p](stage& s, kind const& v) { of(s)[p].type = v; });
            auto const time_of = [in, p](stage const& s) { return in(s)[p].time; };
            auto const set_time = [of, p](stage& s, timestamp::time const& t) { of(s)[p].time = t; };
            for (auto& v : fields::part_views<timestamp::time, stage>(pt + L"time", time_of, set_time))
                out.push_back(std::move(v));
        }
    }
    return out;
}

void stage::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void stage::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
    clamp_stage_refs();
}

void stage::clamp_stage_refs()
{
    next_ = std::min(next_, count() - 1);
    for (jump& j : jumps_)
        j.stage = std::min(j.stage, count() - 1);
}

unsigned stage::record_size()
{
    return 52 + MAX_MAP_PARAMS * points_map::record_size();
}

void stage::pack(void* record, unsigned size, family_device const* dev) const
{
    if (size < record_size())
        throw exception(boost::wformat(L"%s: запись стадии короче %d байт") % name() % record_size());
    byte_t* r = static_cast<byte_t*>(record);
    r[0] = 0;
    put_bit(r[0], 0, is_enabled());
    put_bit(r[0], 1, !infinite_);
    put_bit(r[0], 2, arch_);
    r[1] = byte_t(next_);
    r[2] = 0;
    pack_time(r + 2, length_);
    r[5] = byte_t(days_.to_ulong());
    put_bit(r[5], 7, timed_);
    r[6] = 0;
    pack_time(r + 6, start_);
    protocol::encode_str(pos_, r + 9, POS_SIZE);
    for (unsigned i = 0; i < MAX_JUMPS; ++i) {
        jump const& j = jumps_[i];
        r[28 + 2 * i] = cause_byte(j.cause);
        r[29 + 2 * i] = byte_t(j.stage);
    }
    for (unsigned i = 0; i < MAX_MAP_PARAMS; ++i)
        maps_[i].pack(r + 52 + points_map::record_size() * i, dev);
}

void stage::unpack(void const* record, unsigned size, family_device const* dev)
{
    if (size < record_size())
        throw exception(boost::wformat(L"%s: запись стадии короче %d байт") % name() % record_size());
    byte_t const* r = static_cast<byte_t const*>(record);
    enabled_ = num() == 0 || get_bit(r[0], 0);
    infinite_ = !get_bit(r[0], 1);
    arch_ = get_bit(r[0], 2);
    next_ = r[1];
    length_ = unpack_time(r + 2);
    days_ = std::bitset<7>(get_bits(r[5], 0, 7));
    timed_ = get_bit(r[5], 7);
    start_ = unpack_time(r + 6);
    pos_ = read_ctext(pos_, protocol::decode_str(r + 9, POS_SIZE), POS_SIZE);
    for (unsigned i = 0; i < MAX_JUMPS; ++i) {
        byte_t const c = r[28 + 2 * i];
        jumps_[i].cause = c ? c + first_output_chan() : 0;
        jumps_[i].stage = r[29 + 2 * i];
    }
    for (unsigned i = 0; i < MAX_MAP_PARAMS; ++i)
        maps_[i].unpack(r + 52 + points_map::record_size() * i, dev);
    clamp_stage_refs();
}

bool operator==(stage const& a, stage const& b)
{
    return (a.num() == 0 || a.enabled_ == b.enabled_) && ctext_eq(stage::POS_SIZE)(a.pos_, b.pos_) && a.arch_ == b.arch_
           && a.infinite_ == b.infinite_ && a.length_ == b.length_ && a.next_ == b.next_ && a.timed_ == b.timed_
           && a.start_ == b.start_ && a.days_ == b.days_ && a.jumps_ == b.jumps_ && a.maps_ == b.maps_;
}

namespace {

using type = unit::validator::record;

// Both ends of `inner` within `outer`, compared at the model's step.
bool within(chan_scale const& inner, chan_scale const& outer)
{
    auto in = [&](float x) {
        return !(real(x).count() < real(outer.low).count()) && !(real(outer.high).count() < real(x).count());
    };
    return in(inner.low) && in(inner.high);
}

} // namespace

void stage::do_validate(validator& v) const
{
    validate_in(v, is_enabled());
}

void stage::validate_in(validator& v, bool on) const
{
    family_device const& dev = family_of(v.dev());
    // A stage out of use is written all the same: the times, jumps and maps its record cannot
    // hold are refused.
    auto const scope = on ? fields::held_scope::in_use : fields::held_scope::out_of_use;
    bool const length_held = check_time_held(length_, *this, v, L"Длительность", 1);
    check_time_held(start_, *this, v, L"Время запуска", START_CAUSE);
    for (unsigned i = 0; i < MAX_MAP_PARAMS; ++i)
        for (unsigned k = 0; k < points_map::MAX_POINTS; ++k)
            check_time_held(maps_[i][k].time, *this, v,
                            (boost::wformat(L"Параметр %d: время точки %d") % (i + 1) % (k + 1)).str(),
                            POINT_TIME_CAUSE + int(points_map::MAX_POINTS * i + k));
    std::array<bool, MAX_JUMPS> jump_held{};
    for (unsigned n = 1; n <= MAX_JUMPS; ++n) {
        jump const& j = jumps_[n - 1];
        jump_held[n - 1] = j.cause == 0
                           || check(v, cause_byte(j.cause) != 0,
                                    boost::wformat(L"Переход %d: канал %s не может быть причиной перехода") % n
                                        % chan_name(dev, int(j.cause - 1)),
                                    int(n) + 2);
    }
    std::array<bool, MAX_MAP_PARAMS> map_held{};
    for (unsigned n = 1; n <= MAX_MAP_PARAMS; ++n)
        map_held[n - 1] = maps_[n - 1].check_held(*this, v, dev, int(n), scope);
    if (!on)
        return;
    cyclogram const& cycle = dev.cycle();
    // A stage index beyond the cyclogram names no stage; an existing one must be enabled.
    auto check_target = [&](std::wstring const& jump, unsigned i, int cause) {
        if (i >= count())
            return check(v, false,
                         boost::wformat(L"Переход %s: %s не существует") % jump % (L"Стадия " + std::to_wstring(i)),
                         cause);
        return check(v, cycle[i].is_enabled(), boost::wformat(L"Переход %s: %s отключена") % jump % cycle[i].name(),
                     cause);
    };
    if (!infinite_) {
        long const len = time_key(length_);
        if (length_held)
            check(
                v, len >= 1 && len <= 235959,
                boost::wformat(L"Длительность стадии должна быть в диапазоне от %s до %s") % L"00:00:01" % L"23:59:59",
                1);
        check_target(L"на следующую стадию", next_, 2);
    }
    for (unsigned n = 1; n <= MAX_JUMPS; ++n) {
        jump const& j = jumps_[n - 1];
        if (j.cause == 0)
            continue;
        if (jump_held[n - 1])
            check_chan(dev, *this, v, int(j.cause - 1), int(n) + 2, L"", type::warning);
        check_target(std::to_wstring(n), j.stage, int(n) + 14);
    }
    for (unsigned n = 1; n <= MAX_MAP_PARAMS; ++n) {
        points_map const& m = maps_[n - 1];
        if (!map_held[n - 1] || m.chan() == 0)
            continue;
        int const c = int(m.chan() - 1);
        int const cause = int(n) + 26;
        int const out = output_type(dev, c);
        if (out == int(out_type_definition::pwm)) {
            check(v, false, boost::wformat(L"Параметр %d: %s не может быть ШИМ") % n % chan_name(dev, c), cause);
            continue;
        }
        if (out >= 0 && dev.ver().is_from(dev.profile().new_gate) && sound_chan(dev) != 0
            && !check(v, m.chan() != sound_chan(dev),
                      boost::wformat(L"Параметр %d: Используется дискретный канал %s, "
                                     L"дублирующий пьезоизлучатель")
                          % n % chan_name(dev, c),
                      cause))
            continue;
        if (!check_chan(dev, *this, v, c, cause, L"", type::warning))
            continue;
        regulator const* reg = reg_of(&dev, m.chan());
        if (!reg)
            continue;
        regulator const& r = *reg;
        bool const modes = dev.profile().map_modes;
        auto const mode = m.mode().value();
        if (modes && m.has_target() && (mode == reg_mode_definition::hand || mode == reg_mode_definition::automatic))
            scale(0, 100).check(*this, v, m.target().rounded(),
                                (boost::wformat(L"Параметр %d: значение регулятора") % n).str(), int(n) + 50,
                                type::error);
        if (r.task().value() != regulator_task_definition::cycle || r.is_casc() || r.chan() == 0
            || (modes && mode != reg_mode_definition::casc_prog))
            continue;
        int const fcause = int(n) + 38;
        if (!check(v, m.func() != 0, boost::wformat(L"Параметр %d: функция не задана") % n, fcause))
            continue;
        int const f = int(m.func() - 1);
        int const var = int(r.chan() - 1);
        if (!check_chan(dev, *this, v, f, fcause, L"", type::warning)
            || !check_chan(dev, *this, v, var, cause, L"", type::warning))
            continue;
        chan_scale fs, vs;
        if (chan_scaled(dev, f, fs) && chan_scaled(dev, var, vs))
            check(v, within(fs, vs),
                  boost::wformat(L"Параметр %d: Шкала функции %s шире шкалы "
                                 L"переменной контура регулирования %s")
                      % n % chan_name(dev, f) % r.name(),
                  fcause, type::warning);
    }
}

// The cyclogram
// --------------------------------------------------------------------------------------

cyclogram::cyclogram()
{
    number();
    stages_[0].set_enabled(true);
}

cyclogram::cyclogram(cyclogram const& o)
    : unit(o), enabled_(o.enabled_), control_(o.control_), pause_(o.pause_), stages_(o.stages_)
{
    number();
}

cyclogram& cyclogram::operator=(cyclogram const& o)
{
    enabled_ = o.enabled_;
    control_ = o.control_;
    pause_ = o.pause_;
    stages_ = o.stages_;
    number();
    return *this;
}

void cyclogram::number()
{
    for (unsigned i = 0; i < count(); ++i)
        stages_[i].set_num(i);
}

bool cyclogram::stages_equal(cyclogram const& a, cyclogram const& b)
{
    return std::equal(a.stages_.begin(), a.stages_.begin() + cyclogram::count(), b.stages_.begin());
}

bool operator==(cyclogram const& a, cyclogram const& b)
{
    return a.enabled_ == b.enabled_ && a.control_ == b.control_ && a.pause_ == b.pause_
           && cyclogram::stages_equal(a, b);
}

void cyclogram::do_read(protocol& p)
{
    family_device const& dev = family_of(p);
    byte_t flags = 0;
    p.read_mem(general::cycle_flags_addr(dev.ver()), &flags, 1);
    enabled_ = get_bit(flags, 2);
    control_ = get_bit(flags, 4);
    pause_ = get_bit(flags, 3);
    unsigned const size = dev.profile().stage_record;
    std::vector<byte_t> buf(count() * size, 0);
    p.read_mem(dev.addr(dev.profile().memory.stages), buf);
    for (unsigned i = 0; i < count(); ++i)
        unpack_item(stages_[i], [&] { stages_[i].unpack(buf.data() + i * size, size, &dev); });
}

void cyclogram::do_write(protocol& p) const
{
    family_device const& dev = family_of(p);
    byte_t flags = 0;
    p.read_mem(general::cycle_flags_addr(dev.ver()), &flags, 1);
    put_bit(flags, 2, enabled_);
    put_bit(flags, 3, pause_);
    put_bit(flags, 4, control_);
    p.write_mem(general::cycle_flags_addr(dev.ver()), &flags, 1);
    unsigned const size = dev.profile().stage_record;
    std::vector<byte_t> buf(count() * size, 0);
    for (unsigned i = 0; i < count(); ++i) {
        write_part(stages_[i], buf.data() + i * size, size);
        stages_[i].pack(buf.data() + i * size, size, &dev);
    }
    p.write_mem(dev.addr(dev.profile().memory.stages), buf);
}

void cyclogram::do_verify(protocol& p) const
{
    cyclogram ctrl;
    ctrl.read(p);
    if (enabled_ != ctrl.enabled_ || control_ != ctrl.control_ || pause_ != ctrl.pause_)
        throw verify_error(*this, L"Настройки не совпадают");
    family_device const& dev = family_of(p);
    for (unsigned i = 0; i < count(); ++i) {
        // Compared as the record holds it: a map's word keeps its function channel or its target,
        // whichever the map sets.
        stage const mine = stages_[i].held(&dev);
        stage const& theirs = ctrl.stages_[i];
        bool const words = std::equal(
            mine.maps().begin(), mine.maps().end(), theirs.maps().begin(),
            [](points_map const& a, points_map const& b) { return a.func() == b.func() && a.target() == b.target(); });
        if ((mine.is_enabled() || theirs.is_enabled()) && !(mine == theirs && words))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void cyclogram::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"control", control_);
    node.put(L"pause", pause_);
    for (unsigned i = 0; i < count(); ++i)
        stages_[i].save(node.put_child(L"stage"));
}

void cyclogram::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"control", control_);
    node.get(L"pause", pause_);
    load_list(node, L"stage", stages_, count(), *this);
}

void cyclogram::do_validate(validator& v) const
{
    // Out of use, the stages are written all the same.
    for (unsigned i = 0; i < count(); ++i)
        if (enabled_)
            stages_[i].validate(v);
        else
            stages_[i].validate_held(v);
}

} // namespace kit::family53
