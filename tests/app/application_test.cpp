#include "app/application.hpp"
#include "app/editions.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

namespace application_test {

TEST(application, loads_the_modules_of_its_folder_for_its_lifetime)
{
    test_folder t;
    {
        application app{std::filesystem::path(ORDIK_APP_MODULE_DIR)};
        std::vector<std::wstring> types;
        for (const auto& p : device::factory::prototypes())
            types.push_back(p->class_name());
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, (std::vector<std::wstring>{L"korda46_app", L"korda53_app"}));
        EXPECT_EQ(current_edition(), edition::general);
        // A document of a module's type lives and dies while the module is loaded.
        fake_ui ui;
        document doc(device::factory::make(L"korda53_app"), ui);
        doc.ed().append_item();
        ASSERT_TRUE(doc.save(t.wfile("m.oxf")));
        null_hook hook;
        EXPECT_EQ(read_document(t.wfile("m.oxf"), hook).dev->class_name(), L"korda53_app");
    }
    EXPECT_TRUE(device::factory::prototypes().empty());
    EXPECT_TRUE(device::factory::modules().empty());
}

TEST(application, start_variants_of_the_editions)
{
    struct {
        std::vector<std::wstring> types;
        std::optional<msg> caption;
        std::wstring new_type;
        std::wstring help;
        unsigned document_menu;
        unsigned params_from_document, params_from_dialogs;
    } cases[] = {
        {{L"korda42nolt"}, msg::title_nolt, L"", L"", 129, 201, 201},
        {{L"korda42d"}, msg::title, L"korda42d", L"", 149, 201, 201},
        {{L"korda_lavo"}, msg::title, L"korda_lavo", L"ordiklavo.chm", 130, 210, 210},
        {{L"korda_skel"}, msg::title, L"korda_skel", L"ordikskel.chm", 148, 211, 201},
        {{L"korda46t", L"korda_skel"}, std::nullopt, L"", L"ordik.chm", 129, 201, 201},
        {{}, std::nullopt, L"", L"ordik.chm", 129, 201, 201},
    };
    for (const auto& c : cases) {
        installed_types installed(c.types);
        const auto v = edition_start_variant();
        EXPECT_EQ(v.caption_message, c.caption);
        EXPECT_EQ(v.new_type, c.new_type);
        EXPECT_EQ(help_file(), c.help);
        EXPECT_EQ(document_resource_id(), c.document_menu);
        EXPECT_EQ(params_dialog_id(true), c.params_from_document);
        EXPECT_EQ(params_dialog_id(false), c.params_from_dialogs);
    }
}

TEST(application, command_line_names_one_document)
{
    const char* none[] = {"ordik", "--no-browser"};
    EXPECT_EQ(command_line_path(2, none), L"");
    const char* one[] = {"ordik", "--no-browser", "/путь/к файлу.oxf", "extra"};
    EXPECT_EQ(command_line_path(4, one), L"/путь/к файлу.oxf");
    std::wstring quoted = L"\"/a b.oxf\"";
    EXPECT_TRUE(strip_quotes(quoted));
    EXPECT_EQ(quoted, L"/a b.oxf");
    std::wstring lone = L"\"";
    EXPECT_FALSE(strip_quotes(lone));
}

} // namespace application_test
