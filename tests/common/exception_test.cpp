#include "common/exception.hpp"
#include "common/message_text.hpp"
#include "common/text.hpp"

#include "catalogue_names.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace exception_test {

TEST(exception, keeps_the_wide_message_as_utf8)
{
    const exception e(L"Ошибка");
    EXPECT_EQ(std::string(e.what()).size(), 12u);
    EXPECT_EQ(utf8_to_utf16(e.what()), L"Ошибка");
    EXPECT_EQ(e.message(), L"Ошибка");

    const exception f(boost::wformat(L"%s: %d") % L"Порт" % 5);
    EXPECT_EQ(f.message(), L"Порт: 5");

    // Copies carry their extra fields.
    const validate_error v(L"Неверное значение", reinterpret_cast<void*>(0x10));
    const validate_error copy = v;
    EXPECT_EQ(copy.hwnd, reinterpret_cast<void*>(0x10));
    EXPECT_EQ(copy.message(), L"Неверное значение");
}

TEST(exception, system_error_codes)
{
    const win32_exception e(ENOENT);
    EXPECT_EQ(e.code(), unsigned(ENOENT));
    EXPECT_EQ(e.message(), L"Нет такого файла или каталога.");
    EXPECT_EQ(e.message(), win32_exception::error_descr(ENOENT));

    EXPECT_EQ(win32_exception::error_descr(0xabcdef), L"Неизвестная ошибка: 0xabcdef");

    errno = EACCES;
    try {
        win32_check(false);
        ADD_FAILURE();
    } catch (const win32_exception& w) {
        EXPECT_EQ(w.code(), unsigned(EACCES));
    }
    EXPECT_NO_THROW(win32_check(true));

    const com_exception c(L"Сбой", -2147467259L);
    EXPECT_EQ(c.hr(), -2147467259L);
}

TEST(exception, what_text_survives_foreign_bytes)
{
    EXPECT_EQ(what_text(std::runtime_error("a\x80\xFF")), (std::wstring{L'a', wchar_t(0x80), wchar_t(0xFF)}));
    EXPECT_EQ(what_text(exception(L"Таймаут")), L"Таймаут");
}

TEST(message_text, catalogue)
{
    using common::message_text;
    EXPECT_EQ(message_text(0), L"Перевод контроллера в режим программирования");
    EXPECT_EQ(message_text(56), L"Все файлы");
    EXPECT_EQ(message_text(57), L"unknown string");
    EXPECT_EQ(message_text(100000), L"unknown string");
    EXPECT_EQ(&message_text(25), &message_text(25));
    EXPECT_EQ(message_text(10), L"Ошибка открытия последовательного порта %s:\n%s");
    EXPECT_EQ(message_text(12), L"Соединение с ");
    EXPECT_EQ(message_text(35), L"Протокол: ");
    EXPECT_EQ(message_text(36), L"  Порт: ");
    EXPECT_EQ(message_text(37), L" (скорость: %1%; четность: %2%; стоп-биты: %3%)");
    EXPECT_EQ(message_text(2), message_text(34));
    for (unsigned id = 0; id <= 56; ++id)
        EXPECT_NE(message_text(id), L"unknown string") << id;
}

TEST(message_text, names_cover_the_table_and_name_their_texts)
{
    using common::msg;
    expect_names_cover<common::msg>(static_cast<const std::wstring& (*)(unsigned)>(&common::message_text),
                                    {
                                        {msg::prog_mode_phase, L"Перевод контроллера в режим программирования"},
                                        {msg::attempt, L"Попытка №%d"},
                                        {msg::port_open_error, L"Ошибка открытия последовательного порта %s:\n%s"},
                                        {msg::reading, L"Чтение - %s"},
                                        {msg::too_many_digits, L"%s число %s не должно превышать %d цифр"},
                                        {msg::timeout, L"Таймаут"},
                                        {msg::bad_format, L"Неверный формат команды контроллера"},
                                        {msg::bad_crc, L"Несовпадение контрольной суммы данных"},
                                        {msg::inactive, L"неактивен"},
                                        {msg::calibration_passwords, L"Калибровочный"},
                                        {msg::file_conversion_error, L"Ошибка преобразования файла %1%"},
                                        {msg::all_files, L"Все файлы"},
                                    });
}

} // namespace exception_test
