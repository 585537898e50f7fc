/*
 * Builds a compile-time channel_profile in two steps: first constant arrays of enumeration rows,
 * then one object that joins them to the address blocks, the channel numbers and the three formula
 * languages. The channel code reads a profile of this type to turn numbers into places and names.
 * The arrays have to stand before canonical_channels, because its enums member lists them, and it
 * lists them by position.
 */
#pragma once
// The canonical channel layout: the record addresses and sizes and the enumerations from which the
// layouts of the modules start, and which the modules without a model of their own bind. Each
// module sets its firmware rule, boards and modification itself.

#include "formula/calc_language.hpp"
#include "formula/out_language.hpp"
#include "model/profile.hpp"

namespace kit {

namespace canonical {

// The enumerations, which the modules shorten or number their own way.
using at = analog_input_definition;
// The third text is a short letter code, and it is not derived from the tag: tr3 and tr4 differ
// there only by the digit.
inline constexpr at::entry analog_types[] = {
    {at::tp, {L"tp", L"Термопарный", L"П"}},
    {at::tr3, {L"tr3", L"Термопреобр. сопр. 3-х пров.", L"С"}},
    {at::tr4, {L"tr4", L"Термопреобр. сопр. 4-х пров.", L"С1"}},
    {at::cur, {L"cur", L"Токовый", L"Т, ТА"}},
    {at::vlt, {L"vlt", L"Напряжения", L"Н"}},
    {at::pn, {L"pn", L"Пневматический", L"ПН"}},
    {at::dsc, {L"dsc", L"Дискретный", L"Д"}},
    {at::namur, {L"namur", L"NAMUR", L"ДН"}},
    // Last, so that the modules without an analog output take the rows before it.
    {at::aout, {L"aout", L"Аналоговый выход", L"АВ"}},
};

using ct = calc_type_definition;
inline constexpr ct::entry calc_types[] = {
    {ct::fml, {L"fml", L"Формула"}},
    {ct::tbl, {L"tbl", L"Таблица"}},
    {ct::hand, {L"hand", L"Ручной ввод"}},
    {ct::task, {L"task", L"Кусочно-линейная функция"}},
};

using ot = out_type_definition;
// The pwm row matters to channel::check, which accepts such an output only under the mask 255 and
// refuses it under other masks.
inline constexpr ot::entry out_types[] = {
    {ot::signal, {L"signal", L"Сигнальный"}},
    {ot::discrete, {L"discrete", L"Дискретное регулирование"}},
    {ot::pwm, {L"pwm", L"ШИМ"}},
};

using ev = cmd_event_type_definition;
// The last number equals the row's position, 0 to 5.
inline constexpr ev::entry cmd_events[] = {
    {ev::none, {L"none", L"Нет", 0}},           {ev::input, {L"input", L"Канал", 1}},
    {ev::output, {L"output", L"Выход", 2}},     {ev::screen, {L"screen", L"Интерфейс", 3}},
    {ev::cycle, {L"cycle", L"Циклограмма", 4}}, {ev::cont, {L"cont", L"Регулятор", 5}},
};

using scr = cmd_detail_scr_definition;
// These numbers are not those of move_modes, though both lists name the same three screens: trends
// are 1 here and 2 there.
inline constexpr scr::entry cmd_screens[] = {
    {scr::tomnemo, {L"tomnemo", L"Перейти в мнемосхему", 0}},
    {scr::totrend, {L"totrend", L"Перейти в тренды", 1}},
    {scr::toreg, {L"toreg", L"Перейти в регулятор", 2}},
};

using ek = msch_element_definition;
// The numbers run from 0 to 14 without a gap, in row order.
inline constexpr ek::entry element_kinds[] = {
    {ek::none, {L"none", L"нет", 0}},
    {ek::value, {L"value", L"Значение", 1}},
    {ek::icon, {L"icon", L"Пиктограмма", 2}},
    {ek::banner, {L"banner", L"Транспарант", 3}},
    {ek::bar, {L"bar", L"Барграф", 4}},
    {ek::gauge, {L"gauge", L"Стрелочный индикатор", 5}},
    {ek::stream, {L"stream", L"Анимированная линия", 6}},
    {ek::trend, {L"trend", L"Тренд", 7}},
    {ek::control, {L"control", L"Регулятор", 8}},
    {ek::status, {L"status", L"Состояние", 9}},
    {ek::complex_bar, {L"complex_bar", L"Барграф комплексный", 10}},
    {ek::button, {L"button", L"Кнопка", 11}},
    {ek::chan_param, {L"chan_param", L"Параметр канала", 12}},
    // The first letter is the Latin C.
    {ek::cyclestage, {L"cyclestage", L"Стадия циклограммы", 13}},
    {ek::command, {L"command", L"Команда", 14}},
};

using mm = msch_button_move_mode_definition;
// The numbers do not follow the row order here: the regulators come last and have 0. Take the
// number from the row, not from its index.
inline constexpr mm::entry move_modes[] = {
    {mm::mnemo, {L"mnemo", L"Мнемосхемы", 1}},
    {mm::trend, {L"trend", L"Тренды", 2}},
    {mm::reg, {L"reg", L"Регуляторы", 0}},
};

using om = output_module_definition;
// The tags are digits, not the enumerator names, so r5 is found under "1". The row for no module
// comes last and has an empty third text.
inline constexpr om::entry out_modules[] = {
    {om::r5, {L"1", L"1 - 5 реле", L"1"}},
    {om::none, {L"0", L"0 - нет модуля", L""}},
};

using xm = ext_output_module_definition;
inline constexpr xm::entry ext_out_modules[] = {
    {xm::r6, {L"6", L"6 - 6 реле", L"6"}},
    {xm::none, {L"0", L"0 - нет модуля", L""}},
};

} // namespace canonical

// Each new address is 16 above the old one. Most blocks adjoin, so a changed size or count shifts
// what follows: 76 + 8 * 88 = 780 starts input slot 3, 780 + 704 = 1484 slot 1, 1484 + 92 = 1576
// slot 2, 1576 + 368 = 1944 the outputs, 1944 + 64 * 316 = 22168 the trends, and 22488 + 16 * 576
// = 31704 the trend groups. Regulators take 118 and 119, just before first_stage. Members not
// named here, such as input_ids, keep their defaults.
inline constexpr channel_profile canonical_channels{
    .inputs = {{.record = 88, .count = 8, .old_addr = 76, .new_addr = 92},
               {.record = 46, .count = 2, .old_addr = 1484, .new_addr = 1500},
               {.record = 46, .count = 8, .old_addr = 1576, .new_addr = 1592},
               {.record = 88, .count = 8, .old_addr = 780, .new_addr = 796}},
    .discrete_ext = {},
    .calcs = {.record = 576, .count = 16, .old_addr = 22488, .new_addr = 22504},
    .ext_chans = {.record = 96, .count = 8, .old_addr = 31912, .new_addr = 31928},
    .outputs = {.record = 316, .count = 64, .old_addr = 1944, .new_addr = 1960},
    .passwords = {.old_addr = 64, .new_addr = 80},
    .commands = {.old_addr = 32680, .new_addr = 32696},
    .stages = {.old_addr = 120024, .new_addr = 120040},
    .trends = {.old_addr = 22168, .new_addr = 22184},
    .trend_groups = {.old_addr = 31704, .new_addr = 31720},
    .mschs = {.old_addr = 0xA208, .new_addr = 0xA218},
    .regulators = 2,
    .first_reg = 118,
    .first_stage = 120,
    .own_ext_inputs = false,
    .new_channel = 1,
    .general_locks = false,
    .causes = {.out_chan = 12, .screen = 9, .stage = 11},
    .enums = {canonical::analog_types, canonical::calc_types, canonical::out_types, canonical::cmd_events,
              canonical::cmd_screens, canonical::element_kinds, canonical::move_modes, canonical::out_modules,
              canonical::ext_out_modules},
    .calc_lang = full_calc_language,
    .algo_lang = full_algo_language,
    .formula_lang = full_formula_language};

} // namespace kit
