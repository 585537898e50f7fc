#include "app/commands.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"
#include "app/prototypes.hpp"

#include "common/importer.hpp"
#include "common/resource.hpp"

#include "catalogue_names.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

namespace catalogue_test {

TEST(catalogue, texts_keep_their_exact_form)
{
    EXPECT_EQ(message_text(50), L"unknown string");
    EXPECT_EQ(message_text(1000), L"unknown string");
    EXPECT_EQ(message_text(17), L"Конфигурация ");
    EXPECT_EQ(message_text(10), L"Неверный источник данных\"%s\"");
    EXPECT_EQ(message_text(46).back(), L'\n');
    EXPECT_EQ(message_text(23), L"&Создать\tCtrl+N");
    EXPECT_EQ(message_text(49), L"[ordik] Ошибка в приложении");
    // The program's string table is apart from the catalogue.
    EXPECT_EQ(res_string(128), L"Конфигурирование устройств серии КОРДА");
    EXPECT_EQ(res_string(cmd::check), L"Прроверить конфигурацию контроллера\nПроверить конфигурацию");
    EXPECT_EQ(res_string(40000), L"Сохранить конфигурацию %s ?");
    EXPECT_EQ(res_string(57345), L" ");
}

TEST(catalogue, names_cover_the_catalogue_and_name_their_texts)
{
    expect_names_cover<msg>(static_cast<const std::wstring& (*)(unsigned)>(&message_text),
                            {
                                {msg::ask_extract, L"Извлечь конфигурацию из %s?"},
                                {msg::ask_verify, L"Произвести верификацию конфигурации %s?"},
                                {msg::no_file_name, L"Не задано имя файла"},
                                {msg::extract, L"Извлечь"},
                                {msg::configuration, L"Конфигурация "},
                                {msg::title_nolt, L"Программа конфигурирования БПУ НОЛТ"},
                                {msg::title, L"Программа конфигурирования"},
                                {msg::description_column, L"Описание"},
                                {msg::path_missing, L"Задан несуществующий путь"},
                                {msg::source_column, L"Источник"},
                                {msg::crash_subject, L"[ordik] Ошибка в приложении"},
                            });
}

TEST(catalogue, filters_are_nul_separated_pairs)
{
    const std::wstring& f = message_text(8);
    const std::wstring expected = std::wstring(L"Файлы конфигурации контроллеров КОРДА") + L'\0' + L"*.oxf" + L'\0'
                                  + L"Файлы конфигурации для FLASH" + L'\0' + L"eepr*.dat" + L'\0'
                                  + L"Все поддерживаемые файлы конфигурации" + L'\0' + L"*.oxf;eepr*.dat" + L'\0';
    EXPECT_EQ(f, expected);
    const std::wstring& html = message_text(3);
    EXPECT_EQ(std::count(html.begin(), html.end(), L'\0'), 4);
    EXPECT_NE(message_text(4).find(L"*.oxn;eepr*.dat"), std::wstring::npos);
}

// The Open dialog lists each importer of another extension once, and all supported files take them in.
TEST(catalogue, open_filter_adds_importers)
{
    struct fake_importer : importer {
        using importer::importer;
        std::unique_ptr<device> read_config(std::istream&, process_hook&) const override { return nullptr; }
    };
    const fake_importer k53(L"Файлы КОРДА-53.Л", L".k53"), again(L"Другие .k53", L".k53"), own(L"Документы", L".oxf"),
        xml(L"Старые файлы", L".xml");
    EXPECT_EQ(open_file_filter({}), message_text(8));
    const std::wstring expected = std::wstring(L"Файлы конфигурации контроллеров КОРДА") + L'\0' + L"*.oxf" + L'\0'
                                  + L"Файлы конфигурации для FLASH" + L'\0' + L"eepr*.dat" + L'\0' + L"Файлы КОРДА-53.Л"
                                  + L'\0' + L"*.k53" + L'\0' + L"Старые файлы" + L'\0' + L"*.xml" + L'\0'
                                  + L"Все поддерживаемые файлы конфигурации" + L'\0' + L"*.oxf;eepr*.dat;*.k53;*.xml"
                                  + L'\0';
    EXPECT_EQ(open_file_filter({&k53, &own, &again, &xml}), expected);
}

TEST(prototypes, new_menu_groups)
{
    struct {
        std::vector<std::wstring> types;
        std::vector<std::vector<int>> groups;
    } cases[] = {
        // exact names go last; "korda53tt2" is not one of them
        {{L"korda53tt", L"korda53tt2", L"korda42ntm", L"zvm", L"korda46t"}, {{2}, {4}, {1}, {3}, {0}}},
        {{L"korda53_2ln", L"korda53l", L"korda53lt2", L"korda_mt_t", L"korda77lm", L"korda46lt", L"korda42t"},
         {{6}, {5}, {3}, {2}, {0}, {4}, {1}}},
        {{L"zvm", L"korda77", L"korda77nf", L"other"}, {{1, 2}, {0, 3}}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        device::factory::prototype_list list;
        for (const auto& t : c.types)
            list.push_back(std::make_unique<app_device>(t));
        EXPECT_EQ(group_prototypes(list), c.groups);
    }
}

} // namespace catalogue_test
