// The modification: the controller's replies, the versions and their gates, documents and the
// designation.
#include "helpers.hpp"

#include "korda77nf/profile.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace modif_test {

namespace {

TEST(nf_modif, replies_of_the_controller)
{
    struct row {
        bytes reply;
        char const* error;
        char const* designation;
    };
    row const rows[] = {
        {{134, 71, 0, 1, 0}, "no error", "КОРДА-77.НФ-10"},
        {{134, 70, 1, 2, 1, 9}, "no error", "КОРДА-77.НФ-21-ЭП"},
        {{134, 65, 7, 3, 3}, "no error", "КОРДА-77.НФ-33"},
        {{134}, "Недопустимая модификация", nullptr},
        {{134, 71}, "Недопустимая модификация", nullptr},
        {{134, 71, 0, 1}, "Недопустимая модификация", nullptr},
        {{134, 72, 0, 1, 0}, "Неподдерживаемая версия контроллера 1.07", nullptr},
        {{135, 71, 0, 1, 0}, "Несоответствие типа контроллера", nullptr},
        {{134, 71, 0, 4, 0}, "Недопустимая модификация", nullptr},
        {{134, 71, 0, 0, 4}, "Недопустимая модификация", nullptr},
    };
    for (row const& r : rows) {
        memory_controller c(r.reply);
        modif m;
        std::string const e = error_of([&] { m.read(c); });
        if (!r.designation) {
            EXPECT_EQ(e, std::string("Модификация: ошибка извлечения конфигурации. ") + r.error);
            continue;
        }
        EXPECT_EQ(e, "no error");
        EXPECT_EQ(utf8(m.str()), r.designation);
        EXPECT_EQ(m.ver().modpo, r.reply[1]);
        EXPECT_EQ(m.ver().verpo, 1u);
        bytes expected(r.reply.begin(), r.reply.begin() + 5);
        expected[2] = expected[2] == 1 ? 1 : 0; // a valve type outside the table is pneumatic
        EXPECT_EQ(m.raw(), expected);
    }
}

TEST(nf_modif, versions_print_compare_and_gate)
{
    struct row {
        version v;
        char const* text;
    };
    for (row const& r : {row{version::v1_4, "1.03"}, row{version::v1_5, "1.04"}, row{version::v1_6, "1.05"},
                         row{version::v1_9, "1.06"}, row{version(1, 65), "1.00"}, row{version(2, 66), "2.01"}})
        EXPECT_EQ(utf8(r.v.str()), r.text);
    EXPECT_TRUE(version::v1_5 < version::v1_6);
    EXPECT_TRUE(version(1, 90) < version(2, 65));
    version other_sign = version::v1_6;
    other_sign.sign = 7;
    EXPECT_FALSE(other_sign == version::v1_6);
    EXPECT_FALSE(other_sign < version::v1_6 || version::v1_6 < other_sign) << "the sign takes no part in order";
}

// A new document holds the row's last version; one made without numbers is no version, which
// passes no controller's image and is none of the row's.
TEST(nf_modif, a_new_document_holds_the_rows_last_version_and_one_without_numbers_is_none)
{
    EXPECT_TRUE(korda77nf().mod().ver() == std::end(versions)[-1].ver);
    EXPECT_TRUE(nf_modif().ver() == std::end(versions)[-1].ver);
    EXPECT_TRUE(version::newest == std::end(versions)[-1].ver);

    version const none;
    EXPECT_TRUE(none.is_none());
    EXPECT_FALSE(none.is_supported({134, 65, 0, 1, 0}));
    for (known_version const& k : versions) {
        EXPECT_FALSE(k.ver.is_none()) << k.text;
        EXPECT_EQ(k.ver.sign, 134u);
    }
}

TEST(nf_modif, the_record_and_its_write)
{
    modif const m = modif_of(version::v1_5, 2, 1, true);
    EXPECT_EQ(m.raw(), (bytes{134, 69, 1, 2, 1}));
    memory_controller c;
    m.write(c);
    EXPECT_EQ(c.log, std::vector<std::string>{"write 151 3"});
    EXPECT_EQ(mem(c, 151, 3), (bytes{1, 2, 1}));
    memory_controller other(m.raw());
    EXPECT_EQ(error_of([&] { modif().verify(other); }), "Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(error_of([&] { m.verify(other); }), "no error");
    modif n;
    EXPECT_NE(error_of([&] { n.set_ex_board(4); }), "no error");
    EXPECT_EQ(n.ex_board(), 1u);
    EXPECT_EQ(n.input_count(), 12u);
}

TEST(nf_modif, documents)
{
    modif const m = modif_of(version::v1_6, 0, 2, true);
    std::string const text = unit_text(m);
    EXPECT_NE(text.find("case=\"electric\""), std::string::npos) << text;
    modif back;
    load_unit(back, text);
    EXPECT_TRUE(back == m);

    std::string missing = text;
    missing.erase(missing.find(" modpo=\"70\""), 11);
    modif none;
    EXPECT_NE(error_of([&] { load_unit(none, missing); }), "no error");

    std::string five = text;
    five.replace(five.find("ex_board=\"0\""), 12, "ex_board=\"5\"");
    korda77nf d;
    modif big;
    load_unit(big, five);
    EXPECT_EQ(big.ex_board(), 5u);
    d.set_mod(big);
    EXPECT_EQ(d.inps().size(), 36u);
}

} // namespace

} // namespace modif_test
} // namespace nf_test
