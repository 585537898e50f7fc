/*
 * Checks how error codes become Russian wide text, both through a Russian system locale and
 * through the built-in fallback that a null locale selects. A fixed table pins the wording for
 * common codes, then a sweep over the code range compares the fallback with the system's own
 * messages. The last tests cover codes with no Russian text and require that a lookup leaves the
 * process locale untouched.
 */
#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace error_text_test {

namespace sys = platform::sys;

namespace {

// Codes a user meets with files, serial ports and sockets, and their Russian texts.
const struct {
    int code;
    const wchar_t* text;
} common_codes[] = {
    {ENOENT, L"Нет такого файла или каталога."},
    {EACCES, L"Отказано в доступе."},
    {EISDIR, L"Это каталог."},
    {ENOSPC, L"На устройстве не осталось свободного места."},
    {EROFS, L"Файловая система доступна только для чтения."},
    {ECONNREFUSED, L"В соединении отказано."},
    {ECONNRESET, L"Соединение разорвано другой стороной."},
    {ETIMEDOUT, L"Время ожидания соединения истекло."},
    {EHOSTUNREACH, L"Нет маршрута до узла."},
};

// One letter from А (0x410) to я (0x44F) is enough; Ё and ё lie outside that range and do not
// count.
bool russian_text(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c >= 0x410 && c <= 0x44F)
            return true;
    return false;
}

} // namespace

TEST(error_text, common_codes_in_russian_with_and_without_the_locale)
{
    // Null when the locale is not installed; the first two checks of each code still run then.
    const locale_t russian = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ru_RU.UTF-8", locale_t{});
    for (const auto& c : common_codes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(sys::error_text(c.code), c.text);
        EXPECT_EQ(sys::error_text(c.code, nullptr), c.text); // no Russian locale on the system
        if (russian) {
            EXPECT_EQ(sys::error_text(c.code, russian), c.text);
        }
    }
    if (russian)
        ::freelocale(russian);
}

TEST(error_text, fallback_texts_are_the_systems_own)
{
    const locale_t russian = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ru_RU.UTF-8", locale_t{});
    if (!russian)
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed (scripts/deps.sh builds it)";
    for (int code = 1; code < 134; ++code) {
        const std::wstring own = sys::error_text(code, nullptr);
        // The fallback has no text of its own for this code, so there is nothing to compare.
        if (own.starts_with(L"Системная ошибка"))
            continue;
        EXPECT_EQ(own, sys::error_text(code, russian)) << code;
        EXPECT_TRUE(russian_text(own)) << code;
    }
    ::freelocale(russian);
}

TEST(error_text, codes_without_a_russian_text_keep_the_number)
{
    // The system's English message follows the number in brackets; 9999 has no such message, so
    // its text ends after the number.
    EXPECT_EQ(sys::error_text(EPROTO, nullptr), L"Системная ошибка " + std::to_wstring(EPROTO) + L" (Protocol error).");
    EXPECT_EQ(sys::error_text(9999, nullptr), L"Системная ошибка 9999.");
    EXPECT_FALSE(sys::error_text(9999).empty());
    EXPECT_EQ(sys::error_text(0), L"Операция успешно завершена.");
}

TEST(error_text, process_locale_stays_as_it_is)
{
    // A null second argument only queries. The result is copied because a later setlocale may
    // overwrite its buffer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    sys::error_text(ECONNREFUSED);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_EQ(std::string(std::strerror(ENOENT)), "No such file or directory");
}

} // namespace error_text_test
