/*
 * Runs the model's checks on units set up by hand and compares the records they leave, by
 * severity, Russian text and cause code. validate() opens a new validator for each call, runs the
 * unit's own validation and flattens the result through records() into rec values that gtest can
 * compare and print. Where lists are compared whole, an extra, missing or reordered record fails
 * the test. Many tests change one unit and validate it again, so settings carry over from step to
 * step.
 */
#include "model/checks.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace validation_test {

using namespace model_test;
using A = analog_input_definition;
using record = unit::validator::record;

namespace {

// A validator record cut down to what the tests compare. Type 0 is a warning and 1 an error; cause
// is the code the check was given.
struct rec {
    int type;
    std::wstring text;
    int cause;
    bool operator==(rec const&) const = default;
};

// gtest finds this through the type's namespace and prints it on a mismatch; the wide text goes
// out as UTF-8.
std::ostream& operator<<(std::ostream& os, rec const& r)
{
    return os << r.type << " [" << utf16_to_utf8(r.text) << "] " << r.cause;
}

std::vector<rec> records(unit::validator const& v)
{
    std::vector<rec> out;
    for (auto const& r : v)
        out.push_back({int(r.type()), r.descr(), r.cause()});
    return out;
}

template <class U>
std::vector<rec> validate(test_device const& dev, U const& u)
{
    // A validator per call, so records of an earlier call don't add up with these.
    unit::validator v(dev);
    u.validate(v);
    return records(v);
}

analog_input& universal(test_device& dev, unsigned i)
{
    // On the default board index 0 is the analog output and index 1 an analog input. The cast is
    // dereferenced unchecked, so i must name an analog_input.
    return *dynamic_cast<analog_input*>(dev.inps()[0][i]);
}

} // namespace

TEST(digit_check, five_digits_before_the_point)
{
    test_device dev;
    unit::validator v(dev);
    named_unit u(L"x");
    // 99999.99 still has five digits before the point; 100000 is refused, and the sign isn't
    // counted as a digit. The result is false for a warning as well as for an error.
    EXPECT_TRUE(check_digits(99999.99f, u, v, L"Поле", 7, record::warning));
    EXPECT_FALSE(check_digits(100000.f, u, v, L"Поле", 7, record::warning));
    EXPECT_FALSE(check_digits(-100000.f, u, v, L"Поле", 7, record::error));
    EXPECT_FALSE(check_digits(123456.f, u, v, L"Поле", 8, record::warning, L"шесть"));
    EXPECT_EQ(records(v), (std::vector<rec>{{0, L"Поле число 100000 не должно превышать 5 цифр", 7},
                                            {1, L"Поле число -100000 не должно превышать 5 цифр", 7},
                                            {0, L"Поле число шесть не должно превышать 5 цифр", 8}}));
}

// A channel number is taken from its field only within the field's range: one past it, even past
// every int, is refused with the range's message and names no channel. The rows are the fields the
// loops of the three kits take their channels from.
TEST(channel_in_field, a_number_past_its_field_is_refused_where_it_is_taken)
{
    // low and high bound the number as stored, both included. offset is subtracted to get the
    // channel, so 55 in the third row gives channel 54.
    struct place {
        const wchar_t* label;
        long long low, high;
        int offset, cause;
    } const places[] = {
        {L"Концевик «больше»", 1, 0xFF, 1, 27},    // a valve loop's limit switch, number + 1
        {L"Канал переменной 2", 0, 0xFFFF, 0, 34}, // a channel word
        {L"Выход+", 55, 309, 1, 25},               // a drive output, a byte past the PWM outputs' start
        {L"Верхний концевик", 1, 0xFFFF, 1, 27},   // a limit switch in a word, number + 1
        {L"Концевик+", 0, 255, 0, 28},             // a limit switch's plain code in a byte
    };
    test_device dev;
    named_unit u(L"Регулятор 1");
    for (const place& p : places) {
        SCOPED_TRACE(utf16_to_utf8(p.label));
        for (const long long inside : {p.low, p.high}) {
            unit::validator v(dev);
            EXPECT_EQ(channel_in_field(inside, p.low, p.high, p.offset, u, v, p.label, p.cause),
                      std::optional<int>(int(inside - p.offset)));
            EXPECT_EQ(records(v), std::vector<rec>{});
        }
        // The first three don't fit a 32-bit int: 4294967295 narrowed before the range check would
        // become -1. The last is the nearest value past the field.
        for (const long long past : {2147483648ll, 4294967295ll, 12345678901ll, p.high + 1}) {
            unit::validator v(dev);
            EXPECT_EQ(channel_in_field(past, p.low, p.high, p.offset, u, v, p.label, p.cause), std::nullopt);
            const std::wstring text = L"Значение поля \"" + std::wstring(p.label) + L"\" (" + std::to_wstring(past)
                                      + L") должно быть в диапазоне [" + std::to_wstring(p.low) + L" .. "
                                      + std::to_wstring(p.high) + L"]";
            EXPECT_EQ(records(v), (std::vector<rec>{{int(record::error), text, p.cause}}));
        }
    }
}

TEST(scaled_validation, scale_checks)
{
    // A reversed scale gives two errors: its span is 0 - 100 = -100, and even a zero binding lies
    // outside it. Equal ends are only a warning. Too many digits in a scale end is an error, while
    // the same finding on set point HH in the next test is a warning.
    struct {
        float low, high;
        std::vector<rec> want;
    } const cases[] = {
        {100,
         0,
         {{1, L"Нижний предел шкалы должен быть меньше верхнего [100 .. 0]", 1},
          {1, L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", 5}}},
        {5, 5, {{0, L"Нижний предел шкалы не должен совпадать с верхним [5 .. 5]", 1}}},
        {0, 123456, {{1, L"Значение верхнего предела шкалы число 123456 не должно превышать 5 цифр", 2}}},
        {0, 100, {}},
    };
    for (auto const& c : cases) {
        test_device dev;
        auto& in = universal(dev, 1);
        in.set_type(A::vlt);
        in.set_enabled(true);
        in.set_sc(scale(c.low, c.high));
        EXPECT_EQ(validate(dev, in), c.want) << c.low << ".." << c.high;
        in.set_enabled(false);
        EXPECT_TRUE(validate(dev, in).empty());
    }
}

TEST(scaled_validation, set_points)
{
    test_device dev;
    auto& in = universal(dev, 1);
    in.set_enabled(true);
    in.set_sc(scale(-100, 100));
    in.set_lim(limit_definition::L, limit(true, 10));
    in.set_lim(limit_definition::H, limit(true, 10));
    // HH gives two records, a warning for six digits and an error for lying outside the scale.
    in.set_lim(limit_definition::HH, limit(true, 123456));
    // Compared with the span of the scale, 100 - (-100) = 200, and not with its ends, so 250
    // fails.
    in.set_lim(limit_definition::LS, limit(true, 250));
    in.set_speed_down(61);
    EXPECT_EQ(validate(dev, in), (std::vector<rec>{
                                     {1, L"Уставка H должна быть больше уставки L", 7},
                                     {0, L"Уставка HH число 123456 не должно превышать 5 цифр", 8},
                                     {1, L"Уставка HH 123456 должна быть в пределах шкалы [-100 .. 100]", 8},
                                     {1, L"Уставка V- 250 должна быть в пределах размаха шкалы [-100 .. 100]", 9},
                                     {1, L"Поле времени уставки V- должна быть в пределах от 1 до 60", 6},
                                 }));
}

TEST(scaled_validation, hysteresis_and_binding)
{
    test_device dev;
    auto& in = universal(dev, 1);
    in.set_enabled(true);
    in.set_hyster(true);
    // 5 is the upper bound itself and passes; 5.1 below is refused. The binding fails on both
    // sides, below 0 and past the span.
    in.set_hyster_value(5.f);
    in.set_zero_value(-1.f);
    EXPECT_EQ(validate(dev, in), (std::vector<rec>{{1, L"Привязка к минимуму не может быть отрицательной", 5}}));
    in.set_hyster_value(5.1f);
    in.set_zero_value(101.f);
    EXPECT_EQ(validate(dev, in),
              (std::vector<rec>{{1, L"Значение гистерезиса должно быть в диапазоне [0 .. 5]", 4},
                                {1, L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", 5}}));
}

TEST(analog_validation, thermocouple_range_filter_and_coefficients)
{
    test_device dev;
    auto& in = universal(dev, 1);
    in.set_enabled(true);
    // The input is still a thermocouple, the default type: -200 is outside its calibration range
    // of -150 to 700, which is a warning.
    in.set_sc(scale(-200, 500));
    in.set_filter(26);
    in.set_m(100);
    EXPECT_EQ(validate(dev, in), (std::vector<rec>{
                                     {1, L"Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]", 12},
                                     {1, L"Время фильтрации должно быть в диапазоне [1 .. 25]", 16},
                                     {0, L"Нижний предел шкалы должен быть в пределах градуировки [-150 .. 700]", 1},
                                 }));
    in.set_sc(scale(-300, 500));
    in.set_filter(0);
    in.set_m(0);
    auto const r = validate(dev, in);
    // Stops the test before r[0] is read from an empty vector. Only the first record is compared:
    // the absolute zero error must lead, whatever follows.
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(
        r[0],
        (rec{1, L"Значение нижнего предела шкалы не должны быть меньше -273,15 (абсолютный нуль температуры)", 1}));
}

TEST(analog_validation, current_loop_with_discrete_input_validates_only_that)
{
    test_device dev;
    auto& in = universal(dev, 1);
    in.set_type(A::cur);
    in.set_enabled(true);
    // A reversed scale would be an error on its own; with a discrete input attached it isn't
    // checked.
    in.set_sc(scale(100, 0));
    in.set_dsc(std::make_unique<discrete_input>(0));
    EXPECT_TRUE(validate(dev, in).empty());
}

TEST(analog_validation, oversize_of_the_4_20_range)
{
    test_device dev;
    auto& in = universal(dev, 1);
    in.set_type(A::cur);
    in.set_enabled(true);
    in.set_oversize(scale(-0.1f, 1.6f));
    EXPECT_EQ(validate(dev, in),
              (std::vector<rec>{{1, L"Нижний допуск по шкале должен быть в диапазоне [0 .. 1,5]", 17},
                                {1, L"Верхний допуск по шкале должен быть в диапазоне [0 .. 1,5]", 18}}));
}

TEST(analog_validation, analog_output)
{
    test_device dev;
    auto& out = universal(dev, 0);
    ASSERT_TRUE(out.is_aout());
    // Counted from one, so 2 is input I02. It is disabled here, and enabling it further down
    // removes the record with cause 15.
    out.set_analog_out_chan(2);
    out.set_m(-100);
    dev.reg_enabled[1] = true;
    dev.reg_out[1] = 1;
    EXPECT_EQ(
        validate(dev, out),
        (std::vector<rec>{
            {1, L"Канал уже используется в регуляторе", 0},
            {1, L"Поправочный коэффициент Km должен быть в диапазоне [-99 .. +99]", 14},
            {1,
             L"В поле \"Аналоговый канал\" должен быть задан активный аналоговый входной/внешний или расчетный канал",
             15},
        }));
    universal(dev, 1).set_enabled(true);
    out.set_m(0);
    dev.reg_enabled[1] = false;
    EXPECT_TRUE(validate(dev, out).empty());
}

TEST(discrete_validation, one_operating_hours_counter)
{
    test_device dev;
    modif m;
    m.set_discr_inps(true);
    // The discrete inputs used here sit at index 2 once the board is set, so the lambda looks them
    // up after init.
    dev.inps().init(m);
    auto d = [&](unsigned i) { return dynamic_cast<discrete_input*>(dev.inps()[2][i]); };
    d(1)->set_moto(true);
    d(3)->set_moto(true);
    d(5)->set_moto(true);
    d(5)->set_enabled(false);
    EXPECT_TRUE(validate(dev, *d(1)).empty());
    // The later input is reported and names the earlier one, Д02 for index 1. Input 5 is left out
    // because it is disabled.
    EXPECT_EQ(validate(dev, *d(3)), (std::vector<rec>{{1, L"Счетчик моточасов уже задан для канала Вход Д02", 1}}));
    EXPECT_TRUE(validate(dev, *d(5)).empty());
}

TEST(channel_device, resolution_and_names)
{
    test_device dev;
    // Numbers run through the kinds in blocks: the first board from 0, the external module from
    // 25, calculated channels from 30, external channels from 46, outputs from 54, regulators from
    // 118, stages from 120. A number with no input behind it, such as 7 or 18 here, gives null.
    EXPECT_EQ(channel(3).inp(dev), dev.inps()[0][3]);
    EXPECT_EQ(channel(7).inp(dev), nullptr);
    EXPECT_FALSE(channel(7).is_exists(dev));
    EXPECT_EQ(channel(18).inp(dev), nullptr);
    modif m;
    m.set_ext_inp(42);
    dev.inps().init(m);
    EXPECT_EQ(channel(25).inp(dev), dev.inps()[3][0]);
    EXPECT_EQ(channel(118).name(dev), L"Регулятор 1");
    EXPECT_EQ(channel(121).name(dev), L"Стадия 2");
    EXPECT_EQ(channel(121).global_name(), L"Сетевой 1");
    EXPECT_EQ(channel(140).name(dev), L"Сетевой 23");
    // Algorithm blocks count from 246: 246 + 20 is Алг 21, and 285, the fortieth, is named РЕЗ
    // instead of by number.
    EXPECT_EQ(channel(266).name(dev), L"Алг 21");
    EXPECT_EQ(channel(285).name(dev), L"Алг РЕЗ");
    EXPECT_EQ(channel(300).name(dev), L"");
    EXPECT_EQ(channel(0).name(dev), L"Аналоговый выход V01");
    // Channel 0 is the analog output, which gives no scaled input although it has a name and
    // counts as enabled.
    EXPECT_EQ(channel(0).scaled(dev), nullptr);
    EXPECT_EQ(channel(1).scaled(dev), dev.inps()[0][1]);
    EXPECT_EQ(channel(31).scaled(dev), &dev.calcs()[1]);
    EXPECT_TRUE(channel(8).is_dsc(dev));
    EXPECT_TRUE(channel(60).is_dsc(dev));
    EXPECT_TRUE(channel(125).is_dsc(dev));
    EXPECT_FALSE(channel(118).is_dsc(dev));
    EXPECT_TRUE(channel(200).is_enabled(dev));
    EXPECT_FALSE(channel(120).is_enabled(dev));
    EXPECT_TRUE(channel(0).is_enabled(dev));
    EXPECT_FALSE(channel(46).is_ext_out(dev));
    dev.exts()[0].set_type(extern_chan_type_definition::discrete);
    dev.exts()[0].set_out(true);
    EXPECT_TRUE(channel(46).is_ext_out(dev));
    EXPECT_EQ(channel(dev.outs()[4]).number(), 58);
    EXPECT_EQ(channel(dev.calcs()[2]).number(), 32);
}

TEST(channel_device, check_steps)
{
    test_device dev;
    named_unit owner(L"owner");
    auto run = [&](int n, std::uint16_t mask, output const* out = nullptr) {
        unit::validator v(dev);
        bool const ok = out ? channel(n).check(*out, v, 9, L"П: ", record::warning, mask)
                            : channel(n).check(owner, v, 9, L"П: ", record::warning, mask);
        auto r = records(v);
        // The result of check is appended as a last record with cause -1, so one comparison covers
        // both the messages and the return value: type 1 for true, 0 for false.
        r.push_back({ok, L"", -1});
        return r;
    };
    EXPECT_EQ(run(-1, 0), (std::vector<rec>{{1, L"П: нет не существует", 9}, {0, L"", -1}}));
    EXPECT_EQ(run(30, 0), (std::vector<rec>{{0, L"П: Расчетный канал Р1 неактивен", 9}, {0, L"", -1}}));

    dev.outs()[0].set_enabled(true);
    dev.outs()[1].set_enabled(true);
    dev.outs()[1].set_type(out_type_definition::pwm);
    // The mask says what the caller wants of an output: 255 asks for PWM and refuses a plain
    // output, 0 refuses a PWM one.
    EXPECT_EQ(run(54, 255), (std::vector<rec>{{0, L"П: Выход W01 не ШИМ", 9}, {0, L"", -1}}));
    EXPECT_EQ(run(55, 0), (std::vector<rec>{{0, L"П: Выход W02 ШИМ", 9}, {0, L"", -1}}));
    dev.sound = 55;
    EXPECT_EQ(run(54, 0),
              (std::vector<rec>{{0, L"П: Используется дискретный канал Выход W01, дублирующий пьезоизлучатель", 9},
                                {0, L"", -1}}));

    auto& in = universal(dev, 1);
    in.set_enabled(true);
    in.set_lim(limit_definition::H, limit(true, 1));
    // Each of the two bits asks for one set point. H is on, so only L is named.
    EXPECT_EQ(run(1, (1 << limit_definition::L) | (1 << limit_definition::H)),
              (std::vector<rec>{{0, L"П: Вход I02 Уставка L неактивна", 9}, {0, L"", -1}}));

    output& o = dev.outs()[2];
    o.set_enabled(true);
    o.set_type(out_type_definition::discrete);
    // The output passed in decides how many blocks exist: Алг 21 is past the 20 of a discrete
    // output and within the 40 of a signal one.
    EXPECT_EQ(run(266, 0, &o), (std::vector<rec>{{1, L"П: Алг 21 не существует", 9}, {0, L"", -1}}));
    o.set_type(out_type_definition::signal);
    EXPECT_EQ(run(266, 0, &o), (std::vector<rec>{{1, L"", -1}}));
}

TEST(extern_validation, devices_and_channels)
{
    test_device dev;
    auto& d = dev.devs[0];
    d.set_enabled(true);
    d.set_addr(40);
    // Address 40 fails while master is 1; with 2 the same device gives no record.
    EXPECT_EQ(
        validate(dev, d),
        (std::vector<rec>{{1, L"Значение сетевого номера протокола КОРБАС должно быть в диапазоне [1 .. 31]", 6}}));
    dev.master = 2;
    EXPECT_TRUE(validate(dev, d).empty());
    dev.devs[2].set_enabled(true);
    // On the LAN the Modbus range of 1 to 255 applies although master is 2, so address 0 fails.
    dev.devs[2].set_net_type(extern_device::lan);
    dev.devs[2].set_type(tagged_enum<protocol_type_definition>(2));
    dev.devs[2].set_addr(0);
    EXPECT_EQ(
        validate(dev, dev.devs[2]),
        (std::vector<rec>{{1, L"Значение сетевого номера протокола MODBUS должно быть в диапазоне [1 .. 255]", 8}}));
    // Out of use, the address is checked only for what its byte holds: 0 would read back as 256.
    dev.devs[3].set_addr(256);
    EXPECT_TRUE(validate(dev, dev.devs[3]).empty());
    dev.devs[3].set_addr(0);
    EXPECT_EQ(validate(dev, dev.devs[3]),
              (std::vector<rec>{{1, L"Адрес 0 не может храниться в контроллере: допустимы 1..256", 9}}));

    auto& c = dev.exts()[1];
    c.set_enabled(true);
    c.set_devnum(1);
    c.set_m(-120);
    c.set_lim(limit_definition::H, limit(true, 50));
    c.set_lim(limit_definition::HH, limit(true, 40));
    c.set_lim(limit_definition::HS, limit(true, 90));
    dev.master = 1;
    // HS at 90 draws no record. Device number 1 counts from zero and is shown as device 2.
    EXPECT_EQ(validate(dev, c), (std::vector<rec>{
                                    {1, L"Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]", 8},
                                    {1, L"Уставка HH должна быть больше уставки H", 9},
                                    {0, L"Внешнее устройство 2 неактивно", 3},
                                }));
    c.set_devnum(5);
    c.set_m(0);
    // A switched-off set point takes no part in the ordering check, though 40 is still below 50.
    c.set_lim(limit_definition::HH, limit(false, 40));
    EXPECT_TRUE(validate(dev, c).empty());
}

TEST(calc_validation, formula_names_existing_and_missing_channels)
{
    test_device dev; // internal board "У31": input I1 is the analog output
    universal(dev, 1).set_enabled(true);
    auto& c = dev.calcs()[0];
    c.set_enabled(true);
    // An operand that exists but is off gives a warning, one that doesn't exist an error.
    // Lower-case i1 is read as I1.
    struct {
        wchar_t const* formula;
        std::vector<rec> expected;
    } const cases[] = {
        {L"I2 * 2", {}},
        {L"I2 + I3", {{0, L"Формула: Вход I03 неактивен", 11}}},
        {L"i1 + I2", {{1, L"Канал Вход I01 не существует", 11}}},
        {L"I5 + B1", {{1, L"Формула: Вход I05 не существует", 11}, {0, L"Формула: Внешний канал В01 неактивен", 11}}},
        {L"", {{1, L"Нет формулы", 11}}},
    };
    for (auto const& k : cases) {
        c.set_formula(calc_formula(k.formula));
        EXPECT_EQ(validate(dev, c), k.expected) << utf16_to_utf8(k.formula);
    }
    // This text doesn't parse and names a missing input, yet neither matters while the channel is
    // off or of another kind.
    c.set_formula(calc_formula(L"I5 + ("));
    c.set_enabled(false);
    EXPECT_TRUE(validate(dev, c).empty()) << "a disabled channel";
    c.set_enabled(true);
    c.set_type(calc_type_definition::hand);
    EXPECT_TRUE(validate(dev, c).empty()) << "the formula of another kind";
}

TEST(output_validation, records_by_type)
{
    test_device dev;
    output& o = dev.outs()[3];
    o.set_invalid_formula(L"((", 0);
    EXPECT_TRUE(validate(dev, o).empty());
    o.set_enabled(true);
    o.set_butt(3);
    EXPECT_EQ(validate(dev, o), (std::vector<rec>{{1, L"Значение поля \"Номер внешнего табло\" должно быть 1 или 2", 1},
                                                  {1, L"Синтаксическая ошибка в формуле срабатывания", 2}}));
    // An unparsed text stays in no record: a ШИМ output and the sound channel refuse it too, or
    // they would never verify.
    std::vector<rec> const unparsed = {{1, L"Синтаксическая ошибка в формуле срабатывания", 2}};
    o.set_type(out_type_definition::pwm);
    EXPECT_EQ(validate(dev, o), unparsed) << "ШИМ";
    o.set_type(out_type_definition::discrete);
    dev.sound = 3 + 54 + 1;
    EXPECT_EQ(validate(dev, o), unparsed) << "the sound channel";
    dev.sound = 0;
    // An empty text counts as no formula, which is a warning for both conditions of a discrete
    // output.
    o.set_invalid_formula(L"", 0);
    EXPECT_EQ(validate(dev, o), (std::vector<rec>{{0, L"Формула срабатывания: Формула не задана", 2},
                                                  {0, L"Формула отключения: Формула не задана", 3}}));
    dev.cmd_outputs.insert(3);
    EXPECT_TRUE(validate(dev, o).empty());
    // Delays are held as 16-bit tenths of a second, so 65535 / 10 = 6553.5 is the limit. It is
    // checked even though the output is in cmd_outputs.
    o.set_del_on(7000.f);
    EXPECT_EQ(validate(dev, o),
              (std::vector<rec>{{1, L"Задержка включения должна быть в диапазоне [0 .. 6553,5] с", 0}}));
}

TEST(output_validation, formula_operands_and_leftover_blocks)
{
    test_device dev;
    output& o = dev.outs()[0];
    o.set_enabled(true);
    out_formula f;
    f.set_chan(0, 0, out_formula::STATE_BIT, 0);
    // Channel 31 is the second calculated channel. It was set second, yet its warning comes before
    // the error for channel 0, the analog output.
    f.set_chan(0, 31, 1 << limit_definition::H, 0);
    o.set_fml(f, 0);
    EXPECT_EQ(validate(dev, o), (std::vector<rec>{{0, L"Формула срабатывания: Расчетный канал Р2 неактивен", 2},
                                                  {1, L"Канал Вход I01 не существует", 2}}));

    output& a = dev.outs()[1];
    a.set_enabled(true);
    a.set_algo(true, 0);
    out_algo alg;
    alg[0].args[0].channel = 2;
    // Indexes 20 and 39 are filled while the output is still a signal with 40 blocks. Turning it
    // discrete leaves 20 per condition, so both are reported, as Алг 21 and Алг 40.
    alg[20].args[1].channel = 3;
    alg[39].args[0].channel = 3;
    a.set_alg(alg, 0);
    a.set_type(out_type_definition::discrete);
    // Condition 2 becomes an algorithm with no blocks set, which gives the warning about РЕЗ.
    a.set_algo(true, 1);
    auto const r = validate(dev, a);
    std::vector<rec> const want = {
        {1, L"Алгоблок Алг 21: не существует", 5},
        {1, L"Алгоблок Алг 40: не существует", 5},
        {0, L"Алгоблок Алг 1: Вход I02 неактивен", 5},
        {0, L"В формуле отключения не задан алгоблок РЕЗ", 0},
    };
    EXPECT_EQ(r, want);
}

} // namespace validation_test
