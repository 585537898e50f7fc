/*
 * Converts the control loops between members, the byte records of controller memory and a saved
 * document, and validates them. Loops work in pairs: an even loop may take the odd one after it as
 * its outer loop, and the two kinds lie in separate memory blocks. field_list describes settings
 * for saving, checking and part of the packing; pack and unpack place the rest by hand and must
 * mirror each other. Which settings count depends on a loop's mode, and operator== and the field
 * gates have to agree on it. The firmware version selects a short or a long record.
 */
#include "family53/regulators.hpp"

#include "family53/channel.hpp"
#include "family53/device_access.hpp"
#include "model/record_step.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/scale.hpp"
#include "model/storage.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace kit::family53 {

namespace {

using task_def = regulator_task_definition;

// The order matters: all(v) hands out the first three rows for a short record and all four for a
// long one, so inderect has to stay last.
task_def::entry const task_rows[] = {
    {task_def::manual, {L"manual", L"Ручное"}},
    {task_def::function, {L"function", L"Функция"}},
    {task_def::cycle, {L"cycle", L"Циклограмма"}},
    {task_def::inderect, {L"inderect", L"Косвенное"}},
};

// The stop time as its byte holds it, in tenths of a second; -1 when the byte cannot hold it.
long stop_tenths(real t)
{
    // From the value to 5 places, so that 2.55 is 26 tenths.
    long const c = std::lround(std::round(double(float(t)) * 1e5) / 1e4);
    // As a float 2.55 lies just below 2.55: times 1e5 it rounds to 255000, divided by 1e4 it is
    // 25.5, and lround gives 26. Multiplying by ten directly would give 25.4999995 and so 25.
    // Callers test the result for a negative value before they trust it as a byte.
    return c >= 0 && c <= 255 ? c : -1;
}

// A channel number + 1 of an external channel.
bool is_extern_ref(unsigned chan)
{
    // Zero means no channel and is answered first; otherwise the unsigned subtraction would wrap.
    return chan > 0 && channel::codes().ext_chans.has(int(chan - 1));
}

// Channel numbers of the first output and the first analog output.
unsigned first_output()
{
    return unsigned(channel::codes().outputs.first);
}
unsigned first_aout()
{
    return unsigned(channel::codes().aouts.first);
}

// A channel number + 1 kept in one byte relative to the first channel of its
// group; a channel outside the group is written as none rather than wrapped onto
// another channel.
byte_t rel(unsigned v, unsigned base)
{
    // With base 100, v = 101 (channel 100) gives byte 1 and v = 355 gives 255, while v = 100 and v
    // = 356 both give 0. The test v > base comes first, so the unsigned difference cannot wrap.
    return v > base && v - base <= 255 ? byte_t(v - base) : 0;
}
unsigned unrel(byte_t b, unsigned base)
{
    // Zero has to stay none: adding base to it would name the channel just before the group.
    return b ? b + base : 0;
}
// The channel as its byte gives it back.
unsigned held_rel(unsigned v, unsigned base)
{
    // The result equals v exactly when the byte can hold it, which is how validation and the
    // output checks recognise a channel that would be lost. A v of 0 comes back as 0 and so
    // passes.
    return unrel(rel(v, base), base);
}

// The stop time as its byte gives it back; one the byte cannot hold is refused by the write.
real held_stopt(real t)
{
    long const c = stop_tenths(t);
    // 2.55 becomes 2.6. A time outside the byte is returned unchanged, so that it does not turn
    // into some other valid time.
    return c < 0 ? t : real(float(c / 10.0));
}

// From the layout's middle gate the records carry the task limits and their flags.
bool is_long(firmware_version const& v)
{
    // This one answer settles the record length, whether bytes 68 to 76 exist, and whether the
    // indirect task is offered.
    return v.is_from(module_profile().mid_gate);
}

// A regulator on an external channel keeps its network number in place of PVmin.
bool keeps_net_num(firmware_version const& v, unsigned chan)
{
    // pack and unpack both ask this for byte 45, so they agree on its meaning as long as they see
    // the same version and the same channel.
    return v.is_from(module_profile().gates.reg_net) && is_extern_ref(chan);
}

// A loop whose PVmin byte may carry its network number instead, whatever the version: PVmin
// then takes no part in the comparison (the page does not edit it there).
bool may_keep_net_num(unsigned chan)
{
    // Wider than keeps_net_num because operator== and the field gates have no firmware version at
    // hand; they can only ask whether the layout knows the gate at all.
    return module_profile().gates.reg_net != never_version && is_extern_ref(chan);
}

} // namespace

std::wstring regulator::name(unsigned i)
{
    // With paired loops, index 2 is regulator 2 and index 3 is the outer loop of regulator 2;
    // without them the same indexes are regulators 3 and 4.
    if (!module_profile().paired_loops)
        return L"Регулятор " + std::to_wstring(i + 1);
    return L"Регулятор " + std::to_wstring(i / 2 + 1) + (i % 2 != 0 ? L" Внешний контур" : L"");
}

regulator_task_definition::range regulator_task_definition::all()
{
    return {task_rows, task_rows + std::size(task_rows)};
}

regulator_task_definition::range regulator_task_definition::all(firmware_version const& v)
{
    // The short record offers every row but the last, the indirect task.
    return {task_rows, task_rows + (is_long(v) ? 4 : 3)};
}

unsigned regulator::record_size(unsigned index, firmware_version const& v)
{
    bool const l = is_long(v);
    // The odd size doubles as the offset of the special algorithm's block in an even record, so an
    // even record is an odd one with that tail behind it.
    return index % 2 == 0 ? (l ? EVEN_LONG : EVEN_SHORT) : (l ? ODD_LONG : ODD_SHORT);
}

bool regulator::compares_task_chan() const
{
    using task = regulator_task_definition;
    auto const t = task_.value();
    // The task channel counts for a function or an indirect task, and for a manual one only on an
    // external channel. A ratio loop does not use it, because its second variable takes the same
    // word of the record.
    return !ratio_task_ && (t == task::function || t == task::inderect || (t == task::manual && is_extern_ref(chan_)));
}

bool regulator::is_ext_loop(family_device const& dev) const
{
    // Even loops leave here, which also keeps num() - 1 from running below zero. The loop's own
    // enabled flag is not asked: an outer loop is in use because the loop before it is enabled and
    // in cascade, even if its own flag is off.
    if (num() % 2 == 0 || num() >= regulator_list::MAX_REGULATORS)
        return false;
    regulator const& inner = dev.regs()[num() - 1];
    return inner.is_enabled() && inner.is_casc();
}

bool regulator::uses_next() const
{
    // do_verify asks this about the loop before an odd one, to learn whether a disabled odd loop
    // still holds settings worth comparing.
    return enabled_ && can_casc() && (casc_ || ratio_task_ || task_.value() == regulator_task_definition::inderect);
}

// Fields
// ---------------------------------------------------------------------------------------------

auto const& regulator::field_list()
{
    using namespace fields;
    using R = regulator;
    // The settings of the later loops, on layouts that keep them.
    auto const later = [] { return module_profile().loop_extras; };
    // The gates follow the loop's equality: an entry counts where operator== compares it.
    using task = regulator_task_definition;
    auto const pulse = [](R const& r) { return r.pwm_; };
    auto const current = [](R const& r) { return !r.pwm_; };
    // Only an even loop's record has the special algorithm's tail.
    auto const with_alg = [](R const& r) { return !r.pwm_ && r.can_casc(); };
    // The task bits count for each loop but a ratio loop outside a cascade, which takes its set
    // point from ratio_chan_ instead.
    auto const own_task = [](R const& r) { return !(!r.is_even_casc() && r.ratio_task_); };
    // The same condition guards restrict_auto_ in operator== and in validate_short_record; a
    // change here has to be made in all three places.
    auto const free_auto = [](R const& r) {
        auto const t = r.task_.value();
        return r.is_even_casc() || r.ratio_task_ || t == task::function || t == task::inderect;
    };
    auto const task_limits = [](R const& r) { return r.restrict_task_; };
    auto const not_even_casc = [](R const& r) { return !r.is_even_casc(); };
    auto const ratio = [](R const& r) { return !r.is_even_casc() && r.ratio_task_; };
    auto const by_task_chan = [](R const& r) { return r.compares_task_chan(); };
    // Umin and Umax drop out only for a pulse loop with a differential valve whose valve control
    // is off.
    auto const limits = [](R const& r) {
        return !(r.pwm_ && r.valve_ == regulator_valve_definition::diff
                 && r.val_control_ == valve_control_definition::off);
    };
    // A place of the long record only, which the layout's middle gate brings.
    auto const long_record = [](auto codec) {
        // The place exists only while a packing context names a long-record firmware. pack and
        // unpack therefore open a packing_scope before they run the list; without one the codec is
        // absent and the field is not placed.
        return moves([=](pid::loop const&) {
            firmware_version const* v = packing_context<firmware_version>();
            return v && is_long(*v) ? std::optional(codec) : std::nullopt;
        });
    };
    // The list is built once, on the first call, and then shared by all loops, so the gates
    // receive the loop as an argument instead of capturing one.
    static auto const list = make(
        field(L"enabled", &R::enabled_).named(L"Активен"),
        by_hand(
            [](R const& r, s11n::storage& node) {
                // An odd loop writes no cascade key, since only the first loop of a pair can carry
                // the flag.
                if (r.can_casc())
                    node.put(L"casc", r.casc_);
            },
            [](R& r, s11n::storage const& node) {
                // The flag is read into a local and copied only if the key is found, so a document
                // without it leaves casc_ as it was.
                bool casc = false;
                if (r.can_casc() && node.get(L"casc", casc))
                    r.casc_ = casc;
                // A loop that cannot be the inner one of a cascade ends up with the flag cleared,
                // whatever it held before the load.
                if (!r.can_casc())
                    r.casc_ = false;
            }),
        field(L"restore_auto", &R::restore_auto_).named(L"Восстанавливать автоматический режим").kept_if(later),
        field(L"Umin", &R::Umin_).real().named(L"Umin").held_everywhere().when(limits),
        field(L"Umax", &R::Umax_).real().named(L"Umax").held_everywhere().when(limits),
        field(L"chan", &R::chan_).named(L"Переменная"),
        field(L"valve", &R::valve_).at(untaken(bits{0, 5, 2})).named(L"Клапан"),
        field(L"valve_ind", &R::valve_ind_).named(L"Индикация клапана").kept_if(later),
        field(L"task", &R::task_).at(bits{51, 0, 2}).named(L"Задание").when(own_task),
        field(L"hand_prec", &R::hand_prec_).at(bits{51, 3, 3}).named(L"Точность ручного задания").kept_if(later),
        // Where the layout keeps none, a document holds the precision a controller held apart from
        // a new loop's.
        by_hand(
            [](R const& r, s11n::storage& node) {
                if (!module_profile().loop_extras && r.hand_prec_ != tagged_enum<regulator_value_definition>())
                    node.put(L"hand_prec", r.hand_prec_);
            },
            [](R& r, s11n::storage const& node) {
                if (!module_profile().loop_extras)
                    node.get(L"hand_prec", r.hand_prec_);
            }),
        field(L"task_chan", &R::task_chan_).named(L"Канал задания").when(by_task_chan),
        field(L"net_num", &R::net_num_)
            .named(L"Номер контура регулирования сетевого контроллера")
            .kept_if(later)
            .when([](R const& r) { return may_keep_net_num(r.chan_); }),
        field(L"trend_period", &R::trend_period_).at(u8{42}).named(L"Дискретность тренда"),
        field(L"Tf", &R::Tf_).at(hand{0, 0xFF}).named(L"T\u0444ильтрации", 5).apart(),
        field(L"cgroup_num", &R::cgroup_num_).named(L"Активная группа коэффициентов"),
        by_hand(
            [](R const& r, s11n::storage& node) {
                for (coeff_group const& g : r.cgroups_)
                    g.save(node.put_child(L"cgroup"));
            },
            [](R& r, s11n::storage const& node) {
                load_list(node, L"cgroup", r.cgroups_, MAX_CGROUPS,
                          [&] { return r.name() + L", группы коэффициентов"; });
            }),
        field(L"pwm", &R::pwm_).named(L"Тип выхода"),
        child(L"curr_params", true, field(L"type", &R::type_).named(L"Вид регулятора"),
              field(L"aout", &R::aout_).named(L"Выход").when(current), field(L"Km", &R::Km_).named(L"Km").when(current),
              field(L"Kn", &R::Kn_).named(L"Kn").when(current),
              field(L"alg", &R::alg_).named(L"Специальный алгоритм").when(with_alg),
              object(L"alg_coeff", &R::alg_coeff_).when(with_alg)),
        child(L"pwm_params", true, field(L"out1", &R::out1_).named(L"Выход+").when(pulse),
              field(L"out2", &R::out2_).named(L"Выход-").when(pulse),
              field(L"lim1", &R::lim1_).at(hand{0, 0xFFFF}).named(L"Верхний концевик", 27).when(pulse),
              field(L"lim2", &R::lim2_).at(hand{0, 0xFFFF}).named(L"Нижний концевик", 28).when(pulse),
              field(L"Fon", &R::Fon_).real().named(L"Fвкл").held_everywhere().when(pulse),
              field(L"PVmin", &R::PVmin_).at(hand{0, 0xFF}).named(L"ПВmin", 23).apart().when([](R const& r) {
                  return r.pwm_ && !may_keep_net_num(r.chan_);
              }),
              field(L"PVmax", &R::PVmax_).at(hand{0, 0xFF}).named(L"ПВmax", 24).apart().when(pulse),
              field(L"pos_chan", &R::pos_chan_).at(hand{0, 0xFFFF}).named(L"Положение клапана", 29).when(pulse),
              field(L"stop_chan", &R::stop_chan_).named(L"Стоп").when(pulse),
              field(L"stopt", &R::stopt_).real().named(L"Время стопа").held_everywhere().when(pulse),
              object(L"Tx", &R::Tx_).when(pulse),
              field(L"valve_control", &R::val_control_)
                  .at(untaken(long_record(bits{76, 5, 2})))
                  .named(L"Управление клапаном")
                  .kept_if(later)
                  .when(pulse)),
        field(L"restrict_auto", &R::restrict_auto_).named(L"Запретить режим автомат").kept_if(later).when(free_auto),
        field(L"restrict_task", &R::restrict_task_).named(L"Ограничить значение задания").kept_if(later),
        field(L"min_task", &R::min_task_)
            .real()
            .named(L"Минимальное задание")
            .held_everywhere()
            .kept_if(later)
            .when(task_limits),
        field(L"max_task", &R::max_task_)
            .real()
            .named(L"Максимальное задание")
            .held_everywhere()
            .kept_if(later)
            .when(task_limits),
        field(L"ratio_chan", &R::ratio_chan_).named(L"Переменная 2").kept_if(later).when(ratio),
        field(L"ratio_task", &R::ratio_task_).named(L"Регулятор соотношения").kept_if(later).when(not_even_casc),
        field(L"ratio_rever", &R::ratio_reversed_).named(L"Формула").kept_if(later).when(ratio),
        field(L"save_task", &R::save_task_).named(L"Сохранять задание в режиме автомат").kept_if(later));
    return list;
}

std::vector<fields::entry_view<regulator>> regulator::field_views()
{
    // The list's own entries come first. What field_list handles by hand has no view there, so the
    // cascade flag and the coefficients are appended below; a new setting kept by hand needs a
    // view added here too.
    auto out = fields::views<regulator>(field_list());
    // The cascade flag of a loop that may take one, and the coefficient groups, kept by hand.
    fields::entry_view<regulator> casc;
    casc.key = L"casc";
    casc.kind = fields::entry_kind::flag;
    casc.high = 1;
    // The view counts only for a loop that may take a cascade, the same condition under which
    // operator== compares the flag.
    casc.counts = [](regulator const& r) { return r.can_casc(); };
    casc.number = [](regulator const& r) { return r.casc_ ? 1.0 : 0.0; };
    casc.set_number = [](regulator& r, double v) { r.casc_ = v != 0; };
    out.push_back(std::move(casc));
    using G = coeff_group;
    std::pair<wchar_t const*, real G::*> const coeffs[] = {
        {L"Ko", &G::Ko}, {L"Kp", &G::Kp}, {L"Ti", &G::Ti}, {L"Td", &G::Td}};
    // The keys number the groups from 1 while the array starts at 0: k = 0 gives "cgroup/1/Ko" and
    // k = 1 gives "cgroup/2/Ko".
    for (unsigned k = 0; k < MAX_CGROUPS; ++k)
        for (auto const& [key, m] : coeffs) {
            fields::entry_view<regulator> v;
            v.key = L"cgroup/" + std::to_wstring(k + 1) + L"/" + key;
            v.kind = fields::entry_kind::real;
            // m is copied with an init-capture because a structured binding cannot portably be
            // captured by name before C++20. Both k and m are held by value, as the view outlives
            // the loop.
            v.number = [k, m = m](regulator const& r) { return double(float(r.cgroups_[k].*m)); };
            v.set_number = [k, m = m](regulator& r, double x) { r.cgroups_[k].*m = float(x); };
            out.push_back(std::move(v));
        }
    return out;
}

bool regulator::check_reals_finite(validator& v) const
{
    bool const finite = fields::check_reals(field_list(), *this, *this, v, 0);
    // The groups are checked first in the expression so that their messages appear even when a
    // field above has already failed; with the operands swapped, && would skip them.
    return check_groups_finite(v) && finite;
}

void regulator::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void regulator::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Record
// ---------------------------------------------------------------------------------------------

void regulator::pack(byte_t* r, unsigned size, firmware_version const& v) const
{
    bool const even = num() % 2 == 0;
    bool const l = is_long(v);
    // The size is checked before the first byte is touched, since the fill and the fixed offsets
    // below rely on a whole record being there. A larger buffer is accepted, and only the record's
    // own part of it is cleared.
    if (size < record_size(num(), v))
        throw exception(boost::wformat(L"%s: запись регулятора короче %d байт") % name() % record_size(num(), v));
    // This makes v known to the fields whose place depends on the firmware, here the valve control
    // in byte 76. It has to live until field_list().pack at the end.
    fields::packing_scope<firmware_version> const on(v);
    // Reserved bits and bytes are 0.
    std::fill_n(r, record_size(num(), v), byte_t(0));
    put_bit(r[0], 0, is_even_casc());
    pack_flags(r[0]);
    // Without the later settings bit 7 is no restore-auto flag.
    if (!module_profile().loop_extras)
        put_bit(r[0], 7, false);
    r[1] = byte_t(Tf_);
    // One word serves two settings: the second variable of a ratio loop or the task channel of any
    // other. Bit 2 of byte 76 tells them apart on the way back.
    pack_u16(r + 2, ratio_task_ ? ratio_chan_ : task_chan_);
    for (unsigned g = 0; g < MAX_CGROUPS; ++g) {
        pack_real(r + 4 + 4 * g, cgroups_[g].Kp);
        pack_real(r + 12 + 4 * g, cgroups_[g].Ti);
        pack_real(r + 52 + 4 * g, cgroups_[g].Td);
        pack_real(r + 60 + 4 * g, cgroups_[g].Ko);
    }
    pack_real(r + 20, Umin_);
    pack_real(r + 24, Umax_);
    pack_real(r + 28, Fon_);
    pack_u16(r + 32, lim1_);
    pack_u16(r + 34, lim2_);
    pack_u16(r + 36, pos_chan_);
    pack_u16(r + 38, chan_);
    // The two coefficients are signed, but unpack takes 99 off the byte, so -99 is read from 0, 0
    // from 99 and 99 from 198.
    r[40] = pack_coeff(Km_);
    r[41] = pack_coeff(Kn_);
    // The cast relies on the time fitting its byte: do_write refuses a stop_tenths of -1 for every
    // loop before the first record is packed.
    r[43] = byte_t(stop_tenths(stopt_));
    r[44] = Tx_.count();
    bool const net = keeps_net_num(v, chan_);
    // Byte 45 is the network loop number or PVmin, never both; the other of the two is not stored.
    r[45] = byte_t(net ? net_num_ : PVmin_);
    r[46] = byte_t(PVmax_);
    // The byte is relative to a different group in each mode, so the output type has to be known
    // to read it. A channel outside its group is written as 0, which validation reports beforehand
    // for an enabled loop.
    r[47] = pwm_ ? rel(out1_, first_output()) : rel(aout_, first_aout());
    r[48] = rel(out2_, first_output());
    r[49] = rel(stop_chan_, first_output());
    r[50] = byte_t(cgroup_num());
    // Byte 51 is shared: the task takes bits 0 and 1, this flag bit 2 and the hand precision bits
    // 3 to 5. Only the one bit may be touched here.
    put_bit(r[51], 2, Tx_.is_coarse());
    // Bytes 68 to 76 belong to the long record alone. Byte 76 is shared as well: bits 5 and 6,
    // left out here, are the valve control, which the field list places.
    if (l) {
        pack_real(r + 68, min_task_);
        pack_real(r + 72, max_task_);
        byte_t& f = r[76];
        put_bit(f, 0, restrict_auto_);
        put_bit(f, 1, restrict_task_);
        put_bit(f, 2, ratio_task_);
        put_bit(f, 3, ratio_reversed_.value() == ratio_rever_definition::denom);
        put_bit(f, 4, save_task_);
        put_bit(f, 7, checked(valve_ind_) != 0);
    }
    // The block follows the part that both kinds of loop share, so its offset is the size of an
    // odd record of the same length class.
    if (even)
        pack_alg(r + (l ? ODD_LONG : ODD_SHORT));
    // This comes last because it adds its fields to bytes partly filled above, such as 0, 51 and
    // 76; the clearing fill at the start must not run after it.
    field_list().pack(*this, r);
}

void regulator::unpack(byte_t const* r, unsigned size, firmware_version const& v)
{
    bool const even = num() % 2 == 0;
    bool const l = is_long(v);
    if (size < record_size(num(), v))
        throw exception(boost::wformat(L"%s: запись регулятора короче %d байт") % name() % record_size(num(), v));
    fields::packing_scope<firmware_version> const on(v);
    // Bit 0 is a cascade flag only in an even record; an odd loop is set to false whatever the bit
    // holds.
    casc_ = even && get_bit(r[0], 0);
    // The flag byte sets restore_auto_ from bit 7, which means nothing on a layout without the
    // later settings. The old value is put aside and restored, so reading a controller does not
    // change it.
    bool const restore = restore_auto_;
    unpack_flags(r[0]);
    if (!module_profile().loop_extras)
        restore_auto_ = restore;
    Tf_ = r[1];
    // The word is taken as the task channel for now. Whether it is really a ratio loop's second
    // variable is known only after byte 76 has been read.
    task_chan_ = unpack_u16(r + 2);
    for (unsigned g = 0; g < MAX_CGROUPS; ++g) {
        cgroups_[g].Kp = unpack_float(r + 4 + 4 * g);
        cgroups_[g].Ti = unpack_float(r + 12 + 4 * g);
        cgroups_[g].Td = unpack_float(r + 52 + 4 * g);
        cgroups_[g].Ko = unpack_float(r + 60 + 4 * g);
    }
    Umin_ = unpack_float(r + 20);
    Umax_ = unpack_float(r + 24);
    Fon_ = unpack_float(r + 28);
    lim1_ = unpack_u16(r + 32);
    lim2_ = unpack_u16(r + 34);
    pos_chan_ = unpack_u16(r + 36);
    chan_ = unpack_u16(r + 38);
    // This undoes the shift by 99: byte 0 is -99, 99 is 0 and 198 is 99.
    Km_ = int(r[40]) - 99;
    Kn_ = int(r[41]) - 99;
    // Byte 26 gives 2.6 s, and the largest byte, 255, gives 25.5 s.
    stopt_ = float(r[43] / 10.0);
    Tx_ = travel(r[44], get_bit(r[51], 2));
    // The test looks at chan_, so the channel word at 38 has to be unpacked before it. The setting
    // that the byte does not carry is reset to 0 rather than left at an old value.
    if (keeps_net_num(v, chan_)) {
        net_num_ = r[45];
        PVmin_ = 0;
    } else {
        net_num_ = 0;
        PVmin_ = r[45];
    }
    PVmax_ = r[46];
    // Byte 47 holds a current loop's analog output and a pulse loop's first output: the one the
    // loop does not drive stays as it is.
    if (pwm_)
        out1_ = unrel(r[47], first_output());
    else
        aout_ = unrel(r[47], first_aout());
    out2_ = unrel(r[48], first_output());
    stop_chan_ = unrel(r[49], first_output());
    // The active group is taken as the write gives it back, as the page shows it.
    set_cgroup_num(r[50]);
    // The fields placed by the list are read here, among them the task bits and the trend period;
    // the packing scope opened above must still be alive for the valve control.
    field_list().unpack(*this, r);
    // A short record ends before these places. This block then leaves the limits, the flags and
    // the ratio settings at the values the loop already had.
    if (l) {
        min_task_ = unpack_float(r + 68);
        max_task_ = unpack_float(r + 72);
        byte_t const f = r[76];
        restrict_auto_ = get_bit(f, 0);
        restrict_task_ = get_bit(f, 1);
        ratio_task_ = get_bit(f, 2);
        // A ratio loop keeps the task bits its record holds.
        if (ratio_task_)
            ratio_chan_ = task_chan_;
        ratio_reversed_ = get_bit(f, 3) ? ratio_rever_definition::denom : ratio_rever_definition::numer;
        save_task_ = get_bit(f, 4);
        valve_ind_ = enum_of<regulator_valve_ind_definition>(get_bit(f, 7));
    }
    // The offset has to match the one in pack: the size of an odd record of the same length class.
    if (even)
        unpack_alg(r + (l ? ODD_LONG : ODD_SHORT));
    // The places compared lie before the cascade's block.
    fields::name_unkept(*this, field_list(), *this, r, l ? 77 : 52, [&](byte_t* again) { pack(again, size, v); });
}

regulator regulator::held() const
{
    // A copy is changed, never the loop itself. Only settings that a byte can lose are passed
    // through their stored form: four channels and the stop time.
    regulator r = *this;
    r.aout_ = held_rel(aout_, first_aout());
    r.out1_ = held_rel(out1_, first_output());
    r.out2_ = held_rel(out2_, first_output());
    r.stop_chan_ = held_rel(stop_chan_, first_output());
    r.stopt_ = held_stopt(stopt_);
    return r;
}

// Equality
// -------------------------------------------------------------------------------------------

bool operator==(regulator const& a, regulator const& b)
{
    using task = regulator_task_definition;
    // The gates below are taken from a alone. That works because enabled, cascade and output type
    // are compared first, so past that point both loops agree on them; both are expected to stand
    // at the same place in the list.
    bool const even = a.can_casc();
    bool const even_casc = a.is_even_casc();
    if (a.enabled_ != b.enabled_ || (even && a.casc_ != b.casc_) || a.restore_auto_ != b.restore_auto_
        || a.pwm_ != b.pwm_)
        return false;
    if (!a.same_output_limits(b))
        return false;
    // The record keeps the law of every loop, a pulse loop's too.
    if (a.chan_ != b.chan_ || a.valve_ != b.valve_ || a.valve_ind_ != b.valve_ind_ || a.type_ != b.type_)
        return false;
    // The task is skipped only if both loops are ratio loops outside a cascade. If just one is,
    // the task bits are compared here and the differing ratio flags end the comparison further
    // down at the latest.
    if (!(!even_casc && a.ratio_task_ && b.ratio_task_) && a.task_ != b.task_)
        return false;
    // Reading the task of a alone is enough: it equals that of b here, unless both are ratio
    // loops, and then ratio_task_ decides without it.
    auto const t = a.task_.value();
    if ((even_casc || a.ratio_task_ || t == task::function || t == task::inderect)
        && a.restrict_auto_ != b.restrict_auto_)
        return false;
    // The limits count only while the restriction is on, so two loops with it switched off are
    // equal even if old limits differ.
    if (a.restrict_task_ != b.restrict_task_
        || (a.restrict_task_ && !(a.min_task_ == b.min_task_ && a.max_task_ == b.max_task_)))
        return false;
    // The record keeps the saved set point of every loop, a cascade's too.
    if (a.save_task_ != b.save_task_)
        return false;
    if (!even_casc) {
        // Outside a cascade the ratio flag is always compared, but its channel and formula only
        // when the flag is set.
        if (a.ratio_task_ != b.ratio_task_)
            return false;
        if (a.ratio_task_ && (a.ratio_chan_ != b.ratio_chan_ || a.ratio_reversed_ != b.ratio_reversed_))
            return false;
    }
    if (a.hand_prec_ != b.hand_prec_)
        return false;
    if (a.compares_task_chan() && a.task_chan_ != b.task_chan_)
        return false;
    // The record keeps the network loop number only for a loop on an external channel.
    if ((may_keep_net_num(a.chan_) && a.net_num_ != b.net_num_) || a.trend_period_ != b.trend_period_ || a.Tf_ != b.Tf_
        || a.cgroup_num() != b.cgroup_num() || a.cgroups_ != b.cgroups_)
        return false;
    // Only the outputs of the active type are compared, so a leftover analog output in a pulse
    // loop makes no difference. PVmin is left out where its byte may be the network number, which
    // was compared above.
    if (a.pwm_)
        return a.same_pulse_output(b, !may_keep_net_num(a.chan_)) && a.Tx_ == b.Tx_;
    // Only an even loop's record keeps the special algorithm.
    return a.same_current_output(b) && (!even || (a.alg_ == b.alg_ && a.alg_coeff_ == b.alg_coeff_));
}

// The list
// -------------------------------------------------------------------------------------------

void regulator_list::init()
{
    // The number decides a loop's record size, its name and whether it can lead a cascade, so it
    // has to match the place in the list.
    for (unsigned i = 0; i < MAX_REGULATORS; ++i)
        items_[i].set_num(i);
}

namespace {

// Loops 0, 2, 4, 6 (first = 0) or 1, 3, 5, 7 (first = 1) in one buffer.
struct block {
    // Index of the block's first loop; the block holds this one and every second loop after it.
    unsigned first;
    // Start of the block in controller memory.
    unsigned addr;
    // Size of one record, not of the whole block, which is four times as long.
    unsigned size;
};

block block_of(unsigned first, family_device const& dev)
{
    memory_map const& m = dev.profile().memory;
    // All loops of a block share their parity and so the record size of the first one.
    return {first, dev.addr(first == 0 ? m.even_regulators : m.odd_regulators),
            regulator::record_size(first, dev.ver())};
}

} // namespace

void regulator_list::do_read(protocol& p)
{
    family_device const& dev = family_of(p);
    firmware_version const v = dev.ver();
    // Record k of a block is loop first + 2 * k: with first = 1 and k = 2, loop 5 lies at offset 2
    // * b.size.
    for (unsigned first : {0u, 1u}) {
        block const b = block_of(first, dev);
        std::vector<byte_t> buf(4 * b.size, 0);
        p.read_mem(b.addr, buf);
        for (unsigned k = 0; k < 4; ++k) {
            regulator& r = items_[first + 2 * k];
            // Each record is unpacked within its own unpack_item call, and the lambda runs while
            // buf is still alive.
            unpack_item(r, [&] { r.unpack(buf.data() + k * b.size, b.size, v); });
        }
    }
}

void regulator_list::do_write(protocol& p) const
{
    // A stop time its byte cannot hold is refused before anything is written.
    for (regulator const& r : items_)
        if (stop_tenths(r.stopt()) < 0)
            throw exception(boost::wformat(L"%s: время стопа %g с вне диапазона [0 .. 25.5]") % r.name()
                            % double(r.stopt().rounded()));
    // Only after every loop has passed the check above does writing begin, as the even block
    // reaches the controller before the odd one is packed.
    family_device const& dev = family_of(p);
    firmware_version const v = dev.ver();
    for (unsigned first : {0u, 1u}) {
        block const b = block_of(first, dev);
        std::vector<byte_t> buf(4 * b.size, 0);
        for (unsigned k = 0; k < 4; ++k)
            items_[first + 2 * k].pack(buf.data() + k * b.size, b.size, v);
        p.write_mem(b.addr, buf);
    }
}

void regulator_list::do_verify(protocol& p) const
{
    // The controller is read into a separate list, so the settings being verified stay as they
    // are.
    regulator_list ctrl;
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        regulator const& theirs = ctrl.items_[i];
        // A disabled loop counts only where the enabled loop before it keeps settings in it, as its
        // record holds them.
        bool const used = i % 2 == 1 && items_[i - 1].uses_next();
        // A pair is skipped only if both sides are disabled and the loop before does not use this
        // one. If just one side is enabled, the comparison goes on and fails on the enabled flag.
        if (!items_[i].is_enabled() && !theirs.is_enabled() && !used)
            continue;
        regulator held = items_[i].held();
        // The comparison and the name in the message go by the loop's number, so the copy is given
        // its place in the list explicitly.
        held.set_num(i);
        // An enabled loop is compared as it stands, so a value that its record lost shows up as a
        // mismatch. A disabled one is compared through its stored form, because validation does
        // not insist that its channels fit.
        regulator const& mine = items_[i].is_enabled() ? items_[i] : held;
        if (mine == theirs)
            continue;
        // A mismatch in an outer loop is reported under the name of the inner one, which is the
        // regulator the user knows it by.
        if (i % 2 == 1 && items_[i - 1].is_enabled() && items_[i - 1].is_casc())
            throw verify_error(*this, (boost::wformat(L"%s внешний контур не совпадает") % items_[i - 1].name()).str());
        throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void regulator_list::do_save(s11n::storage& node) const
{
    for (regulator const& r : items_)
        r.save(node.put_child(L"regulator"));
}

void regulator_list::do_load(s11n::storage const& node)
{
    load_list(node, L"regulator", items_, MAX_REGULATORS, *this);
}

} // namespace kit::family53

// Validation
// -----------------------------------------------------------------------------------------

namespace kit::family53 {

namespace {

using type = unit::validator::record;

// Added to a cause number when the message concerns the outer loop but is reported on the inner
// one: cause 3 becomes 0x10003. The ordinary causes have to stay below this value for the two to
// remain distinct.
constexpr int EXT_FLAG = 0x10000;

bool is_analog_out(int c)
{
    return channel::codes().aouts.has(c);
}

// A value that must lie in [low .. high].
bool in_range(unit const& owner, unit::validator& v, real value, float low, float high, std::wstring const& label,
              int cause, type::type_t t = type::error)
{
    // Both ends of the range are allowed; the result lets a caller skip checks that make sense
    // only for a value inside it.
    return scale(low, high).check(owner, v, value, label, cause, t);
}

} // namespace

void regulator_list::init_type(family_device const& dev)
{
    // The output type is forced only where the device leaves no choice. With both kinds of output
    // the loops keep their setting; with neither, the first branch wins and makes them pulse
    // loops.
    if (!has_current_outs(dev)) {
        for (regulator& r : items_)
            r.set_pwm(true);
    } else if (!has_pwm_out(dev)) {
        for (regulator& r : items_)
            r.set_pwm(false);
    }
}

void regulator_list::do_validate(validator& v) const
{
    family_device const& dev = family_of(v.dev());
    loop_outputs used;
    auto take = [&](regulator const& r, unsigned out, wchar_t const* field, int cause) {
        used.take(r, v, out, field, chan_name(dev, int(out - 1)), cause);
    };
    for (regulator const& r : items_) {
        // The outer loop of a cascade acts through the inner one, so an output left in its
        // settings must not count as taken.
        if (!r.is_enabled() || r.is_ext_loop(dev))
            continue;
        bool const diff = r.valve().value() == regulator_valve_definition::diff;
        if (!r.is_pwm())
            take(r, r.aout(), L"Выход", 1);
        else if (!diff)
            take(r, r.out1(), L"Выход", 1);
        else {
            take(r, r.out1(), L"Выход+", 25);
            take(r, r.out2(), L"Выход-", 26);
        }
    }
    // Disabled loops are validated too, since do_write sends the records of all of them.
    for (regulator const& r : items_)
        r.validate(v);
}

void regulator::do_validate(validator& v) const
{
    using task = regulator_task_definition;
    family_device const& dev = family_of(v.dev());
    regulator_list const& regs = dev.regs();
    firmware_version const& ver = dev.ver();
    bool const even = can_casc();
    if (!even) {
        // An odd loop has an index of at least 1, so the loop before it exists. With an indirect
        // task in that loop, the variable of this one is the channel of the direct recalculation,
        // and its check is reported on the inner loop.
        regulator const& inner = regs[num() - 1];
        if (inner.is_enabled() && !inner.is_casc() && inner.task().value() == task::inderect && chan_ != 0)
            check_chan(dev, inner, v, int(chan_ - 1), 35, L"Канал прямого пересчета ", type::warning);
    }
    bool const ext = is_ext_loop(dev);
    bool const diff = valve_.value() == regulator_valve_definition::diff;
    bool const ext_chan = is_extern_ref(chan_);
    // The check runs for disabled loops as well, so its messages come before the early return
    // below; the result is needed only further down.
    bool const finite = check_reals_finite(v);
    // Every loop's stop time is written, in a byte; the differential valve checks it with its range.
    if (!((enabled_ || ext) && pwm_ && diff && !ext_chan))
        check(v, stop_tenths(stopt_) >= 0,
              boost::wformat(L"Время стопа %g с вне диапазона [0 .. 25.5]") % double(stopt_.rounded()), 31);
    // A loop switched off is written all the same: what its record cannot hold is refused.
    if (!enabled_ && !ext) {
        fields::check_held(field_list(), *this, *this, v, 0, fields::held_scope::out_of_use);
        return;
    }
    // The limit switches and the valve position lie in words of the record, which the loop's own
    // checks only warn about.
    fields::check_held(field_list(), *this, *this, v, 0);
    // The range and order checks below compare values as numbers, which a value that is not finite
    // would make meaningless.
    if (!finite)
        return;
    // Messages of an outer loop go to the loop that the user edits: S is the inner loop, F marks
    // the cause and X adds the words for the outer loop. For any other loop S is the loop itself,
    // F is 0 and X is empty.
    unit const& S = ext ? static_cast<unit const&>(regs[num() - 1]) : *this;
    int const F = ext ? EXT_FLAG : 0;
    std::wstring const X = ext ? L"внешнего контура" : L"";

    // The outer loop and a loop on an external channel drive no output here, and a differential
    // valve has two, which validate_diff checks.
    if (!ext && !ext_chan && !(pwm_ && diff)) {
        unsigned const out = pwm_ ? out1_ : aout_;
        // If the byte cannot hold the channel, validate_held reports it, so the comparison with
        // held_rel spares the user a second message for the same field.
        if (check(v, out != 0, L"Выход не задан", 1) && !is_analog_out(int(out - 1))
            && out == held_rel(out, pwm_ ? first_output() : first_aout()))
            check_chan(dev, *this, v, int(out - 1), 1, L"", type::error, pwm_ ? 255 : 0);
    }

    // chan_ keeps the channel number plus 1, so 0 is none and everything else is reduced by 1
    // before the lookup. The test for a discrete input follows only if the channel itself passed.
    if (chan_ == 0)
        S.check(v, false, L"Переменная " + X + L" не задана", 2 + F);
    else if (check_chan(dev, S, v, int(chan_ - 1), 2 + F, L"Канал переменной " + X + L" ", type::error)
             && is_discrete_input(dev, int(chan_ - 1)))
        S.check(v, false, L"Канал переменной " + X + L" " + chan_name(dev, int(chan_ - 1)) + L" дискретный", 2 + F);

    in_range(S, v, Umin_, 0, 100, L"Umin " + X, 3 + F);
    in_range(S, v, Umax_, 0, 100, L"Umax " + X, 4 + F);
    // Written as a negated "less than", so equal limits are accepted.
    S.check(v, !(Umax_.count() < Umin_.count()), L"Umin должно быть не больше Umax " + X, 3 + F);
    in_range(S, v, real(float(Tf_)), 0, 25, L"T\u0444ильтрации " + X, 5 + F);

    auto const t = task_.value();
    // task_chan_ goes in as it is, while chan_ is reduced by 1: the task channel is not kept with
    // the added 1, so 0 is a channel here and not none.
    if (t == task::function || (even && !casc_ && t == task::inderect))
        check_chan(dev, *this, v, int(task_chan_), 6,
                   t == task::function ? L"Канал задания " : L"Канал косвенного задания ", type::error);

    chan_scale sc;
    // The limits are measured against the scale of the loop's own variable, so they stay unchecked
    // when there is no variable or it has no scale. chan_scaled fills sc before it is used.
    if (restrict_task_ && chan_ != 0 && chan_scaled(dev, int(chan_ - 1), sc) && t != task::inderect) {
        in_range(*this, v, min_task_, sc.low, sc.high, L"Минимальное значение ограничения задания", MIN_TASK_CAUSE + F);
        in_range(*this, v, max_task_, sc.low, sc.high, L"Максимальное значение ограничения задания",
                 MAX_TASK_CAUSE + F);
    }

    if (!is_long(ver))
        validate_short_record(v, S, F);
    // A disabled loop reaches this point only as the outer loop of a cascade, which drives no
    // output and so is not checked here.
    if (enabled_)
        validate_held(v, dev);

    // Coefficients, outputs and the remaining task checks do not concern a loop on an external
    // channel.
    if (ext_chan)
        return;

    for (unsigned g = 1; g <= MAX_CGROUPS; ++g) {
        coeff_group const& c = cgroups_[g - 1];
        auto label = [g](wchar_t const* n) { return (boost::wformat(L"Группа коэффициентов %d: %s") % g % n).str(); };
        // The causes leave room for two groups per coefficient: Ko has 9 and 10, Kp 11 and 12, Ti
        // 13 and 14, Td 15 and 16. A third group would run into the next coefficient's numbers.
        int const k = int(g);
        in_range(S, v, c.Ko, -9999, 9999, label(L"Ко"), 8 + k + F);
        in_range(S, v, c.Kp, 0, 9999, label(L"Кп"), 10 + k + F);
        in_range(S, v, c.Ti, 0.1f, 999.9f, label(L"Ти"), 12 + k + F);
        // Td is checked only for the law that uses it, so a leftover value in another type of loop
        // raises no message.
        if (type_.value() == regulator_type_definition::pid)
            in_range(S, v, c.Td, 0, 9999, label(L"Тд"), 14 + k + F);
    }

    if (pwm_) {
        in_range(*this, v, Fon_, 0.01f, 9999, L"Fвкл", 22);
        in_range(*this, v, real(float(PVmin_)), 0, 100, L"ПВmin", 23);
        in_range(*this, v, real(float(PVmax_)), 0, 100, L"ПВmax", 24);
        check(v, PVmin_ < PVmax_, L"ПВmin должно быть меньше ПВmax", 23);
        if (diff)
            validate_diff(v, dev);
    } else {
        in_range(*this, v, real(float(Km_)), -99, 99, L"Km", 7);
        in_range(*this, v, real(float(Kn_)), -99, 99, L"Kn", 8);
        // The special algorithm is checked only with the pi law; under another type its
        // coefficients may hold anything finite.
        if (type_.value() == regulator_type_definition::pi) {
            auto label = [](wchar_t const* n) { return (boost::wformat(L"Специальный алгоритм: %s") % n).str(); };
            auto const a = alg_.value();
            if (a == regulator_alg_definition::sa3) {
                // Zero lies inside the range, so it needs a test of its own; the range is asked
                // only once the value is not zero.
                if (check(v, alg_coeff_.Ko.count() != 0, label(L"Ко должен быть ненулевым"), 19))
                    in_range(*this, v, alg_coeff_.Ko, -9999, 9999, label(L"Ко"), 19);
            } else if (a == regulator_alg_definition::sa1 || a == regulator_alg_definition::sa2) {
                in_range(*this, v, alg_coeff_.D1, 0, 9999, label(L"D1"), 17);
                in_range(*this, v, alg_coeff_.D2, 0, 9999, label(L"D2"), 18);
                // Equal values pass, as only D2 below D1 is refused.
                check(v, !(alg_coeff_.D2.count() < alg_coeff_.D1.count()), label(L"D1 должен быть меньше или равен D2"),
                      17);
                in_range(*this, v, alg_coeff_.Kp, 0, 9999, label(L"Кп"), 20);
                in_range(*this, v, alg_coeff_.Ti, 0.1f, 999.9f, label(L"Ти"), 21);
            }
        }
    }

    // The indirect task needs the fourth row of the task table, which only a long-record firmware
    // offers. A ratio loop is exempt, because its task bits are not in use.
    if (even && !casc_ && !ratio_task_)
        check(v, !(t == task::inderect && !is_long(ver)),
              boost::wformat(L"Для версии процессора младше %s косвенное задание отсутствует")
                  % module_profile().mid_gate.str(),
              6);
    // The ratio's second variable takes the task channel's place whatever the task bits hold.
    if (!is_even_casc() && ratio_task_)
        check_chan(dev, *this, v, int(ratio_chan_), 35, L"Канал переменной 2 ", type::error);
}

// The settings only the long record holds, refused below its firmware as the indirect task is.
void regulator::validate_short_record(validator& v, unit const& S, int F) const
{
    using task = regulator_task_definition;
    bool const even_casc = is_even_casc();
    auto const t = task_.value();
    // set tells that the loop really uses the setting. One left over in a mode that ignores it is
    // not refused, since losing it changes nothing.
    auto refuse = [&](bool set, wchar_t const* what, int cause) {
        S.check(
            v, !set,
            boost::wformat(L"Для версии процессора младше %s %s отсутствует") % module_profile().mid_gate.str() % what,
            cause + F);
    };
    refuse(restrict_task_, L"ограничение задания", RESTRICT_TASK_CAUSE);
    refuse(save_task_, L"сохранение задания", SAVE_TASK_CAUSE);
    refuse(!even_casc && ratio_task_, L"регулятор соотношения", RATIO_TASK_CAUSE);
    // The same condition as for the automatic mode field in field_list and in operator==.
    refuse((even_casc || ratio_task_ || t == task::function || t == task::inderect) && restrict_auto_,
           L"запрет режима автомат", RESTRICT_AUTO_CAUSE);
    // The accepted value, open_proc, is the one that a record without this bit can stand for;
    // anything else would be lost.
    refuse(valve_ind_.value() != regulator_valve_ind_definition::open_proc, L"индикация клапана", VALVE_IND_CAUSE);
    refuse(pwm_ && val_control_.value() != valve_control_definition::manual, L"управление клапаном",
           VALVE_CONTROL_CAUSE);
}

// What the record keeps of the loop's outputs in its mode, whatever the valve: a channel outside
// the outputs' group would come back as none, a stop time between tenths as another time.
void regulator::validate_held(validator& v, family_device const& dev) const
{
    // An unset channel comes back as 0 from held_rel and passes, so whether one is required is
    // checked elsewhere.
    auto held = [&](unsigned chan, unsigned base, wchar_t const* field, int cause) {
        check(v, held_rel(chan, base) == chan,
              boost::wformat(L"В поле %s канал %s не может храниться в контроллере") % field
                  % chan_name(dev, int(chan - 1)),
              cause);
    };
    // A current loop stores only its analog output; its pulse outputs and stop channel are left
    // out of the comparison and need no check.
    if (!pwm_) {
        held(aout_, first_aout(), L"Выход", 1);
        return;
    }
    bool const diff = valve_.value() == regulator_valve_definition::diff;
    // The first output carries cause 25 with a differential valve and cause 1 otherwise, the same
    // numbers under which list validation claims it.
    held(out1_, first_output(), diff ? L"Выход+" : L"Выход", diff ? 25 : 1);
    held(out2_, first_output(), L"Выход-", 26);
    held(stop_chan_, first_output(), L"Стоп", 30);
    // The differential valve's stop time is checked with its range, where its settings are checked.
    if ((!diff || is_extern_ref(chan_)) && stop_tenths(stopt_) >= 0)
        check_step(stopt_, float(held_stopt(stopt_)), *this, v, L"Время стопа", 31);
}

void regulator::validate_diff(validator& v, family_device const& dev) const
{
    // The channel is looked up only if it is set and its byte can hold it; the case of one that
    // does not fit has already been reported by validate_held.
    auto required = [&](unsigned chan, wchar_t const* missing, wchar_t const* prefix, int cause) {
        if (check(v, chan != 0, missing, cause) && chan == held_rel(chan, first_output()))
            check_chan(dev, *this, v, int(chan - 1), cause, prefix, type::error, 255);
    };
    required(out1_, L"Выход+ не задан", L"Канал выхода+ ", 25);
    required(out2_, L"Выход- не задан", L"Канал выхода- ", 26);
    check(v, lim1_ != 0, L"Верхний концевик не задан", 27, type::warning);
    check(v, lim2_ != 0, L"Нижний концевик не задан", 28, type::warning);
    check(v, pos_chan_ != 0, L"Положение клапана не задано", 29, type::warning);
    // One switch without the other is an error, while having neither gives only the two warnings
    // above.
    check(v, (lim1_ != 0) == (lim2_ != 0), L"Должны быть заданы оба концевика", 27);
    // The switches and the position are checked against their words where they are taken.
    if (lim1_ != 0 && lim2_ != 0) {
        if (auto const c = channel_in_field(lim1_, 1, 0xFFFF, 1, *this, v, L"Верхний концевик", 27))
            check_chan(dev, *this, v, *c, 29, L"Канал концевика+ ", type::warning);
        if (auto const c = channel_in_field(lim2_, 1, 0xFFFF, 1, *this, v, L"Нижний концевик", 28))
            check_chan(dev, *this, v, *c, 29, L"Канал концевика- ", type::warning);
    }
    // Empty both for no channel and for one that channel_in_field does not accept, so the checks
    // below need only this one test.
    std::optional<int> const pos_at =
        pos_chan_ == 0 ? std::nullopt : channel_in_field(pos_chan_, 1, 0xFFFF, 1, *this, v, L"Положение клапана", 29);
    // -1 is only a filler: every use of pos sits behind a test of pos_at.
    int const pos = pos_at.value_or(-1);
    // Each test runs only if the one before it passed. A negative analog_type ends the chain
    // without a message, and only a current input goes on to the scale and calibration checks.
    if (pos_at && check_chan(dev, *this, v, pos, 29, L"Канал положения клапана ", type::warning)
        && analog_type(dev, pos) >= 0
        && check(v, analog_type(dev, pos) == CURRENT_INPUT, L"В поле Положение клапана канал должен иметь тип Токовый",
                 29)) {
        chan_scale sc;
        // chan_scaled has to stand first, because it fills sc; without a scale, && stops before
        // the bounds are read and the warning is given.
        check(v, chan_scaled(dev, pos, sc) && real(sc.low) == real(0.f) && real(sc.high) == real(100.f),
              L"В поле Положение клапана канал должен иметь шкалу 0-100", 29, type::warning);
        check(v, curr_calibr(dev, pos) == 0, L"В поле Положение клапана канал должен иметь градуировку 4-20 мА", 29,
              type::warning);
    }
    // A missing stop channel is only a warning, and the lookup then does not run, so 0 is never
    // reduced by 1.
    if (check(v, stop_chan_ != 0, L"Не задан канал стопа", 30, type::warning)
        && stop_chan_ == held_rel(stop_chan_, first_output()))
        check_chan(dev, *this, v, int(stop_chan_ - 1), 30, L"Канал стопа ", type::warning, 255);
    // Two unset channels are equal as numbers but do not clash, so a pair is compared only when
    // both are set.
    auto differ = [&](unsigned a, unsigned b, wchar_t const* text, int cause) {
        if (a != 0 && b != 0)
            check(v, a != b, text, cause);
    };
    differ(out1_, out2_, L"Каналы Выход+ и Выход- не должны совпадать", 25);
    differ(out1_, stop_chan_, L"Каналы Выход+ и Стоп не должны совпадать", 25);
    differ(out2_, stop_chan_, L"Каналы Выход- и Стоп не должны совпадать", 26);
    differ(chan_, pos_chan_, L"Каналы Переменная и Положение клапана не должны совпадать", 2);
    differ(lim1_, lim2_, L"Каналы Верхний концевик и Нижний концевик не должны совпадать", 27);
    check(v, Tx_.seconds() != 0, L"T\u0445ода должно быть ненулевым", 32);
    // The range is checked whatever the digits: a time the record cannot hold is an error.
    check_digits(stopt_, *this, v, L"Время стопа", 31, type::warning);
    // Inside 0.1 to 25.5 the tenths run from 1 to 255, so stop_tenths cannot return -1 here.
    // check_step then compares with the time the byte gives back, 2.6 for 2.55.
    if (in_range(*this, v, stopt_, 0.1f, 25.5f, L"Время стопа", 31))
        check_step(stopt_, float(stop_tenths(stopt_)) / 10.f, *this, v, L"Время стопа", 31);
}

} // namespace kit::family53
