/*
 * Loads two test modules that define the same class and resource names, and checks that symbols,
 * resources, strings and version data stay tied to the handle they are asked from. A null handle
 * stands for the test executable, whose built-in table serves the later tests. Extra tables are
 * registered through scoped objects, so what a lookup finds depends on which registrations are
 * alive.
 */
#include "platform/sys/module.hpp"
#include "platform/sys/resources.hpp"
#include "platform/sys/version.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace modules_test {

namespace sys = platform::sys;

namespace {

std::filesystem::path test_module(const char* name)
{
    return std::filesystem::path(ORDIK_TEST_MODULE_DIR) / name;
}

// Copies by length, so the bytes need no terminator and an empty span gives an empty string.
std::string text_of(std::span<const unsigned char> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

TEST(modules, init_is_found_and_called_and_classes_stay_apart)
{
    // Cleared first, so that a value found after init() cannot be one inherited from the
    // environment.
    unsetenv("ORDIK_TEST_INIT_a");
    unsetenv("ORDIK_TEST_INIT_b");
    auto a = sys::load_module(test_module("test_module_a.so"));
    auto b = sys::load_module(test_module("test_module_b.so"));
    ASSERT_NE(a, nullptr) << sys::last_module_error();
    ASSERT_NE(b, nullptr) << sys::last_module_error();
    EXPECT_NE(a, b);

    // Both modules are already loaded when either init runs. If the second bound to the first
    // one's widget, ORDIK_TEST_INIT_b would read "module_a".
    for (auto [module, var, expected] :
         {std::tuple{a, "ORDIK_TEST_INIT_a", "module_a"}, std::tuple{b, "ORDIK_TEST_INIT_b", "module_b"}}) {
        auto init = reinterpret_cast<void (*)()>(sys::module_symbol(module, "init"));
        ASSERT_NE(init, nullptr);
        init();
        ASSERT_NE(std::getenv(var), nullptr);
        EXPECT_STREQ(std::getenv(var), expected); // each module binds to its own widget
        EXPECT_EQ(sys::module_symbol(module, "hidden_name"), nullptr);
        // The mangled name of make_widget(): 11 is the length of the name, v an empty parameter
        // list. It has to be spelled this way because the function is not extern "C".
        EXPECT_EQ(sys::module_symbol(module, "_Z11make_widgetv"), nullptr);
    }

    // The expected path is made canonical, so links or dot parts in the build folder's path do not
    // matter.
    EXPECT_EQ(sys::module_path(a), std::filesystem::canonical(test_module("test_module_a.so")));
    EXPECT_EQ(sys::module_of(sys::module_symbol(b, "init")), b);

    // Resources of the two modules are told apart by handle, names without regard to case.
    EXPECT_NE(text_of(sys::find_resource(a, "html", "Editor")).find("module a"), std::string::npos);
    EXPECT_NE(text_of(sys::find_resource(b, "HTML", "EDITOR")).find("module b"), std::string::npos);
    // Number 128 exists in both modules and in the executable with three different texts, so a
    // lookup in the wrong table shows up here.
    EXPECT_EQ(sys::find_string(a, 128), L"Модуль a");
    EXPECT_EQ(sys::find_string(b, 128), L"Модуль b");

    auto version = sys::read_version_block(a);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->strings[L"OriginalFilename"], L"test_module_a.so");
    EXPECT_EQ(version->strings[L"FileDescription"], L"test module_a");
}

// Unloading runs in a child: the sanitizer runtime keeps bookkeeping of unloaded
// objects that its leak check would report at exit.
TEST(modules, free_drops_the_module_and_its_resources)
{
    // The && chain fixes the order: load, see resources, free once, fail to free again, see no
    // resources. Any step that fails turns the child's exit code into 1. _Exit skips the handlers
    // that would run at a normal exit.
    EXPECT_EXIT(
        {
            auto a = sys::load_module(test_module("test_module_a.so"));
            bool ok = a != nullptr && sys::has_resources(a) && sys::free_module(a) && !sys::free_module(a)
                      && !sys::has_resources(a);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(modules, load_failure_is_reported)
{
    EXPECT_EQ(sys::load_module(test_module("missing.so")), nullptr);
    EXPECT_FALSE(sys::last_module_error().empty());
}

TEST(resources, executable_table)
{
    EXPECT_EQ(text_of(sys::find_resource(nullptr, "css", "GLOBAL")), "body { color: red; }\n");
    EXPECT_NE(text_of(sys::find_resource(nullptr, "DIALOG", "203")).find("d203"), std::string::npos);
    // The name exists, but under css: type and name must both match.
    EXPECT_TRUE(sys::find_resource(nullptr, "png", "global").empty());
    EXPECT_TRUE(sys::find_resource(nullptr, "css", "nothing").empty());
    EXPECT_EQ(sys::resource_names(nullptr, "css"), std::vector<std::string>{"GLOBAL"});

    EXPECT_EQ(sys::find_string(nullptr, 128), L"Программа");
    EXPECT_EQ(sys::find_string(nullptr, 129), L"Строка\nвторая\t\\");
    // An empty string that is present differs from a missing number, which gives nullopt.
    EXPECT_EQ(sys::find_string(nullptr, 130), L"");
    EXPECT_EQ(sys::find_string(nullptr, 131), std::nullopt);
}

// A module's own table and a kit's table, both with a page "EDITOR" and a string 900, registered
// in either order: the module's own answers first, the kit's fills in what the module lacks, and
// each table leaves with its registration alone.
TEST(resources, own_table_answers_before_the_kits)
{
    // Static, because the table rows keep pointers into these bytes. In the string tables a row is
    // a number, a tab, the text and a newline.
    static const unsigned char own_page[] = "own", kit_page[] = "kit", own_strings[] = "900\tсвой\n",
                               kit_strings[] = "900\tобщий\n901\tтолько общий\n";
    // The array comes by reference so that sizeof sees its full size; minus one drops the
    // terminator. For "own" sizeof is 4 and the end pointer is bytes + 3.
    const auto row = [](const char* type, const char* name, const auto& bytes) {
        return sys::resource_entry{type, name, bytes, bytes + sizeof bytes - 1};
    };
    static const sys::resource_entry own[] = {row("HTML", "EDITOR", own_page), row("STRINGS", "OWN", own_strings)};
    // "editor" differs from the module's "EDITOR" only in case, so the two must clash as one name.
    static const sys::resource_entry kit[] = {row("HTML", "editor", kit_page), row("HTML", "KIT_ONLY", kit_page),
                                              row("STRINGS", "KIT", kit_strings)};
    for (const bool kit_first : {true, false}) {
        SCOPED_TRACE(kit_first ? "kit registered first" : "own registered first");
        {
            // Declared outside the branches so that both registrations last until the inner block
            // closes, where they are destroyed in reverse order.
            std::optional<sys::resource_table_registration> first, second;
            if (kit_first) {
                // Both registrations pass the same address, own_page, and the null handle finds
                // both tables.
                first.emplace(own_page, kit, std::size(kit), sys::table_owner::kit);
                second.emplace(own_page, own, std::size(own));
            } else {
                first.emplace(own_page, own, std::size(own));
                second.emplace(own_page, kit, std::size(kit), sys::table_owner::kit);
            }
            EXPECT_EQ(text_of(sys::find_resource(nullptr, "html", "editor")), "own");
            EXPECT_EQ(text_of(sys::find_resource(nullptr, "HTML", "KIT_ONLY")), "kit");
            // The shared page is listed once, in the spelling of the module's own table.
            EXPECT_EQ(sys::resource_names(nullptr, "HTML"), (std::vector<std::string>{"EDITOR", "KIT_ONLY"}));
            EXPECT_EQ(sys::find_string(nullptr, 900), L"свой");
            EXPECT_EQ(sys::find_string(nullptr, 901), L"только общий");
            // The executable's built-in table goes on answering beside the two registered ones.
            EXPECT_EQ(sys::find_string(nullptr, 128), L"Программа");
        }
        // Both registrations ended with the block above, so their pages and strings are gone while
        // the built-in table remains.
        EXPECT_TRUE(sys::find_resource(nullptr, "HTML", "EDITOR").empty());
        EXPECT_EQ(sys::find_string(nullptr, 900), std::nullopt);
        EXPECT_EQ(text_of(sys::find_resource(nullptr, "css", "GLOBAL")), "body { color: red; }\n");
    }
}

TEST(version, executable_block_and_files_without_one)
{
    // The typed empty handle picks the overload for modules; the calls below pass a path instead.
    auto block = sys::read_version_block(sys::module_handle{});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->language, 0x0419);
    EXPECT_EQ(block->code_page, 0x04E3);
    EXPECT_EQ(block->strings[L"ProductName"], L"ordik");
    // Only asks that some part of the version is not zero, so a new version number does not break
    // the test.
    EXPECT_NE(block->file_version, (std::array<std::uint16_t, 4>{}));

    // A program without a block, a missing file and unreadable text all give an empty result, not
    // an exception.
    EXPECT_FALSE(sys::read_version_block(std::filesystem::path("/bin/sh")));
    EXPECT_FALSE(sys::read_version_block(std::filesystem::path("/nonexistent")));
    EXPECT_FALSE(sys::parse_version_block("garbage"));
}

} // namespace modules_test
