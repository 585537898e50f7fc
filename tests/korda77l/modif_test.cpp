// The КОРДА-77.М modification: the controller's record, the designation, the setters and the
// document.
#include "helpers.hpp"

#include "family77/modif_errors.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace modif_test {

namespace {

// The tests take a modification through the forms it comes in: the controller's record, the
// designation, the setters, the image written and the document node. A failure is compared by its
// full text, with "no error" standing for a read that throws nothing. The limits recur in these
// forms: lamp type 0 or 1 and no more than two modules in all. A record, setter or document that
// is refused has to leave the object as it was, which the tests check by comparing whole
// modifications.
std::string read_error(bytes const& record)
{
    memory_controller c(record);
    modif m(signal_map);
    return error_of([&] { m.read(c); });
}

TEST(korda77l_modif, records_read_or_fail_with_their_texts)
{
    struct row {
        bytes record;
        char const* error;
    };
    // Four type bytes come first, then the ex count, the us count and the lamp type. Bit 0x80 in a
    // count is a fault flag, not part of the number: 0x82 and 0x81 mean 2 and 1 modules, three in
    // all, so the limit is reported before the flags. A wrong type byte is reported even when the
    // record ends right after it, and a byte past the seventh is ignored.
    row const rows[] = {
        {{0x52, 1, 0, 0x41, 1, 0, 0}, "no error"},
        {{0x52, 1, 0, 0x41, 2, 0, 1, 0xFF}, "no error"},
        {{0x52, 1, 0, 0x41, 0x81, 0, 0}, "Модификация: ошибка извлечения конфигурации. Ошибки в модификации"},
        {{0x52, 1, 0, 0x41, 1, 0x80, 0}, "Модификация: ошибка извлечения конфигурации. Ошибки в модификации"},
        {{0x52, 1, 0, 0x41, 3, 0, 0}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x52, 1, 0, 0x41, 1, 0, 2}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        // More than two modules in all, even with a fault flag.
        {{0x52, 1, 0, 0x41, 2, 1, 0}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x52, 1, 0, 0x41, 0x82, 0x81, 0}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x52, 1, 0}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x52, 1, 0, 0x41, 1, 0}, "Модификация: ошибка извлечения конфигурации. Недопустимая модификация"},
        {{0x52, 1, 0, 0x42}, "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера"},
    };
    for (auto const& r : rows)
        EXPECT_EQ(read_error(r.record), r.error) << testing::PrintToString(r.record);

    memory_controller c({0x52, 1, 0, 0x41, 2, 0, 1});
    modif m(signal_map);
    m.read(c);
    EXPECT_EQ(m.lamp_type(), 1u);
    EXPECT_EQ(m.ex_boards(), 2u);
    EXPECT_EQ(m.us_boards(), 0u);
    // The designation gives the lamps, then the ex and us counts as two digits. Lamp type 1 means
    // 24 lamps, and two ex modules of twelve give the 24 inputs.
    EXPECT_EQ(utf8(m.str()), "КОРДА-77.М-24-20");
    EXPECT_EQ(m.lamp_count(), 24u);
    EXPECT_EQ(m.input_count(), 24u);
}

TEST(korda77l_modif, a_failed_read_changes_nothing)
{
    // The ex count and lamp type here are valid and differ from those the object holds. Storing
    // them before the fault flag in the us count is noticed would show in the comparison below.
    memory_controller c({0x52, 1, 0, 0x41, 2, 0x80, 1});
    modif m = modif_of(0, 0, 1);
    EXPECT_EQ(error_of([&] { m.read(c); }), "Модификация: ошибка извлечения конфигурации. Ошибки в модификации");
    EXPECT_TRUE(m == modif_of(0, 0, 1));
}

TEST(korda77l_modif, designation_image_and_setters)
{
    // The columns run lamp type, ex, us, while the record ends with ex, us, lamp type. The row 1,
    // 2, 0 therefore gives the bytes 2, 0, 1.
    struct row {
        unsigned type, ex, us;
        char const* designation;
        bytes raw;
    };
    row const rows[] = {
        {0, 1, 0, "КОРДА-77.М-12-10", {0x52, 1, 0, 0x41, 1, 0, 0}},
        {1, 2, 0, "КОРДА-77.М-24-20", {0x52, 1, 0, 0x41, 2, 0, 1}},
        {0, 1, 1, "КОРДА-77.М-12-11", {0x52, 1, 0, 0x41, 1, 1, 0}},
        {1, 0, 0, "КОРДА-77.М-24-00", {0x52, 1, 0, 0x41, 0, 0, 1}},
    };
    for (auto const& r : rows) {
        modif const m = modif_of(r.type, r.ex, r.us);
        EXPECT_EQ(utf8(m.str()), r.designation);
        EXPECT_EQ(m.raw(), r.raw);
        EXPECT_TRUE(m.is_supported(r.raw));
    }
    modif m(signal_map);
    EXPECT_THROW(m.set_ex_boards(3), family77::bad_mod);
    EXPECT_THROW(m.set_us_boards(3), family77::bad_mod);
    EXPECT_THROW(m.set_lamp_type(2), family77::bad_mod);
    // Each setter refuses the first value past its range without keeping it, so after three
    // failures the object still equals a new one.
    EXPECT_TRUE(m == modif(signal_map));
    // Support is decided by the four type bytes alone: three are too few, and four suffice without
    // the counts.
    EXPECT_FALSE(m.is_supported({0x52, 1, 0}));
    EXPECT_TRUE(m.is_supported({0x52, 1, 0, 0x41}));
}

TEST(korda77l_modif, the_controller_record_is_compared_before_a_write)
{
    // Built without an argument, this controller holds the modification of a new configuration,
    // the same as the object verified against it.
    memory_controller same;
    EXPECT_NO_THROW(modif(signal_map).verify(same));
    memory_controller other(modif_of(1, 1, 0).raw());
    EXPECT_EQ(error_of([&] { modif(signal_map).verify(other); }),
              "Модификация: ошибка верификации. Несоответствие модификации");
    memory_controller c;
    modif_of(1, 2, 0).write(c);
    // The write puts the ex count, us count and lamp type at address 0, without the type bytes
    // that come first in the record.
    EXPECT_EQ(mem(c, 0, 4), (bytes{2, 0, 1, 0}));
}

// Only the listed keys are put into the node, which lets a test leave some out, and no value is
// checked on the way in.
s11n::storage node_of(std::initializer_list<std::pair<wchar_t const*, unsigned>> keys)
{
    s11n::storage n(nullptr, L"modif");
    for (auto const& [k, v] : keys)
        n.put(k, v);
    return n;
}

TEST(korda77l_modif, documents_keep_missing_keys_and_refuse_three_modules)
{
    modif m = modif_of(1, 2, 0);
    s11n::storage saved(nullptr, L"modif");
    m.save(saved);
    std::vector<std::string> keys;
    for (auto const& c : saved)
        keys.push_back(utf8(c.name()) + "=" + utf8(c.value()));
    // The order of the keys is compared along with their values.
    EXPECT_EQ(keys, (std::vector<std::string>{"ex_boards=2", "us_boards=0", "lamp_type=1"}));

    modif back(signal_map);
    back.load(node_of({{L"ex_boards", 0}, {L"us_boards", 2}}));
    EXPECT_TRUE(back == modif_of(0, 0, 2)) << "a missing lamp type keeps the present one";
    back = modif_of(1, 1, 0);
    // Only the us count is given: the ex count and lamp type stay at 1 from the line above.
    back.load(node_of({{L"us_boards", 1}}));
    EXPECT_TRUE(back == modif_of(1, 1, 1));
    // The limit applies to the result, not to the keys given: 2 ex modules with the 1 us module
    // kept make three. The load fails and the ex count stays 1.
    EXPECT_EQ(error_of([&] {
                  back.load(node_of({{L"ex_boards", 2}}));
              }),
              "Модификация: ошибка открытия конфигурации. Недопустимая модификация");
    EXPECT_TRUE(back == modif_of(1, 1, 1));
}

// The page gives 0 or 1; a document may hold anything, and the controller takes neither.
TEST(korda77l_modif, a_lamp_type_the_controller_cannot_hold_is_a_validation_error)
{
    korda77l const dev = rich_config();
    struct row {
        unsigned type;
        char const* errors;
    };
    // The last value is the largest a 32-bit unsigned holds, so an out-of-range type must be
    // caught at the far end as well as just past 1.
    row const rows[] = {
        {0, ""},
        {1, ""},
        {2, "Неизвестное исполнение контроллера: выберите 12 или 24 лампы;"},
        {4294967295u, "Неизвестное исполнение контроллера: выберите 12 или 24 лампы;"},
    };
    for (auto const& r : rows) {
        modif m = modif_of(0, 1, 1);
        // The value goes in through a document because the setter would throw on 2. Loading
        // accepts it and leaves the report to validation.
        m.load(node_of({{L"lamp_type", r.type}}));
        unit::validator v(dev);
        m.validate(v);
        std::string got;
        // All records are joined into one string, so an extra one fails the comparison. The prefix
        // keeps a warning with the same text from passing as an error.
        for (auto const& rec : v)
            got += (rec.type() == unit::validator::record::error ? "" : "warning: ") + utf8(rec.descr()) + ";";
        EXPECT_EQ(got, r.errors) << r.type;
    }
}

} // namespace

} // namespace modif_test
} // namespace k77l_test
