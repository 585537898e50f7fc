/*
 * The tests ask the page resource loader for URLs on behalf of this module, with one further test
 * module given as installed. The first test lists the "res:" forms that resolve, the second the
 * forms that must yield nothing, even where a file of that name exists on disk. Both go through
 * the fixture's load(), which needs the module handle that the suite's set-up obtains.
 */
#include "editors/page_resources.hpp"
#include "platform/sys/module.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace widgets_test {
namespace page_resources_test {

namespace {

namespace sys = platform::sys;
namespace fs = std::filesystem;

class page_resources : public ::testing::Test {
protected:
    // Runs once for the whole suite, hence the static handle; the module is not loaded again for
    // each test.
    static void SetUpTestSuite()
    {
        other = sys::load_module(fs::path(ORDIK_TEST_MODULE_DIR) / "test_module_b.so");
        ASSERT_NE(other, nullptr) << sys::last_module_error();
    }
    std::optional<std::string> load(const std::string& url)
    {
        // Only the module in this list can be named before the slash, so a "res:" URL naming any
        // other module finds nothing.
        return kit::load_page_resource(kit::this_module(), url, {other});
    }
    static inline sys::module_handle other = nullptr;
};

TEST_F(page_resources, res_urls_name_resources_of_this_module_or_of_an_installed_one)
{
    const struct {
        const char* url;
        const char* starts;
    } cases[] = {
        {"res:first.html", "<div name=\"first\">"},
        {"res:FIRST.HTM", "<div name=\"first\">"},
        {"res:third", "<div name=\"third\">"},      // no extension: a page
        {"res:tabs.css", "/* The tab strip"},       // the editor kit's resource
        {"res:plaintext-menu.html", "<menu class"}, // so is the formula fields' menu
        {"res:test_module_b/editor.html", "<html><body>page of module b"},
        {"res:test_module_b\\editor.html", "<html><body>page of module b"},
    };
    for (const auto& c : cases) {
        const auto data = load(c.url);
        ASSERT_TRUE(data) << c.url;
        // rfind with position 0 matches only at the start of the data, so this is a prefix test.
        // FIRST.HTM must give the same page as first.html: case is ignored and "htm" serves as
        // "html".
        EXPECT_EQ(data->rfind(c.starts, 0), 0u) << c.url << ": " << *data;
    }
}

TEST_F(page_resources, nothing_else_is_served_whatever_the_url_holds)
{
    // A file beside the resources on disk, reachable by a path but never by a resource name.
    const fs::path folder = fs::temp_directory_path() / ("ordik-res-" + std::to_string(::getpid()));
    // The subfolder and file names mirror a resource that does exist in the module, so a loader
    // that fell back to paths would return "secret" here instead of nothing.
    fs::create_directories(folder / "test_module_b");
    std::ofstream(folder / "secret.css") << "secret";
    std::ofstream(folder / "test_module_b" / "editor.html") << "secret";
    const std::string dir = folder.string();
    const std::string modules = ORDIK_TEST_MODULE_DIR;
    const std::string cases[] = {
        "res:missing.png",
        "res:",
        "res:.css",
        "res:test_module_b/",
        "first.html",
        "file:first.html",
        "res:../first.html",
        "res:./first.html",
        "res:/etc/passwd",
        "res:/etc/hostname.html",
        "res:" + dir + "/secret.css",
        "res:" + dir + "/test_module_b/editor.html",
        "res:" + modules + "/test_module_b/editor.html",
        "res:../test-modules/test_module_b/editor.html",
        "res:test_module_b/../first.html",
        "res:test_module_b/../../etc/passwd",
        "res:..\\test_module_b\\editor.html",
        "res:test_module_b.so/editor.html",
        "res:%2e%2e%2ftest_module_b%2feditor.html",
        "res:korda46t/editor.html", // not installed here
        "res:test_module_a/editor.html",
        "res:test_module_b//editor.html",
    };
    for (const auto& url : cases)
        EXPECT_FALSE(load(url)) << url;
    // EXPECT_FALSE lets the loop go on after a mismatch, so the folder is removed in that case
    // too.
    fs::remove_all(folder);
}

} // namespace

} // namespace page_resources_test
} // namespace widgets_test
