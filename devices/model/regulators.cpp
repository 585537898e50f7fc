/*
 * Describes one control loop declaratively and drives its exchange with the controller, its
 * document form and its validation from that description. field_list ties each document key to a
 * member, a place in the record, a label and the conditions under which it counts; pack, unpack,
 * do_eq, do_save and do_load all walk it, and pack and unpack add by hand what it gives no place
 * for. Much hangs on num(): number 1 is the second loop, with a shorter record and a channel word
 * that serves the first loop's indirect scheme. When the first loop is an enabled cascade, the
 * second is its outer loop and is validated in the first one's name. regulator_list packs the
 * loops in number order through one shared buffer, and that order matters.
 */
#include "model/regulators.hpp"
#include "model/module_profile.hpp"
#include "model/storage.hpp"

#include "model/checks.hpp"
#include "model/control_device.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/record_step.hpp"
#include "model/scale.hpp"
#include "model/fields/read_rule.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace kit {

// Defines all() for an enumeration as a range over a table local to the function, so the pointers
// it returns stay valid after the call. The alias d lets the entries be written short.
#define ORDIK_TABLE(def, ...)                                  \
    std::pair<def::entry const*, def::entry const*> def::all() \
    {                                                          \
        using d = def;                                         \
        static entry const table[] = {__VA_ARGS__};            \
        return table_range(table);                             \
    }

ORDIK_TABLE(schema_type_definition, {d::simple, {L"simple", L"Простой"}}, {d::cascad, {L"cascad", L"Каскадный"}},
            {d::prog, {L"prog", L"Программный"}}, {d::ratio, {L"ratio", L"Соотношения"}},
            {d::indirect, {L"indirect", L"Косвенный"}})
std::pair<regulator_out_type_definition::entry const*, regulator_out_type_definition::entry const*>
regulator_out_type_definition::all()
{
    using d = regulator_out_type_definition;
    // Both tables are static, so the range returned stays valid whichever one is picked.
    static entry const table[] = {
        {d::curr, {L"curr", L"Токовый"}}, {d::pwm, {L"pwm", L"ШИМ"}}, {d::rim, {L"rim", L"РИМ"}}};
    // A pneumatic controller's one output takes the place of the current one.
    static entry const pneumatic[] = {{d::curr, {L"pneumo", L"Пневматический"}}};
    // The profile is asked on each call, so the choice is not frozen at the first use. With
    // pneumatic loops the range has a single entry, and pwm and rim are not offered.
    return module_profile().pneumatic_loops ? table_range(pneumatic) : table_range(table);
}
ORDIK_TABLE(regulator_valve_definition, {d::open, {L"open", L"Открывающий"}}, {d::close, {L"close", L"Закрывающий"}})
ORDIK_TABLE(regulator_alg_definition, {d::none, {L"none", L"Нет"}}, {d::sa1, {L"sa1", L"СА-1"}},
            {d::sa2, {L"sa2", L"СА-2"}})

#undef ORDIK_TABLE

namespace {

using schema = schema_type_definition;

// The stop time as its byte keeps it, in tenths of a second: 0 to 255.
unsigned stop_tenths(real t)
{
    // Rounds half up to a whole tenth after the value has been brought to the model's step: 2.34
    // gives 23 and 2.36 gives 24.
    double const n = std::floor(double(t.rounded()) * 10 + 0.5);
    // The negated test sends NaN to 0 together with zero and negative times. Anything above 25.5 s
    // stays at 255. Both ends are cut before the cast, because converting a double outside the
    // range of unsigned is undefined.
    return !(n > 0) ? 0u : n > 255 ? 255u : unsigned(n);
}
using out_kind = regulator_out_type_definition;

} // namespace

bool regulator::is_ext_loop(control_device const& dev) const
{
    // Just the second loop can be an outer one; the first loop answers no whatever its scheme.
    if (num() != 1)
        return false;
    // The first loop is taken from the device passed in, not from the list this object belongs to,
    // so a loop read into a temporary list is judged by the device's configuration.
    regulator const& first = dev.regs()[0];
    return first.is_enabled() && first.schema().value() == schema::cascad;
}

// The record of a loop and the document's keys. The coefficients of the groups lie by kind: all
// Ko, then all Kp, Ti and Td, one real per group. Against a controller (`dev` given) only what the
// record holds counts: the second loop has one channel word, the first loop's word is the channel
// of its scheme, and the colour only from version 1.05 on.
auto const& regulator::field_list()
{
    using namespace fields;
    using dev_t = control_device const*;
    // True when the output type is one of the kinds listed. The kinds are captured by value, as
    // the predicate outlives this call inside the static list.
    auto kind_is = [](auto... kinds) {
        return [=](regulator const& r) { return ((r.out_type_.value() == kinds) || ...); };
    };
    // The channel word of a scheme, compared in documents and for the first loop.
    auto scheme_word = [](schema::value_type s) {
        // With no device the scheme alone decides, for both loops. Against a controller the second
        // loop drops out, since its word at 48 holds the direct channel instead of a scheme's
        // channel.
        return [s](regulator const& r, dev_t dev) { return !(dev && r.num() == 1) && r.schema_.value() == s; };
    };
    auto const pwm_or_rim = kind_is(out_kind::pwm, out_kind::rim);
    auto const rim = kind_is(out_kind::rim);
    auto in_documents = [](alg_coeff_group const&, dev_t dev) { return !dev; };
    // The stop time as its byte keeps it: the outer loop of a cascade is not checked for the step.
    auto same_stop = [](real a, real b) { return stop_tenths(a) == stop_tenths(b); };
    // A pneumatic loop keeps no PWM or valve-drive parameters.
    auto drives = [] { return !module_profile().pneumatic_loops; };
    // The channel word at 48 is the second loop's direct channel or the channel of the first loop's
    // scheme; the output byte at 71 the output of the loop's kind.
    auto const task_word = [](auto mine) {
        // Yields word 48 for the loops that `mine` accepts and no place for the others. The
        // conditions passed in exclude one another, so for a given loop exactly one field owns the
        // word: the second loop gives it to ratio_dir_chan_, a first loop with the ratio scheme to
        // ratio_chan_, and one with the indirect scheme to ratio_ref_chan_. A new user of the word
        // must keep that so.
        return moves([=](regulator const& r) { return mine(r) ? std::optional(u16{48}) : std::nullopt; }, 0, 0xFFFF);
    };
    auto const second = [](regulator const& r) { return r.num() == 1; };
    auto const first_of = [](schema::value_type s) {
        return [s](regulator const& r) { return r.num() != 1 && r.schema_.value() == s; };
    };
    // Takes the word for the simple and cascade schemes too, although the task channel is compared
    // just for the program scheme. Without this no field would own the word in those schemes.
    auto const own_task = [](regulator const& r) {
        auto const s = r.schema_.value();
        return r.num() != 1 && s != schema::ratio && s != schema::indirect;
    };
    // Byte 71 for a loop with a single output. A current output is counted from 0, a PWM one from
    // OUT_PWM_START, so PWM output OUT_PWM_START + 3 is kept as 3. A rim loop has no place for
    // out_, because the byte then belongs to out1_.
    auto const out_at = [](regulator const& r) -> std::optional<chan8> {
        auto const k = r.out_type_.value();
        if (k == out_kind::rim)
            return std::nullopt;
        return chan8{71, k == out_kind::curr ? 0u : OUT_PWM_START};
    };
    // The counterpart of out_at: it takes byte 71 exactly when out_at gives it up, so the two
    // fields never share it.
    auto const out1_at = [](regulator const& r) {
        return r.out_type_.value() == out_kind::rim ? std::optional(chan8{71, OUT_PWM_START}) : std::nullopt;
    };
    // The algorithm bits are the first loop's: the second keeps them.
    auto const alg_at = [](regulator const& r) { return r.num() != 1 ? std::optional(bits{60, 6, 2}) : std::nullopt; };
    // A limit switch takes a whole word in the record but carries just its low byte: 300 would be
    // written as 44. do_validate accordingly checks these channels against 1 to 255.
    auto const limit_at = [](unsigned at) {
        return as(
            moves([=](regulator const&) { return std::optional(u16{at}); }, 0, 0xFF),
            [](unsigned v) { return v & 0xFFu; }, [](unsigned raw) { return raw; });
    };
    // Writing and reading are inverse on the tenths: 2.5 s goes out as 25 and comes back as 2.5. A
    // time between two tenths does not survive the trip, which is why equality compares the bytes
    // and the validator checks the step.
    auto const stop_at = as(u8{67}, stop_tenths, [](unsigned t) { return real(float(t / 10.0)); });
    // Built once, on the first call, and shared by all loops. The predicates therefore capture by
    // value and look at the loop, the device or the module profile only when they are called; a
    // value taken from a particular loop here would stick for the whole run.
    static auto const list = make(
        field(L"enabled", &regulator::enabled_).named(L"Активен").at(bits{59, 0}),
        field(L"schema", &regulator::schema_).at(u8{58}).named(L"Схема регулирования"),
        field(L"out_type", &regulator::out_type_).at(bits{59, 1, 2}).named(L"Тип выхода"),
        field(L"restore_auto", &regulator::restore_auto_)
            .named(L"Восстанавливать автоматический режим")
            .at(bits{61, 7}),
        field(L"Umin", &regulator::Umin_).at(u8{64}).named(L"Umin", 3).when([](regulator const& r) {
            // The condition fails for a single combination, a rim output with valve control off.
            // With any other output type, or with valve control on, the limit counts.
            return !(r.out_type_.value() == out_kind::rim && r.val_control_.value() == valve_control_definition::off);
        }),
        field(L"Umax", &regulator::Umax_).at(u8{65}).named(L"Umax", 4).when([](regulator const& r) {
            return !(r.out_type_.value() == out_kind::rim && r.val_control_.value() == valve_control_definition::off);
        }),
        field(L"chan", &regulator::chan_).at(u16{56}).named(L"Канал").apart(),
        field(L"chan_color", &regulator::chan_color_)
            .at(bits{75, 0, 3})
            .named(L"Цвет канала")
            .when([](regulator const&, dev_t dev) { return !dev || dev->at_least(dev->profile().loop_color_from); }),
        field(L"dead_space", &regulator::dead_space_).real().at(real32{76}).named(L"Зона нечувствительности"),
        field(L"valve", &regulator::valve_).named(L"Вид клапана").at(bits{59, 3}),
        field(L"valve_ind", &regulator::valve_ind_).named(L"Индикация клапана").at(bits{61, 2}),
        field(L"hand_prec", &regulator::hand_prec_).at(bits{60, 0, 3}).named(L"Точность ручного задания"),
        field(L"task_chan", &regulator::task_chan_)
            .at(task_word(own_task))
            .named(L"Канал задания")
            .when(scheme_word(schema::prog)),
        field(L"is_max_delta", &regulator::is_max_delta_).named(L"Ограничивать скорость изменения").at(bits{60, 5}),
        field(L"max_delta", &regulator::max_delta_)
            .at(f32{44})
            .named(L"Максимальное изменение")
            .held_everywhere()
            .when([](regulator const& r) { return r.is_max_delta_; }),
        field(L"hand_chan", &regulator::hand_chan_).at(chan8{74, 30}).named(L"Канал ручного управления").apart(),
        field(L"trend_period", &regulator::trend_period_).at(u8{66}).named(L"Дискретность трендов контура"),
        field(L"Tf", &regulator::Tf_).at(u8{63}).named(L"Время фильтрации", 6),
        field(L"cgroup_num", &regulator::cgroup_num_).at(u8{62}).named(L"Группа коэффициентов").apart().uncompared(),
        items(L"cgroup", &regulator::cgroups_, 0, 4,
              field(L"Ko", &coeff_group::Ko).real().at(real32{0}).eq(real_eq).named(L"Ko"),
              field(L"Kp", &coeff_group::Kp).real().at(real32{8}).eq(real_eq).named(L"Kp"),
              field(L"Ti", &coeff_group::Ti).real().at(real32{16}).eq(real_eq).named(L"Ti"),
              field(L"Td", &coeff_group::Td).real().at(real32{24}).eq(real_eq).named(L"Td"))
            .listed(L"группы коэффициентов"),
        child(L"curr_params", true,
              field(L"out", &regulator::out_)
                  .at(moves(out_at))
                  .named(L"Выход")
                  .when(kind_is(out_kind::curr, out_kind::pwm)),
              field(L"alg", &regulator::alg_)
                  .at(moves(alg_at))
                  .named(L"Алгоритм")
                  .when([](regulator const& r, dev_t dev) {
                      // The second loop's algorithm bits are not packed, so what comes back from a
                      // controller says nothing about its alg_; between documents the field still
                      // counts.
                      return r.out_type_.value() == out_kind::curr && !(dev && r.num() == 1);
                  }),
              part(L"alg_coeff", &regulator::alg_coeff_, 0, // packed by hand, in the first loop only
                   field(L"q", &alg_coeff_group::q).real().eq(real_eq).named(L"q").held_everywhere(),
                   field(L"d", &alg_coeff_group::d).real().eq(real_eq).named(L"d").held_everywhere(),
                   field(L"lev_lim", &alg_coeff_group::lev_lim)
                       .real()
                       .eq(real_eq)
                       .named(L"Ограничение уровня")
                       .held_everywhere(),
                   field(L"lim", &alg_coeff_group::lim)
                       .real()
                       .eq(real_eq)
                       .named(L"Ограничение")
                       .held_everywhere()
                       .when(in_documents),
                   field(L"coeff", &alg_coeff_group::coeff)
                       .real()
                       .eq(real_eq)
                       .named(L"Коэффициент")
                       .held_everywhere()
                       .when(in_documents),
                   field(L"ray_plus", &alg_coeff_group::ray_plus).named(L"Канал +"),
                   field(L"ray_minus", &alg_coeff_group::ray_minus).named(L"Канал -"),
                   field(L"fnum", &alg_coeff_group::fnum).named(L"Номер функции алгоритма").when(in_documents),
                   field(L"mperd", &alg_coeff_group::mperd).named(L"Период алгоритма").when(in_documents))
                  .when([](regulator const& r, dev_t dev) {
                      // Same split as for alg: pack and unpack touch these coefficients for the
                      // first loop only, so holding the second loop's against a controller would
                      // compare them with values that were not read from it.
                      return r.out_type_.value() == out_kind::curr && !(dev && r.num() == 1);
                  })),
        child(L"pwm_params", true, field(L"out", &regulator::out_).uncompared().named(L"Выход"),
              field(L"out1", &regulator::out1_).named(L"Выход «больше»").at(moves(out1_at)).when(rim).kept_if(drives),
              field(L"out2", &regulator::out2_)
                  .at(chan8{72, OUT_PWM_START})
                  .named(L"Выход «меньше»")
                  .apart()
                  .when(rim)
                  .kept_if(drives),
              field(L"lim1", &regulator::lim1_).at(limit_at(50)).named(L"Концевик «больше»").when(rim).kept_if(drives),
              field(L"lim2", &regulator::lim2_).at(limit_at(52)).named(L"Концевик «меньше»").when(rim).kept_if(drives),
              field(L"Fon", &regulator::Fon_)
                  .real()
                  .at(real32{32})
                  .named(L"Фон")
                  .held_everywhere()
                  .when(pwm_or_rim)
                  .kept_if(drives),
              field(L"PVmin", &regulator::PVmin_)
                  .at(u8{69})
                  .named(L"Минимальное время включения", 23)
                  .when(pwm_or_rim)
                  .kept_if(drives),
              field(L"PVmax", &regulator::PVmax_)
                  .at(u8{70})
                  .named(L"Максимальное время включения", 24)
                  .when(pwm_or_rim)
                  .kept_if(drives),
              field(L"pos_chan", &regulator::pos_chan_)
                  .at(u16{54})
                  .named(L"Канал положения")
                  .apart()
                  .when(rim)
                  .kept_if(drives),
              field(L"stop_chan", &regulator::stop_chan_)
                  .at(chan8{73, OUT_PWM_START})
                  .named(L"Канал останова")
                  .apart()
                  .when(rim)
                  .kept_if(drives),
              field(L"stopt", &regulator::stopt_)
                  .real()
                  .at(stop_at)
                  .eq(same_stop)
                  .named(L"Время останова")
                  .held_everywhere()
                  .when(rim)
                  .kept_if(drives),
              field(L"Tx", &regulator::Tx_).at(u8{68}).named(L"Время хода клапана", 32).when(rim).kept_if(drives),
              field(L"valve_control", &regulator::val_control_)
                  .at(bits{60, 3, 2})
                  .named(L"Управление клапаном")
                  .when(rim)
                  .kept_if(drives)),
        field(L"restrict_auto", &regulator::restrict_auto_).named(L"Запретить режим автомат").at(bits{61, 6}),
        field(L"restrict_task", &regulator::restrict_task_).named(L"Ограничить значение задания").at(bits{61, 5}),
        field(L"min_task", &regulator::min_task_)
            .real()
            .at(real32{36})
            .named(L"Минимальное задание")
            .held_everywhere()
            .when([](regulator const& r) { return r.restrict_task_; }),
        field(L"max_task", &regulator::max_task_)
            .real()
            .at(real32{40})
            .named(L"Максимальное задание")
            .held_everywhere()
            .when([](regulator const& r) { return r.restrict_task_; }),
        field(L"ratio_chan", &regulator::ratio_chan_)
            .named(L"Переменная 2")
            .at(task_word(first_of(schema::ratio)))
            .when(scheme_word(schema::ratio)),
        // The direct channel of an indirect task is the second loop's: the page sets it there and that
        // loop's record keeps it; the first loop's copy is neither set nor held.
        field(L"ratio_dir_chan", &regulator::ratio_dir_chan_)
            .named(L"Канал прямого пересчета")
            .at(task_word(second))
            .when(second),
        field(L"ratio_ref_chan", &regulator::ratio_ref_chan_)
            .named(L"Канал косвенного пересчета")
            .at(task_word(first_of(schema::indirect)))
            .when(scheme_word(schema::indirect)),
        field(L"ratio_rever", &regulator::ratio_reversed_).named(L"Формула").at(bits{61, 4}),
        field(L"save_task", &regulator::save_task_).named(L"Сохранять задание в режиме автомат").at(bits{61, 3}));
    // The return type is deduced, so this body has to stand before the methods below that call it.
    return list;
}

// A null device makes the predicates take their document branch, so that fields no record holds,
// such as lim or mperd, are included. The cast gives the argument the pointer type the predicates
// declare; a bare nullptr would have a type of its own.
std::vector<fields::entry_view<regulator>> regulator::field_views()
{
    // Compared as documents compare it.
    return fields::views<regulator>(field_list(), static_cast<control_device const*>(nullptr));
}

// Overwrites only the bytes and bits that belong to a field and leaves the rest of the buffer as
// it was, so the caller decides what stands there. The length is not consulted: the buffer must
// hold the whole record of this loop, and the first loop's reaches byte 103.
void regulator::pack(byte_t* r, unsigned) const
{
    bool const first = num() != 1;
    // Bytes the record holds whole; the second loop keeps the first loop's algorithm bits of byte 60.
    r[59] = r[61] = r[75] = 0;
    // Has to follow the zeroing, since several fields share bytes 59 and 61 and each sets just its
    // own bits.
    field_list().pack(*this, r);
    if (first) {
        // These five have no place in the field list. The group's other members (lim, coeff, fnum,
        // mperd) are not in the record at all, and so are compared in documents only. unpack must
        // mirror these offsets.
        pack_real(r + 88, alg_coeff_.q);
        pack_real(r + 92, alg_coeff_.d);
        pack_real(r + 96, alg_coeff_.lev_lim);
        pack_u16(r + 100, alg_coeff_.ray_plus);
        pack_u16(r + 102, alg_coeff_.ray_minus);
    }
    // Comes last, so that it clears whatever the list wrote there. The ranges are half open: 32 to
    // 35 is Fon, 50 to 55 the limit switches and the position channel, 67 to 70 the stop time, Tx,
    // PVmin and PVmax, 72 and 73 out2 and the stop channel. Byte 71 is left alone, because the
    // pneumatic output lives in it.
    if (module_profile().pneumatic_loops) {
        // The bytes of the PWM and valve-drive parameters.
        for (auto [from, to] : {std::pair{32, 36}, {50, 56}, {67, 71}, {72, 74}})
            std::fill(r + from, r + to, byte_t(0));
        // Clears just the two valve control bits. The same byte holds the hand precision in bits 0
        // to 2, the rate limit flag in bit 5 and the algorithm in bits 6 and 7, which must
        // survive.
        put_bits(r[60], 3, 2, 0);
    }
}

// The reverse of pack, offset for offset; a change to either layout has to be made in both.
void regulator::unpack(byte_t const* r, unsigned len)
{
    bool const first = num() != 1;
    // Some fields find their place from the loop's number, scheme and output type. The scheme and
    // the type therefore stand ahead of those fields in the list, and the number must be set
    // before a record is read.
    field_list().unpack(*this, r);
    // For the second loop the coefficients keep the values they had before the read.
    if (first) {
        alg_coeff_.q = unpack_float(r + 88);
        alg_coeff_.d = unpack_float(r + 92);
        alg_coeff_.lev_lim = unpack_float(r + 96);
        alg_coeff_.ray_plus = std::uint16_t(unpack_u16(r + 100));
        alg_coeff_.ray_minus = std::uint16_t(unpack_u16(r + 102));
    }
    // Gets the bytes read together with a way to pack the loop again. It has to come after the
    // coefficients are set by hand, because the callback packs them too.
    fields::name_unkept(*this, field_list(), *this, r, len, [&](byte_t* b) { pack(b, len); });
}

bool regulator::do_eq(regulator const& o, control_device const* dev) const
{
    // The list marks the coefficient group number as uncompared, so it is compared here, with or
    // without a device. A null dev means two documents are compared; otherwise just what the
    // record holds counts.
    return cgroup_num() == o.cgroup_num() && field_list().equal(*this, o, dev);
}

void regulator::do_save(s11n::storage& node) const
{
    // out_ is listed under both curr_params and pwm_params. Only the first of these has a place in
    // the record and takes part in comparison.
    field_list().save(*this, node);
}

void regulator::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Validation -------------------------------------------------------------------------------------

namespace {

using type = unit::validator::record::type_t;
// A bit above all the cause numbers used here, the highest of which is 40, so it can be or-ed in
// without disturbing them: cause 5 of the outer loop is 0x10005.
constexpr int OUTER = 0x10000;

// Returns the result of the check, so that a further check can depend on it, as the step check of
// the stop time does.
bool in_range(unit const& owner, unit::validator& v, float value, float low, float high, std::wstring const& name,
              int cause, type t = type::error)
{
    return scale(low, high).check(owner, v, value, name, cause, t);
}

} // namespace

void regulator::do_validate(validator& v) const
{
    // Gathers whether everything fits the record. In the lines below each check stands to the left
    // of &&, so it runs and reports even when an earlier one has failed; swapping the operands
    // would hide the later messages.
    bool finite = fields::check_reals(field_list(), *this, *this, v, 0);
    // Channels the record keeps in 16 bits.
    for (auto [chan, label] : {std::pair{chan_, L"Канал переменной"},
                               {pos_chan_, L"Канал положения"},
                               {task_chan_, L"Канал функции задания"},
                               {ratio_chan_, L"Канал переменной 2"},
                               {ratio_dir_chan_, L"Канал прямого пересчета"},
                               {ratio_ref_chan_, L"Канал косвенного пересчета"}})
        finite = check_range(chan, 0, 0xFFFF, *this, v, label, 0) && finite;
    // Channels kept in a byte as their distance from the first output (or input) of their kind.
    for (auto [chan, base, label] : {std::tuple{out1_, OUT_PWM_START, L"Выход+"},
                                     {out2_, OUT_PWM_START, L"Выход-"},
                                     {stop_chan_, OUT_PWM_START, L"Канал останова"},
                                     {hand_chan_, 30u, L"Канал ручного управления"}})
        finite = (chan == 0 || check_range(chan, base + 1, base + 255, *this, v, label, 0)) && finite;
    // A current output's number is kept in its byte as it is, a PWM output's as the others above.
    auto const out_kind_now = out_type_.value();
    // The window follows the kind, since the same number is packed differently. For a rim loop
    // out_ has no place in the record, so it is merely kept within the widest of the ranges.
    if (out_kind_now == out_kind::curr)
        finite = check_range(out_, 0, 255, *this, v, L"Выход", 0) && finite;
    else if (out_kind_now == out_kind::pwm)
        finite =
            (out_ == 0 || check_range(out_, OUT_PWM_START + 1, OUT_PWM_START + 255, *this, v, L"Выход", 0)) && finite;
    else
        finite = check_range(out_, 0, OUT_PWM_START + 255, *this, v, L"Выход", 0) && finite;
    // The number is zero-based, while the messages further down count the groups from 1.
    finite = check_range(cgroup_num_, 0, MAX_CGROUPS - 1, *this, v, L"Группа коэффициентов", 0) && finite;
    // Whatever else the record keeps in fewer bits than its field; the checks above refuse their own.
    finite = fields::check_held(field_list(), *this, *this, v, 0) && finite;
    // Up to here even a disabled loop is checked, because do_write packs every loop regardless of
    // its state. What follows computes with these values, so it does not start while one of them
    // is out of range.
    if (!finite)
        return;
    control_device const& dev = control_of(v.dev());
    regulator const& first = dev.regs()[0];
    // Each channel number is checked against its word where it is taken, whatever was checked above.
    auto word_chan = [&](unsigned chan, wchar_t const* label, int cause) {
        return channel_in_field(chan, 0, 0xFFFF, 0, *this, v, label, cause);
    };
    // The direct channel of the first loop's indirect scheme is kept in this loop's record. It is
    // checked before the test for a disabled loop, since the second loop need not be enabled to
    // carry it, and the channel check names the first loop as the owner.
    if (num() == 1 && first.is_enabled() && first.schema().value() == schema::indirect)
        if (auto const c = word_chan(ratio_dir_chan_, L"Канал прямого пересчета", 36))
            dev.check_channel(first, v, *c, 36, L"Канал прямого пересчета ", type::error);
    bool const outer = is_ext_loop(dev);
    // A disabled second loop is still validated when it serves as the outer loop of a cascade.
    if (!enabled_ && !outer)
        return;
    // Findings about an outer loop are reported on the first loop, with the OUTER bit in the cause
    // and the extra words in the text telling the two apart.
    unit const& owner = outer ? static_cast<unit const&>(first) : *this;
    int const flag = outer ? OUTER : 0;
    std::wstring const S = outer ? L"внешнего контура" : L"";
    // Adds the flag by itself. Calls that go past it, such as in_range or dev.check_channel, have
    // to be given cause | flag explicitly.
    auto own = [&](bool ok, std::wstring const& text, int cause, type t = type::error) {
        return v.check(ok, text, &owner, cause | flag, t);
    };

    // An unset variable becomes -1 and is reported further down as not given. An empty result
    // means that the number does not fit, and validation ends there, as the rest depends on this
    // channel.
    std::optional<int> const var_at =
        chan_ == 0 ? std::optional<int>(-1) : channel_in_field(chan_, 1, 0xFFFF, 1, *this, v, L"Канал переменной", 2);
    if (!var_at)
        return;
    int const var = *var_at;
    // A variable in 46 to 53 spares the loop the output check below and everything after the rate
    // limit check: coefficients, pulse and drive settings, and the ratio and indirect channels.
    bool const var_ext = chan_ != 0 && var >= 46 && var <= 53;
    auto const kind = out_type_.value();

    // A rim loop works through out1_ and out2_, which are checked later, so its travel time is
    // checked here instead of out_.
    if (!outer && !var_ext) {
        if (kind == out_kind::rim)
            in_range(*this, v, float(Tx_), 1, 255, L"Время хода клапана", 32);
        else
            check(v, out_ != 0, L"Выход не задан", 1);
    }
    // Filled by scaled_range and meaningful only where that call has returned true.
    float low = 0, high = 0;
    // The order matters: with no variable set var is -1, and the && keeps it from reaching the
    // channel lookups.
    if (own(chan_ != 0, L"Переменная " + S + L" не задана", 2)
        && dev.check_channel(owner, v, var, 2 | flag, L"Канал переменной " + S + L" ", type::error)) {
        if (var < 30 && dev.is_dsc_input(var))
            own(false, L"Канал переменной " + S + L" " + dev.channel_name(var) + L"дискретный", 2);
        // Zero and negative answers both pass; only a positive calculation type is refused.
        int const calc = dev.calc_type(var);
        if (calc >= 0 && calc != 0)
            own(false, L"Расчетный канал в переменной " + S + L" должен быть вида \"Формула\"", 2);
        // Both sides are rounded to the model's step before they are compared, and the absolute
        // value lets a scale run downwards. Where the profile asks for a share, the zone must
        // exceed 0.1 percent of the span: on a scale of 0 to 200 a zone of 0.5 is 0.25 percent and
        // passes, while 0.1 is 0.05 percent and is refused.
        if (dev.at_least(dev.profile().dead_zone_from) && dev.scaled_range(var, low, high)) {
            float const dead = dead_space_.rounded();
            float const span = std::fabs(rounded(high) - rounded(low));
            own(dead >= 0 && dead <= span,
                L"Значение Зоны нечувствительности " + S + L" не должно превышать размах шкалы канала переменной.", 5);
            // A zero span has no share: the zone is then too small whatever it is.
            if (dev.profile().dead_zone_share)
                own(span > 0 && double(dead / span * 100) > 0.1, L"Зона нечувствительности " + S + L" слишком мала ",
                    5);
        }
    }
    // Checked for every output type, even for the rim loop with valve control off whose limits the
    // field list leaves out of comparison.
    in_range(owner, v, float(Umin_), 0, 100, L"Umin " + S, 3 | flag);
    in_range(owner, v, float(Umax_), 0, 100, L"Umax " + S, 4 | flag);
    // Strict, so equal limits are refused as well.
    own(Umin_ < Umax_, L"Umin должно быть меньше Umax " + S, 3);
    in_range(owner, v, float(Tf_), 0, 25, L"Время фильтрации " + S, 6 | flag);
    if (schema_.value() == schema::prog)
        if (auto const c = word_chan(task_chan_, L"Канал функции задания", 7))
            dev.check_channel(*this, v, *c, 7, L"Канал функции задания", type::error);
    // The limits are compared after rounding, so 10 and 10.000001 count as equal and are refused.
    if (restrict_task_) {
        own(min_task_.rounded() < max_task_.rounded(),
            L"Минимальное значение должно быть меньше Максимального значения ограничения задания " + S, 38);
        // The scale is asked for again, because the dead zone check that also reads it is skipped
        // on devices below its version.
        if (chan_ != 0 && dev.scaled_range(var, low, high)) {
            in_range(owner, v, min_task_, low, high, L"Минимальное значение ограничения задания" + S, 38 | flag);
            in_range(owner, v, max_task_, low, high, L"Максимальное значение ограничения задания" + S, 40 | flag);
        }
    }
    if (is_max_delta_)
        in_range(*this, v, max_delta_, 0.001f, 100000, L"Максимальная скорость изменения за секунду", 22);
    if (var_ext)
        return;

    // The causes are grouped by coefficient with room for two groups: Ko takes 8 and 9, Kp 10 and
    // 11, Ti 12 and 13, Td 14 and 15. A third group would run into the next coefficient's numbers,
    // its Ko sharing 10 with the first group's Kp.
    for (int n = 1; n <= int(MAX_CGROUPS); ++n) {
        coeff_group const& g = cgroups_[n - 1];
        auto label = [n](wchar_t const* what) {
            return (boost::wformat(L"Группа коэффициентов %d: %s") % n % what).str();
        };
        in_range(owner, v, g.Ko, -9999, 9999, label(L"Ко"), (n + 7) | flag);
        // Zero is judged at the model's step: 0.000004 rounds to 0 and is refused, although it
        // lies within the range above, while 0.000006 rounds to one step and passes.
        own(rounded(g.Ko) != 0,
            (boost::wformat(L"Группа коэффициентов %d %s: %s") % n % S % L"Ко должно быть не равно нулю").str(), n + 7);
        in_range(owner, v, g.Kp, 0, 9999, label(L"Кп"), (n + 9) | flag);
        in_range(owner, v, g.Ti, 0.1f, 999.9f, label(L"Ти"), (n + 11) | flag);
        if (!outer)
            in_range(owner, v, g.Td, 0, 9999, label(L"Тд"), (n + 13) | flag);
    }
    // Output, drive and scheme settings of an outer loop are not checked, which is why its stop
    // time may still lie between two tenths.
    if (outer)
        return;

    if (kind == out_kind::pwm || kind == out_kind::rim) {
        in_range(*this, v, Fon_, 0.01f, 9999, L"Период включения", 21);
        in_range(*this, v, float(PVmin_), 0, 100, L"Минимальное время включения", 23);
        in_range(*this, v, float(PVmax_), 0, 100, L"Максимальное время включения", 24);
        // Strict as well: equal times are refused.
        check(v, PVmin_ < PVmax_, L"Минимальное время должно быть меньше Максимального времени включения", 23);
    }
    if (kind == out_kind::rim) {
        // A drive channel must be given and be a PWM output.
        auto drive = [&](unsigned chan, wchar_t const* label, wchar_t const* unset, wchar_t const* prefix, int cause,
                         type t) {
            // An unset channel gets its own message and goes no further. A given one must lie
            // within the 255 numbers after OUT_PWM_START, the same window its byte can express,
            // before the device is asked about it.
            if (check(v, chan != 0, unset, cause, t))
                if (auto const c =
                        channel_in_field(chan, OUT_PWM_START + 1, OUT_PWM_START + 255, 1, *this, v, label, cause))
                    dev.check_channel(*this, v, *c, cause, prefix, t, 255);
        };
        drive(out1_, L"Выход+", L"Выход+ не задан", L"Канал выхода+ ", 25, type::error);
        drive(out2_, L"Выход-", L"Выход- не задан", L"Канал выхода- ", 26, type::error);
        check(v, lim1_ != 0, L"Верхний концевик не задан", 27, type::warning);
        check(v, lim2_ != 0, L"Нижний концевик не задан", 28, type::warning);
        check(v, pos_chan_ != 0, L"Положение клапана не задано", 29, type::warning);
        // Both unset is accepted here and draws only the two warnings above; one without the other
        // does not pass.
        check(v, (lim1_ != 0) == (lim2_ != 0), L"Должны быть заданы оба концевика", 27);
        // The switches are looked up only as a pair; a lone one has already been reported.
        if (lim1_ != 0 && lim2_ != 0) {
            if (auto const c = channel_in_field(lim1_, 1, 0xFF, 1, *this, v, L"Концевик «больше»", 27))
                dev.check_channel(*this, v, *c, 27, L"Канал концевика+ ", type::warning);
            if (auto const c = channel_in_field(lim2_, 1, 0xFF, 1, *this, v, L"Концевик «меньше»", 28))
                dev.check_channel(*this, v, *c, 28, L"Канал концевика- ", type::warning);
        }
        std::optional<int> const pos_at =
            pos_chan_ == 0 ? std::nullopt : channel_in_field(pos_chan_, 1, 0xFFFF, 1, *this, v, L"Канал положения", 29);
        // The -1 only fills the variable; pos is used solely behind the test of pos_at.
        int const pos = pos_at.value_or(-1);
        // A negative analog type skips the checks of type, scale and calibration.
        if (pos_at && dev.check_channel(*this, v, pos, 29, L"Канал положения клапана ", type::warning)
            && dev.analog_type(pos) >= 0) {
            if (check(v, dev.analog_type(pos) == 3, L"В поле Положение клапана канал должен иметь тип Токовый", 29)) {
                float lo = 0, hi = 0;
                // The result is not tested: if the call leaves both bounds at 0, the upper one
                // fails the comparison with 100 and the warning appears.
                dev.scaled_range(pos, lo, hi);
                check(v, real_eq(lo, 0) && real_eq(hi, 100), L"В поле Положение клапана канал должен иметь шкалу 0-100",
                      29, type::warning);
                check(v, dev.curr_calibr(pos) == 0, L"В поле Положение клапана канал должен иметь градуировку 4-20 мА",
                      29, type::warning);
            }
        }
        drive(stop_chan_, L"Канал останова", L"Не задан канал стопа", L"Канал стопа ", 30, type::warning);
        auto differ = [&](unsigned a, unsigned b, wchar_t const* text, int cause) {
            // Zero means unset, so two channels that are both unset do not clash.
            if (a != 0 && b != 0)
                check(v, a != b, text, cause);
        };
        differ(out1_, out2_, L"Каналы Выход+ и Выход- не должны совпадать", 25);
        differ(out1_, stop_chan_, L"Каналы Выход+ и Стоп не должны совпадать", 25);
        differ(out2_, stop_chan_, L"Каналы Выход- и Стоп не должны совпадать", 26);
        differ(chan_, pos_chan_, L"Каналы Переменная и Положение клапана не должны совпадать", 2);
        differ(lim1_, lim2_, L"Каналы Верхний концевик и Нижний концевик не должны совпадать", 27);
        check(v, Tx_ != 0, L"T\u0445ода должно быть ненулевым", 32);
        // The step check runs only once digits and range have passed. stop_tenths cuts at its
        // ends, so a time of 30 would otherwise also be reported as being held as 25.5. Within the
        // range 2.34 becomes 23 tenths and is refused with 2.3 named as the nearest value, while
        // 2.3 itself passes.
        if (check_digits(stopt_, *this, v, L"Время стопа", 31, type::warning)
            && in_range(*this, v, stopt_, 0.1f, 25.5f, L"Время стопа", 31))
            check_step(stopt_, float(stop_tenths(stopt_)) / 10.f, *this, v, L"Время стопа", 31);
    }
    if (schema_.value() == schema::ratio)
        if (auto const c = word_chan(ratio_chan_, L"Канал переменной 2", 34))
            dev.check_channel(*this, v, *c, 34, L"Канал переменной 2 ", type::error);
    // Covers the reference channel only. The direct channel of the same scheme is checked near the
    // top of this method, when the second loop is validated.
    if (schema_.value() == schema::indirect)
        if (auto const c = word_chan(ratio_ref_chan_, L"Канал косвенного пересчета", 35))
            dev.check_channel(*this, v, *c, 35, L"Канал косвенного пересчета ", type::error);
}

// The list -----------------------------------------------------------------------------------------

void regulator_list::init(bool colours)
{
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        // The number selects the record layout, the owner of the channel word and the outer loop
        // role, so it must be set before the loops are packed, read or validated.
        items_[i].set_num(i);
        if (colours)
            items_[i].set_chan_color(i == 0 ? 0 : 2);
    }
}

namespace {

// One size per loop, by index. If MAX_REGULATORS grew, the sizes not listed here would be zero.
constexpr unsigned loop_sizes[regulator_list::MAX_REGULATORS] = {regulator::RECORD_SIZE, regulator::SHORT_RECORD_SIZE};

// Where loop i's record lies for the configuration the protocol exchanges.
unsigned loop_addr(protocol& p, unsigned i)
{
    control_device const& dev = control_of(p);
    channel_profile const& prof = dev.profile();
    // The third set of addresses applies only if the profile has one and the device has reached
    // its starting version; otherwise the address depends on whether the firmware is new.
    if (prof.third && dev.at_least(prof.third->from))
        return prof.third->loops[i];
    return prof.loops[i].addr(dev.is_new_firmware());
}

} // namespace

void regulator_list::do_write(protocol& p) const
{
    // One buffer, cut to each record: the second loop packs over the first loop's bytes.
    std::vector<byte_t> buf(loop_sizes[0], 0);
    // Ascending order is required. The second loop's pack leaves bits 6 and 7 of byte 60 alone, so
    // they must already hold the first loop's algorithm.
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        // Shrinking keeps the leading bytes, which is what carries the first loop's contents over.
        // A fresh or cleared buffer here would send zeros in the second loop's algorithm bits.
        buf.resize(loop_sizes[i]);
        items_[i].pack(buf.data(), loop_sizes[i]);
        p.write_mem(loop_addr(p, i), buf);
    }
}

void regulator_list::do_read(protocol& p)
{
    // Named so that it lives until the method returns and spans the reading of both loops.
    fields::read_scope const noting(p);
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        // Unlike writing, each record gets a zeroed buffer of its own, so nothing of one loop
        // shows up in the other.
        std::vector<byte_t> buf(loop_sizes[i], 0);
        p.read_mem(loop_addr(p, i), buf);
        unpack_item(items_[i], [&] { items_[i].unpack(buf.data(), loop_sizes[i]); });
    }
}

void regulator_list::do_verify(protocol& p) const
{
    control_device const& dev = control_of(p);
    regulator_list ctrl;
    // Reads the loops into a temporary list, so the configuration being verified is left
    // unchanged.
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        regulator const& mine = items_[i];
        regulator const& theirs = ctrl.items_[i];
        bool const outer = mine.is_ext_loop(dev);
        // A loop is skipped only when it is disabled on both sides and is not an outer loop. If
        // just one side has it enabled it is compared, and the enabled field itself then differs.
        if (!mine.is_enabled() && !theirs.is_enabled() && !outer)
            continue;
        // Passing the device limits the comparison to what the record can hold; without it, fields
        // that exist only in documents would be reported as differences.
        if (mine.do_eq(theirs, &dev))
            continue;
        // An outer loop is reported under the first loop's name, as the validator does. The first
        // mismatch ends the verification.
        if (outer)
            throw verify_error(*this, (boost::wformat(L"%s внешний контур не совпадает") % items_[0].name()).str());
        throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void regulator_list::do_save(s11n::storage& node) const
{
    // Disabled loops are written too, in number order.
    for (regulator const& r : items_)
        r.save(node.put_child(L"regulator"));
}

void regulator_list::do_load(s11n::storage const& node)
{
    load_list(node, L"regulator", items_, MAX_REGULATORS, *this);
}

void regulator_list::do_validate(validator& v) const
{
    // Disabled loops are not skipped here, since the second one may carry the first loop's direct
    // channel or act as its outer loop; regulator::do_validate decides how far to go.
    for (regulator const& r : items_)
        r.validate(v);
}

} // namespace kit
