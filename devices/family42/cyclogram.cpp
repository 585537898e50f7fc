/*
 * Keeps a staged programme and converts it between memory, the controller's records and the
 * configuration file, with the checks that go before a write. The cyclogram moves one byte of
 * flags and a block of equal stage records; a stage packs its own flags and jumps and hands each
 * map a slice of its record. The profile chooses a short or a long map layout, which init sets
 * before records are packed or unpacked, since the offsets depend on it. Stage 0 is the waiting
 * stage, put back to enabled and infinite after construction, copying, reading and loading.
 * Verification passes its own stages through the record form before comparing.
 */
#include "family42/cyclogram.hpp"

#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/scale.hpp"
#include "model/storage.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace kit::family42 {

namespace {

using cpd = cycle_point_definition;

// The three tables name the same two values and differ only in wording. stage_action_text indexes
// them by the action number, so the first row answers action 0 and the second action 1.
cpd::entry const out_rows[] = {{cpd::exclude, {L"exclude", L"Установить в 0"}},
                               {cpd::include, {L"include", L"Установить в 1"}}};
cpd::entry const inp_rows[] = {{cpd::exclude, {L"exclude", L"Исключить из логики"}},
                               {cpd::include, {L"include", L"Включить в логику"}}};
cpd::entry const reg_rows[] = {{cpd::exclude, {L"exclude", L"Установить группу 1"}},
                               {cpd::include, {L"include", L"Установить группу 2"}}};

// A stage index the controller has; others become the last stage.
unsigned stage_index(unsigned i)
{
    return std::min(i, cyclogram::MAX_STAGES - 1);
}

float round_at(double x, double step)
{
    // Halves go upwards: 12.3456 at a step of 0.001 gives 12.346, while -1.5 at a step of 1 gives
    // -1.
    return float(std::floor(x / step + 0.5) * step);
}

// The finer step serves scale limits and values in the loop's units; the coarser one is the
// precision at which a target in percent is saved and written.
constexpr double STEP5 = 1e-5, STEP3 = 1e-3;

} // namespace

cpd::range cycle_point_definition::all()
{
    return out_all();
}
cpd::range cycle_point_definition::out_all()
{
    return table_range(out_rows);
}
cpd::range cycle_point_definition::inp_all()
{
    return table_range(inp_rows);
}
cpd::range cycle_point_definition::reg_all()
{
    return table_range(reg_rows);
}

std::wstring stage_action_text(unsigned action, int code, device_model const& dev)
{
    // `code` is the channel number itself, not the number plus one that a map or a jump stores. A
    // number that is neither a regulator nor an output the device has gets the input wording, and
    // an action beyond the table gives an empty text.
    channel const c(code, dev.profile().channels);
    cpd::range const r = c.is_reg() ? cpd::reg_all() : c.out(dev) ? cpd::out_all() : cpd::inp_all();
    if (action >= unsigned(r.second - r.first))
        return {};
    return r.first[action].record.title;
}

using stage = cyclogram::stage;
using points_map = stage::points_map;

// Points and maps
// ---------------------------------------------------------------------------------------------

namespace {

// A jump's condition, packed by hand into five bits less the device's first output channel; 0
// for no jump.
struct jump_cause {
    static constexpr bool placed = false;
    fields::held_range held(device_model const& dev) const
    {
        // Causes are channel numbers plus one, so the first output is out + 1 and packs as 1. Five
        // bits end at 31: if outputs began at 30, causes 31 to 61 would fit.
        long long const out = dev.profile().channels.outputs;
        return {out + 1, out + 31, true};
    }
};

} // namespace

auto const& stage::jump::field_list()
{
    using namespace fields;
    static auto const list = make(field(L"cause", &jump::cause).at(jump_cause{}).named(L"Условие"),
                                  field(L"stage", &jump::stage).named(L"Стадия"));
    return list;
}

void stage::jump::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void stage::jump::load(s11n::storage const& node)
{
    field_list().load(*this, node);
    // A file may name a stage beyond the last. It is clamped here as unpack clamps it, so later
    // code meets one rule for both sources.
    stage = stage_index(stage);
}

bool stage::jump::check_held(unit const& owner, unit::validator& v, device_model const& dev, int cause) const
{
    // `cause` is the field number that a message is attached to, not the condition of the jump,
    // which has the same name.
    return fields::check_held_in(field_list(), *this, dev, owner, v, cause);
}

void points_map::point::save(s11n::storage& node) const
{
    node.put(L"type", type);
    node.put(L"step", step);
    node.put(L"active", active);
}

void points_map::point::load(s11n::storage const& node)
{
    node.get(L"type", type);
    node.get(L"step", step);
    node.get(L"active", active);
}

bool points_map::empty() const
{
    // A map with a channel but no active point still counts as empty.
    return std::none_of(points_.begin(), points_.end(), [](point const& p) { return p.active; });
}

regulator const* points_map::reg(device_model const& dev) const
{
    // chan_ is the channel number plus one, so 0 becomes -1, which refers to nothing. The index is
    // also held against the device's own list, and the result is null where there is no such loop.
    // The pointer leads into the device's list and is not owned.
    channel const c(int(chan_ - 1), dev.profile().channels);
    return c.is_reg() && c.index() < dev.regs().size() ? &dev.regs()[c.index()] : nullptr;
}

namespace {

// A loop whose set point the stage takes from a channel rather than a target; a cascade in К/П
// takes its outer loop's set point as the target.
bool takes_func(regulator const& r, reg_mode mode)
{
    // Packing, unpacking and validation ask this same question, so they agree on whether the set
    // point lies in byte 3 as a channel or from byte 4 as a number. It depends on the loop's task
    // and schema, so a change of the regulator changes how the same record is read.
    return r.task() == regulator_task_definition::cycle && r.schema() != schema_type_definition::cascad
           && mode == reg_mode_definition::casc_prog;
}

} // namespace

// The channel in the map's first byte, and the function channel, packed by hand into its fourth
// where the map drives a loop that takes it.
auto const& points_map::field_list()
{
    using namespace fields;
    // The function takes part only in a map with the long layout, and its limits of 0 to 0xFF are
    // what its single byte can hold.
    static auto const list = make(field(L"chan", &points_map::chan_).at(u8{0}).named(L"Канал/контур"),
                                  only(
                                      nullptr, [](points_map const& m) { return !m.plain_; },
                                      field(L"func", &points_map::func_).at(hand{0, 0xFF}).named(L"Функция")));
    return list;
}

void points_map::pack(byte_t* r, device_model const& dev) const
{
    // The record is cleared first, so the early returns below leave zeros in what they skip. The
    // short layout has the channel in byte 0, the point types in byte 1 and the steps from byte 2.
    // The long one puts the mode and the target flag in byte 2, the function in byte 3, the target
    // from byte 4 and the steps from byte 8.
    std::fill_n(r, record_size(), byte_t(0));
    field_list().pack(*this, r);
    unsigned const steps = plain_ ? 2 : 8;
    for (unsigned k = 0; k < MAX_POINTS; ++k) {
        // The type bit is written for inactive points too, while a step of 0 marks a point as
        // inactive. Active steps 3 and 7 followed by an inactive point give the bytes 3, 7, 0.
        put_bit(r[1], int(k), checked(points_[k].type) != 0);
        r[steps + k] = byte_t(points_[k].active ? points_[k].step : 0);
    }
    if (plain_)
        return;
    put_bits(r[2], 1, 2, checked(mode_));
    put_bit(r[2], 3, has_target_);
    // Outside 50 to 53, or where the device has no such loop, there is no scale to convert by, and
    // the function and target bytes stay zero.
    regulator const* reg = chan_ >= 50 && chan_ <= 53 ? this->reg(dev) : nullptr;
    if (!reg)
        return;
    if (takes_func(*reg, mode_)) {
        r[3] = byte_t(func_);
        return;
    }
    scale const sc = reg->chan_scale(mode_, dev);
    double const lo = round_at(sc.low(), STEP5), hi = round_at(sc.high(), STEP5);
    // The target is first cut to the three decimals the file keeps, so a configuration packs the
    // same before saving and after loading. Percent then becomes the loop's units: 25 % on a scale
    // of 20 to 220 is 25 * 200 / 100 + 20 = 70.
    double const t = round_at(round_at(target_, STEP3), STEP5);
    pack_float(r + 4, round_at(t * (hi - lo) / 100 + lo, STEP5));
}

void points_map::unpack(byte_t const* r, device_model const& dev)
{
    field_list().unpack(*this, r);
    unsigned const steps = plain_ ? 2 : 8;
    for (unsigned k = 0; k < MAX_POINTS; ++k) {
        points_[k].type = enum_of<cpd>(get_bit(r[1], int(k)));
        // An inactive point takes step 1 instead of the 0 in the record, so it is within the
        // allowed 1 to 255 if it is switched on later.
        points_[k].active = r[steps + k] != 0;
        points_[k].step = points_[k].active ? r[steps + k] : 1;
    }
    if (plain_)
        return;
    mode_ = enum_of<reg_mode_definition>(get_bits(r[2], 1, 2));
    has_target_ = get_bit(r[2], 3);
    // Both are cleared before either is read, because the record holds only one of them. A value
    // left from before would make two equal records compare as different.
    func_ = 0;
    target_ = 0.f;
    regulator const* reg = chan_ >= 50 && chan_ <= 53 ? this->reg(dev) : nullptr;
    if (!reg)
        return;
    if (takes_func(*reg, mode_)) {
        func_ = r[3];
        return;
    }
    scale const sc = reg->chan_scale(mode_, dev);
    double const lo = round_at(sc.low(), STEP5), hi = round_at(sc.high(), STEP5);
    // The reverse of pack: 70 on a scale of 20 to 220 gives (70 - 20) / 200 * 100 = 25 %. A scale
    // of no width would divide by zero, so the target then stays 0.
    double const range = round_at(hi - lo, STEP5);
    if (range != 0)
        target_ = round_at((round_at(unpack_float(r + 4), STEP5) - lo) / range * 100, STEP5);
}

void points_map::save(s11n::storage& node) const
{
    field_list().save(*this, node);
    // A plain map has no mode or target in its record, so its file node has only the channel and
    // the points.
    if (plain_) {
        for (point const& p : points_)
            p.save(node.put_child(L"point"));
        return;
    }
    node.put(L"mode", mode_);
    node.put(L"has_target", has_target_);
    put_real(node, L"target", round_at(target_, STEP3));
    for (point const& p : points_)
        p.save(node.put_child(L"point"));
}

void points_map::load(s11n::storage const& node)
{
    field_list().load(*this, node);
    node.get(L"mode", mode_);
    node.get(L"has_target", has_target_);
    float t = target_;
    if (node.get(L"target", t))
        target_ = t;
    load_children(node, L"point", points_, MAX_POINTS);
}

bool points_map::check_held(unit const& owner, unit::validator& v, device_model const& dev, int cause) const
{
    // The function is written only for a loop that takes it.
    regulator const* r = !plain_ && chan_ >= 50 && chan_ <= 53 ? reg(dev) : nullptr;
    // Only the copy loses the function. The map keeps it for when the loop takes one again, and a
    // number too large for its byte raises no refusal while pack would not write it.
    points_map written = *this;
    if (!r || !takes_func(*r, mode_))
        written.func_ = 0;
    return fields::check_held(field_list(), written, owner, v, cause);
}

bool operator==(points_map const& a, points_map const& b)
{
    // Plain maps compare by channel and points alone. Two maps without a channel are equal
    // whatever their points hold; in the long layout the mode, target and function must still
    // agree.
    if (a.plain_ || b.plain_)
        return a.chan_ == b.chan_ && (a.chan_ == 0 || a.points_ == b.points_);
    // Every field the page sets counts: the record holds only one of the function and the target,
    // so verification compares the stage as the record holds it.
    if (a.chan_ != b.chan_ || a.mode_ != b.mode_ || a.has_target_ != b.has_target_ || a.func_ != b.func_
        || !(a.target_ == b.target_))
        return false;
    return a.chan_ == 0 || a.points_ == b.points_;
}

// Stages
// ---------------------------------------------------------------------------------------------

std::wstring stage::name() const
{
    return num() == 0 ? L"Стадия ОЖ" : L"Стадия " + std::to_wstring(num());
}

void stage::set_plain(bool on)
{
    for (points_map& m : maps_)
        m.set_plain(on);
}

bool stage::is_jumps_empty() const
{
    // Only the condition counts: a jump that names a stage but has cause 0 is no jump.
    return std::all_of(jumps_.begin(), jumps_.end(), [](jump const& j) { return j.cause == 0; });
}

auto const& stage::field_list()
{
    using namespace fields;
    using S = stage;
    // Gates as the stage's equality compares: the steps the record holds only.
    auto const written = [](S const& s) { return s.writes_length(); };
    // Jumps and maps are lists of child nodes, so they are saved and loaded by hand inside this
    // list. Going through it once therefore covers the whole stage apart from the held_length
    // mark.
    static auto const list = make(field(L"enabled", &S::enabled_).named(L"Включена"),
                                  field(L"infinite", &S::infinite_).named(L"Длительность стадии"),
                                  field(L"step_count", &S::step_count_).named(L"Количество шагов").when(written),
                                  field(L"step_len", &S::step_len_).named(L"Длительность шага").when(written),
                                  field(L"next", &S::next_).named(L"Следующая стадия"),
                                  by_hand(
                                      [](S const& s, s11n::storage& node) {
                                          s11n::storage& jumps = node.put_child(L"jumps");
                                          for (jump const& j : s.jumps_)
                                              j.save(jumps.put_child(L"jump"));
                                          s11n::storage& maps = node.put_child(L"maps");
                                          for (points_map const& m : s.maps_)
                                              m.save(maps.put_child(L"map"));
                                      },
                                      [](S& s, s11n::storage const& node) { s.load_jumps_and_maps(node); }));
    return list;
}

void stage::load_jumps_and_maps(s11n::storage const& node)
{
    load_list(node.get_child(L"jumps"), L"jump", jumps_, MAX_JUMPS, [&] { return name() + L", переходы"; });
    s11n::storage const& maps = node.get_child(L"maps");
    load_list(maps, L"map", maps_, MAX_MAP_PARAMS, [&] { return name() + L", карты"; });
    // Each map holds its points in order, with no number of their own.
    unsigned m = 0;
    for (auto it = maps.begin(); it != maps.end() && m < MAX_MAP_PARAMS; ++it)
        if (it->name_view() == L"map") {
            // Only nodes called map are counted, and the count rises before the note is made, so
            // the note names maps from 1 as the validation messages do.
            ++m;
            note_list_count(*it, L"point", points_map::MAX_POINTS,
                            [&] { return name() + L", карта " + std::to_wstring(m) + L", точки"; });
        }
}

std::vector<fields::entry_view<stage>> stage::field_views()
{
    using fields::entry_view;
    using map = points_map;
    // The plain fields come from the field list; entries for single jumps, maps and points are
    // added under keys such as jumps/1/cause or maps/2/point/3/step. Keys count from 1 and the
    // arrays from 0.
    auto out = fields::views<stage>(field_list());
    // One entry of the jumps or maps kept by hand: get(stage) gives the value, set(stage, value)
    // stores it, where counts(stage) holds.
    auto add = [&out]<class M>(std::wstring key, std::function<bool(stage const&)> counts, auto get, auto set) {
        entry_view<stage> v;
        v.key = std::move(key);
        v.kind = fields::view_detail::kind_of<M>();
        v.counts = std::move(counts);
        fields::view_detail::value_access<M>(v, get, set);
        out.push_back(std::move(v));
    };
    // The lambdas are kept in the returned views after the loops end, so they capture their
    // indexes by value.
    for (unsigned k = 0; k < MAX_JUMPS; ++k) {
        std::wstring const at = L"jumps/" + std::to_wstring(k + 1) + L"/";
        add.template operator()<unsigned>(
            at + L"cause", {}, [k](stage const& s) { return s.jumps_[k].cause; },
            [k](stage& s, unsigned v) { s.jumps_[k].cause = v; });
        // The target stage has a meaning only beside a cause, so it is gated by the cause, as the
        // comparison of stages is.
        add.template operator()<unsigned>(
            at + L"stage", [k](stage const& s) { return s.jumps_[k].cause != 0; },
            [k](stage const& s) { return s.jumps_[k].stage; }, [k](stage& s, unsigned v) { s.jumps_[k].stage = v; });
    }
    for (unsigned m = 0; m < MAX_MAP_PARAMS; ++m) {
        std::wstring const at = L"maps/" + std::to_wstring(m + 1) + L"/";
        auto const loops = [m](stage const& s) { return !s.maps_[m].is_plain(); };
        add.template operator()<unsigned>(
            at + L"chan", {}, [m](stage const& s) { return s.maps_[m].chan(); },
            [m](stage& s, unsigned v) { s.maps_[m].set_chan(v); });
        add.template operator()<unsigned>(
            at + L"func", loops, [m](stage const& s) { return s.maps_[m].func(); },
            [m](stage& s, unsigned v) { s.maps_[m].set_func(v); });
        add.template operator()<reg_mode>(
            at + L"mode", loops, [m](stage const& s) { return s.maps_[m].mode(); },
            [m](stage& s, reg_mode const& v) { s.maps_[m].set_mode(v); });
        add.template operator()<bool>(
            at + L"has_target", loops, [m](stage const& s) { return s.maps_[m].has_target(); },
            [m](stage& s, bool v) { s.maps_[m].set_has_target(v); });
        // Offered with three decimals, the precision that a save and a write keep.
        add.template operator()<basic_real<float, 3>>(
            at + L"target", loops, [m](stage const& s) { return s.maps_[m].target(); },
            [m](stage& s, basic_real<float, 3> v) { s.maps_[m].set_target(v); });
        // The points of a map in use; an inactive point's step and kind are no part of it.
        for (unsigned p = 0; p < map::MAX_POINTS; ++p) {
            std::wstring const pt = at + L"point/" + std::to_wstring(p + 1) + L"/";
            auto const used = [m](stage const& s) { return s.maps_[m].chan() != 0; };
            auto const active = [m, p](stage const& s) { return s.maps_[m].chan() != 0 && s.maps_[m][p].active; };
            add.template operator()<bool>(
                pt + L"active", used, [m, p](stage const& s) { return s.maps_[m][p].active; },
                [m, p](stage& s, bool v) { s.maps_[m][p].active = v; });
            add.template operator()<unsigned>(
                pt + L"step", active, [m, p](stage const& s) { return s.maps_[m][p].step; },
                [m, p](stage& s, unsigned v) { s.maps_[m][p].step = v; });
            using kind = tagged_enum<cycle_point_definition>;
            add.template operator()<kind>(
                pt + L"type", active, [m, p](stage const& s) { return s.maps_[m][p].type; },
                [m, p](stage& s, kind const& v) { s.maps_[m][p].type = v; });
        }
    }
    return out;
}

void stage::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    // An infinite stage normally has no length. This mark tells a later load that the steps beside
    // it were held by a controller and are to be written back.
    if (infinite_ && writes_length())
        node.put(L"held_length", true);
}

void stage::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
    // Cleared first, so a file without the mark does not leave the stage with a length held from
    // earlier contents.
    length_held_ = false;
    node.get(L"held_length", length_held_, false);
    next_ = stage_index(next_);
}

void stage::pack(byte_t* r, unsigned size, device_model const& dev) const
{
    // A record longer than needed is accepted, and its tail is written as zeros; a shorter one
    // would be overrun by the maps.
    if (size < record_size())
        throw exception(boost::wformat(L"%s: запись стадии короче %d байт") % name() % record_size());
    std::fill_n(r, size, byte_t(0));
    unsigned const out_start = unsigned(dev.profile().channels.outputs);
    // Bit 0 is enabled, bit 1 means finite, the inverse of infinite_, and bits 3 to 5 hold the
    // next stage. An enabled finite stage followed by stage 2 gives 1 + 2 + 16 = 19.
    put_bit(r[0], 0, enabled_);
    put_bit(r[0], 1, !infinite_);
    put_bits(r[0], 3, 3, stage_index(next_));
    r[1] = byte_t(writes_length() ? step_count_ : 0);
    r[2] = byte_t(writes_length() ? step_len_ : 0);
    for (unsigned b = 0; b < MAX_JUMPS; ++b) {
        jump const& j = jumps_[b];
        if (j.cause == 0)
            continue;
        // The low five bits take the cause less the first output number and the high three the
        // stage. With outputs from 30, cause 33 and stage 2 give 3 + 64 = 67. The subtraction is
        // unsigned, so it relies on the range that jump_cause declares.
        put_bits(r[3 + b], 0, 5, j.cause - out_start);
        put_bits(r[3 + b], 5, 3, stage_index(j.stage));
    }
    // Maps lie one after another from byte 7. The offset multiplies one map's size by its index,
    // which holds only while the maps of a stage share a layout; set_plain sets them together.
    for (unsigned m = 0; m < MAX_MAP_PARAMS; ++m)
        maps_[m].pack(r + 7 + maps_[m].record_size() * m, dev);
}

void stage::unpack(byte_t const* r, unsigned size, device_model const& dev)
{
    if (size < record_size())
        throw exception(boost::wformat(L"%s: запись стадии короче %d байт") % name() % record_size());
    unsigned const out_start = unsigned(dev.profile().channels.outputs);
    // Where the profile says the first stage always runs, its flag in the record is overruled
    // here.
    enabled_ = get_bit(r[0], 0) || (num() == 0 && dev.profile().first_stage_on);
    infinite_ = !get_bit(r[0], 1);
    next_ = stage_index(get_bits(r[0], 3, 3));
    // An infinite stage keeps what its controller holds, 0 included; a finite one reads 0 as 1.
    length_held_ = infinite_ && (r[1] != 0 || r[2] != 0);
    // Bytes 0 and 5 read as 0 steps of length 5 in an infinite stage, which keeps them, and as 1
    // step of length 5 in a finite one. An infinite stage with both bytes 0 holds no length and
    // takes 1 and 1.
    step_count_ = r[1] || length_held_ ? r[1] : 1u;
    step_len_ = r[2] || length_held_ ? r[2] : 1u;
    for (unsigned b = 0; b < MAX_JUMPS; ++b) {
        unsigned const c = get_bits(r[3 + b], 0, 5);
        // Zero must stay zero: adding the first output number to it would turn no jump into a
        // cause.
        jumps_[b].cause = c ? c + out_start : 0;
        jumps_[b].stage = stage_index(get_bits(r[3 + b], 5, 3));
    }
    for (unsigned m = 0; m < MAX_MAP_PARAMS; ++m)
        maps_[m].unpack(r + 7 + maps_[m].record_size() * m, dev);
}

bool operator==(stage const& a, stage const& b)
{
    // A jump without a cause has no target in the record.
    auto same_jump = [](stage::jump const& x, stage::jump const& y) {
        return x.cause == y.cause && (x.cause == 0 || x.stage == y.stage);
    };
    // The steps are compared only where both stages write them, so lengths left over in infinite
    // stages make no difference. The next stage is compared even for an infinite stage, because
    // pack writes it regardless.
    return a.enabled_ == b.enabled_ && a.infinite_ == b.infinite_ && a.next_ == b.next_
           && std::equal(a.jumps_.begin(), a.jumps_.end(), b.jumps_.begin(), same_jump) && a.maps_ == b.maps_
           && a.writes_length() == b.writes_length()
           && (!a.writes_length() || (a.step_count_ == b.step_count_ && a.step_len_ == b.step_len_));
}

namespace {
using record = unit::validator::record;

// The function of a cascade stage must stay within the scale of its loop's variable.
void check_cascade_scale(stage const& owner, unit::validator& v, points_map const& map, regulator const& reg,
                         unsigned m)
{
    device_model const& dev = model_of(v);
    channel const func(int(map.func() - 1));
    scaled_input const* f = func.scaled(dev);
    scaled_input const* pv = channel(int(reg.chan() - 1)).scaled(dev);
    // The scales can be compared only when both channels carry an analog value. Each end is
    // checked by itself: a function of 0 to 150 over a variable of 0 to 100 gives one warning, for
    // the upper end.
    if (!f || !pv)
        return;
    auto const inside = [&](real x) {
        return pv->sc().low().count() <= x.count() && x.count() <= pv->sc().high().count();
    };
    auto const text = boost::wformat(
                          L"Циклограмма: %s: Параметр %d: Шкала функции %s шире шкалы переменной контура "
                          L"регулирования %s")
                      % owner.name() % m % func.name(dev) % reg.name();
    owner.check(v, inside(f->sc().low()), text, 9 + int(m), record::warning);
    owner.check(v, inside(f->sc().high()), text, 9 + int(m), record::warning);
}

} // namespace

void stage::do_validate(validator& v) const
{
    // The stage's own flag decides whether the references to other stages and channels are checked
    // besides the limits of the record.
    validate_in(v, enabled_);
}

void stage::validate_in(validator& v, bool on) const
{
    device_model const& dev = model_of(v);
    // A stage out of use is written all the same: the steps, conditions, channels and points its
    // record cannot hold are refused.
    if (!infinite_) {
        // One byte each in the record, where 0 reads as 1.
        check(v, step_count_ >= 1 && step_count_ <= 255, L"Количество шагов должно быть в диапазоне [1 .. 255]",
              STEP_COUNT_CAUSE);
        check(v, step_len_ >= 1 && step_len_ <= 255, L"Длительность шага должна быть в диапазоне [1 .. 255]",
              STEP_LEN_CAUSE);
    } else if (writes_length()) {
        // Those an infinite stage keeps from its controller are written back, a byte each.
        check(v, step_count_ <= 255, L"Количество шагов должно быть в диапазоне [0 .. 255]", STEP_COUNT_CAUSE);
        check(v, step_len_ <= 255, L"Длительность шага должна быть в диапазоне [0 .. 255]", STEP_LEN_CAUSE);
    }
    // The results are remembered so that a jump or map already refused here is not looked up as a
    // channel further down. Field numbers follow a pattern: jump b reports its condition at b + 1
    // and its stage at b + 5, map m reports at 9 + m and its target at 14 + m.
    std::array<bool, MAX_JUMPS> jump_held{};
    for (unsigned b = 1; b <= MAX_JUMPS; ++b)
        jump_held[b - 1] = jumps_[b - 1].check_held(*this, v, dev, int(b) + 1);
    std::array<bool, MAX_MAP_PARAMS> map_held{};
    for (unsigned m = 1; m <= MAX_MAP_PARAMS; ++m) {
        points_map const& map = maps_[m - 1];
        int const c = 9 + int(m);
        map_held[m - 1] = map.check_held(*this, v, dev, c);
        // One byte each in the record, where 0 is an inactive point.
        for (unsigned k = 1; k <= points_map::MAX_POINTS; ++k) {
            auto const& p = map[k - 1];
            check(v, !p.active || (p.step >= 1 && p.step <= 255),
                  boost::wformat(L"Циклограмма: %s: Параметр %d: Точка %d: Номер шага должен быть в диапазоне "
                                 L"[1 .. 255]")
                      % name() % m % k,
                  c);
        }
    }
    // From here on the checks concern a stage that runs: whether its targets are enabled, its
    // channels usable and its points reachable.
    if (!on)
        return;
    cyclogram const& cycle = dev.cycle();
    // The bound keeps an index beyond the last stage from reaching into the cyclogram; such a
    // stage gets a made-up name and counts as disabled.
    auto stage_name = [&](unsigned i) { return i < MAX_STAGES ? cycle[i].name() : L"Стадия " + std::to_wstring(i); };
    auto stage_on = [&](unsigned i) { return i < MAX_STAGES && cycle[i].is_enabled(); };
    // An infinite stage does not end by its length, so its next stage may be disabled.
    if (!infinite_)
        check(v, stage_on(next_),
              boost::wformat(L"Переход %s: %s отключена") % L"на следующую стадию" % stage_name(next_), 1);
    for (unsigned b = 1; b <= MAX_JUMPS; ++b) {
        jump const& j = jumps_[b - 1];
        if (j.cause == 0 || !jump_held[b - 1])
            continue;
        // The stored cause is one more than the channel number. A poor channel is a warning of its
        // own, and the stage it leads to is checked apart from it.
        channel(int(j.cause - 1)).check(*this, v, int(b) + 1, L"", record::warning, 0);
        check(v, stage_on(j.stage), boost::wformat(L"Переход %s: %s отключена") % b % stage_name(j.stage), int(b) + 5);
    }
    for (unsigned m = 1; m <= MAX_MAP_PARAMS; ++m) {
        points_map const& map = maps_[m - 1];
        int const c = 9 + int(m);
        if (!map_held[m - 1] || map.chan() == 0)
            continue;
        channel const ch(int(map.chan() - 1), dev.profile().channels);
        bool passed = false;
        // A pulse-width output is refused outright. `passed` stays false for it, and the loop
        // checks that follow are skipped, as they are for a channel that fails its own check.
        if (output const* o = ch.out(dev); o && o->type() == out_type_definition::pwm)
            check(v, false, boost::wformat(L"Параметр %d: %s не может быть ШИМ") % m % o->name(), c);
        else
            passed = ch.check(*this, v, c, L"", record::warning, 0);
        if (regulator const* reg = passed ? map.reg(dev) : nullptr) {
            auto const mode = map.mode().value();
            if (reg->schema() == schema_type_definition::simple && takes_func(*reg, map.mode()))
                channel(int(map.func() - 1)).check(*this, v, c, L"", record::warning, 0);
            if (dev.profile().cascade_scale && reg->schema() == schema_type_definition::simple
                && takes_func(*reg, map.mode()))
                check_cascade_scale(*this, v, map, *reg, m);
            // The target is checked as a percentage from 0 to 100, and only in the two modes named
            // here. It is rounded as pack rounds it, so the value judged is the one written:
            // 100.0004 becomes 100 and passes.
            if (map.has_target() && (mode == reg_mode_definition::hand || mode == reg_mode_definition::automatic))
                scale(0.f, 100.f)
                    .check(*this, v, round_at(map.target(), STEP3),
                           (boost::wformat(L"Стадия %s: параметр %d: значение регулятора") % name() % m).str(), c + 5,
                           record::error);
        }
        // An infinite stage has no last step for a point to lie beyond. In a finite one of 10
        // steps, an active point at step 12 draws a warning.
        if (infinite_)
            continue;
        for (unsigned k = 1; k <= points_map::MAX_POINTS; ++k) {
            auto const& p = map[k - 1];
            check(v, !(p.active && p.step > step_count_),
                  boost::wformat(L"Циклограмма: %s: Параметр %d: Точка %d: Номер шага превышает максимальное "
                                 L"количество шагов стадии")
                      % name() % m % k,
                  c, record::warning);
        }
    }
}

// The cyclogram
// ---------------------------------------------------------------------------------------------

cyclogram::cyclogram(profile const& prof) : prof_(&prof)
{
    init();
}

cyclogram::cyclogram(cyclogram const& o)
    : unit(o), prof_(o.prof_), enabled_(o.enabled_), pause_(o.pause_), arch_(o.arch_), stages_(o.stages_)
{
    init();
}

cyclogram& cyclogram::operator=(cyclogram const& o)
{
    // The profile is not assigned: this cyclogram keeps the one it was built with, and init
    // returns the copied stages to that profile's map layout.
    enabled_ = o.enabled_;
    pause_ = o.pause_;
    arch_ = o.arch_;
    stages_ = o.stages_;
    init();
    return *this;
}

void cyclogram::init()
{
    // Numbers give the stages their names and tell unpack which one is the first, and the layout
    // fixes the size of their maps, so both must be set before a stage is read or written.
    for (unsigned i = 0; i < MAX_STAGES; ++i) {
        stages_[i].set_num(i);
        stages_[i].set_plain(prof_->plain_stages);
    }
    stages_[0].set_enabled(true);
    stages_[0].set_infinite(true);
}

namespace {

// What the waiting stage's flags hold when they differ from enabled and infinite.
wchar_t const* waiting_held(bool enabled, bool infinite)
{
    // Null means that nothing differs, and callers take it as no message to give.
    if (!enabled)
        return infinite ? L"выключена" : L"выключена и конечна";
    return infinite ? nullptr : L"конечна";
}

// The inactive points of the maps that drive a channel have the same types.
bool same_point_types(stage const& a, stage const& b)
{
    for (unsigned m = 0; m < stage::MAX_MAP_PARAMS; ++m) {
        points_map const &x = a.maps()[m], &y = b.maps()[m];
        // Only the channel of `a` is looked at. If `b` has another channel, the comparison of the
        // stages that follows in operator== finds it.
        if (x.chan() == 0)
            continue;
        for (unsigned k = 0; k < points_map::MAX_POINTS; ++k)
            if (!(x[k].type == y[k].type))
                return false;
    }
    return true;
}

} // namespace

bool operator==(cyclogram const& a, cyclogram const& b)
{
    if (a.enabled_ != b.enabled_ || a.pause_ != b.pause_ || a.arch_ != b.arch_)
        return false;
    // With this profile flag the type bits of inactive points matter as well, so they are compared
    // in addition to the stages, not in place of them.
    if (a.prof_->point_type_always
        && !std::equal(a.stages_.begin(), a.stages_.end(), b.stages_.begin(), same_point_types))
        return false;
    for (unsigned i = 0; i < cyclogram::MAX_STAGES; ++i)
        if (!a.same_stage(i, b.stages_[i]))
            return false;
    return true;
}

bool cyclogram::same_stage(unsigned i, stage const& other) const
{
    return same_stage(i, stages_[i], other);
}

bool cyclogram::same_stage(unsigned i, stage const& mine, stage const& other) const
{
    if (i != 0 || !prof_->first_stage_on)
        return mine == other;
    // Stage 0 runs on either side whatever its flag.
    stage first = other;
    // The copy takes over this side's flag, so a stage 0 enabled here and disabled there is equal
    // when the rest agrees. The other stages still compare with their flags.
    first.set_enabled(mine.is_enabled());
    return mine == first;
}

void cyclogram::do_write(protocol& p) const
{
    device_model const& dev = model_of(p);
    std::vector<unsigned char> flags(1);
    // The byte is read before it is changed, because its other bits are not the cyclogram's to
    // set. Bit 1 too is left as found unless the profile has plain stages. A byte of 0x80 with the
    // cyclogram on and the archive off goes back as 0x81.
    p.read_mem(general::cycle_flags_addr(*prof_), flags);
    put_bit(flags[0], 0, enabled_);
    if (prof_->plain_stages)
        put_bit(flags[0], 1, pause_);
    put_bit(flags[0], 2, arch_);
    p.write_mem(general::cycle_flags_addr(*prof_), flags);
    // The address and the record size depend on the software version in the configuration's
    // modification. The stages are packed at steps of that record size and go out in one write
    // after the flags.
    block const b = prof_->stages.of(dev.mod().ver());
    std::vector<unsigned char> buf(b.size(), 0);
    for (unsigned i = 0; i < MAX_STAGES; ++i)
        stages_[i].pack(buf.data() + i * b.record, b.record, dev);
    p.write_mem(b.addr, buf);
}

void cyclogram::do_read(protocol& p)
{
    device_model const& dev = model_of(p);
    std::vector<unsigned char> flags(1);
    p.read_mem(general::cycle_flags_addr(*prof_), flags);
    enabled_ = get_bit(flags[0], 0);
    // Without plain stages the bit is not the pause and is taken as false.
    pause_ = prof_->plain_stages && get_bit(flags[0], 1);
    arch_ = get_bit(flags[0], 2);
    block const b = prof_->stages.of(dev.mod().ver());
    std::vector<unsigned char> buf(b.size(), 0);
    p.read_mem(b.addr, buf);
    for (unsigned i = 0; i < MAX_STAGES; ++i) {
        unsigned char const* r = buf.data() + i * b.record;
        // The raw record is tested after unpacking, not the stage, because unpack may itself have
        // switched the first stage on. With bit 0 clear and bit 1 set the note says both disabled
        // and finite; in this branch waiting_held has something to name.
        unpack_item(stages_[i], [&] { stages_[i].unpack(r, b.record, dev); });
        // The first stage is the waiting one, enabled and infinite whatever a controller holds.
        if (i == 0 && (!get_bit(r[0], 0) || get_bit(r[0], 1))) {
            wchar_t const* const held = waiting_held(get_bit(r[0], 0), !get_bit(r[0], 1));
            p.add_read_note((boost::wformat(L"%s в контроллере %s, а первая стадия всегда включена и бесконечна: "
                                            L"она записывается такой")
                             % stages_[i].name() % held)
                                .str());
            stages_[i].set_enabled(true);
            stages_[i].set_infinite(true);
        }
    }
}

void cyclogram::do_verify(protocol& p) const
{
    // The controller is read into a cyclogram of its own, so this one is not changed. The flags
    // are compared first, and the first stage that differs ends the check with its name.
    cyclogram ctrl(*prof_);
    ctrl.read(p);
    if (enabled_ != ctrl.enabled_ || pause_ != ctrl.pause_ || arch_ != ctrl.arch_)
        throw verify_error(*this, L"Настройки не совпадают");
    device_model const& dev = model_of(p);
    block const b = prof_->stages.of(dev.mod().ver());
    std::vector<unsigned char> one(b.record, 0);
    for (unsigned i = 0; i < MAX_STAGES; ++i) {
        // Compared as the record holds it and a read takes it: a map keeps either its function or its
        // target, the waiting stage is enabled and infinite.
        stage held = stages_[i];
        // Packing and unpacking strips what the record cannot carry. A target of 33.3337 % on a
        // scale of 0 to 100 is written as 33.334, and without this round trip it would be reported
        // as a mismatch after a good write.
        stages_[i].pack(one.data(), b.record, dev);
        held.unpack(one.data(), b.record, dev);
        if (i == 0) {
            held.set_enabled(true);
            held.set_infinite(true);
        }
        if (!same_stage(i, held, ctrl.stages_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % stages_[i].name()).str());
    }
}

void cyclogram::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    // The pause is saved, loaded, read and written under the same condition, so a profile without
    // plain stages has no such key in its file.
    if (prof_->plain_stages)
        node.put(L"pause", pause_);
    node.put(L"arch", arch_);
    for (stage const& s : stages_)
        s.save(node.put_child(L"stage"));
}

void cyclogram::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    if (prof_->plain_stages)
        node.get(L"pause", pause_);
    node.get(L"arch", arch_);
    load_list(node, L"stage", stages_, MAX_STAGES, *this);
    // The waiting stage runs enabled and infinite whatever a file holds, as a read takes it; its
    // jumps and maps stay, and validation tells what the file held.
    stage& waiting = stages_[0];
    // What the file held must be noted before the flags are forced, or validation would have
    // nothing left to tell.
    waiting.set_held_in_file(waiting_held(waiting.is_enabled(), waiting.is_infinite()));
    waiting.set_enabled(true);
    waiting.set_infinite(true);
}

void cyclogram::do_validate(validator& v) const
{
    // A read takes the waiting stage enabled and infinite whatever the record holds.
    stage const& waiting = stages_[0];
    // This catches a waiting stage changed in memory after a load or read has set its flags. What
    // the file held is told separately and only as a warning, since the flags have been put right
    // already.
    v.check(waiting.is_enabled() && waiting.is_infinite(),
            boost::wformat(L"%s всегда включена и бесконечна") % waiting.name(), &waiting, 0);
    if (wchar_t const* const held = waiting.held_in_file())
        v.check(false,
                boost::wformat(L"%s в файле %s, а первая стадия всегда включена и бесконечна: она записывается такой")
                    % waiting.name() % held,
                &waiting, 0, validator::record::warning);
    // Out of use, the stages are written all the same.
    for (stage const& s : stages_)
        if (enabled_)
            s.validate(v);
        else
            s.validate_held(v);
}

} // namespace kit::family42
