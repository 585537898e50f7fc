#include "korda53l/ox_importer.hpp"
#include "korda53l/kit_names.hpp"

#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/device_body.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/input_modules.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "common/s11n/ini.hpp"
#include "common/s11n/storage.hpp"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <utility>

namespace korda53l {

using ::kit::basic_delay;
using ::kit::delay_traits;
using ::kit::delays;
using ::kit::trend_period_definition;
using ::kit::family53::device_body;
using ::kit::family53::limit_definition;
using ::kit::family53::limit_kind;

ox_importer::ox_importer(std::wstring const& descr, std::wstring const& ext) : importer(descr, ext)
{}

namespace {

using node_t = s11n::storage;

// The values of one section in the file's forms: a missing key gives the form's default.
class section {
public:
    explicit section(node_t const& n) : node_(n) {}

    template <class T>
    T number(std::wstring const& key) const
    {
        T v{};
        node_.get(key, v, false);
        return v;
    }
    long long integer(std::wstring const& key) const { return number<long long>(key); }
    unsigned long long uns(std::wstring const& key) const { return number<unsigned long long>(key); }
    std::uint8_t byte(std::wstring const& key) const { return number<std::uint8_t>(key); }
    float real(std::wstring const& key) const { return number<float>(key); }
    bool flag(std::wstring const& key) const { return number<bool>(key); }
    std::wstring text(std::wstring const& key) const
    {
        std::wstring v;
        node_.get(key, v, false);
        return v;
    }
    // An enumerated setting from its number: a number the table has not gives its first entry.
    template <class E>
    E choice(std::wstring const& key) const
    {
        return E(integer(key));
    }
    bool has(std::wstring const& key) const { return node_.find(key) != node_.end(); }

private:
    node_t const& node_;
};

std::wstring numbered(wchar_t const* format, unsigned n)
{
    return (boost::wformat(format) % n).str();
}

std::wstring key_n(wchar_t const* prefix, unsigned n)
{
    return prefix + std::to_wstring(n);
}

// A numbered section of the file, or null when it has none.
node_t const* find_section(node_t const& root, std::wstring const& name)
{
    auto it = root.find(name);
    return it == root.end() ? nullptr : &*it;
}

// `read(i, section)` for each item i of `count` whose section, named by `format` with i + `first`,
// the file holds.
template <class F>
void each_section(node_t const& root, wchar_t const* format, unsigned count, unsigned first, F read)
{
    for (unsigned i = 0; i < count; ++i)
        if (node_t const* n = find_section(root, numbered(format, i + first)))
            read(i, section(*n));
}

// Whitespace-separated unsigned numbers into the first slots, in order; the rest keep their values.
template <class G>
void read_elements(section const& s, G& group, unsigned slots)
{
    std::wistringstream in(s.text(L"Элементы"));
    unsigned v = 0;
    for (unsigned i = 0; i < slots && in >> v; ++i)
        group[i] = v;
}

// A delay of `value` seconds in the unit its scale flag names.
basic_delay<delay_traits> delay_of(float value, bool coarse)
{
    basic_delay<delay_traits> d(0, coarse);
    d.set_count(value, d.step());
    return d;
}

// The exchange parameters and the modification ----------------------------------------------------

void import_exchange_params(node_t const& n, device_body& d)
{
    section const s(n);
    protocol::params p = d.params();
    p.set_type(protocol::params::type_t(protocol_type_definition::korbus));
    p.set_addr(static_cast<unsigned char>(s.integer(L"адрес устройства")));
    // The port goes through what a document's port does: a name the system does not list gives its first.
    node_t port(nullptr, L"params");
    port.put(L"port", s.text(L"порт"), true);
    p.load(port);
    d.set_params(p);
}

// The file's board numbers by index; an index beyond its table gives the table's first entry.
struct board_table {
    wchar_t const* prefix;
    unsigned slots;
    std::span<int const> values;
};

constexpr int int_input_values[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};
constexpr int ext_input_values[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 44, 48};
constexpr int int_output_values[] = {0, 1, 2, 3, 4};
constexpr int ext_output_values[] = {0, 1, 2, 3, 4, 5};
constexpr int etu_values[] = {0, 1};

int board_value(section const& s, board_table const& t, unsigned slot)
{
    unsigned long long const i = s.uns(key_n(t.prefix, slot + 1));
    return i < t.values.size() ? t.values[i] : t.values[0];
}

// The file's "версия ПО" as the controller's major and minor bytes.
firmware_version file_version(long long code)
{
    switch (code) {
    case 0: return {0, 65};
    case 1: return {0, 66};
    case 2: return {1, 66};
    case 3: return {0, 67};
    case 4: return {0, 68};
    default: return {0, 70};
    }
}

void import_modif(node_t const& n, device_body& d)
{
    section const s(n);
    modif m(d.profile());
    firmware_version v = m.ver();
    firmware_version const bytes = file_version(s.integer(L"версия ПО"));
    v.major = bytes.major;
    v.minor = bytes.minor;
    m.set_ver(v);
    board_table const int_inps{L"вх. модуль", 3, int_input_values};
    board_table const ext_inps{L"внеш. вх. модуль", 8, ext_input_values};
    board_table const int_outs{L"вых. модуль", 4, int_output_values};
    board_table const ext_outs{L"внеш. вых. модуль", 5, ext_output_values};
    board_table const etus{L"звм", 3, etu_values};
    for (unsigned i = 0; i < int_inps.slots; ++i)
        m.set_int_inps(i, input_module_kind(board_value(s, int_inps, i)));
    for (unsigned i = 0; i < ext_inps.slots; ++i)
        m.set_ext_inps(i, ext_input_module_kind(board_value(s, ext_inps, i)));
    for (unsigned i = 0; i < int_outs.slots; ++i)
        m.set_int_outs(i, output_module_kind(board_value(s, int_outs, i)));
    for (unsigned i = 0; i < ext_outs.slots; ++i)
        m.set_ext_outs(i, ext_output_module_kind(board_value(s, ext_outs, i)));
    for (unsigned i = 0; i < etus.slots; ++i)
        m.set_ext_etu(i, ext_etu_module_kind(board_value(s, etus, i)));
    // The analog output module takes the fourth output board's place.
    if (s.integer(L"аналоговый выходной модуль") != 0)
        m.set_int_outs(3, output_module_kind(4));
    d.set_mod(m);
}

// General settings -------------------------------------------------------------------------------

// The display-group counts of the section "Общие", each cut to its kind's groups.
template <class L>
void set_count(section const& s, wchar_t const* key, L& list)
{
    unsigned long long const n = s.uns(key);
    list.resize(unsigned(std::min<unsigned long long>(n, L::MAX_GROUPS)));
}

void import_general(node_t const& n, device_body& d)
{
    section const s(n);
    general g;
    for (unsigned i = 1; i <= general::USER_EU_COUNT; ++i)
        g.set_eu(general::FIRST_USER_EU - 1 + i, s.text(key_n(L"Доп. единица изм. ", i)));
    delays on, off;
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        on[i] = delay_of(s.real(key_n(L"Задержка вкл. ", i + 1)), s.flag(key_n(L"Масштаб зад. вкл. ", i + 1)));
        off[i] = delay_of(s.real(key_n(L"Задержка выкл. ", i + 1)), s.flag(key_n(L"Масштаб зад. выкл. ", i + 1)));
    }
    g.set_delays_on(on);
    g.set_delays_off(off);

    protocol::params port = g.net_params();
    port.set_type(protocol::params::type_t(protocol_type_definition::korbus));
    long long addr = 1;
    n.get(L"Адрес", addr, false);
    port.set_addr(static_cast<unsigned char>(std::clamp<long long>(addr & 0xFF, 1, 31)));
    g.set_net_params(port);

    g.set_shift_start(int(s.uns(L"Начало смены")));
    unsigned long long const shift = s.uns(L"Продолжительность смены");
    g.set_shift_len(shift == 1 ? 8 : shift == 2 ? 12 : 6);
    g.set_light_delay(unsigned(s.uns(L"Откл. подсветки")));
    g.set_light_level(unsigned(s.uns(L"Яркость")));
    g.set_blocks_enabled(s.flag(L"Разр. блокировки"));
    g.set_blocks_confirm_enabled(s.flag(L"Снятие блокировок без пароля"));
    g.set_stat_recalc(s.flag(L"Автоматический пересчет значений хозучета"));
    g.set_time_wrap(s.flag(L"Запрет перехода на л./з. время"));
    g.set_ack_net(s.uns(L"Квитирование сетевых устройств") != 0);
    g.set_time_sync(unsigned(s.uns(L"Синхронизация времени сетевых устройств") * 5));
    d.set_gen(g);

    cyclogram& cycle = d.cycle();
    cycle.set_enabled(s.flag(L"Циклограмма включена"));
    cycle.set_control(s.flag(L"Разрешить управление с передней панели"));
    cycle.set_pause(s.flag(L"Разрешить режим ПАУЗА"));

    unsigned long long const trends = s.uns(L"Общие");
    d.trends().set_count(trends == 1   ? trend_count_definition::c48
                         : trends == 2 ? trend_count_definition::c72
                                       : trend_count_definition::c24);

    iface_groups& groups = d.ifaces();
    set_count(s, L"Экранов трендов", groups.trend_screens);
    set_count(s, L"Экранов барграфов", groups.bar_screens);
    set_count(s, L"Экранов аналоговых групп", groups.value_screens);
    set_count(s, L"Экранов информационых групп", groups.analog_screens);
}

// Timers, trends, network parameters, the cyclogram ----------------------------------------------

void import_timers(node_t const& root, device_body& d)
{
    timer_list& timers = d.timers();
    each_section(root, L"Таймер %d", timer_list::MAX_TIMERS, 1, [&](unsigned i, section const& s) {
        timer& t = timers[i];
        t.set_enabled(s.flag(L"Включение таймера"));
        t.set_type(s.choice<tagged_enum<timer_type_definition>>(L"Тип таймера"));
        t.set_chnum(unsigned(s.uns(L"Номер канала")));
        t.set_chlim(s.choice<tagged_enum<limit_definition>>(L"Уставки"));
        t.set_len({std::uint8_t(s.integer(L"Задержка")), s.flag(L"Масштаб")});
        t.set_front(s.flag(L"Причина запуска"));
    });
}

void import_trends(node_t const& root, device_body& d)
{
    trend_list& trends = d.trends();
    each_section(root, L"Тренд %d", trend_list::MAX_TRENDS, 1, [&](unsigned i, section const& s) {
        trend& t = trends[i];
        t.set_enabled(s.flag(L"Активность"));
        t.set_pos(s.text(L"Наименование"));
        t.set_eu(unsigned(s.uns(L"Ед. измерения")));
        t.set_chan(unsigned(s.uns(L"Вход")));
        t.set_period(s.choice<tagged_enum<trend_period_definition>>(L"Дискретность"));
        t.set_length(s.choice<tagged_enum<trend_length_definition>>(L"Период"));
        t.set_store(s.choice<tagged_enum<trend_store_definition>>(L"Тип хранения"));
        t.set_sample(s.choice<tagged_enum<trend_sample_definition>>(L"Алгоритм запоминания"));
        t.set_sc(scale(s.real(L"Запомин. низ"), s.real(L"Запомин. верх")));
    });
}

void import_net_params(node_t const& n, device_body& d)
{
    section const s(n);
    net_params& nets = d.nets();
    for (unsigned i = 0; i < nets.size(); ++i)
        nets[i].set_chan(unsigned(s.uns(numbered(L"№_Канала%d", i + 2))));
}

timestamp::time time_of(section const& s, wchar_t const* h, wchar_t const* m, wchar_t const* sec)
{
    return {long(s.integer(h)), long(s.integer(m)), long(s.integer(sec))};
}

void import_cyclogram(node_t const& root, device_body& d)
{
    cyclogram& cycle = d.cycle();
    // The file numbers a jump's cause from the outputs.
    unsigned const cause_shift = unsigned(d.profile().codes.outputs.first);
    // Stages are numbered from 0 in the file.
    each_section(root, L"Цикл.Ст_%d", cycle.size(), 0, [&](unsigned i, section const& s) {
        cyclogram::stage& st = cycle[i];
        st.set_enabled(s.flag(L"Вкл."));
        st.set_pos(s.text(L"Позиция"));
        st.set_arch(s.flag(L"Архивирование"));
        st.set_infinite(s.flag(L"Бесконечно"));
        st.set_length(time_of(s, L"Дл.час.", L"Дл.мин.", L"Дл.сек."));
        st.set_next(unsigned(s.uns(L"След.стад.")));
        st.set_timed(s.flag(L"запуск по времени"));
        st.set_start(time_of(s, L"час запуска", L"минута запуска", L"секунда запуска"));
        std::bitset<7> days;
        for (unsigned k = 0; k < days.size(); ++k)
            days[k] = s.flag(key_n(L"день недели № ", k));
        st.set_days(days);
        auto& jumps = st.jumps();
        for (unsigned k = 0; k < jumps.size(); ++k) {
            unsigned const cause = unsigned(s.uns(key_n(L"Усл.№", k)));
            jumps[k].cause = cause == 0 ? 0 : cause + cause_shift;
            jumps[k].stage = unsigned(s.uns(key_n(L"Адр.Пер-да.№", k)));
        }
        auto& maps = st.maps();
        for (unsigned k = 0; k < maps.size(); ++k) {
            maps[k].set_chan(unsigned(s.uns(key_n(L"Канал.№", k))));
            for (unsigned j = 0; j < maps[k].size(); ++j) {
                std::wstring const suffix = std::to_wstring(k) + L"_" + std::to_wstring(j);
                auto& point = maps[k][j];
                point.type = s.choice<tagged_enum<cycle_point_definition>>(L"Дств.№" + suffix);
                long long const t = s.integer(L"ЧЧ.ММ.СС" + suffix);
                point.time = {long((t >> 16) & 0xFF), long((t >> 8) & 0xFF), long(t & 0xFF)};
            }
        }
    });
}

// Display groups ---------------------------------------------------------------------------------

template <class L, class Fill>
void import_groups(node_t const& root, wchar_t const* format, L& list, Fill fill)
{
    each_section(root, format, list.size(), 1, [&](unsigned i, section const& s) {
        auto& group = list[i];
        group.set_pos(s.text(L"Наименование"));
        fill(s, group);
    });
}

void import_iface_groups(node_t const& root, device_body& d)
{
    iface_groups& g = d.ifaces();
    import_groups(root, L"Экран трендов %d", g.trend_screens, [](section const& s, trend_group& t) {
        t.set_horz(!s.flag(L"Вертикально"));
        t.set_offset(unsigned(s.uns(L"Расположение по Y") * 5));
        t.set_scale(unsigned(100 - 10 * s.uns(L"Масштаб по Y")));
        t.set_period(s.choice<tagged_enum<trend_period_definition>>(L"Скорость по X"));
        read_elements(s, t, 8);
    });
    import_groups(root, L"Экран барграфов %d", g.bar_screens, [](section const& s, bar_group& b) {
        b.set_horz(!s.flag(L"Вертикально"));
        read_elements(s, b, b.size());
    });
    import_groups(root, L"Экран аналоговых %d", g.value_screens,
                  [](section const& s, value_group& a) { read_elements(s, a, value_group::MAX_ANALOG); });
    import_groups(root, L"Экран панели %d", g.analog_screens,
                  [](section const& s, analog_group& a) { read_elements(s, a, analog_group::MAX_ANALOG); });
}

// Inputs and calculated channels -----------------------------------------------------------------

// Whitespace-separated numbers of a text, up to `most`; a word that is no number ends the list.
template <class T>
std::vector<T> numbers_of(std::wstring const& text, std::size_t most)
{
    std::vector<T> out;
    std::wistringstream in(text);
    T v{};
    while (out.size() < most && in >> v)
        out.push_back(v);
    return out;
}

void import_input_common(section const& s, input& in)
{
    in.set_enabled(s.flag(L"Включен"));
    in.set_posit(s.text(L"Наименование"));
    in.set_eu(unsigned(s.uns(L"Единицы измерения")));
    in.set_del_on(unsigned(s.uns(L"Задержка1")));
    in.set_del_off(unsigned(s.uns(L"Задержка2")));
    in.set_arch(s.flag(L"Архив"));
    in.set_alarm(s.flag(L"Сигнализация"));
    in.set_self(s.flag(L"Самоотключение"));
    in.set_led(unsigned(s.uns(L"Светодиод")));
    std::uint8_t const forced = s.byte(L"Принудительная сигнализация");
    in.set_alarm_type(display_type_definition::of_code(forced & 7u));
    in.set_alarm_num(forced >> 3);
}

void import_scaled_input(section const& s, scaled_input& in)
{
    in.set_sc(scale(s.real(L"шкала(низ)"), s.real(L"шкала(верх)")));
    for (auto [it, end] = limit_definition::all(); it != end; ++it) {
        std::wstring const key = boost::algorithm::to_lower_copy(std::wstring(it->record.tag));
        in.set_lim(it->value, limit(s.flag(key + L" вкл."), s.real(L"уставка" + key)));
    }
    in.set_stat(s.choice<stat_kind>(L"хозучет"));
}

void import_discrete_input(section const& s, discrete_input& in)
{
    in.set_nz(s.flag(L"Тип контакта"));
    in.set_limit(limit_kind(s.uns(L"Тип дискр. уставки")));
    in.set_limit_val(s.text(L"Значение уставки"));
    in.set_moto(s.flag(L"Мото"));
    in.set_butt(s.has(L"Кнопка") ? unsigned(s.integer(L"Кнопка") + 1) : 0u);
}

// The file's sensor codes: none, a type, or the current input standing in for a contact.
enum class legacy_kind { none, type, discrete };

void import_analog_input(section const& s, analog_input& in)
{
    using A = analog_input_definition;
    struct code {
        legacy_kind kind;
        A::value_type type;
    };
    static constexpr code codes[] = {{legacy_kind::none, A::tp},  {legacy_kind::type, A::tp},
                                     {legacy_kind::type, A::tr3}, {legacy_kind::type, A::tr4},
                                     {legacy_kind::type, A::cur}, {legacy_kind::discrete, A::cur},
                                     {legacy_kind::none, A::tp},  {legacy_kind::none, A::tp},
                                     {legacy_kind::type, A::pn},  {legacy_kind::none, A::tp}};
    unsigned long long const c = s.uns(L"тип");
    code const legacy = c < std::size(codes) ? codes[c] : code{legacy_kind::none, A::tp};
    if (legacy.kind == legacy_kind::none)
        return;
    if (in.is_uni())
        in.set_type(legacy.type);
    if (legacy.kind == legacy_kind::discrete) {
        auto dsc = std::make_unique<discrete_input>();
        import_discrete_input(s, *dsc);
        in.set_dsc(std::move(dsc));
    }
    import_scaled_input(s, in);
    in.set_adc(unsigned(s.uns(L"период АЦП")));
    in.set_break(s.flag(L"обрыв"));
    in.set_m(int(s.integer(L"коэф. m")));
    in.set_n(int(s.integer(L"коэф. n")));
    in.set_filter(unsigned(s.uns(L"Фильтрация")));
    in.set_hyster(s.flag(L"Разрешить ручной гистерезис"));
    in.set_hyster_value(s.real(L"Гистерезис"));
    in.set_square(s.flag(L"квадр. шкала"));
    in.set_oversize(scale(s.real(L"Нижний допуск"), s.real(L"Верхний допуск")));
    // The input keeps only the calibration of its own type: a channel that kept another type keeps
    // its calibration too.
    if (legacy.kind == legacy_kind::discrete || !(in.type() == legacy.type))
        return;
    long long const calibr = s.integer(L"градуировка");
    switch (legacy.type) {
    case A::tp: in.set_tp_calibr(tagged_enum<tp_calibr_definition>(calibr)); break;
    case A::tr3: in.set_tr3_calibr(tagged_enum<tr_calibr_definition>(calibr)); break;
    case A::tr4: in.set_tr4_calibr(tagged_enum<tr_calibr_definition>(calibr)); break;
    case A::cur: in.set_curr_calibr(tagged_enum<curr_calibr_definition>(calibr)); break;
    default: break;
    }
}

void import_inputs(node_t const& root, device_body& d)
{
    input_modules& modules = d.inps();
    for (unsigned m = 0; m < modules.size(); ++m)
        for (unsigned i = 0; i < modules[m].size(); ++i) {
            input& in = modules[m][i];
            node_t const* n = find_section(root, in.name());
            if (!n)
                continue;
            section const s(*n);
            import_input_common(s, in);
            if (auto* dsc = dynamic_cast<discrete_input*>(&in))
                import_discrete_input(s, *dsc);
            else if (auto* analog = dynamic_cast<analog_input*>(&in))
                import_analog_input(s, *analog);
        }
}

void import_calc_details(section const& s, calc_input& c, firmware_version const& version)
{
    // Each set point goes to the limit of its own name.
    for (auto [it, end] = limit_definition::all(); it != end; ++it) {
        std::wstring const key = it->record.tag;
        c.set_lim(it->value, limit(s.flag(boost::algorithm::to_lower_copy(key) + L" вкл."), s.real(key)));
    }
    c.set_stat(s.choice<stat_kind>(L"Хозучет"));
    c.set_alarm_type(display_type_definition::of_code(unsigned(s.integer(L"Тип экрана сигнализации"))));
    c.set_alarm_num(unsigned(s.uns(L"Номер экрана сигнализации")));

    long long const v = s.integer(L"Тип формулы и количество точек");
    tagged_enum<calc_type_definition> const type(unsigned(v & 3));
    c.set_type(type);
    unsigned const points = unsigned((v >> 2) & 0x3F)
                            + (type == calc_type_definition::task  ? 1u
                               : type == calc_type_definition::tbl ? 2u
                                                                   : 0u);
    c.set_init_value(s.real(L"Нач. знач."));
    c.set_sc(scale(s.real(L"Шкала(низ)"), s.real(L"Шкала(верх)")));

    calc_formula formula;
    if (unsigned long long const length = s.uns(L"Длина формулы")) {
        std::wstring text = s.text(L"Формула");
        std::replace(text.begin(), text.end(), L',', L' ');
        std::vector<std::uint8_t> bytes;
        for (long long b : numbers_of<long long>(text, std::size_t(std::min<unsigned long long>(length, 255))))
            bytes.push_back(std::uint8_t(b));
        if (!bytes.empty())
            formula.unpack(bytes.data(), unsigned(bytes.size()), version);
    }
    c.set_formula(formula);

    // Points beyond the file's times keep the time 0.
    calc_task task;
    task.resize(std::clamp(points, calc_task::MIN_POINTS, calc_task::MAX_POINTS));
    auto const times = numbers_of<long long>(s.text(L"Задержки"), calc_task::MAX_POINTS);
    auto const values = numbers_of<float>(s.text(L"Значения"), calc_task::MAX_POINTS);
    unsigned long long const coarse = s.uns(L"Масштабы");
    for (unsigned j = 0; j < calc_task::MAX_POINTS; ++j) {
        if (j < times.size())
            task[j].set_time((times[j] & 0xFF) * ((coarse >> j) & 1 ? 5.0 : 0.1));
        if (j < values.size())
            task[j].value = values[j];
    }
    c.set_task(task);

    calc_table table;
    table.set_out_break(s.flag(L"Обрыв"));
    table.resize(std::clamp(points, calc_table::MIN_POINTS, calc_table::MAX_POINTS));
    auto const cells = numbers_of<float>(s.text(L"Таблица"), calc_table::MAX_POINTS);
    for (unsigned j = 0; j < cells.size(); ++j)
        table[j] = cells[j];
    c.set_table(table);
}

void import_calcs(node_t const& root, device_body& d)
{
    calc_inputs& calcs = d.calcs();
    each_section(root, L"Расч. каналP%02d", calcs.size(), 1, [&](unsigned i, section const& s) {
        calc_input& c = calcs[i];
        import_input_common(s, c);
        import_scaled_input(s, c);
        import_calc_details(s, c, d.mod().ver());
    });
}

// Outputs ----------------------------------------------------------------------------------------

void import_output(section const& s, output& o, device_body const& d)
{
    using O = out_type_definition;
    o.set_enabled(s.flag(L"Активен"));
    o.set_posit(s.text(L"Наименование"));
    static constexpr O::value_type types[] = {O::signal, O::block, O::start, O::discrete};
    unsigned long long const type = s.uns(L"Тип");
    o.set_type(type < std::size(types) ? types[type] : O::signal);
    o.set_arch(s.flag(L"Архив"));
    o.set_alarm(s.flag(L"Отключение от сигнализации"));
    o.set_invers(s.flag(L"Инверсия"));
    o.set_del_on({std::uint8_t(s.integer(L"Задержка 1")), s.flag(L"Масштаб 1")});
    o.set_del_off({s.byte(L"Задержка 2"), s.flag(L"Масштаб 2")});
    unsigned long long const signal = s.uns(L"Тип сигнала");
    o.set_signal(signal_type_definition::value_type(signal == 1 ? 1 : 0));
    unsigned long long const stop = s.uns(L"Вид прерывания сигнала");
    o.set_stop(stop_type_definition::value_type(stop < 4 ? stop : 0));
    // The record holds buttons 1 to 8 only.
    o.set_butt(unsigned(std::clamp<unsigned long long>(s.uns(L"Табло"), 1, 8)));
    o.set_confirm(s.flag(L"Квтитирование"));
    o.set_memblock(s.flag(L"Память"));

    // The slots' area as a string of bits, the lowest bit of each byte first.
    std::wstring const bits = s.text(L"Формула");
    std::vector<std::uint8_t> data((bits.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == L'1')
            data[i / 8] |= std::uint8_t(1u << (i % 8));
    o.unpack_formulas({unsigned(s.integer(L"Тип формулы 1")), unsigned(s.integer(L"Тип формулы 2"))},
                      {s.flag(L"Алго1"), s.flag(L"Алго2")}, data.data(), data.size(), d);
}

void import_outputs(node_t const& root, device_body& d)
{
    output_modules& modules = d.outs();
    for (unsigned m = 0; m < modules.size(); ++m)
        for (unsigned i = 0; i < modules[m].size(); ++i)
            if (node_t const* n = find_section(root, output::name(m, i)))
                import_output(section(*n), modules[m][i], d);
    for (unsigned a = 0; a < modules.asize(); ++a) {
        analog_output_module& board = modules.aouts(a);
        each_section(root, L"V1.%02d", board.size(), 1, [&](unsigned i, section const& s) {
            long long const chan = s.integer(L"вход");
            board[i].set_enabled(chan != 0);
            board[i].set_chan(chan == 0 ? 0u : unsigned(chan - 1));
        });
    }
}

// External channels ------------------------------------------------------------------------------

void import_extern_chans(node_t const& root, device_body& d)
{
    extern_chans& exts = d.exts();
    each_section(root, L"В.%d", exts.size(), 1, [&](unsigned i, section const& s) {
        extern_chan& c = exts[i];
        // The file numbers the devices from 8 on 14 lower than the controller.
        unsigned const dev = unsigned(s.uns(L"Номер устройства"));
        c.set_devnum(dev > 7 ? dev + 14 : dev);
        c.set_devpos(unsigned(s.uns(L"Номер Канала")));
        c.set_type(s.choice<extern_chan_type>(L"Тип канала"));
        c.set_pos(s.text(L"Наименование"));
        c.set_eu(unsigned(s.uns(L"Единица измерения")));
        c.set_inv(s.flag(L"Инверсия"));
        c.set_arch(s.flag(L"Отключение от ахрива"));
    });
}

// The stages of an import ------------------------------------------------------------------------

using reader = void (*)(node_t const&, device_body&);

struct stage_entry {
    wchar_t const* label;
    // The section the reader is given, required; null: the whole file.
    wchar_t const* section;
    reader read;
};

stage_entry const stages[] = {
    {L"Параметры обмена", L"Параметры обмена", import_exchange_params},
    {L"Модификация", L"Модификация", import_modif},
    {L"Общие", L"Общие", import_general},
    {L"Входы", nullptr, import_inputs},
    {L"Расчетные каналы", nullptr, import_calcs},
    // The outputs' formulas name external channels as their types have them.
    {L"Внешние каналы", nullptr, import_extern_chans},
    {L"Выходы", nullptr, import_outputs},
    {L"Таймеры", nullptr, import_timers},
    {L"Тренды", nullptr, import_trends},
    {L"Циклограмма", nullptr, import_cyclogram},
    {L"Сетевые параметры", L"Сетевые параметры", import_net_params},
    {L"Группы интерфейсов", nullptr, import_iface_groups},
};

// The file is a configuration of this controller: exact texts, a missing key counting as empty.
bool is_own(node_t const& root)
{
    std::wstring type, kind;
    root.get_child(L"Параметры").get(L"Тип КОРДЫ", type, false);
    root.get_child(L"Модификация").get(L"тип контроллера", kind, false);
    return type == L"53L" && kind == L"1";
}

} // namespace

std::unique_ptr<device> ox_importer::read_config(std::istream& in, process_hook& hook) const
{
    hook.set_title(L"Импорт конфигурации");
    hook.set_phase_count(2);
    hook.begin_phase(L"Чтение файла");
    hook.begin_stage(L"");
    node_t root(nullptr, L"ini");
    s11n::ini::read(in, root);
    hook.end_phase();
    if (hook.yield())
        return nullptr;
    hook.begin_phase(L"Импорт данных");
    hook.begin_stage(L"");
    hook.set_stage_count(unsigned(std::size(stages)));
    if (!is_own(root))
        return nullptr;

    std::unique_ptr<device_body> dev = do_make_device();
    for (stage_entry const& st : stages) {
        hook.begin_stage(st.label);
        st.read(st.section ? root.get_child(st.section) : root, *dev);
        hook.end_stage();
        if (hook.yield())
            return nullptr;
    }
    hook.end_phase();
    if (hook.yield())
        return nullptr;
    return dev;
}

} // namespace korda53l
