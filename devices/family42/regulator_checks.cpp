// Validation of the КОРДА-42 loops: outputs taken twice across the list, and each loop's
// settings against its schema, output kind, valve and the device.
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/modif.hpp"
#include "family42/outputs.hpp"
#include "family42/regulators.hpp"
#include "model/checks.hpp"
#include "model/record_step.hpp"

#include <boost/format.hpp>

#include <optional>
#include <vector>

namespace kit::family42 {

namespace {

using record = unit::validator::record;

// Records about the outer loop of a cascade are the inner loop's, with this added to the cause.
constexpr int EXT_LOOP = 65536;

// The limits travel as a temporary scale, whose own check compares the value and files the error
// on owner. The result tells a caller whether to go on: validate_diff tests the step of the stop
// time after this has accepted its range.
bool in_range(unit const& owner, unit::validator& v, real value, float low, float high, std::wstring const& label,
              int cause)
{
    return scale(low, high).check(owner, v, value, label, cause, record::error);
}

// A plain channel code (255 for none) or a code + 1 (0 for none) checked as a reference.
bool check_ref(unit const& owner, unit::validator& v, int code, int cause, std::wstring const& prefix,
               record::type_t type)
{
    return channel(code).check(owner, v, cause, prefix, type, 0);
}

} // namespace

// One `used` object is shared by the whole walk, so a clash shows when the second of two loops
// claims the output. Claims come before the loop's own validation, and that validation runs for
// disabled loops too, because a disabled loop may still be the outer half of a cascade.
void regulator_list::do_validate(validator& v) const
{
    device_model const& dev = model_of(v);
    loop_outputs used;
    wchar_t const* const in_use = dev.profile().output_in_use_by_field
                                      ? L"Канал %1% уже используется в другом регуляторе"
                                      : loop_outputs::in_use_text;
    auto take = [&](regulator const& r, unsigned out, wchar_t const* field, int cause) {
        // Outputs are kept plus one, so an output of 5 names channel 4. An unset output, 0, turns
        // into code -1 here, which is why the arithmetic is done before the cast to int.
        used.take(r, v, out, field, channel(int(out - 1)).name(dev), cause, in_use);
    };
    for (unsigned i = 0; i < size(); ++i) {
        regulator const& r = items_[i];
        // A disabled loop claims nothing, so its leftover outputs do not block another loop. The
        // outer loop of a cascade is passed over as well, since its output settings are not in
        // use.
        if (r.is_enabled() && !r.is_ext_loop(dev)) {
            if (!r.is_pwm())
                take(r, r.aout(), L"Выход", 1);
            else if (!r.is_diff())
                take(r, r.out1(), L"Выход", 1);
            else {
                // A differential valve holds two outputs, and they are claimed one after the
                // other. The causes 25 and 26 are those validate_diff gives for the same two
                // fields.
                take(r, r.out1(), L"Выход+", 25);
                take(r, r.out2(), L"Выход-", 26);
            }
        }
        r.validate(v);
    }
}

// The checks narrow step by step: numbers that must fit the record first, for a disabled loop too,
// then the settings of loops in use. Later steps rely on the earlier ones, as they convert fields
// to int and float without testing them again.
void regulator::do_validate(validator& v) const
{
    using schema = schema_type_definition;
    using task = regulator_task_definition;
    device_model const& dev = model_of(v);
    regulator_list const& regs = dev.regs();
    bool const curr_out = output_modules::has_curr_out(dev);

    if (!can_casc()) {
        // This loop's variable serves the partner here, so the warning is filed on the partner. It
        // has to come before the early return below, because this loop may itself be disabled
        // while the partner is enabled and uses it.
        regulator const& pair = regs[pair_num()];
        // A number past the byte is refused with the others below.
        if (pair.is_enabled() && pair.schema() == schema::simple && pair.task() == task::indirect && chan_ != 0
            && chan_ <= 255)
            check_ref(pair, v, int(chan_) - 1, 33, L"Канал прямого пересчета ", record::warning);
    }
    // Collects the outcome of the real numbers and of the byte table below. One failure ends the
    // validation before the range checks, so those do not meet a value that is not finite.
    bool finite = check_reals_finite(v);
    // The numbers the record keeps in a byte each, the travel time as one less.
    struct byte_field {
        long long value;
        wchar_t const* label;
        int cause;
        long long low = 0, high = 255;
    };
    // The bounds follow from how pack() stores each field. The filter time goes in tenths, so 25
    // becomes 250 and fits, while 26 would be 260. The travel time is stored less one, so 256
    // becomes 255. Km and Kn take a signed byte, hence -128 to 127.
    std::vector<byte_field> bytes{{chan_, L"Переменная", 2},
                                  {lim1_, L"Концевик+", 28},
                                  {lim2_, L"Концевик-", 28},
                                  {pos_chan_, L"Положение клапана", 28},
                                  {PVmin_, L"ПВmin", 23},
                                  {PVmax_, L"ПВmax", 24},
                                  {task_chan_, L"Канал задания", 6},
                                  {ratio_chan_, L"Канал переменной 2", 33},
                                  {cgroup_num_, L"Группа коэффициентов", 0},
                                  {Tf_, L"Tфильтрации", 5, 0, 25},
                                  {Tx_, L"Время хода", 0, 1, 256},
                                  {Km_, L"Km", 7, -128, 127},
                                  {Kn_, L"Kn", 8, -128, 127}};
    // Byte 2 of the record holds either the current output or the first pulse output. The current
    // output is therefore tested just for a loop that writes it; validate_held covers the pulse
    // outputs.
    if (!pwm_)
        bytes.push_back({aout_, L"Выход", 1});
    // check_range stands on the left of && so that it runs for every row. The other way round, the
    // first failure would silence the messages about the fields after it.
    for (byte_field const& b : bytes)
        finite = check_range(b.value, b.low, b.high, *this, v, b.label, b.cause) && finite;
    // A disabled loop goes on past this point when its partner runs a cascade, because its
    // variable, limits and coefficients are then in use.
    bool const ext = is_ext_loop(dev);
    if (!finite || (!enabled_ && !ext))
        return;
    if (enabled_)
        validate_held(v, dev);

    // The output belongs to the inner loop, so an outer loop skips this block. A differential
    // valve is left to validate_diff, which tests both of its outputs. A tracking loop on a device
    // without current outputs gets the message about the missing output type instead of one about
    // an unset field.
    if (!ext) {
        if (!is_diff())
            check(v, (pwm_ ? out1_ : aout_) != 0 || (schema_ == schema::track && !curr_out), L"Выход не задан", 1);
        // A tracking loop drives a current output only: its record keeps no pulse outputs.
        check(v, !(schema_ == schema::track && (!curr_out || pwm_)),
              L"Для работы следящего регулятора требуется токовый выход", 0);
        // An input/output channel switched back to an input after it was chosen.
        channel const out(int(aout_ - 1));
        // For aout_ of 0 the channel above is built from a wrapped number, so the input is looked
        // up just when the loop has a current output set. A channel that is no input gives null
        // and passes.
        if (input const* in = pwm_ || aout_ == 0 ? nullptr : out.inp(dev))
            check(v, in->is_aout(true, false),
                  boost::wformat(L"В поле Выход канал %s не является аналоговым выходом") % out.name(dev), 1);
    }

    // From here on `source` and `offset` make one set of checks serve both halves of a cascade.
    // For an outer loop without a variable the record lands on the inner loop with cause 2 + 65536
    // = 65538, and the suffix says which half is meant.
    unit const& source = ext ? static_cast<unit const&>(regs[pair_num()]) : *this;
    int const offset = ext ? EXT_LOOP : 0;
    std::wstring const suffix = ext ? L"внешнего контура" : L"";
    if (chan_ == 0)
        source.check(v, false, L"Переменная " + suffix + L" не задана", 2 + offset);
    else if (channel const c(int(chan_ - 1));
             check_ref(source, v, c.number(), 2 + offset, L"Канал переменной " + suffix + L" ", record::error)) {
        // Asked after the reference itself has passed, so a bad reference gets one message and not
        // two.
        if (input const* in = c.inp(dev); in && in->is_dsc(false))
            source.check(v, false, L"Канал переменной " + suffix + L" " + in->name() + L"дискретный", 2 + offset);
    }
    in_range(source, v, Umin_, 0, 100, L"Umin " + suffix, 3 + offset);
    in_range(source, v, Umax_, 0, 100, L"Umax " + suffix, 4 + offset);
    // Compared after rounding, so limits that round to the same number count as equal and are
    // accepted.
    source.check(v, !(Umax_.rounded() < Umin_.rounded()), L"Umin должно быть не больше Umax " + suffix, 3 + offset);
    // Narrower than the byte test above: 20 fits the record and passes there, yet is refused here.
    in_range(source, v, real(float(Tf_)), 0, 15, L"Tфильтрации " + suffix, 5 + offset);

    if (schema_ == schema::simple && (task_ == task::function || task_ == task::indirect))
        check_ref(*this, v, int(task_chan_), 6,
                  task_ == task::function ? L"Канал задания " : L"Канал косвенного задания ", record::error);

    for (unsigned g = 1; g <= MAX_CGROUPS; ++g) {
        coeff_group const& c = cgroups_[g - 1];
        auto label = [g](wchar_t const* n) { return (boost::wformat(L"Группа коэффициентов %d: %s") % g % n).str(); };
        // Causes of one coefficient lie side by side for the groups: Ko of group 1 reports 9 and
        // of group 2 reports 10, Kp then starts at 11. For an outer loop 65536 comes on top, so
        // its first Ko reports 65545.
        int const k = int(g) + offset;
        in_range(source, v, c.Ko, -9999, 9999, label(L"Ко"), 8 + k);
        in_range(source, v, c.Kp, 0, 9999, label(L"Кп"), 10 + k);
        in_range(source, v, c.Ti, 0.1f, 999.9f, label(L"Ти"), 12 + k);
        if (type_ == regulator_type_definition::pid)
            in_range(source, v, c.Td, 0, 9999, label(L"Тд"), 14 + k);
    }

    if (pwm_) {
        in_range(*this, v, Fon_, 0.01f, 9999, L"Fвкл", 22);
        in_range(*this, v, real(float(PVmin_)), 0, 100, L"ПВmin", 23);
        in_range(*this, v, real(float(PVmax_)), 0, 100, L"ПВmax", 24);
        // Strict, so equal limits are refused too, unlike Umin and Umax above.
        check(v, PVmin_ < PVmax_, L"ПВmin должно быть меньше ПВmax", 23);
        if (is_diff())
            validate_diff(v, dev);
    } else {
        in_range(*this, v, real(float(Km_)), -99, 99, L"Km", 7);
        in_range(*this, v, real(float(Kn_)), -99, 99, L"Kn", 8);
        auto label = [](wchar_t const* n) { return (boost::wformat(L"Специальный алгоритм: %s") % n).str(); };
        auto const a = alg_.value();
        if (type_ != regulator_type_definition::pid
            && (a == regulator_alg_definition::sa1 || a == regulator_alg_definition::sa2)) {
            in_range(*this, v, alg_coeff_.D1, 0, 9999, label(L"D1"), 17);
            in_range(*this, v, alg_coeff_.D2, 0, 9999, label(L"D2"), 18);
            check(v, !(alg_coeff_.D2.rounded() < alg_coeff_.D1.rounded()), label(L"D1 должен быть меньше или равен D2"),
                  17);
            in_range(*this, v, alg_coeff_.Kp, 0, 9999, label(L"Кп"), 20);
            in_range(*this, v, alg_coeff_.Ti, 0.1f, 999.9f, label(L"Ти"), 21);
        }
        if (type_ != regulator_type_definition::pid && a == regulator_alg_definition::sa3) {
            // Tested after rounding, so a coefficient too small to survive rounding counts as zero
            // as well.
            check(v, alg_coeff_.Ko.rounded() != 0.f, label(L"Ко должен быть ненулевым"), 19);
            in_range(*this, v, alg_coeff_.Ko, -9999, 9999, label(L"Ко"), 19);
        }
    }

    // In a cascade or ratio loop the task field has no say, so an indirect task left over there is
    // not reported.
    if (can_casc() && schema_ != schema::cascad && schema_ != schema::ratio)
        check(v, !(dev.mod().ver() < dev.profile().regulators_inner.gate && task_ == task::indirect),
              boost::wformat(L"Для версии процессора младше %s косвенное задание отсутствует")
                  % version_text(dev.profile(), dev.profile().regulators_inner.gate),
              6);
    // Before the split of byte 19 the record tells a manual task from any other alone.
    check(v, !(dev.mod().ver() < dev.profile().split_task && task_ == task::cycle),
          boost::wformat(L"Для версии процессора младше %s задание «Циклограмма» отсутствует")
              % version_text(dev.profile(), dev.profile().split_task),
          6);
    if (dev.profile().pv_simple_loops_only && dev.gen().mode() == display_mode_definition::pv
        && ((can_casc() && schema_ == schema::cascad) || schema_ == schema::ratio || task_ == task::indirect)) {
        check(v, false,
              L"В режиме отображения Контур - ПВ отображается только простой регулятор. Данный контур будет "
              L"отображаться в режиме Контур - Цифровой",
              0, record::warning);
        return;
    }
    if (schema_ == schema::ratio)
        check_ref(*this, v, int(ratio_chan_), 33, L"Канал переменной 2 ", record::error);
}

// Reached for an enabled loop or an outer one with pulse outputs and a differential valve. Two
// marks for "none" meet here: outputs, stop and the variable use 0 and are kept plus one, while
// the switches and the valve position use NO_CHAN and hold plain codes.
void regulator::validate_diff(validator& v, device_model const& dev) const
{
    check(v, out1_ != 0, L"Выход+ не задан", 25);
    check(v, out2_ != 0, L"Выход- не задан", 26);
    // True when both switches are set or both are missing; one alone is refused. Leaving both out
    // passes here and ends in the warnings further down.
    check(v, (lim1_ == NO_CHAN) == (lim2_ == NO_CHAN), L"Должны быть заданы оба концевика", 27);
    // The switches and the position are checked against their bytes where they are taken.
    if (lim1_ != NO_CHAN && lim2_ != NO_CHAN) {
        // The code comes back empty when the number does not fit its byte, and the reference check
        // is then skipped, as there is no channel to look up.
        if (auto const c = channel_in_field(lim1_, 0, 255, 0, *this, v, L"Концевик+", 28))
            check_ref(*this, v, *c, 28, L"Канал концевика+ ", record::warning);
        if (auto const c = channel_in_field(lim2_, 0, 255, 0, *this, v, L"Концевик-", 28))
            check_ref(*this, v, *c, 28, L"Канал концевика- ", record::warning);
    }
    std::optional<int> const pos = pos_chan_ == NO_CHAN
                                       ? std::nullopt
                                       : channel_in_field(pos_chan_, 0, 255, 0, *this, v, L"Положение клапана", 28);
    if (pos && check_ref(*this, v, *pos, 28, L"Канал положения клапана ", record::warning)) {
        // The cast gives null for a channel that is not an analog input, and the three checks on
        // type, scale and calibration are then skipped.
        auto const* a = dynamic_cast<analog_input const*>(channel(*pos).inp(dev));
        // A channel that can be input or output counts as current just while it is switched to
        // analog output.
        bool const current = a
                             && (a->type() == analog_input_definition::cur
                                 || (a->type() == analog_input_definition::aout_inp && a->is_analog_out()));
        if (a && check(v, current, L"В поле Положение клапана канал должен иметь тип Токовый", 28)) {
            check(v, a->sc().low() == real(0.f) && a->sc().high() == real(100.f),
                  L"В поле Положение клапана канал должен иметь шкалу 0-100", 28, record::warning);
            check(v, a->curr_calibr() == ::kit::curr_calibr_definition::m4_20,
                  L"В поле Положение клапана канал должен иметь градуировку 4-20 мА", 28, record::warning);
        }
    }
    // A pair with an unset member is passed over; otherwise two empty fields would be reported as
    // the same channel. `none` is a parameter because the fields mark emptiness in two ways.
    auto differ = [&](unsigned a, unsigned b, unsigned none, wchar_t const* text, int cause) {
        if (a != none && b != none)
            check(v, a != b, text, cause);
    };
    differ(out1_, out2_, 0, L"Каналы Выход+ и Выход- не должны совпадать", 25);
    differ(out1_, stop_chan_, 0, L"Каналы Выход+ и Стоп не должны совпадать", 25);
    differ(out2_, stop_chan_, 0, L"Каналы Выход- и Стоп не должны совпадать", 26);
    // The variable is kept plus one and the position is not: a variable of 8 and a position of 7
    // are the same channel.
    if (chan_ != 0 && pos_chan_ != NO_CHAN)
        check(v, chan_ - 1 != pos_chan_, L"Каналы Переменная и Положение клапана не должны совпадать", 2);
    check(v, lim1_ != NO_CHAN, L"Верхний концевик не задан", 27, record::warning);
    check(v, lim2_ != NO_CHAN, L"Нижний концевик не задан", 27, record::warning);
    differ(lim1_, lim2_, NO_CHAN, L"Каналы Верхний концевик и Нижний концевик не должны совпадать", 27);
    check(v, stop_chan_ != 0, L"Не задан канал стопа", 29, record::warning);
    in_range(*this, v, real(float(Tx_)), 5, 256, L"Время хода клапана", 31);
    if (stop_chan_ != 0) {
        check_digits(stopt_, *this, v, L"Время стопа", 30, record::warning);
        // The step is tested for a time already in range. Past 25.5 the held value is cut to 25.5,
        // and the same mistake would be reported twice.
        if (in_range(*this, v, stopt_, 0.1f, 25.5f, L"Время стопа", 30))
            check_step(stopt_, float(held_stopt(stopt_)), *this, v, L"Время стопа", 30);
    }
}

// What the record keeps of a pulse loop's outputs, whatever the valve: a channel the byte cannot
// hold would come back as none, a stop time between tenths as another time.
void regulator::validate_held(validator& v, device_model const& dev) const
{
    if (!pwm_ || schema_ == schema_type_definition::track)
        return;
    // Sends the channel through the record's encoding and back. An unset output, 0, returns as 0
    // and passes; a channel that rel() cannot express returns as 0 and is reported.
    auto held = [&](unsigned chan, wchar_t const* field, int cause) {
        check(v, unrel(rel(chan)) == chan,
              boost::wformat(L"В поле %s канал %s не может храниться в контроллере") % field
                  % channel(int(chan - 1)).name(dev),
              cause);
    };
    held(out1_, is_diff() ? L"Выход+" : L"Выход", is_diff() ? 25 : 1);
    // Tested for a single-output valve too, because pack() writes the second output whatever the
    // valve is.
    held(out2_, L"Выход-", 26);
    held(stop_chan_, L"Стоп", 29);
    // The differential valve's stop time is checked with its range where a stop output is set.
    if (!(is_diff() && stop_chan_ != 0))
        check_step(stopt_, float(held_stopt(stopt_)), *this, v, L"Время стопа", 30);
}

} // namespace kit::family42
