// Letter case by fixed rules: Latin and the Cyrillic letters of Windows-1251, nothing else.

#include <gtest/gtest.h>

#include "formula/text_fold.hpp"

namespace text_fold_test {

using namespace kit;

TEST(text_fold, latin_and_windows_1251_cyrillic_fold_both_ways)
{
    const std::wstring upper = L"ABCXYZАБВЁЖЩЪЫЬЭЮЯЂЃЄЅІЇЈЉЊЋЌЎЏҐ";
    const std::wstring lower = L"abcxyzабвёжщъыьэюяђѓєѕіїјљњћќўџґ";
    EXPECT_EQ(fold_lower(upper), lower);
    EXPECT_EQ(fold_upper(lower), upper);
    for (wchar_t c = L'А'; c <= L'Я'; ++c) {
        EXPECT_EQ(fold_lower(c), c + 0x20);
        EXPECT_EQ(fold_upper(static_cast<wchar_t>(c + 0x20)), c);
    }
}

TEST(text_fold, other_characters_stay)
{
    // Ѐ and Ѝ are not in Windows-1251; Greek, Latin-1 and signs keep their case.
    const std::wstring other = L"ЀЍѐѝΣσÀàßµ0;,.[]-+ \t№";
    EXPECT_EQ(fold_lower(other), other);
    EXPECT_EQ(fold_upper(other), other);
}

TEST(text_fold, white_space)
{
    for (wchar_t c : std::wstring(L" \t\n\v\f\r\u0085\u00A0\u2000\u200A\u2028\u3000"))
        EXPECT_TRUE(is_space(c)) << int(c);
    for (wchar_t c : std::wstring(L"a0_\u200B\uFEFF\u0000"))
        EXPECT_FALSE(is_space(c)) << int(c);
}

} // namespace text_fold_test
