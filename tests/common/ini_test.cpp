#include "common/s11n/ini.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace ini_test {

using s11n::storage;

namespace {

storage from_ini(const std::string& bytes)
{
    std::istringstream in(bytes);
    storage root;
    s11n::ini::read(in, root);
    return root;
}

std::wstring failure(const std::string& bytes)
{
    try {
        from_ini(bytes);
    } catch (const s11n::ini::read_error& e) {
        return e.message();
    }
    return L"(no error)";
}

} // namespace

TEST(ini, windows_1251_with_crlf_line_ends)
{
    // "[ Общие ]", " Тип КОРДЫ = 53L ", "Имя=Котельная", "пусто=", a blank line, repeated section.
    const std::string bytes =
        "  [ \xCE\xE1\xF9\xE8\xE5 ]  \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\n"
        " \xD2\xE8\xEF \xCA\xCE\xD0\xC4\xDB\t= 53L \r\n"
        "\xC8\xEC\xFF=\xCA\xEE\xF2\xE5\xEB\xFC\xED\xE0\xFF \xB9 2\r\n"
        "\xEF\xF3\xF1\xF2\xEE=\r\n"
        "\r\n"
        "   \t\r\n"
        "[\xCE\xE1\xF9\xE8\xE5]\r\n"
        "a = b = c\r\n"
        "[last]\n"
        "x=1";
    const storage root = from_ini(bytes);
    ASSERT_EQ(root.size(), 3u);
    const storage& first = *root.begin();
    EXPECT_EQ(first.name(), L"Общие");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.get_child(L"Тип КОРДЫ").value(), L"53L");
    EXPECT_EQ(first.get_child(L"Имя").value(), L"Котельная № 2");
    EXPECT_EQ(first.get_child(L"пусто").value(), L"");
    const storage& second = *std::next(root.begin());
    EXPECT_EQ(second.name(), L"Общие");
    EXPECT_EQ(second.get_child(L"a").value(), L"b = c");
    EXPECT_EQ(root.get_child(L"last").get_child(L"x").value(), L"1");
}

TEST(ini, bad_lines)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"[]\n", L"INI section name empty or not closed"},
        {"[  ]\r\n", L"INI section name empty or not closed"},
        {"[open\n", L"INI section name empty or not closed"},
        {"key=value\n", L"INI section expected"},
        {"[s]\n; comment\n", L"INI value expected"},
        {"[s]\n = value\n", L"INI value expected"},
        {"[s]\nplain\r\n", L"INI value expected"},
        // Bytes no text line holds, which a document could not keep either.
        {"[s]\nname=a\x01"
         "b\r\n",
         L"Ошибка в строке 2: недопустимый символ с кодом 0x01"},
        {std::string("[s]\r\nname=\0\0", 12), L"Ошибка в строке 2: недопустимый символ с кодом 0x00"},
        {"[s\x1b]\n", L"Ошибка в строке 1: недопустимый символ с кодом 0x1B"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_EQ(failure(bytes), message) << bytes;

    // What came before the bad line stays; old children are gone.
    storage root;
    root.put(L"old", 1);
    std::istringstream in("[a]\nk=v\n[b]\nbroken\n");
    EXPECT_THROW(s11n::ini::read(in, root), s11n::ini::read_error);
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root.get_child(L"a").get_child(L"k").value(), L"v");
    EXPECT_TRUE(root.get_child(L"b").empty());

    EXPECT_TRUE(from_ini("").empty());
}

} // namespace ini_test
