// The versions КОРДА-53.2ЛТ takes, and its formula tables and words by version.
#include "version_checks.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace versions_test {

// 0.00-0.07, 1.00-1.07 and 2.00-2.07: the major and the minor each against 2.07, no lower limit.
TEST(lt_versions, accepted_and_refused)
{
    expect_versions({
        {{0x6D, 1, 0, 65}, true, ""},
        {{0x6D, 1, 1, 72}, true, ""},
        {{0x6D, 1, 2, 72}, true, ""},
        {{0x6D, 1, 0, 73}, true, "Неподдерживаемая версия контроллера 0.08"},
        {{0x6D, 1, 3, 65}, false, "Неподдерживаемая версия контроллера 3.00"},
        {{0x4D, 1, 1, 65}, false, "Несоответствие типа контроллера"},
    });
}

// COS in OVR's place below 0.01; the 36-token table without COS from 0.01, so COS is refused there
// and never packed without it; LOG at 16 from 0.04, IF from 0.07.
TEST(lt_versions, formula_tables_and_words)
{
    expect_formulas({
        {{0, 65}, L"cos(p1)", false, 1},
        {{0, 65}, L"ovr(i1.1;5)", true, -1},
        {{0, 66}, L"cos(p1)", true, -1},
        {{0, 67}, L"cos(p1)", true, -1},
        {{0, 68}, L"cos(p1)", true, -1},
        {{0, 66}, L"ovr(i1.1;5)", false, 1},
        {{0, 68}, L"rpl(p1;2)", true, -1},
        {{0, 69}, L"cos(p1)", false, 14},
        {{0, 69}, L"log(p1)", false, 16},
        {{0, 71}, L"if(p1;1;2)", true, -1},
        {{0, 72}, L"if(p1;1;2)", false, 16},
        {{2, 72}, L"log(p1)", true, -1},
        // No "cyr" in these formulas, and no input module above 15.
        {{2, 72}, L"cyr(3)", true, -1},
        {{0, 69}, L"cyr(3)", true, -1},
        {{2, 72}, L"i15.1+1", false, -1},
        {{2, 72}, L"i16.1+1", true, -1},
    });
    EXPECT_EQ(calc_tokens(generation_of(of({0, 65}))).at(1), L"COS");
    EXPECT_EQ(calc_tokens(generation_of(of({0, 66}))).at(1), L"OVR");
    EXPECT_EQ(calc_tokens(generation_of(of({0, 66}))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(of({0, 69}))).at(16), L"LOG");
    EXPECT_EQ(calc_tokens(generation_of(of({0, 72}))).at(16), L"IF");
    expect_newer_words_compared();
}

} // namespace versions_test
} // namespace lt_test
