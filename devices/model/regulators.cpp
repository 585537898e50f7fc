#include "model/regulators.hpp"
#include "model/storage.hpp"

#include "model/checks.hpp"
#include "model/control_device.hpp"
#include "model/enums.hpp"
#include "model/scale.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <cmath>
#include <iterator>
#include <vector>

namespace ORDIK_MODULE_NS {

namespace {

template <class E, std::size_t N>
std::pair<E const*, E const*> rows(E const (&a)[N])
{
    return {a, a + N};
}

} // namespace

#define ORDIK_TABLE(def, ...)                                                                              \
    std::pair<def::entry const*, def::entry const*> def::all()                                             \
    {                                                                                                      \
        using d = def;                                                                                     \
        static entry const table[] = {__VA_ARGS__};                                                        \
        return rows(table);                                                                                \
    }

ORDIK_TABLE(schema_type_definition, {d::simple, {L"simple", L"Простой"}}, {d::cascad, {L"cascad", L"Каскадный"}},
            {d::prog, {L"prog", L"Программный"}}, {d::ratio, {L"ratio", L"Соотношения"}},
            {d::indirect, {L"indirect", L"Косвенный"}})
ORDIK_TABLE(regulator_out_type_definition, {d::curr, {L"curr", L"Токовый"}}, {d::pwm, {L"pwm", L"ШИМ"}},
            {d::rim, {L"rim", L"РИМ"}})
ORDIK_TABLE(regulator_valve_definition, {d::open, {L"open", L"Открывающий"}}, {d::close, {L"close", L"Закрывающий"}})
ORDIK_TABLE(regulator_valve_ind_definition, {d::open_proc, {L"open_proc", L"Процент открытия"}},
            {d::close_proc, {L"close_proc", L"Процент закрытия"}})
ORDIK_TABLE(regulator_value_definition, {d::maxim, {L"maxim", L"Максимальная"}}, {d::p001, {L"0,01", L"0,01"}},
            {d::p01, {L"0,1", L"0,1"}}, {d::p1, {L"1", L"1"}}, {d::p10, {L"10", L"10"}}, {d::p100, {L"100", L"100"}})
ORDIK_TABLE(regulator_alg_definition, {d::none, {L"none", L"Нет"}}, {d::sa1, {L"sa1", L"СА-1"}},
            {d::sa2, {L"sa2", L"СА-2"}})
ORDIK_TABLE(ratio_rever_definition, {d::denom, {L"denom", L"Переменная 1 / Переменная 2"}},
            {d::numer, {L"numer", L"Переменная 2 / Переменная 1"}})
ORDIK_TABLE(valve_control_definition, {d::manual, {L"manual", L"Ручное"}},
            {d::off, {L"off", L"Ручное (без ограничений)"}}, {d::automatic, {L"auto", L"Автоматическое"}})

#undef ORDIK_TABLE

namespace {

using schema = schema_type_definition;
using out_kind = regulator_out_type_definition;

// A channel offset by one (0 for none) written relative to `base`.
byte_t rel(unsigned v, unsigned base) { return byte_t(v ? v - base : 0); }
unsigned unrel(byte_t b, unsigned base) { return b ? b + base : 0; }

// The coefficients of the groups lie by kind: all Ko, then all Kp, Ti and Td, one real per group.
constexpr float regulator::coeff_group::* coeff_fields[] = {
    &regulator::coeff_group::Ko, &regulator::coeff_group::Kp, &regulator::coeff_group::Ti, &regulator::coeff_group::Td};

unsigned coeff_offset(unsigned field, unsigned group) { return 4 * (regulator::MAX_CGROUPS * field + group); }

} // namespace

bool regulator::is_ext_loop(control_device const& dev) const
{
    if (num() != 1)
        return false;
    regulator const& first = dev.regs()[0];
    return first.is_enabled() && first.schema().value() == schema::cascad;
}

void regulator::pack(byte_t* r, unsigned) const
{
    bool const first = num() != 1;
    for (unsigned f = 0; f < std::size(coeff_fields); ++f)
        for (unsigned g = 0; g < MAX_CGROUPS; ++g)
            pack_real(r + coeff_offset(f, g), cgroups_[g].*coeff_fields[f]);
    pack_real(r + 32, Fon_);
    pack_real(r + 36, min_task_);
    pack_real(r + 40, max_task_);
    pack_float(r + 44, max_delta_);
    unsigned task = task_chan_;
    if (!first)
        task = ratio_dir_chan_;
    else if (schema_.value() == schema::ratio)
        task = ratio_chan_;
    else if (schema_.value() == schema::indirect)
        task = ratio_ref_chan_;
    pack_u16(r + 48, task);
    pack_u16(r + 50, lim1_ & 0xFF);
    pack_u16(r + 52, lim2_ & 0xFF);
    pack_u16(r + 54, pos_chan_);
    pack_u16(r + 56, chan_);
    r[58] = byte_t(checked(schema_));
    unsigned const kind = checked(out_type_);
    r[59] = byte_t(unsigned(enabled_) | kind << 1 | checked(valve_) << 3);
    byte_t b60 = first ? 0 : byte_t(r[60] & 0xC0);
    put_bits(b60, 0, 3, checked(hand_prec_));
    put_bits(b60, 3, 2, checked(val_control_));
    put_bit(b60, 5, is_max_delta_);
    if (first)
        put_bits(b60, 6, 2, checked(alg_));
    r[60] = b60;
    r[61] = byte_t(checked(valve_ind_) << 2 | unsigned(save_task_) << 3 | checked(ratio_reversed_) << 4
                   | unsigned(restrict_task_) << 5 | unsigned(restrict_auto_) << 6 | unsigned(restore_auto_) << 7);
    r[62] = byte_t(cgroup_num_);
    r[63] = byte_t(Tf_);
    r[64] = byte_t(Umin_);
    r[65] = byte_t(Umax_);
    r[66] = byte_t(checked(trend_period_));
    r[67] = byte_t(unsigned(double(stopt_.rounded()) * 10 + 0.5));
    r[68] = byte_t(Tx_);
    r[69] = byte_t(PVmin_);
    r[70] = byte_t(PVmax_);
    r[71] = kind == out_kind::curr ? byte_t(out_) : kind == out_kind::pwm ? rel(out_, OUT_PWM_START) : rel(out1_, OUT_PWM_START);
    r[72] = rel(out2_, OUT_PWM_START);
    r[73] = rel(stop_chan_, OUT_PWM_START);
    r[74] = rel(hand_chan_, 30);
    r[75] = byte_t(chan_color_ & 7);
    pack_real(r + 76, dead_space_);
    if (first) {
        pack_real(r + 88, alg_coeff_.q);
        pack_real(r + 92, alg_coeff_.d);
        pack_real(r + 96, alg_coeff_.lev_lim);
        pack_u16(r + 100, alg_coeff_.ray_plus);
        pack_u16(r + 102, alg_coeff_.ray_minus);
    }
}

void regulator::unpack(byte_t const* r, unsigned)
{
    bool const first = num() != 1;
    for (unsigned f = 0; f < std::size(coeff_fields); ++f)
        for (unsigned g = 0; g < MAX_CGROUPS; ++g)
            cgroups_[g].*coeff_fields[f] = unpack_float(r + coeff_offset(f, g));
    Fon_ = unpack_float(r + 32);
    min_task_ = unpack_float(r + 36);
    max_task_ = unpack_float(r + 40);
    max_delta_ = unpack_float(r + 44);
    task_chan_ = ratio_chan_ = ratio_dir_chan_ = ratio_ref_chan_ = unpack_u16(r + 48);
    lim1_ = unpack_u16(r + 50);
    lim2_ = unpack_u16(r + 52);
    pos_chan_ = unpack_u16(r + 54);
    chan_ = unpack_u16(r + 56);
    schema_ = enum_of<schema_type_definition>(r[58]);
    enabled_ = get_bit(r[59], 0);
    out_type_ = enum_of<regulator_out_type_definition>(get_bits(r[59], 1, 2));
    valve_ = enum_of<regulator_valve_definition>(unsigned(get_bit(r[59], 3)));
    hand_prec_ = enum_of<regulator_value_definition>(get_bits(r[60], 0, 3));
    val_control_ = enum_of<valve_control_definition>(get_bits(r[60], 3, 2));
    is_max_delta_ = get_bit(r[60], 5);
    if (first)
        alg_ = enum_of<regulator_alg_definition>(get_bits(r[60], 6, 2));
    valve_ind_ = enum_of<regulator_valve_ind_definition>(unsigned(get_bit(r[61], 2)));
    save_task_ = get_bit(r[61], 3);
    ratio_reversed_ = enum_of<ratio_rever_definition>(unsigned(get_bit(r[61], 4)));
    restrict_task_ = get_bit(r[61], 5);
    restrict_auto_ = get_bit(r[61], 6);
    restore_auto_ = get_bit(r[61], 7);
    cgroup_num_ = r[62];
    Tf_ = r[63];
    Umin_ = r[64];
    Umax_ = r[65];
    trend_period_ = enum_of<trend_period_definition>(r[66]);
    stopt_ = float(r[67] / 10.0);
    Tx_ = r[68];
    PVmin_ = r[69];
    PVmax_ = r[70];
    byte_t const b = r[71];
    out_ = b == 0 ? 0 : out_type_.value() == out_kind::curr ? b : b + OUT_PWM_START;
    out1_ = unrel(b, OUT_PWM_START);
    out2_ = unrel(r[72], OUT_PWM_START);
    stop_chan_ = unrel(r[73], OUT_PWM_START);
    hand_chan_ = unrel(r[74], 30);
    chan_color_ = get_bits(r[75], 0, 3);
    dead_space_ = unpack_float(r + 76);
    if (first) {
        alg_coeff_.q = unpack_float(r + 88);
        alg_coeff_.d = unpack_float(r + 92);
        alg_coeff_.lev_lim = unpack_float(r + 96);
        alg_coeff_.ray_plus = std::uint16_t(unpack_u16(r + 100));
        alg_coeff_.ray_minus = std::uint16_t(unpack_u16(r + 102));
    }
}

bool regulator::do_eq(regulator const& o, control_device const* dev) const
{
    if (enabled_ != o.enabled_ || schema_ != o.schema_ || restore_auto_ != o.restore_auto_ || out_type_ != o.out_type_)
        return false;
    auto const kind = out_type_.value();
    if (!(kind == out_kind::rim && val_control_.value() == valve_control_definition::off)
        && (Umin_ != o.Umin_ || Umax_ != o.Umax_))
        return false;
    if (chan_ != o.chan_ || !(dead_space_ == o.dead_space_) || valve_ != o.valve_ || valve_ind_ != o.valve_ind_
        || restrict_auto_ != o.restrict_auto_ || restrict_task_ != o.restrict_task_)
        return false;
    if (restrict_task_ && (!(min_task_ == o.min_task_) || !(max_task_ == o.max_task_)))
        return false;
    if (hand_prec_ != o.hand_prec_)
        return false;
    // Against a controller only what its record holds: the second loop has one channel word,
    // the first loop's word is the channel of its scheme.
    bool const second_in_controller = dev && num() == 1;
    if (second_in_controller) {
        if (ratio_dir_chan_ != o.ratio_dir_chan_)
            return false;
    } else {
        switch (schema_.value()) {
        case schema::prog:
            if (task_chan_ != o.task_chan_)
                return false;
            break;
        case schema::ratio:
            if (ratio_chan_ != o.ratio_chan_)
                return false;
            break;
        case schema::indirect:
            if (ratio_ref_chan_ != o.ratio_ref_chan_ || (!dev && ratio_dir_chan_ != o.ratio_dir_chan_))
                return false;
            break;
        default:
            break;
        }
    }
    if (trend_period_ != o.trend_period_ || Tf_ != o.Tf_ || is_max_delta_ != o.is_max_delta_)
        return false;
    if (is_max_delta_ && max_delta_ != o.max_delta_)
        return false;
    if (hand_chan_ != o.hand_chan_ || cgroup_num() != o.cgroup_num() || !(cgroups_ == o.cgroups_))
        return false;
    if ((!dev || dev->at_least(modif::version::v1_5)) && chan_color_ != o.chan_color_)
        return false;
    switch (kind) {
    case out_kind::pwm:
        return out_ == o.out_ && Fon_ == o.Fon_ && PVmin_ == o.PVmin_ && PVmax_ == o.PVmax_;
    case out_kind::rim:
        return out1_ == o.out1_ && out2_ == o.out2_ && lim1_ == o.lim1_ && lim2_ == o.lim2_ && Fon_ == o.Fon_
            && PVmin_ == o.PVmin_ && PVmax_ == o.PVmax_ && pos_chan_ == o.pos_chan_ && stop_chan_ == o.stop_chan_
            && stopt_ == o.stopt_ && Tx_ == o.Tx_ && val_control_ == o.val_control_;
    default:
        if (out_ != o.out_)
            return false;
        if (!dev)
            return alg_ == o.alg_ && alg_coeff_ == o.alg_coeff_;
        if (num() == 1)
            return true;
        // The special algorithm's settings that travel in the first loop's record.
        return alg_ == o.alg_ && real_eq(alg_coeff_.q, o.alg_coeff_.q) && real_eq(alg_coeff_.d, o.alg_coeff_.d)
            && real_eq(alg_coeff_.lev_lim, o.alg_coeff_.lev_lim) && alg_coeff_.ray_plus == o.alg_coeff_.ray_plus
            && alg_coeff_.ray_minus == o.alg_coeff_.ray_minus;
    }
}

// Storage ----------------------------------------------------------------------------------------

namespace {

void put_r(s11n::storage& node, wchar_t const* key, float v) { put_real(node, key, v); }

} // namespace

void regulator::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"schema", schema_);
    node.put(L"out_type", out_type_);
    node.put(L"restore_auto", restore_auto_);
    node.put(L"Umin", Umin_);
    node.put(L"Umax", Umax_);
    node.put(L"chan", chan_);
    node.put(L"chan_color", chan_color_);
    put_r(node, L"dead_space", dead_space_);
    node.put(L"valve", valve_);
    node.put(L"valve_ind", valve_ind_);
    node.put(L"hand_prec", hand_prec_);
    node.put(L"task_chan", task_chan_);
    node.put(L"is_max_delta", is_max_delta_);
    node.put(L"max_delta", max_delta_);
    node.put(L"hand_chan", hand_chan_);
    node.put(L"trend_period", trend_period_);
    node.put(L"Tf", Tf_);
    node.put(L"cgroup_num", cgroup_num_);
    for (coeff_group const& g : cgroups_) {
        s11n::storage& c = node.put_child(L"cgroup");
        put_r(c, L"Ko", g.Ko);
        put_r(c, L"Kp", g.Kp);
        put_r(c, L"Ti", g.Ti);
        put_r(c, L"Td", g.Td);
    }
    s11n::storage& curr = node.put_child(L"curr_params");
    curr.put(L"out", out_);
    curr.put(L"alg", alg_);
    s11n::storage& ac = curr.put_child(L"alg_coeff");
    put_r(ac, L"q", alg_coeff_.q);
    put_r(ac, L"d", alg_coeff_.d);
    put_r(ac, L"lev_lim", alg_coeff_.lev_lim);
    put_r(ac, L"lim", alg_coeff_.lim);
    put_r(ac, L"coeff", alg_coeff_.coeff);
    ac.put(L"ray_plus", alg_coeff_.ray_plus);
    ac.put(L"ray_minus", alg_coeff_.ray_minus);
    ac.put(L"fnum", alg_coeff_.fnum);
    ac.put(L"mperd", unsigned(alg_coeff_.mperd));
    s11n::storage& pwm = node.put_child(L"pwm_params");
    pwm.put(L"out", out_);
    pwm.put(L"out1", out1_);
    pwm.put(L"out2", out2_);
    pwm.put(L"lim1", lim1_);
    pwm.put(L"lim2", lim2_);
    put_r(pwm, L"Fon", Fon_);
    pwm.put(L"PVmin", PVmin_);
    pwm.put(L"PVmax", PVmax_);
    pwm.put(L"pos_chan", pos_chan_);
    pwm.put(L"stop_chan", stop_chan_);
    put_r(pwm, L"stopt", stopt_);
    pwm.put(L"Tx", Tx_);
    pwm.put(L"valve_control", val_control_);
    node.put(L"restrict_auto", restrict_auto_);
    node.put(L"restrict_task", restrict_task_);
    put_r(node, L"min_task", min_task_);
    put_r(node, L"max_task", max_task_);
    node.put(L"ratio_chan", ratio_chan_);
    node.put(L"ratio_dir_chan", ratio_dir_chan_);
    node.put(L"ratio_ref_chan", ratio_ref_chan_);
    node.put(L"ratio_rever", ratio_reversed_);
    node.put(L"save_task", save_task_);
}

namespace {

void get_r(s11n::storage const& node, wchar_t const* key, real& v)
{
    float f = v;
    if (node.get(key, f))
        v = f;
}

} // namespace

void regulator::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"schema", schema_);
    node.get(L"out_type", out_type_);
    node.get(L"restore_auto", restore_auto_);
    node.get(L"Umin", Umin_);
    node.get(L"Umax", Umax_);
    node.get(L"chan", chan_);
    node.get(L"chan_color", chan_color_);
    get_r(node, L"dead_space", dead_space_);
    node.get(L"valve", valve_);
    node.get(L"valve_ind", valve_ind_);
    node.get(L"hand_prec", hand_prec_);
    node.get(L"task_chan", task_chan_);
    node.get(L"is_max_delta", is_max_delta_);
    node.get(L"max_delta", max_delta_);
    node.get(L"hand_chan", hand_chan_);
    node.get(L"trend_period", trend_period_);
    node.get(L"Tf", Tf_);
    node.get(L"cgroup_num", cgroup_num_);
    unsigned g = 0;
    for (auto it = node.begin(); it != node.end() && g < MAX_CGROUPS; ++it) {
        if (it->name() != L"cgroup")
            continue;
        coeff_group& c = cgroups_[g++];
        it->get(L"Ko", c.Ko);
        it->get(L"Kp", c.Kp);
        it->get(L"Ti", c.Ti);
        it->get(L"Td", c.Td);
    }
    s11n::storage const& curr = node.get_child(L"curr_params");
    s11n::storage const& pwm = node.get_child(L"pwm_params");
    curr.get(L"out", out_);
    curr.get(L"alg", alg_);
    auto ac = curr.find(L"alg_coeff");
    if (ac != curr.end()) {
        ac->get(L"q", alg_coeff_.q);
        ac->get(L"d", alg_coeff_.d);
        ac->get(L"lev_lim", alg_coeff_.lev_lim);
        ac->get(L"lim", alg_coeff_.lim);
        ac->get(L"coeff", alg_coeff_.coeff);
        ac->get(L"ray_plus", alg_coeff_.ray_plus);
        ac->get(L"ray_minus", alg_coeff_.ray_minus);
        ac->get(L"fnum", alg_coeff_.fnum);
        unsigned m = alg_coeff_.mperd;
        if (ac->get(L"mperd", m))
            alg_coeff_.mperd = std::uint8_t(m);
    }
    pwm.get(L"out", out_);
    pwm.get(L"out1", out1_);
    pwm.get(L"out2", out2_);
    pwm.get(L"lim1", lim1_);
    pwm.get(L"lim2", lim2_);
    get_r(pwm, L"Fon", Fon_);
    pwm.get(L"PVmin", PVmin_);
    pwm.get(L"PVmax", PVmax_);
    pwm.get(L"pos_chan", pos_chan_);
    pwm.get(L"stop_chan", stop_chan_);
    get_r(pwm, L"stopt", stopt_);
    pwm.get(L"Tx", Tx_);
    pwm.get(L"valve_control", val_control_);
    node.get(L"restrict_auto", restrict_auto_);
    node.get(L"restrict_task", restrict_task_);
    get_r(node, L"min_task", min_task_);
    get_r(node, L"max_task", max_task_);
    node.get(L"ratio_chan", ratio_chan_);
    node.get(L"ratio_dir_chan", ratio_dir_chan_);
    node.get(L"ratio_ref_chan", ratio_ref_chan_);
    node.get(L"ratio_rever", ratio_reversed_);
    node.get(L"save_task", save_task_);
}

// Validation -------------------------------------------------------------------------------------

namespace {

using type = unit::validator::record::type_t;
constexpr int OUTER = 0x10000;

bool in_range(unit const& owner, unit::validator& v, float value, float low, float high, std::wstring const& name,
              int cause, type t = type::error)
{
    return scale(low, high).check(owner, v, value, name, cause, t);
}

} // namespace

void regulator::do_validate(validator& v) const
{
    bool finite = check_finite({{dead_space_, L"Зона нечувствительности"}, {max_delta_, L"Максимальное изменение"},
                                {Fon_, L"Фон"}, {stopt_, L"Время останова"}, {min_task_, L"Минимальное задание"},
                                {max_task_, L"Максимальное задание"}, {alg_coeff_.q, L"q"}, {alg_coeff_.d, L"d"},
                                {alg_coeff_.lev_lim, L"Ограничение уровня"}, {alg_coeff_.lim, L"Ограничение"},
                                {alg_coeff_.coeff, L"Коэффициент"}},
                               *this, v, 0);
    for (auto const& g : cgroups_)
        finite = check_finite({{g.Ko, L"Ko"}, {g.Kp, L"Kp"}, {g.Ti, L"Ti"}, {g.Td, L"Td"}}, *this, v, 0) && finite;
    // Channels the record keeps in 16 bits.
    for (auto [chan, label] : {std::pair{chan_, L"Канал переменной"}, {pos_chan_, L"Канал положения"},
                               {task_chan_, L"Канал функции задания"}, {ratio_chan_, L"Канал переменной 2"},
                               {ratio_dir_chan_, L"Канал прямого пересчета"},
                               {ratio_ref_chan_, L"Канал косвенного пересчета"}})
        finite = check_range(chan, 0, 0xFFFF, *this, v, label, 0) && finite;
    // Channels kept in a byte as their distance from the first output (or input) of their kind.
    for (auto [chan, base, label] :
         {std::tuple{out1_, OUT_PWM_START, L"Выход+"}, {out2_, OUT_PWM_START, L"Выход-"},
          {stop_chan_, OUT_PWM_START, L"Канал останова"}, {hand_chan_, 30u, L"Канал ручного управления"}})
        finite = (chan == 0 || check_range(chan, base + 1, base + 255, *this, v, label, 0)) && finite;
    finite = check_range(out_, 0, OUT_PWM_START + 255, *this, v, L"Выход", 0) && finite;
    finite = check_range(cgroup_num_, 0, MAX_CGROUPS - 1, *this, v, L"Группа коэффициентов", 0) && finite;
    if (!finite)
        return;
    control_device const& dev = control_of(v.dev());
    regulator const& first = dev.regs()[0];
    if (num() == 1 && first.is_enabled() && first.schema().value() == schema::indirect)
        dev.check_channel(first, v, int(ratio_dir_chan_), 36, L"Канал прямого пересчета ", type::error);
    bool const outer = is_ext_loop(dev);
    if (!enabled_ && !outer)
        return;
    unit const& owner = outer ? static_cast<unit const&>(first) : *this;
    int const flag = outer ? OUTER : 0;
    std::wstring const S = outer ? L"внешнего контура" : L"";
    auto own = [&](bool ok, std::wstring const& text, int cause, type t = type::error) {
        return v.check(ok, text, &owner, cause | flag, t);
    };

    int const var = int(chan_) - 1;
    bool const var_ext = chan_ != 0 && var >= 46 && var <= 53;
    auto const kind = out_type_.value();

    if (!outer && !var_ext) {
        if (kind == out_kind::rim)
            in_range(*this, v, float(Tx_), 1, 255, L"Время хода клапана", 32);
        else
            check(v, out_ != 0, L"Выход не задан", 1);
    }
    float low = 0, high = 0;
    if (own(chan_ != 0, L"Переменная " + S + L" не задана", 2)
        && dev.check_channel(owner, v, var, 2 | flag, L"Канал переменной " + S + L" ", type::error)) {
        if (var < 30 && dev.is_dsc_input(var))
            own(false, L"Канал переменной " + S + L" " + dev.channel_name(var) + L"дискретный", 2);
        int const calc = dev.calc_type(var);
        if (calc >= 0 && calc != 0)
            own(false, L"Расчетный канал в переменной " + S + L" должен быть вида \"Формула\"", 2);
        if (dev.at_least(modif::version::v1_3) && dev.scaled_range(var, low, high)) {
            float const dead = dead_space_.rounded();
            own(dead >= 0 && dead <= std::fabs(rounded(high) - rounded(low)),
                L"Значение Зоны нечувствительности " + S + L" не должно превышать размах шкалы канала переменной.", 5);
        }
    }
    in_range(owner, v, float(Umin_), 0, 100, L"Umin " + S, 3 | flag);
    in_range(owner, v, float(Umax_), 0, 100, L"Umax " + S, 4 | flag);
    own(Umin_ < Umax_, L"Umin должно быть меньше Umax " + S, 3);
    in_range(owner, v, float(Tf_), 0, 25, L"Время фильтрации " + S, 6 | flag);
    if (schema_.value() == schema::prog)
        dev.check_channel(*this, v, int(task_chan_), 7, L"Канал функции задания", type::error);
    if (restrict_task_) {
        own(min_task_.rounded() < max_task_.rounded(),
            L"Минимальное значение должно быть меньше Максимального значения ограничения задания " + S, 38);
        if (chan_ != 0 && dev.scaled_range(var, low, high)) {
            in_range(owner, v, min_task_, low, high, L"Минимальное значение ограничения задания" + S, 38 | flag);
            in_range(owner, v, max_task_, low, high, L"Максимальное значение ограничения задания" + S, 40 | flag);
        }
    }
    if (is_max_delta_)
        in_range(*this, v, max_delta_, 0.001f, 100000, L"Максимальная скорость изменения за секунду", 22);
    if (var_ext)
        return;

    for (int n = 1; n <= int(MAX_CGROUPS); ++n) {
        coeff_group const& g = cgroups_[n - 1];
        auto label = [n](wchar_t const* what) { return (boost::wformat(L"Группа коэффициентов %d: %s") % n % what).str(); };
        in_range(owner, v, g.Ko, -9999, 9999, label(L"K\u043e"), (n + 7) | flag);
        own(rounded(g.Ko) != 0,
            (boost::wformat(L"Группа коэффициентов %d %s: %s") % n % S % L"Ко должно быть не равно нулю").str(), n + 7);
        in_range(owner, v, g.Kp, 0, 9999, label(L"K\u043f"), (n + 9) | flag);
        in_range(owner, v, g.Ti, 0.1f, 999.9f, label(L"T\u0438"), (n + 11) | flag);
        if (!outer)
            in_range(owner, v, g.Td, 0, 9999, label(L"T\u0434"), (n + 13) | flag);
    }
    if (outer)
        return;

    if (kind == out_kind::pwm || kind == out_kind::rim) {
        in_range(*this, v, Fon_, 0.01f, 9999, L"Период включения", 21);
        in_range(*this, v, float(PVmin_), 0, 100, L"Минимальное время включения", 23);
        in_range(*this, v, float(PVmax_), 0, 100, L"Максимальное время включения", 24);
        check(v, PVmin_ < PVmax_, L"Минимальное время должно быть меньше Максимального времени включения", 23);
    }
    if (kind == out_kind::rim) {
        // A drive channel must be given and be a PWM output.
        auto drive = [&](unsigned chan, wchar_t const* unset, wchar_t const* prefix, int cause, type t) {
            if (check(v, chan != 0, unset, cause, t))
                dev.check_channel(*this, v, int(chan) - 1, cause, prefix, t, 255);
        };
        drive(out1_, L"Выход+ не задан", L"Канал выхода+ ", 25, type::error);
        drive(out2_, L"Выход- не задан", L"Канал выхода- ", 26, type::error);
        check(v, lim1_ != 0, L"Верхний концевик не задан", 27, type::warning);
        check(v, lim2_ != 0, L"Нижний концевик не задан", 28, type::warning);
        check(v, pos_chan_ != 0, L"Положение клапана не задано", 29, type::warning);
        check(v, (lim1_ != 0) == (lim2_ != 0), L"Должны быть заданы оба концевика", 27);
        if (lim1_ != 0 && lim2_ != 0) {
            dev.check_channel(*this, v, int(lim1_) - 1, 27, L"Канал концевика+ ", type::warning);
            dev.check_channel(*this, v, int(lim2_) - 1, 28, L"Канал концевика- ", type::warning);
        }
        int const pos = int(pos_chan_) - 1;
        if (pos_chan_ != 0 && dev.check_channel(*this, v, pos, 29, L"Канал положения клапана ", type::warning)
            && dev.analog_type(pos) >= 0) {
            if (check(v, dev.analog_type(pos) == 3, L"В поле Положение клапана канал должен иметь тип Токовый", 29)) {
                float lo = 0, hi = 0;
                dev.scaled_range(pos, lo, hi);
                check(v, real_eq(lo, 0) && real_eq(hi, 100), L"В поле Положение клапана канал должен иметь шкалу 0-100",
                      29, type::warning);
                check(v, dev.curr_calibr(pos) == 0,
                      L"В поле Положение клапана канал должен иметь градуировку 4-20 мА", 29, type::warning);
            }
        }
        drive(stop_chan_, L"Не задан канал стопа", L"Канал стопа ", 30, type::warning);
        auto differ = [&](unsigned a, unsigned b, wchar_t const* text, int cause) {
            if (a != 0 && b != 0)
                check(v, a != b, text, cause);
        };
        differ(out1_, out2_, L"Каналы Выход+ и Выход- не должны совпадать", 25);
        differ(out1_, stop_chan_, L"Каналы Выход+ и Стоп не должны совпадать", 25);
        differ(out2_, stop_chan_, L"Каналы Выход- и Стоп не должны совпадать", 26);
        differ(chan_, pos_chan_, L"Каналы Переменная и Положение клапана не должны совпадать", 2);
        differ(lim1_, lim2_, L"Каналы Верхний концевик и Нижний концевик не должны совпадать", 27);
        check(v, Tx_ != 0, L"T\u0445ода должно быть ненулевым", 32);
        if (check_digits(stopt_, *this, v, L"Время стопа", 31, type::warning))
            in_range(*this, v, stopt_, 0.1f, 25.5f, L"Время стопа", 31);
    }
    if (schema_.value() == schema::ratio)
        dev.check_channel(*this, v, int(ratio_chan_), 34, L"Канал переменной 2 ", type::error);
    if (schema_.value() == schema::indirect)
        dev.check_channel(*this, v, int(ratio_ref_chan_), 35, L"Канал косвенного пересчета ", type::error);
}

// The list -----------------------------------------------------------------------------------------

void regulator_list::init(bool colours)
{
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        items_[i].set_num(i);
        if (colours)
            items_[i].set_chan_color(i == 0 ? 0 : 2);
    }
}

namespace {

// Where each loop's record lies and how long it is.
struct loop_record {
    unsigned size, old_addr, new_addr;
};

constexpr loop_record loop_records[regulator_list::MAX_REGULATORS] = {
    {regulator::RECORD_SIZE, regulator_list::FIRST_OLD_ADDR, regulator_list::FIRST_NEW_ADDR},
    {regulator::SHORT_RECORD_SIZE, regulator_list::SECOND_OLD_ADDR, regulator_list::SECOND_NEW_ADDR},
};

} // namespace

void regulator_list::do_write(protocol& p) const
{
    bool const newer = control_of(p).is_newer_than_v1_3();
    // One buffer, cut to each record: the second loop packs over the first loop's bytes.
    std::vector<byte_t> buf(loop_records[0].size, 0);
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        loop_record const& l = loop_records[i];
        buf.resize(l.size);
        items_[i].pack(buf.data(), l.size);
        p.write_mem(newer ? l.new_addr : l.old_addr, buf);
    }
}

void regulator_list::do_read(protocol& p)
{
    bool const newer = control_of(p).is_newer_than_v1_3();
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        loop_record const& l = loop_records[i];
        std::vector<byte_t> buf(l.size, 0);
        p.read_mem(newer ? l.new_addr : l.old_addr, buf);
        unpack_item(items_[i], [&] { items_[i].unpack(buf.data(), l.size); });
    }
}

void regulator_list::do_verify(protocol& p) const
{
    control_device const& dev = control_of(p);
    regulator_list ctrl;
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_REGULATORS; ++i) {
        regulator const& mine = items_[i];
        regulator const& theirs = ctrl.items_[i];
        bool const outer = mine.is_ext_loop(dev);
        if (!mine.is_enabled() && !theirs.is_enabled() && !outer)
            continue;
        if (mine.do_eq(theirs, &dev))
            continue;
        if (outer)
            throw verify_error(*this, (boost::wformat(L"%s внешний контур не совпадает") % items_[0].name()).str());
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
    load_children(node, L"regulator", items_, MAX_REGULATORS);
}

void regulator_list::do_validate(validator& v) const
{
    for (regulator const& r : items_)
        r.validate(v);
}

} // namespace ORDIK_MODULE_NS
