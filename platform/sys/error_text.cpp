#include "platform/sys/error_text.hpp"

#include "platform/sys/utf8.hpp"

#include <cerrno>
#include <cstring>

namespace platform::sys {

std::wstring error_text(int code)
{
    switch (code) {
    case 0: return L"Операция успешно завершена.";
    case EPERM: return L"Операция не разрешена.";
    case ENOENT: return L"Не удается найти указанный файл.";
    case EIO: return L"Ошибка ввода-вывода.";
    case ENXIO: return L"Устройство не существует или не подключено.";
    case EBADF: return L"Неверный дескриптор.";
    case ENOMEM: return L"Недостаточно памяти.";
    case EACCES: return L"Отказано в доступе.";
    case EBUSY: return L"Устройство или ресурс занят.";
    case EEXIST: return L"Файл уже существует.";
    case ENODEV: return L"Устройство не найдено.";
    case ENOTDIR: return L"Путь не является папкой.";
    case EISDIR: return L"Путь является папкой.";
    case EINVAL: return L"Параметр задан неверно.";
    case EMFILE:
    case ENFILE: return L"Слишком много открытых файлов.";
    case ENOTTY: return L"Устройство не поддерживает эту операцию.";
    case ENOSPC: return L"Недостаточно места на диске.";
    case EFBIG: return L"Файл слишком велик.";
    case EROFS: return L"Файловая система доступна только для чтения.";
    case ENAMETOOLONG: return L"Слишком длинное имя файла.";
    case EDQUOT: return L"Превышена дисковая квота.";
    case ETIMEDOUT: return L"Превышено время ожидания.";
    case EAGAIN: return L"Ресурс временно недоступен.";
    case ELOOP: return L"Слишком много символических ссылок.";
    default: break;
    }
    char buffer[256];
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return utf8_to_wide(text) + L" (" + std::to_wstring(code) + L")";
}

sys_error::sys_error(int code, std::wstring text)
    : std::runtime_error(wide_to_utf8(text)), code_(code), text_(std::move(text))
{
}

} // namespace platform::sys
