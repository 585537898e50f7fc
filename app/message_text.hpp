#pragma once
// The program's own texts by number: questions, captions, error formats, file-dialog filters.

#include <string>

// The ids of the catalogue, in its order (app/res/messages.strings; a test checks that the names
// cover the catalogue exactly).
enum class msg : unsigned {
    ask_extract, // Извлечь конфигурацию из %s?
    ask_load,
    ask_verify,
    html_filter, // file-dialog filters
    oxn_filter,
    oxl_filter,
    oxp_filter,
    oxs_filter,
    oxf_filter,
    no_file_name,
    bad_data_source,       // %s: the source
    cannot_open_file,      // %s: the file
    unknown_config_format, // %s: the file
    unknown_device_type,   // %s: the type
    extract,               // Извлечь
    load,
    verify,
    configuration,  // "Конфигурация " before a name
    device_address, // %d
    replace_file,   // %s: the file
    verify_done,    // %s: the controller
    check_passed,   // %s: the configuration
    validation,
    new_item, // &Создать\tCtrl+N
    title_nolt,
    title, // Программа конфигурирования
    components,
    title_korda42,
    title_lavo,
    title_skel,
    file_column,        // Файл
    version_column,     // Версия
    description_column, // Описание
    choose_port,
    address_range,
    wrong_time,
    wrong_date,
    reading_time,
    year_range,
    writing_time,
    path_missing,
    serial_range,
    serial_positive,
    choose_source_folder,
    source_column,      // Источник
    source_description, // Описание
    crash_prompt,
    crash_dump_file,
    config_file,
    crash_subject,
    count
};

// The text of an id of the catalogue; "unknown string" for any other id. File-dialog filters
// are description/pattern pieces, each followed by a NUL.
const std::wstring& message_text(unsigned id);
inline const std::wstring& message_text(msg id)
{
    return message_text(static_cast<unsigned>(id));
}
