/*
 * Describes one controller command, with its cause, its event and the event's action, and moves
 * the whole command list between documents, a device's memory and validation. A single field table
 * drives saving, loading, packing, unpacking and comparing, so a field's place, caption and
 * conditions are stated once. Event-specific fields share the same record bytes, and the event and
 * action held in the command decide which field owns them. Whether the cause channel is discrete
 * is not in the record: it must be set on a command before unpacking, or settled afterwards by
 * take_discrete_causes. Verification reads a second list and compares it with this one.
 */
#include "model/commands.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/storage.hpp"

#include "model/control_device.hpp"
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/cyclogram.hpp"
#include "model/mimic.hpp"
#include "model/regulators.hpp"
#include "model/text.hpp"
#include "model/time_value.hpp"
#include "model/trend_groups.hpp"
#include "model/fields/read_rule.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace kit {

// Defines a member function of an enum definition that returns the first and past-the-end pointers
// of its rows. The table is a function-local static, so the pointers stay valid after the call,
// and the alias d lets the rows name the enum's values briefly.
#define ORDIK_TABLE_AS(def, fn, ...)                          \
    std::pair<def::entry const*, def::entry const*> def::fn() \
    {                                                         \
        using d = def;                                        \
        static entry const table[] = {__VA_ARGS__};           \
        return table_range(table);                            \
    }
// The usual case, where the rows are offered in full under the name all; the input actions use
// another name because their all() cuts the table short.
#define ORDIK_TABLE(def, ...) ORDIK_TABLE_AS(def, all, __VA_ARGS__)

// A row joins the enum value, the tag documents use and the caption shown to the user. Changing a
// tag changes what saved documents are matched against, while a caption is display text.
ORDIK_TABLE(cmd_cause_type_definition, {d::none, {L"none", L"Нет"}}, {d::chanon, {L"chanon", L"Срабатывание"}},
            {d::chanoff, {L"chanoff", L"Отключение срабатывания"}}, {d::poweron, {L"poweron", L"Включения питания"}},
            {d::loadcnf, {L"loadcnf", L"Завершение загрузки конфигурации"}},
            {d::toerror, {L"toerror", L"Ошибка контроллера"}}, {d::workmod, {L"workmod", L"Переход в режим работа"}},
            {d::timeset, {L"timeset", L"Установка времени"}})
ORDIK_TABLE(cmd_lamp_prior_definition, {d::prior_1, {L"prior_1", L"I приоритет"}},
            {d::prior_2, {L"prior_2", L"II приоритет"}}, {d::prior_3, {L"prior_3", L"III приоритет"}})
ORDIK_TABLE_AS(cmd_detail_inp_definition, all_inputs, {d::outson, {L"outson", L"Включить в логику выходов"}},
               {d::outsoff, {L"outsoff", L"Исключить из логики выходов"}}, {d::limon, {L"limon", L"Включить уставку"}},
               {d::limoff, {L"limoff", L"Отключить уставку"}}, {d::limval, {L"limval", L"Задать значение уставки"}},
               {d::setval, {L"setval", L"Задать значение канала"}})
ORDIK_TABLE(cmd_detail_out_definition, {d::outson, {L"outson", L"Включить"}}, {d::outsoff, {L"outsoff", L"Отключить"}},
            {d::invert, {L"invert", L"Инвертировать"}}, {d::free, {L"free", L"Восстановить работу по формуле"}},
            {d::freeoff, {L"freeoff", L"Отключить формулу"}})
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
ORDIK_TABLE(cmd_cont_coeff_definition, {d::ko_, {L"ko_", L"Ко"}}, {d::kp_, {L"kp_", L"Кп"}}, {d::ti_, {L"ti_", L"Ти"}},
            {d::td_, {L"td_", L"Тд"}}, {d::q_, {L"q_", L"q"}}, {d::d_, {L"d_", L"D"}})
ORDIK_TABLE(cmd_value_source_definition, {d::const_value, {L"const", L"Константа"}}, {d::chan, {L"chan", L"Канал"}})

#undef ORDIK_TABLE
#undef ORDIK_TABLE_AS

// The module offers the first rows only.
std::pair<cmd_detail_inp_definition::entry const*, cmd_detail_inp_definition::entry const*>
cmd_detail_inp_definition::all()
{
    // The profile's count is limited to the table's length, so a larger count cannot carry the end
    // pointer past the rows. With a count of 4 the actions from outson to limoff are offered and
    // limval and setval are not. Row order therefore matters: an action inserted in the middle
    // shifts what shorter modules offer.
    auto const rows = all_inputs();
    unsigned const n = module_profile().enums.input_actions;
    return {rows.first, rows.first + std::min<std::ptrdiff_t>(n, rows.second - rows.first)};
}

auto cmd_event_type_definition::all() -> std::pair<entry const*, entry const*>
{
    // The rows belong to the module profile, so the events on offer change with the module;
    // has_lamps in the field table searches these same rows.
    return table_range(module_profile().enums.cmd_events);
}

auto cmd_detail_scr_definition::all() -> std::pair<entry const*, entry const*>
{
    // As with the events, the profile supplies the rows, so a screen action absent from them is
    // not offered.
    return table_range(module_profile().enums.cmd_screens);
}

namespace {

using ev = cmd_event_type_definition;
using inp = cmd_detail_inp_definition;
using cont = cmd_detail_cont_definition;
using src = cmd_value_source_definition;

// The controller value of a regulator action's second word.
bool cont_uses_value(cont::value_type a)
{
    // Both value_chan_at and empty_word_at ask this question, which keeps them from claiming the
    // word at offset 24 for the same action. An action added here gets a value channel there
    // instead of an empty word.
    return a == cont::set_clap || a == cont::set_task || a == cont::set_coeff;
}

// The delay as its 16-bit word of tenths keeps it, rounded; one no int holds (a disabled command
// is written unchecked) goes out as none.
unsigned delay_tenths(float delay)
{
    // Adding 0.5 before the cut to int rounds to the nearest tenth: 1.26 s gives 13.1 and is kept
    // as 13. The limit of 2e9 stays below the largest 32-bit int, because converting a float
    // outside an int's range is undefined behaviour.
    float const tenths = delay * 10.f + 0.5f;
    return std::isfinite(tenths) && std::fabs(tenths) < 2e9f ? unsigned(int(tenths)) & 0xFFFFu : 0u;
}

// Whether the module's commands set values: an input action that sets one, or a regulator.
bool sets_values()
{
    // A count of offered rows is compared with an enum value, which works while the input actions'
    // values follow their row order from zero. A module with regulators passes regardless, since
    // regulator actions carry values too.
    return module_profile().enums.input_actions > inp::limval || module_profile().regulators != 0;
}

} // namespace

std::wstring command::name(unsigned n)
{
    // Commands are numbered from zero inside and from one for the user, padded to three digits:
    // number 0 is shown as 001.
    return (boost::wformat(L"Команда с%03d") % (n + 1)).str();
}

// The command in documents and its record. Equality compares what the event uses: the set point
// and value fields only for the actions that take them.
auto const& command::field_list()
{
    using namespace fields;
    // Makes a condition that holds for one event. The event is captured by value, so the condition
    // can outlive this call inside the static table.
    auto on_event = [](ev::value_type e) { return [e](command const& c) { return c.event_type_.value() == e; }; };
    // Makes a condition true for an input event with one of the listed actions. The event is
    // tested as well because detail_inp_ keeps a value even when another event is chosen.
    auto input_action = [](auto... actions) {
        return [=](command const& c) {
            return c.event_type_.value() == ev::input && ((c.detail_inp_.value() == actions) || ...);
        };
    };
    // The same for regulator actions: without the event test, a leftover detail_cont_ would bring
    // regulator fields into other events.
    auto cont_action = [](auto... actions) {
        return [=](command const& c) {
            return c.event_type_.value() == ev::cont && ((c.detail_cont_.value() == actions) || ...);
        };
    };
    // The actions that need a number, given either as a constant or through a channel. The fields
    // lim_val and value_chan split this condition by value_source_, so one of the two applies at a
    // time.
    auto const uses_value = [=](command const& c) {
        return input_action(inp::limval, inp::setval)(c)
               || cont_action(cont::set_clap, cont::set_task, cont::set_coeff)(c);
    };
    // The places of the event's own words, which move with the event and the action.
    auto in_mode = [](ev::value_type e, auto codec) {
        // Gives a place in the record only while the command has event e, and no place otherwise.
        // This lets several fields name one offset: byte 21 holds detail_inp_ for an input event
        // and detail_out_ for an output event.
        return [=](command const& c) { return c.event_type_.value() == e ? std::optional(codec) : std::nullopt; };
    };
    // The event type and the screen action go to the record as codes, turned back by enum_of_code
    // on reading; both are the enums whose rows come from the module profile.
    auto const by_code = [](auto const& e) { return code_of(e); };
    // For most events the number takes the word at 22. For a regulator, byte 22 is packed with the
    // mode (bits 0-1), coefficient (2-5), value source (6) and loop (7), so the programme number
    // of set_ptask moves to 24.
    auto const ev_num_at = [](command const& c) -> std::optional<u16> {
        switch (c.event_type_.value()) {
        case ev::input:
        case ev::output:
        case ev::screen:
        case ev::cycle:
        case ev::lamp: return u16{22};
        case ev::cont:
            if (c.detail_cont_.value() == cont::set_ptask)
                return u16{24};
            return std::nullopt;
        default: return std::nullopt;
        }
    };
    // An input event already uses byte 24 for the set point and byte 25 for the value source, so
    // its value channel starts at 26. A regulator action has the word at 24 free for it.
    auto const value_chan_at = [](command const& c) -> std::optional<u16> {
        if (c.event_type_.value() == ev::input)
            return u16{26};
        if (c.event_type_.value() == ev::cont && cont_uses_value(c.detail_cont_.value()))
            return u16{24};
        return std::nullopt;
    };
    // The third possible owner of a regulator's word at 24, after the programme number and the
    // value channel; their conditions exclude one another.
    auto const cgroup_at = [](command const& c) -> std::optional<u16> {
        if (c.event_type_.value() == ev::cont && c.detail_cont_.value() == cont::set_group)
            return u16{24};
        return std::nullopt;
    };
    // A regulator action with no number of its own leaves its word empty.
    auto const empty_word_at = [](command const& c) -> std::optional<u16> {
        // Covers what the other three owners of word 24 leave over, here set_mode, ban_mode and
        // allow_mode. A new regulator action falls in here until one of the other place functions
        // claims it, and must then be excluded here.
        auto const a = c.detail_cont_.value();
        if (c.event_type_.value() == ev::cont && a != cont::set_ptask && a != cont::set_group && !cont_uses_value(a))
            return u16{24};
        return std::nullopt;
    };
    // The place depends on the event alone, so the float at 16 belongs to an input or regulator
    // command even when its action takes no value; the narrower condition is on the field lim_val.
    auto const ev_val_at = [](command const& c) -> std::optional<f32> {
        auto const e = c.event_type_.value();
        return e == ev::input || e == ev::cont ? std::optional(f32{16}) : std::nullopt;
    };
    // One bit in either case, but in different bytes: bit 0 of byte 25 beside an input's set
    // point, or bit 6 of byte 22 between a regulator's coefficient and loop.
    auto const value_source_at = [](command const& c) -> std::optional<bits> {
        if (c.event_type_.value() == ev::input)
            return bits{25, 0};
        if (c.event_type_.value() == ev::cont)
            return bits{22, 6};
        return std::nullopt;
    };
    auto const timed = [](command const& c) { return c.timed_; };
    // Delays are equal when their stored tenths are. A document's 1.26 s and the 1.3 s read back
    // from the record both give 13, so rounding alone does not make a verification fail.
    auto const same_delay = [](float a, float b) { return delay_tenths(a) == delay_tenths(b); };
    // A module without regulators keeps none of their keys.
    auto const has_regs = [] { return module_profile().regulators != 0; };
    // A module whose commands set no values keeps none of their keys; one without lamp actions none
    // of theirs.
    auto const has_values = [] { return sets_values(); };
    // Lamp support has no flag of its own here: a module has it when its event rows include the
    // lamp event.
    auto const has_lamps = [] {
        for (auto const& e : module_profile().enums.cmd_events)
            if (e.value == ev::lamp)
                return true;
        return false;
    };
    // The text has seven digits with the highest day bit first, as bitset prints them: bit 0 alone
    // gives 0000001. Loading takes the same form back into the bitset.
    auto save_days = [](s11n::storage& node, wchar_t const* key, std::bitset<7> const& d) {
        node.put(key, std::wstring(d.to_string<wchar_t>()), true);
    };
    auto load_days = [](s11n::storage const& node, wchar_t const* key, std::bitset<7>& d) { node.get(key, d); };
    // The table is built once, on the first call, and serves every command. Its conditions
    // therefore take the command as an argument and ask for the module profile when called,
    // instead of capturing either. The event type and the actions stand before the number and
    // value fields, whose places are worked out from them in the command being filled.
    static auto const list =
        make(field(L"is_enabled", &command::enabled_).named(L"Активен").at(bits{42, 0}),
             field(L"pos", &command::pos_).named(L"Наименование").at(text{0, 16, true}),
             field(L"event_arch", &command::event_arch_).named(L"Архивировать события").at(bits{42, 1}),
             field(L"delay", &command::delay_)
                 .at(as(u16{30}, delay_tenths, [](unsigned t) { return float(t / 10.0); }))
                 .eq(same_delay)
                 .named(L"Задержка"),
             field(L"next_cmd", &command::next_cmd_).at(u8{37}).named(L"Следующая команда", 2).apart(),
             field(L"startup_run", &command::startup_run_).named(L"Запуск при инициализации").at(bits{42, 2}),
             field(L"is_timed", &command::timed_).named(L"Запуск по времени").at(bits{41, 7}),
             field(L"start", &command::start_)
                 .at(clock{38})
                 .stored(put_time, get_time)
                 .eq(time_equal)
                 .when(timed)
                 .named(L"Время запуска"),
             field(L"days", &command::days_)
                 .named(L"Дни недели")
                 .at(bits{41, 0, 7})
                 .stored(save_days, load_days)
                 .when(timed),
             field(L"cause_type", &command::cause_type_).at(u8{36}).named(L"Причина"),
             field(L"cs_chan", &command::cs_chan_).at(u16{32}).named(L"Канал", 3),
             field(L"chan_on", &command::chan_on_).named(L"Включение").when([](command const& c) { return c.dsc_; }),
             field(L"discr", &command::dsc_).named(L"Дискретный канал события").uncompared(),
             // Only the set points' on/off flags reach the controller: compared by hand.
             by_tag<limit_definition>(L"limits", &command::lims_, true).uncompared().checked_reals(3),
             field(L"break", &command::break_).named(L"Недостоверное значение").at(bits{35, 0}),
             field(L"event_type", &command::event_type_)
                 .at(as(u8{20}, by_code, [](unsigned code) { return enum_of_code<ev>(code); }))
                 .named(L"Событие"),
             field(L"detail_inp_type", &command::detail_inp_)
                 .at(moves(in_mode(ev::input, u8{21})))
                 .named(L"Действие")
                 .when(on_event(ev::input)),
             field(L"detail_out_type", &command::detail_out_)
                 .at(moves(in_mode(ev::output, u8{21})))
                 .named(L"Действие")
                 .when(on_event(ev::output)),
             field(L"detail_scr_type", &command::detail_scr_)
                 .at(as(moves(in_mode(ev::screen, u8{21})), by_code,
                        [](unsigned code) { return enum_of_code<cmd_detail_scr_definition>(code); }))
                 .named(L"Действие")
                 .when(on_event(ev::screen)),
             field(L"detail_cycl_type", &command::detail_cycl_)
                 .at(moves(in_mode(ev::cycle, u8{21})))
                 .named(L"Действие")
                 .when(on_event(ev::cycle)),
             field(L"detail_cont_type", &command::detail_cont_)
                 .at(moves(in_mode(ev::cont, u8{21})))
                 .named(L"Действие")
                 .when(on_event(ev::cont))
                 .kept_if(has_regs),
             field(L"detail_lamp_type", &command::detail_lamp_)
                 .at(moves(in_mode(ev::lamp, u8{21})))
                 .named(L"Действие")
                 .when(on_event(ev::lamp))
                 .kept_if(has_lamps),
             field(L"lamp_prior", &command::lamp_prior_)
                 .at(moves(in_mode(ev::lamp, u16{24})))
                 .named(L"Приоритет")
                 .when(on_event(ev::lamp))
                 .kept_if(has_lamps),
             field(L"ev_num", &command::ev_num_)
                 .at(moves(ev_num_at, 0, 0xFFFF))
                 .named(L"Номер", 4)
                 .held_everywhere()
                 .when([=](command const& c) {
                     // These conditions mirror the places given by ev_num_at, the five events at
                     // 22 and set_ptask at 24. An event added to one has to be added to the other.
                     auto const e = c.event_type_.value();
                     return e == ev::input || e == ev::output || e == ev::screen || e == ev::cycle || e == ev::lamp
                            || cont_action(cont::set_ptask)(c);
                 }),
             field(L"inp_lim", &command::inp_lim_)
                 .at(moves(in_mode(ev::input, u8{24})))
                 .named(L"Уставка")
                 .when(input_action(inp::limon, inp::limoff, inp::limval, inp::setval)),
             field(L"lim_val", &command::ev_val_)
                 .at(moves(ev_val_at))
                 .named(L"Устанавливаемое значение")
                 .held_everywhere()
                 .when([=](command const& c) { return uses_value(c) && c.value_source_.value() != src::chan; })
                 .kept_if(has_values),
             field(L"coeff_gr", &command::cgroup_)
                 .at(moves(cgroup_at, 0, 0xFFFF))
                 .named(L"Группа коэффициентов", CGROUP_CAUSE)
                 .when(cont_action(cont::set_group))
                 .kept_if(has_regs),
             field(L"cont_mode_type", &command::cont_mode_)
                 .at(moves(in_mode(ev::cont, bits{22, 0, 2})))
                 .named(L"Режим")
                 .when(cont_action(cont::set_mode, cont::ban_mode, cont::allow_mode))
                 .kept_if(has_regs),
             field(L"cont_loop_type", &command::cont_loop_)
                 .at(moves(in_mode(ev::cont, bits{22, 7})))
                 .named(L"Контур")
                 .when(cont_action(cont::set_task, cont::set_group, cont::set_coeff))
                 .kept_if(has_regs),
             field(L"cont_coeff_type", &command::cont_coeff_)
                 .at(moves(in_mode(ev::cont, bits{22, 2, 4})))
                 .named(L"Коэффициент")
                 .when(cont_action(cont::set_coeff))
                 .kept_if(has_regs),
             field(L"value_source", &command::value_source_)
                 .at(moves(value_source_at))
                 .named(L"Источник значения")
                 .when(uses_value)
                 .kept_if(has_values),
             field(L"value_chan", &command::value_chan_)
                 .at(moves(value_chan_at, 0, 0xFFFF))
                 .named(L"Канал значения", 6)
                 .held_everywhere()
                 .when([=](command const& c) { return uses_value(c) && c.value_source_.value() == src::chan; })
                 .kept_if(has_values),
             blank(L"Параметр действия", empty_word_at));
    return list;
}

std::vector<fields::entry_view<command>> command::field_views()
{
    // The table's own views come first and one on/off flag per set point is appended, because the
    // set points' flags are kept out of the table's comparison.
    auto out = fields::views<command>(field_list());
    // Which of the cause channel's set points the command watches, compared by hand.
    auto const rows = tagged_enum<limit_definition>::table();
    for (auto p = rows.first; p != rows.second; ++p) {
        fields::entry_view<command> v;
        v.key = std::wstring(L"limits/") + p->record.tag + L"/enabled";
        v.kind = fields::entry_kind::flag;
        v.high = 1;
        // The row's value serves as the index into lims_. It is copied into the lambdas because p
        // moves on with the loop while the views live after it.
        auto const at = std::size_t(p->value);
        v.number = [at](command const& c) { return c.lims_[at].is_enabled() ? 1.0 : 0.0; };
        // Any nonzero number switches the set point on, while the getter above gives exactly 1 or
        // 0.
        v.set_number = [at](command& c, double x) { c.lims_[at].set_enabled(x != 0); };
        out.push_back(std::move(v));
    }
    return out;
}

void command::pack(void* record, unsigned) const
{
    byte_t* r = static_cast<byte_t*>(record);
    // The table is packed first and byte 34 is then filled by hand, as its bits have two meanings.
    // The size argument is not used, so the caller must supply room for a full record.
    field_list().pack(*this, r);
    for (unsigned l = 0; l < LIMIT_COUNT; ++l)
        put_bit(r[34], int(l), lims_[l].is_enabled());
    // Must follow the loop, which has just written set point 0's flag to the same bit. With a
    // discrete cause, chan_on_ true and set point 0 off, the loop clears bit 0 and this sets it
    // again.
    if (dsc_)
        put_bit(r[34], 0, chan_on_);
}

void command::unpack(void const* record, unsigned size)
{
    byte_t const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    // The bits go to the set points even when the cause is discrete. If dsc_ was not yet known,
    // the switching flag thus survives in lims_[0], where take_discrete_causes finds it.
    for (unsigned l = 0; l < LIMIT_COUNT; ++l)
        lims_[l].set_enabled(get_bit(r[34], int(l)));
    // The bit carries the switching flag only for a discrete cause; otherwise it is set point LL's.
    if (dsc_)
        chan_on_ = get_bit(r[34], 0);
    // A module whose commands set no values keeps none in its files: what the record holds there is
    // cleared, and the read names it.
    if (!sets_values()) {
        // Defaults come from a newly made command, so they need not be repeated here and follow
        // any change to the members' initial values.
        command const fresh;
        ev_val_ = fresh.ev_val_;
        value_source_ = fresh.value_source_;
        value_chan_ = fresh.value_chan_;
    }
    // The callback packs the command as it now stands, so this call has to come after the flags
    // are taken and the unsupported values cleared. The length is limited by both the given size
    // and RECORD_SIZE.
    fields::name_unkept(*this, field_list(), *this, r, std::min(size, RECORD_SIZE),
                        [&](byte_t* b) { pack(b, RECORD_SIZE); });
}

command command::held() const
{
    // Gives the command as its record can return it: the name is passed through held_text with the
    // same 16 and true as the text field in the table. do_verify compares this copy, so a name too
    // long for the record is not reported as a difference.
    command c(*this);
    c.pos_ = held_text(pos_, 16, true);
    return c;
}

bool operator==(command const& a, command const& b)
{
    // With a discrete cause the set points mean nothing, and their differences are ignored;
    // chan_on_ is compared by the table instead. Only a's dsc_ is consulted, as the field is not
    // compared, so both sides should agree on it, which do_verify arranges.
    if (!a.dsc_)
        for (unsigned l = 0; l < command::LIMIT_COUNT; ++l)
            if (a.lims_[l].is_enabled() != b.lims_[l].is_enabled())
                return false;
    return command::field_list().equal(a, b);
}

void command::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void command::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// Validation -------------------------------------------------------------------------------------

namespace {

using type = unit::validator::record::type_t;

} // namespace

// Repeats the rounding of delay_tenths to find what fits in 16 bits: 6553.5 s gives 65535.5 and
// passes, 6553.6 s gives 65536.5 and is refused. An infinite or NaN delay is skipped because
// delay_tenths stores it as zero.
void command::check_delay_held(validator& v) const
{
    // The record keeps the delay in 16 bits of tenths of a second; one that is no number as none.
    if (std::isfinite(delay_))
        check(v, delay_ >= 0 && delay_ * 10.f + 0.5f < 65536.f,
              L"Задержка включения должна быть в диапазоне [0 .. 6553,5] с", 0);
}

void command::do_validate(validator& v) const
{
    // A command out of use is written all the same: what its record cannot hold is refused.
    if (!enabled_) {
        // Only storability matters here; channels, screens and regulators that a disabled command
        // refers to are not looked up in the device.
        fields::check_held(field_list(), *this, *this, v, 0, fields::held_scope::out_of_use);
        check_delay_held(v);
        return;
    }
    // Every check runs, so that each bad field gets its record.
    bool const finite = fields::check_reals(field_list(), *this, *this, v, 5);
    // The next command in a byte, and no further than the list.
    bool held = check_range(next_cmd_, 0, commands::MAX_COMMANDS, *this, v, L"Следующая команда", 2);
    // The call stands to the left of && so that it runs even after next_cmd_ has failed; swapped
    // round, a bad next command would hide the other fields' records.
    held = fields::check_held(field_list(), *this, *this, v, 0) && held;
    if (finite)
        check_delay_held(v);
    // Below, the fields are used to look up channels, stages and lamps and to compare reals, so
    // the checks go on only with finite numbers that fit their places.
    if (!finite || !held)
        return;
    control_device const& dev = control_of(v.dev());
    command_causes const& causes = module_profile().causes;
    // The next command counts from one with 0 for none, while num() counts from zero: the command
    // numbered 4 links to itself when next_cmd_ is 5. Testing for 0 first also avoids the unsigned
    // wrap of 0 - 1. The comparison is with the command's own number alone.
    check(v, next_cmd_ == 0 || next_cmd_ - 1u != num(),
          L" Значение поля \"Следующая команда\" создает бесконечный цикл", 2, type::warning);
    // The cause channel matters only when a channel switching on or off starts the command; for
    // other causes cs_chan_ may hold anything that fits.
    auto const cause = cause_type_.value();
    if (cause == cmd_cause_type_definition::chanon || cause == cmd_cause_type_definition::chanoff) {
        dev.check_channel(*this, v, cs_chan_, 3, L"", type::warning);
        if (!module_profile().i01_output)
            check(v, cs_chan_ != 0 || !dev.is_aout(0), i01_missing_text, 11);
    }
    // The number ev_num_ means something different for each event, so each case checks it against
    // its own list in the device. Cause numbers for these fields come from the profile, not from
    // constants.
    switch (event_type_.value()) {
    case ev::input: validate_input(v, dev); break;
    case ev::output:
        check(v, dev.has_active_out(), L"В поле \"Канал\" не задано значение", int(causes.out_chan), type::warning);
        // The output acted on should be one the controller switches: enabled and not pulse-width.
        dev.check_channel(*this, v, channel::as_out(int(ev_num_)).number(), int(causes.out_chan), L"", type::warning);
        break;
    case ev::screen:
        switch (detail_scr_.value()) {
        case cmd_detail_scr_definition::toreg:
            check(v, dev.at_least(dev.profile().toreg_from),
                  boost::wformat(L"В версии %s отсутствует действие 'Перейти в регулятор'") % dev.version().str(), 10);
            break;
        case cmd_detail_scr_definition::tomnemo:
            // Screens count from zero, so the number must be below the count of mimics; with none
            // configured, even 0 gets the warning.
            check(v, ev_num_ < dev.mschs().size(), L"В поле \"Номер экрана\" не задано значение", int(causes.screen),
                  type::warning);
            break;
        case cmd_detail_scr_definition::totrend:
            check(v, ev_num_ < dev.trend_group().size(), L"В поле \"Номер экрана\" не задано значение",
                  int(causes.screen), type::warning);
            break;
        // One alarm panel.
        case cmd_detail_scr_definition::toalarm:
            check(v, ev_num_ < 1, L"В поле \"Номер экрана\" не задано значение", int(causes.screen), type::warning);
            break;
        }
        break;
    case ev::cycle:
        // A stage beyond the maximum ends the check here, because the next statement uses the
        // number as an index. The messages add one: ev_num_ 0 is stage 1 to the user.
        if (!check(v, ev_num_ < cyclogram::MAX_STAGES, boost::wformat(L"Стадия %d не существует") % (ev_num_ + 1),
                   int(causes.stage)))
            return;
        check(v, dev.cycle()[ev_num_].is_enabled(), boost::wformat(L"Стадия %d неактивна") % (ev_num_ + 1),
              int(causes.stage), type::warning);
        break;
    case ev::cont: validate_cont(v, dev); break;
    case ev::lamp: validate_lamp(v, dev); break;
    default: break;
    }
}

// The lamp must exist; the lamp and the priority it switches should be in use.
void command::validate_lamp(validator& v, control_device const& dev) const
{
    // The checks go from coarse to fine and stop at the first failure, since lamp_at needs an
    // existing lamp and priorities say little about a disabled one.
    int const cause = int(module_profile().causes.lamp);
    if (!check(v, ev_num_ < dev.lamp_count(), boost::wformat(L"Лампа %d не существует") % (ev_num_ + 1), cause))
        return;
    control_device::lamp_state const l = dev.lamp_at(ev_num_);
    // The sound flag only selects the grammatical ending of the message, masculine for a sound
    // signal and feminine for a lamp.
    if (!check(v, l.enabled, boost::wformat(L"%s %s") % l.name % (l.sound ? L"неактивен" : L"неактивна"), cause,
               type::warning))
        return;
    check(v, l.priors[checked(lamp_prior_)], boost::wformat(L"%s %s неактивен") % l.name % lamp_prior_.title(), cause,
          type::warning);
}

void command::validate_input(validator& v, control_device const& dev) const
{
    int const c = int(ev_num_);
    auto const action = detail_inp_.value();
    // Remembers whether the manual-entry check failed, so that the channel field does not get a
    // second record from check_channel for the same choice.
    bool setval_ok = true;
    if (action == inp::setval)
        setval_ok = check(v, dev.calc_type(c) == 2,
                          L"Для действия \"Установить значение\" в поле \"Канал\" должен быть задан расчетный каналы "
                          L"типа \"Ручной ввод\"",
                          4);
    // Set point actions need a channel that is not discrete. A channel with a non-negative
    // extern_type must also have its own set points; a negative one passes that part.
    if (action == inp::limon || action == inp::limoff || action == inp::limval)
        check(v, !dev.is_dsc(c) && !(dev.extern_type(c) >= 0 && !dev.extern_self_lim(c)),
              boost::wformat(L"Для действия \"%s\" необходим канал с доступными уставками ") % detail_inp_.title(), 4,
              type::warning);
    if (setval_ok)
        dev.check_channel(*this, v, c, 4, L"", type::warning);
    if (action != inp::limval && action != inp::setval)
        return;
    // When the value comes from a channel, the constant in ev_val_ is not used, so its range is
    // left unchecked and the source channel is examined instead.
    if (value_source_.value() == src::chan) {
        dev.check_channel(*this, v, int(value_chan_), 6, L"", type::warning);
        check(v, !dev.is_dsc(int(value_chan_)), L"В поле \"Устанавливаемое значение\" задан дискретный канал", 6);
        return;
    }
    float low = 0, high = 0;
    // extern_range is asked only if scaled_range finds nothing, and whichever succeeds fills low
    // and high. If neither does, there is no range to compare the value with, hence the return.
    if (!check(v, dev.scaled_range(c, low, high) || dev.extern_range(c, low, high),
               L"В поле \"Канал\" задан неизвестный канал", 4))
        return;
    scale(low, high).check(*this, v, ev_val_, L"Устанавливаемое число выходит за пределы области значений канала,", 5,
                           type::warning);
}

void command::validate_cont(validator& v, control_device const& dev) const
{
    // A command carries no regulator number, so its regulator actions are checked against the
    // first one.
    regulator const& reg = dev.regs()[0];
    auto const action = detail_cont_.value();
    check(v, reg.is_enabled(), L"Регулятор неактивен", 0, type::warning);
    // An outer loop exists only in the cascade scheme, so a coefficient or group aimed at it is
    // checked against the scheme.
    if ((action == cont::set_group || action == cont::set_coeff)
        && cont_loop_.value() == cmd_cont_loop_definition::ext_loop)
        check(v, reg.schema().value() == schema_type_definition::cascad, L"Регулятор не имеет внешний контур", 0);
    if (action == cont::set_coeff) {
        auto const coeff = cont_coeff_.value();
        // Zero needs its own check because it lies inside the range of -9999 to 9999 tested
        // further down.
        if (coeff == cmd_cont_coeff_definition::ko_)
            check(v, ev_val_ != 0, L"Значение коэффициента Ко должно быть не равно нулю", 7, type::warning);
        if (coeff == cmd_cont_coeff_definition::ti_) {
            // A multiple of 0.1 has almost no fraction once multiplied by ten: 2.5 gives 25 and
            // passes, 2.55 gives 25.5 and is warned about. The small tolerance allows for float
            // error just above a whole number.
            float const t = ev_val_ * 10.f;
            check(v, t - std::floor(t) < 0.00001f, L"Значение коэффициента Ти должно быть кратно 0,1", 7,
                  type::warning);
        }
        // The default of 0 to 9999 serves the other coefficients; Ko may also be negative, and Ti
        // runs from 0.1 to 999.9, which excludes zero.
        float low = 0, high = 9999;
        if (coeff == cmd_cont_coeff_definition::ko_)
            low = -9999;
        else if (coeff == cmd_cont_coeff_definition::ti_)
            low = 0.1f, high = 999.9f;
        scale(low, high).check(*this, v, ev_val_,
                               (boost::wformat(L"Значение коэффициента %s") % cont_coeff_.title()).str(), 7,
                               type::warning);
    }
    if (action == cont::ban_mode) {
        check(v, cont_mode_.value() != cmd_cont_mode_definition::mode_r, L"Режим Р не будет запрещен", 8,
              type::warning);
        if (cont_mode_.value() == cmd_cont_mode_definition::mode_k_p)
            check(v, reg.schema().value() != schema_type_definition::simple,
                  L"В простом контуре отсутствует режим работы К/П", 8, type::warning);
    }
}

// The list -----------------------------------------------------------------------------------------

void commands::init()
{
    // Gives each command its zero-based place in the list, which name() shows and the self-link
    // check in do_validate relies on.
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        items_[i].set_num(i);
}

namespace {

unsigned commands_addr(protocol const& p)
{
    // The place of the list is taken from the device's profile and resolved by the device, so
    // reading and writing share one address.
    control_device const& dev = control_of(p);
    return dev.addr(dev.profile().commands);
}

} // namespace

void commands::do_write(protocol& p) const
{
    // The buffer starts zeroed, so bits that no field sets go out as 0. Command i sits at i *
    // RECORD_SIZE, and disabled commands are written as well, keeping the positions fixed.
    std::vector<byte_t> buf(MAX_COMMANDS * command::RECORD_SIZE);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        items_[i].pack(buf.data() + i * command::RECORD_SIZE, command::RECORD_SIZE);
    p.write_mem(commands_addr(p), buf);
}

void commands::do_read(protocol& p)
{
    // Declared before the unpacking and alive until the function returns, so that every command is
    // unpacked within this scope.
    fields::read_scope const noting(p);
    std::vector<byte_t> buf(MAX_COMMANDS * command::RECORD_SIZE);
    p.read_mem(commands_addr(p), buf);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        unpack_item(items_[i], [&] { items_[i].unpack(buf.data() + i * command::RECORD_SIZE, command::RECORD_SIZE); });
}

// Completes a read once the device's channels are known. The record does not say whether a cause
// channel is discrete, so unpack may have taken bit 0 of byte 34 as set point 0's flag; here it
// becomes chan_on_.
void commands::take_discrete_causes(control_device const& dev)
{
    using cause = cmd_cause_type_definition;
    for (command& c : items_) {
        auto const on = c.cause_type().value();
        // A command already marked discrete got its flag in unpack, and repeating the step would
        // overwrite it from set point 0. Only the two channel causes use cs_chan, so others are
        // left alone.
        if (c.is_dsc() || (on != cause::chanon && on != cause::chanoff) || !dev.is_dsc(int(c.cs_chan())))
            continue;
        // The bit that set point LL took carries the switching flag.
        c.set_dsc(true);
        // Set point 0 may stay enabled afterwards without effect: pack overwrites its bit with
        // chan_on_, and comparison ignores the set points of a discrete cause.
        c.set_chan_on(c.lim(0).is_enabled());
    }
}

void commands::do_verify(protocol& p) const
{
    // The controller's flags read as this document's causes give them.
    commands ctrl;
    // Has to precede the read, because unpack takes bit 0 as the switching flag only if dsc_ is
    // already set. Otherwise chan_on_ would keep its default and could differ from this document's
    // value.
    for (unsigned i = 0; i < MAX_COMMANDS; ++i)
        ctrl.items_[i].set_dsc(items_[i].is_dsc());
    ctrl.read(p);
    for (unsigned i = 0; i < MAX_COMMANDS; ++i) {
        command const& mine = items_[i];
        // Two disabled commands match whatever else they contain. If just one is disabled, the
        // comparison below runs and finds the difference in enabled_.
        if (!mine.is_enabled() && !ctrl.items_[i].is_enabled())
            continue;
        // The first command that differs ends the verification by exception, and its name tells
        // the user which one it was.
        if (!(mine.held() == ctrl.items_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void commands::do_save(s11n::storage& node) const
{
    // Disabled commands are saved too, so the order of the child nodes keeps the numbering that
    // next_cmd_ refers to.
    for (command const& c : items_)
        c.save(node.put_child(L"command"));
}

void commands::do_load(s11n::storage const& node)
{
    load_list(node, L"command", items_, MAX_COMMANDS, *this);
}

void commands::do_validate(validator& v) const
{
    for (command const& c : items_)
        c.validate(v);
}

} // namespace kit
