// The versions КОРДА-53.ЛТ takes, and its formula tables and words by version.
#include "version_checks.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace versions_test {

// 3.00-3.04 and 4.00-4.04, the major and the minor each against 4.04; a controller below the line
// is named with the major 2.
TEST(lt_versions, accepted_and_refused)
{
    expect_versions({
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
    });
}

// The 36-token table below 3.01, LOG at 16 from 3.01, IF in its place from 3.04.
TEST(lt_versions, formula_tables_and_words)
{
    expect_formulas({
        {{3, 65}, L"ovr(i1.1;5)", false, 1},
        {{3, 65}, L"cos(p1)", true, -1},
        {{3, 65}, L"frq(p1;1)", true, -1},
        {{3, 66}, L"cos(p1)", false, 14},
        {{3, 66}, L"log(p1)", false, 16},
        {{3, 68}, L"if(p1;1;2)", true, -1},
        {{3, 69}, L"if(p1;1;2)", false, 16},
        {{3, 69}, L"log(p1)", true, -1},
        {{4, 69}, L"tim(2)", false, 26},
        {{3, 65}, L"p1+1", false, 32},
        // No "cyr" in these formulas, and no input module above 15.
        {{4, 69}, L"cyr(3)", true, -1},
        {{3, 66}, L"cyr(3)", true, -1},
        {{4, 69}, L"i15.1+1", false, -1},
        {{4, 69}, L"i16.1+1", true, -1},
    });
    EXPECT_EQ(calc_tokens(generation_of(of({3, 65}))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(of({3, 66}))).at(16), L"LOG");
    EXPECT_EQ(calc_tokens(generation_of(of({3, 69}))).at(16), L"IF");
    EXPECT_EQ(calc_tokens(generation_of(of({3, 65}))).at(35), L".");
    expect_newer_words_compared();
    EXPECT_TRUE(calc_formula(L"p1 + 1") == calc_formula(L"P1+1"));
}

} // namespace versions_test
} // namespace lt_test
