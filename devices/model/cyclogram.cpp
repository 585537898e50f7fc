#include "model/cyclogram.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/commands.hpp"
#include "model/control_device.hpp"
#include "model/control_enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/mimic.hpp"
#include "model/text.hpp"
#include "model/time_value.hpp"
#include "model/module_profile.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace kit {

namespace {

using ept = event_point_type_definition;

ept::entry const point_rows[] = {
    {ept::time, {L"time", L"Временная"}},
    {ept::event, {L"event", L"Событийная"}},
    {ept::finish, {L"finish", L"Окончание"}},
};

} // namespace

std::pair<ept::entry const*, ept::entry const*> event_point_type_definition::all()
{
    return {point_rows, point_rows + std::size(point_rows)};
}

// Points -----------------------------------------------------------------------------------------

namespace {

// The channel number of the first output, which the record keeps as 0.
unsigned first_out()
{
    return unsigned(module_profile().numbers.out);
}

// A point's record: its command in byte 0, its kind in bits 6-7 of byte 1; a timed point's hour in
// bits 0-5 of byte 1, its minute and second in bytes 2 and 3; an event point's output in byte 2.
bool of_kind(stage::point const& p, ept::value_type k)
{
    return p.type.value() == k;
}

// An event point's output, kept in a byte less the first output's number; 0 for none.
struct out_place {
    static constexpr bool placed = true;
    static constexpr bool indirect = true;
    fields::held_range held() const { return {first_out(), first_out() + 0xFFll, true}; }
    // The read tells the numbers only.
    std::optional<fields::bare<fields::u8>> where(stage::point const& p) const
    {
        return of_kind(p, ept::event) ? std::optional(fields::untaken(fields::u8{2})) : std::nullopt;
    }
    void pack(stage::point const& p, byte_t* r, unsigned v) const
    {
        if (of_kind(p, ept::event))
            r[2] = byte_t(v ? v - first_out() : 0);
    }
    void unpack(stage::point const& p, byte_t const* r, unsigned& v) const
    {
        if (of_kind(p, ept::event))
            v = r[2] + first_out();
    }
};

// A timed point's time: the hour in six bits, the minute and the second in a byte each.
struct point_clock {
    static constexpr bool placed = true;
    wchar_t const* parts_label = L"Время точки";
    void pack(byte_t* r, timestamp::time const& t) const
    {
        put_bits(r[1], 0, 6, unsigned(t.hour));
        r[2] = byte_t(t.minute);
        r[3] = byte_t(t.second);
    }
    void unpack(byte_t const* r, timestamp::time& t) const { t = {long(get_bits(r[1], 0, 6)), r[2], r[3]}; }
    template <class Fn>
    void each_part(Fn&& fn) const
    {
        fn(fields::read_place{1, 0, 6}, L", ч");
        fn(fields::read_place{2}, L", мин");
        fn(fields::read_place{3}, L", с");
    }
};

// A point in documents: its time counts for a timed point, its output for an event point. The
// causes of a point's fields are the first point's; point n's are n - 1 further. A read that finds
// a kind past the table, or a point past the count that is not empty, names the numbers only.
auto const& point_fields()
{
    using namespace fields;
    using point = stage::point;
    auto kind_is = [](ept::value_type k) { return [k](point const& p) { return of_kind(p, k); }; };
    auto time_at = [](point const& p) { return of_kind(p, ept::time) ? std::optional(point_clock{}) : std::nullopt; };
    static auto const list =
        make(field(L"type", &point::type).at(untaken(bits{1, 6, 2})).named(L"Тип точки"),
             field(L"command_num", &point::command_num).at(untaken(u8{0})).named(L"Команда", 54).apart(),
             field(L"out_num", &point::out_num)
                 .at(out_place{})
                 .named(L"Выход", 104)
                 .held_everywhere()
                 .when(kind_is(ept::event)),
             field(L"time", &point::time)
                 .at(moves(time_at))
                 .named(L"Время")
                 .stored(put_time, get_time)
                 .eq(time_equal)
                 .when(kind_is(ept::time)));
    return list;
}

} // namespace

bool operator==(stage::point const& a, stage::point const& b)
{
    return point_fields().equal(a, b);
}

namespace {

// An event point that names no output, as its record holds it: on the first output.
void hold_outputs(stage& s)
{
    for (unsigned i = 0; i < stage::MAX_POINTS; ++i)
        if (s[i].type.value() == ept::event && s[i].out_num == 0)
            s[i].out_num = unsigned(module_profile().numbers.out);
}

} // namespace

void stage::point::save(s11n::storage& node) const
{
    point_fields().save(*this, node);
}

void stage::point::load(s11n::storage const& node)
{
    point_fields().load(*this, node);
}

// Stage ------------------------------------------------------------------------------------------

std::wstring stage::name() const
{
    return L"Стадия " + std::to_wstring(num() + 1);
}

void stage::set_pos(std::wstring const& t)
{
    pos_ = module_profile().held_stage_names ? korstr(t) : t;
}

stage stage::held() const
{
    stage s(*this);
    s.pos_ = held_text(pos_, 16, true);
    hold_outputs(s);
    return s;
}

bool stage::writes_length() const
{
    return !infinite_
           || (length_held_
               && (step_count_ != 0 || duration_.hour != 0 || duration_.minute != 0 || duration_.second != 0));
}

namespace {

// The repetitions and duration of a finite stage, or those an infinite one keeps from its
// controller: written where the stage writes its length, read always. A whole number keeps
// low..high.
template <class Inner>
struct length_place {
    static constexpr bool placed = true;
    static constexpr bool indirect = true;
    Inner inner;
    long long low = 0;
    long long high = -1;

    std::optional<Inner> where(stage const& s) const { return s.writes_length() ? std::optional(inner) : std::nullopt; }
    fields::held_range held() const { return {low, high}; }
    template <class M>
    void pack(stage const& s, byte_t* r, M const& v) const
    {
        if (s.writes_length())
            inner.pack(r, v);
    }
    template <class M>
    void unpack(stage const&, byte_t const* r, M& v) const
    {
        inner.unpack(r, v);
    }
};

template <class Inner>
length_place<Inner> of_length(Inner inner, long long low = 0, long long high = -1)
{
    return {inner, low, high};
}

} // namespace

// A stage in documents and its 224-byte record, its points four bytes each from byte 16.
auto const& stage::field_list()
{
    using namespace fields;
    auto written = [](stage const& s) { return s.writes_length(); };
    // The points past the count are written empty.
    auto const points = std::apply(
        [](auto... f) {
            return counted_of(L"point", &stage::points_, &stage::size_, 0, MAX_POINTS, f...).placed_at(16, 4);
        },
        point_fields().items);
    static auto const list =
        make(field(L"enabled", &stage::enabled_).named(L"Включена").at(bits{220, 0}),
             field(L"pos", &stage::pos_).named(L"Наименование").at(text{0, 16}),
             field(L"infinite", &stage::infinite_).named(L"Неограниченная длительность").at(bits{220, 1}),
             field(L"is_arch", &stage::arch_).named(L"Архивировать").at(bits{220, 2}),
             field(L"step_count", &stage::step_count_)
                 .at(of_length(u8{216}, 0, 0xFF))
                 .named(L"Количество повторений", 2)
                 .apart()
                 .when(written),
             field(L"duration", &stage::duration_)
                 .at(of_length(clock{217}))
                 .stored(put_time, get_time)
                 .eq(time_equal)
                 .named(L"Длительность")
                 .when(written),
             field(L"next", &stage::next_).at(u8{221}).named(L"Следующая стадия", 1).apart(),
             field(L"point_cnt", &stage::point_cnt_).at(untaken(u8{222})).named(L"Количество точек"), points);
    return list;
}

std::vector<fields::entry_view<stage>> stage::field_views()
{
    auto out = fields::views<stage>(field_list());
    // The page adds and removes points, which sets the count with them; a point counts only where
    // the stage has one.
    for (auto& v : out) {
        if (v.key.starts_with(L"point/") || v.key.starts_with(L"last point/"))
            v.counts = [inner = v.counts](stage const& s) { return s.size_ > 0 && (!inner || inner(s)); };
        if (v.key == L"point count")
            v.set_number = [](stage& s, double n) {
                s.set_point_cnt(unsigned(std::clamp(n, 0.0, double(MAX_POINTS))));
            };
    }
    return out;
}

bool operator==(stage const& a, stage const& b)
{
    return a.writes_length() == b.writes_length() && stage::field_list().equal(a, b);
}

void stage::pack(byte_t* r, unsigned, control_device const*) const
{
    field_list().pack(*this, r);
}

void stage::unpack(byte_t const* r, unsigned len, control_device const* dev)
{
    field_list().unpack(*this, r);
    length_held_ = infinite_ && std::any_of(r + 216, r + 220, [](byte_t b) { return b != 0; });
    // The count sizes the points.
    set_point_cnt(point_cnt_);
    fields::name_unkept(*this, field_list(), *this, r, std::min(len, 223u), [&](byte_t* b) { pack(b, len, dev); });
}

void stage::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    if (infinite_ && writes_length())
        node.put(L"held_length", true);
}

void stage::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
    length_held_ = false;
    node.get(L"held_length", length_held_, false);
    // The points of the file are the stage's; a count that disagrees with them is replaced.
    if ((point_cnt_ < MAX_POINTS ? point_cnt_ : MAX_POINTS) != size_)
        point_cnt_ = size_;
}

namespace {

// Records of owner for each part of t its record cannot hold: the hours in `hour_bits` bits, the
// minutes and seconds in a byte each.
bool check_time_held(timestamp::time const& t, int hour_bits, unit const& owner, unit::validator& v,
                     std::wstring const& label, int cause)
{
    bool ok = check_range(t.hour, 0, (1 << hour_bits) - 1, owner, v, label + L" (часы)", cause);
    ok = check_range(t.minute, 0, 255, owner, v, label + L" (минуты)", cause) && ok;
    return check_range(t.second, 0, 255, owner, v, label + L" (секунды)", cause) && ok;
}

} // namespace

void stage::do_validate(validator& v) const
{
    // A stage out of use is written all the same: what its record cannot hold is refused.
    auto const scope = enabled_ ? fields::held_scope::in_use : fields::held_scope::out_of_use;
    bool held = fields::check_held(field_list(), *this, *this, v, 0, scope);
    for (unsigned i = 0; i < point_cnt_ && i < MAX_POINTS; ++i)
        held = fields::check_held(point_fields(), points_[i], *this, v, 0, scope, int(i)) && held;
    if (!enabled_) {
        for (unsigned i = 0; i < point_cnt_ && i < MAX_POINTS; ++i)
            if (points_[i].type.value() == ept::time)
                check_time_held(points_[i].time, 6, *this, v, L"Время точки", int(i) + 4);
        if (writes_length())
            check_time_held(duration_, 8, *this, v, L"Длительность", 3);
        return;
    }
    // The next stage and the points' commands no further than their lists.
    held = check_range(next_, 0, cyclogram::MAX_STAGES, *this, v, L"Следующая стадия", 1) && held;
    for (unsigned i = 0; i < point_cnt_ && i < MAX_POINTS; ++i)
        held =
            check_range(points_[i].command_num, 0, commands::MAX_COMMANDS, *this, v, L"Команда", int(i) + 54) && held;
    // An infinite stage writes the repetitions and duration it keeps from its controller as well.
    if (infinite_ && writes_length()) {
        held = check_range(step_count_, 0, 255, *this, v, L"Количество повторений", 2) && held;
        held = check_time_held(duration_, 8, *this, v, L"Длительность", 3) && held;
    }
    if (!held)
        return;
    control_device const& dev = control_of(v.dev());
    if (!infinite_) {
        check(v, step_count_ <= 99, L"Количество повторений должно быть в диапазоне [0 .. 99]", 2);
        long const d = time_key(duration_);
        check(v, d >= 1 && d <= 235959,
              boost::wformat(L"Длительность стадии должна быть в диапазоне от %s до %s") % write_time({0, 0, 1})
                  % write_time({23, 59, 59}),
              3);
        if (next_ != 0 && next_ <= cyclogram::MAX_STAGES && !dev.cycle()[next_ - 1].is_enabled())
            check(v, false,
                  boost::wformat(L"Переход %s: %s неактивна") % L"на следующую стадию" % dev.cycle()[next_ - 1].name(),
                  1);
    }
    using type = validator::record::type_t;
    if (size_ == 0)
        check(v, false, L"Не заданы точки управления", 0, type::warning);
    for (unsigned i = 0; i < size_; ++i) {
        point const& p = points_[i];
        int const n = int(i) + 1;
        if (check(v, p.command_num != 0, boost::wformat(L"В точке %d не задана команда") % n, n + 53, type::warning)) {
            command const& c = dev.cmds()[p.command_num - 1];
            check(v, c.is_enabled(), boost::wformat(L"В точке %d: %s неактивна") % n % c.name(), n + 53, type::warning);
        }
        if (p.type.value() == ept::event
            && check(v, p.out_num != 0, boost::wformat(L"В точке %d не задан выход") % n, n + 103, type::warning))
            dev.check_channel(*this, v, int(p.out_num), n + 103, (boost::wformat(L"В точке %d: ") % n).str(),
                              type::warning);
        if (p.type.value() == ept::time && !infinite_)
            check(v, time_key(p.time) < time_key(duration_),
                  boost::wformat(L"Точка %d значение времени превышает длину стадии") % n, n + 3);
        // The record keeps the hours in six bits, the minutes and seconds in bytes, whether the
        // stage ends or not.
        timestamp::time const& t = p.time;
        if (p.type.value() == ept::time && (infinite_ || time_key(t) < time_key(duration_)))
            check(v, t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59,
                  boost::wformat(L"Точка %d значение времени должно быть в диапазоне от %s до %s") % n
                      % write_time({0, 0, 0}) % write_time({23, 59, 59}),
                  n + 3);
    }

    bool started = false, stopped = !infinite_;
    commands const& cmds = dev.cmds();
    for (unsigned i = 0; i < cmds.size(); ++i) {
        command const& c = cmds[i];
        if (!c.is_enabled() || c.event_type().value() != cmd_event_type_definition::cycle || c.ev_num() != num())
            continue;
        auto const action = c.detail_cycl_type().value();
        started = started || action == cmd_detail_cycl_definition::run_stage;
        stopped = stopped || (infinite_ && action == cmd_detail_cycl_definition::stop_stage);
    }
    if (!started || !stopped) {
        msch_list const& schemes = dev.mschs();
        for (unsigned s = 0; s < schemes.size(); ++s)
            for (unsigned e = 0; e < schemes[s].size(); ++e) {
                msch_element const& el = schemes[s][e];
                if (el.type().value() == msch_element_definition::cyclestage && el.chan() == num() && el.is_edit())
                    started = stopped = true;
            }
    }
    check(v, started, boost::wformat(L"%s событие не задано") % L"Запускающее", 0, type::warning);
    check(v, stopped, boost::wformat(L"%s событие не задано") % L"Останавливающее ", 0, type::warning);
}

// Cyclogram --------------------------------------------------------------------------------------

cyclogram::cyclogram()
{
    number();
}

cyclogram::cyclogram(cyclogram const& o) : unit(o), stages_(o.stages_)
{
    number();
}

cyclogram& cyclogram::operator=(cyclogram const& o)
{
    stages_ = o.stages_;
    return *this;
}

void cyclogram::number()
{
    for (unsigned i = 0; i < MAX_STAGES; ++i)
        stages_[i].set_num(i);
}

namespace {

unsigned cycle_addr(protocol const& p)
{
    control_device const& dev = control_of(p);
    return dev.addr(dev.profile().stages);
}

} // namespace

void cyclogram::do_write(protocol& p) const
{
    std::vector<byte_t> buf(MAX_STAGES * stage::RECORD_SIZE);
    for (unsigned i = 0; i < MAX_STAGES; ++i)
        stages_[i].pack(buf.data() + i * stage::RECORD_SIZE, stage::RECORD_SIZE);
    p.write_mem(cycle_addr(p), buf);
}

void cyclogram::do_read(protocol& p)
{
    fields::read_scope const noting(p);
    std::vector<byte_t> buf(MAX_STAGES * stage::RECORD_SIZE);
    p.read_mem(cycle_addr(p), buf);
    for (unsigned i = 0; i < MAX_STAGES; ++i)
        unpack_item(stages_[i], [&] { stages_[i].unpack(buf.data() + i * stage::RECORD_SIZE, stage::RECORD_SIZE); });
}

void cyclogram::do_verify(protocol& p) const
{
    cyclogram ctrl;
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_STAGES; ++i) {
        stage const& mine = stages_[i];
        stage const& theirs = ctrl.stages_[i];
        if (!mine.is_enabled() && !theirs.is_enabled())
            continue;
        if (!(mine.held() == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void cyclogram::do_save(s11n::storage& node) const
{
    for (stage const& s : stages_)
        s.save(node.put_child(L"stage"));
}

void cyclogram::do_load(s11n::storage const& node)
{
    load_list(node, L"stage", stages_, MAX_STAGES, *this);
}

namespace {

struct present_cycle : device_body::present_state {
    cyclogram cycle;
};

} // namespace

std::unique_ptr<device_body::present_state> read_present_cycle(protocol& p)
{
    auto present = std::make_unique<present_cycle>();
    present->cycle.read(p);
    return present;
}

void reinit_changed_cycle(protocol& p, device_body::present_state const* present, cyclogram const& written)
{
    if (!present)
        return;
    cyclogram held = written;
    for (unsigned i = 0; i < cyclogram::MAX_STAGES; ++i)
        hold_outputs(held[i]);
    if (!(static_cast<present_cycle const*>(present)->cycle == held))
        p.reinit_cyclo();
}

void cyclogram::do_validate(validator& v) const
{
    for (stage const& s : stages_)
        s.validate(v);
}

} // namespace kit
