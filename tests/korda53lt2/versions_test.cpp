// The versions КОРДА-53.ЛТ takes, and its formula tables and words by version.
#include "helpers.hpp"

#include "family53/calc_grammar.hpp"

#include <gtest/gtest.h>

namespace lt_test {

// 3.00-3.04 and 4.00-4.04, the major and the minor each against 4.04; a controller below the line
// is named with the major 2.
TEST(lt_versions, accepted_and_refused)
{
    struct row {
        bytes head;
        bool claimed;
        std::string error;
    } const rows[] = {
        {{0x4D, 1, 3, 65}, true, ""},
        {{0x4D, 1, 3, 69}, true, ""},
        {{0x4D, 1, 4, 65}, true, ""},
        {{0x4D, 1, 4, 69}, true, ""},
        {{0x4D, 1, 3, 70}, true, "Неподдерживаемая версия контроллера 3.05"},
        {{0x4D, 1, 4, 70}, false, "Неподдерживаемая версия контроллера 4.05"},
        {{0x4D, 1, 5, 65}, false, "Неподдерживаемая версия контроллера 5.00"},
        {{0x4D, 1, 2, 72}, false, "Неподдерживаемая версия контроллера 2.07"},
        {{0x4D, 1, 1, 68}, false, "Неподдерживаемая версия контроллера 2.03"},
        {{0x4D, 1, 1, 65}, false, "Неподдерживаемая версия контроллера 2.00"},
        {{0x4D, 2, 3, 65}, false, "Несоответствие типа контроллера"},
        {{0x6D, 1, 1, 65}, false, "Несоответствие типа контроллера"},
    };
    device_t const proto;
    for (row const& r : rows) {
        std::string const at = std::to_string(int(r.head[2])) + "." + std::to_string(int(r.head[3]));
        EXPECT_EQ(proto.is_same(r.head), r.claimed) << at;
        modif w;
        w.set_ver({r.head[0], r.head[1], r.head[2], r.head[3]});
        memory_controller ctl;
        std::string const e = error_of([&] { w.write(ctl); });
        EXPECT_EQ(e == "no error", r.error.empty()) << at << " " << e;
        EXPECT_NE(e.find(r.error.empty() ? "no error" : r.error), std::string::npos) << at << " " << e;
    }
}

// The 36-token table below 3.01, LOG at 16 from 3.01, IF in its place from 3.04.
TEST(lt_versions, formula_tables_and_words)
{
    struct row {
        fv version;
        std::wstring text;
        bool refused;
        int first_code;
    } const rows[] = {
        {{3, 65}, L"ovr(i1.1;5)", false, 1}, {{3, 65}, L"cos(p1)", true, -1},  {{3, 65}, L"frq(p1;1)", true, -1},
        {{3, 66}, L"cos(p1)", false, 14},    {{3, 66}, L"log(p1)", false, 16}, {{3, 68}, L"if(p1;1;2)", true, -1},
        {{3, 69}, L"if(p1;1;2)", false, 16}, {{3, 69}, L"log(p1)", true, -1},  {{4, 69}, L"tim(2)", false, 26},
        {{3, 65}, L"p1+1", false, 32},
    };
    for (row const& r : rows) {
        calc_formula f(r.text);
        unsigned memory = 0;
        auto const status = f.status(of(r.version), memory);
        EXPECT_EQ(status == ::kit::formula_status_definition::invalid, r.refused)
            << utf16_to_utf8(r.text) << vs(r.version);
        if (r.first_code >= 0) {
            EXPECT_EQ(int(f.pack(of(r.version)).at(0)), r.first_code) << utf16_to_utf8(r.text) << vs(r.version);
        }
    }
    EXPECT_EQ(calc_tokens(generation_of(of({3, 65}))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(of({3, 66}))).at(16), L"LOG");
    EXPECT_EQ(calc_tokens(generation_of(of({3, 69}))).at(16), L"IF");
    EXPECT_EQ(calc_tokens(generation_of(of({3, 65}))).at(35), L".");
    // A change of a word the oldest table lacks is a change.
    for (auto const& [a, b] :
         {std::pair{L"if(p1;1;2)", L"(p1;1;2)"}, std::pair{L"log(p1)", L"(p1)"}, std::pair{L"cos(p1)", L"sin(p1)"}})
        EXPECT_FALSE(calc_formula(a) == calc_formula(b)) << utf16_to_utf8(a);
    EXPECT_TRUE(calc_formula(L"p1 + 1") == calc_formula(L"P1+1"));
}

} // namespace lt_test
