/*
 * Turns errno values into Russian sentences and carries them in an exception. error_text asks the
 * Russian locale first, then the built-in list, and at last gives the number with the system's
 * untranslated description. The locale is passed as a handle, so the process locale is not
 * touched.
 */
#include "platform/sys/error_text.hpp"

#include "platform/sys/utf8.hpp"

#include <cerrno>
#include <cstring>
#include <locale.h>

namespace platform::sys {

namespace {

// The system's Russian texts of the common codes, for a system without the Russian locale.
const wchar_t* own_text(int code)
{
    // The texts have no full stop, as error_text adds it. Null means there is no text for the
    // code. EWOULDBLOCK equals EAGAIN on Linux, so a case of its own would not compile.
    switch (code) {
    case 0: return L"Операция успешно завершена";
    case EPERM: return L"Операция не позволена";
    case ENOENT: return L"Нет такого файла или каталога";
    case EIO: return L"Ошибка ввода/вывода";
    case ENXIO: return L"Нет такого устройства или адреса";
    case EBADF: return L"Неправильный дескриптор файла";
    case ENOMEM: return L"Невозможно выделить память";
    case EACCES: return L"Отказано в доступе";
    case EBUSY: return L"Устройство или ресурс занято";
    case EEXIST: return L"Файл существует";
    case ENODEV: return L"Нет такого устройства";
    case ENOTDIR: return L"Это не каталог";
    case EISDIR: return L"Это каталог";
    case EINVAL: return L"Недопустимый аргумент";
    case EMFILE: return L"Слишком много открытых файлов";
    case ENFILE: return L"Слишком много открытых файлов в системе";
    case ENOTTY: return L"Неприменимый к данному устройству ioctl";
    case ENOSPC: return L"На устройстве не осталось свободного места";
    case EFBIG: return L"Файл слишком велик";
    case EROFS: return L"Файловая система доступна только для чтения";
    case ENAMETOOLONG: return L"Слишком длинное имя файла";
    case EDQUOT: return L"Превышена дисковая квота";
    case ETIMEDOUT: return L"Время ожидания соединения истекло";
    case EAGAIN: return L"Ресурс временно недоступен";
    case ELOOP: return L"Слишком много уровней символьных ссылок";
    case ECONNREFUSED: return L"В соединении отказано";
    case ECONNRESET: return L"Соединение разорвано другой стороной";
    case EHOSTUNREACH: return L"Нет маршрута до узла";
    case ENETUNREACH: return L"Сеть недоступна";
    case EADDRINUSE: return L"Адрес уже используется";
    case EPIPE: return L"Обрыв канала";
    default: return nullptr;
    }
}

// The messages and the character set of ru_RU.UTF-8, made once; null when it is not installed.
locale_t russian_messages()
{
    // The locale is made at the first call and kept for the life of the process. A failure is kept
    // too, so a missing locale is not looked for again.
    static const locale_t messages = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "ru_RU.UTF-8", locale_t{});
    return messages;
}

} // namespace

std::wstring error_text(int code)
{
    return error_text(code, russian_messages());
}

std::wstring error_text(int code, locale_t messages)
{
    // Code 0 skips the system's messages and takes the text from own_text, with or without the
    // locale.
    if (messages && code != 0)
        return utf8_to_wide(::strerror_l(code, messages)) + L".";
    if (const wchar_t* text = own_text(code))
        return std::wstring(text) + L".";
    // The description is null for a number the system does not know, and the sentence then ends
    // after the number, as in "Системная ошибка 9999."
    const char* english = ::strerrordesc_np(code);
    return L"Системная ошибка " + std::to_wstring(code) + (english ? L" (" + utf8_to_wide(english) + L")." : L".");
}

// The base class is initialized first, so it makes its UTF-8 copy before text is moved into text_.
sys_error::sys_error(int code, std::wstring text)
    : std::runtime_error(wide_to_utf8(text)), code_(code), text_(std::move(text))
{}

} // namespace platform::sys
