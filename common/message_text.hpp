#pragma once
// Texts of the shared library, by number (the string table of common).

#include <string>

namespace common {

// The ids of the table, in its order (common/res/messages.strings; a test checks that the names
// cover the table exactly).
enum class msg : unsigned {
    prog_mode_phase, // Перевод контроллера в режим программирования
    attempt,         // Попытка №%d
    awaiting_reply,  // Ожидание ответа %d с... (while re-reading)
    unknown_file_format,
    read_error,
    write_error,
    not_supported,
    address_out_of_range, // %1%: the address
    size_out_of_range,    // %1%: the size
    port_missing,
    port_open_error,  // %s: the port, %s: the reason
    connecting_phase, // Установка связи
    connecting_to,    // Соединение с <host>
    extract_failed,   // %s: ошибка извлечения конфигурации. %s
    load_failed,
    verify_failed,
    open_failed,
    save_failed,
    reading,   // Чтение - %s
    loading,   // Загрузка - %s
    verifying, // Верификация - %s
    boolean_value,
    unsigned_value,
    integer_value,
    real_value,
    value_not_found, // %s: the name
    value_must_be,   // %s=%s должно быть %s
    too_many_digits,
    not_sent,
    no_answer,
    timeout,
    bad_format,
    bad_crc,
    not_done,
    waiting_response, // Ожидание ответа %d с... (while waiting before the read)
    protocol_label,
    port_label,
    port_settings, // speed, parity, stop bits
    yes,
    no,
    active,
    inactive,
    unknown_error,       // 0x%x
    unknown_device_type, // %s
    bad_password_size,
    devices,
    operating_passwords,   // Эксплуатационный
    calibration_passwords, // Калибровочный
    reading_passwords,     // %s: the controller
    writing_passwords,
    file_load_error, // %1%: the file
    file_resize_error,
    file_convert_error,    // Ошибка при преобразовании файла %1%
    file_conversion_error, // Ошибка преобразования файла %1%
    all_image_formats,
    image_convert_error, // %1%: the file, %2%: the reason
    all_files,
    count
};

// The text of an id of the table; "unknown string" for any other id. The reference stays valid
// while the library is loaded.
const std::wstring& message_text(unsigned id);
inline const std::wstring& message_text(msg id)
{
    return message_text(static_cast<unsigned>(id));
}

} // namespace common
