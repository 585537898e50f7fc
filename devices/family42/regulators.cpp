/*
 * Gives control loops their document form, their byte record and their comparison, and moves the
 * whole list to and from the controller. The table in field_list() drives documents, field views
 * and part of the record; pack() and unpack() place the remaining bytes by hand and must mirror
 * each other. The list chooses a layout by firmware version, handles the loops in two memory
 * blocks, and verifies by reading into a copy and comparing with operator==. The conditions in the
 * table repeat those of operator==, so a change to one calls for the same change in the other.
 * Loops reach their partners through pair_num(), so the list numbers them on construction.
 */
#include "family42/regulators.hpp"

#include "common/message_text.hpp"
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kit::family42 {

auto schema_type_definition::all() -> std::pair<entry const*, entry const*>
{
    // Static because the caller receives pointers into the table, which must outlive the call.
    static entry const rows[] = {{simple, {L"simple", L"Простой"}},
                                 {cascad, {L"cascad", L"Каскадный"}},
                                 {track, {L"track", L"Следящий"}},
                                 {ratio, {L"ratio", L"Соотношения"}}};
    return table_range(rows);
}

auto regulator_task_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {{manual, {L"manual", L"Ручное"}},
                                 {function, {L"function", L"Функция"}},
                                 {cycle, {L"cycle", L"Циклограмма"}},
                                 {indirect, {L"indirect", L"Косвенное"}}};
    return table_range(rows);
}

// Whether this loop itself is enabled plays no part: the partner's settings alone make it the
// outer half. The test of num() comes before the partner is looked up, so a loop whose number lies
// outside the list answers false.
bool regulator::is_ext_loop(device_model const& dev) const
{
    if (can_casc() || num() >= dev.regs().size())
        return false;
    regulator const& pair = dev.regs()[pair_num()];
    return pair.is_enabled() && pair.schema() == schema_type_definition::cascad;
}

// Tells whether an enabled loop draws on its partner's settings, through a cascade, a ratio or an
// indirect set point. do_verify uses it to decide that a disabled partner still has to match.
bool regulator::uses_pair() const
{
    auto const s = schema_.value();
    return enabled_ && can_casc()
           && (s == schema_type_definition::cascad || s == schema_type_definition::ratio
               || task_.value() == regulator_task_definition::indirect);
}

// The scale comes from the loop's own variable in automatic mode and from the partner's in
// casc_prog. In other modes ref stays 0, which stands for no channel, and 0 to 100 is the answer
// whenever no scaled input is found.
scale regulator::chan_scale(reg_mode mode, device_model const& dev) const
{
    unsigned ref = 0;
    if (mode == reg_mode_definition::automatic)
        ref = chan_;
    else if (mode == reg_mode_definition::casc_prog)
        ref = dev.regs()[pair_num()].chan();
    if (scaled_input const* s = channel(int(ref - 1)).scaled(dev))
        return s->sc();
    return scale(0.f, 100.f);
}

// An enabled loop counts as a loop in its own right unless it is the second half of a pair whose
// schema is a cascade.
bool is_reg_enabled(device_model const& dev, unsigned i)
{
    regulator const& r = dev.regs()[i];
    if (!r.is_enabled())
        return false;
    return r.can_casc() || !(dev.regs()[r.pair_num()].schema() == schema_type_definition::cascad);
}

// Documents
// ---------------------------------------------------------------------------------------------

namespace {

// The travel time: a number, or "value" times "scale" as documents of the pulse panel keep it.
void load_travel(s11n::storage const& node, wchar_t const* key, unsigned& v)
{
    // A document without the key leaves the current value as it is.
    auto it = node.find(key);
    if (it == node.end())
        return;
    // Both children must be there for the product form; otherwise the node is read as a plain
    // number further down.
    if (it->find(L"value") != it->end() && it->find(L"scale") != it->end()) {
        double value = 0, scale = 0;
        it->get(L"value", value);
        // For instance, a value of 12 with a scale of 5 gives 60.
        it->get(L"scale", scale);
        // A time past the field's word is refused as the value itself would be.
        const double time = std::round(value * scale);
        // The condition is written as a negated "in range" so that NaN, for which both comparisons
        // are false, is refused too. It has to stand before the cast, since converting a double
        // outside the range of unsigned is undefined.
        if (!(time >= 0 && time <= double(std::numeric_limits<unsigned>::max())))
            throw s11n::storage::cast_error(*it, common::message_text(common::msg::unsigned_value));
        v = unsigned(time);
        return;
    }
    node.get(key, v);
}

// The record's form: the older layout, and a trend period in a whole byte.
struct record_form {
    bool older;
    bool whole_period;
};

} // namespace

// The return type is deduced, so this definition must stay above the functions that call it. The
// table is a static built on the first call and shared by all loops, so its entries hold member
// pointers and functions of the loop passed in, not state of one loop.
auto const& regulator::field_list()
{
    using namespace fields;
    using R = regulator;
    using schema = schema_type_definition;
    using task = regulator_task_definition;
    // The gates follow the loop's equality: a tracking loop compares its channel and output only.
    auto const setup = [](R const& r) { return r.schema_ != schema::track; };
    auto const pulse = [](R const& r) { return r.schema_ != schema::track && r.pwm_; };
    auto const current = [](R const& r) { return r.schema_ != schema::track && !r.pwm_; };
    // A tracking loop keeps its current output in use whatever its pwm_ flag says, which is why
    // this is not simply the opposite of `pulse`.
    auto const output = [](R const& r) { return r.schema_ == schema::track || !r.pwm_; };
    // The special algorithm counts for loops that can cascade, and for the others just where the
    // profile grants it to every loop. operator== applies the same test.
    auto const with_alg = [](R const& r) {
        return r.schema_ != schema::track && !r.pwm_ && (r.can_casc() || r.alg_every_loop_);
    };
    // The output limits drop out in one case: a pulse loop with a differential valve whose valve
    // control is off.
    auto const limits = [](R const& r) {
        return r.schema_ != schema::track
               && !(r.pwm_ && r.valve_ == regulator_valve_definition::diff
                    && r.val_control_ == valve_control_definition::off);
    };
    // A ratio loop is left out because its task does not steer it; the later record layout even
    // writes it as manual.
    auto const own_task = [](R const& r) { return r.schema_ != schema::track && r.schema_ != schema::ratio; };
    // The ban on automatic mode has a meaning when the set point comes from elsewhere: a cascade,
    // a ratio, a function or an indirect set point. This must name the same cases as free_auto in
    // operator==.
    auto const free_auto = [](R const& r) {
        auto const t = r.task_.value();
        return r.schema_ != schema::track
               && ((r.can_casc() && r.schema_ == schema::cascad) || r.schema_ == schema::ratio || t == task::function
                   || t == task::indirect);
    };
    auto const task_limits = [](R const& r) { return r.schema_ != schema::track && r.restrict_task_; };
    auto const ratio = [](R const& r) { return r.schema_ == schema::ratio; };
    // The page sets the set-point channel for a function and for an indirect set point.
    auto const by_function = [](R const& r) {
        auto const t = r.task_.value();
        return r.schema_ != schema::track && r.schema_ != schema::ratio && (t == task::function || t == task::indirect);
    };
    // The read tells the numbers of these places only.
    auto const at = [](read_place p) { return untaken(bits{p.at, p.first, p.width}); };
    // The filter time in tenths of a second, at most 255 of them.
    auto const tenths_at = untaken(as(
        bits{8, 0, 8}, [](unsigned t) { return std::min(t * 10, 255u); }, [](unsigned raw) { return raw / 10u; }));
    // A place the record's form decides: where(form) gives it, or none.
    auto const in_form = [](auto where) {
        // An empty place means that this form of the record has no room for the field, so there is
        // nothing to read for it.
        return packed_in<record_form>([where](R const&, record_form const& f) {
            std::optional<read_place> const p = where(f);
            return p ? std::optional(untaken(bits{p->at, p->first, p->width})) : std::nullopt;
        });
    };
    // For fields that share byte 19 with the trend period. Where the period fills the whole byte,
    // they have no place of their own.
    auto const split = [](read_place p) {
        return [p](record_form const& f) { return f.whole_period ? std::nullopt : std::optional(p); };
    };
    // The period has a place in both forms: three bits of byte 19, or all of it.
    auto const period_at = [](record_form const& f) {
        return std::optional(f.whole_period ? read_place{19, 0, 8} : read_place{19, 0, 3});
    };
    // Byte 70 is the last one of the longer layout; the older one ends before it.
    auto const newer = [](record_form const& f) {
        return f.older ? std::nullopt : std::optional(read_place{70, 5, 2});
    };
    static auto const list = make(
        field(L"enabled", &R::enabled_).named(L"Активен"),
        field(L"schema", &R::schema_).at(at({0, 0, 2})).named(L"Схема регулирования"),
        field(L"restore_auto", &R::restore_auto_).named(L"Восстанавливать автоматический режим").when(setup),
        field(L"Umin", &R::Umin_).real().named(L"Umin").held_everywhere().when(limits),
        field(L"Umax", &R::Umax_).real().named(L"Umax").held_everywhere().when(limits),
        field(L"chan", &R::chan_).named(L"Переменная"),
        field(L"valve", &R::valve_).at(at({0, 5, 2})).named(L"Клапан").when(setup),
        field(L"task", &R::task_).at(in_form(split({19, 6, 2}))).named(L"Задание").when(own_task),
        field(L"task_chan", &R::task_chan_).named(L"Канал задания").when(by_function),
        field(L"trend_period", &R::trend_period_).at(in_form(period_at)).named(L"Дискретность тренда").when(setup),
        field(L"Tf", &R::Tf_).at(tenths_at).named(L"Время фильтрации").when(setup),
        field(L"cgroup_num", &R::cgroup_num_).named(L"Активная группа коэффициентов").when(setup),
        by_hand(
            [](R const& r, s11n::storage& node) {
                // Groups are written as repeated "cgroup" children in array order, so their
                // position alone says which group they are.
                for (coeff_group const& g : r.cgroups_)
                    g.save(node.put_child(L"cgroup"));
            },
            [](R& r, s11n::storage const& node) {
                // Loading is limited to MAX_CGROUPS entries. The lambda builds the heading for
                // messages on demand, so a load without trouble does not pay for the string.
                load_list(node, L"cgroup", r.cgroups_, MAX_CGROUPS,
                          [&] { return r.name() + L", группы коэффициентов"; });
            }),
        field(L"pwm", &R::pwm_).named(L"Тип выхода").when(setup),
        child(L"curr_params", true, field(L"type", &R::type_).named(L"Вид регулятора").when(current),
              field(L"aout", &R::aout_).named(L"Выход").when(output), field(L"Km", &R::Km_).named(L"Km").when(current),
              field(L"Kn", &R::Kn_).named(L"Kn").when(current),
              field(L"alg", &R::alg_).named(L"Специальный алгоритм").when(with_alg),
              object(L"alg_coeff", &R::alg_coeff_).when(with_alg)),
        child(L"pwm_params", true, field(L"out1", &R::out1_).named(L"Выход+").when(pulse),
              field(L"out2", &R::out2_).named(L"Выход-").when(pulse),
              field(L"lim1", &R::lim1_).named(L"Верхний концевик").when(pulse),
              field(L"lim2", &R::lim2_).named(L"Нижний концевик").when(pulse),
              field(L"Fon", &R::Fon_).real().named(L"Fвкл").held_everywhere().when(pulse),
              field(L"PVmin", &R::PVmin_).named(L"ПВmin").when(pulse),
              field(L"PVmax", &R::PVmax_).named(L"ПВmax").when(pulse),
              field(L"pos_chan", &R::pos_chan_).named(L"Положение клапана").when(pulse),
              field(L"stop_chan", &R::stop_chan_).named(L"Стоп").when(pulse),
              field(L"stopt", &R::stopt_).real().named(L"Время стопа").held_everywhere().when(pulse),
              field(L"Tx", &R::Tx_)
                  .stored([](s11n::storage& node, wchar_t const* key, unsigned v) { node.put(key, v); }, load_travel)
                  .named(L"Время хода клапана")
                  .when(pulse),
              field(L"valve_control", &R::val_control_).at(in_form(newer)).named(L"Управление клапаном").when(pulse)),
        field(L"restrict_auto", &R::restrict_auto_).named(L"Запретить режим автомат").when(free_auto),
        field(L"restrict_task", &R::restrict_task_).named(L"Ограничить значение задания").when(setup),
        field(L"min_task", &R::min_task_).real().named(L"Минимальное задание").held_everywhere().when(task_limits),
        field(L"max_task", &R::max_task_).real().named(L"Максимальное задание").held_everywhere().when(task_limits),
        field(L"ratio_chan", &R::ratio_chan_).named(L"Переменная 2").when(ratio),
        field(L"ratio_rever", &R::ratio_reversed_).named(L"Формула").when(ratio),
        field(L"ratio_hand_prec", &R::hand_prec_)
            .at(in_form(split({19, 3, 3})))
            .named(L"Точность ручного задания")
            .when(setup),
        field(L"save_task", &R::save_task_).named(L"Сохранять задание в режиме автомат").when(setup));
    return list;
}

// Adds to the table's views the coefficients that the table handles by hand and so cannot list
// itself. The keys count groups from 1, as in "cgroup/1/Kp" for index 0.
std::vector<fields::entry_view<regulator>> regulator::field_views()
{
    auto out = fields::views<regulator>(field_list());
    // The coefficient groups, kept by hand: each group's coefficients, where the loop has a setup.
    using G = coeff_group;
    std::pair<wchar_t const*, real G::*> const coeffs[] = {
        {L"Ko", &G::Ko}, {L"Kp", &G::Kp}, {L"Ti", &G::Ti}, {L"Td", &G::Td}};
    for (unsigned k = 0; k < MAX_CGROUPS; ++k)
        for (auto const& [key, m] : coeffs) {
            fields::entry_view<regulator> v;
            v.key = L"cgroup/" + std::to_wstring(k + 1) + L"/" + key;
            v.kind = fields::entry_kind::real;
            v.counts = [](regulator const& r) { return r.schema_ != schema_type_definition::track; };
            // The group index and the member pointer are captured by value, because the views
            // outlive both the loop and the local array. The form `m = m` is needed since a
            // structured binding cannot portably be captured by its name.
            v.number = [k, m = m](regulator const& r) { return double(float(r.cgroups_[k].*m)); };
            v.set_number = [k, m = m](regulator& r, double x) { r.cgroups_[k].*m = float(x); };
            out.push_back(std::move(v));
        }
    return out;
}

bool regulator::check_reals_finite(validator& v) const
{
    bool const finite = fields::check_reals(field_list(), *this, *this, v, 0);
    // The groups' check stands first so that it runs even when the table's check has already
    // failed, and the user sees both sets of messages.
    return check_groups_finite(v) && finite;
}

void regulator::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

// The table first reads the travel time as a value times its scale. On a device that counts travel
// in steps this is then replaced by the number of steps; a document with a plain number keeps what
// the table read.
void regulator::do_load(s11n::storage const& node)
{
    // Saved before the table overwrites the field, to be put back when the document's scale turns
    // out to be 0.
    unsigned const before = Tx_;
    field_list().load(*this, node);
    if (!travel_in_steps_)
        return;
    auto const params = node.find(L"pwm_params");
    if (params == node.end())
        return;
    auto const tx = params->find(L"Tx");
    if (tx == params->end() || tx->find(L"value") == tx->end() || tx->find(L"scale") == tx->end())
        return;
    // Steps of the scale; a scale of 0 counts nothing and keeps the travel time.
    float scale = 0;
    tx->get(L"scale", scale);
    if (real(scale) == real(0.f)) {
        Tx_ = before;
        return;
    }
    basic_delay<delay_traits> d;
    d.load(*tx);
    Tx_ = d.count();
}

// Record
// ---------------------------------------------------------------------------------------------

namespace {

// The older block ends with the active group in byte 61, hence 62. The newer one adds two reals at
// 62 and 66 and the bits of byte 70, hence 71. The special algorithm follows either block in loops
// that have it.
constexpr unsigned OUTER_OLD = 62, OUTER_NEW = 71, ALG_SIZE = 21;

} // namespace

// A pulse output kept relative to the first output; a channel before it or past the byte is
// written as none rather than wrapped onto another channel.
byte_t regulator::rel(unsigned v)
{
    // With v at OUT_PWM_START + 3 the byte is 3; at OUT_PWM_START + 256 it is 0. OUT_PWM_START
    // itself gives 0 as well, since 0 already stands for no output. The first comparison also
    // keeps the unsigned subtraction from wrapping.
    return v > OUT_PWM_START && v - OUT_PWM_START <= 255 ? byte_t(v - OUT_PWM_START) : 0;
}
unsigned regulator::unrel(byte_t b)
{
    // The zero test keeps "none" apart: without it an empty byte would come back as OUT_PWM_START.
    return b ? b + OUT_PWM_START : 0;
}

// Gives the stop time as the record can hold it: rounded to tenths and kept between 0 and 25.5. A
// time of 30 becomes 300 tenths, is cut to 255 and returns as 25.5.
real regulator::held_stopt(real t)
{
    return real(float(std::clamp(std::lround(double(t.rounded()) * 10), 0L, 255L) / 10.0));
}

// A copy whose pulse outputs and stop time have made the trip through the record. do_verify
// compares it with what was read where the loop is disabled.
regulator regulator::held() const
{
    regulator r = *this;
    r.out1_ = unrel(rel(out1_));
    r.out2_ = unrel(rel(out2_));
    r.stop_chan_ = unrel(rel(stop_chan_));
    r.stopt_ = held_stopt(stopt_);
    return r;
}

// In the newer layout a loop below `mains` takes 71 + 21 = 92 bytes and the others 71; in the
// older layout these are 83 and 62.
unsigned regulator::record_size(unsigned number, bool older, unsigned mains)
{
    return (older ? OUTER_OLD : OUTER_NEW) + (number < mains ? ALG_SIZE : 0);
}

// The caller provides at least record_size(older) bytes at r. The record is cleared first, so bits
// that no step sets are 0 and not leftovers; then the table writes its places, and the rest is
// laid down by hand.
void regulator::pack(byte_t* r, bool older, bool whole_period) const
{
    std::fill_n(r, record_size(older), byte_t(0));
    field_list().pack(*this, r);
    // Must come before the task is written below: in the form with a whole-byte period, bit 7 of
    // this byte is then replaced by the task bit.
    pack_flags(r[0]);
    r[1] = byte_t(chan_);
    r[2] = pwm_ ? rel(out1_) : byte_t(aout_);
    // One byte serves both kinds of output, so the output of the kind not in use does not reach
    // the controller.
    r[3] = rel(out2_);
    r[4] = rel(stop_chan_);
    r[5] = byte_t(lim1_);
    r[6] = byte_t(lim2_);
    r[7] = byte_t(pos_chan_);
    pack_real(r + 9, Umin_);
    pack_real(r + 13, Umax_);
    // Stored in two's complement, so -5 goes out as 251; unpack() casts back through signed char
    // to regain the sign.
    r[17] = byte_t(static_cast<signed char>(Km_));
    r[18] = byte_t(static_cast<signed char>(Kn_));
    // The later layout's ratio loop holds its ratio channel in the task's place and reads as manual.
    regulator_task const task =
        !older && schema_ == schema_type_definition::ratio ? regulator_task(regulator_task_definition::manual) : task_;
    if (whole_period) {
        // One bit is all this form has for the task: function, cycle and indirect all go out as 1.
        put_bit(r[0], 7, !(task == regulator_task_definition::manual));
        r[19] = byte_t(checked(trend_period_));
    } else {
        // Byte 19 is shared: the period in bits 0 to 2, the precision of the manual set point in
        // bits 3 to 5, the task in bits 6 and 7.
        put_bits(r[19], 0, 3, checked(trend_period_));
        put_bits(r[19], 3, 3, checked(hand_prec_));
        put_bits(r[19], 6, 2, checked(task));
    }
    r[20] = byte_t(!older && schema_ == schema_type_definition::ratio ? ratio_chan_ : task_chan_);
    for (unsigned g = 0; g < MAX_CGROUPS; ++g) {
        // Values are grouped by coefficient, not by group: Kp of the first group lies at 21 and of
        // the second at 25, then Ti starts at 29.
        pack_real(r + 21 + 4 * g, cgroups_[g].Kp);
        pack_real(r + 29 + 4 * g, cgroups_[g].Ti);
        pack_real(r + 37 + 4 * g, cgroups_[g].Td);
        pack_real(r + 45 + 4 * g, cgroups_[g].Ko);
    }
    // Rounded again after scaling because a tenth has no exact float form, and plain truncation
    // could lose one.
    r[53] = byte_t(std::lround(double(held_stopt(stopt_).rounded()) * 10));
    // Kept less one so that 256 fits the byte. The clamp makes 0 go out as 1, where the
    // subtraction would otherwise wrap.
    r[54] = byte_t(std::clamp(Tx_, 1u, 256u) - 1);
    r[55] = byte_t(PVmin_);
    r[56] = byte_t(PVmax_);
    pack_real(r + 57, Fon_);
    r[61] = byte_t(cgroup_num_);
    if (!older) {
        pack_real(r + 62, min_task_);
        pack_real(r + 66, max_task_);
        put_bit(r[70], 0, restrict_auto_);
        put_bit(r[70], 1, restrict_task_);
        put_bit(r[70], 3, ratio_reversed_ == ratio_rever_definition::denom);
        put_bit(r[70], 4, save_task_);
        put_bits(r[70], 5, 2, checked(val_control_));
    }
    // The algorithm block lies directly behind the main block, so its offset moves with the
    // layout. A loop that cannot cascade has no bytes reserved for it.
    if (can_casc())
        pack_alg(r + (older ? OUTER_OLD : OUTER_NEW));
}

// Reads over the loop's present state: whatever this layout has no place for keeps its earlier
// value. do_verify depends on that when it reads into a copy of the configuration.
void regulator::unpack(byte_t const* r, bool older, bool whole_period)
{
    field_list().unpack(*this, r);
    // Taken before unpack_flags, which may set the flag from a bit that means the task in the
    // older form.
    bool const restore = restore_auto_;
    unpack_flags(r[0]);
    chan_ = r[1];
    // The output byte goes back to the output packed into it; the other keeps its value.
    if (pwm_)
        out1_ = unrel(r[2]);
    else
        aout_ = r[2];
    out2_ = unrel(r[3]);
    stop_chan_ = unrel(r[4]);
    lim1_ = r[5];
    lim2_ = r[6];
    pos_chan_ = r[7];
    Umin_ = unpack_float(r + 9);
    Umax_ = unpack_float(r + 13);
    Km_ = static_cast<signed char>(r[17]);
    Kn_ = static_cast<signed char>(r[18]);
    if (whole_period) {
        restore_auto_ = restore; // bit 7 is the task here, not the restore flag
        // The bit tells manual from the rest and nothing more, so any other task comes back as
        // function.
        task_ = get_bit(r[0], 7) ? regulator_task_definition::function : regulator_task_definition::manual;
        trend_period_ = enum_of<trend_period_definition>(r[19]);
    } else {
        trend_period_ = enum_of<trend_period_definition>(get_bits(r[19], 0, 3));
        hand_prec_ = enum_of<regulator_value_definition>(get_bits(r[19], 3, 3));
        task_ = enum_of<regulator_task_definition>(get_bits(r[19], 6, 2));
    }
    task_chan_ = r[20];
    for (unsigned g = 0; g < MAX_CGROUPS; ++g) {
        cgroups_[g].Kp = unpack_float(r + 21 + 4 * g);
        cgroups_[g].Ti = unpack_float(r + 29 + 4 * g);
        cgroups_[g].Td = unpack_float(r + 37 + 4 * g);
        cgroups_[g].Ko = unpack_float(r + 45 + 4 * g);
    }
    stopt_ = float(r[53] / 10.0);
    // Undoes the shift made in pack(): 0 reads as 1 and 255 as 256. The 1u keeps the sum unsigned.
    Tx_ = r[54] + 1u;
    PVmin_ = r[55];
    PVmax_ = r[56];
    Fon_ = unpack_float(r + 57);
    cgroup_num_ = r[61];
    // An older record ends before these bytes, and what follows it may belong to the algorithm
    // block or to the next loop, so they must not be read in that case.
    if (!older) {
        min_task_ = unpack_float(r + 62);
        max_task_ = unpack_float(r + 66);
        restrict_auto_ = get_bit(r[70], 0);
        restrict_task_ = get_bit(r[70], 1);
        ratio_reversed_ = get_bit(r[70], 3) ? ratio_rever_definition::denom : ratio_rever_definition::numer;
        save_task_ = get_bit(r[70], 4);
        val_control_ = enum_of<valve_control_definition>(get_bits(r[70], 5, 2));
        // Byte 20 has already been read as the set-point channel; for a ratio loop it is the ratio
        // channel, so it is copied over. This needs both the schema and task_chan_ to be in place,
        // which fixes its position after them.
        if (schema_ == schema_type_definition::ratio) {
            ratio_chan_ = task_chan_;
            task_ = regulator_task_definition::manual;
        }
    }
    if (can_casc())
        unpack_alg(r + (older ? OUTER_OLD : OUTER_NEW));
    // The places compared lie before the cascade's block.
    fields::name_unkept_in(*this, field_list(), *this, record_form{older, whole_period}, r, older ? 62 : 71,
                           [&](byte_t* b) { pack(b, older, whole_period); });
}

// Compares the settings that take effect, not every member: fields without influence under the
// present schema, task or output kind may differ. The enabled flag and the schema go first,
// because the remaining conditions read them from `a` alone.
bool operator==(regulator const& a, regulator const& b)
{
    using schema = schema_type_definition;
    using task = regulator_task_definition;
    if (a.enabled_ != b.enabled_ || a.schema_ != b.schema_)
        return false;
    // A tracking loop uses its variable and current output and nothing else, so leftovers of other
    // schemas do not matter.
    if (a.schema_ == schema::track)
        return a.chan_ == b.chan_ && a.aout_ == b.aout_;
    // Taking the task from `a` is enough. For a ratio loop, where the tasks may differ, free_auto
    // is true and the set-point channel is skipped regardless of the task; for the others the
    // tasks are required to be equal.
    auto const t = a.task_.value();
    bool const free_auto = (a.can_casc() && a.schema_ == schema::cascad) || a.schema_ == schema::ratio
                           || t == task::function || t == task::indirect;
    bool const ratio = a.schema_ == schema::ratio;
    bool const same_setup = a.pwm_ == b.pwm_ && a.chan_ == b.chan_ && a.restore_auto_ == b.restore_auto_
                            && (ratio || a.task_ == b.task_) && a.valve_ == b.valve_ && a.hand_prec_ == b.hand_prec_
                            && (!free_auto || a.restrict_auto_ == b.restrict_auto_)
                            && a.restrict_task_ == b.restrict_task_
                            && (!a.restrict_task_ || (a.min_task_ == b.min_task_ && a.max_task_ == b.max_task_))
                            && (!ratio || (a.ratio_chan_ == b.ratio_chan_ && a.ratio_reversed_ == b.ratio_reversed_))
                            && a.save_task_ == b.save_task_
                            && (ratio || (t != task::function && t != task::indirect) || a.task_chan_ == b.task_chan_)
                            && a.trend_period_ == b.trend_period_ && a.Tf_ == b.Tf_ && a.cgroup_num() == b.cgroup_num()
                            && a.cgroups_ == b.cgroups_;
    if (!same_setup)
        return false;
    if (!a.same_output_limits(b))
        return false;
    // A pulse loop is settled here, so differences in its unused special algorithm are not
    // counted.
    if (a.pwm_)
        return a.same_pulse_output(b) && a.Tx_ == b.Tx_;
    bool const with_alg = a.can_casc() || a.alg_every_loop_;
    return a.same_current_output(b) && (!with_alg || (a.alg_ == b.alg_ && a.alg_coeff_ == b.alg_coeff_));
}

// The list
// ---------------------------------------------------------------------------------------------

regulator_list::regulator_list(profile const& prof) : prof_(&prof)
{
    // Runs before the defaults so that the loops already have their numbers and profile flags.
    init();
    for (regulator& r : items_) {
        // What an unset switch, position or current output looks like depends on the device, so
        // the profile supplies these starting values.
        r.set_lim1(prof.loop_no_chan);
        r.set_lim2(prof.loop_no_chan);
        r.set_pos_chan(prof.loop_no_chan);
        r.set_aout(prof.loop_aout);
    }
}

// Tells each loop its place in the list and the traits of the device. The place decides which loop
// is its partner and whether it can lead a cascade, so loops are not usable before this.
void regulator_list::init()
{
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        items_[i].set_num(i);
        items_[i].set_mains(mains());
        items_[i].set_travel_in_steps(prof_->travel_in_steps);
        items_[i].set_alg_every_loop(prof_->alg_every_loop);
    }
}

// With both kinds of output present the loops keep their choice. Otherwise the kind is forced:
// current where there are current outputs, pulse where there are none, even if the device has no
// pulse outputs either.
void regulator_list::init_type(device_model const& dev)
{
    bool const curr = output_modules::has_curr_out(dev);
    if (curr && output_modules::has_pwm_out(dev))
        return;
    for (regulator& r : items_)
        r.set_pwm(!curr);
}

namespace {

// The blocks of loops 1-2 and of loops 3-4 in the layout of the device's firmware.
struct layout {
    bool older, whole_period;
    block blocks[2];
};

// The two flags are judged by separate version limits, so a firmware may have the longer record or
// the split byte 19 independently. The braces fill the members in order of declaration, so
// reordering the struct means reordering them too.
layout layout_of(profile const& prof, device_model const& dev)
{
    version const& v = dev.mod().ver();
    return {v < prof.regulators_inner.gate,
            v < prof.split_task,
            {prof.regulators_inner.of(v), prof.regulators_outer.of(v)}};
}

} // namespace

void regulator_list::do_write(protocol& p) const
{
    layout const l = layout_of(*prof_, model_of(p));
    for (unsigned b = 0; b < 2; ++b) {
        // Sized for the whole block and zeroed, so any bytes between the end of a packed loop and
        // the start of the next go out as 0.
        std::vector<unsigned char> buf(l.blocks[b].size(), 0);
        // Steps by the block's own record length. With two loops to a block, b = 1 and k = 0
        // address items_[2], the third loop.
        for (unsigned k = 0; k < l.blocks[b].count; ++k)
            items_[mains() * b + k].pack(buf.data() + k * l.blocks[b].record, l.older, l.whole_period);
        p.write_mem(l.blocks[b].addr, buf);
    }
}

namespace {

// Each channel reference of a loop through `plain`, or through `plus_one` where it is kept plus one.
template <class Plain, class PlusOne>
void map_refs(regulator& r, Plain plain, PlusOne plus_one)
{
    // Every setter must get the function that suits how its field is kept. Swapping them would
    // shift the channel by one and mistake the mark for "none". The current output aout is not
    // among the mapped references.
    r.set_chan(plus_one(r.chan()));
    r.set_task_chan(plain(r.task_chan()));
    r.set_ratio_chan(plain(r.ratio_chan()));
    r.set_out1(plus_one(r.out1()));
    r.set_out2(plus_one(r.out2()));
    r.set_stop_chan(plus_one(r.stop_chan()));
    r.set_lim1(plain(r.lim1()));
    r.set_lim2(plain(r.lim2()));
    r.set_pos_chan(plain(r.pos_chan()));
}

// A channel the controller names that a document has no number for reads as none: the write
// gives none too, and the read's comparison names the byte.
void clear_unkept_refs(regulator& r, profile const& prof)
{
    // Each kind falls back to its own mark for "none": NO_CHAN for plain codes, 0 for those kept
    // plus one. A variable of 8 is judged by channel 7. An unset reference returns unchanged
    // without asking the profile.
    map_refs(
        r, [&](unsigned v) { return v == regulator::NO_CHAN || prof.keeps_channel(int(v)) ? v : regulator::NO_CHAN; },
        [&](unsigned v) { return v == 0 || prof.keeps_channel(int(v - 1)) ? v : 0u; });
}

} // namespace

void regulator_list::do_read(protocol& p)
{
    // Named, so that it lives until the end of the function and covers the unpacking of both
    // blocks; an unnamed temporary would be gone at once.
    fields::read_scope const noting(p);
    layout const l = layout_of(*prof_, model_of(p));
    for (unsigned b = 0; b < 2; ++b) {
        std::vector<unsigned char> buf(l.blocks[b].size(), 0);
        p.read_mem(l.blocks[b].addr, buf);
        for (unsigned k = 0; k < l.blocks[b].count; ++k) {
            regulator& r = items_[mains() * b + k];
            // Unpacking and clearing form one step for a loop, in this order, because clearing
            // works on the references just read.
            unpack_item(r, [&] {
                r.unpack(buf.data() + k * l.blocks[b].record, l.older, l.whole_period);
                clear_unkept_refs(r, *prof_);
            });
        }
    }
}

// Reads the controller and compares loop by loop, throwing at the first difference. Loops that are
// disabled on both sides and not used by a partner are passed over.
void regulator_list::do_verify(protocol& p) const
{
    device_model const& dev = model_of(p);
    // Read over a copy: settings the first layout has no room for keep the configuration's value.
    regulator_list ctrl(*this);
    ctrl.read(p);
    bool const curr = output_modules::has_curr_out(dev);
    for (unsigned i = 0; i < size(); ++i) {
        regulator const& theirs = ctrl.items_[i];
        // A disabled loop counts only where an enabled one keeps settings in it, as its record holds them.
        bool const used = items_[items_[i].pair_num()].uses_pair();
        if (!items_[i].is_enabled() && !theirs.is_enabled() && !used)
            continue;
        // validate_held tests enabled loops only, so a disabled one may carry an output that the
        // record cannot express. It would read back as 0 and look like a mismatch, so the loop is
        // compared in its held form.
        regulator held = items_[i].held();
        held.set_num(i);
        regulator const& mine = items_[i].is_enabled() ? items_[i] : held;
        bool same = mine.is_enabled() == theirs.is_enabled() && mine.schema() == theirs.schema();
        // Without current outputs the output of a tracking loop has no meaning, so its variable
        // alone is compared.
        if (same)
            same =
                !curr && mine.schema() == schema_type_definition::track ? mine.chan() == theirs.chan() : mine == theirs;
        if (same)
            continue;
        // A mismatch in the outer half is reported under the inner loop's name, the one the
        // cascade goes by, unless the profile asks for the partner to be named itself.
        if (mine.is_ext_loop(dev) && !dev.profile().partner_verified_by_name)
            throw verify_error(
                *this, (boost::wformat(L"%s внешний контур не совпадает") % items_[mine.pair_num()].name()).str());
        throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

namespace {

// The channel references of a loop renumbered by `to`: plain channels and those kept plus one.
template <class F>
void renumber_refs(regulator& r, F to)
{
    // Kept plus one: a number past any channel (from a document) comes back as it was, not overflowed.
    map_refs(
        r, [&](unsigned v) { return v == regulator::NO_CHAN ? v : unsigned(to(int(v))); },
        [&](unsigned v) { return v == 0 ? v : unsigned(to(int(v - 1))) + 1u; });
}

} // namespace

void regulator_list::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i) {
        // Works on a copy: the document gets stored channel numbers while the loop in memory keeps
        // the model's.
        regulator r = items_[i];
        renumber_refs(r, [this](int n) { return prof_->stored_channel(n); });
        r.save(node.put_child(L"regulator"));
    }
}

void regulator_list::do_load(s11n::storage const& node)
{
    // The loops are filled first, with numbers as the document has them; the pass below then turns
    // these into the model's numbers, the opposite direction to do_save.
    load_list(node, L"regulator", items_, size(), *this);
    for (unsigned i = 0; i < size(); ++i)
        renumber_refs(items_[i], [this](int n) { return prof_->model_channel(n); });
}

} // namespace kit::family42
