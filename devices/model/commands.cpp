#include "model/commands.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/control_device.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic.hpp"
#include "model/regulators.hpp"
#include "model/text.hpp"
#include "model/time_value.hpp"
#include "model/trend_groups.hpp"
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

ORDIK_TABLE(cmd_cause_type_definition, {d::none, {L"none", L"Нет"}}, {d::chanon, {L"chanon", L"Срабатывание"}},
            {d::chanoff, {L"chanoff", L"Отключение срабатывания"}},
            {d::poweron, {L"poweron", L"Включения питания"}},
            {d::loadcnf, {L"loadcnf", L"Завершение загрузки конфигурации"}},
            {d::toerror, {L"toerror", L"Ошибка контроллера"}},
            {d::workmod, {L"workmod", L"Переход в режим работа"}}, {d::timeset, {L"timeset", L"Установка времени"}})
ORDIK_TABLE(cmd_event_type_definition, {d::none, {L"none", L"Нет"}}, {d::input, {L"input", L"Канал"}},
            {d::output, {L"output", L"Выход"}}, {d::screen, {L"screen", L"Интерфейс"}},
            {d::cycle, {L"cycle", L"Циклограмма"}}, {d::cont, {L"cont", L"Регулятор"}})
ORDIK_TABLE(cmd_detail_inp_definition, {d::outson, {L"outson", L"Включить в логику выходов"}},
            {d::outsoff, {L"outsoff", L"Исключить из логики выходов"}}, {d::limon, {L"limon", L"Включить уставку"}},
            {d::limoff, {L"limoff", L"Отключить уставку"}}, {d::limval, {L"limval", L"Задать значение уставки"}},
            {d::setval, {L"setval", L"Задать значение канала"}})
ORDIK_TABLE(cmd_detail_out_definition, {d::outson, {L"outson", L"Включить"}},
            {d::outsoff, {L"outsoff", L"Отключить"}}, {d::invert, {L"invert", L"Инвертировать"}},
            {d::free, {L"free", L"Восстановить работу по формуле"}}, {d::freeoff, {L"freeoff", L"Отключить формулу"}})
ORDIK_TABLE(cmd_detail_scr_definition, {d::tomnemo, {L"tomnemo", L"Перейти в мнемосхему"}},
            {d::totrend, {L"totrend", L"Перейти в тренды"}}, {d::toreg, {L"toreg", L"Перейти в регулятор"}})
ORDIK_TABLE(cmd_detail_cycl_definition, {d::run_stage, {L"run_stage", L"Запустить стадию"}},
            {d::stop_stage, {L"stop_stage", L"Остановить стадию"}},
            {d::pause_on, {L"pause_on", L"Включить режим ПАУЗА"}},
            {d::pause_off, {L"pause_off", L"Отключить режим ПАУЗА"}})
ORDIK_TABLE(cmd_detail_cont_definition, {d::set_mode, {L"set_mode", L"Установить режим"}},
            {d::ban_mode, {L"ban_mode", L"Запретить режим"}}, {d::allow_mode, {L"allow_mode", L"Разрешить режим"}},
            {d::set_clap, {L"set_clap", L"Установить значение клапана"}},
            {d::set_task, {L"set_task", L"Установить значение задания"}},
            {d::set_ptask, {L"set_ptask", L"Установить программный задатчик"}},
            {d::set_group, {L"set_group", L"Установить группу коэффициентов"}},
            {d::set_coeff, {L"set_coeff", L"Установить значение коэффициента"}})
ORDIK_TABLE(cmd_cont_mode_definition, {d::mode_r, {L"mode_r", L"Р"}}, {d::mode_a, {L"mode_a", L"А"}},
            {d::mode_k_p, {L"mode_k_p", L"К/П"}})
ORDIK_TABLE(cmd_cont_loop_definition, {d::int_loop, {L"int", L"Внутренний"}}, {d::ext_loop, {L"ext", L"Внешний"}})
ORDIK_TABLE(cmd_cont_coeff_definition, {d::ko_, {L"ko_", L"Ко"}}, {d::kp_, {L"kp_", L"Кп"}},
            {d::ti_, {L"ti_", L"Ти"}}, {d::td_, {L"td_", L"Тд"}}, {d::q_, {L"q_", L"q"}}, {d::d_, {L"d_", L"D"}})
ORDIK_TABLE(cmd_value_source_definition, {d::const_value, {L"const", L"Константа"}}, {d::chan, {L"chan", L"Канал"}})

#undef ORDIK_TABLE

namespace {

using ev = cmd_event_type_definition;
using inp = cmd_detail_inp_definition;
using cont = cmd_detail_cont_definition;
using src = cmd_value_source_definition;

// The controller value of a regulator action's second word.
bool cont_uses_value(cont::value_type a) { return a == cont::set_clap || a == cont::set_task || a == cont::set_coeff; }

} // namespace

std::wstring command::name(unsigned n) { return (boost::wformat(L"Команда с%03d") % (n + 1)).str(); }

void command::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    pack_text(r, 16, pos_);
    unsigned const event = checked(event_type_);
    r[20] = byte_t(event);
    switch (event) {
    case ev::input:
        pack_float(r + 16, ev_val_);
        r[21] = byte_t(checked(detail_inp_));
        pack_u16(r + 22, ev_num_);
        pack_u16(r + 24, checked(inp_lim_) | (checked(value_source_) & 1u) << 8);
        pack_u16(r + 26, value_chan_);
        break;
    case ev::output:
        r[21] = byte_t(checked(detail_out_));
        pack_u16(r + 22, ev_num_);
        break;
    case ev::screen:
        r[21] = byte_t(checked(detail_scr_));
        pack_u16(r + 22, ev_num_);
        break;
    case ev::cycle:
        r[21] = byte_t(checked(detail_cycl_));
        pack_u16(r + 22, ev_num_);
        break;
    case ev::cont: {
        pack_float(r + 16, ev_val_);
        auto const action = cont::value_type(checked(detail_cont_));
        r[21] = byte_t(action);
        r[22] = byte_t((checked(cont_mode_) & 3u) | (checked(cont_coeff_) & 15u) << 2 | (checked(value_source_) & 1u) << 6
                       | (checked(cont_loop_) & 1u) << 7);
        unsigned word = 0;
        if (action == cont::set_ptask)
            word = ev_num_;
        else if (cont_uses_value(action))
            word = value_chan_;
        else if (action == cont::set_group)
            word = cgroup_;
        pack_u16(r + 24, word);
        break;
    }
    default:
        break;
    }
    pack_u16(r + 30, unsigned(int(delay_ * 10.f + 0.5f)));
    pack_u16(r + 32, cs_chan_);
    for (unsigned l = 0; l < LIMIT_COUNT; ++l)
        put_bit(r[34], int(l), lims_[l].is_enabled());
    if (dsc_)
        put_bit(r[34], 0, chan_on_);
    put_bit(r[35], 0, break_);
    r[36] = byte_t(checked(cause_type_));
    r[37] = next_cmd_;
    r[38] = byte_t(start_.hour);
    r[39] = byte_t(start_.minute);
    r[40] = byte_t(start_.second);
    r[41] = byte_t(days_.to_ulong() & 0x7F);
    put_bit(r[41], 7, timed_);
    put_bit(r[42], 0, enabled_);
    put_bit(r[42], 1, event_arch_);
    put_bit(r[42], 2, startup_run_);
}

void command::unpack(void const* record, unsigned)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    enabled_ = get_bit(r[42], 0);
    event_arch_ = get_bit(r[42], 1);
    startup_run_ = get_bit(r[42], 2);
    pos_ = unpack_text(r, 16, true);
    delay_ = float(unpack_u16(r + 30) / 10.0);
    next_cmd_ = r[37];
    timed_ = get_bit(r[41], 7);
    days_ = std::bitset<7>(r[41] & 0x7Fu);
    start_ = {r[38], r[39], r[40]};
    cause_type_ = enum_of<cmd_cause_type_definition>(r[36]);
    cs_chan_ = std::uint16_t(unpack_u16(r + 32));
    for (unsigned l = 0; l < LIMIT_COUNT; ++l)
        lims_[l].set_enabled(get_bit(r[34], int(l)));
    chan_on_ = get_bit(r[34], 0);
    break_ = get_bit(r[35], 0);
    event_type_ = enum_of<ev>(r[20]);
    switch (event_type_.value()) {
    case ev::input: {
        unsigned const w = unpack_u16(r + 24);
        detail_inp_ = enum_of<inp>(r[21]);
        ev_num_ = unpack_u16(r + 22);
        inp_lim_ = enum_of<limit_definition>(w & 0xFFu);
        value_source_ = enum_of<src>((w >> 8) & 1u);
        value_chan_ = unpack_u16(r + 26);
        ev_val_ = unpack_float(r + 16);
        break;
    }
    case ev::output:
        detail_out_ = enum_of<cmd_detail_out_definition>(r[21]);
        ev_num_ = unpack_u16(r + 22);
        break;
    case ev::screen:
        detail_scr_ = enum_of<cmd_detail_scr_definition>(r[21]);
        ev_num_ = unpack_u16(r + 22);
        break;
    case ev::cycle:
        detail_cycl_ = enum_of<cmd_detail_cycl_definition>(r[21]);
        ev_num_ = unpack_u16(r + 22);
        break;
    case ev::cont: {
        detail_cont_ = enum_of<cont>(r[21]);
        unsigned const w = unpack_u16(r + 22);
        cont_mode_ = enum_of<cmd_cont_mode_definition>(w & 3u);
        cont_coeff_ = enum_of<cmd_cont_coeff_definition>((w >> 2) & 15u);
        value_source_ = enum_of<src>((w >> 6) & 1u);
        cont_loop_ = enum_of<cmd_cont_loop_definition>((w >> 7) & 1u);
        unsigned const w2 = unpack_u16(r + 24);
        auto const action = detail_cont_.value();
        if (action == cont::set_ptask)
            ev_num_ = w2;
        else if (cont_uses_value(action))
            value_chan_ = w2;
        else if (action == cont::set_group)
            cgroup_ = w2;
        ev_val_ = unpack_float(r + 16);
        break;
    }
    default:
        break;
    }
}

namespace {

// The value to set: from a channel or a constant.
bool same_value(command const& a, command const& b)
{
    if (a.value_source() != b.value_source())
        return false;
    return a.value_source().value() == src::chan ? a.value_chan() == b.value_chan() : a.ev_val() == b.ev_val();
}

} // namespace

command command::held() const
{
    command c(*this);
    c.pos_ = held_text(pos_, 16, true);
    return c;
}

bool operator==(command const& a, command const& b)
{
    if (a.enabled_ != b.enabled_ || a.pos_ != b.pos_ || a.event_arch_ != b.event_arch_ || a.next_cmd_ != b.next_cmd_
        || a.startup_run_ != b.startup_run_ || a.timed_ != b.timed_)
        return false;
    if (a.timed_ && (!time_equal(a.start_, b.start_) || a.days_ != b.days_))
        return false;
    if (a.cause_type_ != b.cause_type_ || a.cs_chan_ != b.cs_chan_ || a.break_ != b.break_
        || a.event_type_ != b.event_type_)
        return false;
    if (a.dsc_) {
        if (a.chan_on_ != b.chan_on_)
            return false;
    } else {
        // Only the on/off flags of the set points reach the controller.
        for (unsigned l = 0; l < command::LIMIT_COUNT; ++l)
            if (a.lims_[l].is_enabled() != b.lims_[l].is_enabled())
                return false;
    }
    switch (a.event_type_.value()) {
    case ev::input: {
        if (a.detail_inp_ != b.detail_inp_ || a.ev_num_ != b.ev_num_)
            return false;
        auto const action = a.detail_inp_.value();
        if (action == inp::limon || action == inp::limoff)
            return a.inp_lim_ == b.inp_lim_;
        if (action == inp::limval || action == inp::setval)
            return a.inp_lim_ == b.inp_lim_ && same_value(a, b);
        return true;
    }
    case ev::output:
        return a.detail_out_ == b.detail_out_ && a.ev_num_ == b.ev_num_;
    case ev::screen:
        return a.detail_scr_ == b.detail_scr_ && a.ev_num_ == b.ev_num_;
    case ev::cycle:
        return a.detail_cycl_ == b.detail_cycl_ && a.ev_num_ == b.ev_num_;
    case ev::cont: {
        if (a.detail_cont_ != b.detail_cont_)
            return false;
        switch (a.detail_cont_.value()) {
        case cont::set_mode:
        case cont::ban_mode:
        case cont::allow_mode: return a.cont_mode_ == b.cont_mode_;
        case cont::set_clap: return same_value(a, b);
        case cont::set_task: return a.cont_loop_ == b.cont_loop_ && same_value(a, b);
        case cont::set_ptask: return a.ev_num_ == b.ev_num_;
        case cont::set_group: return a.cont_loop_ == b.cont_loop_ && a.cgroup_ == b.cgroup_;
        case cont::set_coeff: return a.cont_loop_ == b.cont_loop_ && a.cont_coeff_ == b.cont_coeff_ && same_value(a, b);
        }
        return true;
    }
    default:
        return true;
    }
}

void command::do_save(s11n::storage& node) const
{
    node.put(L"is_enabled", enabled_);
    node.put(L"pos", pos_, true);
    node.put(L"event_arch", event_arch_);
    node.put(L"delay", delay_);
    node.put(L"next_cmd", unsigned(next_cmd_));
    node.put(L"startup_run", startup_run_);
    node.put(L"is_timed", timed_);
    put_time(node, L"start", start_);
    node.put(L"days", std::wstring(days_.to_string<wchar_t>()), true);
    node.put(L"cause_type", cause_type_);
    node.put(L"cs_chan", cs_chan_);
    node.put(L"chan_on", chan_on_);
    node.put(L"discr", dsc_);
    s11n::storage& limits = node.put_child(L"limits");
    for (auto e = limit_definition::all().first; e != limit_definition::all().second; ++e)
        lims_[e->value].save(limits.put_child(e->record.tag));
    node.put(L"break", break_);
    node.put(L"event_type", event_type_);
    node.put(L"detail_inp_type", detail_inp_);
    node.put(L"detail_out_type", detail_out_);
    node.put(L"detail_scr_type", detail_scr_);
    node.put(L"detail_cycl_type", detail_cycl_);
    node.put(L"detail_cont_type", detail_cont_);
    node.put(L"ev_num", ev_num_);
    node.put(L"inp_lim", inp_lim_);
    node.put(L"lim_val", ev_val_);
    node.put(L"coeff_gr", cgroup_);
    node.put(L"cont_mode_type", cont_mode_);
    node.put(L"cont_loop_type", cont_loop_);
    node.put(L"cont_coeff_type", cont_coeff_);
    node.put(L"value_source", value_source_);
    node.put(L"value_chan", value_chan_);
}

void command::do_load(s11n::storage const& node)
{
    node.get(L"is_enabled", enabled_);
    node.get(L"pos", pos_);
    node.get(L"event_arch", event_arch_);
    node.get(L"delay", delay_);
    unsigned v = 0;
    if (node.get(L"next_cmd", v))
        next_cmd_ = std::uint8_t(v);
    node.get(L"startup_run", startup_run_);
    node.get(L"is_timed", timed_);
    get_time(node, L"start", start_);
    std::wstring days;
    if (node.get(L"days", days))
        days_ = std::bitset<7>(days, 0, 7, L'0', L'1');
    node.get(L"cause_type", cause_type_);
    if (node.get(L"cs_chan", v))
        cs_chan_ = std::uint16_t(v);
    node.get(L"chan_on", chan_on_);
    node.get(L"discr", dsc_);
    s11n::storage const& limits = node.get_child(L"limits");
    for (auto e = limit_definition::all().first; e != limit_definition::all().second; ++e) {
        auto it = limits.find(e->record.tag);
        if (it != limits.end())
            lims_[e->value].load(*it);
    }
    node.get(L"break", break_);
    node.get(L"event_type", event_type_);
    node.get(L"detail_inp_type", detail_inp_);
    node.get(L"detail_out_type", detail_out_);
    node.get(L"detail_scr_type", detail_scr_);
    node.get(L"detail_cycl_type", detail_cycl_);
    node.get(L"detail_cont_type", detail_cont_);
    node.get(L"ev_num", ev_num_);
    node.get(L"inp_lim", inp_lim_);
    node.get(L"lim_val", ev_val_);
    node.get(L"coeff_gr", cgroup_);
    node.get(L"cont_mode_type", cont_mode_);
    node.get(L"cont_loop_type", cont_loop_);
    node.get(L"cont_coeff_type", cont_coeff_);
    node.get(L"value_source", value_source_);
    node.get(L"value_chan", value_chan_);
}

// Validation -------------------------------------------------------------------------------------

namespace {

using type = unit::validator::record::type_t;

} // namespace

void command::do_validate(validator& v) const
{
    bool const finite = check_finite({{delay_, L"Задержка"}, {ev_val_, L"Устанавливаемое значение"}}, *this, v, 5)
        & check_finite(lims_.data(), LIMIT_COUNT, *this, v, 3);
    // Indexes as the record keeps them: the next command in a byte, the others in 16 bits.
    bool const held = check_range(next_cmd_, 0, commands::MAX_COMMANDS, *this, v, L"Следующая команда", 2)
        & check_range(ev_num_, 0, 0xFFFF, *this, v, L"Номер", 4)
        & check_range(value_chan_, 0, 0xFFFF, *this, v, L"Канал значения", 6);
    if (!finite || !held || !enabled_)
        return;
    control_device const& dev = control_of(v.dev());
    check(v, next_cmd_ == 0 || next_cmd_ - 1u != num(),
          L" Значение поля \"Следующая команда\" создает бесконечный цикл", 2, type::warning);
    auto const cause = cause_type_.value();
    if (cause == cmd_cause_type_definition::chanon || cause == cmd_cause_type_definition::chanoff) {
        dev.check_channel(*this, v, cs_chan_, 3, L"", type::warning);
        check(v, cs_chan_ != 0 || !dev.is_aout(0), L"Канал Вход I01 не существует", 11);
    }
    switch (event_type_.value()) {
    case ev::input:
        validate_input(v, dev);
        break;
    case ev::output:
        check(v, dev.has_active_out(), L"В поле \"Канал\" не задано значение", 12, type::warning);
        break;
    case ev::screen:
        switch (detail_scr_.value()) {
        case cmd_detail_scr_definition::toreg:
            check(v, dev.at_least(modif::version::v1_2),
                  boost::wformat(L"В версии %s отсутствует действие 'Перейти в регулятор'") % dev.version().str(), 10);
            break;
        case cmd_detail_scr_definition::tomnemo:
            check(v, ev_num_ < dev.mschs().size(), L"В поле \"Номер экрана\" не задано значение", 9, type::warning);
            break;
        case cmd_detail_scr_definition::totrend:
            check(v, ev_num_ < dev.trend_group().size(), L"В поле \"Номер экрана\" не задано значение", 9,
                  type::warning);
            break;
        }
        break;
    case ev::cycle:
        if (!check(v, ev_num_ < cyclogram::MAX_STAGES, boost::wformat(L"Стадия %d не существует") % (ev_num_ + 1), 11))
            return;
        check(v, dev.cycle()[ev_num_].is_enabled(), boost::wformat(L"Стадия %d неактивна") % (ev_num_ + 1), 11,
              type::warning);
        break;
    case ev::cont:
        validate_cont(v, dev);
        break;
    default:
        break;
    }
}

void command::validate_input(validator& v, control_device const& dev) const
{
    int const c = int(ev_num_);
    auto const action = detail_inp_.value();
    bool setval_ok = true;
    if (action == inp::setval)
        setval_ok = check(v, dev.calc_type(c) == 2,
                          L"Для действия \"Установить значение\" в поле \"Канал\" должен быть задан расчетный каналы "
                          L"типа \"Ручной ввод\"",
                          4);
    if (action == inp::limon || action == inp::limoff || action == inp::limval)
        check(v, !dev.is_dsc(c) && !(dev.extern_type(c) >= 0 && !dev.extern_self_lim(c)),
              boost::wformat(L"Для действия \"%s\" необходим канал с доступными уставками ") % detail_inp_.title(), 4,
              type::warning);
    if (setval_ok)
        dev.check_channel(*this, v, c, 4, L"", type::warning);
    if (action != inp::limval && action != inp::setval)
        return;
    if (value_source_.value() == src::chan) {
        dev.check_channel(*this, v, int(value_chan_), 6, L"", type::warning);
        check(v, !dev.is_dsc(int(value_chan_)), L"В поле \"Устанавливаемое значение\" задан дискретный канал", 6);
        return;
    }
    float low = 0, high = 0;
    if (!check(v, dev.scaled_range(c, low, high) || dev.extern_range(c, low, high),
               L"В поле \"Канал\" задан неизвестный канал", 4))
        return;
    scale(low, high).check(*this, v, ev_val_, L"Устанавливаемое число выходит за пределы области значений канала,", 5,
                           type::warning);
}

void command::validate_cont(validator& v, control_device const& dev) const
{
    regulator const& reg = dev.regs()[0];
    auto const action = detail_cont_.value();
    check(v, reg.is_enabled(), L"Регулятор неактивен", 0, type::warning);
    if ((action == cont::set_group || action == cont::set_coeff)
        && cont_loop_.value() == cmd_cont_loop_definition::ext_loop)
        check(v, reg.schema().value() == schema_type_definition::cascad, L"Регулятор не имеет внешний контур", 0);
    if (action == cont::set_coeff) {
        auto const coeff = cont_coeff_.value();
        if (coeff == cmd_cont_coeff_definition::ko_)
            check(v, ev_val_ != 0, L"Значение коэффициента Ко должно быть не равно нулю", 7, type::warning);
        if (coeff == cmd_cont_coeff_definition::ti_) {
            float const t = ev_val_ * 10.f;
            check(v, t - std::floor(t) < 0.00001f, L"Значение коэффициента Ти должно быть кратно 0,1", 7, type::warning);
        }
        float low = 0, high = 9999;
        if (coeff == cmd_cont_coeff_definition::ko_)
            low = -9999;
        else if (coeff == cmd_cont_coeff_definition::ti_)
            low = 0.1f, high = 999.9f;
        scale(low, high).check(*this, v, ev_val_, (boost::wformat(L"Значение коэффициента %s") % cont_coeff_.title()).str(),
                               7, type::warning);
    }
    if (action == cont::ban_mode) {
        check(v, cont_mode_.value() != cmd_cont_mode_definition::mode_r, L"Режим Р не будет запрещен", 8, type::warning);
        if (cont_mode_.value() == cmd_cont_mode_definition::mode_k_p)
            check(v, reg.schema().value() != schema_type_definition::simple,
                  L"В простом контуре отсутствует режим работы К/П", 8, type::warning);
    }
}

// The list -----------------------------------------------------------------------------------------

void commands::init()
{
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        items_[i].set_num(i);
}

namespace {

unsigned commands_addr(protocol const& p)
{
    return control_of(p).is_newer_than_v1_3() ? commands::NEW_ADDR : commands::OLD_ADDR;
}

} // namespace

void commands::do_write(protocol& p) const
{
    std::vector<byte_t> buf(MAX_COMMANDS * command::RECORD_SIZE);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        items_[i].pack(buf.data() + i * command::RECORD_SIZE, command::RECORD_SIZE);
    p.write_mem(commands_addr(p), buf);
}

void commands::do_read(protocol& p)
{
    std::vector<byte_t> buf(MAX_COMMANDS * command::RECORD_SIZE);
    p.read_mem(commands_addr(p), buf);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        unpack_item(items_[i], [&] { items_[i].unpack(buf.data() + i * command::RECORD_SIZE, command::RECORD_SIZE); });
}

void commands::do_verify(protocol& p) const
{
    commands ctrl;
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i) {
        command const& mine = items_[i];
        if (!mine.is_enabled() && !ctrl.items_[i].is_enabled())
            continue;
        if (!(mine.held() == ctrl.items_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void commands::do_save(s11n::storage& node) const
{
    for (command const& c : items_)
        c.save(node.put_child(L"command"));
}

void commands::do_load(s11n::storage const& node)
{
    load_children(node, L"command", items_, MAX_COMMANDS);
}

void commands::do_validate(validator& v) const
{
    for (command const& c : items_)
        c.validate(v);
}

} // namespace ORDIK_MODULE_NS
