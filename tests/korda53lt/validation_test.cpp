// The validation of a КОРДА-53.ЛТ 1.00 configuration from the model's own records: references that
// name nothing on this controller, device numbers without a code, the general block's ranges and the
// input and output limits.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/general.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace validation_test {

namespace {

using record = unit::validator::record;

struct found {
    std::wstring text;
    unit const* source;
    int cause;
    record::type_t type;
};

std::vector<found> records_of(korda53lt const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<found> out;
    for (record const& r : v)
        out.push_back({r.descr(), r.source(), r.cause(), r.type()});
    return out;
}

std::string texts(std::vector<found> const& all)
{
    std::string s;
    for (found const& f : all)
        s += utf16_to_utf8(f.text) + "\n";
    return s;
}

found const* find(std::vector<found> const& all, std::wstring const& text)
{
    for (found const& f : all)
        if (f.text.find(text) != std::wstring::npos)
            return &f;
    return nullptr;
}

} // namespace

TEST(korda53lt_validation, rich_configuration_has_no_errors)
{
    auto const all = records_of(rich_config());
    for (found const& f : all)
        EXPECT_NE(f.type, record::error) << utf16_to_utf8(f.text);
}

// Input references name a module as the pages show it (01-04, 11-15) and an input it has; any other
// reference names nothing, never another slot's or range's channel.
TEST(korda53lt_validation, formula_references_to_no_input)
{
    struct row {
        const wchar_t* formula;
        const wchar_t* error; // null: the reference resolves
    } const rows[] = {
        {L"i1.16+1", nullptr},
        {L"i4.8+1", nullptr},
        {L"i11.3+1", nullptr},
        {L"I11.7+1", nullptr},
        {L"i4.9+1", L"Формула: Вход 04.09 не существует"},
        {L"i5.1+1", L"Формула: Вход 05.01 не существует"},
        {L"i10.1+1", L"Формула: Вход 10.01 не существует"},
        {L"i11.8+1", L"Формула: Вход 11.08 не существует"},
        {L"i12.1+1", L"Формула: Вход 12.01 не существует"},
        {L"i2.9+1", L"Формула: Вход 02.09 не существует"},
    };
    for (row const& r : rows) {
        korda53lt d = rich_config();
        d.calcs()[4].set_enabled(true);
        d.calcs()[4].set_formula(calc_formula(r.formula));
        auto const all = records_of(d);
        std::vector<found> mine;
        for (found const& f : all)
            if (f.source == &d.calcs()[4])
                mine.push_back(f);
        if (!r.error) {
            for (found const& f : mine)
                EXPECT_NE(f.type, record::error) << utf16_to_utf8(r.formula) << ": " << utf16_to_utf8(f.text);
            continue;
        }
        found const* e = find(mine, r.error);
        ASSERT_NE(e, nullptr) << utf16_to_utf8(r.formula) << "\n" << texts(mine);
        EXPECT_EQ(e->type, record::error);
        EXPECT_EQ(e->cause, calc_formula::CAUSE);
        EXPECT_EQ(mine.size(), 1u) << texts(mine);
    }
}

// A device number without a code in the record is an error and the write refuses it.
// The record holds a formula or a table only: a piecewise-linear function is refused, as it would
// come back from the controller as a formula, on a channel in use or not.
TEST(korda53lt_validation, calculated_channel_kinds_the_record_holds)
{
    using K = calc_type_definition;
    for (bool on : {true, false})
        for (auto k : {K::fml, K::task, K::tbl}) {
            korda53lt d = rich_config();
            calc_input& c = d.calcs()[2];
            c.set_enabled(on);
            c.set_type(k);
            bool refused = false;
            for (found const& f : records_of(d))
                if (f.source == &c && f.cause == calc_input::TYPE_CAUSE) {
                    refused = f.type == record::error;
                    EXPECT_EQ(f.text, L"Тип \"Кусочно-линейная функция\" в контроллере отсутствует");
                }
            EXPECT_EQ(refused, k == K::task) << int(k) << (on ? "" : ", out of use");
        }
}

TEST(korda53lt_validation, device_numbers_without_a_code)
{
    for (unsigned devnum : {8u, 21u, 270u, 300u}) {
        korda53lt d = rich_config();
        d.exts()[4].set_devnum(devnum);
        auto const all = records_of(d);
        found const* e = find(all, L"Номер внешнего устройства " + std::to_wstring(devnum) + L" недопустим");
        ASSERT_NE(e, nullptr) << devnum << "\n" << texts(all);
        EXPECT_EQ(e->source, &d.exts()[4]);
        EXPECT_EQ(e->cause, 3);
        EXPECT_EQ(e->type, record::error);
        memory_controller ctl(d.raw_mod());
        EXPECT_NE(error_of([&] { d.write(ctl); }), "no error") << devnum;
        EXPECT_FALSE(wrote_at(ctl.log, 14152)) << devnum;
    }
    // A channel of no device is not checked, whatever its scale; a discrete one has no scale check.
    korda53lt d = rich_config();
    d.exts()[5].set_sc(::kit::scale(5.f, 1.f));
    d.exts()[17].set_sc(::kit::scale(5.f, 1.f));
    auto const all = records_of(d);
    for (found const& f : all)
        EXPECT_TRUE(f.source != &d.exts()[5] && f.source != &d.exts()[17]) << utf16_to_utf8(f.text);
}

// The general block's four ranges and the filter time of an analog input.
TEST(korda53lt_validation, ranges_of_the_general_block_and_inputs)
{
    struct row {
        const char* what;
        void (*change)(korda53lt&);
        int cause; // of the record on the general settings or the input; -1: none
    } const rows[] = {
        {"address 31",
         [](korda53lt& d) {
             general g = d.gen();
             network_settings n = g.net();
             protocol::params p = n.master();
             p.set_addr(31);
             n.set_master(p);
             g.set_net(n);
             d.set_gen(g);
         },
         -1},
        {"address 32",
         [](korda53lt& d) {
             general g = d.gen();
             network_settings n = g.net();
             protocol::params p = n.master();
             p.set_addr(32);
             n.set_master(p);
             g.set_net(n);
             d.set_gen(g);
         },
         1},
        {"sync 80",
         [](korda53lt& d) {
             general g = d.gen();
             network_settings n = g.net();
             n.set_time_sync(80);
             g.set_net(n);
             d.set_gen(g);
         },
         2},
        {"light 16",
         [](korda53lt& d) {
             general g = d.gen();
             g.set_light_level(16);
             d.set_gen(g);
         },
         3},
        {"backlight 1275",
         [](korda53lt& d) {
             general g = d.gen();
             g.set_light_delay(1275);
             d.set_gen(g);
         },
         -1},
        {"backlight 1280",
         [](korda53lt& d) {
             general g = d.gen();
             g.set_light_delay(1280);
             d.set_gen(g);
         },
         4},
        {"filter 14", [](korda53lt& d) { dynamic_cast<analog_input&>(d.inps()[1][0]).set_filter(14); }, -1},
        {"filter 15", [](korda53lt& d) { dynamic_cast<analog_input&>(d.inps()[1][0]).set_filter(15); }, 10},
    };
    for (row const& r : rows) {
        korda53lt d = rich_config();
        dynamic_cast<analog_input&>(d.inps()[1][0]).set_enabled(true);
        r.change(d);
        std::vector<found> errors;
        for (found const& f : records_of(d))
            if (f.type == record::error)
                errors.push_back(f);
        if (r.cause < 0) {
            EXPECT_TRUE(errors.empty()) << r.what << "\n" << texts(errors);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << r.what << "\n" << texts(errors);
        EXPECT_EQ(errors[0].cause, r.cause) << r.what;
        EXPECT_TRUE(errors[0].source == &d.gen() || errors[0].source == &d.inps()[1][0]) << r.what;
    }
    korda53lt d;
    dynamic_cast<analog_input&>(d.inps()[1][0]).set_enabled(true);
    dynamic_cast<analog_input&>(d.inps()[1][0]).set_filter(15);
    auto const all = records_of(d);
    EXPECT_NE(find(all, L"Время фильтрации должно быть в диапазоне [1 .. 14]"), nullptr) << texts(all);
}

// The own input boards in order: none after an empty one and never a smaller value after a larger;
// board 1 is left out while output board 2 is the 9б board.
TEST(korda53lt_validation, order_of_the_input_boards)
{
    using in = input_module_definition;
    struct row {
        in::value_type boards[3];
        bool t9b;
        bool ok;
    } const rows[] = {
        {{in::univ8, in::univ8, in::univ8}, false, true}, {{in::tc8, in::univ8, in::none}, false, true},
        {{in::univ8, in::tc8, in::univ8}, false, false},  {{in::none, in::univ8, in::univ8}, false, false},
        {{in::contact8, in::tc8, in::tc8}, false, false}, {{in::tc8, in::contact8, in::contact8}, false, true},
        {{in::univ8, in::tc8, in::univ8}, true, true},    {{in::univ8, in::tc8, in::tc8}, true, false},
    };
    for (row const& r : rows) {
        korda53lt d;
        modif m = d.mod();
        for (unsigned i = 0; i < 3; ++i)
            m.set_int_inps(i, r.boards[i]);
        if (r.t9b)
            m.set_int_outs(2, output_module_definition::t9b);
        d.set_mod(m);
        auto const all = records_of(d);
        found const* f = find(all, L"Модификация некорректна");
        EXPECT_EQ(f == nullptr, r.ok) << utf16_to_utf8(d.mod().str());
        if (f) {
            EXPECT_EQ(f->type, record::error);
            EXPECT_EQ(f->source, &d.mod());
        }
    }
}

} // namespace validation_test
} // namespace k53lt_test
